#pragma once

namespace qel {

// Every stored record class of the data files, for creation by the class
// name a file stores. Called once from the program's start-up list
// (app/ProgramParts).
void registerDataRecords();

}  // namespace qel

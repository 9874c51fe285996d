#pragma once

namespace qel {

// The reports' commands outside their own windows: the quotation's material
// lists in the Quotation menu and the design editor's "U Value". Called
// once from the program's start-up list (app/ui/ProgramParts).
void registerReportsUi();

// Its pieces, each beside what it registers.
void registerQuotationMaterialCommands();
void registerUValueCommand();

}  // namespace qel

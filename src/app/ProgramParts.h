#pragma once

namespace qel::app {

// Every subsystem's entries in the registries below it, in one list: the
// program does not rely on the linker to keep file-scope initialisers.
// The core's part (the installed templates, the record classes, take-off,
// costing, system sheets), for the tools and every program; runs once
// however often it is called.
void registerCoreParts();

}  // namespace qel::app

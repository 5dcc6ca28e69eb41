#pragma once
// The library's life: start-up when it is loaded, DBSync when the host hands over its
// connection, LibExit before the host unloads it.
//
//   Loaded    start-up done: singletons exist, Database1 not attached
//   Attached  DBSync done: Database1 works on the host's connection
//   Released  LibExit done: no entry may be called any more

#include "src/shell/module_units.h"

#include <vector>

namespace quira::shell {

class TDataModule_Library;

enum class LibraryState { NotLoaded, Loaded, Attached, Released };

LibraryState libraryState();

// The units of the library, set by the library's generated unit table before start-up.
void setModuleUnits(std::vector<ModuleUnit> units);
const std::vector<ModuleUnit> &moduleUnits();

// Loading: every unit's initialization, then the main block.
void runUnitInitializations();
void InicializaBiblioteca();

// The nine steps of the hand-over; `handle` is the host's engine handle.
void DBSync(void *handle);
void LibExit();

// Unloading: what LibExit left, then every unit's finalization (last unit first).
void libraryUnloading();

extern TDataModule_Library *DataModule_Library;

} // namespace quira::shell

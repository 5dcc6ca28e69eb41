// The library's load and unload moments. This file is compiled into libquirafin.so
// itself (not into a static library), so the loader always runs these two.

#include "src/shell/life_cycle.h"
#include "src/shell/application.h"

#include <stdexcept>

namespace quira::shell {
std::vector<ModuleUnit> generatedModuleUnits();  // the build's generated unit table
}

namespace {

// A failure here cannot reach the host as an exception (there is no caller): report it
// and leave the library in the state the failed step left it.
__attribute__((constructor)) void libraryLoaded()
{
    try {
        quira::shell::setModuleUnits(quira::shell::generatedModuleUnits());
        quira::shell::runUnitInitializations();
        quira::shell::InicializaBiblioteca();
    } catch (const std::exception &error) {
        quira::shell::reportException(error);
    } catch (...) {
        quira::shell::reportException(std::runtime_error("Erro desconhecido ao carregar a biblioteca financeira."));
    }
}

__attribute__((destructor)) void libraryUnloaded()
{
    try {
        quira::shell::libraryUnloading();
    } catch (const std::exception &error) {
        quira::shell::reportException(error);
    } catch (...) {
        quira::shell::reportException(std::runtime_error("Erro desconhecido ao descarregar a biblioteca financeira."));
    }
}

} // namespace

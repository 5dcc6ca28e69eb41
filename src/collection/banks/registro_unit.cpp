// The bank plug-ins are registered when the library starts, before the host calls
// anything; the registry is only read afterwards.

#include "src/collection/banco_registry.h"
#include "src/shell/module_units.h"

namespace quira::collection {

shell::ModuleUnit bancosUnit()
{
    shell::ModuleUnit unit;
    unit.name = "collection.bancos";
    unit.initialization = [] { RegistrarBancos(); };
    return unit;
}

} // namespace quira::collection

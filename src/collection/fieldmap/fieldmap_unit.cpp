// The field map lives from the library's start to its unloading.

#include "src/collection/fieldmap/lista_campos.h"
#include "src/shell/module_units.h"

namespace quira::collection {

shell::ModuleUnit fieldMapUnit()
{
    shell::ModuleUnit unit;
    unit.name = "collection.fieldmap";
    unit.initialization = [] { CarregarListasCampos(); };
    unit.finalization = [] { LiberarListasCampos(); };
    return unit;
}

} // namespace quira::collection

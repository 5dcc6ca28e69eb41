// The field map is filled when the library starts; its lists free themselves when the
// library is unloaded.

#include "src/collection/fieldmap/lista_campos.h"
#include "src/shell/module_units.h"

namespace quira::collection {

shell::ModuleUnit fieldMapUnit()
{
    shell::ModuleUnit unit;
    unit.name = "collection.fieldmap";
    unit.initialization = [] { CarregarListasCampos(); };
    return unit;
}

} // namespace quira::collection

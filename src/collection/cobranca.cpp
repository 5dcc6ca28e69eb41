// TcbCobranca's file operations and report are defined with the collection files
// (src/collection/files/); this unit keeps the component's vtable here.
#include "src/collection/cobranca.h"

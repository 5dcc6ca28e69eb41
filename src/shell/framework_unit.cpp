// The framework's moments, on the shell's side: the shell owns the dialogs the framework
// makes and takes its exception dialog for the application's handler.

#include "src/framework/framework_unit.h"
#include "src/shell/application.h"
#include "src/shell/module_units.h"

namespace quira::shell {

namespace {

void createFrameworkSingletons(Application &owner)
{
    framework::createSingletons([&owner](QObject *object) { owner.adopt(object); });
}

void frameworkOnDBSync(Application &app) { app.setOnException(framework::installErrorDialog()); }

} // namespace

ModuleUnit frameworkUnit()
{
    ModuleUnit unit;
    unit.name = "framework";
    unit.initialization = framework::installFilter;
    unit.createSingletons = createFrameworkSingletons;
    unit.onDBSync = frameworkOnDBSync;
    unit.freeSingletons = framework::freeSingletons;
    unit.finalization = framework::removeFilter;
    return unit;
}

} // namespace quira::shell

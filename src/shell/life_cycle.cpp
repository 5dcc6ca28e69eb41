#include "src/shell/life_cycle.h"

#include "platform/db/database.h"
#include "platform/db/format_settings.h"
#include "platform/oracle/oracle.h"
#include "src/shell/application.h"
#include "src/shell/data_module.h"
#include "src/shell/settings.h"

#include <stdexcept>

namespace quira::shell {

TDataModule_Library *DataModule_Library = nullptr;

namespace {

LibraryState g_state = LibraryState::NotLoaded;
// Built on first use and never destroyed: the load and unload hooks run outside the
// order of the library's static objects, so the table must not depend on it.
std::vector<ModuleUnit> &unitTable()
{
    static auto *units = new std::vector<ModuleUnit>();
    return *units;
}
Application *g_application = nullptr;

template <class Moment, class... Args>
void eachUnit(Moment moment, Args &&...args)
{
    for (const ModuleUnit &unit : unitTable())
        if (unit.*moment)
            (unit.*moment)(args...);
}

void requireRunning(const char *entry)
{
    if (g_state == LibraryState::NotLoaded || !DataModule_Library)
        throw std::logic_error(std::string(entry) + ": a biblioteca não foi inicializada.");
    if (g_state == LibraryState::Released)
        throw std::logic_error(std::string(entry) + ": a biblioteca já foi finalizada (LibExit).");
}

int languageParameter(const db::TDatabase &database)
{
    bool ok = false;
    const int number = database.Params.Values(QStringLiteral("LANGUAGE")).trimmed().toInt(&ok);
    return ok ? number : 1;
}

} // namespace

LibraryState libraryState()
{
    return g_state;
}

void setModuleUnits(std::vector<ModuleUnit> units)
{
    unitTable() = std::move(units);
}

const std::vector<ModuleUnit> &moduleUnits()
{
    return unitTable();
}

void runUnitInitializations()
{
    eachUnit(&ModuleUnit::initialization);
}

void InicializaBiblioteca()
{
    if (g_state == LibraryState::Loaded || g_state == LibraryState::Attached)
        return;
    delete g_application;  // what LibExit left of an earlier load
    g_application = nullptr;
    ora::Install();
    ora::SetRolePassword(InstallationSettings::rolePassword());
    g_application = new Application;
    eachUnit(&ModuleUnit::createSingletons, *g_application);
    DataModule_Library = g_application->adopt(new TDataModule_Library);
    DataModule_Library->DataModuleCreate();
    db::ProcessFormat().shortDateFormat = QStringLiteral("dd/MM/yyyy");
    g_state = LibraryState::Loaded;
}

void DBSync(void *handle)
{
    // The loader may keep the library mapped after dlclose (thread-local objects of the
    // platform pin it); loaded again, it finds itself released and starts up afresh.
    if (g_state == LibraryState::Released)
        InicializaBiblioteca();
    requireRunning("DBSync");
    if (!handle)
        throw std::invalid_argument("DBSync: o host não entregou a conexão.");
    g_application->handle();
    eachUnit(&ModuleUnit::onDBSync, *g_application);
    db::TDatabase &database = DataModule_Library->Database1();
    // The host's embedded database or its server connection (platform/db/engine_handle.h).
    database.CloseDataSets();
    database.Close();
    database.AdoptEngine(handle);
    QString parametros;
    DataModule_Library->LeParametrosBDE(parametros);
    database.DetachEngine();
    database.Params.SetText(parametros);
    database.AdoptEngine(handle);
    DataModule_Library->siLangDispatcher_Main().setActiveLanguage(languageParameter(database));
    g_state = LibraryState::Attached;
}

void LibExit()
{
    if (g_state == LibraryState::Released)
        return;
    requireRunning("LibExit");
    eachUnit(&ModuleUnit::freeSingletons);
    // The exception dialog is gone: what still reaches an export is reported by the
    // form library's own handler, not handed to a freed dialog.
    g_application->setOnException(nullptr);
    TDataModule_Library *dataModule = DataModule_Library;
    DataModule_Library = nullptr;
    delete dataModule;
    g_state = LibraryState::Released;
}

// Whatever is still alive goes before Qt's objects that it depends on: the host's
// application outlives the library, so the screens are freed while it still exists.
void libraryUnloading()
{
    if (DataModule_Library) {
        TDataModule_Library *dataModule = DataModule_Library;
        DataModule_Library = nullptr;
        delete dataModule;
    }
    delete g_application;
    g_application = nullptr;
    for (auto it = unitTable().rbegin(); it != unitTable().rend(); ++it)
        if (it->finalization)
            it->finalization();
    unitTable().clear();
    g_state = LibraryState::NotLoaded;
}

} // namespace quira::shell

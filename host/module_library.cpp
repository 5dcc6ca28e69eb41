/*
 * Owns one dlopen handle and resolves the module's entries through it by name. A library goes
 * through load, any number of lookups, LibExit once and dlclose, and the destructor completes
 * whatever is still due.
 */
#include "host/module_library.h"

#include "include/quirafin/exports.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>
#include <stdexcept>

namespace host {

ModuleLibrary::~ModuleLibrary()
{
    unload();
}

QString ModuleLibrary::defaultPath()
{
    const QString fromEnvironment = qEnvironmentVariable("QUIRAFIN_LIBRARY");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QString beside = QCoreApplication::applicationDirPath() + "/libquirafin.so";
    if (QFileInfo::exists(beside))
        return beside;
    return QCoreApplication::applicationDirPath() + "/../src/libquirafin.so";
}

void ModuleLibrary::load(const QString &path)
{
    // The former library goes first; if the new one then fails to load, none is loaded.
    unload();
    // RTLD_NOW makes an unresolved symbol fail here instead of at a later call; RTLD_LOCAL keeps
    // the library's symbols from resolving those of others.
    void *handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        throw std::runtime_error(std::string("Não foi possível carregar a biblioteca: ") + dlerror());
    m_handle = handle;
    m_path = path;
    m_exited = false;
}

void *ModuleLibrary::entry(const char *name) const
{
    return m_handle ? dlsym(m_handle, name) : nullptr;
}

QStringList ModuleLibrary::availableEntries() const
{
    QStringList names;
    for (const auto &e : quirafin::ExportTable)
        if (entry(e.name))
            names << QString::fromLatin1(e.name);
    return names;
}

void ModuleLibrary::dbSync(void *engineHandle)
{
    auto fn = entryAs<quirafin::DBSyncFn>("DBSync");
    if (!fn)
        throw std::runtime_error("A biblioteca não exporta DBSync.");
    fn(nullptr, engineHandle, nullptr);
}

void ModuleLibrary::exit()
{
    if (!m_handle || m_exited)
        return;
    if (auto fn = entryAs<quirafin::LibExitFn>("LibExit"))
        fn();
    // Set even when the library has no LibExit, so a later unload does not look for it again.
    m_exited = true;
}

void ModuleLibrary::unload()
{
    if (!m_handle)
        return;
    // LibExit is the library's own code and must run before dlclose can unmap it.
    exit();
    dlclose(m_handle);
    m_handle = nullptr;
}

} // namespace host

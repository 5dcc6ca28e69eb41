#pragma once
// libquirafin.so as the ERP loads it: dlopen, entries looked up by name, LibExit and
// dlclose on the way out.

#include <QString>
#include <QStringList>

namespace host {

class ModuleLibrary {
public:
    ModuleLibrary() = default;
    ~ModuleLibrary();
    ModuleLibrary(const ModuleLibrary &) = delete;
    ModuleLibrary &operator=(const ModuleLibrary &) = delete;

    // Where the host finds the library: $QUIRAFIN_LIBRARY, else libquirafin.so next to
    // the program, else the build tree's src/ folder.
    static QString defaultPath();

    // Throws std::runtime_error with the loader's message when the library cannot load.
    void load(const QString &path);
    bool isLoaded() const { return m_handle != nullptr; }
    QString path() const { return m_path; }

    // The entry's address, or null when the library does not export it.
    void *entry(const char *name) const;
    template <class Fn>
    Fn entryAs(const char *name) const { return reinterpret_cast<Fn>(entry(name)); }
    // The names of the export table that this build of the library has.
    QStringList availableEntries() const;

    void dbSync(void *engineHandle);
    // LibExit, once.
    void exit();
    // LibExit when not done yet, then dlclose.
    void unload();

private:
    void *m_handle = nullptr;
    QString m_path;
    bool m_exited = false;
};

} // namespace host

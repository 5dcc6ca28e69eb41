#pragma once
// What a verb that runs an entry without the window sets up around it: the host's
// database (created with the demo rows on first use), the library loaded and handed the
// connection, and the module's boxes printed and answered instead of shown. Everything
// is undone, in the reverse order, when it goes out of scope. An unknown company is a
// usage error: nothing is started for it.

#include "host/console_dialogs.h"
#include "host/host_session.h"
#include "host/verb.h"

#include "platform/vcl/dialogs.h"

namespace host {

class VerbSession {
public:
    explicit VerbSession(const HostOptions &options)
    {
        m_session.openDatabase(options.databasePath);
        m_session.requireCompany(options.company);
        m_session.start(ModuleLibrary::defaultPath(),
                        HostSession::defaultHandOver(options.language, options.company), options.company);
        vcl::setDialogService(&m_dialogs);
        vcl::setUnattended(true);
        m_problemsBefore = vcl::problemsReported();
    }
    ~VerbSession()
    {
        vcl::setUnattended(false);
        vcl::setDialogService(nullptr);
        m_session.stop();
    }
    VerbSession(const VerbSession &) = delete;
    VerbSession &operator=(const VerbSession &) = delete;

    HostSession &session() { return m_session; }
    ModuleLibrary &library() { return m_session.library(); }
    // Whether the entry showed an error or a warning (printed on standard error).
    bool problemsReported() const { return vcl::problemsReported() > m_problemsBefore; }
    // The verb's status once the entry returned.
    int status() const { return problemsReported() ? kVerbFailed : kVerbDone; }

private:
    HostSession m_session;
    ConsoleDialogs m_dialogs;
    int m_problemsBefore = 0;
};

} // namespace host

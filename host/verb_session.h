#pragma once
// What a verb that runs an entry without the window sets up around it: the host's
// database (created with the demo rows on first use), the library loaded and handed the
// connection, and the module's boxes printed and answered instead of shown. Everything
// is undone, in the reverse order, when it goes out of scope.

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
        m_session.start(ModuleLibrary::defaultPath(),
                        HostSession::defaultHandOver(options.language, options.company), options.company);
        vcl::setDialogService(&m_dialogs);
        vcl::setUnattended(true);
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

private:
    HostSession m_session;
    ConsoleDialogs m_dialogs;
};

} // namespace host

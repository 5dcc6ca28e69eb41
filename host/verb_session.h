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

#include <stdexcept>

namespace host {

class VerbSession {
public:
    explicit VerbSession(const HostOptions &options)
    {
        // A box the library shows while it takes the connection counts too.
        m_problemsBefore = vcl::problemsReported();
        m_session.openDatabase(options.databasePath);
        m_session.requireCompany(options.company);
        m_session.logIn(options.user);
        m_session.start(ModuleLibrary::defaultPath(),
                        HostSession::defaultHandOver(options.language, options.company), options.company);
        // Its entries would run on a connection it never took: one would write a bank's
        // file while the verb answers that it failed.
        if (problemsReported()) {
            m_session.stop();
            throw std::runtime_error("A biblioteca não assumiu a conexão com o banco de dados: nada foi feito.");
        }
    }
    ~VerbSession() { m_session.stop(); }
    VerbSession(const VerbSession &) = delete;
    VerbSession &operator=(const VerbSession &) = delete;

    HostSession &session() { return m_session; }
    ModuleLibrary &library() { return m_session.library(); }
    // Whether the entry showed an error or a warning (printed on standard error).
    bool problemsReported() const { return vcl::problemsReported() > m_problemsBefore; }
    // The verb's status once the entry returned.
    int status() const { return problemsReported() ? kVerbFailed : kVerbDone; }

private:
    // Printed and answered from before the library starts until after it has ended: a
    // box it shows while it takes the connection (a database it cannot read, say) would
    // otherwise wait for a click nobody can give.
    struct Unattended {
        Unattended()
        {
            vcl::setDialogService(&dialogs);
            vcl::setUnattended(true);
        }
        ~Unattended()
        {
            vcl::setUnattended(false);
            vcl::setDialogService(nullptr);
        }
        ConsoleDialogs dialogs;
    };

    Unattended m_unattended;
    HostSession m_session;
    int m_problemsBefore = 0;
};

} // namespace host

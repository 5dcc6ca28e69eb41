#pragma once
// Command-line verbs of quira-host: each runs one entry without the main window, for
// scripts and tests. A verb lives in its own file under host/verbs/ and registers
// itself with QUIRA_HOST_VERB; main() looks verbs up by name.

#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>
#include <vector>

namespace host {

// What a verb answers a script: it did its work; it reported an error (the message is on
// standard error); or the command line was wrong (the usage is on standard error).
enum VerbStatus : int { kVerbDone = 0, kVerbFailed = 1, kVerbUsage = 2 };

// A command line the verb cannot take: main prints the message and answers kVerbUsage.
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// The message on standard error, and the status that goes with it.
int failed(const QString &message);
int usage(const QString &message);

// `status` once what the program wrote to standard output has reached it: a verb whose
// output could not be written (a full device, a closed pipe) did not do its work, and
// says so.
int withOutputWritten(int status);

// Whether a person can see a window: not on the offscreen platform, which main chooses
// where neither DISPLAY nor WAYLAND_DISPLAY is set.
bool screenAvailable();
// "Não há tela para `what` (...)": what a verb that shows a screen and waits for a
// person tells when nobody could see the screen nor close it.
QString noScreenMessage(const QString &what);

struct HostOptions {
    QString databasePath;  // the host's SQLite database ("--database")
    int language = 1;      // the ERP's user-interface language ("--idioma": 1, 2, 3)
    int company = 1;       // the ERP's current company ("--empresa")
    QString user;          // the database user the ERP logs in as ("--usuario"); empty: the stand-in's
};

struct Verb {
    QString name;
    QString usage;    // e.g. "boleto FILE.json"
    QString summary;  // one line for --help
    std::function<int(const HostOptions &, const QStringList &args)> run;  // a VerbStatus
};

std::vector<Verb> &verbRegistry();
const Verb *findVerb(const QString &name);

struct VerbRegistrar {
    explicit VerbRegistrar(Verb verb) { verbRegistry().push_back(std::move(verb)); }
};

} // namespace host

#define QUIRA_HOST_VERB_CAT2(a, b) a##b
#define QUIRA_HOST_VERB_CAT(a, b) QUIRA_HOST_VERB_CAT2(a, b)
// QUIRA_HOST_VERB("boleto", "boleto FILE.json", "prints bar code and typed line", fn)
#define QUIRA_HOST_VERB(name, usage, summary, fn)                                      \
    static const ::host::VerbRegistrar QUIRA_HOST_VERB_CAT(quiraHostVerb_, __LINE__)(  \
        ::host::Verb{name, usage, summary, fn})

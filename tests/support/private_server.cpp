/*
 * Starts a PostgreSQL server through scripts/test-server, restarts it by calling pg_ctl directly,
 * and stops it with the script again. The folder picked in the constructor ties these together: it
 * is the script's argument, the host in each URL, and the parent of pg_ctl's data folder and log.
 * A failed start throws nothing here but leaves a text in m_failure, so a test checks started()
 * before it asks for a database.
 */
#include "tests/support/private_server.h"

#include "platform/db/pg_connection.h"
#include "tests/support/test_paths.h"

#include <QAtomicInt>
#include <QDir>
#include <QProcess>

#include <unistd.h>

namespace quira::test {

namespace {

// Short, for the socket's path must fit in a Unix socket's name.
QString freshFolder()
{
    // The process id keeps programs running at once apart, and the counter keeps apart the servers
    // of one program: process 4321 gets quira-pg-4321-0, then quira-pg-4321-1.
    static QAtomicInt next;
    return QDir::temp().filePath(QStringLiteral("quira-pg-%1-%2").arg(::getpid()).arg(next.fetchAndAddRelaxed(1)));
}

struct Said {
    bool ok = false;
    QString out;
};

Said run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted() || !process.waitForFinished(120000))
        return {false, process.errorString()};
    // An exit code means something only after a normal exit, so a crash counts as failure whatever
    // the code.
    return {process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
            QString::fromUtf8(process.readAll()).trimmed()};
}

// pg_ctl as scripts/test-server runs it: the newest server installed, as `nobody` under root.
const char *const kPgCtl = R"sh(
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[ -n "$bin" ] || bin=$(dirname "$(command -v pg_ctl)")
dir=$1; shift
if [ "$(id -u)" -eq 0 ]; then
  exec setpriv --reuid=nobody --regid="$(id -gn nobody)" --clear-groups -- "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" "$@"
fi
exec "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" "$@"
)sh";

} // namespace

PrivateServer::PrivateServer() : m_dir(freshFolder())
{
    const Said said = run(sourcePath(u"scripts/test-server"), {QStringLiteral("start"), m_dir});
    // A silent failure still needs a text, for started() takes an empty m_failure as success.
    if (!said.ok)
        m_failure = said.out.isEmpty() ? QStringLiteral("scripts/test-server não iniciou o servidor") : said.out;
}

PrivateServer::~PrivateServer() { run(sourcePath(u"scripts/test-server"), {QStringLiteral("stop"), m_dir}); }

db::ServerAddress PrivateServer::address(const QString &database, const QString &user) const
{
    return db::ParseServerAddress(url(database, user));
}

QString PrivateServer::url(const QString &database, const QString &user) const
{
    return QStringLiteral("postgresql:///%1?host=%2&user=%3").arg(database, m_dir, user);
}

QString PrivateServer::createDatabase(const QString &name, const QString &user)
{
    db::PgConnection admin(address(QStringLiteral("postgres")));
    // CREATE DATABASE takes no bound values, so the name is joined in unquoted. It has to be a
    // plain lower-case identifier for the URL, which keeps it as written, to name the same
    // database.
    admin.Run(QStringLiteral("CREATE DATABASE ") + name);
    return url(name, user);
}

bool PrivateServer::restart()
{
    // After -c and the script, bash takes "pg_ctl" as $0 and the folder as $1, which the script
    // shifts off; the rest reaches pg_ctl as "$@". With -w it returns only once the restart is
    // done or given up.
    const Said said = run(QStringLiteral("bash"), {QStringLiteral("-c"), QString::fromUtf8(kPgCtl), QStringLiteral("pg_ctl"),
                                                   m_dir, QStringLiteral("-m"), QStringLiteral("fast"), QStringLiteral("-w"),
                                                   QStringLiteral("-s"), QStringLiteral("restart")});
    if (!said.ok)
        m_failure = said.out.isEmpty() ? QStringLiteral("pg_ctl restart falhou") : said.out;
    return said.ok;
}

} // namespace quira::test

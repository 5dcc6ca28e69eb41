/*
 * Starts stations as separate host processes against one test database and judges each run by
 * three things it leaves: files in the port folders, rows in the database, and advisory locks on
 * the server. A station index ties a run together, since its settings file, port folder and boleto
 * numbers all derive from it. The expectations pair formTexts() with marks() by position, so the
 * two must keep the same order of forms. The checks on a cut-off run read its claims and marks
 * before the next station starts, because that run changes them. HeldStation stops a station at a
 * chosen commit through two named pipes: held() waits for it to stand there, letGo() sends it on.
 */
#include "tests/printing/printing_server_fixture.h"

#include "platform/db/pg_connection.h"
#include "tests/support/stopped_program.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace printing_server_test {

namespace {

// Marks stand in the order marks() selects them, not in number order: movements 5001, 5002 and
// 5005 take cheques 43, 44 and 42. The boleto numbers hold only for a station whose index is a
// multiple of 100, so a test with other stations works out its own pair.
const Kind kKinds[] = {
    {Forms::Cheques, "cheques", {"43", "44", "42"}, "3 cheques impressos (42 a 44)"},
    {Forms::Boletos, "boletos", {"1500", "1501"}, "2 boletos impressos, números"},
    {Forms::Duplicatas, "duplicatas", {"I", "I", "I", "I"}, "4 duplicatas impressas"},
    {Forms::Quenhardel, "quenhardel", {"I", "I", "I", "I"}, "4 duplicatas impressas"},
};

} // namespace

const Kind &kindOf(Forms forms)
{
    for (const Kind &k : kKinds)
        if (k.forms == forms)
            return k;
    return kKinds[0];
}

std::string kindName(const ::testing::TestParamInfo<Forms> &info) { return kindOf(info.param).name; }

void PrintingOnServer::SetUp()
{
    QUIRA_NEEDS_TEST_SERVER();
    ASSERT_TRUE(m_dir.isValid());
}

QString PrintingOnServer::settings(int i)
{
    // The file is certain to be on disk only once the QSettings object is destroyed at the return,
    // which comes before the caller hands the path to a program.
    const QString path = m_dir.filePath(QStringLiteral("quirafin-%1.ini").arg(i));
    QSettings ini(path, QSettings::IniFormat);
    ini.setValue("impressora/LPT1", "pasta:" + port(i));
    return path;
}

QString PrintingOnServer::port(int i) const { return m_dir.filePath(QStringLiteral("porta%1").arg(i)); }

QStringList PrintingOnServer::verb(Forms forms, int i) const
{
    switch (forms) {
    case Forms::Cheques:
        return {"cheques", "--banco", "341", "--agencia", "0350", "--conta", "12345", "--inicial", "42", "--final", "44"};
    case Forms::Boletos:
        // Stations with different indexes modulo 100 start 100 numbers apart: station 803 numbers
        // from 1800, station 1600 from 1500 again.
        return {"boletos", "bradesco", "--nota", "123", "--primeiro", QString::number(1500 + 100 * (i % 100))};
    case Forms::Duplicatas: return {"duplicatas", "teldravo", "--romaneio", "1"};
    case Forms::Quenhardel: return {"duplicatas", "quenhardel", "--romaneio", "1", "--saida", port(i) + "/saida"};
    }
    return {};
}

std::unique_ptr<QProcess> PrintingOnServer::start(const quira::test::ServerDatabase &db, Forms forms, int i,
                                                  const QStringList &environment)
{
    return start(db, verb(forms, i), i, environment);
}

std::unique_ptr<QProcess> PrintingOnServer::start(const quira::test::ServerDatabase &db, const QStringList &verb,
                                                  int i, const QStringList &environment)
{
    return quira::test::startHost(QStringList{"--database", db.url(QStringLiteral("quira_estacao"))} + verb,
                                  settings(i), environment);
}

// The statement preload is asked to count into a file, and the file's size in bytes is taken as
// the number of commits. The run has its own database, so the sweep's databases stay untouched. A
// failed run gives 0, which stops the callers at their check for more than 3 commits.
int PrintingOnServer::commitsOfAWholeRun(Forms forms)
{
    quira::test::ServerDatabase db(quira::test::ServerContents::Demo);
    const QString counted = m_dir.filePath("commits");
    // A count left by an earlier call would add to this one's size.
    QFile::remove(counted);
    auto program = start(db, forms, 99, quira::test::statementStop({"QUIRA_STOP_COUNT=" + counted}));
    const quira::test::HostRun whole = quira::test::finishedHost(*program);
    EXPECT_EQ(whole.status, 0) << whole.err.toStdString();
    return whole.status == 0 ? int(QFileInfo(counted).size()) : 0;
}

// A null becomes "-" so that its row keeps its place: rows 1500 and null give "1500 -". No rows
// give "", which the callers compare with to mean none.
QString PrintingOnServer::value(const quira::test::ServerDatabase &db, const QString &sql)
{
    db::PgConnection connection(db.address());
    QStringList rows;
    for (const QVariantList &row : connection.Run(sql).rows)
        rows << (row.front().isNull() ? QStringLiteral("-") : row.front().toString());
    return rows.join(u' ');
}

int PrintingOnServer::printed(const QString &text, const QList<int> &stations) const
{
    int n = 0;
    for (const int i : stations) {
        // The listing does not go into subfolders, so a file under saida/PRN is counted once. For
        // kinds that never make that folder the list is empty and adds nothing.
        for (const QString &place : {port(i), port(i) + "/saida/PRN"}) {
            const QDir folder(place);
            for (const QString &name : folder.entryList(QDir::Files)) {
                QFile form(folder.filePath(name));
                // A form may show its text more than once (a duplicata its title's number
                // twice): a print of it is a file of the port's that carries it.
                if (form.open(QIODevice::ReadOnly) && form.readAll().contains(text.toLatin1()))
                    ++n;
            }
        }
    }
    return n;
}

QStringList PrintingOnServer::formTexts(Forms forms)
{
    switch (forms) {
    case Forms::Cheques: return {"(1.500,00)", "(320,10)", "(2.101,00)"};  // movements 5001, 5002, 5005
    case Forms::Boletos: return {"123-1", "123-2"};
    case Forms::Duplicatas:
    case Forms::Quenhardel: return {"123-1", "123-2", "124-1", "124-2"};
    }
    return {};
}

// Gives one entry per form, in the order of formTexts(). For cheques, a DOCUMENTO of "-" and a
// null one both come out as "-", not numbered.
QStringList PrintingOnServer::marks(const quira::test::ServerDatabase &db, Forms forms)
{
    QString sql;
    switch (forms) {
    case Forms::Cheques:
        sql = "select nullif(DOCUMENTO, '-') from QUIRA_FIN.MOVIMENTO_BANCARIO"
              " where SEQUENCIAL_MOVIMENTO_BANCARIO in (5001, 5002, 5005) order by SEQUENCIAL_MOVIMENTO_BANCARIO";
        break;
    case Forms::Boletos:
        sql = "select NUMERO_TITULO_BANCO from QUIRA_FIN.TITULO_RECEBER"
              " where SEQUENCIAL_TITULO_RECEBER in (1, 2) order by SEQUENCIAL_TITULO_RECEBER";
        break;
    case Forms::Duplicatas:
    case Forms::Quenhardel:
        sql = "select SITUACAO_DUPLICATA from QUIRA_FIN.TITULO_RECEBER"
              " where NUMERO_TITULO in ('123-1', '123-2', '124-1', '124-2') order by NUMERO_TITULO";
        break;
    }
    return value(db, sql).split(u' ');
}

QString PrintingOnServer::claims(const quira::test::ServerDatabase &db)
{
    return value(db, "select count(*) from QUIRA_FIN.IMPRESSAO_FORMULARIO");
}

// Each situation appears once however many rows have it, in order and joined by blanks. Claims in
// E and G give "E G", so callers use contains() for one among several and == for the only one.
QString PrintingOnServer::leftClaims(const quira::test::ServerDatabase &db)
{
    return value(db, "select distinct SITUACAO from QUIRA_FIN.IMPRESSAO_FORMULARIO order by SITUACAO");
}

// pg_locks covers the whole server, hence the filter on the current database, which keeps out
// tests running side by side on others. The asking connection is left out too.
QString PrintingOnServer::heldLocks(const quira::test::ServerDatabase &db)
{
    return value(db, "select count(*) from pg_locks l join pg_database d on d.oid = l.database"
                     " where l.locktype = 'advisory' and d.datname = current_database()"
                     " and l.pid <> pg_backend_pid()");
}

// Each select returns only the numbers held by more than one row, so "" means no repeats. Cheque
// numbers are compared within an account and bank numbers within a company code.
void PrintingOnServer::expectNumbersOnce(const quira::test::ServerDatabase &db)
{
    EXPECT_EQ(value(db, "select DOCUMENTO from QUIRA_FIN.MOVIMENTO_BANCARIO where CODIGO_ESPECIE_MOVIMENTO = 'CHE'"
                        " and DOCUMENTO <> '-' group by SEQUENCIAL_CONTA_CORRENTE, DOCUMENTO having count(*) > 1"),
              "");
    EXPECT_EQ(value(db, "select NUMERO_TITULO_BANCO from QUIRA_FIN.TITULO_RECEBER where NUMERO_TITULO_BANCO is not null"
                        " group by CODIGO_EMPRESA, NUMERO_TITULO_BANCO having count(*) > 1"),
              "");
}

void PrintingOnServer::expectMarksTrue(const quira::test::ServerDatabase &db, Forms forms,
                                       const QList<int> &stations) const
{
    const QStringList marked = marks(db, forms), texts = formTexts(forms);
    // Cheques are numbered, and boletos and Quenhardel's duplicatas marked, all of a run together.
    if (forms != Forms::Duplicatas) {
        // For cheques, "43 44 42" and "- - -" pass, while "43 - -" fails.
        EXPECT_TRUE(!marked.contains("-") || marked.count("-") == marked.size()) << marked.join(' ').toStdString();
    }
    for (qsizetype f = 0; f < texts.size(); ++f) {
        const bool isMarked = marked.value(f) != "-" && marked.value(f) != "G";
        const int onPaper = printed(texts[f], stations);
        // A cheque is numbered before it is printed; a boleto or duplicata marked only once
        // whole where it went.
        if (forms == Forms::Cheques && onPaper > 0) {
            EXPECT_TRUE(isMarked) << texts[f].toStdString() << " impresso e não numerado";
        }
        // Only the marked but unprinted case fails here. A form printed and not marked is left to
        // expectLeftTrue(), which looks for its claim.
        if (forms != Forms::Cheques && isMarked) {
            EXPECT_GT(onPaper, 0) << texts[f].toStdString() << " marcado e não impresso";
        }
    }
}

void PrintingOnServer::expectLeftTrue(const quira::test::ServerDatabase &db, Forms forms, int station) const
{
    expectMarksTrue(db, forms, {station});
    const QString left = leftClaims(db);
    const QStringList marked = marks(db, forms), texts = formTexts(forms);
    // Cheques need no such look at the claims: expectMarksTrue() already demands a number on every
    // printed one.
    if (forms != Forms::Cheques) {
        for (qsizetype f = 0; f < texts.size(); ++f) {
            const bool isMarked = marked.value(f) != "-" && marked.value(f) != "G";
            if (printed(texts[f], {station}) > 0 && !isMarked) {
                EXPECT_TRUE(left.contains('E')) << texts[f].toStdString() << " impresso, não marcado e não contado";
            }
        }
    }
    EXPECT_EQ(heldLocks(db), "0");
}

// `left` and `marked` must be read after the first station ended and before the second started;
// `ended` is the second's finished run.
void PrintingOnServer::expectNextRunMends(const quira::test::ServerDatabase &db, Forms forms,
                                          const QList<int> &stations, const QString &left, const QStringList &marked,
                                          const quira::test::HostRun &ended) const
{
    const QString said = ended.out + ended.err;
    const bool told = said.contains("foi interrompida");
    const bool deliveredLeft = left.contains('E') || left.contains('R');
    if (deliveredLeft) {
        EXPECT_TRUE(told) << said.toStdString();
    }
    if (forms != Forms::Cheques && deliveredLeft) {
        // Boletos and duplicatas a run cut off may have handed over wait for the clerk.
        EXPECT_EQ(ended.status, 1) << said.toStdString();
        for (const QString &text : formTexts(forms)) {
            // Only the second station's port is looked at, as the first may rightly have printed
            // the form before it was cut off.
            EXPECT_EQ(printed(text, {stations[1]}), 0) << text.toStdString() << ": " << said.toStdString();
        }
    }
    // Holds only when G is the sole situation left; "E G" falls under the handed-over rules above.
    if (left == "G") {
        EXPECT_TRUE(said.contains("antes de ser registrada: nada foi entregue à impressora")) << said.toStdString();
    }
    // Nothing of the forms recorded and nothing left handed over: the next run prints them all.
    const bool noneMarked =
        std::all_of(marked.begin(), marked.end(), [](const QString &m) { return m == "-" || m == "G"; });
    if (noneMarked && !deliveredLeft) {
        EXPECT_EQ(ended.status, 0) << said.toStdString();
        EXPECT_TRUE(ended.out.contains(QString::fromUtf8(kindOf(forms).told))) << said.toStdString();
    }
    // A form printed again only where the clerk was told to check the first, or, for the
    // duplicatas, which this edition prints again whenever asked, one recorded printed.
    const QStringList texts = formTexts(forms);
    for (qsizetype f = 0; f < texts.size(); ++f) {
        if (!told && !(duplicatas(forms) && marked.value(f) == "I")) {
            // Counts both ports together: one print at each station makes 2 and fails.
            EXPECT_LE(printed(texts[f], stations), 1) << texts[f].toStdString() << ": " << said.toStdString();
        }
    }
    // Both stations' folders count here, since a form marked by the first run may be on paper only
    // at its port.
    expectMarksTrue(db, forms, stations);
    expectNumbersOnce(db);
    EXPECT_EQ(claims(db), "0") << said.toStdString();
    EXPECT_EQ(heldLocks(db), "0");
}

HeldStation::HeldStation(const QString &dir) : m_dir(dir)
{
    QDir().mkpath(dir);
    const QByteArray pausa = QFile::encodeName(dir + "/pausa"), segue = QFile::encodeName(dir + "/segue");
    ::mkfifo(pausa.constData(), 0600);
    ::mkfifo(segue.constData(), 0600);
    // Both ends held open here, so that the station never waits to open a pipe.
    m_pausa = ::open(pausa.constData(), O_RDWR | O_CLOEXEC);
    // Close-on-exec keeps the station processes started later from inheriting these ends.
    m_segue = ::open(segue.constData(), O_RDWR | O_CLOEXEC);
}

HeldStation::~HeldStation()
{
    ::close(m_pausa);
    ::close(m_segue);
}

// Commits count from 1, as 0 leaves a stop out. With at 1 and after 2 the station stands twice,
// and each stand needs its own held() and letGo().
QStringList HeldStation::environment(int at, int after, bool answerLost) const
{
    QStringList settings{"QUIRA_STOP_BY=pipes", "QUIRA_STOP_PIPES=" + m_dir};
    if (at > 0)
        settings << QStringLiteral("QUIRA_STOP_BEFORE=%1").arg(at);
    if (after > 0)
        settings << QStringLiteral("QUIRA_STOP_AFTER=%1").arg(after);
    if (answerLost)
        settings << QStringLiteral("QUIRA_STOP_ANSWER_LOST=1");
    return quira::test::statementStop(settings);
}

int HeldStation::held(QProcess &program)
{
    QByteArray line;
    // Whichever comes first: the station's line, or its end.
    while (!line.endsWith('\n')) {
        // Read byte by byte up to the newline, so that nothing of a later stand's line is
        // swallowed. As this side also holds the pipe's writing end, a station's death never shows
        // as end of file; the wait is cut every 20 ms to look at the process.
        pollfd in{m_pausa, POLLIN, 0};
        if (::poll(&in, 1, 20) > 0) {
            char c = 0;
            if (::read(m_pausa, &c, 1) == 1)
                line += c;
            continue;
        }
        // No event loop runs here, so waitForFinished(0) is what lets QProcess notice that the
        // program ended.
        if (program.state() == QProcess::NotRunning || program.waitForFinished(0))
            return 0;
    }
    return line.trimmed().toInt();
}

// Write one newline per stand. The pipe's reading end is open here too, so the write succeeds even
// when the station is already gone.
void HeldStation::letGo()
{
    if (::write(m_segue, "\n", 1) != 1)
        ADD_FAILURE() << "a estação parada não pôde seguir";
}

void terminateBackend(int backend)
{
    // Uses a connection of its own to the server. The 30000 is the longest wait in milliseconds
    // for the backend to go, so a station let go afterwards finds its connection already ended.
    db::PgConnection admin(quira::test::testServerAddress());
    admin.Run(QStringLiteral("select pg_terminate_backend(cast($1 as integer), 30000)"), {QVariant(backend)});
}

} // namespace printing_server_test

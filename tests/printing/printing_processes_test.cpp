// "quira-host cheques" and "quira-host boletos" as clerks run them: several programs
// printing the same cheques or boletos at once, a program killed at each moment it makes
// a write last on the disk, a database whose disk is full. A cheque or boleto reaches the
// printer once, its number is given once, and a form printed is a form recorded printed.

#include "tests/printing/side_by_side.h"
#include "tests/remittance/small_filesystem.h"
#include "tests/support/host_program.h"
#include "tests/support/test_paths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sqlite3.h>

namespace printing_processes_test {

using quira::test::HostRun;

namespace {

// The demo account's three cheques to print, by the amount each prints in figures.
const std::map<QString, QString> kCheques{{"(3,00)", "5006"}, {"(2.101,00)", "5005"}, {"(1.500,00)", "5001"}};
const QStringList kTitulos{"123-1", "123-2"};

const QString kEmCurso = QStringLiteral("já está sendo feita");
const QString kChequeImpresso = QStringLiteral("já foi impresso com o número");
const QString kSemCheques = QStringLiteral("não tem cheques a imprimir");
const QString kNumeroTomado = QStringLiteral("nenhum cheque foi impresso");
const QString kBoletoImpresso = QStringLiteral("acaba de ser impresso com o número do banco");
const QString kInterrompida = QStringLiteral("foi interrompida");

class PrintingProcesses : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const HostRun made = quira::test::runHost({"--database", m_base, "sessao"}, {}, settings(0));
        ASSERT_EQ(made.status, 0) << made.err.toStdString();
    }

    // Tries run side by side, each on a database and printer folders of its own: slot s's
    // database, and its programs' folders s*10 to s*10+9.
    QString database(int slot) const { return m_dir.filePath(QStringLiteral("demo%1.db").arg(slot)); }

    // The demo database as it was made, and empty printer folders, for another try.
    void reset(int slot = 0)
    {
        const QString db = database(slot);
        for (const QString &file : {db, db + "-envios", db + "-journal"})
            QFile::remove(file);
        ASSERT_TRUE(QFile::copy(m_base, db));
        for (int i = slot * 10; i < slot * 10 + 10; ++i)
            QDir(port(i)).removeRecursively();
    }

    // Program `i`'s settings: its printer port LPT1 writes into a folder of its own.
    QString settings(int i)
    {
        const QString path = m_dir.filePath(QStringLiteral("quirafin-%1.ini").arg(i));
        QSettings ini(path, QSettings::IniFormat);
        ini.setValue("impressora/LPT1", "pasta:" + port(i));
        return path;
    }
    QString port(int i) const { return m_dir.filePath(QStringLiteral("porta%1").arg(i)); }

    QStringList cheques(int slot = 0) const
    {
        return {"--database", database(slot), "cheques", "--banco", "341", "--agencia", "0350", "--conta", "12345",
                "--inicial", "42", "--final", "44"};
    }
    QStringList boletos(int i, int slot = 0) const
    {
        return {"--database", database(slot), "boletos", "bradesco", "--nota", "123", "--primeiro",
                QString::number(1500 + 100 * i)};
    }
    std::unique_ptr<QProcess> start(const QStringList &arguments, int i, const QStringList &environment = {})
    {
        return quira::test::startHost(arguments, settings(i), environment);
    }
    HostRun run(const QStringList &arguments, int i, const QStringList &environment = {})
    {
        auto program = start(arguments, i, environment);
        return quira::test::finishedHost(*program);
    }
    // How many times a whole run of `arguments` makes a write last (0 when it fails).
    int syncsOfAWholeRun(const QStringList &arguments);

    // How many times the forms of the printer folders of programs `programs` carry `text`.
    int printed(const QString &text, const QList<int> &programs) const
    {
        QStringList folders;
        for (const int i : programs)
            folders << port(i);
        return printedIn(text, folders);
    }
    static int printedIn(const QString &text, const QStringList &folders)
    {
        int n = 0;
        for (const QString &folder : folders)
            for (const QString &name : QDir(folder).entryList(QDir::Files)) {
                QFile form(QDir(folder).filePath(name));
                if (form.open(QIODevice::ReadOnly))
                    n += int(form.readAll().count(text.toLatin1()));
            }
        return n;
    }

    QString value(const QString &sql, int slot = 0) const
    {
        sqlite3 *handle = nullptr;
        // Read and write, as a program opens it: the journal a program killed left is played back.
        sqlite3_open(database(slot).toUtf8().constData(), &handle);
        sqlite3_busy_timeout(handle, 5000);
        sqlite3_stmt *statement = nullptr;
        QStringList rows;
        if (sqlite3_prepare_v2(handle, sql.toUtf8().constData(), -1, &statement, nullptr) == SQLITE_OK)
            while (sqlite3_step(statement) == SQLITE_ROW)
                rows << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
        sqlite3_close(handle);
        return rows.join(' ');
    }
    QString numberOf(const QString &movimento, int slot = 0) const
    {
        return value("select DOCUMENTO from \"QUIRA_FIN.MOVIMENTO_BANCARIO\" where SEQUENCIAL_MOVIMENTO_BANCARIO = "
                         + movimento,
                     slot);
    }
    QString bankNumbers(int slot = 0) const
    {
        return value("select coalesce(NUMERO_TITULO_BANCO, '-') from \"QUIRA_FIN.TITULO_RECEBER\""
                     " where SEQUENCIAL_TITULO_RECEBER in (1, 2) order by SEQUENCIAL_TITULO_RECEBER",
                     slot);
    }
    QString claims(int slot = 0) const { return value("select count(*) from \"QUIRA_FIN.IMPRESSAO_FORMULARIO\"", slot); }
    QString leftClaims(int slot = 0) const;

    // Each of the account's cheque numbers is one cheque's, and the database is whole.
    void expectNumbersOnce(int slot = 0) const
    {
        EXPECT_EQ(value("select DOCUMENTO from \"QUIRA_FIN.MOVIMENTO_BANCARIO\" where CODIGO_ESPECIE_MOVIMENTO = 'CHE'"
                        " and DOCUMENTO <> '-' group by SEQUENCIAL_CONTA_CORRENTE, DOCUMENTO having count(*) > 1",
                        slot),
                  "");
        EXPECT_EQ(value("pragma integrity_check", slot), "ok");
    }

    QTemporaryDir m_dir;
    QString m_base = m_dir.filePath("base.db");
};

using quira::test::sideBySide;
using quira::test::Steps;

} // namespace

TEST_F(PrintingProcesses, ProgramsPrintingTheSameChequesAtOncePrintEachOnceWithOneNumber)
{
    for (const auto &[programs, tries] : {std::pair{2, 20}, std::pair{8, 3}}) {
        sideBySide(tries, programs == 2 ? 5 : 3, [&, programs = programs](int attempt, int slot) {
            reset(slot);
            auto started = std::make_shared<std::vector<std::unique_ptr<QProcess>>>();
            for (int i = 0; i < programs; ++i)
                started->push_back(start(cheques(slot), slot * 10 + i));
            return Steps{[=, this] {
                SCOPED_TRACE(QStringLiteral("%1 programas, tentativa %2").arg(programs).arg(attempt + 1).toStdString());
                int printedRuns = 0;
                QList<int> all;
                for (int i = 0; i < programs; ++i) {
                    all << slot * 10 + i;
                    const HostRun ended = quira::test::finishedHost(*(*started)[i]);
                    if (ended.status == 0) {
                        ++printedRuns;
                        EXPECT_TRUE(ended.out.contains("3 cheques impressos (42 a 44)")) << ended.out.toStdString();
                        continue;
                    }
                    EXPECT_EQ(ended.status, 1);
                    EXPECT_TRUE(ended.err.contains(kEmCurso) || ended.err.contains(kChequeImpresso)
                                || ended.err.contains(kSemCheques) || ended.err.contains(kNumeroTomado))
                        << ended.err.toStdString();
                }
                EXPECT_EQ(printedRuns, 1);
                QStringList numbers;
                for (const auto &[amount, movimento] : kCheques) {
                    EXPECT_EQ(printed(amount, all), 1) << amount.toStdString();
                    numbers << numberOf(movimento, slot);
                }
                numbers.sort();
                EXPECT_EQ(numbers, QStringList({"42", "43", "44"}));
                expectNumbersOnce(slot);
                EXPECT_EQ(claims(slot), "0");
            }};
        });
    }
}

TEST_F(PrintingProcesses, ProgramsPrintingTheBoletosOfAnInvoiceAtOncePrintOneSet)
{
    for (const auto &[programs, tries] : {std::pair{2, 20}, std::pair{8, 3}}) {
        sideBySide(tries, programs == 2 ? 5 : 3, [&, programs = programs](int attempt, int slot) {
            reset(slot);
            auto started = std::make_shared<std::vector<std::unique_ptr<QProcess>>>();
            for (int i = 0; i < programs; ++i)
                started->push_back(start(boletos(i, slot), slot * 10 + i));
            return Steps{[=, this] {
                SCOPED_TRACE(QStringLiteral("%1 programas, tentativa %2").arg(programs).arg(attempt + 1).toStdString());
                QList<int> printers, all;
                for (int i = 0; i < programs; ++i) {
                    all << slot * 10 + i;
                    const HostRun ended = quira::test::finishedHost(*(*started)[i]);
                    if (ended.status == 0 && ended.out.contains("2 boletos impressos")) {
                        printers << i;
                        continue;
                    }
                    // Refused by name: held or printed meanwhile by another run, or, started
                    // once the other had printed, asked whether to number the titles again.
                    const bool named =
                        ended.status == 1
                        && (ended.err.contains(kEmCurso) || ended.err.contains(kBoletoImpresso)
                            || ((ended.out + ended.err).contains(" do Bradesco) já foram impressos com número do banco")
                                && ended.err.contains("Nenhum boleto foi impresso")));
                    EXPECT_TRUE(named) << ended.status << " " << ended.out.toStdString() << ended.err.toStdString();
                }
                ASSERT_EQ(printers.size(), 1);
                for (const QString &titulo : kTitulos) {
                    EXPECT_EQ(printed(titulo, all), 1) << titulo.toStdString();
                }
                const int first = 1500 + 100 * printers.first();
                EXPECT_EQ(bankNumbers(slot), QStringLiteral("%1 %2").arg(first).arg(first + 1));
                EXPECT_EQ(claims(slot), "0");
            }};
        });
    }
}

namespace {

const QString kSyncKill = quira::test::binaryPath(u"tests/support/libquira_test_sync_kill.so");

QStringList killedAt(int sync) { return {"LD_PRELOAD=" + kSyncKill, QStringLiteral("QUIRA_KILL_AT_SYNC=%1").arg(sync)}; }

} // namespace

int PrintingProcesses::syncsOfAWholeRun(const QStringList &arguments)
{
    reset();
    const QString counted = m_dir.filePath("syncs");
    QFile::remove(counted);  // a count of its own for each kind of run
    const HostRun whole = run(arguments, 0, {"LD_PRELOAD=" + kSyncKill, "QUIRA_SYNC_COUNT=" + counted});
    EXPECT_EQ(whole.status, 0) << whole.err.toStdString();
    return whole.status == 0 ? int(QFileInfo(counted).size()) : 0;
}

// Killed at each moment its run makes a write last: a cheque that reached the printer is
// a cheque numbered, and the next run prints no cheque again without telling the clerk.
TEST_F(PrintingProcesses, AChequeRunKilledAtAnySyncLeavesNoChequePrintedTwiceUntold)
{
    const int syncs = syncsOfAWholeRun(cheques());
    ASSERT_GT(syncs, 3);
    sideBySide(syncs, 6, [&](int index, int slot) {
        const int sync = index + 1;
        reset(slot);
        const int a = slot * 10, b = slot * 10 + 1;
        auto killed = std::shared_ptr<QProcess>(start(cheques(slot), a, killedAt(sync)));
        auto next = std::make_shared<std::unique_ptr<QProcess>>();
        auto leftRecorded = std::make_shared<bool>(false);
        const std::string trace = QStringLiteral("morto na sincronização %1 de %2").arg(sync).arg(syncs).toStdString();
        const auto killedOne = [=, this] {
            SCOPED_TRACE(trace);
            EXPECT_EQ(quira::test::finishedHost(*killed).status, -1);
            for (const auto &[amount, movimento] : kCheques) {
                if (printed(amount, {a}) > 0) {
                    EXPECT_NE(numberOf(movimento, slot), "-") << amount.toStdString() << " impresso e não numerado";
                }
            }
            // Numbered and not known to be printed: the claim says so, for the next run to tell.
            *leftRecorded =
                value("select count(*) from \"QUIRA_FIN.IMPRESSAO_FORMULARIO\" where SITUACAO = 'R'", slot) != "0";
            if (numberOf("5006", slot) != "-") {
                EXPECT_TRUE(*leftRecorded || printed("(3,00)", {a}) == 1);
            }
            *next = start(cheques(slot), b);
        };
        const auto nextOne = [=, this] {
            SCOPED_TRACE(trace);
            const HostRun ended = quira::test::finishedHost(**next);
            const QString said = ended.out + ended.err;
            for (const auto &[amount, movimento] : kCheques) {
                if (printed(amount, {a, b}) > 1) {
                    EXPECT_TRUE(said.contains(kInterrompida)) << amount.toStdString() << ": " << said.toStdString();
                }
            }
            if (*leftRecorded) {
                EXPECT_TRUE(said.contains("foi interrompida: confira os cheques 42 a 44")) << said.toStdString();
            }
            expectNumbersOnce(slot);
            EXPECT_EQ(claims(slot), "0");
        };
        return Steps{killedOne, nextOne};
    });
}

// What a run killed left in the claims: their situations, "" when none.
QString PrintingProcesses::leftClaims(int slot) const
{
    return value("select distinct SITUACAO from \"QUIRA_FIN.IMPRESSAO_FORMULARIO\" order by SITUACAO", slot);
}

// The same for boletos: a title numbered is a boleto whole where it went, and the next run
// of the same boletos tells truly how far the killed one got and where the forms may stand.
TEST_F(PrintingProcesses, ABoletoRunKilledAtAnySyncIsToldTrulyByTheNextRunOfTheSameBoletos)
{
    // To the printer's port (a folder), or with --saida as PDF and text in a folder.
    for (const bool inAFolder : {false, true}) {
        const auto args = [&, this](int i, int slot, int program) {
            QStringList line = boletos(i, slot);
            if (inAFolder)
                line << "--saida" << port(program) + "/saida";
            return line;
        };
        const auto forms = [&, this](int program) { return inAFolder ? port(program) + "/saida" : port(program); };
        const auto where = [&](int program) {
            return inAFolder ? " em " + forms(program) + "/boletos-bradesco-123.pdf" : " na pasta " + forms(program);
        };
        const int syncs = syncsOfAWholeRun(args(0, 0, 0));
        ASSERT_GT(syncs, 3);
        // How far the kills left the runs, by the claims' situations: the sweep reaches each.
        auto reached = std::make_shared<std::set<QString>>();
        sideBySide(syncs, 6, [&](int index, int slot) {
            const int sync = index + 1;
            reset(slot);
            const int a = slot * 10, b = slot * 10 + 1;
            auto killed = std::shared_ptr<QProcess>(start(args(0, slot, a), a, killedAt(sync)));
            auto next = std::make_shared<std::unique_ptr<QProcess>>();
            auto left = std::make_shared<QString>();
            auto marked = std::make_shared<bool>(false);
            const std::string trace = QStringLiteral("%1morto na sincronização %2 de %3")
                                          .arg(inAFolder ? "--saida, " : "")
                                          .arg(sync)
                                          .arg(syncs)
                                          .toStdString();
            const auto killedOne = [=, this] {
                SCOPED_TRACE(trace);
                EXPECT_EQ(quira::test::finishedHost(*killed).status, -1);
                *marked = bankNumbers(slot) == "1500 1501";
                if (!*marked) {
                    EXPECT_EQ(bankNumbers(slot), "- -");
                }
                *left = leftClaims(slot);
                reached->insert(*left);
                if (*marked) {
                    EXPECT_EQ(printedIn("123-1", {forms(a)}), 1) << "marcado e não impresso inteiro";
                }
                if (printedIn("123-1", {forms(a)}) > 0 && !*marked) {
                    EXPECT_EQ(*left, "E") << "impresso, não marcado e não contado";
                }
                *next = start(args(1, slot, b), b);
            };
            const auto nextOne = [=, this] {
                SCOPED_TRACE(trace);
                const HostRun ended = quira::test::finishedHost(**next);
                const QString said = ended.out + ended.err;
                if (left->contains('E') || left->contains('R')) {
                    EXPECT_TRUE(said.contains("foi interrompida: confira os boletos 1500 a 1501" + where(a)))
                        << said.toStdString();
                    EXPECT_EQ(ended.status, 1);
                    EXPECT_EQ(printedIn("123-1", {forms(b)}), 0);
                } else if (*left == "G") {
                    EXPECT_TRUE(said.contains("antes de ser registrada: nada foi entregue à impressora")) << said.toStdString();
                } else if (*marked) {
                    EXPECT_TRUE(said.contains("já foram impressos com número do banco")) << said.toStdString();
                    EXPECT_TRUE(said.contains("Nenhum boleto foi impresso")) << said.toStdString();
                    EXPECT_EQ(ended.status, 1);
                }
                if (!*marked && !left->contains('E')) {
                    EXPECT_EQ(ended.status, 0) << said.toStdString();
                    EXPECT_EQ(bankNumbers(slot), "1600 1601");
                }
                EXPECT_LE(printedIn("123-1", {forms(a), forms(b)}), 1) << said.toStdString();
                EXPECT_EQ(claims(slot), "0");
                EXPECT_EQ(value("pragma integrity_check", slot), "ok");
            };
            return Steps{killedOne, nextOne};
        });
        EXPECT_EQ(*reached, (std::set<QString>{"", "E", "G", "R"}));
    }
}

// A Teldravo duplicata marked printed is whole at the printer, and the next run of the
// romaneio tells truly what the killed one handed over.
TEST_F(PrintingProcesses, ADuplicataRunKilledAtAnySyncIsToldTrulyByTheNextRun)
{
    // Teldravo hands each duplicata to LPT1 on its own; Quenhardel writes Dup.txt in its
    // folder and hands it whole to PRN, here a folder inside it.
    const struct {
        const char *edition;
        bool inAFolder;
    } kEditions[] = {{"teldravo", false}, {"quenhardel", true}};
    const QStringList titulos{"123-1", "123-2", "124-1", "124-2"};
    for (const auto &edition : kEditions) {
        const auto duplicatas = [&, this](int slot, int program) {
            QStringList args{"--database", database(slot), "duplicatas", edition.edition, "--romaneio", "1"};
            if (edition.inAFolder)
                args << "--saida" << port(program) + "/saida";
            return args;
        };
        const auto forms = [&, this](int program) {
            return edition.inAFolder ? port(program) + "/saida/PRN" : port(program);
        };
        const int syncs = syncsOfAWholeRun(duplicatas(0, 0));
        ASSERT_GT(syncs, 3) << edition.edition;
        // How far the kills left the runs, by the claims' situations: the sweep reaches each.
        auto reached = std::make_shared<std::set<QString>>();
        sideBySide(syncs, 6, [&](int index, int slot) {
            const int sync = index + 1;
            reset(slot);
            const int a = slot * 10, b = slot * 10 + 1;
            auto killed = std::shared_ptr<QProcess>(start(duplicatas(slot, a), a, killedAt(sync)));
            auto next = std::make_shared<std::unique_ptr<QProcess>>();
            auto left = std::make_shared<QString>();
            auto handedOver = std::make_shared<bool>(false);
            const std::string trace = QStringLiteral("%1 morto na sincronização %2 de %3")
                                          .arg(QLatin1String(edition.edition))
                                          .arg(sync)
                                          .arg(syncs)
                                          .toStdString();
            const auto killedOne = [=, this] {
                SCOPED_TRACE(trace);
                EXPECT_EQ(quira::test::finishedHost(*killed).status, -1);
                for (const QString &titulo : titulos) {
                    const QString situacao = value("select SITUACAO_DUPLICATA from \"QUIRA_FIN.TITULO_RECEBER\""
                                                   " where NUMERO_TITULO = '" + titulo + "'",
                                                   slot);
                    *handedOver = *handedOver || printedIn(titulo, {forms(a)}) > 0;
                    if (situacao == "I") {
                        EXPECT_GT(printedIn(titulo, {forms(a)}), 0) << titulo.toStdString() << " marcada e não impressa";
                    }
                }
                *left = leftClaims(slot);
                reached->insert(*left);
                if (*handedOver) {
                    EXPECT_TRUE(left->contains('E') || left->contains('R') || *left == "") << left->toStdString();
                }
                *next = start(duplicatas(slot, b), b);
            };
            const auto nextOne = [=, this] {
                SCOPED_TRACE(trace);
                const HostRun ended = quira::test::finishedHost(**next);
                const QString said = ended.out + ended.err;
                if (left->contains('E') || left->contains('R')) {
                    EXPECT_TRUE(said.contains("foi interrompida: confira a")) << said.toStdString();
                    EXPECT_TRUE(said.contains("na pasta " + forms(a))) << said.toStdString();
                    // The clerk checks what the killed run handed over before any is printed again.
                    EXPECT_EQ(ended.status, 1);
                    for (const QString &titulo : titulos) {
                        EXPECT_EQ(printedIn(titulo, {forms(b)}), 0) << titulo.toStdString() << ": " << said.toStdString();
                    }
                }
                if (*handedOver) {
                    EXPECT_FALSE(said.contains("nada foi entregue à impressora")) << said.toStdString();
                } else if (*left == "G") {
                    EXPECT_TRUE(said.contains("nada foi entregue à impressora")) << said.toStdString();
                }
                EXPECT_EQ(claims(slot), "0");
                EXPECT_EQ(value("pragma integrity_check", slot), "ok");
            };
            return Steps{killedOne, nextOne};
        });
        for (const char *situacao : {"G", "E", "R", ""}) {
            EXPECT_TRUE(std::any_of(reached->begin(), reached->end(),
                                    [&](const QString &left) { return left.split(' ').contains(situacao); }))
                << edition.edition << ": " << situacao;
        }
    }
}

// The database's disk is full: the run says so and nothing reaches the printer; the disk
// freed, the next run prints the cheques once.
TEST_F(PrintingProcesses, AChequeRunOnAFullDatabaseDiskPrintsNothingAndSaysWhy)
{
    reset();
    const QString disk = m_dir.filePath("disco");
    ASSERT_TRUE(QDir().mkpath(disk));
    const int pages = int(QFileInfo(database(0)).size() / 4096) + 64;
    const QString ini = settings(0);
    const auto seen = quira::remittance::testing::inSmallFilesystem(disk, {pages, false, false}, [&] {
        const QString database = disk + "/demo.db";
        QFile::copy(PrintingProcesses::database(0), database);
        {
            QFile filler(disk + "/.cheio");
            filler.open(QIODevice::WriteOnly);
            const QByteArray page(4096, 'x');
            while (filler.write(page) == page.size() && filler.flush()) {
            }
        }
        QStringList args = cheques();
        args[1] = database;
        const HostRun full = quira::test::spawnedRun(QStringLiteral("host/quira-host"), args, m_dir.path(), ini);
        const int formsWhenFull = printed("(3,00)", {0});
        QFile::remove(disk + "/.cheio");
        const HostRun freed = quira::test::spawnedRun(QStringLiteral("host/quira-host"), args, m_dir.path(), ini);
        return QStringLiteral("%1|%2|%3|%4|%5").arg(full.status).arg(full.err).arg(formsWhenFull).arg(freed.status)
            .arg(printed("(3,00)", {0}));
    });
    if (!seen)
        GTEST_SKIP() << "este sistema não deixa montar um disco pequeno";
    const QStringList parts = seen->split('|');
    ASSERT_EQ(parts.size(), 5) << seen->toStdString();
    EXPECT_EQ(parts[0], "1") << parts[1].toStdString();
    EXPECT_TRUE(parts[1].contains("Não há espaço livre no disco do banco de dados")) << parts[1].toStdString();
    EXPECT_EQ(parts[2], "0");
    EXPECT_EQ(parts[3], "0");
    EXPECT_EQ(parts[4], "1");
}

} // namespace printing_processes_test

namespace printing_processes_test {

namespace {

// What a run left in its folder of forms: the files under final names that are cut (by
// the end each kind of file has), those left hidden, and the whole ones' bytes.
struct FormsLeft {
    QStringList cut, hidden;
    QByteArray whole;
};

bool wholeForm(const QString &name, const QByteArray &bytes)
{
    if (name.endsWith(".pdf"))
        return bytes.trimmed().endsWith("%%EOF");
    if (name.endsWith(".prn"))  // the printer's bytes: each page ends in a form feed
        return bytes.endsWith('\f');
    if (name.endsWith("Dup.txt"))  // Quenhardel's file and its copies at the port
        return bytes.endsWith("\x1b\x12\r\n");
    return bytes.endsWith("\r\n");
}

FormsLeft formsLeftIn(const QString &folder)
{
    FormsLeft left;
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QFileInfo file = files.nextFileInfo();
        QFile form(file.filePath());
        const QByteArray bytes = form.open(QIODevice::ReadOnly) ? form.readAll() : QByteArray();
        if (file.fileName().startsWith('.'))
            left.hidden << file.fileName();
        else if (!wholeForm(file.fileName(), bytes))
            left.cut << file.fileName();
        else
            left.whole += bytes;
    }
    return left;
}

// From `from` to `to` KiB, a page of 4 KiB at a time.
QList<int> everyPage(int from, int to)
{
    QList<int> sizes;
    for (int kb = from; kb <= to; kb += 4)
        sizes << kb;
    return sizes;
}

QStringList rowsOf(const QString &database, const char *sql)
{
    sqlite3 *handle = nullptr;
    sqlite3_open(database.toUtf8().constData(), &handle);
    QStringList rows;
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW)
        rows << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    sqlite3_close(handle);
    return rows;
}

} // namespace

// The disk of the database and of the forms' files fills up at each moment of a run of
// boletos, cheques or duplicatas, sent to the printer's port (a folder) or with --saida
// to a folder: a form is marked only once whole where it went, no file stands cut under
// its final name, what the run says is what happened, and a form whole and not marked is
// told by the next run.
TEST_F(PrintingProcesses, ARunOnAFillingDiskMarksOnlyWholeFormsAndSaysWhatHappened)
{
    const char *const kBoletosMarcados = "select NUMERO_TITULO from \"QUIRA_FIN.TITULO_RECEBER\" where"
                                         " SEQUENCIAL_TITULO_RECEBER in (1, 2) and NUMERO_TITULO_BANCO is not null"
                                         " order by 1";
    const char *const kDuplicatasMarcadas =
        "select NUMERO_TITULO from \"QUIRA_FIN.TITULO_RECEBER\" where SITUACAO_DUPLICATA = 'I' order by 1";
    // By the amount each prints in figures.
    const char *const kChequesNumerados =
        "select case SEQUENCIAL_MOVIMENTO_BANCARIO when 5001 then '(1.500,00)' when 5005 then '(2.101,00)'"
        " else '(3,00)' end from \"QUIRA_FIN.MOVIMENTO_BANCARIO\" where SEQUENCIAL_MOVIMENTO_BANCARIO in"
        " (5001, 5005, 5006) and DOCUMENTO <> '-' order by 1";
    const QStringList kBoletos{"boletos", "bradesco", "--nota", "123", "--primeiro", "1500"};
    const QStringList kQuenhardel{"duplicatas", "quenhardel", "--romaneio", "1", "--saida", "saida"};
    const struct {
        QStringList verb;
        bool databaseOnTheDisk;  // else only the forms' files are on it
        const char *forms;       // the folder of the disk where the forms go
        const char *where;       // where the next run says they may stand
        const char *marked;      // what the forms marked carry on them
        const char *all;
        const char *told;       // what a run that printed them all says
        const char *notMarked;  // what it says of forms whole and not marked
        QList<int> freeKb;      // the free room swept
    } kRuns[] = {
        {kBoletos + QStringList{"--saida", "saida"}, true, "saida", " em saida/boletos-bradesco-123.pdf",
         kBoletosMarcados, "123-1 123-2", "2 boletos impressos", "mas não puderam ser marcados como impressos",
         everyPage(4, 72)},
        {kBoletos, false, "porta", " na pasta porta", kBoletosMarcados, "123-1 123-2", "2 boletos impressos",
         "mas não puderam ser marcados como impressos", {0, 4}},
        {{"cheques", "--banco", "341", "--agencia", "0350", "--conta", "12345", "--inicial", "42", "--final", "44"},
         false, "porta", " na pasta porta", kChequesNumerados, "(1.500,00) (2.101,00) (3,00)", "3 cheques impressos",
         "Não foi possível marcar os cheques", {0, 4}},
        {{"duplicatas", "teldravo", "--romaneio", "1", "--saida", "saida"}, true, "saida",
         " em saida/duplicatas-teldravo-1.pdf", kDuplicatasMarcadas, "123-1 123-2 124-1 124-2",
         "4 duplicatas impressas", "mas não pôde ser marcada como impressa", everyPage(4, 72)},
        // Dup.txt, its copy at the port (PRN) and the look drawn from it, Dup.pdf.
        {kQuenhardel, true, "saida/PRN", " na pasta saida/PRN", kDuplicatasMarcadas, "123-1 123-2 124-1 124-2",
         "4 duplicatas impressas", "mas não puderam ser marcadas como impressas", everyPage(12, 44)},
        {kQuenhardel, false, "saida/PRN", " na pasta saida/PRN", kDuplicatasMarcadas, "123-1 123-2 124-1 124-2",
         "4 duplicatas impressas", "mas não puderam ser marcadas como impressas", {0, 4, 8, 48}},
    };
    reset();
    const QString disk = m_dir.filePath("disco");
    ASSERT_TRUE(QDir().mkpath(disk));
    const int pages = int(QFileInfo(database(0)).size() / 4096) + 64;
    const QString demo = database(0);
    for (const auto &r : kRuns) {
        const QString ini = m_dir.filePath("disco.ini");
        QFile::remove(ini);
        QSettings(ini, QSettings::IniFormat).setValue("impressora/LPT1", "pasta:" + disk + "/porta");
        const QString out = disk + "/" + QString::fromLatin1(r.forms).section('/', 0, 0);
        const QString base = r.databaseOnTheDisk ? disk + "/demo.db" : m_dir.filePath("fora.db");
        QStringList args = QStringList{"--database", base} + r.verb;
        if (args.contains("--saida"))
            args[args.indexOf("--saida") + 1] = disk + "/saida";
        SCOPED_TRACE(args.join(' ').toStdString());
        const auto seen = quira::remittance::testing::inSmallFilesystem(disk, {pages, false, false}, [&] {
            QStringList results;
            for (const int freeKb : r.freeKb) {
                for (const QString &name : QDir(disk).entryList(QDir::Files | QDir::Hidden))
                    QFile::remove(disk + "/" + name);
                QDir(out).removeRecursively();
                QFile::remove(base);
                QFile::copy(demo, base);
                QDir().mkpath(out);
                {
                    QFile filler(disk + "/.cheio");
                    filler.open(QIODevice::WriteOnly);
                    const QByteArray page(4096, 'x');
                    while (filler.write(page) == page.size() && filler.flush()) {
                    }
                }
                const qint64 full = QFileInfo(disk + "/.cheio").size();
                QFile::resize(disk + "/.cheio", std::max<qint64>(0, full - qint64(freeKb) * 1024));
                const HostRun run = quira::test::spawnedRun(QStringLiteral("host/quira-host"), args, m_dir.path(), ini);
                const FormsLeft left = formsLeftIn(out);
                const FormsLeft forms = formsLeftIn(disk + "/" + QLatin1String(r.forms));
                QFile::remove(disk + "/.cheio");
                const QStringList marked = rowsOf(base, r.marked);
                // Forms whole where they went and not marked, and marked and not whole there.
                QStringList unmarked, notWhole;
                for (const QString &form : QString::fromLatin1(r.all).split(' ')) {
                    if (forms.whole.contains(form.toLatin1()) && !marked.contains(form))
                        unmarked << form;
                    if (!forms.whole.contains(form.toLatin1()) && marked.contains(form))
                        notWhole << form;
                }
                // The disk freed, the next run of the same forms tells what the first left.
                const HostRun next =
                    quira::test::spawnedRun(QStringLiteral("host/quira-host"), args, m_dir.path(), ini);
                const QString nextSaid = QString(next.out + next.err).replace(disk + "/", "");
                const bool toldLeft =
                    nextSaid.contains(" foi interrompida: confira ") && nextSaid.contains(QLatin1String(r.where));
                results << QStringList{QString::number(freeKb), QString::number(run.status), marked.join(' '),
                                       left.cut.join(' '), left.hidden.join(' '), notWhole.join(' '),
                                       unmarked.join(' '), QString::number(toldLeft),
                                       QString(run.out + run.err).replace('\n', ' ').replace('|', '/')}
                               .join('|');
            }
            return results.join('\n');
        });
        if (!seen)
            GTEST_SKIP() << "este sistema não deixa montar um disco pequeno";
        // The disk's own words for the forms' folders, of a run that failed for want of room there.
        const QString formsDiskFull = "não há espaço livre no disco da pasta " + disk;
        int printedRuns = 0, formsFull = 0;
        for (const QString &line : seen->split('\n')) {
            const QStringList p = line.split('|');
            ASSERT_EQ(p.size(), 9) << line.toStdString();
            SCOPED_TRACE(line.toStdString());
            const QString &status = p[1], &marked = p[2], &said = p[8];
            EXPECT_EQ(p[3], "") << "cortados sob o nome final";
            EXPECT_EQ(p[4], "") << "arquivos ocultos deixados";
            EXPECT_EQ(p[5], "") << "marcados e não inteiros onde foram entregues";
            formsFull += said.contains(formsDiskFull);
            if (status == "0") {
                ++printedRuns;
                EXPECT_EQ(marked, QLatin1String(r.all));
            } else {
                // What stopped it, in the disk's own words: the database's or the forms' folder's.
                EXPECT_EQ(status, "1");
                EXPECT_TRUE(said.contains("Não há espaço livre no disco do banco de dados")
                            || said.contains(formsDiskFull));
                // All marked, and the clerk told so, only when what failed came after.
                if (marked == QLatin1String(r.all)) {
                    EXPECT_TRUE(said.contains(QLatin1String(r.told)) && said.contains(formsDiskFull));
                }
                EXPECT_FALSE(said.contains("as alterações não foram gravadas") && marked != ""
                             && !said.contains(QLatin1String(r.notMarked)));
            }
            // Whole where they went and not marked, or marked and the clerk not told: said
            // by the next run, with where the forms stand.
            if (p[6] != "" || (status != "0" && marked != "" && !said.contains(QLatin1String(r.told)))) {
                EXPECT_EQ(p[7], "1");
            }
        }
        // The sweep reaches a disk too full for the forms' files and one with room enough.
        EXPECT_GT(formsFull, 0) << seen->toStdString();
        EXPECT_GT(printedRuns, 0) << seen->toStdString();
    }
}

} // namespace printing_processes_test

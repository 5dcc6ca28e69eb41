// The main road through the ERP stand-in: "quira-host remessa itau --pagamento 1" on a
// fresh demo database writes the Itaú file of the demo batch, prints its path, and
// records the batch as sent. The file is read back here, record by record.

#include "host/host_session.h"
#include "tests/remittance/bank_layouts.h"
#include "tests/remittance/febraban_frame.h"
#include "tests/remittance/febraban_layouts.h"
#include "tests/remittance/own_layouts.h"
#include "tests/remittance/pagfor_field_check.h"
#include "tests/support/host_program.h"
#include "tests/support/test_paths.h"
#include "tests/support/test_server.h"

#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace remessa_verb_test {

namespace {

// The built program is started as a child process, so these tests judge it from outside, by its
// exit code, its two output streams, the files it leaves and the rows it changes.
const QString kHost = quira::test::binaryPath(u"host/quira-host");

// Positions count from 1 and both ends are included, the way bank layouts state them: at(line, 10,
// 13) is mid(9, 4). Latin-1 gives one character for each byte, so positions hold for any content.
// A line too short yields a shorter or empty string, and the comparison then fails without an
// out-of-range read.
QString at(const QByteArray &line, int from, int to)
{
    return QString::fromLatin1(line.mid(from - 1, to - from + 1));
}

// Leading zeros are read as decimal. A blank field or one with letters gives 0, so a comparison
// with a nonzero amount or count still fails on it.
qint64 numberAt(const QByteArray &line, int from, int to) { return at(line, from, to).toLongLong(); }

// What each lot of the demo batch holds: its segments in order and the amount its
// trailer states, in cents.
struct DemoLot {
    const char *purposeAndModality;  // positions 10-13 of the lot header
    // One letter stands for one detail record, so the string's length plus 2, for the lot's header
    // and trailer, is the record count the trailer must state.
    const char *segments;            // position 14 of each detail
    qint64 cents;
    // The amount begins at position 24 in either case: ending at 41 it has 18 digits, ending at 37
    // it has 14. In the demo batch the lots of segment N are the ones with the shorter field.
    int amountTo;                    // the trailer's amount ends here
};
// The order is that of the lots in the file, since expectLots numbers them from 1 as it goes. The
// amounts add up to 498640 and the segments to 23 records; a lot added or changed here also
// changes the totals the tests state as plain numbers.
const std::vector<DemoLot> kDemoLots = {
    {"2001", "AB", 150000, 41},  {"2013", "O", 8990, 41},    {"2030", "JJB", 10140, 41},
    {"2031", "JJB", 25000, 41},  {"2041", "AB", 32010, 41},  {"2216", "NB", 11000, 37},
    {"2217", "NB", 50000, 37},   {"2218", "NB", 60000, 37},  {"2222", "NB", 23000, 37},
    {"2225", "NB", 120000, 37},  {"2227", "NB", 8500, 37},
};

// Each test gets a new fixture object, and with it a temporary folder, a demo database and an
// output folder. The database is touched through short-lived sessions in this process, while the
// verb itself runs in another one, so the two share nothing but the database and the files.
class RemessaVerb : public ::testing::Test {
protected:
    // GoogleTest calls this before each test, and two tests call it again inside their loops to
    // return to the demo state. It must therefore work a second time on the same object; it
    // doesn't empty the output folder, so a file left by one case would show up in the next.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // A fresh demo's database each time: a file of the test's folder (made anew once the
        // test removes it), or a server's own in the run on the server.
        m_server.reset();
        m_database = quira::test::hostTestDatabase(m_dir.filePath("demo.db"), m_server);
        // The closing slash is kept in the value because the tests build their expected paths by
        // appending the file name straight to it.
        m_folder = m_dir.filePath("remessa") + "/";
        // The demo rows send the files to a shared folder; this run writes into its own.
        host::HostSession session;
        session.openDatabase(m_database);
        // There is no where clause, so the parameter rows of all the accounts point to this folder
        // and the verb of any bank writes here.
        exec(session, "update QUIRA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO set DIRETORIO_ARQUIVO_REMESSA = '"
                          + m_folder + "'");
        // mkpath also succeeds when the folder is already there, which a repeated SetUp relies on.
        ASSERT_TRUE(QDir().mkpath(m_folder));
    }

    // Runs a statement that returns no rows. The text is used as given, so callers put the quotes
    // around their values themselves, and one that has two statements splits them first.
    static void exec(host::HostSession &session, const QString &sql)
    {
        db::TQuery q;
        q.SetDatabase(&session.database());
        q.SQL.SetText(sql);
        q.ExecSQL();
    }

    // Gives the first column of the first row as text. A session is opened for each call, after
    // the program has ended, so the answer comes from what that process left in the database. No
    // row at all gives an empty string, which compares equal to an empty field.
    QString value(const QString &sql)
    {
        host::HostSession session;
        session.openDatabase(m_database);
        db::TQuery q;
        q.SetDatabase(&session.database());
        q.SQL.SetText(sql);
        q.Open();
        return q.IsEmpty() ? QString() : q.Fields[0]->AsString();
    }

    struct Run {
        // Stays -1 when the program did not start or did not end in time, a value that matches
        // none of the statuses the tests expect: 0 for a file written, 1 for a batch refused, 2
        // for a wrong call.
        int exitCode = -1;
        QStringList out;
        QString err;
    };

    // Runs the verb to its end and gathers what it said. The database option goes before the verb
    // and the caller's arguments after it, so options that belong before the verb can't be passed
    // through here.
    Run remessa(const QStringList &args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Qt's offscreen platform lets the program create its windows on a machine without a
        // display.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        // The settings path lies in the test's own folder, so a run neither depends on the
        // settings of the machine's user nor changes them.
        env.insert("QUIRA_SETTINGS", m_dir.filePath("quirafin.ini"));
        p.setProcessEnvironment(env);
        p.start(kHost, QStringList{"--database", m_database, "remessa"} + args);
        Run run;
        // False means two minutes went by or the program never started. After kill, the second
        // wait lets the process really end before the QProcess object goes away, and the caller
        // gets -1 with both outputs empty.
        if (!p.waitForFinished(120000)) {
            p.kill();
            p.waitForFinished();
            return run;
        }
        run.exitCode = p.exitCode();
        // Dropping empty parts matters: the newline that ends the output would otherwise add an
        // empty last entry, and the tests take the last entry as the path of the file.
        run.out = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        run.err = QString::fromUtf8(p.readAllStandardError());
        return run;
    }

    // Declared first and so destroyed last: the folder is removed from disk once the server
    // database held in m_server has been released.
    QTemporaryDir m_dir;
    std::unique_ptr<quira::test::ServerDatabase> m_server;
    QString m_database;
    QString m_folder;
};

std::vector<QByteArray> records(const QString &path)
{
    // A file that can't be opened gives no records, which the callers' checks on the number of
    // lines turn into a failure.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray all = f.readAll();
    // The end-of-file byte of a PAG-FOR file is no record.
    if (all.endsWith('\x1A'))
        all.chop(1);
    std::vector<QByteArray> out;
    // The split is at the line feed alone, so each record keeps its carriage return: 240 positions
    // make 241 bytes. The empty piece after the last line feed is dropped, which leaves the file
    // trailer as the last element.
    for (const QByteArray &line : all.split('\n'))
        if (!line.isEmpty())
            out.push_back(line);
    return out;
}

// Lot by lot: header, the items' segments in their order and sequence, trailer with its
// count and amount; then the file trailer. Returns the lots' amounts added up.
qint64 expectLots(const std::vector<QByteArray> &lines, const std::vector<DemoLot> &lots)
{
    // Index 0 is the file header, which the callers check themselves; from here on, next is the
    // first line not yet looked at.
    size_t next = 1;
    int lotNumber = 0;
    qint64 total = 0;
    for (const DemoLot &lot : lots) {
        ++lotNumber;
        SCOPED_TRACE(lot.purposeAndModality);
        // The lot number is zero-filled to four digits, so the third lot is looked for as 0003.
        const QString lotField = QStringLiteral("%1").arg(lotNumber, 4, 10, QLatin1Char('0'));
        // A lot needs lines before the file trailer. When only that trailer or nothing is left,
        // the walk stops with one failure and the partial total, since going on would read past
        // the end.
        if (next + 1 >= lines.size()) {
            ADD_FAILURE() << "faltam registros";
            return total;
        }
        const QByteArray &header = lines.at(next++);
        EXPECT_EQ(at(header, 1, 9), "341" + lotField + "1C");
        EXPECT_EQ(at(header, 10, 13), lot.purposeAndModality);
        const QString segments = QString::fromLatin1(lot.segments);
        // Every record of a payment carries its number: its A, J, N or O takes the next, the
        // J-52 (a J after a J) and the B completing it repeat it.
        int number = 0;
        for (int s = 0; s < segments.size() && next < lines.size(); ++s) {
            const QByteArray &detail = lines.at(next++);
            // For JJB the first J takes number 1 and the second J and the B repeat it; for ABAB
            // the numbers are 1, 1, 2, 2. Two J payments side by side in one lot can't be told
            // from a J and its J-52 by this rule, so a lot written as JJ always means one payment.
            if (segments[s] != u'B' && !(segments[s] == u'J' && s > 0 && segments[s - 1] == u'J'))
                ++number;
            // The first fourteen positions are compared in one go: bank, lot, record type 3, item
            // number, segment. The first J of the third demo lot must begin with 3410003300001J.
            EXPECT_EQ(at(detail, 1, 14),
                      "341" + lotField + "3" + QStringLiteral("%1").arg(number, 5, 10, QLatin1Char('0')) + segments[s]);
        }
        // The index is held to the last line because at() would throw beyond it, but next still
        // advances, so a file that ran short also fails the check on next after the loop.
        const QByteArray &trailer = lines.at(std::min(next++, lines.size() - 1));
        EXPECT_EQ(at(trailer, 1, 8), "341" + lotField + "5");
        // Header and trailer count as records of the lot: AB gives 4 and JJB gives 5.
        EXPECT_EQ(numberAt(trailer, 18, 23), segments.size() + 2);
        EXPECT_EQ(numberAt(trailer, 24, lot.amountTo), lot.cents);
        total += lot.cents;
    }
    // Just the file trailer may be left. A larger difference means the file holds records or lots
    // that the table does not.
    EXPECT_EQ(next, lines.size() - 1);
    // In the file trailer the bank code is followed by lot 9999 and record type 9. The counts
    // checked next are the number of lots and the number of records, in which the file header and
    // this trailer are included.
    EXPECT_EQ(at(lines.back(), 1, 8), "34199999");
    EXPECT_EQ(numberAt(lines.back(), 18, 23), qint64(lots.size()));
    EXPECT_EQ(numberAt(lines.back(), 24, 29), qint64(lines.size()));
    // The sum is of the expected amounts; each was compared with its lot's trailer above, so the
    // caller's total ties the table to a figure stated apart from it.
    return total;
}

void expectCompanyAddress(const QByteArray &lotHeader)
{
    // Text fields are padded with blanks and are trimmed before comparing. The last field is
    // compared whole: eight digits of postal code and two letters of state fill its ten positions
    // exactly.
    EXPECT_EQ(at(lotHeader, 18, 18), "2");
    EXPECT_EQ(at(lotHeader, 143, 172).trimmed(), "AV. PAULISTA 1000");
    EXPECT_EQ(at(lotHeader, 193, 212).trimmed(), "SAO PAULO");
    EXPECT_EQ(at(lotHeader, 213, 222), "01310100SP");
}

// The payee name of each segment A, by the item number the file gives it (74-93).
std::map<QString, QString> payeesByItem(const std::vector<QByteArray> &lines)
{
    // Position 8 is tested along with 14 because position 14 names a segment just in detail
    // records, type 3. If two segments A carried the same item number, the later one would replace
    // the earlier in the map.
    std::map<QString, QString> byItem;
    for (const QByteArray &l : lines)
        if (at(l, 8, 8) == "3" && at(l, 14, 14) == "A")
            byItem[at(l, 74, 93).trimmed()] = at(l, 44, 73).trimmed();
    return byItem;
}

} // namespace

// Follows one batch through all its traces: exit status, printed path, message, each record of the
// file, and the three values the database keeps about the sending.
TEST_F(RemessaVerb, TheDemoBatchGoesToAFileTheBankAccepts)
{
    const Run run = remessa({"itau", "--pagamento", "1"});
    // These two checks are fatal because the next step takes the last line of the output, which an
    // empty list does not have.
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    ASSERT_FALSE(run.out.isEmpty()) << run.err.toStdString();
    const QString path = run.out.last();
    // The folder is escaped since a temporary path may hold characters that mean something in a
    // pattern. The name must be PG, four digits, 00 and the extension in capitals.
    EXPECT_TRUE(QRegularExpression("^" + QRegularExpression::escape(m_folder) + R"(PG\d{4}00\.REM$)")
                    .match(path).hasMatch())
        << path.toStdString();
    // The module's box, answered on the platform without a screen.
    EXPECT_TRUE(run.err.contains("Arquivo " + path + " gerado !")) << run.err.toStdString();

    const std::vector<QByteArray> lines = records(path);
    // The 47 lines are the file header and trailer, a header and a trailer for each of the 11
    // lots, and 23 detail records: 2 + 22 + 23.
    ASSERT_EQ(lines.size(), 47u);
    for (size_t i = 0; i < lines.size(); ++i) {
        ASSERT_TRUE(lines[i].endsWith('\r')) << "linha " << i + 1;
        EXPECT_EQ(lines[i].size(), 241) << "linha " << i + 1;
    }
    // The file header carries lot 0000 and record type 0 after the bank code, and the paying
    // company's CNPJ further on.
    EXPECT_EQ(at(lines.front(), 1, 8), "34100000");
    EXPECT_EQ(at(lines.front(), 19, 32), "11222333000181");
    // The paying company's address in the lot header.
    expectCompanyAddress(lines.at(1));

    EXPECT_EQ(expectLots(lines, kDemoLots), 498640);
    const auto payees = payeesByItem(lines);
    // These are the payments of the two AB lots. at() throws when the item number is missing,
    // which GoogleTest reports as a failure of the test.
    EXPECT_EQ(payees.at("101"), "FORNECEDORA ACAO LTDA");
    EXPECT_EQ(payees.at("102"), "JOSE DA SILVA");

    const QString name = QFileInfo(path).completeBaseName();
    // The batch keeps the file's name without folder or extension, its state goes from A to E, and
    // the paying account's file sequence advances from 0 to 1.
    EXPECT_EQ(value("select NOME_ARQUIVO from QUIRA_FIN.PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = 1"), name);
    EXPECT_EQ(value("select SITUACAO from QUIRA_FIN.PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = 1"), "E");
    EXPECT_EQ(value("select SEQUENCIAL_PAGA_ELETRONICO from QUIRA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO"
                    " where SEQUENCIAL_CONTA_CORRENTE = 1"),
              "1");
}

// The first run is a normal sending; the second must change nothing. It ends with status 1, names
// the earlier file by its full path, prints no path of its own, and leaves the folder with a
// single file.
TEST_F(RemessaVerb, ASentBatchIsRefusedByTheFileItWasSentIn)
{
    const Run first = remessa({"itau", "--pagamento", "1"});
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    ASSERT_FALSE(first.out.isEmpty());
    // The file is named by the day it was sent on.
    const QString sentIn = QFileInfo(first.out.last()).completeBaseName();
    const Run again = remessa({"itau", "--pagamento", "1"});
    EXPECT_EQ(again.exitCode, 1);
    const QString sentPath = QDir(m_folder).filePath(sentIn + QStringLiteral(".REM"));
    EXPECT_TRUE(again.err.contains(QStringLiteral("O pagamento 1 já foi enviado no arquivo %1 pela estação ").arg(sentPath)))
        << again.err.toStdString();
    EXPECT_TRUE(again.err.contains(QStringLiteral(". Envio do arquivo cancelado !"))) << again.err.toStdString();
    EXPECT_TRUE(again.out.isEmpty()) << again.out.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(QDir(m_folder).entryList(QDir::Files).size(), 1);
}

// Nobody is at the screen to close the error log's preview: the verb ends, says no file
// was written, and the log's lines are on standard error.
TEST_F(RemessaVerb, ABatchWithErrorsEndsWithItsLogOnStandardError)
{
    {
        // The inner block ends the session before the program is started, so the child process
        // finds the change in place and no session of this process still open.
        host::HostSession session;
        session.openDatabase(m_database);
        exec(session, "update QUIRA_FIN.TITULO_PAGAR_MODALIDADE set FINALIDADE_DOC = ''");
    }
    const Run run = remessa({"itau", "--pagamento", "1"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("Arquivo de remessa não gerado.")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("Tipo de Serviço")) << run.err.toStdString();
    EXPECT_TRUE(QDir(m_folder).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(value("select SITUACAO from QUIRA_FIN.PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = 1"), "A");
}

// A batch without items and a folder that does not exist: the verb ends with status 1,
// says why on standard error in Portuguese, a sentence a line, and nothing is written
// or recorded as sent.
TEST_F(RemessaVerb, AnEmptyBatchOrAMissingFolderIsSaidAndNothingIsSent)
{
    const QString missing = m_dir.filePath("nao-existe");
    const struct {
        const char *what;
        QString sql;
        // The text includes its line breaks, which is how the rule of a sentence a line is
        // checked. The second case begins in the middle of a sentence, so what comes before the
        // colon is left open.
        QString said;
    } cases[] = {
        {"no items", "delete from QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = 1",
         "O pagamento 1 não tem nenhum item a enviar ao banco: o arquivo de remessa não foi gerado.\n"},
        {"a missing folder",
         "update QUIRA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO set DIRETORIO_ARQUIVO_REMESSA = '" + missing + "/'",
         ": a pasta " + missing + " não existe.\nO pagamento não foi marcado como enviado.\n"},
    };
    for (const auto &c : cases) {
        // A fresh demo database for each case.
        QFile::remove(m_database);
        // SetUp also points the parameters back to the test's folder, which undoes the update of
        // an earlier case, and it must come before the case's own statement.
        SetUp();
        {
            host::HostSession session;
            session.openDatabase(m_database);
            exec(session, c.sql);
        }
        const Run run = remessa({"itau", "--pagamento", "1"});
        EXPECT_EQ(run.exitCode, 1) << c.what;
        EXPECT_TRUE(run.err.contains(c.said)) << c.what << ": " << run.err.toStdString();
        EXPECT_FALSE(run.err.contains(QLatin1Char('\r'))) << c.what;
        EXPECT_TRUE(run.err.contains("Arquivo de remessa não gerado.")) << c.what;
        EXPECT_TRUE(QDir(m_folder).entryList(QDir::Files).isEmpty()) << c.what;
        // The program may not create the configured folder by itself: a mistyped path has to end
        // in a message.
        EXPECT_FALSE(QFileInfo::exists(missing)) << c.what;
        EXPECT_EQ(value("select SITUACAO from QUIRA_FIN.PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = 1"), "A")
            << c.what;
    }
}

// Itaú and Bradesco take Pix only in a file of its own: a Pix item put in a batch of other
// forms of payment stops the run, the item named, and no file is written or recorded.
TEST_F(RemessaVerb, APixItemInABatchOfOtherFormsIsRefusedByName)
{
    struct Case {
        const char *verb;
        const char *batch;
        int title;  // a Pix title of the demo moved into the batch
    };
    // Both cases use the same database without a reset. They don't disturb each other because the
    // batches differ and a refused run leaves its batch in state A.
    for (const Case &c : {Case{"itau", "1", 701}, Case{"bradesco-cnab240", "4", 404}}) {
        SCOPED_TRACE(c.verb);
        {
            host::HostSession session;
            session.openDatabase(m_database);
            exec(session, QStringLiteral("update QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO set SEQUENCIAL_PAGAMENTO = %1"
                                         " where SEQUENCIAL_TITULO_PAGAR = %2")
                              .arg(QLatin1String(c.batch))
                              .arg(c.title));
        }
        const Run run = remessa({c.verb, "--pagamento", c.batch});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains("Arquivo de remessa não gerado.")) << run.err.toStdString();
        // The report may break the sentence over lines, so line feeds become blanks before the
        // search. replace changes the string in place, hence the copy that keeps run.err as it was
        // for the failure message.
        EXPECT_TRUE(QString(run.err).replace('\n', ' ').contains("Pix vai em arquivo separado das demais formas de pagamento"))
            << run.err.toStdString();
        EXPECT_TRUE(QDir(m_folder).entryList(QDir::Files).isEmpty());
        EXPECT_EQ(value(QStringLiteral("select SITUACAO from QUIRA_FIN.PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = %1")
                            .arg(QLatin1String(c.batch))),
                  "A");
    }
}

// The bank refuses a date of zeros: a slip without a due date stops the run with the
// title named, and no file is written or recorded.
TEST_F(RemessaVerb, ATitleWithoutADueDateIsRefusedAndNoFileIsWritten)
{
    {
        host::HostSession session;
        session.openDatabase(m_database);
        // Both date columns are cleared, so no due date is left in either of them for the writer
        // to use.
        exec(session, "update QUIRA_FIN.TITULO_PAGAR set DATA_VENCIMENTO = null, DATA_VENCIMENTO_ORIGINAL = null"
                      " where SEQUENCIAL_TITULO_PAGAR = 3");
    }
    const Run run = remessa({"itau", "--pagamento", "1"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("Arquivo de remessa não gerado.")) << run.err.toStdString();
    // The report wraps the log's lines.
    EXPECT_TRUE(QString(run.err).replace('\n', ' ').contains(
        "A data de vencimento do título NF-1003 não foi informada e é obrigatória no arquivo!"))
        << run.err.toStdString();
    EXPECT_TRUE(QDir(m_folder).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(value("select SITUACAO from QUIRA_FIN.PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = 1"), "A");
    EXPECT_EQ(value("select NOME_ARQUIVO from QUIRA_FIN.PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = 1"), "");
}

// The bank pays what was approved: a payee changed by hand after the approval, or a title
// whose species asks for an approval it lacks, stops the run with the title named, and no
// file is written.
TEST_F(RemessaVerb, ATitleChangedSinceItsApprovalOrLackingOneIsRefusedByName)
{
    struct Case {
        const char *what;
        const char *sql;
        const char *said;
    };
    const Case cases[] = {
        {"payee changed", "update QUIRA_FIN.TITULO_PAGAR_MODALIDADE set RAZAO_SOCIAL_FAVORECIDO = 'OUTRO FAVORECIDO'"
                          " where SEQUENCIAL_TITULO_PAGAR = 3",
         "O destino do pagamento do título NF-1003 mudou depois de aprovado (RAZAO_SOCIAL_FAVORECIDO)"},
        {"approval lacking", "update QUIRA_FIN.TITULO_PAGAR set SITUACAO_APROVACAO = 'N'"
                             " where SEQUENCIAL_TITULO_PAGAR = 3;"
                             "update QUIRA_FIN.ESPECIE_TITULO set NECESSITA_APROVACAO = 1",
         "O título NF-1003 precisa de aprovação para ser pago e está Pendente"},
    };
    for (const Case &c : cases) {
        // In the first pass this runs on the database GoogleTest's own call has just prepared; in
        // the later one the file has been removed at the end of the loop body, so the demo is made
        // anew.
        SetUp();
        {
            host::HostSession session;
            session.openDatabase(m_database);
            for (const QString &sql : QString::fromUtf8(c.sql).split(';'))
                exec(session, sql);
        }
        const Run run = remessa({"itau", "--pagamento", "1"});
        EXPECT_EQ(run.exitCode, 1) << c.what;
        EXPECT_TRUE(run.err.contains("Arquivo de remessa não gerado.")) << c.what << ": " << run.err.toStdString();
        EXPECT_TRUE(QString(run.err).replace('\n', ' ').contains(QString::fromUtf8(c.said)))
            << c.what << ": " << run.err.toStdString();
        EXPECT_TRUE(QDir(m_folder).entryList(QDir::Files).isEmpty()) << c.what;
        EXPECT_EQ(value("select SITUACAO from QUIRA_FIN.PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = 1"), "A")
            << c.what;
        // The next case starts again from the demo.
        QFile::remove(m_database);
    }
}

TEST_F(RemessaVerb, AnUnknownBankOrBatchNumberIsRefusedWithItsUsage)
{
    // Three ways to call the verb wrongly: a bank name it does not know, no batch number, and one
    // that isn't a number. They give status 2 with the usage line, apart from status 1, which
    // means the call was right but the batch could not be sent.
    for (const QStringList &args : {QStringList{"bradesco-pix", "--pagamento", "1"}, QStringList{"itau"},
                                    QStringList{"itau", "--pagamento", "x"}}) {
        const Run run = remessa(args);
        EXPECT_EQ(run.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains("uso: remessa itau|santander|real|hsbc|cnab240|bradesco-cnab240|brasil|bradesco|bradesco-v2|unibanco|safra|citibank --pagamento N")) << run.err.toStdString();
    }
    EXPECT_TRUE(QDir(m_folder).entryList(QDir::Files).isEmpty());
}

TEST_F(RemessaVerb, ATransferToAnAccountOfTheCompanyGoesInItsLot)
{
    {
        host::HostSession session;
        session.openDatabase(m_database);
        exec(session, "insert into QUIRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA,"
                      " SEQUENCIAL_AGENCIA, NUMERO_CONTA, DIGITO_CONTA, NOME_CONTA, CNPJ)"
                      " values (2, 1, 1, '54321', '0', 'Conta Aplicação Itaú', '11222333000181')");
        // The file carries the transfer's reference, by which the bank's return finds it.
        exec(session, "insert into QUIRA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA (SEQUENCIAL_ITEM_TRANSFERENCIA,"
                      " ID_ITEM_PAGAMENTO_TRANSF, SEQUENCIAL_PAGAMENTO, SEQUENCIAL_CONTA_DESTINO, VALOR, DOCUMENTO,"
                      " COMPLEMENTO, MODALIDADE_PAGAMENTO, FINALIDADE_DOC, TIPO_CONTA, TIPO_DOCUMENTO)"
                      " values (1, 7, 1, 2, 700, 'TR-7', 'A', '01', '20', 'CC', '01')");
    }
    const Run run = remessa({"itau", "--pagamento", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.join('\n').toStdString();
    const std::vector<QByteArray> lines = records(run.out.last());
    // The 47 lines of the plain demo batch plus the transfer's A and its B.
    ASSERT_EQ(lines.size(), 49u);
    std::vector<DemoLot> lots = kDemoLots;
    // The transfer has purpose 20 and modality 01, so it joins the first lot instead of opening
    // one. Its 700.00 adds 70000 cents: the lot goes from 150000 to 220000 and the file from
    // 498640 to 568640.
    lots.front() = {"2001", "ABAB", 220000, 41};
    EXPECT_EQ(expectLots(lines, lots), 568640);
    EXPECT_TRUE(payeesByItem(lines)["7"].startsWith("QUIRA DEMONSTRACAO")) << payeesByItem(lines)["7"].toStdString();
    // The company stands in for the supplier: its address is the payee's in segment B.
    size_t transferA = 0;
    // The search stops one short of the last line so that the line after the match always exists.
    // If nothing matches, transferA ends on the last line and the assertion below fails before any
    // read past the end.
    while (transferA + 1 < lines.size() && !(at(lines[transferA], 14, 14) == "A" && at(lines[transferA], 74, 93).trimmed() == "7"))
        ++transferA;
    ASSERT_LT(transferA + 1, lines.size());
    const QByteArray &transferB = lines.at(transferA + 1);
    EXPECT_EQ(at(transferB, 14, 14), "B");
    EXPECT_EQ(at(transferB, 33, 62).trimmed(), "AV. PAULISTA 1000");
    EXPECT_EQ(at(transferB, 118, 127), "01310100SP");
}

namespace {

// Gives the file untouched, with its line ends and any end-of-file byte, because the layout
// checkers take the raw bytes where records() has already removed some. A file that can't be
// opened gives an empty array.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST_F(RemessaVerb, EachCnab240DemoBatchGoesToAFileTheBankAccepts)
{
    struct Case {
        const char *verb;
        const char *batch;
        int bank;
        int account;
        int lots;
        const char *sequence = "1";  // the account's remittance sequence once the file is sent
    };
    // The order of the rows counts. Batches 4 and 6 are both paid from account 12, so its sequence
    // stands at 1 after the first and at 2 after the second, while the other rows keep the default
    // of 1.
    const Case cases[] = {
        {"cnab240", "2", 748, 10, 7},
        {"cnab240", "3", 756, 11, 4},
        {"bradesco-cnab240", "4", 237, 12, 10},
        // Account 12's Pix, in a file of its own.
        {"bradesco-cnab240", "6", 237, 12, 2, "2"},
        {"brasil", "5", 1, 13, 16},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((QByteArray(c.verb) + " " + c.batch).toStdString());
        const Run run = remessa({c.verb, "--pagamento", c.batch});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QString path = run.out.last();
        EXPECT_TRUE(run.err.contains("Arquivo " + path + " gerado !")) << run.err.toStdString();
        const QByteArray file = fileBytes(path);
        ASSERT_FALSE(file.isEmpty()) << path.toStdString();
        // The checkers return a list of what they found wrong, so comparing with an empty list
        // makes a failure print the faults themselves.
        EXPECT_EQ(quira::remittance::testing::febrabanFrameFaults(file), QStringList());
        EXPECT_EQ(quira::remittance::testing::febrabanLayoutFaults(file, quira::remittance::testing::layoutRulesOf(c.bank)),
                  QStringList());
        const std::vector<QByteArray> lines = records(path);
        EXPECT_EQ(numberAt(lines.back(), 18, 23), c.lots);
        // Compared as a number, since the field has three digits and bank 1 is written 001.
        EXPECT_EQ(numberAt(lines.front(), 1, 3), c.bank);
        const QString key = QString::fromLatin1(c.batch);
        EXPECT_EQ(value("select SITUACAO from QUIRA_FIN.PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = " + key), "E");
        EXPECT_EQ(value("select NOME_ARQUIVO from QUIRA_FIN.PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = " + key),
                  QFileInfo(path).completeBaseName());
        EXPECT_EQ(value(QStringLiteral("select SEQUENCIAL_PAGA_ELETRONICO from QUIRA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO"
                                       " where SEQUENCIAL_CONTA_CORRENTE = %1").arg(c.account)),
                  c.sequence);
    }
    // Each file advanced only its own account's sequence.
    EXPECT_EQ(value("select SEQUENCIAL_PAGA_ELETRONICO from QUIRA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO"
                    " where SEQUENCIAL_CONTA_CORRENTE = 1"),
              "0");
    // The Itaú file keeps FEBRABAN's frame as well.
    const Run itau = remessa({"itau", "--pagamento", "1"});
    ASSERT_EQ(itau.exitCode, 0) << itau.err.toStdString();
    EXPECT_EQ(quira::remittance::testing::febrabanFrameFaults(fileBytes(itau.out.last()), quira::remittance::testing::sispagFrame()), QStringList());
}

TEST_F(RemessaVerb, ABatchOfAnotherBankOrCompanyIsRefused)
{
    // Batch 4 belongs to bank 237, so asking for it under another bank is a wrong call: status 2,
    // with both the reason and the usage on standard error.
    const Run otherBank = remessa({"brasil", "--pagamento", "4"});
    EXPECT_EQ(otherBank.exitCode, 2);
    EXPECT_TRUE(otherBank.err.contains("Pagamento 4 não é de uma conta do banco de brasil: é do banco 237, leiaute "
                                       "\"CNAB 240\"."))
        << otherBank.err.toStdString();
    EXPECT_TRUE(otherBank.err.contains("uso: remessa itau|santander|real|hsbc|cnab240|bradesco-cnab240|brasil|bradesco|bradesco-v2|unibanco|safra|citibank --pagamento N"));
    // Bradesco's own file is not the generic one's.
    EXPECT_EQ(remessa({"cnab240", "--pagamento", "4"}).exitCode, 2);

    // The demo's second company asks for the first one's batch.
    QProcess p;
    // The process is set up by hand because the company option stands before the verb, where
    // remessa() has no place for it. A batch of another company is refused with status 1, not 2.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("QUIRA_SETTINGS", m_dir.filePath("quirafin.ini"));
    p.setProcessEnvironment(env);
    p.start(kHost, {"--database", m_database, "--empresa", "2", "remessa", "itau", "--pagamento", "1"});
    ASSERT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains("Pagamento 1 não é da empresa 2."));
    EXPECT_TRUE(QDir(m_folder).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(value("select SITUACAO from QUIRA_FIN.PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = 1"), "A");
}

TEST_F(RemessaVerb, ThePathPrintedIsThePathWritten)
{
    // SetUp stores the folder with a slash at its end; here it is stored without one, and the
    // program has to put the separator in itself.
    const QString folder = m_dir.filePath("remessa");  // configured without its closing separator
    {
        host::HostSession session;
        session.openDatabase(m_database);
        exec(session, "update QUIRA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO set DIRETORIO_ARQUIVO_REMESSA = '" + folder + "'");
    }
    const Run run = remessa({"bradesco-cnab240", "--pagamento", "4"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString path = run.out.last();
    EXPECT_TRUE(path.startsWith(folder + "/PG")) << path.toStdString();
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(run.err.contains("Arquivo " + path + " gerado !")) << run.err.toStdString();
    // Nothing beside the folder.
    EXPECT_EQ(QDir(m_dir.path()).entryList({"*.REM", "*.rem"}, QDir::Files), QStringList());
}

TEST_F(RemessaVerb, TheSantanderRealAndHsbcDemoBatchesGoToFilesTheBanksAccept)
{
    using namespace quira::remittance::testing;
    struct Case {
        const char *verb;
        int bank;
        const char *extension;
        const char *generated;
        int lots;
        int records;
    };
    // Here the bank code is also the number of the batch and of the account, so one key serves all
    // the queries. Santander's message has no blank before its exclamation mark and its file ends
    // in .TXT. The record counts include headers and trailers: 61 for Santander is 2 + 2 x 15 + 29
    // details.
    const Case cases[] = {
        {"santander", 33, ".TXT", " gerado!", 15, 61},
        {"real", 356, ".REM", " gerado !", 10, 38},
        {"hsbc", 399, ".REM", " gerado !", 8, 35},
    };
    // Keeps each file's path by bank, as the HSBC file is opened once more after the loop.
    std::map<int, QString> paths;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.verb);
        const QString key = QString::number(c.bank);
        const Run run = remessa({c.verb, "--pagamento", key});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QString path = run.out.last();
        paths[c.bank] = path;
        EXPECT_TRUE(QRegularExpression("^" + QRegularExpression::escape(m_folder) + R"(PG\d{6})"
                                       + QRegularExpression::escape(c.extension) + "$")
                        .match(path).hasMatch())
            << path.toStdString();
        EXPECT_TRUE(run.err.contains("Arquivo " + path + c.generated)) << run.err.toStdString();
        const QByteArray file = fileBytes(path);
        ASSERT_FALSE(file.isEmpty()) << path.toStdString();
        // HSBC's file is held to a frame and a layout check of its own; the other two share the
        // general ones, and Santander's gets one more check for fields particular to it.
        if (c.bank == 399) {
            EXPECT_EQ(febrabanFrameFaults(file, hsbcFrame()), QStringList());
            EXPECT_EQ(hsbcLayoutFaults(file), QStringList());
        } else {
            EXPECT_EQ(febrabanFrameFaults(file), QStringList());
            EXPECT_EQ(febrabanLayoutFaults(file, layoutRulesOf(c.bank)), QStringList());
        }
        if (c.bank == 33) {
            EXPECT_EQ(santanderOwnFieldFaults(file), QStringList());
        }
        const std::vector<QByteArray> lines = records(path);
        EXPECT_EQ(numberAt(lines.front(), 1, 3), c.bank);
        EXPECT_EQ(numberAt(lines.back(), 18, 23), c.lots);
        EXPECT_EQ(qint64(lines.size()), c.records);
        EXPECT_EQ(value("select SITUACAO from QUIRA_FIN.PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = " + key), "E");
        EXPECT_EQ(value("select NOME_ARQUIVO from QUIRA_FIN.PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = " + key),
                  QFileInfo(path).completeBaseName());
        EXPECT_EQ(value("select SEQUENCIAL_PAGA_ELETRONICO from QUIRA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO"
                        " where SEQUENCIAL_CONTA_CORRENTE = " + key),
                  "1");
    }
    // HSBC's file takes the account in its own form, and the digits of a postal code typed
    // without hyphen.
    const std::vector<QByteArray> hsbc = records(paths[399]);
    ASSERT_EQ(hsbc.size(), 35u);
    EXPECT_EQ(at(hsbc.front(), 59, 71), "0000123456745");
    size_t a = 0;
    // Looks for the segment A of item 39902, whose number is read from positions 74-89 here, and
    // stops early enough for the B after it to exist.
    while (a + 1 < hsbc.size() && !(at(hsbc[a], 14, 14) == "A" && at(hsbc[a], 74, 89).trimmed() == "39902"))
        ++a;
    ASSERT_LT(a + 1, hsbc.size());
    EXPECT_EQ(at(hsbc[a + 1], 14, 14), "B");
    EXPECT_EQ(at(hsbc[a + 1], 118, 127), "01305000SP");
}

// The files of the banks' own layouts.

namespace {

// The Unibanco file's details do not name their modality; the demo batch's amounts do.
QStringList unibancoModalities(const std::vector<QByteArray> &lines)
{
    // This works because no two payments of the batch have the same amount. The nine amounts add
    // up to the 375010 cents the test expects in the trailer, so a change to the demo batch must
    // be made in both places.
    const std::map<qint64, QString> byAmount = {{150000, "01"}, {32010, "02"}, {41000, "03"}, {18000, "04"}, {15000, "05"},
                                                {11000, "06"},  {50000, "07"}, {33000, "30"}, {25000, "31"}};
    QStringList modalities;
    // Header and trailer are left out, and i + 1 < size() also holds for an empty list, where
    // size() - 1 would wrap around. The amount sits at 142-154 in records that begin with 1 and at
    // 55-67 in the others. An amount absent from the table makes at() throw.
    for (size_t i = 1; i + 1 < lines.size(); ++i)
        modalities << byAmount.at(at(lines[i], 1, 1) == "1" ? numberAt(lines[i], 142, 154) : numberAt(lines[i], 55, 67));
    return modalities;
}

} // namespace

TEST_F(RemessaVerb, EachOwnLayoutDemoBatchGoesToAFileTheBankAccepts)
{
    struct Case {
        const char *verb;
        const char *batch;
        int details;
        qint64 cents;
    };
    // Each row gives the number of payments and their sum in cents. The position of that sum in
    // the last record differs from bank to bank, so each branch reads it from its own columns.
    for (const Case &c : {Case{"unibanco", "4502", 9, 375010}, Case{"safra", "4503", 6, 983010}, Case{"citibank", "4504", 5, 950010}}) {
        SCOPED_TRACE(c.verb);
        const Run run = remessa({c.verb, "--pagamento", c.batch});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QString path = run.out.last();
        EXPECT_TRUE(run.err.contains("Arquivo " + path + " gerado !")) << run.err.toStdString();
        const QByteArray file = fileBytes(path);
        const std::vector<QByteArray> lines = records(path);
        const QString verb = QString::fromLatin1(c.verb);
        if (verb == "unibanco") {
            EXPECT_EQ(quira::remittance::testing::unibancoFaults(file, unibancoModalities(lines)), QStringList());
            EXPECT_EQ(numberAt(lines.back(), 8, 20), c.cents);
        } else if (verb == "safra") {
            EXPECT_EQ(quira::remittance::testing::safraFaults(file), QStringList());
            EXPECT_EQ(numberAt(lines.back(), 125, 139), c.cents);
        } else {
            EXPECT_EQ(quira::remittance::testing::citibankFaults(file), QStringList());
            EXPECT_EQ(numberAt(lines.back(), 19, 33), c.cents);
        }
        // Unibanco and Safra add two records to the details, making 11 and 8; Citibank adds one,
        // making 6.
        EXPECT_EQ(lines.size(), size_t(c.details + (verb == "citibank" ? 1 : 2)));
        const QString key = QString::fromLatin1(c.batch);
        EXPECT_EQ(value("select SITUACAO from QUIRA_FIN.PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = " + key), "E");
        EXPECT_EQ(value("select NOME_ARQUIVO from QUIRA_FIN.PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = " + key),
                  QFileInfo(path).completeBaseName());
        EXPECT_EQ(value("select SEQUENCIAL_PAGA_ELETRONICO from QUIRA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO"
                        " where SEQUENCIAL_CONTA_CORRENTE = " + key),
                  "1");
    }
    // Three files were sent from three accounts, 1 + 1 + 1, so this total also shows that no other
    // account's sequence moved.
    EXPECT_EQ(value("select sum(SEQUENCIAL_PAGA_ELETRONICO) from QUIRA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO"), "3");
}

TEST_F(RemessaVerb, ABradescoBatchGoesOnlyThroughTheLayoutOfItsAccount)
{
    // The register row names CNAB 240, which account 12 sends batch 4 in; account 4501
    // sends PAG-FOR 500.
    struct Case {
        const char *verb;
        const char *batch;
        const char *layout;
    };
    for (const Case &c : {Case{"bradesco", "4", "CNAB 240"}, Case{"bradesco-v2", "4", "CNAB 240"},
                          Case{"bradesco-cnab240", "4501", "CNAB 500"}}) {
        const Run run = remessa({c.verb, "--pagamento", c.batch});
        // Status 2 shows the batch was turned away as a wrong call: being of bank 237 is not
        // enough, the layout of the account must also be the verb's.
        EXPECT_EQ(run.exitCode, 2) << c.verb;
        EXPECT_TRUE(run.err.contains(QStringLiteral("Pagamento %1 não é de uma conta do banco de %2: é do banco 237, "
                                                    "leiaute \"%3\".")
                                         .arg(c.batch, c.verb, c.layout)))
            << run.err.toStdString();
    }
    EXPECT_TRUE(QDir(m_folder).entryList(QDir::Files).isEmpty());
}

// Each writer stops before any file when the batch's account has no remittance
// parameters: the folder's message, status 1, nothing recorded as sent.
TEST_F(RemessaVerb, EveryEntryRefusesABatchWhoseAccountHasNoParameters)
{
    struct Case {
        const char *verb;
        int batch;
        int account;
    };
    const Case cases[] = {
        {"itau", 1, 1},       {"santander", 33, 33},        {"real", 356, 356},   {"hsbc", 399, 399},
        {"cnab240", 2, 10},   {"bradesco-cnab240", 4, 12}, {"brasil", 5, 13},    {"bradesco", 4501, 4501},
        {"bradesco-v2", 4501, 4501}, {"unibanco", 4502, 4502}, {"safra", 4503, 4503}, {"citibank", 4504, 4504},
    };
    {
        host::HostSession session;
        session.openDatabase(m_database);
        // All the parameter rows are deleted before the first run. Account 4501 appears twice, for
        // the two Bradesco versions, and its second delete simply finds nothing.
        for (const Case &c : cases)
            exec(session, QStringLiteral("delete from QUIRA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO"
                                         " where SEQUENCIAL_CONTA_CORRENTE = %1").arg(c.account));
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.verb);
        const Run run = remessa({c.verb, "--pagamento", QString::number(c.batch)});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains("É necessário parametrizar o diretório do arquivo de remessa!")) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("Arquivo de remessa não gerado.")) << run.err.toStdString();
        EXPECT_EQ(run.out, QStringList());
        const QString key = QString::number(c.batch);
        EXPECT_EQ(value("select SITUACAO from QUIRA_FIN.PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = " + key), "A");
        EXPECT_EQ(value("select NOME_ARQUIVO from QUIRA_FIN.PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = " + key), "");
    }
    EXPECT_TRUE(QDir(m_folder).entryList(QDir::Files).isEmpty());
    // With no folder configured, a file might land next to the output folder, so the parent is
    // searched too.
    EXPECT_EQ(QDir(m_dir.path()).entryList({"*.REM", "*.TXT"}, QDir::Files), QStringList());
}

// Sends one batch through both versions of the writer. What they share is checked inside the loop,
// and the cheque, where they differ, after it from the records kept for each verb.
TEST_F(RemessaVerb, ThePagforDemoBatchInBothVersions)
{
    std::map<QString, std::vector<QByteArray>> files;
    for (const char *verb : {"bradesco", "bradesco-v2"}) {
        SCOPED_TRACE(verb);
        const Run run = remessa({verb, "--pagamento", "4501"});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QString path = run.out.last();
        const QByteArray file = fileBytes(path);
        // Tested on the raw bytes, because records() removes the end-of-file byte before it splits
        // the lines.
        EXPECT_TRUE(file.endsWith("\r\n\x1A"));
        const QStringList faults = quira::remittance::testing::pagforFieldFaults(file);
        EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
        const std::vector<QByteArray> lines = records(path);
        ASSERT_EQ(lines.size(), 12u);
        EXPECT_EQ(at(lines.front(), 2, 9), "00012345");
        EXPECT_EQ(at(lines.front(), 11, 25), "011222333000181");
        EXPECT_EQ(numberAt(lines.back(), 8, 24), 2764650);
        QStringList modalities;
        for (size_t i = 1; i + 1 < lines.size(); ++i)
            modalities << at(lines[i], 264, 265);
        // Sorted so that the check is about which modalities occur and how often, not their order
        // in the file. Ten entries plus header and trailer make the 12 lines.
        modalities.sort();
        EXPECT_EQ(modalities, (QStringList{"01", "01", "02", "03", "05", "07", "08", "30", "31", "31"}));
        EXPECT_EQ(value("select SITUACAO from QUIRA_FIN.PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = 4501"), "E");
        files[QString::fromLatin1(verb)] = lines;
        // Sent again by the other version.
        host::HostSession session;
        session.openDatabase(m_database);
        // A batch in state E would be refused, so it is put back to A for the next version. The
        // account's sequence is left alone and goes on counting.
        exec(session, "update QUIRA_FIN.PAGAMENTO_ELETRONICO set SITUACAO = 'A' where SEQUENCIAL_PAGAMENTO = 4501");
    }
    // The cheque names its payee in the first version, its supplier in the second; both
    // give the bank the supplier's address and postal code.
    auto cheque = [](const std::vector<QByteArray> &lines) {
        for (const QByteArray &l : lines)
            if (at(l, 1, 1) == "1" && at(l, 264, 265) == "02")
                return at(l, 2, 95);
        return QString();
    };
    const QString address = "AV. SAO JOAO 1500                       14010100";
    EXPECT_EQ(cheque(files["bradesco"]), "1123456789000009JOSE DA SILVA                 " + address);
    EXPECT_EQ(cheque(files["bradesco-v2"]), "2011444777000161FORNECEDORA ACAO LTDA         " + address);
    // One step for each of the two files: putting the batch back to A did not take the first step
    // back.
    EXPECT_EQ(value("select SEQUENCIAL_PAGA_ELETRONICO from QUIRA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO"
                    " where SEQUENCIAL_CONTA_CORRENTE = 4501"),
              "2");
}

} // namespace remessa_verb_test

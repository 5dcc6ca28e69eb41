// Many stations, each a program with its own connection to one database server, printing
// the same cheques, the same invoice's boletos or the same romaneio's duplicatas at once:
// one station prints them, each form once and each number once; every other station is
// refused by name, told which station holds the forms and since when.

#include "tests/printing/printing_server_fixture.h"

#include <QDir>
#include <QRegularExpression>
#include <QSysInfo>

#include <algorithm>
#include <set>

namespace printing_server_test {

namespace {

const QString kEmCurso = QStringLiteral("já está sendo feita");

// The refusals of a station that came too late: the forms held, or printed meanwhile by
// another station (the question to print again answered No).
bool refusedByName(const quira::test::HostRun &run)
{
    const QString said = run.out + run.err;
    return run.status == 1
           && (said.contains(kEmCurso) || said.contains("já foi impresso com o número")
               || said.contains("não tem cheques a imprimir") || said.contains("nenhum cheque foi impresso")
               || said.contains("acaba de ser impresso com o número do banco")
               || (said.contains("já foram impressos com número do banco") && said.contains("Nenhum boleto foi impresso"))
               || said.contains("já foram impressas") || said.contains("não tem duplicatas"));
}

} // namespace

TEST_P(PrintingOnServer, StationsPrintingTheSameFormsAtOncePrintEachOnceAndTheOthersAreToldWhoHoldsThem)
{
    const Forms forms = GetParam();
    const Kind &kind = kindOf(forms);
    const QRegularExpression holder(QStringLiteral("pela estação %1 \\(processo (\\d+)\\) desde \\d\\d/\\d\\d/\\d{4} "
                                                   "\\d\\d:\\d\\d")
                                        .arg(QRegularExpression::escape(QSysInfo::machineHostName())));
    for (const int stations : {8, 16}) {
        SCOPED_TRACE(QStringLiteral("%1 estações").arg(stations).toStdString());
        quira::test::ServerDatabase db(quira::test::ServerContents::Demo);
        const int first = stations * 100;
        // Every station held before its first commit, then all let go at once: they meet
        // at the claim. The one that takes it is held after its claim's commit until every
        // other has ended, so that none comes when the forms are printed and done.
        std::vector<std::unique_ptr<HeldStation>> holds;
        std::vector<std::unique_ptr<QProcess>> started;
        QList<int> all;
        for (int i = 0; i < stations; ++i) {
            all << first + i;
            holds.push_back(std::make_unique<HeldStation>(m_dir.filePath(QStringLiteral("parada%1").arg(first + i))));
            started.push_back(start(db, forms, first + i, holds.back()->environment(1, 2)));
        }
        for (int i = 0; i < stations; ++i)
            ASSERT_NE(holds[std::size_t(i)]->held(*started[std::size_t(i)]), 0);
        for (const auto &hold : holds)
            hold->letGo();
        std::vector<std::size_t> holders;
        for (std::size_t i = 0; i < holds.size(); ++i) {
            const int backend = holds[i]->held(*started[i]);
            if (backend == 0)
                continue;
            const bool holds_claim =
                value(db, QStringLiteral("select count(*) from pg_locks where locktype = 'advisory' and pid = %1")
                              .arg(backend))
                != "0";
            if (holds_claim)
                holders.push_back(i);
            else
                holds[i]->letGo();
        }
        EXPECT_EQ(holders.size(), 1u);
        std::set<qint64> pids;
        for (const auto &program : started)
            pids.insert(program->processId());
        std::vector<quira::test::HostRun> runs(started.size());
        for (std::size_t i = 0; i < started.size(); ++i)
            if (std::find(holders.begin(), holders.end(), i) == holders.end())
                runs[i] = quira::test::finishedHost(*started[i]);
        for (const std::size_t i : holders) {
            holds[i]->letGo();
            runs[i] = quira::test::finishedHost(*started[i]);
        }
        QList<int> printers;
        int named = 0, held = 0;
        for (int i = 0; i < stations; ++i) {
            const quira::test::HostRun &ended = runs[std::size_t(i)];
            if (ended.status == 0 && ended.out.contains(QString::fromUtf8(kind.told))) {
                printers << i;
                continue;
            }
            EXPECT_TRUE(refusedByName(ended)) << ended.status << " " << (ended.out + ended.err).toStdString();
            if (!ended.err.contains(kEmCurso))
                continue;
            ++held;
            // The holder named is one of the stations, by its program, with the time it began.
            const QRegularExpressionMatch match = holder.match(ended.err);
            if (match.hasMatch()) {
                ++named;
                EXPECT_TRUE(pids.count(match.captured(1).toLongLong())) << ended.err.toStdString();
            }
        }
        EXPECT_GT(held, stations / 2) << "poucas estações encontraram a impressão em curso";
        ASSERT_EQ(printers.size(), 1);
        EXPECT_EQ(named, held) << "recusas sem dizer quem imprime";
        for (const QString &text : formTexts(forms)) {
            EXPECT_EQ(printed(text, all), 1) << text.toStdString();
        }
        QStringList expected = kind.marks;
        if (forms == Forms::Boletos) {
            const int number = 1500 + 100 * ((first + printers.front()) % 100);
            expected = {QString::number(number), QString::number(number + 1)};
        }
        EXPECT_EQ(marks(db, forms), expected);
        expectNumbersOnce(db);
        EXPECT_EQ(claims(db), "0");
        EXPECT_EQ(heldLocks(db), "0");
    }
}

INSTANTIATE_TEST_SUITE_P(Formularios, PrintingOnServer,
                         ::testing::Values(Forms::Cheques, Forms::Boletos, Forms::Duplicatas, Forms::Quenhardel), kindName);

// Stations printing the boletos of two invoices at once, all numbered from the same bank
// number: each number goes to one title, and the stations of the other invoice are told
// which title has it.
TEST_F(PrintingOnServer, StationsNumberingTwoInvoicesFromOneBankNumberGiveEachNumberOnce)
{
    quira::test::ServerDatabase db(quira::test::ServerContents::Demo);
    std::vector<std::unique_ptr<QProcess>> started;
    QList<int> all;
    for (int i = 0; i < 16; ++i) {
        all << i;
        started.push_back(
            start(db, {"boletos", "bradesco", "--nota", i % 2 ? "124" : "123", "--primeiro", "1500"}, i));
    }
    QStringList printedNotes;
    for (int i = 0; i < 16; ++i) {
        const quira::test::HostRun ended = quira::test::finishedHost(*started[std::size_t(i)]);
        const QString said = ended.out + ended.err;
        if (ended.status == 0) {
            EXPECT_TRUE(said.contains("2 boletos impressos, números 1500 a 1501")) << said.toStdString();
            printedNotes << (i % 2 ? "124" : "123");
            continue;
        }
        EXPECT_EQ(ended.status, 1);
        EXPECT_TRUE(refusedByName(ended) || said.contains(QRegularExpression("O número do banco 150[01] já é o do título 12[34]-[12]")))
            << said.toStdString();
    }
    ASSERT_EQ(printedNotes.size(), 1) << printedNotes.join(' ').toStdString();
    const QString winner = printedNotes.front();
    EXPECT_EQ(value(db, "select NUMERO_TITULO || '=' || NUMERO_TITULO_BANCO from QUIRA_FIN.TITULO_RECEBER"
                        " where SEQUENCIAL_TITULO_RECEBER in (1, 2, 3, 4) and NUMERO_TITULO_BANCO is not null"
                        " order by NUMERO_TITULO_BANCO")
                  .count('='),
              2);
    EXPECT_EQ(value(db, "select count(*) from QUIRA_FIN.BOLETO_NUMERO where NUMERO in (1500, 1501)"), "2");
    for (const QString &titulo : {winner + "-1", winner + "-2"}) {
        EXPECT_EQ(printed(titulo, all), 1) << titulo.toStdString();
    }
    expectNumbersOnce(db);
    EXPECT_EQ(claims(db), "0");
}

} // namespace printing_server_test

namespace printing_server_test {

// A number already on a cheque of the account goes to no other cheque of it, on the
// server as on a file: the run is refused by name and nothing is printed or numbered.
TEST_F(PrintingOnServer, AChequeNumberAlreadyGivenInTheAccountIsRefusedByName)
{
    quira::test::ServerDatabase db(quira::test::ServerContents::Demo);
    const quira::test::HostRun first = quira::test::finishedHost(*start(db, Forms::Cheques, 0));
    ASSERT_EQ(first.status, 0) << first.err.toStdString();
    const QString before = value(db, "select DOCUMENTO from QUIRA_FIN.MOVIMENTO_BANCARIO"
                                     " order by SEQUENCIAL_MOVIMENTO_BANCARIO");
    QStringList again = verb(Forms::Cheques, 1);
    again.replace(again.indexOf("42"), "44");
    again.replace(again.indexOf("44") + 2, "46");
    const quira::test::HostRun refused = quira::test::finishedHost(*start(db, again, 1));
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.contains("O número 44 já é o do cheque de R$ 320,10 do movimento 5002 da conta 12345: "
                                     "nenhum cheque foi impresso."))
        << refused.err.toStdString();
    EXPECT_TRUE(QDir(port(1)).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(value(db, "select DOCUMENTO from QUIRA_FIN.MOVIMENTO_BANCARIO order by SEQUENCIAL_MOVIMENTO_BANCARIO"),
              before);
    expectNumbersOnce(db);
}

} // namespace printing_server_test

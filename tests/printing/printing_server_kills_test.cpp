// A station printing on a database server killed (kill -9) at each of its commits, before
// the commit reaches the server and after the server answered it: each form is printed
// at most once and what the database records of it is true; the next station's run tells
// and mends what the killed one left, prints what was not printed, and nothing twice.

#include "tests/printing/printing_server_fixture.h"

#include "tests/support/stopped_program.h"

#include <memory>
#include <set>

namespace printing_server_test {

class KilledOnServer : public PrintingOnServer {};

TEST_P(KilledOnServer, AStationKilledAtAnyCommitLeavesEachFormAtMostOncePrintedAndTheNextRunMendsIt)
{
    const Forms forms = GetParam();
    const Kind &kind = kindOf(forms);
    const int commits = commitsOfAWholeRun(forms);
    ASSERT_GT(commits, 3);
    // How far the kills left the runs, by the claims' situations: the sweep reaches each.
    auto reached = std::make_shared<std::set<QString>>();
    sideBySide(2 * commits, 8, [&](int index, int) {
        const bool after = index % 2 == 1;
        const int commit = index / 2 + 1;
        const int a = 2 * index, b = 2 * index + 1;
        auto db = std::make_shared<quira::test::ServerDatabase>(quira::test::ServerContents::Demo);
        const QStringList kill = quira::test::statementStop(
            {"QUIRA_STOP_BY=kill", QStringLiteral("QUIRA_STOP_%1=%2").arg(after ? "AFTER" : "BEFORE").arg(commit)});
        auto killed = std::shared_ptr<QProcess>(start(*db, forms, a, kill));
        auto next = std::make_shared<std::unique_ptr<QProcess>>();
        auto left = std::make_shared<QString>();
        auto marked = std::make_shared<QStringList>();
        const std::string trace = QStringLiteral("%1 morto %2 do commit %3 de %4")
                                      .arg(QLatin1String(kind.name), after ? "depois" : "antes")
                                      .arg(commit)
                                      .arg(commits)
                                      .toStdString();
        const auto killedOne = [=, this] {
            SCOPED_TRACE(trace);
            EXPECT_EQ(quira::test::finishedHost(*killed).status, -1);
            *left = leftClaims(*db);
            *marked = marks(*db, forms);
            reached->insert(*left);
            expectLeftTrue(*db, forms, a);
            *next = start(*db, forms, b);
        };
        const auto nextOne = [=, this] {
            SCOPED_TRACE(trace);
            expectNextRunMends(*db, forms, {a, b}, *left, *marked, quira::test::finishedHost(**next));
        };
        return Steps{killedOne, nextOne};
    });
    EXPECT_TRUE(reached->count("")) << "nenhuma morta depois do fim";
    EXPECT_TRUE(reached->count("G") || reached->count("E") || reached->count("R")) << "nenhuma morta no meio";
}

INSTANTIATE_TEST_SUITE_P(Formularios, KilledOnServer,
                         ::testing::Values(Forms::Cheques, Forms::Boletos, Forms::Duplicatas, Forms::Quenhardel), kindName);

} // namespace printing_server_test

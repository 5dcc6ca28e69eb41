// A station's backend ended by the server (pg_terminate_backend) in the middle of a print
// run, at each of its commits: before the commit goes out, after the server answered it,
// and after the server committed with its answer lost on the way. The station's claim is
// freed, nothing is half-recorded, the station says what is true (where it cannot know
// whether the server recorded the forms, that the server did not confirm and what to
// check), and the next run tells and mends what it left.

#include "tests/printing/printing_server_fixture.h"

#include <algorithm>
#include <memory>
#include <set>

namespace printing_server_test {

namespace {

enum class Moment { Before, After, AnswerLost };
const char *const kMoments[] = {"antes do commit", "depois do commit", "com a resposta do commit perdida"};

} // namespace

class BackendEndedOnServer : public PrintingOnServer {};

TEST_P(BackendEndedOnServer, AStationWhoseBackendEndsAtAnyCommitSaysWhatIsTrueAndTheNextRunMendsIt)
{
    const Forms forms = GetParam();
    const Kind &kind = kindOf(forms);
    const int commits = commitsOfAWholeRun(forms);
    ASSERT_GT(commits, 3);
    auto unconfirmed = std::make_shared<int>(0);
    sideBySide(3 * commits, 8, [&](int index, int) {
        const Moment moment = Moment(index % 3);
        const int commit = index / 3 + 1;
        const int a = 2 * index, b = 2 * index + 1;
        auto db = std::make_shared<quira::test::ServerDatabase>(quira::test::ServerContents::Demo);
        auto hold = std::make_shared<HeldStation>(m_dir.filePath(QStringLiteral("parada%1").arg(a)));
        auto cut = std::shared_ptr<QProcess>(
            start(*db, forms, a,
                  moment == Moment::Before ? hold->environment(commit, 0)
                                           : hold->environment(0, commit, moment == Moment::AnswerLost)));
        auto next = std::make_shared<std::unique_ptr<QProcess>>();
        auto left = std::make_shared<QString>();
        auto marked = std::make_shared<QStringList>();
        const std::string trace = QStringLiteral("%1: servidor encerrou a conexão %2 %3 de %4")
                                      .arg(QLatin1String(kind.name), QString::fromUtf8(kMoments[int(moment)]))
                                      .arg(commit)
                                      .arg(commits)
                                      .toStdString();
        const auto ended = [=] {
            SCOPED_TRACE(trace);
            const int backend = hold->held(*cut);
            ASSERT_NE(backend, 0) << "a estação não chegou ao commit";
            terminateBackend(backend);
            hold->letGo();
        };
        const auto cutOne = [=, this] {
            SCOPED_TRACE(trace);
            const quira::test::HostRun run = quira::test::finishedHost(*cut);
            const QString said = run.out + run.err;
            EXPECT_TRUE(run.status == 0 || run.status == 1) << run.status << " " << said.toStdString();
            *left = leftClaims(*db);
            *marked = marks(*db, forms);
            // The claim went with the connection, and nothing is recorded that is not so.
            expectLeftTrue(*db, forms, a);
            QStringList texts = formTexts(forms);
            const bool onPaper = std::any_of(texts.begin(), texts.end(), [&](const QString &t) { return printed(t, {a}) > 0; });
            const bool allMarked =
                std::none_of(marked->begin(), marked->end(), [](const QString &m) { return m == "-" || m == "G"; });
            // Told printed: on paper and recorded.
            if (said.contains(QString::fromUtf8(kind.told))) {
                EXPECT_TRUE(onPaper && allMarked) << said.toStdString();
            }
            // Told nothing was printed: nothing on paper.
            if (said.contains("Nada foi impresso") || said.contains("nenhum cheque foi impresso")
                || said.contains("nenhum boleto foi impresso")) {
                EXPECT_FALSE(onPaper) << said.toStdString();
            }
            // The server recorded what the commit carried: nothing may say it was undone. (The
            // first commit is the host's own, starting its session, before any printing.)
            if (moment == Moment::AnswerLost && commit > 1) {
                EXPECT_FALSE(said.contains("nada dela foi gravado")) << said.toStdString();
            }
            // Forms on paper the station could not see recorded: said so, with what to check.
            if (onPaper && !said.contains(QString::fromUtf8(kind.told)) && moment != Moment::After) {
                EXPECT_TRUE(said.contains("servidor não confirmou") || said.contains("não pud")
                            || said.contains("não pôde"))
                    << said.toStdString();
            }
            *unconfirmed += said.contains("servidor não confirmou");
            *next = start(*db, forms, b);
        };
        const auto nextOne = [=, this] {
            SCOPED_TRACE(trace);
            expectNextRunMends(*db, forms, {a, b}, *left, *marked, quira::test::finishedHost(**next));
        };
        return Steps{ended, cutOne, nextOne};
    });
    // Some commit of the sweep is the one that records the forms.
    EXPECT_GT(*unconfirmed, 0);
}

INSTANTIATE_TEST_SUITE_P(Formularios, BackendEndedOnServer,
                         ::testing::Values(Forms::Cheques, Forms::Boletos, Forms::Duplicatas, Forms::Quenhardel), kindName);

} // namespace printing_server_test

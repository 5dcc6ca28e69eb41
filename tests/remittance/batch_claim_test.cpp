// One run at a time sends a batch, and its file is under its final name only once the
// batch is recorded sent with it: a batch sent or being sent is refused by name before
// anything is written, a file whose recording fails is not left behind, and what a run cut
// off left is mended by the next run, which says what it found.

#include "src/remittance/cnab240/itau_writer.h"
#include "tests/remittance/fake_environment.h"

#include "platform/rtl/abort.h"
#include "platform/rtl/clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace batch_claim_test {

using namespace quira;
using namespace quira::remittance;
using namespace quira::remittance::cnab240;
using namespace quira::remittance::testing;

namespace {

const QDateTime kNow(QDate(2026, 12, 14), QTime(10, 30, 45));
constexpr qint64 kBatch = 77;  // the fake batch's SEQUENCIAL_PAGAMENTO

struct Batch : ItauBatch {
    Batch() { title("01", "10.00", 1); }
    QString file(const QString &name) const { return dir.filePath(name); }
    QString hidden(const QString &name, qint64 batch = kBatch) const
    {
        return dir.filePath(QStringLiteral(".%1.pagamento-%2.parcial").arg(name).arg(batch));
    }
    QStringList folder() const
    {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    // Runs the writer; false when the run ended silently.
    bool run()
    {
        try {
            result = GeraPagamentoEletronicoItau(env);
            return true;
        } catch (const rtl::EAbort &) {
            return false;
        }
    }
    QString shown() const { return messages.shown.join(QLatin1Char('\n')); }
    RunResult result;
};

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Refused before the log is emptied or a name is chosen: the other run's gate still reads
// its own rows, and nothing reaches the folder.
TEST(BatchClaim, ABatchSentOrBeingSentIsRefusedByNameAndNothingIsWritten)
{
    rtl::FixedClock clock(kNow);
    const struct {
        const char *name;
        bool sent;
        const char *message;
    } cases[] = {
        {"sent", true, "error: O pagamento 77 já foi enviado no arquivo PG141200. Envio do arquivo cancelado !"},
        {"being sent", false,
         "error: O pagamento 77 já está sendo enviado pela estação caixa-2 (processo 4242) desde 14/12/2026 10:29. "
         "Envio do arquivo cancelado !"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Batch b;
        b.data.log.push_back({1, 2, QStringLiteral("da outra execução"), kBatch});
        if (c.sent) {
            b.data.sentFiles[kBatch] = QStringLiteral("PG141200");
        } else {
            b.data.otherRuns.insert(kBatch);
            b.data.claims[kBatch] = {kBatch, false, b.file(QStringLiteral("PG141200.REM")),
                                     b.hidden(QStringLiteral("PG141200.REM")), QStringLiteral("caixa-2 (processo 4242)"),
                                     kNow.addSecs(-60)};
        }
        EXPECT_FALSE(b.run());
        EXPECT_EQ(b.shown(), QString::fromUtf8(c.message));
        EXPECT_EQ(b.folder(), QStringList());
        EXPECT_EQ(b.data.log.size(), 1u);
        EXPECT_TRUE(b.data.sent.empty());
        EXPECT_EQ(b.data.claims.size(), c.sent ? 0u : 1u);
    }
}

TEST(BatchClaim, TheFileTakesItsNameOnlyOnceRecordedAndTheClaimGoes)
{
    rtl::FixedClock clock(kNow);
    Batch b;
    QStringList folderAtRecording;
    b.data.beforeRecording = [&] { folderAtRecording = b.folder(); };
    ASSERT_TRUE(b.run()) << b.shown().toStdString();
    EXPECT_TRUE(b.result.recorded);
    EXPECT_EQ(folderAtRecording, QStringList{QStringLiteral(".PG141200.REM.pagamento-77.parcial")});
    EXPECT_EQ(b.folder(), QStringList{QStringLiteral("PG141200.REM")});
    EXPECT_EQ(b.data.sentFiles.at(kBatch), QStringLiteral("PG141200"));
    EXPECT_TRUE(b.data.claims.empty());
    EXPECT_FALSE(b.data.holds(kBatch));
}

// A missing column, a lock held past the wait, a full disk: the file must not stay where
// the bank's program would send it, and the batch stays free for the next run.
TEST(BatchClaim, AFileWhoseRecordingFailsGoesAndTheCauseIsShown)
{
    rtl::FixedClock clock(kNow);
    Batch b;
    b.data.recordFailure = QStringLiteral("O banco de dados está ocupado por outro programa.");
    EXPECT_FALSE(b.run());
    EXPECT_EQ(b.shown(), QStringLiteral("error: Não foi possível marcar o pagamento 77 como enviado: O banco de dados "
                                        "está ocupado por outro programa.\rO arquivo não foi gerado."));
    EXPECT_EQ(b.folder(), QStringList());
    EXPECT_TRUE(b.data.claims.empty());

    b.data.recordFailure.clear();
    b.messages.shown.clear();
    ASSERT_TRUE(b.run()) << b.shown().toStdString();
    EXPECT_EQ(b.folder(), QStringList{QStringLiteral("PG141200.REM")});
}

// The connection fell at the commit that records the batch: whether the server made it the
// run cannot know. It says so, and keeps the file hidden with its claim; the next run names
// the file when the batch is recorded sent and removes it when not.
TEST(BatchClaim, ARecordingTheServerDidNotConfirmKeepsTheFileHiddenForTheNextRunToSettle)
{
    rtl::FixedClock clock(kNow);
    const struct {
        bool made;
        const char *mended;
        bool sentByTheNextRun;
    } cases[] = {
        {true, "foi interrompido depois de o pagamento ser marcado como enviado", false},
        {false, "foi interrompido antes de o pagamento ser marcado como enviado", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.made);
        Batch b;
        const QString final = b.file(QStringLiteral("PG141200.REM"));
        const QString hidden = b.hidden(QStringLiteral("PG141200.REM"));
        b.data.recordingUnconfirmed = c.made;
        EXPECT_FALSE(b.run());
        EXPECT_EQ(b.shown(),
                  QStringLiteral("error: A conexão com o banco de dados caiu quando o pagamento 77 era marcado como "
                                 "enviado no arquivo %1, e o servidor não confirmou: confira o pagamento 77. O arquivo "
                                 "ficou em %2, um nome que nenhum programa do banco toma. O próximo envio lê no servidor "
                                 "o que ficou gravado: se o pagamento ficou marcado como enviado, o arquivo recebe o seu "
                                 "nome; se não, é apagado.")
                      .arg(final, hidden));
        const QByteArray written = readFile(hidden);
        EXPECT_FALSE(written.isEmpty());
        EXPECT_EQ(b.folder(), QStringList{QFileInfo(hidden).fileName()});
        ASSERT_EQ(b.data.claims.count(kBatch), 1u);
        EXPECT_FALSE(b.data.holds(kBatch));

        b.data.recordingUnconfirmed.reset();
        b.messages.shown.clear();
        EXPECT_EQ(b.run(), c.sentByTheNextRun) << b.shown().toStdString();
        EXPECT_TRUE(b.messages.shown.value(0).startsWith(QStringLiteral("info: O envio do pagamento 77 ")))
            << b.shown().toStdString();
        EXPECT_TRUE(b.messages.shown.value(0).contains(QString::fromUtf8(c.mended))) << b.shown().toStdString();
        EXPECT_EQ(b.folder(), QStringList{QStringLiteral("PG141200.REM")});
        if (!c.sentByTheNextRun) {
            EXPECT_EQ(readFile(final), written);
        }
        EXPECT_EQ(b.data.sent.size(), 1u);
        EXPECT_TRUE(b.data.claims.empty());
    }
}

// A run of another batch is writing the counter's file: this run takes the next name
// rather than meet a file that was not there when it looked.
TEST(BatchClaim, ANameAnotherRunIsWritingGoesToItAndThisRunTakesTheNext)
{
    rtl::FixedClock clock(kNow);
    Batch b;
    b.data.otherRuns.insert(90);
    b.data.claims[90] = {90, false, b.file(QStringLiteral("PG141200.REM")), b.hidden(QStringLiteral("PG141200.REM"), 90),
                         QStringLiteral("caixa-2 (processo 4242)"), kNow};
    ASSERT_TRUE(b.run()) << b.shown().toStdString();
    EXPECT_EQ(b.result.path, b.file(QStringLiteral("PG141201.REM")));
    EXPECT_EQ(b.data.sentFiles.at(kBatch), QStringLiteral("PG141201"));
    EXPECT_TRUE(b.senha.dialogPaths.isEmpty());
}

// A file of the counter's name is there (another payment date's, named today): the run
// takes the day's next free name, the file stays, and no name is asked for.
TEST(BatchClaim, AFileOfTheCountersNameIsLeftAndTheRunTakesTheNextFreeName)
{
    rtl::FixedClock clock(kNow);
    Batch b;
    b.data.counter = QStringLiteral("7");
    writeFile(b.file(QStringLiteral("PG141207.REM")), "de outro envio");
    writeFile(b.file(QStringLiteral("PG141208.REM")), "de mais outro");
    ASSERT_TRUE(b.run()) << b.shown().toStdString();
    EXPECT_EQ(b.result.path, b.file(QStringLiteral("PG141209.REM")));
    EXPECT_EQ(b.data.sentFiles.at(kBatch), QStringLiteral("PG141209"));
    EXPECT_TRUE(b.senha.dialogPaths.isEmpty());
    EXPECT_EQ(b.shown(), QStringLiteral("info: Arquivo %1 gerado !").arg(b.result.path));
    EXPECT_EQ(readFile(b.file(QStringLiteral("PG141207.REM"))), "de outro envio");
    EXPECT_EQ(readFile(b.file(QStringLiteral("PG141208.REM"))), "de mais outro");
}

// Past 99 the counter's name stops being new, and a counter that is no number gives no
// next one: the clerk is told why a name is asked for.
TEST(BatchClaim, ACounterWithNoOtherNameIsToldByName)
{
    rtl::FixedClock clock(kNow);
    const struct {
        const char *name;
        const char *counter;
        bool writing;  // another run writes the counter's file; otherwise the file is there
        const char *file;
        bool pastLast;
    } cases[] = {
        {"a counter that is no number", "TO", false, "PG1412TO.REM", false},
        {"the last name there", "99", false, "PG141299.REM", true},
        {"the last name being written", "99", true, "PG141299.REM", true},
        {"the name after the last there", "100", false, "PG1412100.REM", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Batch b;
        b.data.counter = QString::fromLatin1(c.counter);
        const QString taken = b.file(QString::fromLatin1(c.file));
        if (c.writing) {
            b.data.otherRuns.insert(90);
            b.data.claims[90] = {90, false, taken, b.hidden(QString::fromLatin1(c.file), 90), QString(), kNow};
        } else {
            writeFile(taken, "de outro envio");
        }
        const QString chosen = b.file(QStringLiteral("escolhido.rem"));
        b.senha.dialogAnswers.push_back(chosen);
        ASSERT_TRUE(b.run()) << b.shown().toStdString();
        const QString warning = c.pastLast
            ? QStringLiteral("warning: O contador de arquivos de remessa dos pagamentos de 15/12/2026 chegou ao fim: o "
                             "nome %1 já está tomado e não há outro depois dele. Por favor, digite outro nome!")
            : QStringLiteral("warning: O arquivo %1 já existe no diretório! Por favor, digite outro nome!");
        EXPECT_EQ(b.messages.shown.value(0), warning.arg(taken));
        EXPECT_EQ(b.senha.dialogPaths, QStringList{taken});
        EXPECT_EQ(b.result.path, b.file(QStringLiteral("ESCOLHIDO.REM")));
        EXPECT_EQ(readFile(taken).isEmpty(), c.writing);
    }
}

// Cut off before the recording: nothing reached the bank; what the run wrote goes.
TEST(BatchClaim, ARunCutOffBeforeTheRecordingIsToldAndItsPartialFileGoes)
{
    rtl::FixedClock clock(kNow);
    Batch b;
    const QString partial = b.hidden(QStringLiteral("PG141200.REM"));
    writeFile(partial, QByteArray(4000, '3'));
    b.data.claims[kBatch] = {kBatch, false, b.file(QStringLiteral("PG141200.REM")), partial,
                             QStringLiteral("caixa-2 (processo 4242)"), kNow.addSecs(-3600)};
    ASSERT_TRUE(b.run()) << b.shown().toStdString();
    EXPECT_EQ(b.messages.shown.value(0),
              QStringLiteral("info: O envio do pagamento 77 iniciado em 14/12/2026 09:30 pela estação caixa-2 (processo "
                             "4242) foi interrompido antes de o pagamento ser marcado como enviado: nenhum arquivo foi "
                             "entregue ao banco. O arquivo incompleto %1 foi apagado.")
                  .arg(partial));
    EXPECT_TRUE(b.result.recorded);
    EXPECT_EQ(b.folder(), QStringList{QStringLiteral("PG141200.REM")});
    EXPECT_NE(readFile(b.result.path), QByteArray(4000, '3'));
}

// Cut off after the recording, or the final name taken by a file that came meanwhile: the
// recorded file is kept under its hidden name and takes its final one as soon as it can;
// until then every run says where it is.
TEST(BatchClaim, ARecordedFileWithoutItsNameGetsItFromTheNextRun)
{
    rtl::FixedClock clock(kNow);
    Batch b;
    const QString final = b.file(QStringLiteral("PG141200.REM"));
    const QString hidden = b.hidden(QStringLiteral("PG141200.REM"));
    b.data.beforeRecording = [&] { writeFile(final, "de outro programa"); };
    EXPECT_FALSE(b.run());
    EXPECT_EQ(b.shown(), QStringLiteral("error: O pagamento 77 foi marcado como enviado no arquivo %1, mas outro arquivo "
                                        "com esse nome está no diretório: o arquivo do pagamento ficou em %2.")
                             .arg(final, hidden));
    const QByteArray written = readFile(hidden);
    EXPECT_FALSE(written.isEmpty());
    ASSERT_EQ(b.data.claims.count(kBatch), 1u);
    EXPECT_TRUE(b.data.claims.at(kBatch).recorded);

    // The next run, another program's file still there: told again, nothing lost.
    b.data.beforeRecording = nullptr;
    b.messages.shown.clear();
    EXPECT_FALSE(b.run());
    EXPECT_TRUE(b.messages.shown.value(0).contains(QStringLiteral("outro arquivo com esse nome está no diretório")));
    EXPECT_EQ(readFile(hidden), written);

    // The other file gone, the next run names the batch's file and refuses to send it again.
    QFile::remove(final);
    b.messages.shown.clear();
    EXPECT_FALSE(b.run());
    EXPECT_EQ(b.messages.shown,
              QStringList({QStringLiteral("info: O envio do pagamento 77 foi interrompido depois de o pagamento ser "
                                          "marcado como enviado no arquivo %1: o arquivo recebeu agora o seu nome no "
                                          "diretório.")
                               .arg(final),
                           QStringLiteral("error: O pagamento 77 já foi enviado no arquivo %1 pela estação esta "
                                          "estação em 14/12/2026 10:30. Envio do arquivo cancelado !")
                               .arg(final)}));
    EXPECT_EQ(readFile(final), written);
    EXPECT_EQ(b.folder(), QStringList{QStringLiteral("PG141200.REM")});
    EXPECT_TRUE(b.data.claims.empty());
}

// What a run of another batch left is mended too: its recorded file would otherwise never
// reach the bank, since nobody sends that batch again.
TEST(BatchClaim, AnotherBatchsRecordedFileIsNamedByAnyRun)
{
    rtl::FixedClock clock(kNow);
    Batch b;
    const QString final = b.file(QStringLiteral("PG141200.REM"));
    const QString hidden = b.hidden(QStringLiteral("PG141200.REM"), 90);
    writeFile(hidden, "o arquivo do pagamento 90");
    b.data.claims[90] = {90, true, final, hidden, QStringLiteral("caixa-2 (processo 4242)"), kNow};
    b.data.sentFiles[90] = QStringLiteral("PG141200");
    b.data.counter = QStringLiteral("1");
    ASSERT_TRUE(b.run()) << b.shown().toStdString();
    EXPECT_TRUE(b.messages.shown.value(0).startsWith(QStringLiteral("info: O envio do pagamento 90 foi interrompido")));
    EXPECT_EQ(readFile(final), QByteArray("o arquivo do pagamento 90"));
    EXPECT_EQ(b.folder(), QStringList({QStringLiteral("PG141200.REM"), QStringLiteral("PG141201.REM")}));
    EXPECT_TRUE(b.data.claims.empty());
}

// A batch sent goes again only when the clerk chose it among the sent ones and answers Yes
// to a question naming the file it went in, the station and the time: the new file joins
// the batch's history beside the first, and the first stays where it was.
TEST(BatchClaim, ABatchSentGoesAgainOnlyWhenChosenAmongTheSentAndConfirmed)
{
    rtl::FixedClock clock(kNow);
    Batch b;
    ASSERT_TRUE(b.run()) << b.shown().toStdString();
    const QString first = b.result.path;
    const QByteArray firstBytes = readFile(first);
    const QString asked = QStringLiteral(
        "confirm: O pagamento 77 já foi enviado no arquivo %1 pela estação esta estação em 14/12/2026 10:30.\r"
        "O banco recebeu esse arquivo? Se recebeu, um novo arquivo faz o banco pagar duas vezes os títulos do "
        "pagamento.\rEnvie novamente só se tiver certeza de que o banco não recebeu o arquivo anterior. Deseja "
        "enviá-lo novamente, num novo arquivo com o mesmo número de remessa (12)?").arg(first);

    // Not chosen among the sent: refused by name, no question.
    b.messages.shown.clear();
    EXPECT_FALSE(b.run());
    EXPECT_EQ(b.shown(), QStringLiteral("error: O pagamento 77 já foi enviado no arquivo %1 pela estação esta estação "
                                        "em 14/12/2026 10:30. Envio do arquivo cancelado !")
                             .arg(first));

    // Chosen, and the clerk answers No: nothing is written.
    b.data.sendAgain = true;
    b.messages.shown.clear();
    b.messages.confirmAnswers = {false};
    EXPECT_FALSE(b.run());
    EXPECT_EQ(b.shown(), asked);
    EXPECT_EQ(b.folder(), QStringList{QStringLiteral("PG141200.REM")});

    // Yes: a new file, of the next free name, beside the first.
    b.messages.shown.clear();
    b.messages.confirmAnswers = {true};
    b.data.counter = QStringLiteral("0");
    ASSERT_TRUE(b.run()) << b.shown().toStdString();
    EXPECT_TRUE(b.result.recorded);
    EXPECT_EQ(b.result.path, b.file(QStringLiteral("PG141201.REM")));
    EXPECT_EQ(b.messages.shown, QStringList({asked, QStringLiteral("info: Arquivo %1 gerado !").arg(b.result.path)}));
    EXPECT_EQ(b.folder(), QStringList({QStringLiteral("PG141200.REM"), QStringLiteral("PG141201.REM")}));
    EXPECT_EQ(readFile(first), firstBytes);
    EXPECT_EQ(readFile(b.result.path), firstBytes);  // the same batch, the same records
    const std::vector<BatchSend> &files = b.data.history.at(kBatch);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].caminho, first);
    EXPECT_EQ(files[1].caminho, b.result.path);
    EXPECT_EQ(files[1].nomeArquivo, QStringLiteral("PG141201"));
    EXPECT_TRUE(b.data.claims.empty());
}

// Refused whatever the clerk would answer: a batch the bank answered an item of (a second
// file would pay it twice), and one another run sent again while the clerk was asked,
// named by that run's file.
TEST(BatchClaim, ABatchAnsweredOrSentAgainMeanwhileIsNotSentAgain)
{
    rtl::FixedClock clock(kNow);
    {
        Batch b;
        ASSERT_TRUE(b.run()) << b.shown().toStdString();
        b.data.answered.insert(kBatch);
        b.data.sendAgain = true;
        b.messages.shown.clear();
        b.messages.confirmAnswers = {true};
        EXPECT_FALSE(b.run());
        EXPECT_EQ(b.shown(), QStringLiteral("error: O banco já respondeu a itens do pagamento 77: ele não pode ser "
                                            "enviado novamente. Envio do arquivo cancelado !"));
        EXPECT_EQ(b.folder(), QStringList{QStringLiteral("PG141200.REM")});
    }
    Batch b;
    ASSERT_TRUE(b.run()) << b.shown().toStdString();
    b.data.sendAgain = true;
    b.messages.shown.clear();
    b.messages.confirmAnswers = {true, true};
    const QString other = b.file(QStringLiteral("PG141205.REM"));
    b.data.beforeResend = [&] {
        b.data.history[kBatch].push_back(
            {2, QStringLiteral("PG141205"), other, QStringLiteral("caixa-2 (processo 4242)"), kNow.addSecs(-30)});
    };
    EXPECT_FALSE(b.run());
    ASSERT_EQ(b.messages.shown.size(), 2);
    EXPECT_TRUE(b.messages.shown[0].startsWith(QStringLiteral("confirm: ")));
    EXPECT_EQ(b.messages.shown[1], QStringLiteral("error: O pagamento 77 já foi enviado no arquivo %1 pela estação "
                                                  "caixa-2 (processo 4242) em 14/12/2026 10:30. Envio do arquivo "
                                                  "cancelado !")
                                       .arg(other));
    EXPECT_EQ(b.folder(), QStringList{QStringLiteral("PG141200.REM")});
    EXPECT_EQ(b.data.sent.size(), 1u);
}

// The check rejects the file: it stays, under a name of its own that no transfer program
// takes, the clerk is told where, and the batch's next run writes and leaves it alone.
TEST(BatchClaim, ARejectedFileStaysWhereTheClerkIsToldAndTheNextRunLeavesIt)
{
    rtl::FixedClock clock(kNow);
    Batch b;
    b.data.items.front().values().insert(QStringLiteral("VALOR_TOTAL"), QStringLiteral("99.00"));
    ASSERT_TRUE(b.run()) << b.shown().toStdString();
    ASSERT_FALSE(b.result.recorded);
    const QString rejected = b.file(QStringLiteral(".PG141200.REM.pagamento-77.recusado"));
    EXPECT_EQ(b.result.rejectedPath, rejected);
    EXPECT_EQ(b.messages.shown.last(),
              QStringLiteral("info: O pagamento 77 não foi marcado como enviado e o arquivo não foi entregue ao banco: "
                             "o arquivo recusado ficou em %1.")
                  .arg(rejected));
    EXPECT_EQ(b.folder(), QStringList{QStringLiteral(".PG141200.REM.pagamento-77.recusado")});
    const QByteArray kept = readFile(rejected);
    EXPECT_FALSE(kept.isEmpty());

    // Rejected again: the first stays as it was, the second beside it.
    b.messages.shown.clear();
    ASSERT_TRUE(b.run()) << b.shown().toStdString();
    EXPECT_EQ(b.result.rejectedPath, rejected + QStringLiteral("-2"));
    EXPECT_EQ(readFile(rejected), kept);

    // Put right, the batch goes; the rejected files stay.
    b.data.items.front().values().insert(QStringLiteral("VALOR_TOTAL"), QStringLiteral("10.00"));
    b.messages.shown.clear();
    ASSERT_TRUE(b.run()) << b.shown().toStdString();
    EXPECT_TRUE(b.result.recorded);
    EXPECT_EQ(b.folder(), QStringList({QStringLiteral(".PG141200.REM.pagamento-77.recusado"),
                                       QStringLiteral(".PG141200.REM.pagamento-77.recusado-2"),
                                       QStringLiteral("PG141200.REM")}));
    EXPECT_EQ(readFile(rejected), kept);
}

} // namespace batch_claim_test

// A batch that cannot become a file: an empty batch is refused before anything is
// written, and an error while the file is created or written (a database error, a full
// disk, a folder that only allows reading) is shown in Portuguese with its cause and its
// place; in every case no file is left for the bank and the batch is not recorded as sent.

#include "src/remittance/cnab240/bradesco_writer.h"
#include "src/remittance/cnab240/brasil_writer.h"
#include "src/remittance/cnab240/generic_writer.h"
#include "src/remittance/cnab240/hsbc_writer.h"
#include "src/remittance/cnab240/itau_writer.h"
#include "src/remittance/cnab240/real_writer.h"
#include "src/remittance/cnab240/santander_writer.h"
#include "tests/remittance/bank_batch.h"
#include "tests/remittance/fake_environment.h"
#include "tests/remittance/file_size_limit.h"
#include "tests/remittance/layout_batches.h"
#include "tests/remittance/small_filesystem.h"

#include "platform/rtl/abort.h"
#include "platform/rtl/clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <memory>

namespace write_errors_test {

using namespace quira::remittance;
using namespace quira::remittance::cnab240;
using namespace quira::remittance::testing;

namespace {

const QDateTime kWriteErrorsNow(QDate(2026, 12, 14), QTime(10, 30, 45));

// A writer, the batch its bank's account needs, and the modality of a plain credit.
struct Case {
    const char *name;
    int bank;
    RunResult (*run)(RunEnvironment &);
    const OwnLayout *layout = nullptr;  // one of the banks' own layouts
    const char *modality = "01";
    const char *file = "/PG141200.REM";
};
const Case kCnab240Writers[] = {
    {"Itaú", 341, GeraPagamentoEletronicoItau},
    {"genérico", 756, GeraPagamentoEletronicoCNAB240},
    {"Bradesco", 237, GeraPagamentoEletronicoBradescoCNAB240},
    {"Banco do Brasil", 1, GeraPagamentoEletronicoBrasil},
    {"Santander", 33, GeraPagamentoEletronicoSantander, nullptr, "01", "/PG141200.TXT"},
    {"Real", 356, GeraPagamentoEletronicoReal},
    {"HSBC", 399, GeraPagamentoEletronicoHSBC},
};
const Case kOwnLayoutWriters[] = {
    {kPagfor.name, kPagfor.bank, kPagfor.run, &kPagfor},
    {kPagforV2.name, kPagforV2.bank, kPagforV2.run, &kPagforV2},
    {kUnibanco.name, kUnibanco.bank, kUnibanco.run, &kUnibanco},
    {kSafra.name, kSafra.bank, kSafra.run, &kSafra, "DOC"},
    {kCitibank.name, kCitibank.bank, kCitibank.run, &kCitibank, "071"},
};

std::vector<const Case *> everyWriter()
{
    std::vector<const Case *> all;
    for (const Case &c : kCnab240Writers)
        all.push_back(&c);
    for (const Case &c : kOwnLayoutWriters)
        all.push_back(&c);
    return all;
}

// The batch of `items` credits of the writer, of two purposes (two lots in CNAB 240).
std::unique_ptr<FakeBatch> batchOf(const Case &w, int items)
{
    std::unique_ptr<FakeBatch> b = w.layout ? std::make_unique<LayoutBatch>(*w.layout) : std::make_unique<FakeBatch>(w.bank);
    if (w.bank == 399)
        hsbcAccount(*b);
    for (int key = 1; key <= items; ++key) {
        const QString amount = QStringLiteral("%1.00").arg(10 * key);
        MapRow &item = w.layout ? static_cast<LayoutBatch &>(*b).item(w.modality, amount, key)
                                : b->title(w.modality, amount, key);
        if (key % 2 == 0 && !w.layout)
            item.values().insert("FINALIDADE_DOC", "30");
    }
    if (w.bank == 399)
        hsbcItemColumns(*b);
    return b;
}

QStringList filesIn(const FakeBatch &b) { return QDir(b.dir.path()).entryList(QDir::Files); }

const QString kNotRecorded = QStringLiteral("O arquivo incompleto foi apagado e o pagamento não foi marcado como enviado.");

} // namespace

TEST(WriteErrors, ADatabaseErrorInTheMiddleOfTheFileIsShownAndLeavesNothing)
{
    rtl::FixedClock clock(kWriteErrorsNow);
    for (const Case &w : kCnab240Writers) {
        const auto b = batchOf(w, 2);
        b->data.lotItemsFail = 2;  // the second lot's items cannot be read
        EXPECT_THROW(w.run(b->env), rtl::EAbort) << w.name;
        EXPECT_TRUE(filesIn(*b).isEmpty()) << w.name;
        ASSERT_EQ(b->messages.shown.size(), 1) << w.name;
        EXPECT_EQ(b->messages.shown[0], "error: Erro ao gravar o arquivo " + b->dir.path() + w.file
                                            + ": ORA-03113: end-of-file on communication channel\r" + kNotRecorded)
            << w.name;
        EXPECT_TRUE(b->data.sent.empty()) << w.name;
    }
}

TEST(WriteErrors, AFileThatCannotTakeItsLastRecordIsShownAndLeavesNothing)
{
    rtl::FixedClock clock(kWriteErrorsNow);
    for (const Case &w : kCnab240Writers) {
        const auto b = batchOf(w, 2);
        // Room for every record but the file trailer.
        const rlim_t room = 242 * 9;
        {
            FileSizeLimit limit(room);
            EXPECT_THROW(w.run(b->env), rtl::EAbort) << w.name;
        }
        EXPECT_TRUE(filesIn(*b).isEmpty()) << w.name;
        ASSERT_EQ(b->messages.shown.size(), 1) << w.name;
        EXPECT_EQ(b->messages.shown[0], "error: Erro ao gravar o arquivo " + b->dir.path() + w.file
                                            + ": o arquivo passou do tamanho máximo que o sistema permite na pasta "
                                            + b->dir.path() + "\r" + kNotRecorded)
            << w.name;
        EXPECT_TRUE(b->data.sent.empty()) << w.name;
    }
}

// No items left in the batch: every writer says so by the batch's number before it
// names a file, and writes and records nothing.
TEST(WriteErrors, AnEmptyBatchIsRefusedByNameBeforeAnyFile)
{
    rtl::FixedClock clock(kWriteErrorsNow);
    for (const Case *w : everyWriter()) {
        const auto b = batchOf(*w, 0);
        EXPECT_THROW(w->run(b->env), rtl::EAbort) << w->name;
        EXPECT_EQ(b->messages.shown,
                  QStringList{"error: O pagamento 77 não tem nenhum item a enviar ao banco: o arquivo de remessa não "
                              "foi gerado."})
            << w->name;
        EXPECT_TRUE(filesIn(*b).isEmpty()) << w->name;
        EXPECT_TRUE(b->data.sent.empty()) << w->name;
        EXPECT_TRUE(b->report.previews.empty()) << w->name;
    }
}

namespace {

// A run in a folder of its own filesystem, as the child process saw it: the boxes shown,
// the files left and whether the batch was recorded.
struct SmallFsRun {
    bool ran = false;  // false: this system lets no test mount a filesystem
    bool aborted = false;
    QStringList shown;
    QStringList files;
    bool sent = false;
};

SmallFsRun runInSmallFs(const Case &w, FakeBatch &b, const SmallFilesystem &fs)
{
    const auto report = inSmallFilesystem(b.dir.path(), fs, [&w, &b] {
        rtl::FixedClock clock(kWriteErrorsNow);
        bool aborted = false;
        try {
            w.run(b.env);
        } catch (const rtl::EAbort &) {
            aborted = true;
        } catch (const std::exception &error) {
            b.messages.shown << QStringLiteral("escapou: ") + QString::fromUtf8(error.what());
        }
        return QStringList{aborted ? "1" : "0", b.data.sent.empty() ? "0" : "1", filesIn(b).join('|'),
                           b.messages.shown.join('|')}
            .join(QChar(0x1e));
    });
    SmallFsRun run;
    if (!report)
        return run;
    const QStringList parts = report->split(QChar(0x1e));
    run.ran = parts.size() == 4;
    if (!run.ran) {
        ADD_FAILURE() << w.name << ": " << report->toStdString();
        return run;
    }
    run.aborted = parts[0] == "1";
    run.sent = parts[1] == "1";
    run.files = parts[2].split('|', Qt::SkipEmptyParts);
    run.shown = parts[3].split('|', Qt::SkipEmptyParts);
    return run;
}

} // namespace

// A disk already full and one that fills while the file is written (one page of 4 KiB
// for a file of some 20 KiB): the part written goes, the clerk is told in Portuguese that
// the disk of that folder is full, and nothing is recorded.
TEST(WriteErrors, AFullDiskLeavesNoFileAndSaysWhichFolderIsFull)
{
    const SmallFilesystem disks[] = {{1, true, false}, {1, false, false}};
    for (const SmallFilesystem &disk : disks)
        for (const Case *w : everyWriter()) {
            SCOPED_TRACE(std::string(w->name) + (disk.full ? ", full before" : ", fills up"));
            const auto b = batchOf(*w, 40);
            const SmallFsRun run = runInSmallFs(*w, *b, disk);
            if (!run.ran)
                GTEST_SKIP() << "no filesystem can be mounted here";
            EXPECT_TRUE(run.aborted);
            EXPECT_TRUE(run.files.isEmpty()) << run.files.join(' ').toStdString();
            EXPECT_FALSE(run.sent);
            ASSERT_EQ(run.shown.size(), 1) << run.shown.join('\n').toStdString();
            EXPECT_TRUE(run.shown[0].startsWith("error: Erro ao gravar o arquivo " + b->dir.path() + "/PG141200."))
                << run.shown[0].toStdString();
            EXPECT_TRUE(run.shown[0].endsWith(": não há espaço livre no disco da pasta " + b->dir.path() + "\r"
                                              + kNotRecorded))
                << run.shown[0].toStdString();
        }
}

// A folder on a disk that only allows reading: the file cannot even be created; the
// clerk is told so, with the folder, and nothing is recorded.
TEST(WriteErrors, AReadOnlyFolderIsNamedAndNothingIsRecorded)
{
    for (const Case *w : everyWriter()) {
        SCOPED_TRACE(w->name);
        const auto b = batchOf(*w, 2);
        const SmallFsRun run = runInSmallFs(*w, *b, {4, false, true});
        if (!run.ran)
            GTEST_SKIP() << "no filesystem can be mounted here";
        EXPECT_TRUE(run.aborted);
        EXPECT_TRUE(run.files.isEmpty());
        EXPECT_FALSE(run.sent);
        const QString file = w->layout ? QStringLiteral("/PG141200.REM") : QString::fromLatin1(w->file);
        EXPECT_EQ(run.shown, QStringList{"error: Não foi possível criar o arquivo " + b->dir.path() + file + ": a pasta "
                                         + b->dir.path()
                                         + " está num disco que só permite leitura.\rO pagamento não foi marcado como "
                                           "enviado."});
    }
}

} // namespace write_errors_test

/*
 * Runs GeraPagamentoEletronicoItau on batches held in fakes, with a real temporary folder, and
 * checks what each run leaves behind: log entries, messages, report previews, the record of the
 * sent file and the files on disk. The run cases fix the clock first, because file names carry the
 * day and month, then build an ItauBatch, change its rows or parameters and start the run. A run
 * that is stopped throws rtl::EAbort, while one that reaches its end returns a RunResult, even if
 * its file was rejected. The table of amount cases calls adjustAmounts directly and needs neither
 * batch nor folder.
 */
#include "src/remittance/amount_adjustment.h"
#include "src/remittance/cnab240/itau_writer.h"
#include "tests/remittance/demo_batch.h"

#include "platform/rtl/abort.h"
#include "platform/rtl/clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace remittance_run_test {

using namespace quira::remittance;
using namespace quira::remittance::cnab240;
using namespace quira::remittance::testing;

namespace {
// Day 14 and month 12 give the PG1412 that begins the file names expected in the cases using this
// time.
const QDateTime kNow(QDate(2026, 12, 14), QTime(10, 30, 45));

// Flattens each log row to "sequencial/codigo: mensagem", so that one list comparison checks the
// texts, their order and that there are no extra entries.
QStringList messagesOfLog(const FakeData &data)
{
    QStringList out;
    // The message goes in last: a percent sign in it cannot be taken for a placeholder by a later
    // arg().
    for (const LogRow &r : data.log)
        out << QStringLiteral("%1/%2: %3").arg(r.sequencial).arg(r.codigo).arg(r.mensagem);
    return out;
}

// Lists plain files only. Without QDir::Hidden, a file under a dotted name is left out on Unix.
QStringList filesIn(const QTemporaryDir &dir)
{
    return QDir(dir.path()).entryList(QDir::Files);
}
} // namespace

TEST(RemittanceRun, InconsistentItemsShowTheLogAndWriteNoFile)
{
    rtl::FixedClock clock(kNow);
    ItauBatch b;
    b.data.taxIds = true;
    b.title("01", "100.00", 1);
    b.data.settled[1] = {1, 500};
    // Person 600 is of kind "F", so the number is judged as a CPF. The check digits of 123.456.789
    // are 09, so 00 is refused.
    b.title("01", "50.00", 2).values().insert({{"CODIGO_FORNECEDOR", 600}, {"CGC_FORNECEDOR", "123.456.789-00"}});
    b.data.personKinds[600] = "F";
    b.title("13", "89.90", 3);  // a utility bill without its typed line
    EXPECT_THROW(GeraPagamentoEletronicoItau(b.env), rtl::EAbort);

    // One entry for each of the three titles, in batch order: a fault in one title does not end
    // the checks on the next.
    EXPECT_EQ(messagesOfLog(b.data),
              (QStringList{"1/500: Título já está liquidado!",
                           "2/600: CPF 123.456.789-00 está inválido!",
                           "3/500: \"Pagamento\" obriga que seja informado a linha digitável do boleto!"}));
    // ASSERT, because the lines below index the first preview.
    ASSERT_EQ(b.report.previews.size(), 1u);
    EXPECT_EQ(b.report.previews[0].empresa, "Empresa: Quira Indústria Ltda");
    EXPECT_EQ(b.report.previews[0].numeroPagamento, "Número Pagamento: 77");
    EXPECT_EQ(b.report.previews[0].dataPagamento, "Data Pagamento: 15/12/2026");
    EXPECT_EQ(b.messages.shown, QStringList{"info: Envio do arquivo cancelado !"});
    EXPECT_TRUE(filesIn(b.dir).isEmpty());
    EXPECT_TRUE(b.data.sent.empty());
}

TEST(RemittanceRun, AReportThatFailsStillCancelsTheRun)
{
    rtl::FixedClock clock(kNow);
    ItauBatch b;
    b.report.fails = true;
    // The empty payment form makes the title inconsistent, which is what brings the run to the
    // report.
    b.title("", "10.00", 1);
    EXPECT_THROW(GeraPagamentoEletronicoItau(b.env), rtl::EAbort);
    // The whole list is compared: the report's failure adds no message of its own to the usual
    // cancellation.
    EXPECT_EQ(b.messages.shown, QStringList{"info: Envio do arquivo cancelado !"});
}

TEST(RemittanceRun, ValidationMessagesInTheirOrder)
{
    rtl::FixedClock clock(kNow);
    ItauBatch b;
    // A blank counts as not filled in and draws two entries. The next row, of TIPO "T", lacks the
    // form too but draws only the second of them.
    b.data.addItem({{"MODALIDADE_PAGAMENTO", " "}, {"SEQUENCIAL_TITULO_PAGAR", 1}});
    b.data.addItem({{"TIPO", "T"}, {"MODALIDADE_PAGAMENTO", ""}, {"SEQUENCIAL_TITULO_PAGAR", 0}});
    b.data.addItem({{"MODALIDADE_PAGAMENTO", "01"}, {"FINALIDADE_DOC", ""}, {"SEQUENCIAL_TITULO_PAGAR", 3}});
    b.data.addItem({{"MODALIDADE_PAGAMENTO", "99"}, {"SEQUENCIAL_TITULO_PAGAR", 4}});
    b.data.addItem({{"MODALIDADE_PAGAMENTO", "01"}, {"VALOR_BRUTO", "-5.00"}, {"SEQUENCIAL_TITULO_PAGAR", 5}});
    b.data.addItem({{"MODALIDADE_PAGAMENTO", "18"}, {"VALOR_BRUTO", "5.00"}, {"SEQUENCIAL_TITULO_PAGAR", 6}});
    b.data.addItem({{"MODALIDADE_PAGAMENTO", "47"}, {"VALOR_BRUTO", "5.00"}, {"SEQUENCIAL_TITULO_PAGAR", 7},
                    {"NUMERO_TITULO", "NF-7"}, {"PIX_QRCODE", QString(100, 'Q')}});
    EXPECT_THROW(GeraPagamentoEletronicoItau(b.env), rtl::EAbort);
    // Seven rows give nine entries, as rows 1 and 7 draw two each. Entries follow the order of the
    // rows, and the check over the whole batch comes last.
    EXPECT_EQ(messagesOfLog(b.data),
              (QStringList{
                  "1/500: Modalidade/Lançamento de pagamento inválida ou não preenchida!",
                  "1/500: Modalidade de pagamento inválida ou não preenchida!",
                  "0/500: Modalidade de pagamento inválida ou não preenchida!",
                  "3/500: \"Tipo de Serviço\" inválido ou não preenchido!",
                  "4/500: Modalidade de pagamento 99 não é aceita no arquivo do Itaú!",
                  "5/500: Valor do pagamento não pode ser negativo!",
                  "6/500: DARF Simples obriga que seja informada a receita bruta acumulada!",
                  // A QR code's text is read, not copied: one that is no BR Code is refused.
                  "7/500: O Pix QR-CODE não pode ser pago: Texto não é um QR Code Pix (formato 01). Copie de novo o "
                  "texto do QR Code.",
                  // The batch as a whole: Pix goes apart from the other forms.
                  "7/500: Pix vai em arquivo separado das demais formas de pagamento: passe este item a um pagamento "
                  "só de Pix!",
              }));
}

TEST(RemittanceRun, AnEarlierRunsLogNeverBlocksACleanBatch)
{
    rtl::FixedClock clock(kNow);
    ItauBatch b;
    // This row is in the log before the run starts. The run must go by what it finds itself, or an
    // old fault would open the report and stop a good batch.
    b.data.log.push_back({9, 9, "Título já está liquidado!"});
    b.title("01", "10.00", 1);
    const RunResult r = GeraPagamentoEletronicoItau(b.env);
    EXPECT_TRUE(r.recorded);
    EXPECT_TRUE(b.report.previews.empty());
}

TEST(RemittanceRun, FileNameCounterAndAnExistingFile)
{
    rtl::FixedClock clock(QDateTime(QDate(2026, 3, 14), QTime(8, 0)));
    // The name is PG, day, month and counter. A counter of one digit is padded to two, so "1"
    // gives 01, while "123" is kept whole and makes the name longer.
    EXPECT_EQ(remittanceFileName(QDate(2026, 3, 14), "1"), "PG140301");
    EXPECT_EQ(remittanceFileName(QDate(2026, 3, 14), "123"), "PG1403123");

    // The counter's file is there: the next counter's name is free, and taken.
    {
        ItauBatch b;
        b.data.counter = "1";
        b.title("01", "10.00", 1);
        // The temporary QFile creates an empty file and closes it at the end of the statement, so
        // the name is taken when the run looks.
        QFile(b.dir.path() + "/PG140301.REM").open(QIODevice::WriteOnly);
        const RunResult r = GeraPagamentoEletronicoItau(b.env);
        EXPECT_EQ(r.path, b.dir.path() + "/PG140302.REM");
        EXPECT_EQ(r.fileName, "PG140302");
        EXPECT_TRUE(b.senha.dialogPaths.isEmpty());
        // The record must carry the name finally used, 02, not the one the counter first gave.
        EXPECT_EQ(b.data.sent.at(0).nomeArquivo, "PG140302");
    }
    // A counter that is no number has no next: another name is asked for.
    ItauBatch b;
    b.data.counter = "RO";
    b.title("01", "10.00", 1);
    const QString taken = b.dir.path() + "/PG1403RO.REM";
    QFile(taken).open(QIODevice::WriteOnly);
    b.senha.dialogAnswers.push_back(b.dir.path() + "/outro.rem");
    const RunResult r = GeraPagamentoEletronicoItau(b.env);
    EXPECT_EQ(b.messages.shown.first(), "warning: O arquivo " + taken
                                            + " já existe no diretório! Por favor, digite outro nome!");
    // The dialog is handed the path that was taken.
    EXPECT_EQ(b.senha.dialogPaths, QStringList{taken});
    // The answer outro.rem comes back in capitals, extension included. The name returned and
    // recorded drops the extension.
    EXPECT_EQ(r.path, b.dir.path() + "/OUTRO.REM");
    EXPECT_EQ(r.fileName, "OUTRO");
    EXPECT_EQ(b.data.sent.at(0).nomeArquivo, "OUTRO");
}

TEST(RemittanceRun, CancellingTheDialogLeavesTheExistingFileAlone)
{
    rtl::FixedClock clock(kNow);
    ItauBatch b;
    // With PG141299 taken, the run does not go on to 100: it opens the dialog, as it does for a
    // counter that is no number.
    b.data.counter = "99";
    b.title("01", "10.00", 1);
    const QString taken = b.dir.path() + "/PG141299.REM";
    {
        // The inner block closes the file, so its content is on disk before the run starts.
        QFile f(taken);
        f.open(QIODevice::WriteOnly);
        f.write("antigo");
    }
    // An empty optional stands for a dialog closed without choosing a name.
    b.senha.dialogAnswers.push_back(std::nullopt);
    EXPECT_THROW(GeraPagamentoEletronicoItau(b.env), rtl::EAbort);
    QFile f(taken);
    f.open(QIODevice::ReadOnly);
    // Comparing the content, not mere existence, also catches a run that opened the file for
    // writing and emptied it.
    EXPECT_EQ(f.readAll(), "antigo");
    EXPECT_TRUE(b.data.sent.empty());
}

TEST(RemittanceRun, TheNameTestedIsTheNameWritten)
{
    rtl::FixedClock clock(kNow);
    ItauBatch b;
    b.title("01", "10.00", 1);
    QFile(b.dir.path() + "/pg141200.rem").open(QIODevice::WriteOnly);  // another file on Linux
    const RunResult r = GeraPagamentoEletronicoItau(b.env);
    // A search that ignored case would have found the other file and moved on from 00.
    EXPECT_EQ(r.path, b.dir.path() + "/PG141200.REM");
    EXPECT_TRUE(b.senha.dialogPaths.isEmpty());
}

TEST(RemittanceRun, NoFolderStopsTheRun)
{
    rtl::FixedClock clock(kNow);
    // A folder of spaces only and a null one must stop the run alike. Each turn builds a new
    // batch, so messages do not add up.
    for (const QVariant &folder : {QVariant(QStringLiteral("   ")), QVariant()}) {
        ItauBatch b;
        b.data.parameterRow->values().insert("DIRETORIO_ARQUIVO_REMESSA", folder);
        b.title("01", "10.00", 1);
        EXPECT_THROW(GeraPagamentoEletronicoItau(b.env), rtl::EAbort);
        EXPECT_EQ(b.messages.shown,
                  QStringList{"error: É necessário parametrizar o diretório do arquivo de remessa!"});
    }
    // Here the whole parameter row is absent, not just its folder.
    ItauBatch none;
    none.data.parameterRow.reset();
    none.title("01", "10.00", 1);
    EXPECT_THROW(GeraPagamentoEletronicoItau(none.env), rtl::EAbort);
}

TEST(RemittanceRun, AFileTheCheckRejectsIsNotRecorded)
{
    rtl::FixedClock clock(kNow);
    ItauBatch b;
    // The title pays 10.00 while the batch states 99.00, so the file's sum cannot agree with it.
    b.title("01", "10.00", 1).values().insert("VALOR_TOTAL", "99.00");  // the batch states another total
    const RunResult r = GeraPagamentoEletronicoItau(b.env);
    EXPECT_FALSE(r.recorded);
    // The bank's program never sees it: it stays under a hidden name, for whoever looks
    // into the fault.
    EXPECT_FALSE(QFile::exists(r.path));
    EXPECT_TRUE(QFileInfo(r.rejectedPath).fileName().startsWith(QLatin1Char('.')));
    EXPECT_GT(QFileInfo(r.rejectedPath).size(), 0);
    EXPECT_TRUE(b.data.sent.empty());
    // This state is reached through a free function and not through the batch, so it is read right
    // after the run that set it.
    EXPECT_EQ(remittanceState().ErroArquivo, 1);
}

TEST(RemittanceRun, ADialogKeptFromAnEarlierBatchStillSendsASoundFile)
{
    rtl::FixedClock clock(kNow);
    ItauBatch b;
    b.title("01", "10.00", 1);
    b.senha.QtdeRegistrosLote = 3;  // the counts of the dialog's earlier file
    const RunResult r = GeraPagamentoEletronicoItau(b.env);
    EXPECT_TRUE(r.recorded) << b.messages.shown.join('\n').toStdString();
    // The count starts afresh: 4 is this file's own, where carrying on from the earlier 3 would
    // give 7.
    EXPECT_EQ(b.senha.QtdeRegistrosLote, 4);
}

TEST(AmountAdjustment, ChargesAndDeductions)
{
    const QDate today(2026, 12, 14);
    struct Case {
        const char *name;
        QVariantMap item;
        QDate payment;
        // The last two cases differ only in these rules: the same slip with no document value
        // gives charges of 0.00 by default and 9.00 with {true, false}.
        AdjustmentRules rules;
        const char *charges;
        const char *deductions;
    };
    // Two days before the due date, a daily discount of 1.00 is worth 2.00.
    const QDate inTwoDays = today.addDays(2);
    // Charges: fine 2.00 and arrears 0.30 give 2.30, but with expenses of 1.00 the arrears are
    // left out, giving 3.00. Deductions: 10% of 200.00 plus two daily discounts give 22.00. With a
    // rebate of 5.00 the daily part drops out while the fixed discount applies, so 5.00 + 20.00 =
    // 25.00 and not 27.00. Once the fixed discount is zero or its date has passed, the daily part
    // returns: 5.00 + 2.00 = 7.00.
    const Case cases[] = {
        {"fine and arrears", {{"DIAS_ATRASO", 3}, {"MULTA", "2.00"}, {"VALOR_MORA", "0.30"}}, today, {}, "2.30", "0.00"},
        {"expenses and fine", {{"DESPESAS", "1.00"}, {"DIAS_ATRASO", 3}, {"MULTA", "2.00"}, {"VALOR_MORA", "0.30"}}, today, {}, "3.00", "0.00"},
        {"percent and daily", {{"DATA_DESCONTO1", today}, {"DESCONTO", "10"}, {"TIPO_DESCONTO", "P"}, {"VALOR_BRUTO", "200.00"},
                               {"DATA_VENCIMENTO_ORIGINAL", inTwoDays}, {"DESCONTO_DIARIO", "1.00"}}, today, {}, "0.00", "22.00"},
        {"rebate and percent", {{"ABATIMENTO", "5.00"}, {"DATA_DESCONTO1", today}, {"DESCONTO", "10"}, {"TIPO_DESCONTO", "P"},
                                {"VALOR_BRUTO", "200.00"}, {"DATA_VENCIMENTO_ORIGINAL", inTwoDays}, {"DESCONTO_DIARIO", "1.00"}}, today, {}, "0.00", "25.00"},
        // Due yesterday: today is not before the due date, no daily discount.
        {"daily after due", {{"DATA_VENCIMENTO_ORIGINAL", today.addDays(-1)}, {"DESCONTO_DIARIO", "1.00"}}, today.addDays(-1),
         {true, false}, "0.00", "0.00"},
        // With a rebate the daily discount never turns negative after the due date.
        {"rebate after due", {{"ABATIMENTO", "5.00"}, {"DATA_VENCIMENTO_ORIGINAL", today.addDays(-1)}, {"DESCONTO_DIARIO", "1.00"}},
         today.addDays(-1), {true, false}, "0.00", "5.00"},
        // With a rebate and no fixed discount to give, the daily discount counts.
        {"rebate, no fixed, daily", {{"ABATIMENTO", "5.00"}, {"DATA_DESCONTO1", today}, {"DESCONTO", "0"},
                                     {"DATA_VENCIMENTO_ORIGINAL", inTwoDays}, {"DESCONTO_DIARIO", "1.00"}}, today, {}, "0.00", "7.00"},
        {"rebate, fixed passed, daily", {{"ABATIMENTO", "5.00"}, {"DATA_DESCONTO1", today.addDays(-1)}, {"DESCONTO", "10"},
                                         {"DATA_VENCIMENTO_ORIGINAL", inTwoDays}, {"DESCONTO_DIARIO", "1.00"}}, today, {}, "0.00", "7.00"},
        {"transfer item", {{"TIPO", "T"}, {"DESPESAS", "9.00"}}, today, {}, "0.00", "0.00"},
        {"slip without document", {{"MODALIDADE_PAGAMENTO", "31"}, {"DESPESAS", "9.00"}, {"VALOR_DOCUMENTO", "0"}}, today, {}, "0.00", "0.00"},
        {"Itaú keeps slip charges", {{"MODALIDADE_PAGAMENTO", "31"}, {"DESPESAS", "9.00"}, {"VALOR_DOCUMENTO", "0"}}, today, {true, false}, "9.00", "0.00"},
    };
    for (const Case &c : cases) {
        // Each case names only the columns it is about; insert() puts them over the defaults,
        // replacing those of the same key.
        QVariantMap all = itemDefaults();
        for (auto it = c.item.begin(); it != c.item.end(); ++it)
            all.insert(it.key(), it.value());
        const Adjustment a = adjustAmounts(MapRow(all), c.payment, today, c.rules);
        EXPECT_EQ(a.charges().toString(2), c.charges) << c.name;
        EXPECT_EQ(a.deductions().toString(2), c.deductions) << c.name;
    }
}

TEST(RemittanceRun, ADatabaseErrorWhileWritingIsShownAndLeavesNoFile)
{
    rtl::FixedClock clock(kNow);
    ItauBatch b;
    b.title("01", "10.00", 1);
    // The error arises while the file is being written, so the run must remove what it began and
    // turn the database error into a message and an EAbort.
    b.data.lotQueryFails = true;
    EXPECT_THROW(GeraPagamentoEletronicoItau(b.env), rtl::EAbort);
    EXPECT_TRUE(filesIn(b.dir).isEmpty());
    // The message names the file and passes on the database's text. It is the only one shown: no
    // cancellation notice follows it.
    EXPECT_EQ(b.messages.shown,
              QStringList{"error: Erro ao gravar o arquivo " + b.dir.path() + "/PG141200.REM: ORA-00942: table or view"
                          " does not exist\rO arquivo incompleto foi apagado e o pagamento não foi marcado como enviado."});
    EXPECT_TRUE(b.data.sent.empty());
}

} // namespace remittance_run_test

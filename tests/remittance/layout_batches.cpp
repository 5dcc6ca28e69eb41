/*
 * Builds in-memory batches for the banks' own layouts, runs a writer over them and gathers what it
 * left behind. An OwnLayout pairs a bank and layout name with the writer to call. runLayout makes
 * a fresh LayoutBatch from it, lets the caller's fill add or change items, then runs the writer on
 * the batch's environment, so runs share no batch.
 */
#include "tests/remittance/layout_batches.h"

#include "src/remittance/layouts/citibank_writer.h"
#include "src/remittance/layouts/pagfor_writer.h"
#include "src/remittance/layouts/safra_writer.h"
#include "src/remittance/layouts/unibanco_writer.h"

#include "platform/rtl/abort.h"

#include <QDir>
#include <QFile>

namespace quira::remittance::testing {

const OwnLayout kPagfor{"Bradesco PAGFOR", 237, "CNAB 500", layouts::GeraPagamentoEletronicoBradesco};
const OwnLayout kPagforV2{"Bradesco PAGFOR (versão 2)", 237, "CNAB 500", layouts::GeraPagamentoEletronicoBradescoV2};
const OwnLayout kUnibanco{"Unibanco", 409, "CNAB 320", layouts::GeraPagamentoEletronicoUnibanco};
const OwnLayout kSafra{"Safra", 422, "CNAB 400", layouts::GeraPagamentoEletronicoSafra};
const OwnLayout kCitibank{"Citibank", 745, "CNAB 600", layouts::GeraPagamentoEletronicoCitiBank};

LayoutBatch::LayoutBatch(const OwnLayout &layout) : FakeBatch(layout.bank)
{
    data.paymentRow.values().insert({{"LEIAUTE_PAGFOR", layout.layout}, {"DATA_PAGAMENTO_ARQUIVO", "20261215"}});
    data.parameterRow->values().insert({{"IDENTIFICACAO_EMPRESA", "4321"}, {"CONTA_COMPLEMENTAR", "12"}});
}

MapRow &LayoutBatch::item(const QString &modality, const QString &amount, qint64 key)
{
    MapRow &row = title(modality, amount, key);
    // These are defaults: a test inserts over them through the returned row, as when
    // TIPO_DOCUMENTO 05 becomes 01.
    row.values().insert({{"DATA_VENCIMENTO", "20261215"},
                         {"DATA_EMISSAO", "20261201"},
                         {"CPF_FORNECEDOR", "114447770001061"},
                         {"CPF_FAVORECIDO", "114447770001061"},
                         {"TIPO_DOCUMENTO", "05"},
                         {"TIPO_CONTA", "1"},
                         {"ORIGEM", "M"},
                         {"INDICATIVO_FORMA_PAGAMENTO", "1"},
                         {"NOME_BANCO_FORNECEDOR", "BANCO BRADESCO SA"},
                         {"CODIGO_ISPB", "60746948"}});
    return row;
}

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    // A file that can't be opened gives the same empty bytes as an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

LayoutRun runLayout(const OwnLayout &layout, const std::function<void(LayoutBatch &)> &fill)
{
    LayoutBatch b(layout);
    fill(b);
    LayoutRun run;
    try {
        // An abort skips this assignment, so recorded stays false, yet the file, log and boxes are
        // still gathered below. Other exceptions reach the test.
        run.recorded = layout.run(b.env).recorded;
    } catch (const rtl::EAbort &) {
    }
    // Read while b still lives; of several files, only the first by name is kept.
    const QStringList files = QDir(b.dir.path()).entryList(QDir::Files);
    if (!files.isEmpty())
        run.file = bytesOf(b.dir.filePath(files.front()));
    for (const LogRow &r : b.data.log)
        run.log << r.mensagem;
    run.shown = b.messages.shown;
    return run;
}

} // namespace quira::remittance::testing

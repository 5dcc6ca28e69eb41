/*
 * Checks rows for payment through Banco do Brasil and turns each one into its CNAB 240 detail
 * records. brasilForm groups the launch forms: validate tells validateTail whether the form is
 * known, itemRecords picks the segments by it, and the lot header asks it whether the lot is one
 * of slips. brasilClearingCode supplies positions 18-20 of segment A from the row's bank, launch
 * form, clearing code and value.
 */
#include "src/remittance/cnab240/brasil_writer.h"

#include "src/remittance/cnab240/febraban_parts.h"
#include "src/remittance/fields.h"

namespace quira::remittance::cnab240 {

namespace brasil_messages {
const QString cartaoSalario = QStringLiteral(
    "Modalidade (cartão salário) deve ser utilizada apenas com o seviço (pagamento de salários)!");
const QString poupanca = QStringLiteral(
    "Modalidade (credito em conta poupança) não deve ser utilizada com o seviço (pagamento de fornecedor)!");
const QString tituloServico = QStringLiteral(
    "Modalidade (pagamento título BB/Outros) deve ser utilizada com o seviço (pagamento diversos)!");
// Logged only when the purpose is already right, so a slip row gets this message or tituloServico,
// never both.
const QString tituloCampoLivre = QStringLiteral(
    "Na Modalidade (pagamento título BB/Outros) deve ser informado os dados do Boleto (Campo Livre)!");
} // namespace brasil_messages

using namespace brasil_messages;

std::optional<BrasilForm> brasilForm(const QString &modality)
{
    if (isOneOf(modality, {"01", "02", "03", "04", "05", "10"}))
        return BrasilForm::Credit;
    if (isOneOf(modality, {"30", "31"}))
        return BrasilForm::Slip;
    if (modality == QLatin1String("11"))
        return BrasilForm::Bill;
    if (isOneOf(modality, {"16", "17", "18", "21", "22", "23", "24"}))
        return BrasilForm::Tax;
    return std::nullopt;
}

// Bank 1 and forms 02, 04 and 05 give "000" before the row's own clearing code is read. Any code
// but "018" is passed on in three upper-case, folded characters; only "018" depends on the value.
QString brasilClearingCode(const Row &item)
{
    if (item.integer(QStringLiteral("CODIGO_BANCO_FORNECEDOR")) == 1
        || isOneOf(item.text(QStringLiteral("MODALIDADE_PAGAMENTO")), {"02", "04", "05"}))
        return QStringLiteral("000");
    const QString clearing = item.text(QStringLiteral("CODIGO_COMPENSACAO"));
    if (clearing != QLatin1String("018"))
        return foldText(CompletaZeros(clearing.left(3).toUpper(), 3));
    // A TED below the limit goes as a DOC.
    const rtl::Currency limit = rtl::Currency::fromUnits(5000);
    // Either value reaching the limit is enough, and the limit itself counts: 5000 gives "018", as
    // does a document of 4000 with a gross value of 5200, while 4999.99 in both gives "700".
    const bool large = item.money(QStringLiteral("VALOR_DOCUMENTO")) >= limit
        || item.money(QStringLiteral("VALOR_BRUTO")) >= limit;
    return large ? QStringLiteral("018") : QStringLiteral("700");
}

// The purpose tests hold for title rows only: 04 needs purpose 30, 05 refuses purpose 20, and 30
// and 31 need purpose 98. The tests after them run for every row.
void BrasilWriter::validate(const Row &item, ItemValidator &v)
{
    const QString m = item.text(QStringLiteral("MODALIDADE_PAGAMENTO"));
    if (titleItem(item)) {
        v.titleTests(item);
        const QString purpose = item.text(QStringLiteral("FINALIDADE_DOC"));
        if (isCode(m, "04") && !isCode(purpose, "30"))
            v.log(item, cartaoSalario);
        if (isCode(m, "05") && isCode(purpose, "20"))
            v.log(item, poupanca);
        if (isOneOf(m, {"30", "31"})) {
            if (!isCode(purpose, "98"))
                v.log(item, tituloServico);
            else if (item.text(QStringLiteral("CAMPO_LIVRE")).isEmpty())
                v.log(item, tituloCampoLivre);
        }
    }
    v.commonModality(item, m);
    validateTail(item, v, m, brasilForm(m).has_value(), {QStringLiteral("Banco do Brasil"), false, true});
}

// Works from the lot's launch form, and one that brasilForm doesn't know yields no records. The
// add calls set the order of the records in the file.
ItemRecords BrasilWriter::itemRecords(const Lot &lot, const Row &item, int firstSequence, Overflows *overflows,
                                      QStringList *negatives)
{
    const std::optional<BrasilForm> form = brasilForm(lot.modalidade);
    if (!form)
        return {};
    // Only the slip's segment J states the charges and the document's value.
    ItemBuilder b = summedBuilder(lot, item, firstSequence, overflows, negatives, *form == BrasilForm::Slip);
    switch (*form) {
    case BrasilForm::Credit:
        b.add(brasil::segmentA(lot.modalidade));
        b.add(brasil::segmentB());
        break;
    case BrasilForm::Slip:
        b.add(brasil::segmentJ());
        b.add(brasil::segmentJ52());
        break;
    case BrasilForm::Bill:
        b.add(brasil::segmentO());
        // A bill not marked as FGTS is a single segment O.
        if (item.integer(QStringLiteral("PAGAMENTO_FGTS")) == 1)
            b.add(brasil::segmentW());
        break;
    case BrasilForm::Tax:
        b.add(brasil::segmentN(lot.modalidade));
        break;
    }
    return b.out;
}

// Passes the table functions themselves, in the order file header, lot header, lot trailer, file
// trailer.
BrasilWriter::BrasilWriter()
    : Cnab240Writer({brasil::fileHeader, brasil::lotHeader, brasil::lotTrailer, brasil::fileTrailer})
{
}

RunResult GeraPagamentoEletronicoBrasil(RunEnvironment &env)
{
    return runCnab240<BrasilWriter>(env);
}

} // namespace quira::remittance::cnab240

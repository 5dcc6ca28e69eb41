/*
 * Checks payment items and turns them into HSBC's 240-column remittance records. The base writer
 * is given the header and trailer tables, while itemRecords picks the segments of each item by the
 * lot's launch form. The charges of a lot's slips pass through one shared member: lotHeader clears
 * it, itemRecords adds to it and base copies it into the record, so a lot's header must come
 * before its items and its trailer after them.
 */
#include "src/remittance/cnab240/hsbc_writer.h"

#include "src/remittance/cnab240/bradesco_writer.h"
#include "src/remittance/cnab240/febraban_parts.h"
#include "src/remittance/cnab240/generic_writer.h"

namespace quira::remittance::cnab240 {

namespace hsbc_messages {
const QString carteira =
    QStringLiteral("O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 30 ou 31!");
} // namespace hsbc_messages

namespace {
// A slip keeps its charges and deductions whatever its document value.
const AdjustmentRules kHsbcAdjustment{false, false};
} // namespace

bool hsbcSlip(const QString &modality) { return isOneOf(modality, {"30", "31"}); }

LotFrame HsbcWriter::lotFrame() const
{
    LotFrame frame;
    frame.fileHeaderFirst = true;
    frame.sequencePerItem = true;
    return frame;
}

void HsbcWriter::validate(const Row &item, ItemValidator &v)
{
    using namespace generic_messages;
    if (titleItem(item))
        v.titleTests(item);
    // The launch form as the item holds it, untrimmed.
    const QString m = item.text(QStringLiteral("MODALIDADE_PAGAMENTO"));
    v.commonModality(item, m);
    // The payee's account is asked of these launch forms only.
    const bool payeeAccount = isOneOf(m, {"01", "03", "30", "31"});
    // False for form 03, which has its own account test below, so an item is not told twice of an
    // incomplete account. Form 01 to bank 399 with no digit is logged; the same item to another
    // bank is not.
    const bool hsbcPayee = payeeAccount && !isCode(m, "03")
        && item.integer(QStringLiteral("CODIGO_BANCO_FORNECEDOR")) == 399;
    const bool noAgency = payeeAccount && emptyColumn(item, columnName("CODIGO_AGENCIA_FORNECEDOR"));
    const bool noAccount = payeeAccount && blank(item, "CONTA_CORRENTE");
    const bool noDigit = payeeAccount && emptyColumn(item, columnName("DIGITO_CONTA_CORRENTE"));
    if (isOneOf(m, {"01", "02", "03", "05", "07", "30", "31", "34"}) && blank(item, "CODIGO_BANCO_FORNECEDOR"))
        v.log(item, bancoFornecedor);
    if (isOneOf(m, {"01", "30", "31"}) && hsbcPayee && (noAgency || noAccount || noDigit))
        v.log(item, contaCompleta);
    if (isCode(m, "02") && blank(item, "CODIGO_AGENCIA_FORNECEDOR"))
        v.log(item, agencia);
    // A transfer of this form needs branch, account and digit whatever the payee's bank.
    if (isCode(m, "03") && (blank(item, "CODIGO_AGENCIA_FORNECEDOR") || noAccount || noDigit))
        v.log(item, contaCompleta);
    if (hsbcSlip(m) && hsbcPayee && blank(item, "CARTEIRA"))
        v.log(item, hsbc_messages::carteira);
    // The bank's own number of an HSBC slip, unless the purpose is 50.
    if (isCode(m, "31") && hsbcPayee && !isCode(item.text(QStringLiteral("FINALIDADE_DOC")), "50")
        && blank(item, "NOSSO_NUMERO"))
        v.log(item, bradesco_messages::nossoNumero);
    // Segment J rebuilds the bar code from these parts.
    if (hsbcSlip(m)
        && (blank(item, "DIGITO_CODIGO_BARRA") || blank(item, "FATOR_VENCIMENTO") || blank(item, "CAMPO_LIVRE")))
        v.log(item, codigoBarras);
    validateTail(item, v, m, true, {QStringLiteral("HSBC"), false, false});
}

ItemRecords HsbcWriter::itemRecords(const Lot &lot, const Row &item, int firstSequence, Overflows *overflows,
                                    QStringList *negatives)
{
    ItemBuilder b = adjustedBuilder(lot, item, firstSequence, overflows, negatives, kHsbcAdjustment);
    // Set before the first add, so that an item starting at 7 has 7 on its A, B and D alike.
    b.sequenceStep = 0;
    if (hsbcSlip(lot.modalidade)) {
        b.add(hsbc::segmentJ(b.r));
        // A call that collects overflows leaves the sum alone; otherwise a slip built once to be
        // checked and once to be written would count its charges twice in the trailer.
        if (!overflows)
            m_lotCharges += hsbc::statedCharges(b.r);
        return b.out;
    }
    b.add(hsbc::segmentA());
    b.add(hsbc::segmentB());
    if (lot.modalidade == QLatin1String("34"))
        b.add(hsbc::segmentD());
    return b.out;
}

HsbcWriter::HsbcWriter() : Cnab240Writer({hsbc::fileHeader, hsbc::lotHeader, hsbc::lotTrailer, hsbc::fileTrailer}) {}

Cnab240Record HsbcWriter::base() const
{
    // The sum is copied as it stands now, so a record taken before the lot's last slip lacks the
    // later charges.
    Cnab240Record r = Cnab240Writer::base();
    r.lotCharges = m_lotCharges;
    return r;
}

QString HsbcWriter::lotHeader(WriteContext &context, const Lot &lot)
{
    // Without this reset a second lot's trailer would also state the first lot's charges.
    m_lotCharges = {};
    return Cnab240Writer::lotHeader(context, lot);
}

RunResult GeraPagamentoEletronicoHSBC(RunEnvironment &env)
{
    return runCnab240<HsbcWriter>(env);
}

} // namespace quira::remittance::cnab240

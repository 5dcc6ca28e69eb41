// The records of the Safra file: header, detail with its block by payment group,
// trailer.

#include "src/remittance/layouts/safra_writer.h"

#include <algorithm>

namespace quira::remittance::layouts::safra {

using namespace layout_fields;

namespace {

// Asks groupOf afresh for each field that depends on the group, so the person type, the amount and
// the block of one detail agree on it.
Group group(const R &r) { return groupOf(r.modality()); }
// A row counts as naming its own payee by this one null test. The name, the tax number and the
// person type all ask it, so the three describe the same party; changing the test for one of them
// alone would mix the payee with the supplier.
bool named(const R &r) { return !r.item->isNull(QStringLiteral("RAZAO_SOCIAL_FAVORECIDO")); }

// Takes the supplier's name when named() finds no payee on the row. The name has the 30 positions
// 264-293 in each of the three groups.
Field payeeName()
{
    return F::text(264, 293,
                   [](const R &r, QString &out) {
                       itemInto(r, named(r) ? "RAZAO_SOCIAL_FAVORECIDO" : "RAZAO_SOCIAL_FORNECEDOR", out);
                   },
                   "RAZAO_SOCIAL_FAVORECIDO", Cut | Upper | Fold);
}
// Positions 361-383 of every group: payment date, amount paid, currency.
std::vector<Field> payment()
{
    // Six positions of date, 13 of cents and 4 of currency make up the 23, so a group's own fields
    // have to stop at 360 and take up again at 384.
    return {itemDate<"DATA_PAGAMENTO_SEM_FORMATO", appendDDMMYY, "data de pagamento">(361, 366), paidCents(367, 379),
            F::text(380, 383, [](const R &) { return QStringLiteral("R$"); }, "moeda", NeverLonger)};
}

const LayoutTable *credit()
{
    // Built on the first call and kept until the program ends, so the pointer handed to detail()
    // stays valid. The fields follow one another without a gap from 143 to 394, the span detail()
    // gives the group; a field that changes its width moves its neighbours too.
    static const LayoutTable t("Safra crédito", 143, 394, join<R>({{
        F::itemNumber<"CODIGO_BANCO_FORNECEDOR">(143, 145),
        F::itemNumber<"CODIGO_AGENCIA_FORNECEDOR">(146, 152, Cut),
        F::zeros(153, 155),
        F::itemNumber<"CONTA_CORRENTE">(156, 165, Cut),
        F::blanks(166, 185),
        F::accountNumber<"CODIGO_AGENCIA">(186, 192, Cut),
        F::blanks(193, 208),
        F::itemNumber<"CODIGO_ISPB">(209, 216, Cut),
        F::blanks(217, 247),
        F::zeros(248, 263),
        payeeName(),
        F::blanks(294, 347),
        F::zeros(348, 360)},
        payment(),
        {F::blanks(384, 391), F::itemText<"DIGITO_AGENCIA_FORNECEDOR">(392, 392, Cut), F::blanks(393, 394)}}));
    return &t;
}
const LayoutTable *cheque()
{
    // No bank, agency or account is stated for a cheque: those positions hold zeros or blanks, and
    // only the payee's name and the payment() fields vary with the item.
    static const LayoutTable t("Safra cheque", 143, 394, join<R>({{
        F::zeros(143, 165),
        F::blanks(166, 185),
        F::zeros(186, 192),
        F::blanks(193, 247),
        F::zeros(248, 263),
        payeeName(),
        F::blanks(294, 347),
        F::zeros(348, 360)},
        payment(), {F::blanks(384, 394)}}));
    return &t;
}
const LayoutTable *barCode()
{
    // NOSSO_NUMERO loses its first 15 characters: a value of 20 leaves its last 5 for 193-208, one
    // of 15 or fewer leaves nothing. The supplier's bank code is written twice, at 143 and at 248.
    static const LayoutTable t("Safra código de barras", 143, 394, join<R>({{
        F::itemNumber<"CODIGO_BANCO_FORNECEDOR">(143, 145, Cut),
        F::zeros(146, 152),
        F::zeros(153, 155),
        F::zeros(156, 165),
        F::blanks(166, 185),
        F::accountNumber<"CODIGO_AGENCIA">(186, 192, Cut),
        F::number(193, 208, [](const R &r) { return r.text("NOSSO_NUMERO").mid(15); }, "NOSSO_NUMERO"),
        F::blanks(209, 247),
        F::itemNumber<"CODIGO_BANCO_FORNECEDOR">(248, 250),
        deductionsCents(251, 263),
        payeeName(),
        F::blanks(294, 303),
        F::itemNumber<"CODIGO_BARRA_BOLETO">(304, 347, Cut),
        chargesCents(348, 360)},
        payment(), {F::blanks(384, 394)}}));
    return &t;
}

} // namespace

Group groupOf(const QString &modality)
{
    // A code that is not listed here or tested as "CHQ" falls to the bar-code group, which settles
    // both the block of the detail and whether SafraWriter::written adds the item to the trailer's
    // totals.
    if (isOneOf(modality, {"CC", "DOC", "TED"}))
        return Group::Credit;
    return isCode(modality, "CHQ") ? Group::Cheque : Group::BarCode;
}

const LayoutTable &header()
{
    // The header is the first record, so its sequence is the constant 000001, while the detail and
    // the trailer use sequence() in the same positions.
    static const LayoutTable t("Safra header", 400, {
        F::constant(1, 1, "0"),
        F::constant(2, 2, "1"),
        F::constant(3, 9, "REMESSA"),
        F::constant(10, 11, "11"),
        F::constant(12, 26, "PAGTOS FORNECED"),
        F::accountNumber<"IDENTIFICACAO_EMPRESA">(27, 34, Cut),
        F::constant(35, 35, "S"),
        F::blanks(36, 37),
        F::accountNumber<"CODIGO_AGENCIA">(38, 44, Cut),
        F::blanks(45, 46),
        F::accountText<"RAZAO_SOCIAL_EMPRESA">(47, 76, Cut | Upper | Fold),
        F::accountNumber<"CODIGO_BANCO">(77, 79, Cut),
        F::accountText<"BANCO">(80, 94, Cut | Upper | Fold),
        F::number(95, 100, [](const R &r) { return dateDDMMYY(r.today); }, "data de gravação"),
        F::blanks(101, 387),
        F::constant(388, 388, "S"),
        F::number(389, 394, &paymentColumn<"NUMERO_PAGAMENTO">, "NUMERO_PAGAMENTO", Cut),
        F::constant(395, 400, "000001"),
    });
    return t;
}

const LayoutTable &detail()
{
    // Positions 127-139 hold the document's value for a bar-code payment, whose block states
    // deductions, charges and amount paid apart; credits and cheques repeat the amount paid there.
    static const LayoutTable t("Safra detalhe", 400, {
        F::constant(1, 1, "1"),
        F::accountNumber<"TIPO_INSCRICAO_EMPRESA">(2, 3),
        F::accountNumber<"CNPJ_EMPRESA">(4, 17, Digits),
        F::accountNumber<"IDENTIFICACAO_EMPRESA">(18, 25, Cut),
        F::blanks(26, 28),
        F::accountNumber<"CODIGO_AGENCIA">(29, 35, Cut),
        F::blanks(36, 37),
        F::text(38, 62,
                [](const R &r, QString &out) {
                    // TIPO goes first and the number follows, filled with zeros to 24: "123" gets
                    // 21 zeros, and a TIPO of one character then fills the 25 positions 38-62.
                    itemInto(r, "TIPO", out);
                    const QString number = r.text("SEQUENCIAL_ITEM_PAGAMENTO").trimmed();
                    // Growing from the present size keeps TIPO in place; the lower bound of 0
                    // stops a number longer than 24 from shrinking the buffer over it.
                    out.resize(out.size() + std::max<qsizetype>(0, 24 - number.size()), u'0');
                    out.append(number);
                },
                "SEQUENCIAL_ITEM_PAGAMENTO"),
        // The tax number of the party whose name the detail states.
        F::number(63, 76,
                  [](const R &r, QString &out) { itemInto(r, named(r) ? "CNPJ_FAVORECIDO" : "CGC_FORNECEDOR", out); },
                  "CNPJ_FAVORECIDO",
                  Digits),
        F::itemText<"TIPO_DOCUMENTO">(77, 79, Upper | Fold),
        F::text(80, 89, [](const R &r) { return titleDigits(r.text("NUMERO_TITULO")); }, "NUMERO_TITULO", NeverLonger),
        F::constant(90, 90, "1"),
        F::blanks(91, 106),
        F::text(107, 107,
                [](const R &r, QString &out) {
                    // Cheques and bar-code payments add nothing here, so the position is left to
                    // the field's filling.
                    if (group(r) != Group::Credit)
                        return;
                    const QString kind = named(r) ? r.text("TIPO_PESSOA_FAVORECIDO") : r.text("TIPO_PESSOA");
                    // Any value other than "F", an empty one included, gives 2.
                    out.append(isCode(kind, "F") ? u'1' : u'2');
                },
                "TIPO_PESSOA_FAVORECIDO", NeverLonger),
        F::constant(108, 108, "C"),
        F::itemNumber<"INDICATIVO_FORMA_PAGAMENTO">(109, 110),
        F::itemNumber<"SEQUENCIAL_TITULO_PAGAR">(111, 120),
        itemDate<"DATA_VENCIMENTO_SEM_FORMATO", appendDDMMYY, "data de vencimento">(121, 126),
        F::amount(127, 139,
                  [](const R &r, QString &out) { appendCents(out, group(r) == Group::BarCode ? r.document : r.paid); },
                  "valor do documento"),
        F::itemText<"MODALIDADE_PAGAMENTO">(140, 142, Cut),
        F::part(143, 394, [](const R &r) -> const LayoutPart * {
                  // With no default branch, a compiler can warn of a new Group value that has no
                  // case. BarCode leaves the switch for the common return below.
                  switch (group(r)) {
                  case Group::Credit: return credit();
                  case Group::Cheque: return cheque();
                  case Group::BarCode: break;
                  }
                  return barCode();
              }, "grupo de pagamento"),
        sequence(395, 400),
    });
    return t;
}

const LayoutTable &trailer()
{
    // The file's total stands twice in the trailer, 15 positions each: total(125) covers 125-139
    // and total(365) covers 365-379.
    auto total = [](int s) {
        return F::cents<fileTotalOf>(s, s + 14, "ValorTotalArquivo");
    };
    static const LayoutTable t("Safra trailer", 400, {
        F::constant(1, 1, "9"),
        F::blanks(2, 124),
        total(125),
        F::blanks(140, 248),
        F::cents<chargeTotalOf>(249, 263, "total de acréscimos"),
        F::blanks(264, 345),
        F::cents<deductionTotalOf>(346, 360, "total de descontos"),
        F::blanks(361, 364),
        total(365),
        F::blanks(380, 394),
        sequence(395, 400),
    });
    return t;
}

} // namespace quira::remittance::layouts::safra

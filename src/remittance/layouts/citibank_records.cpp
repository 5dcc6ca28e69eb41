// The records of the Citibank file: "PAY" an item, "TRL" at the end.

#include "src/remittance/layouts/citibank_writer.h"

namespace quira::remittance::layouts::citibank {

using namespace layout_fields;

namespace {

// A payee account at Citibank itself is written apart from those of other banks.
bool atCitibank(const R &r) { return isCode(r.payeeBankText(), "745"); }

// A column of the payee's account at another bank; nothing for one at Citibank. Its
// first characters are kept, as many as the field takes.
template <Name column>
void otherBankInto(const R &r, QString &out)
{
    // At Citibank `out` is left as it came, so the field gets no value; the bank text is cached in
    // the record, so all fields agree on the branch taken.
    if (!atCitibank(r))
        r.item->textInto(columnOf<column>(), out);
}
template <Name column>
Field otherBank(int from, int to)
{
    return F::number(from, to, &otherBankInto<column>, column.chars, NeverLonger);
}

// A count of items, not of records, in fifteen positions with both ends counted: from 4 it fills 4
// to 18, from 49 it fills 49 to 63.
Field itemCount(int s)
{
    return F::number(s, s + 14, [](const R &r) { return QString::number(r.itemCount); }, "QTD_PAGAMENTOS", Cut);
}

} // namespace

// Built at the first call and shared by every later one, so a field may depend only on the record
// passed to it. Positions count from 1, both ends included, and the fields run on without a gap to
// 600: widening one means moving its neighbours. While an item is checked, composing this record
// also notes a missing payment date.
const LayoutTable &pay()
{
    static const LayoutTable t("Citibank PAY", 600, {
        F::constant(1, 3, "PAY"),
        F::constant(4, 6, "076"),
        F::accountNumber<"NUMERO_CONTA">(7, 16, Cut),
        paymentDate<appendYYMMDD>(17, 22),
        F::itemNumber<"CODIGO_COMPENSACAO">(23, 25, Cut),
        F::itemNumber<"SEQUENCIAL_ITEM_PAGAMENTO">(26, 40, Trim),
        sequence(41, 48),
        F::itemNumber<"CNPJ_FAVORECIDO">(49, 62, Digits | Cut),
        F::constant(63, 65, "BRL"),
        F::blanks(66, 75),
        // The amount the bank is to pay.
        paidCents(76, 90),
        F::zeros(91, 96),
        F::blanks(97, 126),
        F::blanks(127, 156),
        F::zeros(157, 162),
        F::itemNumber<"TIPO_DOCUMENTO">(163, 164, Trim),
        F::constant(165, 166, "01"),
        F::itemText<"RAZAO_SOCIAL_FAVORECIDO">(167, 246, Cut | Upper | Fold),
        F::itemText<"ENDERECO_FORNECEDOR">(247, 276, Cut | Upper | Fold),
        F::itemText<"CIDADE_FORNECEDOR">(277, 291, Cut | Upper | Fold),
        F::itemText<"UF_FORNECEDOR">(292, 293, Cut | Upper | Fold),
        F::number(294, 301, [](const R &r, QString &out) { out.append(r.postalCode()); }, "CEP_FORNECEDOR", Cut),
        F::zeros(302, 312),
        otherBank<"CODIGO_BANCO_FORNECEDOR">(313, 315),
        otherBank<"CODIGO_AGENCIA_FORNECEDOR">(316, 319),
        F::blanks(320, 323),
        otherBank<"CONTA_CORRENTE">(324, 338),
        F::blanks(339, 339),
        F::constant(340, 341, "01"),
        F::blanks(342, 371),
        F::blanks(372, 386),
        F::blanks(387, 388),
        F::zeros(389, 398),
        F::zeros(399, 418),
        F::zeros(419, 433),
        F::number(434, 443,
                  [](const R &r, QString &out) {
                      // The counterpart of otherBank: the account goes either here or in 324 to
                      // 338, never in both. With bank 745 and account 1234567, positions 313 to
                      // 338 get no value, this field gets 1234567 and the next "01"; with another
                      // bank those three are filled, this one gets nothing and the next is "00".
                      if (atCitibank(r))
                          r.item->textInto(QStringLiteral("CONTA_CORRENTE"), out);
                  },
                  "CONTA_CORRENTE", NeverLonger),
        F::number(444, 445,
                  [](const R &r, QString &out) { out.append(QStringView(atCitibank(r) ? u"01" : u"00")); },
                  "conta no Citibank",
                  NeverLonger),
        F::itemNumber<"CODIGO_FILIAL">(446, 448, Cut),
        F::itemNumber<"LINHA_DIGITAVEL_BOLETO">(449, 498, Cut),
        F::blanks(499, 503),
        F::blanks(504, 548),
        F::blanks(549, 600),
    });
    return t;
}

// Reads only the item count and the file total, so both must be complete before it is composed; no
// field asks for a current item. The count is stated twice, on either side of the total and its
// zeros.
const LayoutTable &trailer()
{
    static const LayoutTable t("Citibank TRL", 100, {
        F::constant(1, 3, "TRL"),
        itemCount(4),
        F::cents<fileTotalOf>(19, 33, "ValorTotalArquivo"),
        F::zeros(34, 48),
        itemCount(49),
        F::blanks(64, 100),
    });
    return t;
}

} // namespace quira::remittance::layouts::citibank

// The records of the Citibank file: "PAY" an item, "TRL" at the end.

#include "src/remittance/layouts/citibank_writer.h"

namespace quira::remittance::layouts::citibank {

using namespace layout_fields;

namespace {

// A payee account at Citibank itself is written apart from those of other banks.
bool atCitibank(const R &r) { return isCode(r.payeeBankText(), "745"); }

// The column's first `w` characters when `wanted`; nothing otherwise.
void leftInto(const R &r, bool wanted, const char *column, int w, QString &out)
{
    if (!wanted)
        return;
    r.item->textInto(columnName(column), out);
    out.truncate(w);
}

F otherBank(int s, int w, const char *column)
{
    return written(s, w, Fill::Zeros,
                   [column, w](const R &r, QString &out) { leftInto(r, !atCitibank(r), column, w, out); },
                   QString::fromLatin1(column), NeverLonger);
}

F itemCount(int s)
{
    return numOf(s, 15, [](const R &r) { return QString::number(r.itemCount); }, QStringLiteral("QTD_PAGAMENTOS"), Cut);
}

} // namespace

const LayoutTable &pay()
{
    static const LayoutTable t(QStringLiteral("Citibank PAY"), 600, {
        c(1, 3, "PAY"),
        c(4, 3, "076"),
        pnum(7, 10, "NUMERO_CONTA", Cut),
        paymentDate(17, 6, dateYYMMDD),
        num(23, 3, "CODIGO_COMPENSACAO", Cut),
        num(26, 15, "SEQUENCIAL_ITEM_PAGAMENTO", Trim),
        sequence(41, 8),
        num(49, 14, "CNPJ_FAVORECIDO", Digits | Cut),
        c(63, 3, "BRL"),
        b(66, 10),
        // The amount the bank is to pay.
        paidCents(76, 15),
        z(91, 6),
        b(97, 30),
        b(127, 30),
        z(157, 6),
        num(163, 2, "TIPO_DOCUMENTO", Trim),
        c(165, 2, "01"),
        alpha(167, 80, "RAZAO_SOCIAL_FAVORECIDO", Cut | Upper | Fold),
        alpha(247, 30, "ENDERECO_FORNECEDOR", Cut | Upper | Fold),
        alpha(277, 15, "CIDADE_FORNECEDOR", Cut | Upper | Fold),
        alpha(292, 2, "UF_FORNECEDOR", Cut | Upper | Fold),
        written(294, 8, Fill::Zeros, [](const R &r, QString &out) { out.append(r.postalCode()); },
                QStringLiteral("CEP_FORNECEDOR"), Cut),
        z(302, 11),
        otherBank(313, 3, "CODIGO_BANCO_FORNECEDOR"),
        otherBank(316, 4, "CODIGO_AGENCIA_FORNECEDOR"),
        b(320, 4),
        otherBank(324, 15, "CONTA_CORRENTE"),
        b(339, 1),
        c(340, 2, "01"),
        b(342, 30),
        b(372, 15),
        b(387, 2),
        z(389, 10),
        z(399, 20),
        z(419, 15),
        written(434, 10, Fill::Zeros,
                [](const R &r, QString &out) { leftInto(r, atCitibank(r), "CONTA_CORRENTE", 10, out); },
                QStringLiteral("CONTA_CORRENTE"), NeverLonger),
        written(444, 2, Fill::Zeros,
                [](const R &r, QString &out) { out.append(QStringView(atCitibank(r) ? u"01" : u"00")); },
                QStringLiteral("conta no Citibank"), NeverLonger),
        num(446, 3, "CODIGO_FILIAL", Cut),
        num(449, 50, "LINHA_DIGITAVEL_BOLETO", Cut),
        b(499, 5),
        b(504, 45),
        b(549, 52),
    });
    return t;
}

const LayoutTable &trailer()
{
    static const LayoutTable t(QStringLiteral("Citibank TRL"), 100, {
        c(1, 3, "TRL"),
        itemCount(4),
        cents(19, 15, [](const R &r) { return r.fileTotal; }, QStringLiteral("ValorTotalArquivo")),
        z(34, 15),
        itemCount(49),
        b(64, 37),
    });
    return t;
}

} // namespace quira::remittance::layouts::citibank

// The records of the Safra file: header, detail with its block by payment group,
// trailer.

#include "src/remittance/layouts/safra_writer.h"

#include <algorithm>

namespace quira::remittance::layouts::safra {

using namespace layout_fields;

namespace {

Group group(const R &r) { return groupOf(r.modality()); }
bool named(const R &r) { return !r.item->isNull(QStringLiteral("RAZAO_SOCIAL_FAVORECIDO")); }

F payeeName()
{
    return written(264, 30, Fill::Blanks,
                   [](const R &r, QString &out) {
                       itemInto(r, named(r) ? "RAZAO_SOCIAL_FAVORECIDO" : "RAZAO_SOCIAL_FORNECEDOR", out);
                   },
                   QStringLiteral("RAZAO_SOCIAL_FAVORECIDO"), Cut | Upper | Fold);
}
// Positions 361-383 of every group: payment date, amount paid, currency.
std::vector<F> payment()
{
    return {itemDate(361, 6, "DATA_PAGAMENTO_SEM_FORMATO", dateDDMMYY, "data de pagamento"), paidCents(367, 13),
            alphaOf(380, 4, [](const R &) { return QStringLiteral("R$"); }, QStringLiteral("moeda"), NeverLonger)};
}

const LayoutTable *credit()
{
    static const LayoutTable t(blockTable(QStringLiteral("Safra crédito"), 143, 394, join<R>({{
        num(143, 3, "CODIGO_BANCO_FORNECEDOR"),
        num(146, 7, "CODIGO_AGENCIA_FORNECEDOR", Cut),
        z(153, 3),
        num(156, 10, "CONTA_CORRENTE", Cut),
        b(166, 20),
        pnum(186, 7, "CODIGO_AGENCIA", Cut),
        b(193, 16),
        num(209, 8, "CODIGO_ISPB", Cut),
        b(217, 31),
        z(248, 16),
        payeeName(),
        b(294, 54),
        z(348, 13)},
        payment(),
        {b(384, 8), alpha(392, 1, "DIGITO_AGENCIA_FORNECEDOR", Cut), b(393, 2)}})));
    return &t;
}
const LayoutTable *cheque()
{
    static const LayoutTable t(blockTable(QStringLiteral("Safra cheque"), 143, 394, join<R>({{
        z(143, 23), b(166, 20), z(186, 7), b(193, 55), z(248, 16), payeeName(), b(294, 54), z(348, 13)},
        payment(), {b(384, 11)}})));
    return &t;
}
const LayoutTable *barCode()
{
    static const LayoutTable t(blockTable(QStringLiteral("Safra código de barras"), 143, 394, join<R>({{
        num(143, 3, "CODIGO_BANCO_FORNECEDOR", Cut),
        z(146, 7),
        z(153, 3),
        z(156, 10),
        b(166, 20),
        pnum(186, 7, "CODIGO_AGENCIA", Cut),
        numOf(193, 16, [](const R &r) { return r.text("NOSSO_NUMERO").mid(15); }, QStringLiteral("NOSSO_NUMERO")),
        b(209, 39),
        num(248, 3, "CODIGO_BANCO_FORNECEDOR"),
        deductionsCents(251, 13),
        payeeName(),
        b(294, 10),
        num(304, 44, "CODIGO_BARRA_BOLETO", Cut),
        chargesCents(348, 13)},
        payment(), {b(384, 11)}})));
    return &t;
}

} // namespace

Group groupOf(const QString &modality)
{
    if (isOneOf(modality, {"CC", "DOC", "TED"}))
        return Group::Credit;
    return isCode(modality, "CHQ") ? Group::Cheque : Group::BarCode;
}

const LayoutTable &header()
{
    static const LayoutTable t(QStringLiteral("Safra header"), 400, {
        c(1, 1, "0"),
        c(2, 1, "1"),
        c(3, 7, "REMESSA"),
        c(10, 2, "11"),
        c(12, 15, "PAGTOS FORNECED"),
        pnum(27, 8, "IDENTIFICACAO_EMPRESA", Cut),
        c(35, 1, "S"),
        b(36, 2),
        pnum(38, 7, "CODIGO_AGENCIA", Cut),
        b(45, 2),
        palpha(47, 30, "RAZAO_SOCIAL_EMPRESA", Cut | Upper | Fold),
        pnum(77, 3, "CODIGO_BANCO", Cut),
        palpha(80, 15, "BANCO", Cut | Upper | Fold),
        numOf(95, 6, [](const R &r) { return dateDDMMYY(r.today); }, QStringLiteral("data de gravação")),
        b(101, 287),
        c(388, 1, "S"),
        numOf(389, 6, pay("NUMERO_PAGAMENTO"), QStringLiteral("NUMERO_PAGAMENTO"), Cut),
        c(395, 6, "000001"),
    });
    return t;
}

const LayoutTable &detail()
{
    static const LayoutTable t(QStringLiteral("Safra detalhe"), 400, {
        c(1, 1, "1"),
        pnum(2, 2, "TIPO_INSCRICAO_EMPRESA"),
        pnum(4, 14, "CNPJ_EMPRESA", Digits),
        pnum(18, 8, "IDENTIFICACAO_EMPRESA", Cut),
        b(26, 3),
        pnum(29, 7, "CODIGO_AGENCIA", Cut),
        b(36, 2),
        written(38, 25, Fill::Blanks,
                [](const R &r, QString &out) {
                    itemInto(r, "TIPO", out);
                    const QString number = r.text("SEQUENCIAL_ITEM_PAGAMENTO").trimmed();
                    out.resize(out.size() + std::max<qsizetype>(0, 24 - number.size()), u'0');
                    out.append(number);
                },
                QStringLiteral("SEQUENCIAL_ITEM_PAGAMENTO")),
        // The tax number of the party whose name the detail states.
        written(63, 14, Fill::Zeros,
                [](const R &r, QString &out) { itemInto(r, named(r) ? "CNPJ_FAVORECIDO" : "CGC_FORNECEDOR", out); },
                QStringLiteral("CNPJ_FAVORECIDO"), Digits),
        alpha(77, 3, "TIPO_DOCUMENTO", Upper | Fold),
        alphaOf(80, 10, [](const R &r) { return titleDigits(r.text("NUMERO_TITULO")); }, QStringLiteral("NUMERO_TITULO"),
                NeverLonger),
        c(90, 1, "1"),
        b(91, 16),
        written(107, 1, Fill::Blanks,
                [](const R &r, QString &out) {
                    if (group(r) != Group::Credit)
                        return;
                    const QString kind = named(r) ? r.text("TIPO_PESSOA_FAVORECIDO") : r.text("TIPO_PESSOA");
                    out.append(isCode(kind, "F") ? u'1' : u'2');
                },
                QStringLiteral("TIPO_PESSOA_FAVORECIDO"), NeverLonger),
        c(108, 1, "C"),
        num(109, 2, "INDICATIVO_FORMA_PAGAMENTO"),
        num(111, 10, "SEQUENCIAL_TITULO_PAGAR"),
        itemDate(121, 6, "DATA_VENCIMENTO_SEM_FORMATO", dateDDMMYY, "data de vencimento"),
        cents(127, 13, [](const R &r) { return group(r) == Group::BarCode ? r.document : r.paid; },
              QStringLiteral("valor do documento")),
        alpha(140, 3, "MODALIDADE_PAGAMENTO", Cut),
        block(143, 252,
              [](const R &r) {
                  switch (group(r)) {
                  case Group::Credit: return credit();
                  case Group::Cheque: return cheque();
                  case Group::BarCode: break;
                  }
                  return barCode();
              },
              QStringLiteral("grupo de pagamento")),
        sequence(395, 6),
    });
    return t;
}

const LayoutTable &trailer()
{
    auto total = [](int s) {
        return cents(s, 15, [](const R &r) { return r.fileTotal; }, QStringLiteral("ValorTotalArquivo"));
    };
    static const LayoutTable t(QStringLiteral("Safra trailer"), 400, {
        c(1, 1, "9"),
        b(2, 123),
        total(125),
        b(140, 109),
        cents(249, 15, [](const R &r) { return r.chargeTotal; }, QStringLiteral("total de acréscimos")),
        b(264, 82),
        cents(346, 15, [](const R &r) { return r.deductionTotal; }, QStringLiteral("total de descontos")),
        b(361, 4),
        total(365),
        b(380, 15),
        sequence(395, 6),
    });
    return t;
}

} // namespace quira::remittance::layouts::safra

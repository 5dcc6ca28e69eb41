// The records of HSBC's CNAB 240 file. Amounts are in cents from the "0.00" form of the
// value; the company's and the payees' accounts in HSBC's form, the account taking all
// but the last character of a two-character digit.

#include "src/remittance/cnab240/febraban_parts.h"
#include "src/remittance/cnab240/hsbc_writer.h"

namespace quira::remittance::cnab240::hsbc {

using namespace febraban;

namespace {

bool slipLot(const R &r) { return hsbcSlip(r.modality()); }

F taxNumber(int s, const char *column)
{
    return written(s, 14, Fill::Zeros,
                   [column](const R &r, QString &out) {
                       r.item->textInto(columnName(column), out);
                       common::digitsAsNumberInPlace(out, 14);
                   },
                   QString::fromLatin1(column));
}

F name(int s) { return palpha(s, 30, "RAZAO_SOCIAL_EMPRESA", Cut | Upper | Fold); }

// The company: its kind, tax number, identification at the bank, agency and account
// (18-70).
std::vector<F> companyAccount()
{
    return {c(18, 1, "2"),
            numOf(19, 14, [](const R &r) { return CNPJNumerico(r.parameter->text(QStringLiteral("CNPJ_EMPRESA"))); },
                  QStringLiteral("CNPJ_EMPRESA")),
            pnum(33, 6, "IDENTIFICACAO_EMPRESA"),
            b(39, 14),
            pnum(53, 5, "CODIGO_AGENCIA"),
            b(58, 1),
            pnum(59, 12, "NUMERO_CONTA_HSBC")};
}

// The payee's agency and account (24-43); payment orders, salary cheques and GPS name
// no account of the payee.
std::vector<F> payeeAccount()
{
    auto modality = [](const R &r) { return r.item->text(QStringLiteral("MODALIDADE_PAGAMENTO")); };
    return {written(24, 5, Fill::Zeros,
                    [modality](const R &r, QString &out) {
                        if (isOneOf(modality(r), {"05", "07", "34"}))
                            out.append(QLatin1StringView("00000"));
                        else
                            r.item->textInto(QStringLiteral("CODIGO_AGENCIA_FORNECEDOR"), out);
                    },
                    QStringLiteral("CODIGO_AGENCIA_FORNECEDOR")),
            b(29, 1),
            written(30, 12, Fill::Zeros,
                    [modality](const R &r, QString &out) {
                        const QString m = modality(r);
                        if (isOneOf(m, {"02", "34"}))
                            out.append(QLatin1StringView("000000000000"));
                        else if (m == QLatin1String("07"))
                            out.append(QLatin1StringView("111111111111"));
                        else
                            r.item->textInto(QStringLiteral("CONTA_CORRENTE_HSBC"), out);
                    },
                    QStringLiteral("CONTA_CORRENTE_HSBC")),
            written(42, 1, Fill::Blanks,
                    [modality](const R &r, QString &out) {
                        const QString m = modality(r);
                        if (isOneOf(m, {"02", "34"})) {
                            out.append(QLatin1Char('0'));
                        } else if (m == QLatin1String("07")) {
                            out.append(QLatin1Char('1'));
                        } else {
                            r.item->textInto(QStringLiteral("DIGITO_CONTA_CORRENTE_HSBC"), out);
                            out = std::move(out).trimmed();
                            out.truncate(1);
                        }
                    },
                    QStringLiteral("DIGITO_CONTA_CORRENTE_HSBC"), NeverLonger),
            b(43, 1)};
}

F charges(int s, int w)
{
    return cents(s, w, [](const R &r) { return r.adjustment.charges(); }, QStringLiteral("acréscimos"));
}

// The slip states a discount or charges, never both: what the one exceeds the other by,
// so that the nominal value less the discount plus the charges is the amount paid.
rtl::Currency statedDeductions(const R &r)
{
    const rtl::Currency net = r.adjustment.deductions() - r.adjustment.charges();
    return net > rtl::Currency() ? net : rtl::Currency();
}

// Segment J from the payee's name on (62-240).
std::vector<F> segmentJTail()
{
    return {alpha(62, 30, "RAZAO_SOCIAL_FAVORECIDO", Cut | Upper | Fold),
            itemDate(92, "DATA_VENCIMENTO_SEM_FORMATO"),
            b(100, 2),
            documentValue(102, 13),
            b(115, 2),
            cents(117, 13, statedDeductions, QStringLiteral("descontos")),
            b(130, 2),
            cents(132, 13, statedCharges, QStringLiteral("acréscimos")),
            paymentDate(145),
            b(153, 2),
            amountPaid(155, 13),
            b(168, 2),
            z(170, 13),
            alpha(183, 20, "SEQUENCIAL_ITEM_PAGAMENTO", Cut | Upper | Fold),
            b(203, 22),
            c(225, 1, "N"),
            b(226, 15)};
}

} // namespace

rtl::Currency statedCharges(const R &r)
{
    const rtl::Currency net = r.adjustment.charges() - r.adjustment.deductions();
    return net > rtl::Currency() ? net : rtl::Currency();
}

const Cnab240Table &fileHeader()
{
    static const Cnab240Table t(QStringLiteral("HSBC header de arquivo"), 240,
        join<R>({{bankCode(), c(4, 4, "0000"), c(8, 1, "0"), b(9, 9)},
                 companyAccount(),
                 {palpha(71, 1, "DIGITO_CONTA_HSBC", Upper), b(72, 1), name(73), palpha(103, 30, "BANCO", Cut | Upper | Fold),
                  b(133, 10)},
                 fileGeneration(),
                 {c(164, 3, "020"), c(167, 5, "01600"), c(172, 3, "CPG"), c(175, 3, "Y2K"), b(178, 63)}}));
    return t;
}

const Cnab240Table &lotHeader()
{
    static const Cnab240Table t(QStringLiteral("HSBC header de lote"), 240,
        join<R>({lotNumberAndType("1"),
                 {c(9, 1, "C"),
                  numOf(10, 2, [](const R &r) { return slipLot(r) ? QStringLiteral("01") : r.lot->finalidade; },
                        QStringLiteral("FINALIDADE_DOC")),
                  lotModality(),
                  c(14, 3, "020"),
                  b(17, 1)},
                 companyAccount(),
                 {palpha(71, 1, "DIGITO_CONTA_HSBC", Cut | Upper),
                  b(72, 1),
                  name(73),
                  b(103, 40),
                  palpha(143, 30, "ENDERECO", Cut | Upper | Fold),
                  b(173, 20),
                  palpha(193, 20, "CIDADE", Cut | Upper | Fold),
                  pnum(213, 5, "CEP"),
                  pnum(218, 3, "COMPLEMENTO_CEP"),
                  palpha(221, 2, "UF", Cut | Upper | Fold),
                  c(223, 1, "N"),
                  b(224, 17)}}));
    return t;
}

const Cnab240Table &segmentA()
{
    static const Cnab240Table t(QStringLiteral("HSBC segmento A"), 240,
        join<R>({detailPrefix("A"),
                 {c(15, 1, "0"), c(16, 2, "00"), alpha(18, 3, "CODIGO_COMPENSACAO", Cut | Upper | Fold),
                  num(21, 3, "CODIGO_BANCO_FORNECEDOR")},
                 payeeAccount(),
                 {alpha(44, 30, "RAZAO_SOCIAL_FAVORECIDO", Cut | Upper | Fold),
                  alpha(74, 16, "SEQUENCIAL_ITEM_PAGAMENTO", Trim),
                  b(90, 4),
                  dueDateNotPast(94),
                  alphaOf(102, 3, [](const R &) { return QStringLiteral("R$"); }, QStringLiteral("moeda")),
                  b(105, 17),
                  amountPaid(122, 13),
                  c(135, 1, "N"),
                  b(136, 94),
                  c(230, 1, "0"),
                  b(231, 10)}}));
    return t;
}

const Cnab240Table &segmentB()
{
    static const Cnab240Table t(QStringLiteral("HSBC segmento B"), 240,
        join<R>({detailPrefix("B"),
                 {b(15, 3),
                  personKindAt(18, "TIPO_PESSOA_FAVORECIDO"),
                  taxNumber(19, "CNPJ_FAVORECIDO"),
                  alpha(33, 30, "ENDERECO_FORNECEDOR", Fold | Cut | Upper),
                  b(63, 20),
                  alpha(83, 15, "BAIRRO_FORNECEDOR", Fold | Cut | Upper),
                  alpha(98, 20, "CIDADE_FORNECEDOR", Fold | Cut | Upper),
                  // The digits of the postal code, however it was typed.
                  payeePostalCode(118, Fill::Blanks),
                  alpha(126, 2, "UF_FORNECEDOR", Upper),
                  b(128, 113)}}));
    return t;
}

const Cnab240Table &segmentD()
{
    static const Cnab240Table t(QStringLiteral("HSBC segmento D"), 240,
        join<R>({detailPrefix("D"),
                 {b(15, 25),
                  taxNumber(40, "CNPJ_FAVORECIDO"),
                  num(54, 4, "CODIGO_PARAMETRO_PAG_INSS"),
                  // The month and year of competence, from the due date "DDMMYYYY".
                  numOf(58, 6, [](const R &r) { return r.item->text(QStringLiteral("DATA_VENCIMENTO")).mid(2, 6); },
                        QStringLiteral("DATA_VENCIMENTO")),
                  cents(64, 15, [](const R &r) { return r.paid - r.adjustment.charges(); }, QStringLiteral("valor do INSS")),
                  c(79, 15, "000000000000000"),
                  charges(94, 15),
                  b(109, 132)}}));
    return t;
}

const Cnab240Table &segmentJ(const R &r)
{
    static const Cnab240Table parts(QStringLiteral("HSBC segmento J"), 240,
        join<R>({detailPrefix("J"),
                 {c(15, 1, "0"),
                  c(16, 2, "00"),
                  num(18, 3, "CODIGO_BANCO_FORNECEDOR"),
                  c(21, 1, "9"),
                  num(22, 1, "DIGITO_CODIGO_BARRA", Cut),
                  num(23, 4, "FATOR_VENCIMENTO"),
                  itemCents(27, 10, "VALOR_DOCUMENTO"),
                  alpha(37, 25, "CAMPO_LIVRE", Fold | Upper)},
                 segmentJTail()}));
    static const Cnab240Table stored(QStringLiteral("HSBC segmento J (código do boleto)"), 240,
        join<R>({detailPrefix("J"), {c(15, 1, "0"), c(16, 2, "00"), storedSlipCodeField()}, segmentJTail()}));
    return storedSlipCode(*r.item).isEmpty() ? parts : stored;
}

const Cnab240Table &lotTrailer()
{
    static const Cnab240Table t(QStringLiteral("HSBC trailer de lote"), 240,
        join<R>({lotNumberAndType("5"),
                 {b(9, 9),
                  numOf(18, 6, [](const R &r) { return QString::number(qint64(r.lotRecords)); },
                        QStringLiteral("registros do lote")),
                  b(24, 3),
                  cents(27, 15, [](const R &r) { return r.lotAmount; }, QStringLiteral("total do lote")),
                  b(42, 1),
                  // The charges the lot's slips state; other lots leave it blank.
                  written(43, 15, Fill::Blanks,
                          [](const R &r, QString &out) {
                              if (!slipLot(r))
                                  return;
                              appendCents(out, r.lotCharges);
                              zeroFillInPlace(out, 15);
                          },
                          QStringLiteral("total de acréscimos")),
                  b(58, 183)}}));
    return t;
}

const Cnab240Table &fileTrailer()
{
    static const Cnab240Table t(QStringLiteral("HSBC trailer de arquivo"), 240,
                                join<R>({fileTrailerCounts(), {b(30, 211)}}));
    return t;
}

} // namespace quira::remittance::cnab240::hsbc

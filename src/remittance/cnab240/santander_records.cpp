// The records of Banco Santander's CNAB 240 file but its tax segments.

#include "src/remittance/cnab240/febraban_parts.h"
#include "src/remittance/cnab240/santander_fields.h"
#include "src/remittance/cnab240/santander_writer.h"

namespace quira::remittance::cnab240::santander {

using namespace febraban;
using namespace santander_fields;

namespace {

QString lotVersion(const R &r)
{
    const SantanderModality *m = santanderModality(r.modality());
    return m ? QString::fromLatin1(m->lotVersion) : QString();
}

// The table's launch form, or the lot's own.
QString launchForm(const R &r)
{
    const SantanderModality *m = santanderModality(r.modality());
    const QString form = m ? QString::fromLatin1(m->launchForm).trimmed() : QString();
    return form.isEmpty() ? r.modality() : form;
}

} // namespace

const Cnab240Table &fileHeader()
{
    static const Cnab240Table t(QStringLiteral("Santander header de arquivo"), 240,
        join<R>({{bankCode(), c(4, 4, "0000"), c(8, 1, "0"), b(9, 9)},
                 santander_fields::companyAccount(),
                 {alphaOf(103, 30, [](const R &) { return QStringLiteral("BANCO SANTANDER"); }, QStringLiteral("nome do banco")),
                  b(133, 10)},
                 fileGeneration(),
                 {c(164, 3, "060"), z(167, 5), b(172, 69)}}));
    return t;
}

const Cnab240Table &lotHeader()
{
    static const Cnab240Table t(QStringLiteral("Santander header de lote"), 240,
        join<R>({lotHeaderHead(numOf(14, 3, lotVersion, QStringLiteral("versão do lote")),
                               numOf(12, 2, launchForm, QStringLiteral("forma de lançamento"))),
                 santander_fields::companyAccount(),
                 companyAddress(),
                 {noPaymentFormIndicator([](const R &r) {
                      const SantanderModality *m = santanderModality(r.modality());
                      return !m || m->form == SantanderForm::Slip || m->form == SantanderForm::Oct;
                  }),
                  b(225, 16)}}));
    return t;
}

const Cnab240Table &segmentA()
{
    static const Cnab240Table t(QStringLiteral("Santander segmento A"), 240,
        join<R>({detailPrefix("A"),
                 {c(15, 1, "0"),
                  c(16, 2, "00"),
                  num(18, 3, "CODIGO_COMPENSACAO"),
                  num(21, 3, "CODIGO_BANCO_FORNECEDOR"),
                  num(24, 5, "CODIGO_AGENCIA_FORNECEDOR", Cut),
                  // The bank checks the agency by its digit, for a DOC or TED as for a credit.
                  alpha(29, 1, "DIGITO_AGENCIA_FORNECEDOR", Cut | Upper),
                  num(30, 12, "CONTA_CORRENTE", Cut),
                  payeeDigits(42),
                  alpha(44, 30, "RAZAO_SOCIAL_FAVORECIDO", Cut | Upper | Fold),
                  alpha(74, 20, "SEQUENCIAL_ITEM_PAGAMENTO", Trim),
                  itemDate(94, "DATA_PAGAMENTO_SEM_FORMATO"),
                  c(102, 3, "BRL"),
                  z(105, 15),
                  amountPaid(120),
                  num(135, 20, "NOSSO_NUMERO"),
                  z(155, 8),
                  amountPaid(163),
                  alpha(178, 40, "OBSERVACAO_PAGFOR", Cut | Upper | Fold),
                  // The DOC's purpose, as the modality screen keeps it; blanks without one.
                  alpha(218, 2, "COMP_TIPO_SERVICO", Trim | Upper),
                  b(220, 10),
                  c(230, 1, "0"),
                  b(231, 10)}}));
    return t;
}

const Cnab240Table &segmentB()
{
    static const Cnab240Table t(QStringLiteral("Santander segmento B"), 240,
        join<R>({detailPrefix("B"),
                 segmentBAddress(),
                 {itemDate(128, "DATA_VENCIMENTO_SEM_FORMATO"),
                  documentValue(136),
                  itemCents(151, 15, "ABATIMENTO"),
                  // A percentage discount is stated as the amount it takes off.
                  cents(166, 15, [](const R &r) { return fixedDiscount(*r.item); }, QStringLiteral("DESCONTO")),
                  itemCents(181, 15, "VALOR_MORA"),
                  itemCents(196, 15, "MULTA"),
                  written(211, 4, Fill::Blanks, [](const R &r, QString &out) { appendTimeDigits(out, r.now, false); },
                          QStringLiteral("hora de geração"), NeverLonger),
                  b(215, 11),
                  c(226, 4, "0183"),
                  c(230, 1, "0"),
                  b(231, 10)}}));
    return t;
}

const Cnab240Table &segmentI()
{
    static const Cnab240Table t(QStringLiteral("Santander segmento I"), 240,
        join<R>({detailPrefix("I"),
                 {c(15, 1, "0"),
                  c(16, 2, "00"),
                  b(18, 15),
                  palpha(33, 40, "RAZAO_SOCIAL_EMPRESA", Cut | Upper | Fold),
                  alphaOf(73, 40, [](const R &) { return QStringLiteral("OCT IDENTIFICADA"); },
                          QStringLiteral("identificação da OCT")),
                  amountPaid(113),
                  paymentDate(128),
                  itemKey(136),
                  companyIdentification(156),
                  // The agreement code is longer than its place: no OCT can go out.
                  pnum(176, 9, "CODIGO_CONVENIO_SANTANDER"),
                  b(185, 56)}}));
    return t;
}

const Cnab240Table &segmentJ()
{
    static const Cnab240Table t(QStringLiteral("Santander segmento J"), 240,
        join<R>({detailPrefix("J"),
                 {c(15, 1, "0"),
                  c(16, 2, "00"),
                  // The code as stored; a typed line gives its code.
                  numOf(18, 44,
                        [](const R &r) {
                            noteStoredSlipCodeFault(r);
                            const QString stored = storedSlipCode(*r.item);
                            return stored.isEmpty() ? r.item->text(QStringLiteral("CODIGO_BARRA_BOLETO")).left(44) : stored;
                        },
                        QStringLiteral("CODIGO_BARRA_BOLETO")),
                  alpha(62, 30, "RAZAO_SOCIAL_FAVORECIDO", Cut | Upper | Fold),
                  itemDate(92, "DATA_VENCIMENTO_SEM_FORMATO"),
                  documentValue(100),
                  cents(115, 15, [](const R &r) { return r.adjustment.deductions(); }, QStringLiteral("descontos")),
                  cents(130, 15, [](const R &r) { return r.adjustment.charges(); }, QStringLiteral("acréscimos")),
                  itemDate(145, "DATA_PAGAMENTO_SEM_FORMATO"),
                  amountPaid(153),
                  // The quantity of currency, which the lot trailer sums: none for reais.
                  z(168, 15),
                  itemKey(183),
                  companyIdentification(203),
                  // The currency: a number to the bank, here the bar code's own.
                  z(223, 2),
                  b(225, 16)}}));
    return t;
}

const Cnab240Table &segmentJ52()
{
    // The paying bank's own code leads this record.
    static const Cnab240Table t(QStringLiteral("Santander segmento J-52"), 240,
        join<R>({segmentJ52Head(c(16, 2, "00"), pnum(1, 3, "CODIGO_BANCO")), segmentJ52Drawer()}));
    return t;
}

const Cnab240Table &segmentO()
{
    static const Cnab240Table t(QStringLiteral("Santander segmento O"), 240,
        join<R>({detailPrefix("O"),
                 {c(15, 1, "0"),
                  c(16, 2, "00"),
                  num(18, 44, "CODIGO_BARRA_BOLETO", Cut),
                  alpha(62, 30, "NOME_CONTRIBUINTE", Cut | Upper | Fold),
                  itemDate(92, "DATA_VENCIMENTO_SEM_FORMATO"),
                  paymentDate(100),
                  amountPaid(108),
                  itemKey(123),
                  companyIdentification(143),
                  b(163, 78)}}));
    return t;
}

const Cnab240Table &lotTrailer()
{
    static const Cnab240Table t(QStringLiteral("Santander trailer de lote"), 240, febraban::lotTrailer());
    return t;
}

const Cnab240Table &fileTrailer()
{
    static const Cnab240Table t(QStringLiteral("Santander trailer de arquivo"), 240,
                                join<R>({fileTrailerCounts(), {z(30, 6), b(36, 205)}}));
    return t;
}

} // namespace quira::remittance::cnab240::santander

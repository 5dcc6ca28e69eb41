// The records of Banco Santander's CNAB 240 file but its tax segments.

#include "src/remittance/cnab240/febraban_parts.h"
#include "src/remittance/cnab240/santander_fields.h"
#include "src/remittance/cnab240/santander_writer.h"

namespace quira::remittance::cnab240::santander {

using namespace febraban;
using namespace santander_fields;

namespace {

// Gives the version the modality's table row holds, or an empty string when santanderModality
// finds no row, so the null test must come before the read.
QString lotVersion(const R &r)
{
    const SantanderModality *m = santanderModality(r.modality());
    return m ? QString::fromLatin1(m->lotVersion) : QString();
}

// The table's launch form, or the lot's own.
QString launchForm(const R &r)
{
    const SantanderModality *m = santanderModality(r.modality());
    // Trimming makes an entry of blanks count as no entry. With a launchForm of two blanks, or no
    // row at all, a lot of modality "03" states 03 itself.
    const QString form = m ? QString::fromLatin1(m->launchForm).trimmed() : QString();
    return form.isEmpty() ? r.modality() : form;
}

} // namespace

// The table is built once, on the first call, and the same object serves every later record.
// Whatever varies by run, lot or item must therefore be read from `r` inside a field's function,
// never worked out while the table is built. The groups follow one another by position:
// companyAccount ends at 102, and fileGeneration has to fill 143-163, since the next constant
// starts at 164.
const Cnab240Table &fileHeader()
{
    static const Cnab240Table t("Santander header de arquivo", 240,
        join<R>({{bankCode(), F::constant(4, 7, "0000"), F::constant(8, 8, "0"), F::blanks(9, 17)},
                 santander_fields::companyAccount(),
                 {F::text(103, 132, [](const R &) { return QStringLiteral("BANCO SANTANDER"); }, "nome do banco"),
                  F::blanks(133, 142)},
                 fileGeneration(),
                 {F::constant(164, 166, "060"), F::zeros(167, 171), F::blanks(172, 240)}}));
    return t;
}

namespace {
// Tells noPaymentFormIndicator which lots it concerns. A modality with no table row counts as one
// of them, and testing `!m` first keeps the later reads off a null pointer.
bool slipOrOctLot(const R &r)
{
    const SantanderModality *m = santanderModality(r.modality());
    return !m || m->form == SantanderForm::Slip || m->form == SantanderForm::Oct;
}
} // namespace

// Version and launch form are handed to lotHeaderHead as functions, so they are looked up anew for
// the lot being written. After the company's account ends at 102, the address and the indicator
// together must reach 224.
const Cnab240Table &lotHeader()
{
    static const Cnab240Table t("Santander header de lote", 240,
        join<R>({lotHeaderHead(F::number(14, 16, lotVersion, "versão do lote"),
                               F::number(12, 13, launchForm, "forma de lançamento")),
                 santander_fields::companyAccount(),
                 companyAddress(),
                 {noPaymentFormIndicator<slipOrOctLot>(),
                  F::blanks(225, 240)}}));
    return t;
}

// The paid amount stands twice, at 120-134 and 163-177, both from `r.paid`, so the two cannot
// differ. payeeDigits has two places, 42-43, before the name. The item's key is written here with
// flags of its own, not through itemKey, so a change to that helper does not reach this segment.
const Cnab240Table &segmentA()
{
    static const Cnab240Table t("Santander segmento A", 240,
        join<R>({detailPrefix("A"),
                 {F::constant(15, 15, "0"),
                  F::constant(16, 17, "00"),
                  F::itemNumber<"CODIGO_COMPENSACAO">(18, 20),
                  F::itemNumber<"CODIGO_BANCO_FORNECEDOR">(21, 23),
                  F::itemNumber<"CODIGO_AGENCIA_FORNECEDOR">(24, 28, Cut),
                  // The bank checks the agency by its digit, for a DOC or TED as for a credit.
                  F::itemText<"DIGITO_AGENCIA_FORNECEDOR">(29, 29, Cut | Upper),
                  F::itemNumber<"CONTA_CORRENTE">(30, 41, Cut),
                  payeeDigits(42),
                  F::itemText<"RAZAO_SOCIAL_FAVORECIDO">(44, 73, Cut | Upper | Fold),
                  F::itemText<"SEQUENCIAL_ITEM_PAGAMENTO">(74, 93, Trim),
                  itemDate<"DATA_PAGAMENTO_SEM_FORMATO">(94),
                  F::constant(102, 104, "BRL"),
                  F::zeros(105, 119),
                  amountPaid(120),
                  F::itemNumber<"NOSSO_NUMERO">(135, 154),
                  F::zeros(155, 162),
                  amountPaid(163),
                  F::itemText<"OBSERVACAO_PAGFOR">(178, 217, Cut | Upper | Fold),
                  // The DOC's purpose, as the modality screen keeps it; blanks without one.
                  F::itemText<"COMP_TIPO_SERVICO">(218, 219, Trim | Upper),
                  F::blanks(220, 229),
                  F::constant(230, 230, "0"),
                  F::blanks(231, 240)}}));
    return t;
}

// The rebate, late interest and fine come straight from the item's columns, while segment J takes
// its sums from `r.adjustment`. The address group must end at 127, where the due date follows; an
// item without that date is noted as refused during the check.
const Cnab240Table &segmentB()
{
    static const Cnab240Table t("Santander segmento B", 240,
        join<R>({detailPrefix("B"),
                 segmentBAddress(),
                 {itemDate<"DATA_VENCIMENTO_SEM_FORMATO">(128),
                  documentValue(136),
                  F::itemCents<"ABATIMENTO">(151, 165),
                  // A percentage discount is stated as the amount it takes off.
                  F::amount(166, 180,
                            [](const R &r, QString &out) { appendCents(out, fixedDiscount(*r.item)); },
                            "DESCONTO"),
                  F::itemCents<"VALOR_MORA">(181, 195),
                  F::itemCents<"MULTA">(196, 210),
                  F::text(211, 214,
                          [](const R &r, QString &out) { appendTimeDigits(out, r.now, false); },
                          "hora de geração",
                          NeverLonger),
                  F::blanks(215, 225),
                  F::constant(226, 229, "0183"),
                  F::constant(230, 230, "0"),
                  F::blanks(231, 240)}}));
    return t;
}

// The date at 128 is the batch's, from `r.paymentDate`, and not the item's own as in segments A
// and J, so no missing item date is noted here.
const Cnab240Table &segmentI()
{
    static const Cnab240Table t("Santander segmento I", 240,
        join<R>({detailPrefix("I"),
                 {F::constant(15, 15, "0"),
                  F::constant(16, 17, "00"),
                  F::blanks(18, 32),
                  F::accountText<"RAZAO_SOCIAL_EMPRESA">(33, 72, Cut | Upper | Fold),
                  F::text(73, 112,
                          [](const R &) { return QStringLiteral("OCT IDENTIFICADA"); },
                          "identificação da OCT"),
                  amountPaid(113),
                  paymentDate(128),
                  itemKey(136),
                  companyIdentification(156),
                  // The agreement code is longer than its place: no OCT can go out.
                  F::accountNumber<"CODIGO_CONVENIO_SANTANDER">(176, 184),
                  F::blanks(185, 240)}}));
    return t;
}

// The four amounts must agree: document value less deductions plus charges is the amount paid.
// With 100.00 at 100-114, 5.00 at 115-129 and 10.00 at 130-144, the amount at 153-167 is 105.00.
const Cnab240Table &segmentJ()
{
    static const Cnab240Table t("Santander segmento J", 240,
        join<R>({detailPrefix("J"),
                 {F::constant(15, 15, "0"),
                  F::constant(16, 17, "00"),
                  // The code as stored; a typed line gives its code.
                  F::number(18, 61,
                            [](const R &r) {
                                const QString stored = storedSlipCode(*r.item);
                                // Positions 18-61 hold 44 characters, hence the cut of the
                                // fallback column, used when storedSlipCode gives nothing. A
                                // shorter text passes through unchanged and is left to the check
                                // below.
                                QString code =
                                    stored.isEmpty() ? r.item->text(QStringLiteral("CODIGO_BARRA_BOLETO")).left(44) : stored;
                                // Runs after the fallback so that the code judged is the very one
                                // written. It notes faults while the item is being checked; when
                                // the record is written for real, `r.refusals` is null and the
                                // call does nothing.
                                noteSlipCodeFaults(r, code);
                                return code;
                            },
                            "CODIGO_BARRA_BOLETO"),
                  F::itemText<"RAZAO_SOCIAL_FAVORECIDO">(62, 91, Cut | Upper | Fold),
                  itemDate<"DATA_VENCIMENTO_SEM_FORMATO">(92),
                  documentValue(100),
                  F::cents<deductionsAmount>(115, 129, "descontos"),
                  F::cents<chargesAmount>(130, 144, "acréscimos"),
                  itemDate<"DATA_PAGAMENTO_SEM_FORMATO">(145),
                  amountPaid(153),
                  // The quantity of currency, which the lot trailer sums: none for reais.
                  F::zeros(168, 182),
                  itemKey(183),
                  companyIdentification(203),
                  // The currency: a number to the bank, here the bar code's own.
                  F::zeros(223, 224),
                  F::blanks(225, 240)}}));
    return t;
}

// The field passed for 1-3 takes the place of bankCode(), so the bank is read from the account's
// column here and from `r.bank` in the other details.
const Cnab240Table &segmentJ52()
{
    // The paying bank's own code leads this record.
    static const Cnab240Table t("Santander segmento J-52", 240,
        join<R>({segmentJ52Head(F::constant(16, 17, "00"), F::accountNumber<"CODIGO_BANCO">(1, 3)),
                 segmentJ52Drawer()}));
    return t;
}

// Two dates of different origin stand side by side: the due date is the item's and is noted when
// missing, the payment date at 100-107 is the batch's.
const Cnab240Table &segmentO()
{
    static const Cnab240Table t("Santander segmento O", 240,
        join<R>({detailPrefix("O"),
                 {F::constant(15, 15, "0"),
                  F::constant(16, 17, "00"),
                  F::itemNumber<"CODIGO_BARRA_BOLETO">(18, 61, Cut),
                  F::itemText<"NOME_CONTRIBUINTE">(62, 91, Cut | Upper | Fold),
                  itemDate<"DATA_VENCIMENTO_SEM_FORMATO">(92),
                  paymentDate(100),
                  amountPaid(108),
                  itemKey(123),
                  companyIdentification(143),
                  F::blanks(163, 240)}}));
    return t;
}

// The namespace must stay on the inner call: a bare lotTrailer() would name this very function,
// which returns a table and not the list of fields wanted here.
const Cnab240Table &lotTrailer()
{
    static const Cnab240Table t("Santander trailer de lote", 240, febraban::lotTrailer());
    return t;
}

// The counts group has to cover 1-29, because the zeros begin at 30.
const Cnab240Table &fileTrailer()
{
    static const Cnab240Table t("Santander trailer de arquivo", 240,
                                join<R>({fileTrailerCounts(), {F::zeros(30, 35), F::blanks(36, 240)}}));
    return t;
}

} // namespace quira::remittance::cnab240::santander

// The records of Banco do Brasil's CNAB 240 file.

#include "src/remittance/cnab240/brasil_writer.h"
#include "src/remittance/cnab240/febraban_parts.h"

namespace quira::remittance::cnab240::brasil {

using namespace febraban;

namespace {

// The agreement code, then the payment product "0126".
Field agreement()
{
    // Cutting and zero-filling the code to exactly nine characters keeps the product at 42-45
    // whatever the length of the code. An agreement of 123456789 gives "1234567890126", 13 of the
    // field's 20 places.
    return F::text(33, 52,
                   [](const R &r) {
                       return CompletaZeros(r.parameter->text(QStringLiteral("CODIGO_CONVENIO_PAGAMENTO")).left(9), 9)
                           + QStringLiteral("0126");
                   },
                   "CODIGO_CONVENIO_PAGAMENTO");
}

// Takes the 20 places from s on: 183-202 in segment J, 123-142 in segment O and 18-37 in segment
// N. Segment A states the same column with Trim instead of these flags.
Field itemKey(int s) { return F::itemText<"SEQUENCIAL_ITEM_PAGAMENTO">(s, s + 19, Cut | Upper | Fold); }

// Covers the record up to position 20, so the payee's account fields that follow must start at 21.
// The clearing code is worked out from the row itself, not from the lot.
std::vector<Field> segmentAHead()
{
    return join<R>({detailPrefix("A"),
                    {F::constant(15, 15, "0"),
                     F::constant(16, 17, "00"),
                     F::number(18, 20, [](const R &r) { return brasilClearingCode(*r.item); }, "câmara")}});
}

// Both forms of segment A end alike; they differ only in positions 21-43, which segmentA puts
// between the head and this tail.
std::vector<Field> segmentATail()
{
    return join<R>({segmentACredit(F::itemText<"SEQUENCIAL_ITEM_PAGAMENTO">(74, 93, Trim)),
                    {F::blanks(178, 217), F::blanks(218, 229), F::constant(230, 230, "0"), F::blanks(231, 240)}});
}

} // namespace

const Cnab240Table &fileHeader()
{
    // Built on the first call and kept for the life of the program, like the other tables here.
    // The table must hold nothing of a particular row or run: values come in through the R each
    // field function is given.
    static const Cnab240Table t("Banco do Brasil header de arquivo", 240,
        febraban::fileHeader({agreement(),
                              F::text(103, 132,
                                      [](const R &) { return QStringLiteral("BANCO DO BRASIL"); },
                                      "nome do banco"),
                              F::constant(164, 166, "030"),
                              F::constant(167, 171, "00000"),
                              {F::blanks(172, 191),
                               F::blanks(192, 211),
                               F::blanks(212, 222),
                               F::blanks(223, 225),
                               F::constant(226, 228, "000"),
                               F::blanks(229, 230),
                               F::blanks(231, 240)}}));
    return t;
}

namespace {
// A named function because it is passed as a template argument. A launch form that brasilForm
// doesn't know compares unequal to Slip, so it counts as no slip lot.
bool slipLot(const R &r) { return brasilForm(r.modality()) == BrasilForm::Slip; }
} // namespace

const Cnab240Table &lotHeader()
{
    // The layout version is "020" for every lot, whatever its launch form.
    static const Cnab240Table t("Banco do Brasil header de lote", 240,
        febraban::lotHeader(F::constant(14, 16, "020"), agreement(),
                            {noPaymentFormIndicator<slipLot>(),
                             F::blanks(225, 240)}));
    return t;
}

const Cnab240Table &segmentA(const QString &modality)
{
    static const Cnab240Table credit("Banco do Brasil segmento A", 240,
        join<R>({segmentAHead(),
                 {F::itemNumber<"CODIGO_BANCO_FORNECEDOR">(21, 23),
                  F::itemNumber<"CODIGO_AGENCIA_FORNECEDOR">(24, 28),
                  // The agency's digit goes with a DOC or TED (03) too: the bank reads it there.
                  F::itemText<"DIGITO_AGENCIA_FORNECEDOR">(29, 29, Cut),
                  F::itemNumber<"CONTA_CORRENTE">(30, 41),
                  payeeDigits(42)},
                 segmentATail()}));
    // A payment order at the payee's disposal goes to no account: the bank, agency and
    // account numbers are zeros, their digits blanks.
    static const Cnab240Table order("Banco do Brasil segmento A (OP à disposição)", 240,
        join<R>({segmentAHead(),
                 {F::zeros(21, 23), F::zeros(24, 28), F::blanks(29, 29), F::zeros(30, 41), F::blanks(42, 43)},
                 segmentATail()}));
    // Form 10 alone takes the order table; the other credit forms share the one with the payee's
    // account.
    return modality == QLatin1String("10") ? order : credit;
}

const Cnab240Table &segmentB()
{
    // One table serves all credit forms, the payment order included, so segmentB takes no launch
    // form.
    static const Cnab240Table t("Banco do Brasil segmento B", 240,
        join<R>({detailPrefix("B"), segmentBPayee(), segmentBTail()}));
    return t;
}

const Cnab240Table &segmentJ()
{
    // The bar code field and the due date at 92 are given the same column. Changing it in one
    // place only would let the two parts of the record draw on different dates.
    static const Cnab240Table t("Banco do Brasil segmento J", 240,
        join<R>({detailPrefix("J"),
                 {F::constant(15, 15, "0"),
                  F::constant(16, 17, "00"),
                  slipBarCodeField<"DATA_VENCIMENTO_SEM_FORMATO">()},
                 segmentJTail(itemDate<"DATA_VENCIMENTO_SEM_FORMATO">(92),
                              itemKey(183),
                              F::itemText<"NOSSO_NUMERO">(203, 222, Cut))}));
    return t;
}

const Cnab240Table &segmentJ52()
{
    // Goes right after segment J for both slip forms, 30 and 31, with the same fields for each.
    static const Cnab240Table t("Banco do Brasil segmento J-52", 240,
        join<R>({segmentJ52Head(F::constant(16, 17, "00")), segmentJ52Drawer()}));
    return t;
}

const Cnab240Table &segmentO()
{
    // The title's due date and the batch's payment date, not the bill's own.
    static const Cnab240Table t("Banco do Brasil segmento O", 240,
        febraban::segmentO(itemKey(123), itemDate<"DATA_VENCIMENTO_SEM_FORMATO">(92), paymentDate(100)));
    return t;
}

const Cnab240Table &segmentW()
{
    // BrasilWriter adds this record after segment O, and only for a bill marked as FGTS.
    static const Cnab240Table t("Banco do Brasil segmento W", 240, GeraSegmentoW(SegmentWForm::Bank));
    return t;
}

const Cnab240Table &segmentN(const QString &modality)
{
    // A single object holds the tables of the tax forms, and its of() picks the one for the launch
    // form. It is static because the function returns a reference to a table, which must outlive
    // the call. The item's key goes to 18-37 and the revenue code, as a number cut to its six
    // places, to 111-116.
    static const TaxSegments tables(QStringLiteral("Banco do Brasil"), itemKey(18),
                                    F::itemNumber<"CODIGO_RECEITA_TRIBUTO">(111, 116, Cut));
    return tables.of(modality);
}

const Cnab240Table &lotTrailer()
{
    // Nothing in either trailer is particular to this bank, so the shared FEBRABAN fields are used
    // without arguments.
    static const Cnab240Table t("Banco do Brasil trailer de lote", 240, febraban::lotTrailer());
    return t;
}

const Cnab240Table &fileTrailer()
{
    static const Cnab240Table t("Banco do Brasil trailer de arquivo", 240, febraban::fileTrailer());
    return t;
}

} // namespace quira::remittance::cnab240::brasil

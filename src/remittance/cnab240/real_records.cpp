// The records of Banco Real's CNAB 240 file.

#include "src/remittance/cnab240/febraban_parts.h"
#include "src/remittance/cnab240/tax_values.h"
#include "src/remittance/cnab240/real_writer.h"

namespace quira::remittance::cnab240::real {

using namespace febraban;

namespace {

// The agency, the account and "PG".
Field agreement()
{
    return F::text(33, 52,
                   [](const R &r) {
                       // Each part is cut before it is padded, which keeps "PG" in the same place:
                       // agency 123 and account 45678 give "01230045678PG", thirteen characters of
                       // the twenty.
                       return CompletaZeros(r.parameter->text(QStringLiteral("CODIGO_AGENCIA")).left(4), 4)
                           + CompletaZeros(r.parameter->text(QStringLiteral("NUMERO_CONTA")).left(7), 7)
                           + QStringLiteral("PG");
                   },
                   "código do convênio");
}

// The item's number takes twenty positions wherever a segment places it: 18-37 in N, 123-142 in O,
// 183-202 in J.
Field itemKey(int s) { return F::itemText<"SEQUENCIAL_ITEM_PAGAMENTO">(s, s + 19, Cut | Upper | Fold); }

Field taxCode(records::Kind kind)
{
    // Made as a text field, then given the kind the caller asks for. Each tax block opens with it,
    // so the blocks' own fields start at 135.
    Field f = F::text(133, 134, [](const R &r) { return r.modality(); }, "MODALIDADE_PAGAMENTO", Cut);
    f.shape.kind = kind;
    return f;
}

// The tax's own positions (133-230), by the lot's tax.
std::vector<Field> taxBlock(RealForm form)
{
    // Whatever the form, the block has to fill 133-230 without a gap, because segmentNTable goes
    // on at 231. The forms share few borders, so a field that changes width moves the ones after
    // it and the closing blanks of its own block.
    switch (form) {
    case RealForm::Gps:
        return {taxCode(records::Kind::Alphanumeric),
                F::itemNumber<"EXERCICIO">(135, 140, Cut),
                tax::cents<tax::gpsInss>(141, 155, "valor do INSS"),
                tax::cents<tax::others>(156, 170, "outras entidades"),
                tax::cents<tax::gpsUpdate>(171, 185, "atualização monetária"),
                F::blanks(186, 230)};
    // The percentage at 158-164 is worked out from tax::principal, the same value that 165-179
    // states, so the two fields cannot disagree.
    case RealForm::DarfSimples:
        return {taxCode(records::Kind::Alphanumeric),
                tax::simplesPeriod(135),
                F::itemCents<"VALOR_RECEITA_BRUTA_ACUMULADA">(143, 157),
                F::number(158, 164, [](const R &r) { return revenueShare(r, tax::principal(r)); },
                          "percentual sobre a receita bruta"),
                tax::cents<tax::principal>(165, 179, "valor principal"),
                tax::cents<tax::fine>(180, 194, "MULTA"),
                tax::cents<tax::interest>(195, 209, "VALOR_MORA"),
                F::blanks(210, 230)};
    // Interest comes before the fine, unlike in the DARF blocks. These last two amounts are
    // fourteen positions wide where the principal has fifteen, which leaves the single blank at
    // 230.
    case RealForm::Gare:
        return {taxCode(records::Kind::Alphanumeric),
                itemDate<"DATA_VENCIMENTO_SEM_FORMATO">(135),
                F::itemNumber<"INSCRICAO_ESTADUAL_TRIBUTO">(143, 154, Digits | Fold | Cut),
                F::itemNumber<"CODIGO_DIVIDA_ATIVA">(155, 167, Digits | Fold | Cut),
                F::itemNumber<"EXERCICIO">(168, 173, Cut),
                F::itemNumber<"NUMERO_PARCELA_NOTIFICACAO">(174, 186, Digits | Fold | Cut),
                tax::cents<tax::principal>(187, 201, "valor da receita"),
                tax::cents<tax::interest>(202, 215, "VALOR_MORA"),
                tax::cents<tax::fine>(216, 229, "MULTA"),
                F::blanks(230, 230)};
    // The block states no amounts, just the vehicle and the instalment. It serves more than one
    // modality, and the flag at 163 tells them apart: "1" for modality 26, an empty text for the
    // others.
    case RealForm::Vehicle:
        return {taxCode(records::Kind::Alphanumeric),
                F::itemNumber<"EXERCICIO">(135, 138, Cut),
                renavam(139),
                F::itemText<"UNIDADE_FEDERATIVA">(148, 149, Cut | Upper),
                F::itemNumber<"CODIGO_MUNICIPIO">(150, 154, Digits | Fold | Cut),
                vehiclePlate(155),
                F::itemText<"NUMERO_PARCELA_NOTIFICACAO">(162, 162, Cut),
                F::text(163, 163,
                        [](const R &r) {
                            return r.modality() == QLatin1String("26") ? QStringLiteral("1") : QString();
                        },
                        "retirada do CRLV"),
                F::blanks(164, 230)};
    // The DARF block below is also what a form without a case of its own gets, the same choice
    // segmentN makes.
    default:
        break;
    }
    return {taxCode(records::Kind::Alphanumeric),
            tax::period(135),
            F::itemNumber<"NUMERO_REFERENCIA_TRIBUTO">(143, 159, Cut),
            tax::cents<tax::principal>(160, 174, "valor principal"),
            tax::cents<tax::fine>(175, 189, "MULTA"),
            tax::cents<tax::interest>(190, 204, "VALOR_MORA"),
            itemDate<"DATA_VENCIMENTO_SEM_FORMATO">(205),
            F::blanks(213, 230)};
}

// The tables share the head, the contributor and the last ten blanks; the form changes 133-230 and
// nothing else. The tax name goes into the table's title.
Cnab240Table segmentNTable(const char *tax, RealForm form)
{
    return Cnab240Table(QStringLiteral("Real segmento N (%1)").arg(QString::fromLatin1(tax)), 240,
                        join<R>({segmentNHead(itemKey(18)),
                                 segmentNContributor(F::itemText<"CODIGO_RECEITA_TRIBUTO">(111, 116, Cut)),
                                 taxBlock(form),
                                 {F::blanks(231, 240)}}));
}

} // namespace

// The febraban:: in the call is needed despite the using directive: a plain fileHeader here names
// this function, which hides the shared one. The same holds for lotHeader, segmentO and the
// trailers.
const Cnab240Table &fileHeader()
{
    static const Cnab240Table t("Real header de arquivo", 240,
        febraban::fileHeader({agreement(),
                              F::text(103, 132,
                                      [](const R &) { return QStringLiteral("ABN AMRO REAL S.A."); },
                                      "nome do banco"),
                              F::constant(164, 166, "040"),
                              F::constant(167, 171, "00000"),
                              {F::blanks(172, 191), F::blanks(192, 211), F::blanks(212, 240)}}));
    return t;
}

namespace {
// A named function because noPaymentFormIndicator takes it as a template argument.
bool slipLot(const R &r) { return realForm(r.modality()) == RealForm::Slip; }
} // namespace

// The table is built once and serves every lot, so what differs between lots, the version and the
// payment form indicator, is worked out from the record each time a header is filled.
const Cnab240Table &lotHeader()
{
    static const Cnab240Table t("Real header de lote", 240,
        febraban::lotHeader(F::number(14, 16,
                                      [](const R &r) { return realLotVersion(r.modality()); },
                                      "versão do lote"),
                            agreement(),
                            {noPaymentFormIndicator<slipLot>(),
                             F::blanks(225, 230), F::blanks(231, 240)}));
    return t;
}

// Numeric places without a value, such as 105-119 and 155-177, are filled with zeros, and the text
// places with blanks. The amount paid is stated once, at 120.
const Cnab240Table &segmentA()
{
    static const Cnab240Table t("Real segmento A", 240,
        join<R>({detailPrefix("A"),
                 {F::constant(15, 15, "0"),
                  F::constant(16, 17, "00"),
                  F::itemNumber<"CODIGO_COMPENSACAO">(18, 20, Cut)},
                 payeeAccount(),
                 {F::itemText<"RAZAO_SOCIAL_FAVORECIDO">(44, 73, Cut | Upper | Fold),
                  F::itemText<"SEQUENCIAL_ITEM_PAGAMENTO">(74, 93, Trim),
                  dueDateNotPast(94),
                  F::constant(102, 104, "BRL"),
                  F::zeros(105, 119),
                  amountPaid(120),
                  F::blanks(135, 154),
                  F::zeros(155, 162),
                  F::zeros(163, 177),
                  F::blanks(178, 217),
                  F::blanks(218, 219),
                  F::blanks(220, 229),
                  F::constant(230, 230, "0"),
                  F::blanks(231, 240)}}));
    return t;
}

// The discounts at 166 come from the record's worked-out deductions, while the rebate, interest
// and fine around them are read straight from the item's columns. Each of the four takes fifteen
// positions, from 151 to 210.
const Cnab240Table &segmentB()
{
    static const Cnab240Table t("Real segmento B", 240,
        join<R>({detailPrefix("B"),
                 segmentBAddress(),
                 {F::zeros(128, 135),
                  F::zeros(136, 150),
                  F::itemCents<"ABATIMENTO">(151, 165),
                  F::cents<deductionsAmount>(166, 180, "descontos"),
                  F::itemCents<"VALOR_MORA">(181, 195),
                  F::itemCents<"MULTA">(196, 210)},
                 segmentBNotice()}));
    return t;
}

// The due date column is used twice: by the bar code field and again as the date at 92. The item's
// number at 183 and the bank's own number at 203 follow in the tail.
const Cnab240Table &segmentJ()
{
    // The currency is the bar code's (its fourth digit); the file states no code of its
    // own, and the bank reads the field as a number.
    static const Cnab240Table t("Real segmento J", 240,
        join<R>({detailPrefix("J"),
                 {F::constant(15, 15, "0"),
                  F::constant(16, 17, "00"),
                  slipBarCodeField<"DATA_VENCIMENTO_SEM_FORMATO">()},
                 segmentJTail(itemDate<"DATA_VENCIMENTO_SEM_FORMATO">(92),
                              itemKey(183),
                              F::itemText<"NOSSO_NUMERO">(203, 222, Cut),
                              F::zeros(223, 224))}));
    return t;
}

// The due date at 92 and the payment date at 100 stand side by side, eight positions each;
// swapping the two arguments' positions would make the dates trade places.
const Cnab240Table &segmentO()
{
    static const Cnab240Table t("Real segmento O", 240,
        febraban::segmentO(itemKey(123), itemDate<"DATA_VENCIMENTO_SEM_FORMATO">(92), paymentDate(100)));
    return t;
}

const Cnab240Table &segmentW()
{
    static const Cnab240Table t("Real segmento W", 240, GeraSegmentoW(SegmentWForm::Bank));
    return t;
}

// The first call builds all five tables, whichever form it asks for, and later calls return the
// same ones. A new form needs a case here and one in taxBlock; with the second alone it would
// still be written as a DARF.
const Cnab240Table &segmentN(RealForm form)
{
    static const Cnab240Table darf = segmentNTable("DARF", RealForm::Darf);
    static const Cnab240Table gps = segmentNTable("GPS", RealForm::Gps);
    static const Cnab240Table simples = segmentNTable("DARF Simples", RealForm::DarfSimples);
    static const Cnab240Table gare = segmentNTable("GARE-SP", RealForm::Gare);
    static const Cnab240Table vehicle = segmentNTable("IPVA, licenciamento e DPVAT", RealForm::Vehicle);
    switch (form) {
    case RealForm::Gps: return gps;
    case RealForm::DarfSimples: return simples;
    case RealForm::Gare: return gare;
    case RealForm::Vehicle: return vehicle;
    default: return darf;
    }
}

const Cnab240Table &lotTrailer()
{
    static const Cnab240Table t("Real trailer de lote", 240, febraban::lotTrailer());
    return t;
}

const Cnab240Table &fileTrailer()
{
    static const Cnab240Table t("Real trailer de arquivo", 240, febraban::fileTrailer());
    return t;
}

} // namespace quira::remittance::cnab240::real

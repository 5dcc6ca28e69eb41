// Santander's segment N: the common part and the variants of Santander's manual, by the
// lot's launch form: N1 GPS, N2 DARF, N4 GARE-SP, N5 IPVA, N6 DPVAT and N7 licensing, and
// the DARF Simples as FEBRABAN's N3 lays it out.

#include "src/remittance/cnab240/febraban_parts.h"
#include "src/remittance/cnab240/santander_fields.h"
#include "src/remittance/cnab240/santander_writer.h"
#include "src/remittance/cnab240/tax_values.h"

namespace quira::remittance::cnab240::santander {

using namespace santander_fields;

namespace {

// Turns a lot's launch form into the 240-column table its tax items are written by. segmentN asks
// variantOf for the layout and returns one of six tables, which variantTable has joined from three
// stretches: columns 1-110 from common, 111-230 from variantFields and 231-240 blank. A variant
// must therefore fill 111-230 with no gap or overlap. The tables are shared by all calls, so
// nothing of one lot or item may be kept in them; the field functions read it from the row.
enum class Variant { N1, N2, N3, N5, Vehicle, Licensing };

// 16 has no test here: it and a code not named below both end as N2, so a tax form added to the
// writer's table is laid out as a DARF until it gets a case.
Variant variantOf(const QString &modality)
{
    if (modality == QLatin1String("17"))
        return Variant::N1;
    if (modality == QLatin1String("18"))
        return Variant::N3;
    if (isOneOf(modality, {"22", "23", "24"}))
        return Variant::N5;
    if (modality == QLatin1String("26"))
        return Variant::Licensing;
    if (isOneOf(modality, {"25", "27"}))
        return Variant::Vehicle;
    return Variant::N2;
}

std::vector<Field> common()
{
    // The variants start at 111, so this part has to end at 110; a field widened here would run
    // into the contributor of each of them.
    return join<R>({detailPrefix("N"),
                    {F::constant(15, 15, "0"),
                     F::constant(16, 17, "00"),
                     itemKey(18),
                     companyIdentification(38),
                     F::itemText<"NOME_CONTRIBUINTE">(58, 87, Cut | Upper | Fold),
                     paymentDate(88),
                     amountPaid(96)}});
}

// The revenue code, zero-filled as the bank reads it (N001: zeros for the vehicles, paid
// by their RENAVAM), and the contributor (111-132) in Santander's table, where 1 is a CPF
// and 2 a CNPJ; the pages of Santander store the CNPJ as 2.
std::vector<Field> contributor(bool vehicle = false)
{
    // The bank's codes and the stored ones are the same table here, so a stored 1 or 2 is kept
    // unless the number's length says otherwise: 14 digits stored as 1 give 2, and 11 digits
    // stored as 2 give 1.
    return {vehicle ? F::zeros(111, 116) : F::itemNumber<"CODIGO_RECEITA_TRIBUTO">(111, 116, Digits | Cut),
            tax::contributorKind<tax::kCpfFirstCodes, tax::kCpfFirstCodes>(117, 118),
            F::itemNumber<"ID_CONTRIBUINTE">(119, 132, Digits | Cut)};
}

std::vector<Field> variantFields(Variant variant)
{
    switch (variant) {
    case Variant::N1:
        // The INSS is what is left of the total. With 1000.00 paid, 100.00 for other entities,
        // 20.00 of update, 30.00 of fine and 50.00 of arrears and expenses, 171-185 takes 100.00
        // and 141-155 takes 800.00.
        return join<R>({contributor(),
                        {F::constant(133, 134, "17"),
                         F::itemNumber<"EXERCICIO">(135, 140, Cut),
                         tax::cents<tax::gpsInss>(141, 155, "valor do INSS"),
                         tax::cents<tax::others>(156, 170, "outras entidades"),
                         tax::cents<tax::gpsUpdate>(171, 185, "atualização monetária"),
                         F::blanks(186, 230)}});
    case Variant::N2:
        // The 16 is written whatever code led here. The period fills 135-142; when the exercise is
        // no valid DDMMAAAA date, a refusal is noted if the row collects them, and zeros take its
        // place.
        return join<R>({contributor(),
                        {F::constant(133, 134, "16"),
                         tax::period(135),
                         F::itemNumber<"NUMERO_REFERENCIA_TRIBUTO">(143, 159, Cut),
                         tax::cents<tax::principal>(160, 174, "valor principal"),
                         tax::cents<tax::fine>(175, 189, "MULTA"),
                         tax::cents<tax::interest>(190, 204, "VALOR_MORA"),
                         itemDate<"DATA_VENCIMENTO_SEM_FORMATO">(205),
                         F::blanks(213, 230)}});
    case Variant::N3:
        // A period that is no full date is not refused here: 032024 goes as its digits. The share
        // at 158 is worked out from the same principal that 165-179 states, so the two have to
        // change together.
        return join<R>({contributor(),
                        {F::constant(133, 134, "18"),
                         tax::simplesPeriod(135),
                         F::itemCents<"VALOR_RECEITA_BRUTA_ACUMULADA">(143, 157),
                         F::number(158, 164,
                                   [](const R &r) { return febraban::revenueShare(r, tax::principal(r)); },
                                   "percentual sobre a receita bruta"),
                         tax::cents<tax::principal>(165, 179, "valor principal"),
                         tax::cents<tax::fine>(180, 194, "MULTA"),
                         tax::cents<tax::interest>(195, 209, "VALOR_MORA"),
                         F::blanks(210, 230)}});
    case Variant::N5:
        // Interest comes before the fine here, the reverse of N2 and N3, and both are 14 columns
        // wide where the principal has 15.
        return join<R>({contributor(),
                        {F::text(133, 134, [](const R &r) { return r.modality(); }, "MODALIDADE_PAGAMENTO"),
                         itemDate<"DATA_VENCIMENTO_SEM_FORMATO">(135),
                         F::itemNumber<"INSCRICAO_ESTADUAL_TRIBUTO">(143, 154, Digits | Fold | Cut),
                         F::itemNumber<"CODIGO_DIVIDA_ATIVA">(155, 167, Digits | Fold | Cut),
                         F::itemNumber<"EXERCICIO">(168, 173, Cut),
                         F::itemNumber<"NUMERO_PARCELA_NOTIFICACAO">(174, 186, Digits | Fold | Cut),
                         tax::cents<tax::principal>(187, 201, "valor da receita"),
                         tax::cents<tax::interest>(202, 215, "VALOR_MORA"),
                         tax::cents<tax::fine>(216, 229, "MULTA"),
                         F::blanks(230, 230)}});
    // Both leave the switch for the shared code below, since their columns are the same up to 162.
    case Variant::Vehicle:
    case Variant::Licensing:
        break;
    }
    // IPVA states the payment option chosen; licensing and DPVAT pay in one go ("5").
    // Licensing alone asks for the licence by post (163) and so has its new RENAVAM one
    // place further on.
    const bool licensing = variant == Variant::Licensing;
    std::vector<Field> fields = join<R>(
        {contributor(true),
         {F::number(133, 134, [](const R &r) { return SomenteNumeros(r.modality()); }, "MODALIDADE_PAGAMENTO"),
          F::itemNumber<"EXERCICIO">(135, 138, Cut),
          renavam(139),
          F::itemText<"UNIDADE_FEDERATIVA">(148, 149, Cut | Upper),
          F::itemNumber<"CODIGO_MUNICIPIO">(150, 154, Digits | Fold | Cut),
          vehiclePlate(155),
          F::text(162, 162,
                  [](const R &r) {
                      // Tested on the row's modality and not on the variant, because 25 and 27
                      // share one table. The field is one column wide, hence the cut to the first
                      // character.
                      return r.modality() == QLatin1String("25")
                          ? r.item->text(QStringLiteral("NUMERO_PARCELA_NOTIFICACAO")).left(1)
                          : QStringLiteral("5");
                  },
                  "NUMERO_PARCELA_NOTIFICACAO")}});
    // Pushed before the RENAVAM so that the fields stay in column order.
    if (licensing)
        fields.push_back(F::constant(163, 163, "1"));
    // The number takes twelve columns, 163-174 or 164-175 for licensing. The blanks begin right
    // after it, at 175 or 176, so both layouts end at 230.
    const int renavamAt = licensing ? 164 : 163;
    fields.push_back(F::itemNumber<"NOVO_RENAVAM">(renavamAt, renavamAt + 11, Digits | Fold | Cut));
    fields.push_back(F::blanks(renavamAt + 12, 230));
    return fields;
}

Cnab240Table variantTable(const char *name, Variant variant)
{
    // fromLatin1 reads each byte as one character, so an accent written in UTF-8 in a name would
    // come out garbled.
    return Cnab240Table(QStringLiteral("Santander segmento N (%1)").arg(QString::fromLatin1(name)), 240,
                        join<R>({common(), variantFields(variant), {F::blanks(231, 240)}}));
}

} // namespace

const Cnab240Table &segmentN(const QString &modality)
{
    // All six are built on the first call, whichever form it asks for, and the language runs each
    // initialisation once even with several threads. The reference returned stays good until the
    // program's statics are destroyed.
    static const Cnab240Table n1 = variantTable("N1, GPS", Variant::N1);
    static const Cnab240Table n2 = variantTable("N2, DARF", Variant::N2);
    static const Cnab240Table n3 = variantTable("N3, DARF Simples", Variant::N3);
    static const Cnab240Table n5 = variantTable("N5, GARE-SP", Variant::N5);
    static const Cnab240Table vehicle = variantTable("N5/N6, IPVA e DPVAT", Variant::Vehicle);
    static const Cnab240Table licensing = variantTable("N7, licenciamento", Variant::Licensing);
    switch (variantOf(modality)) {
    case Variant::N1: return n1;
    case Variant::N3: return n3;
    case Variant::N5: return n5;
    case Variant::Vehicle: return vehicle;
    case Variant::Licensing: return licensing;
    case Variant::N2: break;
    }
    return n2;
}

} // namespace quira::remittance::cnab240::santander

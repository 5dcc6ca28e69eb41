// Santander's segment N: the common part and the variants N1 (GPS), N2 (DARF), N3 (DARF
// Simples), N5 (GARE-SP) and N_IPVA_LICENCIAMENTO_DPVAT, by the lot's launch form.

#include "src/remittance/cnab240/febraban_parts.h"
#include "src/remittance/cnab240/santander_fields.h"
#include "src/remittance/cnab240/santander_writer.h"

namespace quira::remittance::cnab240::santander {

using namespace santander_fields;

namespace {

enum class Variant { N1, N2, N3, N5, Vehicle };

Variant variantOf(const QString &modality)
{
    if (modality == QLatin1String("17"))
        return Variant::N1;
    if (modality == QLatin1String("18"))
        return Variant::N3;
    if (isOneOf(modality, {"22", "23", "24"}))
        return Variant::N5;
    if (isOneOf(modality, {"25", "26", "27"}))
        return Variant::Vehicle;
    return Variant::N2;
}

std::vector<Field> common()
{
    return join<R>({detailPrefix("N"),
                    {F::constant(15, 15, "0"),
                     F::constant(16, 17, "00"),
                     itemKey(18),
                     companyIdentification(38),
                     F::itemText<"NOME_CONTRIBUINTE">(58, 87, Cut | Upper | Fold),
                     paymentDate(88),
                     amountPaid(96)}});
}

// The revenue code and the contributor (111-132).
std::vector<Field> contributor(unsigned kindTransforms)
{
    return {F::itemText<"CODIGO_RECEITA_TRIBUTO">(111, 116, Cut),
            F::itemNumber<"TIPO_CONTRIBUINTE">(117, 118, kindTransforms),
            F::itemNumber<"ID_CONTRIBUINTE">(119, 132, Digits | Cut)};
}

Field charges(int s)
{
    return F::cents<chargesAmount>(s, s + 14, "acréscimos");
}

// The principal of a tax: the total paid (96-110) less what the variant states beside it.
rtl::Currency principalOf(const R &r, Variant variant)
{
    if (variant == Variant::N1 || variant == Variant::N2)
        return r.paid - r.adjustment.charges();
    return r.paid - r.item->money(QStringLiteral("MULTA")) - r.item->money(QStringLiteral("VALOR_MORA"));
}
template <Variant variant>
Field principal(int s)
{
    return F::amount(s, s + 14, [](const R &r, QString &out) { appendCents(out, principalOf(r, variant)); },
                     "valor principal");
}

std::vector<Field> variantFields(Variant variant)
{
    switch (variant) {
    case Variant::N1:
        return join<R>({contributor(Digits | Cut),
                        {F::constant(133, 134, "17"),
                         F::itemNumber<"EXERCICIO">(135, 140, Cut),
                         principal<Variant::N1>(141),
                         charges(156),
                         F::zeros(171, 185),
                         F::blanks(186, 230)}});
    case Variant::N2:
        return join<R>({contributor(Cut),
                        {F::constant(133, 134, "16"),
                         paymentDate(135),
                         F::itemNumber<"NUMERO_REFERENCIA_TRIBUTO">(143, 159, Cut),
                         principal<Variant::N2>(160),
                         F::zeros(175, 189),
                         charges(190),
                         itemDate<"DATA_VENCIMENTO_SEM_FORMATO">(205),
                         F::blanks(213, 230)}});
    case Variant::N3:
        return join<R>({contributor(Cut),
                        {F::constant(133, 134, "18"),
                         paymentDate(135),
                         F::itemCents<"VALOR_RECEITA_BRUTA_ACUMULADA">(143, 157),
                         F::number(158, 164,
                                   [](const R &r) { return febraban::revenueShare(r, principalOf(r, Variant::N3)); },
                                   "percentual sobre a receita bruta"),
                         principal<Variant::N3>(165),
                         F::itemCents<"MULTA">(180, 194),
                         F::itemCents<"VALOR_MORA">(195, 209),
                         F::blanks(210, 230)}});
    case Variant::N5:
        return join<R>({contributor(Cut),
                        {F::text(133, 134, [](const R &r) { return r.modality(); }, "MODALIDADE_PAGAMENTO"),
                         itemDate<"DATA_VENCIMENTO_SEM_FORMATO">(135),
                         F::itemNumber<"INSCRICAO_ESTADUAL_TRIBUTO">(143, 154, Digits | Fold | Cut),
                         F::itemNumber<"CODIGO_DIVIDA_ATIVA">(155, 167, Digits | Fold | Cut),
                         F::itemNumber<"EXERCICIO">(168, 173, Cut),
                         F::itemNumber<"NUMERO_PARCELA_NOTIFICACAO">(174, 186, Digits | Fold | Cut),
                         principal<Variant::N5>(187),
                         F::itemCents<"VALOR_MORA">(202, 215), F::itemCents<"MULTA">(216, 229), F::blanks(230, 230)}});
    case Variant::Vehicle:
        break;
    }
    return join<R>({contributor(Cut),
                    {F::number(133, 134,
                               [](const R &r) { return SomenteNumeros(r.modality()); },
                               "MODALIDADE_PAGAMENTO"),
                     F::itemNumber<"EXERCICIO">(135, 138, Cut),
                     renavam(139),
                     F::itemText<"UNIDADE_FEDERATIVA">(148, 149, Cut | Upper),
                     F::itemNumber<"CODIGO_MUNICIPIO">(150, 154, Digits | Fold | Cut),
                     vehiclePlate(155),
                     // IPVA states the payment option chosen; licensing and DPVAT pay
                     // in one go ("5"), and licensing asks for the licence by post.
                     F::text(162, 162,
                             [](const R &r) {
                                 return r.modality() == QLatin1String("25")
                                     ? r.item->text(QStringLiteral("NUMERO_PARCELA_NOTIFICACAO")).left(1)
                                     : QStringLiteral("5");
                             },
                             "NUMERO_PARCELA_NOTIFICACAO"),
                     F::text(163, 163,
                             [](const R &r) {
                                 return r.modality() == QLatin1String("26") ? QStringLiteral("1") : QString();
                             },
                             "retirada do CRLV"),
                     F::itemNumber<"NOVO_RENAVAM">(164, 175, Digits | Fold | Cut),
                     F::blanks(176, 230)}});
}

Cnab240Table variantTable(const char *name, Variant variant)
{
    return Cnab240Table(QStringLiteral("Santander segmento N (%1)").arg(QString::fromLatin1(name)), 240,
                        join<R>({common(), variantFields(variant), {F::blanks(231, 240)}}));
}

} // namespace

const Cnab240Table &segmentN(const QString &modality)
{
    static const Cnab240Table n1 = variantTable("N1, GPS", Variant::N1);
    static const Cnab240Table n2 = variantTable("N2, DARF", Variant::N2);
    static const Cnab240Table n3 = variantTable("N3, DARF Simples", Variant::N3);
    static const Cnab240Table n5 = variantTable("N5, GARE-SP", Variant::N5);
    static const Cnab240Table vehicle = variantTable("N_IPVA_LICENCIAMENTO_DPVAT", Variant::Vehicle);
    switch (variantOf(modality)) {
    case Variant::N1: return n1;
    case Variant::N3: return n3;
    case Variant::N5: return n5;
    case Variant::Vehicle: return vehicle;
    case Variant::N2: break;
    }
    return n2;
}

} // namespace quira::remittance::cnab240::santander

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

std::vector<F> common()
{
    return join<R>({detailPrefix("N"),
                    {c(15, 1, "0"),
                     c(16, 2, "00"),
                     itemKey(18),
                     companyIdentification(38),
                     alpha(58, 30, "NOME_CONTRIBUINTE", Cut | Upper | Fold),
                     paymentDate(88),
                     amountPaid(96)}});
}

// The revenue code and the contributor (111-132).
std::vector<F> contributor(unsigned kindTransforms)
{
    return {alpha(111, 6, "CODIGO_RECEITA_TRIBUTO", Cut), num(117, 2, "TIPO_CONTRIBUINTE", kindTransforms),
            num(119, 14, "ID_CONTRIBUINTE", Digits | Cut)};
}

F charges(int s)
{
    return cents(s, 15, [](const R &r) { return r.adjustment.charges(); }, QStringLiteral("acréscimos"));
}

// The principal of a tax: the total paid (96-110) less what the variant states beside it.
rtl::Currency principalOf(const R &r, Variant variant)
{
    if (variant == Variant::N1 || variant == Variant::N2)
        return r.paid - r.adjustment.charges();
    return r.paid - r.item->money(QStringLiteral("MULTA")) - r.item->money(QStringLiteral("VALOR_MORA"));
}
F principal(int s, Variant variant)
{
    return cents(s, 15, [variant](const R &r) { return principalOf(r, variant); }, QStringLiteral("valor principal"));
}

std::vector<F> variantFields(Variant variant)
{
    switch (variant) {
    case Variant::N1:
        return join<R>({contributor(Digits | Cut),
                        {c(133, 2, "17"), num(135, 6, "EXERCICIO", Cut), principal(141, variant), charges(156), z(171, 15),
                         b(186, 45)}});
    case Variant::N2:
        return join<R>({contributor(Cut),
                        {c(133, 2, "16"), paymentDate(135), num(143, 17, "NUMERO_REFERENCIA_TRIBUTO", Cut),
                         principal(160, variant), z(175, 15), charges(190), itemDate(205, "DATA_VENCIMENTO_SEM_FORMATO"),
                         b(213, 18)}});
    case Variant::N3:
        return join<R>({contributor(Cut),
                        {c(133, 2, "18"), paymentDate(135), itemCents(143, 15, "VALOR_RECEITA_BRUTA_ACUMULADA"),
                         numOf(158, 7, [](const R &r) { return febraban::revenueShare(r, principalOf(r, Variant::N3)); },
                               QStringLiteral("percentual sobre a receita bruta")),
                         principal(165, variant), itemCents(180, 15, "MULTA"), itemCents(195, 15, "VALOR_MORA"), b(210, 21)}});
    case Variant::N5:
        return join<R>({contributor(Cut),
                        {alphaOf(133, 2, [](const R &r) { return r.modality(); }, QStringLiteral("MODALIDADE_PAGAMENTO")),
                         itemDate(135, "DATA_VENCIMENTO_SEM_FORMATO"),
                         num(143, 12, "INSCRICAO_ESTADUAL_TRIBUTO", Digits | Fold | Cut),
                         num(155, 13, "CODIGO_DIVIDA_ATIVA", Digits | Fold | Cut), num(168, 6, "EXERCICIO", Cut),
                         num(174, 13, "NUMERO_PARCELA_NOTIFICACAO", Digits | Fold | Cut), principal(187, variant),
                         itemCents(202, 14, "VALOR_MORA"), itemCents(216, 14, "MULTA"), b(230, 1)}});
    case Variant::Vehicle:
        break;
    }
    return join<R>({contributor(Cut),
                    {numOf(133, 2, [](const R &r) { return SomenteNumeros(r.modality()); },
                           QStringLiteral("MODALIDADE_PAGAMENTO")),
                     num(135, 4, "EXERCICIO", Cut),
                     renavam(139),
                     alpha(148, 2, "UNIDADE_FEDERATIVA", Cut | Upper),
                     num(150, 5, "CODIGO_MUNICIPIO", Digits | Fold | Cut),
                     vehiclePlate(155),
                     // IPVA states the payment option chosen; licensing and DPVAT pay
                     // in one go ("5"), and licensing asks for the licence by post.
                     alphaOf(162, 1,
                             [](const R &r) {
                                 return r.modality() == QLatin1String("25")
                                     ? r.item->text(QStringLiteral("NUMERO_PARCELA_NOTIFICACAO")).left(1)
                                     : QStringLiteral("5");
                             },
                             QStringLiteral("NUMERO_PARCELA_NOTIFICACAO")),
                     alphaOf(163, 1, [](const R &r) { return r.modality() == QLatin1String("26") ? QStringLiteral("1") : QString(); },
                             QStringLiteral("retirada do CRLV")),
                     num(164, 12, "NOVO_RENAVAM", Digits | Fold | Cut),
                     b(176, 55)}});
}

Cnab240Table variantTable(const char *name, Variant variant)
{
    return Cnab240Table(QStringLiteral("Santander segmento N (%1)").arg(QString::fromLatin1(name)), 240,
                        join<R>({common(), variantFields(variant), {b(231, 10)}}));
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

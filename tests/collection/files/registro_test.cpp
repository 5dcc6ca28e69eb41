// The collection files' records: exact fields are never cut, the others are folded and
// cut, and fields read from odd lines convert or fail plainly.

#include "src/collection/exception.h"
#include "src/collection/files/registro.h"
#include "tests/collection/mensagem_falha.h"

#include <gtest/gtest.h>

using namespace quira::collection;
using namespace quira::collection::files;
namespace records = quira::records;

namespace {

// An aggregate, so the tests can pass a bare {"12"} as the record's source.
struct Ctx {
    QString valor;
};
using F = records::Makers<Ctx>;

QString valor(const Ctx &c) { return c.valor; }

TEST(Registro, ExactFieldsAreRefusedNotCut)
{
    static constexpr records::Field<Ctx> exato[] = {F::number(1, 3, valor, Exato)};
    constexpr records::Record<Ctx> registro{"exato", 3, exato, PrepararTexto};
    EXPECT_EQ(Montar(registro, {"12"}), "012");
    EXPECT_EQ(MensagemDeFalha([&] { Montar(registro, {"1234"}); }),
              "O valor 1234 não cabe nas posições 1 a 3 do registro");
    // The same value goes into three fields of three positions, to show which end each kind cuts.
    static constexpr records::Field<Ctx> comuns[] = {F::number(1, 3, valor), F::text(4, 6, valor),
                                              F::text(7, 9, valor).alignedRight()};
    constexpr records::Record<Ctx> cortados{"comuns", 9, comuns, PrepararTexto};
    // "ação" is folded to ACAO. The number and the right-aligned text keep the last three letters,
    // CAO; the plain text keeps the first three, ACA.
    EXPECT_EQ(Montar(cortados, {"ação"}), "CAOACACAO");
}

TEST(Registro, Conversions)
{
    // A half cent goes away from zero, as in the boleto's bar code.
    EXPECT_EQ(Centavos(rtl::Currency::fromRaw(12345650)), "123457");
    // A hundred raw units make a cent, so this is 123457.5 cents. Rounding half to even would also
    // give 123458 here, but 123456 for the value above.
    EXPECT_EQ(Centavos(rtl::Currency::fromRaw(12345750)), "123458");
    EXPECT_EQ(Centavos(rtl::Currency::fromRaw(12345649)), "123456");
    EXPECT_EQ(Centavos(rtl::Currency::fromRaw(-12345650)), "-123457");
    EXPECT_EQ(DataDDMMAA(QDate(2024, 3, 5)), "050324");
    EXPECT_EQ(DataDDMMAA(QDate()), "000000");
    EXPECT_EQ(DataDDMMAAAA(QDate(1999, 12, 31)), "31121999");

    // Two-digit years turn at 70: 70 is 1970, 69 is 2069.
    EXPECT_EQ(LerDataDDMMAA(u"010170"), QDate(1970, 1, 1));
    EXPECT_EQ(LerDataDDMMAA(u"311269"), QDate(2069, 12, 31));
    // Zeros or blanks mean no date and give an invalid QDate instead of an exception.
    EXPECT_FALSE(LerDataDDMMAA(u"000000").isValid());
    EXPECT_FALSE(LerDataDDMMAAAA(u"        ").isValid());
    EXPECT_EQ(LerValor(u" 0000000012345"), rtl::Currency::fromCents(12345));
    EXPECT_EQ(LerInteiro(u" 7"), 7);

    // The last one is all digits but exceeds a 32-bit integer.
    for (const char16_t *ruim : {u"", u"  ", u"1a", u"-1", u"12345678901"})
        EXPECT_THROW(LerInteiro(ruim), EConvertError) << QString::fromUtf16(ruim).toStdString();
    for (const char16_t *ruim : {u"", u"1,00", u"99999999999999999999"})
        EXPECT_THROW(LerValor(ruim), EConvertError);
    // A day that does not exist, a short text, letters, and a zero day and month with a year,
    // which does not count as an empty date.
    for (const char16_t *ruim : {u"310224", u"3103", u"ab0324", u"000024"})
        EXPECT_THROW(LerDataDDMMAA(ruim), EConvertError);
    EXPECT_THROW(LerDataDDMMAAAA(u"29022023"), EConvertError);
}

} // namespace

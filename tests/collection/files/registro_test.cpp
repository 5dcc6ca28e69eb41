// The record toolkit: tables that do not tile their record are caught, exact fields
// are never cut, and fields read from short or odd lines convert or fail plainly.

#include "src/collection/exception.h"
#include "src/collection/files/registro.h"
#include "tests/collection/mensagem_falha.h"

#include <gtest/gtest.h>

using namespace quira::collection;
using namespace quira::collection::files;

namespace {

struct Ctx {
    QString valor;
};
using C = Campo<Ctx>;

QString valor(const Ctx &c) { return c.valor; }

TEST(Registro, TableMustTileTheRecord)
{
    const C lacuna[] = {C::Fixo(1, 2, "AB"), C::Brancos(4, 5)};
    const C curta[] = {C::Fixo(1, 2, "AB"), C::Brancos(3, 4)};
    const C certa[] = {C::Fixo(1, 2, "AB"), C::Numero(3, 5, valor)};
    EXPECT_THROW(Montar<Ctx>(lacuna, 5, {}), std::logic_error);
    EXPECT_THROW(Montar<Ctx>(curta, 5, {}), std::logic_error);
    EXPECT_EQ(Montar<Ctx>(certa, 5, {"7"}), "AB007");
}

TEST(Registro, ExactFieldsAreRefusedNotCut)
{
    const C campos[] = {C::Exato(1, 3, valor)};
    EXPECT_EQ(Montar<Ctx>(campos, 3, {"12"}), "012");
    EXPECT_EQ(MensagemDeFalha([&] { Montar<Ctx>(campos, 3, {"1234"}); }),
              "O valor 1234 não cabe nas posições 1 a 3 do registro");
    const C comuns[] = {C::Numero(1, 3, valor), C::Texto(4, 6, valor), C::TextoDireita(7, 9, valor)};
    EXPECT_EQ(Montar<Ctx>(comuns, 9, {"ação"}), "CAOACACAO");
}

TEST(Registro, FieldsOfShortLines)
{
    const QString linha = "12345";
    EXPECT_EQ(Trecho(linha, 2, 3), u"23");
    EXPECT_EQ(Trecho(linha, 4, 9), u"45");
    EXPECT_TRUE(Trecho(linha, 6, 9).isEmpty());
    EXPECT_TRUE(Trecho(QString(), 1, 3).isEmpty());
}

TEST(Registro, Conversions)
{
    EXPECT_EQ(Centavos(rtl::Currency::fromRaw(12345650)), "123456");  // half-even
    EXPECT_EQ(Centavos(rtl::Currency::fromRaw(12345750)), "123458");
    EXPECT_EQ(DataDDMMAA(QDate(2024, 3, 5)), "050324");
    EXPECT_EQ(DataDDMMAA(QDate()), "000000");
    EXPECT_EQ(DataDDMMAAAA(QDate(1999, 12, 31)), "31121999");

    EXPECT_EQ(LerDataDDMMAA(u"010170"), QDate(1970, 1, 1));
    EXPECT_EQ(LerDataDDMMAA(u"311269"), QDate(2069, 12, 31));
    EXPECT_FALSE(LerDataDDMMAA(u"000000").isValid());
    EXPECT_FALSE(LerDataDDMMAAAA(u"        ").isValid());
    EXPECT_EQ(LerValor(u" 0000000012345"), rtl::Currency::fromCents(12345));
    EXPECT_EQ(LerInteiro(u" 7"), 7);

    for (const char16_t *ruim : {u"", u"  ", u"1a", u"-1", u"12345678901"})
        EXPECT_THROW(LerInteiro(ruim), EConvertError) << QString::fromUtf16(ruim).toStdString();
    for (const char16_t *ruim : {u"", u"1,00", u"99999999999999999999"})
        EXPECT_THROW(LerValor(ruim), EConvertError);
    for (const char16_t *ruim : {u"310224", u"3103", u"ab0324", u"000024"})
        EXPECT_THROW(LerDataDDMMAA(ruim), EConvertError);
    EXPECT_THROW(LerDataDDMMAAAA(u"29022023"), EConvertError);
}

} // namespace

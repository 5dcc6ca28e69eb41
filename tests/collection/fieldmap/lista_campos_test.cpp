/*
 * Checks the maps that tie data set columns to service field names and JSON types. The maps are
 * reached through global accessors: CarregarListasCampos fills them, LiberarListasCampos clears
 * them, and the accessors tested after a release give null. The fixture therefore loads before
 * each of its tests and releases afterwards, while the last test drives both calls itself.
 */
#include "src/collection/fieldmap/lista_campos.h"

#include <gtest/gtest.h>

using namespace quira::collection;

namespace {

class ListaCamposTest : public ::testing::Test {
protected:
    void SetUp() override { CarregarListasCampos(); }
    void TearDown() override { LiberarListasCampos(); }
};

TEST_F(ListaCamposTest, MapsHaveTheirSizesAndNinetySixEntriesInAll)
{
    // A null map would crash the Count calls below, so this check ends the test at once.
    ASSERT_NE(ListaCamposBoleto(), nullptr);
    EXPECT_EQ(ListaCamposBoleto()->Count(), 59);
    EXPECT_EQ(ListaCamposTipoImpressao()->Count(), 1);
    EXPECT_EQ(ListaCamposCedente()->Count(), 11);
    EXPECT_EQ(ListaCamposConta()->Count(), 10);
    EXPECT_EQ(ListaCamposConvenio()->Count(), 15);

    int comColuna = 0;
    for (int i = 0; i < ListaCamposBoleto()->Count(); ++i) {
        const auto &e = ListaCamposBoleto()->Item(i);
        // Entries of this map are keyed by their column name, so an entry without a column has an
        // empty key.
        EXPECT_EQ(ListaCamposBoleto()->Key(i), e.NomeColunaDataSet) << i;
        EXPECT_FALSE(e.NomeColunaAPI.isEmpty()) << i;
        comColuna += e.NomeColunaDataSet.isEmpty() ? 0 : 1;
    }
    // The other 59 - 33 = 26 entries share the empty key, so the map has to accept duplicate keys.
    EXPECT_EQ(comColuna, 33);
}

TEST_F(ListaCamposTest, BoletoMapKeepsOrderFromFirstToLast)
{
    const auto *m = ListaCamposBoleto();
    EXPECT_EQ(m->Item(0).NomeColunaDataSet, "LOCAL_PAGAMENTO");
    EXPECT_EQ(m->Item(0).NomeColunaAPI, "TituloLocalPagamento");
    EXPECT_EQ(m->Item(37).NomeColunaAPI, "titulocodprotesto");  // lower case as the service names it
    // Index 58 is the last of 59 entries.
    EXPECT_EQ(m->Item(58).NomeColunaAPI, "hibrido");
}

struct Busca {
    const char *chave;
    const char *campoApi;
    TJSONTipoCampo tipo;
};

TEST_F(ListaCamposTest, LookUpByKeyGivesFieldAndType)
{
    // Find returns the first entry in map order when a key repeats, so moving the entries without
    // a column changes the result for the empty key.
    const Busca casos[] = {
        {"VALOR", "TituloValor", TJSONTipoCampo::tpMoney},
        {"hibrido", "hibrido", TJSONTipoCampo::tpBoolean},
        {"", "TituloCodDesconto", TJSONTipoCampo::tpString},  // first entry without a column
        {"DIAS_PROTESTO", "TituloPrazoProtesto", TJSONTipoCampo::tpString},
        {"COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento", TJSONTipoCampo::tpString},
    };
    for (const auto &c : casos) {
        const auto *e = ListaCamposBoleto()->Find(QString::fromLatin1(c.chave));
        ASSERT_NE(e, nullptr) << c.chave;
        EXPECT_EQ(e->NomeColunaAPI, QString::fromLatin1(c.campoApi)) << c.chave;
        EXPECT_EQ(e->TipoDoCampoJSON, c.tipo) << c.chave;
    }
    EXPECT_EQ(ListaCamposBoleto()->Find("NAO_EXISTE"), nullptr);
}

TEST_F(ListaCamposTest, KeyedMapsCarryOnlyTheType)
{
    // Here the service field name is the key itself, and both name fields inside the entry stay
    // empty.
    const TDeDadosParaJSON *conta = ListaCamposConvenio()->Find("Conta");
    ASSERT_NE(conta, nullptr);
    EXPECT_EQ(conta->TipoDoCampoJSON, TJSONTipoCampo::tpInteger);
    EXPECT_TRUE(conta->NomeColunaAPI.isEmpty());
    EXPECT_TRUE(conta->NomeColunaDataSet.isEmpty());
    EXPECT_EQ(ListaCamposConta()->Find("ContaValidacaoAtiva")->TipoDoCampoJSON, TJSONTipoCampo::tpBoolean);
    EXPECT_EQ(ListaCamposCedente()->Key(10), "CedenteEmail");
    // This map is keyed by the column name, so its entry has to carry the service name as well.
    const auto *tipo = ListaCamposTipoImpressao()->Find("TIPO_IMPRESSAO_PLUGBOLETO");
    ASSERT_NE(tipo, nullptr);
    EXPECT_EQ(tipo->NomeColunaAPI, "TipoImpressao");
    EXPECT_EQ(tipo->TipoDoCampoJSON, TJSONTipoCampo::tpInteger);
}

// Uses plain TEST because the fixture would load the maps before the first line. Since the fixture
// releases after each of its tests, this one finds no maps whichever runs first.
TEST(ListaCamposVida, ReleaseClearsTheMapsAndSkipsOnesNeverCreated)
{
    LiberarListasCampos();  // nothing created yet: no failure
    EXPECT_EQ(ListaCamposBoleto(), nullptr);
    CarregarListasCampos();
    // A second load without a release in between must leave 59 entries, not 118.
    CarregarListasCampos();  // refilling does not double the entries
    EXPECT_EQ(ListaCamposBoleto()->Count(), 59);
    LiberarListasCampos();
    EXPECT_EQ(ListaCamposConvenio(), nullptr);
}

} // namespace

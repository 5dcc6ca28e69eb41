// A bank's bar-code layout on a payment-modality row: the demo layouts of Itaú cut the
// boleto of its SISPAG manual (annex A) into the columns the manual names; the cut
// writes all or nothing; the grid under the edit shows the columns and gives the user's
// corrections back without turning nulls into blanks and zeros.

#include "src/modality/leiaute_codbar.h"
#include "src/modality/leiaute_geral.h"
#include "src/modality/tipo_codbar_padrao.h"

#include "platform/db/errors.h"
#include "platform/db/mem_table.h"
#include "platform/db/query.h"
#include "platform/rtl/abort.h"
#include "platform/rtl/clock.h"
#include "tests/support/db_fixture.h"

#include <gtest/gtest.h>

namespace leiaute_codbar_test {

namespace {

using namespace quira::modality;

const QString kBoletoItau = QStringLiteral("34196166700000123451101234567880057123457000");
const QString kLinhaItau = QStringLiteral("34191101213456788005871234570001616670000012345");

// The columns the layouts name, typed as the modality table has them.
void defineColunas(db::TMemTable &linha)
{
    const struct {
        const char *nome;
        db::TFieldType tipo;
        int tamanho = 0;
    } colunas[] = {{"ID_TIPO_CODBAR", db::ftInteger},       {"CODIGO_BANCO_MODALIDADE", db::ftInteger},
                   {"CODIGO_BANCO", db::ftInteger},         {"MOEDA", db::ftString, 25},
                   {"DIGITO_CODIGO_BARRA", db::ftString, 25}, {"FATOR_VENCIMENTO", db::ftString, 25},
                   {"VALOR_DOCUMENTO", db::ftFloat},        {"VALOR", db::ftFloat},
                   {"CARTEIRA", db::ftString, 25},          {"NOSSO_NUMERO", db::ftString, 25},
                   {"CAMPO_LIVRE", db::ftString, 25},       {"CODIGO_BARRA_BOLETO", db::ftString, 44},
                   {"LINHA_DIGITAVEL_BOLETO", db::ftString, 48}, {"DATA_VENCIMENTO_BOLETO", db::ftDate}};
    for (const auto &c : colunas)
        linha.AddFieldDef(QLatin1String(c.nome), c.tipo, c.tamanho);
}

class LeiauteCodBarTest : public ::testing::Test {
protected:
    LeiauteCodBarTest()
    {
        defineColunas(linha);
        linha.Open();
        linha.Append();
        linha.FieldByName("ID_TIPO_CODBAR")->SetAsFloat(BuscaTipoCodBarPadrao(341));
        linha.FieldByName("CODIGO_BANCO_MODALIDADE")->SetAsInteger(341);
    }

    // A bar-code type of its own with the given rows (kind 0).
    int novoTipo(const QList<LinhaLeiaute> &linhas)
    {
        const int id = 900 + ++m_tipos;
        db.exec(QStringLiteral("INSERT INTO QUIRA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO,"
                               " CODIGO_BARRA_PADRAO) VALUES (%1, 341, 'TESTE', 0)")
                    .arg(id));
        for (const LinhaLeiaute &l : linhas) {
            db::TQuery q(QStringLiteral("Data_Base"));
            q.SQL.SetText(QStringLiteral(
                "INSERT INTO QUIRA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, CODIGO_BANCO, ORDEM,"
                " DESCRICAO, NOME_CAMPO, POSICAO, TAMANHO, TIPO) VALUES (QUIRA_FIN.SQ_CONFIG_BOLETO.NEXTVAL, :id, 341,"
                " :ordem, :descricao, :nome, :posicao, :tamanho, 0)"));
            q.ParamByName("id")->SetAsInteger(id);
            q.ParamByName("ordem")->SetAsInteger(l.ordem);
            q.ParamByName("descricao")->SetAsString(l.descricao);
            q.ParamByName("nome")->SetAsString(l.nomeCampo);
            q.ParamByName("posicao")->SetAsInteger(l.posicao);
            q.ParamByName("tamanho")->SetAsInteger(l.tamanho);
            q.ExecSQL();
        }
        linha.FieldByName("ID_TIPO_CODBAR")->SetAsInteger(id);
        return id;
    }

    // The user types `valor` in the grid row of that column (the grid stays in edit).
    void digitaNaGrade(TGradeCamposBoleto &grade, const char *coluna, const QString &valor)
    {
        CarregaCamposBoleto(grade, linha, TipoLeiaute::CodigoBarra);
        ASSERT_TRUE(grade.Locate("NOME_CAMPO", QLatin1String(coluna)));
        grade.Edit();
        grade.FieldByName("VALOR_CAMPO")->SetAsString(valor);
    }

    QString texto(const char *coluna) const { return linha.FieldByName(coluna)->AsString(); }
    bool nulo(const char *coluna) const { return linha.FieldByName(coluna)->IsNull(); }

    quira::test::DbFixture db{quira::test::DbFixtureOptions{true}};
    db::TMemTable linha;
    int m_tipos = 0;
};

// Annex A of the manual: bank 341, currency 9, general digit 6, due-date factor 1667,
// value 0000012345, free field 1101234567880057123457000, of which Itaú's collection
// layout makes portfolio 110 and nosso número 12345678.
void esperaBoletoDoManual(const db::TDataSet &linha)
{
    EXPECT_EQ(linha.FieldByName("CODIGO_BANCO")->AsInteger(), 341);
    EXPECT_EQ(linha.FieldByName("MOEDA")->AsString(), "9");
    EXPECT_EQ(linha.FieldByName("DIGITO_CODIGO_BARRA")->AsString(), "6");
    EXPECT_EQ(linha.FieldByName("FATOR_VENCIMENTO")->AsString(), "1667");
    EXPECT_EQ(linha.FieldByName("VALOR_DOCUMENTO")->AsCurrency(), rtl::Currency::fromCents(12345));
    EXPECT_EQ(linha.FieldByName("CARTEIRA")->AsString(), "110");
    EXPECT_EQ(linha.FieldByName("NOSSO_NUMERO")->AsString(), "12345678");
    EXPECT_EQ(linha.FieldByName("CAMPO_LIVRE")->AsString(), "1101234567880057123457000");
}

TEST_F(LeiauteCodBarTest, TheDemoLayoutCutsTheManualsBarCode)
{
    ASSERT_EQ(LeLinhasLeiaute(linha.FieldByName("ID_TIPO_CODBAR")->Value(), TipoLeiaute::CodigoBarra).size(), 8);
    const AplicacaoLeiaute r = AplicaLeiauteCodBar(linha, kBoletoItau, TipoLeiaute::CodigoBarra);
    EXPECT_EQ(r.situacao, AplicacaoLeiaute::Cortado);
    esperaBoletoDoManual(linha);
    EXPECT_TRUE(nulo("VALOR")) << "the layout does not name it";
}

TEST_F(LeiauteCodBarTest, TheDemoLayoutCutsTheManualsTypedLine)
{
    const AplicacaoLeiaute r = AplicaLeiauteCodBar(linha, kLinhaItau, TipoLeiaute::LinhaDigitavel);
    EXPECT_EQ(r.situacao, AplicacaoLeiaute::Cortado);
    // Nosso número from positions 8-9 and 11-16, around field 1's check digit.
    esperaBoletoDoManual(linha);
}

TEST_F(LeiauteCodBarTest, ACodeShorterThanTheLayoutChangesNothing)
{
    linha.FieldByName("CARTEIRA")->SetAsString("999");
    linha.FieldByName("VALOR_DOCUMENTO")->SetAsFloat(10);
    const AplicacaoLeiaute r = AplicaLeiauteCodBar(linha, kBoletoItau.left(43), TipoLeiaute::CodigoBarra);
    EXPECT_EQ(r.situacao, AplicacaoLeiaute::Curto);
    EXPECT_TRUE(r.recarregaGrade());
    EXPECT_EQ(r.recusa, "Atenção! Quantidade de dígitos do Código de Barra é insuficiente para a parametrização desse "
                        "banco!\rExistem campos parametrizados que vão até a posição 44 e o código de barras informado "
                        "possui apenas 43 posições.");
    EXPECT_EQ(texto("CARTEIRA"), "999");
    EXPECT_EQ(linha.FieldByName("VALOR_DOCUMENTO")->AsFloat(), 10);
    EXPECT_TRUE(nulo("CODIGO_BANCO"));
}

TEST_F(LeiauteCodBarTest, EmptyOrExclamationIsNotCut)
{
    for (const QString &codigo : {QString(), QStringLiteral("!")}) {
        const AplicacaoLeiaute r = AplicaLeiauteCodBar(linha, codigo, TipoLeiaute::CodigoBarra);
        EXPECT_EQ(r.situacao, AplicacaoLeiaute::Ignorado);
        EXPECT_FALSE(r.recarregaGrade());
    }
    EXPECT_TRUE(nulo("CODIGO_BANCO"));
}

// A scan or a typed code reaches the row only through the code's own check.
TEST_F(LeiauteCodBarTest, EnterCutsOnlyASoundCode)
{
    const QString wrongAmount = kLinhaItau.left(46) + "6";
    AplicacaoLeiaute r = EntraCodigoBoleto(linha, wrongAmount, TipoLeiaute::LinhaDigitavel);
    EXPECT_EQ(r.situacao, AplicacaoLeiaute::Invalido);
    EXPECT_FALSE(r.recarregaGrade());
    EXPECT_EQ(r.recusa, "Atenção! Linha Digitável Incorreta!\rDac´s da Linha Digitável não conferem!");
    EXPECT_TRUE(nulo("VALOR_DOCUMENTO"));
    // Short codes, and Itaú's 46 characters that used to clear both stored codes.
    for (const QString &curto : {QStringLiteral("00001"), kLinhaItau.left(46)}) {
        r = EntraCodigoBoleto(linha, curto, TipoLeiaute::CodigoBarra);
        EXPECT_EQ(r.situacao, AplicacaoLeiaute::Invalido);
        EXPECT_EQ(r.recusa, "Atenção! Quantidade de dígitos do Código de Barra Incorreta!");
    }
    EXPECT_TRUE(nulo("CODIGO_BANCO"));
    EXPECT_EQ(EntraCodigoBoleto(linha, QStringLiteral("!"), TipoLeiaute::CodigoBarra).situacao, AplicacaoLeiaute::Ignorado);
    r = EntraCodigoBoleto(linha, kLinhaItau, TipoLeiaute::LinhaDigitavel);
    EXPECT_EQ(r.situacao, AplicacaoLeiaute::Cortado);
    esperaBoletoDoManual(linha);
}

// A utility bill where a boleto was cut: a bank's layout would read its segment as a
// bank and its company code as an amount.
TEST_F(LeiauteCodBarTest, AUtilityCodeIsSplitAsABillAndLeavesNothingOfTheBoletoBefore)
{
    const QString linhaConta = QStringLiteral("846100000005362700060001200010200000004579865959");
    ASSERT_EQ(EntraCodigoBoleto(linha, kBoletoItau, TipoLeiaute::CodigoBarra).situacao, AplicacaoLeiaute::Cortado);
    // On a modality of bank slips it is refused by its kind, and the boleto stays.
    AplicacaoLeiaute r = EntraCodigoBoleto(linha, linhaConta, TipoLeiaute::LinhaDigitavel, {}, true);
    EXPECT_EQ(r.situacao, AplicacaoLeiaute::Invalido);
    EXPECT_EQ(r.recusa, RecusaArrecadacaoNoBoleto());
    esperaBoletoDoManual(linha);

    r = EntraCodigoBoleto(linha, linhaConta, TipoLeiaute::LinhaDigitavel);
    EXPECT_EQ(r.situacao, AplicacaoLeiaute::Arrecadacao);
    EXPECT_TRUE(r.recarregaGrade());
    for (const char *coluna : {"CODIGO_BANCO", "MOEDA", "DIGITO_CODIGO_BARRA", "FATOR_VENCIMENTO", "VALOR_DOCUMENTO",
                               "CARTEIRA", "NOSSO_NUMERO", "CAMPO_LIVRE"})
        EXPECT_TRUE(nulo(coluna)) << coluna << " " << qPrintable(texto(coluna));
    EXPECT_FALSE(TemCorteBoleto(linha));
    EXPECT_EQ(texto("CODIGO_BARRA_BOLETO"), "84610000000362700060002000102000000457986595");
    EXPECT_EQ(texto("LINHA_DIGITAVEL_BOLETO"), linhaConta);
    EXPECT_EQ(linha.FieldByName("VALOR")->AsCurrency(), rtl::Currency::fromCents(3627));
    // The same bill scanned as its bar code.
    linha.FieldByName("VALOR")->Clear();
    r = EntraCodigoBoleto(linha, texto("CODIGO_BARRA_BOLETO"), TipoLeiaute::CodigoBarra);
    EXPECT_EQ(r.situacao, AplicacaoLeiaute::Arrecadacao);
    EXPECT_EQ(linha.FieldByName("VALOR")->AsCurrency(), rtl::Currency::fromCents(3627));
}

TEST_F(LeiauteCodBarTest, StretchesOfOneColumnJoinInLayoutOrder)
{
    // Stored in the reverse of their order.
    novoTipo({{2, "Livre 2", "CAMPO_LIVRE", 25, 20}, {1, "Livre 1", "CAMPO_LIVRE", 20, 5}});
    linha.FieldByName("CAMPO_LIVRE")->SetAsString("antigo");
    AplicaLeiauteCodBar(linha, kBoletoItau, TipoLeiaute::CodigoBarra);
    EXPECT_EQ(texto("CAMPO_LIVRE"), "1101234567880057123457000");
}

TEST_F(LeiauteCodBarTest, AStretchAColumnCannotTakeLeavesTheRowAsItWas)
{
    novoTipo({{1, "Banco", "CODIGO_BANCO", 1, 3}, {2, "Valor", "VALOR_DOCUMENTO", 10, 10}});
    linha.FieldByName("CODIGO_BANCO")->SetAsInteger(1);
    linha.FieldByName("VALOR_DOCUMENTO")->SetAsFloat(50);
    const QString codigo = kBoletoItau.left(9) + "00000ABCDE" + kBoletoItau.mid(19);
    EXPECT_THROW(AplicaLeiauteCodBar(linha, codigo, TipoLeiaute::CodigoBarra), db::EConvertError);
    EXPECT_EQ(linha.FieldByName("CODIGO_BANCO")->AsInteger(), 1) << "cleared before the failing stretch";
    EXPECT_EQ(linha.FieldByName("VALOR_DOCUMENTO")->AsFloat(), 50);
}

TEST_F(LeiauteCodBarTest, TheRowsKeysAreNeverCutInto)
{
    // Layout rows stored before the register refused such names.
    const int id = novoTipo({{1, "Tipo", "ID_TIPO_CODBAR", 1, 3}, {2, "Banco", "CODIGO_BANCO_MODALIDADE", 1, 3},
                             {3, "Carteira", "CARTEIRA", 20, 3}});
    AplicaLeiauteCodBar(linha, kBoletoItau, TipoLeiaute::CodigoBarra);
    EXPECT_EQ(linha.FieldByName("ID_TIPO_CODBAR")->AsInteger(), id);
    EXPECT_EQ(linha.FieldByName("CODIGO_BANCO_MODALIDADE")->AsInteger(), 341);
    EXPECT_EQ(texto("CARTEIRA"), "110");
    TGradeCamposBoleto grade;
    CarregaCamposBoleto(grade, linha, TipoLeiaute::CodigoBarra);
    ASSERT_EQ(grade.RecordCount(), 1);
    EXPECT_EQ(grade.FieldByName("NOME_CAMPO")->AsString(), "CARTEIRA");
}

TEST_F(LeiauteCodBarTest, AKindWithoutRowsCutsNothingAndClosesTheGrid)
{
    novoTipo({});
    linha.FieldByName("CARTEIRA")->SetAsString("999");
    TGradeCamposBoleto grade;
    grade.Carrega({{"Carteira", "999", "CARTEIRA"}});
    ASSERT_TRUE(grade.Active());
    const AplicacaoLeiaute r = AplicaLeiauteCodBar(linha, kBoletoItau, TipoLeiaute::CodigoBarra);
    EXPECT_EQ(r.situacao, AplicacaoLeiaute::Cortado);
    EXPECT_EQ(texto("CARTEIRA"), "999");
    CarregaCamposBoleto(grade, linha, TipoLeiaute::CodigoBarra);
    EXPECT_FALSE(grade.Active());
}

TEST_F(LeiauteCodBarTest, ATypedLineOfATypeLaidOutOnlyForItsBarCodeIsCutByThatLayout)
{
    novoTipo({{1, "Valor", "VALOR_DOCUMENTO", 10, 10}, {2, "Carteira", "CARTEIRA", 20, 3}});
    const AplicacaoLeiaute r = EntraCodigoBoleto(linha, kLinhaItau, TipoLeiaute::LinhaDigitavel);
    EXPECT_EQ(r.situacao, AplicacaoLeiaute::Cortado) << qPrintable(r.recusa);
    EXPECT_EQ(texto("CARTEIRA"), "110");
    EXPECT_DOUBLE_EQ(linha.FieldByName("VALOR_DOCUMENTO")->AsFloat(), 123.45);
    TGradeCamposBoleto grade;
    CarregaCamposBoleto(grade, linha, TipoLeiaute::LinhaDigitavel);
    ASSERT_TRUE(grade.Active());
    // The layout's two fields and the slip's due date.
    EXPECT_EQ(grade.RecordCount(), 3);
}

// Every boleto lays out its bank, currency, check digit, due-date factor, amount and free
// field alike: a type without rows cuts them, says whose own fields it did not cut, and
// keeps the code's due date; the typed line as the bar code.
TEST_F(LeiauteCodBarTest, ACodeOfATypeWithoutRowsIsCutByTheGeneralLayoutAndSaysSo)
{
    const int id = novoTipo({});
    linha.FieldByName("CARTEIRA")->SetAsString("999");
    const QString corteGeral = QStringLiteral(
        "O código foi cortado pelas posições que todo boleto tem: banco, moeda, dígito verificador, fator de "
        "vencimento (o vencimento), valor e campo livre. Nada próprio do banco, como carteira e nosso número, foi "
        "cortado do campo livre.");
    const rtl::FixedClock relogio(QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
    for (const TipoLeiaute tipo : {TipoLeiaute::CodigoBarra, TipoLeiaute::LinhaDigitavel}) {
        SCOPED_TRACE(int(tipo));
        const AplicacaoLeiaute r =
            EntraCodigoBoleto(linha, tipo == TipoLeiaute::CodigoBarra ? kBoletoItau : kLinhaItau, tipo,
                              QDate(2002, 4, 10), false, QDate(2002, 4, 30));
        EXPECT_EQ(r.situacao, AplicacaoLeiaute::CortadoGeral);
        EXPECT_TRUE(r.recusa.isEmpty());
        EXPECT_EQ(r.aviso, QStringLiteral("Atenção! O tipo de código de barras %1 - \"TESTE\" não tem leiaute "
                                          "cadastrado.\r")
                                   .arg(id)
                               + corteGeral);
        EXPECT_EQ(linha.FieldByName("CODIGO_BANCO")->AsInteger(), 341);
        EXPECT_EQ(texto("MOEDA"), "9");
        EXPECT_EQ(texto("DIGITO_CODIGO_BARRA"), "6");
        EXPECT_EQ(texto("FATOR_VENCIMENTO"), "1667");
        EXPECT_EQ(linha.FieldByName("VALOR_DOCUMENTO")->AsCurrency(), rtl::Currency::fromCents(12345));
        EXPECT_EQ(texto("CAMPO_LIVRE"), "1101234567880057123457000");
        // Annex A's own date, factor 1667, for a title due the day before.
        EXPECT_EQ(linha.FieldByName("DATA_VENCIMENTO_BOLETO")->AsDate(), QDate(2002, 5, 1));
        // Nothing of Itaú's free field: the portfolio is what the row held.
        EXPECT_EQ(texto("CARTEIRA"), "999");
        EXPECT_TRUE(nulo("NOSSO_NUMERO"));
    }
    // A row without a type, nor the bank to take one from, is cut alike.
    linha.FieldByName("ID_TIPO_CODBAR")->Clear();
    const AplicacaoLeiaute r = EntraCodigoBoleto(linha, kBoletoItau, TipoLeiaute::CodigoBarra);
    EXPECT_EQ(r.situacao, AplicacaoLeiaute::CortadoGeral);
    EXPECT_EQ(r.aviso, "Atenção! O boleto não tem tipo de código de barras.\r" + corteGeral);
    // Once the row holds the slip's code, the grid shows what was cut and the due date.
    linha.FieldByName("CODIGO_BARRA_BOLETO")->SetAsString(kBoletoItau);
    TGradeCamposBoleto grade;
    CarregaCamposBoleto(grade, linha, TipoLeiaute::CodigoBarra);
    QStringList mostrado;
    for (grade.First(); !grade.Eof(); grade.Next())
        mostrado << grade.FieldByName("NOME_CAMPO")->AsString() + "=" + grade.FieldByName("VALOR_CAMPO")->AsString();
    EXPECT_EQ(mostrado.size(), 7) << qPrintable(mostrado.join(' '));
    EXPECT_EQ(mostrado.mid(0, 6), QStringList({"CODIGO_BANCO=341", "MOEDA=9", "DIGITO_CODIGO_BARRA=6",
                                               "FATOR_VENCIMENTO=1667", "VALOR_DOCUMENTO=123,45",
                                               "CAMPO_LIVRE=1101234567880057123457000"}));
    EXPECT_TRUE(mostrado.last().startsWith("DATA_VENCIMENTO_BOLETO=")) << qPrintable(mostrado.last());
}

// The factor counts days from 07/10/1997 up to 9999 on 21/02/2025, and from 1000 again
// on 22/02/2025: the date a factor stands for is the one nearest today or the title's due
// date, however long before it the title was issued.
TEST(VencimentoDoFator, TheDateOfAFactorAcrossItsRestarts)
{
    const rtl::FixedClock relogio(QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
    const struct {
        const char *fator;
        QDate vencimentoTitulo, vencimento;
    } casos[] = {
        {"1000", QDate(2000, 6, 20), QDate(2000, 7, 3)},   {"1667", QDate(2002, 4, 28), QDate(2002, 5, 1)},
        {"9999", QDate(2025, 2, 1), QDate(2025, 2, 21)},   {"1000", QDate(2025, 2, 1), QDate(2025, 2, 22)},
        {"1001", QDate(2025, 2, 1), QDate(2025, 2, 23)},   {"1667", QDate(2026, 12, 15), QDate(2026, 12, 21)},
        {"9999", QDate(2049, 9, 1), QDate(2049, 10, 13)},  {"1000", QDate(2049, 9, 1), QDate(2049, 10, 14)},
        {"9998", QDate(2025, 3, 1), QDate(2025, 2, 20)},   {"0000", QDate(2026, 1, 1), QDate()},
        {"0999", QDate(2026, 1, 1), QDate()},              {"12a4", QDate(2026, 1, 1), QDate()},
        // A title without a due date: the date nearest today.
        {"1667", QDate(), QDate(2026, 12, 21)},
        // Due today, typed today: the title's issue, years before, plays no part (nearest
        // an issue of 2000 it was 01/05/2002, a cycle early).
        {"1667", QDate(2026, 12, 20), QDate(2026, 12, 21)},
    };
    for (const auto &c : casos)
        EXPECT_EQ(VencimentoDoFator(QLatin1String(c.fator), c.vencimentoTitulo), c.vencimento)
            << c.fator << " " << qPrintable(c.vencimentoTitulo.toString(Qt::ISODate));
}

TEST_F(LeiauteCodBarTest, TheGridShowsTheRowsColumnsAndTakesRowsOnlyFromALoad)
{
    linha.FieldByName("VALOR_DOCUMENTO")->SetAsFloat(1234.5);
    linha.FieldByName("CODIGO_BANCO")->SetAsInteger(341);
    TGradeCamposBoleto grade;
    CarregaCamposBoleto(grade, linha, TipoLeiaute::CodigoBarra);
    ASSERT_TRUE(grade.Active());
    QStringList mostrado;
    for (grade.First(); !grade.Eof(); grade.Next())
        mostrado << grade.FieldByName("DESCRICAO_CAMPO")->AsString() + "|" + grade.FieldByName("VALOR_CAMPO")->AsString()
                        + "|" + grade.FieldByName("NOME_CAMPO")->AsString();
    EXPECT_EQ(mostrado, QStringList({"Banco|341|CODIGO_BANCO", "Moeda| |MOEDA", "Dígito do código de barras| |DIGITO_CODIGO_BARRA",
                                     "Fator de vencimento| |FATOR_VENCIMENTO", "Valor|1.234,50|VALOR_DOCUMENTO",
                                     "Carteira| |CARTEIRA", "Nosso número| |NOSSO_NUMERO", "Campo livre| |CAMPO_LIVRE"}));
    EXPECT_THROW(grade.Append(), rtl::EAbort);
    EXPECT_EQ(grade.RecordCount(), 8);

    // A row without a type leaves the grid as it is.
    linha.FieldByName("ID_TIPO_CODBAR")->Clear();
    CarregaCamposBoleto(grade, linha, TipoLeiaute::CodigoBarra);
    EXPECT_EQ(grade.RecordCount(), 8);
}

TEST_F(LeiauteCodBarTest, WritingBackKeepsNullsAndTakesTheUsersValues)
{
    linha.FieldByName("VALOR_DOCUMENTO")->SetAsFloat(1234.5);
    linha.FieldByName("CARTEIRA")->SetAsString("110");
    TGradeCamposBoleto grade;
    digitaNaGrade(grade, "CARTEIRA", "ABC");
    grade.Post();
    SetaValorCampoBoleto(&linha, grade, true);
    EXPECT_TRUE(grade.Eof());
    EXPECT_EQ(texto("CARTEIRA"), "ABC");
    EXPECT_EQ(linha.FieldByName("VALOR_DOCUMENTO")->AsFloat(), 1234.5);
    for (const char *coluna : {"CODIGO_BANCO", "MOEDA", "NOSSO_NUMERO", "CAMPO_LIVRE"})
        EXPECT_TRUE(nulo(coluna)) << coluna << " became «" << texto(coluna).toStdString() << "»";

    linha.FieldByName("VALOR_DOCUMENTO")->Clear();
    CarregaCamposBoleto(grade, linha, TipoLeiaute::CodigoBarra);
    ASSERT_TRUE(grade.Locate("NOME_CAMPO", "VALOR_DOCUMENTO"));
    EXPECT_EQ(grade.FieldByName("VALOR_CAMPO")->AsString(), "0,00");
    SetaValorCampoBoleto(&linha, grade, true);
    EXPECT_TRUE(nulo("VALOR_DOCUMENTO"));

    // An amount typed as it is shown, with its thousands' point, is taken whole.
    digitaNaGrade(grade, "VALOR_DOCUMENTO", "2.345,67");
    grade.Post();
    SetaValorCampoBoleto(&linha, grade, true);
    EXPECT_EQ(linha.FieldByName("VALOR_DOCUMENTO")->AsFloat(), 2345.67);
}

TEST_F(LeiauteCodBarTest, WritingBackTheCurrentRowOnlyAndOnlyWhileEditing)
{
    TGradeCamposBoleto grade;
    digitaNaGrade(grade, "NOSSO_NUMERO", "00012345");
    SetaValorCampoBoleto(&linha, grade, false);
    EXPECT_EQ(texto("NOSSO_NUMERO"), "00012345");
    EXPECT_TRUE(nulo("CARTEIRA"));

    linha.Post();
    grade.FieldByName("VALOR_CAMPO")->SetAsString("99999999");
    SetaValorCampoBoleto(&linha, grade, false);
    EXPECT_EQ(texto("NOSSO_NUMERO"), "00012345");
    SetaValorCampoBoleto(nullptr, grade, true);
}

TEST_F(LeiauteCodBarTest, AGridValueAColumnCannotTakeIsAConversionError)
{
    TGradeCamposBoleto grade;
    digitaNaGrade(grade, "VALOR_DOCUMENTO", "doze");
    EXPECT_THROW(SetaValorCampoBoleto(&linha, grade, false), db::EConvertError);
}

} // namespace

} // namespace leiaute_codbar_test

// The shared database routines on the shared connection "Data_Base".

#include "platform/db/field_type.h"
#include "platform/db/errors.h"
#include "platform/db/mem_table.h"
#include "platform/db/param.h"
#include "platform/db/query.h"
#include "platform/oracle/oracle.h"
#include "platform/oracle/routines.h"
#include "src/common/rotinas_globais.h"
#include "tests/support/db_fixture.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

using namespace quira::common;

namespace {

TEST(Routines, CompanyNameOfNoCompanyNeedsNoQuery)
{
    // No connection named "Data_Base" exists here: a query would fail.
    EXPECT_EQ(NomeEmpresa(0), "<Todas>");
    EXPECT_EQ(NomeEmpresa(-3), "<Todas>");
    EXPECT_TRUE(TemPermissao("print", "F_Qualquer"));
}

TEST(Routines, DisabledBlockTakesItsParameterOutOfTheQuery)
{
    db::TQuery query;
    query.SQL.Add("SELECT * FROM QUIRA_FIN.TITULO_PAGAR TP WHERE 1 = 1");
    query.SQL.Add("/*CRITERIO-U(I)*/ AND TP.USUARIO_CRIACAO = :USUARIO /*CRITERIO-U(F)*/");
    const QStringList enabled = query.SQL.Lines();
    EXPECT_NE(query.Params.FindParam("USUARIO"), nullptr);
    HabilitaBlocosSQL(query, {"CRITERIO-U"}, false);
    EXPECT_EQ(query.SQL[1], "/*CRITERIO-U(R) AND TP.USUARIO_CRIACAO = ::USUARIO CRITERIO-U(R)*/");
    EXPECT_EQ(query.Params.FindParam("USUARIO"), nullptr);
    HabilitaBlocosSQL(query, {"CRITERIO-U"}, true);
    EXPECT_EQ(query.SQL.Lines(), enabled);
    SubstituiNaSQL(query, "TP.", "T.");
    EXPECT_EQ(query.SQL[0], "SELECT * FROM QUIRA_FIN.TITULO_PAGAR TP WHERE 1 = 1");
    EXPECT_EQ(query.SQL[1], "/*CRITERIO-U(I)*/ AND T.USUARIO_CRIACAO = :USUARIO /*CRITERIO-U(F)*/");
}

TEST(Routines, ChangedRecord)
{
    EXPECT_FALSE(RegistroAlterado(nullptr));
    db::TMemTable table;
    table.AddFieldDef("NOME", db::ftString, 20);
    table.AddFieldDef("VALOR", db::ftFloat);
    EXPECT_FALSE(RegistroAlterado(&table));  // closed
    table.Open();
    EXPECT_FALSE(RegistroAlterado(&table));  // no row
    table.Append();
    EXPECT_FALSE(RegistroAlterado(&table));  // insert with every field null
    table.FieldByName("VALOR")->SetAsFloat(1.5);
    EXPECT_TRUE(RegistroAlterado(&table));
    table.Post();
    EXPECT_FALSE(RegistroAlterado(&table));  // browse
    table.Edit();
    table.FieldByName("VALOR")->SetAsFloat(1.5);
    EXPECT_FALSE(RegistroAlterado(&table));  // same value
    table.FieldByName("NOME")->SetAsString("X");
    EXPECT_TRUE(RegistroAlterado(&table));
}

class RoutinesDbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ora::Install();
        if (!ora::HasRoutine(QStringLiteral("QUIRA.PKG_QUIRA.SET_EMPRESA")))
            GTEST_SKIP() << "the database server stand-in is not in this tree yet";
        m_db = std::make_unique<quira::test::DbFixture>(QStringList{
            "delete QUIRA.CONFIG_QUIRA",
            "insert into QUIRA.CONFIG_QUIRA (VALIDAR_CNPJ_CPF) values (1)",
        });
    }
    std::unique_ptr<quira::test::DbFixture> m_db;
};

TEST_F(RoutinesDbTest, LookupsBindTheirValues)
{
    EXPECT_TRUE(BuscaValor("QUIRA.CONFIG_QUIRA", "VALIDAR_CNPJ_CPF", "VALIDAR_CNPJ_CPF", "", 2).isNull());
    EXPECT_EQ(BuscaValor("QUIRA.CONFIG_QUIRA C", "COUNT(1)", "C.VALIDAR_CNPJ_CPF", "", 1).toInt(), 1);
    // A value that looks like SQL is only a value (a text column's: a number column refuses
    // such a text on Oracle and the server).
    m_db->exec("update QUIRA.CONFIG_QUIRA set CALCULO_FATURAMENTO = '1'");
    EXPECT_EQ(BuscaValor("QUIRA.CONFIG_QUIRA", "VALIDAR_CNPJ_CPF", "CALCULO_FATURAMENTO", "", "1").toInt(), 1);
    EXPECT_TRUE(BuscaValor("QUIRA.CONFIG_QUIRA", "VALIDAR_CNPJ_CPF", "CALCULO_FATURAMENTO", "",
                           "1 OR 1=1").isNull());
    EXPECT_EQ(BuscaValor("QUIRA.CONFIG_QUIRA", "VALIDAR_CNPJ_CPF", "VALIDAR_CNPJ_CPF",
                         "VALIDAR_CNPJ_CPF = :outro", 1, {{"outro", 1}}).toInt(), 1);
    for (const char *table : {"QUIRA.CONFIG_QUIRA; DELETE X", "(SELECT 1 FROM DUAL)"})
        EXPECT_THROW(BuscaValor(table, "A", "B", "", 1), db::EDatabaseError) << table;
    EXPECT_THROW(BuscaValor("QUIRA.CONFIG_QUIRA", "A' ||'", "B", "", 1), db::EDatabaseError);
    EXPECT_THROW(BuscaValor("QUIRA.CONFIG_QUIRA", "A", "B = 1 --", "", 1), db::EDatabaseError);

    auto row = BuscaRegistro("QUIRA.CONFIG_QUIRA", "VALIDAR_CNPJ_CPF", "VALIDAR_CNPJ_CPF", "", 1);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->ParamByName("VALIDAR_CNPJ_CPF")->AsString(), "1");
    EXPECT_FALSE(BuscaRegistro("QUIRA.CONFIG_QUIRA", "*", "VALIDAR_CNPJ_CPF", "", 5));
}

TEST_F(RoutinesDbTest, ConfigurationValueTakesOnlyAColumnName)
{
    EXPECT_EQ(ValorConfiguracao("validar_cnpj_cpf").toInt(), 1);
    for (const char *bad : {"VALIDAR_CNPJ_CPF FROM DUAL --", "1", "A,B", ""})
        EXPECT_THROW(ValorConfiguracao(bad), db::EDatabaseError) << bad;
    m_db->exec("delete QUIRA.CONFIG_QUIRA");
    EXPECT_TRUE(ValorConfiguracao("VALIDAR_CNPJ_CPF").isNull());
}

TEST_F(RoutinesDbTest, SequencesAndTheirRefusals)
{
    m_db->exec("CREATE SEQUENCE QUIRA_FIN.SEQ_TESTE_SHELL START WITH 10");
    EXPECT_EQ(ProximoSequencial(" QUIRA_FIN.SEQ_TESTE_SHELL "), 10);
    EXPECT_EQ(ProximoSequencial("QUIRA_FIN.SEQ_TESTE_SHELL"), 11);
    for (const char *bad : {"SEQ_NAO_HA", "X FROM DUAL; --", "A.B.C"}) {
        try {
            ProximoSequencial(bad);
            ADD_FAILURE() << bad;
        } catch (const db::EDatabaseError &error) {
            EXPECT_EQ(error.Message(), "Sequence " + QString(bad).trimmed() + QString::fromUtf8(" não existe!"));
        }
    }
}

TEST_F(RoutinesDbTest, InListKeepsEachValueInItsColumnWithItsType)
{
    LimpaClausulaIn(0);
    InsereClausulaIn(0, 12.5);
    InsereClausulaIn(0, QDate(2026, 2, 28));
    InsereClausulaIn(0, QString("ABC"));
    try {
        InsereClausulaIn(0, true);
        ADD_FAILURE() << "a Boolean was stored";
    } catch (const db::EDatabaseError &error) {
        EXPECT_EQ(error.Message(), QString::fromUtf8("Tipo de dado inválido!"));
    }
    EXPECT_THROW(InsereClausulaIn(0, QVariant()), db::EDatabaseError);
    EXPECT_THROW(InsereClausulaIn(0, qlonglong(5)), db::EDatabaseError);
    EXPECT_EQ(m_db->count("select 1 from QUIRA.CLAUSULA_IN where CHAVE = 0"), 3);
    EXPECT_EQ(m_db->count("select 1 from QUIRA.CLAUSULA_IN where NUMERO = 12.5"), 1);
    EXPECT_EQ(m_db->count("select 1 from QUIRA.CLAUSULA_IN where DATA = TO_DATE('28/02/2026', 'DD/MM/YYYY')"), 1);
    EXPECT_EQ(m_db->count("select 1 from QUIRA.CLAUSULA_IN where CARACTER = 'ABC'"), 1);
    LimpaClausulaIn(0);
    EXPECT_EQ(m_db->count("select 1 from QUIRA.CLAUSULA_IN"), 0);
}

TEST_F(RoutinesDbTest, SessionValues)
{
    m_db->exec("BEGIN QUIRA.PKG_QUIRA.SET_EMPRESA(3); END;");
    EXPECT_EQ(EmpresaAtual(), 3);
    EXPECT_FALSE(UsuarioBanco().isEmpty());
    EXPECT_TRUE(DataHoraServidor().isValid());
}

TEST_F(RoutinesDbTest, CompanyNameAndLogo)
{
    m_db->exec(QString::fromUtf8("insert into QUIRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) values (2, 'Comércio Sul Ltda')"));
    EXPECT_EQ(NomeEmpresa(2), QString::fromUtf8("COMÉRCIO SUL LTDA"));
    EXPECT_EQ(NomeEmpresa(99), "");

    EXPECT_TRUE(LogotipoEmpresa().isNull());  // no current company
    m_db->exec("BEGIN QUIRA.PKG_QUIRA.SET_EMPRESA(2); END;");
    EXPECT_TRUE(LogotipoEmpresa().isNull());  // no logo
    QImage logo(3, 2, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(logo.save(&buffer, "PNG"));
    db::TQuery update(QStringLiteral("Data_Base"));
    update.SQL.SetText("update QUIRA_FIS.EMPRESA set LOGOTIPO = :logo where CODIGO_EMPRESA = 2");
    update.ParamByName("logo")->SetAsBlob(png);
    update.ExecSQL();
    EXPECT_EQ(LogotipoEmpresa().size(), QSize(3, 2));
    update.ParamByName("logo")->SetAsBlob("não é uma imagem");
    update.ExecSQL();
    EXPECT_TRUE(LogotipoEmpresa().isNull());
}

TEST_F(RoutinesDbTest, UserEntityAndOpenedQuery)
{
    EXPECT_EQ(UsuarioBanco(), "QUIRA");
    EXPECT_EQ(CodigoUsuario(), 1);

    m_db->exec("insert into QUIRA_VEN.ENTIDADE (ID_ENTIDADE, ATIVA) values (5, 1)");
    EXPECT_EQ(EntidadeAtiva(5), 1);
    EXPECT_EQ(EntidadeAtiva(6), 0);

    std::unique_ptr<db::TQuery> query;
    db::TQuery *opened = AbreQuery(query, "select VALIDAR_CNPJ_CPF from QUIRA.CONFIG_QUIRA");
    ASSERT_EQ(opened, query.get());
    EXPECT_TRUE(opened->Active());
    EXPECT_EQ(opened->Fields[0]->AsInteger(), 1);
}

TEST_F(RoutinesDbTest, DueDateReleaseBindsEachValueWithItsType)
{
    QVariantList received;
    ora::RegisterFunction("QUIRA_FIN.PKG_TITULO_PAGAR.LIBERACAOVENCIMENTOPAGAR",
                          [&](ora::CallContext &, const QVariantList &args) {
                              received = args;
                              return QVariant(2);
                          });
    const QDateTime due(QDate(2026, 3, 31), QTime(0, 0));
    EXPECT_EQ(VerificaLiberacaoVencimento(1, 77, "NF-1' OR '1'='1", "ANA", due), 2);
    ASSERT_EQ(received.size(), 5);
    EXPECT_EQ(received[0].toDouble(), 1.0);
    EXPECT_EQ(received[1].toDouble(), 77.0);
    EXPECT_EQ(received[2].toString(), "NF-1' OR '1'='1");
    EXPECT_EQ(received[3].toString(), "ANA");
    EXPECT_DOUBLE_EQ(received[4].toDouble(), db::DateTimeToSerial(due));
}

} // namespace

// The shared database routines on the shared connection "Data_Base".

#include "platform/db/field_type.h"
#include "platform/db/errors.h"
#include "platform/db/mem_table.h"
#include "platform/db/param.h"
#include "platform/db/pg_connection.h"
#include "platform/db/query.h"
#include "platform/oracle/oracle.h"
#include "platform/oracle/routines.h"
#include "platform/oracle/schema_loader.h"
#include "src/common/rotinas_globais.h"
#include "tests/support/db_fixture.h"
#include "tests/support/test_server.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

#include <optional>

using namespace quira::common;

namespace {

// NomeEmpresa answers "<Todas>" for zero and for a negative code before it touches the database,
// so it can be called while no connection is open. The exact text matters, because it stands in
// the place of a company name.
TEST(Routines, CompanyNameOfNoCompanyNeedsNoQuery)
{
    // No connection named "Data_Base" exists here: a query would fail.
    EXPECT_EQ(NomeEmpresa(0), "<Todas>");
    EXPECT_EQ(NomeEmpresa(-3), "<Todas>");
    // TemPermissao is held to the same condition: with no connection to ask, it still answers
    // true.
    EXPECT_TRUE(TemPermissao("print", "F_Qualquer"));
}

// A block is switched off by rewriting its markers in the query's own text and switched on again
// by undoing exactly that. The parameter list follows the text, so a caller must look a parameter
// up again after switching, since it may be gone.
TEST(Routines, DisabledBlockTakesItsParameterOutOfTheQuery)
{
    db::TQuery query;
    query.SQL.Add("SELECT * FROM QUIRA_FIN.TITULO_PAGAR TP WHERE 1 = 1");
    query.SQL.Add("/*CRITERIO-U(I)*/ AND TP.USUARIO_CRIACAO = :USUARIO /*CRITERIO-U(F)*/");
    // Kept so that the text after switching off and on again can be compared line by line; even a
    // changed blank would show.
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

// Walks one table through its states in order: no table, closed, open without rows, insert,
// browse, edit. RegistroAlterado may answer true only during an insert or an edit, and each step
// here depends on the state the one before left.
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
    // The comparison is by value, not by whether a field was assigned: the stored 1.5 written
    // again is no change, while NOME going from null to "X" is one.
    table.FieldByName("VALOR")->SetAsFloat(1.5);
    EXPECT_FALSE(RegistroAlterado(&table));  // same value
    table.FieldByName("NOME")->SetAsString("X");
    EXPECT_TRUE(RegistroAlterado(&table));
}

// Gives each test the schema with a single configuration row whose VALIDAR_CNPJ_CPF is 1. The
// lookups below count on that row being the only one: a search for 1 finds it and a search for 2
// or 5 finds nothing.
class RoutinesDbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ora::Install();
        // GTEST_SKIP returns from SetUp and gtest then leaves out the test body, so no test runs
        // with m_db still null. The check has to come after Install and before the fixture is
        // built.
        if (!ora::HasRoutine(QStringLiteral("QUIRA.PKG_QUIRA.SET_EMPRESA")))
            GTEST_SKIP() << "the database server stand-in is not in this tree yet";
        m_db = std::make_unique<quira::test::DbFixture>(QStringList{
            "delete QUIRA.CONFIG_QUIRA",
            "insert into QUIRA.CONFIG_QUIRA (VALIDAR_CNPJ_CPF) values (1)",
        });
    }
    // A pointer because the fixture may be built only after the check in SetUp; it goes away with
    // the test object, so every test starts from its own.
    std::unique_ptr<quira::test::DbFixture> m_db;
};

// The arguments are the table, the column wanted, the column searched, a further condition and the
// value searched for. Only the value is bound; the names become part of the statement, which is
// why the names are checked and the value is not.
TEST_F(RoutinesDbTest, LookupsBindTheirValues)
{
    // No row holds 2, and a search that finds nothing gives a null value instead of an exception.
    EXPECT_TRUE(BuscaValor("QUIRA.CONFIG_QUIRA", "VALIDAR_CNPJ_CPF", "VALIDAR_CNPJ_CPF", "", 2).isNull());
    // The name check still has to let through a table alias, a column qualified by it and an
    // aggregate such as COUNT(1).
    EXPECT_EQ(BuscaValor("QUIRA.CONFIG_QUIRA C", "COUNT(1)", "C.VALIDAR_CNPJ_CPF", "", 1).toInt(), 1);
    // A value that looks like SQL is only a value.
    EXPECT_TRUE(BuscaValor("QUIRA.CONFIG_QUIRA", "VALIDAR_CNPJ_CPF", "VALIDAR_CNPJ_CPF", "",
                           "1 OR 1=1").isNull());
    // The further condition may have parameters of its own, whose values come in the last argument
    // by name. Here both conditions ask for 1, so the single row meets them.
    EXPECT_EQ(BuscaValor("QUIRA.CONFIG_QUIRA", "VALIDAR_CNPJ_CPF", "VALIDAR_CNPJ_CPF",
                         "VALIDAR_CNPJ_CPF = :outro", 1, {{"outro", 1}}).toInt(), 1);
    // A second statement or a subquery in the place of the table is refused with an exception, as
    // are a quote in the wanted column and a comment in the searched one below.
    for (const char *table : {"QUIRA.CONFIG_QUIRA; DELETE X", "(SELECT 1 FROM DUAL)"})
        EXPECT_THROW(BuscaValor(table, "A", "B", "", 1), db::EDatabaseError) << table;
    EXPECT_THROW(BuscaValor("QUIRA.CONFIG_QUIRA", "A' ||'", "B", "", 1), db::EDatabaseError);
    EXPECT_THROW(BuscaValor("QUIRA.CONFIG_QUIRA", "A", "B = 1 --", "", 1), db::EDatabaseError);

    // BuscaRegistro gives the row as parameters named after its columns, so it can be read after
    // the lookup's query is finished. When no row matches, the result converts to false, and
    // callers must test it before reading.
    auto row = BuscaRegistro("QUIRA.CONFIG_QUIRA", "VALIDAR_CNPJ_CPF", "VALIDAR_CNPJ_CPF", "", 1);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->ParamByName("VALIDAR_CNPJ_CPF")->AsString(), "1");
    EXPECT_FALSE(BuscaRegistro("QUIRA.CONFIG_QUIRA", "*", "VALIDAR_CNPJ_CPF", "", 5));
}

// The column name cannot be bound, so ValorConfiguracao accepts a bare name in either letter case
// and throws for an expression, a number, a list or an empty name.
TEST_F(RoutinesDbTest, ConfigurationValueTakesOnlyAColumnName)
{
    EXPECT_EQ(ValorConfiguracao("validar_cnpj_cpf").toInt(), 1);
    for (const char *bad : {"VALIDAR_CNPJ_CPF FROM DUAL --", "1", "A,B", ""})
        EXPECT_THROW(ValorConfiguracao(bad), db::EDatabaseError) << bad;
    // With the table empty the answer is a null value, not an exception, so a caller can tell a
    // missing configuration from a wrong name.
    m_db->exec("delete QUIRA.CONFIG_QUIRA");
    EXPECT_TRUE(ValorConfiguracao("VALIDAR_CNPJ_CPF").isNull());
}

TEST_F(RoutinesDbTest, SequencesAndTheirRefusals)
{
    m_db->exec("CREATE SEQUENCE QUIRA_FIN.SEQ_TESTE_SHELL START WITH 10");
    // The first call gives the START WITH value itself, 10, and the next one 11. Blanks around the
    // name are trimmed, so both calls reach the same sequence.
    EXPECT_EQ(ProximoSequencial(" QUIRA_FIN.SEQ_TESTE_SHELL "), 10);
    EXPECT_EQ(ProximoSequencial("QUIRA_FIN.SEQ_TESTE_SHELL"), 11);
    // A sequence that does not exist and a text that is no sequence name end in the same message,
    // which repeats the name as given apart from outer blanks.
    for (const char *bad : {"SEQ_NAO_HA", "X FROM DUAL; --", "A.B.C"}) {
        try {
            ProximoSequencial(bad);
            // Without this line a call that returned normally would pass unnoticed, since the
            // message is checked only in the handler.
            ADD_FAILURE() << bad;
        } catch (const db::EDatabaseError &error) {
            EXPECT_EQ(error.Message(), "Sequence " + QString(bad).trimmed() + QString::fromUtf8(" não existe!"));
        }
    }
}

// InsereClausulaIn picks the column by the type of the value: 12.5 goes to NUMERO, the date to
// DATA and the text to CARACTER, all under the key 0. The variant's type therefore decides where a
// later query must look.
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
    // A null and a 64-bit integer are refused like the Boolean. A whole number in a qlonglong is
    // not converted on the way, so the caller has to hand it over in a type that is accepted.
    EXPECT_THROW(InsereClausulaIn(0, QVariant()), db::EDatabaseError);
    EXPECT_THROW(InsereClausulaIn(0, qlonglong(5)), db::EDatabaseError);
    // Three values were accepted and three refused; a count of 3 shows that no refusal left a row
    // behind.
    EXPECT_EQ(m_db->count("select 1 from QUIRA.CLAUSULA_IN where CHAVE = 0"), 3);
    EXPECT_EQ(m_db->count("select 1 from QUIRA.CLAUSULA_IN where NUMERO = 12.5"), 1);
    EXPECT_EQ(m_db->count("select 1 from QUIRA.CLAUSULA_IN where DATA = TO_DATE('28/02/2026', 'DD/MM/YYYY')"), 1);
    EXPECT_EQ(m_db->count("select 1 from QUIRA.CLAUSULA_IN where CARACTER = 'ABC'"), 1);
    LimpaClausulaIn(0);
    EXPECT_EQ(m_db->count("select 1 from QUIRA.CLAUSULA_IN"), 0);
}

TEST_F(RoutinesDbTest, SessionValues)
{
    // The company is set through the package and read back through EmpresaAtual, which must
    // therefore use the same session.
    m_db->exec("BEGIN QUIRA.PKG_QUIRA.SET_EMPRESA(3); END;");
    EXPECT_EQ(EmpresaAtual(), 3);
    EXPECT_FALSE(UsuarioBanco().isEmpty());
    EXPECT_TRUE(DataHoraServidor().isValid());
}

TEST_F(RoutinesDbTest, CompanyNameAndLogo)
{
    m_db->exec(QString::fromUtf8("insert into QUIRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) values (2, 'Comércio Sul Ltda')"));
    // The name comes back in capitals, and the é shows that letters outside ASCII are raised too.
    // An unknown code gives an empty text, unlike the "<Todas>" of code 0.
    EXPECT_EQ(NomeEmpresa(2), QString::fromUtf8("COMÉRCIO SUL LTDA"));
    EXPECT_EQ(NomeEmpresa(99), "");

    EXPECT_TRUE(LogotipoEmpresa().isNull());  // no current company
    m_db->exec("BEGIN QUIRA.PKG_QUIRA.SET_EMPRESA(2); END;");
    EXPECT_TRUE(LogotipoEmpresa().isNull());  // no logo
    // The sides differ, so the size read back later identifies this picture and would reveal
    // swapped dimensions.
    QImage logo(3, 2, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(logo.save(&buffer, "PNG"));
    // Runs on the shared connection, so LogotipoEmpresa sees the change. The same query serves for
    // both contents; only its parameter is set again between the two executions.
    db::TQuery update(QStringLiteral("Data_Base"));
    update.SQL.SetText("update QUIRA_FIS.EMPRESA set LOGOTIPO = :logo where CODIGO_EMPRESA = 2");
    update.ParamByName("logo")->SetAsBlob(png);
    update.ExecSQL();
    EXPECT_EQ(LogotipoEmpresa().size(), QSize(3, 2));
    // Bytes that cannot be decoded give a null image, the same answer as no logo, so callers need
    // a single check.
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
    // An entity that has no row counts as inactive: the answer is 0 and not an error.
    EXPECT_EQ(EntidadeAtiva(6), 0);

    std::unique_ptr<db::TQuery> query;
    // AbreQuery puts the open query in the caller's unique_ptr and returns a plain pointer to the
    // same object. The caller's pointer stays the owner, so the returned one is valid only as long
    // as that is.
    db::TQuery *opened = AbreQuery(query, "select VALIDAR_CNPJ_CPF from QUIRA.CONFIG_QUIRA");
    ASSERT_EQ(opened, query.get());
    EXPECT_TRUE(opened->Active());
    EXPECT_EQ(opened->Fields[0]->AsInteger(), 1);
}

TEST_F(RoutinesDbTest, DueDateReleaseBindsEachValueWithItsType)
{
    // The routine the module's schema has comes back for the tests after this one.
    struct Standard {
        // Done in a destructor because ASSERT_EQ below leaves the test at once when it fails; the
        // replaced routine must not stay registered in that case either.
        ~Standard() { ora::RegisterStandardRoutines(); }
    } standard;
    QVariantList received;
    // Replaces the routine by one that keeps its arguments, so the test sees what arrives after
    // binding. Its answer of 2 has to come out of VerificaLiberacaoVencimento unchanged.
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
    // Numbers arrive as reals and the date as its serial number, so a routine registered in C++
    // must read the date as a number and not as a QDateTime.
    EXPECT_DOUBLE_EQ(received[4].toDouble(), db::DateTimeToSerial(due));
}

} // namespace

namespace {

using quira::test::Engine;

// One call of a stored routine after the rows it reads, its answer (every row, its columns
// joined by a blank, the rows by " / ") the same on both engines.
struct RoutineCase {
    const char *before;  // ";"-separated statements, run first
    const char *sql;
    // A null column is an empty text, so it shows as two blanks in a row: in "1  100,01 M" the
    // cost object is null. Decimals are written with a comma.
    const char *answer;
    // Goes to Execute whole, without the splitting that `before` passes through.
    const char *block = nullptr;  // a block run after `before`
};

// The schema alone, as "Data_Base", on the engine of the case; on the server the session
// works as the ERP's user the embedded engine's session has.
class RoutineOnEngine {
public:
    // Builds the schema on either engine under the connection name that the routines and the
    // queries below use. The routines are installed before the schema is opened.
    explicit RoutineOnEngine(Engine engine)
    {
        ora::Install();
        const QString schema = quira::test::DbFixture::schemaDir();
        m_database.SetDatabaseName(QStringLiteral("Data_Base"));
        if (engine == Engine::PostgreSQL) {
            m_server.emplace(quira::test::ServerContents::Schema);
            ora::OpenOrCreateOnServer(m_database, m_server->url(), schema, false);
            ora::SessionOf(m_database).setUserName(QStringLiteral("QUIRA"));
        } else {
            ora::OpenInMemory(m_database, ora::ReadSchemaScripts(schema, false));
        }
    }
    db::TDatabase &database() { return m_database; }
    void exec(const QString &script)
    {
        for (const QString &statement : ora::SplitStatements(script))
            m_database.Execute(statement);
    }
    QString rows(const QString &sql) { return quira::test::rowsOf(m_database, sql).join(QStringLiteral(" / ")); }

private:
    // Stays empty for the embedded engine, which needs no server.
    std::optional<quira::test::ServerDatabase> m_server;  // before the connection, which closes first
    db::TDatabase m_database;
};

class StoredRoutines : public ::testing::TestWithParam<std::tuple<Engine, RoutineCase>> {
protected:
    void SetUp() override
    {
        // Only the PostgreSQL cases ask for the server, and they do so before the engine is built,
        // so the SQLite cases run without one.
        if (std::get<0>(GetParam()) == Engine::PostgreSQL)
            QUIRA_NEEDS_TEST_SERVER();
        m_engine.emplace(std::get<0>(GetParam()));
    }
    // Built anew for each case, which is why several cases can insert the same rows with the same
    // keys.
    std::optional<RoutineOnEngine> m_engine;
};

TEST_P(StoredRoutines, GiveTheSameAnswerOnBothEngines)
{
    const RoutineCase &c = std::get<1>(GetParam());
    if (c.before)
        m_engine->exec(QString::fromUtf8(c.before));
    if (c.block)
        m_engine->database().Execute(QString::fromUtf8(c.block));
    // The statement is added to the failure message because the case name holds only the engine
    // and a number.
    EXPECT_EQ(m_engine->rows(QString::fromUtf8(c.sql)), QString::fromUtf8(c.answer)) << c.sql;
}

// Accounts 3101 (company 1) with 3102 below it, which only object 5 may use, and 3103
// of company 2, whose branch company 3 is.
const char *const kAccounts =
    "INSERT INTO QUIRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, CODIGO_CONTA_PAI) VALUES (10, 1, 3101, NULL);"
    "INSERT INTO QUIRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, CODIGO_CONTA_PAI) VALUES (11, 1, 3102, 10);"
    "INSERT INTO QUIRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, CODIGO_CONTA_PAI) VALUES (12, 2, 3103, NULL);"
    "INSERT INTO QUIRA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (11, 5);"
    "INSERT INTO QUIRA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (2, 3)";

// Title 7 of 100,01 with a cost row of its own, invoice 50's distribution of 10 and 20,
// and the split table 9 of 30% and 70%.
const char *const kCosts =
    "INSERT INTO QUIRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, VALOR) VALUES (7, 100.01);"
    "INSERT INTO QUIRA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, VALOR, ORIGEM)"
    " VALUES (900, 7, 1, 100.01, 'M');"
    "INSERT INTO QUIRA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO,"
    " VALOR) VALUES (1, 50, 3101, 5, 10);"
    "INSERT INTO QUIRA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO,"
    " VALOR) VALUES (2, 50, 3102, NULL, 20);"
    "INSERT INTO QUIRA_GER.TABELA_RATEIO_ITEM (ID_TABELA_RATEIO_ITEM, ID_TABELA_RATEIO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO,"
    " PERCENTUAL) VALUES (1, 9, 3101, NULL, 30);"
    "INSERT INTO QUIRA_GER.TABELA_RATEIO_ITEM (ID_TABELA_RATEIO_ITEM, ID_TABELA_RATEIO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO,"
    " PERCENTUAL) VALUES (2, 9, 3102, 5, 70)";

// The order is fixed by the budget item, since otherwise the two engines could return the rows
// differently and the joined text would not match.
const char *const kCostRows = "SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR, ORIGEM FROM QUIRA_FIN.CUSTO_TITULO_PAGAR"
                              " WHERE SEQUENCIAL_TITULO_PAGAR = 7 ORDER BY CODIGO_EMPENHO";

// gtest wants unique names of letters, digits and underscores, so the SQL cannot be part of them.
// The index runs through the whole combination with the engine changing slowest: with 18 cases
// SQLite has 0 to 17, and PostgreSQL_18 is the same case as SQLite_0.
std::string caseName(const ::testing::TestParamInfo<std::tuple<Engine, RoutineCase>> &info)
{
    return std::string(std::get<0>(info.param) == Engine::SQLite ? "SQLite_" : "PostgreSQL_") + std::to_string(info.index);
}

// Every case runs on both engines. For the cost cases, title 7 is worth 100,01: the invoice's 10
// of 30 gives 33,3367, rounded to 33,34, and the last row takes the remaining 66,67. By the split
// table 30% gives 30,003, rounded to 30, and the last row gets 70,01. The rows thus add up to the
// title's value in both.
INSTANTIATE_TEST_SUITE_P(
    Table, StoredRoutines,
    ::testing::Combine(
        ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
        ::testing::Values(
            // The error package: a routine's own message without its code and what follows it,
            // the constraint errors in Oracle's words and the server's, a table the database
            // lacks, anything else as it came.
            RoutineCase{nullptr, "SELECT QUIRA.PKG_ERRO.MENSAGEM_ERRO('ORA-20001: Falta o valor.\nORA-06512: na linha 5') FROM DUAL",
                        "Falta o valor."},
            RoutineCase{nullptr,
                        "SELECT QUIRA.PKG_ERRO.MENSAGEM_ERRO('recusou o comando\n\nERROR:  ORA-20001: Tabela de rateio sem itens.\n"
                        "CONTEXT:  PL/pgSQL function x line 4 at RAISE\n\nComando SQL:\nCALL x(9, 7)') FROM DUAL",
                        "Tabela de rateio sem itens."},
            RoutineCase{nullptr, "SELECT QUIRA.PKG_ERRO.MENSAGEM_ERRO('ORA-00001: unique constraint violated') FROM DUAL",
                        "Registro já existe."},
            RoutineCase{nullptr, "SELECT QUIRA.PKG_ERRO.MENSAGEM_ERRO('ORA-000012: outro') FROM DUAL", "ORA-000012: outro"},
            RoutineCase{nullptr,
                        "SELECT QUIRA.PKG_ERRO.MENSAGEM_ERRO('ERROR:  duplicate key value violates unique constraint \"banco_pkey\"') "
                        "FROM DUAL",
                        "Registro já existe."},
            RoutineCase{nullptr,
                        "SELECT QUIRA.PKG_ERRO.MENSAGEM_ERRO('ERROR:  update or delete on table \"banco\" violates foreign key "
                        "constraint \"f\" on table \"agencia\"') FROM DUAL",
                        "Registro não pode ser excluído: há outros registros que dependem dele."},
            RoutineCase{nullptr,
                        "SELECT QUIRA.PKG_ERRO.MENSAGEM_ERRO('ERROR:  null value in column \"nome\" of relation \"banco\" violates "
                        "not-null constraint') FROM DUAL",
                        "Campo obrigatório não preenchido."},
            RoutineCase{nullptr,
                        "SELECT QUIRA.PKG_ERRO.MENSAGEM_ERRO('ERROR:  relation \"quira_fin.titulo_pagar\" does not exist') FROM DUAL",
                        "O banco de dados não tem a tabela QUIRA_FIN.TITULO_PAGAR, que a sua versão deveria ter: pode ter sido "
                        "danificado ou alterado por outro programa. Recupere-o de uma cópia de segurança ou chame o suporte técnico."},
            RoutineCase{nullptr, "SELECT QUIRA.PKG_ERRO.MENSAGEM_ERRO('Qualquer outra coisa') FROM DUAL", "Qualquer outra coisa"},
            RoutineCase{nullptr, "SELECT NVL(QUIRA.PKG_ERRO.MENSAGEM_ERRO(NULL), 'nulo') FROM DUAL", "nulo"},
            // A short due term released for that title, user (in any letter case) and day only.
            RoutineCase{"INSERT INTO QUIRA_FIN.LIBERACAO_VENCIMENTO_PAGAR (ID_LIBERACAO_VENCIMENTO, CODIGO_EMPRESA, CODIGO_FORNECEDOR,"
                        " NUMERO_TITULO, USUARIO_LIBERADO, DATA_VENCIMENTO)"
                        " VALUES (1, 1, 77, 'NF-1', 'ana', TO_DATE('31/03/2026 10:00', 'DD/MM/YYYY HH24:MI'))",
                        "SELECT QUIRA_FIN.PKG_TITULO_PAGAR.LIBERACAOVENCIMENTOPAGAR(1, 77, 'NF-1', 'ANA', TO_DATE('31/03/2026', 'DD/MM/YYYY')),"
                        " QUIRA_FIN.PKG_TITULO_PAGAR.LIBERACAOVENCIMENTOPAGAR(1, 77, 'NF-1', 'ANA', TO_DATE('01/04/2026', 'DD/MM/YYYY')),"
                        " QUIRA_FIN.PKG_TITULO_PAGAR.LIBERACAOVENCIMENTOPAGAR(1, 77, 'NF-1', 'BIA', TO_DATE('31/03/2026', 'DD/MM/YYYY')),"
                        " QUIRA_FIN.PKG_TITULO_PAGAR.LIBERACAOVENCIMENTOPAGAR(2, 77, 'NF-1', 'ANA', TO_DATE('31/03/2026', 'DD/MM/YYYY'))"
                        " FROM DUAL",
                        "1 0 0 0"},
            // The budget item's account in the company or in the company it is a branch of, and
            // only where the object may use it.
            RoutineCase{kAccounts,
                        "SELECT QUIRA_FIN.PROCURA_CONTA_EMPENHO(3101, 1, NULL), QUIRA_FIN.PROCURA_CONTA_EMPENHO(3101, 2, NULL),"
                        " QUIRA_FIN.PROCURA_CONTA_EMPENHO(3103, 3, NULL), QUIRA_FIN.PROCURA_CONTA_EMPENHO(3102, 1, 5),"
                        " QUIRA_FIN.PROCURA_CONTA_EMPENHO(3102, 1, 6), QUIRA_FIN.PROCURA_CONTA_EMPENHO(3101, 1, 6) FROM DUAL",
                        "3101  3103 3102  3101"},
            RoutineCase{kAccounts,
                        "SELECT CONTA, QUIRA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CODIGO_CONTA_CONTABIL) FROM QUIRA_FIS.CONTA_CONTABIL"
                        " ORDER BY CONTA",
                        "3101 1 / 3102 0 / 3103 0"},
            // The kinds of occurrence the session's user may record.
            RoutineCase{"INSERT INTO QUIRA_FIN.OCORRENCIA_PAGAR_USUARIO (ID_OCORRENCIA_PAGAR, USUARIO) VALUES (4, 'quira');"
                        "INSERT INTO QUIRA_FIN.OCORRENCIA_PAGAR_USUARIO (ID_OCORRENCIA_PAGAR, USUARIO) VALUES (5, 'ANA')",
                        "SELECT QUIRA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(4), QUIRA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(5),"
                        " QUIRA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(6) FROM DUAL",
                        "1 0 0"},
            // A title's cost rows again: the invoice's distribution in its shares, the split
            // table's percentages, the last row taking the rounding; an invoice without one
            // leaves them.
            RoutineCase{kCosts, kCostRows, "1  100,01 M"},
            RoutineCase{kCosts, kCostRows, "3101 5 33,34 A / 3102  66,67 A",
                        "BEGIN QUIRA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR(50, 7, NULL); END;"},
            RoutineCase{kCosts, kCostRows, "1  100,01 M", "BEGIN QUIRA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR(51, 7, NULL); END;"},
            RoutineCase{kCosts, kCostRows, "3101  30 R / 3102 5 70,01 R",
                        "BEGIN QUIRA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_CUSTO_TITULO_PAGAR(9, 7); END;"})),
    caseName);

// Varies only the engine, for tests that need several calls or bound parameters and so do not fit
// the one-query form of the cases above.
class RoutineCalls : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override
    {
        if (GetParam() == Engine::PostgreSQL)
            QUIRA_NEEDS_TEST_SERVER();
        m_engine.emplace(GetParam());
    }
    std::optional<RoutineOnEngine> m_engine;
};

// The module's own calls, their values bound as it binds them (reals, texts, dates).
TEST_P(RoutineCalls, TheModulesCallsTakeTheirBoundValues)
{
    m_engine->exec(QString::fromUtf8(kCosts));
    m_engine->exec("INSERT INTO QUIRA_FIN.LIBERACAO_VENCIMENTO_PAGAR (ID_LIBERACAO_VENCIMENTO, CODIGO_EMPRESA, CODIGO_FORNECEDOR,"
                   " NUMERO_TITULO, USUARIO_LIBERADO, DATA_VENCIMENTO)"
                   " VALUES (1, 1, 77, 'NF-1', 'ANA', TO_DATE('31/03/2026', 'DD/MM/YYYY'))");
    // The release is stored for "ANA" at midnight and asked for as "ana" at 15:00: neither letter
    // case nor time of day counts. The next call's quoted text is compared as a whole and matches
    // no title number.
    EXPECT_EQ(VerificaLiberacaoVencimento(1, 77, "NF-1", "ana", QDateTime(QDate(2026, 3, 31), QTime(15, 0))), 1);
    EXPECT_EQ(VerificaLiberacaoVencimento(1, 77, "NF-1' OR '1'='1", "ana", QDateTime(QDate(2026, 3, 31), QTime(0, 0))), 0);

    // The block ends with a COMMIT of its own, which here finds an open transaction to finish.
    m_engine->database().StartTransaction();
    db::TQuery bloco(QStringLiteral("Data_Base"));
    bloco.SQL.SetText("BEGIN\n QUIRA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR(:nota, :titulo, :vencimento);\n COMMIT;\nEND;");
    bloco.ParamByName("nota")->SetAsFloat(50);
    bloco.ParamByName("titulo")->SetAsFloat(7);
    // The table's cases pass NULL here; with a date bound the shares come out the same.
    bloco.ParamByName("vencimento")->SetAsDate(QDate(2026, 3, 31));
    bloco.ExecSQL();
    EXPECT_EQ(m_engine->rows(QString::fromUtf8(kCostRows)), "3101 5 33,34 A / 3102  66,67 A");

    // A split table without items refuses, and the clerk reads the routine's own words.
    db::TQuery rateio(QStringLiteral("Data_Base"));
    rateio.SQL.SetText("begin\n QUIRA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_CUSTO_TITULO_PAGAR(:tabela, :titulo);\n commit;\nend;");
    // kCosts fills only split table 9, so table 8 has no items.
    rateio.ParamByName("tabela")->SetAsFloat(8);
    rateio.ParamByName("titulo")->SetAsFloat(7);
    try {
        rateio.ExecSQL();
        ADD_FAILURE() << "a split table without items was applied";
    } catch (const db::EDatabaseError &e) {
        db::TQuery mensagem(QStringLiteral("Data_Base"));
        mensagem.SQL.SetText("select quira.pkg_erro.mensagem_erro(:1) mensagem from dual");
        // The exception's text holds more than the routine's message, so it goes back to the
        // database to be reduced to that. The parameter is named by a number and is reached by its
        // position, counted from 0.
        mensagem.Params[0]->SetAsString(e.Message());
        mensagem.Open();
        EXPECT_EQ(mensagem.Fields[0]->AsString(), "Tabela de rateio sem itens.") << e.Message().toStdString();
    }
    // The refused call has left the rows of the earlier block as they were.
    EXPECT_EQ(m_engine->rows(QString::fromUtf8(kCostRows)), "3101 5 33,34 A / 3102  66,67 A");
}

// What a procedure gives back in its OUT and IN OUT arguments reaches the block's
// parameters; an IN argument's parameter keeps its value.
TEST_P(RoutineCalls, AProceduresOutArgumentsComeBackInTheBlocksParameters)
{
    // The embedded engine runs this function, which answers by changing the argument list in
    // place. The server needs a procedure of its own, created below, whose name joins package and
    // routine with two underscores.
    ora::RegisterProcedure("QUIRA_FIN.PKG_TESTE_SAIDA.DOBRA", [](ora::CallContext &, QVariantList &args) {
        args[1] = args[0].toDouble() * 2;
        args[2] = args[2].toString() + QLatin1Char('!');
    });
    if (GetParam() == Engine::PostgreSQL)
        m_engine->database().Server()->Run(
            "CREATE PROCEDURE quira_fin.pkg_teste_saida__dobra(a numeric, OUT b numeric, INOUT c text) LANGUAGE plpgsql AS"
            " $$ BEGIN b := a * 2; c := c || '!'; END $$");
    db::TQuery bloco(QStringLiteral("Data_Base"));
    bloco.SQL.SetText("BEGIN QUIRA_FIN.PKG_TESTE_SAIDA.DOBRA(:a, :b, :c); END;");
    bloco.ParamByName("a")->SetAsFloat(21.5);
    // An OUT argument's parameter still needs a value before the call; the 0 must be replaced by
    // 21.5 * 2 = 43.
    bloco.ParamByName("b")->SetAsFloat(0);
    bloco.ParamByName("c")->SetAsString("oi");
    bloco.ExecSQL();
    EXPECT_DOUBLE_EQ(bloco.ParamByName("a")->AsFloat(), 21.5);
    EXPECT_DOUBLE_EQ(bloco.ParamByName("b")->AsFloat(), 43);
    EXPECT_EQ(bloco.ParamByName("c")->AsString(), "oi!");
}

INSTANTIATE_TEST_SUITE_P(Engines, RoutineCalls, ::testing::Values(Engine::SQLite, Engine::PostgreSQL), quira::test::engineName);

} // namespace

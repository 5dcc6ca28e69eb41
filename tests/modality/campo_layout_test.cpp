// The two routines the payment-modality screen shares with the register: the names a
// layout may fill and a bank's default bar-code type, both asked of the database with
// the value bound.

#include "tests/modality/banco_fixture.h"
#include "tests/support/test_server.h"

#include "src/modality/campo_layout.h"
#include "src/modality/tipo_codbar_padrao.h"

#include <sqlite3.h>

using namespace quira::modality;
using quira::modality::test::BancoFixture;

namespace {

// The statements the engine prepares, as written (parameters unexpanded).
class Statements {
public:
    explicit Statements(sqlite3 *handle) : m_handle(handle)
    {
        sqlite3_trace_v2(m_handle, SQLITE_TRACE_STMT, &Statements::record, this);
    }
    ~Statements() { sqlite3_trace_v2(m_handle, 0, nullptr, nullptr); }
    bool anyContains(const QString &text) const
    {
        for (const QString &s : m_texts)
            if (s.contains(text))
                return true;
        return false;
    }
    int count() const { return int(m_texts.size()); }

private:
    static int record(unsigned, void *self, void *stmt, void *)
    {
        static_cast<Statements *>(self)->m_texts << QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt *>(stmt)));
        return 0;
    }
    sqlite3 *m_handle;
    QStringList m_texts;
};

using RoutinesFixture = BancoFixture;

} // namespace

TEST_F(RoutinesFixture, ALayoutMayFillAColumnOfTheModalityRowSpelledAsTheDictionaryHasIt)
{
    const std::pair<const char *, bool> casos[] = {
        {"VALOR_DOCUMENTO", true},          {"NOSSO_NUMERO", true},          {"valor_documento", false},
        {"Valor_Documento", false},         {"VALOR_DOCUMENTO ", false},     {"NAO_EXISTE", false},
        {"", false},                        {"ID_TITULO_PAGAR_MODALIDADE", false}, {"SEQUENCIAL_TITULO_PAGAR", false},
        {"MODALIDADE_PAGAMENTO", false},    {"CODIGO_BANCO_MODALIDADE", false}, {"ID_TIPO_CODBAR", false},
        {"VALOR_DOCUMENTO' OR '1' = '1", false},
    };
    for (const auto &[nome, permitido] : casos)
        EXPECT_EQ(CampoLayoutPermitido(QString::fromUtf8(nome)), permitido) << nome;
}

TEST_F(RoutinesFixture, TheNameReachesTheDictionaryBound)
{
    if (quira::test::testsRunOnServer())
        GTEST_SKIP() << "reads the statements run through the embedded engine's trace";
    Statements statements(db.database().Handle());
    EXPECT_TRUE(CampoLayoutPermitido("VALOR_DOCUMENTO"));
    EXPECT_GE(statements.count(), 1);
    EXPECT_FALSE(statements.anyContains("VALOR_DOCUMENTO"));
}

TEST_F(RoutinesFixture, ABanksDefaultTypeIsItsIdAndZeroWithoutOne)
{
    EXPECT_EQ(BuscaTipoCodBarPadrao(341), quira::modality::test::kTipoPadraoItau);
    EXPECT_EQ(BuscaTipoCodBarPadrao(104), 0);
    // A type that is not the default does not count.
    db.exec("INSERT INTO QUIRA_FIN.TIPO_CODBAR VALUES (803, 104, 'COMUM', 0)");
    EXPECT_EQ(BuscaTipoCodBarPadrao(104), 0);

    if (quira::test::testsRunOnServer())
        return;  // the statements run are read through the embedded engine's trace
    Statements statements(db.database().Handle());
    BuscaTipoCodBarPadrao(237);
    EXPECT_GE(statements.count(), 1);
    EXPECT_FALSE(statements.anyContains("237"));
}

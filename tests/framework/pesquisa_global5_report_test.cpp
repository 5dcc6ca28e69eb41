/*
 * Drives the search dialog for report parameters over a small in-memory table, in
 * multiple-selection and single-selection mode. Each test fills the dialog's parameters, registers
 * a callback with whenNextShown and calls Open, which returns only when the dialog has closed; the
 * callback therefore does the clicking and stores what it sees for checks made afterwards. Open
 * gives a list of values, or nothing on cancel or failure. It also puts the parameters back to
 * their defaults, so they must be set again before each use.
 */
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/vcl/answerer.h"
#include "platform/vcl/control_events.h"
#include "platform/vcl/dispatch.h"
#include "src/framework/pesquisa_global5_report.h"
#include "tests/platform/vcl/screen_fixture.h"

#include <gtest/gtest.h>

using namespace quira::framework;

namespace {

// The constant 0 SEL gives every row an unticked selection column that belongs to no table.
const char *const kMulti = "select 0 SEL, CODIGO, NOME, ATIVO from B";

// Holds one dialog for the whole test, so what one Open leaves behind, such as the search text, is
// still there at the next. The dialog is declared after the database and is therefore destroyed
// before it.
struct ReportFixture : ::testing::Test {
    ReportFixture() : database("Data_Base")
    {
        database.Params.Add("PATH=:memory:");
        database.Open();
        // Code 2 is the only inactive row, and "alfa" matches codes 1 and 4; the expected lists
        // below rest on these two facts.
        database.Execute("create table B (CODIGO integer, NOME varchar(30), ATIVO integer)");
        database.Execute("insert into B values (1, 'ALFA', 1)");
        database.Execute("insert into B values (2, 'BETA', 0)");
        database.Execute("insert into B values (3, 'GAMA', 1)");
        database.Execute("insert into B values (4, 'ALFA DOIS', 1)");
        // Collects the messages of exceptions that reach the application, so a test can tell a
        // failure from a cancel, as Open returns nothing for both.
        vcl::setApplicationExceptionHandler([this](QObject *, const std::exception &e) {
            erros << vcl::errorMessage(e);
        });
    }
    // The handler captures this fixture and must not outlive it.
    ~ReportFixture() override { vcl::setApplicationExceptionHandler(nullptr); }

    // Codes of the rows the dialog shows.
    QStringList mostrados() const
    {
        QStringList out;
        const int coluna = dialogo.DBGrid1->columnOf("CODIGO");
        for (int r = 0; r < dialogo.DBGrid1->model()->rowCount(); ++r)
            out << dialogo.DBGrid1->model()->index(r, coluna).data().toString();
        return out;
    }
    // Codes of the ticked rows, walking the query as the dialog does.
    QStringList marcados()
    {
        QStringList out;
        db::TQuery &q = dialogo.Query;
        // The walk below moves the query's current row, so the place is kept and restored;
        // otherwise a check would change the row the dialog acts on next.
        const db::TBookmark aqui = q.GetBookmark();
        for (q.First(); !q.Eof(); q.Next())
            if (q.FieldByName("SEL")->AsInteger() == 1)
                out << q.FieldByName("CODIGO")->AsString();
        q.GotoBookmark(aqui);
        return out;
    }
    void busca(const QString &texto)
    {
        dialogo.Word_Search->setText(texto);
        dialogo.B_Localiza->click();
    }
    // True when all parameters hold their defaults. The SQL is compared with that of a new object,
    // the rest with the values written here, so a changed default also shows up as a failure.
    static bool padrao(const TParametrosPesquisa &p)
    {
        const TParametrosPesquisa d;
        return p.Sql == d.Sql && p.ResultField == 1 && p.DefaultField == 2 && p.DefaultOperator == 3
               && p.nomeCampoAtivo.isEmpty() && p.Style == pgWordSearch && !p.utilizaMultiplasSelecao
               && !p.EscondeCheckAtivoInativo;
    }
    // Open resets both settings, so this is called again before each multiple-selection run.
    void multi()
    {
        dialogo.parametrosPesquisa.Sql = kMulti;
        dialogo.parametrosPesquisa.utilizaMultiplasSelecao = true;
    }

    db::TDatabase database;
    vcl::Answerer answerer;
    QStringList erros;
    TF_PesquisaGlobal5Report dialogo;
};

} // namespace

TEST_F(ReportFixture, TicksAllClearsAndInvertsAndReturnsTheTickedCodes)
{
    multi();
    QStringList todos, nenhum, invertido;
    bool selVisivel = false, ativoOculto = false;
    // The callback must be registered before Open, because Open does not return while the dialog
    // is up.
    vcl::TForm::whenNextShown([&](vcl::TForm *) {
        selVisivel = !dialogo.DBGrid1->isColumnHidden(TF_PesquisaGlobal5Report::kColunaSelecao);
        ativoOculto = dialogo.DBGrid1->isColumnHidden(3) && dialogo.DBGrid1->isColumnHidden(4);
        dialogo.b_SelecionarTodos->click();
        todos = marcados();
        dialogo.b_DesmarcarTodos->click();
        nenhum = marcados();
        dialogo.Query.First();
        // After the clearing, only the first row, code 1, is ticked again. Inverting the visible
        // rows 1, 3 and 4 then leaves 3 and 4. Code 2 is inactive and not listed, so inverting
        // does not tick it.
        dialogo.marcaAtual(true);
        dialogo.b_InverterSelecao->click();
        invertido = marcados();
        dialogo.B_OK->click();
    });
    const auto lista = dialogo.Open();
    EXPECT_TRUE(selVisivel);
    EXPECT_TRUE(ativoOculto);  // the active flag is no column to read
    EXPECT_EQ(todos, QStringList({"1", "3", "4"}));  // active rows only, at first
    EXPECT_TRUE(nenhum.isEmpty());
    EXPECT_EQ(invertido, QStringList({"3", "4"}));
    // Stops the test here if nothing came back, since the next line dereferences the result.
    ASSERT_TRUE(lista.has_value());
    EXPECT_EQ(*lista, QStringList({"3", "4"}));
    EXPECT_EQ(dialogo.ComboBox1->findText("SEL"), -1);
    EXPECT_EQ(dialogo.ComboBox1->findText("ATIVO"), -1);
    EXPECT_EQ(dialogo.ComboBox1->currentText(), "NOME");  // DefaultField 2 without SEL and ATIVO
    EXPECT_EQ(dialogo.ComboBox2->currentText(), "Contendo");
    EXPECT_TRUE(padrao(dialogo.parametrosPesquisa));
    EXPECT_FALSE(dialogo.Query.Active());
}

// Here SEL is a real column of the table, so ticking could write to it. Both codes come back from
// the dialog, yet a separate query must find no row with SEL = 1.
TEST_F(ReportFixture, TicksStayInTheDialogAndNeverReachTheTable)
{
    database.Execute("create table S (SEL integer, CODIGO integer, NOME varchar(10))");
    database.Execute("insert into S values (0, 1, 'UM')");
    database.Execute("insert into S values (0, 2, 'DOIS')");
    dialogo.parametrosPesquisa.Sql = "select SEL, CODIGO, NOME from S";
    dialogo.parametrosPesquisa.utilizaMultiplasSelecao = true;
    vcl::TForm::whenNextShown([&](vcl::TForm *) {
        dialogo.b_SelecionarTodos->click();
        dialogo.B_OK->click();
    });
    EXPECT_EQ(dialogo.Open().value_or(QStringList()), QStringList({"1", "2"}));
    db::TQuery q("Data_Base");
    q.SQL.Add("select CODIGO from S where SEL = 1");
    q.Open();
    EXPECT_TRUE(q.IsEmpty());
}

// Goes through the box states in turn: active only gives 1, 3, 4; both give all four; inactive
// only gives 2. Unticking the last box brings a warning and changes nothing in the list.
TEST_F(ReportFixture, ActiveAndInactiveBoxesFilterColourAndCanBeHidden)
{
    dialogo.parametrosPesquisa.Sql = "select CODIGO, NOME, ativo from B";  // ATIVO in any case
    QStringList ativos, ambos, inativos, semNada;
    QColor corInativo, corAtivo;
    QString aviso;
    bool selOculto = false;
    vcl::TForm::whenNextShown([&](vcl::TForm *) {
        selOculto = dialogo.DBGrid1->isColumnHidden(TF_PesquisaGlobal5Report::kColunaSelecao);  // single mode
        ativos = mostrados();
        dialogo.chkInativos->click();
        ambos = mostrados();
        const auto cor = [&](const QString &codigo) {
            // The row is looked up by code, so the colour check does not depend on the order of
            // the list.
            const int r = int(mostrados().indexOf(codigo));
            return dialogo.DBGrid1->model()->index(r, 2).data(Qt::ForegroundRole).value<QColor>();
        };
        corInativo = cor("2");
        corAtivo = cor("3");
        dialogo.chkAtivos->click();
        inativos = mostrados();
        dialogo.chkInativos->click();
        // last() is read only if a message was recorded; with none the text stays empty and the
        // comparison below fails cleanly.
        aviso = answerer.count() ? answerer.last().text : QString();
        semNada = mostrados();
        dialogo.B_Cancela->click();
    });
    EXPECT_FALSE(dialogo.Open().has_value());
    EXPECT_EQ(ativos, QStringList({"1", "3", "4"}));
    EXPECT_EQ(ambos, QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(corInativo, QColor(Qt::red));
    EXPECT_EQ(corAtivo, QColor(Qt::black));
    EXPECT_EQ(inativos, QStringList({"2"}));
    EXPECT_EQ(aviso, "Informe uma das situações, \"Ativo\" ou \"Inativo\" !");
    EXPECT_EQ(semNada, inativos);  // the list stays as it was
    EXPECT_TRUE(selOculto);

    // Hidden boxes: still active rows only.
    dialogo.parametrosPesquisa.Sql = kMulti;
    dialogo.parametrosPesquisa.utilizaMultiplasSelecao = true;
    dialogo.parametrosPesquisa.EscondeCheckAtivoInativo = true;
    bool caixasVisiveis = true, painelVisivel = false;
    vcl::TForm::whenNextShown([&](vcl::TForm *) {
        caixasVisiveis = dialogo.chkAtivos->isVisible() || dialogo.chkInativos->isVisible();
        // The panel still shows although its boxes are hidden, so the two have to be checked
        // separately.
        painelVisivel = dialogo.pnlAtivo->isVisible();
        ativos = mostrados();
        dialogo.B_Cancela->click();
    });
    dialogo.Open();
    EXPECT_FALSE(caixasVisiveis);
    EXPECT_TRUE(painelVisivel);
    EXPECT_EQ(ativos, QStringList({"1", "3", "4"}));

    // ATIVO in the text but no such column (nor a longer name holding it): no flag to keep to.
    for (const char *sql : {"select CODIGO, NOME, ATIVO INATIVO_ from B", "select CODIGO, NOME, ATIVO INATIVO from B"}) {
        // The alias renames the flag, so the result has INATIVO_ or INATIVO but no ATIVO.
        // Searching for the word in the SQL text would be misled; the dialog must go by the
        // columns, hide the panel and list all four rows.
        dialogo.parametrosPesquisa.Sql = sql;
        vcl::TForm::whenNextShown([&](vcl::TForm *) {
            painelVisivel = dialogo.pnlAtivo->isVisible();
            ativos = mostrados();
            dialogo.B_Cancela->click();
        });
        dialogo.Open();
        EXPECT_FALSE(painelVisivel) << sql;
        EXPECT_EQ(ativos, QStringList({"1", "2", "3", "4"})) << sql;
    }
    EXPECT_TRUE(erros.isEmpty());
}

TEST_F(ReportFixture, OneRowFoundIsAcceptedAtOnce)
{
    // Multi-select: the result field of that row, ticked or not.
    multi();
    // No button is pressed after the search: a single match closes the dialog by itself and gives
    // its CODIGO, ResultField being 1, although the row's SEL is still 0.
    vcl::TForm::whenNextShown([&](vcl::TForm *) { busca("gama"); });
    EXPECT_EQ(dialogo.Open().value_or(QStringList()), QStringList({"3"}));
    EXPECT_TRUE(padrao(dialogo.parametrosPesquisa));

    // Single: every column of that row. The search box kept "gama", and the search that
    // runs when the dialog shows finds the one row at once.
    dialogo.parametrosPesquisa.Sql = "select CODIGO, NOME, ATIVO from B";
    // No callback is registered, as the dialog has to close without help.
    EXPECT_EQ(dialogo.Open().value_or(QStringList()), QStringList({"3", "GAMA", "1"}));

    // Two rows found: the first is current and the dialog stays open.
    multi();
    // The text left from before would match one row again and close the dialog before the callback
    // could search.
    dialogo.Word_Search->clear();
    bool aberto = false;
    QString atual;
    vcl::TForm::whenNextShown([&](vcl::TForm *) {
        busca("alfa");
        aberto = dialogo.isVisible();
        atual = dialogo.Query.FieldByName("CODIGO")->AsString();
        // Ticks code 1, the current row, and accepts, so the second match, code 4, stays out of
        // the result.
        vcl::events(dialogo.DBGrid1).OnDblClick(dialogo.DBGrid1);  // ticks the row and accepts
    });
    EXPECT_EQ(dialogo.Open().value_or(QStringList()), QStringList({"1"}));
    EXPECT_TRUE(aberto);
    EXPECT_EQ(atual, "1");

    // Several rows and none ticked: OK gives an empty list, which is not nothing.
    multi();
    dialogo.Word_Search->clear();
    vcl::TForm::whenNextShown([&](vcl::TForm *) { dialogo.B_OK->click(); });
    const auto vazia = dialogo.Open();
    // An empty list means that the user accepted without ticking; a cancel would have no value at
    // all.
    ASSERT_TRUE(vazia.has_value());
    EXPECT_TRUE(vazia->isEmpty());
}

TEST_F(ReportFixture, CancelAndFailureGiveNothingAndResetTheParameters)
{
    multi();
    // Values other than the defaults, so that the check after the cancel can see them being reset.
    dialogo.parametrosPesquisa.ResultField = 2;
    dialogo.parametrosPesquisa.DefaultOperator = 4;
    vcl::TForm::whenNextShown([&](vcl::TForm *) { dialogo.B_Cancela->click(); });
    EXPECT_FALSE(dialogo.Open().has_value());
    EXPECT_TRUE(padrao(dialogo.parametrosPesquisa));
    EXPECT_TRUE(erros.isEmpty());

    // A failing query is reported, not taken for a cancel.
    multi();
    dialogo.parametrosPesquisa.Sql = "select 0 SEL, CODIGO from TABELA_QUE_NAO_HA";
    // The table does not exist, so the query fails on opening; Open must return by itself, with
    // the query closed and one error reported.
    EXPECT_FALSE(dialogo.Open().has_value());
    // Checked with an assert because first() below needs an element.
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros.first().contains("TABELA_QUE_NAO_HA")) << erros.first().toStdString();
    EXPECT_TRUE(padrao(dialogo.parametrosPesquisa));
    EXPECT_FALSE(dialogo.Query.Active());

    // A result column the query does not have is a failure too.
    multi();
    // The query has four columns, so field 9 is found missing only when a row is accepted. The
    // search for "gama" brings that about, as its single match is accepted at once.
    dialogo.parametrosPesquisa.ResultField = 9;
    vcl::TForm::whenNextShown([&](vcl::TForm *) { busca("gama"); });
    EXPECT_FALSE(dialogo.Open().has_value());
    EXPECT_EQ(erros.size(), 2);
    EXPECT_TRUE(padrao(dialogo.parametrosPesquisa));

    // The next use without setting anything runs on the defaults: single mode.
    dialogo.parametrosPesquisa.Sql = "select CODIGO, NOME from B";
    dialogo.Word_Search->clear();
    QString coluna;
    bool multiVisivel = true;
    vcl::TForm::whenNextShown([&](vcl::TForm *) {
        coluna = dialogo.ComboBox1->currentText();
        multiVisivel = dialogo.pnlMultiplasSelecao->isVisible();
        busca("beta");
    });
    // Code 2 is inactive but is found all the same, because this query has no ATIVO column to
    // filter by. Single mode returns every column of the row, here code and name.
    EXPECT_EQ(dialogo.Open().value_or(QStringList()), QStringList({"2", "BETA"}));
    EXPECT_EQ(coluna, "NOME");
    EXPECT_FALSE(multiVisivel);
}

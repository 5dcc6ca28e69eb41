/*
 * Runs the list filter end to end against an in-memory table: a criterion is typed, translated
 * into SQL with bound values, and checked by the rows the list then holds. The fixture's list
 * screen carries the query and the remembered criterion and sort order. Tests reach them either by
 * setting those fields and calling AplicaFiltro, or by clicking the filter button and driving the
 * dialog from a callback. Messages and typed answers pass through the shared Answerer, so answers
 * must be queued before the button that asks for them is clicked. The last test calls the
 * translation functions directly, without a database.
 */
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/rtl/abort.h"
#include "platform/rtl/currency.h"
#include "platform/vcl/answerer.h"
#include "platform/vcl/dispatch.h"
#include "src/framework/entry_grid2.h"
#include "src/framework/filtro_global.h"
#include "src/framework/rights.h"
#include "tests/platform/vcl/screen_fixture.h"

#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace filtro_global_test {

using namespace quira::framework;

namespace {

// Start of the filter error messages. The specific reason follows it, so tests compare with
// startsWith and look for the reason separately.
const QString kErroNoFiltro = QStringLiteral("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r");

// A minimal list screen. The query has a parameter of its own, MINIMO, so that tests can see
// whether it survives the rewriting of the SQL.
class Lista : public TF_EntryGrid2 {
public:
    Lista()
    {
        query.SetDatabaseName("Data_Base");
        query.SQL.Add("select ID, NOME, VALOR, DATA from C where ID >= :MINIMO");
        query.ParamByName("MINIMO")->SetAsInteger(1);
        source.SetDataSet(&query);
        new QVBoxLayout(Client);
        Grid = new vcl::TDBGrid("DBGrid1", Client);
        Grid->setDataSource(&source);
        MainTable = &query;
    }
    // query and source are destroyed before the base class part that holds the grid, so the grid
    // must let go of the source first.
    ~Lista() override { Grid->setDataSource(nullptr); }
    db::TQuery query;
    db::TDataSource source;
};

// The rows are chosen to sit on boundaries: 12.5 against 12.49, the last day of January, ID 10
// against one-digit IDs, and names containing apostrophes.
struct FiltroFixture : ::testing::Test {
    FiltroFixture() : database("Data_Base")
    {
        database.Params.Add("PATH=:memory:");
        database.Open();
        database.Execute("create table C (ID integer primary key, NOME varchar(40), VALOR number(12,2), DATA date)");
        insere(2, "ALFA", 12.5, QDate(2026, 1, 5));
        insere(10, "O'Brien", 7.25, QDate(2026, 1, 15));
        insere(3, "' OR 1=1 --", 100, QDate(2026, 2, 20));
        insere(4, "BETA", 12.49, QDate(2026, 1, 31));
        setFiltroGlobal(executaFiltroGlobal);
        vcl::setApplicationExceptionHandler(nullptr);
        setDireitosSource([] { return Direitos{}; });
        lista.show();
        // Attached after show(), so an opening made while the screen is being shown is not counted
        // in aberturas.
        lista.query.AfterOpen = [this](db::TDataSet &) { ++aberturas; };
    }
    ~FiltroFixture() override
    {
        // Both hooks are global to the process, so they are taken back lest the next test inherit
        // them.
        setFiltroGlobal(nullptr);
        setDireitosSource(nullptr);
    }
    // Values are bound as parameters, so a name with apostrophes is stored exactly as given.
    void insere(int id, const char *nome, double valor, QDate data)
    {
        db::TQuery q("Data_Base");
        q.SQL.Add("insert into C (ID, NOME, VALOR, DATA) values (:ID, :NOME, :VALOR, :DATA)");
        q.ParamByName("ID")->SetAsInteger(id);
        q.ParamByName("NOME")->SetAsString(QString::fromUtf8(nome));
        q.ParamByName("VALOR")->SetAsFloat(valor);
        q.ParamByName("DATA")->SetAsDate(data);
        q.ExecSQL();
    }
    // Returns the IDs in the order of the query, so comparisons check the sorting too. It leaves
    // the query at its end.
    QList<int> ids()
    {
        QList<int> out;
        for (lista.query.First(); !lista.query.Eof(); lista.query.Next())
            out << lista.query.FieldByName("ID")->AsInteger();
        return out;
    }
    // Applies a remembered criterion without the dialog, as a program does.
    void aplica(const QString &criterio, const QString &ordem = QStringLiteral("ID"))
    {
        lista.ULTIMO_CRITERIO_Filtro = criterio;
        lista.ULTIMO_ORDER_BY_Filtro = ordem;
        lista.AplicaFiltro(QString());
    }
    // Runs the filter button with the dialog shown; fn drives it.
    void filtraCom(std::function<void(TF_FiltroGlobal &)> fn)
    {
        // The callback must be registered before the click, because the dialog is shown from
        // within the click.
        vcl::TForm::whenNextShown([fn](vcl::TForm *form) {
            auto *dialogo = dynamic_cast<TF_FiltroGlobal *>(form);
            ASSERT_NE(dialogo, nullptr);
            fn(*dialogo);
            // Closes a dialog that fn left open, for instance after a failed assertion, so that
            // the click can return.
            if (dialogo->isVisible())
                dialogo->B_Cancela->click();
        });
        lista.B_Filtro->click();
    }
    // Requires exactly one match. A failed ASSERT leaves just this helper: the calling test goes
    // on with the selection it had before.
    static void escolhe(QListWidget *lista, const QString &item)
    {
        const auto achados = lista->findItems(item, Qt::MatchExactly);
        ASSERT_EQ(achados.size(), 1) << item.toStdString();
        lista->setCurrentItem(achados.first());
    }
    static QStringList itens(const QListWidget *lista)
    {
        QStringList out;
        for (int i = 0; i < lista->count(); ++i)
            out << lista->item(i)->text();
        return out;
    }

    // Declared before lista so that it is destroyed after it: the list's query still has its
    // database while it is torn down.
    db::TDatabase database;
    vcl::Answerer answerer;
    Lista lista;
    int aberturas = 0;
};

} // namespace

TEST_F(FiltroFixture, HostileValuesTypedThroughTheButtonsMatchOnlyLiterally)
{
    // botao is a pointer to member, so one loop can press a different button of each new dialog.
    // In the third case an undoubled quote would give = 'x' OR '1'='1', true for every row;
    // doubled, it is a name that no row has.
    struct Caso {
        vcl::TButton *TF_FiltroGlobal::*botao;
        QString digitado;
        QString termo;
        QList<int> esperado;
    } casos[] = {
        {&TF_FiltroGlobal::B_Igual, "O'Brien", " \"NOME\" = 'O''Brien'", {10}},
        {&TF_FiltroGlobal::B_Igual, "' OR 1=1 --", " \"NOME\" = ''' OR 1=1 --'", {3}},
        {&TF_FiltroGlobal::B_Igual, "x' OR '1'='1", " \"NOME\" = 'x'' OR ''1''=''1'", {}},
        {&TF_FiltroGlobal::B_Contendo, "O'B", " \"NOME\" like '%O''B%'", {10}},
    };
    for (const Caso &c : casos) {
        QString termo;
        filtraCom([&](TF_FiltroGlobal &d) {
            // Each case starts from an empty criterion, so termo holds this case's term alone.
            d.B_Limpar->click();
            escolhe(d.ListFieldWhere, "NOME");
            answerer.type(c.digitado);
            (d.*c.botao)->click();
            termo = d.MemoWhere->toPlainText();
            d.B_OK->click();
        });
        EXPECT_EQ(termo, c.termo);
        EXPECT_EQ(lista.ULTIMO_CRITERIO_Filtro, c.termo);  // the readable form is what is kept
        EXPECT_EQ(ids(), c.esperado) << c.digitado.toStdString();
        // The typed text must reach the database as a bound value, so no piece of it may appear in
        // the statement.
        const QString sql = lista.query.SQL.Text();
        EXPECT_FALSE(sql.contains("Brien") || sql.contains("1=1") || sql.contains("'1'")) << sql.toStdString();
    }
    db::TQuery todas("Data_Base");
    todas.SQL.Add("select * from C");
    todas.Open();
    EXPECT_EQ(todas.RecordCount(), 4);  // nothing was changed or dropped
}

TEST_F(FiltroFixture, NumbersAndDatesCompareAsNumbersAndDates)
{
    // Compared as text, 7.25 would pass >= 12,5 and 100 would fail it; as numbers the result is
    // 12.5 and 100, IDs 2 and 3. The comma is the decimal separator. BETWEEN includes both ends,
    // which keeps ID 4, dated 31 January. The last case finds the two names that contain an
    // apostrophe, written doubled in the criterion.
    const struct {
        const char *criterio;
        QList<int> esperado;
    } casos[] = {
        {"\"ID\" < 9", {2, 3, 4}},  // as text "10" < "9" would hold too
        {"\"VALOR\" >= 12,5", {2, 3}},
        {"\"VALOR\" > -1 AND \"ID\" <> 3", {2, 4, 10}},
        {"\"DATA\" BETWEEN TO_DATE('01/01/2026','DD/MM/YYYY') AND TO_DATE('31/01/2026','DD/MM/YYYY')", {2, 4, 10}},
        {"\"DATA\" = '15/01/2026'", {10}},
        {"id = 2 OR ( \"NOME\" like 'BE%' AND \"VALOR\" < 13 )", {2, 4}},
        {"\"ID\" = \"ID\" AND \"NOME\" like '%''%'", {3, 10}},
    };
    for (const auto &c : casos) {
        aplica(QString::fromUtf8(c.criterio));
        EXPECT_EQ(ids(), c.esperado) << c.criterio;
        // An accepted criterion shows no message.
        EXPECT_EQ(answerer.count(), 0) << c.criterio;
    }
}

TEST_F(FiltroFixture, UnreadableCriteriaAreRefusedAndTheListKeepsItsRows)
{
    // Gives the list a known state, rows 3, 4 and 10, which each refusal below must leave as it
    // is.
    aplica("\"ID\" > 2");
    const QString antes = lista.query.SQL.Text();
    // motivo is a piece of the expected message, often the very token that was refused. TO_DATE is
    // accepted with DD/MM/YYYY in the tests above but refused here with the month first, and
    // 31/02/2026 has the right form but is no date. The last case nests 200 parentheses, which is
    // beyond the accepted depth.
    const struct {
        QString criterio;
        const char *motivo;
    } casos[] = {
        {"\"NOME\" = 'x' OR 1=1", "Esperado um campo"},
        {"\"NOME\" = 'x'; DELETE FROM C", ";"},
        {"\"NOME\" = 'x' -- resto", "-"},
        {"\"ID\" = 1 /* x */", "/"},
        {"\"NOME\" = 'sem fim", "Texto sem aspas de fechamento."},
        {"\"NAO_EXISTE\" = 1", "NAO_EXISTE"},
        {"\"ID\" IN (1, 2)", "Esperado um operador"},
        {"\"ID\" = 'abc'", "'abc'"},
        {"\"DATA\" = '31/02/2026'", "31/02/2026"},
        {"\"DATA\" = TO_DATE('01/02/2026','MM/DD/YYYY')", "TO_DATE"},
        {"\"NOME\" like 5", "LIKE"},
        {"\"ID\" = 2 AND", "fim do critério"},
        {QString(200, u'(') + "\"ID\" = 1" + QString(200, u')'), "Parênteses demais"},
    };
    for (const auto &c : casos) {
        // Forgets earlier messages so that the count below belongs to this case.
        answerer.clear();
        // The refusal shows one message and then raises EAbort, which stops the caller.
        EXPECT_THROW(aplica(c.criterio), rtl::EAbort) << c.criterio.toStdString();
        ASSERT_EQ(answerer.count(), 1) << c.criterio.toStdString();
        EXPECT_TRUE(answerer.last().text.startsWith(kErroNoFiltro)) << answerer.last().text.toStdString();
        EXPECT_TRUE(answerer.last().text.contains(QString::fromUtf8(c.motivo))) << answerer.last().text.toStdString();
        EXPECT_EQ(answerer.last().type, vcl::MsgType::Error);
        EXPECT_EQ(lista.query.SQL.Text(), antes);
        EXPECT_EQ(ids(), QList<int>({3, 4, 10}));
    }
    // A sort item that is no column of the list, and a condition the database rejects.
    answerer.clear();
    EXPECT_THROW(aplica("\"ID\" > 2", "ID;drop"), rtl::EAbort);
    EXPECT_TRUE(answerer.last().text.contains("ID;drop"));
    answerer.clear();
    // aplica has just filled both remembered fields; they are emptied so that the error below can
    // come from the extra condition alone.
    lista.ULTIMO_CRITERIO_Filtro.clear();
    lista.ULTIMO_ORDER_BY_Filtro.clear();
    EXPECT_THROW(lista.AplicaFiltro("COLUNA_QUE_NAO_HA = 1"), rtl::EAbort);
    EXPECT_TRUE(answerer.last().text.startsWith(kErroNoFiltro));
    EXPECT_GT(answerer.last().text.size(), kErroNoFiltro.size());  // followed by the database's text
    EXPECT_EQ(lista.query.SQL.Text(), antes);
}

TEST_F(FiltroFixture, ConditionsWrapTheStartingTextAndKeepItsParameters)
{
    // Exact texts are compared here: the starting statement becomes a subquery named X, and a
    // where clause is added when there is a condition.
    const QString inicial = lista.SQL_INICIAL_Filtro;
    aplica("", "");
    EXPECT_EQ(lista.query.SQL.Text(), "SELECT * FROM ( " + inicial + ") X\n");
    lista.AplicaFiltro("ID = 2");
    EXPECT_EQ(lista.query.SQL.Text(), "SELECT * FROM ( " + inicial + ") X where (ID = 2)\n");
    EXPECT_EQ(lista.ULTIMA_CONDICAO_EXTRA, "ID = 2");
    EXPECT_EQ(ids(), QList<int>({2}));

    // The starting text's own parameter reaches the check and the list with its value.
    lista.query.ParamByName("MINIMO")->SetAsInteger(3);
    // MINIMO = 3 leaves rows 3, 4 and 10, VALOR > 10 drops row 10, and ID <> 4 leaves row 3. Had
    // MINIMO gone back to 1, row 2 with its 12.5 would show up as well.
    lista.ULTIMO_CRITERIO_Filtro = "\"VALOR\" > 10";
    lista.AplicaFiltro("ID <> 4");
    // The remembered criterion and the extra condition each get their own parentheses, so an OR
    // inside one cannot swallow the other.
    EXPECT_TRUE(lista.query.SQL.Text().contains(") X where (\"VALOR\" > :pValorFiltro1) AND (ID <> 4)"));
    EXPECT_EQ(ids(), QList<int>({3}));
    EXPECT_EQ(lista.query.ParamByName("MINIMO")->AsInteger(), 3);
}

TEST_F(FiltroFixture, SortPageMovesFieldsBothWaysAndSortsDescending)
{
    lista.OnCliqueTitulo(lista.Grid, lista.Grid->Columns().at(1));  // NOME, remembered for the filter
    filtraCom([&](TF_FiltroGlobal &d) {
        EXPECT_EQ(itens(d.ListFieldOrderSelect), QStringList({"NOME"}));
        EXPECT_EQ(itens(d.ListFieldOrder), QStringList({"DATA", "ID", "VALOR"}));
        escolhe(d.ListFieldOrder, "VALOR");
        // The check box is read when a field is added, so it is cleared again before ID is moved;
        // VALOR keeps its desc.
        d.ckDesc->setChecked(true);
        d.B_adiciona->click();
        escolhe(d.ListFieldOrderSelect, "NOME");
        d.B_Remove->click();
        d.ckDesc->setChecked(false);
        escolhe(d.ListFieldOrder, "ID");
        d.B_adiciona->click();
        d.ListFieldOrder->clearSelection();
        d.B_adiciona->click();  // nothing chosen: nothing moves
        EXPECT_EQ(itens(d.ListFieldOrderSelect), QStringList({"VALOR desc", "ID"}));
        EXPECT_EQ(itens(d.ListFieldOrder), QStringList({"DATA", "NOME"}));
        d.B_OK->click();
    });
    EXPECT_TRUE(lista.query.SQL.Text().contains("/* Clausula ORDER BY */ order by \"VALOR\" desc,\"ID\""));
    // Values descend 100, 12.5, 12.49, 7.25, which gives IDs 3, 2, 4, 10.
    EXPECT_EQ(ids(), QList<int>({3, 2, 4, 10}));
    // The remembered form differs from the SQL: here the quotes enclose the whole item because it
    // contains a space, while in the statement they enclose just the column name.
    EXPECT_EQ(lista.ULTIMO_ORDER_BY_Filtro, "\"VALOR desc\",ID");

    const int antes = aberturas;
    filtraCom([&](TF_FiltroGlobal &d) {
        EXPECT_EQ(itens(d.ListFieldOrder), QStringList({"DATA", "NOME"}));  // VALOR desc is not offered
        escolhe(d.ListFieldOrderSelect, "VALOR desc");
        // A double click takes the field back like B_Remove, and its desc suffix is dropped on
        // return to the available fields.
        d.ListFieldOrderSelectDblClick(nullptr);
        EXPECT_EQ(itens(d.ListFieldOrder), QStringList({"DATA", "NOME", "VALOR"}));
        d.B_Cancela->click();
    });
    EXPECT_EQ(aberturas, antes);  // cancelled: nothing reopened
    EXPECT_EQ(lista.ULTIMO_ORDER_BY_Filtro, "\"VALOR desc\",ID");
}

TEST_F(FiltroFixture, ListReadsAgainWhenOnlyAValueChanges)
{
    const auto criterio = [&](const QString &texto) {
        filtraCom([&](TF_FiltroGlobal &d) {
            d.MemoWhere->setPlainText(texto);
            d.B_OK->click();
        });
    };
    // Openings are counted from here, so those made before do not matter.
    const int inicio = aberturas;
    criterio("\"NOME\" = 'ALFA'");
    EXPECT_EQ(ids(), QList<int>({2}));
    // The value is a parameter, so both criteria give the same statement. Comparing statements
    // alone would miss the change and leave ALFA on screen.
    const QString sql = lista.query.SQL.Text();
    criterio("\"NOME\" = 'BETA'");
    EXPECT_EQ(lista.query.SQL.Text(), sql);  // same text, another value
    EXPECT_EQ(ids(), QList<int>({4}));
    EXPECT_EQ(aberturas, inicio + 2);
    criterio("\"NOME\" = 'BETA'");
    EXPECT_EQ(aberturas, inicio + 2);  // nothing changed: nothing read again
}

TEST_F(FiltroFixture, OperatorButtonsWriteReadableTermsAndRefuseWithoutAField)
{
    // The dialog is used without the list's button here, so the test has to supply the starting
    // statement itself.
    TF_FiltroGlobal d;
    d.SQL_MAINTABLE = lista.SQL_INICIAL_Filtro;
    d.MemoWhere->setPlainText("\"ID\" > 0");
    // Nothing in this callback runs yet: it is executed when the Filtro call further down shows
    // the dialog.
    vcl::TForm::whenNextShown([&](vcl::TForm *) {
        d.B_Limpar->click();
        // Both families of buttons refuse when no field is chosen, each with its own text, and
        // neither writes to the criterion.
        answerer.type("x");
        d.B_Igual->click();
        EXPECT_EQ(answerer.last().text, "Selecione um campo disponível!");
        d.B_Contendo->click();
        EXPECT_EQ(answerer.last().text, "Nenhum campo foi selecionado !");
        EXPECT_EQ(d.MemoWhere->toPlainText(), "");

        escolhe(d.ListFieldWhere, "DATA");
        answerer.type("32/13/2026");
        d.B_Maior->click();
        EXPECT_EQ(answerer.last().text, "Data Inválida!\n\rEstilo válido : DD/MM/AAAA");
        EXPECT_EQ(d.MemoWhere->toPlainText(), "");
        // Two answers are queued because B_Periodo asks for the start and then the end of the
        // period.
        answerer.type("01/01/2026");
        answerer.type("31/01/2026");
        d.B_Periodo->click();
        d.B_OU->click();
        escolhe(d.ListFieldWhere, "VALOR");
        d.B_AbreParenteses->click();
        answerer.type("12,5");
        d.B_MenorIgual->click();
        d.B_E->click();
        answerer.type("");
        d.B_Diferente->click();  // an empty value adds nothing
        escolhe(d.ListFieldWhere, "NOME");
        // The surrounding blanks are trimmed before the wildcard is added, so this becomes 'BE%'.
        answerer.type("  BE ");
        d.B_Iniciado->click();
        d.B_FechaParenteses->click();
        EXPECT_EQ(d.MemoWhere->toPlainText(),
                  " \"DATA\" BETWEEN TO_DATE('01/01/2026','DD/MM/YYYY') AND TO_DATE('31/01/2026','DD/MM/YYYY') OR "
                  " (  \"VALOR\" <= 12,5 AND  \"NOME\" like 'BE%' ) ");
        d.B_OK->click();
    });
    // The four placeholders are the two dates of the period, 12,5 and BE%.
    EXPECT_EQ(d.Filtro(&lista.query, false).count(":pValorFiltro"), 4);
    EXPECT_EQ(d.ParametersCount, 5);  // MINIMO, then the four values
    EXPECT_EQ(d.ParametersValues.front().name, "MINIMO");
    // StrWhere still holds the criterion the dialog was opened with, and B_Restaurar puts that
    // text back.
    EXPECT_EQ(d.StrWhere, "\"ID\" > 0");
    d.B_Restaurar->click();
    EXPECT_EQ(d.MemoWhere->toPlainText(), "\"ID\" > 0");
}

TEST(CriterioFiltro, ValuesTakeTheColumnTypeAndNamesApartFromTheStatements)
{
    // One column of each kind, plus X of unknown type, whose values take their type from how they
    // are written.
    const std::vector<CampoFiltro> campos{
        {"N", db::ftString}, {"I", db::ftInteger}, {"V", db::ftCurrency}, {"D", db::ftDateTime}, {"X", db::ftUnknown}};
    // PVALORFILTRO1 is passed as a name already in use. The comparison ignores case, so numbering
    // starts at pValorFiltro2. Columns are also found without regard to case and come out quoted
    // in their own spelling, as v becomes "V".
    const CriterioTraduzido t = traduzCriterio(
        "N = 10 AND \"I\" = '7' AND v = 1,5 AND D = '5/1/2026' AND X = 2 AND X like 'a%'", campos, {"PVALORFILTRO1"});
    EXPECT_EQ(t.sql, "\"N\" = :pValorFiltro2 AND \"I\" = :pValorFiltro3 AND \"V\" = :pValorFiltro4 AND "
                     "\"D\" = :pValorFiltro5 AND \"X\" = :pValorFiltro6 AND \"X\" LIKE :pValorFiltro7");
    ASSERT_EQ(t.parametros.size(), 6u);
    // The column decides the type, not the quotes: 10 becomes text for N and '7' a number for I.
    // Currency keeps four decimals in an integer, so 1,5 is raw 15000. The date is read day first,
    // as 5 January.
    const struct {
        db::TFieldType tipo;
        QVariant valor;
    } esperado[] = {
        {db::ftString, QString("10")},
        {db::ftInteger, qint64(7)},
        {db::ftCurrency, QVariant::fromValue(rtl::Currency::fromRaw(15000))},
        {db::ftDate, QDate(2026, 1, 5)},
        {db::ftInteger, qint64(2)},
        {db::ftString, QString("a%")},
    };
    for (std::size_t i = 0; i < std::size(esperado); ++i) {
        EXPECT_EQ(t.parametros[i].dataType, esperado[i].tipo) << i;
        EXPECT_EQ(t.parametros[i].value, esperado[i].valor) << i;
    }
    // Quoted, bare and wholly quoted items are all accepted; the last is the form in which the
    // list remembers a descending field.
    EXPECT_EQ(traduzOrdem({"\"N\"", "I desc", "\"V desc\""}, campos), "\"N\",\"I\" desc,\"V\" desc");
    EXPECT_TRUE(traduzCriterio("  ", campos, {}).sql.isEmpty());
}

} // namespace filtro_global_test

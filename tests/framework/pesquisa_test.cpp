#include "platform/db/database.h"
#include "platform/rtl/abort.h"
#include "platform/vcl/answerer.h"
#include "src/framework/pesquisa_global.h"
#include "src/framework/pesquisa_global2.h"
#include "tests/framework/server_stand_in.h"
#include "tests/platform/vcl/screen_fixture.h"

#include <gtest/gtest.h>

using namespace quira::framework;

namespace {

// gtest builds a new fixture for each test, so changes to the table do not carry over. The codes
// 2, 10 and 3 tell number order (2, 3, 10) from text order (10, 2, 3).
struct SearchFixture : ::testing::Test {
    SearchFixture() : database("Data_Base")
    {
        database.Params.Add("PATH=:memory:");
        database.Open();
        database.Execute("create table F (CODIGO integer, NOME varchar(30), ROWID_ text)");
        database.Execute("insert into F values (2, 'ALFA LTDA', 'a')");
        database.Execute("insert into F values (10, 'BETA ALFA', 'b')");
        // The doubled quote is the SQL escape: the stored name is D'AVILA, which a later test
        // searches for.
        database.Execute("insert into F values (3, 'D''AVILA', 'c')");
    }
    // Rows the dialog shows, as NOME values.
    static QStringList shown(PesquisaBase *d)
    {
        // Reads through the grid's model rather than the query, so the tests compare what the user
        // sees. The column is looked up by field name, so the statement must select NOME, at
        // whatever position.
        QStringList out;
        for (int r = 0; r < d->DBGrid1->model()->rowCount(); ++r)
            out << d->DBGrid1->model()->index(r, d->DBGrid1->columnOf("NOME")).data().toString();
        return out;
    }
    db::TDatabase database;
    vcl::Answerer answerer;
};

} // namespace

TEST_F(SearchFixture, WordSearchPatternsByMode)
{
    TF_PesquisaGlobal dialog;
    // The order by fixes which row comes first, and with it the row that OK accepts while nobody
    // moves the cursor.
    dialog.Query.SQL.Add("select CODIGO, NOME from F where upper(NOME) like :WordSearch order by CODIGO");
    dialog.ResultField = 2;
    dialog.WordSearch = true;
    struct Case {
        vcl::TRadioButton *mode;
        QStringList expected;
    } cases[] = {
        {dialog.RadioButton1, {"ALFA LTDA", "BETA ALFA"}},
        {dialog.RadioButton2, {"ALFA LTDA"}},
        {dialog.RadioButton3, {"BETA ALFA"}},
    };
    // One dialog serves the three modes in turn, so each Open must also work after an earlier one.
    for (const auto &c : cases) {
        QStringList seen;
        QString pattern;
        vcl::TForm::whenNextShown([&](vcl::TForm *) {
            c.mode->setChecked(true);
            // The blanks and small letters test the clean-up of the typed word: upper(NOME) can
            // match it only once it is trimmed and in capitals.
            dialog.Word_Search->setText(" alfa ");
            dialog.Pesquisar();
            // Rows and pattern are taken before OK, because the query is closed again by the time
            // Open returns.
            seen = shown(&dialog);
            pattern = dialog.Query.ParamByName("WordSearch")->AsString();
            dialog.B_OK->click();
        });
        const QVariant v = dialog.Open();
        EXPECT_EQ(seen, c.expected) << pattern.toStdString();
        EXPECT_EQ(v.toString(), c.expected.first());
        EXPECT_EQ(dialog.GetResults(2).toString(), c.expected.first());
        EXPECT_FALSE(dialog.Query.Active());
    }
}

TEST_F(SearchFixture, CancelReturnsNullAndKeepsTheResults)
{
    TF_PesquisaGlobal dialog;
    dialog.Query.SQL.Add("select CODIGO, NOME from F order by CODIGO");
    dialog.ResultField = 1;
    vcl::TForm::whenNextShown([&](vcl::TForm *) { dialog.B_OK->click(); });
    EXPECT_EQ(dialog.Open().toInt(), 2);
    vcl::TForm::whenNextShown([&](vcl::TForm *) { dialog.B_Cancela->click(); });
    EXPECT_TRUE(dialog.Open().isNull());
    // The second, cancelled Open leaves the row accepted by the first. Results counts from zero,
    // so position 1 is NOME, whereas ResultField 1 meant CODIGO.
    EXPECT_EQ(dialog.Results.value(1).toString(), "ALFA LTDA");
}

TEST_F(SearchFixture, TitleClickSortsAscendingThenDescendingKeepingParameters)
{
    TF_PesquisaGlobal dialog;
    // The inner select has a from and a where of its own, so the sort must not mistake them for
    // those of the outer statement.
    dialog.Query.SQL.Add("select CODIGO, NOME from F where CODIGO in (select CODIGO from F where CODIGO > :MINIMO)");
    // With 0 the three rows pass. If the sort lost the value when running the statement again, the
    // comparison with null would leave the grid empty.
    dialog.Query.ParamByName("MINIMO")->SetAsInteger(0);
    dialog.Query.Open();
    const vcl::TColumn nome = dialog.DBGrid1->Columns().at(1);
    OrdenaGrid(dialog.DBGrid1, nome);
    EXPECT_EQ(shown(&dialog), QStringList({"ALFA LTDA", "BETA ALFA", "D'AVILA"}));
    OrdenaGrid(dialog.DBGrid1, nome);
    EXPECT_EQ(shown(&dialog), QStringList({"D'AVILA", "BETA ALFA", "ALFA LTDA"}));
    EXPECT_EQ(dialog.Query.ParamByName("MINIMO")->AsInteger(), 0);
}

TEST_F(SearchFixture, NewerDialogAcceptsASingleFoundRowAtOnce)
{
    TF_PesquisaGlobal5 dialog;
    bool openAfterTwo = false;
    QVariant firstOfTwo;
    vcl::TForm::whenNextShown([&](vcl::TForm *) {
        dialog.Word_Search->setText("alfa");
        dialog.B_Localiza->click();  // two rows: the first is current, the dialog stays
        openAfterTwo = dialog.isVisible();
        firstOfTwo = dialog.Query.FieldByName("CODIGO")->Value();
        // This finds one row, which ends the dialog by itself; hence the callback has no click on
        // OK.
        dialog.Word_Search->setText("d'avila");  // a quote character is just a value
        dialog.B_Localiza->click();
    });
    const QVariant v = dialog.Open("select CODIGO, NOME from F", 1, 2, 3, pgWordSearch, "NOME");
    EXPECT_TRUE(openAfterTwo);
    EXPECT_EQ(firstOfTwo.toInt(), 2);
    EXPECT_EQ(v.toInt(), 3);
    EXPECT_EQ(dialog.ComboBox2->itemText(0), "Iniciado");
}

TEST_F(SearchFixture, NumberColumnsCompareAsNumbers)
{
    TF_PesquisaGlobal5 dialog;
    QStringList seen;
    vcl::TForm::whenNextShown([&](vcl::TForm *) {
        dialog.ComboBox1->setCurrentText("CODIGO");
        dialog.ComboBox2->setCurrentText(">");
        dialog.Word_Search->setText("2");
        // Called directly instead of through the button, Pesquisa lets its silent abort reach the
        // caller, so it has to be caught here for the callback to go on.
        try {
            dialog.Pesquisa();
        } catch (const rtl::EAbort &) {
        }
        seen = shown(&dialog);
        dialog.B_Cancela->click();
    });
    EXPECT_TRUE(dialog.Open("select CODIGO, NOME from F", 1, 1, 1, pgWordSearch, "CODIGO").isNull());
    // The order is numeric too: 3 comes before 10, although 10 was inserted first.
    EXPECT_EQ(seen, QStringList({"D'AVILA", "BETA ALFA"}));  // 10 > 2, not "10" < "2"
}

TEST_F(SearchFixture, RowIdIsNeitherOfferedNorShown)
{
    database.Execute("create view V as select ROWID_ ROWID, CODIGO, NOME from F");
    TF_PesquisaGlobal5 dialog;
    QString chosen;
    bool rowIdHidden = false;
    vcl::TForm::whenNextShown([&](vcl::TForm *) {
        chosen = dialog.ComboBox1->currentText();
        rowIdHidden = dialog.DBGrid1->isColumnHidden(dialog.DBGrid1->columnOf("ROWID"));
        dialog.B_Cancela->click();
    });
    // In V the columns are ROWID 1, CODIGO 2 and NOME 3. The second argument, 3, must still lead
    // to NOME although the list leaves ROWID out.
    dialog.Open("select * from V", 2, 3, 1, pgWordSearch, "");
    EXPECT_EQ(dialog.ComboBox1->findText("ROWID"), -1);
    EXPECT_EQ(chosen, "NOME");  // the default column counts ROWID
    EXPECT_TRUE(rowIdHidden);
}

TEST_F(SearchFixture, OlderDialogSearchesWithEnterAndKeepsTheOperatorOrder)
{
    TF_PesquisaGlobal2 dialog;
    QStringList seen;
    vcl::TForm::whenNextShown([&](vcl::TForm *) {
        // Qt gives a widget the keyboard focus only in the active window, so this must come before
        // setFocus.
        QApplication::setActiveWindow(&dialog);
        dialog.Word_Search->setFocus();
        QTest::keyClicks(dialog.Word_Search, "beta");
        QTest::keyClick(dialog.Word_Search, Qt::Key_Return);
        seen = shown(&dialog);
        dialog.B_OK->click();
    });
    const QVariant v = dialog.Open("select CODIGO, NOME from F", 1, 2, 1, pgWordSearch);
    // This dialog lists "Contendo" first where the newer one has "Iniciado", so a position in one
    // list means something else in the other.
    EXPECT_EQ(dialog.ComboBox2->itemText(0), "Contendo");
    EXPECT_EQ(seen, QStringList({"BETA ALFA"}));
    EXPECT_EQ(v.toInt(), 10);
}

TEST(SearchServer, DateColumnsCompareAsDates)
{
    ServerStandIn server({
        "INSERT INTO QUIRA_FIS.INCONSISTENCIA_CONTABILIZACAO (CHAVE, DATA) VALUES ('A', TO_DATE('14/12/2026', 'DD/MM/YYYY'))",
        "INSERT INTO QUIRA_FIS.INCONSISTENCIA_CONTABILIZACAO (CHAVE, DATA) VALUES ('B', TO_DATE('01/01/2027', 'DD/MM/YYYY'))",
        "INSERT INTO QUIRA_FIS.INCONSISTENCIA_CONTABILIZACAO (CHAVE, DATA) VALUES ('C', TO_DATE('02/12/2026', 'DD/MM/YYYY'))",
    });
    vcl::Answerer answerer;
    TF_PesquisaGlobal5 dialog;
    QString found;
    bool refusedBadDate = false;
    vcl::TForm::whenNextShown([&](vcl::TForm *) {
        dialog.ComboBox1->setCurrentText("DATA");
        dialog.ComboBox2->setCurrentText(">");
        dialog.Word_Search->setText("no dia");
        // Text that is no date gives one message and then a silent abort; the next line checks
        // that message through the answerer.
        EXPECT_THROW(dialog.Pesquisa(), rtl::EAbort);
        refusedBadDate = answerer.count() == 1 && answerer.last().text.contains("data válida");
        dialog.Word_Search->setText("10/12/2026");  // as text, "01/01/2027" would come first and "14/12" not at all
        try {
            dialog.Pesquisa();
        } catch (const rtl::EAbort &) {  // two rows: the dialog stays
        }
        // Walks the query itself, since shown() needs a NOME column and this table has none. A and
        // B lie after 10/12/2026 and C before it, hence "AB".
        auto &q = dialog.Query;
        for (q.First(); !q.Eof(); q.Next())
            found += q.FieldByName("CHAVE")->AsString();
        dialog.B_Cancela->click();
    });
    dialog.Open("SELECT CHAVE, DATA FROM QUIRA_FIS.INCONSISTENCIA_CONTABILIZACAO", 1, 2, 4, pgWordSearch, "DATA");
    EXPECT_TRUE(refusedBadDate);
    EXPECT_EQ(found, "AB");
}

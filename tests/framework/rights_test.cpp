// The user's rights as the server answers them, through the rights query on
// "Data_Base", and what the list and detail screens make of them.

#include "platform/db/data_source.h"
#include "platform/db/errors.h"
#include "platform/db/pg_connection.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/oracle/routines/standard_routines.h"
#include "platform/vcl/answerer.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/dispatch.h"
#include "src/framework/detail_grid5.h"
#include "src/framework/entry_grid2.h"
#include "src/framework/rights.h"
#include "tests/framework/server_stand_in.h"
#include "tests/platform/vcl/screen_fixture.h"
#include "tests/support/test_server.h"

#include <optional>

#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace quira::framework;

namespace {

const QStringList kEmpresas = {
    "INSERT INTO QUIRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'ALFA LTDA')",
    "INSERT INTO QUIRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'BETA SA')",
};

// The constructor only prepares the query; the tests expect show() to open it, or to leave it
// closed when the rights cannot be read.
class ListaEmpresas : public TF_EntryGrid2 {
public:
    ListaEmpresas()
    {
        query.SetDatabaseName("Data_Base");
        query.SQL.Add("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM QUIRA_FIS.EMPRESA ORDER BY CODIGO_EMPRESA");
        MainTable = &query;
    }
    db::TQuery query;
};

// The base is a parameter so that the same one-edit screen can stand on TF_DetailGrid2 or
// TF_DetailGrid5. Client and FirstTabField belong to that dependent base, so the compiler finds
// them only through `this->`.
template <class Base>
class EmpresaDetalhe : public Base {
public:
    explicit EmpresaDetalhe(db::TDataSource *source)
    {
        new QVBoxLayout(this->Client);
        nome = new vcl::TDBEdit("DBEdit1", this->Client);
        nome->bind(source, "RAZAO_SOCIAL");
        this->FirstTabField = nome;
    }
    vcl::TDBEdit *nome;
};

struct RightsFixture : ::testing::Test {
    RightsFixture() : server(kEmpresas)
    {
        setDireitosSource(nullptr);  // the real query
        update.ModifySQL.Add(
            "UPDATE QUIRA_FIS.EMPRESA SET RAZAO_SOCIAL = :RAZAO_SOCIAL WHERE CODIGO_EMPRESA = :OLD_CODIGO_EMPRESA");
        update.DeleteSQL.Add("DELETE FROM QUIRA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :OLD_CODIGO_EMPRESA");
        query.SetDatabaseName("Data_Base");
        query.SQL.Add("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM QUIRA_FIS.EMPRESA ORDER BY CODIGO_EMPRESA");
        query.UpdateObject = &update;
        // With cached updates a change stays in the dataset until it is applied, which is why the
        // deletion test checks the pending updates and the table separately.
        query.SetCachedUpdates(true);
        query.Open();
        source.SetDataSet(&query);
    }
    // Each argument is a denial, not a grant: kOne forbids the action and kNull leaves it open.
    void rights(const QVariant &noInsert, const QVariant &noUpdate, const QVariant &noDelete)
    {
        server.session().setNoInsert(noInsert);
        server.session().setNoUpdate(noUpdate);
        server.session().setNoDelete(noDelete);
    }

    // The order of these members matters: the server is built before the query that opens on it
    // and destroyed after it, and `update`, which the query points to, outlives the query too.
    ServerStandIn server;
    db::TUpdateSQL update;
    db::TQuery query;
    db::TDataSource source;
    vcl::Answerer answerer;
};

const QVariant kNull;
const QVariant kOne(qlonglong(1));

} // namespace

TEST_F(RightsFixture, OnlyTheValueOneDeniesAndARightWithoutAnAnswerIsGranted)
{
    struct Case {
        QVariant value;
        bool denied;
    };
    // 2 and -1 tell an exact comparison with 1 from a test for nonzero values: both would count as
    // true, yet neither may deny.
    const Case cases[] = {{kNull, false}, {QVariant(qlonglong(0)), false}, {kOne, true},
                          {QVariant(qlonglong(2)), false}, {QVariant(qlonglong(-1)), false}};
    for (const Case &c : cases) {
        rights(c.value, c.value, c.value);
        const Direitos d = LeDireitos();
        // A null variant converts to an empty string, which would leave the failure message
        // without a value.
        const std::string shown = c.value.isNull() ? "null" : c.value.toString().toStdString();
        EXPECT_EQ(d.NO_Insert, c.denied) << shown;
        EXPECT_EQ(d.NO_Update, c.denied) << shown;
        EXPECT_EQ(d.NO_Delete, c.denied) << shown;
    }
    rights(kNull, kOne, kNull);  // each flag is its own column
    const Direitos d = LeDireitos();
    EXPECT_FALSE(d.NO_Insert);
    EXPECT_TRUE(d.NO_Update);
    EXPECT_FALSE(d.NO_Delete);
}

TEST_F(RightsFixture, ListScreenTakesEachRightFromTheServer)
{
    struct Case {
        QVariant noInsert, noUpdate, noDelete;
        bool novo;
        const char *altera;
        bool exclui;
    };
    // In the second row updating is denied: B_Novo and B_Exclui stay enabled, and B_Altera is not
    // disabled but changes its caption from &Altera to &Visualiza.
    const Case cases[] = {
        {kOne, kNull, kNull, false, "&Altera", true},
        {kNull, kOne, kNull, true, "&Visualiza", true},
        {kNull, kNull, kOne, true, "&Altera", false},
        {kNull, kNull, kNull, true, "&Altera", true},
    };
    // One screen serves all the cases, so each show() must also undo the state before it: B_Novo,
    // disabled by the first row, has to be enabled again by the second.
    ListaEmpresas lista;
    for (const Case &c : cases) {
        rights(c.noInsert, c.noUpdate, c.noDelete);
        lista.show();
        EXPECT_EQ(lista.B_Novo->isEnabled(), c.novo) << c.altera;
        EXPECT_EQ(lista.Novo1->isEnabled(), c.novo);
        EXPECT_EQ(lista.B_Altera->text(), c.altera);
        EXPECT_TRUE(lista.B_Altera->isEnabled());  // viewing stays possible
        EXPECT_EQ(lista.B_Exclui->isEnabled(), c.exclui);
        EXPECT_EQ(lista.Exclui1->isEnabled(), c.exclui);
        EXPECT_EQ(lista.query.RecordCount(), 2);
        lista.hide();
        lista.query.Close();
    }
}

TEST_F(RightsFixture, AFailingRightsQueryOpensNothingAndReachesTheExceptionHandler)
{
    // The rights package fails: a routine of the program in its place on the embedded
    // engine, a function of the test's own database on the server.
    std::optional<RoutineSwap> broken;
    if (quira::test::testsRunOnServer())
        server.db().database().Server()->Run(
            QStringLiteral("CREATE OR REPLACE FUNCTION quira.pkg_quira__get_no_update() RETURNS numeric LANGUAGE plpgsql AS"
                           " $$ BEGIN RAISE EXCEPTION 'ORA-04068: o estado existente dos pacotes foi descartado'; END $$"));
    else
        broken.emplace(
            [] {
                // Only the update routine fails, which is enough to stop the whole reading of the
                // rights. `broken` lives to the end of the test, even when an ASSERT returns
                // early, and its destructor then registers the package's own routines again.
                ora::RegisterFunction("QUIRA.PKG_QUIRA.GET_NO_UPDATE", [](ora::CallContext &, const QVariantList &) -> QVariant {
                    throw db::EDatabaseError("ORA-04068: o estado existente dos pacotes foi descartado");
                });
            },
            ora::routines::RegisterPkgQuira);
    QStringList reported;
    vcl::setApplicationExceptionHandler(
        [&](QObject *, const std::exception &e) { reported << vcl::errorMessage(e); });
    ListaEmpresas lista;
    lista.show();
    // The handler holds a reference to the local `reported`, so it is taken off before the test
    // can return.
    vcl::setApplicationExceptionHandler(nullptr);
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported.first().contains("ORA-04068")) << reported.first().toStdString();
    EXPECT_FALSE(lista.query.Active());
    EXPECT_TRUE(lista.B_Novo->isEnabled());  // the layout's states
    EXPECT_EQ(lista.B_Altera->text(), "&Altera");

    EmpresaDetalhe<TF_DetailGrid2> detalhe(&source);
    bool shown = false;
    vcl::TForm::whenNextShown([&](vcl::TForm *f) {
        shown = true;
        f->Close();
    });
    // Here the error reaches the caller itself, whereas the list's show() above handed it to the
    // application handler.
    EXPECT_THROW(detalhe.AlteraRegistro(&query), db::EDatabaseError);
    EXPECT_FALSE(shown);
    // No form was shown, so the hook is still waiting; left in place, it would run on a later
    // test's form with a dangling reference to `shown`.
    vcl::TForm::whenNextShown(nullptr);
    EXPECT_EQ(query.State(), db::dsBrowse);
}

TEST_F(RightsFixture, DetailScreenIsViewOnlyWhenTheServerDeniesUpdating)
{
    rights(kNull, kOne, kNull);
    EmpresaDetalhe<TF_DetailGrid2> detalhe(&source);
    // Starts as true so that the test fails if the form is never shown and the hook never runs.
    bool saveEnabled = true;
    vcl::TForm::whenNextShown([&](vcl::TForm *) {
        saveEnabled = detalhe.B_Grava->isEnabled() || detalhe.Grava1->isEnabled() || detalhe.B_Novo->isEnabled();
        detalhe.B_Sair->click();
    });
    detalhe.AlteraRegistro(&query);
    EXPECT_FALSE(saveEnabled);
    EXPECT_TRUE(detalhe.NO_Update);
    EXPECT_EQ(answerer.count(), 0);
}

TEST_F(RightsFixture, NewerDetailMenuFollowsEachRightWhenViewOnly)
{
    // Inserting and updating are denied but deleting is not, so an enabled Exclui1 on a view-only
    // screen proves that the menu follows each right and not the view-only state.
    rights(kOne, kOne, kNull);
    EmpresaDetalhe<TF_DetailGrid5> detalhe(&source);
    bool adiciona = true, modifica = true, exclui = false;
    vcl::TForm::whenNextShown([&](vcl::TForm *) {
        adiciona = detalhe.Adiciona1->isEnabled();
        modifica = detalhe.Modifica1->isEnabled();
        exclui = detalhe.Exclui1->isEnabled();
        detalhe.B_Sair->click();
    });
    detalhe.AlteraRegistro(&query);
    EXPECT_FALSE(adiciona);
    EXPECT_FALSE(modifica);
    EXPECT_TRUE(exclui);
}

TEST_F(RightsFixture, DeletingIsRefusedWhenTheServerDeniesIt)
{
    rights(kNull, kNull, kOne);
    EmpresaDetalhe<TF_DetailGrid5> detalhe(&source);
    detalhe.ExcluiRegistro(&query, false, vcl::mrYes);
    // The refusal is a single message, and the checks after it look for a trace of the deletion in
    // the dataset, in the cached updates and in the table.
    ASSERT_EQ(answerer.count(), 1);
    EXPECT_EQ(answerer.last().caption, vcl::kCaptionOpcaoNaoDisponivel);
    EXPECT_EQ(query.RecordCount(), 2);
    EXPECT_FALSE(query.UpdatesPending());
    EXPECT_EQ(server.db().count("SELECT * FROM QUIRA_FIS.EMPRESA"), 2);

    // The same screen object now deletes, so the rights must be read at each call and not kept
    // from the first one. The count of 1 shows that the deletion went past the cache into the
    // table.
    rights(kNull, kNull, kNull);
    detalhe.ExcluiRegistro(&query, false, vcl::mrYes);
    EXPECT_EQ(server.db().count("SELECT * FROM QUIRA_FIS.EMPRESA"), 1);
}

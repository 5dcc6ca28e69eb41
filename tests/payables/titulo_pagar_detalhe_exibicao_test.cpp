// Showing and closing the detail: the tab an advance shows, the origin items, the
// cheque notice, the print button, the save question's Cancel, the list after
// instalments, the minimum due term, and the invoices a user agreed to drop.

#include "tests/payables/detalhe_fixture.h"

#include "tests/platform/vcl/screen_fixture.h"
#include "tests/support/refused_writes.h"

#include "platform/db/field.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/dispatch.h"


using namespace quira::payables;
using quira::test::hoje;

namespace {

// Drives the real detail screen over a test database and checks both what it shows and what the
// tables hold afterwards. A typical test writes rows with adiciona and exec, opens a title with
// abre or a new one with novo, and acts through clicks and keys inside the callback. Message boxes
// are read from answerer, while exceptions that reach the application handler are gathered in
// erros. Replies are given before the action that asks, because the question comes up while that
// click or key is still being handled. Table checks placed after abre see what the closing kept or
// dropped.
class Exibicao : public quira::test::DetalheFixture {
protected:
    Exibicao()
    {
        // Without this handler a failure raised inside an event handler would not be visible to
        // the test; here its message becomes an entry that can be counted.
        vcl::setApplicationExceptionHandler([this](QObject *, const std::exception &e) { erros << vcl::errorMessage(e); });
    }
    // The handler captures this, so it is removed before the fixture's members are destroyed; a
    // later exception would otherwise write to a dead erros.
    ~Exibicao() override { vcl::setApplicationExceptionHandler(nullptr); }

    // The title belongs to the tab widget and is found by the page's index; a page that is not in
    // the widget gives an empty string.
    QString abaDe(QWidget *aba) { return d.PageControl1->tabText(d.PageControl1->indexOf(aba)); }
    // A pending forecast that the instalment of an invoice lists.
    void previsaoDeNota(int chave)
    {
        // The fields are the title's key, its due date in days from today, its settlement, left
        // empty here, and its origin.
        adiciona({chave, +40, {}, "P"});
        // The invoice's key is the title's plus 100, so title 2 gets invoice 102 and the three
        // titles of one test never share an invoice.
        exec(QString("INSERT INTO QUIRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, VALOR_TOTAL)"
                     " VALUES (%1, '%1', 100)").arg(chave + 100));
        exec(QString("INSERT INTO QUIRA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_VENCIMENTO, SEQUENCIAL_NOTA_ENTRADA,"
                     " SEQUENCIAL_TITULO_PAGAR, VALOR) VALUES (%1, %2, %1, 100)").arg(chave).arg(chave + 100));
        // The title points back at the invoice, so the link exists on both sides and dropping it
        // has to clear both.
        exec(QString("UPDATE QUIRA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = %1 WHERE SEQUENCIAL_TITULO_PAGAR = %2")
                 .arg(chave + 100)
                 .arg(chave));
    }
    // Adds the two sides of the link: the instalment rows that name the title, and the title's own
    // invoice when not null. After previsaoDeNota that is 1 + 1 = 2; after a full drop it is 0,
    // and a 1 would mean that one side was left behind.
    int ligacoes(int chave)
    {
        return conta(QString("SELECT COUNT(*) FROM QUIRA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_TITULO_PAGAR = %1").arg(chave))
               + conta(QString("SELECT COUNT(*) FROM QUIRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = %1"
                               " AND SEQUENCIAL_NOTA_ENTRADA IS NOT NULL")
                           .arg(chave));
    }
    // Clicks "Outras Despesas" as a user does, answering the question with `resposta`.
    void outrasDespesas(int resposta)
    {
        // The button is looked up by the origin's letter because positions shift with the academic
        // setting.
        QRadioButton *item = d.RG_Origem->button(d.posicaoOrigem("D"));
        // A disabled button would swallow the click and no question would come. A failed ASSERT
        // returns from this helper, not from the test that called it.
        ASSERT_TRUE(item->isEnabled());
        answerer.reply(resposta);
        QTest::mouseClick(item, Qt::LeftButton);
        settle();
    }
    // Escape goes to the form itself, so the result does not depend on which control has the
    // focus. With changes pending, mrYes saves and closes, mrNo closes without saving and mrCancel
    // stays.
    void esc(int resposta)
    {
        answerer.reply(resposta);
        QTest::keyClick(&d, Qt::Key_Escape);
        settle();
    }
    // GoogleTest builds a new fixture for each test, so the list starts empty and a size of 1
    // means one exception in that test.
    QStringList erros;
};

TEST_F(Exibicao, AnAdvanceShowsCompensationWithItsTotalsAndKindsAnyOtherTheInvoices)
{
    adiciona({1, +5, {}, "A"});
    adiciona({2, +5, {}, "M"});
    abre(1, [&](Detalhe &) {
        EXPECT_EQ(abaDe(d.TabSheet6), "Compensação");
        EXPECT_FALSE(d.p_Total->isHidden());
        EXPECT_FALSE(d.gbTipoBaixa->isHidden());
    });
    abre(2, [&](Detalhe &) {
        EXPECT_EQ(abaDe(d.TabSheet6), "Nota Entrada");
        EXPECT_TRUE(d.p_Total->isHidden());
        EXPECT_TRUE(d.gbTipoBaixa->isHidden());
    });
}

TEST_F(Exibicao, TheAcademicItemMovesConversionAndPayroll)
{
    for (int academico : {0, 1}) {
        exec(QString("UPDATE QUIRA.CONFIG_QUIRA SET UTILIZA_ACADEMICO = %1").arg(academico));
        // The form is built after the setting is written, so its origin group is laid out under
        // that setting.
        TF_Titulo_Pagar outra;
        TF_Titulo_Pagar_Detalhe &detalhe = *outra.F_Titulo_Pagar_Detalhe;
        // The academic item sits ahead of "O" and "L": with it there are 8 items and these are at
        // 6 and 7, without it 7 items and 5 and 6. Code that used fixed positions would pick the
        // wrong origin under one of the settings.
        EXPECT_EQ(detalhe.RG_Origem->count(), academico ? 8 : 7);
        EXPECT_EQ(detalhe.posicaoOrigem("O"), academico ? 6 : 5);
        EXPECT_EQ(detalhe.posicaoOrigem("L"), academico ? 7 : 6);
        EXPECT_EQ(detalhe.RG_Origem->button(detalhe.posicaoOrigem("O"))->text(), "Conversão");
        EXPECT_FALSE(detalhe.RG_Origem->button(2)->isEnabled());
    }
}

TEST_F(Exibicao, TheChequeNoticeFollowsTheTableAndPrintWantsAHistory)
{
    adiciona({1, +5});
    // The list is loaded before the UPDATE below, so its row still says 0 while the table says 1;
    // the notice can then come only from a fresh read of the table.
    mostraLista();
    exec("UPDATE QUIRA_FIN.TITULO_PAGAR SET PEDIDO_CHEQUE = 1 WHERE SEQUENCIAL_TITULO_PAGAR = 1");
    abre(1, [&](Detalhe &) {
        EXPECT_EQ(textos(), QStringList{"ATENÇÃO: Já foi efetuado um pedido de cheque para este título !"});
        EXPECT_EQ(campo("PEDIDO_CHEQUE")->AsInteger(), 0);  // the list's older copy
        EXPECT_FALSE(d.b_imprimir->isEnabled());
    });
    // A single part payment of 30 is history enough to enable printing the next time the detail
    // opens.
    exec("INSERT INTO QUIRA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, DATA_PAGAMENTO,"
         " VALOR) VALUES (1, 1, SYSDATE, 30)");
    abre(1, [&](Detalhe &) { EXPECT_TRUE(d.b_imprimir->isEnabled()); });
}

TEST_F(Exibicao, CancelToTheSaveQuestionKeepsRecordTabAndDataSets)
{
    adiciona({1, +5});
    abre(1, [&](Detalhe &) {
        d.DBEdit12->setFocus();
        settle();
        // The 7 lands in VALOR_JUROS and makes the record dirty, without which closing would have
        // nothing to ask.
        QTest::keyClicks(d.DBEdit12, "7");
        // Moving to another tab takes the focus off the edit and gives Cancel a tab to keep that
        // differs from the one the edit was on.
        d.PageControl1->setCurrentWidget(d.TabSheet3);
        settle();
        answerer.clear();
        esc(vcl::mrCancel);
        EXPECT_EQ(textos(), QStringList{"Dados alterados. Deseja gravar o registro?"});
        EXPECT_TRUE(mostrando());
        EXPECT_EQ(lista.Q_TituloPagar.State(), db::dsEdit);
        EXPECT_DOUBLE_EQ(campo("VALOR_JUROS")->AsFloat(), 7);
        EXPECT_EQ(d.PageControl1->currentWidget(), d.TabSheet3);
        // The screen stays in use after Cancel, so a close that shut these queries before asking
        // would leave it without their data.
        for (db::TQuery *q : {&d.Q_Baixa, &d.Q_Resumo, &d.Q_Total, &d.Q_NotaEntrada, &d.Q_HistoricoAprovacao})
            EXPECT_TRUE(q->Active()) << q->Name.toStdString();
        // The same question answered No does close, and the check after abre shows that the 7
        // never reached the table.
        esc(vcl::mrNo);
        EXPECT_FALSE(mostrando());
    });
    EXPECT_DOUBLE_EQ(valor("SELECT VALOR_JUROS FROM QUIRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1").toDouble(), 0);
}

TEST_F(Exibicao, ClosingAfterInstalmentsSearchesTheOpenTitlesOfAllCompanies)
{
    adiciona({1, +5});
    adiciona({2, -5, -1});
    mostraLista();
    // The text and the company are set so that the reset after closing has something to undo.
    lista.Word_Search->setText("T-1");
    lista.Combo_Empresa->setCurrentIndex(lista.Combo_Empresa->findData(1));
    abre(1, [&](Detalhe &) {
        // The instalment dialog left without creating any.
        vcl::TForm::whenNextShown([](vcl::TForm *f) { f->setModalResult(vcl::mrCancel); });
        d.b_parcela->click();
        // The flag is set although the dialog was cancelled, so it tells that the instalments were
        // opened, not that any was created; the list is reset on closing all the same.
        EXPECT_EQ(d.gerou_parcela, 1);
        EXPECT_EQ(lista.Q_TituloPagar.State(), db::dsEdit);
        EXPECT_EQ(campo("SEQUENCIAL_TITULO_PAGAR")->AsInteger(), 1);
    });
    EXPECT_TRUE(lista.Word_Search->text().isEmpty());
    EXPECT_EQ(lista.Combo_Empresa->currentData().toInt(), 0);
    EXPECT_TRUE(lista.CheckBox1->isChecked());
    EXPECT_FALSE(lista.CheckBox2->isChecked());
    EXPECT_FALSE(lista.CheckBox3->isChecked());
    EXPECT_EQ(lista.Q_TituloPagar.ParamByName("CHAVE")->AsInteger(), 0);
    EXPECT_FALSE(lista.Q_TituloPagar.Locate("SEQUENCIAL_TITULO_PAGAR", 2));  // settled: not among the open
}

TEST_F(Exibicao, AnInstalmentWithoutValueSaysSoAndDoesNothingElse)
{
    novo([&](Detalhe &) {
        campo("VALOR")->Clear();
        answerer.clear();
        d.b_parcela->click();
        EXPECT_EQ(textos(), QStringList{"Valor deve ser digitado !"});
        EXPECT_EQ(answerer.last().type, vcl::MsgType::Error);
        // The check on the value comes before the flag is set, so a refused click does not count
        // as having opened the instalments.
        EXPECT_EQ(d.gerou_parcela, 0);
        EXPECT_EQ(lista.Q_TituloPagar.State(), db::dsInsert);
    });
}

TEST_F(Exibicao, TheMinimumDueTermKeepsTheDetailOpenExceptForAConversionDestination)
{
    exec("UPDATE QUIRA_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 60");
    adiciona({1, +20});  // issued 30 days ago: 50 days of term
    adiciona({2, +20});
    // Title 2 has the same 50 days of term as title 1; being the destination in a conversion item
    // is what lets it close.
    exec("INSERT INTO QUIRA_FIN.CONVERSAO_TITULO_PAGAR (SEQUENCIAL_CONVERSAO, CODIGO_EMPRESA) VALUES (1, 1)");
    exec("INSERT INTO QUIRA_FIN.ITEM_CONVERSAO_PAGAR (ID_ITEM_CONVERSAO_PAGAR, SEQUENCIAL_CONVERSAO, SEQUENCIAL_TITULO_ORIGEM,"
         " SEQUENCIAL_TITULO_DESTINO, VALOR) VALUES (1, 1, 9, 2, 100)");
    abre(1, [&](Detalhe &) {
        // Starting from another tab makes the return to TabSheet1 visible when the closing is
        // refused.
        d.PageControl1->setCurrentWidget(d.TabSheet3);
        answerer.clear();
        d.B_Sair->click();
        settle();
        EXPECT_EQ(textos(), QStringList{"O prazo de vencimento deve ser maior que 60 dias!"});
        EXPECT_TRUE(mostrando());
        EXPECT_EQ(d.PageControl1->currentWidget(), d.TabSheet1);
    });
    abre(2, [&](Detalhe &) {
        answerer.clear();
        d.B_Sair->click();
        settle();
        EXPECT_TRUE(answerer.boxes().empty());
        EXPECT_FALSE(mostrando());
    });
}

TEST_F(Exibicao, DroppingTheInvoicesWaitsForTheSaveAndGoesInItsCommit)
{
    // One title for each outcome: discarded, saved, and failed on saving.
    previsaoDeNota(1);
    previsaoDeNota(2);
    previsaoDeNota(3);
    // No to the question: the group goes back to the forecast.
    abre(1, [&](Detalhe &) {
        ASSERT_TRUE(d.RG_Origem->isEnabled());
        answerer.clear();
        outrasDespesas(vcl::mrNo);
        EXPECT_EQ(answerer.last().text, "As notas relacionadas ao título serão excluidas!\rConfirma a exclusão?");
        EXPECT_EQ(answerer.last().type, vcl::MsgType::Warning);
        // Both the group and the field are checked, as a No that restored just one would leave the
        // screen and the record disagreeing.
        EXPECT_EQ(d.RG_Origem->value(), "P");
        EXPECT_EQ(campo("ORIGEM")->AsString(), "P");
        // Yes, then No at closing: nothing of it reaches the table.
        outrasDespesas(vcl::mrYes);
        EXPECT_EQ(campo("ORIGEM")->AsString(), "D");
        // Yes changes the origin in the record and marks the drop as pending, but both links are
        // still in the tables until the save.
        EXPECT_TRUE(d.desvinculaNotasPendente());
        EXPECT_EQ(ligacoes(1), 2);
        esc(vcl::mrNo);
    });
    EXPECT_EQ(ligacoes(1), 2);
    // Yes, then Yes at closing: the links go with the title's save.
    abre(2, [&](Detalhe &) {
        outrasDespesas(vcl::mrYes);
        esc(vcl::mrYes);
        EXPECT_FALSE(mostrando());
    });
    EXPECT_EQ(ligacoes(2), 0);
    EXPECT_EQ(valor("SELECT ORIGEM FROM QUIRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 2").toString(), "D");
    // A save that fails takes both back.
    quira::test::refuseWrites(db.database(), "DELETE", "QUIRA_MAT.VENCIMENTOS_NOTA", QString(), "vencimento preso");
    abre(3, [&](Detalhe &) {
        outrasDespesas(vcl::mrYes);
        esc(vcl::mrYes);
        EXPECT_TRUE(mostrando());
        EXPECT_EQ(erros.size(), 1);
    });
    // Both links and the origin "P" are back, which holds only if the title's update and the
    // dropping of the links share one transaction.
    EXPECT_EQ(ligacoes(3), 2);
    EXPECT_EQ(valor("SELECT ORIGEM FROM QUIRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 3").toString(), "P");
}

// The list frees its detail with it, maybe while one of the detail's controls holds the
// focus: the focus leaving that control as the controls go runs none of the detail's
// handlers on the half-destroyed screen.
TEST_F(Exibicao, TheDetailGoesWhileItsOriginHoldsTheFocus)
{
    mostraLista();
    // A new title, whose origin may be chosen.
    Detalhe *detalhe = lista.F_Titulo_Pagar_Detalhe;
    lista.Q_TituloPagar.Insert();
    ASSERT_TRUE(bringToFront(detalhe));
    QWidget *origem = nullptr;
    // Takes the first enabled origin, since a disabled button cannot hold the focus.
    for (int i = 0; i < detalhe->RG_Origem->count() && !origem; ++i)
        if (detalhe->RG_Origem->button(i)->isEnabled())
            origem = detalhe->RG_Origem->button(i);
    ASSERT_NE(origem, nullptr);
    origem->setFocus();
    settle();
    ASSERT_TRUE(origem->hasFocus());
    answerer.clear();
    // As the list's own end does it.
    lista.F_Titulo_Pagar_Detalhe = nullptr;
    // The pointer is cleared first, so nothing can reach the half-destroyed detail through the
    // list, and the list has no detail left to free a second time.
    delete detalhe;
    settle();
    // A handler run during the destruction would betray itself by an exception here or by a
    // message box below.
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_TRUE(answerer.boxes().empty());
}

} // namespace


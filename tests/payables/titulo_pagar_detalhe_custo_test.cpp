// The cost distribution of a title: what a new row proposes, who may change rows, the
// checks a row passes before it is written, the shortest due term, the invoice lock and
// the check of the distributed total against the title's value.

#include "tests/payables/custo_fixture.h"

#include "src/payables/titulo_pagar_detalhe_custo.h"
#include "src/payables/titulo_pagar_detalhe_custo_regras.h"

#include "platform/db/field.h"
#include "platform/rtl/abort.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/db_grid.h"

#include <QTest>

using namespace quira::payables;
using quira::test::Titulo;

namespace {

// Exercises the cost rows of a title through the tab, its dialog and the query behind them, and
// the row checks also as a plain function without a form. The tests first write titles, cost rows,
// parameters and permissions to the database, then open the title with abre and compare the boxes,
// the totals on the tab and the stored rows. A refused write shows its box and raises rtl::EAbort,
// so code that posts directly has to catch it and cancel the row before going on. Changes still
// pending in the query are dropped with CancelUpdates before the form closes.
class Custo : public quira::test::CustoFixture {
protected:
    TF_Titulo_Pagar_Detalhe_Custo &dialogo() { return *d.F_Titulo_Pagar_Detalhe_Custo; }
    // Gives the field of the query's current row, so its meaning follows the cursor and the row
    // being inserted or edited.
    db::TField *linha(const char *nome) { return d.Q_Custo_Titulo_Pagar.FieldByName(nome); }

    // "A&diciona" on the tab with the cost dialog filled by `preenche`; the boxes its save showed.
    QStringList adicionaLinha(const std::function<void()> &preenche)
    {
        return gravaNoDialogo(d.b_adiciona, dialogo(), preenche);
    }
    // Returns the filling as a function instead of doing it, because the row does not exist until
    // the dialog is open. Item and object are captured by value, so the function may run after
    // destino has returned. It leaves VALOR alone, which lets a test see the proposed amount.
    std::function<void()> destino(int empenho, int objeto)
    {
        return [this, empenho, objeto] {
            linha("CODIGO_EMPENHO")->SetAsInteger(empenho);
            linha("CODIGO_OBJETO_CUSTO")->SetAsInteger(objeto);
        };
    }
};

TEST_F(Custo, ANewRowProposesWhatIsLeftOrTheWholeValue)
{
    // The mask gives amounts two decimals, which the texts compared below depend on.
    exec("UPDATE QUIRA_FIN.INDICE SET MASCARA = '##,###,##0.00'");
    adiciona({1, +40, {}, "D", "QUIRA", 1, 10, 300});
    abre(1, [&](Detalhe &) {
        EXPECT_EQ(adicionaLinha(destino(10, 100)), QStringList{});
        // The filling never set VALOR, so the 300 stored is the proposal for a title of 300 with
        // no rows yet.
        EXPECT_EQ(conta("SELECT VALOR FROM QUIRA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1"), 300);
    });
    // Cuts the stored row to 120 while the title is closed. The next opening must then show 120
    // distributed and propose 300 - 120 = 180.
    exec("UPDATE QUIRA_FIN.CUSTO_TITULO_PAGAR SET VALOR = 120");
    abre(1, [&](Detalhe &) {
        EXPECT_EQ(d.DistribuidoCusto->text(), "120,00");
        EXPECT_EQ(d.ADistribuirCusto->text(), "180,00");
        QString proposto;
        // The proposal is read before item and object are set, so it is what the dialog showed on
        // opening.
        adicionaLinha([&] {
            proposto = dialogo().DBEdit1->text();
            destino(10, 101)();
        });
        EXPECT_EQ(proposto, "180,00");  // in the cost row's format
        // 120 + 180 make the full 300, so nothing is left to distribute.
        EXPECT_EQ(d.ADistribuirCusto->text(), "0,00");
        EXPECT_EQ(d.DBGrid2->model()->rowCount(), 2);
    });
}

// PERMITE_EXCLUIR_DISTRIB_FIN decides for adding, altering and deleting alike, despite its name.
// ALTERAR_DISTRIBUICAO is asked in addition for titles in state A or V.
TEST_F(Custo, OneEmployeeColumnGovernsTheThreeActionsAndApprovedTitlesWantAnother)
{
    struct Caso {
        int permite;
        QVariant altera;  // Null: no employee row at all when permite is -1
        const char *situacao;
        const char *origem;
        bool aceita;
        const char *texto;
    };
    // The first two rows are refused although altera is 1, so the second permission does not make
    // up for the first. The last three are accepted for different reasons: origin P is exempt on
    // an approved title, a title in state N does not need altera, and an approved one of origin D
    // passes with it.
    const Caso casos[] = {
        {0, 1, "N", "D", false, "Usuário não possui permissão para %1 a Distribuição Financeira !"},
        {-1, 1, "N", "D", false, "Usuário não possui permissão para %1 a Distribuição Financeira !"},
        {1, 0, "A", "D", false,
         "Usuário não possui permissão para %1 a Distribuição Financeira de Títulos Aprovados ou Vistados !"},
        {1, 0, "V", "D", false,
         "Usuário não possui permissão para %1 a Distribuição Financeira de Títulos Aprovados ou Vistados !"},
        {1, 0, "A", "P", true, ""},
        {1, 0, "N", "D", true, ""},
        {1, 1, "A", "D", true, ""},
    };
    const char *acoes[] = {"adicionar", "alterar", "excluir"};
    int chave = 0;
    for (const Caso &c : casos) {
        // Each case gets a title of its own, because the titles of earlier cases stay in the
        // database.
        ++chave;
        adiciona({chave, +40, {}, c.origem, "QUIRA", 1, 10, 100, c.situacao});
        if (c.permite < 0)
            exec("DELETE FROM QUIRA_RH.FUNCIONARIO");
        else {
            // The employee row of an earlier case is replaced, not added to, so one set of
            // permissions applies at a time.
            exec("DELETE FROM QUIRA_RH.FUNCIONARIO WHERE ID_FUNCIONARIO = 1");
            exec(QString("INSERT INTO QUIRA_RH.FUNCIONARIO (ID_FUNCIONARIO, USERNAME, VISUALIZAR_TITULO_PAGAR,"
                         " PERMITE_EXCLUIR_DISTRIB_FIN, ALTERAR_DISTRIBUICAO) VALUES (1, 'QUIRA', 1, %1, %2)")
                     .arg(c.permite)
                     .arg(c.altera.toInt()));
        }
        abre(chave, [&](Detalhe &) {
            // The number passed is also the index into acoes: 0 adds, 1 alters and 2 deletes. The
            // refusal must name the matching verb in place of %1.
            for (int acao = 0; acao < 3; ++acao) {
                answerer.clear();
                EXPECT_EQ(d.VerificaPermissaoDistribuicao(acao), c.aceita) << chave << " " << acao;
                const QStringList esperado =
                    c.aceita ? QStringList{} : QStringList{QString::fromUtf8(c.texto).arg(acoes[acao])};
                EXPECT_EQ(textos(), esperado) << chave;
            }
        });
    }
}

// Prepares accounts for checks that take a row built in memory, so no title is opened. Objects 100
// and 101 are linked to account 1 and 102 is not, which is the difference many of the cases turn
// on.
class ChecagemLinha : public quira::test::CustoFixture {
protected:
    ChecagemLinha()
    {
        // Account 10 of company 1 with two objects; account 30 has a child account.
        exec("INSERT INTO QUIRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO,"
             " POSSUI_CENTRO_CUSTO) VALUES (1, 1, 10, 'Material de consumo', 1)");
        exec("INSERT INTO QUIRA_FIS.CONTA_CONTABIL_OBJETO_CUSTO VALUES (1, 100)");
        exec("INSERT INTO QUIRA_FIS.CONTA_CONTABIL_OBJETO_CUSTO VALUES (1, 101)");
        exec("INSERT INTO QUIRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO) VALUES (30, 'Sintética', 1)");
        exec("INSERT INTO QUIRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, POSSUI_CENTRO_CUSTO)"
             " VALUES (3, 1, 30, 0)");
        // Makes account 3 a parent, for the last case, which is refused with that account.
        exec("INSERT INTO QUIRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, CODIGO_CONTA_PAI)"
             " VALUES (4, 1, 31, 3)");
    }
};

TEST_F(ChecagemLinha, TheChecksBeforeARowIsWrittenRefuseInTheirOrder)
{
    // depoisDoPrazo chooses between two sets of checks. The row with object 102 and one object in
    // the account is accepted by the first set and refused by the second.
    struct Caso {
        bool unificado;
        bool metodoC;
        int empenho;
        QVariant objeto;
        int conta;
        int objetosDaConta;
        bool depoisDoPrazo;
        const char *texto;  // empty: accepted
        // Compared just for refusals; in accepted cases the value has no effect.
        vcl::MsgType tipo;
    };
    using vcl::MsgType;
    // The texts differ little but tell which check spoke. Object 102 is "Inexistente" to the
    // user's check, and "não cadastrado" to the later one that is reached when metodoC skips the
    // first.
    const Caso casos[] = {
        {false, false, 10, 100, 0, 0, false, "", MsgType::Warning},
        {false, false, 30, 100, 0, 0, false, "Empenho Inexistente ou não permitido para o usuário!", MsgType::Warning},
        {false, false, 10, 102, 0, 0, false, "Objeto Custo Inexistente ou não permitido para o usuário!",
         MsgType::Warning},
        // The billing method skips the user's item and object, not the object once more.
        {false, true, 10, 102, 0, 0, false, "Objeto Custo não cadastrado ou não permitido para o usuário!",
         MsgType::Warning},
        {false, false, 10, {}, 0, 0, false, "Empenho não cadastrado ou não permitido para o objeto de custo!",
         MsgType::Warning},
        {false, false, 20, 100, 0, 0, false,
         "O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !", MsgType::Error},
        {true, false, 10, 100, 1, 2, false, "", MsgType::Warning},
        {true, false, 10, 100, 1, 2, true, "", MsgType::Warning},
        {true, false, 10, 102, 1, 2, false,
         "Objeto Custo não permitido para o usuário ou Objeto de Custo não configurado para a conta, verifique no "
         "Plano de Contas Unificado, aba Objeto Custo!",
         MsgType::Warning},
        {true, true, 10, 102, 1, 2, false, "Conta Contábil não cadastrada ou não permitida para o objeto de custo!",
         MsgType::Warning},
        // One object: the user's checks are not asked, the account's own objects are.
        {true, false, 10, 102, 1, 1, false, "", MsgType::Warning},
        {true, false, 10, 102, 1, 1, true,
         "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ", MsgType::Error},
        {true, false, 30, {}, 3, 0, true,
         "Conta Contábil inválida ou não visível no Módulo Financeiro! É necessário configurá-la no cadastro de "
         "Plano de Contas! ",
         MsgType::Error},
    };
    int i = 0;
    for (const Caso &c : casos) {
        LinhaCusto l;
        l.empresa = 1;
        l.empenho = c.empenho;
        l.objeto = c.objeto;
        l.conta = c.conta;
        l.usuario = "QUIRA";
        l.unificado = c.unificado;
        l.metodoC = c.metodoC;
        // The count is given by hand and not taken from the tables: account 1 has two linked
        // objects, yet some cases pass 1 to reach the branch for a single object.
        l.objetosDaConta = c.objetosDaConta;
        const auto r = VerificaLinhaCusto(l, c.depoisDoPrazo);
        if (QString::fromUtf8(c.texto).isEmpty()) {
            // The streamed text is evaluated just when the expectation fails, which is when r
            // holds a value.
            EXPECT_FALSE(r.has_value()) << i << " " << r->texto.toStdString();
        } else {
            // Has to be an ASSERT, because the next lines read through r. A failure ends the test,
            // so the cases after it are not run.
            ASSERT_TRUE(r.has_value()) << i;
            EXPECT_EQ(r->texto, QString::fromUtf8(c.texto)) << i;
            EXPECT_EQ(r->tipo, c.tipo) << i;
        }
        ++i;
    }
}

TEST_F(Custo, AShortDueTermIsRefusedUntilReleasedAndASettledTitleKeepsOnlyTheItemMinimum)
{
    // Issued 19 days before it is due; the company asks 10 days, the item 30.
    exec("UPDATE QUIRA_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 10");
    exec("INSERT INTO QUIRA_FIN.PARAMETROS_EMPENHO (ID_PARAMETRO_EMPENHO, ID_PARAMETRO, CODIGO_EMPENHO,"
         " DIAS_MINIMO_VENCIMENTO) VALUES (1, 1, 10, 30)");
    // The term is 19 days, which satisfies the company's 10 but not the item's 30. The box must
    // therefore name 30.
    adiciona({1, -11});
    abre(1, [&](Detalhe &) {
        EXPECT_EQ(adicionaLinha(destino(10, 100)), QStringList{"O prazo de vencimento deve ser maior que 30 dias!"});
        EXPECT_EQ(answerer.boxes().front().type, vcl::MsgType::Information);
    });
    EXPECT_EQ(conta("SELECT COUNT(*) FROM QUIRA_FIN.CUSTO_TITULO_PAGAR"), 0);
    // The release takes its due date from the title itself, so both hold the same stored value.
    // The row also names the company, supplier, title number and user.
    exec("INSERT INTO QUIRA_FIN.LIBERACAO_VENCIMENTO_PAGAR (ID_LIBERACAO_VENCIMENTO, CODIGO_EMPRESA, CODIGO_FORNECEDOR,"
         " NUMERO_TITULO, USUARIO_LIBERADO, DATA_VENCIMENTO) SELECT 1, 1, 10, 'T-1', 'QUIRA', DATA_VENCIMENTO"
         " FROM QUIRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1");
    abre(1, [&](Detalhe &) { EXPECT_EQ(adicionaLinha(destino(10, 100)), QStringList{}); });
    EXPECT_EQ(conta("SELECT COUNT(*) FROM QUIRA_FIN.CUSTO_TITULO_PAGAR"), 1);

    // Settled: the company's 60 days no longer hold, the item's own minimum does.
    exec("UPDATE QUIRA_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 60");
    exec("DELETE FROM QUIRA_FIN.PARAMETROS_EMPENHO");
    adiciona({2, -11, -1});
    // Tries one row on the query itself, without the dialog, and returns the boxes it caused. It
    // ends with the query in browse state and no pending row, whether the row was accepted or
    // refused.
    const auto rowDoSettled = [&] {
        d.Q_Custo_Titulo_Pagar.Append();
        destino(10, 100)();
        answerer.clear();
        try {
            d.Q_Custo_Titulo_Pagar.Post();
        } catch (const rtl::EAbort &) {
        }
        // Taken before the clean-up, so that a box shown by cancelling could not mix with those of
        // the post.
        const QStringList vistos = textos();
        // A refused post leaves the query inserting, while an accepted one is back in browse and
        // has nothing to cancel.
        if (d.Q_Custo_Titulo_Pagar.State() != db::dsBrowse)
            d.Q_Custo_Titulo_Pagar.Cancel();
        d.Q_Custo_Titulo_Pagar.CancelUpdates();
        return vistos;
    };
    // The company's 60 would refuse a term of 19 days. No box appears, so that minimum was not
    // applied to the settled title.
    abre(2, [&](Detalhe &) { EXPECT_EQ(rowDoSettled(), QStringList{}); });
    // Now the item has a minimum again, and 19 days fall short of its 20.
    exec("INSERT INTO QUIRA_FIN.PARAMETROS_EMPENHO (ID_PARAMETRO_EMPENHO, ID_PARAMETRO, CODIGO_EMPENHO,"
         " DIAS_MINIMO_VENCIMENTO) VALUES (1, 1, 10, 20)");
    abre(2, [&](Detalhe &) {
        EXPECT_EQ(rowDoSettled(), QStringList{"O prazo de vencimento deve ser maior que 20 dias!"});
    });
}

TEST_F(Custo, AnInvoiceTitleKeepsItsItemsAndObjectsButNotItsAmounts)
{
    // The note below enters on 1 February 2027, a month after this date, so the lock is tested for
    // a note entered after it.
    exec("UPDATE QUIRA.CONFIG_QUIRA SET DATA_SISTEMA_CUSTO_NE = TO_DATE('01/01/2027', 'DD/MM/YYYY')");
    exec("INSERT INTO QUIRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, ORIGEM, DATA_ENTRADA, VALOR_TOTAL)"
         " VALUES (5, 'M', TO_DATE('01/02/2027', 'DD/MM/YYYY'), 300)");
    adiciona({1, +40, {}, "M", "QUIRA", 1, 10, 300});
    exec("UPDATE QUIRA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 5");
    custo(1, 1, 10, 100, 300);
    const QString trava = QString::fromUtf8(
        "Operação não permitida ! Para ajustar a Distribuição Financeira de Títulos originados de Notas de Entrada, é "
        "necessário ajustar a Distribuição Financeira da Nota!");
    abre(1, [&](Detalhe &) {
        db::TQuery &q = d.Q_Custo_Titulo_Pagar;
        // Runs one change through edit and post and returns its boxes. Cancelling after a refusal
        // restores the row, so the next change starts from stored values.
        auto grava = [&](const std::function<void()> &muda) {
            answerer.clear();
            q.Edit();
            muda();
            try {
                q.Post();
            } catch (const rtl::EAbort &) {
                q.Cancel();
            }
            return textos();
        };
        EXPECT_EQ(grava([&] { linha("CODIGO_OBJETO_CUSTO")->SetAsInteger(101); }), QStringList{trava});
        // An amount may change without a box, unlike the object before it and the deletion after
        // it.
        EXPECT_EQ(grava([&] { linha("VALOR")->SetAsFloat(250); }), QStringList{});
        answerer.clear();
        EXPECT_THROW(q.Delete(), rtl::EAbort);
        EXPECT_EQ(textos(), QStringList{trava});
        EXPECT_EQ(answerer.last().type, vcl::MsgType::Error);
        // The accepted 250 is still pending at this point, and dropping it lets the form close
        // without changes to save.
        q.CancelUpdates();
    });
}

TEST_F(Custo, DeletingTheLastRowWarnsThatTheWholeValueIsLeft)
{
    adiciona({1, +40, {}, "D", "QUIRA", 1, 10, 300});
    custo(1, 1, 10, 100, 200);
    custo(2, 1, 10, 101, 100);
    abre(1, [&](Detalhe &) {
        // The answer is queued before the click, because the question is asked while the click is
        // being handled.
        answerer.reply(vcl::mrYes);
        d.b_exclui->click();
        // The warning comes after the question, hence the last text. Deleting the row of 200
        // leaves 100 of 300 distributed, so 200 are missing; deleting the other leaves all 300.
        EXPECT_EQ(textos().last(), QString::fromUtf8("Atenção! Faltam 200 a serem distribuídos na apuração dos custos!!!"));
        answerer.clear();
        answerer.reply(vcl::mrYes);
        d.b_exclui->click();
        EXPECT_EQ(textos().last(), QString::fromUtf8("Atenção! Faltam 300 a serem distribuídos na apuração dos custos!!!"));
    });
    EXPECT_EQ(conta("SELECT COUNT(*) FROM QUIRA_FIN.CUSTO_TITULO_PAGAR"), 0);
}

TEST_F(Custo, ADistributionOneCentShortKeepsTheTitleOpenAndAZeroValuePasses)
{
    exigeRateio();
    adiciona({1, +40, {}, "D", "QUIRA", 1, 10, 100});
    // Three rows of 33.33 add up to 99.99 against a title of 100.
    for (int i = 1; i <= 3; ++i)
        custo(i, 1, 10, 100, 33.33);
    abre(1, [&](Detalhe &) {
        answerer.clear();
        EXPECT_FALSE(d.Verifica_Rateio());
        EXPECT_EQ(textos(), QStringList{QString::fromUtf8("O total do rateio custo ( 99,99 ) não confere com o \r\n"
                                                          "valor do título ( 100,00 ) !")});
        EXPECT_EQ(answerer.last().type, vcl::MsgType::Error);
        answerer.clear();
        // Leaving the form runs into the same mismatch, so it has to stay open.
        d.B_Sair->click();
        EXPECT_TRUE(d.isVisible());
        // With a value of zero the total is not compared, even though the rows still hold 99.99.
        campo("VALOR")->SetAsFloat(0);
        EXPECT_TRUE(d.Verifica_Rateio());
        // Throws away the zero and puts the record back in edit.
        d.MainTable->Cancel();
        d.MainTable->Edit();
    });
    // A new title discarded by No is never judged, nor the title the list shows next.
    mostraLista();
    answerer.clear();
    novo([&](Detalhe &) {});
    EXPECT_FALSE(textos().join("|").contains("rateio"));
}

// A double click on the rows changes the row under it, as "M&odifica" does.
TEST_F(Custo, ADoubleClickOnARowChangesIt)
{
    adiciona({1, +40, {}, "D", "QUIRA", 1, 10, 300});
    custo(1, 1, 10, 100, 100);
    custo(2, 1, 10, 101, 200);
    abre(1, [&](Detalhe &) {
        // The grid's page must be in front before the double click, because the mouse position is
        // taken from the row's place on screen.
        d.PageControl1->setCurrentWidget(d.TabSheet2);
        vcl::TDBGrid *g = d.DBGrid2;
        ASSERT_EQ(g->model()->rowCount(), 2);
        QVariant alterado;
        int mostrado = 0;
        // Registered before the double click, since the dialog opens while the click is being
        // handled. The hook has to close the dialog itself, and it cancels the edit first so that
        // nothing is changed.
        vcl::TForm::whenNextShown([&](vcl::TForm *f) {
            ++mostrado;
            EXPECT_EQ(f, &dialogo());
            EXPECT_EQ(d.Q_Custo_Titulo_Pagar.State(), db::dsEdit);
            alterado = linha("CODIGO_OBJETO_CUSTO")->Value();
            d.Q_Custo_Titulo_Pagar.Cancel();
            answerer.reply(vcl::mrNo);
            dialogo().B_Sair->click();
        });
        // Index 1 is the second row, holding object 101. A dialog opened on the first row would
        // give 100.
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(1, 0)).center());
        // Removes the hook in case no dialog appeared, as it refers to local variables that are
        // about to go.
        vcl::TForm::whenNextShown(nullptr);
        // The expectations inside the hook do not run if the dialog never opens, so the count is
        // what detects that.
        EXPECT_EQ(mostrado, 1);
        EXPECT_EQ(alterado.toInt(), 101);
    });
}

} // namespace


// Altering, viewing and deleting titles from the list, with the descriptions the list
// keeps and the refusals of a deletion.

#include "tests/payables/titulos_fixture.h"

#include "src/payables/titulo_pagar.h"
#include "src/payables/titulo_pagar_detalhe.h"

#include "platform/vcl/db_controls.h"

using namespace quira::payables;
using quira::test::Titulo;

namespace {

// Titles are added first, since the search in mostra fills the list; vai then makes one of them
// current, and the alter and delete buttons act on that row. Outcomes are checked on the list's
// dataset and, through existe and conta, in the tables themselves.
class Alteracao : public quira::test::TitulosFixture {
protected:
    void mostra()
    {
        lista.show();
        lista.CheckBox2->setChecked(true);
        lista.B_PesquisaClick(nullptr);
    }
    // False when the title is not listed. Tests assert it, because the next click would otherwise
    // act on whichever row is current.
    bool vai(int chave) { return lista.Q_TituloPagar.Locate("SEQUENCIAL_TITULO_PAGAR", chave); }
    // In these tests V is a title stamped as seen, A approved, R refused and D an approval undone.
    // Ids must differ within a test and grow in the order the steps are given; SYSDATE resolves
    // only to the second, so DATA may be equal for neighbouring rows.
    void aprovacao(int chave, const char *tipo, int id)
    {
        exec(QString("INSERT INTO QUIRA_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR,"
                     " TIPO, USUARIO, DATA) VALUES (%1, %2, '%3', 'QUIRA', SYSDATE)")
                 .arg(id)
                 .arg(chave)
                 .arg(tipo));
    }
    int existe(int chave)
    {
        return conta(QString("SELECT COUNT(*) FROM QUIRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = %1").arg(chave));
    }
    // Deletes the current title answering Yes; the texts of the boxes shown.
    QStringList exclui()
    {
        // Boxes from an earlier deletion are dropped, so the result holds this one's only: the
        // question alone when the title goes, the question and a refusal when it stays.
        answerer.clear();
        answerer.reply(vcl::mrYes);
        lista.B_Exclui->click();
        QStringList textos;
        for (const auto &box : answerer.boxes())
            textos << box.text;
        return textos;
    }

    TF_Titulo_Pagar lista;
};

TEST_F(Alteracao, AStampedTitleOpensForViewingUnlessTheCompanyAllowsAltering)
{
    adiciona({5, +3});
    aprovacao(5, "V", 1);
    mostra();
    ASSERT_TRUE(vai(5));
    TF_Titulo_Pagar_Detalhe &d = *lista.F_Titulo_Pagar_Detalhe;
    for (int altera : {0, 1}) {
        exec(QString("UPDATE QUIRA_FIN.PARAMETROS SET ALTERA_TITULO_PAGAR = %1").arg(altera));
        // Both variables start at values the checks below reject: the opposite of the expected
        // flag, and dsInactive where dsEdit or dsBrowse is expected. If the form never shows, the
        // test fails instead of passing on leftovers.
        bool editavel = !altera;
        db::TDataSetState estado = db::dsInactive;
        vcl::TForm::whenNextShown([&](vcl::TForm *form) {
            // Altering from the list keeps the title's identity and value locked either
            // way: what a viewing takes away is the charges and a new title.
            editavel = d.dbMultaPerc->isEnabled() && d.B_Novo->isEnabled();
            estado = lista.Q_TituloPagar.State();
            form->setModalResult(vcl::mrCancel);
        });
        lista.B_Altera->click();
        EXPECT_EQ(editavel, altera == 1) << "ALTERA_TITULO_PAGAR " << altera;
        EXPECT_EQ(estado, altera ? db::dsEdit : db::dsBrowse);
        EXPECT_EQ(d.AtivaOuDesativa, altera == 1);
        EXPECT_EQ(d.Q_Total.ParamByName("Chave")->AsInteger(), 5);
    }
}

TEST_F(Alteracao, TheListKeepsTheDescriptionOfTheTitleItAltersOrDeletes)
{
    adiciona({5, +1, {}, "D", "QUIRA", 1, 10, 1234.5});
    mostra();
    ASSERT_TRUE(vai(5));
    vcl::TForm::whenNextShown([](vcl::TForm *form) { form->setModalResult(vcl::mrCancel); });
    lista.B_Altera->click();
    // The description survives the cancelled form. 1234.5 is written as 1.234,50, and an unpaid
    // title leaves Baixa blank with 0,00 paid.
    EXPECT_EQ(lista.Log_Quira,
              "Chave: 5; Emissao: 08/02/2027; Vencimento: 11/03/2027; Valor: 1.234,50; Baixa: ; Valor Pago: 0,00; "
              "Local de cobrança: 1");
    answerer.reply(vcl::mrNo);
    lista.B_Exclui->click();
    EXPECT_EQ(answerer.last().text, "Deseja excluir registro?");
    // The deletion's description replaces the earlier one even though the answer was No. It
    // identifies the title by its number, T-5, instead of the key, and leaves out the place of
    // collection.
    EXPECT_EQ(lista.Log_Quira,
              "Número: T-5; Emissao: 08/02/2027; Vencimento: 11/03/2027; Valor: 1.234,50; Baixa: ; Valor Pago: 0,00");
    EXPECT_EQ(existe(5), 1);
    EXPECT_FALSE(lista.Q_TituloPagar.UpdatesPending());
}

TEST_F(Alteracao, TitlesOtherScreensOwnAreRefusedBeforeAnyApprovalCheck)
{
    const QString origem = "Atenção! Só é permitido excluir Títulos de Origem Notas de Entrada, Contratos, "
                           "Adiantamentos e Conversão por suas respectivas Telas!";
    // This title has both a foreign origin and an approval. Getting the origin message shows that
    // the origin is checked first.
    adiciona({1, +1, {}, "A"});
    aprovacao(1, "A", 1);
    adiciona({2, +1});
    // Refused first and approved afterwards: the message expected is the one for an approved
    // title.
    aprovacao(2, "R", 2);
    aprovacao(2, "A", 3);
    adiciona({3, +1});
    aprovacao(3, "R", 4);
    mostra();
    const struct {
        int chave;
        QString mensagem;
    } casos[] = {
        {1, origem},
        {2, "Atenção! Não é permitido excluir um título já aprovado!"},
        {3, "Atenção! Não é permitido excluir um título reprovado!"},
    };
    for (const auto &c : casos) {
        ASSERT_TRUE(vai(c.chave));
        EXPECT_EQ(exclui(), QStringList({"Deseja excluir registro?", c.mensagem}));
        EXPECT_EQ(answerer.last().type, vcl::MsgType::Information);
        EXPECT_EQ(existe(c.chave), 1);
        EXPECT_FALSE(lista.Q_TituloPagar.UpdatesPending());
    }
    // Approval records count only where payment approval is in use.
    exec("UPDATE QUIRA.CONFIG_QUIRA SET APROVACAO_PAGAMENTO = 0");
    // The list was filled before the setting changed and is not searched again, so the deletion
    // has to follow the new value. Title 3 still has its R record and now goes.
    ASSERT_TRUE(vai(3));
    EXPECT_EQ(exclui(), QStringList({"Deseja excluir registro?"}));
    EXPECT_EQ(existe(3), 0);
}

// The steps given before an approval was undone no longer count; those given since do.
TEST_F(Alteracao, ATitleWhoseApprovalWasUndoneIsDeletedUnlessStampedAgain)
{
    // Title 1 gets V, A, D: nothing follows the undoing, so it can be deleted. Title 2 gets A, D,
    // V: the old approval no longer counts, but the later V does, and the refusal names the stamp
    // rather than the approval.
    adiciona({1, +1});
    aprovacao(1, "V", 1);
    aprovacao(1, "A", 2);
    aprovacao(1, "D", 3);
    adiciona({2, +1});
    aprovacao(2, "A", 4);
    aprovacao(2, "D", 5);
    aprovacao(2, "V", 6);
    mostra();
    ASSERT_TRUE(vai(2));
    EXPECT_EQ(exclui(), QStringList({"Deseja excluir registro?", "Atenção! Não é permitido excluir um título já vistado!"}));
    EXPECT_EQ(existe(2), 1);
    ASSERT_TRUE(vai(1));
    EXPECT_EQ(exclui(), QStringList({"Deseja excluir registro?"}));
    EXPECT_EQ(existe(1), 0);
}

TEST_F(Alteracao, ATitleWithPaymentsOrSentToTheBankIsNotDeleted)
{
    // Each title meets the rule by a different route: 1 by its own third value, with no row in
    // either payment table, 2 by a payment row, 3 by an electronic payment item. None has approval
    // records, so no approval refusal can come first.
    adiciona({1, -5, -2});
    adiciona({2, +1});
    adiciona({3, +1});
    exec("INSERT INTO QUIRA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR) VALUES (1, 2)");
    exec("INSERT INTO QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO,"
         " SEQUENCIAL_TITULO_PAGAR) VALUES (1, 1, 3)");
    mostra();
    for (int chave : {1, 2, 3}) {
        ASSERT_TRUE(vai(chave));
        EXPECT_EQ(exclui(), QStringList({"Deseja excluir registro?",
                                         "Atenção! Não é permitido excluir um título com pagamentos ou enviado ao "
                                         "banco!"}))
            << chave;
        EXPECT_EQ(existe(chave), 1);
    }
}

TEST_F(Alteracao, NoRowOfTheTitleOutlivesItsDeletion)
{
    adiciona({4, +1});
    adiciona({5, +1});
    // Both titles get a V stamp below, which would refuse the deletion while approval is in use.
    exec("UPDATE QUIRA.CONFIG_QUIRA SET APROVACAO_PAGAMENTO = 0");
    // Title 5 gets the same rows as title 4 and is never deleted. Its count of 1 in each table
    // shows that the deletion is limited to the title's own key.
    for (int chave : {4, 5}) {
        const QString c = QString::number(chave);
        exec("INSERT INTO QUIRA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR) VALUES (" + c + ", " + c + ")");
        exec("INSERT INTO QUIRA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR) VALUES (" + c + ", " + c + ")");
        exec("INSERT INTO QUIRA_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, SEQUENCIAL_TITULO_PAGAR) VALUES (" + c + ", " + c + ")");
        exec("INSERT INTO QUIRA_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR) VALUES (" + c + ", " + c + ")");
        aprovacao(chave, "V", chave);
    }
    mostra();
    ASSERT_TRUE(vai(4));
    EXPECT_EQ(exclui(), QStringList({"Deseja excluir registro?"}));
    EXPECT_EQ(existe(4), 0);
    for (const char *tabela : {"CUSTO_TITULO_PAGAR", "TITULO_PAGAR_MODALIDADE", "HISTORICO_OCORRENCIA",
                               "TITULO_PAGAR_ANEXOS", "TITULO_PAGAR_APROVACAO"}) {
        EXPECT_EQ(conta(QString("SELECT COUNT(*) FROM QUIRA_FIN.%1 WHERE SEQUENCIAL_TITULO_PAGAR = 4").arg(tabela)), 0)
            << tabela;
        EXPECT_EQ(conta(QString("SELECT COUNT(*) FROM QUIRA_FIN.%1 WHERE SEQUENCIAL_TITULO_PAGAR = 5").arg(tabela)), 1)
            << tabela;
    }
}

TEST_F(Alteracao, TheAuditLogIsWrittenOnlyWhereTheInstallationKeepsIt)
{
    mostra();
    // The enabled value comes last because the log table is not emptied between rounds: the count
    // stays 0 for 0 and for NULL, then becomes 1.
    for (const QVariant &ativa : {QVariant(0), QVariant(), QVariant(1)}) {
        exec("UPDATE QUIRA.CONFIG_QUIRA SET ATIVA_LOG_AUDITORIA = " + (ativa.isNull() ? QString("NULL") : ativa.toString()));
        QString log = "Chave: 1";
        lista.Registra_Log_Quira(log, "Alterar", "F_Titulo_Pagar");
        EXPECT_EQ(conta("SELECT COUNT(*) FROM QUIRA.LOG_QUIRA"), ativa == QVariant(1) ? 1 : 0);
        // The text is passed by reference and emptied only when it has been written; with the log
        // off, the caller keeps it.
        EXPECT_EQ(log.isEmpty(), ativa == QVariant(1));
    }
    EXPECT_EQ(conta("SELECT COUNT(*) FROM QUIRA.LOG_QUIRA WHERE USUARIO = 'QUIRA' AND FORM = 'F_Titulo_Pagar'"
                    " AND ACTION = 'Alterar' AND OBSERVACAO = 'Chave: 1'"),
              1);
}

} // namespace

// Occurrences of a title: what the complement edit becomes for each kind, the stored
// complement, who may delete which occurrence, and the title read again after a kind
// that moves its due date.

#include "tests/payables/detalhe_fixture.h"

#include "src/payables/titulo_pagar_detalhe_ocorrencia.h"
#include "src/payables/titulo_pagar_ocorrencia.h"

#include "platform/db/field.h"
#include "platform/rtl/abort.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/db_grid.h"

using namespace quira::payables;
using quira::test::Titulo;

namespace {

// Exercises the occurrences tab of one title through its add and delete buttons, against a table
// of occurrence kinds set up for the purpose. Additions go through the dialog: adicionaOcorrencia
// opens it, a callback picks the kind with tipo and types the complement, and the boxes shown by
// the save come back. Deletions start from rows that ocorrencia writes straight into the table,
// and exclui returns the boxes they caused. The dialog edits the detail's own
// Q_HistoricoOcorrencia, so tipo makes sense just while the dialog is open on a row.
class Ocorrencia : public quira::test::DetalheFixture {
protected:
    Ocorrencia()
    {
        // Granted by default, so that a test about another rule is not stopped by this one; the
        // deletion test takes it away itself.
        exec("UPDATE QUIRA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_OCORRENCIA = 1");
        // The values follow the column list of the INSERT below. Kinds 1 to 3 each name a
        // different field, 7 has a type letter unlike the others, 8 takes no complement, and 9
        // matches 5 in all but its description and the missing user permission.
        const char *tipos[] = {
            "(1, 'Prorrogação', 1, 'D', 'V', 1)", "(2, 'Número', 1, 'C', 'U', 1)", "(3, 'Número banco', 1, 'C', 'R', 0)",
            "(4, 'Gerente', 1, 'C', 'G', 0)",     "(5, 'Texto', 1, 'C', NULL, 0)", "(6, 'Valor', 1, 'V', NULL, 0)",
            "(7, 'Outro', 1, 'X', NULL, 0)",      "(8, 'Conferido', 0, NULL, NULL, 0)", "(9, 'Restrito', 1, 'C', NULL, 0)"};
        for (const char *t : tipos)
            exec(QString("INSERT INTO QUIRA_FIN.OCORRENCIA_PAGAR (ID_OCORRENCIA_PAGAR, DESCRICAO, COMPLEMENTO,"
                         " TIPO_COMPLEMENTO, CAMPO_MODIFICACAO, ATUALIZA_TITULO) VALUES %1")
                     .arg(QString::fromUtf8(t)));
        // Kind 9 is left out, which makes it the one the user may not use.
        exec("INSERT INTO QUIRA_FIN.OCORRENCIA_PAGAR_USUARIO SELECT ID_OCORRENCIA_PAGAR, 'QUIRA'"
             " FROM QUIRA_FIN.OCORRENCIA_PAGAR WHERE ID_OCORRENCIA_PAGAR <> 9");
        adiciona({1, +40});
        // Gives kind 3 a bank number to propose that cannot be confused with the title's own
        // number.
        exec("UPDATE QUIRA_FIN.TITULO_PAGAR SET NUMERO_TITULO_BANCO = 'BCO-7'");
    }
    TF_Titulo_Pagar_Detalhe_Ocorrencia &dialogo() { return *d.F_Titulo_Pagar_Detalhe_Ocorrencia; }
    // "Adiciona" on the tab with the dialog filled by `preenche`; the boxes its save showed.
    QStringList adicionaOcorrencia(const std::function<void()> &preenche)
    {
        return gravaNoDialogo(d.b_add_ocorrencia, dialogo(), preenche);
    }
    // Writes the kind into the record and then runs the edit's exit handler directly, which is
    // where the kind is checked and the complement set up. For a kind the user may not use that
    // handler throws EAbort, which passes through here to the caller.
    void tipo(int id)
    {
        dialogo().DBEdit1->setFocus();
        d.Q_HistoricoOcorrencia.FieldByName("ID_OCORRENCIA_PAGAR")->SetAsInteger(id);
        dialogo().DBEdit1Exit(dialogo().DBEdit1);
    }
    // Bypasses the dialog and its checks, so a test can have rows of any kind, creation time and
    // origin. The title is fixed at 1. `extra` is raw SQL for the last three columns in order:
    // invoice, origin and observation.
    void ocorrencia(int id, int tipo, const char *criacao, const char *extra = "NULL, NULL, NULL")
    {
        exec(QString("INSERT INTO QUIRA_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, SEQUENCIAL_TITULO_PAGAR,"
                     " ID_OCORRENCIA_PAGAR, COMPLEMENTO, DATA_CRIACAO, SEQUENCIAL_NOTA_ENTRADA, ORIGEM, OBSERVACAO)"
                     " VALUES (%1, 1, %2, '.', TO_DATE('%3', 'DD/MM/YYYY HH24:MI'), %4)")
                 .arg(id)
                 .arg(tipo)
                 .arg(criacao)
                 .arg(extra));
    }
    // Deletes the occurrence `id` from the tab, Yes to the question; the boxes shown.
    QStringList exclui(int id)
    {
        QStringList vistos;
        abre(1, [&](Detalhe &) {
            EXPECT_TRUE(d.Q_HistoricoOcorrencia.Locate("ID_HISTORICO_OCORRENCIA", id));
            answerer.clear();
            answerer.reply(vcl::mrYes);
            d.b_del_ocorrencia->click();
            vistos = textos();
        });
        return vistos;
    }
};

TEST_F(Ocorrencia, EachKindSetsTheComplementUpAndStoresIt)
{
    struct Caso {
        int tipo;
        bool habilitado;
        QString mascara;
        QString proposto;
        QString digitado;  // typed after, when enabled
        QString gravado;
    };
    // Disabled complements hold a "." that is stored as such. Kinds 2 and 3 propose the title's
    // number and bank number, 5 and 7 start empty, and the date of kind 1 is stored as bare
    // digits, without the slashes of its mask.
    const Caso casos[] = {
        {1, true, "00/00/0000", "", "15032027", "15032027"},
        {2, true, "", "T-1", "", "T-1"},
        {3, true, "", "BCO-7", "", "BCO-7"},
        {4, false, "", ".", "", "."},
        {5, true, "", "", "avisado", "avisado"},
        {6, false, "", ".", "", "."},
        {7, true, "", "", "x", "x"},
        {8, false, "", ".", "", "."},
    };
    int n = 0;
    for (const Caso &c : casos) {
        abre(1, [&](Detalhe &) {
            EXPECT_EQ(adicionaOcorrencia([&] {
                          tipo(c.tipo);
                          EXPECT_EQ(dialogo().AdrockMaskEdit1->isEnabled(), c.habilitado) << c.tipo;
                          // In a Qt input mask the part after the semicolon is the blank
                          // character, which is cut off before comparing.
                          EXPECT_EQ(dialogo().AdrockMaskEdit1->inputMask().section(';', 0, 0), c.mascara) << c.tipo;
                          // A masked edit returns its slashes even when nothing is typed; removing
                          // them lets an empty date compare equal to "".
                          EXPECT_EQ(dialogo().AdrockMaskEdit1->text().remove('/').trimmed(), c.proposto) << c.tipo;
                          // With nothing to type the proposal stays untouched, so the stored value
                          // shows that the proposal itself gets saved.
                          if (!c.digitado.isEmpty()) {
                              dialogo().AdrockMaskEdit1->setFocus();
                              // The selection makes the typed text replace what is there instead
                              // of being added to it.
                              dialogo().AdrockMaskEdit1->selectAll();
                              quira::test::digita(dialogo().AdrockMaskEdit1, c.digitado);
                          }
                      }),
                      QStringList{})
                << c.tipo;
        });
        ++n;
        // Each kind is added once, so the kind alone identifies the row just stored.
        EXPECT_EQ(valor(QString("SELECT COMPLEMENTO FROM QUIRA_FIN.HISTORICO_OCORRENCIA WHERE ID_OCORRENCIA_PAGAR = %1")
                            .arg(c.tipo))
                      .toString(),
                  c.gravado)
            << c.tipo;
    }
    // All eight rows carry the user's name, which the test never enters: the save fills it in.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM QUIRA_FIN.HISTORICO_OCORRENCIA WHERE USUARIO = 'QUIRA'"), n);
    // A kind the user may not use is refused, and so is an empty complement.
    abre(1, [&](Detalhe &) {
        EXPECT_EQ(adicionaOcorrencia([&] {
                      // The refusal shows its box and then throws. Catching the exception inside
                      // the callback lets the helper finish and return that box.
                      try {
                          tipo(9);
                      } catch (const rtl::EAbort &) {
                      }
                  }),
                  QStringList{QString::fromUtf8("Operação não permitida! Usuário: \"QUIRA\", não tem permissão na "
                                                "oocorrencia a pagar: \"Restrito\".  Por favor, verifique!")});
        EXPECT_EQ(adicionaOcorrencia([&] { tipo(5); }), QStringList{"Por Favor informe o Complemento!"});
    });
}

TEST_F(Ocorrencia, ADueDateKindShowsTheNewDueDateAtOnceWithTheIdentityLocked)
{
    abre(1, [&](Detalhe &) {
        EXPECT_EQ(adicionaOcorrencia([&] {
                      tipo(1);
                      dialogo().AdrockMaskEdit1->setFocus();
                      // Just the digits are typed, as the mask supplies the slashes: 20052027
                      // reads as 20/05/2027.
                      quira::test::digita(dialogo().AdrockMaskEdit1, "20052027");
                  }),
                  QStringList{});
        EXPECT_EQ(campo("DATA_VENCIMENTO")->AsDate(), QDate(2027, 5, 20));
        // The new date is in the list's record with no update pending, so it was read back from
        // the table and not edited into the record, and closing has nothing to save for it.
        EXPECT_FALSE(lista.Q_TituloPagar.UpdatesPending());
        EXPECT_FALSE(d.DBDateEdit3->isEnabled());
        EXPECT_FALSE(d.DBEdit1->isEnabled());
        EXPECT_FALSE(d.DBEdit7->isEnabled());
        EXPECT_EQ(d.DBGrid4->model()->rowCount(), 1);
    });
    EXPECT_EQ(valor("SELECT TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY') FROM QUIRA_FIN.TITULO_PAGAR").toString(), "20/05/2027");
    // No rows remain in this table once the detail is done.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM QUIRA.CLAUSULA_IN"), 0);
}

TEST_F(Ocorrencia, WhoMayDeleteWhichOccurrence)
{
    ocorrencia(1, 5, "01/03/2027 10:00");
    exec("UPDATE QUIRA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_OCORRENCIA = 0");
    EXPECT_EQ(exclui(1), QStringList{QString::fromUtf8("Usuário não possui permissão para excluir a Ocorrência !")});
    // With no employee row at all the answer is the same as with the permission set to 0.
    exec("DELETE FROM QUIRA_RH.FUNCIONARIO");
    EXPECT_EQ(exclui(1), QStringList{QString::fromUtf8("Usuário não possui permissão para excluir a Ocorrência !")});
    // The permission has to be back before the cases below, which would otherwise all end at this
    // first refusal.
    exec("INSERT INTO QUIRA_RH.FUNCIONARIO (ID_FUNCIONARIO, USERNAME, VISUALIZAR_TITULO_PAGAR,"
         " PERMITE_EXCLUIR_OCORRENCIA) VALUES (1, 'QUIRA', 1, 1)");
    ocorrencia(2, 9, "01/03/2027 11:00");
    EXPECT_EQ(exclui(2), QStringList{QString::fromUtf8("Operação não permitida! Usuário: \"QUIRA\", não tem permissão na "
                                                       "Ocorrência à pagar.  Por favor, verifique!")});
    // Occurrence 1 is of a permitted kind, so the logistics row pointing at it is now what stops
    // the deletion; the message quotes that row's 77.
    exec("INSERT INTO QUIRA_FIN.OCORRENCIA_LOGISTICA (ID_OCORRENCIA_LOGISTICA, ID_HISTORICO_OCORRENCIA) VALUES (77, 1)");
    EXPECT_EQ(exclui(1), QStringList{QString::fromUtf8("Operação não permitida! A Ocorrência pertence a Ocorrência de "
                                                       "Logística (77). Por favor, efetue a exclusão pela tela de "
                                                       "Ocorrência de Logística.")});
    ocorrencia(3, 5, "01/03/2027 12:00", "10, 'A', '(CVF) vencimento fixo'");
    // This refusal comes after the question, hence the second box; value(1) gives an empty string
    // instead of failing when there is none.
    EXPECT_EQ(exclui(3).value(1), QString::fromUtf8("Operação não Permitida. A Ocorrência foi gerada automaticamente "
                                                    "conforme Regra de Vencimento em dias Fixo. Por favor verifique."));
    // Occurrence 3 had an invoice, origin "A" and the "(CVF)" text together. Number 4 differs in
    // the origin and number 5 lacks the invoice, and either difference is enough for the deletion
    // to go through.
    ocorrencia(4, 5, "01/03/2027 13:00", "10, 'M', '(CVF) vencimento fixo'");
    ocorrencia(5, 5, "01/03/2027 14:00", "NULL, 'A', '(CVF) vencimento fixo'");
    exclui(4);
    exclui(5);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM QUIRA_FIN.HISTORICO_OCORRENCIA WHERE ID_HISTORICO_OCORRENCIA IN (4, 5)"), 0);

    // Title-updating occurrences go last-created first.
    ocorrencia(6, 2, "02/03/2027 10:00");
    ocorrencia(7, 2, "02/03/2027 11:00");
    // Number 6, of 10:00, is refused while number 7, of 11:00, exists; once 7 is gone the same
    // call succeeds. The boxes are joined because the position of the refusal among them does not
    // matter here.
    EXPECT_TRUE(exclui(6).join("|").contains(QString::fromUtf8("Exclusão Não Permitida!")));
    exclui(7);
    exclui(6);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM QUIRA_FIN.HISTORICO_OCORRENCIA WHERE ID_HISTORICO_OCORRENCIA IN (6, 7)"), 0);
}

TEST_F(Ocorrencia, TheObservationOpensFromItsOwnColumn)
{
    ocorrencia(1, 5, "01/03/2027 10:00", "NULL, NULL, 'Fornecedor pediu prorrogação por telefone'");
    abre(1, [&](Detalhe &) {
        QString lido;
        int mostradas = 0;
        // The form is read and dismissed from this callback, as the cell click shows it before
        // returning.
        vcl::TForm::whenNextShown([&](vcl::TForm *f) {
            ++mostradas;
            lido = qobject_cast<TF_Titulo_Pagar_Ocorrencia *>(f)->mObservacao->toPlainText();
            f->setModalResult(vcl::mrCancel);
        });
        // A click on another column must not open the form, so the count is still 0 here and
        // becomes 1 with the next click.
        d.DBGrid4CellClick(d.DBGrid4->columnOf("DESCRICAO_OCORRENCIA"));
        EXPECT_EQ(mostradas, 0);
        d.DBGrid4CellClick(d.DBGrid4->columnOf("OBSERVACAO_MOSTRAR"));
        EXPECT_EQ(mostradas, 1);
        EXPECT_EQ(lido, QString::fromUtf8("Fornecedor pediu prorrogação por telefone"));
        // The callback holds references to locals of this block and must not outlive them.
        vcl::TForm::whenNextShown(nullptr);
        d.Q_HistoricoOcorrencia.Cancel();
    });
}

} // namespace

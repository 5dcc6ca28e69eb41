// Saving a Banrisul row: its clearing chamber "PIX" only for a Pix transfer, which needs
// its key type and, unless it pays by the bank details, its key.

#include "tests/modality/modalidade_fixture.h"

#include "platform/vcl/db_controls.h"
#include "src/modality/titulo_pagar_detalhe_modalidade.h"

#include <QApplication>
#include <QTest>

namespace modalidade_gravacao_test {

using namespace quira::modality;
using namespace quira::modality::test;

namespace {

// These texts are compared whole with the message the save shows, so a change of wording, spelling
// or spacing on the screen has to be made here too.
const QString kSomentePix =
    QStringLiteral("Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\"");
const QString kTipoPix = QStringLiteral("Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o "
                                        "campo \"Tipo PIX\" prenchido! Por favor verifique");
const QString kChavePix = QStringLiteral("Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório "
                                         "o campo \"CHAVE PIX\" prenchido! Por favor verifique");

// The cases go through the screen itself: preenche fills the row, the save button is clicked, and
// linhas tells from the table whether anything was stored.
class GravacaoBanrisul : public ModalidadeFixture {
protected:
    // A supplier without a Pix key of its own, so a Pix row has only what the user gives it.
    GravacaoBanrisul()
        : ModalidadeFixture({QStringLiteral(
              "UPDATE QUIRA_MAT.FORNECEDOR SET TIPO_CHAVE = NULL, CHAVE_PIX = NULL WHERE CODIGO_FORNECEDOR = 500")})
    {
    }
    // A new row of Banrisul: the modality picked in its list, the chamber and key type
    // clicked (-1: left alone), the key typed.
    void preenche(Tela &t, const char *modalidade, int camara, int tipoChave, const QString &chave)
    {
        // The paying bank comes first and is left with Tab, so that it is settled before
        // Banrisul's own controls are used.
        digita(t.DBEdit2, "41");
        tab();
        auto *lista = t.controle<vcl::TDBLookupComboBox>("cmbBanrisulModalidade");
        // The entry is looked up by the code it carries as data, not by its text. findData gives
        // -1 for an unknown code, and the assertion then leaves only this helper, not the test
        // that called it.
        const int item = lista->findData(QString::fromLatin1(modalidade));
        ASSERT_GE(item, 0) << modalidade;
        lista->setCurrentIndex(item);
        // Setting the index from code does not raise activated, which Qt keeps for a choice made
        // by the user, so it is emitted by hand.
        emit lista->activated(item);
        if (camara >= 0)
            clica(t.controle<vcl::TDBRadioGroup>("rgpBanrisulCamaraCompensacao")->button(camara));
        if (tipoChave >= 0)
            clica(t.controle<vcl::TDBRadioGroup>("ckb_Banrisul_tipo_chave_pix")->button(tipoChave));
        // A null string leaves the memo untouched, while a string of blanks is really typed; the
        // cases below need both.
        if (!chave.isNull()) {
            auto *memo = t.controle<vcl::TDBMemo>("edt_Banrisul_chave_pix");
            memo->setFocus();
            memo->selectAll();
            QTest::keyClicks(memo, chave);
            tab();
        }
    }
    int linhas() { return db.count("SELECT 1 FROM QUIRA_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = 60"); }
};

} // namespace

TEST_F(GravacaoBanrisul, TheSaveRefusesWhatAPixTransferLacksAndTakesTheBankDetails)
{
    struct Caso {
        const char *modalidade;
        int camara, tipoChave;
        QString chave;
        QString recusa;  // empty: saved
    };
    // Button 2 of the chamber is "PIX", stored as 009. Modality 01 may not use it; 45 may, but is
    // refused without a key type, and with key type button 1 a key of three blanks counts as
    // missing. Button 4 stands for the bank details and is saved without a key.
    const Caso casos[] = {
        {"01", 2, -1, {}, kSomentePix},
        {"45", 2, -1, {}, kTipoPix},
        {"45", 2, 1, QStringLiteral("   "), kChavePix},
        {"45", 2, 4, {}, {}},
    };
    for (const Caso &c : casos) {
        answerer.clear();
        const int antes = linhas();
        naNovaLinha(kTituloFornecedor, [&](Tela &t) {
            preenche(t, c.modalidade, c.camara, c.tipoChave, c.chave);
            // Cleared again after the filling, so that the count below holds only what the save
            // itself showed.
            answerer.clear();
            t.B_Grava->click();
            settle();
            if (c.recusa.isEmpty()) {
                EXPECT_EQ(answerer.count(), 0) << (answerer.count() ? answerer.last().text.toStdString() : "");
                EXPECT_FALSE(t.isVisible());
                return;
            }
            ASSERT_EQ(answerer.count(), 1) << c.modalidade;
            EXPECT_EQ(answerer.last().text, c.recusa);
            EXPECT_EQ(answerer.last().caption, ".:: Opção Não Disponível ::.");
            EXPECT_EQ(answerer.last().type, vcl::MsgType::Information);
            EXPECT_TRUE(t.isVisible());
            // A refused save leaves the new row open for correction instead of posting or
            // cancelling it.
            EXPECT_EQ(t.MainTable->State(), db::dsInsert);
        });
        // Counted once the showing is over, when an unsaved row has been dropped: only the fourth
        // case adds one.
        EXPECT_EQ(linhas(), antes + (c.recusa.isEmpty() ? 1 : 0)) << c.modalidade << " " << c.tipoChave;
    }
    // Only the last case stores a row of modality 45, so this reads that row alone: chamber 009
    // and key type 05.
    EXPECT_EQ(db.value("SELECT CODIGO_COMPENSACAO || '/' || TIPO_CHAVE FROM QUIRA_FIN.TITULO_PAGAR_MODALIDADE"
                       " WHERE SEQUENCIAL_TITULO_PAGAR = 60 AND MODALIDADE_PAGAMENTO = '45'")
                  .toString(),
              "009/05");
}

// A row worth R$ 0,00 pays nothing, whatever it pays by: the save refuses it at its value.
class GravacaoValor : public ModalidadeFixture {};

TEST_F(GravacaoValor, ARowWorthNothingIsRefusedAtItsValue)
{
    for (const char *modalidade : {"CRÉDITO EM CONTA CORRENTE NO ITAÚ", "PIX TRANSFERÊNCIA"}) {
        SCOPED_TRACE(modalidade);
        const int antes = db.count("SELECT 1 FROM QUIRA_FIN.TITULO_PAGAR_MODALIDADE");
        naNovaLinha(kTituloFornecedor, [&](Tela &t) {
            digita(t.DBEdit2, "341");
            tab();
            escolheNaLista(c("dbFormaLancamentoItau"), QString::fromUtf8(modalidade));
            digita(c("dbeValorItau"), "0,00");
            tab();
            answerer.clear();
            t.B_Grava->click();
            settle();
            ASSERT_EQ(answerer.count(), 1);
            EXPECT_EQ(answerer.last().text, "O valor a pagar deve ser maior que zero!");
            EXPECT_TRUE(t.isVisible());
            // Tab had moved the focus away and click() does not take it, so finding it here shows
            // that the save sent the user back to the value.
            EXPECT_EQ(QApplication::focusWidget(), c("dbeValorItau"));
        });
        EXPECT_EQ(db.count("SELECT 1 FROM QUIRA_FIN.TITULO_PAGAR_MODALIDADE"), antes);
    }
}

} // namespace modalidade_gravacao_test

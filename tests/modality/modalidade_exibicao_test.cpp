// Showing the payment-modality screen for a row: what a Pix row gives up of the supplier's
// account, what a new row takes from the supplier's register, and the locks of a title
// paid to a payee, which the next title does not inherit.

#include "tests/modality/modalidade_fixture.h"

#include "platform/vcl/db_controls.h"
#include "platform/vcl/page_control.h"
#include "src/modality/titulo_pagar_detalhe_modalidade.h"

using namespace quira::modality;
using namespace quira::modality::test;

namespace {

// Pix rows are stored or inserted with more payment details than they can use, and the tests check
// which of them the screen clears, keeps or fills in. The column names below are the supplier's
// account, which is emptied or kept as a whole. Editing a stored row may clear fields, viewing it
// may not, and a new row takes only what it lacks from the supplier's register. The last test
// shows the same screen object for two titles in turn, so locks set for the first must be undone
// for the second.
const char *const kConta[] = {"CODIGO_BANCO_FORNECEDOR", "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
                              "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"};

class Exibicao : public ModalidadeFixture {
protected:
    // A row of Itaú or Banrisul paying by Pix, with the supplier's account filled in.
    int linhaPix(int banco, const char *modalidade, const char *tipoChave)
    {
        // Account, key and QR code are all filled at once, whatever the code, so each field found
        // empty later was emptied by the screen.
        return guardaLinha(kTituloFornecedor, {{"CODIGO_BANCO_MODALIDADE", banco},
                                               {"MODALIDADE_PAGAMENTO", modalidade},
                                               {"VALOR", 123.45},
                                               {"CODIGO_BANCO_FORNECEDOR", 237},
                                               {"CODIGO_AGENCIA_FORNECEDOR", "1234"},
                                               {"DIGITO_AGENCIA_FORNECEDOR", "5"},
                                               {"CONTA_CORRENTE_FORNECEDOR", "98765"},
                                               {"DIGITO_CONTA_FORNECEDOR", "4"},
                                               {"TIPO_CHAVE", tipoChave},
                                               {"CHAVE_PIX", "FULANO@EXEMPLO.COM.BR"},
                                               {"PIX_QRCODE", "00020126"}});
    }
    bool contaVazia() const
    {
        // Null is what counts, not an empty text. A column missing from the row would also read as
        // null, but campo records a failure for it, so the test cannot pass on a misspelt name.
        for (const char *c : kConta)
            if (!campo(c).isNull())
                return false;
        return true;
    }
};

} // namespace

TEST_F(Exibicao, AStoredQrCodeRowGivesUpAccountAndKeyAKeyRowItsQrCode)
{
    // Code 47 keeps only the QR code: account, key type and key all go.
    const int qr = linhaPix(341, "47", "02");
    naLinha(kTituloFornecedor, qr, [&](Tela &) {
        EXPECT_TRUE(contaVazia());
        EXPECT_TRUE(campo("TIPO_CHAVE").isNull());
        EXPECT_TRUE(campo("CHAVE_PIX").isNull());
        EXPECT_EQ(campo("PIX_QRCODE").toString(), "00020126");
    });
    // Code 45 is the reverse: the key stays and the QR code goes. The account is cleared for both
    // codes.
    const int chave = linhaPix(341, "45", "02");
    naLinha(kTituloFornecedor, chave, [&](Tela &) {
        EXPECT_TRUE(contaVazia());
        EXPECT_EQ(campo("CHAVE_PIX").toString(), "FULANO@EXEMPLO.COM.BR");
        EXPECT_TRUE(campo("PIX_QRCODE").isNull());
    });
}

TEST_F(Exibicao, ARowOnlyLookedAtIsNeverWrittenAndBanrisulDadosBancariosKeepsItsAccount)
{
    // The same values as the QR code row that loses its account and key when opened for edit; here
    // they must still be in place.
    const int vista = linhaPix(341, "47", "02");
    naLinhaVista(kTituloFornecedor, vista, [&](Tela &t) {
        EXPECT_EQ(t.MainTable->State(), db::dsBrowse);
        EXPECT_EQ(campo("CODIGO_BANCO_FORNECEDOR").toInt(), 237);
        EXPECT_EQ(campo("CHAVE_PIX").toString(), "FULANO@EXEMPLO.COM.BR");
        EXPECT_TRUE(t.controle<QLineEdit>("edtCodBarItau")->isReadOnly());
    });
    // The code is 45 as in the Itaú key row, but with bank 41 and key type "05" the account is
    // what the payment needs, so it stays and only the QR code is cleared.
    const int banrisul = linhaPix(41, "45", "05");
    naLinha(kTituloFornecedor, banrisul, [&](Tela &) {
        EXPECT_EQ(campo("CODIGO_BANCO_FORNECEDOR").toInt(), 237);
        EXPECT_EQ(campo("CONTA_CORRENTE_FORNECEDOR").toString(), "98765");
        EXPECT_TRUE(campo("PIX_QRCODE").isNull());
    });
}

TEST_F(Exibicao, ANewRowFillsOnlyItsEmptyAccountFieldsFromTheSuppliersRegisterAndAQrCodeClearsNothing)
{
    // The handler already installed is captured by copy and called first, so the row keeps its
    // usual defaults. The four values are then set while the row is being inserted, before the
    // screen fills in the rest.
    dados.Q_Titulo_Modalidade.AfterInsert = [antes = dados.Q_Titulo_Modalidade.AfterInsert](db::TDataSet &ds) {
        antes(ds);
        ds.FieldByName("MODALIDADE_PAGAMENTO")->SetAsString("47");
        ds.FieldByName("CODIGO_AGENCIA_FORNECEDOR")->SetAsString("9999");
        ds.FieldByName("TIPO_CHAVE")->SetAsString("02");
        ds.FieldByName("CHAVE_PIX")->SetAsString("A@B.COM");
    };
    naNovaLinha(kTituloFornecedor, [&](Tela &) {
        // Bank 341, digit 0, account 45678 and its digit 9 come from the register, while the
        // agency stays at the 9999 set on insert. Filling is decided field by field, not for the
        // account as a whole.
        EXPECT_EQ(campo("CODIGO_BANCO_FORNECEDOR").toInt(), 341);
        EXPECT_EQ(campo("CODIGO_AGENCIA_FORNECEDOR").toString(), "9999");
        EXPECT_EQ(campo("DIGITO_AGENCIA_FORNECEDOR").toString(), "0");
        EXPECT_EQ(campo("CONTA_CORRENTE_FORNECEDOR").toString(), "45678");
        EXPECT_EQ(campo("DIGITO_CONTA_FORNECEDOR").toString(), "9");
        // A stored row with code 47 loses its key when edited; a new one keeps it.
        EXPECT_EQ(campo("CHAVE_PIX").toString(), "A@B.COM");
    });
}

TEST_F(Exibicao, APayeeTitleLocksTheFavouredFieldsAndTheNextTitleIsEditableAgain)
{
    const char *const travados[] = {"dbeCodBancoFornItau", "dbAgFornItau", "dbCcFornItau", "dbeFavorecidoItau",
                                    "dbeCnpjCpfItau", "DBEdit4", "edtBanrisulBancoFornecedor"};
    const char *const buscas[] = {"psqBancoItau1", "SpeedButton2", "psqBancoBradesco", "SpeedButton29"};
    // Read before the screen is shown for any title, so it is the colour of an unlocked box and
    // the one the second title must bring back.
    const QColor janela = tela->controle("dbeCodBancoFornItau")->palette().color(QPalette::Base);
    naNovaLinha(kTituloFavorecido, [&](Tela &t) {
        for (const char *nome : travados) {
            auto *e = t.controle<vcl::TDBEdit>(nome);
            EXPECT_TRUE(e->isReadOnly()) << nome;
            // A locked box also takes the form's button colour, so the lock can be seen as well as
            // felt.
            EXPECT_EQ(e->palette().color(QPalette::Base), t.palette().color(QPalette::Button)) << nome;
        }
        for (const char *nome : buscas)
            EXPECT_FALSE(t.controle(nome)->isEnabled()) << nome;
        EXPECT_FALSE(t.controle<vcl::TDBRadioGroup>("rgTipoPessoaItau")->canEdit());
        EXPECT_FALSE(t.B_AtualizaCadForn->isEnabled());
        // What a payee is paid into is not the supplier's to change: a value edit stays free.
        EXPECT_FALSE(t.controle<vcl::TDBEdit>("dbeValorItau")->isReadOnly());
    });
    // Nothing is rebuilt between the titles: read-only flags, colours, search buttons and the
    // person type group all have to be set back by the second showing.
    naNovaLinha(kTituloFornecedor, [&](Tela &t) {
        for (const char *nome : travados) {
            auto *e = t.controle<vcl::TDBEdit>(nome);
            EXPECT_FALSE(e->isReadOnly()) << nome;
            EXPECT_EQ(e->palette().color(QPalette::Base), janela) << nome;
        }
        for (const char *nome : buscas)
            EXPECT_TRUE(t.controle(nome)->isEnabled()) << nome;
        EXPECT_TRUE(t.controle<vcl::TDBRadioGroup>("rgTipoPessoaItau")->canEdit());
        EXPECT_TRUE(t.B_AtualizaCadForn->isEnabled());
    });
}

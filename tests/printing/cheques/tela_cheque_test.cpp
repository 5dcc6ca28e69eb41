// The cheque printing screen driven as a person drives it: keys in its boxes, clicks on its
// buttons and grids, its dialogs answered inside their modal loops and its message boxes by
// the answerer.

#include "tests/printing/cheques/cheque_fixture.h"
#include "tests/printing/cheques/tela_input.h"
#include "tests/platform/vcl/screen_fixture.h"

#include "src/framework/pesquisa_global.h"
#include "src/printing/cheques/impressao_cheque_adiciona_orvalen.h"
#include "src/printing/cheques/impressao_cheque_modifica_orvalen.h"

#include "platform/db/field.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/num_edit.h"
#include "platform/textprinter/raw_sender.h"
#include "platform/textprinter/setup_dialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTest>
#include <QToolButton>

using namespace quira::printing;
using namespace quira::printing::test;

namespace {

// Drives the cheque screen with keys, clicks and answered message boxes, then checks its boxes,
// grid and buttons, the work list and the movements in the database. Most tests list cheques of
// the Itaú account first and then act on the list. A dialog runs in a modal loop inside the click
// that opens it, so its handler is registered before that click. Answers to message boxes are
// queued beforehand in the same way. What would have gone to the printer is counted in the
// recorded documents.
class TelaCheque : public ChequeFixture {
protected:
    // Focus checks and typed keys need the screen to be the active window. A failure to bring it
    // forward is recorded, but the test goes on.
    TF_Impressao_Cheque_Orvalen &mostra()
    {
        TF_Impressao_Cheque_Orvalen &t = tela();
        EXPECT_TRUE(bringToFront(&t));
        return t;
    }
    // The Itaú account by its number, as typed.
    void contaItau()
    {
        // Tab out of the bank box fills in the default agency and account, so only the list
        // remains to be run.
        TF_Impressao_Cheque_Orvalen &t = mostra();
        digita(t.NumEdit_Banco, "341");
        tecla(Qt::Key_Tab);
        clica(t.b_executa);
    }
    // Typed from the day on, as after clicking the day.
    static void digitaData(vcl::TDateEdit *data, const QString &texto)
    {
        // The digits run on from section to section: "01022024" fills the day 01, the month 02 and
        // the year 2024.
        data->setFocus();
        data->setSelectedSection(QDateTimeEdit::DaySection);
        QTest::keyClicks(data, texto);
    }
    // Counts the rows the grid shows, which is not the same as counting the work table: a numbered
    // cheque leaves the grid but keeps its row there.
    static int linhas(vcl::TDBGrid *grid) { return grid->model()->rowCount(); }
    // Row and column count from zero, and the text is the one displayed, so an amount comes back
    // formatted, as "1.000,50".
    static QString celula(vcl::TDBGrid *grid, int linha, int coluna)
    {
        return grid->model()->index(linha, coluna).data().toString();
    }
};

// One bank code and a Tab are enough to resolve the agency and the account, both as shown and as
// the keys seq_agencia and seq_conta.
TEST_F(TelaCheque, TheBankFillsItsDefaultAgencyAndAccountAndProposesTheNextNumber)
{
    TF_Impressao_Cheque_Orvalen &t = mostra();
    EXPECT_EQ(t.windowTitle(), QStringLiteral("Impressão dos Cheques"));
    // These opening values, 0 and 999999, are the ones a bank of 0 brings back further down.
    EXPECT_EQ(t.NumEdit_Banco->Value(), 0);
    EXPECT_EQ(t.NumEdit_Final->Value(), 999999);
    digita(t.NumEdit_Banco, "341");
    tecla(Qt::Key_Tab);
    EXPECT_EQ(t.Edit_NomeBanco->text(), "BANCO ITAU SA");
    EXPECT_EQ(t.Edit1->text(), "0350");
    EXPECT_EQ(t.Edit_NomeAgencia->text(), QStringLiteral("Agência Paulista"));
    EXPECT_EQ(t.NumEdit_Conta->Value(), 12345);
    EXPECT_EQ(t.Edit_NomeConta->text(), QStringLiteral("Conta Movimento Itaú"));
    EXPECT_EQ(t.seq_agencia, 1);
    EXPECT_EQ(t.seq_conta, 1);
    EXPECT_EQ(t.NumEdit_Inicial->Value(), 42);  // cheques up to 41 printed
    // The Tab still moves on to the agency box although the bank's step has already filled it.
    EXPECT_EQ(QApplication::focusWidget(), t.Edit1);
    EXPECT_EQ(answerer.count(), 0);

    // A bank of 0 only puts the numbering back.
    digita(t.NumEdit_Inicial, "55");
    digita(t.NumEdit_Final, "60");
    // The typed 55 to 60 goes back to 0 and 999999, while the bank's name and the account key stay
    // those of bank 341.
    digita(t.NumEdit_Banco, "0");
    tecla(Qt::Key_Tab);
    EXPECT_EQ(t.NumEdit_Inicial->Value(), 0);
    EXPECT_EQ(t.NumEdit_Final->Value(), 999999);
    EXPECT_EQ(t.Edit_NomeBanco->text(), "BANCO ITAU SA");
    EXPECT_EQ(t.seq_conta, 1);
}

// The cases form one session: each starts from the boxes the one before left and first corrects
// that one's fault, so their order matters.
TEST_F(TelaCheque, EachRefusalSaysWhyAndKeepsTheFocusWhereTheFaultIs)
{
    cheque({1, kItau.chave, QStringLiteral("Alfa")});
    TF_Impressao_Cheque_Orvalen &t = mostra();
    const struct {
        const char *caso;
        std::function<void()> faz;
        QString mensagem;
        QWidget *foco;
    } casos[] = {
        {"banco", [&] { digita(t.NumEdit_Banco, "555"); tecla(Qt::Key_Tab); }, QStringLiteral("Banco Inexistente !"),
         t.NumEdit_Banco},
        {"agência", [&] {
             digita(t.NumEdit_Banco, "341");
             tecla(Qt::Key_Tab);
             digita(t.Edit1, "7777");
             tecla(Qt::Key_Tab);
         }, QStringLiteral("Agência Inexistente !"), t.Edit1},
        {"conta", [&] {
             digita(t.Edit1, "0350");
             tecla(Qt::Key_Tab);
             digita(t.NumEdit_Conta, "999");
             tecla(Qt::Key_Tab);
         }, QStringLiteral("Conta Inexistente !"), t.NumEdit_Conta},
        {"inicial zero", [&] {
             // The account is put right and its cheque listed first, because the print button is
             // disabled while the list is empty.
             digita(t.NumEdit_Conta, "12345");
             clica(t.b_executa);
             digita(t.NumEdit_Inicial, "0");
             clica(t.B_Print);
         }, QStringLiteral("Número inicial e/ou final não pode ser ZERO !"), t.NumEdit_Inicial},
        {"final zero", [&] {
             // With 42 to 0 the initial number is also greater than the final, yet the message is
             // the one about zero: that check comes first. The focus goes to the initial box even
             // though the zero is in the final one.
             digita(t.NumEdit_Inicial, "42");
             digita(t.NumEdit_Final, "0");
             clica(t.B_Print);
         }, QStringLiteral("Número inicial e/ou final não pode ser ZERO !"), t.NumEdit_Inicial},
        {"inicial maior", [&] {
             // 42 to 41 has neither a zero nor a negative number, so only the order of the two is
             // at fault.
             digita(t.NumEdit_Final, "41");
             clica(t.B_Print);
         }, QStringLiteral("Número inicial não pode ser maior que o final !"), t.NumEdit_Inicial},
        {"inicial negativo", [&] {
             // -5 to 44 is in the right order, which leaves the sign as the only fault.
             digita(t.NumEdit_Inicial, "-5");
             digita(t.NumEdit_Final, "44");
             clica(t.B_Print);
         }, QStringLiteral("Número inicial e/ou final não pode ser negativo !"), t.NumEdit_Inicial},
        {"ambos negativos", [&] {
             digita(t.NumEdit_Final, "-1");
             clica(t.B_Print);
         }, QStringLiteral("Número inicial e/ou final não pode ser negativo !"), t.NumEdit_Inicial},
    };
    for (const auto &c : casos) {
        // Cleared for each case, so that a count of one means this step alone raised exactly one
        // message.
        answerer.clear();
        c.faz();
        ASSERT_EQ(answerer.count(), 1) << c.caso;
        EXPECT_EQ(answerer.last().text, c.mensagem) << c.caso;
        EXPECT_EQ(answerer.last().type, vcl::MsgType::Error) << c.caso;
        EXPECT_EQ(QApplication::focusWidget(), c.foco) << c.caso;
    }
    // After all the refusals the agency key is still the one found for 0350, nothing has been sent
    // to print and the cheque has no number.
    EXPECT_EQ(t.seq_agencia, 1);
    EXPECT_TRUE(recording->documents().empty());
    EXPECT_EQ(documento(1), "-");
}

TEST_F(TelaCheque, TheThreeSearchesFillTheirBoxesAndRunTheirSteps)
{
    TF_Impressao_Cheque_Orvalen &t = mostra();
    QStringList colunas;
    QWidget *caixa = nullptr;
    auto escolhe = [&](const QString &palavra, int linha) {
        // The handler runs after this lambda has returned, so the word and the row are captured by
        // value. The variables captured by reference belong to the test and outlive it.
        vcl::TForm::whenNextShown([&colunas, &caixa, &t, palavra, linha](vcl::TForm *f) {
            auto *pesquisa = dynamic_cast<quira::framework::TF_PesquisaGlobal *>(f);
            ASSERT_NE(pesquisa, nullptr);
            colunas = pesquisa->Query.FieldNames();
            // This asks the screen, not the application, for its focus: the search is the active
            // window by now, and the screen still remembers which of its boxes was focused when
            // the search opened.
            caixa = t.focusWidget();
            QTest::keyClicks(pesquisa->Word_Search, palavra);
            // Return runs the search even with no word typed, which is how the empty-word searches
            // list their rows.
            QTest::keyClick(pesquisa->Word_Search, Qt::Key_Return);
            pesquisa->DBGrid1->setCurrentIndex(pesquisa->DBGrid1->model()->index(linha, 0));
            QTest::mouseClick(pesquisa->B_OK, Qt::LeftButton);
        });
    };
    escolhe("bradesco", 0);
    clica(t.b_conta);
    EXPECT_EQ(colunas, (QStringList{QStringLiteral("Código"), "Nome do Banco"}));
    EXPECT_EQ(caixa, t.NumEdit_Banco);
    EXPECT_EQ(t.NumEdit_Banco->Value(), 237);
    // Picking a bank does the same as typing it: its default agency and account are filled in as
    // well.
    EXPECT_EQ(t.Edit1->text(), "1234");  // the bank's step ran
    EXPECT_EQ(t.seq_conta, 2);

    // Names are compared as the server compares them, the typed word in capitals: an empty
    // word lists every agency of the bank.
    escolhe("", 0);
    clica(t.SpeedButton3);
    EXPECT_EQ(colunas, (QStringList{QStringLiteral("Código"), "Nome"}));
    EXPECT_EQ(caixa, t.Edit1);
    EXPECT_EQ(t.Edit1->text(), "1234");
    EXPECT_EQ(t.seq_agencia, 2);

    // The account search lists the current company's accounts of the agency: the Bradesco
    // account is company 2's.
    db.exec("BEGIN QUIRA.PKG_QUIRA.SET_EMPRESA(2); END;");
    // The box is zeroed and its leaving step called directly, so that the 67890 expected below can
    // only come from the search.
    t.NumEdit_Conta->setValue(0);
    t.NumEdit_ContaExit();
    escolhe("", 0);
    clica(t.SpeedButton4);
    EXPECT_EQ(colunas, (QStringList{"Nro. da Conta", "Nome"}));
    EXPECT_EQ(t.NumEdit_Conta->Value(), 67890);
    EXPECT_EQ(t.seq_conta, 2);
    EXPECT_EQ(caixa, t.NumEdit_Conta);

    // Cancelled, nothing changes.
    vcl::TForm::whenNextShown([](vcl::TForm *f) {
        // Only the cancel button is clicked, so the bank and the account key must stay as the
        // earlier picks left them.
        QTest::mouseClick(dynamic_cast<quira::framework::TF_PesquisaGlobal *>(f)->B_Cancela, Qt::LeftButton);
    });
    clica(t.b_conta);
    EXPECT_EQ(t.NumEdit_Banco->Value(), 237);
    EXPECT_EQ(t.seq_conta, 2);
    EXPECT_EQ(answerer.count(), 0);
}

// The box holds a number and the table holds text, so 12345 has to match '0012345' without also
// matching the other two accounts added here.
TEST_F(TelaCheque, AnAccountStoredWithLeadingZerosIsFoundByItsNumber)
{
    db.exec("UPDATE QUIRA_FIN.CONTA_CORRENTE SET NUMERO_CONTA = '0012345' WHERE SEQUENCIAL_CONTA_CORRENTE = 1");
    // Another agency's account of the same number, and a number that is not all digits.
    db.exec("INSERT INTO QUIRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, SEQUENCIAL_AGENCIA,"
            " NUMERO_CONTA, NOME) VALUES (9, 1, 2, '12345', 'Outra agência')");
    // A lookup that turned every stored number of the agency into a numeric value would fail on
    // this row.
    db.exec("INSERT INTO QUIRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, SEQUENCIAL_AGENCIA,"
            " NUMERO_CONTA, NOME) VALUES (10, 1, 1, '12345-X', 'Conta com letra')");
    cheque({1, kItau.chave, QStringLiteral("Alfa")});
    TF_Impressao_Cheque_Orvalen &t = mostra();
    const struct {
        const char *caminho;
        std::function<void()> escolhe;
    } caminhos[] = {
        {"the bank's default account", [&] {
             digita(t.NumEdit_Banco, "341");
             tecla(Qt::Key_Tab);
         }},
        {"the number typed", [&] {
             digita(t.NumEdit_Conta, "12345");
             tecla(Qt::Key_Tab);
         }},
        {"the number picked in the search", [&] {
             vcl::TForm::whenNextShown([](vcl::TForm *f) {
                 auto *pesquisa = dynamic_cast<quira::framework::TF_PesquisaGlobal *>(f);
                 ASSERT_NE(pesquisa, nullptr);
                 // Every account of the agency, in the order of their numbers as text.
                 QTest::keyClick(pesquisa->Word_Search, Qt::Key_Return);
                 // In text order '0012345' comes before '12345-X', so the first row is the account
                 // wanted.
                 pesquisa->DBGrid1->setCurrentIndex(pesquisa->DBGrid1->model()->index(0, 0));
                 QTest::mouseClick(pesquisa->B_OK, Qt::LeftButton);
             });
             clica(t.SpeedButton4);
         }},
    };
    for (const auto &c : caminhos) {
        // The key and the name are wiped before each way in, so none can pass on what the previous
        // one left behind.
        t.seq_conta = 0;
        t.Edit_NomeConta->clear();
        answerer.clear();
        c.escolhe();
        EXPECT_EQ(answerer.count(), 0) << c.caminho;
        EXPECT_EQ(t.NumEdit_Conta->Value(), 12345) << c.caminho;
        EXPECT_EQ(t.seq_conta, 1) << c.caminho;
        EXPECT_EQ(t.Edit_NomeConta->text(), QStringLiteral("Conta Movimento Itaú")) << c.caminho;
    }
    // The key found is also usable: it lists the cheque that was stored under that account.
    clica(t.b_executa);
    EXPECT_EQ(listados(), QStringList{"Alfa"});
}

TEST_F(TelaCheque, RuleRTheTotalAndSelectAll)
{
    cheque({1, kItau.chave, QStringLiteral("Alfa"), 1000.5});
    cheque({2, kItau.chave, QStringLiteral("Beta"), 234.25});
    cheque({3, kBradesco.chave, QStringLiteral("Gama"), 7});
    TF_Impressao_Cheque_Orvalen &t = mostra();
    // These eight act on listed cheques and are enabled only while there are some. The add button
    // is left out because it must work on an empty list too.
    const std::vector<QWidget *> oito = {t.B_Print, t.b_verso, t.SpeedButton1, t.b_relacao, t.SpeedButton2,
                                         t.B_selecionar, t.b_modifica, t.b_exclui};
    auto habilitados = [&] {
        int n = 0;
        for (QWidget *b : oito)
            n += b->isEnabled();
        return n;
    };
    EXPECT_EQ(habilitados(), 0);
    EXPECT_TRUE(t.b_adiciona->isEnabled());
    contaItau();
    EXPECT_EQ(habilitados(), 8);
    EXPECT_EQ(linhas(t.DBGrid1), 2);
    EXPECT_EQ(celula(t.DBGrid1, 0, 2), "1.000,50");
    // 1000.50 + 234.25 = 1234.75; the third cheque's 7 belongs to the Bradesco account and is not
    // counted.
    EXPECT_EQ(t.Edit_Total->text(), "1.234,75");
    clica(t.B_selecionar);
    EXPECT_EQ(t.DBGrid1->SelectedRows().size(), 2u);

    // An account without listed cheques: nothing to act on, no total.
    digita(t.NumEdit_Banco, "1");
    tecla(Qt::Key_Tab);
    digita(t.Edit1, "0001");
    tecla(Qt::Key_Tab);
    digita(t.NumEdit_Conta, "11111");
    clica(t.b_executa);
    EXPECT_EQ(habilitados(), 0);
    EXPECT_TRUE(t.b_adiciona->isEnabled());
    EXPECT_EQ(t.Edit_Total->text(), "");
}

// The correction reaches the listed row only: the grid shows "Beta Comercio" while the cheque's
// own payee still reads "Beta".
TEST_F(TelaCheque, ModifyByDoubleClickCorrectsTheListedPayeeOnly)
{
    cheque({1, kItau.chave, QStringLiteral("Alfa")});
    cheque({2, kItau.chave, QStringLiteral("Beta")});
    contaItau();
    TF_Impressao_Cheque_Orvalen &t = tela();
    // Set inside the handler and checked afterwards: had the dialog not opened, none of the checks
    // in the handler would have run and the test could pass unnoticed.
    bool visto = false;
    vcl::TForm::whenNextShown([&](vcl::TForm *f) {
        auto *d = dynamic_cast<TF_Impressao_Cheque_Modifica_Orvalen *>(f);
        ASSERT_NE(d, nullptr);
        ativa(d);
        visto = true;
        EXPECT_EQ(d->windowTitle(), "Modificar Cheque");
        EXPECT_EQ(QApplication::focusWidget(), d->DBEdit2);
        EXPECT_EQ(d->DBEdit2->text(), "Beta");
        // Of the three fields only the payee can be edited.
        EXPECT_FALSE(d->DBEdit1->canEdit());
        EXPECT_FALSE(d->DBEdit3->canEdit());
        d->DBEdit2->selectAll();
        QTest::keyClicks(d->DBEdit2, "Beta Comercio");
        QTest::mouseClick(d->B_OK, Qt::LeftButton);
    });
    clicaLinha(t.DBGrid1, 1, {}, true);
    EXPECT_TRUE(visto);
    EXPECT_EQ(listados(), (QStringList{"Alfa", "Beta Comercio"}));
    EXPECT_EQ(nominal(2), "Beta");

    // Cancelled, the row keeps its payee.
    vcl::TForm::whenNextShown([](vcl::TForm *f) {
        auto *d = dynamic_cast<TF_Impressao_Cheque_Modifica_Orvalen *>(f);
        ativa(d);
        QTest::keyClicks(d->DBEdit2, "XYZ");
        QTest::mouseClick(d->B_Cancela, Qt::LeftButton);
    });
    // A single click makes the row current, and the modify button then opens the dialog on that
    // row.
    clicaLinha(t.DBGrid1, 0);
    clica(t.b_modifica);
    EXPECT_EQ(listados(), (QStringList{"Alfa", "Beta Comercio"}));
}

TEST_F(TelaCheque, DeleteTakesTheCurrentRowOnlyWhateverIsSelected)
{
    for (int m = 1; m <= 5; ++m)
        cheque({m, kItau.chave, QStringLiteral("Cheque %1").arg(m)});
    contaItau();
    TF_Impressao_Cheque_Orvalen &t = tela();
    // Rows 0, 3 and 1 end up selected, and the last one clicked, row 1, is the current row.
    // Deleting must therefore take "Cheque 2" and leave the other two selected rows alone.
    clicaLinha(t.DBGrid1, 0);
    clicaLinha(t.DBGrid1, 3, Qt::ControlModifier);
    clicaLinha(t.DBGrid1, 1, Qt::ControlModifier);
    ASSERT_EQ(t.DBGrid1->SelectedRows().size(), 3u);
    answerer.reply(vcl::mrNo);
    clica(t.b_exclui);
    EXPECT_EQ(listados().size(), 5);
    answerer.reply(vcl::mrYes);
    clica(t.b_exclui);
    EXPECT_EQ(answerer.last().text, "Deseja excluir o registro ?");
    EXPECT_EQ(answerer.last().buttons, vcl::mbYesNo);
    EXPECT_EQ(listados(), (QStringList{"Cheque 1", "Cheque 3", "Cheque 4", "Cheque 5"}));
    // Only the list loses the cheque: its number and payee can still be read from the movement.
    EXPECT_EQ(documento(2), "-");
    EXPECT_EQ(nominal(2), "Cheque 2");
}

TEST_F(TelaCheque, AddingNotPrintedAndPrintedCheques)
{
    cheque({1, kItau.chave, QStringLiteral("Alfa")});
    cheque({2, kItau.chave, QStringLiteral("Beta")});
    contaItau();
    TF_Impressao_Cheque_Orvalen &t = tela();
    // Beta is taken off the list so that the dialog has an unprinted cheque to offer.
    clicaLinha(t.DBGrid1, 1);
    answerer.reply(vcl::mrYes);
    clica(t.b_exclui);
    ASSERT_EQ(listados(), (QStringList{"Alfa"}));

    bool fim = false;
    vcl::TForm::whenNextShown([&](vcl::TForm *f) {
        auto *d = dynamic_cast<TF_Impressao_Cheque_Adiciona_Orvalen *>(f);
        ASSERT_NE(d, nullptr);
        ativa(d);
        EXPECT_EQ(d->windowTitle(), "Adicionar Cheques");
        EXPECT_EQ(d->B_Sair->text(), "&OK");
        EXPECT_TRUE(d->RadioButton_NaoImpressos->isChecked());
        EXPECT_FALSE(d->DateEdit1->isEnabled());
        // Not printed: the account's cheque taken off the list, not the listed one.
        QTest::mouseClick(d->b_executa, Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), d->DBGrid1);
        ASSERT_EQ(linhas(d->DBGrid1), 1);
        EXPECT_EQ(celula(d->DBGrid1, 0, 1), "Beta");
        // With its only row added the grid is empty, and the OK button goes disabled because there
        // is nothing left to add.
        QTest::keyClick(d->DBGrid1, Qt::Key_Escape);
        EXPECT_TRUE(d->isVisible());  // Esc adds; the dialog stays
        EXPECT_EQ(linhas(d->DBGrid1), 0);
        EXPECT_FALSE(d->B_Sair->isEnabled());

        // Printed: both dates, in order.
        QTest::mouseClick(d->RadioButton_Impressos, Qt::LeftButton);
        EXPECT_TRUE(d->DateEdit1->isEnabled());
        answerer.clear();
        QTest::mouseClick(d->b_executa, Qt::LeftButton);
        EXPECT_EQ(answerer.last().text, QStringLiteral("Período inicial e/ou final não pode ficar em branco !"));
        EXPECT_EQ(QApplication::focusWidget(), d->DateEdit1);
        // 1 February to 31 January is the wrong way round. Only the second date is then corrected,
        // to 29 February, before running again.
        digitaData(d->DateEdit1, "01022024");
        digitaData(d->DateEdit2, "31012024");
        QTest::mouseClick(d->b_executa, Qt::LeftButton);
        EXPECT_EQ(answerer.last().text, QStringLiteral("Período inicial não pode ser maior que o final !"));
        EXPECT_EQ(QApplication::focusWidget(), d->DateEdit1);
        digitaData(d->DateEdit2, "29022024");
        QTest::mouseClick(d->b_executa, Qt::LeftButton);
        ASSERT_EQ(linhas(d->DBGrid1), 3);
        EXPECT_EQ(celula(d->DBGrid1, 1, 0), "40");
        // A double click adds the row, here the cheque numbered 40, and takes it out of the
        // dialog's grid: three rows become two.
        clicaLinha(d->DBGrid1, 1, {}, true);
        ASSERT_EQ(linhas(d->DBGrid1), 2);

        // A cheque listed meanwhile is not listed twice.
        db.exec("INSERT INTO WORK_CHEQUE (DOCUMENTO, NOMINAL, VALOR, IMPRIME, SEQUENCIAL_MOVIMENTO_BANCARIO,"
                " SEQUENCIAL_CONTA_CORRENTE) VALUES ('39', 'Impresso', 10, 1, 901, 1)");
        answerer.clear();
        d->DBGrid1->setCurrentIndex(d->DBGrid1->model()->index(0, 0));
        // The OK button adds the current row and leaves the dialog open, so cancel is what closes
        // it at the end.
        QTest::mouseClick(d->B_Sair, Qt::LeftButton);
        EXPECT_EQ(answerer.last().text, QStringLiteral("Este registro já existe !"));
        EXPECT_EQ(answerer.last().type, vcl::MsgType::Error);
        EXPECT_EQ(QApplication::focusWidget(), d->DBGrid1);
        QTest::mouseClick(d->B_Cancela, Qt::LeftButton);
        fim = true;
    });
    clica(t.b_adiciona);
    EXPECT_TRUE(fim);
    // The two "Impresso" rows are different cheques: movement 901, inserted by the statement
    // above, and movement 902, added by the double click.
    EXPECT_EQ(listados(), (QStringList{"Alfa", "Beta", "Impresso", "Impresso"}));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM WORK_CHEQUE WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 901").toInt(), 1);
    EXPECT_EQ(valor("SELECT DOCUMENTO || '/' || RECIBO FROM WORK_CHEQUE WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 902").toString(),
              "40/0");
    // Alfa and Beta at 100 each and the two printed cheques at 10 each make 220. The row inserted
    // behind the dialog's back is counted too.
    EXPECT_EQ(t.Edit_Total->text(), "220,00");
}

TEST_F(TelaCheque, NoToPrintingStillNumbersOneRowWhenInitialIsFinal)
{
    cheque({1, kItau.chave, QStringLiteral("Alfa")});
    cheque({2, kItau.chave, QStringLiteral("Beta")});
    cheque({3, kItau.chave, QStringLiteral("Gama")});
    contaItau();
    TF_Impressao_Cheque_Orvalen &t = tela();
    // The initial number is already proposed as 42, so a final of 42 leaves room for a single
    // cheque.
    digita(t.NumEdit_Final, "42");
    respondeCheque(false);
    clica(t.B_Print);
    const QStringList perguntas = {"Deseja imprimir o(s) cheque(s) ?", "Deseja imprimir o(s) verso(s) do(s) cheque(s) ?",
                                   QStringLiteral("Deseja imprimir a(s) cópia(s) de cheque(s) ?"),
                                   QStringLiteral("Deseja imprimir a relação de cheques emitidos ?")};
    // With nothing printed there is no notice of what was printed, so the boxes are just the four
    // questions.
    ASSERT_EQ(answerer.count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(answerer.boxes()[size_t(i)].text, perguntas[i]);
        // The first question can also call the whole action off.
        EXPECT_EQ(answerer.boxes()[size_t(i)].buttons, i == 0 ? vcl::mbYesNoCancel : vcl::mbYesNo);
    }
    EXPECT_TRUE(recording->documents().empty());
    // The top row was numbered and taken off; its movement is still not printed.
    EXPECT_EQ(listados(), (QStringList{"Beta", "Gama"}));
    // The number goes to the work row alone, with IMPRIME at 0, which takes it off the grid; the
    // movement keeps its "-".
    EXPECT_EQ(documento(1), "-");
    EXPECT_EQ(valor("SELECT DOCUMENTO || '/' || IMPRIME FROM WORK_CHEQUE WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 1").toString(),
              "42/0");

    // Added back from "Não Impressos", it comes with the number it was given.
    vcl::TForm::whenNextShown([](vcl::TForm *f) {
        auto *d = dynamic_cast<TF_Impressao_Cheque_Adiciona_Orvalen *>(f);
        ativa(d);
        QTest::mouseClick(d->b_executa, Qt::LeftButton);
        EXPECT_EQ(linhas(d->DBGrid1), 1);
        QTest::mouseClick(d->B_Sair, Qt::LeftButton);
        QTest::mouseClick(d->B_Cancela, Qt::LeftButton);
    });
    clica(t.b_adiciona);
    EXPECT_EQ(celula(t.DBGrid1, 2, 0), "42");
    // Adding it back reuses the work row that had been taken off and does not make a second one.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM WORK_CHEQUE WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 1").toInt(), 1);
}

TEST_F(TelaCheque, EscOnTheFirstQuestionCallsTheChequeActionOff)
{
    cheque({1, kItau.chave, QStringLiteral("Alfa")});
    cheque({2, kItau.chave, QStringLiteral("Beta")});
    contaItau();
    TF_Impressao_Cheque_Orvalen &t = tela();
    digita(t.NumEdit_Final, "43");
    // The box on the screen, answered by the clerk's Esc.
    vcl::setDialogService(nullptr);
    vcl::setBoxesAnsweredOnScreen(true);
    QString pergunta;
    bool fechada = false;
    // The click on the print button does not return while the box is open, so a timer firing
    // inside the box's own loop has to find it and press the key.
    QTimer espera;
    QObject::connect(&espera, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        espera.stop();
        pergunta = box->text();
        QTest::keyClick(box, Qt::Key_Escape);
        fechada = !box->isVisible();
        // If Esc left the box open, clicking its last button lets the test end in a failed check
        // and not hang.
        if (!fechada)
            box->buttons().last()->click();
    });
    espera.start(20);
    clica(t.B_Print);
    vcl::setBoxesAnsweredOnScreen(false);
    vcl::setDialogService(&answerer);
    EXPECT_EQ(pergunta, "Deseja imprimir o(s) cheque(s) ?");
    EXPECT_TRUE(fechada);
    EXPECT_TRUE(recording->documents().empty());
    EXPECT_EQ(listados(), (QStringList{"Alfa", "Beta"}));
    // No work row was numbered or taken off, unlike after a No, which still numbers the cheques.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM WORK_CHEQUE WHERE DOCUMENTO <> '-' OR IMPRIME = 0").toInt(), 0);
    EXPECT_EQ(documento(1), "-");
}

TEST_F(TelaCheque, YesToPrintingPrintsTheTopRowsAndLeavesTheRestListed)
{
    for (int m = 1; m <= 4; ++m)
        cheque({m, kItau.chave, QStringLiteral("Cheque %1").arg(m)});
    contaItau();
    TF_Impressao_Cheque_Orvalen &t = tela();
    // 42 to 43 gives two numbers, so the top two of the four rows are printed.
    digita(t.NumEdit_Final, "43");
    respondeCheque(true);
    clica(t.B_Print);
    ASSERT_EQ(recording->documents().size(), 1u);
    // The run is a single document with one page for each cheque.
    EXPECT_EQ(recording->last().pages.size(), 2u);
    EXPECT_EQ(documento(1), "42");
    EXPECT_EQ(documento(2), "43");
    EXPECT_EQ(listados(), (QStringList{"Cheque 3", "Cheque 4"}));
    EXPECT_EQ(t.Edit_Total->text(), "200,00");
    EXPECT_TRUE(t.B_Print->isEnabled());
}

// Once the printer has the cheques the clerk reads how many were printed, their numbers
// and where they went: the port's own printer, or what the set-up dialog chose instead.
TEST_F(TelaCheque, AfterPrintingTheClerkIsToldWhichChequesWentWhere)
{
    // The ports and the set-up's runner put back however the test ends.
    struct Devolve {
        // Reads the ports as the object is made, so it has to be declared before the test sets its
        // own.
        QMap<QString, QString> portas = textprinter::portTargets();
        ~Devolve()
        {
            textprinter::setSetupRunner(nullptr);
            textprinter::setPortTargets(portas);
        }
    } devolve;
    textprinter::setPortTargets({{QStringLiteral("LPT1"), QStringLiteral("cups:EPSON_LX300")}});
    setup.reset();
    QString escolhido;
    // The runner stands in for the set-up dialog and accepts it each time. An empty choice keeps
    // the port's own target; the variable is captured by reference so that each case can change
    // it.
    textprinter::setSetupRunner([&escolhido](textprinter::SetupChoice &c, QWidget *) {
        if (!escolhido.isEmpty())
            c.target = escolhido;
        return true;
    });
    for (int m = 1; m <= 4; ++m)
        cheque({m, kItau.chave, QStringLiteral("Cheque %1").arg(m)});
    contaItau();
    TF_Impressao_Cheque_Orvalen &t = tela();
    // The prefix of the target picks the wording: printer, device or folder. 44 to 45 is two
    // cheques, so the notice turns plural and gives both ends of the range. The three runs use up
    // the four cheques, 1 + 1 + 2.
    const struct {
        const char *inicial, *final, *destino, *aviso;
    } casos[] = {
        {"42", "42", "", "1 cheque impresso (42) na impressora EPSON_LX300."},
        {"43", "43", "dispositivo:/dev/usb/lp0", "1 cheque impresso (43) no dispositivo /dev/usb/lp0."},
        {"44", "45", "pasta:/tmp/cheques", "2 cheques impressos (44 a 45) na pasta /tmp/cheques."},
    };
    for (const auto &c : casos) {
        escolhido = QString::fromLatin1(c.destino);
        digita(t.NumEdit_Inicial, QString::fromLatin1(c.inicial));
        digita(t.NumEdit_Final, QString::fromLatin1(c.final));
        answerer.clear();
        respondeCheque(true);
        clica(t.B_Print);
        ASSERT_GE(answerer.count(), 2) << c.aviso;
        // Box 0 is the question whether to print. The notice comes straight after it and before
        // the question about the backs.
        const vcl::RecordedBox &aviso = answerer.boxes()[1];
        EXPECT_EQ(aviso.text, QString::fromUtf8(c.aviso));
        EXPECT_EQ(aviso.type, vcl::MsgType::Information);
        EXPECT_EQ(aviso.buttons, vcl::mbOK);
        EXPECT_EQ(answerer.boxes()[2].text, "Deseja imprimir o(s) verso(s) do(s) cheque(s) ?") << c.aviso;
    }
    EXPECT_EQ(recording->documents().size(), 3u);
}

} // namespace

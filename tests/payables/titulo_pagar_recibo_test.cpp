// The payment receipts the list prints for its selected titles: the layout the
// installation chose, the checks before printing, and what the prepared pages say.

#include "tests/payables/detalhe_fixture.h"

#include "src/payables/titulo_pagar_data_pagamento.h"
#include "tests/platform/vcl/screen_fixture.h"
#include "tests/support/refused_writes.h"

#include "platform/db/field.h"
#include "platform/report/preview_viewer.h"
#include "platform/report/report.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/db_grid.h"
#include "src/framework/preview.h"
#include "platform/vcl/dispatch.h"


#include <QToolButton>

using namespace quira::payables;
using quira::test::Titulo;

namespace {

// Drives the list's receipt button against a seeded database and reads the texts of the pages the
// preview holds. The constructor turns receipts on and seeds a settled title and a part-paid one,
// with a payment for each; a test sets the layout with leiaute and calls imprime, which selects
// rows, clicks the button and returns the pages. The configuration must be written, and the
// callback that reads and closes the preview registered, before the click. The refusals tested
// here print no page, so tests recognise them by textos(), the message boxes recorded since
// answerer was last cleared.
class Recibos : public quira::test::DetalheFixture {
protected:
    Recibos()
    {
        exec("UPDATE QUIRA.CONFIG_QUIRA SET RECIBO_TITULO_PAGAR = 1");
        exec("UPDATE QUIRA_FIS.EMPRESA SET CIDADE = 'Curitiba', UF = 'PR', ENDERECO = 'Rua A', NUMERO = '10',"
             " CEP = '80000-000', FONE = '41 3333-0000', CNPJ = '11222333000181', TIPO_PESSOA = 'J'");
        exec("UPDATE QUIRA_FIS.EMPRESA SET CIDADE = 'Londrina' WHERE CODIGO_EMPRESA = 2");
        exec("UPDATE QUIRA_MAT.FORNECEDOR SET CGC = '11222333000181', CIDADE = 'Maringá', ENDERECO = 'Av. B',"
             " NUMERO = '5'");
        exec("INSERT INTO QUIRA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, PAGAR) VALUES (1, 'Cheque', 'B', 1)");
        // The values are key, due day, settlement day, origin, user, company, supplier and amount,
        // with the days counted from the test's today. Title 1 was due 10 days ago and is settled
        // today.
        adiciona({1, -10, 0, "D", "QUIRA", 1, 10, 123.45});
        adiciona({2, -5, {}, "D", "QUIRA", 2, 11, 50});
        paga(1, 1, 123.45, 0);
        // Only 20 of the 50 is paid, so a receipt showing 20,00 takes its amount from the payment
        // and not from the title.
        paga(2, 2, 20, -1);
    }
    void paga(int id, int titulo, double valor, int dia)
    {
        // %4 fills both VALOR and VALOR_LIQUIDO, so the gross and net payment are equal.
        // QString::arg writes the number with a decimal point whatever the locale, as SQL needs.
        exec(QString("INSERT INTO QUIRA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR,"
                     " DATA_PAGAMENTO, VALOR, VALOR_LIQUIDO, CODIGO_TIPO_BAIXA) VALUES (%1, %2, TO_DATE('%3', 'YYYY-MM-DD'), %4, %4, 1)")
                 .arg(id)
                 .arg(titulo)
                 .arg(quira::test::hoje().addDays(dia).toString("yyyy-MM-dd"))
                 .arg(valor));
    }
    void leiaute(const char *valor)
    {
        exec(valor ? QString("UPDATE QUIRA.CONFIG_QUIRA SET IMPRIME_RECIBO_PAGAR = '%1'").arg(valor)
                   : QString("UPDATE QUIRA.CONFIG_QUIRA SET IMPRIME_RECIBO_PAGAR = NULL"));
    }
    // Finds the grid row of a title by the key in column 1, or gives -1 when the list does not
    // show it. Rows are looked up at each click because a reload can move them.
    int linhaDe(int chave)
    {
        auto *m = lista.DBGrid1->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 1).data(Qt::EditRole).toInt() == chave)
                return r;
        return -1;
    }
    void clica(int chave, Qt::KeyboardModifiers teclas)
    {
        const int r = linhaDe(chave);
        // ASSERT_GE leaves only this helper: the failure is recorded, but imprime goes on with the
        // next key. It also keeps an invalid index from reaching visualRect.
        ASSERT_GE(r, 0) << chave;
        QTest::mouseClick(lista.DBGrid1->viewport(), Qt::LeftButton, teclas,
                          lista.DBGrid1->visualRect(lista.DBGrid1->model()->index(r, 3)).center());
        settle();
    }
    // Selects the titles with Ctrl+click, the last one current, and clicks "&Recibo";
    // the texts of each page of the preview (none when it did not show).
    std::vector<QStringList> imprime(std::initializer_list<int> chaves)
    {
        mostraLista();
        bringToFront(&lista);
        // The first click has no modifier and starts a new selection; the later ones hold Ctrl to
        // add to it. With {2, 1} both titles end up selected and title 1 is current.
        bool primeiro = true;
        for (int c : chaves) {
            clica(c, primeiro ? Qt::KeyboardModifiers() : Qt::ControlModifier);
            primeiro = false;
        }
        std::vector<QStringList> paginas;
        // Registered before the click, because the form opens and closes while click() is still
        // running. A form other than the preview, such as the date dialog, gives a null cast and
        // is cancelled with no pages collected.
        vcl::TForm::whenNextShown([&](vcl::TForm *f) {
            if (auto *p = qobject_cast<quira::framework::TF_Preview *>(f)) {
                const report::PreparedReport &r = p->ppViewer1->report();
                for (int i = 0; i < int(r.pages.size()); ++i)
                    paginas.push_back(r.pageTexts(i));
            }
            f->setModalResult(vcl::mrCancel);
        });
        answerer.clear();
        lista.B_Recibo->click();
        settle();
        // When a check refused the print, the callback is still waiting and refers to the local
        // paginas; dropping it here keeps a later form from writing to a dead vector.
        vcl::TForm::whenNextShown(nullptr);
        return paginas;
    }
    // Matches a whole text of the page, not part of one: "123,45" does not match a longer line
    // that includes it.
    static bool contem(const QStringList &textos, const QString &t) { return textos.contains(t); }
};

TEST_F(Recibos, TheConfiguredValueChoosesTheLayoutAndNullIsA)
{
    // LAYOUT_X, a value outside B to F, falls back to A just as NULL does. The loop changes the
    // row between calls, so LeiauteDoRecibo must read the configuration afresh.
    const std::pair<const char *, char> casos[] = {{"LAYOUT_B", 'B'}, {"LAYOUT_C", 'C'}, {"LAYOUT_D", 'D'},
                                                   {"LAYOUT_E", 'E'}, {"LAYOUT_F", 'F'}, {"LAYOUT_X", 'A'},
                                                   {nullptr, 'A'}};
    for (const auto &[valor, esperado] : casos) {
        leiaute(valor);
        EXPECT_EQ(LeiauteDoRecibo(), esperado) << (valor ? valor : "null");
    }
}

TEST_F(Recibos, LayoutAPrintsOneReceiptPerTitleWithItsAmountInWords)
{
    leiaute(nullptr);
    const auto paginas = imprime({2, 1});
    ASSERT_EQ(paginas.size(), 1u) << textos().join('|').toStdString();
    const QStringList &t = paginas[0];
    EXPECT_EQ(t.count("R E C I B O"), 2);
    EXPECT_TRUE(contem(t, "(cento e vinte e três reais e quarenta e cinco centavos)")) << t.join('|').toStdString();
    EXPECT_TRUE(contem(t, "123,45"));
    EXPECT_TRUE(contem(t, "Recebemos de EMPRESA UM"));
    EXPECT_TRUE(contem(t, "Recebemos de EMPRESA DOIS"));
    EXPECT_TRUE(contem(t, "11.222.333/0001-81"));
}

TEST_F(Recibos, LayoutBPrintsTwoCopiesPerSupplierEachWithItsOwnCompanyAndPayment)
{
    leiaute("LAYOUT_B");
    const auto paginas = imprime({2, 1});
    ASSERT_EQ(paginas.size(), 2u);
    const QStringList &um = paginas[0], &dois = paginas[1];
    for (const QStringList &t : {um, dois}) {
        EXPECT_TRUE(contem(t, "1ª Via"));
        EXPECT_TRUE(contem(t, "2ª Via"));
    }
    EXPECT_EQ(um.count("Empresa Um"), 4) << um.join('|').toStdString();
    EXPECT_EQ(um.count("123,45"), 4);
    EXPECT_TRUE(contem(um, "(cento e vinte e três reais e quarenta e cinco centavos)"));
    EXPECT_EQ(dois.count("Empresa Dois"), 4) << dois.join('|').toStdString();
    EXPECT_EQ(dois.count("20,00"), 4);
    EXPECT_TRUE(contem(dois, "T-2"));
    // Dated the server's day, not a date typed earlier for another layout.
    EXPECT_EQ(um.count("10 de MARÇO de 2027"), 2);
}

TEST_F(Recibos, LayoutBIgnoresADateTypedForAnEarlierReceipt)
{
    leiaute("LAYOUT_B");
    // Puts a day in the dialog without showing it, as an earlier receipt would leave it. Layout B
    // does not ask for a day, so 5 January must not reach the page.
    lista.F_Titulo_Pagar_DataPagamento->data_pagamento->setDate(QDate(2027, 1, 5));
    const auto paginas = imprime({1});
    ASSERT_EQ(paginas.size(), 1u);
    EXPECT_EQ(paginas[0].count("10 de MARÇO de 2027"), 2) << paginas[0].join('|').toStdString();
}

TEST_F(Recibos, TheChecksBeforePrinting)
{
    // The current row must be among the selected ones.
    leiaute("LAYOUT_B");
    mostraLista();
    bringToFront(&lista);
    clica(1, {});
    clica(2, Qt::ControlModifier);
    clica(2, Qt::ControlModifier);  // unselected again, still current
    answerer.clear();
    lista.B_Recibo->click();
    EXPECT_EQ(textos(), QStringList{"ATENÇÃO: É necessário selecionar o(s) Título(s) !"});

    // Nothing paid for the first supplier.
    adiciona({3, +5, {}, "D", "QUIRA", 1, 10, 80});
    // Title 3 shares supplier 10 with title 1, so title 1's payment has to go for that supplier to
    // have none.
    exec("DELETE FROM QUIRA_FIN.PAGAMENTO_TITULO WHERE SEQUENCIAL_TITULO_PAGAR = 1");
    EXPECT_TRUE(imprime({3}).empty());
    EXPECT_EQ(textos(), QStringList{"Não existe pagamento para o título T-3!"});

    // Layout D stops before the date dialog when the title has no settlement payment.
    leiaute("LAYOUT_D");
    // An empty result would also come from a cancelled date dialog, so it is the message below
    // that identifies the refusal.
    EXPECT_TRUE(imprime({3}).empty());
    EXPECT_EQ(textos(), QStringList{"Não existe Pagamento nesta data!"});
}

TEST_F(Recibos, TheDateDialogWantsADate)
{
    TF_Titulo_Pagar_DataPagamento &dialogo = *lista.F_Titulo_Pagar_DataPagamento;
    EXPECT_EQ(dialogo.windowTitle(), "Informe a data");
    EXPECT_EQ(dialogo.v_lista_valor_liquidado, "N");
    dialogo.data_pagamento->setEmpty();
    answerer.clear();
    // The handler is called directly on a dialog that is not on screen. It shows the message and
    // leaves ModalResult other than mrOk, so a caller waiting for OK does not go on to print.
    dialogo.B_OKClick(nullptr);
    EXPECT_EQ(textos(), QStringList{"Informe uma data válida !"});
    EXPECT_NE(dialogo.ModalResult(), vcl::mrOk);
}

TEST_F(Recibos, LayoutCTellsTheFinalPaymentOfTheDayAndItsTotal)
{
    leiaute("LAYOUT_C");
    // A second payment of title 1 on the day it was settled.
    exec("UPDATE QUIRA_FIN.PAGAMENTO_TITULO SET DATA_PAGAMENTO = DATA_PAGAMENTO - 3, VALOR = 23.45, VALOR_LIQUIDO = 23.45"
         " WHERE SEQUENCIAL_PAGAMENTO_TITULO = 1");
    // Payment 1 is now 23.45 three days ago and this one is 100 today, together the 123.45 of the
    // title. The receipt of the day must show 100,00 and not the sum.
    paga(3, 1, 100, 0);
    vcl::TForm *dialogo = lista.F_Titulo_Pagar_DataPagamento;
    mostraLista();
    bringToFront(&lista);
    clica(1, {});
    std::vector<QStringList> paginas;
    QString dataProposta;
    // Two forms open in turn, the date dialog and then the preview, so the second callback is
    // registered from inside the first, before OK lets the preview appear.
    vcl::TForm::whenNextShown([&](vcl::TForm *f) {
        ASSERT_EQ(f, dialogo);
        auto *d = lista.F_Titulo_Pagar_DataPagamento;
        dataProposta = d->data_pagamento->date().toString("dd/MM/yyyy");
        vcl::TForm::whenNextShown([&](vcl::TForm *p) {
            const report::PreparedReport &r = qobject_cast<quira::framework::TF_Preview *>(p)->ppViewer1->report();
            for (int i = 0; i < int(r.pages.size()); ++i)
                paginas.push_back(r.pageTexts(i));
            p->setModalResult(vcl::mrCancel);
        });
        d->B_OK->click();
    });
    answerer.clear();
    lista.B_Recibo->click();
    settle();
    vcl::TForm::whenNextShown(nullptr);
    EXPECT_EQ(dataProposta, quira::test::hoje().toString("dd/MM/yyyy"));
    ASSERT_EQ(paginas.size(), 1u) << textos().join('|').toStdString();
    EXPECT_EQ(paginas[0].count("referente ao pagamento final do(s):"), 2) << paginas[0].join('|').toStdString();
    EXPECT_EQ(paginas[0].count("100,00"), 4);
    EXPECT_TRUE(contem(paginas[0], "(cem reais)"));
}

} // namespace

namespace {

// A title paid on time shows no fine however late it is printed; an early payment shows
// its discount once.
TEST_F(Recibos, LayoutATakesTheFineAndTheDiscountOnce)
{
    leiaute(nullptr);
    // Due 10 days ago and settled 12 days ago, that is 2 days early. Measured up to today it would
    // be 10 days late, and the fine and daily charge set below would appear.
    adiciona({3, -10, -12, "D", "QUIRA", 1, 10, 100});
    exec("UPDATE QUIRA_FIN.TITULO_PAGAR SET MULTA = 10, MORA_DIARIA = 1 WHERE SEQUENCIAL_TITULO_PAGAR = 3");
    // Due in 10 days and settled today, so the discount of 5 applies: 100 less 5 gives the 95,00
    // expected below. Taken twice, it would give 90,00.
    adiciona({4, +10, 0, "D", "QUIRA", 1, 10, 100});
    exec("UPDATE QUIRA_FIN.TITULO_PAGAR SET DESCONTO = 5 WHERE SEQUENCIAL_TITULO_PAGAR = 4");
    const auto paginas = imprime({3, 4});
    ASSERT_EQ(paginas.size(), 1u);
    const QStringList &t = paginas[0];
    EXPECT_EQ(t.count("100,00"), 3) << t.join('|').toStdString();  // both values and title 3's net value
    // count compares whole texts, so "0,00" does not also count the "100,00" entries.
    EXPECT_EQ(t.count("0,00"), 3);                                    // title 3's charges and discounts, title 4's charges
    EXPECT_EQ(t.count("5,00"), 1);
    EXPECT_EQ(t.count("95,00"), 1);
}

} // namespace

namespace {

TEST_F(Recibos, ThePreviewOfEveryLayoutOffersPrintingToAFile)
{
    for (const char *valor : {"LAYOUT_A", "LAYOUT_B", "LAYOUT_C", "LAYOUT_D", "LAYOUT_E", "LAYOUT_F"}) {
        leiaute(valor);
        mostraLista();
        bringToFront(&lista);
        clica(1, Qt::KeyboardModifiers());
        bool previa = false, arquivo = false;
        const auto fechaPrevia = [&](vcl::TForm *f) {
            auto *p = qobject_cast<quira::framework::TF_Preview *>(f);
            previa = p != nullptr;
            if (p) {
                // isVisible is true only while the preview is on screen, so the button is examined
                // inside the callback, before the cancel.
                auto *botao = p->findChild<QToolButton *>("B_Arquivo");
                arquivo = botao && botao->isVisible() && p->ppViewer1->report().allowPrintToFile;
            }
            f->setModalResult(vcl::mrCancel);
        };
        vcl::TForm::whenNextShown([&](vcl::TForm *f) {
            // C and D ask for the day first.
            if (auto *d = qobject_cast<TF_Titulo_Pagar_DataPagamento *>(f)) {
                vcl::TForm::whenNextShown(fechaPrevia);
                d->B_OKClick(nullptr);
                return;
            }
            fechaPrevia(f);
        });
        answerer.clear();
        lista.B_Recibo->click();
        settle();
        vcl::TForm::whenNextShown(nullptr);
        EXPECT_TRUE(previa) << valor;
        EXPECT_TRUE(arquivo) << valor;
    }
}

// The payment forms of a receipt: a reversed payment shows the movement it undid and the
// reversing one, which cancel out in the amount received; a rebate granted by an
// occurrence counts as paid.
TEST_F(Recibos, AReversalCancelsOutAndARebateOccurrenceCountsAsPaid)
{
    // Expected sum: 123.45 paid, plus 30 and minus 30 for the reversed payment, plus the rebate of
    // 10, gives 133.45.
    leiaute("LAYOUT_F");
    exec("INSERT INTO QUIRA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, ESPECIE, DOCUMENTO, DATA)"
         " VALUES (71, 'CHQ', 555, SYSDATE - 2)");
    exec("INSERT INTO QUIRA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, ESPECIE, DOCUMENTO, DATA)"
         " VALUES (72, 'EST', 556, SYSDATE - 1)");
    // Links the two movements: 71 is the cheque that was undone and 72 the movement that undid it.
    // The 30 of the next insert counts once with each sign.
    exec("INSERT INTO QUIRA_FIN.ESTORNO_PAGAMENTO (ID_ESTORNO_PAGAMENTO, SEQUENCIAL_MOVIMENTO_ESTORNADO,"
         " SEQUENCIAL_MOVIMENTO_ESTORNO, DATA) VALUES (1, 71, 72, SYSDATE - 1)");
    exec("INSERT INTO QUIRA_FIN.ESTORNO_PAGAMENTO_TITULO (ID_ESTORNO_PAGAMENTO_TITULO, ID_ESTORNO_PAGAMENTO,"
         " SEQUENCIAL_TITULO_PAGAR, CODIGO_TIPO_BAIXA, VALOR, VALOR_LIQUIDO) VALUES (1, 1, 1, 1, 30, 30)");
    exec("INSERT INTO QUIRA_FIN.OCORRENCIA_PAGAR (ID_OCORRENCIA_PAGAR, DESCRICAO, TIPO_COMPLEMENTO,"
         " CAMPO_MODIFICACAO, ATUALIZA_TITULO, COMPLEMENTO) VALUES (91, 'Abatimento', 'N', 'A', 1, 1)");
    // Apart from its key and name, this differs from occurrence 91 in ATUALIZA_TITULO = 0, which
    // is why its 99 must stay out of the receipt.
    exec("INSERT INTO QUIRA_FIN.OCORRENCIA_PAGAR (ID_OCORRENCIA_PAGAR, DESCRICAO, TIPO_COMPLEMENTO,"
         " CAMPO_MODIFICACAO, ATUALIZA_TITULO, COMPLEMENTO) VALUES (92, 'Nota', 'N', 'A', 0, 1)");
    exec("INSERT INTO QUIRA_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, SEQUENCIAL_TITULO_PAGAR,"
         " ID_OCORRENCIA_PAGAR, DATA, COMPLEMENTO) VALUES (1, 1, 91, SYSDATE, '10,00')");
    exec("INSERT INTO QUIRA_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, SEQUENCIAL_TITULO_PAGAR,"
         " ID_OCORRENCIA_PAGAR, DATA, COMPLEMENTO) VALUES (2, 1, 92, SYSDATE, '99')");
    const auto paginas = imprime({1});
    ASSERT_EQ(paginas.size(), 1u) << textos().join('|').toStdString();
    const QString pagina = paginas[0].join('|');
    EXPECT_TRUE(pagina.contains("133,45")) << pagina.toStdString();
    EXPECT_TRUE(pagina.contains("(cento e trinta e três reais e quarenta e cinco centavos)")) << pagina.toStdString();
    EXPECT_TRUE(pagina.contains("Documento: (CHQ) 555")) << pagina.toStdString();
    EXPECT_TRUE(pagina.contains("Documento: (EST) 556")) << pagina.toStdString();
    EXPECT_TRUE(pagina.contains("Valor : -30,00")) << pagina.toStdString();
    EXPECT_TRUE(pagina.contains("Documento: (OCOR.)")) << pagina.toStdString();
    EXPECT_TRUE(pagina.contains("Valor : 10,00")) << pagina.toStdString();
    EXPECT_FALSE(pagina.contains("Valor : 99,00")) << pagina.toStdString();
}

} // namespace

namespace {

// A title that cannot go into the IN list stops the receipt with the exception dialog;
// the grid comes back to life on the row the user was on.
TEST_F(Recibos, AFailedListInsertLeavesTheGridAliveOnTheCurrentRow)
{
    leiaute("LAYOUT_B");
    QStringList erros;
    vcl::setApplicationExceptionHandler([&](QObject *, const std::exception &e) { erros << vcl::errorMessage(e); });
    // Refuses just the insert of key 1, with "lista presa" as the error text. Title 2 is clicked
    // last, so the failure concerns a title other than the current one.
    quira::test::refuseWrites(db.database(), "INSERT", "QUIRA.CLAUSULA_IN", "NEW.NUMERO = 1", "lista presa");
    mostraLista();
    bringToFront(&lista);
    clica(1, {});
    clica(2, Qt::ControlModifier);
    bool previa = false;
    vcl::TForm::whenNextShown([&](vcl::TForm *f) {
        previa = true;
        f->setModalResult(vcl::mrCancel);
    });
    answerer.clear();
    lista.B_Recibo->click();
    settle();
    vcl::TForm::whenNextShown(nullptr);
    // The handler refers to the local erros, so it is removed before the first ASSERT can leave
    // the test.
    vcl::setApplicationExceptionHandler(nullptr);

    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].contains("lista presa")) << erros[0].toStdString();
    EXPECT_FALSE(previa);
    EXPECT_FALSE(lista.Q_TituloPagar.ControlsDisabled());
    EXPECT_EQ(campo("SEQUENCIAL_TITULO_PAGAR")->AsInteger(), 2);
    EXPECT_EQ(lista.DBGrid1->currentIndex().row(), linhaDe(2));
    // The grid follows its data set again.
    ASSERT_TRUE(lista.Q_TituloPagar.Locate("SEQUENCIAL_TITULO_PAGAR", 1));
    settle();
    EXPECT_EQ(lista.DBGrid1->currentIndex().row(), linhaDe(1));
}

} // namespace

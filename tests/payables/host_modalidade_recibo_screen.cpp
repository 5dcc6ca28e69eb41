// The payee and the modality rows of a title, and receipts from the list, as the ERP
// reaches them: "Financeiro", "Títulos a pagar", the other company's December freight
// title; the payee searched by F3; a Bradesco Pix row typed with a wrong e-mail key,
// refused, corrected and saved; then two titles paid yesterday Ctrl+clicked in the list
// and their receipts of layout C for the day typed in the date dialog.

#include "tests/payables/host_screen_support.h"

#include "platform/db/database.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QPointer>
#include <QProcess>

namespace {

using namespace quira::test::host_screen;

using HostModalidadeRecibo = HostScreen;

// Pays a title by Pix and prints receipts from the list, keeping what each screen showed in
// captured variables that are compared after the windows have closed. The handlers nest as the
// windows do: list, detail, payee search and modality row, then the date dialog, the preview and
// its file dialog. Waits between the steps hold the next click until the window before it has
// gone. Radio buttons are found by caption inside a named group; a caption that is not there
// records a failure and gives null. The receipts are checked through a PDF written from the
// preview and turned back into text.
QRadioButton *opcao(QWidget *janela, const char *grupo, const char *caption)
{
    for (QRadioButton *b : filho<QWidget>(janela, grupo)->findChildren<QRadioButton *>())
        if (b->text() == QString::fromUtf8(caption))
            return b;
    ADD_FAILURE() << "no option " << caption << " in " << grupo;
    return nullptr;
}

// Whether the modal window in front is of that class.
bool emFrente(const char *classe)
{
    QWidget *w = QApplication::activeModalWidget();
    // Compares the full class name, namespace included, of the widget's own class; a window of a
    // derived class does not match.
    return w && QLatin1String(w->metaObject()->className()) == QLatin1String(classe);
}

// Clicks the row holding the key, with Ctrl when the selection is to be extended. A key not listed
// fails here and returns from this function alone, so the caller goes on.
void clicaLinha(QAbstractItemView *grade, int chave, Qt::KeyboardModifiers modificadores = {})
{
    const int linha = linhaDe(grade, chave);
    ASSERT_GE(linha, 0) << chave;
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, modificadores,
                      grade->visualRect(grade->model()->index(linha, 3)).center());
}

TEST_F(HostModalidadeRecibo, APayeeByF3APixRowTypedAndTheReceiptsOfTwoTitles)
{
    // The receipt layout is set before the main window is created, so it is in place when the
    // receipts are asked for.
    session.database().Execute(QStringLiteral("UPDATE QUIRA.CONFIG_QUIRA SET IMPRIME_RECIBO_PAGAR = 'LAYOUT_C'"));
    host::MainWindow window(session);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    bool detalheVisto = false, linhaVista = false, dataVista = false, previewVisto = false;
    QString razaoFavorecido, carteiraAntes, carteira, pesquisada;
    // These start at the opposite of what is expected, so the checks at the end cannot pass when
    // the handler did not run.
    bool favorecidoAntes = false, favorecidoDepois = true;
    int linhasDaGrade = 0;
    QStringList respondidas;
    QString status;
    const QString pdf = m_dir.filePath("recibos.pdf");
    const QDate ontem = QDate::currentDate().addDays(-1);

    quandoAparecer("F_Titulo_Pagar", [&](QWidget *lista) {
        auto *grade = filho<QAbstractItemView>(lista, "DBGrid1");
        quandoAparecer("F_Titulo_Pagar_Detalhe", [&](QWidget *d) {
            detalheVisto = true;
            d->resize(1300, 760);
            clicaAba(filho<QWidget>(d, "PageControl1"), QStringLiteral("Favorecido"));
            auto *favorecido = filho<QLineEdit>(d, "edtFavorecido");
            favorecidoAntes = favorecido->isEnabled();
            quandoModal("quira::framework::TF_PesquisaGlobal5", [&](QWidget *pesquisa) {
                auto *g = filho<QAbstractItemView>(pesquisa, "DBGrid1");
                int alvo = -1;
                // Looks in every cell, so the test does not depend on which column holds the
                // payee's code. The last matching row wins, and -1 means none matched.
                for (int r = 0; r < g->model()->rowCount(); ++r)
                    for (int c = 0; c < g->model()->columnCount(); ++c)
                        if (g->model()->index(r, c).data(Qt::EditRole).toString() == "502")
                            alvo = r;
                ASSERT_GE(alvo, 0);
                // Read before B_OK, while the search and its grid are still there. A text in this
                // variable is also the signal the detail waits for after F3.
                pesquisada = g->model()->index(alvo, 1).data().toString();
                QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(alvo, 0)).center());
                QTest::mouseClick(filho<QToolButton>(pesquisa, "B_OK"), Qt::LeftButton);
            });
            QTest::mouseClick(favorecido, Qt::LeftButton);
            tecla(d, Qt::Key_F3);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !pesquisada.isEmpty(); }, 20000));
            // The search closes, and the payee chosen there is filled in.
            auto *razao = filho<QLabel>(d, "RazaoFavorecido");
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return !emFrente("quira::framework::TF_PesquisaGlobal5") && !razao->text().isEmpty(); }, 20000));
            razaoFavorecido = razao->text();

            clicaAba(filho<QWidget>(d, "PageControl1"), QStringLiteral("Modalidade Pagamento"));
            // Taken before the row is added, to be compared with the same label after the row is
            // saved.
            carteiraAntes = filho<QLabel>(d, "ValorCarteira")->text();
            // The row's screen may be deleted or just hidden when it closes. QPointer turns null
            // on deletion, so the wait after SpeedButton1 can test both cases without touching a
            // dead widget.
            QPointer<QWidget> telaDaLinha;
            quandoModal("quira::modality::TF_Titulo_Pagar_Detalhe_Modalidade", [&](QWidget *m) {
                linhaVista = true;
                telaDaLinha = m;
                digita(filho<QLineEdit>(m, "DBEdit2"), "237");
                tecla(m, Qt::Key_Tab);
                auto *forma = filho<QComboBox>(m, "DBCBFormaLancamentoBradesco");
                // The first "Pix" of the list is the QR code; the transfer comes next.
                digitaNaLista(forma, "Pix");
                // Stops here if typing "Pix" landed on another entry, since the Down key below
                // counts one step from this one.
                ASSERT_EQ(forma->currentText(), "Pix QR-CODE");
                QTest::keyClick(forma, Qt::Key_Down);
                tecla(m, Qt::Key_Tab);
                ASSERT_EQ(forma->currentText(), "Pix Transferência");
                // The transfer's own page, with the kinds of key.
                ASSERT_TRUE(QTest::qWaitFor([&] { return filho<QWidget>(m, "cxDBRG_tipo_chave_pix")->isVisible(); }, 20000));
                QTest::mouseClick(opcao(m, "cxDBRG_tipo_chave_pix", "E-mail"), Qt::LeftButton);
                // Bradesco wants the account type of a Pix.
                QTest::mouseClick(opcao(m, "cxDBRG_tipo_conta", "Conta Corrente"), Qt::LeftButton);
                auto *chave = filho<QPlainTextEdit>(m, "DBM_chave_pix");
                // The key has no "@", so the save is refused with the box set up on the next line,
                // and the row stays open for a second try.
                digita(chave, "financeiro.rapidosul.com.br");
                responde("O padrão do Tipo Chave E-mail está incorreto", QStringLiteral("OK"), &respondidas);
                QTest::mouseClick(filho<QToolButton>(m, "B_Grava"), Qt::LeftButton);
                ASSERT_TRUE(QTest::qWaitFor([&] { return !respondidas.isEmpty(); }, 20000));
                // The box closed: the row's screen is the one in front again.
                ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeModalWidget() == m; }, 20000));
                // The refused key is still in the field; selecting it makes the corrected one
                // replace it instead of being added to it.
                chave->selectAll();
                digita(chave, "financeiro@rapidosul.com.br");
                QTest::mouseClick(filho<QToolButton>(m, "B_Grava"), Qt::LeftButton);
            });
            QTest::mouseClick(filho<QToolButton>(d, "SpeedButton1"), Qt::LeftButton);
            ASSERT_TRUE(QTest::qWaitFor([&] { return linhaVista && (!telaDaLinha || !telaDaLinha->isVisible()); }, 30000));
            linhasDaGrade = filho<QAbstractItemView>(d, "DBGrid3")->model()->rowCount();
            carteira = filho<QLabel>(d, "ValorCarteira")->text();
            clicaAba(filho<QWidget>(d, "PageControl1"), QStringLiteral("Favorecido"));
            // Read on the same field as at the start: the payee could be edited while the title
            // had no modality row, and is locked once it has one.
            favorecidoDepois = favorecido->isEnabled();
            QTest::mouseClick(filho<QToolButton>(d, "B_Sair"), Qt::LeftButton);
        });
        clicaLinha(grade, 7005);
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {},
                           grade->visualRect(grade->model()->index(linhaDe(grade, 7005), 3)).center());
        // Waits for the detail to close, so that the clicks below reach the list.
        ASSERT_TRUE(QTest::qWaitFor([&] { return detalheVisto && !janela("F_Titulo_Pagar_Detalhe"); }, 60000));

        // The settled titles listed too, then two of them Ctrl+clicked.
        QTest::mouseClick(filho<QWidget>(lista, "CheckBox2"), Qt::LeftButton);
        QTest::mouseClick(filho<QToolButton>(lista, "B_Pesquisa"), Qt::LeftButton);
        // The order matters: a plain click starts a new selection, and the Ctrl+click then adds
        // the second title to it.
        clicaLinha(grade, 7001);
        clicaLinha(grade, 7002, Qt::ControlModifier);
        quandoAparecer("F_Titulo_Pagar_DataPagamento", [&](QWidget *dialogo) {
            dataVista = true;
            auto *data = filho<QDateEdit>(dialogo, "data_pagamento");
            EXPECT_EQ(data->date(), ontem);   // the day of the current title's latest payment
            data->setFocus();
            // Typing starts at the selected section, so the day is selected first for the digits
            // to fill day, month and year in that order.
            data->setSelectedSection(QDateTimeEdit::DaySection);
            QTest::keyClicks(data, ontem.toString("ddMMyyyy"));
            QTest::mouseClick(filho<QToolButton>(dialogo, "B_OK"), Qt::LeftButton);
        });
        quandoAparecer("F_Preview", [&](QWidget *preview) {
            previewVisto = true;
            status = filho<QLabel>(preview, "L_Status")->text();
            // The prepared pages written to a file from the preview, read back.
            auto *arquivo = filho<QToolButton>(preview, "B_Arquivo");
            EXPECT_TRUE(arquivo->isVisible());
            // "fileNameEdit" is the name field inside Qt's own file dialog; a native dialog has no
            // such child, and the ASSERT below would stop this handler.
            quandoModal("QFileDialog", [&](QWidget *dialogo) {
                auto *nome = dialogo->findChild<QLineEdit *>("fileNameEdit");
                ASSERT_NE(nome, nullptr);
                nome->setText(pdf);
                QTest::keyClick(nome, Qt::Key_Return);
            });
            QTest::mouseClick(arquivo, Qt::LeftButton);
            // Closes the preview after the file dialog has been answered; the list waits for this
            // before it is left.
            tecla(preview, Qt::Key_Escape);
        });
        QTest::mouseClick(filho<QToolButton>(lista, "B_Recibo"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return previewVisto && !janela("F_Preview"); }, 30000));
        QTest::mouseClick(filho<QToolButton>(lista, "B_Sair"), Qt::LeftButton);
    });
    clicaMenu(window, "M_Financeiro", "ex_titulo_pagar");
    // The limit is longer than in the inner waits because this one covers the whole run, from the
    // menu to the closed list.
    ASSERT_TRUE(QTest::qWaitFor([&] { return previewVisto && !janela("F_Titulo_Pagar"); }, 120000));

    EXPECT_TRUE(favorecidoAntes);
    EXPECT_EQ(razaoFavorecido, "Papelaria Central Ltda");
    EXPECT_EQ(respondidas.size(), 1);
    EXPECT_EQ(linhasDaGrade, 1);
    EXPECT_EQ(carteiraAntes, "700,00");
    // No amount was typed in the row, yet the 700,00 still open went to 0,00: the row took the
    // title's whole value.
    EXPECT_EQ(carteira, "0,00");
    EXPECT_FALSE(favorecidoDepois);
    // Joins four columns so one comparison covers the choices made: "45" for the Pix transfer,
    // "02" for the e-mail key, the corrected key and the bank typed.
    EXPECT_EQ(valor("SELECT MODALIDADE_PAGAMENTO || '/' || TIPO_CHAVE || '/' || CHAVE_PIX || '/' || CODIGO_BANCO_MODALIDADE"
                    "  FROM QUIRA_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = 7005")
                  .toString(),
              "45/02/financeiro@rapidosul.com.br/237");
    EXPECT_TRUE(dataVista);
    EXPECT_EQ(status, QString::fromUtf8("Página 1 de 1"));
    QProcess texto;
    // The "-" sends the text to standard output. If the tool cannot be started the output is
    // empty, and the checks below fail showing an empty text.
    texto.start("pdftotext", {pdf, "-"});
    texto.waitForFinished(60000);
    // Runs of spaces and line breaks become single spaces, so the phrases are found even when the
    // page breaks them over lines.
    const QString recibo = QString::fromUtf8(texto.readAllStandardOutput()).simplified();
    // Both numbers stand side by side, which shows one receipt for the two titles and agrees with
    // the single page in the status.
    EXPECT_TRUE(recibo.contains("NF-7001, NF-7002")) << recibo.toStdString();
    EXPECT_TRUE(recibo.contains("2.000,00")) << recibo.toStdString();
}

} // namespace

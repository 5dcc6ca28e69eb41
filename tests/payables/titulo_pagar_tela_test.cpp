// The list screen as a user drives it: keys and clicks on its boxes and grid, the
// searches they run, the colours of the rows and the listing.

#include "tests/payables/titulos_fixture.h"

#include "include/quirafin/exports.h"
#include "src/payables/titulo_pagar.h"
#include "src/payables/titulo_pagar_detalhe.h"
#include "tests/platform/vcl/screen_fixture.h"

#include "platform/report/report.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/dispatch.h"

#include <QHeaderView>
#include <QPointer>
#include <QTest>

using namespace quira::payables;
using quira::test::Titulo;

namespace {

// Drives the list with mouse and keyboard and checks which rows it shows, their colours, the
// layout of the boxes and the forms it opens. The constructor adds five titles that differ in due
// day, settlement, company or amount, so the keys returned by chaves tell which filter was
// applied. Errors raised in the screen's event handlers are gathered in erros. The list must be in
// front before tecla is used, since keys go to the focused control, and whenNextShown must be
// registered before the action that opens a modal form.
class Tela : public quira::test::TitulosFixture {
protected:
    Tela()
    {
        // After the key come the due day and the settlement day, counted from today: 1 is due
        // tomorrow, 2 today, 3 yesterday, 4 was settled two days ago, and 5 belongs to company 2
        // with 700. Before a box is clicked, 1, 2 and 5 show.
        adiciona({1, +1});
        adiciona({2, 0});
        adiciona({3, -1});
        adiciona({4, -5, -2});
        adiciona({5, +2, {}, "D", "QUIRA", 2, 11, 700});
        vcl::setApplicationExceptionHandler([this](QObject *, const std::exception &e) {
            erros << vcl::errorMessage(e);
        });
    }
    // The handler captures this, so it is removed before erros is destroyed.
    ~Tela() override { vcl::setApplicationExceptionHandler(nullptr); }

    // A key as the user presses it: to the control that has the focus.
    void tecla(Qt::Key key)
    {
        QWidget *focused = QApplication::focusWidget();
        // With nothing focused the key goes to the form itself, so a shortcut such as F9 still has
        // a receiver.
        QTest::keyClick(focused ? focused : static_cast<QWidget *>(&lista), key);
    }

    int linhaDe(int chave)
    {
        auto *model = lista.DBGrid1->model();
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->index(r, 1).data(Qt::EditRole).toInt() == chave)
                return r;
        return -1;
    }
    QColor corDe(int chave)
    {
        const int row = linhaDe(chave);
        // An invalid colour is returned both for a title the list does not show and for a row
        // without a colour of its own.
        return row < 0 ? QColor() : lista.DBGrid1->model()->index(row, 3).data(Qt::ForegroundRole).value<QColor>();
    }
    QList<int> chaves()
    {
        QList<int> out;
        auto *model = lista.DBGrid1->model();
        for (int r = 0; r < model->rowCount(); ++r)
            out << model->index(r, 1).data(Qt::EditRole).toInt();
        // Sorted so that the tests compare which titles are shown, not in what order.
        std::sort(out.begin(), out.end());
        return out;
    }

    TF_Titulo_Pagar lista;
    QStringList erros;
};

TEST_F(Tela, F9SearchesWithTheTickedBoxesAndTheRowsTakeTheColourOfTheirState)
{
    ASSERT_TRUE(bringToFront(&lista));
    EXPECT_EQ(lista.windowTitle(), "Título a Pagar");
    EXPECT_EQ(chaves(), (QList<int>{1, 2, 5}));
    // CheckBox3 adds the overdue title 3; CheckBox2 further down adds the settled title 4.
    QTest::mouseClick(lista.CheckBox3, Qt::LeftButton);
    tecla(Qt::Key_F9);
    EXPECT_EQ(chaves(), (QList<int>{1, 2, 3, 5}));
    lista.DBGrid1->clearFocus();
    lista.Q_TituloPagar.Locate("SEQUENCIAL_TITULO_PAGAR", 5);
    EXPECT_EQ(corDe(3), QColor(Qt::red));
    EXPECT_EQ(corDe(2), QColor(Qt::blue));
    QTest::mouseClick(lista.CheckBox2, Qt::LeftButton);
    tecla(Qt::Key_F9);
    EXPECT_FALSE(corDe(4).isValid());  // settled: the grid's own colour
    EXPECT_EQ(lista.DBGrid1->Columns().size(), 25u);
    EXPECT_EQ(lista.DBGrid1->Columns()[TF_Titulo_Pagar::kColunaPagFor].Title, "PagFor");
}

TEST_F(Tela, TheBoxesFollowPagForAndTheFieldChoosesItsOperators)
{
    ASSERT_TRUE(bringToFront(&lista));
    QTest::mouseClick(lista.CheckBox2, Qt::LeftButton);
    // Ticking CheckBox4 also ticks 1 and 3 and clears 2, which the click before had set. Ticking 2
    // again clears 4, so the two exclude each other.
    QTest::mouseClick(lista.CheckBox4, Qt::LeftButton);
    EXPECT_TRUE(lista.CheckBox1->isChecked());
    EXPECT_TRUE(lista.CheckBox3->isChecked());
    EXPECT_FALSE(lista.CheckBox2->isChecked());
    QTest::mouseClick(lista.CheckBox2, Qt::LeftButton);
    EXPECT_FALSE(lista.CheckBox4->isChecked());

    lista.ComboBox1->setFocus();
    // Down moves one field at a time. Favorecido, a text field, offers nine operators with
    // "Contendo" chosen; two more steps reach Data_Emissao, which offers six with "=" chosen.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(lista.ComboBox1, Qt::Key_Down);
    EXPECT_EQ(lista.ComboBox1->currentText(), "Favorecido");
    EXPECT_EQ(lista.ComboBox2->count(), 9);
    EXPECT_EQ(lista.ComboBox2->currentText(), "Contendo");
    QTest::keyClick(lista.ComboBox1, Qt::Key_Down, Qt::NoModifier);
    QTest::keyClick(lista.ComboBox1, Qt::Key_Down);
    EXPECT_EQ(lista.ComboBox1->currentText(), "Data_Emissao");
    EXPECT_EQ(lista.ComboBox2->count(), 6);
    EXPECT_EQ(lista.ComboBox2->currentText(), "=");
}

TEST_F(Tela, ChoosingACompanyReopensTheListAtOnce)
{
    ASSERT_TRUE(bringToFront(&lista));
    EXPECT_EQ(lista.Combo_Empresa->itemText(0), "(01) Empresa Um");
    EXPECT_EQ(lista.Combo_Empresa->currentText(), "<Todas>");
    lista.Combo_Empresa->setFocus();
    // <Todas> stands directly below company 2 in the box, so one step up selects that company. The
    // list changes without F9.
    QTest::keyClick(lista.Combo_Empresa, Qt::Key_Up);
    EXPECT_EQ(lista.Combo_Empresa->currentText(), "(02) Empresa Dois");
    EXPECT_EQ(chaves(), QList<int>{5});
}

TEST_F(Tela, AWrongDateGoesToTheExceptionDialogAndLeavesTheListClosed)
{
    ASSERT_TRUE(bringToFront(&lista));
    // Field 6 is Data_Emissao, so the text has to convert to a date, and February has no 31st. The
    // error comes before the query is opened again, which leaves it closed.
    lista.ComboBox1->setCurrentIndex(6);
    QTest::keyClicks(lista.Word_Search, "31/02/2024");
    QTest::mouseClick(lista.B_Pesquisa, Qt::LeftButton);
    ASSERT_EQ(erros.size(), 1);
    EXPECT_EQ(erros.first(), "'31/02/2024' não é uma data válida");
    EXPECT_FALSE(lista.Q_TituloPagar.Active());
}

TEST_F(Tela, EverySearchStartsFromTheDesignTextAndAReopeningKeepsItsOperator)
{
    ASSERT_TRUE(bringToFront(&lista));
    // Field 9 compares amounts: of the open titles, 5 alone reaches 700.
    lista.ComboBox1->setCurrentIndex(9);
    lista.ComboBox2->setCurrentText(">=");
    lista.Word_Search->setText("700");
    tecla(Qt::Key_F9);
    EXPECT_EQ(chaves(), QList<int>{5});
    // The company list reopens on the shaped text.
    lista.Combo_Empresa->setFocus();
    QTest::keyClick(lista.Combo_Empresa, Qt::Key_Up);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(chaves(), QList<int>{5});
    // Back to all companies with "=" 100. Had the search kept the earlier condition, >= 700 would
    // still apply and titles 1 and 2 would be missing.
    lista.Combo_Empresa->setCurrentIndex(lista.Combo_Empresa->findData(0));
    lista.ComboBox2->setCurrentText("=");
    lista.Word_Search->setText("100");
    tecla(Qt::Key_F9);
    EXPECT_EQ(chaves(), (QList<int>{1, 2}));
    EXPECT_TRUE(erros.isEmpty());
}

TEST_F(Tela, EnterInTheSearchBoxSearchesAndElsewhereMovesOn)
{
    ASSERT_TRUE(bringToFront(&lista));
    lista.ComboBox1->setCurrentIndex(9);
    lista.ComboBox2->setCurrentText(">=");
    lista.Word_Search->setFocus();
    QTest::keyClicks(lista.Word_Search, "700");
    QTest::keyClick(lista.Word_Search, Qt::Key_Return);
    EXPECT_EQ(chaves(), QList<int>{5});
    EXPECT_EQ(QApplication::focusWidget(), lista.Word_Search);
    // Enter on any other box still only moves the focus on.
    lista.Word_Search->setText("100");
    // A search here would run >= 100 and show 1, 2 and 5; a list that still holds just 5 shows
    // that none ran.
    lista.ComboBox2->setFocus();
    QTest::keyClick(lista.ComboBox2, Qt::Key_Return);
    EXPECT_EQ(chaves(), QList<int>{5});
    EXPECT_NE(QApplication::focusWidget(), lista.ComboBox2);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(Tela, OnANarrowScreenTheBoxesWrapInsteadOfOverlapping)
{
    for (const QSize tamanho : {QSize(420, 300), QSize(1000, 600)}) {
        lista.resize(tamanho);
        ASSERT_TRUE(bringToFront(&lista));
        settle();
        // The boxes may sit in different parents, so their rectangles are mapped to screen
        // coordinates before being compared.
        const auto naTela = [](QWidget *w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); };
        const QList<QWidget *> caixas{lista.Combo_Empresa, lista.CheckBox1, lista.CheckBox2, lista.CheckBox3,
                                      lista.CheckBox4,     lista.ComboBox1, lista.ComboBox2,  lista.Word_Search,
                                      lista.RadioMaiuscula, lista.RadioMinuscula, lista.RadioIdentico, lista.B_Pesquisa};
        for (int a = 0; a < caixas.size(); ++a) {
            EXPECT_TRUE(caixas[a]->isVisible()) << caixas[a]->objectName().toStdString();
            for (int b = a + 1; b < caixas.size(); ++b)
                EXPECT_FALSE(naTela(caixas[a]).intersects(naTela(caixas[b])))
                    << caixas[a]->objectName().toStdString() << " over " << caixas[b]->objectName().toStdString()
                    << " at " << tamanho.width();
        }
        EXPECT_GE(lista.Word_Search->width(), TF_Titulo_Pagar::kLarguraMinimaBusca) << tamanho.width();
        // The grid keeps room under the boxes.
        EXPECT_GT(lista.DBGrid1->height(), 0) << tamanho.width();
    }
}

TEST_F(Tela, ThePagForColumnGoesBackTo40WhenTheMouseIsReleased)
{
    ASSERT_TRUE(bringToFront(&lista));
    QHeaderView *header = lista.DBGrid1->horizontalHeader();
    const int col = TF_Titulo_Pagar::kColunaPagFor;
    EXPECT_EQ(header->sectionSize(col), 40);
    // The last pixel inside the section is where the header takes a drag as a resize of this
    // column.
    const int edge = header->sectionViewportPosition(col) + header->sectionSize(col) - 1;
    const QPoint from(edge, header->height() / 2);
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, from);
    // Built by hand to state that the left button is held during the move, as in a real drag; no
    // button changes in this event, hence NoButton.
    QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(60, 0)), header->viewport()->mapToGlobal(from + QPoint(60, 0)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(header->viewport(), &move);
    EXPECT_GT(header->sectionSize(col), 40);
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, from + QPoint(60, 0));
    EXPECT_EQ(header->sectionSize(col), 40);
}

TEST_F(Tela, TheListingShowsTheBoxesTheCompanyAndTheTotals)
{
    ASSERT_TRUE(bringToFront(&lista));
    auto relatorio = lista.ppRelatorio();
    const report::PreparedReport pages = relatorio->prepare();
    ASSERT_EQ(pages.pageCount(), 1);
    const QStringList texts = pages.pageTexts(0);
    for (const char *t : {"Listagem de Títulos a Pagar", "Abertos", "Liquidados", "Vencidos", "PagFor", "Empresa:",
                          "<Todas>", "Total", "Vr. Original", "Usuário: QUIRA"})
        EXPECT_TRUE(texts.contains(t)) << t;
    EXPECT_TRUE(texts.contains("900,00"));  // 100 + 100 + 700 in the original amounts
    int previews = 0;
    vcl::TForm::whenNextShown([&](vcl::TForm *form) {
        ++previews;
        EXPECT_EQ(form->objectName(), "F_Preview");
        form->setModalResult(vcl::mrCancel);
    });
    QTest::mouseClick(lista.B_Print, Qt::LeftButton);
    EXPECT_EQ(previews, 1);
    // If printing left the controls disabled, the grid would stop following the data set after the
    // preview closed.
    EXPECT_FALSE(lista.Q_TituloPagar.ControlsDisabled());
}

TEST_F(Tela, TheReceiptButtonShowsOnlyWhereReceiptsAreConfigured)
{
    lista.show();
    EXPECT_FALSE(lista.B_Recibo->isVisible());
    // Hidden and shown again because a change of the setting is picked up when the list is shown.
    lista.hide();
    exec("UPDATE QUIRA.CONFIG_QUIRA SET RECIBO_TITULO_PAGAR = 1");
    lista.show();
    EXPECT_TRUE(lista.B_Recibo->isVisible());
}

TEST(ExTituloPagar, EachCallCreatesItsOwnListAndFreesIt)
{
    quira::test::DbFixture db(QStringList{"INSERT INTO QUIRA.CONFIG_QUIRA (MOEDA_NACIONAL) VALUES (1)"});
    quira::framework::setDireitosSource([] { return quira::framework::Direitos{}; });
    // A QPointer turns null when its object is destroyed, so the lists can be checked after the
    // calls that freed them without touching freed memory.
    QList<QPointer<TF_Titulo_Pagar>> listas;
    for (int call = 0; call < 2; ++call) {
        vcl::TForm::whenNextShown([&](vcl::TForm *form) {
            listas << qobject_cast<TF_Titulo_Pagar *>(form);
            // F_Titulo_Pagar points to this call's list while it is open and is null again once
            // the call returns.
            EXPECT_EQ(F_Titulo_Pagar, listas.last().data());
            form->setModalResult(vcl::mrCancel);
        });
        ex_titulo_pagar(nullptr, false);
        EXPECT_EQ(F_Titulo_Pagar, nullptr);
    }
    ASSERT_EQ(listas.size(), 2);
    EXPECT_TRUE(listas[0].isNull());
    EXPECT_TRUE(listas[1].isNull());
    quira::framework::setDireitosSource(nullptr);
}

} // namespace

namespace {

TEST_F(Tela, ADoubleClickOnARowAltersThatTitle)
{
    ASSERT_TRUE(bringToFront(&lista));
    const int row = linhaDe(2);
    ASSERT_GE(row, 0);
    const QRect cell = lista.DBGrid1->visualRect(lista.DBGrid1->model()->index(row, 3));
    QString chave;
    vcl::TForm::whenNextShown([&](vcl::TForm *form) {
        // Read while the detail is open; if the double click opened nothing, chave stays empty and
        // the comparison with "2" fails.
        chave = lista.F_Titulo_Pagar_Detalhe->DBText1->text();
        form->setModalResult(vcl::mrCancel);
    });
    QTest::mouseDClick(lista.DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(chave, "2");
    vcl::TForm::whenNextShown(nullptr);
}

} // namespace

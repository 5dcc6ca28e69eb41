// The list after a new title is saved in the detail, by keys and clicks: the new row
// shows what the list's search gives (currency, state), stays as it is when the clerk
// clicks another row, and a search that would not list the title does not list it.

#include "tests/payables/detalhe_fixture.h"

#include "tests/platform/vcl/screen_fixture.h"

#include "platform/db/field.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/dispatch.h"

#include <QTest>

using namespace quira::payables;
using quira::test::hoje;

namespace {

constexpr int kColunaMoeda = 7;
constexpr int kColunaSituacao = 9;

class ListaAposGravar : public quira::test::DetalheFixture {
protected:
    ListaAposGravar()
    {
        adiciona({1, +1});
        adiciona({2, -3, -1});
        vcl::setApplicationExceptionHandler([this](QObject *, const std::exception &e) { erros << vcl::errorMessage(e); });
    }
    ~ListaAposGravar() override { vcl::setApplicationExceptionHandler(nullptr); }

    static void tab()
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settle();
    }
    static void escreve(QWidget *w, const QString &texto)
    {
        w->setFocus();
        settle();
        quira::test::digita(w, texto);
        tab();
    }
    // A title typed into the detail of the list's "&Novo" and saved with its button.
    void gravaNovo(int chave, const QString &numero)
    {
        proximaChave(chave);
        novo([&](Detalhe &) {
            escreve(d.DBEdit2, QStringLiteral("10"));
            escreve(d.DBEdit1, numero);
            escreve(d.DBDateEdit3, hoje().addDays(5).toString(QStringLiteral("dd/MM/yyyy")));
            escreve(d.DBEdit7, QStringLiteral("150,25"));
            QTest::mouseClick(d.B_Grava, Qt::LeftButton);
            settle();
        });
        ASSERT_EQ(conta(QString("SELECT COUNT(*) FROM QUIRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = %1").arg(chave)),
                  1)
            << textos().join('\n').toStdString();
    }
    int linhaDe(int chave)
    {
        auto *model = lista.DBGrid1->model();
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->index(r, 1).data(Qt::EditRole).toInt() == chave)
                return r;
        return -1;
    }
    QString celula(int linha, int coluna) { return lista.DBGrid1->model()->index(linha, coluna).data().toString(); }
    void clicaLinha(int linha)
    {
        const QRect r = lista.DBGrid1->visualRect(lista.DBGrid1->model()->index(linha, 3));
        QTest::mouseClick(lista.DBGrid1->viewport(), Qt::LeftButton, {}, r.center());
        settle();
    }

    QStringList erros;
};

} // namespace

TEST_F(ListaAposGravar, TheNewRowShowsItsCurrencyAndStateAndKeepsThemWhenAnotherRowIsClicked)
{
    mostraLista();
    gravaNovo(50, QStringLiteral("NF-50"));
    const int novo = linhaDe(50), outro = linhaDe(1);
    ASSERT_GE(novo, 0);
    ASSERT_GE(outro, 0);
    EXPECT_EQ(lista.Q_TituloPagar.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsInteger(), 50);
    // The same company, currency and approval state as title 1, which the search listed.
    for (int coluna : {kColunaMoeda, kColunaSituacao}) {
        EXPECT_FALSE(celula(novo, coluna).isEmpty()) << coluna;
        EXPECT_EQ(celula(novo, coluna), celula(outro, coluna)) << coluna;
    }
    const QStringList antes{celula(novo, 3), celula(novo, kColunaMoeda), celula(novo, kColunaSituacao)};
    clicaLinha(outro);
    clicaLinha(linhaDe(2) >= 0 ? linhaDe(2) : outro);
    const int depois = linhaDe(50);
    ASSERT_GE(depois, 0);
    EXPECT_EQ((QStringList{celula(depois, 3), celula(depois, kColunaMoeda), celula(depois, kColunaSituacao)}), antes);
    EXPECT_EQ(antes.first(), "NF-50");
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(ListaAposGravar, ANewTitleTheSearchWouldNotListStaysOutOfTheList)
{
    mostraLista();
    // Settled titles only.
    QTest::mouseClick(lista.CheckBox1, Qt::LeftButton);
    if (!lista.CheckBox2->isChecked())
        QTest::mouseClick(lista.CheckBox2, Qt::LeftButton);
    if (lista.CheckBox3->isChecked())
        QTest::mouseClick(lista.CheckBox3, Qt::LeftButton);
    lista.DBGrid1->setFocus();
    QTest::keyClick(lista.DBGrid1, Qt::Key_F9);
    ASSERT_GE(linhaDe(2), 0);
    ASSERT_EQ(linhaDe(1), -1);
    gravaNovo(51, QStringLiteral("NF-51"));
    EXPECT_EQ(linhaDe(51), -1);
    EXPECT_GE(linhaDe(2), 0);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

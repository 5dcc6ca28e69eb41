/*
 * Opens the payables detail from the title list by clicking its buttons, runs a test's steps while
 * it shows, and closes it again. abre and novo bring up the list where needed and pass the opening
 * click to enquantoMostra, which first registers what to do with the next form shown; the steps
 * run there, followed by fecha. gravaNoDialogo uses the same mechanism for a dialog opened by a
 * button. Replies to questions must be queued in answerer before the click that raises them.
 */
#include "tests/payables/detalhe_fixture.h"

#include "src/common/rotinas_globais.h"
#include "src/framework/detail_grid2.h"
#include "src/framework/pesquisa_global.h"
#include "src/framework/pesquisa_global2.h"
#include "tests/platform/vcl/screen_fixture.h"

#include "platform/vcl/controls.h"

#include <QAbstractButton>

namespace quira::test {

void digita(QWidget *w, const QString &texto)
{
    for (const QChar c : texto) {
        // QTest turns a char into a key only for ASCII, so a letter such as ç is sent as an
        // unknown key that carries its text.
        if (c.unicode() < 0x80)
            QTest::keyClick(w, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

DetalheFixture::DetalheFixture()
    : d(*lista.F_Titulo_Pagar_Detalhe),
      m_pesquisa(std::make_unique<framework::TF_PesquisaGlobal>()),
      m_pesquisa2(std::make_unique<framework::TF_PesquisaGlobal2>()),
      m_pesquisa5(std::make_unique<framework::TF_PesquisaGlobal5>())
{
    // The globals only borrow the forms; the fixture's unique pointers own them.
    framework::F_PesquisaGlobal = m_pesquisa.get();
    framework::F_PesquisaGlobal2 = m_pesquisa2.get();
    framework::F_PesquisaGlobal5 = m_pesquisa5.get();
}

DetalheFixture::~DetalheFixture()
{
    // A function still waiting could refer to variables of a finished test. The globals are
    // cleared here because the members, and the forms with them, are destroyed after this body.
    vcl::TForm::whenNextShown(nullptr);
    framework::F_PesquisaGlobal = nullptr;
    framework::F_PesquisaGlobal2 = nullptr;
    framework::F_PesquisaGlobal5 = nullptr;
}

void DetalheFixture::mostraLista()
{
    EXPECT_TRUE(bringToFront(&lista));
    lista.CheckBox2->setChecked(true);
    lista.CheckBox3->setChecked(true);
    lista.B_PesquisaClick(nullptr);
}

bool DetalheFixture::mostrando() const { return d.isVisible(); }

void DetalheFixture::fecha()
{
    // The test's own steps may already have closed the detail.
    if (!mostrando())
        return;
    db::TQuery *q = d.MainTable;
    // No is queued only when there are changes to ask about, otherwise it would wait for some
    // later question.
    if (q && (q->UpdatesPending() || common::RegistroAlterado(q)))
        answerer.reply(vcl::mrNo);
    d.B_Sair->click();
    // A check that keeps it open has had its say: the test has seen what it wanted.
    if (mostrando())
        d.hide();
}

void DetalheFixture::enquantoMostra(const std::function<void()> &abrir, const Enquanto &enquanto)
{
    bool visto = false;
    // The function holds references to visto and enquanto, so the form has to show before abrir
    // returns.
    vcl::TForm::whenNextShown([&](vcl::TForm *) {
        visto = true;
        QApplication::setActiveWindow(&d);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        enquanto(d);
        fecha();
    });
    abrir();
    EXPECT_TRUE(visto) << "the detail did not show";
}

void DetalheFixture::abre(int chave, const Enquanto &enquanto)
{
    // A title added since the last search needs a new one.
    if (!lista.isVisible() || !lista.Q_TituloPagar.Locate("SEQUENCIAL_TITULO_PAGAR", chave))
        mostraLista();
    // Locates the row even after a new search, because B_Altera opens the current one.
    ASSERT_TRUE(lista.Q_TituloPagar.Locate("SEQUENCIAL_TITULO_PAGAR", chave)) << chave;
    enquantoMostra([this] { lista.B_Altera->click(); }, enquanto);
}

void DetalheFixture::novo(const Enquanto &enquanto)
{
    if (!lista.isVisible())
        mostraLista();
    enquantoMostra([this] { lista.B_Novo->click(); }, enquanto);
}

void DetalheFixture::situacao(int chave, const char *situacao, bool linha)
{
    exec(QString("UPDATE QUIRA_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = '%1' WHERE SEQUENCIAL_TITULO_PAGAR = %2")
             .arg(situacao)
             .arg(chave));
    // The approval row takes the title's key as its own key too, so it can be added once per
    // title.
    if (linha)
        exec(QString("INSERT INTO QUIRA_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR,"
                     " TIPO, USUARIO, DATA) VALUES (%1, %1, '%2', 'QUIRA', SYSDATE)")
                 .arg(chave)
                 .arg(situacao));
}

QStringList DetalheFixture::gravaNoDialogo(QAbstractButton *botao, framework::TF_DetailGrid2 &dialogo,
                                           const std::function<void()> &preenche)
{
    QStringList vistos;
    bool mostrou = false;
    vcl::TForm::whenNextShown([&](vcl::TForm *) {
        mostrou = true;
        preenche();
        // Clears what filling in the dialog raised, so that only the messages of the save are
        // returned.
        answerer.clear();
        dialogo.B_Grava->click();
        // Copied before the dialog is left, since leaving may add a question of its own.
        vistos = textos();
        if (dialogo.isVisible()) {
            answerer.reply(vcl::mrNo);
            dialogo.B_Sair->click();
        }
    });
    botao->click();
    EXPECT_TRUE(mostrou) << "the dialog did not show";
    // A dialog that never showed leaves no step behind for whatever form shows next.
    if (!mostrou)
        vcl::TForm::whenNextShown(nullptr);
    return vistos;
}

QStringList DetalheFixture::textos() const
{
    QStringList out;
    for (const auto &box : answerer.boxes())
        out << box.text;
    return out;
}

} // namespace quira::test

/*
 * Runs the real modality screen over a demo database, with rows, clicks and typing supplied by the
 * tests. A helper opens a title, places the cursor on a row or starts a new one, and passes the
 * opening call to mostra, which runs the test's function once the form is up and then closes it
 * without saving. The same next-shown hook answers search dialogs, so it has to be set before the
 * action that opens a form. Mouse helpers go through real events and let them settle, so handlers
 * run as they would for a user.
 */
#include "tests/modality/modalidade_fixture.h"

#include "platform/db/query.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/form.h"
#include "platform/vcl/page_control.h"
#include "src/framework/pesquisa_base.h"
#include "src/framework/pesquisa_global.h"
#include "src/framework/pesquisa_global2.h"
#include "src/framework/rights.h"
#include "src/modality/titulo_pagar_detalhe_modalidade.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTest>

namespace quira::modality::test {

namespace {

// Gathers the options in one expression, so db can be built in the constructor's initialiser list.
quira::test::DbFixtureOptions comDemonstracao(const QStringList &extra, const QString &arquivo)
{
    quira::test::DbFixtureOptions o;
    o.withDemo = true;
    o.extraSql = extra;
    o.file = arquivo;
    return o;
}

} // namespace

QWidget *controleDaTela(const TF_Titulo_Pagar_Detalhe_Modalidade &tela, const QString &nome)
{
    return tela.controle(nome);
}

ModalidadeFixture::ModalidadeFixture(const QStringList &extraSql, const QString &arquivo)
    : db(comDemonstracao(extraSql, arquivo)), m_pesquisa(std::make_unique<framework::TF_PesquisaGlobal>()),
      m_pesquisa2(std::make_unique<framework::TF_PesquisaGlobal2>()),
      m_pesquisa5(std::make_unique<framework::TF_PesquisaGlobal5>())
{
    // The search dialogs are reached through global pointers. The fixture owns the objects, and
    // the pointers are set before the screen is created.
    framework::F_PesquisaGlobal = m_pesquisa.get();
    framework::F_PesquisaGlobal2 = m_pesquisa2.get();
    framework::F_PesquisaGlobal5 = m_pesquisa5.get();
    framework::setDireitosSource([] { return framework::Direitos{}; });
    // The screen holds on to the address of the title dataset, so dados has to outlive it.
    tela = std::make_unique<Tela>(&dados.Q_TituloPagar);
    F_Titulo_Pagar_Detalhe_Modalidade = tela.get();
}

ModalidadeFixture::~ModalidadeFixture()
{
    // A hook that never fired may hold references to a finished test's locals, so it is dropped
    // first. The screen then goes while the search dialogs and their pointers are still valid.
    vcl::TForm::whenNextShown(nullptr);
    tela.reset();
    framework::setDireitosSource(nullptr);
    framework::F_PesquisaGlobal = nullptr;
    framework::F_PesquisaGlobal2 = nullptr;
    framework::F_PesquisaGlobal5 = nullptr;
}

void ModalidadeFixture::mostra(const std::function<void()> &abre, const std::function<void(Tela &)> &fn)
{
    bool mostrada = false;
    // The callback is set before abre and captures locals by reference, which works because it
    // runs while abre is still showing the form. If no form appears, mostrada stays false and the
    // check at the end fails.
    vcl::TForm::whenNextShown([&](vcl::TForm *) {
        mostrada = true;
        bringToFront(tela.get());
        settle();
        fn(*tela);
        // A test may have closed the screen itself, for instance by saving; there is then nothing
        // left to cancel or close.
        if (!tela->isVisible())
            return;
        // What the test left unsaved is dropped, so closing asks nothing.
        if (tela->MainTable->State() == db::dsEdit || tela->MainTable->State() == db::dsInsert)
            tela->MainTable->Cancel();
        // Cancel drops only the row being edited. Rows already posted but not yet applied go here,
        // so a test that wants to keep its change must call ApplyUpdates itself.
        tela->MainTable->CancelUpdates();
        tela->Close();
    });
    abre();
    EXPECT_TRUE(mostrada);
}

void ModalidadeFixture::naNovaLinha(int titulo, const std::function<void(Tela &)> &fn)
{
    // A failed assertion leaves only this helper, not the test: fn is never called, and the
    // failure is recorded.
    ASSERT_TRUE(dados.abre(titulo));
    mostra([&] { tela->NovoRegistro(&dados.Q_Titulo_Modalidade); }, fn);
}

void ModalidadeFixture::naNovaLinhaDoBanco(const char *banco, const std::function<void(Tela &)> &fn)
{
    naNovaLinha(kTituloFornecedor, [&](Tela &t) {
        // The bank is typed and the box left before fn starts, so fn finds the row with its bank
        // already entered.
        digita(t.DBEdit2, QString::fromLatin1(banco));
        tab();
        fn(t);
    });
}

void ModalidadeFixture::naLinha(int titulo, int id, const std::function<void(Tela &)> &fn)
{
    ASSERT_TRUE(dados.abre(titulo));
    // AlteraRegistro is given the dataset and no id, so the cursor must already stand on the
    // wanted row.
    ASSERT_TRUE(dados.Q_Titulo_Modalidade.Locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), id));
    mostra([&] { tela->AlteraRegistro(&dados.Q_Titulo_Modalidade); }, fn);
}

void ModalidadeFixture::naLinhaVista(int titulo, int id, const std::function<void(Tela &)> &fn)
{
    ASSERT_TRUE(dados.abre(titulo));
    ASSERT_TRUE(dados.Q_Titulo_Modalidade.Locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), id));
    mostra([&] { tela->ConsultaRegistro(&dados.Q_Titulo_Modalidade); }, fn);
}

int ModalidadeFixture::guardaLinha(int titulo, const QList<QPair<QString, QVariant>> &colunas)
{
    // The counter is static, so ids go on from 9001 across all tests of the run and no two rows
    // share one.
    static int proxima = 9000;
    const int id = ++proxima;
    QStringList nomes{QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), QStringLiteral("SEQUENCIAL_TITULO_PAGAR")};
    QStringList valores{QStringLiteral(":id"), QStringLiteral(":titulo")};
    for (const auto &[nome, valor] : colunas) {
        nomes << nome;
        // Each column name doubles as its parameter name: VALOR is listed as a column and bound as
        // :VALOR. The id and title columns are already in both lists, so callers must not pass
        // them again.
        valores << u':' + nome;
    }
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QStringLiteral("INSERT INTO QUIRA_FIN.TITULO_PAGAR_MODALIDADE (%1) VALUES (%2)")
                      .arg(nomes.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))));
    q.ParamByName(QStringLiteral("id"))->SetAsInteger(id);
    q.ParamByName(QStringLiteral("titulo"))->SetAsInteger(titulo);
    for (const auto &[nome, valor] : colunas)
        q.ParamByName(nome)->SetValue(valor);
    q.ExecSQL();
    return id;
}

void ModalidadeFixture::escolheNaPesquisa(const QString &coluna, const QVariant &valor, QStringList *listados)
{
    // Call this before the click that opens the search. The column and value are copied because
    // the callback runs after this function has returned; listados is a bare pointer and must live
    // until then.
    vcl::TForm::whenNextShown([coluna, valor, listados](vcl::TForm *f) {
        auto *p = qobject_cast<framework::PesquisaBase *>(f);
        if (!p) {
            ADD_FAILURE() << "not a search dialog";
            // The unexpected form is closed as well as reported, so the test does not stay stuck
            // behind it.
            f->Close();
            return;
        }
        db::TField *campo = p->Query.FindField(coluna);
        // Reading the whole list leaves the cursor past the last row; the Locate below moves it to
        // the chosen one before accept. If the column or the value is not found, the dialog is
        // refused.
        if (listados && campo)
            for (p->Query.First(); !p->Query.Eof(); p->Query.Next())
                listados->append(campo->AsString());
        if (campo && p->Query.Locate(coluna, valor))
            p->accept();
        else
            p->refuse();
    });
}

void ModalidadeFixture::digita(QWidget *controle, const QString &texto)
{
    typeIntoControl(controle, texto);
}

void ModalidadeFixture::mostraAba(const char *nome)
{
    auto *aba = c<vcl::TTabSheet>(nome);
    if (!aba)
        return;
    // Forces the tab visible whatever the decision made of it, for tests that need a page's
    // controls and not the way to reach them.
    aba->setTabVisible(true);
    aba->PageControl()->setActivePage(aba);
    settle();
}

void ModalidadeFixture::clicaNaAba(const char *nome)
{
    auto *aba = c<vcl::TTabSheet>(nome);
    if (!aba)
        return;
    QTabBar *abas = aba->PageControl()->tabBar();
    // Clicks the tab as a user would, so a tab that is hidden or does not react leaves another
    // page in front and the assertion below fails.
    QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(aba->PageIndex()).center());
    settle();
    ASSERT_EQ(aba->PageControl()->ActivePage(), aba);
}

void ModalidadeFixture::clica(QWidget *controle)
{
    // Goes through every parent, since scroll areas can be nested and each must bring the control
    // into view.
    for (QWidget *w = controle->parentWidget(); w; w = w->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(w))
            area->ensureWidgetVisible(controle);
    settle();
    // A radio or check box takes the click on its mark, not on the blank beyond its text.
    const bool marca = qobject_cast<QRadioButton *>(controle) || qobject_cast<QCheckBox *>(controle);
    // For a check box 200 wide and 20 high the click lands at (8, 10), on the mark; other controls
    // are clicked in the middle.
    const QPoint onde = marca ? QPoint(8, controle->height() / 2) : controle->rect().center();
    QTest::mouseClick(controle, Qt::LeftButton, {}, onde);
    settle();
}

void ModalidadeFixture::escolheNaLista(QWidget *controle, const QString &texto)
{
    // Picks the entry through the opened list with the mouse, so the combo box sends the signals
    // of a user's choice, which setting the index in code would not all do.
    auto *lista = qobject_cast<QComboBox *>(controle);
    ASSERT_NE(lista, nullptr);
    const int posicao = lista->findText(texto);
    ASSERT_GE(posicao, 0) << texto.toStdString();
    clica(lista);
    QAbstractItemView *vista = lista->view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return vista->isVisible(); })) << texto.toStdString();
    // The open list ignores a release that comes as quickly as a double click.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    // The list may show one column of a wider model, so the row found by text is combined with the
    // column the combo box displays.
    const QModelIndex item = vista->model()->index(posicao, lista->modelColumn(), vista->rootIndex());
    vista->scrollTo(item);
    const QPoint onde = vista->visualRect(item).center();
    QTest::mouseMove(vista->viewport(), onde);
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, onde);
    settle();
    // A list still open means the click did not choose anything.
    EXPECT_FALSE(vista->isVisible());
}

void ModalidadeFixture::tab() { tabOut(); }

QVariant ModalidadeFixture::campo(const char *nome) const
{
    // A missing dataset or column is recorded as a failure and read as an empty value, so the test
    // goes on and reports its other checks too.
    db::TField *f = tela->MainTable ? tela->MainTable->FindField(QString::fromLatin1(nome)) : nullptr;
    EXPECT_NE(f, nullptr) << nome;
    return f ? f->Value() : QVariant();
}

} // namespace quira::modality::test

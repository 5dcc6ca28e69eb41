// The payment-modality screen as the modalidade verb reaches it through the built
// library: the title list, the title's detail, its "Modalidade Pagamento" tab. A new row
// typed and stored as a person types it, a stored row shown and left unchanged, and what
// the verb answers for a title or row the list does not have.

#include "host/host_session.h"
#include "tests/host/demo_library.h"
#include "host/screen_driver.h"
#include "host/title_list.h"
#include "host/modality_screen.h"
#include "tests/support/db_fixture.h"
#include "tests/support/test_paths.h"

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/vcl/dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QRadioButton>
#include <QTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The kind of service `servico` clicked in the page's group `grupo`.
void clicaServico(QWidget *tela, const char *grupo, const char *servico)
{
    auto *caixa = tela->findChild<QWidget *>(QLatin1String(grupo));
    ASSERT_NE(caixa, nullptr) << grupo;
    for (QRadioButton *b : caixa->findChildren<QRadioButton *>())
        if (b->text() == QLatin1String(servico))
            QTest::mouseClick(b, Qt::LeftButton);
}

// The text of the next message box once it shows, answered with its first button.
void leProximaCaixa(QString &texto)
{
    auto *timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, &texto] {
        auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!caixa || !caixa->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        texto = caixa->text();
        QTest::mouseClick(caixa->buttons().first(), Qt::LeftButton);
    });
    timer->start();
}

class ModalityScreen : public quira::test::DemoLibrary {
protected:
    static QStringList mudancas(const QStringList &antes, const QStringList &depois)
    {
        QStringList mudou;
        for (int i = 0; i < antes.size() && i < depois.size(); ++i)
            if (antes[i] != depois[i])
                mudou << antes[i] + " -> " + depois[i].section('=', 1);
        return mudou;
    }
};

TEST_F(ModalityScreen, ANewRowTypedAndStored)
{
    const QString titulo60 = "select * from QUIRA_FIN.TITULO_PAGAR where SEQUENCIAL_TITULO_PAGAR = 60";
    const QStringList antes = linha(titulo60);
    QString legenda;
    const QString falha = host::openModalityScreen(session, 60, 0, [&](QWidget *tela) {
        legenda = tela->windowTitle();
        auto *banco = tela->findChild<QLineEdit *>("DBEdit2");
        ASSERT_NE(banco, nullptr);
        EXPECT_EQ(banco->text(), "") << "a new row";
        QTest::mouseClick(banco, Qt::LeftButton);
        QTest::keyClicks(banco, "341");
        QTest::keyClick(banco, Qt::Key_Tab);
        clicaServico(tela, "rgTipoServicoItau", "Fornecedores");
        QTest::mouseClick(tela->findChild<QToolButton *>("B_Grava"), Qt::LeftButton);
        if (tela->isVisible())
            QTest::mouseClick(tela->findChild<QToolButton *>("B_Sair"), Qt::LeftButton);
    });
    EXPECT_EQ(falha, QString());
    EXPECT_EQ(legenda, QStringLiteral("Modalidade de Pagamento"));
    // The row, for the whole of the title, to the supplier's account at Itaú.
    EXPECT_EQ(valor("select count(*) from QUIRA_FIN.TITULO_PAGAR_MODALIDADE where SEQUENCIAL_TITULO_PAGAR = 60"), "1");
    EXPECT_EQ(linha("select CODIGO_BANCO_MODALIDADE, MODALIDADE_PAGAMENTO, VALOR from QUIRA_FIN.TITULO_PAGAR_MODALIDADE"
                    " where SEQUENCIAL_TITULO_PAGAR = 60")
                  .join("; ")
                  .toStdString(),
              "CODIGO_BANCO_MODALIDADE=341; MODALIDADE_PAGAMENTO=01; VALOR=123,45");
    EXPECT_EQ(valor("select FINALIDADE_DOC from QUIRA_FIN.TITULO_PAGAR_MODALIDADE where SEQUENCIAL_TITULO_PAGAR = 60"),
              "20");
    // A credit to an account: the supplier's Pix key is no part of it.
    EXPECT_EQ(valor("select NVL(TIPO_CHAVE, '-') || '/' || NVL(CHAVE_PIX, '-') from QUIRA_FIN.TITULO_PAGAR_MODALIDADE"
                    " where SEQUENCIAL_TITULO_PAGAR = 60"),
              "-/-");
    EXPECT_EQ(valor("select VALOR from QUIRA_FIN.TITULO_PAGAR where SEQUENCIAL_TITULO_PAGAR = 60"), "123.45");
    // "Adiciona" saves the title before the row is typed, as the detail does for a clerk:
    // its own defaults and the part no modality covers (none, once the row is stored).
    EXPECT_EQ(mudancas(antes, linha(titulo60)).join("; ").toStdString(),
              "MODALIDADE_PAGAMENTO=NULL -> 00; VALOR_CARTEIRA=NULL -> 0; VALOR_FECHAMENTO_CAMBIO=NULL -> 0");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "every screen of the way closed";
}

// A credit at Itaú without the kind of service it pays is refused where it is saved,
// with the focus on the kind, rather than let through to be refused when it is sent; once
// the kind is clicked the row is stored.
TEST_F(ModalityScreen, ARowWithoutTheKindOfServiceItsBankAsksIsRefusedWhereItIsSaved)
{
    const QString linhas = "select count(*) from QUIRA_FIN.TITULO_PAGAR_MODALIDADE where SEQUENCIAL_TITULO_PAGAR = 60";
    QString recusa;
    int guardadasAntes = -1;
    bool focoNoServico = false;
    vcl::setBoxesAnsweredOnScreen(true);
    const QString falha = host::openModalityScreen(session, 60, 0, [&](QWidget *tela) {
        auto *banco = tela->findChild<QLineEdit *>("DBEdit2");
        QTest::mouseClick(banco, Qt::LeftButton);
        QTest::keyClicks(banco, "341");
        QTest::keyClick(banco, Qt::Key_Tab);
        leProximaCaixa(recusa);
        QTest::mouseClick(tela->findChild<QToolButton *>("B_Grava"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !recusa.isEmpty(); }));
        guardadasAntes = valor(linhas).toInt();
        QWidget *foco = tela->focusWidget();
        focoNoServico = foco && tela->findChild<QWidget *>("rgTipoServicoItau")->isAncestorOf(foco);
        clicaServico(tela, "rgTipoServicoItau", "Fornecedores");
        QTest::mouseClick(tela->findChild<QToolButton *>("B_Grava"), Qt::LeftButton);
        if (tela->isVisible())
            QTest::mouseClick(tela->findChild<QToolButton *>("B_Sair"), Qt::LeftButton);
    });
    vcl::setBoxesAnsweredOnScreen(false);
    EXPECT_EQ(falha, QString());
    EXPECT_EQ(recusa, "Informe o \"Tipo do Serviço\"!\nO banco recusa no envio o pagamento sem ele.");
    EXPECT_EQ(guardadasAntes, 0);
    EXPECT_TRUE(focoNoServico);
    EXPECT_EQ(valor(linhas), "1");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(ModalityScreen, AStoredRowShownAndLeftAsItWas)
{
    const QString linha1 = "select * from QUIRA_FIN.TITULO_PAGAR_MODALIDADE where ID_TITULO_PAGAR_MODALIDADE = 1";
    const QStringList antes = linha(linha1);
    QString banco;
    const QString falha = host::openModalityScreen(session, 1, 1, [&](QWidget *tela) {
        banco = tela->findChild<QLineEdit *>("DBEdit2")->text();
        host::leaveWithoutSaving(tela);
    });
    EXPECT_EQ(falha, QString());
    EXPECT_EQ(banco, valor("select CODIGO_BANCO_MODALIDADE from QUIRA_FIN.TITULO_PAGAR_MODALIDADE"
                           " where ID_TITULO_PAGAR_MODALIDADE = 1"));
    EXPECT_EQ(mudancas(antes, linha(linha1)).join("; ").toStdString(), "");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(ModalityScreen, ATitleOrRowTheListDoesNotHave)
{
    const struct {
        qlonglong titulo, linha;
        const char *diz;
    } casos[] = {
        {9999, 0, "Título 9999 não encontrado."},
        // Row 2 is the second title's.
        {1, 2, "Modalidade 2 não encontrada no título 1."},
        {1, 999, "Modalidade 999 não encontrada no título 1."},
    };
    for (const auto &c : casos) {
        bool aberta = false;
        const QString falha = host::openModalityScreen(session, c.titulo, c.linha, [&](QWidget *tela) {
            aberta = true;
            host::leaveWithoutSaving(tela);
        });
        EXPECT_FALSE(aberta) << c.diz;
        EXPECT_EQ(falha.toStdString(), c.diz);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << c.diz;
    }
}

} // namespace

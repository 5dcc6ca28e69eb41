// A payable title typed in "Títulos a pagar" from the main window is owed only when it
// is worth something: a value of zero or below is refused on "Grava" and nothing is
// saved; a value above zero is. Only that save checks it: an older title of value 0
// opened and its modality tab looked at shows no refusal.

#include "host/main_window.h"
#include "host/screen_driver.h"
#include "host/title_list.h"
#include "tests/host/host_screen_test.h"
#include "tests/payables/host_screen_support.h"
#include "tests/support/db_fixture.h"
#include "tests/support/window_waits.h"

#include "platform/vcl/dialogs.h"

#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using quira::test::filho;
using quira::test::janela;
using quira::test::quandoAparecer;
using namespace quira::test::host_screen;

class TitleValueTest : public quira::test::HostScreenTest {};

TEST_F(TitleValueTest, ATitleOfNoValueOrLessIsNotSaved)
{
    host::MainWindow window(session);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    const struct {
        const char *number, *value;
        QStringList boxes;
        int saved;
    } cases[] = {
        {"VALOR-1", "-50,00", {QStringLiteral("O valor do título deve ser maior que zero!")}, 0},
        {"VALOR-2", "0,00", {QStringLiteral("O valor do título deve ser maior que zero!")}, 0},
        {"VALOR-3", "50,00", {}, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        QStringList boxes;
        // Each box answered as the clerk would: OK, and No to keeping a title refused.
        const host::BoxAnswerer answerer(
            [&](const QString &text) {
                if (text.startsWith(QLatin1String("Dados alterados")))
                    return int(vcl::mrNo);
                boxes << text;
                return int(vcl::mrOk);
            },
            false);
        bool typed = false;
        quandoAparecer("F_Titulo_Pagar", [&](QWidget *list) {
            quandoAparecer("F_Titulo_Pagar_Detalhe", [&](QWidget *detail) {
                digita(filho<QLineEdit>(detail, "DBEdit2"), QStringLiteral("500"));
                digita(filho<QLineEdit>(detail, "DBEdit1"), QLatin1String(c.number));
                digita(filho<QDateEdit>(detail, "DBDateEdit2"), today);
                digita(filho<QDateEdit>(detail, "DBDateEdit3"), today);
                // The value typed over the one the new title starts with.
                auto *value = filho<QLineEdit>(detail, "DBEdit7");
                value->setFocus();
                QTest::keyClick(value, Qt::Key_A, Qt::ControlModifier);
                digita(value, QLatin1String(c.value));
                tecla(detail, Qt::Key_Tab);
                QTest::mouseClick(filho<QToolButton>(detail, "B_Grava"), Qt::LeftButton);
                typed = true;
                // Refused, the detail stays with what was typed: left without saving.
                if (detail->isVisible())
                    QTest::mouseClick(filho<QToolButton>(detail, "B_Sair"), Qt::LeftButton);
            });
            QTest::mouseClick(filho<QToolButton>(list, "B_Novo"), Qt::LeftButton);
            ASSERT_TRUE(QTest::qWaitFor([&] { return typed && !janela("F_Titulo_Pagar_Detalhe"); }, 60000));
            QTest::mouseClick(filho<QToolButton>(list, "B_Sair"), Qt::LeftButton);
        });
        clicaMenu(window, "M_Financeiro", "ex_titulo_pagar");
        ASSERT_TRUE(QTest::qWaitFor([&] { return typed && !janela("F_Titulo_Pagar"); }, 90000));
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(quira::test::firstValue(session.database(),
                                          QStringLiteral("select count(*) from QUIRA_FIN.TITULO_PAGAR where NUMERO_TITULO = '%1'")
                                              .arg(QLatin1String(c.number)))
                      .toInt(),
                  c.saved);
    }
}

TEST_F(TitleValueTest, LookingAtTheRowsOfATitleOfNoValuePopsNothing)
{
    // An older title of 0,00, whose rows leave it uncovered: the tab would keep what it
    // leaves uncovered by saving the title.
    session.database().Execute(QStringLiteral(
        "insert into QUIRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,"
        " SEQUENCIAL_ESPECIE_TITULO, NUMERO_TITULO, ORIGEM, CODIGO_INDICE, CODIGO_FORNECEDOR, DATA_EMISSAO,"
        " DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, VALOR_PAGO, TIPO_DESCONTO, SITUACAO_APROVACAO,"
        " USUARIO_CRIACAO, DATA_CRIACAO)"
        " values (9301, 1, 1, 1, 'ANTIGO-0', 'D', 1, 500, TRUNC(SYSDATE) - 400, TRUNC(SYSDATE) - 370,"
        " TRUNC(SYSDATE) - 370, 0, 0, 'P', 'N', 'QUIRA', TRUNC(SYSDATE) - 400)"));
    QStringList boxes;
    // OK to a refusal; No to keeping a detail changed, as the clerk leaves it.
    const host::BoxAnswerer answerer(
        [&](const QString &text) {
            if (text.startsWith(QLatin1String("Dados alterados")))
                return int(vcl::mrNo);
            boxes << text;
            return int(vcl::mrOk);
        },
        false);
    bool looked = false;
    const host::TitleListRun run = host::inTitleList(session.library(), [&](QWidget *list) {
        host::searchEveryTitle(list);
        EXPECT_EQ(host::inTitleDetail(list, 9301,
                                      [&](QWidget *detail) {
                                          host::clickTabOf(host::controlOf<QWidget>(detail, "TabSheet4"));
                                          looked = true;
                                      }),
                  QString());
    });
    EXPECT_EQ(run.failure, QString());
    EXPECT_TRUE(looked);
    EXPECT_EQ(boxes, QStringList{});
    EXPECT_EQ(quira::test::firstValue(session.database(),
                                      QStringLiteral("select VALOR from QUIRA_FIN.TITULO_PAGAR where SEQUENCIAL_TITULO_PAGAR = 9301"))
                  .toInt(),
              0);
}

} // namespace

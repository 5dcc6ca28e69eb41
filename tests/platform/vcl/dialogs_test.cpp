#include "platform/vcl/answerer.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/shown_lines.h"
#include "platform/vcl/unanswered_box.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QInputDialog>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace vcl;

TEST(Answerer, RecordsCaptionTextAndButtonsAndRepliesFromTheScript)
{
    Answerer answerer;
    answerer.reply(mrYes);
    EXPECT_EQ(MessageBox("Deseja excluir registro?", kCaptionConfirmacao, MsgType::Confirmation, mbYesNo), mrYes);
    ASSERT_EQ(answerer.count(), 1);
    EXPECT_EQ(answerer.last().caption, ".:: Confirmação ::.");
    EXPECT_EQ(answerer.last().text, "Deseja excluir registro?");
    EXPECT_EQ(answerer.last().buttons, mbYes | mbNo);
    EXPECT_EQ(mrYes, 6);
}

TEST(Answerer, OkOnlyBoxesNeedNoScriptButAChoiceDoes)
{
    Answerer answerer;
    MessageDlg("Gravado.", MsgType::Information, mbOK);
    EXPECT_EQ(answerer.unscripted(), 0);
    EXPECT_EQ(MessageDlg("Sair?", MsgType::Confirmation, mbYesNoCancel), mrCancel);
    EXPECT_EQ(answerer.unscripted(), 1);
}

TEST(Answerer, InputBoxTakesTheTypedTextOrKeepsTheStartingOneOnCancel)
{
    Answerer answerer;
    answerer.type("123");
    answerer.cancelInput();
    EXPECT_EQ(InputBox("Senha", "Informe:", "0"), "123");
    EXPECT_EQ(InputBox("Senha", "Informe:", "0"), "0");
    QString v = "x";
    answerer.cancelInput();
    EXPECT_FALSE(InputQuery("C", "P", v));
    EXPECT_EQ(v, "x");
    EXPECT_EQ(answerer.boxes().at(0).value, "0");
    EXPECT_TRUE(answerer.boxes().at(0).isInput);
}

TEST(Answerer, NestedAnswerersRestoreThePreviousService)
{
    Answerer outer;
    {
        Answerer inner;
        ShowMessage("dentro");
        EXPECT_EQ(inner.count(), 1);
    }
    ShowMessage("fora");
    EXPECT_EQ(outer.count(), 1);
    EXPECT_EQ(outer.last().text, "fora");
}

namespace {

// The width of the next modal box once it shows, closed at once.
void measureNextBox(int &width)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, &width] {
        auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        width = box->width();
        box->reject();
    });
    timer->start();
}

int captionWidth(const QString &caption)
{
    QFont bold = QApplication::font();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(caption);
}

} // namespace

// A caption wider than its box is cut by the window manager ("Condiç…eciais"): the boxes
// on screen are as wide as their captions need.
TEST(QtDialogs, ABoxIsWideEnoughForItsCaption)
{
    setBoxesAnsweredOnScreen(true);
    const QString caption = QString::fromUtf8("Condições Especiais de Pagamento da Duplicata");
    int input = 0, message = 0;
    measureNextBox(input);
    EXPECT_EQ(InputBox(caption, QString(), QStringLiteral("5,00%")), "5,00%");
    measureNextBox(message);
    MessageBox(QStringLiteral("Sim."), caption, MsgType::Information, mbOK);
    setBoxesAnsweredOnScreen(false);
    EXPECT_GE(input, captionWidth(caption) + 100);
    EXPECT_GE(message, captionWidth(caption) + 100);
}

// The module breaks its messages' lines with a carriage return alone: on screen and on a
// console each sentence stands on a line of its own, never glued to the next.
TEST(QtDialogs, ACarriageReturnBreaksTheLineOnScreen)
{
    const struct {
        const char *text;
        const char *shown;
    } cases[] = {
        {"Erro ao gravar o arquivo X: disco cheio\rO arquivo incompleto foi apagado.",
         "Erro ao gravar o arquivo X: disco cheio\nO arquivo incompleto foi apagado."},
        {"uma\r\nduas\rtrês\n", "uma\nduas\ntrês\n"},
        {"sem quebra", "sem quebra"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(shownLines(QString::fromUtf8(c.text)), QString::fromUtf8(c.shown)) << c.text;

    setBoxesAnsweredOnScreen(true);
    QString shown;
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, &shown] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        shown = box->text();
        box->accept();
    });
    timer->start();
    MessageDlg(QStringLiteral("Primeira linha.\rSegunda linha."), MsgType::Error, mbOK);
    setBoxesAnsweredOnScreen(false);
    EXPECT_EQ(shown, QStringLiteral("Primeira linha.\nSegunda linha."));
}

// A box on the screen that no test answers would wait for a click for ever, holding the
// whole run: in a test run it fails its test within seconds, naming its text. The child
// gives up after 40 s on its own (exit 0), so that a box that waits fails here too.
TEST(QtDialogs, ABoxNoTestAnswersFailsItsTestWithinSecondsWithItsText)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    qputenv("QUIRA_TEST_RUN", "1");
    const struct {
        const char *name;
        std::function<void()> show;
        const char *said;
    } cases[] = {
        {"message", [] { MessageDlg(QStringLiteral("Favor verificar a chave.\rLinha dois."), MsgType::Error, mbOK); },
         "Erro: Favor verificar a chave.\nLinha dois."},
        {"question",
         [] { MessageBox(QStringLiteral("Deseja sair?"), kCaptionConfirmacao, MsgType::Confirmation, mbYesNo); },
         "Deseja sair\\?"},
        {"input", [] { InputBox(QStringLiteral("Senha"), QStringLiteral("Informe a senha:"), QString()); },
         "Senha: Informe a senha:"},
    };
    for (const auto &c : cases) {
        QElapsedTimer took;
        took.start();
        EXPECT_EXIT(
            {
                setBoxesAnsweredOnScreen(true);
                QTimer::singleShot(40000, [] { std::_Exit(0); });
                c.show();
                std::_Exit(0);
            },
            ::testing::ExitedWithCode(kUnansweredBoxExitCode), c.said)
            << c.name;
        EXPECT_LT(took.elapsed(), 30000) << c.name;
    }
}

// How the entry shows the cheque screen: modally only while the server's clock and the
// workstation's agree within three hours, freed afterwards; without waiting whatever the
// clocks, the screen then living on; and one screen at a time.

#include "include/quirafin/exports.h"
#include "src/shell/mostra_formulario.h"
#include "tests/printing/cheques/cheque_fixture.h"

#include "platform/rtl/clock.h"
#include "platform/vcl/form.h"

#include <QPointer>

using namespace quira::printing;
using namespace quira::printing::test;

namespace {

// Checks when the exported entry and MostraFormulario show a form, and what becomes of the screen
// and its work list afterwards. The clocks are replaced by fixed sources, with the workstation at
// this moment and the server a chosen number of seconds away, so the limit is tested to the
// second. The entry and the tests share the global F_Impressao_Cheque_Orvalen, which tells whether
// a screen exists.
const QDateTime kLocal(QDate(2024, 3, 5), QTime(10, 0));

class Entrada : public ChequeFixture {
protected:
    // The callback is cleared first because it may refer to locals of a finished test. A screen
    // opened without waiting outlives its call, so it is deleted here, before the base fixture is
    // taken down.
    ~Entrada() override
    {
        vcl::TForm::whenNextShown(nullptr);
        delete F_Impressao_Cheque_Orvalen;
    }
    void servidor(qint64 segundos)
    {
        const QDateTime s = kLocal.addSecs(segundos);
        rtl::Clock::setServerSource([s] { return s; });
        rtl::Clock::setWorkstationSource([] { return kLocal; });
    }
};

// The limit is inclusive in both directions: 10800 seconds still shows the screen, 10801 gives the
// warning.
TEST_F(Entrada, TheClocksMayDifferByThreeHoursForAModalScreen)
{
    const struct {
        qint64 segundos;
        bool mostrada;
    } casos[] = {
        {0, true}, {3 * 3600, true}, {-3 * 3600, true}, {3 * 3600 + 1, false}, {-3 * 3600 - 1, false}, {86400, false},
    };
    for (const auto &c : casos) {
        servidor(c.segundos);
        answerer.clear();
        bool mostrada = false;
        // The modal call returns only after the screen closes, so the callback has to close it.
        // When the clocks refuse the screen it never runs.
        vcl::TForm::whenNextShown([&](vcl::TForm *f) {
            mostrada = f == F_Impressao_Cheque_Orvalen;
            f->Close();
        });
        ex_impressao_cheque_orvalen(nullptr, true);
        // An unused callback would still point at this round's local variable.
        vcl::TForm::whenNextShown(nullptr);
        EXPECT_EQ(mostrada, c.mostrada) << c.segundos;
        EXPECT_EQ(F_Impressao_Cheque_Orvalen, nullptr) << c.segundos;  // freed either way
        if (c.mostrada) {
            EXPECT_EQ(answerer.count(), 0) << c.segundos;
        } else {
            ASSERT_EQ(answerer.count(), 1) << c.segundos;
            EXPECT_EQ(answerer.last().text, QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
            EXPECT_EQ(answerer.last().type, vcl::MsgType::Warning);
            EXPECT_EQ(answerer.last().buttons, vcl::mbOK);
        }
    }
    // Its list went with it.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM WORK_CHEQUE").toInt(), 0);
}

TEST_F(Entrada, WithoutWaitingTheScreenOpensWhateverTheClocksAndStays)
{
    servidor(86400);
    // QPointer turns null when the form is destroyed, which makes it safe to ask whether the call
    // freed it.
    QPointer<vcl::TForm> form = new vcl::TForm;
    quira::shell::MostraFormulario(form, false);
    ASSERT_FALSE(form.isNull());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(answerer.count(), 0);
    delete form.data();
}

// One of three rows is removed before the second call. A count of 2 afterwards shows that the list
// was kept, since building it again would bring back 3.
TEST_F(Entrada, ASecondCallBringsTheOpenScreenForwardWithItsList)
{
    for (int m = 1; m <= 3; ++m)
        cheque({m, kItau.chave, QStringLiteral("Cheque %1").arg(m)});
    ex_impressao_cheque_orvalen(nullptr, false);
    TF_Impressao_Cheque_Orvalen *aberta = F_Impressao_Cheque_Orvalen;
    ASSERT_NE(aberta, nullptr);
    EXPECT_TRUE(aberta->isVisible());
    aberta->seq_conta = kItau.chave;
    aberta->ReabreLista();
    // The answer is queued before the click, as the deletion asks for confirmation within it.
    answerer.reply(vcl::mrYes);
    aberta->b_excluiClick(nullptr);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM WORK_CHEQUE").toInt(), 2);

    ex_impressao_cheque_orvalen(nullptr, false);
    EXPECT_EQ(F_Impressao_Cheque_Orvalen, aberta);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM WORK_CHEQUE").toInt(), 2);
    EXPECT_EQ(aberta->TB_Work_Cheque.RecordCount(), 2);

    // Closed, it is only hidden; the next call makes a screen with a fresh list.
    aberta->B_Sair->click();
    EXPECT_FALSE(aberta->isVisible());
    ex_impressao_cheque_orvalen(nullptr, false);
    ASSERT_NE(F_Impressao_Cheque_Orvalen, nullptr);
    EXPECT_TRUE(F_Impressao_Cheque_Orvalen->isVisible());
    // Three rows mean that the removal touched the work list and not the movement, and that the
    // hidden screen's two rows did not remain beside the new ones.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM WORK_CHEQUE").toInt(), 3);
}

} // namespace

// The component's rules: one report at a time, set-up answers, closing and discarding,
// and the set-up dialog driven by keys.

#include "platform/textprinter/raw_sender.h"
#include "platform/textprinter/recording_output.h"
#include "platform/textprinter/setup_dialog.h"
#include "platform/textprinter/text_printer.h"

#include "platform/vcl/answerer.h"
#include "platform/vcl/dialogs.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace textprinter;
using Outcome = RecordedDocument::Outcome;

namespace {

// Answers the set-up dialog from a script of answers and counts the questions.
struct SetupAnswers {
    explicit SetupAnswers(std::vector<bool> answers) : m_answers(std::move(answers))
    {
        // The runner is shared by the whole program and captures this object, so the destructor
        // takes it out again. A script kept alive beyond its test would go on answering for later
        // ones.
        setSetupRunner([this](SetupChoice &choice, QWidget *) {
            // The choice is copied before the answer changes it, so asked holds what the component
            // offered, not what came back.
            asked.push_back(choice);
            // Once the script runs out the answer is no: a second Setup() on a script of one yes
            // counts as cancelled.
            const bool answer = m_answers.empty() ? false : m_answers.front();
            if (!m_answers.empty())
                m_answers.erase(m_answers.begin());
            // Target and copies are put in only with a yes, and an empty target or 0 copies leaves
            // the offered value as it was.
            if (answer && !target.isEmpty())
                choice.target = target;
            if (answer && copies)
                choice.copies = copies;
            return answer;
        });
    }
    ~SetupAnswers() { setSetupRunner(nullptr); }
    std::vector<SetupChoice> asked;
    QString target;
    int copies = 0;

private:
    std::vector<bool> m_answers;
};

// Stands behind a RecordingOutput to make the hand-over fail with a known message.
class FailingOutput : public TextPrinterOutput {
public:
    void deliver(const TextDocument &) override { throw std::runtime_error("porta fora do ar"); }
};

// A printer with a 24 by 82 page on LPT1, recording what it hands over. The recording is declared
// before RDprint because RDprint is built from it. The port map outlives the object, so the
// destructor empties it for the next test.
struct Printer {
    std::shared_ptr<RecordingOutput> recording = std::make_shared<RecordingOutput>();
    TTextPrinter RDprint{recording};
    Printer()
    {
        RDprint.Name = "RDprint";
        RDprint.TamanhoQteLinhas = 24;
        RDprint.TamanhoQteColunas = 82;
        RDprint.FonteTamanhoPadrao = TFonteTamanho::S12cpp;
        RDprint.Acentuacao = TAcentuacao::Transliterate;
        RDprint.PortaComunicacao = "LPT1";
        setPortTargets({{"LPT1", "cups:Matricial"}});
    }
    ~Printer() { setPortTargets({}); }
};

TEST(TextPrinter, AConfirmedReportIsSentWithItsSettingsAndPages)
{
    // Declared before the printer, so it is destroyed after it and the runner stays in place for
    // the printer's whole life.
    SetupAnswers setup({true});
    Printer p;
    p.RDprint.Abrir();
    p.RDprint.ImpF(2, 67, "31/12/2026", negrito | comp12);
    p.RDprint.Novapagina();
    // Line comes first, then column, both counted from 1, and the text falls on the second page
    // because Novapagina() came before it.
    p.RDprint.Imp(12, 2, QString::fromUtf8("PROTESTAR 05 DIAS APÓS O VENCIMENTO"));
    EXPECT_EQ(p.RDprint.PaginaAtual(), 2);
    EXPECT_TRUE(p.RDprint.Setup());
    p.RDprint.Fechar();
    EXPECT_FALSE(p.RDprint.Aberto());

    ASSERT_EQ(p.recording->documents().size(), 1u);
    const RecordedDocument &d = p.recording->last();
    EXPECT_EQ(d.outcome, Outcome::Sent);
    EXPECT_TRUE(d.setupShown);
    EXPECT_TRUE(d.setupConfirmed);
    EXPECT_EQ(d.settings.lines, 24);
    EXPECT_EQ(d.settings.columns, 82);
    EXPECT_EQ(d.settings.pitch, TFonteTamanho::S12cpp);
    EXPECT_EQ(d.settings.target, "cups:Matricial");
    ASSERT_EQ(d.pages.size(), 2u);
    EXPECT_EQ(d.grid(1)[11], " PROTESTAR 05 DIAS APOS O VENCIMENTO");
    ASSERT_EQ(setup.asked.size(), 1u);
    EXPECT_EQ(setup.asked[0].port, "LPT1");
    EXPECT_EQ(setup.asked[0].target, "cups:Matricial");
}

TEST(TextPrinter, ClosingAfterACancelledSetupPrintsNothing)
{
    SetupAnswers setup({false});
    Printer p;
    p.RDprint.Abrir();
    p.RDprint.Imp(1, 1, "X");
    EXPECT_FALSE(p.RDprint.Setup());
    // Fechar() does not raise after a cancelled set-up: it closes the report, which is recorded as
    // discarded instead of sent.
    p.RDprint.Fechar();
    EXPECT_FALSE(p.RDprint.Aberto());
    EXPECT_EQ(p.recording->count(Outcome::Sent), 0);
    EXPECT_EQ(p.recording->count(Outcome::Discarded), 1);
    EXPECT_FALSE(p.recording->last().setupConfirmed);
}

TEST(TextPrinter, OpeningAnOpenReportIsAnError)
{
    Printer p;
    p.RDprint.Abrir();
    // The refused second Abrir() leaves the first report open, and the single discarded document
    // below is that first one.
    EXPECT_THROW(p.RDprint.Abrir(), ETextPrinterError);
    EXPECT_TRUE(p.RDprint.Aberto());
    p.RDprint.Descartar();
    EXPECT_FALSE(p.RDprint.Aberto());
    EXPECT_EQ(p.recording->count(Outcome::Discarded), 1);
    p.RDprint.Descartar();  // nothing open: nothing happens
    EXPECT_EQ(p.recording->documents().size(), 1u);
    // With nothing open, Descartar() is harmless, but Imp() and Fechar() raise.
    EXPECT_THROW(p.RDprint.Imp(1, 1, "X"), ETextPrinterError);
    EXPECT_THROW(p.RDprint.Fechar(), ETextPrinterError);
}

TEST(TextPrinter, AFailingHandOverLeavesThePrinterClosedAndRaises)
{
    SetupAnswers setup({true});
    // The recording passes the document on to the failing output, notes the message as the failure
    // and lets the exception through to Fechar().
    auto recording = std::make_shared<RecordingOutput>(std::make_shared<FailingOutput>());
    TTextPrinter RDprint(recording);
    RDprint.Abrir();
    RDprint.Imp(1, 1, "X");
    RDprint.Setup();
    EXPECT_THROW(RDprint.Fechar(), std::runtime_error);
    EXPECT_FALSE(RDprint.Aberto());
    EXPECT_EQ(recording->last().outcome, Outcome::Failed);
    EXPECT_EQ(recording->last().failure, "porta fora do ar");
}

TEST(TextPrinter, TheSetupsTargetAndCopiesHoldForThisAndLaterReports)
{
    // One yes for each of the two reports; the same target and copies are given both times.
    SetupAnswers setup({true, true});
    setup.target = "pasta:/tmp/formularios";
    setup.copies = 3;
    Printer p;
    p.RDprint.Abrir();
    p.RDprint.Imp(1, 1, "X");
    p.RDprint.Setup();
    p.RDprint.Fechar();
    EXPECT_EQ(p.recording->last().settings.target, "pasta:/tmp/formularios");
    EXPECT_EQ(p.recording->last().settings.copies, 3);
    p.RDprint.Abrir();
    p.RDprint.Setup();
    p.RDprint.Fechar();
    // The second question must already offer what the first answer set. Since asked is copied
    // before the answer is applied, these values come from the printer and not from the script.
    EXPECT_EQ(setup.asked[1].target, "pasta:/tmp/formularios");
    EXPECT_EQ(setup.asked[1].copies, 3);
}

TEST(TextPrinter, ABadPageSizeIsRefusedWhenOpening)
{
    Printer p;
    p.RDprint.TamanhoQteLinhas = 0;
    EXPECT_THROW(p.RDprint.Abrir(), ETextPrinterError);
    p.RDprint.TamanhoQteLinhas = 128;  // more lines than a form length can say
    EXPECT_THROW(p.RDprint.Abrir(), ETextPrinterError);
    // Checked after both refusals, so neither attempt may leave a report half open.
    EXPECT_FALSE(p.RDprint.Aberto());
}

TEST(TextPrinter, UnattendedRunsAnswerTheSetupWithoutShowingIt)
{
    Printer p;
    // The flag holds for the whole program and is put back below. The checks in between are
    // EXPECTs, which carry on after a failure, so the reset is still reached.
    vcl::setUnattended(true);
    p.RDprint.Abrir();
    EXPECT_TRUE(p.RDprint.Setup());
    p.RDprint.Fechar();
    vcl::setUnattended(false);
    EXPECT_EQ(p.recording->count(Outcome::Sent), 1);
}

TEST(SetupDialog, KeysSetTargetAndCopies)
{
    TextPrinterSetupDialog dialog(SetupChoice{"LPT1", "cups:Matricial", 1});
    dialog.show();
    // The box already holds cups:Matricial; selecting it makes the typed keys replace the text
    // instead of adding to it.
    dialog.targetEdit()->selectAll();
    QTest::keyClicks(dialog.targetEdit(), "dispositivo:/dev/usb/lp0");
    dialog.copiesEdit()->selectAll();
    QTest::keyClicks(dialog.copiesEdit(), "2");
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.choice().target, "dispositivo:/dev/usb/lp0");
    EXPECT_EQ(dialog.choice().copies, 2);
}

TEST(SetupDialog, AnUnknownTargetIsToldAndTheDialogStays)
{
    vcl::Answerer answerer;
    TextPrinterSetupDialog dialog(SetupChoice{"LPT1", "cups:Matricial", 1});
    dialog.show();
    dialog.targetEdit()->selectAll();
    // A port name is no target: it has none of the three prefixes the message lists.
    QTest::keyClicks(dialog.targetEdit(), "LPT1:");
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    ASSERT_EQ(answerer.count(), 1);
    EXPECT_EQ(answerer.last().text, "Destino inválido. Informe cups:FILA, dispositivo:CAMINHO ou pasta:PASTA.");
    EXPECT_TRUE(dialog.isVisible());
    // The refused OK left the dialog open without a result, so Cancel is what ends it.
    QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

} // namespace

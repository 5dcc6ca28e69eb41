// The Teldravo duplicatas: a company's and a person's forms against the placement table,
// the special conditions asked once a screen, the conditional lines, the amount in words
// with its asterisks, and what stays printed and marked when a title cannot be printed.

#include "src/printing/duplicata_teldravo.h"
#include "tests/printing/invoice_fixture.h"

#include "src/common/convert_error.h"

#include "platform/textprinter/raw_sender.h"
#include "platform/vcl/answerer.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace quira::printing;
using namespace quira::printing::test;
using textprinter::comp12;
using textprinter::comp17;
using Outcome = textprinter::RecordedDocument::Outcome;

namespace {

QString stars(int n) { return QString(n, '*'); }

// Each test gets a fresh screen, an answerer for the questions and messages, and a recording in
// place of the printer's real output. Titles are printed one document each, so document numbers
// count the chosen titles from zero.
struct Teldravo : ::testing::Test {
    InvoiceFixture f;
    vcl::Answerer answerer;
    // Shared with the printer, so the documents can still be read here after a job is closed.
    std::shared_ptr<textprinter::RecordingOutput> recording = std::make_shared<textprinter::RecordingOutput>();

    Teldravo() { f.screen.printer().setOutput(recording); }
    // Looks at the first page of a document. A document or page that was not printed throws and
    // fails the test instead of reading past the end.
    std::vector<Item> items(int document) const { return itemsOf(recording->documents().at(size_t(document)).pages.at(0)); }
    // Keeps the items in the order they were placed, which the comparisons rely on.
    std::vector<Item> itemsOnLine(int document, int line) const
    {
        std::vector<Item> found;
        for (const Item &i : items(document))
            if (i.line == line)
                found.push_back(i);
        return found;
    }
    // The texts of a line right of the observations.
    std::vector<Item> rightOnLine(int document, int line) const
    {
        std::vector<Item> found;
        for (const Item &i : itemsOnLine(document, line))
            if (i.column >= 36)
                found.push_back(i);
        return found;
    }
    // Types an answer just when the form is still going to ask. Once the conditions are given, the
    // argument has no effect and no unused answer is left waiting.
    void print(const QString &conditions = "2,00%")
    {
        if (!f.form.CondicoesEspeciaisInformadas)
            answerer.type(conditions);
        ImpressaoDuplicataTeldravo(f.form);
    }
};

// The line that the default answer of print(), "2,00%", turns into.
const QString kConditions = "APOS VCTO COBRAR COMIS.DE PERMANEN.DE 2,00% AO MES";

TEST_F(Teldravo, ACompanysAndAPersonsFormsFollowThePlacementTable)
{
    SetupAnswers setup;
    f.choose(1);
    print();
    ASSERT_EQ(recording->documents().size(), 4u);  // one report a title, each with its set-up
    // The set-up is asked for each title, not once for the whole romaneio.
    EXPECT_EQ(setup.asked, 4);

    const std::vector<Item> company = {
        {7, 56, "01 DE DEZEMBRO DE 2026"},
        {9, 7, "DEZEMBRO"},
        {9, 22, "2026"},
        {11, 29, "123-1", comp17},
        {11, 38, "R$"},
        {11, 41, "  1.500,00"},
        {11, 53, "123-1", comp17},
        {11, 62, "31/12/2026", comp12},
        {13, 36, "R$ 50 REF. ACORDO COMERCIAL", comp17},
        {14, 38, kConditions, comp17},
        {15, 39, "Agropecuaria Boa Vista Ltda"},
        {16, 39, "Rua das Palmeiras 120"},
        {17, 39, "Londrina"},
        {17, 66, "86010-000", comp17},
        {17, 77, "PR ", comp17},
        {18, 39, "Avenida Higienopolis 1500 - CEP.86015-010 - Londrina-PR", comp17},
        {19, 39, "Jardim Higienopolis", comp17},
        {20, 39, "45.738.192/0001-76", comp17},
        {20, 66, "9012345678", comp17},
        {22, 38, "UM MIL E QUINHENTOS REAIS " + stars(17)},
        {23, 38, stars(43)},
        {24, 38, stars(43)},
        {31, 29, "02"},
        {32, 29, "DUPLICATA MERCANTIL"},
        {33, 29, "REPRESENTANTE.: 10 - Carlos Andrade"},
        {13, 2, "NF"}, {13, 5, "101"}, {13, 13, "1/3"}, {13, 17, "    500,00"},
        {14, 2, "NF"}, {14, 5, "102"}, {14, 13, "2/3"}, {14, 17, "    500,00"},
        {15, 2, "NF"}, {15, 5, "103"}, {15, 13, "3/3"}, {15, 17, "    500,00"},
    };
    // The order counts too: the observations come last although they stand higher on the page.
    // Their three amounts of 500,00 add up to the title's 1.500,00. The words take 26 characters
    // with the closing blank, and 17 asterisks fill the line to 43.
    EXPECT_EQ(items(0), company);

    // The person's title came from a sale delivered to a rural property: its address.
    const std::vector<Item> person = {
        {7, 56, "01 DE DEZEMBRO DE 2026"},
        {9, 7, "DEZEMBRO"},
        {9, 22, "2026"},
        {11, 29, "124-1", comp17},
        {11, 38, "R$"},
        {11, 41, "    617,25"},
        {11, 53, "124-1", comp17},
        {11, 62, "15/01/2027", comp12},
        {14, 38, kConditions, comp17},
        {15, 39, "Joao da Silva Pereira"},
        {16, 39, "Estrada do Limoeiro, km 12"},
        {17, 39, "Tamarana"},
        {17, 66, "86125-000", comp17},
        {17, 77, "PR ", comp17},
        {18, 39, " ", comp17},
        {19, 39, "Vila Nova", comp17},
        {20, 39, "386.104.227-47", comp17},
        {20, 66, "123.456.789-0", comp17},
        {22, 38, "SEISCENTOS E DEZESSETE REAIS E VINTE E CINC"},
        {23, 38, "O CENTAVOS " + stars(32)},
        {24, 38, stars(43)},
        {31, 29, "05"},
        {32, 29, "DUPLICATA RURAL"},
        {33, 29, "REPRESENTANTE.: 10 - Carlos Andrade"},
    };
    // Document 2 is title 124-1. Its words are cut at 43 characters even inside CINCO; the rest,
    // "O CENTAVOS " with 11 characters, is filled up with 32 asterisks.
    EXPECT_EQ(items(2), person);
    for (int t : {1, 2, 3, 4})
        EXPECT_EQ(f.duplicataState(t), "I") << t;
    EXPECT_EQ(recording->count(Outcome::Sent), 4);
    EXPECT_FALSE(f.screen.printer().Aberto());
}

TEST_F(Teldravo, WithoutARuralPropertyTheCustomersAddressPrintsAndADueDateEqualToTheIssueIsCApresen)
{
    SetupAnswers setup;
    // Title 124-2, document 1 here, falls due on 01/12/2026, its day of issue, so the due date
    // gives way to "C/Apresen.".
    f.choose(1, {124});
    print();
    ASSERT_EQ(recording->documents().size(), 2u);
    const std::vector<Item> expected17 = {{17, 39, "Cambe"}, {17, 66, "86181-000", comp17}, {17, 77, "PR ", comp17}};
    EXPECT_EQ(itemsOnLine(1, 16), (std::vector<Item>{{16, 39, "Rua Sao Jorge 45"}}));
    EXPECT_EQ(itemsOnLine(1, 17), expected17);
    EXPECT_EQ(itemsOnLine(1, 20), (std::vector<Item>{{20, 39, "386.104.227-47", comp17}, {20, 66, "ISENTO", comp17}}));
    EXPECT_EQ(itemsOnLine(1, 11).back(), (Item{11, 62, "C/Apresen.", comp12}));
    // Without a representative the label is printed all the same, with nothing after it.
    EXPECT_EQ(itemsOnLine(1, 33), (std::vector<Item>{{33, 29, "REPRESENTANTE.: "}}));
}

TEST_F(Teldravo, TheConditionsAreAskedOnceAScreenAndABlankAnswerLeavesTheirLineEmpty)
{
    SetupAnswers setup;
    f.choose(1, {123});
    print("   ");
    const auto perguntas = [this] {
        // Counts the input boxes alone, because the answerer also records the message shown after
        // printing.
        return std::count_if(answerer.boxes().begin(), answerer.boxes().end(), [](const vcl::RecordedBox &b) { return b.isInput; });
    };
    ASSERT_EQ(perguntas(), 1);
    const vcl::RecordedBox &pergunta = answerer.boxes().front();
    EXPECT_TRUE(pergunta.isInput);
    EXPECT_EQ(pergunta.caption, "Condições Especiais");
    EXPECT_EQ(pergunta.text, "");
    // The proposal that stands in the box before the clerk types.
    EXPECT_EQ(pergunta.value, "5,00%");
    // The blank answer counted as given, so this call types nothing and its two documents have no
    // conditions either.
    print();
    EXPECT_EQ(perguntas(), 1);  // not asked again
    ASSERT_EQ(recording->documents().size(), 4u);
    for (int d = 0; d < 4; ++d)
        EXPECT_TRUE(rightOnLine(d, 14).empty()) << d;
}

// Once the set-ups were answered the clerk reads which duplicatas went to the printer
// and where: the ones whose set-up was cancelled are not among them.
TEST_F(Teldravo, AfterPrintingTheClerkIsToldWhichDuplicatasWentWhere)
{
    // One answer per set-up, in the order of the titles: the second one, for 123-2, is cancelled.
    SetupAnswers setup({true, false, true, true});
    f.choose(1);
    print();
    // The cancelled title is recorded as a document as well, so there are four documents but three
    // titles in the message.
    ASSERT_EQ(recording->documents().size(), 4u);
    EXPECT_EQ(answerer.last().text, QString::fromUtf8("3 duplicatas impressas (títulos 123-1, 124-1 e 124-2) na pasta %1.")
                                        .arg(f.spoolFolder()));
    EXPECT_EQ(answerer.last().type, vcl::MsgType::Information);
    EXPECT_EQ(f.duplicataState(2), "G");
}

TEST_F(Teldravo, ACancelledQuestionTakesTheProposal)
{
    SetupAnswers setup;
    f.choose(1, {123});
    answerer.cancelInput();
    // Called directly, since print() would type an answer after the cancelled one.
    ImpressaoDuplicataTeldravo(f.form);
    EXPECT_EQ(f.form.CondicoesEspeciais, "APOS VCTO COBRAR COMIS.DE PERMANEN.DE 5,00% AO MES");
    EXPECT_EQ(rightOnLine(0, 14), (std::vector<Item>{{14, 38, f.form.CondicoesEspeciais, comp17}}));
}

TEST_F(Teldravo, AnAbatementIsPrintedAloneAndADiscountWithItsDate)
{
    SetupAnswers setup;
    // Title 1 already has an abatement of 50, so it now carries both.
    f.db.host.exec("update QUIRA_FIN.TITULO_RECEBER set DESCONTO = 10, DATA_DESCONTO = DATA_VENCIMENTO"
                   " where SEQUENCIAL_TITULO_RECEBER = 1");
    f.choose(1, {123});
    print();
    // The abatement wins and the discount of 10 with its date is left out. Title 2 has just a
    // discount, 15, printed with the date it holds until.
    EXPECT_EQ(rightOnLine(0, 13), (std::vector<Item>{{13, 36, "R$ 50 REF. ACORDO COMERCIAL", comp17}}));
    EXPECT_EQ(itemsOnLine(1, 13), (std::vector<Item>{{13, 38, "15"}, {13, 60, "25/01/2027"}}));
}

TEST_F(Teldravo, AZeroAmountPrintsThreeLinesOfAsterisks)
{
    SetupAnswers setup;
    f.db.host.exec("update QUIRA_FIN.TITULO_RECEBER set VALOR = 0 where SEQUENCIAL_TITULO_RECEBER = 2");
    f.choose(1, {123});
    print();
    // With no words to print, the filling alone makes up the three lines of 43.
    for (int line : {22, 23, 24})
        EXPECT_EQ(itemsOnLine(1, line), (std::vector<Item>{{line, 38, stars(43)}}));
}

TEST_F(Teldravo, ObservationsKeepLeftOfTheTextsFromColumn36)
{
    SetupAnswers setup;
    f.choose(1, {123});
    print();
    const textprinter::TextPage &page = recording->documents().at(0).pages.at(0);
    int observations = 0;
    for (const textprinter::PlacedText &i : page.items) {
        // The lines where the observations and the form's own texts stand side by side.
        if (i.line < 13 || i.line > 15)
            continue;
        EXPECT_TRUE(i.overlaps.empty()) << i.line << " " << i.column << " " << i.text.toStdString();
        if (i.column < 36) {
            ++observations;
            // Columns count from one, so column 36 starts after 35 characters: 35 / 10 = 3.5
            // inches.
            EXPECT_LE(i.endInches(), 3.5) << i.text.toStdString();  // column 36 at 10 cpi
        }
    }
    // Three lines of four items each. The count keeps the loop from passing on a page without
    // observations.
    EXPECT_EQ(observations, 12);
}

TEST_F(Teldravo, ACancelledSetupLeavesItsTitleGenerated)
{
    SetupAnswers setup({true, false, true, true});
    f.choose(1);
    print();
    EXPECT_EQ(f.duplicataState(1), "I");
    EXPECT_EQ(f.duplicataState(2), "G");
    // A cancelled set-up skips its own title and the call goes on with the next, unlike the errors
    // in the tests below.
    EXPECT_EQ(f.duplicataState(3), "I");
    EXPECT_EQ(recording->documents().at(1).outcome, Outcome::Discarded);
    EXPECT_EQ(recording->count(Outcome::Sent), 3);
}

TEST_F(Teldravo, ACustomerWithoutCpfOrCnpjEndsTheCallAndEarlierTitlesStayPrinted)
{
    SetupAnswers setup;
    // Customer 200 is the one of nota 124, so the call fails at the third of the four titles.
    f.db.host.exec("update QUIRA_FIN.CLIENTE set CGC = ' - ' where CODIGO_CLIENTE = 200");
    f.choose(1);
    try {
        print();
        FAIL() << "no error";
    } catch (const std::exception &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), "Cliente sem CPF/CNPJ: duplicata 124-1 não impressa.");
    }
    // Marks are set title by title, right after each is sent. The two titles before the error keep
    // theirs, and the fourth is not reached.
    EXPECT_EQ(f.duplicataState(1), "I");
    EXPECT_EQ(f.duplicataState(2), "I");
    EXPECT_EQ(f.duplicataState(3), "G");
    EXPECT_EQ(f.duplicataState(4), "G");
    // The error must not leave a job open; the document begun for 124-1 is thrown away.
    EXPECT_FALSE(f.screen.printer().Aberto());
    EXPECT_EQ(recording->last().outcome, Outcome::Discarded);
}

TEST_F(Teldravo, WordsTooLongForTheFormEndTheCall)
{
    SetupAnswers setup;
    // 132 characters of words: three lines of 43 would cut them.
    f.db.host.exec("update QUIRA_FIN.TITULO_RECEBER set VALOR = 54454454.77 where SEQUENCIAL_TITULO_RECEBER = 2");
    f.choose(1, {123});
    try {
        print();
        FAIL() << "no error";
    } catch (const std::exception &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), "Valor por extenso da duplicata 123-2 não cabe no formulário.");
    }
    EXPECT_EQ(f.duplicataState(1), "I");
    EXPECT_EQ(f.duplicataState(2), "G");
    EXPECT_FALSE(f.screen.printer().Aberto());
}

TEST_F(Teldravo, AFailedHandOverLeavesTheTitleGeneratedAndEndsTheCall)
{
    SetupAnswers setup;
    // Takes the recording's place, so the job really goes to the port, whose target does not
    // exist.
    f.screen.printer().setOutput(std::make_shared<textprinter::RawOutput>());
    textprinter::setPortTargets({{"LPT1", "dispositivo:/nao/existe/lp0"}});
    f.choose(1, {123});
    EXPECT_THROW(print(), textprinter::RawSendError);
    EXPECT_EQ(f.duplicataState(1), "G");
    // The second title is not tried once the first has failed.
    EXPECT_EQ(f.duplicataState(2), "G");
    EXPECT_FALSE(f.screen.printer().Aberto());
}

// Both functions return the masked text and also write it back into their argument, so each case
// checks the two results.
TEST(TeldravoMasks, DigitsReadAsANumberAndWrittenInTheForm)
{
    const struct {
        const char *texto;
        bool cnpj;
        const char *masked;
    } cases[] = {
        {"11222333000181", true, "11.222.333/0001-81"},
        {"11.222.333/0001-81", true, "11.222.333/0001-81"},
        {"191", true, "00.000.000/0001-91"},
        {"123456789", false, "001.234.567-89"},
        {"123.456.789-09", false, "123.456.789-09"},
        {"00012345678909", false, "123.456.789-09"},  // leading zeros are not digits of the number
    };
    for (const auto &c : cases) {
        // A fresh copy for each case, because the call changes it.
        QString texto = c.texto;
        // The digits are filled with zeros on the left up to the mask's length: "191" becomes 14
        // digits for a CNPJ, "123456789" becomes 00123456789, 11 digits, for a CPF. Points and
        // dashes already in the text are dropped first.
        const QString masked = c.cnpj ? MascaraCNPJ(texto) : MascaraCPF(texto);
        EXPECT_EQ(masked, c.masked) << c.texto;
        EXPECT_EQ(texto, c.masked) << c.texto;
    }
    QString none = " - ";
    // Without a digit there is no number to read, so the text is refused instead of being masked
    // as zeros.
    EXPECT_THROW(MascaraCPF(none), quira::common::EConvertError);
}

} // namespace

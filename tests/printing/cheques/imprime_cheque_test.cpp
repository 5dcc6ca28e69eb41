// The print run on the recording back end: where each item of each cheque lands, pages
// and lines per inch by the bank's form, the words' layout by the movement's company, the
// numbers and payees the movements get, and the demo forms holding every demo cheque.

#include "tests/printing/cheques/cheque_fixture.h"

#include "platform/textprinter/text_document.h"
#include "platform/vcl/num_edit.h"

#include <gmock/gmock.h>

namespace imprime_cheque_test {

using namespace quira::printing;
using namespace quira::printing::test;
using textprinter::TLinhasPorPolegada;

namespace {

// Stores cheque movements in the test database, prints them through the cheque screen and checks
// what the recording printer kept. A test inserts its movements, chooses the account, sets the
// first and last cheque number and then calls Imprime_Cheque; the finished document is read from
// the shared recording, where last() is the latest run. Items compare as line, column and text,
// both positions counted from 1, and each cheque gives six of them in a fixed order. The final
// test drives the demo screen instead, where the data is already present.
class ImprimeCheque : public ChequeFixture {};

QString st(int n) { return QString(n, u'*'); }

// Five cheques on a form of three give pages of three and two, so 18 and 12 items. The run is one
// document, not one per page.
TEST_F(ImprimeCheque, ThreeSideBySideThenANewPage)
{
    for (int i = 1; i <= 5; ++i)
        cheque({i, kTresPorFolha.chave, QStringLiteral("Fornecedor %1").arg(i), 10.0 * i});
    escolhe(kTresPorFolha);
    numeracao(1, 5);
    tela().Imprime_Cheque();
    ASSERT_EQ(recording->documents().size(), 1u);
    const auto &d = recording->last();
    EXPECT_EQ(d.outcome, textprinter::RecordedDocument::Outcome::Sent);
    EXPECT_EQ(d.settings.columns, 3 * 70);
    EXPECT_EQ(d.settings.lines, 24);
    // Item n belongs to cheque n / 6 of the page and is its item n % 6. The amount stands at
    // column 50 for the first cheque, 50 + 70 = 120 for the second and 190 for the third. Index 16
    // is therefore item 4 of the third cheque, the place and date, at 30 + 140 = 170.
    ASSERT_EQ(d.pages.size(), 2u);
    // Each cheque's six items, the k-th of a page shifted by k widths of 70 columns.
    const std::vector<Item> primeira = itemsOf(d.pages[0]);
    ASSERT_EQ(primeira.size(), 18u);
    ASSERT_EQ(itemsOf(d.pages[1]).size(), 12u);
    const struct {
        int item;
        Item esperado;
    } casos[] = {
        {0, {2, 50, "(10,00)"}},
        {3, {8, 4, "Fornecedor 1" + st(43)}},
        {4, {10, 30, "Sao Paulo, 05    Marco"}},
        {5, {10, 62, "2024"}},
        {6, {2, 120, "(20,00)"}},
        {7, {4, 80, "(VINTE REAIS" + st(42) + ")"}},
        {8, {6, 72, "(" + st(54) + ")"}},
        {12, {2, 190, "(30,00)"}},
        {16, {10, 170, "Sao Paulo, 05    Marco"}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(primeira.at(size_t(c.item)), c.esperado) << c.item;
    // The fourth cheque opens the second page at the unshifted column again, and the fifth follows
    // 70 columns on.
    EXPECT_EQ(itemsOf(d.pages[1]).at(0), (Item{2, 50, "(40,00)"}));
    EXPECT_EQ(itemsOf(d.pages[1]).at(6), (Item{2, 120, "(50,00)"}));
    EXPECT_TRUE(d.overflows().empty());
}

TEST_F(ImprimeCheque, OneAPageStartsEachCheque)
{
    for (int i = 1; i <= 3; ++i)
        cheque({i, kItau.chave, QStringLiteral("Fornecedor %1").arg(i)});
    escolhe(kItau);
    numeracao(42, 44);
    tela().Imprime_Cheque();
    const auto &d = recording->last();
    ASSERT_EQ(d.pages.size(), 3u);
    for (int p = 0; p < 3; ++p) {
        ASSERT_EQ(d.pages[size_t(p)].items.size(), 6u) << p;
        EXPECT_EQ(itemsOf(d.pages[size_t(p)]).at(3), (Item{8, 6, QStringLiteral("Fornecedor %1").arg(p + 1) + st(43)})) << p;
    }
}

// The line count changes with the pitch while the form's height stays the same: 32 lines at eight
// per inch and 24 at six are both four inches.
TEST_F(ImprimeCheque, LinesPerInchFollowTheBankRow)
{
    const struct {
        Conta conta;
        TLinhasPorPolegada lpp;
        int linhas, colunas;
    } casos[] = {
        {kBradesco, TLinhasPorPolegada::Oito, 32, 160},    // IMPRESSAO_OITAVOS 1
        {kItau, TLinhasPorPolegada::Seis, 24, 80},         // 0
        {kTresPorFolha, TLinhasPorPolegada::Seis, 24, 210},  // empty
    };
    // All three accounts get their cheque before the first run, so each run must also pick only
    // the chosen account's. The three-up form keeps its full 210 columns even with one cheque on
    // it.
    int chave = 1;
    for (const auto &c : casos)
        cheque({chave++, c.conta.chave});
    for (const auto &c : casos) {
        escolhe(c.conta);
        numeracao(1, 1);
        tela().Imprime_Cheque();
        EXPECT_EQ(recording->last().settings.lpp, c.lpp) << c.conta.banco;
        EXPECT_EQ(recording->last().settings.lines, c.linhas) << c.conta.banco;
        EXPECT_EQ(recording->last().settings.columns, c.colunas) << c.conta.banco;
    }
}

// The payee is padded to 55 characters: 40 letters take 15 asterisks, and an empty name becomes 55
// of them. The comparison ignores page order because the place of an empty name in the sort
// depends on the database.
TEST_F(ImprimeCheque, PayeesAreFilledWithAsterisksTo55)
{
    cheque({1, kItau.chave, QString(40, u'N')});
    cheque({2, kItau.chave, QString()});
    escolhe(kItau);
    numeracao(1, 2);
    tela().Imprime_Cheque();
    const auto &d = recording->last();
    // An empty payee sorts first on one engine and last on the other, as on Oracle.
    ASSERT_EQ(d.pages.size(), 2u);
    EXPECT_THAT((std::vector<Item>{itemsOf(d.pages.at(0)).at(3), itemsOf(d.pages.at(1)).at(3)}),
                ::testing::UnorderedElementsAre(Item{8, 6, st(55)}, Item{8, 6, QString(40, u'N') + st(15)}));
}

// The setting is looked up by the company of each movement, so one run can mix layouts. With the
// setting at 1 the amount in figures goes before the words on the same line, which pushes the
// words right and cuts them earlier. A company with no parameters prints like a 0.
TEST_F(ImprimeCheque, TheMovementsCompanyChoosesTheLayoutOfTheWords)
{
    const struct {
        int empresa;
        QString linha1;
    } casos[] = {
        {1, "(UM MIL, DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E "},  // IMPRIMIR_VALOR_EXTENSO 0
        {2, "(1.234,56)(UM MIL, DUZENTOS E TRINTA E QUATRO REAIS E C"},    // 1
        {3, "(UM MIL, DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E "},  // no finance parameters
    };
    for (const auto &c : casos)
        cheque({c.empresa, kItau.chave, QStringLiteral("Empresa %1").arg(c.empresa), 1234.56, QDate(2024, 3, 5), c.empresa});
    escolhe(kItau);
    numeracao(1, 3);
    tela().Imprime_Cheque();
    // The payees "Empresa 1" to "Empresa 3" sort in company order, which is why company n is found
    // on page n - 1.
    for (const auto &c : casos)
        EXPECT_EQ(itemsOf(recording->last().pages.at(size_t(c.empresa - 1))).at(1), (Item{4, 14, c.linha1})) << c.empresa;
}

// Numbers follow the payee order of the list, not the movement keys: Alfa, movement 12, takes 500
// and Beta, movement 11, takes 501. The screen is left holding 502, the next number to use.
TEST_F(ImprimeCheque, TheMovementsGetTheRunningNumbersAndTheirPayees)
{
    cheque({11, kItau.chave, QStringLiteral("Beta Ltda")});
    cheque({12, kItau.chave, QStringLiteral("Alfa Ltda")});
    escolhe(kItau);
    // The payee corrected in the list is the one printed and written back.
    tela().TB_Work_Cheque.Locate(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO"), 11);
    tela().TB_Work_Cheque.Edit();
    tela().TB_Work_Cheque.FieldByName(QStringLiteral("NOMINAL"))->SetAsString(QStringLiteral("Beta Comércio Ltda"));
    tela().TB_Work_Cheque.Post();
    // Posting the edit changes the work list alone; the movement keeps its old payee until the
    // cheque is printed.
    EXPECT_EQ(nominal(11), "Beta Ltda");
    numeracao(500, 501);
    tela().Imprime_Cheque();
    EXPECT_EQ(documento(12), "500");
    EXPECT_EQ(nominal(12), "Alfa Ltda");
    EXPECT_EQ(documento(11), "501");
    EXPECT_EQ(nominal(11), QStringLiteral("Beta Comércio Ltda"));
    EXPECT_EQ(tela().NumeroCheque, 502);
}

TEST_F(ImprimeCheque, PlaceAndDateAtTheirPositions)
{
    cheque({1, kItau.chave, QStringLiteral("Fornecedor"), 100, QDate(2024, 3, 5)});
    escolhe(kItau);
    numeracao(1, 1);
    tela().Imprime_Cheque();
    const std::vector<Item> itens = itemsOf(recording->last().pages.at(0));
    EXPECT_EQ(itens.at(4), (Item{10, 36, "Sao Paulo, 05    Marco"}));  // "São Paulo, 05    Março", folded
    EXPECT_EQ(itens.at(5), (Item{10, 70, "2024"}));
    EXPECT_EQ(recording->last().grid(0).at(9).mid(35), "Sao Paulo, 05    Marco            2024");
}

// Place, day and month share the 34 columns before the year. The full city with "Dezembro" would
// need 36, so its first names shrink to initials; with "Marco" it needs 33 and stays whole. The
// shortened city with "Fevereiro" takes exactly 34 and touches the year without overlapping it.
TEST_F(ImprimeCheque, ALongCityLeavesTheDateTheMonthAndTheYearWhole)
{
    db.exec("UPDATE QUIRA_FIS.EMPRESA SET CIDADE = 'São José dos Pinhais' WHERE CODIGO_EMPRESA = 1");
    const struct {
        QDate data;
        const char *linha;
    } casos[] = {
        {{2026, 12, 14}, "S. J. dos Pinhais, 14    Dezembro 2026"},
        {{2026, 2, 14}, "S. J. dos Pinhais, 14    Fevereiro2026"},
        {{2026, 3, 14}, "Sao Jose dos Pinhais, 14    Marco 2026"},
    };
    for (const auto &c : casos) {
        // Each case starts without the previous movement and screen, so page 0 holds the cheque of
        // its own date.
        db.exec("DELETE FROM QUIRA_FIN.MOVIMENTO_BANCARIO");
        m_tela.reset();
        cheque({1, kItau.chave, QStringLiteral("Fornecedor"), 100, c.data});
        escolhe(kItau);
        numeracao(1, 1);
        tela().Imprime_Cheque();
        const auto &pagina = recording->last().pages.at(0);
        EXPECT_EQ(recording->last().grid(0).at(9).mid(35), QLatin1String(c.linha)) << c.linha;
        for (const auto &item : pagina.items)
            EXPECT_TRUE(item.overlaps.empty()) << item.text.toStdString();
        EXPECT_TRUE(recording->last().overflows().empty());
    }
}

// An empty list ends the run before the printer setup is asked for, so no blank document is begun.
TEST_F(ImprimeCheque, NothingListedOpensNoDocument)
{
    escolhe(kItau);
    numeracao(1, 10);
    tela().Imprime_Cheque();
    EXPECT_TRUE(recording->documents().empty());
    EXPECT_EQ(setup->asked, 0);
}

// Every demo cheque on its bank's demo form: nothing runs off the page.
TEST(ImprimeChequeDemo, TheDemoFormsHoldEveryDemoCheque)
{
    TelaDemo demo;
    const struct {
        int banco;
        const char *agencia;
        qint64 conta;
        size_t cheques, paginas;
    } contas[] = {{341, "0350", 12345, 7, 7}, {237, "4567", 67890, 5, 3}};
    // Bank 341 prints one cheque to a page, 7 on 7. Five cheques of bank 237 on 3 pages mean two
    // side by side, with the last page half filled.
    for (const auto &c : contas) {
        const auto &d = demo.imprime(c.banco, 100);
        EXPECT_EQ(demo.tela.Edit1->text(), c.agencia);
        EXPECT_EQ(qint64(demo.tela.NumEdit_Conta->Value()), c.conta);
        // Six items for each cheque over all pages shows that none was dropped or printed twice.
        size_t itens = 0;
        for (const auto &pagina : d.pages)
            itens += pagina.items.size();
        EXPECT_EQ(itens, 6 * c.cheques) << c.banco;
        EXPECT_EQ(d.pages.size(), c.paginas) << c.banco;
        EXPECT_TRUE(d.overflows().empty()) << c.banco;
    }
    // Nothing refused: the only boxes tell what each run printed.
    ASSERT_EQ(demo.answerer.count(), 2);
    EXPECT_TRUE(demo.answerer.boxes()[0].text.startsWith("7 cheques impressos (")) << demo.answerer.boxes()[0].text.toStdString();
    EXPECT_TRUE(demo.answerer.boxes()[1].text.startsWith("5 cheques impressos (")) << demo.answerer.boxes()[1].text.toStdString();
}

} // namespace

} // namespace imprime_cheque_test

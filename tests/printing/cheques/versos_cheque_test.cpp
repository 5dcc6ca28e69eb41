// The backs through the screen's "&Verso" button, on the recording back end.

#include "tests/printing/cheques/cheque_fixture.h"
#include "tests/printing/cheques/tela_input.h"

using namespace quira::printing;
using namespace quira::printing::test;
using textprinter::RecordedDocument;

namespace {

// Backs are printed by clicking the screen's own button, and what the recorder received is
// flattened into page, line, column and text, so a test compares a whole layout at once. A test
// first sets up its cheques and titles, then calls verso() with the account, then itens(), which
// reads only the last recorded document.
class VersosCheque : public ChequeFixture {
protected:
    void verso(const Conta &conta)
    {
        escolhe(conta);
        bringToFront(&tela());
        clica(tela().b_verso);
    }
    struct Item {
        int pagina, linha, coluna;
        QString texto;
        bool operator==(const Item &) const = default;
    };
    std::vector<Item> itens() const
    {
        std::vector<Item> lista;
        const RecordedDocument &d = recording->last();
        // Pages count from 0, and items keep their recorded order, so the comparisons check order
        // as well as position.
        for (size_t p = 0; p < d.pages.size(); ++p)
            for (const auto &item : d.pages[p].items)
                lista.push_back({int(p), item.line, item.column, item.text});
        return lista;
    }
};

// 40 characters with the trailing space: begun at column 5 it ends at 44, and the titles start at
// 46.
const QString kDestino = QStringLiteral("Este cheque destina-se ao pagamento de: ");

TEST_F(VersosCheque, TwoAPageAtColumnsFiveAndWidthPlusFiveTheThirdOnANewPageAtEightLinesAnInch)
{
    const int conta = kBradesco.chave;
    cheque({1, conta, "Alfa", 10, QDate(2024, 3, 5), 2});
    cheque({2, conta, "Beta", 10, QDate(2024, 3, 5), 2});
    cheque({3, conta, "Delta", 10, QDate(2024, 3, 5), 2});
    cheque({4, conta, "Gama", 10, QDate(2024, 3, 5), 2});
    // A bank number replaces the document's own, giving DUP-341000120; "-" and "." count as none,
    // giving REC-NF-2 and DUP-NF-3.
    titulo({11, 1, "NF-1", 10, 1, 1, "341000120"});
    titulo({21, 2, "NF-2", 10, 1, 2, "-"});
    titulo({22, 2, "NF-3", 10, 1, 1, "."});
    // Delta pays nothing: it takes no place.
    titulo({41, 4, "NF-4"});
    verso(kBradesco);

    const RecordedDocument &d = recording->last();
    EXPECT_EQ(d.outcome, RecordedDocument::Outcome::Sent);
    EXPECT_EQ(d.settings.lpp, textprinter::TLinhasPorPolegada::Oito);
    EXPECT_EQ(d.settings.columns, 160);
    EXPECT_EQ(d.settings.lines, 32);
    const std::vector<Item> esperado = {
        {0, 6, 5, kDestino},  {0, 6, 46, "DUP-341000120"}, {0, 6, 85, kDestino}, {0, 6, 126, "REC-NF-2, DUP-NF-3"},
        {1, 6, 5, kDestino},  {1, 6, 46, "DUP-NF-4"},
    };
    EXPECT_EQ(itens(), esperado);
}

TEST_F(VersosCheque, ALongTitlesTextIsSlicedOverSixLinesAndNothingBeyond)
{
    chequeComTitulos(1, "Alfa", 40);
    verso(kItau);
    QStringList titulos;
    for (int i = 1; i <= 40; ++i)
        titulos << QStringLiteral("DUP-NF1%1").arg(i);
    const QString texto = titulos.join(", ");
    // The six lines hold 20 + 5 * 60 = 320 characters; a shorter text would not show that the rest
    // is dropped.
    ASSERT_GT(texto.size(), 320);
    std::vector<Item> esperado = {{0, 4, 5, kDestino}, {0, 4, 46, texto.left(20)}};
    for (int i = 0; i < 5; ++i)
        esperado.push_back({0, 5 + i, 5, texto.mid(20 + 60 * i, 60)});
    EXPECT_EQ(itens(), esperado);
    EXPECT_EQ(recording->last().settings.lpp, textprinter::TLinhasPorPolegada::Seis);
}

TEST_F(VersosCheque, ACancelledSetUpPrintsNothing)
{
    chequeComTitulos(1, "Alfa", 2);
    setup.reset();
    setup.emplace(std::deque<bool>{false});
    verso(kItau);
    EXPECT_EQ(recording->count(RecordedDocument::Outcome::Sent), 0);
    // Cancelling is silent: no message box either.
    EXPECT_EQ(answerer.count(), 0);
}

} // namespace

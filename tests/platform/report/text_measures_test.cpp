#include "platform/report/report.h"
#include "platform/report/text_elements.h"
#include "platform/report/text_metrics.h"

#include <gtest/gtest.h>

using namespace report;

namespace {

const QString kTexto = "Não receber após 30 dias do vencimento. Cobrar multa de 2% e juros de mora de 1% ao mês.";

QList<PageItem> textosEm(const PreparedReport &prepared, double leftMm)
{
    QList<PageItem> found;
    for (const PageItem &item : prepared.pages.value(0).items)
        if (item.kind == PageItem::Kind::Text && qAbs(item.rect.left() - leftMm) < 1e-6)
            found << item;
    return found;
}

// A report keeps what its texts measured for the runs after: the same text wraps at each
// box's width and shrinks in each box's font, the first time and every time after.
TEST(TextMeasures, theSameTextWrapsAtEachWidthAndShrinksInEachFont)
{
    Report r;
    r.page.leftMargin = r.page.topMargin = 0;
    Band *b = r.addBand(BandType::Title, "Instrucoes", 120);
    struct Caixa { double left, width; };
    const Caixa memos[] = {{0, 40}, {60, 120}};
    for (const Caixa &c : memos)
        b->add<Memo>(QString("memo%1").arg(c.left), c.left, 0, c.width, 40)->lines = QStringList{kTexto};
    // As wide as the text in the regular face: the bold one has to print smaller.
    QFont regular("Arial");
    regular.setPointSizeF(10);
    const QString titulo = "Sacador / Avalista";
    const double largura = textWidthMm(regular, titulo) + 0.005;
    for (bool negrito : {false, true}) {
        auto *l = b->add<Label>(QString("titulo%1").arg(int(negrito)), negrito ? 150 : 100, 60, largura, 6);
        l->caption = titulo;
        l->setFont(regular);
        l->setBold(negrito);
        l->shrinkToFit = true;
    }

    const PreparedReport primeiro = r.prepare();
    for (const Caixa &c : memos) {
        const QList<PageItem> linhas = textosEm(primeiro, c.left);
        EXPECT_EQ(linhas.size(), wrapText(r.font(), kTexto, c.width).size()) << c.width;
        for (const PageItem &linha : linhas)
            EXPECT_LE(textWidthMm(linha.font, linha.text), c.width + 0.01) << linha.text.toStdString();
    }
    EXPECT_GT(textosEm(primeiro, 0).size(), textosEm(primeiro, 60).size());
    const PageItem simples = textosEm(primeiro, 100).value(0), forte = textosEm(primeiro, 150).value(0);
    EXPECT_EQ(simples.font.pointSizeF(), 10);
    EXPECT_LT(forte.font.pointSizeF(), 10);
    EXPECT_LE(textWidthMm(forte.font, forte.text), largura + 0.01);

    const PreparedReport segundo = r.prepare();
    EXPECT_EQ(segundo.pageTexts(0), primeiro.pageTexts(0));
    EXPECT_EQ(segundo.pageImage(0, 96), primeiro.pageImage(0, 96));
}

} // namespace

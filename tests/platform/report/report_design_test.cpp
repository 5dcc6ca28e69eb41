#include "platform/report/graphic_elements.h"
#include "platform/report/report.h"
#include "platform/report/report_error.h"
#include "platform/report/text_elements.h"

#include <QImage>
#include <functional>
#include <gtest/gtest.h>

using namespace report;

namespace {

// A form in the shape of a boleto's: a name in front of a logo, a memo of instructions, a
// code box, lines, and a band only some records print.
struct Formulario {
    Report form;
    Band *entrega, *ficha;
    Label *nome, *codigo;
    Image *logo;
    Memo *instrucoes;

    Formulario()
    {
        form.page.unit = Unit::ScreenPixels;
        form.printIfEmpty = true;
        form.title = "Boleto";
        entrega = form.addBand(BandType::Title, "QRBandComprovanteEntrega", 187);
        entrega->add<Label>("lblComprovanteEntrega", 560, 14, 205, 12)->caption = "Comprovante de Entrega";
        ficha = form.addBand(BandType::Summary, "bandDetalhe", 378);
        logo = ficha->add<Image>("imgNomeBanco3", 8, 3, 150, 30);
        logo->stretch = true;
        logo->picture = QImage(90, 18, QImage::Format_RGB32);
        logo->picture.fill(Qt::darkBlue);
        nome = ficha->add<Label>("txtNomeBanco3", 8, 8, 150, 20);
        nome->caption = "BANCO";
        nome->background = Qt::white;
        codigo = ficha->add<Label>("txtCodigoBanco3", 160, 7, 84, 26);
        codigo->caption = "000-0";
        codigo->setFontSize(18);
        codigo->alignment = Qt::AlignHCenter;
        ficha->add<Shape>(QString(), 5, 34, 760, 1)->kind = Shape::Kind::HorizontalLine;
        instrucoes = ficha->add<Memo>("txtInstrucoes3", 8, 148, 502, 92);
        instrucoes->lines = QStringList{"Não receber após o vencimento"};
    }

    // What filling the form for one title does to it.
    void preencher()
    {
        form.title = "Cobrança - NF1001";
        form.setFontSize(14);
        entrega->enabled = false;
        ficha->height = 420;
        logo->bringToFront();   // the bank's own logo covers its name
        nome->caption = "ITAÚ";
        nome->setBold(true);
        nome->top = 12;
        codigo->caption = "341-7";
        codigo->setFontSize(16);
        codigo->visible = false;
        instrucoes->lines = QStringList{"Multa de 2%", "Juros de 1% ao mês"};
        instrucoes->width = 368;
        instrucoes->setFontSize(6);
    }
};

// The same page: what it shows and every text in drawing order.
void esperarMesmaPagina(const PreparedReport &obtido, const PreparedReport &esperado)
{
    ASSERT_EQ(obtido.pageCount(), esperado.pageCount());
    EXPECT_EQ(obtido.title, esperado.title);
    for (int i = 0; i < esperado.pageCount(); ++i) {
        EXPECT_EQ(obtido.pageTexts(i), esperado.pageTexts(i)) << i;
        EXPECT_EQ(obtido.pageImage(i, 96), esperado.pageImage(i, 96)) << i;
    }
}

TEST(ReportDesign, aFormFilledAndPutBackPrintsAsDesignedAndFillsAlikeAgain)
{
    Formulario f;
    f.form.keepDesign();
    const PreparedReport desenho = f.form.prepare();
    f.preencher();
    const PreparedReport preenchido = f.form.prepare();
    ASSERT_NE(preenchido.pageTexts(0), desenho.pageTexts(0));

    f.form.restoreDesign();
    esperarMesmaPagina(f.form.prepare(), desenho);
    // The elements are the form's own still: those the filler holds fill it again.
    EXPECT_EQ(f.form.find<Label>("txtNomeBanco3"), f.nome);
    f.preencher();
    esperarMesmaPagina(f.form.prepare(), preenchido);
}

TEST(ReportDesign, addingOrRemovingPartsForgetsTheDesign)
{
    const std::function<void(Formulario &)> mudancas[] = {
        [](Formulario &f) { f.ficha->add<Label>("txtNovo", 0, 0, 10, 10); },
        [](Formulario &f) { f.ficha->remove(f.codigo); },
        [](Formulario &f) { f.form.addBand(BandType::PageFooter, "Rodape", 20); },
    };
    for (const auto &mudar : mudancas) {
        Formulario f;
        f.form.keepDesign();
        mudar(f);
        EXPECT_THROW(f.form.restoreDesign(), ReportError);
    }
    Formulario nunca;
    EXPECT_THROW(nunca.form.restoreDesign(), ReportError);
}

} // namespace

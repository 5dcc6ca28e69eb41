/*
 * Finds layout faults in two separate ways and returns them as readable lines, empty when there
 * are none. Words are compared in points, from the boxes read back from the PDF; rules are
 * compared in millimetres, from the report's own drawing items before export. Both rest on the
 * same interval overlap, with a small tolerance so that boxes which merely touch are not reported.
 */
#include "tests/printing/pdfs/pdf_texts.h"

#include "platform/report/text_metrics.h"

#include <algorithm>

namespace quira::test {

namespace {

// Boxes touch where a line's words meet or a memo's lines stack: only more than this
// much of one inside the other, both ways, is one printed over the other.
constexpr double kFolgaPt = 0.6;
// The tolerance for rules, in millimetres; it also tells a vertical rule, narrower than this, from
// a horizontal one.
constexpr double kFolgaMm = 0.2;

QString caixa(const PdfWord &w)
{
    return QStringLiteral("\"%1\" (%2-%3 x %4-%5)")
        .arg(w.text)
        .arg(w.xMin, 0, 'f', 1)
        .arg(w.xMax, 0, 'f', 1)
        .arg(w.yMin, 0, 'f', 1)
        .arg(w.yMax, 0, 'f', 1);
}

// The length two intervals share, negative when they are apart: 0-10 and 8-15 give 2, 0-5 and 8-10
// give -3.
double sobreposicao(double a0, double a1, double b0, double b1) { return std::min(a1, b1) - std::max(a0, b0); }

// The part of a text's line its letters take: as wide as the text, placed by its
// alignment; from a fifth to four fifths of the line's height, leaving the room above
// and below the letters that lines and neighbours may use.
QRectF corpoDoTexto(const report::PageItem &item)
{
    // The item's rectangle may be wider than its text, so the measured width is used; otherwise a
    // rule beside a short text would count as crossing it.
    const double largura = report::textWidthMm(item.font, item.text);
    double esquerda = item.rect.left();
    if (item.flags & Qt::AlignRight)
        esquerda = item.rect.right() - largura;
    else if (item.flags & Qt::AlignHCenter)
        esquerda = item.rect.center().x() - largura / 2;
    const double altura = report::lineHeightMm(item.font);
    return QRectF(esquerda, item.rect.top() + altura * 0.2, largura, altura * 0.6);
}

} // namespace

QStringList textosForaDoLugar(const PdfProbe &pdf)
{
    QStringList faltas;
    for (int pagina = 1; pagina <= pdf.pageCount(); ++pagina) {
        const QSizeF tamanho = pdf.pageSizes.at(pagina - 1);
        QList<PdfWord> palavras;
        for (const PdfWord &w : pdf.words)
            if (w.page == pagina)
                palavras.append(w);
        for (qsizetype i = 0; i < palavras.size(); ++i) {
            const PdfWord &a = palavras[i];
            if (a.xMin < -kFolgaPt || a.yMin < -kFolgaPt || a.xMax > tamanho.width() + kFolgaPt
                || a.yMax > tamanho.height() + kFolgaPt)
                faltas << QStringLiteral("página %1: %2 fora da página").arg(pagina).arg(caixa(a));
            // Starts after i, so a pair is reported once and no word is compared with itself.
            for (qsizetype j = i + 1; j < palavras.size(); ++j) {
                const PdfWord &b = palavras[j];
                // Both directions must overlap: words side by side share their height and stacked
                // lines share their width, and neither is a fault.
                if (sobreposicao(a.xMin, a.xMax, b.xMin, b.xMax) > kFolgaPt
                    && sobreposicao(a.yMin, a.yMax, b.yMin, b.yMax) > kFolgaPt)
                    faltas << QStringLiteral("página %1: %2 sobre %3").arg(pagina).arg(caixa(a), caixa(b));
            }
        }
    }
    return faltas;
}

QStringList regrasSobreTextos(const report::PreparedReport &paginas)
{
    QStringList faltas;
    for (int p = 0; p < paginas.pageCount(); ++p) {
        const QList<report::PageItem> &itens = paginas.pages[p].items;
        for (const report::PageItem &regra : itens) {
            if (regra.kind != report::PageItem::Kind::Line)
                continue;
            // A line drawn leftwards or upwards has a negative width or height; normalising it
            // makes left and top the smaller values the tests below expect.
            const QRectF r = regra.rect.normalized();
            for (const report::PageItem &texto : itens) {
                if (texto.kind != report::PageItem::Kind::Text || texto.text.trimmed().isEmpty())
                    continue;
                const QRectF corpo = corpoDoTexto(texto);
                // A vertical rule must stand more than 0.2 mm inside the body and share some of
                // its height: for a body from 10 to 30 mm, one at 10.1 passes and one at 15 is a
                // fault. Any other rule is judged by its top, which must fall within the body's
                // height, and must share more than 0.2 mm of its width.
                const bool atravessa = r.width() < kFolgaMm
                                           ? r.left() > corpo.left() + kFolgaMm && r.left() < corpo.right() - kFolgaMm
                                                 && sobreposicao(r.top(), r.bottom(), corpo.top(), corpo.bottom()) > 0
                                           : r.top() > corpo.top() && r.top() < corpo.bottom()
                                                 && sobreposicao(r.left(), r.right(), corpo.left(), corpo.right())
                                                        > kFolgaMm;
                if (atravessa)
                    faltas << QStringLiteral("página %1: regra em (%2, %3)-(%4, %5) mm sobre \"%6\"")
                                  .arg(p + 1)
                                  .arg(r.left(), 0, 'f', 1)
                                  .arg(r.top(), 0, 'f', 1)
                                  .arg(r.right(), 0, 'f', 1)
                                  .arg(r.bottom(), 0, 'f', 1)
                                  .arg(texto.text);
            }
        }
    }
    return faltas;
}

} // namespace quira::test

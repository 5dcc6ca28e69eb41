#pragma once
// A PDF page read back as lines: words on one baseline together, left to right, the lines
// from the top; as text, words joined by blanks and lines by " | ".

#include "tests/platform/report/pdf_probe.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace quira::printing::test {

inline std::vector<QList<PdfWord>> linhasPdf(const PdfProbe &p, int pagina)
{
    std::vector<QList<PdfWord>> l;
    for (const PdfWord &w : p.words) {
        if (w.page != pagina)
            continue;
        auto it = std::find_if(l.begin(), l.end(), [&](const QList<PdfWord> &x) { return std::abs(x.first().yMax - w.yMax) < 1.5; });
        if (it == l.end())
            l.push_back({w});
        else
            it->append(w);
    }
    std::sort(l.begin(), l.end(), [](const auto &a, const auto &b) { return a.first().yMax < b.first().yMax; });
    for (auto &x : l)
        std::sort(x.begin(), x.end(), [](const PdfWord &a, const PdfWord &b) { return a.xMin < b.xMin; });
    return l;
}

inline QString textoPdf(const PdfProbe &p, int pagina)
{
    QStringList t;
    for (const auto &linha : linhasPdf(p, pagina)) {
        QStringList palavras;
        for (const PdfWord &w : linha)
            palavras << w.text;
        t << palavras.join(' ');
    }
    return t.join(QStringLiteral(" | "));
}

} // namespace quira::printing::test

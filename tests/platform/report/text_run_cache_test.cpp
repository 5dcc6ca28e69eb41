#include "platform/report/text_run_cache.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <zlib.h>

namespace {

struct Linha {
    const char *texto;
    int alinhamento;
    double pontos;
    bool negrito;
};

// Lines as the forms print them: titles, values to the right, centred codes, accents,
// pairs of letters that shape together, blanks at the ends, breaks and tabs that print as
// blanks, nothing at all, and alignments QPainter keeps laying out itself.
const Linha kLinhas[] = {
    {"Vencimento", Qt::AlignLeft, 6, false},
    {"05/03/2025", Qt::AlignRight, 8, false},
    {"1.234,56", Qt::AlignRight, 8, true},
    {"Agência/Código Beneficiário", Qt::AlignHCenter, 6, false},
    {"JOÃO DA SILVA  fi ffl AV Ta Wo", Qt::AlignLeft, 8, true},
    {"34191.09008 12345.678901 23456.789012 3 12345678901234", Qt::AlignRight, 11, true},
    {"Sacador / Avalista ", Qt::AlignRight, 6, false},
    {"   Itaú", Qt::AlignHCenter, 18, true},
    {"linha\tcom\ntab e\r\nquebras", Qt::AlignLeft, 7, false},
    {"", Qt::AlignRight, 8, false},
    {"justificado de ponta a ponta", int(Qt::AlignJustify), 8, false},
    {"no meio da altura", Qt::AlignRight | Qt::AlignVCenter, 8, false},
};

using Desenho = std::function<void(QPainter &, const QRectF &, int, const QString &, const QFont &)>;

// Two pages of every line, each line at two places of a page, at the resolution of the
// boletos' PDF files.
void escrever(const QString &caminho, const Desenho &desenhar)
{
    QPdfWriter writer(caminho);
    writer.setResolution(600);
    QPainter painter(&writer);
    for (int pagina = 0; pagina < 2; ++pagina) {
        if (pagina > 0)
            writer.newPage();
        double y = 40.25;
        for (const Linha &l : kLinhas) {
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setPointSizeF(l.pontos);
            font.setBold(l.negrito);
            painter.setPen(Qt::black);
            for (double x : {33.3, 1234.56789}) {
                desenhar(painter, QRectF(x, y, 2200.4, 180), l.alinhamento | Qt::AlignTop, QString::fromUtf8(l.texto),
                         font);
                y += 200.5;
            }
        }
    }
}

QByteArray inflado(const QByteArray &comprimido)
{
    QByteArray saida(qsizetype(8) << 20, Qt::Uninitialized);
    uLongf tamanho = uLongf(saida.size());
    if (uncompress(reinterpret_cast<Bytef *>(saida.data()), &tamanho,
                   reinterpret_cast<const Bytef *>(comprimido.constData()), uLong(comprimido.size())) != Z_OK)
        return comprimido;
    saida.truncate(qsizetype(tamanho));
    return saida;
}

// Every stream of the file (pages, fonts, their glyph subsets) as it reads uncompressed,
// in a fixed order: the file writes its fonts in an order of its own.
QList<QByteArray> fluxos(const QString &caminho)
{
    QFile arquivo(caminho);
    EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray pdf = arquivo.readAll();
    QList<QByteArray> todos;
    for (qsizetype at = pdf.indexOf("stream\n"); at >= 0; at = pdf.indexOf("stream\n", at)) {
        const qsizetype inicio = at + 7;
        const qsizetype fim = pdf.indexOf("endstream", inicio);
        if (fim < 0)
            break;
        todos << inflado(pdf.mid(inicio, fim - inicio).chopped(1));
        at = fim + 9;
    }
    std::sort(todos.begin(), todos.end());
    return todos;
}

class TextRunCacheTest : public ::testing::TestWithParam<int> {};

// The glyphs laid out once are the glyphs drawText draws, at the same places, whether they
// come from the cache or are laid out again after it dropped them.
TEST_P(TextRunCacheTest, drawsTheGlyphsDrawTextDrawsAtTheSamePlaces)
{
    QTemporaryDir dir;
    const QString direto = dir.filePath(QStringLiteral("direto.pdf"));
    const QString guardado = dir.filePath(QStringLiteral("guardado.pdf"));
    escrever(direto, [](QPainter &p, const QRectF &r, int flags, const QString &texto, const QFont &font) {
        p.setFont(font);
        p.drawText(r, flags | Qt::TextDontClip | Qt::TextSingleLine, texto);
    });
    report::TextRunCache cache(GetParam());
    escrever(guardado, [&](QPainter &p, const QRectF &r, int flags, const QString &texto, const QFont &font) {
        cache.drawLine(p, r, flags, texto, font);
    });
    const QList<QByteArray> esperados = fluxos(direto);
    const QList<QByteArray> obtidos = fluxos(guardado);
    ASSERT_GE(esperados.size(), 3);
    EXPECT_TRUE(std::any_of(esperados.cbegin(), esperados.cend(), [](const QByteArray &s) { return s.contains(" Tj"); }));
    EXPECT_EQ(obtidos, esperados);
}

INSTANTIATE_TEST_SUITE_P(Capacidades, TextRunCacheTest, ::testing::Values(4096, 3),
                         [](const auto &info) { return "Linhas" + std::to_string(info.param); });

} // namespace

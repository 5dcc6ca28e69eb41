/*
 * Turns the digits in Codigo into the typed line, a string of bar code elements and a picture.
 * LinhaDigitavel rearranges the digits and adds three check digits from DigitoModulo10. GetBarras
 * encodes the digits in pairs, and Imagem paints what GetBarras returns, so the text "Erro" is the
 * signal between the two for a code that cannot be drawn. Each call works from the current Codigo;
 * nothing is cached.
 */
#include "src/collection/cob_cod_bar.h"

#include "src/collection/check_digits.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace quira::collection {

namespace {

// Indexed by the digit. Each pattern has two wide elements ("1") among its five, so every digit
// takes the same width in the picture.
constexpr std::array<const char *, 10> kPatterns = {
    "00110", "10001", "01001", "11000", "00101", "10100", "01100", "00011", "10010", "01010",
};
constexpr char kStart[] = "0000";
constexpr char kStop[] = "100";
constexpr int kHeight = 50;

// "Erro" in a 5 x 7 pixel face, so that a bad code shows the word without a font.
constexpr std::array<const char *, 7> kErro = {
    "11111.......................",
    "1...........................",
    "1.......1.11...1.11....111..",
    "1111....11..1..11..1..1...1.",
    "1.......1......1......1...1.",
    "1.......1......1......1...1.",
    "11111...1......1.......111..",
};

QImage pictureOfErro()
{
    const int width = int(std::char_traits<char>::length(kErro[0])) + 2;
    QImage image(width, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < int(kErro.size()); ++y)
        for (int x = 0; kErro[size_t(y)][x]; ++x)
            if (kErro[size_t(y)][x] == '1')
                image.setPixel(x + 1, y + 1, qRgb(0, 0, 0));
    return image;
}

} // namespace

QString TcbCobCodBar::LinhaDigitavel() const
{
    const QStringView code(Codigo);
    QString campo1 = code.left(4).toString();
    // The first field joins positions 0 to 3 with 19 to 23, nine digits before its check digit.
    // Positions 4 to 18 are left for the end of the line and are copied without a digit check.
    campo1 += code.mid(19, 5);
    const QStringView campo2 = code.mid(24, 10);
    const QStringView campo3 = code.mid(34, 10);
    QString line;
    line.reserve(54);
    line += QStringView(campo1).left(5);
    line += u'.';
    line += QStringView(campo1).mid(5);
    // DigitoModulo10 answers 0 to 9, so adding it to '0' always gives one digit character.
    line += QChar(u'0' + DigitoModulo10(campo1));
    line += u' ';
    line += campo2.left(5);
    line += u'.';
    line += campo2.mid(5);
    line += QChar(u'0' + DigitoModulo10(campo2));
    line += u' ';
    line += campo3.left(5);
    line += u'.';
    line += campo3.mid(5);
    line += QChar(u'0' + DigitoModulo10(campo3));
    line += u' ';
    line += code.mid(4, 1);
    line += u' ';
    line += code.mid(5, 14);
    return line;
}

QString TcbCobCodBar::GetBarras() const
{
    std::string work;
    work.reserve(size_t(Codigo.size() + 1) * 5);
    for (QChar ch : Codigo) {
        const char16_t c = ch.unicode();
        if (c < u'0' || c > u'9')
            return QStringLiteral("Erro");
        work += kPatterns[size_t(c - u'0')];
    }
    // Digits are encoded in pairs, so an odd code gets a leading zero; without it the loop below
    // would leave out the last digit's five elements.
    if (Codigo.size() % 2 != 0)
        work.insert(0, kPatterns[0]);
    std::string out = kStart;
    out.reserve(work.size() + 8);
    // Of each pair, the first digit gives the bars and the second the spaces.
    static constexpr int kOrder[10] = {0, 5, 1, 6, 2, 7, 3, 8, 4, 9};
    // For "12" the block is "10001" followed by "01001", and taking positions 0, 5, 1, 6 and so on
    // gives "1001000011".
    for (size_t block = 0; block + 10 <= work.size(); block += 10)
        for (int k : kOrder)
            out += work[block + size_t(k)];
    out += kStop;
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

QImage TcbCobCodBar::Imagem() const
{
    const QString elements = GetBarras();
    if (elements == QLatin1String("Erro"))
        return pictureOfErro();
    // The width must be known before the image is made. A digit takes 9 columns and start and stop
    // together 9, so 44 digits give 44 * 9 + 9 = 405.
    int width = 0;
    for (QChar e : elements)
        width += e == u'1' ? 3 : 1;
    QImage image(width, kHeight, QImage::Format_RGB32);
    // One row of bars, then every other row a copy of it.
    auto *row = reinterpret_cast<QRgb *>(image.scanLine(0));
    int x = 0;
    for (qsizetype i = 0; i < elements.size(); ++i) {
        // The start has four elements and each pair ten, both even, so every pair and the stop
        // begin with a bar.
        const int w = elements.at(i) == u'1' ? 3 : 1;
        // Bars at the odd positions counted from 1, spaces between them.
        std::fill(row + x, row + x + w, i % 2 == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        x += w;
    }
    for (int y = 1; y < kHeight; ++y)
        std::memcpy(image.scanLine(y), row, size_t(width) * sizeof(QRgb));
    return image;
}

} // namespace quira::collection

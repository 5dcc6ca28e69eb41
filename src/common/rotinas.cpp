#include "src/common/rotinas.h"

#include <algorithm>

namespace quira::common {

namespace {

const QChar Blank(u' ');

// Folding map for texts that go to bank files and printers: one character for one, so
// a field filled to its width keeps its width.
struct Folding {
    char16_t first;
    char16_t last;
    char16_t replacement;
};

constexpr Folding Foldings[] = {
    {0x0022, 0x0022, u' '}, {0x0027, 0x0027, u' '}, {0x00A3, 0x00A4, u' '},
    {0x00A9, 0x00A9, u' '}, {0x00AC, 0x00AC, u' '}, {0x00B1, 0x00B1, u' '},
    {0x00B6, 0x00B6, u' '}, {0x00BC, 0x00BF, u' '}, {0x00DE, 0x00DE, u' '},
    {0x00F7, 0x00F7, u' '}, {0x00FE, 0x00FE, u' '}, {0x201D, 0x201D, u' '},
    {0x2020, 0x2021, u' '},
    {0x00B2, 0x00B2, u'2'}, {0x00B3, 0x00B3, u'3'},
    {0x00C0, 0x00C6, u'A'},
    {0x00A6, 0x00A6, u'a'}, {0x00AA, 0x00AA, u'a'}, {0x00E0, 0x00E6, u'a'},
    {0x00DF, 0x00DF, u'b'},
    {0x00C7, 0x00C7, u'C'},
    {0x00A2, 0x00A2, u'c'}, {0x00E7, 0x00E7, u'c'},
    {0x00D0, 0x00D0, u'D'},
    {0x00C8, 0x00CB, u'E'},
    {0x00E8, 0x00EB, u'e'},
    {0x0192, 0x0192, u'f'},
    {0x00A1, 0x00A1, u'I'}, {0x00CC, 0x00CF, u'I'},
    {0x00EC, 0x00EF, u'i'},
    {0x00D1, 0x00D1, u'N'},
    {0x00F1, 0x00F1, u'n'},
    {0x00D2, 0x00D6, u'O'}, {0x00D8, 0x00D8, u'O'},
    {0x00A7, 0x00A7, u'o'}, {0x00B0, 0x00B0, u'o'}, {0x00BA, 0x00BA, u'o'},
    {0x00F2, 0x00F6, u'o'}, {0x00F8, 0x00F8, u'o'},
    {0x0152, 0x0152, u'R'},
    {0x0153, 0x0153, u'S'}, {0x0160, 0x0160, u'S'},
    {0x00D9, 0x00DB, u'U'},
    {0x00B5, 0x00B5, u'u'}, {0x00F9, 0x00FB, u'u'},
    {0x00DD, 0x00DD, u'Y'}, {0x0178, 0x0178, u'Y'},
    {0x00A5, 0x00A5, u'y'}, {0x00FD, 0x00FD, u'y'}, {0x00FF, 0x00FF, u'y'},
    {0x017D, 0x017D, u'Z'},
    {0x017E, 0x017E, u'z'},
};

QChar folded(QChar c)
{
    for (const Folding &f : Foldings)
        if (c.unicode() >= f.first && c.unicode() <= f.last)
            return QChar(f.replacement);
    return c;
}

bool asciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

} // namespace

// The number is made where the text stands: the digits are moved to its front past the
// leading zeros, then shifted right over the fill. A text reused from field to field
// (a remittance writes postal codes and tax numbers for every item) keeps its storage.
void digitsAsNumberInPlace(QString &text, int width)
{
    qsizetype kept = 0;
    if (!text.isEmpty()) {
        QChar *d = text.data();
        bool leading = true;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = d[i];
            if (!asciiDigit(c) || (leading && c == u'0'))
                continue;
            leading = false;
            d[kept++] = c;
        }
    }
    text.truncate(kept);
    zeroFillInPlace(text, width);
}

void zeroFillInPlace(QString &text, qsizetype width)
{
    const qsizetype size = text.size();
    if (size >= width)
        return;
    text.resize(width);
    QChar *d = text.data();
    std::copy_backward(d, d + size, d + width);
    std::fill_n(d, width - size, QChar(u'0'));
}

QString SomenteNumeros(const QString &texto)
{
    // Written where they go in a text as long as the whole, then cut to the digits found:
    // one allocation, and no growth check for each character.
    QString result(texto.size(), Qt::Uninitialized);
    QChar *out = result.data();
    for (QChar c : texto)
        if (asciiDigit(c))
            *out++ = c;
    result.truncate(out - result.constData());
    return result;
}

QString RepeteCaractere(QChar caractere, int quantidade)
{
    return quantidade > 0 ? QString(quantidade, caractere) : QString();
}

QString Espacos(int quantidade)
{
    return RepeteCaractere(Blank, quantidade);
}

QString TiraBrancosEsquerda(const QString &texto)
{
    qsizetype i = 0;
    while (i < texto.size() && texto[i] == Blank)
        ++i;
    return texto.mid(i);
}

QString TiraBrancosDireita(const QString &texto)
{
    qsizetype n = texto.size();
    while (n > 0 && texto[n - 1] == Blank)
        --n;
    return texto.left(n);
}

QString TiraBrancos(const QString &texto)
{
    return TiraBrancosEsquerda(TiraBrancosDireita(texto));
}

// The count uses the untrimmed length: outer blanks make the result shorter than the
// width, and a text longer than the width is not cut. Files rely on both.
QString PreencheEspacos(const QString &texto, int tamanho)
{
    return RepeteCaractere(Blank, tamanho - int(texto.size())) + TiraBrancos(texto);
}

QString PreencheZeros(const QString &texto, int tamanho)
{
    return RepeteCaractere(u'0', tamanho - int(texto.size())) + TiraBrancos(texto);
}

QString NomeMes(int mes)
{
    static const char16_t *const nomes[] = {
        u"Janeiro", u"Fevereiro", u"Março", u"Abril", u"Maio", u"Junho",
        u"Julho", u"Agosto", u"Setembro", u"Outubro", u"Novembro", u"Dezembro"};
    if (mes < 1 || mes > 12)
        return QString();
    return QString::fromUtf16(nomes[mes - 1]);
}

QString TiraAcentos(const QString &texto)
{
    QString result = texto;
    for (QChar &c : result)
        c = folded(c);
    return result;
}

namespace {

QString digitsAsNumber(const QString &texto, int width)
{
    QString number;
    number.reserve(std::max<qsizetype>(width, texto.size()));
    number.append(texto);
    digitsAsNumberInPlace(number, width);
    return number;
}

} // namespace

QString CNPJNumerico(const QString &texto)
{
    return digitsAsNumber(texto, 14);
}

QString CEPNumerico(const QString &texto)
{
    return digitsAsNumber(texto, 8);
}

QString TrocaCaractere(const QString &texto, QChar de, QChar para)
{
    QString result = texto;
    for (QChar &c : result)
        if (c == de)
            c = para;
    return result;
}

DataHoraDecodificada DecodificaDataHora(const QDateTime &dataHora)
{
    const QDate d = dataHora.date();
    const QTime t = dataHora.time();
    return {uint16_t(d.year()), uint16_t(d.month()), uint16_t(d.day()), uint16_t(t.hour()),
            uint16_t(t.minute()), uint16_t(t.second()), uint16_t(t.msec())};
}

} // namespace quira::common

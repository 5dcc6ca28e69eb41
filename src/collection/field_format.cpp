/*
 * Normalises text for fixed-width bank records and applies display masks. Formatar and
 * PrepararTexto share one folding step, which upper-cases, trims and replaces characters one for
 * one; Formatar then cuts or pads the result to the width, while PrepararTexto leaves the length
 * to the caller. Text made only of digits and capital letters skips the folding. FormatarMascara
 * and RemoverZerosEsquerda work on their own and do no folding. No state is kept between calls.
 */
#include "src/collection/field_format.h"

#include <QStringList>
#include <algorithm>
#include <vector>

namespace quira::collection {

namespace {

bool allowedPunctuation(char16_t c)
{
    // The loop below stops at the literal's terminating zero. A question mark is not in the set,
    // so fold turns it into a blank.
    static const char16_t set[] = u"`~'\"!@#$%^&*()_-+=|/\\{}[]:;,.<>";
    for (const char16_t *p = set; *p; ++p)
        if (*p == c)
            return true;
    return false;
}

// The folded form of an upper-case character, or a blank when it is not allowed.
char16_t fold(char16_t c)
{
    if (c == u' ' || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
        return c;
    // The rest of ASCII, control characters included: a tab inside a text becomes a blank.
    if (c < 0x80)
        return allowedPunctuation(c) ? c : u' ';
    // Only capitals are listed because the caller upper-cases first. One character gives one
    // character, so folding never shifts a column.
    switch (c) {
    case u'À': case u'Á': case u'Â': case u'Ã': case u'Ä': return u'A';
    case u'Ç': return u'C';
    case u'È': case u'É': case u'Ê': case u'Ë': return u'E';
    case u'Ì': case u'Í': case u'Î': case u'Ï': return u'I';
    case u'Ñ': return u'N';
    case u'Ò': case u'Ó': case u'Ô': case u'Õ': case u'Ö': return u'O';
    case u'Ù': case u'Ú': case u'Û': case u'Ü': return u'U';
    default: return u' ';
    }
}

// True for an empty text too, which then goes straight to the padding.
bool isPlainAsciiUpper(QStringView t)
{
    for (QChar ch : t) {
        const char16_t c = ch.unicode();
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z')))
            return false;
    }
    return true;
}

void upperTrimmedFolded(QString &text)
{
    // Upper-casing comes first because it can change the length, as with "ß". Trimming precedes
    // folding, so a blank that folding makes at an end stays: "?AB" becomes " AB".
    text = std::move(text).toUpper().trimmed();
    QChar *data = text.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        char16_t c = fold(data[i].unicode());
        if (c >= u'a' && c <= u'z')
            c = char16_t(c - u'a' + u'A');
        data[i] = QChar(c);
    }
}

// Cuts or fills `text` (already folded) to `largura` in one allocation.
QString fit(QStringView text, int largura, bool esquerda, char16_t pad)
{
    // The buffer starts uninitialised, so each branch must write all `largura` characters. With
    // width 3, "12345" gives "123" left-aligned and "345" right-aligned; with width 5 and pad 0,
    // "12" gives "12000" or "00012".
    QString result(largura, Qt::Uninitialized);
    QChar *out = result.data();
    const qsizetype n = text.size();
    if (n >= largura) {
        const QChar *from = text.data() + (esquerda ? 0 : n - largura);
        std::copy(from, from + largura, out);
    } else if (esquerda) {
        std::copy(text.begin(), text.end(), out);
        std::fill(out + n, out + largura, QChar(pad));
    } else {
        std::fill(out, out + (largura - n), QChar(pad));
        std::copy(text.begin(), text.end(), out + (largura - n));
    }
    return result;
}

} // namespace

QString Formatar(const QString &texto, int largura, bool esquerda, QChar preenchimento)
{
    if (largura <= 0)
        return QString();
    char16_t pad = preenchimento.unicode();
    if (!((pad >= u'0' && pad <= u'9') || (pad >= u'A' && pad <= u'Z') || (pad >= u'a' && pad <= u'z')))
        pad = u' ';
    else if (pad >= u'a' && pad <= u'z')
        pad = char16_t(pad - u'a' + u'A');

    // Most fields are plain digits: nothing to trim or fold then.
    if (isPlainAsciiUpper(texto))
        return texto.size() == largura ? texto : fit(texto, largura, esquerda, pad);

    // Folding works in place, so it gets a copy and the caller's text stays as it was.
    QString text = texto;
    upperTrimmedFolded(text);
    return fit(text, largura, esquerda, pad);
}

void PrepararTexto(QString &texto)
{
    if (!isPlainAsciiUpper(texto))
        upperTrimmedFolded(texto);
}

QString FormatarMascara(const QString &mascara, const QString &valor)
{
    // Split "body;save;blank".
    QString body = mascara;
    QChar blank = u' ';
    // The mask is split at each semicolon; the first part is the body and the third supplies the
    // blank, while the second has no effect here.
    const qsizetype semi = body.indexOf(u';');
    if (semi >= 0) {
        const QStringList parts = mascara.split(u';');
        body = parts.value(0);
        if (parts.size() >= 3 && !parts.at(2).isEmpty())
            blank = parts.at(2).at(0);
    }
    bool fromRight = false;
    if (body.startsWith(u'!')) {
        fromRight = true;
        body.remove(0, 1);
    }
    // Each mask position: a literal character or a place for one value character.
    struct Cell { bool literal; QChar ch; };
    std::vector<Cell> cells;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body.at(i);
        // A backslash makes the next character literal; one at the very end stands for itself.
        if (c == u'\\' && i + 1 < body.size()) {
            cells.push_back({true, body.at(++i)});
        } else if (QStringLiteral("09#LlAaCc").contains(c)) {
            cells.push_back({false, QChar()});
        } else {
            cells.push_back({true, c});
        }
    }
    qsizetype places = 0;
    for (const Cell &s : cells)
        places += s.literal ? 0 : 1;
    QString value = valor;
    // Surplus characters are dropped from the left with "!", otherwise from the right.
    if (value.size() > places)
        value = fromRight ? value.right(places) : value.left(places);
    const qsizetype missing = places - value.size();
    QString out;
    qsizetype place = 0, next = 0;
    for (const Cell &s : cells) {
        if (s.literal) {
            out += s.ch;
            continue;
        }
        // For three places and the value "12", a "!" mask leaves the first place blank; without it
        // the last one is.
        const bool empty = fromRight ? place < missing : next >= value.size();
        out += empty ? blank : value.at(next++);
        ++place;
    }
    return out;
}

QString RemoverZerosEsquerda(const QString &texto)
{
    // More than zeros is dropped: "R$ 0,50" gives "50", and "0000" gives an empty text.
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c == u'-' || (c >= u'1' && c <= u'9'))
            return texto.mid(i);
    }
    return QString();
}

} // namespace quira::collection

/*
 * Normalizes and checks the receiver's data as it is stored, and converts query parameters between
 * "name=value" lines and URL text. Lines hold decoded text: AsURL encodes on the way out and
 * setAsURL decodes on the way in.
 */
#include "src/collection/pix/pix_values.h"

#include "platform/pixkit/text_utils.h"

namespace quira::collection {

void TKitPixRecebedor::setCEP(const QString &value)
{
    const QString digits = pixkit::onlyDigits(value);
    if (digits != m_cep)
        m_cep = digits;
}

// Cuts to 15 characters before folding accents: "São José do Rio Preto" becomes "Sao Jose do Rio".
void TKitPixRecebedor::setCidade(const QString &value)
{
    const QString shaped = pixkit::foldAccents(value.trimmed().left(15));
    if (shaped != m_cidade)
        m_cidade = shaped;
}

void TKitPixRecebedor::setCodCategoriaComerciante(int value)
{
    if (value == m_mcc)
        return;
    // 0 stands for no category and is accepted; 99 and 10000 throw, leaving the stored code
    // unchanged.
    if (value != 0 && (value < 100 || value > 9999))
        throw EKitPixException(QStringLiteral("MCC fora da Faixa, 0100-9999"));
    m_mcc = value;
}

void TKitPixRecebedor::setNome(const QString &value)
{
    const QString shaped = pixkit::foldAccents(value.trimmed().left(25));
    if (shaped != m_nome)
        m_nome = shaped;
}

// An empty value clears the state without validation; a refused one throws before the stored state
// changes.
void TKitPixRecebedor::setUF(const QString &value)
{
    const QString trimmed = value.trimmed();
    if (trimmed == m_uf)
        return;
    if (!trimmed.isEmpty()) {
        const QString problem = pixkit::validarUF(trimmed);
        if (!problem.isEmpty())
            throw EKitPixException(problem);
    }
    m_uf = trimmed;
}

void TKitPixRecebedor::Clear()
{
    m_nome.clear();
    m_cidade.clear();
    m_cep.clear();
    m_mcc = 0;
}

void TKitPixRecebedor::Assign(const TKitPixRecebedor &source)
{
    m_nome = source.m_nome;
    m_cidade = source.m_cidade;
    m_cep = source.m_cep;
    m_mcc = source.m_mcc;
}

namespace {

// The percent sign is in the list so that a literal "%" survives encoding and decoding.
bool needsEncoding(uchar c)
{
    static const char special[] = "%<>[\\]^{|}#&+/:;=?@\"`";
    return c <= 0x20 || c >= 0x7F || strchr(special, c) != nullptr;
}

} // namespace

// Works on Latin-1 bytes, not UTF-8: "ã" is 0xE3 and gives "%E3".
QString percentEncode(const QString &text)
{
    static const char hex[] = "0123456789ABCDEF";
    QString out;
    for (char ch : text.toLatin1()) {
        const uchar c = uchar(ch);
        if (needsEncoding(c)) {
            out.append('%');
            out.append(QLatin1Char(hex[c >> 4]));
            out.append(QLatin1Char(hex[c & 0xF]));
        } else {
            out.append(QLatin1Char(char(c)));
        }
    }
    return out;
}

QString percentDecode(const QString &text)
{
    return QString::fromLatin1(QByteArray::fromPercentEncoding(text.toLatin1()));
}

QString TKitQueryParams::AsURL() const
{
    QStringList parts;
    for (const QString &line : *this) {
        // Only the first "=" separates, so "a=b=c" gives "a=b%3Dc". A line without one gives
        // "name=", and one without a name is skipped.
        const qsizetype eq = line.indexOf('=');
        const QString name = eq < 0 ? line : line.left(eq);
        if (name.isEmpty())
            continue;
        parts.append(percentEncode(name) + "=" + percentEncode(eq < 0 ? QString() : line.mid(eq + 1)));
    }
    return parts.join('&');
}

void TKitQueryParams::setAsURL(const QString &text)
{
    clear();
    QString rest = text.trimmed();
    if (rest.startsWith('?'))
        rest.remove(0, 1);
    if (rest.isEmpty())
        return;
    // Split first, so that an encoded "&" inside a value stays inside it.
    for (const QString &part : rest.split('&'))
        append(percentDecode(part));
}

// Replaces the first line with this name in place, keeping the order; an unknown name goes to the
// end.
void TKitQueryParams::setValue(const QString &name, const QString &value)
{
    for (QString &line : *this) {
        if (line.section('=', 0, 0) == name) {
            line = name + "=" + value;
            return;
        }
    }
    append(name + "=" + value);
}

} // namespace quira::collection

/*
 * Builds the text of static and dynamic Pix QR codes and reads such text back. Both asAscii
 * methods assemble the account field first, because a field's length precedes its value, and then
 * hand over to appendTail, which adds the common fields and closes with the CRC. Reading goes the
 * other way: lerBRCode checks the prefix and the CRC at the end, then walks the fields with
 * TlvReader, nesting a second reader for 26 and 62. The view overload reports errors as strings
 * and copies nothing; the QString overload turns them into exceptions and copies the fields out.
 */
#include "platform/pixkit/brcode.h"

#include "platform/pixkit/crc16.h"
#include "platform/pixkit/pix_exception.h"
#include "platform/pixkit/text_utils.h"

namespace pixkit {

namespace {

constexpr std::string_view kGui = "br.gov.bcb.pix";
// The length in front of a value has exactly two decimal digits, so 99 is the largest it can
// express.
constexpr size_t kMaxValue = 99;
// The amount is at most 13 characters, "9999999999.99", or a reader takes the wrong one.
constexpr size_t kMaxAmount = 13;

// Does not return, so callers need no branch after it. The field is named by its two-digit id,
// which for a nested field is the id inside its parent.
[[noreturn]] void tooLong(const char *field)
{
    throw EKitPixException(QStringLiteral("Campo %1 do QR Code Pix excede 99 caracteres")
                               .arg(QLatin1String(field)));
}

// Writes id, two-digit length and value: "00" with the 14 characters of kGui gives
// "0014br.gov.bcb.pix". The id must have at least two characters, since exactly two are read. The
// size test comes first because a length of 100 or more would push a character beyond '9' as the
// tens digit.
void appendField(std::string &out, const char *id, std::string_view value)
{
    if (value.size() > kMaxValue)
        tooLong(id);
    out.append(id, 2);
    out.push_back(char('0' + value.size() / 10));
    out.push_back(char('0' + value.size() % 10));
    out.append(value);
}

std::string trimmedAscii(std::string text)
{
    size_t start = 0;
    while (start < text.size() && text[start] == ' ')
        ++start;
    text.erase(0, start);
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// Trailing blanks are dropped after the cut, since cutting can leave a blank between two words at
// the end. The result may therefore be shorter than width, and the length written for the field is
// that of the final text.
std::string cut(std::string text, size_t width)
{
    if (text.size() > width)
        text.resize(width);
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// Fills the buffer from its end backwards: 1234 cents writes 4, 3, the point, 2, 1 and gives
// "12.34". The value must not be negative, as the remainders would then not map to digits;
// appendTail calls it for amounts above zero only.
std::string amountText(rtl::Currency value)
{
    int64_t cents = value.cents(rtl::Rounding::HalfAwayFromZero);
    char buffer[24];
    char *end = buffer + sizeof buffer;
    char *p = end;
    for (int i = 0; i < 2; ++i, cents /= 10)
        *--p = char('0' + cents % 10);
    *--p = '.';
    // Runs at least once, so that an amount below one keeps its leading zero: 5 cents gives
    // "0.05".
    do {
        *--p = char('0' + cents % 10);
        cents /= 10;
    } while (cents > 0);
    return std::string(p, end);
}

// Trimmed ASCII text of a field that holds no accents (keys, locations). Anything
// outside ASCII is refused: its bytes would not be the characters a reader counts, and
// the code's lengths and CRC would not hold.
std::string asciiOf(const QString &text)
{
    const QStringView view = QStringView(text).trimmed();
    std::string out;
    out.reserve(size_t(view.size()));
    for (QChar ch : view) {
        if (ch.unicode() >= 0x80)
            throw EKitPixException(QStringLiteral("Chave ou location do QR Code Pix com caractere fora do ASCII: %1")
                                       .arg(view.toString()));
        out.push_back(char(ch.unicode()));
    }
    return out;
}

// Drops punctuation, so "01001-000" becomes "01001000". Text without ASCII digits gives an empty
// string, on which appendTail leaves out the postal code field.
std::string digitsOf(const QString &text)
{
    std::string out;
    for (QChar ch : text)
        if (ch >= '0' && ch <= '9')
            out.push_back(char(ch.unicode()));
    return out;
}

// Keeps ASCII letters and digits and drops the rest before cutting, so the 25 characters count
// only what is written. If nothing remains, "***" stands for no identifier, and lerBRCode turns it
// back into an empty one.
std::string txidText(const QString &txid)
{
    std::string out;
    for (QChar ch : txid) {
        const char16_t c = ch.unicode();
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            out.push_back(char(c));
    }
    return out.empty() ? std::string("***") : cut(out, 25);
}

// The tail shared by both forms: category to CRC.
void appendTail(std::string &out, rtl::Currency valor, const QString &name, const QString &city,
                const QString &cep, const QString &txid)
{
    appendField(out, "52", "0000");
    appendField(out, "53", "986");
    // A zero or negative amount writes no field 54.
    if (valor > rtl::Currency()) {
        const std::string amount = amountText(valor);
        if (amount.size() > kMaxAmount)
            throw EKitPixException(QStringLiteral("Valor do QR Code Pix excede %1 caracteres: %2")
                                       .arg(kMaxAmount)
                                       .arg(QString::fromStdString(amount)));
        appendField(out, "54", amount);
    }
    appendField(out, "58", "BR");
    // A code without the receiver's name or city is one no bank's app reads: a name of
    // blanks or of characters the code cannot carry is no name.
    const std::string nome = cut(trimmedAscii(foldAccentsToAscii(name)), 25);
    // Folding comes before cutting, so the 15 characters are counted on the ASCII text that goes
    // into the code.
    const std::string cidade = cut(trimmedAscii(foldAccentsToAscii(city)), 15);
    if (nome.empty() || cidade.empty())
        throw EKitPixException(QStringLiteral("Nome e cidade do recebedor do QR Code Pix são obrigatórios"));
    appendField(out, "59", nome);
    appendField(out, "60", cidade);
    const std::string digits = digitsOf(cep);
    if (!digits.empty())
        appendField(out, "61", digits);
    // Field 62 is itself a list of fields and is built apart to know its length. Without a TxId it
    // holds "0503***", seven characters, and is written as "62070503***".
    std::string additional;
    additional.reserve(32);
    appendField(additional, "05", txidText(txid));
    appendField(out, "62", additional);
    // The CRC also covers its own id and length, so "6304" must be in the text before the sum is
    // taken. Anything appended between this line and the checksum, or changed earlier afterwards,
    // would make the code fail its check.
    out.append("6304");
    char hex[4];
    crc16Hex(crc16Ccitt(out), hex);
    out.append(hex, 4);
}

} // namespace

// The account starts with 18 characters for the identifier and 4 for the key's id and length,
// which leaves at most 77 for the key. A longer one makes the account exceed 99 and appendField
// throws.
std::string TKitPIXQRCodeEstatico::asAscii() const
{
    std::string account;
    account.reserve(100);
    appendField(account, "00", kGui);
    appendField(account, "01", asciiOf(ChavePix));
    const std::string info = trimmedAscii(foldAccentsToAscii(infoAdicional));
    if (!info.empty()) {
        // The information takes what the key leaves of the 99 characters.
        if (account.size() + 4 >= kMaxValue)
            tooLong("26");
        // The 4 is the id and length of this field itself. With a 36-character key the account
        // stands at 58, so the information gets 99 - 58 - 4 = 37 characters and the rest is cut.
        // The test above ensures at least one character of room and keeps the subtraction from
        // wrapping.
        appendField(account, "02", cut(info, kMaxValue - account.size() - 4));
    }
    std::string out;
    out.reserve(200);
    appendField(out, "00", "01");
    appendField(out, "26", account);
    appendTail(out, Valor, MerchantName, MerchantCity, PostalCode, TxId);
    return out;
}

std::string TKitPIXQRCodeDinamico::asAscii() const
{
    std::string url = asciiOf(URL);
    // The size test must come first, because the comparison reads eight bytes. Any letter case of
    // the prefix is removed.
    if (url.size() >= 8 && QByteArrayView(url.data(), 8).compare("https://", Qt::CaseInsensitive) == 0)
        url.erase(0, 8);
    std::string account;
    account.reserve(100);
    appendField(account, "00", kGui);
    appendField(account, "25", url);
    std::string out;
    out.reserve(200);
    appendField(out, "00", "01");
    appendField(out, "01", "12");
    appendField(out, "26", account);
    appendTail(out, Valor, MerchantName, MerchantCity, PostalCode, TxId);
    return out;
}

namespace {

// Steps through id, length and value fields, shortening rest by one field at each call. The views
// it hands out point into the original text. Since next returns false both at the end and on an
// error, callers start with a null error and test it after the loop.
struct TlvReader {
    std::string_view rest;
    // False at the end; sets `error` on a malformed field.
    bool next(std::string_view &id, std::string_view &value, const char *&error)
    {
        if (rest.empty())
            return false;
        // The length digits are checked before the arithmetic below, which would give a wrong
        // length for other characters.
        if (rest.size() < 4 || !isdigit(uchar(rest[0])) || !isdigit(uchar(rest[1])) ||
            !isdigit(uchar(rest[2])) || !isdigit(uchar(rest[3]))) {
            error = "Campo do QR Code Pix mal formado";
            return false;
        }
        // For "5303986" the length is 3, the value is "986" and 7 characters are taken off rest.
        const size_t length = size_t(rest[2] - '0') * 10 + size_t(rest[3] - '0');
        if (rest.size() < 4 + length) {
            error = "Campo do QR Code Pix ultrapassa o fim do texto";
            return false;
        }
        id = rest.substr(0, 2);
        value = rest.substr(4, length);
        rest.remove_prefix(4 + length);
        return true;
    }
    static bool isdigit(unsigned char c) { return c >= '0' && c <= '9'; }
};

// Folds ASCII letters only, independent of locale. It lets a CRC in lower-case hexadecimal and an
// identifier in capitals match.
bool equalsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x + 32);
        if (y >= 'A' && y <= 'Z') y = char(y + 32);
        if (x != y)
            return false;
    }
    return true;
}

// Reads the fields nested in the account. Unknown ids are skipped, and a repeated id overwrites
// the earlier value. Returns null on success, else the error from TlvReader.
const char *readAccount(std::string_view value, BRCodeView &out, bool &isPix)
{
    TlvReader sub{value};
    std::string_view id, field;
    const char *error = nullptr;
    while (sub.next(id, field, error)) {
        if (id == "00")
            isPix = equalsNoCase(field, kGui);
        else if (id == "01")
            out.chave = field;
        else if (id == "02")
            out.infoAdicional = field;
        else if (id == "25")
            out.url = field;
    }
    return error;
}

} // namespace

// On failure out may already hold some fields, so use it only after a null result.
const char *lerBRCode(std::string_view text, BRCodeView &out)
{
    out = BRCodeView{};
    // The minimum length also keeps the subtraction of 8 below from wrapping.
    if (text.size() < 12 || text.substr(0, 6) != "000201")
        return "Texto não é um QR Code Pix (formato 01)";
    const std::string_view crcField = text.substr(text.size() - 8);
    if (crcField.substr(0, 4) != "6304")
        return "QR Code Pix sem CRC no fim";
    char hex[4];
    crc16Hex(crc16Ccitt(text.substr(0, text.size() - 4)), hex);
    if (!equalsNoCase(crcField.substr(4), std::string_view(hex, 4)))
        return "CRC do QR Code Pix não confere";
    // The reader stops before the eight characters of the CRC field, already checked above, so no
    // branch for id 63 is needed.
    TlvReader reader{text.substr(0, text.size() - 8)};
    std::string_view id, value;
    const char *error = nullptr;
    bool isPix = false;
    while (reader.next(id, value, error)) {
        if (id == "01") out.dinamico = (value == "12");
        else if (id == "26") { if ((error = readAccount(value, out, isPix))) return error; }
        else if (id == "52") out.categoria = value;
        else if (id == "53") out.moeda = value;
        else if (id == "54") out.valor = value;
        else if (id == "58") out.pais = value;
        else if (id == "59") out.nome = value;
        else if (id == "60") out.cidade = value;
        else if (id == "61") out.cep = value;
        else if (id == "62") {
            TlvReader sub{value};
            std::string_view subId, field;
            while (sub.next(subId, field, error))
                if (subId == "05") out.txid = field;
            if (error) return error;
        }
    }
    if (error)
        return error;
    out.crc = crcField.substr(4);
    // These checks wait for the end of the loop because the fields may come in any order.
    if (!isPix)
        return "QR Code sem conta Pix (br.gov.bcb.pix)";
    if (out.chave.empty() && out.url.empty())
        return "QR Code Pix sem chave nem location";
    if (out.moeda != "986" || out.pais != "BR" || out.nome.empty() || out.cidade.empty())
        return "QR Code Pix sem moeda, país, nome ou cidade do recebedor";
    return nullptr;
}

BRCodeDados lerBRCode(const QString &text)
{
    // The views filled below point into this string, so it must live until the last one is
    // converted.
    const std::string bytes = text.toStdString();
    BRCodeView view;
    if (const char *error = lerBRCode(bytes, view))
        throw EKitPixException(QString::fromUtf8(error));
    auto q = [](std::string_view v) { return QString::fromUtf8(v.data(), qsizetype(v.size())); };
    BRCodeDados out;
    out.dinamico = view.dinamico;
    out.chave = q(view.chave);
    out.infoAdicional = q(view.infoAdicional);
    out.url = q(view.url);
    out.nome = q(view.nome);
    out.cidade = q(view.cidade);
    out.cep = q(view.cep);
    out.txid = view.txid == "***" ? QString() : q(view.txid);
    // Without field 54 valor stays empty, which tells a code with no amount from one whose amount
    // is written as zero.
    if (!view.valor.empty()) {
        out.valor = rtl::Currency::parse(q(view.valor));
        if (!out.valor)
            throw EKitPixException(QStringLiteral("Valor do QR Code Pix inválido: %1").arg(q(view.valor)));
    }
    return out;
}

} // namespace pixkit

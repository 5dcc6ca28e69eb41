/*
 * Finds the code that identifies a slip and tells whether it can be written. A stored bar code
 * comes first, then the one a stored typed line holds, and only then a code made from parts.
 * storedSlipCodeFault judges check digits, slipBarCode hands a stored code on without judging it,
 * and unwritableSlipCode looks only at length and digits. No state is kept between calls.
 */
#include "src/remittance/cnab240/slip_bar_code.h"

#include "src/remittance/fields.h"
#include "src/remittance/remittance_run.h"

#include <algorithm>

namespace quira::remittance::cnab240 {

namespace slip_messages {
QString codigoBarrasInvalido(const QString &codigo, const QString &titulo)
{
    // Both texts go in through one arg call, so a percent mark and digit inside the stored code is
    // not taken for a place to fill.
    return QStringLiteral("O código de barras %1 do título %2 não confere com o seu dígito verificador!")
        .arg(codigo, titulo);
}
QString linhaDigitavelInvalida(const QString &linha, const QString &titulo)
{
    return QStringLiteral("A linha digitável %1 do título %2 não confere com os seus dígitos verificadores!")
        .arg(linha, titulo);
}
QString semCodigoBarras(const QString &titulo)
{
    return QStringLiteral("O boleto do título %1 não tem código de barras de 44 dígitos! Informe o código de barras ou "
                          "a linha digitável do boleto na modalidade de pagamento do título.")
        .arg(titulo);
}
} // namespace slip_messages

namespace {

// CompletaZeros(text, width) appended to `out`: the code is put together in one text.
void appendZeroFilled(QString &out, const QString &text, qsizetype width)
{
    // The width is a minimum: 1 in three places gives 001, but a longer text goes whole and pushes
    // the later parts along.
    if (text.size() < width)
        out.resize(out.size() + width - text.size(), u'0');
    out.append(text);
}

// True for an empty text as well, which is why the callers test the length too.
bool allDigits(const QString &text) { return std::all_of(text.cbegin(), text.cend(), asciiDigit); }

// The stored bar code when it is a whole one.
QString storedBarCode(const Row &item)
{
    const QString code = item.text(QStringLiteral("CODIGO_BARRA_BOLETO")).trimmed();
    return code.size() == 44 && allDigits(code) ? code : QString();
}

// The digits of the stored typed line when they are a whole one (the line is typed with
// its dots and blanks).
QString storedTypedLine(const Row &item)
{
    const QString line = SomenteNumeros(item.text(QStringLiteral("LINHA_DIGITAVEL_BOLETO")));
    return line.size() == 47 ? line : QString();
}

// Index 4 is the general check digit, so the code must have at least five characters; both callers
// pass 44.
bool soundBarCode(const QString &code) { return code.at(4).digitValue() == DigitoCodigoBarras(code); }

} // namespace

QString storedSlipCode(const Row &item)
{
    const QString code = storedBarCode(item);
    if (!code.isEmpty())
        return code;
    const QString line = storedTypedLine(item);
    return line.isEmpty() ? QString() : barCodeFromTypedLine(line);
}

QString storedSlipCodeFault(const Row &item)
{
    // Keeps the order of storedSlipCode, so the code judged is the one that would be paid. A bar
    // code that fails is reported even when the typed line is sound.
    const QString code = storedBarCode(item);
    if (!code.isEmpty())
        return soundBarCode(code) ? QString() : slip_messages::codigoBarrasInvalido(code, itemTitle(item));
    const QString line = storedTypedLine(item);
    // No typed line is no fault. Otherwise the line must pass its own test and also give a bar
    // code whose general digit agrees.
    if (line.isEmpty() || (common::ValidaLinhaDigitavel(line) && soundBarCode(barCodeFromTypedLine(line))))
        return {};
    return slip_messages::linhaDigitavelInvalida(item.text(QStringLiteral("LINHA_DIGITAVEL_BOLETO")).trimmed(),
                                                 itemTitle(item));
}

QString slipBarCode(const Row &item, const QString &dueDateColumn)
{
    const QString stored = storedSlipCode(item);
    if (!stored.isEmpty())
        return stored;
    const QString bank = item.text(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
    const QString freeField = CompletaEspacos(foldedUpperText(item.text(QStringLiteral("CAMPO_LIVRE"))), 25);
    const rtl::Currency documento = item.money(QStringLiteral("VALOR_DOCUMENTO"));
    QString code;
    code.reserve(44);
    appendZeroFilled(code, bank, 3);
    // The widths are 3 + 1 + 1 + 4 + 10 + 25 = 44. The check digit and factor are taken as stored,
    // and an empty check digit becomes 0.
    if (!documento.isZero()) {
        code.append(QLatin1Char('9'));
        appendZeroFilled(code, item.text(QStringLiteral("DIGITO_CODIGO_BARRA")).left(1), 1);
        appendZeroFilled(code, item.text(QStringLiteral("FATOR_VENCIMENTO")), 4);
        appendZeroFilled(code, centsText(documento), 10);
        code.append(freeField);
    } else {
        // The 0 after the currency's 9 only holds the check digit's place at index 4. The digit
        // depends on the other parts, so it can be set only once they are all appended.
        code.append(QLatin1StringView("90"));
        code.append(dueFactor(item.date(dueDateColumn)));
        appendZeroFilled(code, centsText(item.money(QStringLiteral("VALOR_BRUTO"))), 10);
        code.append(freeField);
        if (code.size() >= 5)
            code[4] = QChar(u'0' + DigitoCodigoBarras(code));
    }
    return CompletaZeros(foldedUpperText(std::move(code)), 44);
}

QString slipBarCodeFromParts(const Row &item)
{
    QString code;
    code.reserve(44);
    // Neither looks for a stored whole code nor works out a check digit or factor; a zero document
    // value simply gives ten zeros.
    appendZeroFilled(code, item.text(QStringLiteral("CODIGO_BANCO_FORNECEDOR")), 3);
    code.append(QLatin1Char('9'));
    appendZeroFilled(code, item.text(QStringLiteral("DIGITO_CODIGO_BARRA")).left(1), 1);
    appendZeroFilled(code, item.text(QStringLiteral("FATOR_VENCIMENTO")), 4);
    appendZeroFilled(code, centsText(item.money(QStringLiteral("VALOR_DOCUMENTO"))), 10);
    code.append(CompletaEspacos(foldedUpperText(item.text(QStringLiteral("CAMPO_LIVRE"))), 25));
    return code;
}

QString unwritableSlipCode(const Row &item, const QString &code)
{
    // A free field of 20 characters is padded with five blanks, so the code has 44 characters and
    // is still refused.
    return code.size() == 44 && allDigits(code) ? QString() : slip_messages::semCodigoBarras(itemTitle(item));
}

} // namespace quira::remittance::cnab240

/*
 * Decides whether Pix items can be paid and gives their values in the form the payment file needs.
 * A QR code's text is split into parts by readPixQrCodeParts, which also records the first reason
 * to refuse it; checkPixQrCode then logs that reason or compares the amounts. Transfers are judged
 * by their kind of key, which selects either the account details or the key itself. The checks
 * only write to the log and change no item. Two of them look at a single item, while
 * checkPixFileApart needs the whole batch.
 */
#include "src/remittance/pix_payment.h"

#include "src/remittance/fields.h"

#include "src/common/chave_pix.h"

#include "platform/pixkit/brcode.h"
#include "platform/pixkit/chave_pix.h"

#include <QRegularExpression>
#include <algorithm>
#include <string>

namespace quira::remittance {

namespace {

// A string_view need not end in a zero, so the length is passed along. The result is a copy of its
// own.
QString pixPartText(std::string_view v) { return QString::fromUtf8(v.data(), qsizetype(v.size())); }

// The ASCII bound is needed because isLetterOrNumber also accepts letters such as "é".
bool asciiLetterOrDigit(QChar c) { return c.unicode() < 0x80 && c.isLetterOrNumber(); }
// Starts above 0x20, so a space inside a location is refused as well.
bool asciiPrintable(QChar c) { return c.unicode() > 0x20 && c.unicode() < 0x7f; }

// A BR Code's amount: digits, and a point before at most two decimals ("1520.00").
std::optional<rtl::Currency> brCodeAmount(const QString &text)
{
    // Accepts "1520", "1520.5" and "1520.00"; refuses "1520.", ".50", "1.234" and "1520,00".
    static const QRegularExpression form(QStringLiteral("^[0-9]+(\\.[0-9]{1,2})?$"));
    return form.match(text).hasMatch() ? rtl::Currency::parse(text) : std::nullopt;
}

// What the bank could not pay of a sound code, in the log's words; empty when it can.
// The Pix system carries a TXID of letters and digits only, and the bank finds a static
// code's receiver by a key in its kind's one form (a CPF or CNPJ without dots, a phone
// with +55): a code that states another is paid to no one.
QString unpayable(const PixQrCodeParts &parts, const pixkit::BRCodeView &view)
{
    // The tests run in order and the first failure is returned, so a code with several faults is
    // refused for one of them.
    if (parts.dynamic && !std::all_of(parts.locationOrKey.begin(), parts.locationOrKey.end(), asciiPrintable))
        return pix_messages::qrCodeInvalido(
            QStringLiteral("a location \"%1\" do QR Code dinâmico não é um endereço").arg(parts.locationOrKey));
    if (!parts.dynamic && pixkit::detectarTipoChave(parts.locationOrKey) == pixkit::TKitPIXTipoChave::tchNenhuma)
        return pix_messages::qrCodeInvalido(
            QStringLiteral("a chave \"%1\" do QR Code não é chave Pix de nenhum tipo (telefone com +55, e-mail, "
                           "CPF ou CNPJ só com dígitos, chave aleatória)")
                .arg(parts.locationOrKey));
    // An empty TXID passes, since all_of is true for an empty range; a code that carries none is
    // thus not refused for it.
    if (!std::all_of(parts.txid.begin(), parts.txid.end(), asciiLetterOrDigit))
        return pix_messages::qrCodeInvalido(
            QStringLiteral("o TXID \"%1\" do QR Code tem caracteres além de letras e dígitos").arg(parts.txid));
    // An amount that is absent and one that could not be read both leave parts.amount empty. The
    // raw text in the view tells them apart: a static code without an amount is fine, but one that
    // says "12,50" is refused.
    if (!view.valor.empty() && !parts.dynamic && !parts.amount)
        return pix_messages::qrCodeInvalido(
            QStringLiteral("o valor \"%1\" do QR Code não é um valor").arg(pixPartText(view.valor)));
    return {};
}

PixQrCodeParts readPixQrCodeParts(const QString &text)
{
    PixQrCodeParts parts;
    const std::string bytes = text.trimmed().toStdString();
    pixkit::BRCodeView view;
    // A null result means the text was read. On a reason, the function returns at once with the
    // other parts at their defaults, so callers must look at refusal before using them.
    if (const char *reason = pixkit::lerBRCode(bytes, view)) {
        parts.refusal = pix_messages::qrCodeRecusado(QString::fromUtf8(reason));
        return parts;
    }
    // A location in the text is what makes a code dynamic; without one, the receiver is named by
    // the key.
    parts.dynamic = !view.url.empty();
    parts.locationOrKey = pixPartText(parts.dynamic ? view.url : view.chave);
    // The banks read the location without its scheme.
    if (parts.locationOrKey.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        parts.locationOrKey.remove(0, 8);
    // "***" stands for no TXID and must not be copied, because its stars would fail the letters
    // and digits test in unpayable.
    if (view.txid != "***")
        parts.txid = pixPartText(view.txid);
    if (!parts.dynamic && !view.valor.empty())
        parts.amount = brCodeAmount(pixPartText(view.valor));
    // Comes last because it judges the parts filled in above, with the scheme already removed from
    // the location.
    parts.refusal = unpayable(parts, view);
    return parts;
}

} // namespace

PixQrCodeParts pixQrCodeParts(const QString &text)
{
    return readPixQrCodeParts(text);
}

bool isPixLaunchForm(QStringView modality) { return isOneOf(modality.trimmed(), {"45", "47"}); }

namespace {
common::TipoChavePix pixKeyKind(const Row &item)
{
    return common::TipoChavePixDoCodigo(item.text(QStringLiteral("TIPO_CHAVE")));
}
} // namespace

bool isPixByAccountDetails(const Row &item) { return pixKeyKind(item) == common::TipoChavePix::DadosBancarios; }

// Goes through the same ChavePixCanonica call as checkPixTransfer, so a key accepted there is the
// one sent here, in its canonical form.
QString pixKeyAsSent(const Row &item)
{
    const QString stored = item.text(QStringLiteral("CHAVE_PIX"));
    const common::ChavePix key = common::ChavePixCanonica(pixKeyKind(item), stored);
    return key.recusa.isEmpty() ? key.chave : stored;
}

QString pixAccountKind(const Row &item)
{
    // The codes are compared as text because the leading zero matters: "02" stays "02", a payment
    // account, while "2" becomes "03", savings. Reading them as numbers would mix the two up.
    static const std::pair<const char *, const char *> kinds[] = {
        {"01", "01"}, {"02", "02"}, {"03", "03"}, {"1", "01"}, {"2", "03"}};
    const QString stored = item.text(QStringLiteral("TIPO_CONTA")).trimmed();
    for (const auto &[code, kind] : kinds)
        if (stored == QLatin1StringView(code))
            return QString::fromLatin1(kind);
    return {};
}

namespace pix_messages {
QString qrCodeRecusado(const QString &reason)
{
    return QStringLiteral("O Pix QR-CODE não pode ser pago: %1. Copie de novo o texto do QR Code.").arg(reason);
}
// Unlike qrCodeRecusado, this does not ask for the text to be copied again: the code was read
// correctly, so the same copy would be refused once more.
QString qrCodeInvalido(const QString &reason)
{
    return QStringLiteral("O Pix QR-CODE não pode ser pago: %1. Peça ao favorecido outro QR Code!").arg(reason);
}
QString qrCodeValorDiferente(rtl::Currency code, rtl::Currency item)
{
    // Turns the decimal point into a comma, so 1520.00 is shown as 1520,00.
    const auto reais = [](rtl::Currency v) { return v.toString(2).replace(u'.', u','); };
    return QStringLiteral("O Pix QR-CODE é de R$ %1 e o pagamento de R$ %2: o banco não paga um QR Code de valor "
                          "fixo por outro valor!")
        .arg(reais(code), reais(item));
}
const QString arquivoSeparado =
    QStringLiteral("Pix vai em arquivo separado das demais formas de pagamento: passe este item a um pagamento só de "
                   "Pix!");
QString tipoChaveInvalido(const QString &tipoChave)
{
    // A missing kind and an unknown one open the message differently but end with the same list of
    // valid codes.
    const QString tipo = tipoChave.trimmed();
    return (tipo.isEmpty() ? QStringLiteral("Tipo de chave Pix não informado")
                           : QStringLiteral("Tipo de chave Pix \"%1\" inválido").arg(tipo))
        + QStringLiteral(": informe 01 Telefone, 02 E-mail, 03 CPF/CNPJ, 04 Chave Aleatória ou 05 Dados Bancários!");
}
QString chaveNaoInformada(const QString &kindName)
{
    return QStringLiteral("Chave Pix do tipo %1 não informada!").arg(kindName);
}
QString chaveRecusada(const QString &key, const QString &reason)
{
    return QStringLiteral("Chave Pix \"%1\" recusada: %2").arg(key.trimmed(), reason);
}
const QString dadosBancarios = QStringLiteral(
    "Pix por dados bancários: verifique o banco, a agência, a conta corrente, o dígito da conta e o tipo de conta "
    "(corrente, pagamento ou poupança) do favorecido!");
} // namespace pix_messages

void checkPixQrCode(const Row &item, QStringView modality, ItemValidator &v)
{
    if (!isCode(modality.trimmed(), "47"))
        return;
    const QString text = item.text(QStringLiteral("PIX_QRCODE"));
    // A missing code is the modality screen's rule; here only a code that is there.
    if (text.trimmed().isEmpty())
        return;
    const PixQrCodeParts parts = pixQrCodeParts(text);
    // Refusal is tested first, so the amounts are compared only for a code that can be paid. Where
    // parts.amount is empty, as for dynamic codes and static ones that leave the amount open, any
    // payment value is accepted.
    if (!parts.refusal.isEmpty())
        v.log(item, parts.refusal);
    else if (const rtl::Currency paid = item.money(QStringLiteral("VALOR_BRUTO")); parts.amount && *parts.amount != paid)
        v.log(item, pix_messages::qrCodeValorDiferente(*parts.amount, paid));
}

void checkPixTransfer(const Row &item, QStringView modality, ItemValidator &v)
{
    if (!isCode(modality.trimmed(), "45"))
        return;
    const common::TipoChavePix kind = pixKeyKind(item);
    if (kind == common::TipoChavePix::Nenhum) {
        v.log(item, pix_messages::tipoChaveInvalido(item.text(QStringLiteral("TIPO_CHAVE"))));
        return;
    }
    if (kind == common::TipoChavePix::DadosBancarios) {
        // All four columns must be filled and the account kind must be one that pixAccountKind
        // knows, so a TIPO_CONTA of "04" fails like an empty one. A single message covers whatever
        // is lacking.
        const bool whole = !blankColumn(item, columnName("CODIGO_BANCO_FORNECEDOR"))
                           && !blankColumn(item, columnName("CODIGO_AGENCIA_FORNECEDOR"))
                           && !blankColumn(item, columnName("CONTA_CORRENTE"))
                           && !blankColumn(item, columnName("DIGITO_CONTA_CORRENTE")) && !pixAccountKind(item).isEmpty();
        if (!whole)
            v.log(item, pix_messages::dadosBancarios);
        // Ends here because payment by account details uses no key, and the key tests below would
        // refuse the item for lacking one.
        return;
    }
    const QString stored = item.text(QStringLiteral("CHAVE_PIX"));
    if (isBlank(stored)) {
        v.log(item, pix_messages::chaveNaoInformada(common::NomeTipoChavePix(kind)));
        return;
    }
    // The message quotes the key as stored, so the user can recognise what was typed.
    if (const common::ChavePix key = common::ChavePixCanonica(kind, stored); !key.recusa.isEmpty())
        v.log(item, pix_messages::chaveRecusada(stored, key.recusa));
}

// Takes two passes, since no item can be judged before the whole batch has been seen. A batch of
// "45", "47" and "01" logs the first two; with a blank in place of "01", nothing is logged. The
// cursor is moved and not put back, so a caller must position it again before reading on.
void checkPixFileApart(Cursor &items, ItemValidator &v)
{
    bool pix = false, others = false;
    for (items.first(); !items.eof(); items.next()) {
        const QString modality = items.current().text(QStringLiteral("MODALIDADE_PAGAMENTO"));
        // An item without a launch form is refused for that alone.
        if (!modality.trimmed().isEmpty())
            (isPixLaunchForm(modality) ? pix : others) = true;
    }
    if (!pix || !others)
        return;
    for (items.first(); !items.eof(); items.next())
        if (isPixLaunchForm(items.current().text(QStringLiteral("MODALIDADE_PAGAMENTO"))))
            v.log(items.current(), pix_messages::arquivoSeparado);
}

} // namespace quira::remittance

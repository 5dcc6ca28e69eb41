/*
 * Turns a charge written as JSON into the text of a Pix QR code, static or dynamic.
 * brCodeDaCobranca parses the document and checks what both kinds need, the amount first and then
 * name and city, before it hands the object to the builder for its kind. Each builder checks its
 * own field, the key or the location, fills the kit's object and returns its text. A refusal at
 * any step comes back as an empty optional with the reason in erro, and the kit's own exceptions
 * are turned into the same form.
 */
#include "host/verbs/pix/cobranca_pix.h"

#include "host/verb_input.h"

#include "platform/pixkit/brcode.h"
#include "platform/pixkit/chave_pix.h"
#include "platform/pixkit/pix_exception.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <stdexcept>

namespace host::pix {

namespace {

// The charge's amount: none, or zero and up, within what the money type holds.
bool lerValor(const QJsonValue &value, rtl::Currency &out)
{
    // A missing or null amount is accepted and leaves out untouched, so the caller's initial zero
    // stands.
    if (value.isUndefined() || value.isNull())
        return true;
    std::optional<rtl::Currency> parsed;
    try {
        // Both forms are taken: 12.5 as a JSON number goes through fromDouble, "12.5" as a string
        // through parse. Any other JSON type reaches parse as an empty string.
        parsed = value.isDouble() ? std::optional(rtl::Currency::fromDouble(value.toDouble()))
                                  : rtl::Currency::parse(value.toString());
    } catch (const std::domain_error &) {
        return false;  // a number beyond what an amount holds
    }
    // Zero passes; only unreadable and negative amounts are refused.
    if (!parsed || *parsed < rtl::Currency())
        return false;
    out = *parsed;
    return true;
}

// Stores the reason and returns the empty result, so that a check can refuse in a single return
// statement.
std::optional<QString> recusa(QString &erro, const QString &motivo)
{
    erro = motivo;
    return std::nullopt;
}

std::optional<QString> estatico(const QJsonObject &c, const rtl::Currency &valor, QString &erro)
{
    pixkit::TKitPIXQRCodeEstatico qr;
    qr.ChavePix = c.value("chave").toString();
    // The key must be of a kind the kit recognises; a missing "chave" arrives here as an empty
    // string.
    if (pixkit::detectarTipoChave(qr.ChavePix) == pixkit::TKitPIXTipoChave::tchNenhuma)
        return recusa(erro, QStringLiteral("Chave Pix inválida: %1").arg(qr.ChavePix));
    qr.MerchantName = c.value("nome").toString();
    qr.MerchantCity = c.value("cidade").toString();
    qr.PostalCode = c.value("cep").toString();
    qr.Valor = valor;
    qr.TxId = c.value("txid").toString();
    qr.infoAdicional = c.value("infoAdicional").toString();
    return qr.AsString();
}

std::optional<QString> dinamico(const QJsonObject &c, const rtl::Currency &valor, QString &erro)
{
    pixkit::TKitPIXQRCodeDinamico qr;
    qr.URL = c.value("location").toString();
    // Trimming serves the test only: a location of blanks is refused, but a real one goes to the
    // kit as it was written.
    if (qr.URL.trimmed().isEmpty())
        return recusa(erro, QStringLiteral("Location da cobrança não informada"));
    qr.MerchantName = c.value("nome").toString();
    qr.MerchantCity = c.value("cidade").toString();
    qr.PostalCode = c.value("cep").toString();
    qr.Valor = valor;
    qr.TxId = c.value("txid").toString();
    return qr.AsString();
}

} // namespace

std::optional<QString> brCodeDaCobranca(const QByteArray &json, QString &erro)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        return recusa(erro, QStringLiteral("Cobrança inválida: o arquivo não é um JSON válido (%1)")
                                .arg(host::jsonProblem(json, error)));
    if (!doc.isObject())
        return recusa(erro, QStringLiteral("Cobrança inválida: o arquivo não é um objeto JSON"));
    const QJsonObject c = doc.object();
    // The default applies when "tipo" is missing and also when it is not a string; lower case lets
    // "Dinamico" pass.
    const QString tipo = c.value("tipo").toString(QStringLiteral("estatico")).toLower();
    rtl::Currency valor;
    // A number is put in the message through QString::number, anything else through its variant
    // text, so the reader sees the refused value.
    if (!lerValor(c.value("valor"), valor))
        return recusa(erro, QStringLiteral("Valor inválido: %1")
                                .arg(c.value("valor").isDouble() ? QString::number(c.value("valor").toDouble())
                                                                 : c.value("valor").toVariant().toString()));
    if (c.value("nome").toString().trimmed().isEmpty() || c.value("cidade").toString().trimmed().isEmpty())
        return recusa(erro, QStringLiteral("Nome e cidade do recebedor são obrigatórios"));
    // Both builders let the kit's exceptions through, AsString's among them; here their message
    // becomes the reason.
    try {
        if (tipo == "estatico")
            return estatico(c, valor, erro);
        if (tipo == "dinamico")
            return dinamico(c, valor, erro);
    } catch (const pixkit::EKitPixException &e) {
        return recusa(erro, e.message());
    }
    return recusa(erro, QStringLiteral("Tipo de QR Code desconhecido: %1 (use estatico ou dinamico)").arg(tipo));
}

} // namespace host::pix

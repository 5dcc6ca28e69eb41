// quira-host pix-brcode COBRANCA.json: the BR Code text of a Pix charge, so the texts can
// be checked from outside (another reader, a bank's app). "-" reads the charge from the
// standard input.
//
// {"tipo": "estatico", "chave": "...", "nome": "...", "cidade": "...", "cep": "...",
//  "valor": "10.50", "txid": "...", "infoAdicional": "..."}
// {"tipo": "dinamico", "location": "pix.example.com/qr/v2/...", "nome": "...", ...}

#include "host/verb.h"
#include "host/verb_args.h"
#include "host/verb_input.h"

#include "platform/pixkit/brcode.h"
#include "platform/pixkit/chave_pix.h"
#include "platform/pixkit/pix_exception.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <stdexcept>

namespace {

int falha(const QString &message) { return host::failed(message); }

const QString kUso = QStringLiteral("uso: quira-host pix-brcode COBRANCA.json (ou - para a entrada padrão)");

// The charge's amount: none, or zero and up, within what the money type holds.
bool lerValor(const QJsonValue &value, rtl::Currency &out)
{
    if (value.isUndefined() || value.isNull())
        return true;
    std::optional<rtl::Currency> parsed;
    try {
        parsed = value.isDouble() ? std::optional(rtl::Currency::fromDouble(value.toDouble()))
                                  : rtl::Currency::parse(value.toString());
    } catch (const std::domain_error &) {
        return false;  // a number beyond what an amount holds
    }
    if (!parsed || *parsed < rtl::Currency())
        return false;
    out = *parsed;
    return true;
}

int pixBrcode(const host::HostOptions &, const QStringList &args)
{
    const host::VerbArgs line(args, kUso, {});
    if (line.positional().size() != 1)
        line.refuse();
    QString erro;
    const std::optional<QByteArray> conteudo = host::readVerbInput(line.positional().first(), erro);
    if (!conteudo)
        return falha(erro);
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(*conteudo, &error);
    if (error.error != QJsonParseError::NoError)
        return falha(QStringLiteral("Cobrança inválida: o arquivo não é um JSON válido (%1)")
                         .arg(host::jsonProblem(*conteudo, error)));
    if (!doc.isObject())
        return falha(QStringLiteral("Cobrança inválida: o arquivo não é um objeto JSON"));
    const QJsonObject c = doc.object();
    const QString tipo = c.value("tipo").toString(QStringLiteral("estatico")).toLower();
    rtl::Currency valor;
    if (!lerValor(c.value("valor"), valor))
        return falha(QStringLiteral("Valor inválido: %1")
                         .arg(c.value("valor").isDouble() ? QString::number(c.value("valor").toDouble())
                                                          : c.value("valor").toVariant().toString()));
    const QString nome = c.value("nome").toString(), cidade = c.value("cidade").toString();
    if (nome.trimmed().isEmpty() || cidade.trimmed().isEmpty())
        return falha(QStringLiteral("Nome e cidade do recebedor são obrigatórios"));
    try {
        QString text;
        if (tipo == "estatico") {
            pixkit::TKitPIXQRCodeEstatico qr;
            qr.ChavePix = c.value("chave").toString();
            if (pixkit::detectarTipoChave(qr.ChavePix) == pixkit::TKitPIXTipoChave::tchNenhuma)
                return falha(QStringLiteral("Chave Pix inválida: %1").arg(qr.ChavePix));
            qr.MerchantName = nome;
            qr.MerchantCity = cidade;
            qr.PostalCode = c.value("cep").toString();
            qr.Valor = valor;
            qr.TxId = c.value("txid").toString();
            qr.infoAdicional = c.value("infoAdicional").toString();
            text = qr.AsString();
        } else if (tipo == "dinamico") {
            pixkit::TKitPIXQRCodeDinamico qr;
            qr.URL = c.value("location").toString();
            if (qr.URL.trimmed().isEmpty())
                return falha(QStringLiteral("Location da cobrança não informada"));
            qr.MerchantName = nome;
            qr.MerchantCity = cidade;
            qr.PostalCode = c.value("cep").toString();
            qr.Valor = valor;
            qr.TxId = c.value("txid").toString();
            text = qr.AsString();
        } else {
            return falha(QStringLiteral("Tipo de QR Code desconhecido: %1 (use estatico ou dinamico)").arg(tipo));
        }
        QTextStream(stdout) << text << "\n";
        return 0;
    } catch (const pixkit::EKitPixException &e) {
        return falha(e.message());
    }
}

} // namespace

QUIRA_HOST_VERB("pix-brcode", "pix-brcode COBRANCA.json", "mostra o BR Code (Pix) de uma cobrança em JSON",
                pixBrcode);

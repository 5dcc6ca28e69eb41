// quira-host pix-brcode COBRANCA.json: the BR Code text of a Pix charge, so the texts can
// be checked from outside (another reader, a bank's app). "-" reads the charge from the
// standard input.
//
// {"tipo": "estatico", "chave": "...", "nome": "...", "cidade": "...", "cep": "...",
//  "valor": "10.50", "txid": "...", "infoAdicional": "..."}
// {"tipo": "dinamico", "location": "pix.example.com/qr/v2/...", "nome": "...", ...}

#include "host/verb.h"

#include "platform/pixkit/brcode.h"
#include "platform/pixkit/chave_pix.h"
#include "platform/pixkit/pix_exception.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace {

int falha(const QString &message) { return host::failed(message); }

bool lerValor(const QJsonValue &value, rtl::Currency &out)
{
    if (value.isUndefined() || value.isNull())
        return true;
    std::optional<rtl::Currency> parsed =
        value.isDouble() ? std::optional(rtl::Currency::fromDouble(value.toDouble())) : rtl::Currency::parse(value.toString());
    if (!parsed || *parsed < rtl::Currency())
        return false;
    out = *parsed;
    return true;
}

int pixBrcode(const host::HostOptions &, const QStringList &args)
{
    if (args.size() != 1)
        return host::usage(QStringLiteral("uso: quira-host pix-brcode COBRANCA.json (ou - para a entrada padrão)"));
    QFile file;
    const bool opened = args[0] == "-" ? file.open(stdin, QIODevice::ReadOnly)
                                       : (file.setFileName(args[0]), file.open(QIODevice::ReadOnly));
    if (!opened)
        return falha(QStringLiteral("Não foi possível abrir o arquivo: %1").arg(args[0]));
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return falha(QStringLiteral("Cobrança inválida: o arquivo não é um objeto JSON (%1)").arg(error.errorString()));
    const QJsonObject c = doc.object();
    const QString tipo = c.value("tipo").toString(QStringLiteral("estatico")).toLower();
    rtl::Currency valor;
    if (!lerValor(c.value("valor"), valor))
        return falha(QStringLiteral("Valor inválido: %1").arg(c.value("valor").toVariant().toString()));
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

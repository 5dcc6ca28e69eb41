#include "host/collection/pix_provider.h"

#include "host/window_place.h"

#include "platform/rtl/clock.h"
#include "src/collection/titulo.h"

#include <QSettings>
#include <QTimeZone>
#include <algorithm>

namespace host::collection {

using namespace quira::collection;

namespace {

const QString kGroup = QStringLiteral("PixItau");
// The one provider of the engine is Itaú's.
constexpr double kProviderBank = 341;
constexpr int kProduction = 1;
// The provider's own expiry of an immediate charge, a day, is the least a charge gets.
constexpr qint64 kOneDay = 24 * 60 * 60;

// The QR code printed on the boleto must stay payable as long as the boleto: the charge
// lasts to the end of the due date, where the provider's day would leave a boleto posted
// today with a dead code tomorrow.
int expirationSeconds(const QDate &dueDate)
{
    const QDateTime now = rtl::Clock::workstationNow();
    const qint64 untilDue = now.secsTo(QDateTime(dueDate.addDays(1), QTime(0, 0), now.timeZone()));
    return int(std::max(kOneDay, untilDue));
}

} // namespace

PixProvider PixProvider::fromSettings()
{
    PixProvider provider;
    provider.settingsFile = installationSettingsFile();
    QSettings settings(provider.settingsFile, QSettings::IniFormat);
    provider.addresses = TPixItauEnderecos::lerDe(settings);
    settings.beginGroup(kGroup);
    provider.ambiente = settings.value(QStringLiteral("Ambiente"), 0).toInt();
    provider.timeOut = settings.value(QStringLiteral("TimeOut"), 0).toInt();
    provider.clientId = settings.value(QStringLiteral("ClientID")).toString().trimmed();
    provider.clientSecret = settings.value(QStringLiteral("ClientSecret")).toString();
    provider.certificate = settings.value(QStringLiteral("ArquivoCertificado")).toString().trimmed();
    provider.privateKey = settings.value(QStringLiteral("ArquivoChavePrivada")).toString().trimmed();
    provider.pixKey = settings.value(QStringLiteral("ChavePIX")).toString().trimmed();
    settings.endGroup();
    return provider;
}

QStringList PixProvider::missing() const
{
    QStringList names;
    const auto need = [&names](bool given, const char *name) {
        if (!given)
            names << QLatin1String(name);
    };
    // Production is reached with the client's own certificate; the other environments
    // are the provider's sandbox.
    const bool production = ambiente == kProduction;
    if (production) {
        need(!addresses.autenticacao.isEmpty(), "URLAutenticacao");
        need(!addresses.pix.isEmpty(), "URLPix");
    } else {
        need(!addresses.sandbox.isEmpty(), "URLSandbox");
    }
    need(!clientId.isEmpty(), "ClientID");
    need(!clientSecret.isEmpty(), "ClientSecret");
    if (production) {
        need(!certificate.isEmpty(), "ArquivoCertificado");
        need(!privateKey.isEmpty(), "ArquivoChavePrivada");
    }
    need(!pixKey.isEmpty(), "ChavePIX");
    return names;
}

QStringList PixProvider::notSecure() const
{
    QStringList names;
    const auto secure = [&names](const QString &url, const char *name) {
        if (!url.isEmpty() && !url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
            names << QLatin1String(name);
    };
    if (ambiente == kProduction) {
        secure(addresses.autenticacao, "URLAutenticacao");
        secure(addresses.pix, "URLPix");
    } else {
        secure(addresses.sandbox, "URLSandbox");
    }
    return names;
}

QString PixProvider::whyNotSet() const
{
    if (const QStringList names = missing(); !names.isEmpty())
        return QStringLiteral("Nenhum provedor Pix configurado nesta estação: informe %1 na seção [%2] do arquivo %3.")
            .arg(names.join(QStringLiteral(", ")), kGroup, settingsFile);
    if (const QStringList names = notSecure(); !names.isEmpty())
        return QStringLiteral("O provedor Pix desta estação não pode ser usado: informe %1 em https:// na seção [%2] do "
                              "arquivo %3, pois o segredo do cliente e os dados do pagador só trafegam por conexão "
                              "segura.")
            .arg(names.join(QStringLiteral(", ")), kGroup, settingsFile);
    return QString();
}

void PixProvider::applyTo(TcbTitulo &t) const
{
    TEmissaoQrCode &pix = *t.EmissaoQrCode;
    pix.Gerar = 1;
    pix.CodigoBanco = kProviderBank;
    pix.Ambiente = ambiente;
    pix.TimeOut = timeOut;
    pix.ClientID = clientId;
    pix.ClientSecret = clientSecret;
    pix.ArqCertificado = certificate;
    pix.ArqChavePrivada = privateKey;
    pix.ChavePIX = pixKey;
    const TcbCedente &cedente = *t.Cedente;
    pix.RecebedorNome = cedente.Nome;
    pix.RecebedorCidade = cedente.Endereco->Cidade;
    pix.RecebedorCEP = cedente.Endereco->CEP();
    pix.RecebedorUF = cedente.Endereco->Estado();
    pix.CompradorNome = t.Sacado.Nome;
    pix.CompradorDocumento = t.Sacado.NumeroCPFCGC;
    pix.Vencimento = t.DataVencimento;
    // The rebate agreed is never charged; the boleto's other deductions are the bank's to make.
    pix.ValorAbatimento = t.ValorAbatimento.toDouble();
    pix.ValorOriginal = (t.ValorDocumento - t.ValorAbatimento).toDouble();
    pix.TempoExpiracao = expirationSeconds(t.DataVencimento);
}

void PixProvider::useAddresses() const
{
    TPixItauEnderecos::padrao() = addresses;
}

} // namespace host::collection

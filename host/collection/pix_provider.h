#pragma once
// The payment-service provider the installation names in the [PixItau] section of its INI
// file: its addresses and trust store (URLAutenticacao, URLPix, URLSandbox, ArquivoCA,
// SenhaChavePrivada, as the engine reads them), its environment (Ambiente: 0 test, 1
// production, 2 pre-production), the client the company is there (ClientID,
// ClientSecret), the client's certificate and private key (ArquivoCertificado,
// ArquivoChavePrivada), the company's Pix key there (ChavePIX) and the requests'
// time-out in milliseconds (TimeOut).

#include "src/collection/pix/pix_cd_psp_itau.h"

#include <QString>
#include <QStringList>

namespace quira::collection {
class TcbTitulo;
}

namespace host::collection {

// The installation's provider settings.
struct PixProvider {
    QString settingsFile;
    int ambiente = 0;
    int timeOut = 0;
    QString clientId;
    QString clientSecret;  // read for the request only: never shown, logged or stored elsewhere
    QString certificate;
    QString privateKey;
    QString pixKey;
    quira::collection::TPixItauEnderecos addresses;

    static PixProvider fromSettings();
    // The settings a charge needs that the file lacks, by their names; empty when set.
    QStringList missing() const;
    // The addresses the environment uses that are not https://, by their names.
    QStringList notSecure() const;
    // The clerk's message for a provider not set, or set with an address in clear; empty
    // when it is set.
    QString whyNotSet() const;

    // The title's charge settings: the provider, its client and certificate, the company
    // that receives (the title's assignor) and the customer who pays (its payer).
    void applyTo(quira::collection::TcbTitulo &titulo) const;
    // The addresses the engine's provider takes: those of the file as it is now, which
    // may have changed since the program started.
    void useAddresses() const;
};

} // namespace host::collection

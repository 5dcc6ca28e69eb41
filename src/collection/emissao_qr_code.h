#pragma once
// The Pix charge settings of a title and the result of its last Pix operation.

#include "src/collection/compartilhado.h"

#include <QDate>
#include <QString>

namespace quira::collection {

// The provider's settings of a title's Pix charges.
struct TConfiguracaoPix {
    QString ChavePIX;
    QString RecebedorNome;
    QString RecebedorCEP;
    QString RecebedorCidade;
    QString RecebedorUF;
    int Ambiente = 0;
    int TimeOut = 0;
    double CodigoBanco = 0;
    QString ClientID;
    QString ClientSecret;  // supplied by the caller from its settings; never logged
    QString ArqChavePrivada;
    QString ArqCertificado;
};

// What a Pix charge asks of the payer: who pays, until when, and how much with fine,
// interest and discount.
struct TValoresCobrancaPix {
    QString CompradorDocumento;
    QString CompradorNome;
    QDate Vencimento;
    int DiasPagarAposVenc = 0;
    double ValorOriginal = 0;
    int MultaModaliade = 0;
    double MultaValorPerc = 0;
    int JurosModaliade = 0;
    double JurosValorPerc = 0;
    int DescontoModaliade = 0;
    double DescontoValorPerc = 0;
};

class TEmissaoQrCode : public TConfiguracaoPix, public TValoresCobrancaPix {
public:
    TEmissaoQrCode() = default;
    TEmissaoQrCode &operator=(const TEmissaoQrCode &) = delete;

    void Assign(const TEmissaoQrCode &source);

    int Gerar = 0;  // 1: the title is charged by Pix
    double ValorAbatimento = 0;
    int TempoExpiracao = 0;
    bool AlterarValor = false;
    QString TXID;
    QString idLocation;
    QString Location;

private:
    // Copied only when shared settings are changed.
    friend class Compartilhado<TEmissaoQrCode>;
    TEmissaoQrCode(const TEmissaoQrCode &) = default;
};

class TQrCodePIX {
public:
    QString idLocation;
    QString Location;
    QString QrCode;  // the BR Code text the boleto paints as a QR code
    QString IdTX;
};

} // namespace quira::collection

#pragma once
// The work behind a title's Pix operations: each procedure makes its own component and
// provider, uses them for one request or two, and frees them. Only bank 341 (Itaú) has
// a provider; for any other bank what needs the provider gives empty results.

#include "src/collection/emissao_qr_code.h"
#include "src/collection/pix/kit_pix_cd.h"

#include <QDate>

namespace quira::collection {

// A charge's values with what the title remembers of its last charge.
struct TCobranca : TValoresCobrancaPix {
    int TempoExpiracao = 0;
    bool AlterarValor = false;
    QString QR_TXID, QR_IDLOCATION, QR_LOCATION;
};

struct TDadosQrCode {
    QString idLocation, Location, QrCode, IdTX;
};

struct TDadosPagamento {
    QString endToEndId;
    double Valor = 0;
    QDateTime DataHora;
    pixkit::TKitPIXStatusCobranca Status = pixkit::TKitPIXStatusCobranca::stcNENHUM;
    QByteArray Retorno;
};

// Why a request to the provider did not succeed; `naoEncontrado` when the provider
// said the charge or location does not exist (404).
struct TFalhaPix {
    bool houve = false;
    bool naoEncontrado = false;
    QString mensagem;
};

// Only bank 341 (Itaú) has a provider.
bool TemPSP(const TConfiguracaoPix &config);
bool ConfigurarPix(const TConfiguracaoPix &config, const TCobranca &cob, TKitPixCD &component, TKitPSPItau &provider);
bool ConfigurarPixLoc(const TConfiguracaoPix &config, const TCobranca &cob, TPixCDLoc &component,
                      TPixCDPSPItau &provider);
// True at once, with no request, when the title has no TXID the provider could know.
bool RevisarCobrancaVencimento(const TConfiguracaoPix &config, const TCobranca &cob, TFalhaPix *falha = nullptr);
bool ConsultarCobrancaImediata(const TConfiguracaoPix &config, const TCobranca &cob, TDadosPagamento &pagamento,
                               pixkit::TKitPIXCobCompleta &cobCompleta, TFalhaPix *falha = nullptr);
TDadosQrCode ConsultarLocationPix(const TConfiguracaoPix &config, const TCobranca &cob, TFalhaPix *falha = nullptr);
// The three that create something check the charge data first (Exception, before any
// request) and give the empty result with `falha` filled when the provider refuses.
TDadosQrCode GerarCobrancaVencimento(const TConfiguracaoPix &config, const TCobranca &cob, TFalhaPix *falha = nullptr);
// A charge that the provider reports active is kept; a paid one, or one it cannot
// report on (other than "not found"), stops with Exception: the payer must not be
// offered a second charge for the same title.
TDadosQrCode GerarCobrancaImediata(const TConfiguracaoPix &config, const TCobranca &cob, TFalhaPix *falha = nullptr);
TDadosQrCode GerarLocation(const TConfiguracaoPix &config, const TCobranca &cob, TFalhaPix *falha = nullptr);
TDadosQrCode GerarQrCodeCobrancaExistente(const TConfiguracaoPix &config, const TCobranca &cob, TKitPixCD &component);
TDadosQrCode GerarQrCodeLocal(const TConfiguracaoPix &config, const TCobranca &cob);

// 32 upper-case hexadecimal digits.
QString NovoTxId();

} // namespace quira::collection

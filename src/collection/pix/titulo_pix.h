#pragma once
// The Pix operations of a boleto title: a due-date charge, an immediate charge, a
// payment location, and the consultations. Each reads the title's EmissaoQrCode and
// leaves its result in the title's own QRCodePix (never a new object); the new TXID,
// location id and location are for the caller to keep and set back before the next
// call.

#include "src/collection/pix/pix_location.h"
#include "src/collection/titulo.h"

#include <memory>

namespace quira::collection {

// What the provider says of a charge's payment.
using TPagamentoPix = TDadosPagamento;

// The result of consulting a title's immediate charge; the caller owns it.
struct TConsultaImediata {
    TQrCodePIX QrCodePIX;
    pixkit::TKitPIXCobCompleta CobCompleta;
    TPagamentoPix DadosPagamento;
    QString ConsultaJson;  // the TXID the location consultation gave
    QString RetornoJson;   // CobCompleta as JSON
};

// The three that create something refuse, with Exception and before any request, data
// the Pix API would not take; what the provider refuses is raised with its reasons and
// leaves the title's result empty.
//
// A new due-date charge; the title's previous one is first revised to removed, and
// when that cannot be done the operation stops with Exception (a receivable never has
// two live charges).
TQrCodePIX &GerarCobrancaPix(TcbTitulo &titulo);
// The title's immediate charge while the provider reports it active, else a new one;
// a paid charge is reported, never replaced.
TQrCodePIX &GerarCobrancaImediataPix(TcbTitulo &titulo);
// A QR for the title's location: built here when the title knows it, else a new one.
TQrCodePIX &GerarLocationPix(TcbTitulo &titulo);
// The two consultations raise what went wrong (Exception, or the provider's
// exceptions) rather than answer as if nothing were paid.
TQrCodePIX &ConsultarLocation(TcbTitulo &titulo);
std::unique_ptr<TConsultaImediata> ConsultarCobrancaImediataTXId(TcbTitulo &titulo);

TConfiguracaoPix configuracaoPix(const TEmissaoQrCode &emissao);
TCobranca cobrancaPix(const TEmissaoQrCode &emissao, bool vencimento);

} // namespace quira::collection

#pragma once
// The QR painter of the boleto's Pix code.

#include <QImage>
#include <QString>

namespace quira::collection {

enum class TCodificacaoQr { Utf8, Latin1 };

// Paints the QR code of `texto` (error-correction level L, a quiet zone of one module,
// one pixel a module) into `bitmap`, replacing its size and content. The text is
// encoded as its plain bytes, without a byte-order mark. Fails with Exception when the
// text does not fit a QR symbol.
void DesenharQRCode(const QString &texto, QImage &bitmap, TCodificacaoQr codificacao = TCodificacaoQr::Utf8);

} // namespace quira::collection

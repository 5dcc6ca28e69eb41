#include "src/collection/qr_code.h"

#include "src/collection/exception.h"

#include <qrencode.h>

#include <memory>

namespace quira::collection {

void DesenharQRCode(const QString &texto, QImage &bitmap, TCodificacaoQr codificacao)
{
    // The bytes themselves: a byte-order mark in front would be read by the payer's bank
    // app as part of the Pix payload and spoil the BR Code.
    const QByteArray bytes = codificacao == TCodificacaoQr::Utf8 ? texto.toUtf8() : texto.toLatin1();
    std::unique_ptr<QRcode, void (*)(QRcode *)> code(
        QRcode_encodeData(int(bytes.size()), reinterpret_cast<const unsigned char *>(bytes.constData()),
                          0, QR_ECLEVEL_L),
        QRcode_free);
    if (!code)
        throw Exception(QStringLiteral("Não foi possível gerar o QR Code do texto informado (%1 bytes)")
                            .arg(bytes.size()));
    constexpr int kQuiet = 1;
    const int modules = code->width;
    QImage image(modules + 2 * kQuiet, modules + 2 * kQuiet, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < modules; ++y)
        for (int x = 0; x < modules; ++x)
            if (code->data[y * modules + x] & 1)
                image.setPixel(x + kQuiet, y + kQuiet, qRgb(0, 0, 0));
    bitmap = image;
}

} // namespace quira::collection

#include "src/remittance/pix_payment.h"

#include "src/remittance/fields.h"

#include "platform/pixkit/brcode.h"

#include <string>

namespace quira::remittance {

namespace {

QString pixPartText(std::string_view v) { return QString::fromUtf8(v.data(), qsizetype(v.size())); }

PixQrCodeParts readPixQrCodeParts(const QString &text)
{
    PixQrCodeParts parts;
    const std::string bytes = text.trimmed().toStdString();
    pixkit::BRCodeView view;
    if (const char *reason = pixkit::lerBRCode(bytes, view)) {
        parts.refusal = QString::fromUtf8(reason);
        return parts;
    }
    parts.dynamic = !view.url.empty();
    parts.locationOrKey = pixPartText(parts.dynamic ? view.url : view.chave);
    // The banks read the location without its scheme.
    if (parts.locationOrKey.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        parts.locationOrKey.remove(0, 8);
    if (view.txid != "***")
        parts.txid = pixPartText(view.txid);
    return parts;
}

} // namespace

PixQrCodeParts pixQrCodeParts(const QString &text)
{
    return readPixQrCodeParts(text);
}

bool isPixLaunchForm(QStringView modality) { return isOneOf(modality.trimmed(), {"45", "47"}); }

namespace pix_messages {
QString qrCodeRecusado(const QString &reason)
{
    return QStringLiteral("O Pix QR-CODE não pode ser pago: %1. Copie de novo o texto do QR Code.").arg(reason);
}
const QString arquivoSeparado =
    QStringLiteral("Pix vai em arquivo separado das demais formas de pagamento: passe este item a um pagamento só de "
                   "Pix!");
} // namespace pix_messages

void checkPixQrCode(const Row &item, QStringView modality, ItemValidator &v)
{
    if (!isCode(modality.trimmed(), "47"))
        return;
    const QString text = item.text(QStringLiteral("PIX_QRCODE"));
    // A missing code is the modality screen's rule; here only a code that is there.
    if (text.trimmed().isEmpty())
        return;
    if (const PixQrCodeParts parts = pixQrCodeParts(text); !parts.refusal.isEmpty())
        v.log(item, pix_messages::qrCodeRecusado(parts.refusal));
}

void checkPixFileApart(Cursor &items, ItemValidator &v)
{
    bool pix = false, others = false;
    for (items.first(); !items.eof(); items.next()) {
        const QString modality = items.current().text(QStringLiteral("MODALIDADE_PAGAMENTO"));
        // An item without a launch form is refused for that alone.
        if (!modality.trimmed().isEmpty())
            (isPixLaunchForm(modality) ? pix : others) = true;
    }
    if (!pix || !others)
        return;
    for (items.first(); !items.eof(); items.next())
        if (isPixLaunchForm(items.current().text(QStringLiteral("MODALIDADE_PAGAMENTO"))))
            v.log(items.current(), pix_messages::arquivoSeparado);
}

} // namespace quira::remittance

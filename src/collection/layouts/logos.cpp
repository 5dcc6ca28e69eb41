/*
 * Supplies the bank logos of the forms, drawn as a word on a coloured ground. One table links each
 * bank to its image names in the four bands, and another gives the word and colours to paint.
 * logosBancos hands out the first table for building the form; desenharLogo paints from the second
 * on first use and then answers from a cache shared by the whole process. The two tables are tied
 * only by the bank code, so a new bank needs an entry in both.
 */
#include "src/collection/layouts/boleto_form.h"

#include <QFont>
#include <QHash>
#include <QPainter>

#include <mutex>

namespace quira::collection::layouts {

namespace {

// Bank, then its image in the delivery receipt, the payer's receipt, the ficha de
// registro and the ficha de compensação; 399 holds the form's default logo.
const LogoBanco kLogos[] = {
    {"399", {"imgNomeBancoEntrega", "imgNomeBanco", "imgNomeBanco2", "imgNomeBanco03"}},
    {"356", {"imgNomeBancoEntregaReal", "imgNomeBancoReal", "imgNomeBancoReal2", "imgNomeBancoReal3"}},
    {"748", {"imgNomeBancoEntregaSicredi", "imgNomeBancoSicredi", "imgNomeBancoSicredi2", "imgNomeBancoSicredi3"}},
    {"341", {"imgNomeBancoEntregaItau", "imgNomeBancoItau", "imgNomeBancoItau2", "imgNomeBancoItau3"}},
    {"653", {"imgNomeBancoEntregaVoiter", "imgNomeBancoVoiter", "imgNomeBancoVoiter2", "imgNomeBancoVoiter3"}},
    {"033", {"imgNomeBancoEntregaSantander", "imgNomeBancoSantander", "imgNomeBancoSantander2", "imgNomeBancoSantander3"}},
    {"246", {"imgNomeBancoEntregaABC", "imgNomeBancoABC", "imgNomeBancoABC2", "imgNomeBancoABC3"}},
    {"212", {"imgNomeBancoEntregaOriginal", "imgNomeBancoOriginal", "imgNomeBancoOriginal2", "imgNomeBancoOriginal3"}},
    {"756", {"imgNomeBancoEntregaSicoob", "imgNomeBancoSicoob", "imgNomeBancoSicoob2", "imgNomeBancoSicoob3"}},
    {"707", {"", "imgNomeBancoDaycoval1", "imgNomeBancoDaycoval2", "imgNomeBancoDaycoval3"}},
    {"224", {"", "imgNomeBancoFibra1", "imgNomebancoFibra2", "imgNomeBancoFibra3"}},
    {"643", {"imgNomeBancoEntregaPine", "imgNomeBancoPine1", "imgNomeBancoPine2", "imgNomeBancoPine3"}},
    {"329", {"imgNomeBancoEntregaQI", "imgNomeBancoQI", "imgNomeBancoQI2", "imgNomeBancoQI3"}},
    {"604", {"imgNomeBancoEntregaIndustrial", "imgNomeBancoIndustrial", "imgNomeBancoIndustrial2", "imgNomeBancoIndustrial3"}},
    {"457", {"imgNomeBancoEntregaUY3", "imgNomeBancoUY3", "imgNomeBancoUY32", "imgNomeBancoUY33"}},
    {"094", {"imgNomeBancoEntregaFinaxis", "imgNomeBancoFinaxis", "imgNomeBancoFinaxis2", "imgNomeBancoFinaxis3"}},
    {"274", {"imgNomeBancoEntregaBMP", "imgNomeBancoBMP", "imgNomeBancoBMP2", "imgNomeBancoBMP3"}},
    {"133", {"imgNomeBancoEntregaCresol", "imgNomeBancoCresol", "imgNomeBancoCresol2", "imgNomeBancoCresol3"}},
    {"336", {"imgNomeBancoEntregaC6Bank", "imgNomeBancoC6Bank", "imgNomeBancoC6Bank2", "imgNomeBancoC6Bank3"}},
    {"208", {"imgNomeBancoEntregaBTG", "imgNomeBancoBTG1", "imgNomeBancoBTG2", "imgNomeBancoBTG3"}},
    {"637", {"imgNomeBancoEntregaSofisa", "imgNomeBancoSofisa1", "imgNomeBancoSofisa2", "imgNomeBancoSofisa3"}},
};

// How one bank's logo is painted. texto is UTF-8, and the colours are 0xAARRGGBB, so they need the
// leading ff to be opaque.
struct Marca {
    const char *banco;
    const char *texto;
    QRgb fundo;
    QRgb letra;
};

// The word each logo shows and its colours.
const Marca kMarcas[] = {
    {"399", "HSBC", 0xffdb0011, 0xffffffff},      {"356", "Banco Real", 0xff006a4d, 0xffffd200},
    {"748", "Sicredi", 0xff3fa110, 0xffffffff},   {"341", "Itaú", 0xffec7000, 0xff003399},
    {"653", "Voiter", 0xff1b1464, 0xffffffff},    {"033", "Santander", 0xffec0000, 0xffffffff},
    {"246", "ABC Brasil", 0xff00205b, 0xffffffff}, {"212", "Original", 0xff00a857, 0xffffffff},
    {"756", "Sicoob", 0xff003641, 0xff00ae9d},    {"707", "Daycoval", 0xff002f6c, 0xffffffff},
    {"224", "Fibra", 0xff0d2c54, 0xffffffff},     {"643", "Pine", 0xff00263e, 0xffffffff},
    {"329", "QI Tech", 0xff111111, 0xff4ade80},   {"604", "Industrial", 0xff1d3f73, 0xffffffff},
    {"457", "UY3", 0xff202020, 0xffffffff},       {"094", "Finaxis", 0xff003b71, 0xffffffff},
    {"274", "BMP", 0xff0057b8, 0xffffffff},       {"133", "Cresol", 0xff00843d, 0xffffffff},
    {"336", "C6 Bank", 0xff242424, 0xffffffff},   {"208", "BTG Pactual", 0xff0a1e3c, 0xffffffff},
    {"637", "Sofisa", 0xff003a70, 0xffffffff},    {"021", "Banestes", 0xff003e7e, 0xffffffff},
    {"104", "CAIXA", 0xff005ca9, 0xfff39200},
};

} // namespace

// Returns the static table itself, which the caller must not free, and writes its length, now 21,
// into count. Banks 021 and 104 are not in it because their forms name their images themselves.
const LogoBanco *logosBancos(int &count)
{
    count = int(std::size(kLogos));
    return kLogos;
}

namespace {

// Paints the logo of one bank, or a plain white picture for a code that has no entry. Drawing text
// needs a running QGuiApplication.
QImage pintarLogo(const QString &banco)
{
    const Marca *marca = nullptr;
    for (const Marca &m : kMarcas)
        if (banco == QLatin1String(m.banco))
            marca = &m;
    // Drawn at three times the design size so that it stays sharp on paper.
    QImage logo(450, 90, QImage::Format_RGB32);
    // The picture is 450 by 90, three times the 150 by 30 image that montarLogos places, so both
    // must keep the same proportions or the stretched word is distorted.
    logo.fill(marca ? QColor::fromRgb(marca->fundo) : QColor(Qt::white));
    if (!marca)
        return logo;
    QPainter p(&logo);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // Set in pixels so that the size doesn't depend on the image's resolution: 54 here comes out
    // as 18 in the design.
    font.setPixelSize(54);
    p.setFont(font);
    p.setPen(QColor::fromRgb(marca->letra));
    p.drawText(logo.rect(), Qt::AlignCenter, QString::fromUtf8(marca->texto));
    return logo;
}

} // namespace

// May be called from several threads. An unknown code is cached too, as its white picture.
QImage desenharLogo(const QString &banco)
{
    // Painted once a bank: every band of every boleto holds the same picture, so a PDF of
    // a thousand boletos carries each bank's logo once instead of once a band.
    static std::mutex guarda;
    static QHash<QString, QImage> pintados;
    // Held through the painting and until the result is copied, so two threads can't paint the
    // same bank twice, and an insertion can't move the entry while it is being read.
    const std::lock_guard<std::mutex> travado(guarda);
    auto pintado = pintados.constFind(banco);
    if (pintado == pintados.cend())
        pintado = pintados.insert(banco, pintarLogo(banco));
    // The copy shares its pixels with the cached picture; a caller that changes its own copy
    // detaches it and leaves the cache as it was.
    return *pintado;
}

} // namespace quira::collection::layouts

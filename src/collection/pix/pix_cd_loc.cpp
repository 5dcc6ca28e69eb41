/*
 * Builds static and dynamic Pix QR code texts for a receiver and writes the component's log. Both
 * generators log the call, collect missing data into one exception, fill a QR object and pass it
 * to a shared helper that adds the receiver's identity. The component and its provider point at
 * each other, so attaching, replacing and destroying keep both sides in step. Log lines are masked
 * with the secrets of the provider attached at that moment.
 */
#include "src/collection/pix/pix_cd_loc.h"

#include "src/collection/pix/log_mask.h"
#include "src/collection/pix/pix_cd_psp.h"

#include "platform/pixkit/brcode.h"

#include <QFile>
#include <QTextStream>

namespace quira::collection {

QString valorLog(rtl::Currency value)
{
    // Four decimals lose their trailing zeros, then a bare point: 12.5000 becomes 12.5, and
    // 10.0000 becomes 10. The point stops the loop, so the zeros of 100 survive.
    QString text = value.toString(4);
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    return text;
}

TPixCDLoc::TPixCDLoc() = default;

TPixCDLoc::~TPixCDLoc()
{
    // The provider is not owned and may outlive the component, so it is told to drop its pointer
    // back.
    if (m_psp)
        m_psp->forgetComponent();
}

void TPixCDLoc::setRecebedor(const TKitPixRecebedor &value)
{
    if (&value != &m_recebedor)
        m_recebedor.Assign(value);
}

void TPixCDLoc::setDadosAutomacao(const TKitPixDadosAutomacao &value)
{
    if (&value != &m_dadosAutomacao)
        m_dadosAutomacao.Assign(value);
}

void TPixCDLoc::setProxy(const TKitHttpProxy &value)
{
    if (&value != &m_proxy)
        m_proxy.Assign(value);
}

void TPixCDLoc::setPSP(TPixCDPSP *psp)
{
    if (psp == m_psp)
        return;
    // Logged while the old provider is still attached, so its secrets are the ones masked in this
    // line.
    RegistrarLog(psp ? QStringLiteral("Atribuindo PSP: %1, Nome: %2").arg(psp->className(), psp->Name)
                     : QStringLiteral("Atribuindo PSP: Nil"));
    TPixCDPSP *old = m_psp;
    // Cleared before the old provider is told, so that it is no longer reachable from here while
    // it detaches.
    m_psp = nullptr;
    // A provider that already points to another component is left alone.
    if (old && old->KitPixCD() == this)
        old->forgetComponent();
    // Set before setKitPixCD, so if that calls back here with the same provider, the test at the
    // top ends the exchange.
    m_psp = psp;
    if (psp)
        psp->setKitPixCD(this);
}

void TPixCDLoc::RegistrarLog(const QString &ALinha, int aNivelLog)
{
    // Masked once, ahead of both outlets, so the handler and the file receive the same masked
    // line.
    const QString line = mascararLog(ALinha, m_psp ? m_psp->segredos() : QStringList());
    bool tratado = false;
    if (QuandoGravarLog)
        QuandoGravarLog(line, tratado);
    // The handler gets lines of every level and can keep one out of the file by setting tratado.
    // The level limits the file only: with NivelLog 1, a line of level 2 is not written.
    if (tratado || NivelLog < aNivelLog || ArqLOG.isEmpty())
        return;
    QFile file(ArqLOG);
    if (!file.open(QIODevice::Append | QIODevice::Text))
        return;  // a log that cannot be written never stops a charge
    QTextStream out(&file);
    out << QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yy hh:mm:ss:zzz")) << " - " << line << "\n";
}

QString TPixCDLoc::GerarQRCodeEstatico(rtl::Currency Valor, const QString &infoAdicional, const QString &TxId)
{
    // The provider's key is read through m_psp below, so raiseLogged must not return here.
    if (!m_psp)
        raiseLogged(EKitPixException(QStringLiteral("Componente KitPSP não atribuido")));
    return GerarQRCodeEstatico(m_psp->ChavePIX(), Valor, infoAdicional, TxId);
}

namespace {

// Gathers every gap, one per line, instead of stopping at the first; the static code adds its key
// errors to the same text, so one exception reports them all.
QString dadosFaltando(const TKitPixRecebedor &recebedor)
{
    QString errors;
    if (recebedor.Nome().isEmpty())
        errors += QStringLiteral("Nome do Recebedor não informado\n");
    if (recebedor.Cidade().isEmpty())
        errors += QStringLiteral("Cidade do Recebedor não informada\n");
    return errors;
}

// The BR Code with the receiver's identity, as text, written to the log; a text that
// cannot be built is logged and raised.
template <class QRCode>
QString textoDoQRCode(TPixCDLoc &component, const TKitPixRecebedor &recebedor, QRCode &qr)
{
    // Static and dynamic codes share these three fields, which is why a template can serve both
    // types.
    qr.MerchantName = recebedor.Nome();
    qr.MerchantCity = recebedor.Cidade();
    qr.PostalCode = recebedor.CEP();
    QString text;
    try {
        text = qr.AsString();
    } catch (const EKitPixException &e) {
        component.raiseLogged(e);
    }
    component.RegistrarLog(QStringLiteral("   ") + text);
    return text;
}

} // namespace

QString TPixCDLoc::GerarQRCodeEstatico(const QString &ChavePix, rtl::Currency Valor, const QString &infoAdicional,
                                       const QString &TxId)
{
    RegistrarLog(QStringLiteral("GerarQRCodeEstatico( %1, %2, %3, %4 )")
                     .arg(valorLog(Valor), ChavePix, infoAdicional, TxId));
    QString errors = dadosFaltando(m_recebedor);
    if (ChavePix.trimmed().isEmpty())
        errors += QStringLiteral("Chave Pix não informada\n");
    if (pixkit::detectarTipoChave(ChavePix) == TKitPIXTipoChave::tchNenhuma)
        errors += QStringLiteral("Chave Pix inválida\n");
    if (!errors.isEmpty())
        raiseLogged(EKitPixException(errors));
    pixkit::TKitPIXQRCodeEstatico qr;
    qr.ChavePix = ChavePix.trimmed();
    qr.Valor = Valor;
    qr.infoAdicional = infoAdicional;
    qr.TxId = TxId;
    return textoDoQRCode(*this, m_recebedor, qr);
}

QString TPixCDLoc::GerarQRCodeDinamico(const QString &Location, const QString &TxID, rtl::Currency Valor)
{
    // Optional arguments are logged only when given: TxID A1 and value 12.50 end the line with ",
    // A1, 12.5 )".
    QString call = QStringLiteral("GerarQRCodeDinamico( ") + Location;
    if (!TxID.isEmpty())
        call += ", " + TxID;
    if (Valor > rtl::Currency())
        call += ", " + valorLog(Valor);
    RegistrarLog(call + " )");
    const QString errors = dadosFaltando(m_recebedor);
    if (!errors.isEmpty())
        raiseLogged(EKitPixException(errors));
    pixkit::TKitPIXQRCodeDinamico qr;
    qr.URL = Location;
    // TxId and value are set only when given, otherwise the QR object keeps its defaults;
    // CriarLocation passes just the location.
    if (!TxID.isEmpty())
        qr.TxId = TxID;
    if (!Valor.isZero())
        qr.Valor = Valor;
    return textoDoQRCode(*this, m_recebedor, qr);
}

} // namespace quira::collection

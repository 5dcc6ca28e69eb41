/*
 * Sends immediate and due-date Pix charges to a provider. The caller fills the charge object an
 * endpoint holds, then calls a method with the txid; the endpoint serialises the charge, sends it
 * through the provider and reads the reply into its own answer object. A false return leaves the
 * reason in Problema. The provider class at the end owns one endpoint of each kind and clears both
 * along with itself.
 */
#include "src/collection/pix/kit_pix_cd.h"

namespace quira::collection {

TKitPixEndPointCob::TKitPixEndPointCob(TPixCDPSP *AOwner) : TKitPixEndPoint(AOwner)
{
    fpEndPoint = QStringLiteral("/cob");
}

void TKitPixEndPointCob::Clear()
{
    TKitPixEndPoint::Clear();
    m_solicitada.Clear();
    m_gerada.Clear();
    m_completa.Clear();
}

bool TKitPixEndPointCob::CriarCobrancaImediata(const QString &TxId)
{
    fPSP->log(1, QStringLiteral("CriarCobrancaImediata( %1 )").arg(TxId));
    const QByteArray body = m_solicitada.AsJSON().toUtf8();
    Problema().Clear();
    // Emptied before sending, so a failed call cannot leave an earlier charge looking like this
    // one's answer. The requested charge stays filled until Clear.
    m_gerada.Clear();
    return requisitar(QStringLiteral("PUT"), TxId, body, 201, &m_gerada);
}

bool TKitPixEndPointCob::ConsultarCobrancaImediata(const QString &TxId, int Revisao)
{
    fPSP->log(1, QStringLiteral("ConsultarCobrancaImediata( %1, %2 )").arg(TxId).arg(Revisao));
    Problema().Clear();
    m_completa.Clear();
    // The steps of requisitar are repeated here because it takes no query parameters, and its own
    // PrepararHTTP would clear any set beforehand.
    fPSP->PrepararHTTP();
    // The parameters go in after PrepararHTTP, which clears them.
    fPSP->URLPathParams().append(TxId);
    // Revision 0 stands for no particular revision: 0 asks for /cob/{txid} alone, 3 adds
    // revisao=3.
    if (Revisao != 0)
        fPSP->URLQueryParams().setValue(QStringLiteral("revisao"), QString::number(Revisao));
    int code = 0;
    QByteArray reply;
    if (!fPSP->AcessarEndPoint(QStringLiteral("GET"), fpEndPoint, code, reply)) {
        Problema().title = QStringLiteral("Falha de comunicação com o PSP");
        Problema().detail = fPSP->UltimoErroTransporte();
        return false;
    }
    if (code != 200) {
        falhouCom(code, reply, 200);
        return false;
    }
    if (!m_completa.fromJson(reply)) {
        Problema().status = code;
        Problema().title = QStringLiteral("Resposta do PSP não é um JSON válido");
        return false;
    }
    return true;
}

TKitPixEndPointCobV::TKitPixEndPointCobV(TPixCDPSP *AOwner) : TKitPixEndPoint(AOwner)
{
    fpEndPoint = QStringLiteral("/cobv");
}

void TKitPixEndPointCobV::Clear()
{
    TKitPixEndPoint::Clear();
    m_solicitada.Clear();
    m_gerada.Clear();
    m_revisada.Clear();
}

bool TKitPixEndPointCobV::CriarCobranca(const QString &TxId)
{
    fPSP->log(1, QStringLiteral("CriarCobranca( %1 )").arg(TxId));
    const QByteArray body = m_solicitada.AsJSON().toUtf8();
    Problema().Clear();
    m_gerada.Clear();
    return requisitar(QStringLiteral("PUT"), TxId, body, 201, &m_gerada);
}

bool TKitPixEndPointCobV::RevisarCobranca(const QString &TxId)
{
    fPSP->log(1, QStringLiteral("RevisarCobranca( %1 )").arg(TxId));
    const QByteArray body = m_revisada.AsJSON().toUtf8();
    Problema().Clear();
    m_gerada.Clear();
    // A revision is confirmed by 200, not 201, and its answer replaces the one CriarCobranca left
    // in the same object.
    return requisitar(QStringLiteral("PATCH"), TxId, body, 200, &m_gerada);
}

// The endpoints receive this provider while it is still being constructed, which works because
// their constructors only store the pointer and set their path.
TKitPSPItau::TKitPSPItau()
    : m_epCob(std::make_unique<TKitPixEndPointCob>(this)), m_epCobV(std::make_unique<TKitPixEndPointCobV>(this))
{
}

TKitPSPItau::~TKitPSPItau() = default;

void TKitPSPItau::Clear()
{
    TPixCDPSPItau::Clear();
    m_epCob->Clear();
    m_epCobV->Clear();
}

} // namespace quira::collection

#pragma once
// Endpoints of the Central Bank's Pix API on a provider: the shared request frame and
// the payment-location endpoint "/loc".

#include "platform/pixkit/schemas.h"

#include <QString>

namespace quira::collection {

class TPixCDPSP;

class TKitPixEndPoint {
public:
    explicit TKitPixEndPoint(TPixCDPSP *AOwner);
    virtual ~TKitPixEndPoint() = default;
    pixkit::TKitPIXProblema &Problema() { return m_problema; }
    const QString &EndPoint() const { return fpEndPoint; }
    virtual void Clear() { m_problema.Clear(); }

protected:
    // One request on a fresh HTTP state: `pathParam` (when not empty) after the
    // endpoint, `body` as JSON. True when the answer has `expectedCode` and, when an
    // `answer` is given, reads as its JSON; otherwise the reason is in Problema.
    bool requisitar(const QString &method, const QString &pathParam, const QByteArray &body,
                    int expectedCode, pixkit::TKitPIXSchema *answer);
    // An answer of code `code`, not `expectedCode`, decoded into Problema. One that is no
    // error (200 where a creation answers 201, a redirect not followed) says so, rather
    // than give its status text ("OK") as the provider's reason.
    void falhouCom(int code, const QByteArray &reply, int expectedCode);
    TPixCDPSP *fPSP;
    QString fpEndPoint;

private:
    pixkit::TKitPIXProblema m_problema;
};

class TKitPixEndPointLoc : public TKitPixEndPoint {
public:
    explicit TKitPixEndPointLoc(TPixCDPSP *AOwner);
    pixkit::TKitPIXLocationCompleta &LocCompleta() { return m_locCompleta; }
    pixkit::TKitPIXLocationCobSolicitada &LocSolicitada() { return m_locSolicitada; }
    const QString &CopiaECola() const { return m_copiaECola; }
    void Clear() override;

    bool CriarLocation(const QString &TxId);
    bool ConsultarLocation(const QString &idLocation);

private:
    pixkit::TKitPIXLocationCompleta m_locCompleta;
    pixkit::TKitPIXLocationCobSolicitada m_locSolicitada;
    QString m_copiaECola;
};

} // namespace quira::collection

#pragma once
// The kit's Pix component and its Itaú provider for immediate ("cob") and due-date
// ("cobv") charges: the same pipeline, token life cycle and Itaú behaviour as the
// location client, with the two charge endpoints added.

#include "src/collection/pix/kit_pix_end_point.h"
#include "src/collection/pix/pix_cd_loc.h"
#include "src/collection/pix/pix_cd_psp_itau.h"

namespace quira::collection {

class TKitPixEndPointCob : public TKitPixEndPoint {
public:
    explicit TKitPixEndPointCob(TPixCDPSP *AOwner);
    pixkit::TKitPIXCobSolicitada &CobSolicitada() { return m_solicitada; }
    pixkit::TKitPIXCobGerada &CobGerada() { return m_gerada; }
    pixkit::TKitPIXCobCompleta &CobCompleta() { return m_completa; }
    void Clear() override;

    // PUT /cob/{txid}; 201.
    bool CriarCobrancaImediata(const QString &TxId);
    // GET /cob/{txid}[?revisao=n]; 200.
    bool ConsultarCobrancaImediata(const QString &TxId, int Revisao = 0);

private:
    pixkit::TKitPIXCobSolicitada m_solicitada;
    pixkit::TKitPIXCobGerada m_gerada;
    pixkit::TKitPIXCobCompleta m_completa;
};

class TKitPixEndPointCobV : public TKitPixEndPoint {
public:
    explicit TKitPixEndPointCobV(TPixCDPSP *AOwner);
    pixkit::TKitPIXCobVSolicitada &CobVSolicitada() { return m_solicitada; }
    pixkit::TKitPIXCobVGerada &CobVGerada() { return m_gerada; }
    pixkit::TKitPIXCobVRevisada &CobVRevisada() { return m_revisada; }
    void Clear() override;

    // PUT /cobv/{txid}; 201.
    bool CriarCobranca(const QString &TxId);
    // PATCH /cobv/{txid}; 200.
    bool RevisarCobranca(const QString &TxId);

private:
    pixkit::TKitPIXCobVSolicitada m_solicitada;
    pixkit::TKitPIXCobVGerada m_gerada;
    pixkit::TKitPIXCobVRevisada m_revisada;
};

class TKitPixCD : public TPixCDLoc {
public:
    QString className() const override { return QStringLiteral("TKitPixCD"); }
};

class TKitPSPItau : public TPixCDPSPItau {
public:
    TKitPSPItau();
    ~TKitPSPItau() override;
    QString className() const override { return QStringLiteral("TKitPSPItau"); }
    TKitPixEndPointCob &epCob() { return *m_epCob; }
    TKitPixEndPointCobV &epCobV() { return *m_epCobV; }
    void Clear() override;

private:
    std::unique_ptr<TKitPixEndPointCob> m_epCob;
    std::unique_ptr<TKitPixEndPointCobV> m_epCobV;
};

} // namespace quira::collection

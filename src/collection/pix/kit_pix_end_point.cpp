/*
 * Carries one request to the provider and turns its outcome into true, or false with a reason in
 * Problema. The endpoint classes build a body and call requisitar, which prepares the HTTP state,
 * sends, checks the status code and parses the answer; falhouCom words an unexpected status. The
 * location endpoint adds the copy-and-paste text built from the location it has just created.
 */
#include "src/collection/pix/kit_pix_end_point.h"

#include "src/collection/pix/pix_cd_psp.h"

namespace quira::collection {

TKitPixEndPoint::TKitPixEndPoint(TPixCDPSP *AOwner) : fPSP(AOwner)
{
    // Refusing a null owner here lets every later use of fPSP go unchecked, including the derived
    // constructor that reads AOwner->IsBacen right after this one.
    if (!AOwner)
        throw EKitPixException(QStringLiteral("Componente KitPSP não atribuido"));
}

bool TKitPixEndPoint::requisitar(const QString &method, const QString &pathParam, const QByteArray &body,
                                 int expectedCode, pixkit::TKitPIXSchema *answer)
{
    fPSP->PrepararHTTP();
    if (!pathParam.isEmpty())
        fPSP->URLPathParams().append(pathParam);
    // A null array means a request without a body, as ConsultarLocation passes for its GET; an
    // empty array that is not null would still go out as JSON.
    if (!body.isNull()) {
        QByteArray document = body;
        fPSP->ConfigurarCorpo(method, fpEndPoint, document);
        fPSP->Http().document = document;
        fPSP->Http().mimeType = QStringLiteral("application/json");
    }
    int code = 0;
    QByteArray reply;
    if (!fPSP->AcessarEndPoint(method, fpEndPoint, code, reply)) {
        // Nothing came back: say so, instead of dressing it as an HTTP error.
        m_problema.Clear();
        m_problema.title = QStringLiteral("Falha de comunicação com o PSP");
        m_problema.detail = fPSP->UltimoErroTransporte();
        return false;
    }
    if (code != expectedCode) {
        falhouCom(code, reply, expectedCode);
        return false;
    }
    // Without an answer object the status code alone decides, and the reply is not parsed.
    if (answer && !answer->fromJson(reply)) {
        m_problema.Clear();
        m_problema.status = code;
        m_problema.title = QStringLiteral("Resposta do PSP não é um JSON válido");
        return false;
    }
    return true;
}

void TKitPixEndPoint::falhouCom(int code, const QByteArray &reply, int expectedCode)
{
    fPSP->TratarRetornoComErro(code, reply, m_problema);
    // From 400 up the decoded problem stands. Below that the title is rewritten: a 200 with reason
    // OK where 201 was expected gives "o PSP respondeu 200 (OK), e não 201, ...".
    if (code >= 400)
        return;
    const QString reason = fPSP->Http().resultString.trimmed();
    m_problema.title = QStringLiteral("o PSP respondeu %1%2, e não %3, que confirmaria o pedido")
                           .arg(code)
                           .arg(reason.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(reason))
                           .arg(expectedCode);
    m_problema.detail.clear();
}

TKitPixEndPointLoc::TKitPixEndPointLoc(TPixCDPSP *AOwner) : TKitPixEndPoint(AOwner)
{
    fpEndPoint = QStringLiteral("/loc");
    m_locCompleta.IsBacen = AOwner->IsBacen;
    m_locSolicitada.IsBacen = AOwner->IsBacen;
}

void TKitPixEndPointLoc::Clear()
{
    TKitPixEndPoint::Clear();
    m_locCompleta.Clear();
    m_locSolicitada.Clear();
    m_copiaECola.clear();
}

bool TKitPixEndPointLoc::CriarLocation(const QString &TxId)
{
    fPSP->log(1, QStringLiteral("CriarLocation( %1 )").arg(TxId));
    // Serialised before Clear below, which also empties the requested location.
    QByteArray body = m_locSolicitada.AsJSON().trimmed().toUtf8();
    // A body of nothing but braces and blanks, such as {}, counts as unfilled and is replaced by a
    // request for a location of type cob.
    if (QByteArray(body).replace('{', "").replace('}', "").trimmed().isEmpty())
        body = QByteArrayLiteral("{\"tipoCob\" : \"cob\"}");
    Clear();
    if (!requisitar(QStringLiteral("POST"), {}, body, 201, &m_locCompleta))
        return false;
    TPixCDLoc *component = fPSP->KitPixCD();
    const QString location = m_locCompleta.loc.location;
    // Name and city are tested first because GerarQRCodeDinamico raises an exception when either
    // is missing.
    if (m_copiaECola.trimmed().isEmpty() && component && !location.isEmpty() &&
        !component->Recebedor().Nome().isEmpty() && !component->Recebedor().Cidade().isEmpty()) {
        try {
            m_copiaECola = component->GerarQRCodeDinamico(location);
        } catch (const EKitPixException &) {
            // The location already exists at the provider by now, so a text that cannot be built
            // only leaves CopiaECola empty and the call still succeeds.
            m_copiaECola.clear();
        }
    }
    return true;
}

bool TKitPixEndPointLoc::ConsultarLocation(const QString &idLocation)
{
    // Returns before Clear, so the previous answer and Problema stay as they were.
    if (idLocation.isEmpty())
        return false;
    fPSP->log(1, QStringLiteral("ConsultarLocation( %1 )").arg(idLocation));
    Clear();
    return requisitar(QStringLiteral("GET"), idLocation, QByteArray(), 200, &m_locCompleta);
}

} // namespace quira::collection

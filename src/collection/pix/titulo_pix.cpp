/*
 * Applies the Pix operations to a title: takes configuration and charge data from its
 * EmissaoQrCode, calls the matching operation and stores the answer in its QRCodePix. The
 * generating functions blank the QR data of a title not charged by Pix, while the consulting ones
 * leave it alone. Provider refusals become Exception here. EmissaoQrCode.TXID is emptied before
 * new requests, so whatever still needs the old value must copy it first.
 */
#include "src/collection/pix/titulo_pix.h"

#include "src/collection/exception.h"
#include "src/collection/pix/validacao_cobranca.h"

#include <QLocale>

namespace quira::collection {

namespace {

void limpar(TQrCodePIX &qr)
{
    qr.idLocation.clear();
    qr.Location.clear();
    qr.QrCode.clear();
    qr.IdTX.clear();
}

// A title that is not charged by Pix keeps no QR data.
bool semPix(TcbTitulo &t)
{
    if (t.EmissaoQrCode->Gerar == 1)
        return false;
    limpar(t.QRCodePix);
    return true;
}

void receber(TQrCodePIX &qr, const TDadosQrCode &dados)
{
    qr.idLocation = dados.idLocation;
    qr.Location = dados.Location;
    qr.QrCode = dados.QrCode;
    qr.IdTX = dados.IdTX;
}

// A location id "above 0", read in the user's number format.
bool idLocationPositivo(const QString &text)
{
    bool ok = false;
    // The user's format goes first and the C format is the fallback. Where the dot groups
    // thousands, "1.234" reads as 1234; "0" and "abc" both give false.
    double value = QLocale().toDouble(text.trimmed(), &ok);
    if (!ok)
        value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok && value > 0;
}

// What the provider refused goes to the caller; the title's result stays empty, so no
// stale QR is printed for it.
void recusada(const TFalhaPix &falha, const QString &oque)
{
    if (falha.houve)
        throw Exception(QStringLiteral("Não foi possível criar %1 no PSP: %2").arg(oque, falha.mensagem));
}

[[noreturn]] void falhaDaConsulta(const QString &oque, const TFalhaPix &falha)
{
    throw Exception(QStringLiteral("Não foi possível consultar %1 no PSP: %2").arg(oque, falha.mensagem));
}

} // namespace

TConfiguracaoPix configuracaoPix(const TEmissaoQrCode &e)
{
    return e;
}

// With vencimento true the expiry, the alterable-value flag and the stored location keep their
// empty defaults, as those belong to immediate charges and locations.
TCobranca cobrancaPix(const TEmissaoQrCode &e, bool vencimento)
{
    TCobranca c;
    static_cast<TValoresCobrancaPix &>(c) = e;
    c.QR_TXID = e.TXID;
    if (!vencimento) {
        c.TempoExpiracao = e.TempoExpiracao;
        c.AlterarValor = e.AlterarValor;
        c.QR_IDLOCATION = e.idLocation;
        c.QR_LOCATION = e.Location;
    }
    return c;
}

// Replaces the title's due-date charge: validate, remove the old one, then create the new one. The
// old one goes first, so a failed creation can leave the title with no active charge, which gets
// its own message.
TQrCodePIX &GerarCobrancaPix(TcbTitulo &t)
{
    TEmissaoQrCode &e = *t.EmissaoQrCode;
    if (semPix(t))
        return t.QRCodePix;
    const TConfiguracaoPix config = configuracaoPix(e);
    // Checked before the previous charge is removed: data the provider would refuse
    // must not leave the title with none.
    if (TemPSP(config))
        ValidarCobrancaVencimento(cobrancaPix(e, true));
    // Kept in a copy because e.TXID is emptied before the last message that names it.
    const QString anterior = TxIdValido(e.TXID) ? e.TXID : QString();
    bool removida = false;
    if (!anterior.isEmpty()) {
        TFalhaPix falha;
        removida = RevisarCobrancaVencimento(config, cobrancaPix(e, true), &falha);
        // Not every false stops the work: a charge the provider does not know needs no removal,
        // and a bank without a provider reports no falha.
        if (!removida && falha.houve && !falha.naoEncontrado)
            throw Exception(QStringLiteral("Não foi possível remover a cobrança Pix anterior %1: %2")
                                .arg(anterior, falha.mensagem));
    }
    e.TXID.clear();
    TFalhaPix falha;
    receber(t.QRCodePix, GerarCobrancaVencimento(config, cobrancaPix(e, true), &falha));
    // This test precedes recusada because that message would not tell the user that the earlier
    // charge is gone. The QR data was already overwritten with the empty result.
    if (falha.houve && removida)
        throw Exception(QStringLiteral("O título está sem cobrança Pix ativa: a cobrança anterior %1 foi removida "
                                       "e a nova não foi criada no PSP: %2")
                            .arg(anterior, falha.mensagem));
    recusada(falha, QStringLiteral("a cobrança Pix com vencimento"));
    return t.QRCodePix;
}

TQrCodePIX &GerarCobrancaImediataPix(TcbTitulo &t)
{
    TEmissaoQrCode &e = *t.EmissaoQrCode;
    if (semPix(t))
        return t.QRCodePix;
    // Emptied up front because GerarCobrancaImediata can throw before receber runs, and the old
    // text must not remain then.
    t.QRCodePix.QrCode.clear();
    const TConfiguracaoPix config = configuracaoPix(e);
    const TCobranca cob = cobrancaPix(e, false);  // still carries the TXID emptied below
    e.TXID.clear();
    TFalhaPix falha;
    receber(t.QRCodePix, GerarCobrancaImediata(config, cob, &falha));
    recusada(falha, QStringLiteral("a cobrança Pix imediata"));
    return t.QRCodePix;
}

// A title that already has a location id gets its QR built locally; otherwise a new location is
// requested from the provider.
TQrCodePIX &GerarLocationPix(TcbTitulo &t)
{
    TEmissaoQrCode &e = *t.EmissaoQrCode;
    if (semPix(t))
        return t.QRCodePix;
    t.QRCodePix.IdTX = e.TXID;
    const TConfiguracaoPix config = configuracaoPix(e);
    if (!e.idLocation.trimmed().isEmpty()) {
        const TDadosQrCode local = GerarQrCodeLocal(config, cobrancaPix(e, false));
        // If the title has an id but no location address, local is empty and these three fields
        // become blank, while IdTX keeps the title's TXID.
        t.QRCodePix.QrCode = local.QrCode;
        t.QRCodePix.idLocation = local.idLocation;
        t.QRCodePix.Location = local.Location;
        if (!local.IdTX.trimmed().isEmpty())
            t.QRCodePix.IdTX = local.IdTX;
        return t.QRCodePix;
    }
    e.TXID.clear();
    TFalhaPix falha;
    receber(t.QRCodePix, GerarLocation(config, cobrancaPix(e, false), &falha));
    recusada(falha, QStringLiteral("a location Pix"));
    return t.QRCodePix;
}

// Refreshes the QR data from the provider's record of the location. Without a positive id only
// QrCode is emptied and the other fields stay.
TQrCodePIX &ConsultarLocation(TcbTitulo &t)
{
    TEmissaoQrCode &e = *t.EmissaoQrCode;
    if (e.Gerar != 1)
        return t.QRCodePix;
    t.QRCodePix.QrCode.clear();
    if (!idLocationPositivo(e.idLocation))
        return t.QRCodePix;
    e.TXID.clear();
    TFalhaPix falha;
    const TDadosQrCode dados = ConsultarLocationPix(configuracaoPix(e), cobrancaPix(e, false), &falha);
    if (falha.houve)
        falhaDaConsulta(QStringLiteral("a location %1").arg(e.idLocation), falha);
    receber(t.QRCodePix, dados);
    return t.QRCodePix;
}

// Goes from location to charge in two requests: the first finds the txid tied to the location, the
// second asks for that charge. The result is never null; it stays at its defaults when the title
// is not charged by Pix or has no positive location id.
std::unique_ptr<TConsultaImediata> ConsultarCobrancaImediataTXId(TcbTitulo &t)
{
    auto result = std::make_unique<TConsultaImediata>();
    TEmissaoQrCode &e = *t.EmissaoQrCode;
    if (e.Gerar != 1)
        return result;
    t.QRCodePix.QrCode.clear();
    if (!idLocationPositivo(e.idLocation))
        return result;
    e.TXID.clear();
    const TConfiguracaoPix config = configuracaoPix(e);
    TFalhaPix falha;
    const TDadosQrCode dados = ConsultarLocationPix(config, cobrancaPix(e, false), &falha);
    if (falha.houve)
        falhaDaConsulta(QStringLiteral("a location %1").arg(e.idLocation), falha);
    receber(t.QRCodePix, dados);
    result->QrCodePIX = t.QRCodePix;
    result->ConsultaJson = dados.IdTX;
    // A location without a txid has no charge to ask about, so the result carries the location
    // data alone.
    if (t.QRCodePix.IdTX.isEmpty())
        return result;
    e.TXID = t.QRCodePix.IdTX;
    TCobranca cob = cobrancaPix(e, false);
    cob.QR_TXID = t.QRCodePix.IdTX;
    TDadosPagamento pagamento;
    // falha can be reused because a failure of the first request has already thrown. A false
    // without houve means there is no provider, and that is not reported as an error.
    if (!ConsultarCobrancaImediata(config, cob, pagamento, result->CobCompleta, &falha) && falha.houve)
        falhaDaConsulta(QStringLiteral("a cobrança %1").arg(cob.QR_TXID), falha);
    result->RetornoJson = result->CobCompleta.AsJSON();
    result->DadosPagamento = pagamento;
    return result;
}

} // namespace quira::collection

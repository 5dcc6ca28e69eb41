/*
 * Runs one Pix operation per call for a bank that has a provider and gives the outcome back as
 * plain structs. Operations that talk to the provider build a Sessao on the stack, return an empty
 * or false result when it is not served, fill the endpoint's request, send it, and on refusal turn
 * the endpoint's problem into a TFalhaPix through falhou. GerarQrCodeCobrancaExistente and
 * GerarQrCodeLocal need no session, because they work from the location the title already stores.
 * No state passes from one call to the next, so what must be remembered, such as the TXID, travels
 * in TCobranca and TDadosQrCode.
 */
#include "src/collection/pix/pix_location.h"

#include "src/collection/exception.h"
#include "src/collection/pix/validacao_cobranca.h"

#include "platform/pixkit/brcode.h"
#include "platform/pixkit/text_utils.h"

#include <QUuid>

namespace quira::collection {

namespace {

using pixkit::TKitPIXStatusCobranca;

// Copies the settings into a component and provider pair and tells whether the bank is served. The
// receiver, environment and timeout are set for every bank, while the provider is attached and
// given its credentials only when TemPSP accepts the bank. An invalid state code makes setUF throw
// EKitPixException, so building a session can fail before any request.
template <class Component, class Provider>
bool configurar(const TConfiguracaoPix &config, Component &component, Provider &provider)
{
    component.NivelLog = 1;
    component.ArqLOG.clear();
    TKitPixRecebedor &r = component.Recebedor();
    r.setNome(config.RecebedorNome);
    r.setCEP(config.RecebedorCEP);
    r.setCidade(config.RecebedorCidade);
    r.setUF(config.RecebedorUF);
    bool served = false;
    if (TemPSP(config)) {
        component.setPSP(&provider);
        provider.setChavePIX(config.ChavePIX);
        provider.setClientID(config.ClientID);
        provider.setClientSecret(config.ClientSecret);
        provider.setArquivoChavePrivada(config.ArqChavePrivada);
        provider.setArquivoCertificado(config.ArqCertificado);
        // The key's password comes from the installation settings held by the provider, not from
        // config like the other credentials.
        provider.setSenhaPFX(provider.Enderecos.senhaChavePrivada);
        served = true;
    }
    component.Ambiente = TKitPixCDAmbienteLoc(config.Ambiente);
    component.TimeOut = config.TimeOut;
    return served;
}

// Turns the endpoint's problem into one line for the user; a null falha means the caller wants no
// details. Status 404 with title "Not Found" and detail "Sem registro" gives "404 - Not Found -
// Sem registro", and naoEncontrado becomes true.
void falhou(TFalhaPix *falha, const pixkit::TKitPIXProblema &p)
{
    if (!falha)
        return;
    falha->houve = true;
    falha->naoEncontrado = p.status == 404;
    QStringList parts;
    // An error's status leads; an answer that is no error says its code in its title.
    if (p.status >= 400)
        parts << QString::number(p.status);
    // A detail that is only the raw JSON answer says nothing more to the user.
    const QString detail = p.detail.trimmed().startsWith('{') ? QString() : p.detail;
    // Blank texts and repeats are dropped, so a detail equal to the title appears once.
    for (const QString &text : {p.title, detail})
        if (!text.trimmed().isEmpty() && !parts.contains(text.trimmed()))
            parts << text.trimmed();
    falha->mensagem = parts.join(QStringLiteral(" - "));
    // The violations name the very field the provider would not take.
    QStringList violacoes;
    for (const pixkit::TKitPIXViolacao &v : p.violacoes) {
        const QString propriedade = v.propriedade.trimmed(), razao = v.razao.trimmed();
        // With only one half present, the concatenation yields that half alone, without the colon.
        if (!propriedade.isEmpty() || !razao.isEmpty())
            violacoes << (propriedade.isEmpty() || razao.isEmpty() ? propriedade + razao : propriedade + ": " + razao);
    }
    if (!violacoes.isEmpty())
        falha->mensagem += QStringLiteral(" (%1)").arg(violacoes.join(QStringLiteral("; ")));
}

// Without a name no payer is sent at all, even if a document number is present. With one, 11
// digits go to cpf and any other count to cnpj, which is why the count has to be validated
// earlier.
template <class Schema>
void preencherDevedor(Schema &schema, const TCobranca &cob)
{
    const QString nome = cob.CompradorNome.trimmed();
    if (nome.isEmpty())
        return;
    // The digit count was checked before: 11 or 14.
    const QString digits = pixkit::onlyDigits(cob.CompradorDocumento);
    schema.devedor.nome = nome;
    if (digits.size() == 11)
        schema.devedor.cpf = digits;
    else
        schema.devedor.cnpj = digits;
}

rtl::Currency valor(double v)
{
    return rtl::Currency::fromDouble(v);
}

// What every charge asks: the receiver's key, the payer and the original amount.
template <class Solicitada>
void preencherSolicitada(Solicitada &s, const TPixCDPSP &provider, const TCobranca &cob)
{
    // Clear has to come first, since it would wipe whatever was set before it; callers add their
    // own fields only after this function returns.
    s.Clear();
    s.chave = provider.ChavePIX();
    preencherDevedor(s, cob);
    s.valorOriginal = valor(cob.ValorOriginal);
}

// The component and provider of one request, configured from the settings; `servido`
// is false for a bank without a provider.
template <class Component, class Provider>
struct Sessao {
    // The initializer of servido calls configurar on the other two members, so component and
    // provider must stay declared before it: members are constructed in declaration order.
    explicit Sessao(const TConfiguracaoPix &config) : servido(configurar(config, component, provider)) {}
    Component component;
    Provider provider;
    const bool servido;
};

using SessaoCobranca = Sessao<TKitPixCD, TKitPSPItau>;
using SessaoLocation = Sessao<TPixCDLoc, TPixCDPSPItau>;

// What a generated charge gives back: its copy-and-paste text or, without one, the QR
// of its location.
template <class Gerada>
TDadosQrCode resultadoDaCobranca(const Gerada &gerada, const QString &txid, TPixCDLoc &component)
{
    // IdTX is the txid the charge was requested with, not one read from the answer, so the title
    // remembers exactly what was sent.
    TDadosQrCode out;
    out.QrCode = gerada.pixCopiaECola.trimmed();
    if (out.QrCode.isEmpty())
        out.QrCode = component.GerarQRCodeDinamico(gerada.loc.location);
    out.idLocation = QString::number(gerada.loc.id);
    out.Location = gerada.loc.location;
    out.IdTX = txid;
    return out;
}

// The message names the first payment's endToEndId when the provider reports one; otherwise the
// parenthesis is left out.
QString cobrancaPaga(const QString &txid, const pixkit::TKitPIXCobCompleta &cob)
{
    const QString endToEnd = cob.pix.isEmpty() ? QString() : cob.pix.first().endToEndId.trimmed();
    return QStringLiteral("A cobrança Pix %1 deste título já foi paga%2; nenhuma nova cobrança foi criada")
        .arg(txid, endToEnd.isEmpty() ? QString() : QStringLiteral(" (pagamento %1)").arg(endToEnd));
}

// The braces fill TDadosQrCode in its declaration order: idLocation, Location, QrCode, IdTX. All
// four are strings, so a reordering of the struct would still build and mix up the values.
TDadosQrCode resultadoDaLocation(const pixkit::TKitPIXLocation &loc, const QString &qr)
{
    return {QString::number(loc.id), loc.location, qr, loc.txid};
}

} // namespace

bool TemPSP(const TConfiguracaoPix &config)
{
    return config.CodigoBanco == 341;
}

// Id128 prints the UUID without braces or hyphens, which leaves letters and digits only, as a Pix
// txid requires.
QString NovoTxId()
{
    return QUuid::createUuid().toString(QUuid::Id128).toUpper();
}

// The charge plays no part in the setup. The component receives the provider's address, so the
// caller has to keep both alive while the component is in use.
bool ConfigurarPix(const TConfiguracaoPix &config, const TCobranca &, TKitPixCD &component, TKitPSPItau &provider)
{
    return configurar(config, component, provider);
}

bool ConfigurarPixLoc(const TConfiguracaoPix &config, const TCobranca &, TPixCDLoc &component, TPixCDPSPItau &provider)
{
    return configurar(config, component, provider);
}

// Cancels a charge by changing its status to "removed by the receiver". A false result has two
// meanings: with falha filled the provider refused, and with falha untouched the bank has no
// provider.
bool RevisarCobrancaVencimento(const TConfiguracaoPix &config, const TCobranca &cob, TFalhaPix *falha)
{
    if (!TxIdValido(cob.QR_TXID))
        return true;
    SessaoCobranca sessao(config);
    if (!sessao.servido)
        return false;
    auto &ep = sessao.provider.epCobV();
    ep.CobVRevisada().Clear();
    ep.CobVRevisada().status = TKitPIXStatusCobranca::stcREMOVIDA_PELO_USUARIO_RECEBEDOR;
    const bool ok = ep.RevisarCobranca(cob.QR_TXID);
    if (!ok)
        falhou(falha, ep.Problema());
    return ok;
}

// An empty TXID returns true and leaves both output parameters as they were. Once the request is
// made they are overwritten even if it fails, so the caller must look at the result before using
// them.
bool ConsultarCobrancaImediata(const TConfiguracaoPix &config, const TCobranca &cob, TDadosPagamento &pagamento,
                               pixkit::TKitPIXCobCompleta &cobCompleta, TFalhaPix *falha)
{
    if (cob.QR_TXID.isEmpty())
        return true;
    SessaoCobranca sessao(config);
    if (!sessao.servido)
        return false;
    auto &ep = sessao.provider.epCob();
    const bool ok = ep.ConsultarCobrancaImediata(cob.QR_TXID, 0);
    if (!ok)
        falhou(falha, ep.Problema());
    cobCompleta = ep.CobCompleta();
    pagamento = TDadosPagamento();
    pagamento.Status = cobCompleta.status;
    pagamento.Retorno = cobCompleta.AsJSON().toUtf8();
    // Amount, payment id and time are filled only for a concluded charge that lists a payment, and
    // from the first one; in other cases Valor stays 0 and only Status and Retorno say something.
    if (cobCompleta.status == TKitPIXStatusCobranca::stcCONCLUIDA && !cobCompleta.pix.isEmpty()) {
        const pixkit::TKitPIXPix &first = cobCompleta.pix.first();
        pagamento.Valor = first.valor.toDouble();
        pagamento.endToEndId = first.endToEndId;
        pagamento.DataHora = first.horario;
    }
    return ok;
}

TDadosQrCode ConsultarLocationPix(const TConfiguracaoPix &config, const TCobranca &cob, TFalhaPix *falha)
{
    SessaoLocation sessao(config);
    if (!sessao.servido)
        return {};
    auto &ep = sessao.provider.epLoc();
    ep.LocSolicitada().Clear();
    if (!ep.ConsultarLocation(cob.QR_IDLOCATION)) {
        falhou(falha, ep.Problema());
        return {};
    }
    // loc refers to data inside the session's provider; resultadoDaLocation copies it out before
    // the session ends.
    const pixkit::TKitPIXLocation &loc = ep.LocCompleta().loc;
    return resultadoDaLocation(loc, sessao.component.GerarQRCodeDinamico(loc.location));
}

TDadosQrCode GerarLocation(const TConfiguracaoPix &config, const TCobranca &, TFalhaPix *falha)
{
    SessaoLocation sessao(config);
    if (!sessao.servido)
        return {};
    auto &ep = sessao.provider.epLoc();
    ep.LocSolicitada().Clear();
    if (!ep.CriarLocation(NovoTxId())) {
        falhou(falha, ep.Problema());
        return {};
    }
    const pixkit::TKitPIXLocation &loc = ep.LocCompleta().loc;
    // The provider's own copy-and-paste text is preferred; the QR is built from the location only
    // when that text is blank.
    QString qr = ep.CopiaECola().trimmed();
    if (qr.isEmpty())
        qr = sessao.component.GerarQRCodeDinamico(loc.location);
    return resultadoDaLocation(loc, qr);
}

TDadosQrCode GerarCobrancaVencimento(const TConfiguracaoPix &config, const TCobranca &cob, TFalhaPix *falha)
{
    SessaoCobranca sessao(config);
    if (!sessao.servido)
        return {};
    // Validation follows the provider check, so an unserved bank gives the empty result even with
    // bad charge data, and bad data for a served bank throws before any request.
    ValidarCobrancaVencimento(cob);
    auto &ep = sessao.provider.epCobV();
    pixkit::TKitPIXCobVSolicitada &s = ep.CobVSolicitada();
    preencherSolicitada(s, sessao.provider, cob);
    s.dataDeVencimento = cob.Vencimento;
    s.validadeAposVencimento = cob.DiasPagarAposVenc;
    s.multa = {cob.MultaModaliade, valor(cob.MultaValorPerc)};
    s.juros = {cob.JurosModaliade, valor(cob.JurosValorPerc)};
    s.desconto = {cob.DescontoModaliade, {}};
    // Modalities 1 and 2 send the discount as a dated entry that ends on the due date; the others
    // send a plain value. Modality 1 with 5.00 and a due date of 10 March appends {10 March, 5.00}
    // and leaves valorPerc alone.
    if (cob.DescontoModaliade == 1 || cob.DescontoModaliade == 2)
        s.descontoDataFixa.append({cob.Vencimento, valor(cob.DescontoValorPerc)});
    else
        s.desconto.valorPerc = valor(cob.DescontoValorPerc);
    const QString txid = NovoTxId();
    if (!ep.CriarCobranca(txid)) {
        falhou(falha, ep.Problema());
        return {};
    }
    return resultadoDaCobranca(ep.CobVGerada(), txid, sessao.component);
}

// Rebuilds the QR of a charge the title already has. A filled IdTX tells the caller that the
// charge was usable, even when generating the text failed and QrCode is empty.
TDadosQrCode GerarQrCodeCobrancaExistente(const TConfiguracaoPix &, const TCobranca &cob, TKitPixCD &component)
{
    if (cob.QR_TXID.isEmpty() || cob.QR_LOCATION.isEmpty())
        return {};
    TDadosQrCode out{cob.QR_IDLOCATION, cob.QR_LOCATION, {}, cob.QR_TXID};
    try {
        out.QrCode = component.GerarQRCodeDinamico(cob.QR_LOCATION, cob.QR_TXID);
    } catch (const EKitPixException &) {
        out.QrCode.clear();
    }
    return out;
}

TDadosQrCode GerarCobrancaImediata(const TConfiguracaoPix &config, const TCobranca &cob, TFalhaPix *falha)
{
    SessaoCobranca sessao(config);
    if (!sessao.servido)
        return {};
    ValidarCobrancaImediata(cob);
    auto &ep = sessao.provider.epCob();
    // CriarCobrancaImediata receives only the txid, so everything else about the new charge must
    // be in s before that call.
    pixkit::TKitPIXCobSolicitada &s = ep.CobSolicitada();
    preencherSolicitada(s, sessao.provider, cob);
    s.calendarioExpiracao = cob.TempoExpiracao;
    s.modalidadeAlteracao = cob.AlterarValor;

    TDadosQrCode out;
    // A title with a well-formed TXID may already have a charge, so the provider is asked about it
    // before a new one is created.
    if (TxIdValido(cob.QR_TXID)) {
        if (ep.ConsultarCobrancaImediata(cob.QR_TXID, 0)) {
            const pixkit::TKitPIXCobCompleta &current = ep.CobCompleta();
            if (current.status == TKitPIXStatusCobranca::stcCONCLUIDA)
                throw Exception(cobrancaPaga(cob.QR_TXID, current));
            if (current.status == TKitPIXStatusCobranca::stcATIVA) {
                // Still payable: keep it. Without the location the title forgot, the
                // provider's own is used rather than opening a second charge.
                TCobranca kept = cob;
                if (kept.QR_LOCATION.isEmpty()) {
                    // The nested loc is preferred to the top-level location. An id of 0 counts as
                    // absent and keeps the title's own id.
                    kept.QR_LOCATION = current.loc.location.isEmpty() ? current.location : current.loc.location;
                    kept.QR_IDLOCATION = current.loc.id ? QString::number(current.loc.id) : kept.QR_IDLOCATION;
                }
                out = GerarQrCodeCobrancaExistente(config, kept, sessao.component);
                if (out.IdTX.isEmpty() && !current.pixCopiaECola.trimmed().isEmpty())
                    out = {kept.QR_IDLOCATION, {}, current.pixCopiaECola.trimmed(), cob.QR_TXID};
                // IdTX decides here, not QrCode: an active charge whose text could not be
                // generated is still returned, so that no second charge is opened beside it.
                if (!out.IdTX.isEmpty())
                    return out;
            }
        } else if (ep.Problema().status != 404) {
            // Only a 404 proves that the old charge does not exist. After a 500, for example, it
            // may still be payable, so this throws; the local falha serves just to build the
            // message and the caller's stays untouched.
            TFalhaPix falha;
            falhou(&falha, ep.Problema());
            throw Exception(QStringLiteral("Não foi possível consultar a cobrança Pix %1: %2").arg(cob.QR_TXID, falha.mensagem));
        }
    }
    // Among the ways to get here are a title without a valid TXID, a 404 for the old one, and an
    // old charge that is neither paid nor active, such as a removed one.
    if (out.QrCode.isEmpty()) {
        const QString txid = NovoTxId();
        if (!ep.CriarCobrancaImediata(txid)) {
            falhou(falha, ep.Problema());
            return {};
        }
        return resultadoDaCobranca(ep.CobGerada(), txid, sessao.component);
    }
    return out;
}

// Builds the QR text from stored data with no provider and no request, so it works for any bank.
// Without both the location's id and its address the result is empty.
TDadosQrCode GerarQrCodeLocal(const TConfiguracaoPix &config, const TCobranca &cob)
{
    if (cob.QR_IDLOCATION.isEmpty() || cob.QR_LOCATION.isEmpty())
        return {};
    TDadosQrCode out{cob.QR_IDLOCATION, cob.QR_LOCATION, {}, cob.QR_TXID};
    pixkit::TKitPIXQRCodeDinamico qr;
    qr.MerchantName = config.RecebedorNome;
    qr.MerchantCity = config.RecebedorCidade;
    qr.PostalCode = config.RecebedorCEP;
    qr.URL = cob.QR_LOCATION;
    if (!cob.QR_TXID.isEmpty())
        qr.TxId = cob.QR_TXID;
    out.QrCode = qr.AsString();
    return out;
}

} // namespace quira::collection

// The bank rules: per paying bank, the rows of codes with the sub-page each shows, its
// favoured-party panels and its other effects, then the bank's closing rules, which run
// whatever the code.

#include "src/modality/decisao_modalidade_montagem.h"

#include <span>

namespace quira::modality::decisao {

namespace {

// The bank's page control, its tabs in order and its favoured name and data panels.
struct PaginasDoBanco {
    Lista controle;
    Lista subPaginas;
    const char *painelFavorecido;
    const char *painelDados;
};

// One row of a bank rule. `escondidas` "*" hides every other tab of the bank; a caption
// holding "%1" takes the Santander modality description there.
struct LinhaRegra {
    Lista codigos;
    const char *selecionada;
    Lista mostradas;
    Lista escondidas;
    Visibilidade favorecido;
    Visibilidade dados;
    const char *legenda;
    void (*outros)(Montagem &);
};

constexpr auto Mostra = Visibilidade::Mostra;
constexpr auto Esconde = Visibilidade::Esconde;
constexpr auto Mantem = Visibilidade::Mantem;

void painel(Montagem &m, const char *nome, Visibilidade v)
{
    if (nome && v != Mantem)
        m.visivel(QLatin1StringView(nome), v == Mostra);
}

QString descricaoSantander(const Montagem &m)
{
    const QString lista = m.entrada().textoFormaLancamentoSantander;
    return lista.isEmpty() ? m.texto(QStringLiteral("DESCRICAO_MODALIDADE")) : lista;
}

// Finds the row of the code and applies it; a code in no row leaves the tabs alone.
void aplicaLinhas(Montagem &m, const PaginasDoBanco &p, std::span<const LinhaRegra> linhas)
{
    m.subPaginas(p.controle, p.subPaginas);
    for (const LinhaRegra &l : linhas) {
        if (!m.codigoEm(l.codigos))
            continue;
        cadaItem(l.mostradas, [&](QLatin1StringView nome) { m.subPagina(nome, Mostra); });
        if (QLatin1StringView(l.escondidas) == QLatin1StringView("*")) {
            cadaItem(p.subPaginas, [&](QLatin1StringView nome) {
                if (!contem(l.mostradas, nome))
                    m.subPagina(nome, Esconde);
            });
        } else {
            cadaItem(l.escondidas, [&](QLatin1StringView nome) { m.subPagina(nome, Esconde); });
        }
        if (l.selecionada) {
            m.seleciona(p.controle, QLatin1StringView(l.selecionada));
            if (l.legenda) {
                QString legenda = QString::fromUtf8(l.legenda);
                if (legenda.contains(QLatin1StringView("%1")))
                    legenda = legenda.arg(descricaoSantander(m));
                m.legendaSubPagina(QLatin1StringView(l.selecionada), legenda);
            }
        }
        painel(m, p.painelFavorecido, l.favorecido);
        painel(m, p.painelDados, l.dados);
        if (l.outros)
            l.outros(m);
        return;
    }
}

void carregaCampos(Montagem &m)
{
    m.chama(Rotina::CarregaCamposBoleto);
}

void habilitaTodos(Montagem &m, Lista controles, bool valor)
{
    cadaItem(controles, [&](QLatin1StringView nome) { m.habilitado(nome, valor); });
}

void finalidadeDiversos(Montagem &m)
{
    m.escreve(QStringLiteral("FINALIDADE_DOC"), QStringLiteral("98"), QuandoEscreve::EdicaoOuInsercao);
}

// Bills and taxes with bar code on Banco do Brasil and Real: the tax tab joins the boleto
// tab only for an FGTS payment.
void contasComCodigoBarras(Montagem &m, const char *tributo, const char *painelFgts, BancoTributo banco)
{
    m.subPagina(QLatin1StringView(tributo), m.fgts() ? Mostra : Esconde);
    m.visivel(QLatin1StringView(painelFgts), m.fgts());
    escondePaineisTributo(m, banco);
    if (!m.fgts())
        finalidadeDiversos(m);
    carregaCampos(m);
}

// Banco do Brasil (1): a row shows its tabs and hides the bank's others, so that bills
// paid without FGTS show the boleto tab alone.

const PaginasDoBanco paginasBB = {"pgFormaLancBB", "TabCreditoCCBB TabDupBancariaBB TabTributoBB",
                                  "pnlFavorecidoBB", "pnlDadosFavorecidoBB"};

const LinhaRegra linhasBB[] = {
    {"01 02 03 04 05 10", "TabCreditoCCBB", "TabCreditoCCBB", "*", Mostra, Mostra, nullptr, nullptr},
    {"30 31", "TabDupBancariaBB", "TabDupBancariaBB", "*", Mostra, Mostra, nullptr, carregaCampos},
    {"11", "TabDupBancariaBB", "TabDupBancariaBB", "TabCreditoCCBB", Mostra, Esconde, nullptr,
     [](Montagem &m) { contasComCodigoBarras(m, "TabTributoBB", "pnlFGTSBB", BancoTributo::BancoDoBrasil); }},
    {"16 17 18 21 22 23 24", "TabTributoBB", "TabTributoBB", "*", Esconde, Esconde, nullptr,
     [](Montagem &m) {
         m.visivel(u"pnlFGTSBB", false);
         aplicaTabelaTributos(m, BancoTributo::BancoDoBrasil);
     }},
};

// Santander (33): one tab at a time, as on Banco do Brasil; the captions carry the
// modality description.

const PaginasDoBanco paginasSantander = {
    "pgFormaLancSantander",
    "TabCreditoCCSantander TabDupBancariaSantander TabTributoSantander TabIpvaSantander "
    "TabContasTributosComCodigoBarrasSantander",
    "pnlFavorecidoSantander", "pnlDadosFavorecidoSantander"};

void contaECamaraSantander(Montagem &m, bool visiveis)
{
    m.visivel(u"pnlTipoContaSantander", visiveis);
    m.visivel(u"pnlCamaraCompensacaoSantander", visiveis);
    m.visivel(u"pnlTipoServicoSantander", true);
}

const char *const tributoSantander = "Tributos e Impostos SEM código de barras - %1";

const LinhaRegra linhasSantander[] = {
    {"01 05 10", "TabCreditoCCSantander", "TabCreditoCCSantander", "*", Mostra, Mostra, "%1",
     [](Montagem &m) {
         m.observacao = true;
         m.visivel(u"pnlFGTSSantander", false);
         contaECamaraSantander(m, false);
     }},
    {"03", "TabCreditoCCSantander", "TabCreditoCCSantander", "*", Mostra, Mostra, "%1",
     [](Montagem &m) {
         m.observacao = true;
         m.visivel(u"pnlFGTSSantander", false);
         contaECamaraSantander(m, true);
     }},
    {"20", "TabCreditoCCSantander", "TabCreditoCCSantander", "*", Mostra, Mostra, "%1",
     [](Montagem &m) {
         m.observacao = true;
         contaECamaraSantander(m, false);
     }},
    {"35", "TabCreditoCCSantander", "TabCreditoCCSantander", "*", Mostra, Mostra, "%1",
     [](Montagem &m) { contaECamaraSantander(m, false); }},
    {"11", "TabContasTributosComCodigoBarrasSantander", "TabContasTributosComCodigoBarrasSantander", "*", Mostra,
     Mostra, "%1",
     [](Montagem &m) {
         m.chama(Rotina::AplicaLayoutContasTributos, QStringLiteral("B"));
         finalidadeDiversos(m);
         carregaCampos(m);
     }},
    {"16 17 18 22 23 24", "TabTributoSantander", "TabTributoSantander", "*", Esconde, Esconde, tributoSantander,
     [](Montagem &m) {
         m.visivel(u"pnlFGTSSantander", false);
         aplicaTabelaTributos(m, BancoTributo::Santander);
     }},
    {"25 26 27", "TabIpvaSantander", "TabIpvaSantander", "*", Esconde, Esconde, tributoSantander, nullptr},
    {"30 31", "TabDupBancariaSantander", "TabDupBancariaSantander", "*", Mostra, Mostra, "%1", carregaCampos},
};

// Itaú (341): its tax row leaves the credit tab as it is, its Pix rows the favoured panels.

const PaginasDoBanco paginasItau = {"pgFormaLancItau",
                                    "TabCreditoCCItau TabDupBancariaItau TabTributoItau TabIpvaItau tbPIX",
                                    "pnlFavorecidoItau", "pnlDadosFavorecidoItau"};

void pixItau(Montagem &m, bool qrCode)
{
    m.habilitado(u"memoQRCode", qrCode);
    m.habilitado(u"cxTipoChave", !qrCode);
    m.habilitado(u"memoChave", !qrCode);
    // A purpose the user picked in the group stays; only a value the group cannot show
    // gives way to "Fornecedores".
    const QVariant finalidade = m.valor(QStringLiteral("FINALIDADE_DOC"));
    if (vazio(finalidade) || !finalidadePixItau(finalidade.toString()))
        m.escreve(QStringLiteral("FINALIDADE_DOC"), QStringLiteral("20"), QuandoEscreve::EdicaoOuInsercao);
}

const LinhaRegra linhasItau[] = {
    {"01 02 03 05 06 07 10 41 43 60", "TabCreditoCCItau", "TabCreditoCCItau",
     "TabDupBancariaItau TabTributoItau TabIpvaItau tbPIX", Mostra, Mostra, nullptr, nullptr},
    {"13 19 28 30 31 91", "TabDupBancariaItau", "TabDupBancariaItau", "TabCreditoCCItau TabTributoItau TabIpvaItau tbPIX",
     Mostra, Mostra, nullptr,
     [](Montagem &m) {
         m.visivel(u"pnlPagadorItau", m.codigoEm("30 31"));
         carregaCampos(m);
     }},
    {"16 17 18 22", "TabTributoItau", "TabTributoItau", "TabDupBancariaItau TabIpvaItau tbPIX", Mostra, Esconde,
     nullptr, [](Montagem &m) { aplicaTabelaTributos(m, BancoTributo::Itau); }},
    {"25 27", "TabIpvaItau", "TabIpvaItau", "TabCreditoCCItau TabDupBancariaItau TabTributoItau tbPIX", Mostra,
     Esconde, nullptr, nullptr},
    {"45", nullptr, "tbPIX", "TabDupBancariaItau TabTributoItau TabIpvaItau", Mantem, Mantem, nullptr,
     [](Montagem &m) { pixItau(m, false); }},
    {"47", nullptr, "tbPIX", "TabDupBancariaItau TabTributoItau TabIpvaItau", Mantem, Mantem, nullptr,
     [](Montagem &m) { pixItau(m, true); }},
};

// Real (356).

const PaginasDoBanco paginasReal = {"pgFormaLancReal", "TabCreditoCCReal TabDupBancariaReal TabTributoReal TabIpvaReal",
                                    "pnlFavorecidoReal", "pnlDadosFavorecidoReal"};

const LinhaRegra linhasReal[] = {
    {"01 02 03 10", "TabCreditoCCReal", "TabCreditoCCReal", "*", Mostra, Mostra, nullptr,
     [](Montagem &m) {
         m.visivel(u"pnlDataExercicio", false);
         m.visivel(u"pnlFGTSReal", false);
     }},
    {"20 41 43", "TabCreditoCCReal", "TabCreditoCCReal", "*", Mostra, Mostra, nullptr, nullptr},
    {"11", "TabDupBancariaReal", "TabDupBancariaReal", "TabCreditoCCReal TabIpvaReal", Mostra, Esconde, nullptr,
     [](Montagem &m) { contasComCodigoBarras(m, "TabTributoReal", "pnlFGTSReal", BancoTributo::Real); }},
    {"16 17 18 19 22 23 24", "TabTributoReal", "TabTributoReal", "*", Esconde, Esconde, nullptr,
     [](Montagem &m) {
         m.visivel(u"pnlFGTSReal", false);
         aplicaTabelaTributos(m, BancoTributo::Real);
     }},
    {"25 26 27", "TabIpvaReal", "TabIpvaReal", "*", Esconde, Esconde, nullptr, nullptr},
    {"30 31", "TabDupBancariaReal", "TabDupBancariaReal", "*", Mostra, Mostra, nullptr, carregaCampos},
};

// Unibanco (409).

const PaginasDoBanco paginasUnibanco = {"pgFormaLancUnb", "TabCreditoCCUnb TabDupBancariaUnb TabTributoUnb",
                                        "pnlFavorecidoUnb", "pnlDadosFavorecidoUnb"};

const LinhaRegra linhasUnibanco[] = {
    {"01 02 03 04", "TabCreditoCCUnb", "TabCreditoCCUnb", "*", Mostra, Mostra, nullptr, nullptr},
    {"30 31", "TabDupBancariaUnb", "TabDupBancariaUnb", "*", Mostra, Mostra, nullptr, carregaCampos},
    {"05 06 07", "TabTributoUnb", "TabTributoUnb", "*", Mostra, Esconde, nullptr,
     [](Montagem &m) {
         m.visivel(u"pnlFGTSUnb", false);
         aplicaTabelaTributos(m, BancoTributo::Unibanco);
     }},
};

// Bradesco PAGFOR (237, any layout but CNAB 240): one tab at a time, "31" included, so
// the DDA tab of an earlier "30" does not stay beside "Título de Terceiro".

const PaginasDoBanco paginasPagfor = {"PageControl2",
                                      "TabSheet_cc TabSheet_doc TabSheet_terceiro TabSheet_ChequeOp TabDDA", nullptr,
                                      nullptr};

const LinhaRegra linhasPagfor[] = {
    {"01", "TabSheet_cc", "TabSheet_cc", "*", Mantem, Mantem, "Crédito em Conta Corrente",
     [](Montagem &m) {
         m.escreve(QStringLiteral("TIPO_DOCUMENTO"), QStringLiteral("05"), QuandoEscreve::SoInsercao);
     }},
    {"02", "TabSheet_ChequeOp", "TabSheet_ChequeOp", "*", Mantem, Mantem, nullptr, nullptr},
    {"03", "TabSheet_doc", "TabSheet_doc", "*", Mantem, Mantem, "DOC - Documento de Ordem de Crédito", nullptr},
    {"05", "TabSheet_cc", "TabSheet_cc", "*", Mantem, Mantem, "Crédito em Conta Corrente Real Time", nullptr},
    {"07", "TabSheet_doc", "TabSheet_doc", "*", Mantem, Mantem, "TED CIP",
     [](Montagem &m) { m.escreve(QStringLiteral("CAMPO_LIVRE"), QStringLiteral("C"), QuandoEscreve::SoInsercao); }},
    {"08", "TabSheet_doc", "TabSheet_doc", "*", Mantem, Mantem, "TED STR", nullptr},
    {"31", "TabSheet_terceiro", "TabSheet_terceiro", "*", Mantem, Mantem, nullptr, nullptr},
    {"30", "TabDDA", "TabDDA", "*", Mantem, Mantem, "Rastreamento de Titulos (DDA)", nullptr},
};

// Bradesco CNAB 240 (237 with layout "CNAB 240").

const PaginasDoBanco paginasCnab240 = {
    "pgFormaLancBradesco",
    "TabCreditoCCBradesco TabDupBancariaBradesco TabTributoBradesco TabIpvaBradeco TabContasTributosComCodigoBarras "
    "TabPix",
    "pnlFavorecidoBradesco", "pnlDadosFavorecidoBradesco"};

void pixBradesco(Montagem &m, bool qrCode)
{
    m.habilitado(u"cxDBRG_tipo_chave_pix", !qrCode);
    m.habilitado(u"DBM_chave_pix", !qrCode);
    m.habilitado(u"DBM_pix_qrcode", qrCode);
    // As on Itaú: a purpose the group can show is the user's and stays.
    const QVariant finalidade = m.valor(QStringLiteral("FINALIDADE_DOC"));
    if (vazio(finalidade) || !finalidadePixBradesco(finalidade.toString()))
        m.escreve(QStringLiteral("FINALIDADE_DOC"), QStringLiteral("01"), QuandoEscreve::EdicaoOuInsercao);
}

const LinhaRegra linhasCnab240[] = {
    {"01 02 03 04 05 10 41 43", "TabCreditoCCBradesco", "TabCreditoCCBradesco",
     "TabDupBancariaBradesco TabTributoBradesco TabIpvaBradeco TabContasTributosComCodigoBarras", Mostra, Mostra,
     nullptr, nullptr},
    {"11", "TabContasTributosComCodigoBarras", "TabContasTributosComCodigoBarras",
     "TabCreditoCCBradesco TabDupBancariaBradesco TabTributoBradesco TabIpvaBradeco", Mostra, Mostra, nullptr,
     [](Montagem &m) { m.chama(Rotina::AplicaLayoutContasTributos, QStringLiteral("B")); }},
    {"19 30 31", "TabDupBancariaBradesco", "TabDupBancariaBradesco",
     "TabCreditoCCBradesco TabTributoBradesco TabIpvaBradeco TabContasTributosComCodigoBarras", Mostra, Mostra,
     nullptr, carregaCampos},
    {"16 17 18 22", "TabTributoBradesco", "TabTributoBradesco",
     "TabCreditoCCBradesco TabDupBancariaBradesco TabIpvaBradeco TabContasTributosComCodigoBarras", Mostra, Esconde,
     nullptr, [](Montagem &m) { aplicaTabelaTributos(m, BancoTributo::BradescoCnab240); }},
    {"25 27", "TabIpvaBradeco", "TabIpvaBradeco",
     "TabCreditoCCBradesco TabDupBancariaBradesco TabTributoBradesco TabContasTributosComCodigoBarras", Mostra,
     Esconde, nullptr, nullptr},
    {"45", nullptr, "TabPix",
     "TabCreditoCCBradesco TabDupBancariaBradesco TabTributoBradesco TabIpvaBradeco TabContasTributosComCodigoBarras",
     Mantem, Mantem, nullptr, [](Montagem &m) { pixBradesco(m, false); }},
    {"47", nullptr, "TabPix",
     "TabCreditoCCBradesco TabDupBancariaBradesco TabTributoBradesco TabIpvaBradeco TabContasTributosComCodigoBarras",
     Mantem, Mantem, nullptr, [](Montagem &m) { pixBradesco(m, true); }},
};

// Citibank (745).

const PaginasDoBanco paginasCitibank = {"pgFormaLancCtb", "TabCreditoCCCtb TabDupBancariaCtb", "pnlFavorecidoCtb",
                                        "pnlDadosFavorecidoCtb"};

const LinhaRegra linhasCitibank[] = {
    {"071 072 073 083", "TabCreditoCCCtb", "TabCreditoCCCtb", "TabDupBancariaCtb", Mostra, Mostra, nullptr, nullptr},
    {"081", "TabDupBancariaCtb", "TabDupBancariaCtb", "TabCreditoCCCtb", Mostra, Mostra, nullptr, carregaCampos},
};

// The banks that prepare their page themselves. Their favoured panel is shown by the
// set-up but on the tax tab; it is stated here too, since the favoured-party defaults that
// follow the set-up empty the favoured party of a row whose panel is hidden.
struct PreparacaoPropria {
    RegraBanco regra;
    PaginasDoBanco paginas;
    const char *painelFavorecido;
    Lista codigosTributo;
    Rotina preparacao;
    Rotina limpeza;
};

const PreparacaoPropria preparacoes[] = {
    {RegraBanco::Banrisul,
     {"pgcBanrisulTipoDocumentos",
      "tabBanrisulContaCorrente tabBanrisulTT tabBanrisulContasTributosComCodigoBarras tabBanrisulTributo", nullptr,
      nullptr},
     "PnlBanrisulFavorecido", "16 17 18", Rotina::MostraTabModalidadeBanrisul, Rotina::LimpaCamposModalidadeBanrisul},
    {RegraBanco::Safra,
     {"pgcSafraTipoDocumentos", "tabSafraContaCorrente tabSafraTitulo", nullptr, nullptr},
     "PnlSafraFavorecido", "", Rotina::MostraTabModalidadeSafra, Rotina::LimpaCamposModalidadeSafra},
    {RegraBanco::Sofisa,
     {"pgcSofisaTipoDocumentos",
      "tabSofisaContaCorrente tabSofisaTT tabSofisaContasTributosComCodigoBarras tabSofisaTributo tabSofisaPIX",
      nullptr, nullptr},
     "pnlSofisaFavorecido", "16 17 18 19 20 21 22 23 24 25 26 27", Rotina::MostraTabModalidadeSofisa,
     Rotina::LimpaCamposModalidadeSofisa},
    {RegraBanco::Sicoob,
     {"PgCSicoob",
      "TbSCreditoCCSicoob TbSDupBancariaSicoob TbSContasTributosComCodigoBarrasSicoob TbSTributoSicoob", nullptr,
      nullptr},
     "PnlFavorecidoCPF_CNPJSicoob", "16 17 18", Rotina::MostraTabModalidadeSicoob, Rotina::LimpaCamposModalidadeSicoob},
    {RegraBanco::Sicredi,
     {"PgCSicredi",
      "TbSCreditoCCSicredi TbSDupBancariaSicredi TbSContasTributosComCodigoBarrasSicredi TbSTributoSicredi", nullptr,
      nullptr},
     nullptr, "", Rotina::ConfiguraPaginaSicredi, Rotina::LimpaModalidadeSicredi},
};

} // namespace

void regraBancoDoBrasil(Montagem &m)
{
    aplicaLinhas(m, paginasBB, linhasBB);
    m.habilitado(u"dbeCodBancoForn", !m.codigoEm("10"));
    habilitaTodos(m, "dbAgFornBB dbDigAgFornBB dbCcFornBB dbDigCcFornBB", !m.codigoEm("02 10"));
    m.opcao("rgTipoServicoBB", 0, "", !m.codigoEm("05"));
    m.habilitado(u"rgTipoServicoDupBB", !m.codigoEm("30 31"));
    m.visivel(u"pnlTipoServPagBB", !m.codigoEm("04"));
    m.visivel(u"ckPagFGTSBB", m.codigoEm("11"));
}

void regraSantander(Montagem &m)
{
    m.seleciona("PageControl1", u"TabSantander");
    aplicaLinhas(m, paginasSantander, linhasSantander);
    const bool semFavorecido = m.entrada().titulo.CODIGO_FAVORECIDO == 0;
    habilitaTodos(m, "dbeCodBancoFornSantander psqBancoSantander1", !m.codigoEm("01") && semFavorecido);
    m.visivel(u"pnlObservacao", m.observacao);
}

void regraItau(Montagem &m)
{
    aplicaLinhas(m, paginasItau, linhasItau);
    habilitaTodos(m,
                  "dbAgFornItau dbDigAgFornItau dbCcFornItau dbDigCcFornItau lblAgFornItau lblDigAgFornItau "
                  "lblContaFornItau lblDigContaFornItau",
                  !m.codigoEm("02 10"));
    aplicaOpcoesFinalidadeItau(m);
}

void regraReal(Montagem &m)
{
    aplicaLinhas(m, paginasReal, linhasReal);
    m.visivel(u"pnlParcelaIpvaReal", !m.codigoEm("27"));
    habilitaTodos(m, "dbeCodBancoFornReal psqBancoReal1", !m.codigoEm("01"));
    habilitaTodos(m, "dbCcFornReal dbDigCcFornReal", !m.codigoEm("02 10"));
    m.habilitado(u"rgTipoServicoDupReal", !m.codigoEm("30 31"));
    m.visivel(u"ckPagFGTSReal", m.codigoEm("11"));
}

void regraUnibanco(Montagem &m)
{
    aplicaLinhas(m, paginasUnibanco, linhasUnibanco);
    m.visivel(u"pnlReceitaTributoUnb", m.codigoEm("05"));
    m.visivel(u"psqCodPagGPSUnb", m.codigoEm("07"));
    m.opcao("rgCamaraCompensacaoUnb", 2, "8", m.codigoEm("01"));
    for (int i = 0; i < 4; ++i)
        m.opcao("rgTipoServicoUnb", i, "", m.codigoEm("01 02"));
    const bool ordemOuCheque = m.codigoEm("04") || m.codigo().isEmpty();
    m.opcao("rgTipoServicoUnb", 4, "", ordemOuCheque);
    m.opcao("rgTipoServicoUnb", 5, "", ordemOuCheque);
}

void regraBradescoPagfor(Montagem &m)
{
    aplicaLinhas(m, paginasPagfor, linhasPagfor);
}

void painelDdaPagfor(Montagem &m)
{
    if (!m.codigoEm("30"))
        return;
    const QVariant banco = m.valor(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
    m.visivel(u"Panel14", !nulo(banco) && banco.toDouble() != 237);
}

void regraBradescoCnab240(Montagem &m)
{
    aplicaLinhas(m, paginasCnab240, linhasCnab240);
    habilitaTodos(m,
                  "dbAgFornBradesco dbDigAgFornBradesco dbCcFornBradesco dbDigCcFornBradesco lblAgFornBradesco "
                  "lblDigAgFornBradesco lblContaFornBradesco lblDigContaFornBradesco",
                  !m.codigoEm("02 10"));
    aplicaOpcoesFinalidadeBradesco(m);
    // A slip of the paying bank itself is Bradesco's: not the bank of the supplier's
    // account, which a new row starts from.
    if (m.codigoEm("30"))
        m.escreve(QStringLiteral("CODIGO_BANCO_FORNECEDOR"), 237, QuandoEscreve::SoInsercao);
}

void regraCitibank(Montagem &m)
{
    aplicaLinhas(m, paginasCitibank, linhasCitibank);
    m.visivel(u"pnlFilialCCCtb", m.codigoEm("073"));
    if (m.visivelAgora(u"TabCreditoCCCtb"))
        m.chama(Rotina::dbeFilialCitiBankExit);
}

void regraPreparacaoPropria(Montagem &m, RegraBanco regra)
{
    for (const PreparacaoPropria &p : preparacoes) {
        if (p.regra != regra)
            continue;
        aplicaLinhas(m, p.paginas, {});
        if (p.painelFavorecido)
            m.visivel(QLatin1StringView(p.painelFavorecido), !m.codigoEm(p.codigosTributo));
        m.chama(p.preparacao);
        m.chama(p.limpeza);
        return;
    }
}

} // namespace quira::modality::decisao

// The Unibanco page (paying bank 409): credits, boletos and taxes, the tax codes picked
// from the GPS list.

#include "src/modality/construcao_modalidade.h"
#include "src/modality/listas_lancamento.h"
#include "src/modality/titulo_pagar_detalhe_modalidade.h"

#include "platform/vcl/db_controls.h"
#include "platform/vcl/page_control.h"

namespace quira::modality {

namespace pagina_unibanco {

// Builds the Unibanco tab from a fixed list of payment forms. The list serves twice: montaUnibanco
// fills the header's drop-down with its descriptions, and LancamentosUnibanco gives out
// description and code together. The drop-down is bound to DESCRICAO_MODALIDADE, so the text is
// what links a row to its entry, and a changed description no longer matches rows stored with the
// old one. Below the header come the favoured party and three sub-pages, for credit, boletos and
// taxes.
const std::vector<construcao::Lancamento> kLancamentos = {
    {"Crédito em Conta Corrente de Outros Bancos (DOC / TED)", "01"},
    {"Crédito em Conta Corrente do Unibanco", "02"},
    {"OCT (Ordem de Créd. por Teleprocessamento)/Cobrança Especial", "03"},
    {"Ordem Pagamento/Cheque Administrativo", "04"},
    {"Liquidação de Títulos do Próprio Banco", "30"},
    {"Pagamento de Títulos de Outros Bancos", "31"},
    {"Tributo - DARF Simples", "05"},
    {"Tributo - DARF Normal", "06"},
    {"Tributo - GPS (Guia da Previdência Social)", "07"},
};

const QString kPagina = QStringLiteral("Unibanco");
const QString kForma = QStringLiteral("Forma de Lançamento");
// This bank has its own chamber codes: TED is "7" here, whereas the SICOOB, Sicredi and Sofisa
// pages use "018" for it in the same CODIGO_COMPENSACAO field.
const construcao::Opcoes kCamaras = construcao::opcoes(
    {QStringLiteral("DOC"), QStringLiteral("TED"), QStringLiteral("TED Especial")}, {"5", "7", "8"});
// The codes jump from "4" to "7", so an item's position can't stand in for its code: "Ordem de
// Pagamento" is item 4, counted from 0, with code "7".
const construcao::Opcoes kServicos = construcao::opcoes(
    {QStringLiteral("Pagamento Salários"), QStringLiteral("Pagamento de Fornecedores"),
     QStringLiteral("Pagamento de Terceiros"), QStringLiteral("Seviços"), QStringLiteral("Ordem de Pagamento"),
     QStringLiteral("Cheque Administrativo")},
    {"1", "2", "3", "4", "7", "8"});

} // namespace pagina_unibanco

// Gives out a reference to the one list, which stays valid until the program ends.
const std::vector<construcao::Lancamento> &LancamentosUnibanco() { return pagina_unibanco::kLancamentos; }

void TF_Titulo_Pagar_Detalhe_Modalidade::montaUnibanco()
{
    using namespace pagina_unibanco;
    using namespace construcao;
    const Fontes f = fontes();
    TabUnibanco = new vcl::TTabSheet(QStringLiteral("TabUnibanco"), kPagina, PageControl1);
    QWidget *pagina = vcl::scrollingClient(TabUnibanco);
    Bloco b(pagina);
    cabecalho(b, f, {"pnlModalidadeUnb", lista("dbFormaLancamentoUnb", f.linha, "DESCRICAO_MODALIDADE",
                                               descricoes(kLancamentos)), nullptr, "dbeValorUnb"},
              kForma);
    favorecido(b, f, {"pnlFavorecidoUnb", "dbeFavorecidoUnb", "pnlDadosFavorecidoUnb", "rgTipoPessoaUnb",
                      "dbeCnpjCpfUnb", false});

    vcl::TPageControl *pg = subPaginas("pgFormaLancUnb", pagina);

    Bloco cc(aba(pg, "TabCreditoCCUnb", QStringLiteral("Crédito em Conta Corrente")));
    conta(cc, f, {"dbeCodBancoFornUnb", "psqBancoUnb1", "dbtBancoCreditoUnb", "dbAgFornUnb", "dbDigAgFornUnb",
                  "dbCcFornUnb", "dbDigCcFornUnb"});
    cc.add(radio("rgCamaraCompensacaoUnb", QStringLiteral("Câmara de Compensação"), f.linha, "CODIGO_COMPENSACAO",
                 kCamaras));
    cc.add(radio("rgTipoServicoUnb", QStringLiteral("Tipo do Serviço"), f.linha, "FINALIDADE_DOC", kServicos));
    cc.linha();
    cc.espaco();

    vcl::TTabSheet *dup = aba(pg, "TabDupBancariaUnb", QStringLiteral("Liquidação de Títulos em Carteira de Cobrança"));
    boleto(dup, f, *PaginaBoletoDoBanco(409, false));
    Bloco(dup).espaco();

    Bloco tb(aba(pg, "TabTributoUnb", QStringLiteral("Tributo ")));
    // This page passes a control name as well, and adds a search button for GPS codes right behind
    // the taxpayer's controls.
    contribuinte(tb, f, true, "dbeCodReceitaUnb");
    tb.add(botao("psqCodPagGPSUnb", QStringLiteral("..."), QStringLiteral("Pesquisa Código de Pagamento GPS")));
    tb.add(edit("dbeReferenciaTributoUnb", f.linha, "NUMERO_REFERENCIA_TRIBUTO"),
           rotulo("lblReferenciaTributoUnb", QStringLiteral("Número de Referência")), 160);
    tb.linha();
    // TIPO_DOCUMENTO is typed here, with a search button beside it, in a panel apart from the
    // taxpayer row; the Safra page offers the same field as a radio.
    auto *documento = tb.cheio(painel("pnlTipoDocumentoTribUnb"));
    Bloco dd(documento);
    dd.add(edit("dbeTipoDocUnb", f.linha, "TIPO_DOCUMENTO"), QStringLiteral("Tipo de Documento"), 60);
    dd.add(botao("psqTipoDocUnb", QStringLiteral("..."), QStringLiteral("Pesquisa Tipo de Documento")));
    dd.linha();
    // "Unb" is the ending shared by this page's control names.
    tributo(tb, f, {"Unb", false, false, true});
    tb.espaco();
    b.espaco();
}

} // namespace quira::modality

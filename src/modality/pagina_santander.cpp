// The Santander page (paying bank 33): credits and transfers, boletos, taxes, vehicle
// taxes and bills by bar code; its sub-pages take their caption from the modality.

#include "src/modality/construcao_modalidade.h"
#include "src/modality/listas_lancamento.h"
#include "src/modality/titulo_pagar_detalhe_modalidade.h"

#include "platform/vcl/db_controls.h"
#include "platform/vcl/page_control.h"

namespace quira::modality {

namespace pagina_santander {

// Lays out the Santander tab and holds the bank's list of payment forms, each a description with
// its code. The header's drop-down shows only the descriptions and is bound to
// DESCRICAO_MODALIDADE, while LancamentosSantander hands out the same list, codes included, so
// both read one source. montaSantander then adds the favoured party and a sub-page control with
// tabs for credit, boletos, taxes, vehicle tax and bar-code bills, all working on the sources
// taken once from fontes().
const std::vector<construcao::Lancamento> kLancamentos = {
    {"Crédito em Conta Corrente", "01"},
    {"Transferências para outros bancos (DOC, TED CIP e TED STR)", "03"},
    {"Crédito em Conta Poupança", "05"},
    {"Ordem de Pagamento/Recibo", "10"},
    {"Pagamento de Contas e Tributos com Código de Barras", "11"},
    {"Tributo - DARF Normal", "16"},
    {"Tributo - GPS (Guia da Previdência Social)", "17"},
    {"Tributo - DARF Simples", "18"},
    {"Caixa \"Autenticação\"", "20"},
    {"Tributo - GARE SP ICMS", "22"},
    {"Tributo - GARE SP DR", "23"},
    {"Tributo - GARE SP ITCMD", "24"},
    {"Tributo - IPVA SP, RS e MG", "25"},
    {"Tributo - LICENCIAMENTO SP, RS e MG", "26"},
    {"Tributo - DPVAT SP, RS e MG", "27"},
    {"Liquidação de Títulos do Próprio Banco", "30"},
    {"Liquidação de Títulos outros Bancos", "31"},
    {"Ordem de Crédito por Teleprocessamento - OCT", "35"},
};

const QString kPagina = QStringLiteral("Santander");
const QString kForma = QStringLiteral("Forma de Lançamento");
const construcao::Opcoes kTiposContaSantander = construcao::opcoes(
    {QStringLiteral("Conta Corrente"), QStringLiteral("Conta Poupança")}, {"CC", "PP"});
// Captions and codes pair by position and the code belongs to CODIGO_COMPENSACAO: choosing "TED
// STR", the third item, stands for "810".
const construcao::Opcoes kCamaras = construcao::opcoes(
    {QStringLiteral("DOC"), QStringLiteral("TED CIP"), QStringLiteral("TED STR"), QStringLiteral("TED CIP ou STR")},
    {"700", "018", "810", "888"});
const construcao::Opcoes kServicos = construcao::opcoes(
    {QStringLiteral("Pagamento a Fornecedores"), QStringLiteral("Pagamento de Salários"),
     QStringLiteral("Pagamentos Diversos")},
    {"20", "30", "98"});

} // namespace pagina_santander

// Returns the list itself, not a copy; it lives as long as the program, so the reference can be
// kept. It is filled during start-up, so static initialisers of other files must not rely on it.
const std::vector<construcao::Lancamento> &LancamentosSantander() { return pagina_santander::kLancamentos; }

void TF_Titulo_Pagar_Detalhe_Modalidade::montaSantander()
{
    using namespace pagina_santander;
    using namespace construcao;
    const Fontes f = fontes();
    TabSantander = new vcl::TTabSheet(QStringLiteral("TabSantander"), kPagina, PageControl1);
    QWidget *pagina = vcl::scrollingClient(TabSantander);
    Bloco b(pagina);
    // The fixed list takes the slot that pages with a database lookup leave null, and the lookup
    // slot is null in turn.
    cabecalho(b, f, {"pnlModalidadeSantander", lista("dbFormaLancamentoSantander", f.linha, "DESCRICAO_MODALIDADE",
                                                     descricoes(kLancamentos)), nullptr, "dbeValorSantander"},
              kForma);
    favorecido(b, f, {"pnlFavorecidoSantander", "dbeFavorecidoSantander", "pnlDadosFavorecidoSantander",
                      "rgTipoPessoaSantander", "dbeCnpjCpfSantander", false});

    vcl::TPageControl *pg = subPaginas("pgFormaLancSantander", pagina);

    Bloco cc(aba(pg, "TabCreditoCCSantander", QStringLiteral("Crédito em Conta Corrente")));
    conta(cc, f, {"dbeCodBancoFornSantander", "psqBancoSantander1", "dbtBancoCreditoSantander", "dbAgFornSantander",
                  "dbDigAgFornSantander", "dbCcFornSantander", "dbDigCcFornSantander"});
    // Wraps a control in a named panel of its own and adds that panel to the credit block. It
    // captures cc by reference, so the panels are added in the order of the calls below.
    const auto emPainel = [&](const char *nome, QWidget *controle) {
        auto *p = cc.add(painel(nome));
        Bloco pb(p);
        pb.add(controle);
        pb.linha();
    };
    emPainel("pnlTipoContaSantander", radio("rgTipoContaSantander", QStringLiteral("Tipo Conta"), f.linha, "TIPO_CONTA",
                                            kTiposContaSantander));
    emPainel("pnlCamaraCompensacaoSantander", radio("rgCamaraCompensacaoSantander", QStringLiteral("Câmara de Compensação"),
                                                    f.linha, "CODIGO_COMPENSACAO", kCamaras));
    emPainel("pnlTipoServicoSantander", radio("rgTipoServicoSantander", QStringLiteral("Tipo do Serviço"), f.linha,
                                              "FINALIDADE_DOC", kServicos));
    cc.linha();
    cc.espaco();

    vcl::TTabSheet *dup = aba(pg, "TabDupBancariaSantander", QStringLiteral("Liquidação de Títulos em Carteira de Cobrança"));
    boleto(dup, f, *PaginaBoletoDoBanco(33, false));
    // boleto() takes the tab and not a Bloco, so a temporary one is made on the same tab for the
    // closing space.
    Bloco(dup).espaco();

    Bloco tb(aba(pg, "TabTributoSantander", QStringLiteral("Tributo")));
    contribuinte(tb, f, true);
    // This caption is a label with its own name, so code can find it as well as the edit.
    tb.add(edit("dbeReferenciaTributoSantander", f.linha, "NUMERO_REFERENCIA_TRIBUTO"),
           rotulo("lblReferenciaTributoSantander", QStringLiteral("Número de Referência")), 160);
    tb.linha();
    // The first value is the ending shared by this page's control names.
    tributo(tb, f, {"Santander", false, false, true});
    tb.espaco();

    Bloco ib(aba(pg, "TabIpvaSantander", QStringLiteral("Ipva")));
    ipva(ib, f, "Santander", true);
    ib.espaco();

    vcl::TTabSheet *contas =
        aba(pg, "TabContasTributosComCodigoBarrasSantander", QStringLiteral("Contas e Tributos com Código de Barras"));
    contasTributos(contas, f, *PaginaContasDoBanco(33));
    Bloco(contas).espaco();
    b.espaco();
}

} // namespace quira::modality

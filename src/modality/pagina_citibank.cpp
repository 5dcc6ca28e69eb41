// The Citibank page (paying bank 745): DOC, transfers between Citibank accounts,
// administrative cheques with their branch, TED, and boletos.

#include "src/modality/construcao_modalidade.h"
#include "src/modality/listas_lancamento.h"
#include "src/modality/titulo_pagar_detalhe_modalidade.h"

#include "platform/vcl/db_controls.h"
#include "platform/vcl/page_control.h"

namespace quira::modality {

namespace pagina_citibank {

// Codes here have three digits and a leading zero, and are not those of the other pages: a boleto
// is "081", where the others use "30" and "31". Code that tests for a kind of payment by its code
// must know which bank's list it came from.
const std::vector<construcao::Lancamento> kLancamentos = {
    {"DOC COMPE", "071"},
    {"Transf. de fundos de uma conta Citibank para outra conta Citibank", "072"},
    {"Cheque administrativo", "073"},
    {"Pagamento de título bancário (Ficha de Compensação)", "081"},
    {"TED (novo)", "083"},
};

const QString kPagina = QStringLiteral("CitiBank");
const QString kForma = QStringLiteral("Forma de Lançamento");

} // namespace pagina_citibank

const std::vector<construcao::Lancamento> &LancamentosCitibank() { return pagina_citibank::kLancamentos; }

// Builds the header, the payee and just two tabs, credit and boletos; the kinds in kLancamentos
// include no taxes, bills or Pix.
void TF_Titulo_Pagar_Detalhe_Modalidade::montaCitibank()
{
    using namespace pagina_citibank;
    using namespace construcao;
    const Fontes f = fontes();
    TabCitibank = new vcl::TTabSheet(QStringLiteral("TabCitibank"), kPagina, PageControl1);
    QWidget *pagina = vcl::scrollingClient(TabCitibank);
    Bloco b(pagina);
    cabecalho(b, f, {"pnlModalidadeCtb", lista("dbFormaLancamentoCtb", f.linha, "DESCRICAO_MODALIDADE",
                                               descricoes(kLancamentos)), nullptr, "dbeValorCtb"},
              kForma);
    favorecido(b, f, {"pnlFavorecidoCtb", "dbeFavorecidoCtb", "pnlDadosFavorecidoCtb", "rgTipoPessoaCtb",
                      "dbeCnpjCpfCtb", false});

    vcl::TPageControl *pg = subPaginas("pgFormaLancCtb", pagina);

    Bloco cc(aba(pg, "TabCreditoCCCtb", QStringLiteral("Crédito em Conta Corrente")));
    conta(cc, f, {"dbeCodBancoFornCtb", "psqBancoCtb1", "dbtBancoCreditoCtb", "dbAgFornCtb", "dbDigAgFornCtb",
                  "dbCcFornCtb", "dbDigCcFornCtb"});
    // Compensação and Finalidade are plain edits, so the user types the codes. Banco do Brasil and
    // Real offer fixed choices for these same two columns.
    cc.add(edit("dbeCompensacaoCtb", f.linha, "CODIGO_COMPENSACAO"), QStringLiteral("Compensação"), 60);
    cc.add(edit("dbeFinalidadeCtb", f.linha, "FINALIDADE_DOC"), QStringLiteral("Finalidade"), 60);
    cc.linha();
    // The branch code, its search button and its label sit in a panel of their own, so hiding or
    // showing pnlFilialCCCtb acts on all three together.
    auto *filial = cc.cheio(painel("pnlFilialCCCtb"));
    Bloco fb(filial);
    fb.add(edit("dbeFilialCitiBank", f.linha, "CODIGO_FILIAL"), QStringLiteral("Filial"), 60);
    fb.add(botao("psqFilialCitiBank", QStringLiteral("..."), QStringLiteral("Pesquisa Filial")));
    // The label starts empty and has no data column, unlike the texto controls of other pages. Its
    // text changes only when code sets it.
    fb.add(rotulo("lblFilialCitiBank", {}));
    fb.linha();
    cc.espaco();

    vcl::TTabSheet *dup = aba(pg, "TabDupBancariaCtb", QStringLiteral("Liquidação de Títulos em Carteira de Cobrança"));
    boleto(dup, f, *PaginaBoletoDoBanco(745, false));
    // There is no service group on this tab, so the block is needed just for the closing espaco.
    Bloco(dup).espaco();
    b.espaco();
}

} // namespace quira::modality

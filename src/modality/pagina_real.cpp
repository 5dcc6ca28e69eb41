// The Banco Real page (paying bank 356): credits and TEDs, boletos (with bills by bar
// code and FGTS), taxes and vehicle taxes.

#include "src/modality/construcao_modalidade.h"
#include "src/modality/listas_lancamento.h"
#include "src/modality/titulo_pagar_detalhe_modalidade.h"

#include "platform/vcl/db_controls.h"
#include "platform/vcl/page_control.h"

namespace quira::modality {

namespace pagina_real {

// Kept in ascending code order, from "01" to "43"; a new kind belongs at the place of its code if
// that order is to hold.
const std::vector<construcao::Lancamento> kLancamentos = {
    {"Crédito em Conta Corrente", "01"},
    {"Cheque Pagamento / Administrativo", "02"},
    {"DOC / TED", "03"},
    {"Recibo (OP à Disposição)", "10"},
    {"Pagamento de Contas e Tributos com Código de Barras", "11"},
    {"Tributo - DARF Normal", "16"},
    {"Tributo - GPS (Guia da Previdência Social)", "17"},
    {"Tributo - DARF Simples", "18"},
    {"Pagamento com Autenticação", "20"},
    {"Tributo - GARE SP ICMS", "22"},
    {"Tributo - GARE SP DR", "23"},
    {"Tributo - GARE SP ITCMD", "24"},
    {"Tributo - IPVA SP", "25"},
    {"Tributo - Licenciamento SP", "26"},
    {"Tributo - DPVAT SP", "27"},
    {"Liquidação de Títulos do Próprio Banco", "30"},
    {"Pagamento de Títulos de Outros Bancos", "31"},
    {"TED - Outra Titularidade", "41"},
    {"TED - Mesma Titularidade", "43"},
};

const QString kPagina = QStringLiteral("Banco Real");
const QString kForma = QStringLiteral("Forma de Lançamento");
const QString kTipoServico = QStringLiteral("Tipo do Serviço");
// One set serves both the credit and the boleto tab, so a value saved from either has a matching
// choice on the other. Texts and codes pair by position: the third, Pagamento de Salários, is
// "30".
const construcao::Opcoes kServicos = construcao::opcoes(
    {QStringLiteral("Pagamento a Fornecedores"), QStringLiteral("Pagamento de Tributos"),
     QStringLiteral("Pagamento de Salários"), QStringLiteral("Pagamentos Diversos")},
    {"20", "22", "30", "98"});
// The position ties DOC to "700" and TED to "018". The zero is kept because the codes are text.
const construcao::Opcoes kCamaras = construcao::opcoes({QStringLiteral("DOC"), QStringLiteral("TED")}, {"700", "018"});

// The design shows these groups in bold until their tab is first shown.
void negrito(QWidget *w)
{
    // Works on a copy of the widget's font, so family and size stay and setFont is needed to apply
    // the weight. The widget must exist: the pointer is used without a test.
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
}

} // namespace pagina_real

const std::vector<construcao::Lancamento> &LancamentosReal() { return pagina_real::kLancamentos; }

// Builds the header and payee, then tabs for credit, boletos, taxes and vehicle taxes. Three
// groups are set in bold on the way: the person type, the clearing house and the credit tab's
// service.
void TF_Titulo_Pagar_Detalhe_Modalidade::montaReal()
{
    using namespace pagina_real;
    using namespace construcao;
    const Fontes f = fontes();
    TabReal = new vcl::TTabSheet(QStringLiteral("TabReal"), kPagina, PageControl1);
    QWidget *pagina = vcl::scrollingClient(TabReal);
    Bloco b(pagina);
    cabecalho(b, f, {"pnlModalidadeReal", lista("dbFormaLancamentoReal", f.linha, "DESCRICAO_MODALIDADE",
                                                descricoes(kLancamentos)), nullptr, "dbeValorReal"},
              kForma);
    favorecido(b, f, {"pnlFavorecidoReal", "dbeFavorecidoReal", "pnlDadosFavorecidoReal", "rgTipoPessoaReal",
                      "dbeCnpjCpfReal", false});
    // favorecido does not hand the group back, so it is looked up by name, and only after that
    // call. The name must be the one given to favorecido above; rename both together, as negrito
    // needs a widget that exists.
    negrito(pagina->findChild<QWidget *>(QStringLiteral("rgTipoPessoaReal")));

    vcl::TPageControl *pg = subPaginas("pgFormaLancReal", pagina);

    Bloco cc(aba(pg, "TabCreditoCCReal", QStringLiteral("Crédito em Conta Corrente")));
    conta(cc, f, {"dbeCodBancoFornReal", "psqBancoReal1", "dbtBancoCreditoReal", "dbAgFornReal", "dbDigAgFornReal",
                  "dbCcFornReal", "dbDigCcFornReal"});
    // add returns the widget it was given, so the group can go straight to negrito without a
    // lookup by name.
    negrito(cc.add(radio("rgCamaraCompensacaoReal", QStringLiteral("Câmara de Compensação"), f.linha,
                         "CODIGO_COMPENSACAO", kCamaras)));
    negrito(cc.add(radio("rgTipoServicoReal", kTipoServico, f.linha, "FINALIDADE_DOC", kServicos)));
    cc.linha();
    cc.espaco();

    vcl::TTabSheet *dup = aba(pg, "TabDupBancariaReal", QStringLiteral("Liquidação de Títulos em Carteira de Cobrança"));
    // Bank 356 must have a boleto page, as the result is dereferenced at once.
    boleto(dup, f, *PaginaBoletoDoBanco(356, false));
    Bloco db(dup);
    // Bound to the same column and options as rgTipoServicoReal, but left out of negrito, so it
    // keeps its normal weight.
    db.add(radio("rgTipoServicoDupReal", kTipoServico, f.linha, "FINALIDADE_DOC", kServicos));
    db.add(marca("ckPagFGTSReal", QStringLiteral("Pagamento de FGTS"), f.linha, "PAGAMENTO_FGTS"));
    db.linha();
    db.espaco();

    Bloco tb(aba(pg, "TabTributoReal", QStringLiteral("Tributo ")));
    contribuinte(tb, f, false);
    // Added before linha, so the reference number joins the row that contribuinte leaves open.
    // After that call it would start a row of its own.
    tb.add(edit("dbeReferenciaTributo", f.linha, "NUMERO_REFERENCIA_TRIBUTO"),
           rotulo("lblReferenciaTributo", QStringLiteral("Número de Referência")), 160);
    tb.linha();
    // The first flag is true on this page and false on the other three that call tributo. The
    // second is false, and no payment code panel follows.
    tributo(tb, f, {"Real", true, false, true});
    tb.espaco();

    Bloco ib(aba(pg, "TabIpvaReal", QStringLiteral("Ipva")));
    ipva(ib, f, "Real", false);
    ib.espaco();
    // Closes the outer block after the four tabs are filled, as its espaco belongs below the
    // nested page control.
    b.espaco();
}

} // namespace quira::modality

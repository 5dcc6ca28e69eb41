// The Banco do Brasil page (paying bank 1): credits, boletos of the bank and of others
// (with bills by bar code and FGTS) and taxes.

#include "src/modality/construcao_modalidade.h"
#include "src/modality/listas_lancamento.h"
#include "src/modality/titulo_pagar_detalhe_modalidade.h"

#include "platform/vcl/db_controls.h"
#include "platform/vcl/page_control.h"

namespace quira::modality {

namespace pagina_brasil {

// The entries are not in code order: "31" is followed by "11". Look a code up by its value, not by
// assuming a sorted list.
const std::vector<construcao::Lancamento> kLancamentos = {
    {"Crédito em Conta Corrente", "01"},
    {"Crédito Administrativo", "02"},
    {"DOC/TED - Documento de Crédito", "03"},
    {"Cartão Salário", "04"},
    {"Crédito em Conta Poupança", "05"},
    {"OP à disposição", "10"},
    {"Liquidação de Títulos do próprio Banco", "30"},
    {"Pagamento de Títulos de outros Bancos", "31"},
    {"Pagamento de Contas e Tributos com Código de Barras", "11"},
    {"Tributo - DARF Normal", "16"},
    {"Tributo - GPS (Guia da Previdência Social)", "17"},
    {"Tributo - DARF Simples", "18"},
    {"Tributo - DARJ", "21"},
    {"Tributo - GARE-SP ICMS", "22"},
    {"Tributo - GARE-SP DR", "23"},
    {"Tributo - GARE-SP ITCMD", "24"},
};

const QString kPagina = QStringLiteral("Banco do Brasil");
const QString kForma = QStringLiteral("Forma de Lançamento");
const QString kTipoServico = QStringLiteral("Tipo do Serviço");
// Pagamento de Salários, "30", is offered here but not in kServicosBoleto. Both sets write to
// FINALIDADE_DOC, so a row holding "30" matches no choice on the boleto tab.
const construcao::Opcoes kServicos = construcao::opcoes(
    {QStringLiteral("Pagamento Fornecedor"), QStringLiteral("Pagamento de Salários"),
     QStringLiteral("Pagamentos Diversos")},
    {"20", "30", "98"});
const construcao::Opcoes kServicosBoleto = construcao::opcoes(
    {QStringLiteral("Pagamento Fornecedor"), QStringLiteral("Pagamentos Diversos")}, {"20", "98"});
// The codes are strings because the leading zero counts: "018" turned into a number would come
// back as "18" and no longer match TED.
const construcao::Opcoes kCamaras = construcao::opcoes({QStringLiteral("DOC"), QStringLiteral("TED")}, {"700", "018"});

} // namespace pagina_brasil

const std::vector<construcao::Lancamento> &LancamentosBrasil() { return pagina_brasil::kLancamentos; }

// Follows the same course as the other pages: header, payee, then nested tabs for credit, boletos
// and taxes. It differs in the bold person type, the clearing house choice and the FGTS mark.
void TF_Titulo_Pagar_Detalhe_Modalidade::montaBrasil()
{
    using namespace pagina_brasil;
    using namespace construcao;
    const Fontes f = fontes();
    TabBrasil = new vcl::TTabSheet(QStringLiteral("TabBrasil"), kPagina, PageControl1);
    QWidget *pagina = vcl::scrollingClient(TabBrasil);
    Bloco b(pagina);
    cabecalho(b, f, {"pnlModalidadeBB", lista("dbFormaLancamento", f.linha, "DESCRICAO_MODALIDADE",
                                              descricoes(kLancamentos)), nullptr, "dbeValorBB"},
              kForma);
    // The closing flag is true here, while the Bradesco, Citibank, Itaú and Real pages pass false.
    favorecido(b, f, {"pnlFavorecidoBB", "dbeFavorecidoBB", "pnlDadosFavorecidoBB", "rgTipoPessoaBB",
                      "dbeCnpjCpfBB", true});
    // The group is created inside favorecido, so it can only be found by its object name and only
    // after that call. findChild returns null when no child has the name, and then the font is
    // left alone.
    if (QWidget *pessoa = pagina->findChild<QWidget *>(QStringLiteral("rgTipoPessoaBB"))) {
        // font() gives a copy, so the change takes effect only through setFont. Starting from the
        // group's own font keeps its family and size.
        QFont negrito = pessoa->font();
        negrito.setBold(true);
        pessoa->setFont(negrito);
    }

    vcl::TPageControl *pg = subPaginas("pgFormaLancBB", pagina);

    Bloco cc(aba(pg, "TabCreditoCCBB", QStringLiteral("Crédito em Conta Corrente")));
    conta(cc, f, {"dbeCodBancoForn", "psqBancoBB1", "dbtBancoCreditoBB", "dbAgFornBB", "dbDigAgFornBB", "dbCcFornBB",
                  "dbDigCcFornBB"});
    cc.add(radio("rgTipoContaBB", QStringLiteral("Tipo Conta"), f.linha, "TIPO_CONTA", kTiposConta));
    // Writes "700" for DOC or "018" for TED to CODIGO_COMPENSACAO, the column the Citibank page
    // edits as free text.
    cc.add(radio("rgCamaraCompensacaoBB", QStringLiteral("Câmara de Compensação"), f.linha, "CODIGO_COMPENSACAO",
                 kCamaras));
    // The panel is added to the open row of cc, beside the account type and clearing house groups.
    // Two linha calls are needed: sb's ends the row inside the panel, cc's the row that holds it.
    auto *servico = cc.add(painel("pnlTipoServPagBB"));
    Bloco sb(servico);
    sb.add(radio("rgTipoServicoBB", kTipoServico, f.linha, "FINALIDADE_DOC", kServicos));
    sb.linha();
    cc.linha();
    cc.espaco();

    vcl::TTabSheet *dup = aba(pg, "TabDupBancariaBB", QStringLiteral("Liquidação de Títulos em Carteira de Cobrança"));
    // Bank 1 must have a boleto page, as the result is dereferenced at once.
    boleto(dup, f, *PaginaBoletoDoBanco(1, false));
    Bloco db(dup);
    db.add(radio("rgTipoServicoDupBB", kTipoServico, f.linha, "FINALIDADE_DOC", kServicosBoleto));
    // Has its own column, PAGAMENTO_FGTS, so marking it does not alter the service code chosen
    // beside it.
    db.add(marca("ckPagFGTSBB", QStringLiteral("Pagamento de FGTS"), f.linha, "PAGAMENTO_FGTS"));
    db.linha();
    db.espaco();

    Bloco tb(aba(pg, "TabTributoBB", QStringLiteral("Tributo")));
    contribuinte(tb, f, false);
    tb.linha();
    // With the second flag false, no Código Pagamento panel follows, unlike on the Bradesco and
    // Itaú pages.
    tributo(tb, f, {"BB", false, false, true});
    tb.espaco();
    b.espaco();
}

} // namespace quira::modality

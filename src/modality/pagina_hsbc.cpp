// The HSBC page (paying bank 399): credit, administrative credit, DOC, savings, salary
// cheque and federal taxes on one sub-page whose caption names the kind, and boletos.

#include "src/modality/construcao_modalidade.h"
#include "src/modality/listas_lancamento.h"
#include "src/modality/titulo_pagar_detalhe_modalidade.h"

#include "platform/vcl/db_controls.h"
#include "platform/vcl/page_control.h"

namespace quira::modality {

namespace pagina_hsbc {

// The ninth, blank entry chooses nothing.
const std::vector<construcao::Lancamento> kLancamentos = {
    {"Crédito Conta Corrente", "01"},
    {"Crédito Administrativo", "02"},
    {"DOC - Documento de Crédito", "03"},
    {"Crédito em Conta Poupança", "05"},
    {"Emissão de Cheque Salário", "07"},
    {"Arrecadação de Tributos Federais", "34"},
    {"Liquidação de Títulos em Carteira de Cobrança no HSBC", "30"},
    {"Liquidação de Títulos em Carteira em outros Bancos", "31"},
    {"", ""},
};

const QString kPagina = QStringLiteral("HSBC");
const QString kModalidade = QStringLiteral("Modalidade de Pagamento");
// The codes differ in length and are compared as text: "1" stands for Liquidação de Títulos, and a
// row holding "01" would not be the same value.
const construcao::Opcoes kFinalidades = construcao::opcoes(
    {QStringLiteral("Liquidação de Títulos"), QStringLiteral("Pagamento a Fornecedores"),
     QStringLiteral("Pagamento da Guia da Previdência Social")},
    {"1", "20", "95"});

} // namespace pagina_hsbc

// The returned list has nine entries, and the last has an empty text and an empty code. A caller
// that walks it must accept that pair as no choice.
const std::vector<construcao::Lancamento> &LancamentosHsbc() { return pagina_hsbc::kLancamentos; }

// Builds the header, the payee and two tabs. There is no tax tab: the INSS payment code, which
// Bradesco and Itaú keep with the taxes, is on the credit tab here.
void TF_Titulo_Pagar_Detalhe_Modalidade::montaHsbc()
{
    using namespace pagina_hsbc;
    using namespace construcao;
    const Fontes f = fontes();
    TabHSBC = new vcl::TTabSheet(QStringLiteral("TabHSBC"), kPagina, PageControl1);
    QWidget *pagina = vcl::scrollingClient(TabHSBC);
    Bloco b(pagina);
    // descricoes passes on the blank last entry too, which lets the user clear the kind of
    // payment.
    cabecalho(b, f, {"pnlModalidadeHSBC", lista("DBComboBox2", f.linha, "DESCRICAO_MODALIDADE", descricoes(kLancamentos)),
                     nullptr, "DBEdit3"},
              kModalidade);
    // The payee is laid out by hand instead of through favorecido, which takes two panel names
    // that this page does not have. The name, person type and document share one row, up to the
    // linha below.
    b.add(edit("DBEdit4", f.linha, "RAZAO_SOCIAL_FAVORECIDO", true), QStringLiteral("Favorecido"));
    b.add(radio("rgTipoPessoaHSBC", QStringLiteral("Tipo Pessoa"), f.linha, "TIPO_PESSOA_FAVORECIDO", kTiposPessoa));
    b.add(edit("DBEdit5", f.linha, "CNPJ_CPF_FAVORECIDO"), QStringLiteral("CNPJ/CPF"), 160);
    b.linha();

    vcl::TPageControl *pg = subPaginas("PageControl3", pagina);

    Bloco cc(aba(pg, "TabSheet1", QStringLiteral("Crédito em Conta Corrente")));
    // The order follows the role, not the number in the name. By the slots the other pages fill,
    // DBEdit7 is the branch and DBEdit9 its digit, DBEdit8 the account and DBEdit10 its digit.
    // Sorting the names would swap the branch digit and the account.
    conta(cc, f, {"DBEdit6", "SpeedButton8", "dbtBancoCreditoHSBC", "DBEdit7", "DBEdit9", "DBEdit8", "DBEdit10"});
    cc.add(radio("AdrockDBRadioGroup6", QStringLiteral("Tipo Conta"), f.linha, "TIPO_CONTA", kTiposConta));
    cc.add(radio("AdrockDBRadioGroup12", QStringLiteral("Finalidade"), f.linha, "FINALIDADE_DOC", kFinalidades));
    cc.linha();
    // The caption is passed as a label with its own object name, Label17, so that it can be found
    // apart from the edit. The description in DBText4 comes from a second column of the same
    // source.
    cc.add(edit("DBEdit11", f.linha, "CODIGO_PARAMETRO_PAG_INSS"),
           rotulo("Label17", QStringLiteral("Código Pagamento INSS")), 80);
    cc.add(botao("SpeedButton9", QStringLiteral("..."), QStringLiteral("Pesquisa Código de Pagamento")));
    cc.add(texto("DBText4", f.linha, "DESCRICAO_PARAMETRO_PAG_INSS"));
    cc.linha();
    cc.espaco();

    vcl::TTabSheet *dup = aba(pg, "TabSheet2", QStringLiteral("Liquidação de Títulos em Carteira de Cobrança no HSBC"));
    // Bank 399 must have a boleto page, as the result is dereferenced at once. Nothing is added to
    // it here but the closing espaco.
    boleto(dup, f, *PaginaBoletoDoBanco(399, false));
    Bloco(dup).espaco();
    b.espaco();
}

} // namespace quira::modality

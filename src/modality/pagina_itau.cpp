// The Itaú page (paying bank 341): credit to account, boletos with their payer and
// drawer, taxes, vehicle taxes and Pix.

#include "src/modality/construcao_modalidade.h"
#include "src/modality/listas_lancamento.h"
#include "src/modality/titulo_pagar_detalhe_modalidade.h"

#include "platform/vcl/db_controls.h"
#include "platform/vcl/page_control.h"

namespace quira::modality {

namespace pagina_itau {

// The order is neither by code nor by text: "91" stands between "28" and "30", and the Pix entries
// "45" and "47" come after "60". The quotes in DOC "C" and DOC "D" belong to the text, so a
// comparison must include them.
const std::vector<construcao::Lancamento> kLancamentos = {
    {"CRÉDITO EM CONTA CORRENTE NO ITAÚ", "01"},
    {"CHEQUE PAGAMENTO/ADMINISTRATIVO", "02"},
    {"DOC \"C\"", "03"},
    {"CRÉDITO EM CONTA POUPANÇA NO ITAÚ", "05"},
    {"CRÉDITO EM CONTA CORRENTE DE MESMA TITULARIDADE", "06"},
    {"DOC \"D\"", "07"},
    {"ORDEM DE PAGAMENTO À DISPOSIÇÃO", "10"},
    {"PAGAMENTO DE CONCESSIONÁRIAS", "13"},
    {"DARF NORMAL", "16"},
    {"GPS - GUIA DA PREVIDÊNCIA SOCIAL", "17"},
    {"DARF SIMPLES", "18"},
    {"IPTU", "19"},
    {"GARE - SP ICMS", "22"},
    {"IPVA", "25"},
    {"DPVAT", "27"},
    {"GR-PR - COM CÓDIGO DE BARRAS", "28"},
    {"GNRE E TRIBUTOS COM CÓDIGO DE BARRAS", "91"},
    {"PAGAMENTO DE TÍTULOS EM COBRANÇA NO ITAÚ", "30"},
    {"PAGAMENTO DE TÍTULOS EM COBRANÇA EM OUTROS BANCOS", "31"},
    {"TED - OUTRO TITULAR", "41"},
    {"TED - MESMO TITULAR", "43"},
    {"CARTÃO SALÁRIO", "60"},
    {"PIX TRANSFERÊNCIA", "45"},
    {"PIX QR-CODE", "47"},
};

const QString kPagina = QStringLiteral("Itaú");
const QString kForma = QStringLiteral("Forma de Lançamento");
const QString kCredito = QStringLiteral("Crédito em Conta Corrente");
const QString kBoleto = QStringLiteral("Liquidação de Títulos em Carteira de Cobrança");
// The caption ends with a blank, which a search for the tab by its caption must include.
const QString kTributo = QStringLiteral("Tributo ");
const QString kIpva = QStringLiteral("Ipva");
const QString kPix = QStringLiteral("Pix");
const QString kTipoServico = QStringLiteral("Tipo do Serviço");
// Nine texts and nine codes matched by position. The codes have gaps, so one cannot be worked out
// from its index: the fourth text, Tributos, is "22". The blank after Debêntures is part of the
// text.
const construcao::Opcoes kServicos = construcao::opcoes(
    {QStringLiteral("Dividendos"), QStringLiteral("Debêntures "), QStringLiteral("Fornecedores"),
     QStringLiteral("Tributos"), QStringLiteral("Salários"), QStringLiteral("Fundos De Investimentos"),
     QStringLiteral("Sinistros De Seguros"), QStringLiteral("Despesas Viajante Em Trânsito"),
     QStringLiteral("Representantes Autorizados")},
    {"10", "15", "20", "22", "30", "40", "50", "60", "80"});
// "20" and "22" are also in kServicos, "98" is not. As both sets write to FINALIDADE_DOC, a row
// with "20" matches a choice on the credit and boleto tabs, while one with "98" matches on the
// boleto tab alone.
const construcao::Opcoes kServicosBoleto = construcao::opcoes(
    {QStringLiteral("Pagamento Fornecedores"), QStringLiteral("Pagamentos Diversos"), QStringLiteral("Tributos")},
    {"20", "98", "22"});

} // namespace pagina_itau

const std::vector<construcao::Lancamento> &LancamentosItau() { return pagina_itau::kLancamentos; }

// Builds the header, the payee and five tabs: credit, boletos, taxes, vehicle taxes and Pix. The
// first four lean on the shared helpers, with additions for the boleto's parties and the INSS
// code; the Pix tab is laid out control by control.
void TF_Titulo_Pagar_Detalhe_Modalidade::montaItau()
{
    using namespace pagina_itau;
    using namespace construcao;
    const Fontes f = fontes();
    TabItau = new vcl::TTabSheet(QStringLiteral("TabItau"), kPagina, PageControl1);
    QWidget *pagina = vcl::scrollingClient(TabItau);
    Bloco b(pagina);
    cabecalho(b, f, {"pnlModalidadeItau", lista("dbFormaLancamentoItau", f.linha, "DESCRICAO_MODALIDADE",
                                                descricoes(kLancamentos)), nullptr, "dbeValorItau"},
              kForma);
    favorecido(b, f, {"pnlFavorecidoItau", "dbeFavorecidoItau", "pnlDadosFavorecidoItau", "rgTipoPessoaItau",
                      "dbeCnpjCpfItau", false});

    vcl::TPageControl *pg = subPaginas("pgFormaLancItau", pagina);

    Bloco cc(aba(pg, "TabCreditoCCItau", kCredito));
    // All eleven names are given, as on the Bradesco page; the last four name the labels for the
    // branch, its digit, the account and its digit.
    conta(cc, f, {"dbeCodBancoFornItau", "psqBancoItau1", "dbtBancoCreditoItau", "dbAgFornItau", "dbDigAgFornItau",
                  "dbCcFornItau", "dbDigCcFornItau", "lblAgFornItau", "lblDigAgFornItau", "lblContaFornItau",
                  "lblDigContaFornItau"});
    cc.add(radio("rgTipoContaItau", QStringLiteral("Tipo Conta"), f.linha, "TIPO_CONTA", kTiposConta));
    cc.add(radio("rgTipoServicoItau", kTipoServico, f.linha, "FINALIDADE_DOC", kServicos));
    cc.linha();
    cc.espaco();

    vcl::TTabSheet *dup = aba(pg, "TabDupBancariaItau", kBoleto);
    // Bank 341 must have a boleto page, as the result is dereferenced at once. The service group
    // and the payer panel are added to the same tab after it.
    boleto(dup, f, *PaginaBoletoDoBanco(341, false));
    Bloco db(dup);
    db.add(radio("rgTipoServicoDupItau", kTipoServico, f.linha, "FINALIDADE_DOC", kServicosBoleto));
    db.linha();
    // The panel holds two rows of the same shape, first the payer and then the drawer, each closed
    // by its own linha.
    auto *pagador = db.cheio(painel("pnlPagadorItau"));
    Bloco pb(pagador);
    pb.add(edit("dbePagadorItau", f.linha, "RAZAO_SOCIAL_PAGADOR", true), QStringLiteral("Pagador"));
    pb.add(radio("rgTipoPessoaPagadorItau", QStringLiteral("Tipo Pessoa"), f.linha, "TIPO_PESSOA_PAGADOR",
                 kTiposPessoa));
    pb.add(edit("dbeCnpjCpfPagadorItau", f.linha, "CNPJ_CPF_PAGADOR"), QStringLiteral("CNPJ/CPF"), 160);
    pb.linha();
    // The drawer has its own three columns, separate from those of the payer and of the payee, so
    // filling one party does not fill another.
    pb.add(edit("dbeSacadorItau", f.linha, "RAZAO_SOCIAL_SACADOR", true), QStringLiteral("Sacador"));
    pb.add(radio("rgTipoPessoaSacadorItau", QStringLiteral("Tipo Pessoa"), f.linha, "TIPO_PESSOA_SACADOR",
                 kTiposPessoa));
    pb.add(edit("dbeCnpjCpfSacadorItau", f.linha, "CNPJ_CPF_SACADOR"), QStringLiteral("CNPJ/CPF"), 160);
    pb.linha();
    db.espaco();

    Bloco tb(aba(pg, "TabTributoItau", kTributo));
    // This is the one call in these pages that passes true; Bradesco, Banco do Brasil and Real
    // pass false.
    contribuinte(tb, f, true);
    tb.linha();
    // The second flag is true, as on the Bradesco page, and the panel for the payment code
    // follows.
    tributo(tb, f, {"Itau", false, true, true});
    // The panel's name has no bank suffix although the controls inside it end in Itau. A lookup
    // that builds names by adding the suffix would miss it.
    auto *gps = tb.cheio(painel("pnlCodigoPagamento"));
    Bloco gb(gps);
    gb.add(edit("dbtCodigoPagamentoItau", f.linha, "CODIGO_PARAMETRO_PAG_INSS"), QStringLiteral("Código Pagamento"),
           80);
    gb.add(botao("psqCodigoPagamentoItau", QStringLiteral("..."), QStringLiteral("Pesquisa Código de Pagamento")));
    // Shows the description that goes with the code edited to its left. The two are separate
    // columns of f.linha, so whatever changes the code must also bring the description up to date.
    gb.add(texto("dbtDescricaoPagamentoItau", f.linha, "DESCRICAO_PARAMETRO_PAG_INSS"));
    gb.linha();
    tb.espaco();

    Bloco ib(aba(pg, "TabIpvaItau", kIpva));
    ipva(ib, f, "Itau", false);
    ib.espaco();

    // Built by hand rather than with pix, under its own control names. The rows are the key with
    // its type, then the account type with the service, then the QR code.
    Bloco xb(aba(pg, "tbPIX", kPix));
    xb.add(radio("cxTipoChave", QStringLiteral("Tipo Chave"), f.linha, "TIPO_CHAVE", kTiposChavePix));
    xb.add(memo("memoChave", f.linha, "CHAVE_PIX"), QStringLiteral("Chave Pix"));
    xb.linha();
    // Edits TIPO_CONTA, as rgTipoContaItau on the credit tab does, but with the Pix set of
    // options. The two groups share one value, so a change on either tab reaches the other.
    xb.add(radio("rgTipoConta", QStringLiteral("Tipo Conta"), f.linha, "TIPO_CONTA", kTiposContaPix));
    // The third group on this page bound to FINALIDADE_DOC, after those of the credit and boleto
    // tabs.
    xb.add(radio("cxDBRG_itau_pix", kTipoServico, f.linha, "FINALIDADE_DOC", kServicos));
    xb.linha();
    // The QR code has a column apart from CHAVE_PIX, so a row can hold a key, a QR code or both.
    xb.add(memo("memoQRCode", f.linha, "PIX_QRCODE"), QStringLiteral("Pix QR-CODE"));
    xb.linha();
    xb.espaco();
    b.espaco();
}

} // namespace quira::modality

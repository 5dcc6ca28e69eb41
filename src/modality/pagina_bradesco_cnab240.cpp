// The Bradesco page of the CNAB 240 layout: credit to account, boletos, taxes, vehicle
// taxes, bills and taxes by bar code, and Pix.

#include "src/modality/construcao_modalidade.h"
#include "src/modality/listas_lancamento.h"
#include "src/modality/titulo_pagar_detalhe_modalidade.h"

#include "platform/vcl/db_controls.h"
#include "platform/vcl/page_control.h"

namespace quira::modality {

namespace pagina_bradesco_cnab240 {

// In the list's own sorted order: the positions are those of this order. The texts are
// stored in the row as they stand, the tab that ends most of them (and the blank before
// some tabs) included; only the two Pix entries, added later, end without one.
const std::vector<construcao::Lancamento> kLancamentos = {
    {"Cadastro de favorecidos \t", "99"},
    {"Cartão Salário\t", "04"},
    {"Cheque Pagamento / Administrativo\t", "02"},
    {"Crédito em Conta Corrente\t", "01"},
    {"Crédito em Conta Poupança\t", "05"},
    {"Débito em Conta Corrente\t", "50"},
    {"Depósito Judicial em Conta Corrente\t", "71"},
    {"Depósito Judicial em Poupança\t", "72"},
    {"DOC/TED\t", "03"},
    {"Extrato de Conta Corrente\t", "40"},
    {"Extrato de Conta Investimento\t", "73"},
    {"Extrato para Gestão de Caixa\t", "70"},
    {"Liquidação de Títulos do Próprio Banco\t", "30"},
    {"OP à Disposição\t", "10"},
    {"Pagamento com Autenticação\t", "20"},
    {"Pagamento de Contas e Tributos com Código de Barras\t", "11"},
    {"Pagamento de Títulos de Outros Bancos\t", "31"},
    {"Pix QR-CODE", "47"},
    {"Pix Transferência", "45"},
    {"TED - Mesma Titularidade \t", "43"},
    {"TED - Outra Titularidade \t", "41"},
    {"TED para Transferência de Conta Investimento\t", "44"},
    {"Tributo - DARF Normal\t", "16"},
    {"Tributo - DARF Simples\t", "18"},
    {"Tributo - DARJ\t", "21"},
    {"Tributo - DPVAT\t", "27"},
    {"Tributo - GARE-SP DR\t", "23"},
    {"Tributo - GARE-SP ICMS\t", "22"},
    {"Tributo - GARE-SP ITCMD\t", "24"},
    {"Tributo - GPS (Guia da Previdência Social)\t", "17"},
    {"Tributo - IPTU - Prefeituras\t", "19"},
    {"Tributo - IPVA\t", "25"},
    {"Tributo - Licenciamento\t", "26"},
};

const QString kPagina = QStringLiteral("Bradesco");
const QString kForma = QStringLiteral("Forma de Lançamento");
const QString kTipoServico = QStringLiteral("Tipo do Serviço");
// Texts and codes are two lists matched by position: the sixth text, Pagamento de Salários, goes
// with "06". A new service needs its text and its code at the same index. The blank that opens the
// first text is part of it.
const construcao::Opcoes kServicos = construcao::opcoes(
    {QStringLiteral(" Crédito em Conta"), QStringLiteral("Pagamento de Aluguel/Condomínio"),
     QStringLiteral("Pagamento de Duplicata/Títulos"), QStringLiteral("Pagamento de Dividendos"),
     QStringLiteral("Pagamento de Mensalidade Escolar"), QStringLiteral("Pagamento de Salários"),
     QStringLiteral("Pagamento a Fornecedores"), QStringLiteral("Operações de Câmbios/Fundos/Bolsa de Valores"),
     QStringLiteral("Repasse de Arrecadação/Pagamento de Tributos")},
    {"01", "02", "03", "04", "05", "06", "07", "08", "09"});
// These codes go to the same FINALIDADE_DOC column as kServicos but share none with it, so a row
// saved with "20" matches a choice on the boleto tab and none on the credit tab.
const construcao::Opcoes kServicosBoleto = construcao::opcoes(
    {QStringLiteral("Pagamento Fornecedores"), QStringLiteral("Pagamentos Diversos"), QStringLiteral("Tributos")},
    {"20", "98", "22"});

} // namespace pagina_bradesco_cnab240

// Returns a reference to the one namespace-level vector, so nothing is copied and it stays valid
// while the program runs. The vector is filled during static initialization; the initializer of a
// global in another source file must not count on it.
const std::vector<construcao::Lancamento> &LancamentosBradescoCnab240() { return pagina_bradesco_cnab240::kLancamentos; }

// Builds the page from the top down: header, payee, then a nested page control with one tab for
// each group of payments. The bound controls share the one source f.linha, so tabs that name the
// same column edit the same value.
void TF_Titulo_Pagar_Detalhe_Modalidade::montaBradescoCnab240()
{
    using namespace pagina_bradesco_cnab240;
    using namespace construcao;
    const Fontes f = fontes();
    TabBradescoCNAB240 = new vcl::TTabSheet(QStringLiteral("TabBradescoCNAB240"), kPagina, PageControl1);
    // Content goes on the scrolling client, not on the tab itself; pagina is therefore the parent
    // handed to the first Bloco and to the sub-pages.
    QWidget *pagina = vcl::scrollingClient(TabBradescoCNAB240);
    Bloco b(pagina);
    // The list is given the descriptions without their codes and is bound to DESCRICAO_MODALIDADE.
    // Rewording an entry of kLancamentos thus leaves rows already saved with a text that the list
    // no longer offers.
    cabecalho(b, f, {"pnlModalidadeBradesco", lista("DBCBFormaLancamentoBradesco", f.linha, "DESCRICAO_MODALIDADE",
                                                    descricoes(kLancamentos)), nullptr, "dbeValorBradesco"},
              kForma);
    favorecido(b, f, {"pnlFavorecidoBradesco", "dbeFavorecidoBradesco", "pnlDadosFavorecidoBradesco",
                      "rgTipoPessoaBradesco", "dbeCnpjCpfBradesco", false});

    vcl::TPageControl *pg = subPaginas("pgFormaLancBradesco", pagina);

    Bloco cc(aba(pg, "TabCreditoCCBradesco", QStringLiteral("Crédito em Conta Corrente")));
    // The names are positional: bank code, search button, bank name, then branch, its digit,
    // account and its digit. The last four name the labels of those four edits; the Banco do
    // Brasil page, for one, stops after the seventh.
    conta(cc, f, {"dbeCodBancoFornBradesco", "psqBancoBradesco", "dbtBancoCreditoBradesco", "dbAgFornBradesco",
                  "dbDigAgFornBradesco", "dbCcFornBradesco", "dbDigCcFornBradesco", "lblAgFornBradesco",
                  "lblDigAgFornBradesco", "lblContaFornBradesco", "lblDigContaFornBradesco"});
    cc.add(radio("rgTipoContaBradesco", QStringLiteral("Tipo Conta"), f.linha, "TIPO_CONTA", kTiposConta));
    // FINALIDADE_DOC is also edited on the boleto and Pix tabs, so a choice made here replaces one
    // made there.
    cc.add(radio("rgTipoServicoBradesco", kTipoServico, f.linha, "FINALIDADE_DOC", kServicos));
    cc.linha();
    cc.espaco();

    // The sheet is kept in a variable because boleto takes the tab itself, and a Bloco is opened
    // on the same tab afterwards for the service group.
    vcl::TTabSheet *dup = aba(pg, "TabDupBancariaBradesco", QStringLiteral("Liquidação de Títulos em Carteira de Cobrança"));
    // The result is dereferenced at once, so the lookup must yield a page for bank 237 with this
    // flag. Of the six pages built here, this one passes true.
    boleto(dup, f, *PaginaBoletoDoBanco(237, true));
    Bloco db(dup);
    db.add(radio("rgTipoServicoDupBradesco", kTipoServico, f.linha, "FINALIDADE_DOC", kServicosBoleto));
    db.linha();
    db.espaco();

    Bloco tb(aba(pg, "TabTributoBradesco", QStringLiteral("Tributo ")));
    contribuinte(tb, f, false);
    tb.linha();
    // The flags are positional. The second is true on this page and on Itaú, the two that add a
    // Código Pagamento panel after the call.
    tributo(tb, f, {"Bradesco", false, true, true});
    // cheio hands back the panel, and a second Bloco lays out its contents. That inner block ends
    // with linha alone; espaco is left to the block of the tab.
    auto *gps = tb.cheio(painel("pnlCodigoPagamentoBradesco"));
    Bloco gb(gps);
    gb.add(edit("dbtCodigoPagamentoBradesco", f.linha, "CODIGO_PARAMETRO_PAG_INSS"),
           QStringLiteral("Código Pagamento"), 80);
    gb.add(botao("psqCodigoPagamentoBradesco", QStringLiteral("..."), QStringLiteral("Pesquisa Código de Pagamento")));
    gb.add(texto("dbtDescricaoPagamentoBradesco", f.linha, "DESCRICAO_PARAMETRO_PAG_INSS"));
    gb.linha();
    tb.espaco();

    Bloco ib(aba(pg, "TabIpvaBradeco", QStringLiteral("Ipva")));
    ipva(ib, f, "Bradesco", false);
    ib.espaco();

    vcl::TTabSheet *contas = aba(pg, "TabContasTributosComCodigoBarras", QStringLiteral("Contas e Tributos com Código de Barras"));
    contasTributos(contas, f, *PaginaContasDoBanco(237));
    // A temporary Bloco is enough, as nothing but the closing espaco is added after
    // contasTributos.
    Bloco(contas).espaco();

    Bloco xb(aba(pg, "TabPix", QStringLiteral("Pix")));
    // Takes the same kServicos as the credit tab, so a stored "07" means Pagamento a Fornecedores
    // on both.
    pix(xb, f, {"cxDBRG_tipo_chave_pix", "DBM_chave_pix", "DBM_pix_qrcode", "cxDBRG_tipo_conta",
                "cxDBRG_tipo_do_pagamento"},
        kServicos);
    xb.espaco();
    // The outer block is closed last, once the nested page control is in place under the header
    // and payee.
    b.espaco();
}

} // namespace quira::modality

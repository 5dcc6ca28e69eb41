// The Sofisa page (paying bank 637), whose modalities come from the database: credits,
// boletos, bills by bar code, taxes and Pix.

#include "src/modality/construcao_modalidade.h"
#include "src/modality/titulo_pagar_detalhe_modalidade.h"

#include "platform/vcl/db_controls.h"
#include "platform/vcl/page_control.h"

namespace quira::modality {

namespace pagina_sofisa {

// Builds the Sofisa tab: header, favoured-party panel and sub-pages for credit, boletos, bar-code
// bills, taxes and Pix. montaSofisa only creates and binds the controls; which sub-page is
// visible, which fields are enabled and which defaults apply is decided later, from the modality
// code, by preparaPaginaConsulta with row 637 of kPaginas. That row finds the controls by the
// names given here, so the two must agree.
const QString kPagina = QStringLiteral("Sofisa");
const QString kModalidade = QStringLiteral("Modalidade");
const construcao::Opcoes kCamaras = construcao::opcoes({QStringLiteral("DOC"), QStringLiteral("TED")}, {"700", "018"});
// Codes are not consecutive, so an index is not a code: item 3, "Pagamento de Salários", stands
// for "06". preparaPixSofisa takes item 0, "01", when FINALIDADE_DOC holds none of these values.
const construcao::Opcoes kFinalidadesPix = construcao::opcoes(
    {QStringLiteral(" Crédito em Conta"), QStringLiteral("Pagamento de Aluguel/Condomínio"),
     QStringLiteral("Pagamento de Duplicata/Títulos"), QStringLiteral("Pagamento de Salários"),
     QStringLiteral("Pagamento a Fornecedores")},
    {"01", "02", "03", "06", "07"});

} // namespace pagina_sofisa

void TF_Titulo_Pagar_Detalhe_Modalidade::montaSofisa()
{
    using namespace pagina_sofisa;
    using namespace construcao;
    const Fontes f = fontes();
    tabSofisa = new vcl::TTabSheet(QStringLiteral("tabSofisa"), kPagina, PageControl1);
    QWidget *pagina = vcl::scrollingClient(tabSofisa);
    Bloco b(pagina);
    auto *modalidades = consulta("cmbSofisaModalidade", f.linha, "MODALIDADE_PAGAMENTO");
    modalidades->setListSource(&Q_ModalidadePagFor, QStringLiteral("MODALIDADE_PAGAMENTO"),
                               QStringLiteral("DESCRICAO_MODALIDADE"));
    cabecalho(b, f, {"pnlSofisaModalidade", nullptr, modalidades, "edtSofisaValor"}, kModalidade);
    // Name, person type and CNPJ/CPF share this panel, so the set-up hides all three at once for a
    // tax.
    auto *favorecido = b.cheio(painel("pnlSofisaFavorecido"));
    Bloco fb(favorecido);
    fb.add(edit("edtSofisaFavorecido", f.linha, "RAZAO_SOCIAL_FAVORECIDO", true), QStringLiteral("Favorecido"));
    fb.add(radio("rgpSofisaTipoPessoa", QStringLiteral("Tipo Pessoa"), f.linha, "TIPO_PESSOA_FAVORECIDO", kTiposPessoa));
    fb.add(edit("edtSofisaCnpjCpf", f.linha, "CNPJ_CPF_FAVORECIDO"), QStringLiteral("CNPJ/CPF"), 160);
    fb.linha();

    vcl::TPageControl *pg = subPaginas("pgcSofisaTipoDocumentos", pagina);

    Bloco cc(aba(pg, "tabSofisaContaCorrente", QStringLiteral("Crédito em Conta Corrente")));
    conta(cc, f, {"edtSofisaBancoFornecedor", "btnSofisaBancoFornecedor", "txtSofisaBancoCredito",
                  "edtSofisaAgenciaFornecedor", "edtSofisaDigitoAgenciaFornecedor", "edtSofisaContaCorrenteFornecedor",
                  "edtSofisaDigitoContaCorrenteFornecedor"});
    // Disabled by the set-up for modalities 03, 41, 43 and 44, whose chamber is fixed; for the
    // other credit codes it is enabled, and emptied if the row is being edited.
    cc.add(radio("rgpSofisaCamaraCompensacao", QStringLiteral("Câmara de Compensação"), f.linha, "CODIGO_COMPENSACAO",
                 kCamaras));
    cc.add(formaPagamento("rgpSofisaFormaPagamento", f));
    cc.linha();
    listasDoBanco(cc, f, {"cmbSofisaFinalidadeDoc", "cmbSofisaComplemento", "cmbSofisaFinalidadeTed"});
    cc.espaco();

    vcl::TTabSheet *dup = aba(pg, "tabSofisaTT", QStringLiteral("Liquidação de Títulos em Carteira de Cobrança"));
    boleto(dup, f, *PaginaBoletoDoBanco(637, false));
    Bloco(dup).espaco();

    vcl::TTabSheet *contas =
        aba(pg, "tabSofisaContasTributosComCodigoBarras", QStringLiteral("Contas e Tributos com Código de Barras"));
    contasTributos(contas, f, *PaginaContasDoBanco(637));
    Bloco cb(contas);
    // Added to the tab after contasTributos(), through a second Bloco on it.
    cb.add(marca("cxDBCheckBox1", QStringLiteral("Pagamento de FGTS"), f.linha, "PAGAMENTO_FGTS"));
    cb.linha();
    cb.espaco();

    Bloco tb(aba(pg, "tabSofisaTributo", QStringLiteral("Tributo")));
    contribuinte(tb, f, true);
    tb.linha();
    // The order is that of tributoControles in row 637; the first six are hidden for codes such as
    // 19, which take no payment code.
    tributoDoBanco(tb, f, {"lblSofisaTributoNumeroReferencia", "edtSofisaTributoNumeroReferencia",
                           "lblSofisaTributoCodPagamento", "edtSofisaTributoCodPagamento",
                           "btnSofisaTributoCodPagamento", "ettSofisaTributoCodPagamento", "LblExercicioSofisa",
                           "edtExercicioSofisa"});
    tb.espaco();

    Bloco xb(aba(pg, "tabSofisaPIX", QStringLiteral("PIX")));
    // The set-up enables the key kind and key for modality 45 and the QR code edit for 47.
    pix(xb, f, {"ckb_Sofisa_tipo_chave_pix", "edt_Sofisa_chave_pix", "edt_sofisa_pix_qrcode", nullptr,
                "ckb_sofisa_tipo_do_pagamento"},
        kFinalidadesPix);
    xb.espaco();
    b.espaco();
}

} // namespace quira::modality

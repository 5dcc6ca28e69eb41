// The Banrisul page (paying bank 41), whose modalities come from the database: credits
// with the Pix panel of its clearing chamber, boletos, bills by bar code and taxes.

#include "src/modality/construcao_modalidade.h"
#include "src/modality/titulo_pagar_detalhe_modalidade.h"

#include "platform/vcl/db_controls.h"
#include "platform/vcl/page_control.h"

namespace quira::modality {

namespace pagina_banrisul {

const QString kPagina = QStringLiteral("Banrisul");
const QString kModalidade = QStringLiteral("Modalidade");
// Labels and codes pair up by position: DOC stores 700, TED 018 and PIX 009. A new chamber needs
// an entry at the same place in both lists.
const construcao::Opcoes kCamaras =
    construcao::opcoes({QStringLiteral("DOC"), QStringLiteral("TED"), QStringLiteral("PIX")}, {"700", "018", "009"});
// The agency takes at most five characters.
constexpr int kTamanhoAgencia = 5;

} // namespace pagina_banrisul

// Builds the page from the outside in: the header and payee on the page itself, then a set of
// sub-pages, one for each kind of payment. The controls are tied to the row by column name, and
// other methods find them later by object name, so both strings matter beyond this method.
void TF_Titulo_Pagar_Detalhe_Modalidade::montaBanrisul()
{
    using namespace pagina_banrisul;
    using namespace construcao;
    const Fontes f = fontes();
    tabBanrisul = new vcl::TTabSheet(QStringLiteral("tabBanrisul"), kPagina, PageControl1);
    QWidget *pagina = vcl::scrollingClient(tabBanrisul);
    Bloco b(pagina);
    auto *modalidades = consulta("cmbBanrisulModalidade", f.linha, "MODALIDADE_PAGAMENTO");
    // The row keeps the MODALIDADE_PAGAMENTO code while the user reads DESCRICAO_MODALIDADE. The
    // choices are the rows of Q_ModalidadePagFor, so a new modality needs no change here.
    modalidades->setListSource(&Q_ModalidadePagFor, QStringLiteral("MODALIDADE_PAGAMENTO"),
                               QStringLiteral("DESCRICAO_MODALIDADE"));
    cabecalho(b, f, {"pnlBanrisulModalidade", nullptr, modalidades, "edtBanrisulValor"}, kModalidade);
    auto *favorecido = b.cheio(painel("PnlBanrisulFavorecido"));
    Bloco fb(favorecido);
    fb.add(edit("edtBanrisulFavorecido", f.linha, "RAZAO_SOCIAL_FAVORECIDO", true), QStringLiteral("Favorecido"));
    fb.add(radio("rgpBanrisulTipoPessoa", QStringLiteral("Tipo Pessoa"), f.linha, "TIPO_PESSOA_FAVORECIDO",
                 kTiposPessoa));
    fb.add(edit("edtBanrisulCnpjCpf", f.linha, "CNPJ_CPF_FAVORECIDO"), QStringLiteral("CNPJ/CPF"), 160);
    fb.linha();

    vcl::TPageControl *pg = subPaginas("pgcBanrisulTipoDocumentos", pagina);

    Bloco cc(aba(pg, "tabBanrisulContaCorrente", QStringLiteral("Crédito em Conta Corrente")));
    conta(cc, f, {"edtBanrisulBancoFornecedor", "btnBanrisulBancoFornecedor", "txtBanrisulBancoCredito",
                  "edtBanrisulAgenciaFornecedor", "edtBanrisulDigitoAgenciaFornecedor",
                  "edtBanrisulContaCorrenteFornecedor", "edtBanrisulDigitoContaCorrenteFornecedor"});
    // The agency edit is created inside conta, so it can be looked up only after that call. The
    // search starts at the page and goes down through the sub-pages.
    if (auto *agencia = pagina->findChild<vcl::TDBEdit *>(QStringLiteral("edtBanrisulAgenciaFornecedor")))
        agencia->setMaxLength(kTamanhoAgencia);
    cc.add(radio("rgpBanrisulCamaraCompensacao", QStringLiteral("Câmara de Compensação"), f.linha,
                 "CODIGO_COMPENSACAO", kCamaras));
    cc.linha();
    auto *painelPix = cc.cheio(painel("pnlBanrisulPix"));
    Bloco pb(painelPix);
    // The key edit's name is also listed in kMemosChave for bank 41, which is how a refused key
    // sends the focus back here. Renaming it in one place only would lose that.
    pix(pb, f, {"ckb_Banrisul_tipo_chave_pix", "edt_Banrisul_chave_pix", nullptr, "ckb_Banrisul_tipo_conta_pix",
                nullptr, true});
    listasDoBanco(cc, f, {"cmbBanrisulFinalidadeDoc", "cmbBanrisulComplemento", "cmbBanrisulFinalidadeTed"});
    cc.espaco();

    vcl::TTabSheet *dup = aba(pg, "tabBanrisulTT", QStringLiteral("Liquidação de Títulos em Carteira de Cobrança"));
    // The result is dereferenced at once, so the boleto table must keep an entry for bank 41.
    boleto(dup, f, *PaginaBoletoDoBanco(41, false));
    Bloco(dup).espaco();

    vcl::TTabSheet *contas =
        aba(pg, "tabBanrisulContasTributosComCodigoBarras", QStringLiteral("Contas e Tributos com Código de Barras"));
    // The table of bills pages needs an entry for bank 41 for the same reason.
    contasTributos(contas, f, *PaginaContasDoBanco(41));
    Bloco cb(contas);
    // The FGTS mark belongs to this page alone, so a second block adds it to the tab after the
    // shared bills controls.
    cb.add(marca("cxDBCheckBox2", QStringLiteral("Pagamento de FGTS"), f.linha, "PAGAMENTO_FGTS"));
    cb.linha();
    cb.espaco();

    Bloco tb(aba(pg, "tabBanrisulTributo", QStringLiteral("Tributo")));
    contribuinte(tb, f, true);
    tb.linha();
    tributoDoBanco(tb, f, {"lblBanrisulTributoNumeroReferencia", "edtBanrisulTributoNumeroReferencia",
                           "lblBanrisulTributoCodPagamento", "edtBanrisulTributoCodPagamento",
                           "btnBanrisulTributoCodPagamento", "ettBanrisulTributoCodPagamento", "LblExercicioBanrisul",
                           "edtExercicioBanrisul"});
    tb.espaco();
    b.espaco();
}

} // namespace quira::modality

// The Sicredi page (paying bank 748), whose modalities come from the database: credits,
// Sicredi boletos, bills by bar code and taxes.

#include "src/modality/construcao_modalidade.h"
#include "src/modality/titulo_pagar_detalhe_modalidade.h"

#include "platform/vcl/db_controls.h"
#include "platform/vcl/page_control.h"

namespace quira::modality {

namespace pagina_sicredi {

// Builds the Sicredi tab: header, a single panel for the favoured party, and sub-pages for credit,
// boletos, bar-code bills and taxes. The shared helpers create whole groups of controls from lists
// of names, and the page adds its own where they stop, such as the chamber radio and the FGTS
// mark. Bank 748 has no row in kPaginas, so PaginaConsultaDoBanco returns nullptr for it and
// preparaPaginaConsulta has nothing to prepare this page from.
const QString kPagina = QStringLiteral("Sicredi");
const QString kModalidade = QStringLiteral("Modalidade");
// DOC stands for "700" and TED for "018" in CODIGO_COMPENSACAO; the two lists pair by position, so
// they must stay equally long.
const construcao::Opcoes kCamaras = construcao::opcoes({QStringLiteral("DOC"), QStringLiteral("TED")}, {"700", "018"});

} // namespace pagina_sicredi

void TF_Titulo_Pagar_Detalhe_Modalidade::montaSicredi()
{
    using namespace pagina_sicredi;
    using namespace construcao;
    const Fontes f = fontes();
    TabSicredi = new vcl::TTabSheet(QStringLiteral("TabSicredi"), kPagina, PageControl1);
    QWidget *pagina = vcl::scrollingClient(TabSicredi);
    Bloco b(pagina);
    auto *modalidades = consulta("LkCSicrediModalidade", f.linha, "MODALIDADE_PAGAMENTO");
    // The lookup keeps the key MODALIDADE_PAGAMENTO in the row and shows DESCRICAO_MODALIDADE to
    // the user.
    modalidades->setListSource(&Q_ModalidadePagFor, QStringLiteral("MODALIDADE_PAGAMENTO"),
                               QStringLiteral("DESCRICAO_MODALIDADE"));
    cabecalho(b, f, {"PnlModalidadeSicredi", nullptr, modalidades, "EdtValorSicredi"}, kModalidade);
    // This local name hides the favorecido() helper that other pages call, so the helper can't be
    // used further down in this method.
    auto *favorecido = b.cheio(painel("Pnl_FavorecidoCPF_CNPJSicredi"));
    Bloco fb(favorecido);
    fb.add(edit("EdtSicrediFavorecido", f.linha, "RAZAO_SOCIAL_FAVORECIDO", true), QStringLiteral("Favorecido"));
    fb.add(radio("RGTipoPessoaSicredi", QStringLiteral("Tipo Pessoa"), f.linha, "TIPO_PESSOA_FAVORECIDO",
                 kTiposPessoa));
    fb.add(edit("EdtSicrediCnpjCpf", f.linha, "CNPJ_CPF_FAVORECIDO"), QStringLiteral("CNPJ/CPF"), 160);
    fb.linha();

    vcl::TPageControl *pg = subPaginas("PgCSicredi", pagina);

    Bloco cc(aba(pg, "TbSCreditoCCSicredi", QStringLiteral("Crédito em Conta Corrente")));
    // Names go in by position: bank edit, search button, bank text, branch, branch digit, account,
    // account digit.
    conta(cc, f, {"Edt_CredioBancoFornecedorSicredi", "SpB_CredioBancoFornecedorSicredi", "Txt_BancoCreditoSicredi",
                  "Edt_AgenciaSicredi", "Edt_DigitoAgenciaSicredi", "Edt_ContaSicredi", "Edt_DigitoContaSicredi"});
    cc.add(radio("RGCompensacaoSicredi", QStringLiteral("Câmara de Compensação"), f.linha, "CODIGO_COMPENSACAO",
                 kCamaras));
    cc.linha();
    listasDoBanco(cc, f, {"LkCFinalidadeDocSicredi", "LkCComplementoSicredi", "LkCFinalidadeTedSicredi"});
    cc.espaco();

    vcl::TTabSheet *dup = aba(pg, "TbSDupBancariaSicredi", QStringLiteral("Liquidação de Títulos Sicredi"));
    boleto(dup, f, *PaginaBoletoDoBanco(748, false));
    Bloco(dup).espaco();

    vcl::TTabSheet *contas =
        aba(pg, "TbSContasTributosComCodigoBarrasSicredi", QStringLiteral("Contas e Tributos com Código de Barras"));
    contasTributos(contas, f, *PaginaContasDoBanco(748));
    // Only the FGTS mark is added to the filled tab; the SICOOB page adds identifier and seal
    // fields as well.
    Bloco cb(contas);
    cb.add(marca("CkBPgtoFGTSSicredi", QStringLiteral("Pagamento de FGTS"), f.linha, "PAGAMENTO_FGTS"));
    cb.linha();
    cb.espaco();

    Bloco tb(aba(pg, "TbSTributoSicredi", QStringLiteral("Tributo ")));
    contribuinte(tb, f, true);
    tb.linha();
    tributoDoBanco(tb, f, {"LblSicrediTributoNumeroReferencia", "EdtSicrediTributoNumeroReferencia",
                           "LblSicrediTributoCodPagamento", "EdtSicrediTributoCodPagamento",
                           "SpbSicrediTributoCodPagamento", "TxtSicrediTributoCodPagamento", "LblExercicioSicredi",
                           "EdtExercicioSicredi"});
    tb.espaco();
    // The outer block gets its closing space last, once the sub-pages are in place.
    b.espaco();
}

} // namespace quira::modality

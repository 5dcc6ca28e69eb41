// The SICOOB page (paying bank 756), whose modalities come from the database: credits,
// boletos, bills by bar code and taxes.

#include "src/modality/construcao_modalidade.h"
#include "src/modality/titulo_pagar_detalhe_modalidade.h"

#include "platform/vcl/db_controls.h"
#include "platform/vcl/page_control.h"

namespace quira::modality {

namespace pagina_sicoob {

// Builds the SICOOB tab: header, two panels for the favoured party, and a sub-page control with
// credit, boleto, bar-code bill and tax tabs. The modality comes from a lookup on
// Q_ModalidadePagFor instead of a fixed list. Names such as DBEdit156, cxDBRadioGroup28 and
// Label310 look arbitrary but are keys: row 756 of kPaginas uses them to find the controls after
// the page is built, so they must match there letter for letter.
const QString kPagina = QStringLiteral("SICOOB");
const QString kModalidade = QStringLiteral("Modalidade");
// The same two codes that preparaCreditoCamara writes for fixed modalities: 03 gives "700", while
// 41 and 43 give "018".
const construcao::Opcoes kCamaras = construcao::opcoes({QStringLiteral("DOC"), QStringLiteral("TED")}, {"700", "018"});

} // namespace pagina_sicoob

void TF_Titulo_Pagar_Detalhe_Modalidade::montaSicoob()
{
    using namespace pagina_sicoob;
    using namespace construcao;
    const Fontes f = fontes();
    TbSSicoob = new vcl::TTabSheet(QStringLiteral("TbSSicoob"), kPagina, PageControl1);
    QWidget *pagina = vcl::scrollingClient(TbSSicoob);
    Bloco b(pagina);
    auto *modalidades = consulta("DBLkC_ModalidadeSicoob", f.linha, "MODALIDADE_PAGAMENTO");
    modalidades->setListSource(&Q_ModalidadePagFor, QStringLiteral("MODALIDADE_PAGAMENTO"),
                               QStringLiteral("DESCRICAO_MODALIDADE"));
    cabecalho(b, f, {"pnlModalidadeSicoob", nullptr, modalidades, "DBEditValorSicoob"}, kModalidade);
    // The set-up hides only the second panel, PnlFavorecidoCPF_CNPJSicoob, for taxes; the name in
    // this one is left as it is.
    auto *nome = b.cheio(painel("PnlFavorecidoSicoob"));
    Bloco nb(nome);
    nb.add(edit("DBEditFavorecidoSicoob", f.linha, "RAZAO_SOCIAL_FAVORECIDO", true), QStringLiteral("Favorecido"));
    nb.linha();
    auto *dados = b.cheio(painel("PnlFavorecidoCPF_CNPJSicoob"));
    Bloco db(dados);
    db.add(radio("rgTipoPessoaSicoob", QStringLiteral("Tipo Pessoa"), f.linha, "TIPO_PESSOA_FAVORECIDO", kTiposPessoa));
    db.add(edit("DBEditCnpjCpfSicoob", f.linha, "CNPJ_CPF_FAVORECIDO"), QStringLiteral("CNPJ/CPF"), 160);
    db.linha();

    vcl::TPageControl *pg = subPaginas("PgCSicoob", pagina);

    Bloco cc(aba(pg, "TbSCreditoCCSicoob", QStringLiteral("Crédito em Conta Corrente")));
    conta(cc, f, {"DBEdit156", "SpeedButton29", "DBTextBancoCreditoSicoob", "DBEditAgenciaSicoob",
                  "DBEditDigitoAgenciaSicoob", "DBEditContaSicoob", "DBEditDigitoContaSicoob"});
    // preparaCreditoCamara disables this radio when the modality already fixes the chamber.
    cc.add(radio("cxDBRadioGroup28", QStringLiteral("Câmara de Compensação"), f.linha, "CODIGO_COMPENSACAO", kCamaras));
    cc.add(formaPagamento("RdGFormaPagamentoSicoob", f));
    cc.linha();
    listasDoBanco(cc, f, {"DBLkCFinalidadeDocSicoob", "DBLkCComplementoSicoob", "DBLkCFinalidadeTedSicoob"});
    cc.espaco();

    vcl::TTabSheet *dup = aba(pg, "TbSDupBancariaSicoob", QStringLiteral("Liquidação de Títulos em Carteira de Cobrança"));
    boleto(dup, f, *PaginaBoletoDoBanco(756, false));
    Bloco(dup).espaco();

    vcl::TTabSheet *contas =
        aba(pg, "TbSContasTributosComCodigoBarrasSicoob", QStringLiteral("Contas e Tributos com Código de Barras"));
    contasTributos(contas, f, *PaginaContasDoBanco(756));
    // A second Bloco on the tab that contasTributos() has filled adds the FGTS fields to it.
    Bloco cb(contas);
    cb.add(marca("CkBPgtoFGTSSicoob", QStringLiteral("Pagamento de FGTS"), f.linha, "PAGAMENTO_FGTS"));
    // Without a name, this edit and the two after it can't be looked up like the others; their
    // values are reached through the bound fields.
    cb.add(edit(nullptr, f.linha, "ID_FGTS"), QStringLiteral("Identificador FGTS"), 160);
    cb.add(edit(nullptr, f.linha, "NUMERO_LACRE_CONECT_SOCIAL"), QStringLiteral("Lacre Conectividade Social"), 120);
    cb.add(edit(nullptr, f.linha, "DIGITO_LACRE_CONECT_SOCIAL"), QStringLiteral("Dígito"), 40);
    cb.linha();
    cb.espaco();

    Bloco tb(aba(pg, "TbSTributoSicoob", QStringLiteral("Tributo ")));
    contribuinte(tb, f, true);
    tb.linha();
    // Same eight names and order as tributoControles in the table: the first six appear only for
    // codes 16 and 17, the last two are the exercise label and edit.
    tributoDoBanco(tb, f, {"Label310", "DBEdit189", "Label320", "Edt_CodigoPagamentoSicoob", "SpBCodigoPagamentoSicoob",
                           "DBText25", "LblExercicioSicoob", "DBEditExercicioSicoob"});
    tb.espaco();
    b.espaco();
}

} // namespace quira::modality

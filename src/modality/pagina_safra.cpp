// The Safra page (paying bank 422), whose modalities come from the database: credits,
// transfers and administrative cheques, and boletos.

#include "src/modality/construcao_modalidade.h"
#include "src/modality/titulo_pagar_detalhe_modalidade.h"

#include "platform/vcl/db_controls.h"
#include "platform/vcl/page_control.h"

namespace quira::modality {

namespace pagina_safra {

// Builds the Safra tab inside PageControl1: a header with modality and value, a panel for the
// favoured party, and a sub-page control with one tab for credits and one for boletos. The
// controls are bound to fields through the sources that fontes() returns, so both tabs edit the
// same record. The option lists pair captions with stored codes by position. The control names are
// also lookup keys: preparaPaginaConsulta and preparaCreditoSafra find, show and fill these
// controls by name, so a rename has to be made on both sides.
const QString kPagina = QStringLiteral("Safra");
const QString kModalidade = QStringLiteral("Modalidade");
// Order matters: preparaCreditoSafra picks the item by index, 0 for DOC, 1 for TED and 2
// otherwise, so modality TED selects the second item, paired with "02".
const construcao::Opcoes kCamaras =
    construcao::opcoes({QStringLiteral("DOC"), QStringLiteral("TED"), QStringLiteral("CC")}, {"01", "02", "03"});
// Item 5, "Outros" with code "OUT", is the default the set-up chooses by index, so its position
// must not move.
const construcao::Opcoes kTiposDocumento = construcao::opcoes(
    {QStringLiteral("Duplicata"), QStringLiteral("Nota Fiscal"), QStringLiteral("Recibo"),
     QStringLiteral("Nota Fiscal Fatura"), QStringLiteral("Bloqueto"), QStringLiteral("Outros"),
     QStringLiteral("Nota Promissória")},
    {"DUP", "NF", "REC", "NFF", "BLQ", "OUT", "NP"});
const construcao::Opcoes kOcorrencias = construcao::opcoes(
    {QStringLiteral("Inclusão"), QStringLiteral("Alteração"), QStringLiteral("Exclusão"), QStringLiteral("Autorização"),
     QStringLiteral("Bloqueio"), QStringLiteral("Desbloqueio")},
    {"01", "02", "03", "04", "05", "06"});
constexpr int kTamanhoAgencia = 5;

} // namespace pagina_safra

void TF_Titulo_Pagar_Detalhe_Modalidade::montaSafra()
{
    using namespace pagina_safra;
    using namespace construcao;
    const Fontes f = fontes();
    tabSafra = new vcl::TTabSheet(QStringLiteral("tabSafra"), kPagina, PageControl1);
    QWidget *pagina = vcl::scrollingClient(tabSafra);
    Bloco b(pagina);
    auto *modalidades = consulta("cmbSafraModalidade", f.linha, "MODALIDADE_PAGAMENTO");
    modalidades->setListSource(&Q_ModalidadePagFor, QStringLiteral("MODALIDADE_PAGAMENTO"),
                               QStringLiteral("DESCRICAO_MODALIDADE"));
    cabecalho(b, f, {"pnlSafraModalidade", nullptr, modalidades, "edtSafraValor"}, kModalidade);
    auto *favorecido = b.cheio(painel("PnlSafraFavorecido"));
    Bloco fb(favorecido);
    fb.add(edit("edtSafraFavorecido", f.linha, "RAZAO_SOCIAL_FAVORECIDO", true), QStringLiteral("Favorecido"));
    fb.add(radio("rgpSafraTipoPessoa", QStringLiteral("Tipo Pessoa"), f.linha, "TIPO_PESSOA_FAVORECIDO", kTiposPessoa));
    fb.add(edit("edtSafraCnpjCpf", f.linha, "CNPJ_CPF_FAVORECIDO"), QStringLiteral("CNPJ/CPF"), 160);
    fb.linha();

    vcl::TPageControl *pg = subPaginas("pgcSafraTipoDocumentos", pagina);

    Bloco cc(aba(pg, "tabSafraContaCorrente", QStringLiteral("Crédito em Conta Corrente")));
    conta(cc, f, {"edtSafraBancoFornecedor", "btnSafraBancoFornecedor", "txtSafraBancoCredito",
                  "edtSafraAgenciaFornecedor", "edtSafraDigitoAgenciaFornecedor", "edtSafraContaCorrenteFornecedor",
                  "edtSafraDigitoContaCorrenteFornecedor"});
    // The edit exists only once conta() has created it, so the limit is set afterwards by looking
    // it up by name.
    if (auto *agencia = pagina->findChild<vcl::TDBEdit *>(QStringLiteral("edtSafraAgenciaFornecedor")))
        agencia->setMaxLength(kTamanhoAgencia);
    // A panel of its own lets preparaCreditoSafra hide the chamber as a whole for administrative
    // cheques.
    auto *camara = cc.add(painel("pnlSafraCamaraCompensacao"));
    Bloco camb(camara);
    camb.add(radio("rgpSafraCamaraCompensacao", QStringLiteral("Câmara de Compensação"), f.linha, "CODIGO_COMPENSACAO",
                   kCamaras));
    camb.linha();
    cc.add(radio("rgSafraTipoDocumento", QStringLiteral("Tipo de Documento"), f.linha, "TIPO_DOCUMENTO",
                 kTiposDocumento));
    cc.add(radio("rgSafraCodigoOcorrencia", QStringLiteral("Ocorrência"), f.linha, "INDICATIVO_FORMA_PAGAMENTO",
                 kOcorrencias));
    cc.linha();
    cc.espaco();

    vcl::TTabSheet *dup = aba(pg, "tabSafraTitulo", QStringLiteral("Liquidação de Títulos em Carteira de Cobrança"));
    boleto(dup, f, *PaginaBoletoDoBanco(422, false));
    Bloco db(dup);
    // Bound to the same two fields as the radios of the credit tab; the TT names let the set-up
    // give each tab its defaults separately.
    db.add(radio("rgSafraTipoDocumentoTT", QStringLiteral("Tipo de Documento"), f.linha, "TIPO_DOCUMENTO",
                 kTiposDocumento));
    db.add(radio("rgSafraCodigoOcorrenciaTT", QStringLiteral("Ocorrência"), f.linha, "INDICATIVO_FORMA_PAGAMENTO",
                 kOcorrencias));
    db.linha();
    db.espaco();
    b.espaco();
}

} // namespace quira::modality

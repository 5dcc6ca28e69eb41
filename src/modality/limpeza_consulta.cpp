// The clean-up of a new row of Banrisul, Safra, Sofisa and SICOOB: the fields the new
// modality group does not use are cleared and its defaults written. The last modality
// cleaned up on this screen lets a change between two credit codes keep the bar-code type
// chosen, while a change from another group clears it.

#include "src/modality/titulo_pagar_detalhe_modalidade.h"

#include "src/modality/decisao_modalidade_montagem.h"
#include "src/modality/membros_modalidade.h"
#include "src/modality/modalidade_interno.h"
#include "src/modality/paginas_consulta.h"

#include "platform/vcl/controls.h"

#include <QLabel>
#include <QLineEdit>

namespace quira::modality {

namespace {

using decisao::cadaItem;
using decisao::contem;
using P = PaginaConsulta;

// These lists are field names separated by spaces, which limpaCampos walks one by one; a new name
// must keep the space before the closing quote of its line.
const char *const kBoleto = "CODIGO_BARRA_BOLETO LINHA_DIGITAVEL_BLOCO1 LINHA_DIGITAVEL_BLOCO2 LINHA_DIGITAVEL_BLOCO3 "
                            "LINHA_DIGITAVEL_BLOCO4 DATA_VENCIMENTO_BOLETO DATA_PAGAMENTO_BOLETO";
// The same fields without CODIGO_BARRA_BOLETO, for the Pix clean-ups.
const char *const kBoletoSemCodigo = "LINHA_DIGITAVEL_BLOCO1 LINHA_DIGITAVEL_BLOCO2 LINHA_DIGITAVEL_BLOCO3 "
                                     "LINHA_DIGITAVEL_BLOCO4 DATA_VENCIMENTO_BOLETO DATA_PAGAMENTO_BOLETO";
const char *const kTributo = "ID_FGTS NUMERO_LACRE_CONECT_SOCIAL DIGITO_LACRE_CONECT_SOCIAL CODIGO_RECEITA_TRIBUTO "
                             "NUMERO_REFERENCIA_TRIBUTO TIPO_CONTRIBUINTE ID_CONTRIBUINTE NOME_CONTRIBUINTE EXERCICIO "
                             "VALOR_OUTRAS_ENTIDADES CODIGO_PARAMETRO_PAG_INSS DESCRICAO_PARAMETRO_PAG_INSS "
                             "ID_PARAMETRO_PAGAMENTO_INSS";
const char *const kTransferencia = "CODIGO_COMPENSACAO COMP_TIPO_SERVICO FINALIDADE_TED INDICATIVO_FORMA_PAGAMENTO";
const char *const kConta = "CODIGO_BANCO_FORNECEDOR BANCO_CREDITO CODIGO_AGENCIA_FORNECEDOR DIGITO_AGENCIA_FORNECEDOR "
                           "CONTA_CORRENTE_FORNECEDOR DIGITO_CONTA_FORNECEDOR";
const char *const kCodigoInss =
    "NUMERO_REFERENCIA_TRIBUTO CODIGO_PARAMETRO_PAG_INSS ID_PARAMETRO_PAGAMENTO_INSS DESCRICAO_PARAMETRO_PAG_INSS";

// "Dados Bancários", the fifth kind of the Banrisul key radio: the payment goes to the account.
constexpr int kDadosBancarios = 4;

} // namespace

// The result is dereferenced at once, so each of these four banks must have a PaginaConsulta
// entry.
void TF_Titulo_Pagar_Detalhe_Modalidade::LimpaCamposModalidadeBanrisul() { limpaPaginaConsulta(*PaginaConsultaDoBanco(41)); }
void TF_Titulo_Pagar_Detalhe_Modalidade::LimpaCamposModalidadeSafra() { limpaPaginaConsulta(*PaginaConsultaDoBanco(422)); }
void TF_Titulo_Pagar_Detalhe_Modalidade::LimpaCamposModalidadeSofisa() { limpaPaginaConsulta(*PaginaConsultaDoBanco(637)); }
void TF_Titulo_Pagar_Detalhe_Modalidade::LimpaCamposModalidadeSicoob() { limpaPaginaConsulta(*PaginaConsultaDoBanco(756)); }

void TF_Titulo_Pagar_Detalhe_Modalidade::limpaCampos(const char *nomes)
{
    // A name with no field behind it is skipped, so one list can serve rows that lack some of the
    // columns.
    cadaItem(nomes, [&](QLatin1StringView n) {
        if (db::TField *f = campo(QString(n)))
            f->Clear();
    });
}

void TF_Titulo_Pagar_Detalhe_Modalidade::limpaCodigoBarrasERotulos(int banco, bool codigo, bool rotulos)
{
    // The two flags are independent: codigo empties the bar-code edit, rotulos the bank and type
    // labels. A bank without a bill page is left alone, as is a control that is not found.
    const PaginaBoleto *b = PaginaBoletoDoBanco(banco, false);
    if (!b)
        return;
    if (auto *edit = codigo ? controle<QLineEdit>(QString::fromLatin1(b->codBar)) : nullptr)
        edit->clear();
    if (rotulos)
        for (const char *n : {b->rotuloBanco, b->rotuloTipo})
            if (auto *rotulo = controle<QLabel>(QString::fromLatin1(n)))
                rotulo->clear();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::limpaPaginaConsulta(const PaginaConsulta &p)
{
    // Only a row being inserted is cleaned; on an existing row this would erase stored payment
    // data.
    if (!inserindo())
        return;
    poeCampo("TIPO_PESSOA_FAVORECIDO", tipoPessoaPadrao());
    // kTributo includes TIPO_CONTRIBUINTE, so the credit and bill branches below clear this 2
    // again. It lasts in the tax and Pix branches and for a code that is in none of the lists.
    poeCampo("TIPO_CONTRIBUINTE", 2);
    // A bank number of zero is turned into null, so that it reads as no bank given.
    if (db::TField *banco = campo(QStringLiteral("CODIGO_BANCO_FORNECEDOR")); banco && !banco->IsNull()
                                                                              && banco->AsFloat() == 0)
        banco->Clear();
    // The credit and bill branches leave INDICATIVO_FORMA_PAGAMENTO out of what they clear for
    // Safra, so this "01" survives them; limpaTributoConsulta would clear it.
    if (p.passoCredito == P::Safra) {
        poeCampo("INDICATIVO_FORMA_PAGAMENTO", QStringLiteral("01"));
        poeCampo("TIPO_DOCUMENTO", QStringLiteral("OUT"));
    }
    const QString codigo = Modalidade();
    // The lists are tried in order and the first that holds the code decides. A code in none of
    // them gets only the defaults above, and V_ModalidadePagamento keeps its old value.
    if (contem(p.limpezaCredito, codigo)) {
        // Must run before V_ModalidadePagamento is set, because it compares the previous modality
        // with p.anteriores. It must also run before limpaPixBanrisul, whose "009" replaces the
        // compensation code written here.
        limpaCreditoConsulta(p);
        if (p.banco == 41 && codigo == QLatin1String("45"))
            limpaPixBanrisul();
        V_ModalidadePagamento = codigo;
    } else if (contem(p.limpezaBoleto, codigo)) {
        if (p.passoCredito == P::Safra) {
            limpaCampos("CODIGO_COMPENSACAO COMP_TIPO_SERVICO FINALIDADE_TED FINALIDADE_DOC ID_TIPO_CODBAR");
            limpaCampos(kTributo);
            limpaCampos(kBoleto);
            // The bar-code edit keeps its text: only the labels go.
            limpaCodigoBarrasERotulos(p.banco, false, true);
        } else {
            limpaCampos(kTransferencia);
            limpaCampos(kTributo);
            limpaCampos(kBoleto);
            poeCampo("FINALIDADE_DOC", QStringLiteral("3"));
        }
        V_ModalidadePagamento = codigo;
    } else if (contem(p.limpezaTributo, codigo)) {
        limpaTributoConsulta(p);
        V_ModalidadePagamento = codigo;
    } else if (contem(p.limpezaPix, codigo)) {
        // Sofisa's Pix group leaves the last modality as it was.
        limpaCampos(kConta);
        limpaCampos("TIPO_CHAVE CHAVE_PIX PIX_QRCODE");
        // CODIGO_BARRA_BOLETO is not in this list, so a bar code already in the row stays.
        limpaCampos(kBoletoSemCodigo);
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::limpaCreditoConsulta(const PaginaConsulta &p)
{
    const QString codigo = Modalidade();
    const bool safra = p.passoCredito == P::Safra;
    // Safra never looks up the clearing-house control, so the pointer stays null and the steps on
    // it are skipped.
    QWidget *camara = safra ? nullptr : controle(QString::fromLatin1(p.camara));
    if (camara)
        camara->setEnabled(true);
    limpaCampos(kBoleto);
    limpaCampos(kTributo);
    limpaCampos(safra ? "VALOR_DOCUMENTO FINALIDADE_DOC" : "INDICATIVO_FORMA_PAGAMENTO VALOR_DOCUMENTO");
    limpaCodigoBarrasERotulos(p.banco, true, false);
    // An empty last modality means that none has been cleaned up yet, so the bar-code type stays.
    // It also stays when the last one is in p.anteriores; otherwise the type and its labels go.
    if (!safra && !V_ModalidadePagamento.isEmpty() && !contem(p.anteriores, V_ModalidadePagamento)) {
        limpaCampos("ID_TIPO_CODBAR");
        limpaCodigoBarrasERotulos(p.banco, false, true);
    }
    // Placed ahead of the Safra return so that the grid is closed for all the banks.
    Q_Grid.Close();
    if (safra)
        return;
    // These three fields are not cleared above on this path, so with padroesSoVazios a value
    // already in the row is kept; without it the defaults overwrite whatever is there.
    for (const auto &[nome, valor] :
         {std::pair{"FINALIDADE_TED", "5"}, std::pair{"FINALIDADE_DOC", "20"}, std::pair{"COMP_TIPO_SERVICO", "01"}})
        if (db::TField *f = campo(QString::fromLatin1(nome)); f && (!p.padroesSoVazios || interno::vazio(f)))
            f->SetAsString(QString::fromLatin1(valor));
    if (db::TField *forma = campo(QStringLiteral("INDICATIVO_FORMA_PAGAMENTO")); forma && interno::vazio(forma))
        forma->SetAsString(QStringLiteral("01"));
    // For the codes in docTedLimpeza the compensation code is fixed, so the control is disabled:
    // "03" gives "700" and the others "018". Any other credit code gets null and keeps the control
    // enabled.
    if (contem(p.docTedLimpeza, codigo)) {
        if (camara)
            camara->setEnabled(false);
        poeCampo("CODIGO_COMPENSACAO", codigo == QLatin1String("03") ? QStringLiteral("700") : QStringLiteral("018"));
    } else {
        poeCampo("CODIGO_COMPENSACAO", QVariant());
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::limpaPixBanrisul()
{
    poeCampo("CODIGO_COMPENSACAO", QStringLiteral("009"));
    auto *tipo = controle<vcl::TRadioGroup>(QStringLiteral("ckb_Banrisul_tipo_chave_pix"));
    // With the account option chosen, the account fields are what the payment needs, so they stay.
    // In any other case, or when the radio is not found, the account and the key are both emptied.
    if (!tipo || tipo->itemIndex() != kDadosBancarios) {
        limpaCampos(kConta);
        limpaCampos("TIPO_CHAVE CHAVE_PIX");
    }
    limpaCampos("PIX_QRCODE");
    limpaCampos(kBoletoSemCodigo);
    // Both calls come after the clearing, so what they write to the row is not wiped by it.
    preencheChaveDoCadastro();
    ckb_Banrisul_tipo_chave_pixClick(tipo);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::limpaTributoConsulta(const PaginaConsulta &p)
{
    // kTributo is deliberately absent here: a tax row keeps fields such as EXERCICIO and
    // ID_CONTRIBUINTE. Only the four in kCodigoInss go, and not for codes 16 and 17.
    limpaCampos(kTransferencia);
    limpaCampos(kBoleto);
    limpaCampos("ID_TIPO_CODBAR VALOR_DOCUMENTO");
    limpaCodigoBarrasERotulos(p.banco, true, true);
    Q_Grid.Close();
    // GPS keeps its payment code as DARF does.
    if (!contem("16 17", Modalidade()))
        limpaCampos(kCodigoInss);
    // Written last, the same default that the bill branch gives to banks other than Safra.
    poeCampo("FINALIDADE_DOC", QStringLiteral("3"));
}

} // namespace quira::modality

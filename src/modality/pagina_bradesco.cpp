// The Bradesco page of the PAGFOR layout (paying bank 237 with any layout but CNAB 240):
// credit to account, DOC/TED, boleto of another bank, cheque OP and DDA tracking.

#include "src/modality/construcao_modalidade.h"
#include "src/modality/listas_lancamento.h"
#include "src/modality/titulo_pagar_detalhe_modalidade.h"

#include "platform/vcl/db_controls.h"
#include "platform/vcl/page_control.h"

namespace quira::modality {

namespace pagina_bradesco {

// Each entry joins the text shown in the modality list to its code. The list is bound to
// DESCRICAO_MODALIDADE, so the text itself reaches the row: rewording an entry would leave rows
// saved with the old text matching no choice.
const std::vector<construcao::Lancamento> kLancamentos = {
    {"Crédito Conta Corrente", "01"},
    {"Cheque OP - Ordem Pagamento", "02"},
    {"DOC - Documento Ordem de Crédito", "03"},
    {"Crédito Conta Corrente Real Time", "05"},
    {"TED CIP", "07"},
    {"TED STR", "08"},
    {"Título de Terceiro (Boleto Bancário)", "31"},
    {"Rastreamento de Titulo (DDA)", "30"},
};

const QString kPagina = QStringLiteral("Bradesco");
const QString kModalidade = QStringLiteral("Modalidade de Pagamento");
const QString kCredito = QStringLiteral("Crédito em Conta Corrente");
const QString kDoc = QStringLiteral("DOC - Documento de Ordem de Crédito");
const QString kTerceiro = QStringLiteral("Título de Terceiro");
const QString kChequeOp = QStringLiteral("Cheque OP");
const QString kDda = QStringLiteral("Rastreamento de Títulos (DDA)");
const QString kHoraSaldo = QStringLiteral("Hora Consulta Saldo");
// Used by two sub-pages, the account credit and the DDA one. Code "01" must stay among the
// choices, since cxDBRadioGroup10Exit writes it as the default.
const construcao::Opcoes kTiposDocumento = construcao::opcoes(
    {QStringLiteral("Nota Fiscal / Fatura"), QStringLiteral("Fatura"), QStringLiteral("Nota Fiscal"),
     QStringLiteral("Duplicata"), QStringLiteral("Outros")},
    {"01", "02", "03", "04", "05"});
const construcao::Opcoes kTiposDocTed = construcao::opcoes(
    {QStringLiteral("C (Outra Titularidade)"), QStringLiteral("D (Mesma Titularidade)")}, {"C", "D"});
// The codes follow the labels one by one up to 14, then the last label, "Outros", takes 99. They
// carry no leading zero, so a row holding "01" would not equal the choice "1".
const construcao::Opcoes kFinalidades = construcao::opcoes(
    {QStringLiteral("Crédito em Conta Corrente"), QStringLiteral("Pagamento de Aluguel/Condomínios"),
     QStringLiteral("Pagamento de Duplicatas/Títulos"), QStringLiteral("Pagamento de Dividendos"),
     QStringLiteral("Pagamento de Mensalidades Escolares"), QStringLiteral("Pagamento de Salários"),
     QStringLiteral("Pagamento de Fornec/Honor."), QStringLiteral("Operações de Câmbio/Fundos/Bolsa Valores"),
     QStringLiteral("Repasse Arrec./Pagto Tributos"), QStringLiteral("Transferência Internac. em Reais"),
     QStringLiteral("DOC/TED para Poupança"), QStringLiteral("DOC/TED para Depósito Judicial"),
     QStringLiteral("Pensão Alimentícia"), QStringLiteral("Restituição de Imposto de Renda"),
     QStringLiteral("Outros")},
    {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "99"});
// A short form of the list above, for the same column. The judicial deposit keeps its code 12
// rather than becoming 2, so a stored value means the same in both groups.
const construcao::Opcoes kFinalidadesMesmaTitularidade = construcao::opcoes(
    {QStringLiteral("Crédito em Conta Corrente"), QStringLiteral("DOC para Depósito Judicial")}, {"1", "12"});
// The first digit tells individual from joint accounts and the second the kind: savings is "02"
// when individual and "12" when joint. That is why the codes jump from 03 to 11.
const construcao::Opcoes kTiposContaDoc = construcao::opcoes(
    {QStringLiteral("Conta Corrente Individual"), QStringLiteral("Conta Poupança Individual"),
     QStringLiteral("Cota Depósito judicial/Dep. consignação Individual"), QStringLiteral("Conta Corrente Conjunta"),
     QStringLiteral("Conta Poupança Conjunta"), QStringLiteral("Conta depósito judicial/Dep. consignação conjunta")},
    {"01", "02", "03", "11", "12", "13"});

} // namespace pagina_bradesco

// Hands out the table itself, not a copy. The vector lives as long as the program, but it is
// filled during start-up, so another file's static initializer must not count on it.
const std::vector<construcao::Lancamento> &LancamentosBradescoPagfor() { return pagina_bradesco::kLancamentos; }

// Builds the header and payee, then one sub-page for each way of paying. Several sub-pages edit
// the same columns of the one row, so what is typed in one can show in another. The object names
// are the link to the handlers, which look the controls up by them.
void TF_Titulo_Pagar_Detalhe_Modalidade::montaBradesco()
{
    using namespace pagina_bradesco;
    using namespace construcao;
    const Fontes f = fontes();
    TabBradesco = new vcl::TTabSheet(QStringLiteral("TabBradesco"), kPagina, PageControl1);
    QWidget *pagina = vcl::scrollingClient(TabBradesco);
    Bloco b(pagina);
    // The modality comes from a fixed list here, so the slot for a query-backed list stays null,
    // the reverse of the Banrisul header. ligaPadroesCampos finds DBComboBox1 by this name to
    // block its keys.
    cabecalho(b, f, {"pnlModalidadeBradescoPagfor",
                     lista("DBComboBox1", f.linha, "DESCRICAO_MODALIDADE", descricoes(kLancamentos)), nullptr,
                     "DBEdit1"},
              kModalidade);
    b.add(edit("DBEdit32", f.linha, "RAZAO_SOCIAL_FAVORECIDO", true), QStringLiteral("Favorecido"));
    b.add(radio("rgTipoPessoaPagfor", QStringLiteral("Tipo Pessoa"), f.linha, "TIPO_PESSOA_FAVORECIDO", kTiposPessoa));
    b.add(edit("dbeCnpjCpfPagfor", f.linha, "CNPJ_CPF_FAVORECIDO"), QStringLiteral("CNPJ/CPF"), 160);
    b.linha();

    vcl::TPageControl *pg = subPaginas("PageControl2", pagina);

    Bloco cc(aba(pg, "TabSheet_cc", kCredito));
    // The names go by position: bank, search button, bank name, agency, its digit, account, its
    // digit. Swapping two would tie an edit to the wrong column with no error from the compiler.
    conta(cc, f, {"DBEdit19", "SpeedButton2", "dbtBancoCreditoPagfor", "dbeAgenciaPagfor", "dbeDigitoAgenciaPagfor",
                  "dbeContaPagfor", "dbeDigitoContaPagfor"});
    cc.add(radio("AdrockRadioGroup5", {}, f.linha, "TIPO_DOCUMENTO", kTiposDocumento), rotulo("Label45", QStringLiteral("Tipo de Documento")));
    cc.add(edit("AdrockDBDateTimeEdit1", f.linha, "HORA_CONSULTA_SALDO"), rotulo("Label3", kHoraSaldo), 80);
    cc.linha();
    cc.espaco();

    Bloco doc(aba(pg, "TabSheet_doc", kDoc));
    conta(doc, f, {"DBEdit26", "SpeedButton3", "dbtBancoCreditoDocPagfor", "dbeAgenciaDocPagfor",
                   "dbeDigitoAgenciaDocPagfor", "dbeContaDocPagfor", "dbeDigitoContaDocPagfor"});
    // Stores "C" or "D" in CAMPO_LIVRE, the column that the DDA sub-page edits as plain text.
    doc.add(radio("AdrockRadioGroup2", QStringLiteral("Tipo DOC/TED"), f.linha, "CAMPO_LIVRE", kTiposDocTed));
    doc.add(radio("AdrockDBRadioGroup1", QStringLiteral("Tipo Conta"), f.linha, "TIPO_CONTA", kTiposContaDoc));
    doc.add(edit("AdrockDBDateTimeEdit4", f.linha, "HORA_CONSULTA_SALDO"), rotulo("Label2", kHoraSaldo), 80);
    doc.linha();
    // This group and the next write the same FINALIDADE_DOC, one with the full list and one with
    // the short. Their caption is not "Tipo do Serviço", so caixaDeTipoServico does not take them
    // by caption for a kind of service.
    doc.add(radio("AdrockRadioGroup3", QStringLiteral("Finalidade"), f.linha, "FINALIDADE_DOC", kFinalidades));
    doc.add(radio("AdrockRadioGroup4", QStringLiteral("Finalidade"), f.linha, "FINALIDADE_DOC",
                  kFinalidadesMesmaTitularidade));
    doc.linha();
    doc.espaco();

    vcl::TTabSheet *terceiro = aba(pg, "TabSheet_terceiro", kTerceiro);
    // Needs an entry for bank 237 in the boleto table, as the pointer is used without a test.
    boleto(terceiro, f, *PaginaBoletoDoBanco(237, false));
    Bloco(terceiro).espaco();

    Bloco op(aba(pg, "TabSheet_ChequeOp", kChequeOp));
    op.add(edit("Edit1", f.linha, "INSTRUCAO"), QStringLiteral("Instrução"), 300);
    op.linha();
    op.espaco();

    Bloco dda(aba(pg, "TabDDA", kDda));
    // The bank is laid out by hand because this sub-page wants no agency or account, which conta
    // would bring along. The column is the one verificaBoletoDaLinha reads as the bank informed.
    dda.add(edit("DBEdit115", f.linha, "CODIGO_BANCO_FORNECEDOR"), QStringLiteral("Banco"), 60);
    dda.add(botao("SpeedButton4", QStringLiteral("..."), QStringLiteral("Pesquisa Banco")));
    dda.add(texto("dbtBancoCreditoDda", f.linha, "BANCO_CREDITO"));
    dda.add(edit("dbeRastreamentoDda", f.linha, "CODIGO_RASTREAMENTO"), QStringLiteral("Código de Rastreamento"), 220);
    dda.linha();
    auto *p14 = dda.cheio(painel("Panel14"));
    Bloco pb(p14);
    pb.add(edit("dbeMoedaDda", f.linha, "MOEDA"), QStringLiteral("Moeda"), 50);
    pb.add(edit("dbeCampoLivreDda", f.linha, "CAMPO_LIVRE"), QStringLiteral("Campo Livre"), 240);
    pb.add(edit("dbeDigitoCodBarDda", f.linha, "DIGITO_CODIGO_BARRA"), QStringLiteral("Dígito Cód. Barra"), 50);
    pb.add(edit("dbeReconhecimentoDda", f.linha, "RECONHECIMENTO_DIVIDA"), QStringLiteral("Reconhecimento Dívida"), 60);
    pb.add(edit("dbeAlegacaoDda", f.linha, "CODIGO_MOTIVO_ALEGACAO"), QStringLiteral("Motivo Alegação"), 70);
    pb.linha();
    // Leaving this group runs cxDBRadioGroup10Exit, which looks for cxDBRadioGroup18 and moves the
    // focus there. Both names must stay as they are for the default document type to be filled.
    dda.add(radio("cxDBRadioGroup10", QStringLiteral("Tipo Conta"), f.linha, "TIPO_CONTA", kTiposConta));
    dda.add(radio("cxDBRadioGroup18", QStringLiteral("Tipo de Documento"), f.linha, "TIPO_DOCUMENTO", kTiposDocumento));
    dda.linha();
    dda.espaco();
    b.espaco();
}

} // namespace quira::modality

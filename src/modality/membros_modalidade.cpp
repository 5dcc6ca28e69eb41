/*
 * Describes, as constant tables, which named controls make up each bank page of the
 * payment-modality screen and which variations of the common rules apply there. Handlers walk a
 * whole table to connect events, or look up the row for a bank or a control and then follow its
 * flags. A new page or a changed rule is thus mostly a matter of a row here. The rows are filled
 * by position, so their values must keep the order of the struct fields. The tables never change
 * after start-up, which lets the lookups hand out plain pointers into them.
 */
#include "src/modality/membros_modalidade.h"

namespace quira::modality {

namespace {

using P = PaginaBoleto;

// The two codes shared by several boleto pages. It has to stand above kPaginasBoleto, because
// objects in one source file are initialised in order and the table copies this list while it is
// being built.
const QStringList k3031{QStringLiteral("30"), QStringLiteral("31")};

// One row per boleto sub-page, and two for bank 237, told apart by the second value. Control names
// are compared with exact case, so spellings such as psqTipoCodBarbradesco or dbeCampoBoletouCtb
// have to stay as they are. The supplier-bank edit and the type edit must each be unique in the
// table, since handlers find the row by those names and take the first match. In the shown rows
// the pages that check the bank first (41, 422, 637, 756, 748) are exactly those that do not
// tolerate lookup errors.
const std::vector<PaginaBoleto> kPaginasBoleto = {
    {237, false, "TabSheet_terceiro", "ed_Codigo_Barra", "rg_Linha_Barra", "lb_Linha_Barra", "dbtTipoCodBar",
     "psqTipoCodBar", "lblTipoCodBar", "edBanco", "lbbanco", "B_Banco_Pagfor", "SpeedButton5", "dbeCampoBoletoBrd",
     "SpeedButton1", "ComLed1", "lblCodBarBrd", {QStringLiteral("31")}, P::NaoArmazena, false, RegraF3::Sempre,
     false, true, false},
    {399, false, "TabSheet2", "edtCodBarHSBC", "rgTipoLayoutHSBC", "Label20", "dbtTipoCodBarHSBC", "psqTipoCodBarHSBC",
     "lblTipoCodBarHSBC", "DBEdit13", "Label21", "SpeedButton10", "SpeedButton11", "dbeCampoBoletoHSBC", "SpeedButton12",
     "ComLed2", "lblCodBarHSBC", {QStringLiteral("31")}, P::NaoArmazena, false, RegraF3::Sempre, false, true,
     false},
    {1, false, "TabDupBancariaBB", "edtCodBarBB", "rgTipoLayoutBB", "lblCodBarBB", "dbtTipoCodBarBB", "psqTipoCodBarBB",
     "lblTipoCodBarBB", "dbtCodBancoFornBB", "lblBancoForn", "psqBancoBB", "cadBanco", "dbeCampoBoletoBB",
     "btnApagaCodBarBB", "ComLed3", "lblCodBarBrasil", k3031, P::NaoArmazena, false, RegraF3::EditHabilitado,
     false, true, false},
    {356, false, "TabDupBancariaReal", "edtCodBarReal", "rgTipoLayoutReal", "lblCodBarReal", "dbtTipoCodBarReal",
     "psqTipoCodBarReal", "lblTipoCodBarReal", "dbtCodBancoFornReal", "lblBancoFornReal", "psqBancoReal",
     "SpeedButton15", "dbeCampoBoletoReal", "SpeedButton16", "ComLed4", "lblCodBarraReal", k3031, P::NaoArmazena, false, RegraF3::EditHabilitado, false, true, false},
    {409, false, "TabDupBancariaUnb", "edtCodBarUnb", "rgTipoLayoutUnb", "lblCodBarUnb", "dbtTipoCodBarUnb",
     "psqTipoCodBarUnb", "lblTipoCodBarUnb", "dbtCodBancoFornUnb", "lblBancoFornUnb", "psqBancoUnb", "SpeedButton17",
     "dbeCampoBoletoUnb", "SpeedButton18", "ComLed5", "lblCodBarraUnb", k3031, P::NaoArmazena, false,
     RegraF3::EditHabilitado, false, true, false},
    {745, false, "TabDupBancariaCtb", "edtCodBarCtb", "rgTipoLayoutCtb", "lblCodBarCtb", "dbtTipoCodBarCtb",
     "psqTipoCodBarCtb", "lblTipoCodBarCtb", "dbtCodBancoFornCtb", "lblBancoFornCtb", "psqBancoCtb", "SpeedButton19",
     "dbeCampoBoletouCtb", "SpeedButton20", "ComLed6", "lblCodBarraCtb", {QStringLiteral("081")}, P::NaoArmazena, false, RegraF3::EditHabilitado, false, true, false},
    {341, false, "TabDupBancariaItau", "edtCodBarItau", "rgTipoLayoutItau", "lblCodBarItau", "dbtTipoCodBarItau",
     "psqTipoCodBarItau", "lblTipoCodBarItau", "dbtCodBancoFornItau", "lblBancoFornItau", "psqBancoItau",
     "SpeedButton21", "dbeCampoBoletoItau", "SpeedButton22", "ComLed7", "lblCodBarraItau",
     {QStringLiteral("13"), QStringLiteral("19"), QStringLiteral("28"), QStringLiteral("30"), QStringLiteral("31"),
      QStringLiteral("91")},
     P::ArmazenaNoEnter, false, RegraF3::EditHabilitado, false, true, false},
    {33, false, "TabDupBancariaSantander", "edtCodBarSantander", "rgTipoLayoutSantander", "lblCodBarSantander",
     "dbtTipoCodBarSantander", "psqTipoCodBarSantander", "lblTipoCodBarSantander", "dbtCodBancoFornSantander",
     "lblBancoFornSantander", "psqBancoSantander", "SpeedButton14", "dbeCampoBoletoSantander", "SpeedButton23",
     "ComLed8", "lblCodBarraSantander", {QStringLiteral("11"), QStringLiteral("30"), QStringLiteral("31")},
     P::ArmazenaNaSaida, false, RegraF3::EditHabilitado, false, true, false},
    {237, true, "TabDupBancariaBradesco", "edtCodBarBradesco", "rgTipoLayoutBradesco", "Label230",
     "dbtTipoCodBarBradesco", "psqTipoCodBarbradesco", "lblTipoCodBarBradesco", "dbtCodBancoFornBradesco",
     "lblBancoFornBradesco", "psqBancoBradesco1", "SpeedButton25", "DBEdit157", "SpeedButton26", "ComLed9", "Label235",
     {QStringLiteral("19"), QStringLiteral("30"), QStringLiteral("31")}, P::NaoArmazena, false,
     RegraF3::EditHabilitado, true, true, false},
    {41, false, "tabBanrisulTT", "edtBanrisulCodBarraTT", "rgpBanrisulTipoLayout", "lblBanrisulCodBarras",
     "edtBanrisulTipoCodBarraTT", "btnBanrisulTipoCodigoBarra", "LblTipoCodigoBarraBanrisul",
     "edtBanrisulBancoFornecedorTT", "LblBancoFornBanrisul", "btnBanrisulBancoTT", "SpeedButton35",
     "edtBanrisulCampoCodBarraTT", "btnBanrisulCodBarraLimpa", "ComLed13", "lblBanrisulLeitorCodBarraDesativado", k3031,
     P::NaoArmazena, true, RegraF3::Sempre, false, false, false},
    {422, false, "tabSafraTitulo", "edtSafraCodBarraTT", "rgpSafraTipoLayout", "lblSafraCodBarras",
     "edtSafraTipoCodBarraTT", "btnSafraTipoCodigoBarra", "LblTipoCodigoBarraSafra", "edtSafraBancoFornecedorTT",
     "LblBancoFornSafra", "btnSafraBancoTT", "btnCadastraBancoSafra", "edtSafraCampoCodBarraTT", "btnSafraCodBarraLimpa",
     "ComLed14", "lblSafraLeitorCodBarraDesativado", {QStringLiteral("CAB"), QStringLiteral("COB")}, P::ArmazenaNoEnter, true, RegraF3::Sempre, false, false, false},
    {637, false, "tabSofisaTT", "edtSofisaCodBarraTT", "rgpSofisaTipoLayout", "lblSofisaCodBarras",
     "edtSofisaTipoCodBarraTT", "btnSofisaTipoCodigoBarra", "LblTipoCodigoBarraSofisa", "edtSofisaBancoFornecedorTT",
     "LblBancoFornSofisa", "btnSofisaBancoTT", "SpeedButton36", "edtSofisaCampoCodBarraTT", "btnSofisaCodBarraLimpa",
     "ComLed12", "lblSofisaLeitorCodBarraDesativado", k3031, P::NaoArmazena, true, RegraF3::Sempre, false, false,
     false},
    {756, false, "TbSDupBancariaSicoob", "EdtCodBarraSicoob", "RdGTipoLayoutSicoob", "Label296",
     "DBEdTipoCodBarSicoob", "SpBTipoCodigoBarraSicoob", "LblTipoCodigoBarraSicoob", "DBEdtCodBancoFornSicoob",
     "LblBancoFornSicoob", "SpBBancoFornSicoob", "SpeedButton31", "DBEdit184", "SpBCodigoBarraSicoob", "ComLedSicoob",
     "LblCodBarSicoob", k3031, P::NaoArmazena, true, RegraF3::Sempre, false, false, false},
    {748, false, "TbSDupBancariaSicredi", "Edt_CodBarraSicredi", "RdGTipoLayoutSicredi", "Lbl_CodigoBarraSicredi",
     "DBEd_TipoCodBarSicredi", "SpB_TipoCodigoBarraSicredi", "LblTipoCodigoBarraSicredi", "DBEdt_CodBancoFornSicredi",
     "LblBancoFornSicredi", "SpB_BancoFornSicredi", "SpeedButton37", "DBEdit210", "SpB_CodigoBarraSicredi",
     "ComLedSicredi", "Lbl_CodBarSicredi", k3031, P::NaoArmazena, true, RegraF3::BotaoHabilitadoVisivel, false,
     false, true},
};

// One row per bank, so the bank number alone finds it. The four block names go from the first to
// the fourth part of the typed line and must stay in that order. Banks 41 and 637 have no lamp:
// their two lamp names are empty strings, not null, and these same two rows set the last flag.
// Only bank 33 sets the flag before it.
const std::vector<PaginaContasTributos> kPaginasContas = {
    {33, "TabContasTributosComCodigoBarrasSantander", "rgTipoLayoutSantanderCtaTriComCodigoBarra",
     "edtCodBarraSantanderCtaTriComCodigoBarra",
     {"edtLinDig1SantanderCtaTriComCodigoBarra", "edtLinDig2SantanderCtaTriComCodigoBarra",
      "edtLinDig3SantanderCtaTriComCodigoBarra", "edtLinDig4SantanderCtaTriComCodigoBarra"},
     "edtDataVencimentoSantanderCtaTriComCodigoBarra", "edtValorSantanderCtaTriComCodigoBarra", "SpeedButton24",
     "SpeedButton28", "ComLed11", "Label269", true, false},
    {41, "tabBanrisulContasTributosComCodigoBarras", "RdGTipoLayoutTributosBanrisul",
     "EdtCodBarraBanrisulCtaTriComCodigoBarra",
     {"EdtLinDig1BanrisulCtaTriComCodigoBarra", "edtLinDig2BanrisulCtaTriComCodigoBarra",
      "edtLinDig3BanrisulCtaTriComCodigoBarra", "edtLinDig4BanrisulCtaTriComCodigoBarra"},
     "edtDataVencimentoBanrisulCtaTriComCodigoBarra", "edtValorBanrisulCtaTriComCodigoBarra", "SpeedButton39",
     "btnBanrisulCodBrrasLimpaLinhaDigitavel", "", "", false, true},
    {237, "TabContasTributosComCodigoBarras", "rgTipoLayoutBradescoCtaTriComCodigoBarra",
     "edtCodBarraBradescoCtaTriComCodigoBarra",
     {"edtLinDig1BradescoCtaTriComCodigoBarra", "edtLinDig2BradescoCtaTriComCodigoBarra",
      "edtLinDig3BradescoCtaTriComCodigoBarra", "edtLinDig4BradescoCtaTriComCodigoBarra"},
     "edtDataVencimentoCtaTriComCodigoBarra", "edtValorCtaTriComCodigoBarra", "SpeedButton27", "SpeedButton13",
     "ComLed10", "Label263", false, false},
    {637, "tabSofisaContasTributosComCodigoBarras", "RdGTipoLayoutTributosSofisa",
     "EdtCodBarraSofisaCtaTriComCodigoBarra",
     {"EdtLinDig1SofisaCtaTriComCodigoBarra", "EdtLinDig2SofisaCtaTriComCodigoBarra",
      "EdtLinDig3SofisaCtaTriComCodigoBarra", "EdtLinDig4SofisaCtaTriComCodigoBarra"},
     "EdtDataVencimentoSofisaCtaTriComCodigoBarra", "edtValorSofisaCtaTriComCodigoBarra",
     "btnCodBarraSofisaCtaTriComCodigoBarra", "btnSofisaCodBrrasLimpaLinhaDigitavel", "", "", false, true},
    {748, "TbSContasTributosComCodigoBarrasSicredi", "RdGTipoLayoutTributosSicredi",
     "EdtCodBarraSicrediCtaTriComCodigoBarra",
     {"EdtLinDig1SicrediCtaTriComCodigoBarra", "EdtLinDig2SicrediCtaTriComCodigoBarra",
      "EdtLinDig3SicrediCtaTriComCodigoBarra", "EdtLinDig4SicrediCtaTriComCodigoBarra"},
     "EdtDataVencimentoSicrediCtaTriComCodigoBarra", "edtValorSicrediCtaTriComCodigoBarra",
     "Spb_CodBarraSicrediCtaTriComCodigoBarra", "Spb_SicrediCodBrrasLimpaLinhaDigitavel", "ComLedCtoSicredi",
     "LblCodBarCtoSicredi", false, false},
    {756, "TbSContasTributosComCodigoBarrasSicoob", "RdGTipoLayoutTributosSicoob",
     "EdtCodBarraSicoobCtaTriComCodigoBarra",
     {"EdtLinDig1SicoobCtaTriComCodigoBarra", "EdtLinDig2SicoobCtaTriComCodigoBarra",
      "EdtLinDig3SicoobCtaTriComCodigoBarra", "EdtLinDig4SicoobCtaTriComCodigoBarra"},
     "EdtDataVencimentoSicoobCtaTriComCodigoBarra", "edtValorSicoobCtaTriComCodigoBarra", "SpeedButton30",
     "SpeedButton32", "ComLedCtoSicoob", "LblCodBarCtoSicoob", false, false},
};

using B = BancoCredito;
// Shared by the strict rows of banks 41, 422, 637 and 756; bank 748 has its own wording.
// saidaCredito reads this text only for strict rows, so the others leave it empty.
const char *const kBancoNaoLocalizado = "Banco do Fornecedor não Localizado! Por favor, verifique!";

// One row per supplier-bank edit, not per bank: 237 has four, three on the PAGFOR page and one on
// the CNAB 240 page, so rows are found by the edit's name. The four flags in a row only work with
// certain exits: the first three are read in the Tolerante exit, and the Panel14 one in the Sempre
// and Hsbc exits. The last two texts must be "" when unused and never null, because the search
// reads the first character of the last one to see whether it is set.
const std::vector<BancoCredito> kBancosCredito = {
    {237, false, "DBEdit19", B::Sempre, "SpeedButton2", RegraF3::Sempre, false, false, false, false, "", ""},
    {237, false, "DBEdit26", B::Nenhuma, "SpeedButton3", RegraF3::Sempre, false, false, false, false, "", "DBEdit19"},
    {237, false, "DBEdit115", B::Sempre, "SpeedButton4", RegraF3::Sempre, false, false, false, true, "", ""},
    {399, false, "DBEdit6", B::Hsbc, "SpeedButton8", RegraF3::Sempre, false, false, false, false, "", ""},
    {1, false, "dbeCodBancoForn", B::Tolerante, "psqBancoBB1", RegraF3::Sempre, true, true, false, false, "", ""},
    {356, false, "dbeCodBancoFornReal", B::Tolerante, "psqBancoReal1", RegraF3::Sempre, false, false, false, false, "", ""},
    {409, false, "dbeCodBancoFornUnb", B::Tolerante, "psqBancoUnb1", RegraF3::Sempre, false, false, false, false, "", ""},
    {745, false, "dbeCodBancoFornCtb", B::Tolerante, "psqBancoCtb1", RegraF3::Sempre, false, false, false, false, "", ""},
    {341, false, "dbeCodBancoFornItau", B::Tolerante, "psqBancoItau1", RegraF3::Sempre, false, false, false, false, "", ""},
    {33, false, "dbeCodBancoFornSantander", B::Tolerante, "psqBancoSantander1", RegraF3::Sempre, false, false, false,
     false, "", ""},
    {237, true, "dbeCodBancoFornBradesco", B::Tolerante, "psqBancoBradesco", RegraF3::Sempre, false, false, true, false,
     "", ""},
    {41, false, "edtBanrisulBancoFornecedor", B::Estrita, "btnBanrisulBancoFornecedor", RegraF3::Sempre, false, false,
     false, false, kBancoNaoLocalizado, ""},
    {422, false, "edtSafraBancoFornecedor", B::Estrita, "btnSafraBancoFornecedor", RegraF3::Sempre, false, false, false,
     false, kBancoNaoLocalizado, ""},
    {637, false, "edtSofisaBancoFornecedor", B::Estrita, "btnSofisaBancoFornecedor", RegraF3::Sempre, false, false,
     false, false, kBancoNaoLocalizado, ""},
    {756, false, "DBEdit156", B::Estrita, "SpeedButton29", RegraF3::Sempre, false, false, false, false,
     kBancoNaoLocalizado, ""},
    {748, false, "Edt_CredioBancoFornecedorSicredi", B::Estrita, "SpB_CredioBancoFornecedorSicredi",
     RegraF3::BotaoHabilitadoVisivel, false, false, false, false,
     "Banco do fornecedor não localizado! Por favor, verifique.", ""},
};

// These rows carry no bank number; the edit's name tells them apart. Only the Sicredi row lets
// database errors through, and only the last row, DBEdit11, lets F3 work whatever the state of its
// button. In the other rows a disabled or hidden search button also switches F3 off.
const std::vector<CodigoPagamentoInss> kCodigosInss = {
    {"edtBanrisulTributoCodPagamento", "btnBanrisulTributoCodPagamento", "ettBanrisulTributoCodPagamento",
     false, RegraF3::BotaoHabilitadoVisivel},
    {"edtSofisaTributoCodPagamento", "btnSofisaTributoCodPagamento", "ettSofisaTributoCodPagamento", false,
     RegraF3::BotaoHabilitadoVisivel},
    {"Edt_CodigoPagamentoSicoob", "SpBCodigoPagamentoSicoob", "DBText25", false,
     RegraF3::BotaoHabilitadoVisivel},
    {"EdtSicrediTributoCodPagamento", "SpbSicrediTributoCodPagamento", "TxtSicrediTributoCodPagamento",
     true, RegraF3::BotaoHabilitadoVisivel},
    {"dbtCodigoPagamentoItau", "psqCodigoPagamentoItau", "dbtDescricaoPagamentoItau", false,
     RegraF3::BotaoHabilitadoVisivel},
    {"dbtCodigoPagamentoBradesco", "psqCodigoPagamentoBradesco", "dbtDescricaoPagamentoBradesco", false,
     RegraF3::BotaoHabilitadoVisivel},
    {"DBEdit11", "SpeedButton9", "DBText4", false, RegraF3::Sempre},
};

// Here the second value is a number, not a flag: -1 says the layout does not matter, while the two
// rows of bank 237 carry 0 and 1. Bank 237 with layout 1 is TabBradescoCNAB240. A caller must turn
// each other layout of that bank into 0 before comparing, since a layout of 2, for example, equals
// neither row.
const std::vector<PaginaBanco> kPaginasBanco = {
    {1, -1, "TabBrasil", "dbFormaLancamento", "dbeValorBB"},
    {33, -1, "TabSantander", "dbFormaLancamentoSantander", "dbeValorSantander"},
    {41, -1, "tabBanrisul", "cmbBanrisulModalidade", "edtBanrisulValor"},
    {237, 0, "TabBradesco", "DBComboBox1", "DBEdit1"},
    {237, 1, "TabBradescoCNAB240", "DBCBFormaLancamentoBradesco", "dbeValorBradesco"},
    {341, -1, "TabItau", "dbFormaLancamentoItau", "dbeValorItau"},
    {356, -1, "TabReal", "dbFormaLancamentoReal", "dbeValorReal"},
    {399, -1, "TabHSBC", "DBComboBox2", "DBEdit3"},
    {409, -1, "TabUnibanco", "dbFormaLancamentoUnb", "dbeValorUnb"},
    {745, -1, "TabCitibank", "dbFormaLancamentoCtb", "dbeValorCtb"},
    {637, -1, "tabSofisa", "cmbSofisaModalidade", "edtSofisaValor"},
    {756, -1, "TbSSicoob", "DBLkC_ModalidadeSicoob", "DBEditValorSicoob"},
    {422, -1, "tabSafra", "cmbSafraModalidade", "edtSafraValor"},
    {748, -1, "TabSicredi", "LkCSicrediModalidade", "EdtValorSicredi"},
};

} // namespace

// The whole table, in the order written above. ligaBancoFornecedor walks it to connect the events
// of each boleto page.
const std::vector<PaginaBoleto> &PaginasBoleto() { return kPaginasBoleto; }

// Finds the boleto row by paying bank. The layout flag matters for bank 237 alone; for other banks
// it is ignored, so the caller may pass whatever layout it has. The pointer leads into the
// constant table: it stays valid and must not be deleted.
const PaginaBoleto *PaginaBoletoDoBanco(int banco, bool cnab240)
{
    // With (237, true) the first row fails on its flag and the search goes on to
    // TabDupBancariaBradesco. With (33, true) the Santander row is returned although its own flag
    // is false, because the flag is not compared there.
    for (const PaginaBoleto &p : kPaginasBoleto)
        if (p.banco == banco && (banco != 237 || p.cnab240 == cnab240))
            return &p;
    // A bank without a boleto page gives null, so callers have to test the result before using it.
    return nullptr;
}

// The whole table of bills-and-taxes pages, for callers that treat each page alike.
const std::vector<PaginaContasTributos> &PaginasContasTributos() { return kPaginasContas; }

// Finds the bills-and-taxes row by bank only. No layout is asked for, because bank 237 has a
// single row in this table.
const PaginaContasTributos *PaginaContasDoBanco(int banco)
{
    // The address taken is that of the element in the table, not of a copy, which is why the loop
    // variable is a reference.
    for (const PaginaContasTributos &p : kPaginasContas)
        if (p.banco == banco)
            return &p;
    // Null is an ordinary answer here: banks 1, 341, 356, 399, 409, 422 and 745 have a bank page
    // in kPaginasBanco but no row in this table.
    return nullptr;
}

// The whole table of credit edits. bancoCredito searches it by edit name, since a bank number may
// match several rows.
const std::vector<BancoCredito> &BancosCredito() { return kBancosCredito; }

// The whole table, with no lookup by bank because the rows hold none.
const std::vector<CodigoPagamentoInss> &CodigosPagamentoInss() { return kCodigosInss; }

// There is no lookup function for this table, so whoever picks a row must compare the layout as
// well as the bank, or bank 237 will give its first row each time.
const std::vector<PaginaBanco> &PaginasBanco() { return kPaginasBanco; }

// Tells whether a modality code is one of a page's list. Codes are compared as text, exactly:
// "081" is found in the Citibank list but "81" is not, and "cab" does not match "CAB".
bool ModalidadeNaLista(const QStringList &lista, const QString &modalidade)
{
    // An empty modality is refused before the search, so a row with no modality chosen matches no
    // page, even if a list were to hold an empty entry.
    return !modalidade.isEmpty() && lista.contains(modalidade);
}

} // namespace quira::modality

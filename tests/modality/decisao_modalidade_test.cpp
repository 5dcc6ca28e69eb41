// What each bank page shows for each modality, worked out without widgets: the tables
// below are transcribed from the screen's decision table, row by row, and checked against
// the page state the decision gives.

#include "src/modality/decisao_modalidade.h"
#include "tests/modality/decisao_modalidade_listas.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

using namespace quira::modality;

namespace {

// Feeds DecideModalidade with hand-made inputs and compares the page state it returns with tables
// of expected rows. entrada builds the input from a bank, a code, a row state and a layout; the
// small readers after it pick a flag, tab, selection, option or write out of the returned state,
// and linhaDepois plays the writes back onto the row. Bank 237 needs its layout as well, since it
// has two sets of tabs. Tests that run the decision more than once change the input themselves
// between the runs.
std::string s(const QString &texto)
{
    return texto.toStdString();
}

// Empty parts are skipped, so "" gives an empty list and a loop over it runs zero times. Table
// cells rely on this to say that no tab is shown or hidden. An entry cannot contain a blank
// itself.
QStringList itens(const char *lista)
{
    return QString::fromUtf8(lista).split(u' ', Qt::SkipEmptyParts);
}

// Only the supplier's fields are filled, so the payee fields keep the defaults of TituloAtual. The
// supplier is a company with a 14-digit document, which makes its values easy to tell from the
// payee's.
TituloAtual tituloDoFornecedor()
{
    TituloAtual t;
    t.RAZAO_SOCIAL_FORNECEDOR = QStringLiteral("FORNECEDOR EXEMPLO LTDA");
    t.TIPO_PESSOA_FORNECEDOR = QStringLiteral("J");
    t.CGC_FORNECEDOR = QStringLiteral("11222333000181");
    return t;
}

// A payee account of a person, paid for a company supplier.
TituloAtual tituloComFavorecido()
{
    // The supplier's data stay in the title beside the payee's, and the two differ in name, person
    // type ("J" against "F") and document. A test can therefore tell from the value alone which
    // party the decision took.
    TituloAtual t = tituloDoFornecedor();
    t.CODIGO_FAVORECIDO = 77;
    t.RAZAO_FAVORECIDO = QStringLiteral("MARIA DA SILVA");
    t.CGC_FAVORECIDO = QStringLiteral("52998224725");
    t.TIPO_PESSOA_FAVORECIDO_CCE = QStringLiteral("F");
    t.CODIGO_BANCO_FAVORECIDO_CCE = 341;
    t.AGENCIA_FAVORECIDO_CCE = QStringLiteral("1234");
    t.DIGITO_AGENCIA_CCE = QStringLiteral("5");
    t.CONTA_FAVORECIDO_CCE = QStringLiteral("98765");
    t.DIGITO_CONTA_FAVORECIDO_CCE = QStringLiteral("0");
    return t;
}

EntradaDecisao entrada(int banco, const QString &codigo, EstadoLinha estado = EstadoLinha::Insercao,
                       const QString &leiaute = {}, int fgts = 0)
{
    EntradaDecisao e;
    e.estado = estado;
    // Numbers go into the row as doubles, while the modality code goes in as text so that "01"
    // keeps its leading zero.
    e.linha.insert(QStringLiteral("CODIGO_BANCO_MODALIDADE"), double(banco));
    e.linha.insert(QStringLiteral("MODALIDADE_PAGAMENTO"), codigo);
    e.linha.insert(QStringLiteral("PAGAMENTO_FGTS"), double(fgts));
    e.titulo = tituloDoFornecedor();
    // A null layout and an empty one mean different things here. Leaving the argument out gives a
    // null string, which becomes "CNAB 500" for bank 237 and stays null for the others. An
    // explicit "" is empty but not null, so it is passed on as it is and lets a test try bank 237
    // without a layout text.
    e.leiaute_pagfor = leiaute.isNull() ? (banco == 237 ? QStringLiteral("CNAB 500") : QString()) : leiaute;
    return e;
}

// Tri-state of a flag in the state: 1 set visible/enabled, 0 set hidden/disabled, -1 left.
int flag(const QHash<QString, bool> &flags, const QString &nome)
{
    // Looking the name up with constFind keeps a missing flag apart from one stored as false.
    // Reading it with value() would give false for both, and "left as it is" would look like
    // "hidden".
    const auto it = flags.constFind(nome);
    return it == flags.constEnd() ? -1 : (*it ? 1 : 0);
}

int visivel(const EstadoPagina &e, const char *nome)
{
    return flag(e.visiveis, QString::fromLatin1(nome));
}

int habilitado(const EstadoPagina &e, const char *nome)
{
    return flag(e.habilitados, QString::fromLatin1(nome));
}

// Null means that the state has no entry for the tab, which is not the same as an entry whose
// visibility is Mantem. The pointer refers into the state passed in, so it is good only as long as
// that state lives.
const SubPagina *subPagina(const EstadoPagina &e, const QString &nome)
{
    for (const SubPagina &p : e.subPaginas)
        if (p.nome == nome)
            return &p;
    return nullptr;
}

QString selecionada(const EstadoPagina &e, const QString &controle)
{
    QString pagina;
    // The loop runs on after a match, so the last selection for the control wins, as it would if
    // the selections were applied in order. With no selection the result is a null string, which
    // s() turns into "".
    for (const Selecao &sel : e.selecoes)
        if (sel.controle == controle)
            pagina = sel.pagina;
    return pagina;
}

// Returns 1 or 0 for an option the state sets and -1 for one it does not mention, the same scale
// as flag. The first entry with that group and index decides.
int opcao(const EstadoPagina &e, const char *grupo, int indice)
{
    for (const OpcaoGrupo &o : e.opcoes)
        if (o.grupo == QLatin1StringView(grupo) && o.indice == indice)
            return o.habilitada ? 1 : 0;
    return -1;
}

// The row after the state's writes, in order.
ValoresLinha linhaDepois(const EntradaDecisao &antes, const EstadoPagina &e)
{
    ValoresLinha linha = antes.linha;
    // Inserting replaces the value already stored for a column, so of two writes to the same
    // column the later one stays.
    for (const Escrita &w : e.escritas)
        linha.insert(w.campo, w.valor);
    return linha;
}

std::optional<QVariant> escrito(const EstadoPagina &e, const char *campo)
{
    // An empty optional means that the column was not written at all. A write of an empty text or
    // a null value still gives an optional that holds something, so the tests can tell clearing a
    // column from leaving it alone.
    std::optional<QVariant> valor;
    for (const Escrita &w : e.escritas)
        if (w.campo == QLatin1StringView(campo))
            valor = w.valor;
    return valor;
}

// The bank pages as the page table gives them: page control, tabs, favoured panels.
struct PaginaBanco {
    int banco;
    const char *leiaute;
    const char *controle;
    // Tab names separated by blanks, ready for itens. They must match the names in the state
    // exactly, because a missing tab stops the test.
    const char *subPaginas;
    // Null where the page has no favoured panels to check, as on the "CNAB 500" page. The tab test
    // tests this pointer before it looks at either panel.
    const char *favorecido;
    const char *dados;
};

const PaginaBanco paginas[] = {
    {1, "", "pgFormaLancBB", "TabCreditoCCBB TabDupBancariaBB TabTributoBB", "pnlFavorecidoBB",
     "pnlDadosFavorecidoBB"},
    {33, "", "pgFormaLancSantander",
     "TabCreditoCCSantander TabDupBancariaSantander TabTributoSantander TabIpvaSantander "
     "TabContasTributosComCodigoBarrasSantander",
     "pnlFavorecidoSantander", "pnlDadosFavorecidoSantander"},
    {341, "", "pgFormaLancItau", "TabCreditoCCItau TabDupBancariaItau TabTributoItau TabIpvaItau tbPIX",
     "pnlFavorecidoItau", "pnlDadosFavorecidoItau"},
    {356, "", "pgFormaLancReal", "TabCreditoCCReal TabDupBancariaReal TabTributoReal TabIpvaReal",
     "pnlFavorecidoReal", "pnlDadosFavorecidoReal"},
    {409, "", "pgFormaLancUnb", "TabCreditoCCUnb TabDupBancariaUnb TabTributoUnb", "pnlFavorecidoUnb",
     "pnlDadosFavorecidoUnb"},
    {237, "CNAB 500", "PageControl2", "TabSheet_cc TabSheet_doc TabSheet_terceiro TabSheet_ChequeOp TabDDA",
     nullptr, nullptr},
    {237, "CNAB 240", "pgFormaLancBradesco",
     "TabCreditoCCBradesco TabDupBancariaBradesco TabTributoBradesco TabIpvaBradeco "
     "TabContasTributosComCodigoBarras TabPix",
     "pnlFavorecidoBradesco", "pnlDadosFavorecidoBradesco"},
    {745, "", "pgFormaLancCtb", "TabCreditoCCCtb TabDupBancariaCtb", "pnlFavorecidoCtb", "pnlDadosFavorecidoCtb"},
};

// The layout is compared only for bank 237, the one bank listed twice; for the others a match on
// the number is enough. The last return gives the first entry of the table for a bank that is not
// listed. Each bank in casosSubPaginas has an entry, so a new case for another bank needs its page
// added above first.
const PaginaBanco &pagina(int banco, const char *leiaute)
{
    for (const PaginaBanco &p : paginas)
        if (p.banco == banco && (banco != 237 || QLatin1StringView(p.leiaute) == QLatin1StringView(leiaute)))
            return p;
    return paginas[0];
}

// One row of a bank rule: for each code, the tabs shown and hidden (the others of the bank
// left as they are), the selected tab and the favoured name and data panels ("1" shown,
// "0" hidden, "-" left).
struct CasoSubPaginas {
    int banco;
    const char *leiaute;
    const char *codigos;
    // Value of PAGAMENTO_FGTS in the row. It changes the tabs of code "11" at banks 1 and 356:
    // with 0 the tax tab is hidden, with 1 it is shown beside the bills tab, which stays the
    // selected one.
    int fgts;
    const char *mostradas;
    const char *escondidas;
    // Tab expected to be selected on the bank's own page control; "" expects no selection there.
    const char *selecionada;
    // Two characters, the name panel first and the data panel second. "10" expects the name shown
    // and the data hidden, as for bank 1 with code "11".
    const char *favorecido;
};

// Code "99" stands for one the bank's rule does not know: its lists are empty, so the tabs are
// expected to stay as they are. A tab that is in neither list of a known code is a deliberate part
// of the row too, such as TabCreditoCCItau for "16" at bank 341.
const CasoSubPaginas casosSubPaginas[] = {
    // Banco do Brasil.
    {1, "", "01 02 03 04 05 10", 0, "TabCreditoCCBB", "TabDupBancariaBB TabTributoBB", "TabCreditoCCBB", "11"},
    {1, "", "30 31", 0, "TabDupBancariaBB", "TabCreditoCCBB TabTributoBB", "TabDupBancariaBB", "11"},
    {1, "", "11", 0, "TabDupBancariaBB", "TabCreditoCCBB TabTributoBB", "TabDupBancariaBB", "10"},
    {1, "", "11", 1, "TabDupBancariaBB TabTributoBB", "TabCreditoCCBB", "TabDupBancariaBB", "10"},
    {1, "", "16 17 18 21 22 23 24", 0, "TabTributoBB", "TabCreditoCCBB TabDupBancariaBB", "TabTributoBB", "00"},
    {1, "", "99", 0, "", "", "", "--"},
    // Santander.
    {33, "", "01 03 05 10 20 35", 0, "TabCreditoCCSantander",
     "TabDupBancariaSantander TabTributoSantander TabIpvaSantander TabContasTributosComCodigoBarrasSantander",
     "TabCreditoCCSantander", "11"},
    {33, "", "11", 0, "TabContasTributosComCodigoBarrasSantander",
     "TabCreditoCCSantander TabDupBancariaSantander TabTributoSantander TabIpvaSantander",
     "TabContasTributosComCodigoBarrasSantander", "11"},
    {33, "", "16 17 18 22 23 24", 0, "TabTributoSantander",
     "TabCreditoCCSantander TabDupBancariaSantander TabIpvaSantander TabContasTributosComCodigoBarrasSantander",
     "TabTributoSantander", "00"},
    {33, "", "25 26 27", 0, "TabIpvaSantander",
     "TabCreditoCCSantander TabDupBancariaSantander TabTributoSantander TabContasTributosComCodigoBarrasSantander",
     "TabIpvaSantander", "00"},
    {33, "", "30 31", 0, "TabDupBancariaSantander",
     "TabCreditoCCSantander TabTributoSantander TabIpvaSantander TabContasTributosComCodigoBarrasSantander",
     "TabDupBancariaSantander", "11"},
    {33, "", "99", 0, "", "", "", "--"},
    // Itaú: the tax row leaves the credit tab; the Pix rows select nothing and leave the panels.
    {341, "", "01 02 03 05 06 07 10 41 43 60", 0, "TabCreditoCCItau",
     "TabDupBancariaItau TabTributoItau TabIpvaItau tbPIX", "TabCreditoCCItau", "11"},
    {341, "", "13 19 28 30 31", 0, "TabDupBancariaItau", "TabCreditoCCItau TabTributoItau TabIpvaItau tbPIX",
     "TabDupBancariaItau", "11"},
    {341, "", "16 17 18 22", 0, "TabTributoItau", "TabDupBancariaItau TabIpvaItau tbPIX", "TabTributoItau", "10"},
    {341, "", "25 27", 0, "TabIpvaItau", "TabCreditoCCItau TabDupBancariaItau TabTributoItau tbPIX", "TabIpvaItau",
     "10"},
    {341, "", "45 47", 0, "tbPIX", "TabDupBancariaItau TabTributoItau TabIpvaItau", "", "--"},
    {341, "", "99", 0, "", "", "", "--"},
    // Real.
    {356, "", "01 02 03 10 20 41 43", 0, "TabCreditoCCReal", "TabDupBancariaReal TabTributoReal TabIpvaReal",
     "TabCreditoCCReal", "11"},
    {356, "", "11", 0, "TabDupBancariaReal", "TabCreditoCCReal TabTributoReal TabIpvaReal", "TabDupBancariaReal",
     "10"},
    {356, "", "11", 1, "TabDupBancariaReal TabTributoReal", "TabCreditoCCReal TabIpvaReal", "TabDupBancariaReal",
     "10"},
    {356, "", "16 17 18 19 22 23 24", 0, "TabTributoReal", "TabCreditoCCReal TabDupBancariaReal TabIpvaReal",
     "TabTributoReal", "00"},
    {356, "", "25 26 27", 0, "TabIpvaReal", "TabCreditoCCReal TabDupBancariaReal TabTributoReal", "TabIpvaReal",
     "00"},
    {356, "", "30 31", 0, "TabDupBancariaReal", "TabCreditoCCReal TabTributoReal TabIpvaReal", "TabDupBancariaReal",
     "11"},
    {356, "", "99", 0, "", "", "", "--"},
    // Unibanco.
    {409, "", "01 02 03 04", 0, "TabCreditoCCUnb", "TabDupBancariaUnb TabTributoUnb", "TabCreditoCCUnb", "11"},
    {409, "", "30 31", 0, "TabDupBancariaUnb", "TabCreditoCCUnb TabTributoUnb", "TabDupBancariaUnb", "11"},
    {409, "", "05 06 07", 0, "TabTributoUnb", "TabCreditoCCUnb TabDupBancariaUnb", "TabTributoUnb", "10"},
    {409, "", "99", 0, "", "", "", "--"},
    // Bradesco PAGFOR: exactly one of the five tabs, "31" included.
    {237, "CNAB 500", "01 05", 0, "TabSheet_cc", "TabSheet_doc TabSheet_terceiro TabSheet_ChequeOp TabDDA",
     "TabSheet_cc", "--"},
    {237, "CNAB 500", "02", 0, "TabSheet_ChequeOp", "TabSheet_cc TabSheet_doc TabSheet_terceiro TabDDA",
     "TabSheet_ChequeOp", "--"},
    {237, "CNAB 500", "03 07 08", 0, "TabSheet_doc", "TabSheet_cc TabSheet_terceiro TabSheet_ChequeOp TabDDA",
     "TabSheet_doc", "--"},
    {237, "CNAB 500", "31", 0, "TabSheet_terceiro", "TabSheet_cc TabSheet_doc TabSheet_ChequeOp TabDDA",
     "TabSheet_terceiro", "--"},
    {237, "CNAB 500", "30", 0, "TabDDA", "TabSheet_cc TabSheet_doc TabSheet_terceiro TabSheet_ChequeOp", "TabDDA",
     "--"},
    {237, "CNAB 500", "45", 0, "", "", "", "--"},
    // Bradesco CNAB 240.
    {237, "CNAB 240", "01 02 03 04 05 10 41 43", 0, "TabCreditoCCBradesco",
     "TabDupBancariaBradesco TabTributoBradesco TabIpvaBradeco TabContasTributosComCodigoBarras TabPix",
     "TabCreditoCCBradesco", "11"},
    {237, "CNAB 240", "11", 0, "TabContasTributosComCodigoBarras",
     "TabCreditoCCBradesco TabDupBancariaBradesco TabTributoBradesco TabIpvaBradeco TabPix",
     "TabContasTributosComCodigoBarras", "11"},
    {237, "CNAB 240", "19 30 31", 0, "TabDupBancariaBradesco",
     "TabCreditoCCBradesco TabTributoBradesco TabIpvaBradeco TabContasTributosComCodigoBarras TabPix",
     "TabDupBancariaBradesco", "11"},
    {237, "CNAB 240", "16 17 18 22", 0, "TabTributoBradesco",
     "TabCreditoCCBradesco TabDupBancariaBradesco TabIpvaBradeco TabContasTributosComCodigoBarras TabPix",
     "TabTributoBradesco", "10"},
    {237, "CNAB 240", "25 27", 0, "TabIpvaBradeco",
     "TabCreditoCCBradesco TabDupBancariaBradesco TabTributoBradesco TabContasTributosComCodigoBarras TabPix",
     "TabIpvaBradeco", "10"},
    {237, "CNAB 240", "45 47", 0, "TabPix",
     "TabCreditoCCBradesco TabDupBancariaBradesco TabTributoBradesco TabIpvaBradeco TabContasTributosComCodigoBarras",
     "", "--"},
    {237, "CNAB 240", "08", 0, "", "TabPix", "", "--"},
    // Citibank.
    {745, "", "071 072 073 083", 0, "TabCreditoCCCtb", "TabDupBancariaCtb", "TabCreditoCCCtb", "11"},
    {745, "", "081", 0, "TabDupBancariaCtb", "TabCreditoCCCtb", "TabDupBancariaCtb", "11"},
    {745, "", "01", 0, "", "", "", "--"},
};

// Turns a table character into the scale that flag and opcao use, so that the two can be compared
// directly: '1' gives 1, '0' gives 0, and any other character, '-' among them, gives -1.
int esperado(char c)
{
    return c == '1' ? 1 : c == '0' ? 0 : -1;
}

} // namespace

TEST(DecisaoModalidade, EachCodeOfEachBankRuleShowsHidesAndSelectsTheTabsOfItsRow)
{
    for (const CasoSubPaginas &caso : casosSubPaginas) {
        const PaginaBanco &p = pagina(caso.banco, caso.leiaute);
        for (const QString &codigo : itens(caso.codigos)) {
            SCOPED_TRACE(std::to_string(caso.banco) + " " + caso.leiaute + " " + s(codigo) + " FGTS "
                         + std::to_string(caso.fgts));
            const EstadoPagina e =
                DecideModalidade(entrada(caso.banco, codigo, EstadoLinha::Insercao, QString::fromLatin1(caso.leiaute),
                                         caso.fgts));
            const QStringList mostradas = itens(caso.mostradas);
            const QStringList escondidas = itens(caso.escondidas);
            for (const QString &nome : itens(p.subPaginas)) {
                const SubPagina *tab = subPagina(e, nome);
                // The tab is used through the pointer on the next lines, so a missing one ends the
                // whole test here.
                ASSERT_NE(tab, nullptr) << s(nome);
                EXPECT_EQ(s(tab->controle), p.controle);
                // A tab in neither list is expected as Mantem, so the test also catches a rule
                // that touches more than its row says. For bank 341 with "16", TabTributoItau must
                // be Mostra, TabIpvaItau Esconde and TabCreditoCCItau Mantem.
                const Visibilidade v = mostradas.contains(nome)     ? Visibilidade::Mostra
                                       : escondidas.contains(nome) ? Visibilidade::Esconde
                                       : nome == u"TabPix"          ? Visibilidade::Esconde
                                                                    : Visibilidade::Mantem;
                EXPECT_EQ(tab->visibilidade, v) << s(nome);
            }
            // Only the bank's own page control is compared. Selections on other controls, such as
            // PageControl1 for Santander, are left to a later test.
            EXPECT_EQ(s(selecionada(e, QString::fromLatin1(p.controle))), caso.selecionada);
            if (p.favorecido) {
                EXPECT_EQ(visivel(e, p.favorecido), esperado(caso.favorecido[0]));
                EXPECT_EQ(visivel(e, p.dados), esperado(caso.favorecido[1]));
            }
        }
    }
}

TEST(DecisaoModalidade, TheBradescoPixTabIsHiddenForEveryBankButBradescoCnab240Pix)
{
    // Codes "45" and "47" alone are not enough to show TabPix. Bank 341 has a Pix tab of its own,
    // tbPIX, and bank 237 with "CNAB 500" does not use this one, so "45" still hides TabPix for
    // both.
    const std::tuple<int, const char *, const char *, Visibilidade> casos[] = {
        {1, "", "01", Visibilidade::Esconde},         {341, "", "45", Visibilidade::Esconde},
        {399, "", "01", Visibilidade::Esconde},       {104, "", "01", Visibilidade::Esconde},
        {237, "CNAB 500", "45", Visibilidade::Esconde}, {237, "CNAB 240", "01", Visibilidade::Esconde},
        {237, "CNAB 240", "45", Visibilidade::Mostra},  {237, "CNAB 240", "47", Visibilidade::Mostra},
    };
    for (const auto &[banco, leiaute, codigo, v] : casos) {
        const EstadoPagina e = DecideModalidade(
            entrada(banco, QString::fromLatin1(codigo), EstadoLinha::Insercao, QString::fromLatin1(leiaute)));
        const SubPagina *pix = subPagina(e, QStringLiteral("TabPix"));
        // The entry must be present for banks without a rule too, such as 104, because hiding the
        // tab is an explicit decision and not the absence of one.
        ASSERT_NE(pix, nullptr);
        EXPECT_EQ(s(pix->controle), "pgFormaLancBradesco");
        EXPECT_EQ(pix->visibilidade, v) << banco << " " << leiaute << " " << codigo;
    }
}

TEST(DecisaoModalidade, BradescoTakesTheCnab240RulesOnlyForThatLayoutText)
{
    // The layout text is compared as a whole, with case and blanks. "CNAB 240 " with a trailing
    // blank and "cnab 240" both fall to the PAGFOR rule, just like the empty text.
    const std::tuple<const char *, RegraBanco> casos[] = {
        {"CNAB 240", RegraBanco::BradescoCnab240}, {"CNAB 500", RegraBanco::BradescoPagfor},
        {"", RegraBanco::BradescoPagfor},          {"CNAB 240 ", RegraBanco::BradescoPagfor},
        {"cnab 240", RegraBanco::BradescoPagfor},
    };
    for (const auto &[leiaute, regra] : casos) {
        EntradaDecisao e = entrada(237, QStringLiteral("08"), EstadoLinha::Insercao, QString::fromLatin1(leiaute));
        const EstadoPagina estado = DecideModalidade(e);
        EXPECT_EQ(estado.regra, regra) << '"' << leiaute << '"';
    }
    // "08" is a PAGFOR code only: on the CNAB 240 page no tab of the bank changes.
    const EstadoPagina cnab240 =
        DecideModalidade(entrada(237, QStringLiteral("08"), EstadoLinha::Insercao, QStringLiteral("CNAB 240")));
    EXPECT_TRUE(cnab240.selecoes.empty());
    // The empty text is not null, so entrada does not replace it with "CNAB 500". The PAGFOR rule
    // that comes out is therefore the decision's own answer to a missing layout, and "08" selects
    // TabSheet_doc under the caption of that code.
    const EstadoPagina vazio =
        DecideModalidade(entrada(237, QStringLiteral("08"), EstadoLinha::Insercao, QStringLiteral("")));
    EXPECT_EQ(s(selecionada(vazio, QStringLiteral("PageControl2"))), "TabSheet_doc");
    EXPECT_EQ(s(subPagina(vazio, QStringLiteral("TabSheet_doc"))->legenda), "TED STR");
}

TEST(DecisaoModalidade, HsbcAndBanksWithoutARuleChangeNoTabButStillGetTheFavouredDefaults)
{
    // Bank 399 has a list of modalities but no rule, 104 has neither, and 0 is a row without a
    // real bank number. They must all come out alike.
    for (const int banco : {399, 104, 0}) {
        const EntradaDecisao e = entrada(banco, QStringLiteral("01"));
        const EstadoPagina estado = DecideModalidade(e);
        EXPECT_EQ(estado.regra, RegraBanco::Nenhuma);
        ASSERT_EQ(estado.subPaginas.size(), 1u) << "only the Bradesco Pix tab";
        EXPECT_TRUE(estado.selecoes.empty());
        EXPECT_TRUE(estado.chamadas.empty());
        // The row is a new one and the title has no payee, so the three favoured columns are
        // filled from the supplier. Comparing the optional with a value also fails when the column
        // was not written.
        EXPECT_EQ(escrito(estado, "RAZAO_SOCIAL_FAVORECIDO"), QVariant(QStringLiteral("FORNECEDOR EXEMPLO LTDA")));
        EXPECT_EQ(escrito(estado, "TIPO_PESSOA_FAVORECIDO"), QVariant(QStringLiteral("J")));
        EXPECT_EQ(escrito(estado, "CNPJ_CPF_FAVORECIDO"), QVariant(QStringLiteral("11222333000181")));
    }
}

TEST(DecisaoModalidade, SubPageCaptionsNameTheExactKind)
{
    const std::tuple<int, const char *, const char *, const char *> casos[] = {
        {237, "01", "TabSheet_cc", "Crédito em Conta Corrente"},
        {237, "05", "TabSheet_cc", "Crédito em Conta Corrente Real Time"},
        {237, "03", "TabSheet_doc", "DOC - Documento de Ordem de Crédito"},
        {237, "07", "TabSheet_doc", "TED CIP"},
        {237, "08", "TabSheet_doc", "TED STR"},
        {237, "30", "TabDDA", "Rastreamento de Titulos (DDA)"},
        {33, "01", "TabCreditoCCSantander", "Crédito em Conta Corrente"},
        {33, "35", "TabCreditoCCSantander", "Crédito em Conta Corrente"},
        {33, "11", "TabContasTributosComCodigoBarrasSantander", "Crédito em Conta Corrente"},
        {33, "30", "TabDupBancariaSantander", "Crédito em Conta Corrente"},
        {33, "16", "TabTributoSantander", "Tributos e Impostos SEM código de barras - Crédito em Conta Corrente"},
        {33, "25", "TabIpvaSantander", "Tributos e Impostos SEM código de barras - Crédito em Conta Corrente"},
    };
    for (const auto &[banco, codigo, nome, legenda] : casos) {
        EntradaDecisao e = entrada(banco, QString::fromLatin1(codigo));
        // Both possible sources of the Santander caption are filled, with different texts. The
        // expected captions hold this one, which proves that it goes before DESCRICAO_MODALIDADE.
        // For code "16" the result is the fixed tax prefix followed by "Crédito em Conta
        // Corrente". The captions of bank 237 depend on the code and use neither text.
        e.textoFormaLancamentoSantander = QStringLiteral("Crédito em Conta Corrente");
        e.linha.insert(QStringLiteral("DESCRICAO_MODALIDADE"), QStringLiteral("outra descrição"));
        const SubPagina *tab = subPagina(DecideModalidade(e), QString::fromLatin1(nome));
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(s(tab->legenda), legenda) << banco << " " << codigo;
    }
    // Without a caption of its own the tab keeps the one it has.
    for (const char *codigo : {"02", "31"})
        for (const SubPagina &tab : DecideModalidade(entrada(237, QString::fromLatin1(codigo))).subPaginas)
            EXPECT_TRUE(tab.legenda.isNull()) << codigo << " " << s(tab.nome);
}

TEST(DecisaoModalidade, SantanderCaptionsFallBackOnTheRowDescriptionAndSelectTheSantanderPage)
{
    // textoFormaLancamentoSantander is left unset here, so the caption has to come from
    // DESCRICAO_MODALIDADE, after the same tax prefix.
    EntradaDecisao e = entrada(33, QStringLiteral("18"));
    e.linha.insert(QStringLiteral("DESCRICAO_MODALIDADE"), QStringLiteral("Tributo - DARF Simples"));
    const EstadoPagina estado = DecideModalidade(e);
    EXPECT_EQ(s(subPagina(estado, QStringLiteral("TabTributoSantander"))->legenda),
              "Tributos e Impostos SEM código de barras - Tributo - DARF Simples");
    // Guards front() on the next check. Two selections are expected at least: the Santander page
    // on PageControl1, which must come first, and then the tab inside that page.
    ASSERT_GE(estado.selecoes.size(), 2u);
    EXPECT_EQ(estado.selecoes.front(), (Selecao{QStringLiteral("PageControl1"), QStringLiteral("TabSantander")}));
    // An unknown code still brings the Santander page forward.
    const EstadoPagina desconhecido = DecideModalidade(entrada(33, QStringLiteral("99")));
    EXPECT_EQ(s(selecionada(desconhecido, QStringLiteral("PageControl1"))), "TabSantander");
}

// The closing rules of each bank, one code on each side of the rule.
TEST(DecisaoModalidade, ClosingRulesEnableAndShowTheBankControlsByCode)
{
    struct Caso {
        int banco;
        const char *leiaute;
        const char *controles;
        bool visibilidade; // false: the Enabled flag
        // Codes for which each of the controls is expected on, and in the next field the codes for
        // which it is expected off. Both lists expect an explicit flag: a control the state does
        // not mention reads as -1 and fails either way.
        const char *ligado;
        const char *desligado;
    };
    // "99" appears in the lists so that the outcome for an unknown code is fixed as well. It
    // leaves the entry controls enabled, as for dbeCodBancoForn, but hides extras such as
    // ckPagFGTSBB. At bank 1, code "10" disables the bank field together with the branch and
    // account fields, while "02" disables only branch and account.
    const Caso casos[] = {
        {1, "", "dbeCodBancoForn", false, "01 02 99", "10"},
        {1, "", "dbAgFornBB dbDigAgFornBB dbCcFornBB dbDigCcFornBB", false, "01 03 99", "02 10"},
        {1, "", "rgTipoServicoDupBB", false, "01 11 99", "30 31"},
        {1, "", "pnlTipoServPagBB", true, "01 05 99", "04"},
        {1, "", "ckPagFGTSBB", true, "11", "01 30 99"},
        {33, "", "dbeCodBancoFornSantander psqBancoSantander1", false, "03 16 99", "01"},
        {33, "", "pnlObservacao", true, "01 03 05 10 20", "11 16 25 30 35 99"},
        {341, "",
         "dbAgFornItau dbDigAgFornItau dbCcFornItau dbDigCcFornItau lblAgFornItau lblDigAgFornItau lblContaFornItau "
         "lblDigContaFornItau",
         false, "01 03 30 99", "02 10"},
        {356, "", "pnlParcelaIpvaReal", true, "25 26 99", "27"},
        {356, "", "dbeCodBancoFornReal psqBancoReal1", false, "02 03 99", "01"},
        {356, "", "dbCcFornReal dbDigCcFornReal", false, "01 03 99", "02 10"},
        {356, "", "rgTipoServicoDupReal", false, "01 11 99", "30 31"},
        {356, "", "ckPagFGTSReal", true, "11", "01 30 99"},
        {409, "", "pnlReceitaTributoUnb", true, "05", "01 06 07 99"},
        {409, "", "psqCodPagGPSUnb", true, "07", "01 05 06 99"},
        {237, "CNAB 240",
         "dbAgFornBradesco dbDigAgFornBradesco dbCcFornBradesco dbDigCcFornBradesco lblAgFornBradesco "
         "lblDigAgFornBradesco lblContaFornBradesco lblDigContaFornBradesco",
         false, "01 03 30 99", "02 10"},
        {745, "", "pnlFilialCCCtb", true, "073", "071 072 081 083"},
    };
    // Each case is run twice, once over the codes that switch the controls on with 1 expected and
    // once over the others with 0 expected.
    for (const Caso &caso : casos)
        for (const auto &[codigos, valor] : {std::pair{caso.ligado, 1}, std::pair{caso.desligado, 0}})
            for (const QString &codigo : itens(codigos)) {
                const EstadoPagina e = DecideModalidade(
                    entrada(caso.banco, codigo, EstadoLinha::Edicao, QString::fromLatin1(caso.leiaute)));
                for (const QString &controle : itens(caso.controles)) {
                    const QByteArray nome = controle.toLatin1();
                    EXPECT_EQ(caso.visibilidade ? visivel(e, nome) : habilitado(e, nome), valor)
                        << caso.banco << " " << s(codigo) << " " << nome.constData();
                }
            }
}

TEST(DecisaoModalidade, SantanderBankSearchStaysOffForAPayeeTitle)
{
    // Code "03" enables these two controls when the title has only a supplier, as the closing
    // rules above expect. The row is the same here apart from the payee, so the payee alone must
    // switch them off.
    EntradaDecisao e = entrada(33, QStringLiteral("03"), EstadoLinha::Edicao);
    e.titulo = tituloComFavorecido();
    const EstadoPagina estado = DecideModalidade(e);
    EXPECT_EQ(habilitado(estado, "dbeCodBancoFornSantander"), 0);
    EXPECT_EQ(habilitado(estado, "psqBancoSantander1"), 0);
}

// The FGTS panel shows how a code and the payment mark combine. At bank 1 it follows
// PAGAMENTO_FGTS for "11", stays hidden for "16" even with the mark set, and is not mentioned for
// "01".
TEST(DecisaoModalidade, PanelsOfTheRowsOtherEffects)
{
    // Panel states by bank and code ("1" shown, "0" hidden, "-" left), in the order of the
    // controls listed.
    const std::tuple<int, const char *, int, const char *, const char *> casos[] = {
        {1, "11", 1, "pnlFGTSBB", "1"},
        {1, "11", 0, "pnlFGTSBB", "0"},
        {1, "16", 1, "pnlFGTSBB", "0"},
        {1, "01", 1, "pnlFGTSBB", "-"},
        {33, "01", 0, "pnlFGTSSantander pnlTipoContaSantander pnlCamaraCompensacaoSantander pnlTipoServicoSantander",
         "0001"},
        {33, "05", 0, "pnlFGTSSantander pnlTipoContaSantander pnlCamaraCompensacaoSantander pnlTipoServicoSantander",
         "0001"},
        {33, "03", 0, "pnlFGTSSantander pnlTipoContaSantander pnlCamaraCompensacaoSantander pnlTipoServicoSantander",
         "0111"},
        {33, "20", 0, "pnlFGTSSantander pnlTipoContaSantander pnlCamaraCompensacaoSantander pnlTipoServicoSantander",
         "-001"},
        {33, "35", 0, "pnlFGTSSantander pnlTipoContaSantander pnlCamaraCompensacaoSantander pnlTipoServicoSantander",
         "-001"},
        {33, "22", 0, "pnlFGTSSantander", "0"},
        {341, "30", 0, "pnlPagadorItau", "1"},
        {341, "31", 0, "pnlPagadorItau", "1"},
        {341, "13", 0, "pnlPagadorItau", "0"},
        {341, "19", 0, "pnlPagadorItau", "0"},
        {341, "28", 0, "pnlPagadorItau", "0"},
        {341, "01", 0, "pnlPagadorItau", "-"},
        {356, "01", 0, "pnlDataExercicio pnlFGTSReal", "00"},
        {356, "10", 0, "pnlDataExercicio pnlFGTSReal", "00"},
        {356, "20", 0, "pnlDataExercicio pnlFGTSReal", "--"},
        {356, "11", 1, "pnlFGTSReal", "1"},
        {356, "11", 0, "pnlFGTSReal", "0"},
        {356, "17", 0, "pnlFGTSReal", "0"},
        {409, "06", 0, "pnlFGTSUnb", "0"},
        {409, "01", 0, "pnlFGTSUnb", "-"},
    };
    for (const auto &[banco, codigo, fgts, controles, estados] : casos) {
        const EstadoPagina e =
            DecideModalidade(entrada(banco, QString::fromLatin1(codigo), EstadoLinha::Edicao, {}, fgts));
        const QStringList nomes = itens(controles);
        // Character i of the states belongs to name i of the list, so both must have the same
        // length. For bank 33 with "03", "0111" expects the FGTS panel hidden and the account
        // type, clearing and service type panels shown.
        for (int i = 0; i < nomes.size(); ++i)
            EXPECT_EQ(visivel(e, nomes[i].toLatin1().constData()), esperado(estados[i]))
                << banco << " " << codigo << " FGTS " << fgts << " " << s(nomes[i]);
    }
}

TEST(DecisaoModalidade, BillsWithBarCodeHideEveryTaxPanelOfBancoDoBrasilAndReal)
{
    const std::pair<int, const char *> bancos[] = {
        {1,
         "pnlDataExercicioBB pnlParcelaTributoBB pnlReceitaTributoBB pnlValorOutrasEntidadesBB pnlIeTributoBB "
         "pnlDividaAtivaTributoBB pnlTipoServicoTributoBB"},
        {356,
         "pnlDataExercicio pnlParcelaTributoReal pnlReceitaTributoReal pnlValorOutrasEntidadesReal pnlIeTributoReal "
         "pnlDividaAtivaTributoReal pnlTipoServicoTributoReal"},
    };
    // The FGTS mark matters because it brings the tax tab back beside the bills tab for code "11"
    // at both banks. The panels inside that tab must stay hidden even then, so both values are
    // tried.
    for (const auto &[banco, paineis] : bancos)
        for (const int fgts : {0, 1}) {
            const EstadoPagina e =
                DecideModalidade(entrada(banco, QStringLiteral("11"), EstadoLinha::Edicao, {}, fgts));
            for (const QString &p : itens(paineis))
                EXPECT_EQ(visivel(e, p.toLatin1().constData()), 0) << banco << " " << s(p);
        }
}

TEST(DecisaoModalidade, BradescoDdaPanelShowsOnlyForAnotherBanksBoleto)
{
    // A row without a supplier bank counts as nothing to show, and 237 is the paying bank itself.
    // Any other number, as 341 or 1, shows the panel.
    const std::pair<QVariant, int> casos[] = {{QVariant(), 0}, {237.0, 0}, {341.0, 1}, {1.0, 1}};
    for (const auto &[banco, painel] : casos) {
        EntradaDecisao e = entrada(237, QStringLiteral("30"));
        e.linha.insert(QStringLiteral("CODIGO_BANCO_FORNECEDOR"), banco);
        EXPECT_EQ(visivel(DecideModalidade(e), "Panel14"), painel) << s(banco.toString());
    }
    // A new row of a payee title: the payee's bank is the one that counts, from the first run.
    for (const auto &[banco, painel] : {std::pair{341, 1}, std::pair{237, 0}}) {
        EntradaDecisao e = entrada(237, QStringLiteral("30"));
        e.titulo = tituloComFavorecido();
        // The row carries no CODIGO_BANCO_FORNECEDOR at this point; the decision itself writes the
        // payee's bank there. The panel has to follow that new value. Judged by the row as it came
        // in, a payee at 341 would find the panel hidden until the decision ran again.
        e.titulo.CODIGO_BANCO_FAVORECIDO_CCE = banco;
        EXPECT_EQ(visivel(DecideModalidade(e), "Panel14"), painel) << "payee at " << banco;
    }
}

TEST(DecisaoModalidade, PixRowsEnableTheKeyOrTheQrCode)
{
    // Code "45" pays by key and "47" by QR code, so the two sets of controls are always opposite:
    // "45" enables the key type and the key and disables the QR code, and "47" does the reverse.
    // Only the control names differ between the banks.
    const std::tuple<int, const char *, const char *, const char *> casos[] = {
        {341, "", "45", "memoQRCode=0 cxTipoChave=1 memoChave=1"},
        {341, "", "47", "memoQRCode=1 cxTipoChave=0 memoChave=0"},
        {237, "CNAB 240", "45", "DBM_pix_qrcode=0 cxDBRG_tipo_chave_pix=1 DBM_chave_pix=1"},
        {237, "CNAB 240", "47", "DBM_pix_qrcode=1 cxDBRG_tipo_chave_pix=0 DBM_chave_pix=0"},
    };
    for (const auto &[banco, leiaute, codigo, estados] : casos) {
        const EstadoPagina e = DecideModalidade(
            entrada(banco, QString::fromLatin1(codigo), EstadoLinha::Insercao, QString::fromLatin1(leiaute)));
        for (const QString &par : itens(estados)) {
            const QStringList p = par.split(u'=');
            EXPECT_EQ(habilitado(e, p[0].toLatin1().constData()), p[1].toInt()) << banco << " " << codigo << " "
                                                                                   << s(p[0]);
        }
        // The row starts without a purpose, so the default is written: "20" for bank 341 and "01"
        // for bank 237.
        EXPECT_EQ(escrito(e, "FINALIDADE_DOC"), QVariant(QLatin1StringView(banco == 341 ? "20" : "01")));
    }
}

TEST(DecisaoModalidade, APurposeTheUserPickedOnAPixRowSurvivesAnotherRun)
{
    // The last column is the purpose the decision writes, or null when it must leave the row
    // alone. What counts as a valid purpose depends on the bank: "20" is replaced by "01" at bank
    // 237, though it is the default of bank 341. A purpose such as "98", null or empty is replaced
    // by the bank's default.
    const std::tuple<int, const char *, const char *, QVariant, const char *> casos[] = {
        {341, "", "45", QStringLiteral("10"), nullptr},   {341, "", "47", QStringLiteral("30"), nullptr},
        {341, "", "45", QStringLiteral("98"), "20"},      {341, "", "45", QVariant(), "20"},
        {341, "", "47", QStringLiteral(""), "20"},        {237, "CNAB 240", "45", QStringLiteral("03"), nullptr},
        {237, "CNAB 240", "47", QStringLiteral("09"), nullptr}, {237, "CNAB 240", "45", QStringLiteral("20"), "01"},
        {237, "CNAB 240", "47", QVariant(), "01"},
    };
    for (const auto &[banco, leiaute, codigo, finalidade, nova] : casos)
        for (const EstadoLinha estado : {EstadoLinha::Insercao, EstadoLinha::Edicao}) {
            EntradaDecisao e = entrada(banco, QString::fromLatin1(codigo), estado, QString::fromLatin1(leiaute));
            e.linha.insert(QStringLiteral("FINALIDADE_DOC"), finalidade);
            const std::optional<QVariant> escrita = escrito(DecideModalidade(e), "FINALIDADE_DOC");
            // A kept purpose must produce no write at all, not a write of the same value, so the
            // second branch checks that the optional is empty.
            if (nova)
                EXPECT_EQ(escrita, QVariant(QString::fromLatin1(nova))) << banco << " " << codigo;
            else
                EXPECT_FALSE(escrita) << banco << " " << codigo << " " << s(finalidade.toString());
        }
}

TEST(DecisaoModalidade, RoutinesRunInTheOrderOfTheRule)
{
    using R = Rotina;
    // The whole list of calls is compared, so order, number and argument all count. For bank 33
    // with "11" the layout call with "B" has to come before the loading of the boleto fields; bank
    // 237 on "CNAB 240" makes the layout call alone. Banks 41, 422, 637, 756 and 748 make the same
    // pair for each code tried, the unknown "99" included, with showing or configuring the page
    // ahead of the clearing.
    const std::tuple<int, const char *, const char *, std::vector<Chamada>> casos[] = {
        {1, "", "30 31 11", {{R::CarregaCamposBoleto, {}}}},
        {1, "", "01 16 99", {}},
        {33, "", "11", {{R::AplicaLayoutContasTributos, QStringLiteral("B")}, {R::CarregaCamposBoleto, {}}}},
        {33, "", "30 31", {{R::CarregaCamposBoleto, {}}}},
        {33, "", "01 16 25 99", {}},
        {341, "", "13 19 28 30 31", {{R::CarregaCamposBoleto, {}}}},
        {341, "", "01 16 25 45 47 99", {}},
        {356, "", "11 30 31", {{R::CarregaCamposBoleto, {}}}},
        {356, "", "01 16 25 99", {}},
        {409, "", "30 31", {{R::CarregaCamposBoleto, {}}}},
        {409, "", "01 05 99", {}},
        {237, "CNAB 500", "01 02 03 05 07 08 30 31 99", {}},
        {237, "CNAB 240", "11", {{R::AplicaLayoutContasTributos, QStringLiteral("B")}}},
        {237, "CNAB 240", "19 30 31", {{R::CarregaCamposBoleto, {}}}},
        {237, "CNAB 240", "01 16 25 45 47 99", {}},
        {745, "", "071 072 073 083", {{R::dbeFilialCitiBankExit, {}}}},
        {745, "", "081", {{R::CarregaCamposBoleto, {}}}},
        {41, "", "01 30 11 16 45 99", {{R::MostraTabModalidadeBanrisul, {}}, {R::LimpaCamposModalidadeBanrisul, {}}}},
        {422, "", "CC DOC CAB COB 99", {{R::MostraTabModalidadeSafra, {}}, {R::LimpaCamposModalidadeSafra, {}}}},
        {637, "", "01 30 11 20 45 47 99", {{R::MostraTabModalidadeSofisa, {}}, {R::LimpaCamposModalidadeSofisa, {}}}},
        {756, "", "01 30 11 16 99", {{R::MostraTabModalidadeSicoob, {}}, {R::LimpaCamposModalidadeSicoob, {}}}},
        {748, "", "01 30 11 16 99", {{R::ConfiguraPaginaSicredi, {}}, {R::LimpaModalidadeSicredi, {}}}},
        {399, "", "01 30", {}},
    };
    // A row only viewed must ask for the same routines as a new one. This differs from the writes
    // to the row, which viewing suppresses.
    for (const auto &[banco, leiaute, codigos, chamadas] : casos)
        for (const EstadoLinha estado : {EstadoLinha::Insercao, EstadoLinha::Consulta})
            for (const QString &codigo : itens(codigos))
                EXPECT_EQ(DecideModalidade(entrada(banco, codigo, estado, QString::fromLatin1(leiaute))).chamadas,
                          chamadas)
                    << banco << " " << s(codigo);
}

TEST(DecisaoModalidade, CitibankChecksTheBranchWheneverItsCreditTabIsShowing)
{
    for (const bool creditoVisivel : {true, false}) {
        // Code "999" is not one of this bank's codes, so it neither shows nor hides the credit
        // tab. Whether the call is made then depends only on the tab's current visibility, set on
        // the next line.
        EntradaDecisao e = entrada(745, QStringLiteral("999"));
        e.visiveisAgora.insert(QStringLiteral("TabCreditoCCCtb"), creditoVisivel);
        const EstadoPagina estado = DecideModalidade(e);
        EXPECT_EQ(estado.chamadas.size(), creditoVisivel ? 1u : 0u);
    }
}

// The three characters of the last column stand for insert, edit and view. For bank 1 with "11",
// "110" expects purpose "98" on a new or edited row, and with the FGTS mark the row is "000", so
// nothing is written. Santander writes "98" with or without the mark. The document type "05" and
// the free field "C" of bank 237 belong to new rows only, and only to codes "01" and "07".
TEST(DecisaoModalidade, BankRuleDefaultsAreWrittenOnlyInTheStatesTheyAllow)
{
    // Bank, code, FGTS, column, value, then whether it is written on insert, edit, view.
    const std::tuple<int, const char *, int, const char *, const char *, const char *> casos[] = {
        {1, "11", 0, "FINALIDADE_DOC", "98", "110"},    {1, "11", 1, "FINALIDADE_DOC", "98", "000"},
        {356, "11", 0, "FINALIDADE_DOC", "98", "110"},  {356, "11", 1, "FINALIDADE_DOC", "98", "000"},
        {33, "11", 0, "FINALIDADE_DOC", "98", "110"},   {33, "11", 1, "FINALIDADE_DOC", "98", "110"},
        {237, "01", 0, "TIPO_DOCUMENTO", "05", "100"},  {237, "05", 0, "TIPO_DOCUMENTO", "05", "000"},
        {237, "07", 0, "CAMPO_LIVRE", "C", "100"},      {237, "08", 0, "CAMPO_LIVRE", "C", "000"},
        {1, "30", 0, "FINALIDADE_DOC", "98", "000"},
    };
    const EstadoLinha estados[] = {EstadoLinha::Insercao, EstadoLinha::Edicao, EstadoLinha::Consulta};
    for (const auto &[banco, codigo, fgts, campo, valor, quando] : casos)
        for (int i = 0; i < 3; ++i) {
            // The layout is left out, so entrada gives bank 237 "CNAB 500" and its rows here test
            // the PAGFOR rule.
            const std::optional<QVariant> w =
                escrito(DecideModalidade(entrada(banco, QString::fromLatin1(codigo), estados[i], {}, fgts)), campo);
            if (quando[i] == '1')
                EXPECT_EQ(w, QVariant(QString::fromLatin1(valor))) << banco << " " << codigo << " " << i;
            else
                EXPECT_FALSE(w) << banco << " " << codigo << " " << campo << " " << i;
        }
}

// Every cell of the tax table: the panels of the tax tab ("1" shown, "0" hidden, "-" left)
// in the columns exercise, instalment, gross revenue, other entities, state registration,
// active debt, service type, fee, GPS code and reference number, and the exercise caption
// (none: left as it is).
TEST(DecisaoModalidade, TaxCodesSetTheTaxPanelsAndTheExerciseCaption)
{
    struct Banco {
        int banco;
        const char *leiaute;
        // The order of the names is the order of the columns in the cells below. Moving a panel
        // here changes the meaning of each row that uses this bank.
        const char *paineis;
        // Name of the label whose caption the tax code changes, used as the key into the state's
        // captions.
        const char *rotulo;
    };
    const Banco bb = {1, "",
                      "pnlDataExercicioBB pnlParcelaTributoBB pnlReceitaTributoBB pnlValorOutrasEntidadesBB "
                      "pnlIeTributoBB pnlDividaAtivaTributoBB pnlTipoServicoTributoBB",
                      "lblExercicioBB"};
    const Banco santander = {33, "",
                             "pnlDataExercicioSantander pnlParcelaTributoSantander pnlReceitaTributoSantander "
                             "pnlValorOutrasEntidadesSantander pnlIeTributoSantander pnlDividaAtivaTributoSantander "
                             "pnlTipoServicoTributoSantander",
                             "lblExercicioSantander"};
    // The exercise panel and its label carry no bank suffix here, unlike the other five banks'
    // names.
    const Banco real = {356, "",
                        "pnlDataExercicio pnlParcelaTributoReal pnlReceitaTributoReal pnlValorOutrasEntidadesReal "
                        "pnlIeTributoReal pnlDividaAtivaTributoReal pnlTipoServicoTributoReal",
                        "lblExercicio"};
    const Banco unibanco = {409, "",
                            "pnlDataExercicioUnb pnlParcelaTributoUnb pnlReceitaTributoUnb "
                            "pnlValorOutrasEntidadesUnb pnlIeTributoUnb pnlDividaAtivaTributoUnb "
                            "pnlTipoServicoTributoUnb",
                            "lblExercicioUnb"};
    // This bank and Bradesco have ten panels, the others seven, so their rows need ten characters.
    // The three extra ones come last, which keeps the first seven columns the same for each bank.
    const Banco itau = {341, "",
                        "pnlDataExercicioItau pnlParcelaTributoItau pnlReceitaTributoItau "
                        "pnlValorOutrasEntidadesItau pnlIeTributoItau pnlDividaAtivaTributoItau "
                        "pnlTipoServicoTributoItau pnlHonorarioItau pnlCodigoPagamento pnlNumReferenciaItau",
                        "lblExercicioItau"};
    const Banco bradesco = {237, "CNAB 240",
                            "pnlDataExercicioBradesco pnlParcelaTributoBradesco pnlReceitaTributoBradesco "
                            "pnlValorOutrasEntidadesBradesco pnlIeTributoBradesco pnlDividaAtivaTributoBradesco "
                            "pnlTipoServicoTributoBradesco pnlHonorarioBradesco pnlCodigoPagamentoBradesco "
                            "pnlNumReferenciaBradesco",
                            "lblExercicioBradesco"};
    // A row may name several banks when their cells and caption agree, and is then checked once
    // for each of them. Reading "1011001" for Santander's "18" gives exercise, gross revenue,
    // other entities and service type shown, and instalment, state registration and active debt
    // hidden. Captions are compared to the letter: some banks put the date format in quotation
    // marks and others do not.
    const std::tuple<std::vector<const Banco *>, const char *, const char *, const char *> linhas[] = {
        {{&bb}, "16", "1001000", "Exercício (DDMMAAAA)"},
        {{&bb}, "17", "1001000", "Exercício (MMAAAA)"},
        {{&bb}, "18", "1011000", "Exercício (MMAAAA)"},
        {{&bb}, "21", "1000100", "Exercício (MMAAAA) / N° Parcela"},
        {{&bb}, "22 23 24", "1101110", "Exercício (MMAAAA)"},
        {{&santander, &real}, "16", "1001001", "Exercício (\"DDMMAAAA\")"},
        {{&santander, &real}, "17", "1001001", "Exercício (\"MMAAAA\")"},
        {{&santander, &real}, "18", "1011001", "Exercício (\"DDMMAAAA\")"},
        {{&real}, "19", "0000001", nullptr},
        {{&santander, &real}, "22 23 24", "1100111", "Exercício (\"MMAAAA\")"},
        {{&unibanco}, "05", "1011001", "Exercício (AAAAMMDD)"},
        {{&unibanco}, "06", "1001001", "Exercício (AAAAMMDD)"},
        {{&unibanco}, "07", "1001001", "Exercício (AAAAMM)"},
        {{&itau, &bradesco}, "16", "1001001011", "Exercício (DDMMAAAA)"},
        // Itaú sends the GPS payment code, so its GPS row shows that panel; Bradesco does not.
        {{&itau}, "17", "1001001010", "Exercício (MMAAAA)"},
        {{&bradesco}, "17", "1001001000", "Exercício (MMAAAA)"},
        {{&itau, &bradesco}, "18", "1011001000", "Exercício (DDMMAAAA)"},
        {{&itau, &bradesco}, "22", "1100111100", "Exercício (MMAAAA)"},
    };
    for (const auto &[bancos, codigos, celulas, rotulo] : linhas)
        for (const Banco *b : bancos)
            for (const QString &codigo : itens(codigos)) {
                // The row is only viewed, which shows that the panels and the caption are set in
                // that state too, although nothing may be written to the row.
                const EstadoPagina e =
                    DecideModalidade(entrada(b->banco, codigo, EstadoLinha::Consulta, QString::fromLatin1(b->leiaute)));
                const QStringList paineis = itens(b->paineis);
                for (int c = 0; c < paineis.size(); ++c)
                    EXPECT_EQ(visivel(e, paineis[c].toLatin1().constData()), esperado(celulas[c]))
                        << b->banco << " " << s(codigo) << " " << s(paineis[c]);
                const QString nomeRotulo = QString::fromLatin1(b->rotulo);
                // A null caption means that the label must not be mentioned at all, as for "19" at
                // bank 356. An empty caption in the state would clear the label, so the test looks
                // for the key and not for an empty text.
                if (rotulo)
                    EXPECT_EQ(s(e.legendas.value(nomeRotulo)), rotulo) << b->banco << " " << s(codigo);
                else
                    EXPECT_FALSE(e.legendas.contains(nomeRotulo)) << b->banco << " " << s(codigo);
            }
}

TEST(DecisaoModalidade, TaxCodesSetTheBanksReferenceAndDocumentTypeControls)
{
    // Bank, code, then control=state for the Enabled flags and, after "|", the Visible ones.
    const std::tuple<int, const char *, const char *> casos[] = {
        {33, "16", "lblReferenciaTributoSantander=1 dbeReferenciaTributoSantander=1"},
        {33, "17", "lblReferenciaTributoSantander=0 dbeReferenciaTributoSantander=0"},
        {33, "18", "lblReferenciaTributoSantander=- dbeReferenciaTributoSantander=-"},
        {356, "16", "lblReferenciaTributo=1 dbeReferenciaTributo=1"},
        {356, "17", "lblReferenciaTributo=0 dbeReferenciaTributo=0"},
        {356, "22", "lblReferenciaTributo=- dbeReferenciaTributo=-"},
        {409, "05", "lblReferenciaTributoUnb=0 dbeReferenciaTributoUnb=0 | pnlTipoDocumentoTribUnb=0"},
        {409, "06", "lblReferenciaTributoUnb=1 dbeReferenciaTributoUnb=1 | pnlTipoDocumentoTribUnb=0"},
        {409, "07", "lblReferenciaTributoUnb=1 dbeReferenciaTributoUnb=1 | pnlTipoDocumentoTribUnb=1"},
        {409, "01", "lblReferenciaTributoUnb=- dbeReferenciaTributoUnb=- | pnlTipoDocumentoTribUnb=-"},
    };
    for (const auto &[banco, codigo, estados] : casos) {
        const EstadoPagina e = DecideModalidade(entrada(banco, QString::fromLatin1(codigo)));
        // Declared inside the loop, so each case starts with the Enabled flags again. The "|"
        // stands between blanks and therefore comes out of itens as an entry of its own, which
        // switches the rest of the case to the Visible flags.
        bool visibilidade = false;
        for (const QString &par : itens(estados)) {
            if (par == u"|") {
                visibilidade = true;
                continue;
            }
            const QStringList p = par.split(u'=');
            const QByteArray nome = p[0].toLatin1();
            // The "-" has to be caught before toInt, which gives 0 for text that is no number.
            // "Left as it is" would otherwise be tested as "disabled".
            const int valor = p[1] == u"-" ? -1 : p[1].toInt();
            EXPECT_EQ(visibilidade ? visivel(e, nome) : habilitado(e, nome), valor)
                << banco << " " << codigo << " " << nome.constData();
        }
    }
}

// Each purpose option with one code inside its set and one outside; the ninth options
// take the broad set.
TEST(DecisaoModalidade, PurposeOptionsAreEnabledExactlyForTheCodesOfTheirSet)
{
    // After the group and the option's index come the value the option stores, a code that enables
    // it and a code that disables it. At bank 341, option 0 of rgTipoServicoItau stores "10" and
    // is on for "05" and off for "06". For bank 1 the stored value is the empty text.
    const std::tuple<int, const char *, const char *, int, const char *, const char *, const char *> casos[] = {
        {341, "", "rgTipoServicoItau", 0, "10", "05", "06"},
        {341, "", "rgTipoServicoItau", 1, "15", "41", "05"},
        {341, "", "rgTipoServicoItau", 2, "20", "43", "16"},
        {341, "", "rgTipoServicoItau", 3, "22", "28", "01"},
        {341, "", "rgTipoServicoItau", 4, "30", "60", "05"},
        {341, "", "rgTipoServicoItau", 5, "40", "05", "06"},
        {341, "", "rgTipoServicoItau", 6, "50", "10", "05"},
        {341, "", "rgTipoServicoItau", 7, "60", "03", "43"},
        {341, "", "rgTipoServicoItau", 8, "80", "06", "16"},
        {341, "", "rgTipoServicoDupItau", 0, "20", "13", "19"},
        {341, "", "rgTipoServicoDupItau", 1, "98", "31", "28"},
        {341, "", "rgTipoServicoDupItau", 2, "22", "19", "30"},
        {237, "CNAB 240", "rgTipoServicoBradesco", 0, "01", "41", "43"},
        {237, "CNAB 240", "rgTipoServicoBradesco", 1, "02", "10", "05"},
        {237, "CNAB 240", "rgTipoServicoBradesco", 2, "03", "43", "04"},
        {237, "CNAB 240", "rgTipoServicoBradesco", 3, "04", "27", "28"},
        {237, "CNAB 240", "rgTipoServicoBradesco", 4, "05", "04", "05"},
        {237, "CNAB 240", "rgTipoServicoBradesco", 5, "06", "05", "04"},
        {237, "CNAB 240", "rgTipoServicoBradesco", 6, "07", "02", "30"},
        {237, "CNAB 240", "rgTipoServicoBradesco", 7, "08", "01", "31"},
        {237, "CNAB 240", "rgTipoServicoBradesco", 8, "09", "43", "04"},
        {237, "CNAB 240", "rgTipoServicoDupBradesco", 0, "20", "30", "13"},
        {237, "CNAB 240", "rgTipoServicoDupBradesco", 1, "98", "13", "19"},
        {237, "CNAB 240", "rgTipoServicoDupBradesco", 2, "22", "28", "31"},
        {1, "", "rgTipoServicoBB", 0, "", "01", "05"},
        {409, "", "rgCamaraCompensacaoUnb", 2, "8", "01", "02"},
    };
    for (const auto &[banco, leiaute, grupo, indice, valor, dentro, fora] : casos)
        for (const auto &[codigo, habilitada] : {std::pair{dentro, 1}, std::pair{fora, 0}}) {
            const EstadoPagina e = DecideModalidade(
                entrada(banco, QString::fromLatin1(codigo), EstadoLinha::Consulta, QString::fromLatin1(leiaute)));
            EXPECT_EQ(opcao(e, grupo, indice), habilitada) << grupo << " " << indice << " " << codigo;
            // The value is compared for whichever code is being tried, because an option keeps its
            // stored value when it is disabled. Had the option been missing, this loop would check
            // nothing, but the check just above would already have failed on -1.
            for (const OpcaoGrupo &o : e.opcoes) {
                if (o.grupo == QLatin1StringView(grupo) && o.indice == indice) {
                    EXPECT_EQ(s(o.valor), valor);
                }
            }
        }
}

TEST(DecisaoModalidade, OptionsAfterTheNinthAreNeverTouched)
{
    // Indices start at 0, so a limit below 9 covers the first nine options. The loop binds
    // directly to the opcoes member of the returned state, which keeps that temporary state alive
    // until the loop ends.
    for (const auto &[banco, leiaute] : {std::pair{341, ""}, std::pair{237, "CNAB 240"}})
        for (const OpcaoGrupo &o :
             DecideModalidade(entrada(banco, QStringLiteral("01"), EstadoLinha::Edicao, QString::fromLatin1(leiaute)))
                 .opcoes)
            EXPECT_LT(o.indice, 9) << s(o.grupo);
}

TEST(DecisaoModalidade, UnibancoServiceOptionsFollowTheCode)
{
    // Options 0-3 of rgTipoServicoUnb, 4-5, and "TED Especial" of the clearing group.
    const std::tuple<const char *, int, int, int> casos[] = {
        {"", 0, 1, 0}, {"01", 1, 0, 1}, {"02", 1, 0, 0}, {"04", 0, 1, 0}, {"03", 0, 0, 0}, {"30", 0, 0, 0},
    };
    // The options move in blocks: 0 to 3 together, then 4 and 5 together. A row with no code yet
    // behaves like "04", with only the second block on. For "03" and "30" the whole group is off,
    // and since 0 is expected and not -1, the state must switch it off explicitly.
    for (const auto &[codigo, primeiras, quintaESexta, tedEspecial] : casos) {
        const EstadoPagina e = DecideModalidade(entrada(409, QString::fromLatin1(codigo), EstadoLinha::Edicao));
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(opcao(e, "rgTipoServicoUnb", i), primeiras) << '"' << codigo << "\" " << i;
        EXPECT_EQ(opcao(e, "rgTipoServicoUnb", 4), quintaESexta) << '"' << codigo << '"';
        EXPECT_EQ(opcao(e, "rgTipoServicoUnb", 5), quintaESexta) << '"' << codigo << '"';
        EXPECT_EQ(opcao(e, "rgCamaraCompensacaoUnb", 2), tedEspecial) << '"' << codigo << '"';
    }
}

TEST(DecisaoModalidade, SantanderObservationPanelFollowsTheCodeChosen)
{
    EntradaDecisao e = entrada(33, QStringLiteral("01"));
    EXPECT_EQ(visivel(DecideModalidade(e), "pnlObservacao"), 1);
    for (const char *codigo : {"16", "35"}) {
        e.linha.insert(QStringLiteral("MODALIDADE_PAGAMENTO"), QString::fromLatin1(codigo));
        // The panel is marked as showing now, left over from code "01". Both codes must hide it
        // explicitly, because a state that merely did not mention it would leave it on the screen.
        e.visiveisAgora.insert(QStringLiteral("pnlObservacao"), true);
        EXPECT_EQ(visivel(DecideModalidade(e), "pnlObservacao"), 0) << codigo;
    }
    // Every other bank hides it.
    for (const int banco : {1, 341, 237, 41, 399})
        EXPECT_EQ(visivel(DecideModalidade(entrada(banco, QStringLiteral("01"))), "pnlObservacao"), 0) << banco;
}

TEST(DecisaoModalidade, BancoDoBrasilBillsKeepThePurposeOfAnFgtsPayment)
{
    EntradaDecisao e = entrada(1, QStringLiteral("11"), EstadoLinha::Edicao, {}, 1);
    // "20" is not the default that bills get, so a default written over it would show. The check
    // reads the row after the writes, and so asks only that the purpose survives.
    e.linha.insert(QStringLiteral("FINALIDADE_DOC"), QStringLiteral("20"));
    const EstadoPagina comFgts = DecideModalidade(e);
    EXPECT_EQ(linhaDepois(e, comFgts).value(QStringLiteral("FINALIDADE_DOC")), QVariant(QStringLiteral("20")));
    EXPECT_EQ(subPagina(comFgts, QStringLiteral("TabTributoBB"))->visibilidade, Visibilidade::Mostra);
    EXPECT_EQ(visivel(comFgts, "pnlFGTSBB"), 1);

    // The same row without the FGTS mark now loses its "20" to the default "98", and the tax tab
    // goes back to hidden. The credit tab is hidden as well, since a bill leaves only the bills
    // tab.
    e.linha.insert(QStringLiteral("PAGAMENTO_FGTS"), 0.0);
    const EstadoPagina semFgts = DecideModalidade(e);
    EXPECT_EQ(linhaDepois(e, semFgts).value(QStringLiteral("FINALIDADE_DOC")), QVariant(QStringLiteral("98")));
    EXPECT_EQ(subPagina(semFgts, QStringLiteral("TabTributoBB"))->visibilidade, Visibilidade::Esconde);
    EXPECT_EQ(subPagina(semFgts, QStringLiteral("TabCreditoCCBB"))->visibilidade, Visibilidade::Esconde);
}

// The favoured-party defaults: each step set up so that it fires, then tried on a new row,
// a row in edit and a row only viewed.
TEST(DecisaoModalidade, FavouredStepsWriteOnlyInTheStatesTheyAllow)
{
    struct Passo {
        // Label for the failure message; it has no part in the test itself.
        const char *nome;
        // Changes the basic input so that the step has something to do. It may change the bank and
        // the code as well, but the row state set before it must stay as it is.
        std::function<void(EntradaDecisao &)> prepara;
        const char *campo;
        QVariant valor;
        // One character for insert, edit and view, in the order of the estados array below. '1'
        // expects the value in the previous field, '0' expects the column unchanged.
        const char *quando; // insert, edit, view
    };
    // The three payer steps share this input, as name, person type and document all come from the
    // local company. Without it there would be nothing to copy.
    const auto empresa = [](EntradaDecisao &e) {
        e.empresaLocal = EmpresaLocal{QStringLiteral("99888777000166"), QStringLiteral("EMPRESA PAGADORA SA"),
                                      QStringLiteral("J")};
    };
    const Passo passos[] = {
        {"1 name", [](EntradaDecisao &) {}, "RAZAO_SOCIAL_FAVORECIDO", QStringLiteral("FORNECEDOR EXEMPLO LTDA"),
         "100"},
        {"2 drawer",
         [](EntradaDecisao &e) {
             e.linha.insert(QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral("30"));
             // The favoured name is already in the row and differs from the supplier's. The
             // drawer's name must therefore come from the row, not from the title.
             e.linha.insert(QStringLiteral("RAZAO_SOCIAL_FAVORECIDO"), QStringLiteral("FAVORECIDO GRAVADO"));
         },
         "RAZAO_SOCIAL_SACADOR", QStringLiteral("FAVORECIDO GRAVADO"), "110"},
        {"2 payer", empresa, "RAZAO_SOCIAL_PAGADOR", QStringLiteral("EMPRESA PAGADORA SA"), "110"},
        {"2 payer type", empresa, "TIPO_PESSOA_PAGADOR", QStringLiteral("J"), "110"},
        {"2 payer document", empresa, "CNPJ_CPF_PAGADOR", QStringLiteral("99888777000166"), "110"},
        {"3 document", [](EntradaDecisao &e) { e.linha.insert(QStringLiteral("CODIGO_BANCO_MODALIDADE"), 1.0); },
         "CNPJ_CPF_FAVORECIDO", QStringLiteral("11222333000181"), "100"},
        {"4 drawer document",
         [](EntradaDecisao &e) {
             e.linha.insert(QStringLiteral("TIPO_PESSOA_FAVORECIDO"), QStringLiteral("F"));
             e.linha.insert(QStringLiteral("CNPJ_CPF_FAVORECIDO"), QStringLiteral("52998224725"));
         },
         "CNPJ_CPF_SACADOR", QStringLiteral("52998224725"), "110"},
        {"5 payee", [](EntradaDecisao &e) { e.titulo = tituloComFavorecido(); }, "CONTA_CORRENTE_FORNECEDOR",
         QStringLiteral("98765"), "100"},
        {"6 hidden name",
         [](EntradaDecisao &e) {
             e.linha.insert(QStringLiteral("CODIGO_BANCO_MODALIDADE"), 1.0);
             // At bank 1 code "16" hides both favoured panels, which is what empties the name here
             // and the document in the next step. The column is filled first, so that becoming
             // empty is a visible change.
             e.linha.insert(QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral("16"));
             e.linha.insert(QStringLiteral("RAZAO_SOCIAL_FAVORECIDO"), QStringLiteral("FAVORECIDO GRAVADO"));
         },
         "RAZAO_SOCIAL_FAVORECIDO", QStringLiteral(""), "100"},
        {"7 hidden document",
         [](EntradaDecisao &e) {
             e.linha.insert(QStringLiteral("CODIGO_BANCO_MODALIDADE"), 1.0);
             e.linha.insert(QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral("16"));
             e.linha.insert(QStringLiteral("CNPJ_CPF_FAVORECIDO"), QStringLiteral("52998224725"));
         },
         "CNPJ_CPF_FAVORECIDO", QStringLiteral(""), "100"},
    };
    const EstadoLinha estados[] = {EstadoLinha::Insercao, EstadoLinha::Edicao, EstadoLinha::Consulta};
    for (const Passo &p : passos)
        for (int i = 0; i < 3; ++i) {
            // Bank 341 with "01" is the common starting point. A new row of it fills the favoured
            // name unaided, so the first step needs no preparation.
            EntradaDecisao e = entrada(341, QStringLiteral("01"), estados[i]);
            p.prepara(e);
            const EstadoPagina estado = DecideModalidade(e);
            // Taken after prepara, so "unchanged" is measured against the prepared row. Both
            // values are read from the row and not from the list of writes, because an earlier
            // step may write the same column and only the final value counts.
            const QVariant antes = e.linha.value(QString::fromLatin1(p.campo));
            const QVariant depois = linhaDepois(e, estado).value(QString::fromLatin1(p.campo));
            if (p.quando[i] == '1')
                EXPECT_EQ(depois, p.valor) << p.nome << " state " << i;
            else
                EXPECT_EQ(depois, antes) << p.nome << " state " << i;
        }
}

TEST(DecisaoModalidade, TheItauCompanyIsAskedForOnlyWhileTheItauFavouredPanelIsVisible)
{
    // Code "45" leaves the favoured panel as it is, and the input says nothing about its
    // visibility. The first check shows that a panel not mentioned counts as visible.
    EntradaDecisao e = entrada(341, QStringLiteral("45"), EstadoLinha::Edicao);
    EXPECT_TRUE(DecideModalidade(e).consultaEmpresaLocal);
    e.visiveisAgora.insert(QStringLiteral("pnlFavorecidoItau"), false);
    const EstadoPagina estado = DecideModalidade(e);
    EXPECT_FALSE(estado.consultaEmpresaLocal);
    EXPECT_FALSE(escrito(estado, "RAZAO_SOCIAL_SACADOR"));
    // The credit codes show the panel again.
    e.linha.insert(QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral("01"));
    // The panel is still marked as hidden in the input, but "01" shows it in this very run. The
    // visibility after the decision is the one that counts, not the one it started from.
    EXPECT_TRUE(DecideModalidade(e).consultaEmpresaLocal);
}

TEST(DecisaoModalidade, APayeeAccountOfAPersonGivesThePayeeItsOwnPersonType)
{
    // The payee account's type wins over the supplier's in both directions. Where the account has
    // none, the supplier's type is used, so "J" with "" gives "J".
    const std::tuple<const char *, const char *, const char *> casos[] = {
        // Supplier's type, payee account's type, the type the row gets.
        {"J", "F", "F"},
        {"F", "J", "J"},
        {"J", "", "J"},
    };
    for (const auto &[fornecedor, conta, tipo] : casos) {
        EntradaDecisao e = entrada(341, QStringLiteral("01"));
        e.titulo = tituloComFavorecido();
        e.titulo.TIPO_PESSOA_FORNECEDOR = QString::fromLatin1(fornecedor);
        e.titulo.TIPO_PESSOA_FAVORECIDO_CCE = QString::fromLatin1(conta);
        const ValoresLinha linha = linhaDepois(e, DecideModalidade(e));
        EXPECT_EQ(linha.value(QStringLiteral("TIPO_PESSOA_FAVORECIDO")), QVariant(QString::fromLatin1(tipo)))
            << fornecedor << " " << conta;
        // The document is the payee's in each case, even where the person type came from the
        // supplier.
        EXPECT_EQ(linha.value(QStringLiteral("CNPJ_CPF_FAVORECIDO")), QVariant(QStringLiteral("52998224725")));
    }
}

TEST(DecisaoModalidade, ANewRowOfAPayeeTitleTakesThePayeeWhateverTheBank)
{
    // Banks with a rule, banks that leave their page to routines (41 and 748) and banks without a
    // rule (399 and 104) are mixed on purpose, since the payee must not depend on the bank. Each
    // code is one that keeps the favoured party; a code that hides it would empty some of these
    // columns on a new row.
    const std::tuple<int, const char *, const char *> casos[] = {
        {1, "", "01"}, {33, "", "03"}, {341, "", "01"}, {356, "", "03"}, {409, "", "01"}, {237, "CNAB 500", "01"},
        {237, "CNAB 240", "01"}, {745, "", "071"}, {399, "", "01"}, {41, "", "01"}, {748, "", "01"}, {104, "", "01"},
    };
    for (const auto &[banco, leiaute, codigo] : casos) {
        EntradaDecisao e =
            entrada(banco, QString::fromLatin1(codigo), EstadoLinha::Insercao, QString::fromLatin1(leiaute));
        e.titulo = tituloComFavorecido();
        const ValoresLinha linha = linhaDepois(e, DecideModalidade(e));
        // The payee fills the three favoured columns and also the bank, branch and account columns
        // named after the supplier. Dropping one of them would leave the row with the person of
        // one party and the account of the other.
        const std::pair<const char *, QVariant> esperados[] = {
            {"RAZAO_SOCIAL_FAVORECIDO", QStringLiteral("MARIA DA SILVA")},
            {"TIPO_PESSOA_FAVORECIDO", QStringLiteral("F")},
            {"CNPJ_CPF_FAVORECIDO", QStringLiteral("52998224725")},
            {"CODIGO_BANCO_FORNECEDOR", 341},
            {"CODIGO_AGENCIA_FORNECEDOR", QStringLiteral("1234")},
            {"DIGITO_AGENCIA_FORNECEDOR", QStringLiteral("5")},
            {"CONTA_CORRENTE_FORNECEDOR", QStringLiteral("98765")},
            {"DIGITO_CONTA_FORNECEDOR", QStringLiteral("0")},
        };
        for (const auto &[campo, valor] : esperados)
            EXPECT_EQ(linha.value(QString::fromLatin1(campo)), valor) << banco << " " << leiaute << " " << campo;
    }
}

TEST(DecisaoModalidade, AFavouredPartyTheBankHidesIsEmptiedOnANewRow)
{
    // Bank, code, layout, then whether the name and the document are emptied.
    const std::tuple<int, const char *, const char *, bool, bool> casos[] = {
        {1, "16", "", true, true},     {1, "11", "", false, true},    {1, "01", "", false, false},
        {33, "25", "", true, true},    {33, "11", "", false, false},  {341, "16", "", false, true},
        {356, "16", "", true, true},   {409, "05", "", false, true},  {237, "16", "CNAB 240", true, true},
        {237, "01", "CNAB 240", false, false}, {237, "30", "CNAB 500", false, false}, {399, "01", "", false, false},
        {41, "16", "", true, true},    {41, "01", "", false, false},  {637, "20", "", true, true},
        {637, "45", "", false, false}, {756, "17", "", true, true},   {422, "CC", "", false, false},
        {748, "16", "", false, false}, {104, "16", "", false, false},
    };
    // The name and the document are judged apart because their panels can differ. At bank 1, "16"
    // empties both, "11" keeps the name and empties the document, and "01" keeps both.
    for (const auto &[banco, codigo, leiaute, nome, documento] : casos) {
        EntradaDecisao e =
            entrada(banco, QString::fromLatin1(codigo), EstadoLinha::Insercao, QString::fromLatin1(leiaute));
        // The three columns are filled beforehand, so an empty value at the end can only come from
        // a write of the decision.
        e.linha.insert(QStringLiteral("RAZAO_SOCIAL_FAVORECIDO"), QStringLiteral("FAVORECIDO GRAVADO"));
        e.linha.insert(QStringLiteral("TIPO_PESSOA_FAVORECIDO"), QStringLiteral("J"));
        e.linha.insert(QStringLiteral("CNPJ_CPF_FAVORECIDO"), QStringLiteral("11222333000181"));
        const ValoresLinha linha = linhaDepois(e, DecideModalidade(e));
        EXPECT_EQ(linha.value(QStringLiteral("RAZAO_SOCIAL_FAVORECIDO")).toString().isEmpty(), nome)
            << banco << " " << codigo;
        EXPECT_EQ(linha.value(QStringLiteral("CNPJ_CPF_FAVORECIDO")).toString().isEmpty(), documento)
            << banco << " " << codigo;
        // The person type has no flag of its own in the table: it must be emptied together with
        // the document and kept together with it.
        EXPECT_EQ(linha.value(QStringLiteral("TIPO_PESSOA_FAVORECIDO")).toString().isEmpty(), documento)
            << banco << " " << codigo;
    }
}

namespace {

// Every code of every bank's lists, and one code no list has.
QStringList codigosDaVarredura(const test::ListaModalidades &l)
{
    // The extra code takes each bank through its path for unknown codes as well, so the sweeps
    // below are not limited to codes with a row.
    return itens(l.codigos) << QStringLiteral("98");
}

// The screen after a state: the sub-pages and flags it decided, on top of what it had.
QHash<QString, bool> visiveisDepois(const EntradaDecisao &e, const EstadoPagina &estado)
{
    QHash<QString, bool> visiveis = e.visiveisAgora;
    // Tabs marked Mantem are skipped, so their earlier visibility, or the lack of one, carries
    // over. The flags are applied after the tabs, and a name present in both would end with the
    // flag's value.
    for (const SubPagina &p : estado.subPaginas)
        if (p.visibilidade != Visibilidade::Mantem)
            visiveis.insert(p.nome, p.visibilidade == Visibilidade::Mostra);
    for (auto it = estado.visiveis.constBegin(); it != estado.visiveis.constEnd(); ++it)
        visiveis.insert(it.key(), it.value());
    return visiveis;
}

} // namespace

// One run's result becomes the next run's input, for each listed bank and code, on new and edited
// rows, with and without a payee. A rule that reads a column or a visibility it also changes would
// give another answer the second time and fail here.
TEST(DecisaoModalidade, RunningTheDecisionTwiceGivesTheSameScreenAndRow)
{
    for (const test::ListaModalidades &v : test::listasModalidades)
        for (const QString &codigo : codigosDaVarredura(v))
            for (const EstadoLinha estado : {EstadoLinha::Insercao, EstadoLinha::Edicao})
                for (const bool favorecido : {false, true}) {
                    EntradaDecisao e = entrada(v.banco, codigo, estado, QString::fromLatin1(v.leiaute));
                    if (favorecido)
                        e.titulo = tituloComFavorecido();
                    const EstadoPagina primeiro = DecideModalidade(e);
                    // Both updates use the first state: the row gets its writes and the screen its
                    // tabs and flags. Carrying over only one of them would give the second run a
                    // situation that the first one never produces.
                    e.linha = linhaDepois(e, primeiro);
                    e.visiveisAgora = visiveisDepois(e, primeiro);
                    const EstadoPagina segundo = DecideModalidade(e);
                    // The second run may write again, provided it writes the values already there.
                    // That is why the rows are compared and not the lists of writes.
                    EXPECT_EQ(linhaDepois(e, segundo), e.linha) << v.banco << " " << s(codigo);
                    EstadoPagina semEscritas = segundo;
                    // The second list of writes can be shorter, because defaults already filled in
                    // need no writing. It is replaced by the first one so that the comparison
                    // covers the rest of the state: rule, tabs, selections, flags, captions,
                    // options and calls.
                    semEscritas.escritas = primeiro.escritas;
                    EXPECT_TRUE(semEscritas == primeiro) << v.banco << " " << s(codigo);
                }
}

TEST(DecisaoModalidade, ARowOnlyViewedGetsNoWrite)
{
    for (const test::ListaModalidades &v : test::listasModalidades)
        for (const QString &codigo : codigosDaVarredura(v))
            for (const int fgts : {0, 1}) {
                EntradaDecisao e =
                    entrada(v.banco, codigo, EstadoLinha::Consulta, QString::fromLatin1(v.leiaute), fgts);
                e.titulo = tituloComFavorecido();
                // With a payee title and a local company, the favoured, drawer and payer steps all
                // have values to write. An empty list of writes then shows that the view state
                // alone holds them back, and not a lack of data.
                e.empresaLocal = EmpresaLocal{QStringLiteral("1"), QStringLiteral("EMPRESA"), QStringLiteral("J")};
                EXPECT_TRUE(DecideModalidade(e).escritas.empty()) << v.banco << " " << s(codigo);
            }
}

// Which controls of the detail may be used, by the record's state, the approval and
// the origin of the title: new, pending, approved, payroll, advance, contract, invoice,
// tax and paid titles.

#include "tests/payables/detalhe_fixture.h"

#include "tests/platform/vcl/screen_fixture.h"

#include "platform/db/field.h"
#include "platform/vcl/db_controls.h"

#include <QAction>

using namespace quira::payables;
using quira::test::Titulo;

namespace {

// Opens the detail once for each row of a table and compares which controls are enabled, with an
// extra check where names are not enough. For each row, confere prepares the title, opens it in
// the way the row asks and runs the checks while the form is showing. The rows share one fixture
// and one database and run in order, so what a row changes is seen by those after it. One row
// resets the parameter it changed, and another depends on following the tax title.
enum class Abertura { Novo, Altera, AlteraSemLista };

// habilitados and desabilitados hold object names; a control in neither list is not checked.
// prepara and the extra confere may be null, and chave has no effect when a new title is opened.
struct Estado {
    const char *nome;
    std::function<void(quira::test::DetalheFixture &)> prepara;
    Abertura abertura;
    int chave;
    std::vector<const char *> habilitados, desabilitados;
    std::function<void(TF_Titulo_Pagar_Detalhe &)> confere = nullptr;
};

class Estados : public quira::test::DetalheFixture {
protected:
    bool visivel(QWidget *aba) { return d.PageControl1->isTabVisible(d.PageControl1->indexOf(aba)); }
    void confere(const Estado &e)
    {
        // Boxes of the previous state are dropped, since all states run in the same test.
        answerer.clear();
        if (e.prepara)
            e.prepara(*this);
        auto checa = [&](Detalhe &) {
            // Each name must be the object name of a widget inside the detail, because the result
            // of the search is used directly.
            for (const char *nome : e.habilitados)
                EXPECT_TRUE(d.findChild<QWidget *>(nome)->isEnabled()) << e.nome << ": " << nome;
            for (const char *nome : e.desabilitados)
                EXPECT_FALSE(d.findChild<QWidget *>(nome)->isEnabled()) << e.nome << ": " << nome;
            if (e.confere)
                e.confere(d);
        };
        switch (e.abertura) {
        case Abertura::Novo: novo(checa); break;
        case Abertura::Altera: abre(e.chave, checa); break;
        // Alters the same record with the list hidden, calling the button's handler directly. The
        // identity fields that are locked when altering from the visible list stay usable this
        // way.
        case Abertura::AlteraSemLista:
            mostraLista();
            // The cursor must stand on the title before the handler runs, as that is the record it
            // opens. A failed ASSERT leaves confere, and the remaining states still run.
            ASSERT_TRUE(lista.Q_TituloPagar.Locate("SEQUENCIAL_TITULO_PAGAR", e.chave)) << e.nome;
            lista.hide();
            enquantoMostra([this] { lista.B_AlteraClick(nullptr); }, checa);
            break;
        }
    }
};

} // namespace

TEST_F(Estados, EachStateApprovalAndOriginLeavesItsControls)
{
    const std::vector<const char *> identidade = {"DBEdit20", "b_Empresa", "DBEdit15", "B_Especie", "DBEdit1",
                                                  "DBEdit2",  "b_Fornecedor", "DBDateEdit2", "DBDateEdit3", "DBEdit4",
                                                  "b_indice", "DBEdit7",  "DBEdit11", "RG_Origem"};
    const std::vector<const char *> encargos = {"dbMultaPerc", "dbMoraPerc", "DBEdit12", "DBEdit8", "DBEdit9",
                                                "DBEdit16", "DBEdit10", "DBEdit14", "dbEdtTaxaBoleto"};
    // Takes the first list by value, so identidade and encargos stay unchanged for the other rows.
    auto mais = [](std::vector<const char *> a, std::initializer_list<const char *> b) {
        a.insert(a.end(), b);
        return a;
    };
    // The starting point for all rows: approved titles cannot be altered, while the employee may
    // change the distribution. The row "approved of origin D, locked" needs both.
    exec("UPDATE QUIRA_FIN.PARAMETROS SET ALTERA_TITULO_PAGAR = 0");
    exec("UPDATE QUIRA_RH.FUNCIONARIO SET ALTERAR_DISTRIBUICAO = 1");
    const Estado estados[] = {
        {"new", nullptr, Abertura::Novo, 0,
         {"RG_Origem", "DBEdit20", "b_Empresa", "DBEdit15", "B_Especie", "DBEdit1", "DBDateEdit2", "DBDateEdit3",
          "DBEdit4", "b_indice", "DBEdit7", "DBEdit2", "b_Fornecedor", "B_Novo", "b_parcela", "dbMultaPerc"},
         {"DBDateEdit1"},
         [&](Detalhe &det) {
             EXPECT_TRUE(det.B_Novo->isVisible());
             // A new title cannot be given origin A by hand.
             EXPECT_FALSE(det.RG_Origem->button(det.posicaoOrigem("A"))->isEnabled());
             EXPECT_FALSE(visivel(det.TabSheet6));
         }},
        {"pending, altered from the list", [](auto &f) { f.adiciona({1, +5}); }, Abertura::Altera, 1,
         mais(encargos, {"DBEdit13", "B_Local", "B_Novo"}), mais(identidade, {"AdrockDBCalcEdit4", "DBDateEdit4"}),
         [&](Detalhe &det) { EXPECT_FALSE(visivel(det.TabSheet6)); }},
        {"approved of origin D, locked",
         [](auto &f) {
             // The title is added first and its situation changed afterwards, because the change
             // needs an existing row.
             f.adiciona({2, +5});
             f.situacao(2, "A");
         },
         Abertura::Altera, 2, {"DBEdit20", "b_parcela", "b_adiciona", "b_modifica", "b_exclui"},
         mais(encargos, {"DBEdit13", "B_Local", "DBEdit15", "DBEdit2", "DBEdit7", "DBEdit1", "AdrockDBCalcEdit4",
                         "DBComboBox1", "DBDateEdit4", "DBDateEdit2", "DBDateEdit3", "B_Novo"}),
         [&](Detalhe &det) {
             // The record was not put in edit, yet the distribution buttons are enabled, since
             // altera_distribuicao is decided apart from the record's state.
             EXPECT_EQ(lista.Q_TituloPagar.State(), db::dsBrowse);
             EXPECT_TRUE(visivel(det.TabSheet6));
             EXPECT_TRUE(det.altera_distribuicao);
             EXPECT_TRUE(det.edmObservacao->linkReadOnly());
             EXPECT_TRUE(det.RG_Origem->linkReadOnly());
             EXPECT_FALSE(det.Novo1->isEnabled());
         }},
        {"approved of origin P, altered",
         [](auto &f) {
             // Has to be set before the title is opened. With it the approved title goes into
             // edit, unlike the approved one of the row before.
             f.exec("UPDATE QUIRA_FIN.PARAMETROS SET ALTERA_TITULO_PAGAR = 1");
             f.adiciona({3, +5, {}, "P"});
             f.situacao(3, "A");
         },
         Abertura::Altera, 3, mais(encargos, {"DBEdit13"}), identidade,
         [&](Detalhe &det) {
             EXPECT_EQ(lista.Q_TituloPagar.State(), db::dsEdit);
             EXPECT_FALSE(visivel(det.TabSheet6));
             // Put back here because the rows have no clean-up step of their own; the later rows
             // expect the 0 set at the start.
             exec("UPDATE QUIRA_FIN.PARAMETROS SET ALTERA_TITULO_PAGAR = 0");
         }},
        {"payroll", [](auto &f) { f.adiciona({4, +5, {}, "L"}); }, Abertura::Altera, 4, {"edmObservacaoPagEletronico"},
         mais(mais(identidade, {"DBEdit13", "DBEdit18", "dbdtDocumento", "B_Local", "B_Contrato", "b_Matricula",
                                "b_Banco", "DBDateEdit1", "DBDateEdit4", "edmObservacao", "DBComboBox1",
                                "AdrockDBCalcEdit4"}),
              {"dbMultaPerc", "dbMoraPerc", "DBEdit12", "DBEdit8", "DBEdit9", "DBEdit14", "DBEdit16", "DBEdit10",
               "dbEdtTaxaBoleto"}),
         [&](Detalhe &det) { EXPECT_FALSE(det.edmObservacaoPagEletronico->linkReadOnly()); }},
        {"advance", [](auto &f) { f.adiciona({5, +5, {}, "A"}); }, Abertura::Altera, 5, {"dbMultaPerc"},
         {"RG_Origem", "DBEdit2", "b_Fornecedor", "b_parcela"}},
        {"contract", [](auto &f) { f.adiciona({6, +5, {}, "T"}); }, Abertura::Altera, 6, {"B_Grava", "b_parcela"},
         {"B_Novo"},
         [&](Detalhe &det) {
             // Hiding the button is not enough: the action must also be invisible, disabled and
             // without its shortcut, so that the command cannot be reached by menu or key.
             EXPECT_FALSE(det.B_Novo->isVisible());
             EXPECT_FALSE(det.Novo1->isVisible());
             EXPECT_FALSE(det.Novo1->isEnabled());
             EXPECT_TRUE(det.Novo1->shortcut().isEmpty());
             // The bar packs from "Grava": exit, the divider and the instalments follow.
             settle();
             // Read after settle, so the bar has had time to close the gap of the hidden button.
             // Just the order is compared, not exact positions.
             const int grava = det.B_Grava->x(), sair = det.B_Sair->x(), divisor = det.ToolButton1->x(),
                       parcela = det.b_parcela->x();
             EXPECT_LT(grava, sair);
             EXPECT_LT(sair, divisor);
             EXPECT_LT(divisor, parcela);
             EXPECT_TRUE(visivel(det.TabSheet6));
         }},
        {"invoice, locked",
         [](auto &f) {
             f.adiciona({7, +5, {}, "M"});
             f.situacao(7, "V");
         },
         Abertura::Altera, 7, {}, {"DBEdit20", "b_Empresa", "DBEdit2", "b_Fornecedor"}},
        {"tax title",
         [](auto &f) {
             // An ordinary pending title becomes a tax title through SEQUENCIAL_TRIBUTACAO_ENTRADA
             // alone.
             f.adiciona({8, +5});
             f.exec("UPDATE QUIRA_FIN.TITULO_PAGAR SET SEQUENCIAL_TRIBUTACAO_ENTRADA = 77 WHERE SEQUENCIAL_TITULO_PAGAR = 8");
         },
         Abertura::Altera, 8,
         {"b_modifica", "SpeedButton2", "SpeedButton3", "edmObservacao", "edmObservacaoPagEletronico", "TabSheet5",
          "b_add_ocorrencia", "b_del_ocorrencia"},
         {"b_adiciona", "b_exclui", "b_parcela", "B_Especie", "b_Banco", "DBDateEdit1", "DBGrid1"},
         [&](Detalhe &det) {
             // These editors are frozen by being read-only, so checking whether they are enabled
             // would not show it.
             for (vcl::TDBEdit *e : {det.DBEdit14, det.dbMultaPerc, det.DBEdit10})
                 EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();
         }},
        // the next title finds what the tax title froze as it was
        {"after a tax title", [](auto &f) { f.adiciona({9, +5}); }, Abertura::Altera, 9,
         {"dbMultaPerc", "b_adiciona", "b_Banco", "DBGrid1"}, {},
         [&](Detalhe &det) {
             // Undoing the freeze must restore each editor's earlier setting, not make them all
             // writable: DBEdit14 can be typed in again, while the supplier's name was read-only
             // before and remains so.
             EXPECT_FALSE(det.DBEdit14->isReadOnly());
             EXPECT_TRUE(det.RazaoSocialFornecedor->isReadOnly());
         }},
        {"with payments, the currency stays",
         [](auto &f) {
             // The payment is the one difference from the next row, which opens a like title in
             // the same way. It locks DBEdit4 and b_indice and leaves DBEdit7 enabled.
             f.adiciona({10, +5});
             f.exec("INSERT INTO QUIRA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR,"
                    " DATA_PAGAMENTO, VALOR) VALUES (1, 10, SYSDATE, 30)");
         },
         Abertura::AlteraSemLista, 10, {"DBEdit7", "DBEdit1"}, {"DBEdit4", "b_indice"}},
        {"without payments, it may change", [](auto &f) { f.adiciona({11, +5}); }, Abertura::AlteraSemLista, 11,
         {"DBEdit4", "b_indice", "DBEdit7"}, {}},
    };
    // The order of the table matters, so a new row belongs where it does not separate the tax
    // title from the one that checks its after-effects.
    for (const Estado &e : estados)
        confere(e);
}

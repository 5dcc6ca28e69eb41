// The GPS payment code of the tax sub-pages, Unibanco's GPS list, the Citibank branch,
// and the small defaults and key rules of the bank pages.

#include "tests/modality/modalidade_fixture.h"

#include "platform/vcl/db_controls.h"
#include "src/modality/titulo_pagar_detalhe_modalidade.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

using namespace quira::modality;
using namespace quira::modality::test;

namespace {

// The test compares the whole message, so the carriage return inside it counts too.
const QString kCodigoNaoLocalizado = QStringLiteral("Atenção! \rCódigo de Pagamento não localizado!");

class Tributos : public ModalidadeFixture {
protected:
    // A stored row of the paying bank holding the GPS code 2100 (key 1).
    int linhaGps(int banco)
    {
        // The row starts with a key already set, so an empty key after typing shows that it was
        // cleared and not merely never filled.
        return guardaLinha(kTituloFornecedor, {{"CODIGO_BANCO_MODALIDADE", banco},
                                               {"MODALIDADE_PAGAMENTO", "17"},
                                               {"ID_PARAMETRO_PAGAMENTO_INSS", 1},
                                               {"VALOR", 123.45}});
    }
};

} // namespace

// Every code is tried on the pages of three banks. The row holds the key and not the typed code:
// typing 1007 must leave 2 in ID_PARAMETRO_PAGAMENTO_INSS, together with the description that
// belongs to it.
TEST_F(Tributos, TheGpsCodeBecomesItsKeyAndAnUnknownOneLeavesNone)
{
    struct Pagina {
        int banco;
        const char *aba, *edit;
    };
    const Pagina paginas[] = {{41, "tabBanrisulTributo", "edtBanrisulTributoCodPagamento"},
                              {341, "TabTributoItau", "dbtCodigoPagamentoItau"},
                              {399, "TabSheet1", "DBEdit11"}};
    // A null id or descricao means that the field must end up null.
    struct Caso {
        const char *codigo;
        QVariant id;
        QVariant descricao;
        bool mensagem;
    };
    // 9999 must clear both the key and the description and raise the message. 0 is no unknown
    // code: it ends at key 1, the one the row was stored with, and without a message.
    const Caso casos[] = {
        {"1007", 2, "Contribuinte Individual - Recolhimento Mensal - NIT/PIS/PASEP", false},
        {"9999", QVariant(), QVariant(), true},
        {"0", 1, "Empresas em Geral CNPJ", false},
    };
    for (const Pagina &p : paginas)
        for (const Caso &c : casos) {
            // Each case gets its own stored row, so that it starts from 2100 and not from what the
            // case before it left.
            const int id = linhaGps(p.banco);
            naLinha(kTituloFornecedor, id, [&](Tela &t) {
                mostraAba(p.aba);
                EXPECT_EQ(t.controle<vcl::TDBEdit>(p.edit)->text(), "2100") << p.edit;
                digita(t.controle(p.edit), c.codigo);
                // The row is read only after Tab has taken the focus out of the edit, as leaving
                // it is what settles the code.
                tab();
                const std::string caso = std::string(p.edit) + " " + c.codigo;
                EXPECT_EQ(campo("ID_PARAMETRO_PAGAMENTO_INSS").toInt(), c.id.toInt()) << caso;
                // A null value also converts to 0, so the comparison of numbers alone would not
                // tell an empty key from a stored 0.
                EXPECT_EQ(campo("ID_PARAMETRO_PAGAMENTO_INSS").isNull(), c.id.isNull()) << caso;
                EXPECT_EQ(campo("DESCRICAO_PARAMETRO_PAG_INSS").toString(), c.descricao.toString()) << caso;
                // Stops the case here when the count is wrong, so that last() below is not asked
                // for a message that never came.
                ASSERT_EQ(answerer.count(), c.mensagem ? 1 : 0) << caso;
                if (c.mensagem) {
                    EXPECT_EQ(answerer.last().text, kCodigoNaoLocalizado);
                }
                // The count is taken per case: without this the message of 9999 would still be
                // there when 0 expects none.
                answerer.clear();
            });
        }
}

// Two searches on the same page must each write their own field. The first puts 2631 in
// CODIGO_RECEITA_TRIBUTO, and only the second fills TIPO_DOCUMENTO.
TEST_F(Tributos, UnibancosSearchListsTheGpsCodesAndWritesOnlyTheCode)
{
    naNovaLinha(kTituloFornecedor, [&](Tela &t) {
        digita(t.DBEdit2, "409");
        tab();
        mostraAba("TabTributoUnb");
        QStringList codigos;
        // The choice is prepared before the click that opens the search, and codigos is read only
        // once the search is over.
        escolheNaPesquisa("Código", 2631, &codigos);
        t.controle<QAbstractButton>("psqCodPagGPSUnb")->click();
        settle();
        EXPECT_EQ(codigos.size(), 74);
        EXPECT_EQ(campo("CODIGO_RECEITA_TRIBUTO").toString(), "2631");
        // This must stand before the second search, which fills the same field with 3.
        EXPECT_TRUE(campo("TIPO_DOCUMENTO").isNull());
        escolheNaPesquisa("Código", 2631);
        t.controle<QAbstractButton>("psqTipoDocUnb")->click();
        settle();
        EXPECT_EQ(campo("TIPO_DOCUMENTO").toString(), "3");
    });
}

TEST_F(Tributos, TheCitibankBranchShowsItsNameAsTheListWritesIt)
{
    naNovaLinha(kTituloFornecedor, [&](Tela &t) {
        digita(t.DBEdit2, "745");
        tab();
        auto *nome = t.controle<QLabel>("lblFilialCitiBank");
        // 010 comes first so that 999 and the empty code have a name to clear: each of them must
        // leave the label blank.
        const std::pair<const char *, const char *> casos[] = {{"010", "CURITUBA"}, {"999", ""}, {"", ""}};
        for (const auto &[codigo, filial] : casos) {
            digita(t.controle("dbeFilialCitiBank"), codigo);
            tab();
            EXPECT_EQ(nome->text(), filial) << codigo;
        }
    });
}

TEST_F(Tributos, TheLaunchListsOfBradescoAndHsbcTakeNoKeysButTab)
{
    // The layout of bank 237 is set before the loop opens its page; 399 needs no such step here.
    db.exec("UPDATE QUIRA_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 500' WHERE CODIGO_BANCO = 237");
    const std::pair<const char *, const char *> listas[] = {{"237", "DBComboBox1"}, {"399", "DBComboBox2"}};
    for (const auto &[banco, nome] : listas)
        naNovaLinha(kTituloFornecedor, [&](Tela &t) {
            digita(t.DBEdit2, banco);
            tab();
            auto *lista = t.controle<QComboBox>(nome);
            const int antes = lista->currentIndex();
            lista->setFocus();
            // In an ordinary combo box Down and End move the choice, C looks for an entry by its
            // letter and Space opens the list.
            for (Qt::Key k : {Qt::Key_Down, Qt::Key_End, Qt::Key_C, Qt::Key_Space})
                QTest::keyClick(lista, k);
            EXPECT_EQ(lista->currentIndex(), antes) << nome;
            // The row is checked beside the index, since a key could change the field while the
            // list looks the same.
            EXPECT_EQ(campo("DESCRICAO_MODALIDADE").toString(), "Crédito Conta Corrente") << nome;
            tab();
            EXPECT_NE(QApplication::focusWidget(), lista) << nome;
        });
}

TEST_F(Tributos, LeavingTheNameSetsAPersonTypeOnlyWhereThereIsNone)
{
    // Where there is none, the type is that of the payee's document.
    struct Caso {
        const char *banco, *edit;
        QVariant antes;
        const char *documento, *depois;
    };
    const char *const cpf = "123.456.789-09", *const cnpj = "04.252.011/0001-10";
    // The cases with a stored J carry a CPF, which would give F if the type were worked out again,
    // so a J that remains shows that it was kept.
    const Caso casos[] = {{"399", "DBEdit4", QVariant(), cpf, "F"},
                          {"399", "DBEdit4", QVariant(), cnpj, "J"},
                          {"399", "DBEdit4", "J", cpf, "J"},
                          {"748", "EdtSicrediFavorecido", QVariant(), cpf, "F"},
                          {"748", "EdtSicrediFavorecido", QVariant(), cnpj, "J"},
                          {"748", "EdtSicrediFavorecido", "J", cpf, "J"}};
    for (const Caso &c : casos)
        naNovaLinha(kTituloFornecedor, [&](Tela &t) {
            digita(t.DBEdit2, c.banco);
            tab();
            // Document and earlier type go straight into the row, and before the name is typed,
            // because the type is decided on leaving the name.
            t.MainTable->FieldByName("CNPJ_CPF_FAVORECIDO")->SetAsString(c.documento);
            t.MainTable->FieldByName("TIPO_PESSOA_FAVORECIDO")->SetValue(c.antes);
            digita(t.controle(c.edit), "FULANO DE TAL");
            tab();
            EXPECT_EQ(campo("TIPO_PESSOA_FAVORECIDO").toString(), c.depois) << c.edit;
            EXPECT_EQ(campo("RAZAO_SOCIAL_FAVORECIDO").toString(), "FULANO DE TAL");
        });
}

// Leaving DBEdit5 with a 14-digit document must fill an empty FINALIDADE_DOC with 20, while a 95
// already in the row stays 95.
TEST_F(Tributos, HsbcsDocumentAndAccountTypeGiveAPurposeOnlyWhereThereIsNone)
{
    const std::pair<QVariant, const char *> casos[] = {{QVariant(), "20"}, {"95", "95"}};
    for (const auto &[antes, depois] : casos)
        naNovaLinha(kTituloFornecedor, [&](Tela &t) {
            digita(t.DBEdit2, "399");
            tab();
            t.MainTable->FieldByName("FINALIDADE_DOC")->SetValue(antes);
            digita(t.controle("DBEdit5"), "11444777000161");
            tab();
            EXPECT_EQ(campo("FINALIDADE_DOC").toString(), depois);
        });
}

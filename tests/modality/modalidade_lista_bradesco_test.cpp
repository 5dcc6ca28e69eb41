// Bradesco's CNAB 240 modality list: its 33 texts in their sorted order, tab characters
// and blanks included, each picked with the mouse giving its code and stored as it
// stands, and a stored row's text found again in the list.

#include "tests/modality/modalidade_fixture.h"

#include "platform/vcl/db_controls.h"
#include "src/modality/titulo_pagar_detalhe_modalidade.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

using namespace quira::modality;
using namespace quira::modality::test;

namespace {

struct Entrada {
    const char *descricao;
    const char *codigo;
};

// The list as the bank's page offers it, sorted: most texts end in a tab, three of them
// with a blank before it; the two Pix entries end in neither.
const Entrada kLista[] = {
    {"Cadastro de favorecidos \t", "99"},
    {"Cartão Salário\t", "04"},
    {"Cheque Pagamento / Administrativo\t", "02"},
    {"Crédito em Conta Corrente\t", "01"},
    {"Crédito em Conta Poupança\t", "05"},
    {"Débito em Conta Corrente\t", "50"},
    {"Depósito Judicial em Conta Corrente\t", "71"},
    {"Depósito Judicial em Poupança\t", "72"},
    {"DOC/TED\t", "03"},
    {"Extrato de Conta Corrente\t", "40"},
    {"Extrato de Conta Investimento\t", "73"},
    {"Extrato para Gestão de Caixa\t", "70"},
    {"Liquidação de Títulos do Próprio Banco\t", "30"},
    {"OP à Disposição\t", "10"},
    {"Pagamento com Autenticação\t", "20"},
    {"Pagamento de Contas e Tributos com Código de Barras\t", "11"},
    {"Pagamento de Títulos de Outros Bancos\t", "31"},
    {"Pix QR-CODE", "47"},
    {"Pix Transferência", "45"},
    {"TED - Mesma Titularidade \t", "43"},
    {"TED - Outra Titularidade \t", "41"},
    {"TED para Transferência de Conta Investimento\t", "44"},
    {"Tributo - DARF Normal\t", "16"},
    {"Tributo - DARF Simples\t", "18"},
    {"Tributo - DARJ\t", "21"},
    {"Tributo - DPVAT\t", "27"},
    {"Tributo - GARE-SP DR\t", "23"},
    {"Tributo - GARE-SP ICMS\t", "22"},
    {"Tributo - GARE-SP ITCMD\t", "24"},
    {"Tributo - GPS (Guia da Previdência Social)\t", "17"},
    {"Tributo - IPTU - Prefeituras\t", "19"},
    {"Tributo - IPVA\t", "25"},
    {"Tributo - Licenciamento\t", "26"},
};

// The list sorts as the user reads it: accents and case do not count.
QString semAcentos(const QString &s)
{
    QString out;
    for (const QChar ch : s.normalized(QString::NormalizationForm_D))
        if (ch.category() != QChar::Mark_NonSpacing)
            out += ch;
    return out;
}

using ListaBradesco = ModalidadeFixture;

} // namespace

TEST_F(ListaBradesco, TheDropDownOffersTheTextsAsTheyStandInTheirSortedOrder)
{
    naNovaLinhaDoBanco("237", [&](Tela &) {
        auto *lista = c<QComboBox>("DBCBFormaLancamentoBradesco");
        ASSERT_EQ(lista->count(), int(std::size(kLista)));
        for (int i = 0; i < lista->count(); ++i) {
            EXPECT_EQ(lista->itemText(i), QString::fromUtf8(kLista[i].descricao)) << i;
            // What the user sees in the open list is that text, tab and all.
            EXPECT_EQ(lista->view()->model()->index(i, 0).data().toString(), QString::fromUtf8(kLista[i].descricao));
            if (i > 0) {
                EXPECT_LT(QString::compare(semAcentos(lista->itemText(i - 1)), semAcentos(lista->itemText(i)),
                                           Qt::CaseInsensitive),
                          0)
                    << i;
            }
        }
    });
}

TEST_F(ListaBradesco, EveryEntryPickedWithTheMouseGivesItsCodeAndIsStoredAsItStands)
{
    naNovaLinhaDoBanco("237", [&](Tela &) {
        for (const Entrada &e : kLista) {
            const QString texto = QString::fromUtf8(e.descricao);
            escolheNaLista(c("DBCBFormaLancamentoBradesco"), texto);
            EXPECT_EQ(campo("MODALIDADE_PAGAMENTO").toString(), e.codigo) << e.descricao;
            EXPECT_EQ(campo("DESCRICAO_MODALIDADE").toString(), texto) << e.descricao;
        }
    });
}

TEST_F(ListaBradesco, AStoredRowShowsItsEntryChosenInTheList)
{
    const Entrada casos[] = {kLista[0], kLista[18], kLista[20], kLista[31]};
    for (const Entrada &e : casos) {
        const int id = guardaLinha(kTituloFornecedor, {{"CODIGO_BANCO_MODALIDADE", 237},
                                                       {"MODALIDADE_PAGAMENTO", e.codigo},
                                                       {"DESCRICAO_MODALIDADE", QString::fromUtf8(e.descricao)},
                                                       {"VALOR", 10.0}});
        naLinha(kTituloFornecedor, id, [&](Tela &) {
            EXPECT_EQ(c<QComboBox>("DBCBFormaLancamentoBradesco")->currentText(), QString::fromUtf8(e.descricao));
        });
    }
}

// A new row starts from the supplier's account at Itaú (341). Its slip of Bradesco itself
// ("Próprio Banco") is Bradesco's (237); another bank's slip keeps the bank the row has.
TEST_F(ListaBradesco, TheOwnBanksSlipIsBradescos)
{
    const struct {
        const char *entrada, *banco;
    } casos[] = {
        {"Liquidação de Títulos do Próprio Banco\t", "237"},
        {"Pagamento de Títulos de Outros Bancos\t", "341"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.entrada);
        naNovaLinhaDoBanco("237", [&](Tela &) {
            EXPECT_EQ(campo("CODIGO_BANCO_FORNECEDOR").toString(), "341");
            escolheNaLista(c("DBCBFormaLancamentoBradesco"), QString::fromUtf8(caso.entrada));
            EXPECT_EQ(campo("CODIGO_BANCO_FORNECEDOR").toString(), caso.banco);
            EXPECT_EQ(c<QLineEdit>("dbtCodBancoFornBradesco")->text(), caso.banco);
        });
    }
}

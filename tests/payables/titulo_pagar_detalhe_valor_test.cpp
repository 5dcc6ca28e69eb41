// The header and value rules of the detail that refuse or recompute, run by leaving the
// field or clicking the button as a user does: the contract of a contracts title, the
// save button's checks, the empty due date, and the exchange values of a new title's
// value.

#include "tests/payables/detalhe_fixture.h"

#include "tests/platform/vcl/screen_fixture.h"

#include "platform/db/field.h"
#include "platform/rtl/abort.h"
#include "platform/vcl/control_events.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/dispatch.h"

namespace titulo_pagar_detalhe_valor_test {

using namespace quira::payables;
using quira::test::hoje;

namespace {

class RegrasDoTitulo : public quira::test::DetalheFixture {
protected:
    RegrasDoTitulo()
    {
        vcl::setApplicationExceptionHandler([this](QObject *, const std::exception &e) { erros << vcl::errorMessage(e); });
    }
    ~RegrasDoTitulo() override { vcl::setApplicationExceptionHandler(nullptr); }

    // Leaves `w` as the user does: into it, then Tab.
    static void sai(QWidget *w)
    {
        w->setFocus();
        settle();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settle();
    }
    static bool focoEm(QWidget *w)
    {
        QWidget *f = QApplication::focusWidget();
        return f && (f == w || w->isAncestorOf(f));
    }
    QStringList erros;
};

TEST_F(RegrasDoTitulo, AContractsTitleTakesOnlyAContractOfItsSupplierOrOfNone)
{
    exec("INSERT INTO QUIRA_FIN.TIPO_CONTRATO (ID_TIPO_CONTRATO, DESCRICAO, TIPO) VALUES (1, 'Fornecimento', 'FO'),"
         " (2, 'Desp. Pessoal', 'DP'), (3, 'Locação', 'LO')");
    exec("INSERT INTO QUIRA_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO, CODIGO_FORNECEDOR, DESCRICAO) VALUES"
         " (100, 1, 10, 'Do fornecedor'), (101, 1, 11, 'De outro fornecedor'), (102, 2, NULL, 'Sem fornecedor'),"
         " (103, 3, 10, 'Tipo que não é de título')");
    adiciona({1, +10, {}, "T"});
    const QString recusa = "Este contrato não pertence a este fornecedor !";
    const struct {
        int contrato;
        bool aceito;
    } casos[] = {{100, true}, {101, false}, {102, true}, {103, false}, {999, false}};
    abre(1, [&](Detalhe &) {
        ASSERT_TRUE(d.DBEdit18->isVisible());
        for (const auto &c : casos) {
            answerer.clear();
            d.DBEdit11->setFocus();
            settle();
            campo("ID_CONTRATO")->SetAsInteger(c.contrato);
            sai(d.DBEdit18);
            EXPECT_EQ(textos(), c.aceito ? QStringList() : QStringList{recusa}) << c.contrato;
            if (!c.aceito) {
                EXPECT_EQ(answerer.last().type, vcl::MsgType::Warning);
            }
            EXPECT_EQ(focoEm(d.DBEdit18), !c.aceito) << c.contrato;
            EXPECT_EQ(campo("ID_CONTRATO")->AsInteger(), c.contrato);
        }
        campo("ID_CONTRATO")->SetAsInteger(100);
        sai(d.DBEdit18);
    });
    // Another origin leaves the contract unchecked.
    adiciona({2, +10, {}, "D"});
    abre(2, [&](Detalhe &) {
        EXPECT_FALSE(d.DBEdit18->isVisible());
        campo("ID_CONTRATO")->SetAsInteger(101);
        answerer.clear();
        EXPECT_NO_THROW(vcl::events(d.DBEdit18).runExit());
        EXPECT_TRUE(answerer.boxes().empty());
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(RegrasDoTitulo, TheSaveButtonWantsANumberAndASpeciesTheUserMayUse)
{
    const struct {
        const char *numero;
        const char *especie;
        const char *mensagem;
    } casos[] = {
        {"", "TIT", "Numero do Titulo Precisa Ser Preenchido !"},
        {"   ", "TIT", "Numero do Titulo Precisa Ser Preenchido !"},
        {"NF-1", nullptr, "Espécie de Título não permitida para o usuário! Por favor, verifique!"},
        {"", nullptr, "Numero do Titulo Precisa Ser Preenchido !"},
    };
    for (const auto &c : casos) {
        novo([&](Detalhe &) {
            campo("CODIGO_FORNECEDOR")->SetAsInteger(10);
            campo("VALOR")->SetAsFloat(100);
            campo("NUMERO_TITULO")->SetAsString(QString::fromLatin1(c.numero));
            if (c.especie)
                campo("CODIGO_ESPECIE")->SetAsString(QString::fromLatin1(c.especie));
            else
                campo("CODIGO_ESPECIE")->Clear();
            answerer.clear();
            d.B_Grava->click();
            settle();
            EXPECT_EQ(textos(), QStringList{QString::fromUtf8(c.mensagem)}) << c.numero;
            EXPECT_EQ(answerer.last().type, vcl::MsgType::Error);
            EXPECT_TRUE(mostrando());
            EXPECT_EQ(lista.Q_TituloPagar.State(), db::dsInsert);
        });
        EXPECT_EQ(conta("SELECT COUNT(*) FROM QUIRA_FIN.TITULO_PAGAR"), 0) << c.numero;
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(RegrasDoTitulo, AnEmptyDueDateIsRefusedAndKeepsTheFocus)
{
    novo([&](Detalhe &) {
        campo("DATA_VENCIMENTO")->Clear();
        answerer.clear();
        sai(d.DBDateEdit3);
        EXPECT_EQ(textos(), QStringList{"Atenção! Informe a data de vencimento! "});
        EXPECT_EQ(answerer.last().type, vcl::MsgType::Information);
        EXPECT_TRUE(focoEm(d.DBDateEdit3));
        campo("DATA_VENCIMENTO")->SetAsDate(hoje().addDays(5));
        answerer.clear();
        sai(d.DBDateEdit3);
        EXPECT_TRUE(answerer.boxes().empty());
        EXPECT_FALSE(focoEm(d.DBDateEdit3));
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// The rate of the issue day fills the exchange values, today's rate the converted
// amounts: a foreign title's total is its value and its national value the converted
// one; a national title the other way round. Only a new title is recomputed.
TEST_F(RegrasDoTitulo, ANewTitlesValueRecomputesItsExchangeValuesAnAlteredOnesKeepsThem)
{
    exec("INSERT INTO QUIRA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (2, 'Dólar', 'US$')");
    exec("INSERT INTO QUIRA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, SYSDATE - 40, 4), (2, SYSDATE, 5)");
    struct Valores {
        double total, titulo, atualizado, aberto, cambio, cotacao;
    };
    const struct {
        int indice;
        Valores esperado;
    } casos[] = {
        {2, {100, 500, 500, 100, 4, 4}},
        {1, {100, 100, 100, 100, 1, 1}},
    };
    const auto valores = [this] {
        return Valores{campo("VALOR_TOTAL")->AsFloat(),      campo("VALOR_TITULO")->AsFloat(),
                       campo("VALOR_ATUALIZADO")->AsFloat(), campo("VALOR_ABERTO")->AsFloat(),
                       campo("VALOR_CAMBIO")->AsFloat(),     campo("COTACAO_HOJE")->AsFloat()};
    };
    const auto confere = [](const Valores &obtido, const Valores &esperado, int indice, bool comAtualizado = true) {
        EXPECT_DOUBLE_EQ(obtido.total, esperado.total) << indice;
        EXPECT_DOUBLE_EQ(obtido.titulo, esperado.titulo) << indice;
        if (comAtualizado) {
            EXPECT_DOUBLE_EQ(obtido.atualizado, esperado.atualizado) << indice;
        }
        EXPECT_DOUBLE_EQ(obtido.aberto, esperado.aberto) << indice;
        EXPECT_DOUBLE_EQ(obtido.cambio, esperado.cambio) << indice;
        EXPECT_DOUBLE_EQ(obtido.cotacao, esperado.cotacao) << indice;
    };
    for (const auto &c : casos) {
        novo([&](Detalhe &) {
            campo("DATA_EMISSAO")->SetAsDate(hoje().addDays(-30));
            campo("CODIGO_INDICE")->SetAsInteger(c.indice);
            campo("VALOR")->SetAsFloat(100);
            sai(d.DBEdit7);
            confere(valores(), c.esperado, c.indice);
        });
    }

    // Altered, the title keeps what its row holds: its value is locked, and leaving the
    // exchange-closing value, which runs the same rule, recomputes nothing.
    adiciona({3, +10, {}, "D"});
    exec("UPDATE QUIRA_FIN.TITULO_PAGAR SET CODIGO_INDICE = 2 WHERE SEQUENCIAL_TITULO_PAGAR = 3");
    abre(3, [&](Detalhe &) {
        ASSERT_EQ(lista.Q_TituloPagar.State(), db::dsEdit);
        EXPECT_FALSE(d.DBEdit7->isEnabled());
        ASSERT_TRUE(d.ValorFechamentoCambio->isVisible() && d.ValorFechamentoCambio->isEnabled());
        // Marks no recomputation could give.
        const Valores marcas{11, 12, 13, 14, 15, 16};
        for (const auto &[nome, v] : {std::pair{"VALOR_TOTAL", marcas.total}, std::pair{"VALOR_TITULO", marcas.titulo},
                                      std::pair{"VALOR_ATUALIZADO", marcas.atualizado},
                                      std::pair{"VALOR_ABERTO", marcas.aberto}, std::pair{"VALOR_CAMBIO", marcas.cambio},
                                      std::pair{"COTACAO_HOJE", marcas.cotacao}})
            campo(nome)->SetAsFloat(v);
        campo("VALOR_FECHAMENTO_CAMBIO")->SetAsFloat(5.5);
        sai(d.ValorFechamentoCambio);
        // The updated value follows the net value that the fine and interest recomputed
        // on the way give: the title's own, as the database reckons it.
        confere(valores(), marcas, 3, false);
        EXPECT_DOUBLE_EQ(campo("VALOR_ATUALIZADO")->AsFloat(), 100);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

} // namespace

} // namespace titulo_pagar_detalhe_valor_test

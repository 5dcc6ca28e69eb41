// Saving a DARF row: its period of assessment, typed in the exercise as DDMMAAAA, is what
// the banks read at N 135-142 (Itaú 39-46); a row without it is refused where it is saved,
// with the focus on the exercise. A GPS has no period and its exercise is a month; its
// monetary update has a box of its own.

#include "tests/modality/modalidade_fixture.h"

#include "platform/vcl/db_controls.h"
#include "platform/vcl/page_control.h"
#include "src/modality/titulo_pagar_detalhe_modalidade.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace modalidade_periodo_darf_test {

using namespace quira::modality;
using namespace quira::modality::test;

namespace {

const QString kSemPeriodo = QStringLiteral(
    "Informe no \"Exercício\" o Período de Apuração do DARF (DDMMAAAA)!\rO banco recusa o DARF sem ele.");

class PeriodoDarf : public ModalidadeFixture {
protected:
    int linhas() { return db.count("SELECT 1 FROM QUIRA_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = 60"); }
    // The exercise's edit on the Itaú tax page.
    QLineEdit *exercicio() { return c("pnlDataExercicioItau")->findChild<QLineEdit *>(); }
};

} // namespace

TEST_F(PeriodoDarf, ADarfWithoutItsPeriodIsRefusedWhereItIsSaved)
{
    struct Caso {
        const char *modalidade;
        const char *exercicio;
        QString recusa;  // empty: saved
    };
    const Caso casos[] = {
        {"DARF NORMAL", "", kSemPeriodo},
        {"DARF NORMAL", "122012", kSemPeriodo},    // a month is no period
        {"DARF NORMAL", "31132012", kSemPeriodo},  // nor a date that is none
        {"DARF NORMAL", "31122012", {}},
        {"GPS - GUIA DA PREVIDÊNCIA SOCIAL", "122012", {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.modalidade) + " " + c.exercicio);
        answerer.clear();
        const int antes = linhas();
        naNovaLinha(kTituloFornecedor, [&](Tela &t) {
            digita(t.DBEdit2, "341");
            tab();
            escolheNaLista(this->c("dbFormaLancamentoItau"), QString::fromUtf8(c.modalidade));
            digita(this->c("dbeValorItau"), "110,00");
            tab();
            mostraAba("TabTributoItau");
            // The monetary update is a GPS's alone.
            EXPECT_EQ(this->c("pnlAtualizacaoMonetariaItau")->isVisibleTo(&t), QByteArray(c.modalidade).startsWith("GPS"));
            if (*c.exercicio) {
                digita(exercicio(), QString::fromLatin1(c.exercicio));
                tab();
            }
            if (QByteArray(c.modalidade).startsWith("GPS")) {
                digita(this->c("pnlAtualizacaoMonetariaItau")->findChild<QLineEdit *>(), "12,34");
                tab();
            }
            answerer.clear();
            t.B_Grava->click();
            settle();
            if (c.recusa.isEmpty()) {
                EXPECT_EQ(answerer.count(), 0) << (answerer.count() ? answerer.last().text.toStdString() : "");
                EXPECT_FALSE(t.isVisible());
                return;
            }
            ASSERT_EQ(answerer.count(), 1);
            EXPECT_EQ(answerer.last().text, c.recusa);
            EXPECT_TRUE(t.isVisible());
            EXPECT_EQ(QApplication::focusWidget(), exercicio());
        });
        EXPECT_EQ(linhas(), antes + (c.recusa.isEmpty() ? 1 : 0));
    }
    EXPECT_EQ(db.value("SELECT EXERCICIO FROM QUIRA_FIN.TITULO_PAGAR_MODALIDADE"
                       " WHERE SEQUENCIAL_TITULO_PAGAR = 60 AND MODALIDADE_PAGAMENTO = '16'")
                  .toString(),
              "31122012");
    EXPECT_EQ(db.value("SELECT VALOR_ATUALIZACAO_MONETARIA FROM QUIRA_FIN.TITULO_PAGAR_MODALIDADE"
                       " WHERE SEQUENCIAL_TITULO_PAGAR = 60 AND MODALIDADE_PAGAMENTO = '17'")
                  .toDouble(),
              12.34);
}

} // namespace modalidade_periodo_darf_test

namespace modalidade_periodo_darf_test {

// Itaú's form 91, GNRE and the taxes with a bar code, which real Itaú files use: the page
// lists it, shows its bar-code sub-page and stores the row for the Itaú writer.
TEST_F(PeriodoDarf, TheItauPageStoresARowOfGnreAndTaxesWithABarCode)
{
    naNovaLinha(kTituloFornecedor, [&](Tela &t) {
        digita(t.DBEdit2, "341");
        tab();
        escolheNaLista(c("dbFormaLancamentoItau"), QStringLiteral("GNRE E TRIBUTOS COM CÓDIGO DE BARRAS"));
        EXPECT_EQ(campo("MODALIDADE_PAGAMENTO").toString(), "91");
        EXPECT_TRUE(c<vcl::TTabSheet>("TabDupBancariaItau")->TabVisible());
        EXPECT_FALSE(c<vcl::TTabSheet>("TabTributoItau")->TabVisible());
        digita(c("dbeValorItau"), "200,00");
        tab();
        answerer.clear();
        t.B_Grava->click();
        settle();
        EXPECT_EQ(answerer.count(), 0) << (answerer.count() ? answerer.last().text.toStdString() : "");
    });
    EXPECT_EQ(db.count("SELECT 1 FROM QUIRA_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = 60"
                       " AND MODALIDADE_PAGAMENTO = '91' AND CODIGO_BANCO_MODALIDADE = 341"),
              1);
}

} // namespace modalidade_periodo_darf_test

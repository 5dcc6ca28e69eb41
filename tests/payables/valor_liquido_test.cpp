// The net value of a title on the detail: fine and daily interest after the due date (a
// weekend due date paid on the Monday is not late), the rebate, the discount until its
// date, the daily discount until the due date and the boleto fee; and the updated value
// the server gives for the stored title.

#include "tests/payables/detalhe_fixture.h"

#include "platform/db/field.h"
#include "platform/rtl/clock.h"

using namespace quira::payables;

namespace {

class ValorLiquido : public quira::test::DetalheFixture {
protected:
    // Only DATA_VENCIMENTO moves to 7 June 2024; DATA_VENCIMENTO_ORIGINAL keeps the 20 March 2027
    // that the insert gave it. The amounts are stored before the list is shown, and the cursor is
    // left on title 7 because the tests edit the current row. The check is an EXPECT because an
    // ASSERT returns from the function, which a constructor does not allow.
    ValorLiquido()
    {
        adiciona({7, +10});
        exec("UPDATE QUIRA_FIN.TITULO_PAGAR SET VALOR = 1000, MULTA = 20, MORA_DIARIA = 1.5,"
             " DATA_VENCIMENTO = TO_DATE('07/06/2024', 'DD/MM/YYYY') WHERE SEQUENCIAL_TITULO_PAGAR = 7");
        mostraLista();
        EXPECT_TRUE(lista.Q_TituloPagar.Locate("SEQUENCIAL_TITULO_PAGAR", 7));
    }
};

// The defaults describe an open title of 1000 with no fee, rebate or discount, so a case names
// just what differs. The fine of 20 and the daily interest of 1.50 are the same for every case and
// are set in the loop.
struct Caso {
    const char *nome;
    QDate hoje;
    QDate vencimento;  // DATA_VENCIMENTO_ORIGINAL; invalid: empty
    double esperado;
    double valor = 1000, taxaBoleto = 0, abatimento = 0, desconto = 0, descontoDiario = 0;
    const char *tipoDesconto = "$";
    QDate dataDesconto = {};
    bool baixado = false;
};

// June 2024 suits the weekend cases: the 7th is a Friday, the 8th and 9th the weekend, the 10th a
// Monday.
QDate dia(int d, int m = 6) { return QDate(2024, m, d); }

TEST_F(ValorLiquido, TheNetValueOfTheRowForEachDayAndItsCharges)
{
    // The first case is 1000 + 20 + 5 x 1.50 + 3.50 = 1031.00. A Saturday due date paid on Tuesday
    // counts three days, from the Saturday and not from the Monday: 1000 + 20 + 4.50 = 1024.50.
    // With a rebate the daily discount is left out: 1000 - 100 - 50 = 850.00. Without one, both
    // discounts count: 1000 - 50 - 4 x 2 = 942.00.
    const Caso casos[] = {
        {"due five days ago, with a boleto fee", dia(12), dia(7), 1031.00, 1000, 3.5},
        {"Monday, due on Saturday", dia(10), dia(8), 1000.00},
        {"Monday, due on Sunday", dia(10), dia(9), 1000.00},
        {"Monday, due on Friday", dia(10), dia(7), 1024.50},
        {"Tuesday, due on Saturday", dia(11), dia(8), 1024.50},
        {"Tuesday, due on Sunday", dia(11), dia(9), 1023.00},
        {"settled", dia(12), dia(7), 0, 1000, 3.5, 0, 0, 0, "$", {}, true},
        {"rebate: the discount alone", dia(12), dia(16), 850.00, 1000, 0, 100, 50, 2, "$", dia(14)},
        {"no rebate: both discounts", dia(12), dia(16), 942.00, 1000, 0, 0, 50, 2, "$", dia(14)},
        {"10 % of 500", dia(12), dia(20), 450.00, 500, 0, 0, 10, 0, "%", dia(12)},
        {"10 of 500 as an amount", dia(12), dia(20), 490.00, 500, 0, 0, 10, 0, "$", dia(12)},
        {"discount dated yesterday", dia(12), dia(20), 1000.00, 1000, 0, 0, 10, 0, "$", dia(11)},
        {"discount dated today", dia(12), dia(20), 990.00, 1000, 0, 0, 10, 0, "$", dia(12)},
        {"daily discount, due in 4 days", dia(12), dia(16), 992.00, 1000, 0, 0, 0, 2},
        {"daily discount, due today", dia(12), dia(12), 1000.00, 1000, 0, 0, 0, 2},
        {"no due date: no fine, no interest", dia(12), QDate(), 1000.00},
    };
    lista.Q_TituloPagar.Edit();
    for (const Caso &c : casos) {
        // The clock is pinned before the calculation, as lateness and discounts depend on the day.
        rtl::FixedClock relogios(QDateTime(c.hoje, QTime(10, 0)));
        // All cases share one row that stays in edit, so each pass writes every input again; a
        // field left out would keep the value of the case before.
        campo("VALOR")->SetAsFloat(c.valor);
        campo("MULTA")->SetAsFloat(20);
        campo("MORA_DIARIA")->SetAsFloat(1.5);
        campo("VALOR_JUROS")->SetAsFloat(0);
        campo("TAXA_BOLETO")->SetAsFloat(c.taxaBoleto);
        campo("ABATIMENTO")->SetAsFloat(c.abatimento);
        campo("DESCONTO")->SetAsFloat(c.desconto);
        campo("DESCONTO_DIARIO")->SetAsFloat(c.descontoDiario);
        campo("DESC_TIPO_DESCONTO")->SetAsString(c.tipoDesconto);
        // An invalid date stands for an empty field, so the field is cleared and the date of an
        // earlier case does not linger.
        c.dataDesconto.isValid() ? campo("DATA_DESCONTO")->SetAsDate(c.dataDesconto) : campo("DATA_DESCONTO")->Clear();
        c.vencimento.isValid() ? campo("DATA_VENCIMENTO_ORIGINAL")->SetAsDate(c.vencimento)
                               : campo("DATA_VENCIMENTO_ORIGINAL")->Clear();
        c.baixado ? campo("DATA_BAIXA")->SetAsDate(c.hoje) : campo("DATA_BAIXA")->Clear();
        d.Calcula_Valor_Liquido();
        EXPECT_EQ(campo("VALOR_LIQUIDO")->AsCurrency(), rtl::Currency::fromDouble(c.esperado)) << c.nome;
    }
    // The edits were never posted, and the stored title stays as the constructor left it.
    lista.Q_TituloPagar.Cancel();
}

TEST_F(ValorLiquido, TheUpdatedValueIsTheServersForTheStoredTitleAndNothingChangesWhileBrowsing)
{
    // The two clocks disagree on the day, so each value shows which clock it was worked out from.
    rtl::Clock::setServerSource([] { return QDateTime(dia(12), QTime(10, 0)); });
    rtl::Clock::setWorkstationSource([] { return QDateTime(dia(10), QTime(10, 0)); });
    lista.Q_TituloPagar.Edit();
    // Without this the original due date would still lie in 2027 and the net value would carry no
    // fine or interest.
    campo("DATA_VENCIMENTO_ORIGINAL")->SetAsDate(dia(7));
    campo("VALOR")->SetAsFloat(1000);
    campo("MULTA")->SetAsFloat(20);
    campo("MORA_DIARIA")->SetAsFloat(1.5);
    d.Calcula_Valor_Liquido();
    // Stored, due on the 7th: the server's 12th makes five days of interest; the
    // workstation's Monday the 10th, three.
    EXPECT_EQ(campo("VALOR_ATUALIZADO")->AsCurrency(), rtl::Currency::fromDouble(1027.50));
    // The net value follows the workstation: 1000 + 20 + 3 x 1.50 = 1024.50.
    EXPECT_EQ(campo("VALOR_LIQUIDO")->AsCurrency(), rtl::Currency::fromDouble(1024.50));
    lista.Q_TituloPagar.Cancel();
    // Read after the cancel, which has already thrown away the edited value; the call below must
    // leave both this value and the browse state alone.
    const QVariant antes = campo("VALOR_LIQUIDO")->Value();
    d.Calcula_Valor_Liquido();
    EXPECT_EQ(lista.Q_TituloPagar.State(), db::dsBrowse);
    EXPECT_EQ(campo("VALOR_LIQUIDO")->Value(), antes);
}

} // namespace

// Instalments of a payable title: how their numbers follow the title's, how their due
// dates follow each other, the invoice's remainder on the last one, the copy of the
// title and of its cost rows, and that a refused run leaves nothing behind.

#include "tests/payables/custo_fixture.h"

#include "src/payables/gerar_parcelas_contas_pagar.h"

#include "platform/db/field.h"
#include "platform/vcl/controls.h"

#include <QRadioButton>

using namespace quira::payables;
using quira::test::Titulo;

namespace {

// Checks the split of a title twice: the number functions on their own, then the whole run through
// the dialog. The screen tests share a pattern: the source title is written as key 1, proximaChave
// sets where new keys begin, gera opens the title and hands back the boxes that followed the
// question, and the stored rows are read back by SQL. The next key must be set before gera, since
// the expected keys count from it.
TEST(NumeroParcela, TheNumbersFollowThePartOfTheTitlesNumber)
{
    struct Caso {
        const char *numero;
        QStringList esperados;
    };
    // The last part of the number counts up and its separator becomes a hyphen: 1234/1 gives
    // 1234-2. A part after a second slash is kept, so 1234/1/3 goes on as 1234-2/3. A part that is
    // not a number starts at 1, an empty one at 2. Without a separator the whole number is the
    // part and nothing stands before the hyphen, so 1234 gives -1235.
    const Caso casos[] = {
        {"1234/1", {"1234-2", "1234-3", "1234-4"}},
        {"1234/1/3", {"1234-2/3", "1234-3/3"}},
        {"NF12-A", {"NF12-1", "NF12-2"}},
        {"1234", {"-1235", "-1236"}},
        {"77-", {"77-2"}},
    };
    for (const Caso &c : casos) {
        const CorteNumero corte = CortaNumero(c.numero);
        QStringList numeros;
        for (int i = 0; i < c.esperados.size(); ++i)
            numeros << NumeroParcela(corte, corte.primeiro + i);
        EXPECT_EQ(numeros, c.esperados) << c.numero;
    }
}

class Parcelas : public quira::test::CustoFixture {
protected:
    TF_GerarParcelasContasPagar &dialogo() { return *d.F_GerarParcelasContasPagar; }

    // "G&erar Parcelas" on title `chave`: `prepara` sets the dialog, OK is clicked and Yes
    // answered; the boxes after the question. `mostrada` is the title the detail shows
    // afterwards.
    QStringList gera(int chave, const std::function<void()> &prepara)
    {
        QStringList vistos;
        mostraLista();
        abre(chave, [&](Detalhe &) {
            // The hook is set before the click on b_parcela, because the dialog opens within that
            // click and has to be driven and ended from inside.
            vcl::TForm::whenNextShown([&](vcl::TForm *f) {
                prepara();
                // Cleared after prepara, so the list read back holds only the boxes that OK brings
                // up.
                answerer.clear();
                answerer.reply(vcl::mrYes);
                dialogo().B_OK->click();
                vistos = textos();
                EXPECT_EQ(vistos.value(0), "Confirma a criação das parcelas?");
                vistos.removeFirst();
                f->setModalResult(vcl::mrCancel);
            });
            d.b_parcela->click();
            mostrada = campo("SEQUENCIAL_TITULO_PAGAR")->AsInteger();
        });
        return vistos;
    }
    int mostrada = 0;
    // The lambda holds its arguments by value because gera runs it later, once the dialog shows.
    // An invalid inicio, the default, leaves the dialog's own date in place.
    std::function<void()> parcelas(int n, int modo, QDate inicio = {})
    {
        return [this, n, modo, inicio] {
            dialogo().Edit1->setText(QString::number(n));
            dialogo().AdrockRadioGroup1->button(modo)->click();
            if (inicio.isValid())
                dialogo().cxDateEdit1->setDate(inicio);
        };
    }
    // Rows come back in the order the SQL asks for; no rows give an empty list, which is what a
    // refused run is compared with.
    QStringList coluna(const char *sql)
    {
        QStringList out;
        db::TQuery q("Data_Base");
        q.SQL.SetText(sql);
        q.Open();
        for (; !q.Eof(); q.Next())
            out << q.Fields[0]->AsString();
        return out;
    }
    // Title 1 is the source, so in the tests that use this text a higher key means a new
    // instalment.
    static constexpr const char *kNovas =
        " FROM QUIRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR > 1 ORDER BY SEQUENCIAL_TITULO_PAGAR";
};

TEST_F(Parcelas, TheDueDatesOfEachMode)
{
    struct Caso {
        int modo;
        QDate inicio;
        QStringList datas;
    };
    // Mode 2 steps 30 days: 10/01/2024 leads to 09/02 and, over a February of 29 days, to 10/03.
    // Mode 1 steps by month and keeps a month end a month end: 31/01 falls to 29/02 and climbs
    // back to 31/03, and 28/02/2023 goes on to 31/03, not 28/03. Mode 0 gives the three
    // instalments the same date.
    const Caso casos[] = {
        {2, QDate(2024, 1, 10), {"09/02/2024", "10/03/2024", "09/04/2024"}},
        {1, QDate(2024, 1, 31), {"29/02/2024", "31/03/2024", "30/04/2024"}},
        {1, QDate(2023, 2, 28), {"31/03/2023", "30/04/2023", "31/05/2023"}},
        {0, QDate(2024, 5, 15), {"15/05/2024", "15/05/2024", "15/05/2024"}},
    };
    int numero = 1000;
    for (const Caso &c : casos) {
        exec("DELETE FROM QUIRA_FIN.TITULO_PAGAR");
        adiciona({1, +40});
        // In mode 0 no date is typed into the dialog, so the expected 15/05/2024 has to come from
        // the original due date written here.
        exec(QString("UPDATE QUIRA_FIN.TITULO_PAGAR SET NUMERO_TITULO = '%1/1', DATA_VENCIMENTO_ORIGINAL ="
                     " TO_DATE('%2', 'DD/MM/YYYY')")
                 .arg(++numero)
                 .arg(c.inicio.toString("dd/MM/yyyy")));
        // Three instalments take keys 2, 3 and 4, which is why the detail is expected on title 4
        // at the end.
        proximaChave(2);
        const QStringList vistos = gera(1, parcelas(3, c.modo, c.modo == 0 ? QDate() : c.inicio));
        EXPECT_EQ(vistos, QStringList{"Parcelas geradas com sucesso !"}) << c.modo;
        const QString datas = QString("SELECT TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY')") + kNovas;
        EXPECT_EQ(coluna(datas.toUtf8()), c.datas) << c.modo;
        EXPECT_EQ(coluna(QString("SELECT TO_CHAR(DATA_VENCIMENTO_ORIGINAL, 'DD/MM/YYYY')").append(kNovas).toUtf8()),
                  c.datas);
    }
    // The detail goes on with the last instalment.
    EXPECT_EQ(mostrada, 4);
}

TEST_F(Parcelas, EveryInstalmentCopiesTheTitleAndItsCostRowsTotalItsValue)
{
    adiciona({1, +40, {}, "D", "QUIRA", 1, 10, 250});
    // The columns get values of their own because copy is compared with source: a column null on
    // both sides would match even if it were not copied.
    exec("UPDATE QUIRA_FIN.TITULO_PAGAR SET NUMERO_TITULO = '500/1', MULTA = 2.5, MORA_DIARIA = 0.1, DESCONTO = 3,"
         " DATA_DESCONTO = TO_DATE('01/03/2027', 'DD/MM/YYYY'), ABATIMENTO = 1, DESPESAS = 4, NUMERO_TITULO_BANCO = 'B9',"
         " CODIGO_EMPENHO = 10, CODIGO_OBJETO_CUSTO = 100, CODIGO_BANCO = 341, DESCONTO_DIARIO = 0.2, JUROS_MULTA = 5,"
         " JUROS_MORA = 6, ID_CONTRATO = 8, VALOR_JUROS = 7, OBSERVACAO = 'obs', CAMPO_LIVRE = '123',"
         " CODIGO_AGENCIA_FORNECEDOR = '1234', DIGITO_AGENCIA_FORNECEDOR = '5', CODIGO_BANCO_FORNECEDOR = 1,"
         " CONTA_CORRENTE_FORNECEDOR = '99887', DIGITO_CONTA_FORNECEDOR = 'X', TIPO_DOCUMENTO = '01',"
         " FINALIDADE_DOC = '01', TIPO_CONTA = 'CC', INSTRUCAO = '00', CARTEIRA = '109', FATOR_VENCIMENTO = '9000',"
         " DIGITO_CODIGO_BARRA = '7', NOSSO_NUMERO = '55'");
    custo(1, 1, 10, 100, 200);
    custo(2, 1, 10, 101, 50);
    proximaChave(2);
    EXPECT_EQ(gera(1, parcelas(2, 2)), QStringList{"Parcelas geradas com sucesso !"});
    const char *copiadas[] = {
        "CODIGO_EMPENHO", "CODIGO_FORNECEDOR", "MULTA", "MORA_DIARIA", "DESCONTO", "TIPO_DESCONTO", "DATA_DESCONTO",
        "SEQUENCIAL_ESPECIE_TITULO", "ABATIMENTO", "DESPESAS", "CODIGO_EMPRESA", "CODIGO_INDICE", "NUMERO_TITULO_BANCO",
        "CODIGO_OBJETO_CUSTO", "CODIGO_BANCO", "DESCONTO_DIARIO", "SEQUENCIAL_NOTA_ENTRADA", "JUROS_MULTA",
        "JUROS_MORA", "ID_CONTRATO", "VALOR_JUROS", "OBSERVACAO", "MODALIDADE_PAGAMENTO", "CAMPO_LIVRE",
        "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "CODIGO_BANCO_FORNECEDOR",
        "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR", "TIPO_DOCUMENTO", "FINALIDADE_DOC", "TIPO_CONTA",
        "INSTRUCAO", "CARTEIRA", "FATOR_VENCIMENTO", "DIGITO_CODIGO_BARRA", "NOSSO_NUMERO", "DATA_EMISSAO",
        "CODIGO_EMPRESA_LOCAL", "ORIGEM", "VALOR"};
    for (const char *c : copiadas)
        for (int parcela : {2, 3})
            EXPECT_EQ(valor(QString("SELECT %1 FROM QUIRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = %2").arg(c).arg(parcela)),
                      valor(QString("SELECT %1 FROM QUIRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1").arg(c)))
                << c << " " << parcela;
    EXPECT_EQ(coluna(QString("SELECT NUMERO_TITULO").append(kNovas).toUtf8()), (QStringList{"500-2", "500-3"}));
    EXPECT_EQ(coluna(QString("SELECT USUARIO_CRIACAO").append(kNovas).toUtf8()), (QStringList{"QUIRA", "QUIRA"}));
    // Read by their own key, the copies must also keep the order of the source's rows, 200 then
    // 50, which add up to the title's 250.
    EXPECT_EQ(coluna("SELECT VALOR FROM QUIRA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 3"
                     " ORDER BY ID_CUSTO_TITULO_PAGAR"),
              (QStringList{"200", "50"}));
}

TEST_F(Parcelas, TheLastInstalmentOfAnInvoiceTakesItsRemainderAndNeverGoesPastItsTotal)
{
    struct Caso {
        double total;
        int parcelas;
        QStringList valores;        // of the new titles; none when refused
        QStringList custosDaUltima;
    };
    // The source title counts towards the invoice total. At 250 each, the source and three
    // instalments meet 1000 exactly, which is allowed. 1030 leaves 30 over: the last instalment
    // becomes 280 and its last cost row rises from 50 to 80, so the rows still add up to it. Five
    // instalments would make 1500 against 1000, so nothing is created.
    const Caso casos[] = {
        {1000, 3, {"250", "250", "250"}, {"200", "50"}},
        {1030, 3, {"250", "250", "280"}, {"200", "80"}},
        {1000, 5, {}, {}},
    };
    for (const Caso &c : casos) {
        exec("DELETE FROM QUIRA_FIN.TITULO_PAGAR");
        exec("DELETE FROM QUIRA_FIN.CUSTO_TITULO_PAGAR");
        exec("DELETE FROM QUIRA_MAT.NOTA_ENTRADA");
        exec(QString("INSERT INTO QUIRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, VALOR_TOTAL) VALUES (5, %1)").arg(c.total));
        adiciona({1, +40, {}, "M", "QUIRA", 1, 10, 250});
        exec("UPDATE QUIRA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 5, NUMERO_TITULO = '77/1'");
        custo(1, 1, 10, 100, 200);
        custo(2, 1, 10, 101, 50);
        proximaChave(2);
        const QStringList vistos = gera(1, parcelas(c.parcelas, 2));
        EXPECT_EQ(coluna(QString("SELECT VALOR").append(kNovas).toUtf8()), c.valores) << c.total;
        if (c.valores.isEmpty()) {
            EXPECT_EQ(vistos, QStringList{QString::fromUtf8(
                                  "Operação não permitida! As parcelas ultrapassam o valor total da Nota de Entrada!")});
            EXPECT_EQ(conta("SELECT COUNT(*) FROM QUIRA_FIN.CUSTO_TITULO_PAGAR"), 2);
            EXPECT_EQ(dialogo().v_new_sequencial, 0);
        } else {
            const int ultima = 1 + c.parcelas;
            EXPECT_EQ(coluna(QString("SELECT VALOR FROM QUIRA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = %1"
                                     " ORDER BY ID_CUSTO_TITULO_PAGAR")
                                 .arg(ultima)
                                 .toUtf8()),
                      c.custosDaUltima);
        }
    }
}

TEST_F(Parcelas, ARefusedRunLeavesNoInstalment)
{
    adiciona({1, +40});
    // This update has no WHERE, so it must run while title 1 is the only one; title 9 is added
    // afterwards with its own number.
    exec("UPDATE QUIRA_FIN.TITULO_PAGAR SET NUMERO_TITULO = '1234/1'");
    custo(1, 1, 10, 100, 100);
    adiciona({9, +40});
    // The instalments of 1234/1 would be 1234-2, 1234-3 and 1234-4. Only the second collides, so
    // the first must not survive the refusal either.
    exec("UPDATE QUIRA_FIN.TITULO_PAGAR SET NUMERO_TITULO = '1234-3' WHERE SEQUENCIAL_TITULO_PAGAR = 9");
    proximaChave(20);
    EXPECT_EQ(gera(1, parcelas(3, 2)),
              QStringList{QString::fromUtf8("Operação não permitida! Já existe um título a pagar com este mesmo número, "
                                            "fornecedor, espécie e empresa!")});
    EXPECT_EQ(conta("SELECT COUNT(*) FROM QUIRA_FIN.TITULO_PAGAR"), 2);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM QUIRA_FIN.CUSTO_TITULO_PAGAR"), 1);
    EXPECT_EQ(dialogo().v_new_sequencial, 0);
    EXPECT_EQ(mostrada, 1);

    // A forecast without its paying company says so before anything.
    EXPECT_EQ(gera(1,
                   [&] {
                       // Two instalments would again reach 1234-3, which title 9 holds, so getting
                       // the company message instead shows that this check comes before the
                       // duplicate one. The confirmation is still asked first, as gera checks.
                       parcelas(2, 2)();
                       dialogo().cxRadioGroup1->button(1)->click();
                       EXPECT_TRUE(dialogo().Panel2->isVisible());
                       EXPECT_EQ(dialogo().EditEmpresaLocal->text(), "1");
                       dialogo().EditEmpresaLocal->clear();
                   }),
              QStringList{QString::fromUtf8("É necessário informar a Empresa Local!  ")});
    EXPECT_EQ(conta("SELECT COUNT(*) FROM QUIRA_FIN.TITULO_PAGAR"), 2);
}

} // namespace

// A new title's defaults and the checks before a title is written: each refusal with
// its text and icon, the record left as it was typed.

#include "tests/payables/titulos_fixture.h"

#include "src/payables/titulo_pagar.h"
#include "src/payables/titulo_pagar_detalhe.h"

#include "platform/db/errors.h"
#include "platform/rtl/abort.h"
#include "platform/vcl/db_controls.h"

using namespace quira::payables;
using quira::test::hoje;
using quira::test::Titulo;

namespace {

// Checks the defaults of a new title and the rules that run when one is posted, mostly through the
// list's data set rather than its controls. novo appends a record and fills in what a user would
// type; recusado posts it expecting a refusal, and grava posts it and carries it to the database,
// where the tests read it back with conta and valor. Rows changed with exec do not pass through
// the data set, so tests that edit titles added that way search again first. A refused record
// stays pending until the test cancels or corrects it.
class Regras : public quira::test::TitulosFixture {
public:
    Regras() { lista.show(); }

    db::TQuery &q() { return lista.Q_TituloPagar; }
    db::TField *f(const char *name) { return q().FieldByName(name); }

    // A new title as the detail leaves it once the supplier, number, due date and value
    // were typed.
    void novo(int vencimentoEmDias = 10)
    {
        // Append fills in the defaults, so the typed values must follow it. The number NF-77 and
        // the value 250.5 are the ones recusado looks for after a refusal.
        q().Append();
        f("CODIGO_FORNECEDOR")->SetAsInteger(10);
        f("RAZAO_SOCIAL_FORNECEDOR")->SetAsString("ABC COMERCIO LTDA");
        f("NUMERO_TITULO")->SetAsString("NF-77");
        f("DATA_VENCIMENTO")->SetAsDate(hoje().addDays(vencimentoEmDias));
        f("VALOR")->SetAsFloat(250.5);
    }

    // Posting is refused with one box: its text and kind.
    void recusado(const QString &texto, vcl::MsgType tipo, db::TDataSetState estado = db::dsInsert)
    {
        // Cleared so that the count of one covers this Post alone. EAbort is the silent exception:
        // the box has already told the user, and the abort keeps the record from being posted.
        answerer.clear();
        EXPECT_THROW(q().Post(), rtl::EAbort) << texto.toStdString();
        ASSERT_EQ(answerer.count(), 1) << texto.toStdString();
        EXPECT_EQ(answerer.last().text, texto);
        EXPECT_EQ(answerer.last().type, tipo);
        EXPECT_EQ(q().State(), estado);
        // These literals match novo; a test that edits an existing title has to set the same
        // number and value before calling this.
        EXPECT_EQ(f("NUMERO_TITULO")->AsString(), "NF-77");
        EXPECT_DOUBLE_EQ(f("VALOR")->AsFloat(), 250.5);
    }

    void grava()
    {
        // Post puts the record into the data set's cache, ApplyUpdates sends the cached change to
        // the database and CommitUpdates then clears the cache. Without ApplyUpdates the table
        // would not change.
        q().Post();
        q().ApplyUpdates();
        q().CommitUpdates();
    }

    void abreCustos()
    {
        // The detail's cost rows are a separate query, bound to one title by its parameter. It is
        // closed and opened again because the parameter counts from the next Open, and a row
        // inserted with exec is not seen before that.
        auto &custos = lista.F_Titulo_Pagar_Detalhe->Q_Custo_Titulo_Pagar;
        custos.Close();
        custos.ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetValue(f("SEQUENCIAL_TITULO_PAGAR")->Value());
        custos.Open();
    }

    TF_Titulo_Pagar lista;
};

TEST_F(Regras, ANewTitleTakesItsDefaults)
{
    // The workstation runs a day behind the server, which separates the defaults that take the
    // local day from those that take the server's: DATA_EMISSAO gets yesterday and HOJE stays
    // today.
    rtl::Clock::setWorkstationSource([] { return QDateTime(hoje().addDays(-1), QTime(23, 50)); });
    proximaChave(500);
    q().Append();
    EXPECT_EQ(f("SEQUENCIAL_TITULO_PAGAR")->AsInteger(), 500);
    EXPECT_EQ(f("CODIGO_EMPRESA")->AsInteger(), 1);  // "<Todas>": the connection's company
    EXPECT_EQ(f("RAZAO_SOCIAL_EMPRESA")->AsString(), "Empresa Um");
    EXPECT_EQ(f("CODIGO_EMPRESA_LOCAL")->AsInteger(), 1);
    EXPECT_EQ(f("ORIGEM")->AsString(), "D");
    EXPECT_EQ(f("USUARIO_CRIACAO")->AsString(), "QUIRA");
    EXPECT_EQ(f("CODIGO_USUARIO")->AsInteger(), 1);
    EXPECT_EQ(f("MODALIDADE_PAGAMENTO")->AsString(), "00");
    EXPECT_EQ(f("TIPO_DESCONTO")->AsString(), "P");
    EXPECT_EQ(f("DESC_TIPO_DESCONTO")->AsString(), "%");
    EXPECT_EQ(f("CODIGO_ESPECIE")->AsString(), "DUP");
    EXPECT_EQ(f("CODIGO_INDICE")->AsInteger(), 1);
    EXPECT_EQ(f("DESCRICAO_INDICE")->AsString(), "Real");
    for (const char *zero : {"VALOR", "MULTA", "ABATIMENTO", "VALOR_JUROS", "TAXA_BOLETO"})
        EXPECT_FALSE(f(zero)->IsNull()) << zero;
    // The issue date is the workstation's day, a day behind the server here.
    EXPECT_EQ(f("DATA_EMISSAO")->AsDate(), hoje().addDays(-1));
    EXPECT_EQ(q().ParamByName("HOJE")->AsDate(), hoje());
    q().Cancel();

    exec("UPDATE QUIRA_FIN.PARAMETROS SET CODIGO_EMPRESA_LOCAL_TIT_PAGAR = 2 WHERE CODIGO_EMPRESA = 1");
    // Takes DUP from the user and grants ABC, which comes before TIT in alphabetical order. That
    // TIT is still chosen shows it has a preference of its own.
    exec("DELETE FROM QUIRA_FIN.ESPECIE_TITULO_USUARIO WHERE ID_ESPECIE_TITULO = 1");
    exec("INSERT INTO QUIRA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE) VALUES (3, 'ABC')");
    exec("INSERT INTO QUIRA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) VALUES (3, 'QUIRA')");
    lista.Combo_Empresa->setCurrentIndex(lista.Combo_Empresa->findData(2));
    q().Append();
    EXPECT_EQ(f("CODIGO_EMPRESA")->AsInteger(), 2);
    EXPECT_EQ(f("CODIGO_EMPRESA_LOCAL")->AsInteger(), 2);
    EXPECT_EQ(f("RAZAO_SOCIAL_LOCAL")->AsString(), "Empresa Dois");
    EXPECT_EQ(f("CODIGO_ESPECIE")->AsString(), "TIT");  // no "DUP": "TIT" before any other
    q().Cancel();
}

TEST_F(Regras, ASavedTitleIsWrittenWithTheRulesOfItsColumns)
{
    proximaChave(700);
    novo();
    f("DATA_VENCIMENTO")->SetAsDateTime(QDateTime(hoje().addDays(10), QTime(15, 45)));
    f("MULTA")->Clear();
    grava();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM QUIRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 700"
                    " AND NUMERO_TITULO_BANCO = '.' AND MULTA = 0 AND ORIGEM = 'D' AND MODALIDADE_PAGAMENTO = '00'"
                    " AND USUARIO_CRIACAO = 'QUIRA' AND SEQUENCIAL_ESPECIE_TITULO = 1 AND VALOR_DOCUMENTO = 0"),
              1);
    // Day dates lose their time.
    EXPECT_EQ(valor("SELECT DATA_VENCIMENTO FROM QUIRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 700").toDateTime(),
              QDateTime(hoje().addDays(10), QTime(0, 0)));
}

TEST_F(Regras, RemarksBeyondWhatTheListShowsSurviveAnAlteration)
{
    adiciona({5, +3});
    const QString longa = QString("x").repeated(300);
    exec("UPDATE QUIRA_FIN.TITULO_PAGAR SET OBSERVACAO = '" + longa + "' WHERE SEQUENCIAL_TITULO_PAGAR = 5");
    lista.B_PesquisaClick(nullptr);
    ASSERT_TRUE(q().Locate("SEQUENCIAL_TITULO_PAGAR", 5));
    // The data set carries 255 of the 300 characters. Writing that value back on an unrelated
    // change would cut the stored text, so the save must leave an untouched OBSERVACAO alone.
    EXPECT_EQ(f("OBSERVACAO")->AsString().size(), 255);
    q().Edit();
    f("RAZAO_SOCIAL_FORNECEDOR")->SetAsString("ABC COMERCIO LTDA");
    f("VALOR")->SetAsFloat(99);
    grava();
    EXPECT_EQ(valor("SELECT OBSERVACAO FROM QUIRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 5").toString(), longa);
    // The second alteration types a remark, which must replace the stored 300 characters; the
    // protection is for an untouched field.
    q().Edit();
    f("OBSERVACAO")->SetAsString("nova");
    grava();
    EXPECT_EQ(valor("SELECT OBSERVACAO FROM QUIRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 5").toString(), "nova");
}

TEST_F(Regras, WithoutASupplierTheTitleIsNotSaved)
{
    novo();
    f("RAZAO_SOCIAL_FORNECEDOR")->Clear();
    answerer.clear();
    EXPECT_THROW(q().Post(), rtl::EAbort);
    EXPECT_EQ(answerer.last().text, "Fornecedor inexistente ou inativo!");
    EXPECT_EQ(answerer.last().type, vcl::MsgType::Error);
    EXPECT_EQ(q().State(), db::dsInsert);
}

TEST_F(Regras, TheLongestTermCountsOnlyForTitlesWithCostRows)
{
    exec("UPDATE QUIRA_FIN.PARAMETROS SET DIAS_VENCIMENTO_FUTURO_PAGAR = 30");
    exec("INSERT INTO QUIRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO) VALUES (1, 'Material')");
    proximaChave(900);
    const QString emissao = hoje().toString("dd/MM/yyyy");
    // The limit of 30 days is inclusive: with cost rows, 31 is refused and 30 is saved, while 31
    // without cost rows is saved.
    const struct {
        int dias;
        bool comCustos;
        bool gravado;
    } casos[] = {{31, true, false}, {30, true, true}, {31, false, true}};
    for (const auto &c : casos) {
        novo(c.dias);
        f("DATA_EMISSAO")->SetAsDate(hoje());
        // The key exists from Append on, so the cost row can name the title before the title is
        // saved.
        const int chave = f("SEQUENCIAL_TITULO_PAGAR")->AsInteger();
        if (c.comCustos)
            exec(QString("INSERT INTO QUIRA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR,"
                         " CODIGO_EMPENHO, VALOR) VALUES (%1, %1, 1, 250.5)")
                     .arg(chave));
        // Must follow the insert, or the rule would find no cost rows and let the 31 days pass.
        abreCustos();
        if (c.gravado) {
            grava();
            EXPECT_EQ(conta(QString("SELECT COUNT(*) FROM QUIRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = %1")
                                .arg(chave)),
                      1)
                << c.dias << " dias " << emissao.toStdString();
        } else {
            recusado("Data vencimento maior que 30 dias!", vcl::MsgType::Information);
            q().Cancel();
        }
    }
}

TEST_F(Regras, AnOtherExpenseMayBeIssuedOnlyInsideTheWindow)
{
    exec("INSERT INTO QUIRA_FIS.PARAMETRO_CONTABIL (NOME, VALOR_N) VALUES ('p$dias_emissao_titulo_avulso', 5)");
    TF_Titulo_Pagar_Detalhe &detalhe = *lista.F_Titulo_Pagar_Detalhe;
    novo();
    EXPECT_TRUE(lista.habilitarDataEmissao(q()));
    // Six days back is one day outside the window of 5. With today at 10/03/2027 the window opens
    // on 05/03/2027, the first date in the message.
    f("DATA_EMISSAO")->SetAsDate(hoje().addDays(-6));
    answerer.clear();
    EXPECT_THROW(q().Post(), rtl::EAbort);
    ASSERT_EQ(answerer.count(), 1);
    EXPECT_EQ(answerer.last().caption, "Atenção");
    EXPECT_EQ(answerer.last().type, vcl::MsgType::Warning);
    EXPECT_EQ(answerer.last().text, "Data de Emissão não permitida!\r Informe uma data entre 05/03/2027 e 10/03/2027");
    EXPECT_EQ(q().State(), db::dsInsert);
    EXPECT_EQ(f("DATA_EMISSAO")->AsDate(), hoje().addDays(-6));

    // Enabled by hand so that finding it disabled after the save shows that the save did it.
    detalhe.DBDateEdit1->setEnabled(true);
    f("DATA_EMISSAO")->SetAsDate(hoje());
    grava();
    EXPECT_FALSE(detalhe.DBDateEdit1->isEnabled());
    EXPECT_FALSE(lista.habilitarDataEmissao(q()));
}

TEST_F(Regras, TheRebateIsTheSumOfTheRebateOccurrences)
{
    proximaChave(40);
    novo();
    // With no occurrences the sum is 0, so the typed 77 is replaced rather than kept.
    f("ABATIMENTO")->SetAsFloat(77);
    grava();
    EXPECT_DOUBLE_EQ(valor("SELECT ABATIMENTO FROM QUIRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 40").toDouble(), 0);

    exec("INSERT INTO QUIRA_FIN.OCORRENCIA_PAGAR (ID_OCORRENCIA_PAGAR, TIPO_COMPLEMENTO, CAMPO_MODIFICACAO,"
         " TIPO_MODIFICACAO, ATUALIZA_TITULO) VALUES (1, 'N', 'A', 'A', 1), (2, 'N', 'A', 'A', 0)");
    // Occurrence 1 contributes 10,5 and 4, which makes 14.5. The 1000 belongs to occurrence 2,
    // whose ATUALIZA_TITULO is 0, and is left out. The amounts are texts with a decimal comma.
    exec("INSERT INTO QUIRA_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, SEQUENCIAL_TITULO_PAGAR,"
         " ID_OCORRENCIA_PAGAR, COMPLEMENTO) VALUES (1, 40, 1, '10,5'), (2, 40, 1, '4'), (3, 40, 2, '1000')");
    q().Edit();
    f("ABATIMENTO")->SetAsFloat(77);
    grava();
    EXPECT_DOUBLE_EQ(valor("SELECT ABATIMENTO FROM QUIRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 40").toDouble(),
                     14.5);
}

TEST_F(Regras, ThePayeeOfAnApprovedTitleStaysAsItWas)
{
    exec("INSERT INTO QUIRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, SITUACAO) VALUES (12, 'PAGADOR', 'A')");
    adiciona({8, +5, {}, "D", "QUIRA", 1, 10, 100, "A"});
    exec("UPDATE QUIRA_FIN.TITULO_PAGAR SET SEQUENCIAL_ESPECIE_TITULO = 1, CODIGO_FAVORECIDO = 12");
    lista.B_PesquisaClick(nullptr);
    ASSERT_TRUE(q().Locate("SEQUENCIAL_TITULO_PAGAR", 8));
    const QString texto = "Atenção! O Favorecido não pode ser alterado com o Título Aprovado, caso necessário desfaça o "
                          "processo de aprovação!";
    for (const QVariant &novoFavorecido : {QVariant(11), QVariant()}) {
        q().Edit();
        f("CODIGO_FAVORECIDO")->SetValue(novoFavorecido);
        f("NUMERO_TITULO")->SetAsString("NF-77");
        f("VALOR")->SetAsFloat(250.5);
        recusado(texto, vcl::MsgType::Error, db::dsEdit);
        q().Cancel();
    }
    // Payment approval not in use: the payee may change.
    exec("UPDATE QUIRA.CONFIG_QUIRA SET APROVACAO_PAGAMENTO = 0");
    q().Edit();
    f("CODIGO_FAVORECIDO")->SetAsInteger(11);
    grava();
    // conta returns the first column of the row, here the payee's code and not a count.
    EXPECT_EQ(conta("SELECT CODIGO_FAVORECIDO FROM QUIRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 8"), 11);
}

TEST_F(Regras, AnEnrolmentThatIsNoNumberStopsTheSave)
{
    novo();
    // With origin C the document is read as an enrolment number. "12A" fails in the conversion and
    // raises EConvertError instead of the EAbort of a refusal, while "31" converts and reaches the
    // company check.
    f("ORIGEM")->SetAsString("C");
    f("DOCUMENTO")->SetAsString("12A");
    EXPECT_THROW(q().Post(), db::EConvertError);
    EXPECT_EQ(q().State(), db::dsInsert);
    EXPECT_EQ(f("DOCUMENTO")->AsString(), "12A");
    f("DOCUMENTO")->SetAsString("31");
    recusado("A matrícula informada não pertence a mesma empresa do título!", vcl::MsgType::Error);
}

TEST_F(Regras, OtherRefusalsKeepTheRecordAsTyped)
{
    // preparo breaks the setup in SQL, with SELECT 1 FROM DUAL where the record alone causes the
    // refusal. altera is empty where the setup alone does, so the loop tests it before the call.
    const struct {
        const char *preparo;
        std::function<void(Regras &)> altera;
        const char *texto;
        vcl::MsgType tipo;
    } casos[] = {
        {"UPDATE QUIRA_MAT.FORNECEDOR SET SITUACAO = 'I' WHERE CODIGO_FORNECEDOR = 10", nullptr,
         "ATENÇÃO: Este fornecedor está inativo !", vcl::MsgType::Error},
        {"DELETE FROM QUIRA.USUARIO_EMPRESA WHERE CODIGO_EMPRESA = 1", nullptr,
         "Empresa não permitida para este usuário! ", vcl::MsgType::Error},
        {"SELECT 1 FROM DUAL", [](Regras &r) { r.f("DESCONTO")->SetAsFloat(5); },
         "Foi informado Desconto para este Título mas não foi informado a Data Limite do Desconto. Por favor, verifique!",
         vcl::MsgType::Error},
        {"DELETE FROM QUIRA_FIN.ESPECIE_TITULO_USUARIO WHERE ID_ESPECIE_TITULO = 1", nullptr,
         "Espécie de título não permitida para o usuário! Por favor, verifique!", vcl::MsgType::Error},
        {"SELECT 1 FROM DUAL", [](Regras &r) { r.f("ORIGEM")->SetAsString("T"); }, "É necessário informar o contrato !",
         vcl::MsgType::Warning},
    };
    for (const auto &c : casos) {
        // The record is appended while the setup is still whole. If the user had lost DUP first,
        // Append would choose another type, such as TIT, and the refusal for a forbidden type
        // would not come up.
        novo();
        exec(c.preparo);
        if (c.altera)
            c.altera(*this);
        recusado(c.texto, c.tipo);
        q().Cancel();
        // Puts back what a case may have removed, so that the next one meets its own refusal and
        // not an earlier one. NOT EXISTS avoids a duplicate row after cases that removed nothing.
        exec("UPDATE QUIRA_MAT.FORNECEDOR SET SITUACAO = 'A'");
        exec("INSERT INTO QUIRA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) SELECT 'QUIRA', 1 FROM DUAL"
             " WHERE NOT EXISTS (SELECT 1 FROM QUIRA.USUARIO_EMPRESA WHERE USUARIO = 'QUIRA' AND CODIGO_EMPRESA = 1)");
        exec("INSERT INTO QUIRA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) SELECT 1, 'QUIRA' FROM DUAL"
             " WHERE NOT EXISTS (SELECT 1 FROM QUIRA_FIN.ESPECIE_TITULO_USUARIO WHERE ID_ESPECIE_TITULO = 1 AND USUARIO = 'QUIRA')");
    }
}

} // namespace

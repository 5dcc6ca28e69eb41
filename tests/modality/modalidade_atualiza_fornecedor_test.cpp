// "&Atualizar Fornecedor" clicked on the screen: what reaches the supplier's register, read
// back from it, and what the user is told.

#include "tests/modality/modalidade_fixture.h"

#include "platform/db/query.h"
#include "platform/vcl/controls.h"
#include "src/modality/titulo_pagar_detalhe_modalidade.h"

using namespace quira::modality;
using namespace quira::modality::test;

namespace {

// The closing message when an account was written to the register.
const QString kAtualizados = QStringLiteral("Dados atualizados!");
const QString kNada =
    QStringLiteral("Não há dados de conta corrente ou chave PIX para atualizar no cadastro do fornecedor.");
const QString kErroEmail = QStringLiteral("O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar.");

// Compares the register before and after a click on the button. A test reads cadastro() first,
// opens a stored row, changes fields, clicks with "yes" as the answer, and then looks at the boxes
// and at the register again.
class AtualizaFornecedor : public ModalidadeFixture {
protected:
    // The supplier of the demo title, as its register holds it.
    QStringList cadastro()
    {
        // Goes from the title to its supplier, so that the tests need not know the supplier's
        // code.
        db::TQuery q(QStringLiteral("Data_Base"));
        q.SQL.SetText(QStringLiteral(
            "SELECT F.CODIGO_BANCO, F.CODIGO_AGENCIA, F.DIGITO_AGENCIA, F.CONTA_CORRENTE_FORNECEDOR,"
            " F.DIGITO_CONTA_CORRENTE, F.TIPO_CHAVE, F.CHAVE_PIX FROM QUIRA_MAT.FORNECEDOR F, QUIRA_FIN.TITULO_PAGAR T"
            " WHERE T.SEQUENCIAL_TITULO_PAGAR = :titulo AND F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"));
        q.ParamByName(QStringLiteral("titulo"))->SetAsInteger(kTituloFornecedor);
        q.Open();
        // The order of the columns is relied on by position: 0 bank, 1 agency, 2 agency digit, 3
        // account, 4 account digit, 5 key type, 6 Pix key. The expected lists and the UPDATE that
        // restores the register count on it.
        QStringList r;
        for (const auto &f : q.Fields)
            r << f->AsString();
        return r;
    }
    // The texts in the order shown. After a click the first is the confirmation question, which
    // the tests take off before comparing.
    QStringList textos() const
    {
        QStringList r;
        for (const auto &b : answerer.boxes())
            r << b.text;
        return r;
    }
};

} // namespace

TEST_F(AtualizaFornecedor, TheAccountOrTheKeyReachesTheRegisterAndNothingEmptyOrUnreadableDoes)
{
    struct Caso {
        const char *nome;
        int banco;
        const char *modalidade;
        QList<QPair<QString, QVariant>> typed; // what the user typed after the showing
        QStringList registro;                    // empty: the register is left as it was
        QStringList mensagens;                   // after the confirmation
    };
    // Read before the first case: it is what an untouched register must equal, the source of the
    // columns a case does not change, and what is written back after each case.
    const QStringList antes = cadastro();
    const QList<QPair<QString, QVariant>> conta{{"CODIGO_BANCO_FORNECEDOR", 1},
                                                {"CODIGO_AGENCIA_FORNECEDOR", "1234"},
                                                {"DIGITO_AGENCIA_FORNECEDOR", "0"},
                                                {"CONTA_CORRENTE_FORNECEDOR", "56789"},
                                                {"DIGITO_CONTA_FORNECEDOR", "X"}};
    // A copy of the account with another number; index 3 is CONTA_CORRENTE_FORNECEDOR in the list
    // above.
    auto comConta = [&](const char *contaTexto) {
        auto c = conta;
        c[3].second = contaTexto;
        return c;
    };
    // An account fills the first five columns and leaves the key, even under Santander's modality
    // "45". A typed key does the reverse: columns 0 to 4 stay, and no further box follows.
    // "5678-9" is no integer and stops the whole update, so not even its valid bank and agency
    // arrive. An address without @ brings its own message before the general one.
    const Caso casos[] = {
        {"conta BB", 1, "01", conta, {"1", "1234", "0", "56789", "X", antes[5], antes[6]}, {kAtualizados}},
        {"conta com hífen", 1, "01", comConta("5678-9"), {},
         {QStringLiteral("Não foi possível atualizar os dados no cad. do fornecedor! ('5678-9' não é um valor inteiro válido)")}},
        {"Itaú crédito", 341, "01", conta, {"1", "1234", "0", "56789", "X", antes[5], antes[6]}, {kAtualizados}},
        {"Santander Pix", 33, "45", conta, {"1", "1234", "0", "56789", "X", antes[5], antes[6]}, {kAtualizados}},
        {"Itaú QR code", 341, "47", {}, {}, {kNada}},
        {"Bradesco e-mail sem arroba", 237, "45", {{"TIPO_CHAVE", "02"}, {"CHAVE_PIX", "financeiro.acao.com.br"}}, {},
         {kErroEmail, QStringLiteral("Não foi possível atualizar os dados no cad. do fornecedor! (%1)")}},
        {"Itaú chave", 341, "45", {{"TIPO_CHAVE", "02"}, {"CHAVE_PIX", "novo@acao.com.br"}},
         {antes[0], antes[1], antes[2], antes[3], antes[4], "02", "novo@acao.com.br"}, {}},
    };
    for (const Caso &k : casos) {
        // Bradesco's layout is set anew for each case, "CNAB 240" when Bradesco pays and "CNAB
        // 500" otherwise, so no case depends on the one before it.
        db.exec(QStringLiteral("UPDATE QUIRA_FIN.BANCO SET LEIAUTE_PAGFOR = '%1' WHERE CODIGO_BANCO = 237")
                    .arg(k.banco == 237 ? QStringLiteral("CNAB 240") : QStringLiteral("CNAB 500")));
        const int id = guardaLinha(kTituloFornecedor,
                                   {{"CODIGO_BANCO_MODALIDADE", k.banco}, {"MODALIDADE_PAGAMENTO", k.modalidade},
                                    {"VALOR", 10.0}});
        naLinha(kTituloFornecedor, id, [&](Tela &t) {
            // Typed into the open row and not stored beforehand, so the button has to work from
            // what the screen holds at the click.
            for (const auto &[nome, valor] : k.typed)
                t.MainTable->FieldByName(nome)->SetValue(valor);
            // Drops the boxes that opening the row may have shown; those read below then come from
            // the click.
            answerer.clear();
            answerer.reply(vcl::mrYes);
            clica(t.B_AtualizaCadForn);
            QStringList vistos = textos();
            // The confirmation must have been asked before it can be taken off the list. A failing
            // ASSERT leaves just this lambda, so the register is still restored for the next case.
            ASSERT_FALSE(vistos.isEmpty()) << k.nome;
            vistos.removeFirst();
            // In an expected text, %1 stands for a reason that is not compared: the box has to
            // match up to the opening parenthesis, and what follows is free.
            if (k.mensagens.size() == 2 && k.mensagens[1].contains(QLatin1String("%1"))) {
                ASSERT_EQ(vistos.size(), 2) << k.nome;
                EXPECT_EQ(vistos[0], k.mensagens[0]) << k.nome;
                EXPECT_TRUE(vistos[1].startsWith(k.mensagens[1].left(k.mensagens[1].indexOf(u'%'))))
                    << k.nome << ": " << vistos[1].toStdString();
            } else {
                EXPECT_EQ(vistos, k.mensagens) << k.nome;
            }
            // Checked whatever the messages said, as a refusal that had already written some of
            // the columns would show here alone.
            EXPECT_EQ(cadastro(), k.registro.isEmpty() ? antes : k.registro) << k.nome;
        });
        // The register is the demo's again for the next case.
        db.exec(QStringLiteral("UPDATE QUIRA_MAT.FORNECEDOR SET CODIGO_BANCO = %1, CODIGO_AGENCIA = '%2',"
                               " DIGITO_AGENCIA = '%3', CONTA_CORRENTE_FORNECEDOR = '%4', DIGITO_CONTA_CORRENTE = '%5',"
                               " TIPO_CHAVE = '%6', CHAVE_PIX = '%7'"
                               " WHERE CODIGO_FORNECEDOR = (SELECT CODIGO_FORNECEDOR FROM QUIRA_FIN.TITULO_PAGAR"
                               " WHERE SEQUENCIAL_TITULO_PAGAR = %8)")
                    .arg(antes[0], antes[1], antes[2], antes[3], antes[4], antes[5], antes[6])
                    .arg(kTituloFornecedor));
    }
}

// On a title approved or stamped the row's save keeps its destination: an account typed
// over it is refused by the save, and the register takes it neither; the account the row
// holds, shown again, it takes.
TEST_F(AtualizaFornecedor, AnApprovedTitlesRowGivesTheRegisterOnlyTheAccountItHolds)
{
    const QStringList antes = cadastro();
    // The complete account is stored with the row before the loop marks the title, so it is the
    // destination the row holds when the title becomes approved or stamped.
    const int id = guardaLinha(kTituloFornecedor,
                               {{"CODIGO_BANCO_MODALIDADE", 1}, {"MODALIDADE_PAGAMENTO", "01"}, {"VALOR", 10.0},
                                {"CODIGO_BANCO_FORNECEDOR", "1"}, {"CODIGO_AGENCIA_FORNECEDOR", "1234"},
                                {"DIGITO_AGENCIA_FORNECEDOR", "0"}, {"CONTA_CORRENTE_FORNECEDOR", "56789"},
                                {"DIGITO_CONTA_FORNECEDOR", "X"}});
    // 99999 is another account and is refused, with "Aprovado" or "Vistado" in the text according
    // to the title's status. "056789" is the same number as the stored 56789 and passes; the
    // register then gets it without the zero. This case has to come last: it changes the register,
    // nothing restores it inside the loop, and the others expect the old values.
    const struct {
        const char *approval;
        const char *account;
        QStringList boxes;  // after the confirmation
        QStringList register_;
    } cases[] = {
        {"A", "99999",
         {QStringLiteral("Atenção! O destino do pagamento (banco, agência, conta, tipo de conta, chave Pix, código de "
                         "barras, favorecido e valor) não pode ser alterado com o Título Aprovado, caso necessário "
                         "desfaça o processo de aprovação!")},
         antes},
        {"V", "99999",
         {QStringLiteral("Atenção! O destino do pagamento (banco, agência, conta, tipo de conta, chave Pix, código de "
                         "barras, favorecido e valor) não pode ser alterado com o Título Vistado, caso necessário "
                         "desfaça o processo de aprovação!")},
         antes},
        {"A", "056789", {kAtualizados}, {"1", "1234", "0", "56789", "X", antes[5], antes[6]}},
    };
    for (const auto &c : cases) {
        // Adds the status and the account to a failure's output, including one raised inside the
        // lambda.
        SCOPED_TRACE(std::string(c.approval) + " " + c.account);
        db.exec(QStringLiteral("UPDATE QUIRA_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = '%1' WHERE SEQUENCIAL_TITULO_PAGAR = %2")
                    .arg(QLatin1String(c.approval))
                    .arg(kTituloFornecedor));
        naLinha(kTituloFornecedor, id, [&](Tela &t) {
            // Just the account number is typed; bank, agency and digits remain those of the stored
            // row, so the number alone decides whether the destination changed.
            t.MainTable->FieldByName(QStringLiteral("CONTA_CORRENTE_FORNECEDOR"))->SetValue(QLatin1String(c.account));
            answerer.clear();
            answerer.reply(vcl::mrYes);
            clica(t.B_AtualizaCadForn);
            QStringList vistos = textos();
            ASSERT_FALSE(vistos.isEmpty());
            vistos.removeFirst();
            EXPECT_EQ(vistos, c.boxes);
            // The message is not enough: on a refusal the register must also be as it was, since
            // it is a separate table from the row being saved.
            EXPECT_EQ(cadastro(), c.register_);
        });
    }
}

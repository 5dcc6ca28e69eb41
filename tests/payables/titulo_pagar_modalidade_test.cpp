// The payment-modality rows of a title on the detail screen: the rules a row passes
// before it is posted (posted here straight on the detail's query, as any screen does),
// the totals that count a row once however often the bank saw it, and what opening the
// rows does to the title's uncovered value.

#include "tests/payables/detalhe_fixture.h"

#include "src/payables/titulo_pagar_modalidade.h"
#include "src/modality/titulo_pagar_detalhe_modalidade.h"
#include "tests/platform/vcl/screen_fixture.h"
#include "src/framework/pesquisa_base.h"
#include "src/common/rotinas.h"

#include "platform/db/field.h"
#include "platform/rtl/abort.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/db_controls.h"

using namespace quira::payables;
using quira::test::Titulo;

namespace {

using Colunas = std::vector<std::pair<const char *, QVariant>>;

// Gives each test title 1, with a net value of 100, and two ways to make modality rows. linha()
// stores rows by plain SQL, past the rules, and has to run before abre() for the detail to find
// them. posta() sends a row through the open detail's query, so the rules run, then drops it
// again. The stored rows therefore stay the same from one posta() to the next.
class Modalidades : public quira::test::DetalheFixture {
protected:
    Modalidades()
    {
        adiciona({1, +5});
        // linha() stores its rows under paying bank 237, and the favoured-party tests expect this
        // name beside the code.
        exec("INSERT INTO QUIRA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (237, 'Bradesco')");
    }

    // Posts a new row with these columns on the open title's query; the texts of the
    // boxes it showed. The row stays as the rules left it, for the caller to look at,
    // and is dropped afterwards.
    QStringList posta(Detalhe &det, const Colunas &colunas, Colunas *depois = nullptr)
    {
        // The texts returned at the end must come from this post alone, not from an earlier case
        // on the same detail.
        answerer.clear();
        db::TQuery &q = det.Q_Titulo_Modalidade;
        q.Append();
        for (const auto &[nome, valor] : colunas)
            q.FieldByName(QLatin1String(nome))->SetValue(valor);
        // A refused row shows its box and then raises EAbort, which is an expected outcome here.
        // Any other exception passes through and fails the test.
        try {
            q.Post();
        } catch (const rtl::EAbort &) {
        }
        // Read before the Cancel below, which discards the row. This lets a caller see what the
        // rules had already changed in a row they went on to refuse. The names in depois say which
        // columns to read; the values are overwritten.
        if (depois)
            for (auto &[nome, valor] : *depois)
                valor = q.FieldByName(QLatin1String(nome))->Value();
        // A refused post leaves the query inserting, while an accepted one is already back in
        // browse and has nothing to cancel.
        if (q.State() != db::dsBrowse)
            q.Cancel();
        // An accepted row is still a pending update of the query. Left there, it would count
        // toward the title's total in the next case.
        q.CancelUpdates();
        return textos();
    }
    // A stored row of title 1 and its electronic-payment items' returns, in order.
    void linha(int id, double valor, std::initializer_list<const char *> retornos = {}, bool paga = false)
    {
        // The bank and the modality are fixed, because the tests using these rows look at amounts
        // and returns. The row always belongs to title 1.
        exec(QString("INSERT INTO QUIRA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR,"
                     " VALOR, MODALIDADE_PAGAMENTO, CODIGO_BANCO_MODALIDADE) VALUES (%1, 1, %2, '01', 237)")
                 .arg(id)
                 .arg(valor));
        // The item keys rise in the order of the list, so the last return given is the latest one.
        // A nullptr is stored as NULL, an item the bank has not answered yet.
        for (const char *r : retornos)
            exec(QString("INSERT INTO QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO,"
                         " SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE, RETORNO) VALUES (%1, 1, %2, %3)")
                     .arg(++m_item)
                     .arg(id)
                     .arg(r ? QString("'%1'").arg(r) : QString("NULL")));
        // The payment settles the row's full value and takes the row's id as its own key too, so a
        // row can have one such payment.
        if (paga)
            exec(QString("INSERT INTO QUIRA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR,"
                         " VALOR, ID_TITULO_PAGAR_MODALIDADE) VALUES (%1, 1, %2, %1)")
                     .arg(id)
                     .arg(valor));
    }
    // Takes effect on a detail that is already open: the tax id test switches it off between two
    // posts and expects the next one to follow.
    void validaDocumentos(int v) { exec(QString("UPDATE QUIRA.CONFIG_QUIRA SET VALIDAR_CNPJ_CPF = %1").arg(v)); }

    // Last item key used. It is raised before use, so the first item gets 1, and it runs on across
    // linha() calls so that keys do not collide within a test.
    int m_item = 0;
};

// Halves go to the even neighbour, so a half is not simply rounded up.
TEST(ArredondaValor, TakesTheValueToItsPlacesHalvesToEven)
{
    // 0.125 is exact in binary, a true tie between 0.12 and 0.13; the even last digit wins.
    // Rounding halves up would give 0.13.
    EXPECT_DOUBLE_EQ(ArredondaValor(2, 0.125), 0.12);
    // Here the even neighbour is the upper one, 0.14, so this case shows that halves are not
    // simply cut off.
    EXPECT_DOUBLE_EQ(ArredondaValor(2, 0.135), 0.14);
    EXPECT_DOUBLE_EQ(ArredondaValor(3, 1.2345), 1.234);
    // Between 100.00 and 100.01 the even one is 100.00. The whole part plays no role in the
    // choice.
    EXPECT_DOUBLE_EQ(ArredondaValor(2, 100.005), 100.0);
}

// Which paying banks and modalities check the favoured party's tax id.
TEST_F(Modalidades, EachPayingBankChecksTheFavouredTaxIdForItsModalities)
{
    // One paying bank, modality and purpose code, and whether a bad tax id must then be refused.
    struct Caso {
        int banco;
        const char *modalidade;
        const char *finalidade;
        bool checa;
    };
    // The purpose code changes the answer in one pair: bank 399 with "10" checks when it is blank
    // and does not with "22". Bank 104 is the one listed here that skips the check even for "01".
    const Caso casos[] = {
        {237, "01", "", true},  {399, "10", "", true},  {399, "10", "22", false}, {1, "01", "", true},
        {1, "11", "", false},   {1, "22", "", false},   {275, "01", "", true},    {275, "25", "", false},
        {409, "01", "", true},  {409, "06", "", false}, {341, "01", "", true},    {341, "19", "", false},
        {341, "28", "", false}, {756, "01", "", true},  {104, "01", "", false},
    };
    // Without this setting no case would show a box, as the last post of the test proves.
    validaDocumentos(1);
    abre(1, [&](Detalhe &det) {
        for (const Caso &c : casos) {
            // The same number is wrong for both kinds of person: as a CNPJ its check digits fail,
            // since 12345678/0001 ends in 95, and as a CPF it has 14 digits instead of 11. The
            // person type then decides which text is expected.
            for (const char *tipo : {"J", "F"}) {
                const QStringList caixas =
                    posta(det, {{"CODIGO_BANCO_MODALIDADE", c.banco},
                                {"MODALIDADE_PAGAMENTO", c.modalidade},
                                {"FINALIDADE_DOC", c.finalidade},
                                {"CODIGO_BANCO_FORNECEDOR", 1},
                                {"VALOR", 10},
                                {"RAZAO_SOCIAL_FAVORECIDO", "FULANO"},
                                {"TIPO_PESSOA_FAVORECIDO", tipo},
                                {"CNPJ_CPF_FAVORECIDO", "12345678000100"}});
                const QString esperado = QString(tipo) == "J" ? "CNPJ do Favorecido inválido !" : "CPF do Favorecido inválido !";
                EXPECT_EQ(caixas, c.checa ? QStringList{esperado} : QStringList{})
                    << c.banco << " " << c.modalidade << " " << c.finalidade << " " << tipo;
            }
        }
        // A valid number passes; with the installation not checking, or nothing typed, nothing is checked.
        const Colunas base = {{"CODIGO_BANCO_MODALIDADE", 237}, {"MODALIDADE_PAGAMENTO", "01"}, {"VALOR", 10},
                              {"TIPO_PESSOA_FAVORECIDO", "J"}};
        // The valid number is typed with its punctuation, so the check has to look past the dots,
        // slash and hyphen.
        Colunas valido = base;
        valido.push_back({"CNPJ_CPF_FAVORECIDO", "11.222.333/0001-81"});
        EXPECT_EQ(posta(det, valido), QStringList{});
        EXPECT_EQ(posta(det, base), QStringList{});
        // Switched off with the detail still open. "123" could not pass as a CNPJ, so an empty
        // list of boxes shows that the check did not run.
        validaDocumentos(0);
        Colunas invalido = base;
        invalido.push_back({"CNPJ_CPF_FAVORECIDO", "123"});
        EXPECT_EQ(posta(det, invalido), QStringList{});
    });
}

// For modality "45" a row meets several rules, and the banks run them in a different order. The
// order shows in TIPO_CONTA after a refusal: "01" means the widening to two digits came before the
// refusing rule, "1" means it did not.
TEST_F(Modalidades, PixKeyRulesRunInEachBanksOrder)
{
    const QString email = "O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar.";
    const QString cpf = "Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar.";
    const QString semChave = "O tipo de chave está marcado, necessário informar a chave pix.";
    const QString obrigatorios237 = "Os Campos: Tipo de Chave, Chave Pix, Tipo de Conta e Tipo de serviço são "
                                    "obrigatórios para a modalidade 45.\r\nFavor Verificar!";
    const QString obrigatorios341 = "Os Campos: Tipo de Chave, Chave Pix e Tipo de serviço são obrigatórios para "
                                    "a modalidade 45.\r\nFavor Verificar!";
    // caixa is the one box expected, empty when the row passes; contaDepois is TIPO_CONTA as the
    // rules left it, refused or not.
    struct Caso {
        int banco;
        const char *tipoChave;
        const char *chave;
        const char *tipoConta;
        QString caixa;
        const char *contaDepois;
    };
    // The first two rows differ in the bank alone: 237 refuses the e-mail with "1" untouched, 341
    // refuses it with "01" already in place. Key lengths are taken without the outer blanks: "
    // 12345678901 " counts 11 and passes, " 123456789012 " counts 12 and is refused. A blank
    // account type stops 237 but not 341, which leaves it blank.
    const Caso casos[] = {
        {237, "02", "fulano.example.com", "1", email, "1"},  // refused before the account type is widened
        {341, "02", "fulano.example.com", "1", email, "01"},
        {237, "03", " 123456789012 ", "1", cpf, "1"},
        {237, "03", " 12345678901 ", "1", {}, "01"},
        {341, "03", "12345678000199", "2", {}, "02"},
        {237, "04", "", "1", semChave, "1"},
        {237, "02", "fulano@example.com", "", obrigatorios237, ""},
        {341, "02", "fulano@example.com", "", {}, ""},
        {237, "02", "fulano@example.com", "1", {}, "01"},
    };
    abre(1, [&](Detalhe &det) {
        for (const Caso &c : casos) {
            // Starts as null and is filled by posta(), so each case sees the value of its own row.
            Colunas depois = {{"TIPO_CONTA", {}}};
            const QStringList caixas = posta(det,
                                             {{"CODIGO_BANCO_MODALIDADE", c.banco},
                                              {"MODALIDADE_PAGAMENTO", "45"},
                                              {"FINALIDADE_DOC", "01"},
                                              {"VALOR", 10},
                                              {"TIPO_CHAVE", c.tipoChave},
                                              {"CHAVE_PIX", c.chave},
                                              {"TIPO_CONTA", c.tipoConta}},
                                             &depois);
            EXPECT_EQ(caixas, c.caixa.isEmpty() ? QStringList{} : QStringList{c.caixa}) << c.banco << " " << c.chave;
            // Checked for refused rows too, because that is where the two banks differ.
            EXPECT_EQ(depois[0].second.toString(), QString(c.contaDepois)) << c.banco << " " << c.chave;
        }
        // Without a service type 341 refuses too; a row that is not Pix keeps its one digit.
        EXPECT_EQ(posta(det, {{"CODIGO_BANCO_MODALIDADE", 341}, {"MODALIDADE_PAGAMENTO", "45"}, {"VALOR", 10},
                              {"TIPO_CHAVE", "02"}, {"CHAVE_PIX", "a@b.c"}}),
                  QStringList{obrigatorios341});
        Colunas depois = {{"TIPO_CONTA", {}}};
        posta(det, {{"CODIGO_BANCO_MODALIDADE", 237}, {"MODALIDADE_PAGAMENTO", "01"}, {"VALOR", 10}, {"TIPO_CONTA", "1"}},
              &depois);
        EXPECT_EQ(depois[0].second.toString(), "1");
        // The QR code of a Pix: 237 wants the account type, 341 does not.
        EXPECT_EQ(posta(det, {{"CODIGO_BANCO_MODALIDADE", 237}, {"MODALIDADE_PAGAMENTO", "47"}, {"VALOR", 10},
                              {"PIX_QRCODE", "000201"}, {"FINALIDADE_DOC", "01"}, {"TIPO_CONTA", {}}}),
                  QStringList{"Os Campos: Pix QR-CODE, Tipo de Conta e Tipo de serviço são obrigatórios para a "
                              "modalidade 47.\r\nFavor Verificar!"});
        // The Central Bank's example of a static QR code passes; a copy whose CRC fails, or
        // a text that is no BR Code, is refused by name: the bank could not pay it.
        const QString exemplo = QStringLiteral(
            "00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-4266554400005204000053039865802BR5913Fulano de "
            "Tal6008BRASILIA62070503***63041D3D");
        // Changing one letter keeps the 13 characters that the name field announces, so the text
        // still reads as a QR code and fails on its CRC alone. "000201" stops earlier, at the
        // format. Bank 237 was given that same text above and complained of the account type
        // instead, so the required fields are checked before the text.
        const struct {
            QString texto;
            QStringList caixas;
        } codigos[] = {
            {exemplo, {}},
            {QString(exemplo).replace(QStringLiteral("Fulano"), QStringLiteral("Fulana")),
             {"O Pix QR-CODE não pode ser pago: CRC do QR Code Pix não confere. Copie de novo o texto do QR Code.\r\n"
              "Favor Verificar!"}},
            {QStringLiteral("000201"),
             {"O Pix QR-CODE não pode ser pago: Texto não é um QR Code Pix (formato 01). Copie de novo o texto do QR "
              "Code.\r\nFavor Verificar!"}},
        };
        for (const auto &c : codigos)
            EXPECT_EQ(posta(det, {{"CODIGO_BANCO_MODALIDADE", 341}, {"MODALIDADE_PAGAMENTO", "47"}, {"VALOR", 10},
                                  {"PIX_QRCODE", c.texto}, {"FINALIDADE_DOC", "01"}, {"TIPO_CONTA", {}}}),
                      c.caixas)
                << c.texto.toStdString();
    });
}

// The limit is the title's net value of 100, and reaching it exactly is allowed. The stored row of
// 60 leaves 40 for a new one.
TEST_F(Modalidades, TheOpenRowsMayReachTheNetValueButNotPassIt)
{
    const QString maior = "O valor a pagar não pode ser maior que o valor do título!";
    // Why, with the amounts, and how the clerk goes on.
    const QString linhaDigitavel =
        "Atenção! O valor aberto do título é diferente do valor contido na linha digitável do Boleto.\rO boleto vale "
        "R$ 77,00; o título vale R$ 100,00, em aberto R$ 100,00, atualizado R$ 100,00. Este pagamento pagaria R$ 10,00 "
        "pelo boleto.\rConfira o código de barras ou a linha digitável. Se o boleto estiver certo, acerte o valor do "
        "título (ou seu desconto, juros e multa) para o valor do boleto antes de gravar o pagamento.";
    linha(1, 60);
    abre(1, [&](Detalhe &det) {
        const Colunas base = {{"CODIGO_BANCO_MODALIDADE", 104}, {"MODALIDADE_PAGAMENTO", "01"}};
        // Adds columns to a fresh copy of base. Since posta() drops each row, the cases do not add
        // up; otherwise the accepted 40 and a following 10 would already make 110 with the stored
        // 60.
        const auto com = [&](Colunas mais) {
            Colunas c = base;
            c.insert(c.end(), mais.begin(), mais.end());
            return posta(det, c);
        };
        EXPECT_EQ(com({{"VALOR", 40}}), QStringList{});
        // 60 + 40.01 = 100.01, one cent over the title.
        EXPECT_EQ(com({{"VALOR", 40.01}}), QStringList{maior});
        // The typed line's amount must be one of the title's; the supplier bank 33 is not asked.
        EXPECT_EQ(com({{"VALOR", 10}, {"VALOR_DOCUMENTO", 100}}), QStringList{});
        // 10 is well within the limit, so the refusal comes from the document's 77 matching none
        // of the title's amounts, all 100 here.
        EXPECT_EQ(com({{"VALOR", 10}, {"VALOR_DOCUMENTO", 77}}), QStringList{linhaDigitavel});
        EXPECT_EQ(com({{"VALOR", 10}, {"VALOR_DOCUMENTO", 77}, {"CODIGO_BANCO_FORNECEDOR", 33}}), QStringList{});
        // Altering the stored row counts its new value in place of the old one.
        db::TQuery &q = det.Q_Titulo_Modalidade;
        // posta() can only append, so the stored row is edited by hand and the boxes have to be
        // cleared here.
        answerer.clear();
        q.Edit();
        q.FieldByName("VALOR")->SetAsFloat(100.01);
        // The refused post leaves the query in edit, which is why the next value can be set
        // without a second Edit().
        EXPECT_THROW(q.Post(), rtl::EAbort);
        EXPECT_EQ(textos(), QStringList{maior});
        // 100 replaces the stored 60 and just fits. Were the old value still counted, the sum
        // would be 160 and the post would be refused.
        q.FieldByName("VALOR")->SetAsFloat(100);
        q.Post();
        // Drops the accepted edit, so the stored row keeps its 60.
        q.CancelUpdates();
    });
}

// The rules that depend on the paying bank: which supplier bank a modality may pay, which boleto
// fields it requires, and which columns it fills or empties before the row is posted.
TEST_F(Modalidades, PayingBankRules)
{
    const QString mesmo = "Atenção! Esta modalidade de pagamento só é permitida entre contas do mesmo banco";
    const QString diferentes = "Atenção! Esta modalidade de pagamento só é permitida entre contas de bancos diferentes";
    const QString unibanco = "Atenção! Esta modalidade de pagamento só é permitida entre contas do banco 409-Unibanco!.";
    const QString semCodigo = "Atenção! É obrigatório o preenchimento do código de barras. Por favor verique.";
    const QString semVencimento = "Atenção! É obrigatório o preenchimento da data vencimento Por favor verique.";
    const QString semPagamento = "Atenção! É obrigatório o preenchimento da data pagamento Por favor verique.";
    // mais holds the columns a case adds to the four that every case sets; caixa is empty when the
    // row must pass.
    struct Caso {
        int banco;
        const char *modalidade;
        int fornecedor;
        Colunas mais;
        QString caixa;
    };
    const QDate dia = quira::test::hoje();
    // Bank 399 wants the supplier at the same bank for "01" and at another for "03", and accepts
    // another bank for "31". The rows of 756 with "11" add one field at a time: bar code, due
    // date, payment date. Each shows one box, for the first field still missing, so the checks run
    // in that order and stop at the first failure.
    const std::vector<Caso> casos = {
        {399, "01", 1, {}, mesmo},
        {399, "01", 399, {}, {}},
        {399, "03", 399, {}, diferentes},
        {399, "31", 1, {}, {}},
        {409, "03", 341, {}, unibanco},
        {409, "03", 409, {}, {}},
        {756, "11", 1, {}, semCodigo},
        {756, "11", 1, {{"CODIGO_BARRA_BOLETO", "2379"}}, semVencimento},
        {756, "11", 1, {{"CODIGO_BARRA_BOLETO", "2379"}, {"DATA_VENCIMENTO_BOLETO", dia}}, semPagamento},
        {756, "11", 1,
         {{"CODIGO_BARRA_BOLETO", "2379"}, {"DATA_VENCIMENTO_BOLETO", dia}, {"DATA_PAGAMENTO_BOLETO", dia}},
         {}},
        {237, "11", 1, {}, semCodigo},
    };
    abre(1, [&](Detalhe &det) {
        // The last case needs this layout: under it 237 requires a bar code for "11". It is set on
        // the modality screen, not on the row.
        det.modalidadeTela()->leiaute_pagfor = "CNAB 240";
        for (const Caso &c : casos) {
            // The value of 10 stays far below the title's 100, so the limit on the title's value
            // cannot add a box of its own.
            Colunas colunas = {{"CODIGO_BANCO_MODALIDADE", c.banco},
                               {"MODALIDADE_PAGAMENTO", c.modalidade},
                               {"CODIGO_BANCO_FORNECEDOR", c.fornecedor},
                               {"VALOR", 10}};
            colunas.insert(colunas.end(), c.mais.begin(), c.mais.end());
            EXPECT_EQ(posta(det, colunas), c.caixa.isEmpty() ? QStringList{} : QStringList{c.caixa})
                << c.banco << " " << c.modalidade << " " << c.fornecedor;
        }
        // With no layout set, the same modality of 237 passes without a bar code.
        det.modalidadeTela()->leiaute_pagfor.clear();
        EXPECT_EQ(posta(det, {{"CODIGO_BANCO_MODALIDADE", 237}, {"MODALIDADE_PAGAMENTO", "11"}, {"VALOR", 10}}),
                  QStringList{});
        EXPECT_EQ(posta(det, {{"MODALIDADE_PAGAMENTO", "01"}, {"VALOR", 10}}),
                  QStringList{"É necessário informar o Banco! "});

        // Santander's account credit carries no bar code; Sicoob drops the tax fields but on "16".
        Colunas depois = {{"CODIGO_BARRA_BOLETO", {}}, {"CODIGO_BANCO", {}}, {"NUMERO_REFERENCIA_TRIBUTO", {}}};
        // depois serves two posts. posta() rewrites all three values each time, so the bar code
        // has to be checked before the second post.
        posta(det, {{"CODIGO_BANCO_MODALIDADE", 33}, {"MODALIDADE_PAGAMENTO", "01"}, {"VALOR", 10},
                    {"CODIGO_BARRA_BOLETO", "0339"}},
              &depois);
        EXPECT_TRUE(depois[0].second.isNull());
        posta(det, {{"CODIGO_BANCO_MODALIDADE", 756}, {"MODALIDADE_PAGAMENTO", "01"}, {"VALOR", 10},
                    {"NUMERO_REFERENCIA_TRIBUTO", "123"}},
              &depois);
        // The row was given CODIGO_BANCO_MODALIDADE alone; the rules copied it into CODIGO_BANCO.
        EXPECT_EQ(depois[1].second.toInt(), 756);
        EXPECT_TRUE(depois[2].second.isNull());

        // Bradesco's "31": the digits come from the agency and account; marks in the account are refused.
        Colunas digitos = {{"DIGITO_AGENCIA_FORNECEDOR", {}}, {"DIGITO_CONTA_FORNECEDOR", {}}};
        // Neither check digit is given, so what comes back was worked out during the post. The
        // account keeps its leading zeros, and the expected digit is taken from the same text.
        EXPECT_EQ(posta(det,
                        {{"CODIGO_BANCO_MODALIDADE", 237}, {"MODALIDADE_PAGAMENTO", "31"}, {"VALOR", 10},
                         {"CODIGO_BANCO_FORNECEDOR", 237}, {"CODIGO_AGENCIA_FORNECEDOR", "1234"},
                         {"CONTA_CORRENTE_FORNECEDOR", "0012345"}},
                        &digitos),
                  QStringList{});
        EXPECT_EQ(digitos[0].second.toString(), quira::common::DigitoConta("1234"));
        EXPECT_EQ(digitos[1].second.toString(), quira::common::DigitoConta("0012345"));
        // The hyphen is enough to refuse the account, and the box repeats it just as it was typed.
        EXPECT_EQ(posta(det, {{"CODIGO_BANCO_MODALIDADE", 237}, {"MODALIDADE_PAGAMENTO", "31"}, {"VALOR", 10},
                              {"CODIGO_BANCO_FORNECEDOR", 237}, {"CONTA_CORRENTE_FORNECEDOR", "12345-6"}}),
                  QStringList{"Atenção! A Conta Corrente informada(12345-6) possui caracteres especiais. Verifique o "
                              "cadastro de Entidades!"});
    });
}

// A row the bank rejected and that was sent again counts once, by its latest return.
TEST_F(Modalidades, ARowCountsOnceHoweverOftenItWasSent)
{
    // The four values differ, so each total below shows which rows went into it. Counting a row
    // once per item would give 20 + 40 + 60 + 5 = 125 instead of 65 for the launched total.
    linha(1, 10, {"R", "O"});     // rejected, then paid: settled
    linha(2, 20, {"R", nullptr});  // rejected, then pending: open
    linha(3, 30, {"R", "R"});     // rejected twice: rejected once
    linha(4, 5, {}, true);        // paid in the title's history
    abre(1, [&](Detalhe &det) {
        db::TQuery &q = det.Q_Titulo_Modalidade;
        ASSERT_EQ(q.RecordCount(), 4);
        EXPECT_DOUBLE_EQ(q.FieldByName("VALOR_TOTAL_LIQUIDADO")->AsFloat(), 10);
        // Row 3 alone. Rows 1 and 2 were also rejected once, but a later item replaced that
        // return, even the one still without an answer.
        EXPECT_DOUBLE_EQ(q.FieldByName("VALOR_TOTAL_REJEITADO")->AsFloat(), 30);
        // 10 + 20 + 30 + 5, every row whatever became of it.
        EXPECT_DOUBLE_EQ(q.FieldByName("VALOR_TOTAL_LANCADO")->AsFloat(), 65);
        // 10 + 20 + 5: the rejected 30 covers nothing, while the settled and paid rows still do.
        EXPECT_DOUBLE_EQ(det.Q_Total_Modalidade.FieldByName("VALOR_TOTAL")->AsFloat(), 35);
        EXPECT_DOUBLE_EQ(det.Q_Total_Modalidade.FieldByName("VALOR_MODALIDADE_BAIXADA")->AsFloat(), 5);
        // What is left to cover: 100 less the 35 of open rows.
        EXPECT_DOUBLE_EQ(campo("VALOR_CARTEIRA")->AsFloat(), 65);
        EXPECT_EQ(det.ValorCarteira->text(), "65,00");
        // Part of the title is still uncovered, so a row can be added. The favoured party is
        // locked, whereas a title without rows leaves it open, as the next test shows.
        EXPECT_TRUE(det.SpeedButton1->isEnabled());
        EXPECT_FALSE(det.edtFavorecido->isEnabled());
        EXPECT_FALSE(det.btnFavorecido->isEnabled());
        // A new row proposes what the open rows leave of the updated value, and the national currency.
        q.Append();
        // 5 more than the uncovered 65, the amount of row 4, which was paid in the title's
        // history.
        EXPECT_DOUBLE_EQ(q.FieldByName("VALOR")->AsFloat(), 70);
        EXPECT_EQ(q.FieldByName("MODALIDADE_PAGAMENTO")->AsString(), "01");
        EXPECT_EQ(q.FieldByName("DESCRICAO_MODALIDADE")->AsString(), "Crédito Conta Corrente");
        EXPECT_EQ(q.FieldByName("CODIGO_INDICE")->AsInteger(), 1);
        EXPECT_EQ(q.FieldByName("TIPO_CONTA")->AsString(), "1");
        EXPECT_EQ(q.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsInteger(), 1);
        // The key is given on the append, before any post, and lies clear of the ids 1 to 4 stored
        // by hand.
        EXPECT_GE(q.FieldByName("ID_TITULO_PAGAR_MODALIDADE")->AsInteger(), 1000);
        q.Cancel();
    });
    // Read from the table after the detail has closed. Nothing in the test saved the title, so
    // opening the rows wrote the value.
    EXPECT_DOUBLE_EQ(valor("SELECT VALOR_CARTEIRA FROM QUIRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1")
                         .toDouble(),
                     65);
}

// Three openings: a title without rows, a locked title, and the first title again once a row
// covers it.
TEST_F(Modalidades, OpeningTheRowsSavesTheUncoveredValueOnlyWhereTheShowingMayChangeTheTitle)
{
    abre(1, [&](Detalhe &det) {
        EXPECT_EQ(det.ValorCarteira->text(), "100,00");
        EXPECT_TRUE(det.edtFavorecido->isEnabled());
    });
    EXPECT_DOUBLE_EQ(valor("SELECT VALOR_CARTEIRA FROM QUIRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1")
                         .toDouble(),
                     100);

    // A locked title is shown with its uncovered value and nothing is written.
    adiciona({2, +5});
    situacao(2, "A");
    // 7 is deliberately not the 100 that the screen works out, so a write to the locked title
    // would show in the table.
    exec("UPDATE QUIRA_FIN.TITULO_PAGAR SET VALOR_CARTEIRA = 7 WHERE SEQUENCIAL_TITULO_PAGAR = 2");
    abre(2, [&](Detalhe &det) {
        // Writing the value would need the list's query in edit; for a locked title it stays in
        // browse.
        EXPECT_EQ(lista.Q_TituloPagar.State(), db::dsBrowse);
        EXPECT_EQ(det.ValorCarteira->text(), "100,00");
    });
    // The screen showed 100,00, yet the table keeps its 7.
    EXPECT_DOUBLE_EQ(valor("SELECT VALOR_CARTEIRA FROM QUIRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 2")
                         .toDouble(),
                     7);

    // Rows that cover the whole title leave nothing to add.
    linha(1, 100);
    // The row was stored after the first opening had closed, so this one reads it afresh: 100 less
    // 100 leaves 0.
    abre(1, [&](Detalhe &det) {
        EXPECT_FALSE(det.SpeedButton1->isEnabled());
        EXPECT_EQ(det.ValorCarteira->text(), "0,00");
    });
}

} // namespace

namespace {

// Adds the suppliers' entities and one bank account on top of title 1. The account belongs to
// entity 110 and is held by entity 111, so supplier 11 can be the favoured party, while supplier
// 12 holds no account at all.
class Favorecido : public Modalidades {
protected:
    Favorecido()
    {
        // Ties each supplier to an entity by a fixed rule, 10 to 110 and 11 to 111, so the rows
        // below can name entities directly.
        exec("UPDATE QUIRA_MAT.FORNECEDOR SET ID_ENTIDADE = 100 + CODIGO_FORNECEDOR");
        for (int entidade : {110, 111, 112})
            exec(QString("INSERT INTO QUIRA_VEN.ENTIDADE (ID_ENTIDADE, ATIVA) VALUES (%1, 1)").arg(entidade));
        // Supplier 12 exists and is active, as is its entity. A refusal of 12 therefore comes from
        // the missing account.
        exec("INSERT INTO QUIRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, TIPO_PESSOA, RAZAO_SOCIAL, SITUACAO)"
             " VALUES (12, 112, 'F', 'SEM CONTA', 'A')");
        // An 11-digit number, in keeping with the 'F' of the account below; the test expects the
        // CPF label and mask for it.
        exec("UPDATE QUIRA_MAT.FORNECEDOR SET CGC = '123.456.789-09' WHERE CODIGO_FORNECEDOR = 11");
        // The check digits are stored apart from the agency and the account, and the screen joins
        // them as 1234-5 and 98765-4.
        exec("INSERT INTO QUIRA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE,"
             " ID_ENTIDADE_FAVORECIDO, TIPO_PESSOA_FAVORECIDO, CODIGO_BANCO, AGENCIA, DIGITO_AGENCIA, CONTA, DIGITO_CONTA)"
             " VALUES (1, 110, 111, 'F', 237, '1234', '5', '98765', '4')");
        // The two masks differ, so the field's mask tells which kind of person the screen settled
        // on.
        exec("UPDATE QUIRA.CONFIG_QUIRA SET MASCARA_CNPJ = '99.999.999/9999-99', MASCARA_CPF = '999.999.999-99'");
    }
    // Call it before the key or click that opens the search, because it answers the next form
    // shown. The code is captured by value, since the callback runs after this function has
    // returned.
    static void escolhe(const QVariant &codigo)
    {
        vcl::TForm::whenNextShown([codigo](vcl::TForm *f) {
            // Another form coming up in place of the search fails the test here.
            auto *p = qobject_cast<quira::framework::PesquisaBase *>(f);
            ASSERT_NE(p, nullptr);
            // A code the search did not list closes it as refused, so the caller's checks fail
            // instead of the test waiting on an open form.
            if (p->Query.Locate("Código", codigo))
                p->accept();
            else
                p->refuse();
        });
    }
    // Looks the label up by its object name, so nome must be the name of a TDBText on the detail.
    QString mostrado(Detalhe &det, const char *nome) { return det.findChild<vcl::TDBText *>(nome)->text(); }
};

TEST_F(Favorecido, F3ListsTheHoldersOfTheSuppliersAccountsAndShowsTheOneChosen)
{
    abre(1, [&](Detalhe &det) {
        // The field sits on this page and can take the keyboard once the page is showing.
        det.PageControl1->setCurrentWidget(det.tbFavorecido);
        settle();
        det.edtFavorecido->setFocus();
        settle();
        escolhe(11);
        QTest::keyClick(det.edtFavorecido, Qt::Key_F3);
        settle();
        EXPECT_EQ(campo("CODIGO_FAVORECIDO")->AsInteger(), 11);
        EXPECT_EQ(mostrado(det, "RazaoFavorecido"), "XYZ SERVICOS SA");
        // The name comes from the bank row the base fixture stored; the account itself holds just
        // the code 237.
        EXPECT_EQ(mostrado(det, "BancoFavorecido"), "237-Bradesco");
        EXPECT_EQ(mostrado(det, "AgenciaFavorecido"), "1234-5");
        EXPECT_EQ(mostrado(det, "ContaFavorecido"), "98765-4");
        EXPECT_EQ(campo("TIPO_PESSOA_FAVORECIDO_CCE")->AsString(), "F");
        EXPECT_EQ(campo("CODIGO_BANCO_FAVORECIDO_CCE")->AsString(), "237");
        // The label, and the mask below, follow the 'F' of the holder.
        EXPECT_EQ(det.lblCNPJ->text(), "CPF");
        EXPECT_EQ(campo("CGC_FAVORECIDO")->EditMask, "999.999.999-99");
        EXPECT_EQ(textos(), QStringList{});
    });
}

TEST_F(Favorecido, ASupplierHoldingNoAccountOfTheTitlesSupplierIsRefusedAndTheShownValuesCleared)
{
    abre(1, [&](Detalhe &det) {
        det.PageControl1->setCurrentWidget(det.tbFavorecido);
        settle();
        // A valid choice first, so that there are shown values for the refusal to clear.
        escolhe(11);
        det.btnFavorecido->click();
        settle();
        answerer.clear();
        // The search form has been in front; the detail must be active again for the typed keys to
        // reach its field.
        bringToFront(&det);
        det.edtFavorecido->setFocus();
        settle();
        // Selecting the old code makes the typed 12 replace it instead of being added to it.
        det.edtFavorecido->selectAll();
        quira::test::digita(det.edtFavorecido, "12");
        // Leaving the field is what starts the check of the typed code.
        QTest::keyClick(det.edtFavorecido, Qt::Key_Tab);
        settle();
        EXPECT_EQ(textos(), QStringList{"Favorecido inválido, ou não ativo no Sistema!"});
        // The refusal clears what is shown about the party but leaves the typed code in the field.
        EXPECT_EQ(campo("CODIGO_FAVORECIDO")->AsInteger(), 12);
        EXPECT_EQ(mostrado(det, "RazaoFavorecido"), "");
        EXPECT_EQ(mostrado(det, "BancoFavorecido"), "");
        // Emptying the code leaves what is shown as it is.
        campo("RAZAO_FAVORECIDO")->SetAsString("XYZ SERVICOS SA");
        // Drops the refusal's box, so the check below sees whether emptying the code brings up a
        // new one.
        answerer.clear();
        det.edtFavorecido->selectAll();
        QTest::keyClick(det.edtFavorecido, Qt::Key_Delete);
        QTest::keyClick(det.edtFavorecido, Qt::Key_Tab);
        settle();
        EXPECT_TRUE(answerer.boxes().empty());
        EXPECT_EQ(mostrado(det, "RazaoFavorecido"), "XYZ SERVICOS SA");
    });
}

} // namespace

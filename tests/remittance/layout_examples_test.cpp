// The worked examples of the PAG-FOR, Unibanco, Safra and Citibank files, byte for byte
// against golden files, each file also held to the tables of its layout; what each
// example says of single fields; and the file check on two of them.

#include "src/remittance/file_check.h"
#include "tests/remittance/layout_batches.h"
#include "tests/remittance/own_layouts.h"
#include "tests/remittance/pagfor_field_check.h"
#include "tests/support/test_paths.h"

#include "platform/rtl/clock.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace layout_examples_test {

using namespace quira::remittance;
using namespace quira::remittance::testing;

namespace {

const QDate kToday(2026, 12, 14);
const QDateTime kNow(kToday, QTime(10, 30, 45));

// A field of a line of the file, as the example states it.
struct Says {
    int line;
    int from;
    int to;
    QByteArray text;
};

struct Example {
    QByteArray golden;
    const OwnLayout *layout;
    std::function<void(LayoutBatch &)> batch;
    std::vector<Says> says;
    QStringList modalities = {};  // of the Unibanco details
};

QStringList faultsOf(const Example &e, const QByteArray &file)
{
    if (e.layout->bank == 237)
        return pagforFieldFaults(file);
    if (e.layout->bank == 409)
        return unibancoFaults(file, e.modalities);
    if (e.layout->bank == 422)
        return safraFaults(file);
    return citibankFaults(file);
}

void payee(MapRow &row, const char *name, const char *kind, const char *taxNumber, const char *form)
{
    row.values().insert({{"RAZAO_SOCIAL_FAVORECIDO", name}, {"TIPO_PESSOA_FAVORECIDO", kind},
                         {"CNPJ_FAVORECIDO", taxNumber}, {"CPF_FAVORECIDO", form}});
}

// The items of the common adjustment: a fine with its arrears (2.30), the same beside
// expenses of 1.00 (3.00), and, paid today, 10% of 200.00 with two days of 1.00 (22.00),
// the same beside a rebate of 5.00 (25.00).
void adjusted(LayoutBatch &b, const char *modality, const std::function<void(MapRow &)> &complete = {})
{
    b.data.paymentRow.values().insert({{"DATA_PAGAMENTO", kToday}, {"DATA_PAGAMENTO_ARQUIVO", "20261214"}});
    const QVariantMap late{{"DIAS_ATRASO", 3}, {"MULTA", "2.00"}, {"VALOR_MORA", "0.30"}};
    const QVariantMap discount{{"TIPO_DESCONTO", "P"}, {"DESCONTO", "10"}, {"DATA_DESCONTO1", kToday},
                               {"DATA_VENCIMENTO_ORIGINAL", kToday.addDays(2)}, {"DESCONTO_DIARIO", "1.00"}};
    std::vector<MapRow *> rows{&b.item(modality, "100.00", 1), &b.item(modality, "100.00", 2),
                               &b.item(modality, "200.00", 3), &b.item(modality, "200.00", 4)};
    rows[0]->values().insert(late);
    rows[1]->values().insert(late);
    rows[1]->values().insert("DESPESAS", "1.00");
    rows[2]->values().insert(discount);
    rows[3]->values().insert(discount);
    rows[3]->values().insert("ABATIMENTO", "5.00");
    if (complete)
        for (MapRow *r : rows)
            complete(*r);
}

void unibancoSlip(MapRow &row)
{
    row.values().insert({{"NOSSO_NUMERO", "12345678901"}, {"CAMPO_LIVRE", "1234567890123456789012345"},
                         {"VALOR_DOCUMENTO", "100.00"}, {"CODIGO_BANCO_FORNECEDOR", "409"}});
}

void safraSlip(MapRow &row, const char *documento)
{
    row.values().insert({{"CODIGO_BARRA_BOLETO", "23797985000001000001234091234567890123456780"},
                         {"NOSSO_NUMERO", "00000000000000012345"}, {"VALOR_DOCUMENTO", documento}});
}

std::vector<Example> pagforExamples(const OwnLayout &v, const char *prefix)
{
    auto name = [prefix](const char *n) { return QByteArray(prefix) + n; };
    const bool first = &v == &kPagfor;
    return {
        // Two valid items: four records, the trailer's count twice and the sum of both.
        {name("dois_itens"), &v,
         [](LayoutBatch &b) {
             b.item("01", "100.00", 1);
             b.item("01", "250.35", 2);
         },
         {{2, 495, 500, "000002"}, {3, 495, 500, "000003"}, {4, 1, 7, "9000004"}, {4, 8, 24, "00000000000035035"},
          {4, 495, 500, "000004"}}},
        // An invoice number of modality 01 and kind 01, another kind, a transfer, which has
        // no invoice number and goes as another document.
        {name("tipos_documento"), &v,
         [](LayoutBatch &b) {
             b.item("01", "10.00", 1).values().insert({{"TIPO_DOCUMENTO", "01"}, {"NUMERO_TITULO", "12-3/4"}});
             b.item("01", "10.00", 2).values().insert({{"TIPO_DOCUMENTO", "05"}, {"NUMERO_TITULO", "12-3/4"}});
             b.item("01", "10.00", 3).values().insert({{"TIPO", "T"}, {"SEQUENCIAL_TITULO_PAGAR", 0}, {"DESPESAS", "9.00"}});
         },
         {{2, 250, 261, "010000001234"}, {3, 250, 261, "050000000000"}, {4, 195, 204, "0000000000"}, {4, 250, 261, "050000000000"}}},
        // Charges of 2.30 on 100.00, then with a rebate of 5.00 beside them: the bank adds
        // the amounts up, so only their difference, a discount of 2.70, is stated.
        {name("valores"), &v,
         [](LayoutBatch &b) {
             const QVariantMap late{{"DIAS_ATRASO", 3}, {"MULTA", "2.00"}, {"VALOR_MORA", "0.30"}};
             b.item("01", "100.00", 1).values().insert(late);
             b.item("01", "100.00", 2).values().insert(late);
             b.data.items.back().values().insert("ABATIMENTO", "5.00");
         },
         {{2, 195, 249, "0000009770000000000010000000000000000000000000000000230"},
          {3, 195, 249, "0000010270000000000010000000000000000270000000000000000"}}},
        // A payee named by the modality row, and one that is not.
        {name("favorecido"), &v,
         [](LayoutBatch &b) {
             payee(b.item("01", "10.00", 1), "José da Silva", "F", "123.456.789-09", "123456789000009");
             b.item("01", "10.00", 2).values().insert("RAZAO_SOCIAL_FAVORECIDO", QVariant());
         },
         first ? std::vector<Says>{{2, 2, 47, "1123456789000009JOSE DA SILVA                 "},
                                   {2, 48, 95, QByteArray(40, ' ') + "00000000"},
                                   {3, 2, 47, "2011444777000161FORNECEDORA ACAO LTDA         "}}
               : std::vector<Says>{{2, 2, 47, "2011444777000161FORNECEDORA ACAO LTDA         "},
                                   {2, 48, 95, "AV. SAO JOAO 1500                       14010100"},
                                   {3, 2, 47, "2011444777000161FORNECEDORA ACAO LTDA         "}}},
        // A supplier's name of 45 characters is cut to 30.
        {name("nome_longo"), &v,
         [](LayoutBatch &b) {
             b.item("01", "10.00", 1).values().insert(
                 {{"RAZAO_SOCIAL_FORNECEDOR", "Companhia Brasileira de Parafusos e Porcas SA"},
                  {"RAZAO_SOCIAL_FAVORECIDO", QVariant()}});
         },
         {{2, 18, 47, "COMPANHIA BRASILEIRA DE PARAFU"}}},
    };
}

std::vector<Example> examples()
{
    std::vector<Example> all = pagforExamples(kPagfor, "pagfor_");
    const std::vector<Example> v2 = pagforExamples(kPagforV2, "pagfor_v2_");
    all.insert(all.end(), v2.begin(), v2.end());
    const std::vector<Example> rest = {
        // Header, three details and trailer, the file the check's first case reads.
        {"pagfor_tres_itens", &kPagfor,
         [](LayoutBatch &b) {
             for (int k = 1; k <= 3; ++k)
                 b.item("01", "10.00", k);
         },
         {{5, 495, 500, "000005"}}},

        // One DOC/TED item: three lines; the payee account 12345 with its digit 7.
        {"unibanco_doc_ted", &kUnibanco,
         [](LayoutBatch &b) {
             b.item("01", "100.00", 1).values().insert({{"CONTA_CORRENTE", "12345"}, {"DIGITO_CONTA_CORRENTE", "7"},
                                                       {"CODIGO_COMPENSACAO", "7"}});
         },
         {{1, 315, 320, "000001"}, {2, 315, 320, "000002"}, {3, 2, 7, "000001"}, {3, 21, 26, "000003"},
          {3, 315, 320, "000003"}, {2, 41, 50, "0000012345"}, {2, 314, 314, "7"}},
         {"01"}},
        // The control value of bank 237, agency 1, account 12345, 100.00 and operation 7;
        // with no clearing code, operation 0 and eighteen zeros.
        {"unibanco_controle", &kUnibanco,
         [](LayoutBatch &b) {
             const QVariantMap account{{"CODIGO_BANCO_FORNECEDOR", "237"}, {"CODIGO_AGENCIA_FORNECEDOR", "1"},
                                       {"CONTA_CORRENTE", "12345"}, {"DIGITO_CONTA_CORRENTE", ""}};
             b.item("01", "100.00", 1).values().insert(account);
             b.data.items.back().values().insert("CODIGO_COMPENSACAO", "7");
             b.item("01", "100.00", 2).values().insert(account);
             b.data.items.back().values().insert("CODIGO_COMPENSACAO", QVariant());
         },
         {{2, 33, 50, "023700010000012345"}, {2, 53, 53, "7"}, {2, 55, 67, "0000000010000"},
          {2, 263, 280, "016590007000015641"}, {3, 53, 53, "0"}, {3, 263, 280, "000000000000000000"}},
         {"01", "01"}},
        // A digit of two characters: the account takes the first, the tail the second.
        {"unibanco_digito_duplo", &kUnibanco,
         [](LayoutBatch &b) {
             b.item("01", "100.00", 1).values().insert({{"CONTA_CORRENTE", "12345"}, {"DIGITO_CONTA_CORRENTE", "1X"},
                                                       {"CODIGO_COMPENSACAO", "5"}});
         },
         {{2, 41, 50, "0000123451"}, {2, 314, 314, "X"}}, {"01"}},
        // The payee's bank without a name, with a name of five characters, with a long one.
        {"unibanco_nome_banco", &kUnibanco,
         [](LayoutBatch &b) {
             b.item("01", "10.00", 1).values().insert("NOME_BANCO_FORNECEDOR", QVariant());
             b.item("01", "10.00", 2).values().insert("NOME_BANCO_FORNECEDOR", "Caixa");
             b.item("01", "10.00", 3).values().insert("NOME_BANCO_FORNECEDOR", "Banco Bradesco SA");
         },
         {{2, 197, 216, "AGENCIA             "}, {3, 197, 216, "AGENCIA CAIXA       "}, {4, 197, 216, "AGENCIA BANCO BRADES"}},
         {"01", "01", "01"}},
        // A slip of another bank without document value keeps its charges; the bank is told
        // the amount paid.
        {"unibanco_boleto_sem_valor", &kUnibanco,
         [](LayoutBatch &b) {
             b.item("31", "100.00", 1).values().insert({{"NOSSO_NUMERO", "12345678901234567890"},
                                                       {"DIGITO_CODIGO_BARRA", "7"}, {"FATOR_VENCIMENTO", "9850"},
                                                       {"CAMPO_LIVRE", "1234091234567890123456780"},
                                                       {"VALOR_DOCUMENTO", "0"}, {"DESPESAS", "2.00"}});
         },
         {{2, 55, 67, "0000000010000"}, {2, 125, 168, "23797985000000000001234091234567890123456780"}}, {"31"}},
        // DARF Normal of each contributor kind; DARF Simples of 150.00 on 10,000.00.
        {"unibanco_darf", &kUnibanco,
         [](LayoutBatch &b) {
             const char *kinds[] = {"2", "1", ""};
             for (int k = 0; k < 3; ++k)
                 b.item("06", "110.00", k + 1).values().insert({{"TIPO_CONTRIBUINTE", kinds[k]},
                                                               {"NUMERO_REFERENCIA_TRIBUTO", "12345678901234567"},
                                                               {"ID_CONTRIBUINTE", "11.222.333/0001-81"},
                                                               {"NOME_CONTRIBUINTE", "Quira Indústria Ltda"},
                                                               {"CODIGO_RECEITA_TRIBUTO", "5952"}, {"EXERCICIO", "30112026"}});
             b.item("05", "150.00", 4).values().insert({{"VALOR_RECEITA_BRUTA_ACUMULADA", "10000.00"},
                                                       {"ID_CONTRIBUINTE", "11.222.333/0001-81"},
                                                       {"CODIGO_RECEITA_TRIBUTO", "6106"}, {"EXERCICIO", "30112026"}});
         },
         {{2, 68, 68, "1"}, {3, 68, 68, "2"}, {4, 68, 68, "0"}, {5, 33, 50, "000000100000000150"},
          {5, 137, 149, "0000000015000"}},
         {"06", "06", "06", "05"}},
        // A transfer of modality 01: no charges, the amount paid.
        {"unibanco_transferencia", &kUnibanco,
         [](LayoutBatch &b) {
             b.item("01", "700.00", 1).values().insert({{"TIPO", "T"}, {"SEQUENCIAL_TITULO_PAGAR", 0}, {"DESPESAS", "9.00"}});
         },
         {{2, 55, 67, "0000000070000"}, {3, 8, 20, "0000000070000"}}, {"01"}},

        // Two items of 100.00 and 50.25: four lines numbered 1 to 4, the total twice.
        {"safra_dois_itens", &kSafra,
         [](LayoutBatch &b) {
             b.item("DOC", "100.00", 1);
             b.item("DOC", "50.25", 2);
         },
         {{1, 395, 400, "000001"}, {2, 395, 400, "000002"}, {3, 395, 400, "000003"}, {4, 395, 400, "000004"},
          {4, 125, 139, "000000000015025"}, {4, 365, 379, "000000000015025"}}},
        // The item's kind and key; a title number without its hyphen and slash, and one
        // without either cut to ten.
        {"safra_campos", &kSafra,
         [](LayoutBatch &b) {
             b.item("TED", "10.00", 1).values().insert({{"SEQUENCIAL_ITEM_PAGAMENTO", 123}, {"NUMERO_TITULO", "12-3/4"}});
             b.item("TED", "10.00", 2).values().insert("NUMERO_TITULO", "ABCDEFGHIJKL");
         },
         {{2, 38, 62, "D000000000000000000000123"}, {2, 80, 89, "1234      "}, {3, 80, 89, "ABCDEFGHIJ"}}},
        // A DOC with the payee's bank, a cheque without it, a payment by bar code with its
        // document value.
        {"safra_grupos", &kSafra,
         [](LayoutBatch &b) {
             b.item("DOC", "100.00", 1);
             b.item("CHQ", "100.00", 2);
             safraSlip(b.item("COB", "100.00", 3), "98.00");
             b.data.items.back().values().insert("DESPESAS", "2.00");
         },
         {{2, 107, 107, "2"}, {2, 127, 165, "0000000010000DOC23700012340000000098765"},
          {3, 107, 107, " "}, {3, 127, 165, "0000000010000CHQ00000000000000000000000"},
          {4, 107, 107, " "}, {4, 127, 145, "0000000009800COB237"},
          {4, 304, 347, "23797985000001000001234091234567890123456780"}}},
        // Bar-code payments with and without a document value; a cheque's charges stay
        // out of the trailer.
        {"safra_cobranca", &kSafra,
         [](LayoutBatch &b) {
             safraSlip(b.item("COB", "100.00", 1), "0");
             b.data.items.back().values().insert("DESPESAS", "3.00");
             safraSlip(b.item("CAB", "100.00", 2), "97.00");
             b.data.items.back().values().insert("DESPESAS", "3.00");
             b.item("CHQ", "100.00", 3).values().insert("DESPESAS", "5.00");
         },
         {{2, 127, 139, "0000000010000"}, {2, 251, 263, "0000000000000"}, {2, 348, 360, "0000000000000"},
          {3, 127, 139, "0000000009700"}, {3, 348, 360, "0000000000300"},
          {5, 249, 263, "000000000000300"}, {5, 346, 360, "000000000000000"}}},
        // A bank's number of fifteen characters or fewer leaves 193-208 zeros.
        {"safra_nosso_numero", &kSafra,
         [](LayoutBatch &b) {
             safraSlip(b.item("COB", "10.00", 1), "10.00");
             b.data.items.back().values().insert("NOSSO_NUMERO", "123456789012345");
             safraSlip(b.item("COB", "10.00", 2), "10.00");
         },
         {{2, 193, 208, "0000000000000000"}, {3, 193, 208, "0000000000012345"}}},

        // Three items: PAY records numbered 2 to 4, the count twice in TRL.
        {"citibank_tres_itens", &kCitibank,
         [](LayoutBatch &b) {
             b.item("071", "10.00", 1);
             b.item("072", "10.00", 2);
             b.item("083", "10.00", 3);
         },
         {{1, 41, 48, "00000002"}, {2, 41, 48, "00000003"}, {3, 41, 48, "00000004"}, {4, 4, 18, "000000000000003"},
          {4, 49, 63, "000000000000003"}}},
        // A payee at Citibank and one at another bank.
        {"citibank_bancos", &kCitibank,
         [](LayoutBatch &b) {
             b.item("072", "10.00", 1).values().insert({{"CODIGO_BANCO_FORNECEDOR", "745"}, {"CONTA_CORRENTE", "123456789012"}});
             b.item("071", "10.00", 2);
         },
         {{1, 313, 338, "0000000    000000000000000"}, {1, 434, 445, "123456789001"},
          {2, 313, 338, "2371234    000000000098765"}, {2, 434, 445, "000000000000"}}},
        // The amount paid, whatever the charges: 100.00 with charges of 1.40; a transfer.
        {"citibank_valor", &kCitibank,
         [](LayoutBatch &b) {
             b.item("071", "100.00", 1).values().insert({{"DIAS_ATRASO", 2}, {"MULTA", "1.00"}, {"VALOR_MORA", "0.40"}});
             b.item("071", "50.00", 2).values().insert({{"TIPO", "T"}, {"SEQUENCIAL_TITULO_PAGAR", 0}});
         },
         {{1, 76, 90, "000000000010000"}, {2, 76, 90, "000000000005000"}, {3, 19, 33, "000000000015000"}}},
        // Paid on 5 March 2026; a typed line of 47 digits and none.
        {"citibank_data_linha", &kCitibank,
         [](LayoutBatch &b) {
             b.data.paymentRow.values().insert("DATA_PAGAMENTO", QDate(2026, 3, 5));
             b.item("081", "10.00", 1).values().insert("LINHA_DIGITAVEL_BOLETO", "23790123456789012345678901234567890123456789012");
             b.item("081", "10.00", 2);
         },
         {{1, 17, 22, "260305"}, {1, 449, 498, "00023790123456789012345678901234567890123456789012"},
          {2, 449, 498, "00000000000000000000000000000000000000000000000000"}}},
        // Four PAY records and a TRL stating 4, the file the check's Citibank case reads.
        {"citibank_quatro_itens", &kCitibank,
         [](LayoutBatch &b) {
             for (int k = 1; k <= 4; ++k)
                 b.item("071", "10.00", k);
         },
         {{5, 4, 18, "000000000000004"}}},

        // The common adjustment through each file.
        {"ajuste_pagfor", &kPagfor, [](LayoutBatch &b) { adjusted(b, "01"); },
         {{2, 220, 249, "000000000000000000000000000230"}, {3, 220, 249, "000000000000000000000000000300"},
          {4, 220, 249, "000000000002200000000000000000"}, {5, 220, 249, "000000000002500000000000000000"}}},
        {"ajuste_unibanco", &kUnibanco, [](LayoutBatch &b) { adjusted(b, "30", unibancoSlip); },
         {{2, 129, 141, "0000000000000"}, {2, 155, 167, "0000000000230"}, {3, 155, 167, "0000000000300"},
          {4, 129, 141, "0000000002200"}, {5, 129, 141, "0000000002500"}, {5, 142, 154, "0000000020000"}},
         {"30", "30", "30", "30"}},
        {"ajuste_safra", &kSafra, [](LayoutBatch &b) { adjusted(b, "COB", [](MapRow &r) { safraSlip(r, "100.00"); }); },
         {{2, 348, 360, "0000000000230"}, {3, 348, 360, "0000000000300"}, {4, 251, 263, "0000000002200"},
          {5, 251, 263, "0000000002500"}, {6, 249, 263, "000000000000530"}, {6, 346, 360, "000000000004700"}}},
        {"ajuste_citibank", &kCitibank, [](LayoutBatch &b) { adjusted(b, "071"); },
         {{1, 76, 90, "000000000010000"}, {3, 76, 90, "000000000020000"}, {5, 19, 33, "000000000060000"}}},
    };
    all.insert(all.end(), rest.begin(), rest.end());
    return all;
}

QString goldenPath(const QByteArray &name)
{
    return quira::test::fixturePath(u"remittance/%1.rem").arg(QString::fromLatin1(name));
}

} // namespace

TEST(LayoutExamples, EachFileByteForByteAndAsItsLayoutLaysItOut)
{
    rtl::FixedClock clock(kNow);
    for (const Example &e : examples()) {
        SCOPED_TRACE(e.golden.toStdString());
        const LayoutRun run = runLayout(*e.layout, e.batch);
        EXPECT_TRUE(run.recorded) << run.shown.join('\n').toStdString() << run.log.join('\n').toStdString();
        EXPECT_EQ(run.file, bytesOf(goldenPath(e.golden)));
        EXPECT_EQ(faultsOf(e, run.file), QStringList());
        const QList<QByteArray> lines = recordsOf(run.file);
        for (const Says &s : e.says) {
            ASSERT_LT(s.line - 1, lines.size()) << "linha " << s.line;
            EXPECT_EQ(lines[s.line - 1].mid(s.from - 1, s.to - s.from + 1), QByteArray(s.text))
                << "linha " << s.line << ", " << s.from << "-" << s.to;
        }
    }
}

namespace {

FileCheckInput checkOf(const QString &path, int bank, const char *layout, double details)
{
    FileCheckInput in;
    in.path = path;
    in.codigoBanco = bank;
    in.leiaute = QString::fromLatin1(layout);
    in.qtdeDetalhes = details;
    in.valorTotalArquivo = rtl::Currency::fromCents(3000);
    in.valorTotalPagamento = rtl::Currency::fromCents(3000);
    return in;
}

QString written(QTemporaryDir &dir, const QByteArray &bytes)
{
    const QString path = dir.filePath(QStringLiteral("PG141200.REM"));
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
    return path;
}

} // namespace

TEST(LayoutExamples, TheFileCheckOnThePagforAndCitibankExamples)
{
    namespace m = check_messages;
    QTemporaryDir dir;
    FakeMessages shown;

    // Header, three details and trailer numbered 1 to 5 pass; a detail of 501 characters
    // fails with its line, and the trailer, count and value tests still run.
    QByteArray pagfor = bytesOf(goldenPath("pagfor_tres_itens"));
    EXPECT_TRUE(VerificaArquivoRemessa(checkOf(written(dir, pagfor), 237, "CNAB 500", 3), shown));
    EXPECT_TRUE(shown.shown.isEmpty());
    pagfor.insert(502 + 499, ' ');
    FileCheckInput longer = checkOf(written(dir, pagfor), 237, "CNAB 500", 2);
    longer.valorTotalPagamento = rtl::Currency::fromCents(2999);
    EXPECT_FALSE(VerificaArquivoRemessa(longer, shown));
    EXPECT_EQ(shown.shown, (QStringList{"info: " + m::lengthFault(2), "info: " + m::C1, "info: " + m::V}));

    // Four PAY records and a TRL stating 4 pass; stating 5, the trailer test fails.
    shown.shown.clear();
    QByteArray citi = bytesOf(goldenPath("citibank_quatro_itens"));
    EXPECT_TRUE(VerificaArquivoRemessa(checkOf(written(dir, citi), 745, "CNAB 600", 0), shown));
    citi[4 * 602 + 17] = '5';
    EXPECT_FALSE(VerificaArquivoRemessa(checkOf(written(dir, citi), 745, "CNAB 600", 0), shown));
    EXPECT_EQ(shown.shown, QStringList{"info: " + m::F});
}

} // namespace layout_examples_test

// The worked examples of the generic, Bradesco and Banco do Brasil CNAB 240 files, byte
// for byte against golden files, each file also held to FEBRABAN's frame and position
// tables; and what the examples say of single fields.

#include "src/remittance/cnab240/bradesco_writer.h"
#include "src/remittance/cnab240/brasil_writer.h"
#include "src/remittance/cnab240/generic_writer.h"
#include "tests/remittance/demo_batch.h"
#include "tests/remittance/febraban_frame.h"
#include "tests/remittance/febraban_layouts.h"
#include "tests/support/test_paths.h"

#include "platform/rtl/clock.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace cnab240_examples_test {

using namespace quira::remittance;
using namespace quira::remittance::cnab240;
using namespace quira::remittance::testing;

namespace {

const QDate kToday(2026, 12, 14);
const QDateTime kNow(kToday, QTime(10, 30, 45));

using WriterFn = RunResult (*)(RunEnvironment &);


// A payee at the writer's own bank, with a complete account.
void ownBankPayee(MapRow &row, const char *bank)
{
    row.values().insert({{"CODIGO_BANCO_FORNECEDOR", bank},
                         {"CODIGO_AGENCIA_FORNECEDOR", "0101"},
                         {"DIGITO_AGENCIA_FORNECEDOR", "1"},
                         {"CONTA_CORRENTE", "55555"},
                         {"DIGITO_CONTA_CORRENTE", "2"}});
}

// A slip of Itaú: stored parts (or, with `documento` 0, none but the free field).
void itauSlip(MapRow &row, const char *documento, const QDate &due)
{
    row.values().insert({{"CODIGO_BANCO_FORNECEDOR", "341"},
                         {"DIGITO_CODIGO_BARRA", "1"},
                         {"FATOR_VENCIMENTO", "9850"},
                         {"VALOR_DOCUMENTO", documento},
                         {"CAMPO_LIVRE", "1090012345678901234567890"},
                         {"CODIGO_INDICE", 9},
                         {"FINALIDADE_DOC", "98"},
                         {"DATA_VENCIMENTO_ORIGINAL", due},
                         {"DATA_VENCIMENTO_SEM_FORMATO", due},
                         {"TIPO_PESSOA_PAGADOR", "J"},
                         {"CNPJ_CPF_PAGADOR", "11.222.333/0001-81"},
                         {"RAZAO_SOCIAL_PAGADOR", "Quira Indústria Ltda"},
                         {"TIPO_PESSOA_SACADOR", "J"},
                         {"CNPJ_CPF_SACADOR", "11.444.777/0001-61"},
                         {"RAZAO_SOCIAL_SACADOR", "Sacador Avalista S.A."}});
}

MapRow &tax(FakeBatch &b, const char *modality, const char *amount, qint64 key)
{
    MapRow &row = b.title(modality, amount, key);
    row.values().insert({{"FINALIDADE_DOC", "22"},
                         {"TIPO_CONTRIBUINTE", "1"},
                         {"ID_CONTRIBUINTE", "11.222.333/0001-81"},
                         {"NOME_CONTRIBUINTE", "Quira Indústria Ltda"},
                         {"CODIGO_RECEITA_TRIBUTO", "5952"},
                         {"EXERCICIO", "30112026"},
                         {"NUMERO_REFERENCIA_TRIBUTO", "123"}});
    return row;
}

MapRow &bill(FakeBatch &b, const char *amount, qint64 key, int fgts)
{
    MapRow &row = b.title("11", amount, key);
    row.values().insert({{"CODIGO_BARRA_BOLETO", "85890000006402500181234567890123456789012345"},
                         {"RAZAO_SOCIAL_FAVORECIDO", "Caixa Econômica Federal"},
                         {"DATA_VENCIMENTO_BOLETO", QDate(2026, 12, 20)},
                         {"DATA_PAGAMENTO_BOLETO", QDate(2026, 12, 15)},
                         {"NOSSO_NUMERO", "778899"},
                         {"PAGAMENTO_FGTS", fgts},
                         {"CODIGO_RECEITA_TRIBUTO", "0418"},
                         {"TIPO_CONTRIBUINTE", "1"},
                         {"ID_CONTRIBUINTE", "11.222.333/0001-81"},
                         {"ID_FGTS", "1234567890123456"},
                         {"NUMERO_LACRE_CONECT_SOCIAL", "123456789"},
                         {"DIGITO_LACRE_CONECT_SOCIAL", "01"}});
    return row;
}

// A batch paid today, for the discounts counted from today.
void paidToday(FakeBatch &b) { b.data.paymentRow.values().insert("DATA_PAGAMENTO", kToday); }

struct Example {
    const char *golden;
    int bank;
    WriterFn writer;
    std::function<void(FakeBatch &)> batch;
    bool recorded = true;
};

const Example kExamples[] = {
    // One credit: file header, lot header, A, B, lot trailer of 4, file trailer of 6.
    {"cnab240_um_credito", 756, GeraPagamentoEletronicoCNAB240,
     [](FakeBatch &b) { ownBankPayee(b.title("01", "1500.00", 1), "756"); }},
    // Slips rebuilt from the due date (factors 9999, 1000 and 1001) with a percentage
    // discount up to the payment date, and one paid by its stored parts.
    {"cnab240_boletos", 756, GeraPagamentoEletronicoCNAB240,
     [](FakeBatch &b) {
         itauSlip(b.title("31", "200.00", 1), "0", QDate(2025, 2, 21));
         b.data.items.back().values().insert({{"TIPO_DESCONTO", "P"}, {"DESCONTO", "10"},
                                              {"DATA_DESCONTO1", QDate(2026, 12, 15)}});
         itauSlip(b.title("31", "200.00", 2), "0", QDate(2025, 2, 22));
         itauSlip(b.title("31", "200.00", 3), "0", QDate(2025, 2, 23));
         itauSlip(b.title("31", "750.00", 4), "750.00", QDate(2026, 12, 15));
     }},
    // DARF Simples without accumulated revenue; DARF and GPS beside it.
    {"cnab240_tributos", 756, GeraPagamentoEletronicoCNAB240,
     [](FakeBatch &b) {
         tax(b, "16", "110.00", 1);
         tax(b, "17", "500.00", 2).values().insert("VALOR_OUTRAS_ENTIDADES", "12.34");
         tax(b, "18", "600.00", 3);
     }},
    // A Pix batch states PIX in the file header.
    {"cnab240_pix", 756, GeraPagamentoEletronicoCNAB240,
     [](FakeBatch &b) {
         b.data.paymentRow.values().insert("REMESSA_PIX", 1);
         ownBankPayee(b.title("01", "10.00", 1), "756");
     }},
    // A bill with its FGTS complement in the generic W, where FEBRABAN's W1 has it.
    {"cnab240_conta_fgts", 756, GeraPagamentoEletronicoCNAB240, [](FakeBatch &b) { bill(b, "640.25", 1, 1); }},
    // Sicredi: the lot version of its register row, TED with the payee bank's ISPB, the
    // fine in B, "01" in J-52, and its payment order at the payee's disposal.
    {"cnab240_sicredi", 748, GeraPagamentoEletronicoCNAB240,
     [](FakeBatch &b) {
         b.title("41", "320.10", 1).values().insert({{"CODIGO_ISPB", "60746948"}, {"CODIGO_COMPENSACAO", "018"},
                                                     {"MULTA", "2.50"}, {"TIPO_CONTA_TITULO_PAGAR", "02"}});
         ownBankPayee(b.title("10", "80.00", 2), "748");
         itauSlip(b.title("31", "750.00", 3), "750.00", QDate(2026, 12, 15));
     }},
    // Two credits in one lot: A 1, B 2, A 3, B 4, a lot of 6, a file of 8.
    {"bradesco_dois_creditos", 237, GeraPagamentoEletronicoBradescoCNAB240,
     [](FakeBatch &b) {
         ownBankPayee(b.title("01", "1500.00", 1), "237");
         b.title("01", "250.35", 2).values().insert({{"RAZAO_SOCIAL_FAVORECIDO", "José da Silva"},
                                                     {"TIPO_PESSOA_FAVORECIDO", "F"},
                                                     {"CNPJ_FAVORECIDO", "123.456.789-09"}});
     }},
    // Pix by key (A and B) and by QR code (J and J-52), each in its Pix form; the QR code
    // by its key and TXID.
    {"bradesco_pix", 237, GeraPagamentoEletronicoBradescoCNAB240,
     [](FakeBatch &b) {
         b.data.paymentRow.values().insert("REMESSA_PIX", 1);
         b.title("45", "75.00", 1).values().insert({{"TIPO_CHAVE", "03"}, {"CHAVE_PIX", "11444777000161"},
                                                    {"CODIGO_BANCO_FORNECEDOR", ""}});
         b.title("47", "1520.00", 2).values().insert({{"TIPO_CHAVE", "02"}, {"CHAVE_PIX", "financeiro@acao.com.br"},
                                                      {"PIX_QRCODE", kStaticPixQrCodeWithTxid}});
     }},
    // Slips: one rebuilt from its due date and amount, one by its stored parts whose
    // charges (expenses 1.00, fee 2.50, fine 0.50) leave a face value of 100.00.
    {"bradesco_boletos", 237, GeraPagamentoEletronicoBradescoCNAB240,
     [](FakeBatch &b) {
         itauSlip(b.title("31", "200.00", 1), "0", QDate(2025, 2, 23));
         itauSlip(b.title("31", "104.00", 2), "104.00", QDate(2026, 12, 15));
         b.data.items.back().values().insert({{"DESPESAS", "1.00"}, {"TAXA_BOLETO", "2.50"}, {"MULTA", "0.50"}});
     }},
    // Paid today: 10% of 200.00 and three days of 1.00 give 23.00, with a rebate of 5.00
    // 28.00; a discount date of yesterday leaves the daily discount alone; a transfer has
    // none whatever its columns.
    {"bradesco_descontos", 237, GeraPagamentoEletronicoBradescoCNAB240,
     [](FakeBatch &b) {
         paidToday(b);
         const QVariantMap discount{{"TIPO_DESCONTO", "P"}, {"DESCONTO", "10"}, {"DATA_DESCONTO1", kToday},
                                    {"DATA_VENCIMENTO_ORIGINAL", kToday.addDays(3)}, {"DESCONTO_DIARIO", "1.00"}};
         b.title("01", "200.00", 1).values().insert(discount);
         b.title("01", "200.00", 2).values().insert(discount);
         b.data.items.back().values().insert("ABATIMENTO", "5.00");
         b.title("01", "200.00", 3).values().insert(discount);
         b.data.items.back().values().insert("DATA_DESCONTO1", kToday.addDays(-1));
         b.title("01", "200.00", 4).values().insert(discount);
         b.data.items.back().values().insert({{"TIPO", "T"}, {"SEQUENCIAL_TITULO_PAGAR", 0}, {"DESPESAS", "9.00"}});
     }},
    // A lot whose items went: its header and a trailer of 2 with a zero total.
    {"bradesco_lote_vazio", 237, GeraPagamentoEletronicoBradescoCNAB240,
     [](FakeBatch &b) {
         ownBankPayee(b.title("01", "10.00", 1), "237");
         b.data.extraLots.push_back({"20", "03", 0, 0});
     }},
    // Bills and the five tax blocks: O, O and W in lot 11; N in each tax lot.
    {"bradesco_tributos", 237, GeraPagamentoEletronicoBradescoCNAB240,
     [](FakeBatch &b) {
         bill(b, "89.90", 1, 0);
         bill(b, "640.25", 2, 1);
         tax(b, "16", "110.00", 3).values().insert({{"MULTA", "1.00"}, {"VALOR_MORA", "0.50"},
                                                    {"VALOR_OUTRAS_ENTIDADES", "0.25"}});
         tax(b, "17", "500.00", 4).values().insert("VALOR_OUTRAS_ENTIDADES", "12.34");
         tax(b, "18", "150.00", 5).values().insert("VALOR_RECEITA_BRUTA_ACUMULADA", "10000.00");
         tax(b, "21", "215.00", 6).values().insert({{"INSCRICAO_ESTADUAL_TRIBUTO", "12.345.678"}, {"EXERCICIO", "112026"},
                                                    {"VALOR_MORA", "0.50"}, {"VALOR_OUTRAS_ENTIDADES", "0.25"}});
         for (const char *gare : {"22", "23", "24"})
             tax(b, gare, "230.00", 7 + QByteArray(gare).toInt()).values().insert(
                 {{"INSCRICAO_ESTADUAL_TRIBUTO", "110.042.490.114"}, {"CODIGO_DIVIDA_ATIVA", "12.345/67"},
                  {"NUMERO_PARCELA_NOTIFICACAO", "7"}, {"EXERCICIO", "112026"}});
     }},
    // Clearing codes: a TED below 5000.00 goes as a DOC (700), from 5000.00 as a TED (018),
    // to Banco do Brasil with none (000); an order at the payee's disposal names no
    // account; the account digit of two characters fills 71 and 72.
    {"brasil_camaras", 1, GeraPagamentoEletronicoBrasil,
     [](FakeBatch &b) {
         b.data.parameterRow->values().insert("DIGITO_CONTA", "1x");
         b.title("03", "4999.99", 1).values().insert("CODIGO_COMPENSACAO", "018");
         b.title("03", "5000.00", 2).values().insert("CODIGO_COMPENSACAO", "018");
         ownBankPayee(b.title("03", "10.00", 3), "1");
         b.data.items.back().values().insert("CODIGO_COMPENSACAO", "018");
         b.title("10", "80.00", 4);
     }},
    // A slip rebuilt from its due date of 3 July 2000 (factor 1000), paid today with
    // charges of 5.00 and deductions of 27.00 (rebate, 10% and two days of 1.00).
    {"brasil_boleto", 1, GeraPagamentoEletronicoBrasil,
     [](FakeBatch &b) {
         paidToday(b);
         itauSlip(b.title("31", "200.00", 1), "0", QDate(2000, 7, 3));
         b.data.items.back().values().insert({{"DATA_VENCIMENTO_ORIGINAL", kToday.addDays(2)},
                                              {"DESPESAS", "1.00"}, {"TAXA_BOLETO", "2.00"}, {"VALOR_MORA", "0.50"},
                                              {"MULTA", "1.50"}, {"DATA_DESCONTO1", kToday}, {"ABATIMENTO", "5.00"},
                                              {"DESCONTO", "10"}, {"TIPO_DESCONTO", "P"}, {"DESCONTO_DIARIO", "1.00"},
                                              {"NOSSO_NUMERO", "12345671234567890"}});
     }},
    // DARF Simples of 150.00 on 10000.00 (0000150), a bill with FGTS (O and W), a slip
    // lot with "000000" in its trailer.
    {"brasil_tributos", 1, GeraPagamentoEletronicoBrasil,
     [](FakeBatch &b) {
         tax(b, "18", "150.00", 1).values().insert("VALOR_RECEITA_BRUTA_ACUMULADA", "10000.00");
         bill(b, "640.25", 2, 1);
         itauSlip(b.title("30", "330.00", 3), "330.00", QDate(2026, 12, 15));
     }},
};

} // namespace

TEST(Cnab240Examples, EachFileByteForByteAndAsFebrabanLaysItOut)
{
    rtl::FixedClock clock(kNow);
    for (const Example &e : kExamples) {
        SCOPED_TRACE(e.golden);
        FakeBatch b(e.bank);
        e.batch(b);
        const RunResult r = e.writer(b.env);
        EXPECT_EQ(r.recorded, e.recorded) << b.messages.shown.join('\n').toStdString();
        const QByteArray written = fileBytes(r.path);
        const QString golden = quira::test::fixturePath(u"remittance/%1.rem").arg(QString::fromLatin1(e.golden));
        EXPECT_EQ(written, fileBytes(golden));
        if (!e.recorded)
            continue;
        EXPECT_EQ(febrabanFrameFaults(written), QStringList());
        EXPECT_EQ(febrabanLayoutFaults(written, layoutRulesOf(e.bank)), QStringList());
    }
}

} // namespace cnab240_examples_test

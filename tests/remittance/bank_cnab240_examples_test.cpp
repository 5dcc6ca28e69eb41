// The worked examples of the Santander, Real and HSBC CNAB 240 files, byte for byte
// against golden files, each file also held to FEBRABAN's frame and position tables (or
// to the bank's own where FEBRABAN gives none); and what the examples say of single
// fields.

#include "src/remittance/cnab240/hsbc_writer.h"
#include "src/remittance/cnab240/real_writer.h"
#include "src/remittance/cnab240/santander_writer.h"
#include "src/remittance/file_check.h"
#include "tests/remittance/bank_batch.h"
#include "tests/remittance/bank_layouts.h"
#include "tests/remittance/demo_batch.h"
#include "tests/remittance/febraban_frame.h"
#include "tests/remittance/febraban_layouts.h"
#include "tests/support/test_paths.h"

#include "platform/rtl/clock.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace bank_cnab240_examples_test {

using namespace quira::remittance;
using namespace quira::remittance::cnab240;
using namespace quira::remittance::testing;

namespace {

const QDate kToday(2026, 12, 14);
const QDateTime kNow(kToday, QTime(10, 30, 45));

using WriterFn = RunResult (*)(RunEnvironment &);

QString golden(const char *name) { return quira::test::fixturePath(u"remittance/%1").arg(QString::fromLatin1(name)); }

void paidToday(FakeBatch &b) { b.data.paymentRow.values().insert("DATA_PAGAMENTO", kToday); }

MapRow &with(MapRow &row, const QVariantMap &values)
{
    row.values().insert(values);
    return row;
}

const QVariantMap kJose{{"RAZAO_SOCIAL_FAVORECIDO", "José da Silva"},
                        {"TIPO_PESSOA_FAVORECIDO", "F"},
                        {"CNPJ_FAVORECIDO", "123.456.789-09"}};

// A slip of `bank` as the modality row holds it: its bar code and its parts, payer and
// drawer.
MapRow &slip(MapRow &row, const char *bank, const char *documento, const QDate &due)
{
    return with(row, {{"FINALIDADE_DOC", "98"},
                      {"CODIGO_BANCO_FORNECEDOR", bank},
                      {"CODIGO_BARRA_BOLETO", QStringLiteral("%1916990000010140").arg(QString::fromLatin1(bank))
                                                  + QStringLiteral("1090012345678901234567890")},
                      {"DIGITO_CODIGO_BARRA", "6"},
                      {"FATOR_VENCIMENTO", "9900"},
                      {"VALOR_DOCUMENTO", documento},
                      {"CAMPO_LIVRE", "1090012345678901234567890"},
                      {"DATA_VENCIMENTO_SEM_FORMATO", due},
                      {"NOSSO_NUMERO", "12345678"},
                      {"CARTEIRA", "CNR"},
                      {"TIPO_PESSOA_PAGADOR", "J"},
                      {"CNPJ_CPF_PAGADOR", "11.222.333/0001-81"},
                      {"RAZAO_SOCIAL_PAGADOR", "Quira Indústria Ltda"},
                      {"TIPO_PESSOA_SACADOR", "J"},
                      {"CNPJ_CPF_SACADOR", "11.444.777/0001-61"},
                      {"RAZAO_SOCIAL_SACADOR", "Sacador Avalista S.A."}});
}

MapRow &bill(FakeBatch &b, const char *amount, qint64 key, int fgts = 0)
{
    return with(b.title("11", amount, key), {{"CODIGO_BARRA_BOLETO", "85890000006402500181234567890123456789012345"},
                                             {"RAZAO_SOCIAL_FAVORECIDO", "Caixa Econômica Federal"},
                                             {"NOME_CONTRIBUINTE", "Caixa Econômica Federal"},
                                             {"NOSSO_NUMERO", "778899"},
                                             {"PAGAMENTO_FGTS", fgts},
                                             {"CODIGO_RECEITA_TRIBUTO", "0418"},
                                             {"TIPO_CONTRIBUINTE", "1"},
                                             {"ID_CONTRIBUINTE", "11.222.333/0001-81"},
                                             {"ID_FGTS", "1234567890123456"},
                                             {"NUMERO_LACRE_CONECT_SOCIAL", "123456789"},
                                             {"DIGITO_LACRE_CONECT_SOCIAL", "01"}});
}

MapRow &tax(FakeBatch &b, const char *modality, const char *amount, qint64 key)
{
    return with(b.title(modality, amount, key), {{"FINALIDADE_DOC", "22"},
                                                 {"TIPO_CONTRIBUINTE", "2"},
                                                 {"ID_CONTRIBUINTE", "11.222.333/0001-81"},
                                                 {"NOME_CONTRIBUINTE", "Quira Indústria Ltda"},
                                                 {"CODIGO_RECEITA_TRIBUTO", "5952"},
                                                 {"EXERCICIO", "30112026"},
                                                 {"NUMERO_REFERENCIA_TRIBUTO", "123"},
                                                 {"INSCRICAO_ESTADUAL_TRIBUTO", "110.042.490.114"},
                                                 {"CODIGO_DIVIDA_ATIVA", "12.345/67"},
                                                 {"NUMERO_PARCELA_NOTIFICACAO", "7"},
                                                 {"RENAVAM", "00123456789"},
                                                 {"NOVO_RENAVAM", "00123456789"},
                                                 {"UNIDADE_FEDERATIVA", "SP"},
                                                 {"CODIGO_MUNICIPIO", "7107"},
                                                 {"PLACA", "ABC1D23"}});
}

// The charges and deductions the run skeleton's examples give for a batch paid today:
// 2.30 and 3.00 of charges on 100.00; 22.00 and 25.00 of deductions on 200.00.
void adjustmentExamples(FakeBatch &b, const std::function<MapRow &(const char *amount, qint64 key)> &item)
{
    paidToday(b);
    with(item("100.00", 11), {{"DIAS_ATRASO", 3}, {"MULTA", "2.00"}, {"VALOR_MORA", "0.30"}});
    with(item("100.00", 12), {{"DESPESAS", "1.00"}, {"DIAS_ATRASO", 3}, {"MULTA", "2.00"}, {"VALOR_MORA", "0.30"}});
    const QVariantMap discount{{"TIPO_DESCONTO", "P"}, {"DESCONTO", "10"}, {"DATA_DESCONTO1", kToday},
                               {"DATA_VENCIMENTO_ORIGINAL", kToday.addDays(2)}, {"DESCONTO_DIARIO", "1.00"}};
    with(item("200.00", 13), discount);
    with(with(item("200.00", 14), discount), {{"ABATIMENTO", "5.00"}});
}

struct Example {
    const char *golden;
    int bank;
    WriterFn writer;
    std::function<void(FakeBatch &)> batch;
    bool recorded = true;
    bool sound = true;  // FEBRABAN's frame holds
};

const Example kExamples[] = {
    // Two lots of credits and bills: lot header 031 with A and B numbered 1-2, 3-4; lot
    // header 010 with one O an item; the names, the note and the contributor folded and
    // upper-cased.
    {"santander_dois_lotes.txt", 33, GeraPagamentoEletronicoSantander,
     [](FakeBatch &b) {
         with(b.title("01", "1500.00", 1), {{"OBSERVACAO_PAGFOR", "Pagamento à vista, NF 1"}, {"NOSSO_NUMERO", "4455"}});
         with(with(b.title("01", "250.35", 2), kJose), {{"DIGITO_CONTA_CORRENTE", " 5 "}});
         bill(b, "89.90", 3).values().insert("NOME_CONTRIBUINTE", "Cia Paulista de Luz");
         bill(b, "640.25", 4);
     }},
    // A slip lot: J and J-52 of each item numbered one after the other, J-52 led by the
    // account's bank code, the payee's name in J folded and upper-cased; each J carries
    // its slip's code as stored.
    {"santander_boletos.txt", 33, GeraPagamentoEletronicoSantander,
     [](FakeBatch &b) {
         with(slip(b.title("30", "101.40", 1), "033", "101.40", QDate(2026, 12, 20)),
              {{"CODIGO_BARRA_BOLETO", "03394166600000101401090012345678901234567890"}});
         with(slip(b.title("30", "250.00", 2), "033", "250.00", QDate(2026, 12, 21)),
              {{"CODIGO_BARRA_BOLETO", "03395166700000250001090012345678901234567890"}});
     }},
    // GPS of 27457.31 with its other entities and update, DARF of its own period with its
    // fine and interest, DARF Simples of 550.00 on 10000.00,
    // GARE, IPVA, licensing and DPVAT of plate ABC1234, each N followed by its B.
    {"santander_tributos.txt", 33, GeraPagamentoEletronicoSantander,
     [](FakeBatch &b) {
         // Outras entidades, atualização, multa and juros all stated.
         tax(b, "17", "27457.31", 1)
             .values()
             .insert({{"EXERCICIO", "112026"}, {"VALOR_OUTRAS_ENTIDADES", "4226.59"},
                      {"VALOR_ATUALIZACAO_MONETARIA", "12.00"}, {"MULTA", "5.00"}, {"VALOR_MORA", "2.50"}});
         tax(b, "16", "110.00", 2)
             .values()
             .insert({{"EXERCICIO", "31102026"}, {"MULTA", "2.00"}, {"VALOR_MORA", "0.50"}});
         tax(b, "18", "550.00", 3).values().insert("VALOR_RECEITA_BRUTA_ACUMULADA", "10000.00");
         tax(b, "22", "230.00", 4).values().insert("EXERCICIO", "112026");
         for (const char *vehicle : {"25", "26", "27"})
             tax(b, vehicle, "85.00", 5 + QByteArray(vehicle).toInt() - 25)
                 .values()
                 .insert({{"PLACA", "ABC1234"}, {"EXERCICIO", "2026"}, {"NUMERO_PARCELA_NOTIFICACAO", "1"}});
     }},
    // The skeleton's charges and deductions, the daily discount only while today is
    // before the due date (none when it is the due date itself); a percentage discount
    // stated in B as the amount it takes off.
    {"santander_descontos.txt", 33, GeraPagamentoEletronicoSantander,
     [](FakeBatch &b) {
         adjustmentExamples(b, [&b](const char *amount, qint64 key) -> MapRow & { return b.title("01", amount, key); });
         with(b.title("01", "200.00", 15), {{"TIPO_DESCONTO", "P"}, {"DESCONTO", "10"}, {"DATA_DESCONTO1", kToday},
                                            {"DATA_VENCIMENTO_ORIGINAL", kToday}, {"DESCONTO_DIARIO", "1.00"}});
     }},
    // A lot whose items went between the validation and the writing: its trailer alone,
    // counting 1; FEBRABAN's frame refuses it and the run records nothing.
    {"santander_lote_sem_itens.txt", 33, GeraPagamentoEletronicoSantander,
     [](FakeBatch &b) {
         b.title("01", "10.00", 1);
         b.title("03", "20.00", 2);
         b.data.lotItemsGone = 2;
     },
     false, false},

    // Credits in lot 01 (layout 030) and cash payments in lot 20 (010), A and B numbered
    // 1-2, 3-4; the account digit trimmed; a transfer without charges whatever its
    // columns; bills with and without FGTS in lot 11 (010).
    {"real_creditos.rem", 356, GeraPagamentoEletronicoReal,
     [](FakeBatch &b) {
         b.data.parameterRow->values().insert({{"CODIGO_AGENCIA", "1234"}, {"NUMERO_CONTA", "5678901"}});
         with(b.title("01", "1500.00", 1), {{"DIGITO_CONTA_CORRENTE", " 5 "}});
         with(b.title("01", "700.00", 2), {{"TIPO", "T"}, {"SEQUENCIAL_TITULO_PAGAR", 0}, {"DESPESAS", "9.00"},
                                           {"ABATIMENTO", "1.00"}, {"CODIGO_BANCO_FORNECEDOR", "356"}});
         with(with(b.title("20", "260.00", 3), kJose), {{"CODIGO_COMPENSACAO", "018"}});
         bill(b, "89.90", 4);
         bill(b, "640.25", 5, 1);
     }},
    // A slip without its document value rebuilt from its due date of 3 July 2000 (factor
    // 1000) and the 1500.00 paid; one read from its code; the skeleton's charges and
    // deductions in J.
    {"real_boletos.rem", 356, GeraPagamentoEletronicoReal,
     [](FakeBatch &b) {
         slip(b.title("31", "1500.00", 1), "237", "0", QDate(2000, 7, 3));
         slip(b.title("30", "101.40", 2), "356", "101.40", QDate(2026, 12, 20));
         adjustmentExamples(b, [&b](const char *amount, qint64 key) -> MapRow & {
             return slip(b.title("31", amount, key), "341", amount, QDate(2026, 12, 16));
         });
     }},
    // DARF, GPS with charges, DARF Simples of 150.00 on 10000.00, GARE, and the vehicle
    // taxes of plate ABC1D23.
    {"real_tributos.rem", 356, GeraPagamentoEletronicoReal,
     [](FakeBatch &b) {
         tax(b, "16", "110.00", 1);
         tax(b, "17", "500.00", 2).values().insert({{"DESPESAS", "12.34"}, {"EXERCICIO", "112026"}});
         tax(b, "18", "150.00", 3).values().insert("VALOR_RECEITA_BRUTA_ACUMULADA", "10000.00");
         tax(b, "22", "230.00", 4).values().insert("EXERCICIO", "112026");
         for (const char *vehicle : {"25", "26", "27"})
             tax(b, vehicle, "85.00", 5 + QByteArray(vehicle).toInt() - 25).values().insert("EXERCICIO", "2026");
     }},

    // Credits (A and B of one number), a cashier's cheque to its own branch, a salary
    // cheque, a GPS (A, B and D of one number); the company's CNPJ and a payee's CPF as
    // their digits, a two-character payee digit, a postal code typed without hyphen, a
    // city of 25 characters cut to 20.
    {"hsbc_creditos.rem", 399, GeraPagamentoEletronicoHSBC,
     [](FakeBatch &b) {
         b.data.parameterRow->values().insert("CIDADE", "Santana de Parnaíba Norte");
         with(b.title("01", "1500.00", 1), {{"CODIGO_BANCO_FORNECEDOR", "399"}, {"CONTA_CORRENTE", "98765"},
                                            {"DIGITO_CONTA_CORRENTE", "12"}});
         with(with(b.title("01", "250.35", 2), kJose), {{"CEP_FORNECEDOR", "14010100"}});
         with(with(b.title("02", "210.00", 3), kJose), {{"CODIGO_BANCO_FORNECEDOR", "399"}});
         with(with(b.title("07", "2100.00", 4), kJose), {{"FINALIDADE_DOC", "30"}});
         with(b.title("34", "500.00", 5), {{"FINALIDADE_DOC", "22"}, {"CODIGO_PARAMETRO_PAG_INSS", "2100"},
                                           {"DESPESAS", "5.00"}, {"DATA_VENCIMENTO_SEM_FORMATO", QDate(2026, 11, 20)}});
     }},
    // Slips of HSBC (service kind 01 in the lot header, the charges its slips state at
    // 43-57 of the trailer), numbered 1, 2, 3; a rebate with a fine states what the rebate
    // exceeds the fine by; the skeleton's charges and deductions on other banks' slips.
    {"hsbc_boletos.rem", 399, GeraPagamentoEletronicoHSBC,
     [](FakeBatch &b) {
         for (qint64 key : {1, 2, 3})
             with(slip(b.title("30", "101.40", key), "399", "101.40", QDate(2026, 12, 20)),
                  {{"CODIGO_AGENCIA_FORNECEDOR", "0123"}, {"CONTA_CORRENTE", "98765"}, {"DIGITO_CONTA_CORRENTE", "1"}});
         b.data.items.back().values().insert({{"ABATIMENTO", "5.00"}, {"DIAS_ATRASO", 2}, {"MULTA", "1.00"}});
         adjustmentExamples(b, [&b](const char *amount, qint64 key) -> MapRow & {
             return slip(b.title("31", amount, key), "341", amount, QDate(2026, 12, 16));
         });
     }},
    // A lot whose items went: its header and a trailer of 2 with a zero total.
    {"hsbc_lote_vazio.rem", 399, GeraPagamentoEletronicoHSBC,
     [](FakeBatch &b) {
         b.title("01", "10.00", 1);
         b.data.extraLots.push_back({"20", "03", 0, 0});
     }},
};

void prepare(FakeBatch &b, const Example &e)
{
    if (e.bank == 33)
        santanderAccount(b);
    if (e.bank == 399)
        hsbcAccount(b);
    e.batch(b);
    if (e.bank == 399)
        hsbcItemColumns(b);
}

QStringList layoutFaults(int bank, const QByteArray &file)
{
    if (bank == 399)
        return hsbcLayoutFaults(file);
    QStringList faults = febrabanLayoutFaults(file, layoutRulesOf(bank));
    if (bank == 33)
        faults << santanderOwnFieldFaults(file);
    return faults;
}

} // namespace

TEST(BankCnab240Examples, EachFileByteForByteAndAsItsBankLaysItOut)
{
    rtl::FixedClock clock(kNow);
    for (const Example &e : kExamples) {
        SCOPED_TRACE(e.golden);
        FakeBatch b(e.bank);
        prepare(b, e);
        const RunResult r = e.writer(b.env);
        EXPECT_EQ(r.recorded, e.recorded) << b.messages.shown.join('\n').toStdString();
        const QByteArray written = fileBytes(r.recorded ? r.path : r.rejectedPath);
        EXPECT_EQ(written, fileBytes(golden(e.golden)));
        const QStringList frame = febrabanFrameFaults(written, e.bank == 399 ? hsbcFrame() : FrameRules{});
        if (!e.sound) {
            EXPECT_FALSE(frame.isEmpty());
            continue;
        }
        EXPECT_EQ(frame, QStringList());
        EXPECT_EQ(layoutFaults(e.bank, written), QStringList()) << layoutFaults(e.bank, written).join('\n').toStdString();
    }
}

namespace {

// A field of a golden file: its line (from 1) and positions.
QString fieldOf(const char *file, int line, int from, int to)
{
    const QList<QByteArray> lines = fileBytes(golden(file)).split('\n');
    if (line > lines.size())
        return {};
    return QString::fromLatin1(lines[line - 1].mid(from - 1, to - from + 1));
}

} // namespace

TEST(BankCnab240Examples, WhatTheExamplesSayOfSingleFields)
{
    struct Case {
        const char *what;
        const char *file;
        int line, from, to;
        const char *value;
    };
    const Case cases[] = {
        {"lot header 031, launch form 01", "santander_dois_lotes.txt", 2, 12, 16, "01031"},
        {"A and B numbered 1 and 2", "santander_dois_lotes.txt", 3, 9, 14, "00001A"},
        {"then 3 and 4", "santander_dois_lotes.txt", 6, 9, 14, "00004B"},
        {"lot header 010, launch form 11", "santander_dois_lotes.txt", 8, 12, 16, "11010"},
        {"O numbered 1", "santander_dois_lotes.txt", 9, 9, 14, "00001O"},
        {"the company's name folded", "santander_dois_lotes.txt", 1, 73, 102, "QUIRA INDUSTRIA LTDA          "},
        {"the payee's name folded in A", "santander_dois_lotes.txt", 3, 44, 73, "FORNECEDORA ACAO LTDA         "},
        {"the note folded", "santander_dois_lotes.txt", 3, 178, 200, "PAGAMENTO A VISTA, NF 1"},
        {"the contributor folded", "santander_dois_lotes.txt", 9, 62, 91, "CIA PAULISTA DE LUZ           "},
        {"a trimmed account digit", "santander_dois_lotes.txt", 5, 42, 43, "5 "},
        {"file records as its lines", "santander_dois_lotes.txt", 12, 24, 29, "000012"},
        {"J then J-52", "santander_boletos.txt", 4, 9, 19, "00002J 0052"},
        {"J-52 led by the account's bank", "santander_boletos.txt", 4, 1, 3, "033"},
        {"the slip's payee folded", "santander_boletos.txt", 3, 62, 91, "FORNECEDORA ACAO LTDA         "},
        {"a slip in reais states no quantity of currency", "santander_boletos.txt", 3, 168, 182, "000000000000000"},
        {"nor does the next", "santander_boletos.txt", 5, 168, 182, "000000000000000"},
        {"the lot trailer sums them: zeros", "santander_boletos.txt", 7, 42, 59, "000000000000000000"},
        // Santander's own N1 GPS, N2 DARF (manual v11, p. 21) and its N003 and N001.
        {"GPS: the total paid", "santander_tributos.txt", 3, 96, 110, "000000002745731"},
        {"GPS: revenue code 9(006), zero-filled", "santander_tributos.txt", 3, 111, 116, "005952"},
        {"GPS: a CNPJ is 2 in N003", "santander_tributos.txt", 3, 117, 118, "02"},
        {"GPS: the INSS, less other entities and update", "santander_tributos.txt", 3, 141, 155, "000000002321122"},
        {"GPS: outras entidades 156-170", "santander_tributos.txt", 3, 156, 170, "000000000422659"},
        {"GPS: atualização, multa and juros 171-185", "santander_tributos.txt", 3, 171, 185, "000000000001950"},
        {"DARF: período de apuração 135-142", "santander_tributos.txt", 7, 135, 142, "31102026"},
        {"DARF: principal 160-174", "santander_tributos.txt", 7, 160, 174, "000000000010750"},
        {"DARF: multa 175-189", "santander_tributos.txt", 7, 175, 189, "000000000000200"},
        {"DARF: juros 190-204", "santander_tributos.txt", 7, 190, 204, "000000000000050"},
        {"DARF: a CNPJ is 2", "santander_tributos.txt", 7, 117, 118, "02"},
        {"IPVA: new RENAVAM 163-174", "santander_tributos.txt", 19, 163, 174, "000123456789"},
        {"DPVAT: new RENAVAM 163-174", "santander_tributos.txt", 27, 163, 174, "000123456789"},
        {"licensing: new RENAVAM 164-175", "santander_tributos.txt", 23, 164, 175, "000123456789"},
        {"N then B", "santander_tributos.txt", 4, 9, 14, "00002B"},
        {"DARF Simples 550.00 on 10000.00", "santander_tributos.txt", 11, 158, 164, "0000550"},
        {"plate ABC1234 as text", "santander_tributos.txt", 19, 155, 161, "ABC1234"},
        {"IPVA: its option", "santander_tributos.txt", 19, 162, 162, "1"},
        {"licensing by post", "santander_tributos.txt", 23, 162, 163, "51"},
        {"DPVAT", "santander_tributos.txt", 27, 162, 162, "5"},
        {"charges 2.30", "santander_descontos.txt", 4, 136, 150, "000000000009770"},
        {"charges 3.00", "santander_descontos.txt", 6, 136, 150, "000000000009700"},
        {"deductions 22.00", "santander_descontos.txt", 8, 136, 150, "000000000022200"},
        {"deductions 25.00", "santander_descontos.txt", 10, 136, 150, "000000000022500"},
        {"no daily discount on the due date", "santander_descontos.txt", 12, 136, 150, "000000000022000"},
        {"the percentage discount as an amount", "santander_descontos.txt", 8, 166, 180, "000000000002000"},
        {"a lone lot trailer of 1", "santander_lote_sem_itens.txt", 6, 1, 23, "03300025         000001"},

        {"agreement code", "real_creditos.rem", 1, 33, 52, "12345678901PG       "},
        {"lot 01 in layout 030", "real_creditos.rem", 2, 12, 16, "01030"},
        {"lot 20 in layout 010", "real_creditos.rem", 8, 12, 16, "20010"},
        {"lot 11 in layout 010", "real_creditos.rem", 12, 12, 16, "11010"},
        {"a trimmed account digit", "real_creditos.rem", 3, 42, 43, "5 "},
        {"A and B, then 3 and 4", "real_creditos.rem", 6, 9, 14, "00004B"},
        {"a transfer with neither charges nor deductions", "real_creditos.rem", 6, 166, 180, "000000000000000"},
        {"O and its FGTS in W", "real_creditos.rem", 15, 9, 16, "00003W11"},
        {"a rebuilt slip: factor 1000", "real_boletos.rem", 3, 23, 26, "1000"},
        {"and 1500.00", "real_boletos.rem", 3, 27, 36, "0000150000"},
        {"the amount paid", "real_boletos.rem", 3, 153, 167, "000000000150000"},
        {"a slip read from its code", "real_boletos.rem", 10, 18, 26, "356969900"},
        {"charges 2.30", "real_boletos.rem", 4, 130, 144, "000000000000230"},
        {"deductions 22.00", "real_boletos.rem", 6, 115, 129, "000000000002200"},
        {"deductions 25.00", "real_boletos.rem", 7, 115, 129, "000000000002500"},
        {"DARF Simples 150.00 on 10000.00", "real_tributos.rem", 9, 158, 164, "0000150"},
        {"a Mercosul plate whole", "real_tributos.rem", 15, 155, 161, "ABC1D23"},

        {"CNPJ as its digits", "hsbc_creditos.rem", 1, 19, 32, "11222333000181"},
        {"the same in the lot header", "hsbc_creditos.rem", 2, 19, 32, "11222333000181"},
        {"A and B of one number", "hsbc_creditos.rem", 4, 9, 14, "00001B"},
        {"the account in HSBC's form", "hsbc_creditos.rem", 3, 30, 43, "0000009876512 "},
        {"a CPF after three zeros", "hsbc_creditos.rem", 6, 19, 32, "00012345678909"},
        {"a postal code typed without hyphen", "hsbc_creditos.rem", 6, 118, 125, "14010100"},
        {"a city cut to 20", "hsbc_creditos.rem", 2, 193, 212, "SANTANA DE PARNAIBA "},
        {"a cashier's cheque: own branch, no account", "hsbc_creditos.rem", 9, 24, 43, "01234 0000000000000 "},
        {"a salary cheque", "hsbc_creditos.rem", 13, 24, 43, "00000 1111111111111 "},
        {"GPS: D of the same number", "hsbc_creditos.rem", 19, 9, 14, "00001D"},
        {"GPS: a lot of 2 and 3 details", "hsbc_creditos.rem", 20, 18, 23, "000005"},
        {"slips: service kind 01", "hsbc_boletos.rem", 2, 10, 13, "0130"},
        {"slips numbered 3", "hsbc_boletos.rem", 5, 9, 14, "00003J"},
        {"a rebate with a fine: the rebate less the fine", "hsbc_boletos.rem", 5, 117, 129, "0000000000400"},
        {"and no fine", "hsbc_boletos.rem", 5, 132, 144, "0000000000000"},
        {"no charges stated in the lot", "hsbc_boletos.rem", 6, 42, 57, " 000000000000000"},
        {"charges 3.00", "hsbc_boletos.rem", 9, 132, 144, "0000000000300"},
        {"deductions 25.00", "hsbc_boletos.rem", 11, 117, 129, "0000000002500"},
        {"a lot without items: 2 records, no amount", "hsbc_lote_vazio.rem", 7, 18, 41, "000002   000000000000000"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fieldOf(c.file, c.line, c.from, c.to), QString::fromLatin1(c.value)) << c.file << ": " << c.what;

    // The rebuilt slip carries the published check digit.
    const QString code = fieldOf("real_boletos.rem", 3, 18, 61);
    EXPECT_EQ(code.at(4).digitValue(), publishedModulus11(code)) << code.toStdString();
}

TEST(BankCnab240Examples, TheFileCheckOfBank33TestsOnlyLengthsAndTheTotal)
{
    // The lone lot trailer of a lot whose items went, with counts that do not add up.
    FakeMessages messages;
    FileCheckInput in;
    in.path = golden("santander_lote_sem_itens.txt");
    in.codigoBanco = 33;
    in.leiaute = QStringLiteral("CNAB 240");
    in.valorTotalArquivo = rtl::Currency::fromUnits(10);
    in.valorTotalPagamento = rtl::Currency::fromUnits(10);
    in.qtdeRegistrosArquivo = 7;
    in.itensLote = in.itensEscritos = 1;
    EXPECT_TRUE(VerificaArquivoRemessa(in, messages)) << messages.shown.join('\n').toStdString();
    EXPECT_FALSE(febrabanFrameFaults(fileBytes(in.path)).isEmpty());

    // A total that differs, and an item not written.
    in.valorTotalPagamento = rtl::Currency::fromUnits(30);
    in.itensLote = 2;
    EXPECT_FALSE(VerificaArquivoRemessa(in, messages));
    EXPECT_EQ(messages.shown, (QStringList{"info: " + check_messages::C1, "info: " + check_messages::V}));
}

// Santander and Real write digits where FEBRABAN reads numbers (the slip's currency code,
// the file trailer's count of reconciliation lots), so the tables read those fields as
// the standard gives them and refuse blanks there.
TEST(BankCnab240Examples, TheTablesReadSantanderAndRealCurrencyAndCountsAsNumbers)
{
    struct Case {
        const char *file;
        int bank, line, from;
        QByteArray text;
        const char *fault;
    };
    const Case cases[] = {
        {"santander_boletos.txt", 33, 3, 223, "  ", "linha 3, 223-224 [  ]"},
        {"real_boletos.rem", 356, 3, 223, "  ", "linha 3, 223-224 [  ]"},
        {"santander_boletos.txt", 33, 8, 30, "      ", "linha 8, 30-35 [      ]"},
    };
    for (const Case &c : cases) {
        QList<QByteArray> lines = fileBytes(golden(c.file)).split('\n');
        ASSERT_GE(lines.size(), c.line) << c.file;
        EXPECT_EQ(febrabanLayoutFaults(lines.join('\n'), layoutRulesOf(c.bank)), QStringList()) << c.file;
        lines[c.line - 1].replace(c.from - 1, c.text.size(), c.text);
        EXPECT_EQ(febrabanLayoutFaults(lines.join('\n'), layoutRulesOf(c.bank)), QStringList{QString::fromLatin1(c.fault)})
            << c.file;
    }
}

} // namespace bank_cnab240_examples_test

// The tax segments field by field, one table a writer, each value as the bank's own
// manual places and codes it (positions as the manuals give them): Santander's
// pagamentos CNAB 240 v11 (N1 GPS, N2 DARF, N4 GARE, N5-N7 vehicles, N001, N003),
// FEBRABAN's CNAB 240 v08.6 as the generic, Bradesco's Multipag and Banco do Brasil's
// files follow it (N1-N4, N003, W1), and Itaú's SISPAG 086 (Anexo C, its type-by-form
// table on page 3).

#include "src/remittance/cnab240/bradesco_writer.h"
#include "src/remittance/cnab240/brasil_writer.h"
#include "src/remittance/cnab240/generic_writer.h"
#include "src/remittance/cnab240/itau_writer.h"
#include "src/remittance/cnab240/real_writer.h"
#include "src/remittance/cnab240/santander_writer.h"
#include "tests/remittance/bank_batch.h"
#include "tests/remittance/demo_batch.h"

#include "platform/rtl/clock.h"

#include <gtest/gtest.h>

namespace tax_segments_test {

using namespace quira::remittance;
using namespace quira::remittance::cnab240;
using namespace quira::remittance::testing;

namespace {

const QDateTime kNow(QDate(2026, 12, 14), QTime(10, 30, 45));

const FileWriter kSantander{"Santander", 33, GeraPagamentoEletronicoSantander};
const FileWriter kItau{"Itaú", 341, GeraPagamentoEletronicoItau};
const FileWriter kBradesco{"Bradesco", 237, GeraPagamentoEletronicoBradescoCNAB240};
const FileWriter kBrasil{"Banco do Brasil", 1, GeraPagamentoEletronicoBrasil};
const FileWriter kGeneric{"genérico", 756, GeraPagamentoEletronicoCNAB240};
const FileWriter kReal{"Real", 356, GeraPagamentoEletronicoReal};

// A company's tax of each kind, as the clerk types it from its form. The GPS states
// outras entidades, atualização, multa and juros, all of them; the DARF its period
// (31/12/2012 for a payment of 2026), its fine and its interest.
struct Tax {
    const char *modality;
    const char *amount;
    QVariantMap values;
};
const QVariantMap kCompany{{"FINALIDADE_DOC", "22"},
                           {"ID_CONTRIBUINTE", "11.222.333/0001-81"},
                           {"NOME_CONTRIBUINTE", "Quira Indústria Ltda"},
                           {"CODIGO_RECEITA_TRIBUTO", "2100"}};
const Tax kGps{"17", "27457.31",
               {{"EXERCICIO", "112026"}, {"CODIGO_PARAMETRO_PAG_INSS", "2100"}, {"VALOR_OUTRAS_ENTIDADES", "4226.59"},
                {"VALOR_ATUALIZACAO_MONETARIA", "12.00"}, {"MULTA", "5.00"}, {"VALOR_MORA", "2.50"}}};
const Tax kDarf{"16", "110.00",
                {{"EXERCICIO", "31122012"}, {"NUMERO_REFERENCIA_TRIBUTO", "123"}, {"MULTA", "2.00"},
                 {"VALOR_MORA", "0.50"}}};
const Tax kSimples{"18", "550.00",
                   {{"CODIGO_RECEITA_TRIBUTO", "6106"}, {"EXERCICIO", "31102026"},
                    {"VALOR_RECEITA_BRUTA_ACUMULADA", "10000.00"}, {"MULTA", "1.00"}, {"VALOR_MORA", "1.00"}}};
const Tax kGare{"22", "230.00",
                {{"CODIGO_RECEITA_TRIBUTO", "0462"}, {"EXERCICIO", "112026"},
                 {"INSCRICAO_ESTADUAL_TRIBUTO", "110.042.490.114"}, {"MULTA", "3.00"}, {"VALOR_MORA", "2.00"}}};
QVariantMap vehicle(const char *option)
{
    return {{"EXERCICIO", "2026"}, {"RENAVAM", "123456789"},
            {"NOVO_RENAVAM", "00123456789"}, {"PLACA", "ABC1234"}, {"UNIDADE_FEDERATIVA", "SP"},
            {"CODIGO_MUNICIPIO", "7107"}, {"NUMERO_PARCELA_NOTIFICACAO", option}};
}
const Tax kIpva{"25", "85.00", vehicle("1")};
const Tax kLicensing{"26", "85.00", vehicle("5")};
const Tax kDpvat{"27", "85.00", vehicle("5")};

// A field of the first record of `segment` (its lot header for '1'), positions from-to
// as the manual gives them, with the value it must hold.
struct FieldCase {
    const char *what;
    const Tax *tax;
    QVariantMap also;  // beside the tax's values
    char segment;
    int from, to;
    const char *value;
};

QString fieldOf(const FileWriter &w, const FieldCase &c, const char *cnpjCode)
{
    FakeBatch b(w.bank);
    const RunResult r = runWithAccount(w, b, [&](FakeBatch &batch) {
        MapRow &row = batch.title(QString::fromLatin1(c.tax->modality), QString::fromLatin1(c.tax->amount), 1);
        row.values().insert(kCompany);
        row.values().insert("TIPO_CONTRIBUINTE", cnpjCode);
        row.values().insert(c.tax->values);
        row.values().insert(c.also);
    });
    EXPECT_TRUE(r.recorded) << w.name << " " << c.what << ": " << logRows(b).join('\n').toStdString()
                            << b.messages.shown.join('\n').toStdString();
    for (const QString &line : readRecords(r.path)) {
        const bool header = c.segment == '1' && line.at(7) == u'1';
        const bool detail = line.at(7) == u'3' && line.at(13) == QLatin1Char(c.segment);
        if (header || detail)
            return line.mid(c.from - 1, c.to - c.from + 1);
    }
    return QStringLiteral("(sem segmento %1)").arg(QLatin1Char(c.segment));
}

// `cnpjCode` is how the writer's bank page stores a CNPJ.
void expectFields(const FileWriter &w, const char *cnpjCode, const std::vector<FieldCase> &cases)
{
    rtl::FixedClock clock(kNow);
    for (const FieldCase &c : cases)
        EXPECT_EQ(fieldOf(w, c, cnpjCode), QString::fromLatin1(c.value))
            << w.name << ", " << c.tax->modality << ", " << c.what << " (" << c.from << "-" << c.to << ")";
}

// A person's tax, stored with the code the page gives a CPF.
QVariantMap cpf(const char *code) { return {{"ID_CONTRIBUINTE", "123.456.789-09"}, {"TIPO_CONTRIBUINTE", code}}; }

} // namespace

TEST(TaxSegments, SantanderAsItsManualGivesThem)
{
    expectFields(kSantander, "2",
                 {// N1 GPS.
                  {"total", &kGps, {}, 'N', 96, 110, "000000002745731"},
                  {"revenue code 9(006), N001", &kGps, {}, 'N', 111, 116, "002100"},
                  {"a CNPJ is 2 (N003)", &kGps, {}, 'N', 117, 118, "02"},
                  {"contributor", &kGps, {}, 'N', 119, 132, "11222333000181"},
                  {"tax code", &kGps, {}, 'N', 133, 134, "17"},
                  {"month of competence", &kGps, {}, 'N', 135, 140, "112026"},
                  {"INSS: the total less other entities and update", &kGps, {}, 'N', 141, 155, "000000002321122"},
                  {"outras entidades", &kGps, {}, 'N', 156, 170, "000000000422659"},
                  {"atualização with multa and juros", &kGps, {}, 'N', 171, 185, "000000000001950"},
                  {"a GPS of the real files: 23.230,72 beside 4.226,59", &kGps,
                   {{"VALOR_ATUALIZACAO_MONETARIA", "0"}, {"MULTA", "0"}, {"VALOR_MORA", "0"}}, 'N', 141, 185,
                   "000000002323072000000000422659000000000000000"},
                  // N2 DARF.
                  {"revenue code zero-filled", &kDarf, {}, 'N', 111, 116, "002100"},
                  {"a CNPJ is 2", &kDarf, {}, 'N', 117, 118, "02"},
                  {"a CPF is 1", &kDarf, cpf("1"), 'N', 117, 132, "0100012345678909"},
                  {"a CNPJ stored with FEBRABAN's code still a CNPJ", &kDarf, {{"TIPO_CONTRIBUINTE", "1"}}, 'N', 117, 118, "02"},
                  {"período de apuração", &kDarf, {}, 'N', 135, 142, "31122012"},
                  {"reference", &kDarf, {}, 'N', 143, 159, "00000000000000123"},
                  {"principal", &kDarf, {}, 'N', 160, 174, "000000000010750"},
                  {"multa", &kDarf, {}, 'N', 175, 189, "000000000000200"},
                  {"juros / encargos", &kDarf, {}, 'N', 190, 204, "000000000000050"},
                  // DARF Simples, as FEBRABAN's N3 (Santander's manual has none).
                  {"period", &kSimples, {}, 'N', 135, 142, "31102026"},
                  {"percentage", &kSimples, {}, 'N', 158, 164, "0000548"},
                  {"principal, multa, juros", &kSimples, {}, 'N', 165, 209,
                   "000000000054800000000000000100000000000000100"},
                  // N4 GARE-SP.
                  {"revenue code", &kGare, {}, 'N', 111, 118, "00046202"},
                  {"receita, juros, multa", &kGare, {}, 'N', 187, 229,
                   "0000000000225000000000000020000000000000300"},
                  // N5 IPVA, N6 DPVAT, N7 licensing.
                  {"IPVA: revenue code in zeros (N001)", &kIpva, {}, 'N', 111, 116, "000000"},
                  {"licensing: revenue code in zeros", &kLicensing, {}, 'N', 111, 116, "000000"},
                  {"IPVA: option and new RENAVAM at 163-174", &kIpva, {}, 'N', 162, 175, "1000123456789 "},
                  {"DPVAT: option 5 and new RENAVAM at 163-174", &kDpvat, {}, 'N', 162, 175, "5000123456789 "},
                  {"licensing: by post, new RENAVAM at 164-175", &kLicensing, {}, 'N', 162, 176, "51000123456789 "}});
}

TEST(TaxSegments, ItauAsSispag086GivesThem)
{
    expectFields(kItau, "2",
                 {// GPS (Anexo C, 1).
                  {"tax", &kGps, {}, 'N', 18, 19, "01"},
                  {"payment code", &kGps, {}, 'N', 20, 23, "2100"},
                  {"INSS", &kGps, {}, 'N', 44, 57, "00000002321122"},
                  {"outras entidades", &kGps, {}, 'N', 58, 71, "00000000422659"},
                  {"atualização monetária", &kGps, {}, 'N', 72, 85, "00000000001950"},
                  {"valor arrecadado", &kGps, {}, 'N', 86, 99, "00000002745731"},
                  // DARF (Anexo C, 2).
                  {"tax", &kDarf, {}, 'N', 18, 19, "02"},
                  {"a CNPJ is 2", &kDarf, {}, 'N', 24, 38, "211222333000181"},
                  {"a CPF is 1, its digits from the left", &kDarf, cpf("1"), 'N', 24, 38, "112345678909   "},
                  {"período de apuração", &kDarf, {}, 'N', 39, 46, "31122012"},
                  {"principal", &kDarf, {}, 'N', 64, 77, "00000000010750"},
                  {"multa", &kDarf, {}, 'N', 78, 91, "00000000000200"},
                  {"juros / encargos", &kDarf, {}, 'N', 92, 105, "00000000000050"},
                  {"total", &kDarf, {}, 'N', 106, 119, "00000000011000"},
                  // DARF Simples (Anexo C, 3).
                  {"period", &kSimples, {}, 'N', 39, 46, "31102026"},
                  {"percentage", &kSimples, {}, 'N', 56, 59, "0548"},
                  {"principal, multa, juros", &kSimples, {}, 'N', 64, 105, "000000000548000000000000010000000000000100"},
                  // GARE-SP ICMS (Anexo C, 4).
                  {"receita, juros, multa", &kGare, {}, 'N', 83, 124, "000000000225000000000000020000000000000300"},
                  // IPVA and DPVAT (Anexo C, 5): the RENAVAM of twelve digits at 154-165.
                  {"IPVA", &kIpva, {}, 'N', 18, 19, "07"},
                  {"IPVA: RENAVAM of 12 digits", &kIpva, {}, 'N', 154, 165, "000123456789"},
                  {"DPVAT", &kDpvat, {}, 'N', 18, 19, "08"}});
}

// Bradesco's Multipag, Banco do Brasil's and the generic file follow FEBRABAN's N and
// its N003 (1 a CNPJ, 2 a CPF), as their pages store them.
TEST(TaxSegments, TheFebrabanWritersAsN1ToN4GiveThem)
{
    const std::vector<FieldCase> common = {
        // N1 GPS.
        {"INSS", &kGps, {}, 'N', 141, 155, "000000002321122"},
        {"outras entidades", &kGps, {}, 'N', 156, 170, "000000000422659"},
        {"atualização monetária", &kGps, {}, 'N', 171, 185, "000000000001950"},
        {"a CNPJ is 1", &kGps, {}, 'N', 117, 118, "01"},
        // N2 DARF.
        {"a CNPJ is 1", &kDarf, {}, 'N', 117, 118, "01"},
        {"a CPF is 2", &kDarf, cpf("2"), 'N', 117, 132, "0200012345678909"},
        {"a CNPJ stored with Santander's code still a CNPJ", &kDarf, {{"TIPO_CONTRIBUINTE", "2"}}, 'N', 117, 118, "01"},
        {"período de apuração", &kDarf, {}, 'N', 135, 142, "31122012"},
        {"principal", &kDarf, {}, 'N', 160, 174, "000000000010750"},
        {"multa", &kDarf, {}, 'N', 175, 189, "000000000000200"},
        {"juros / encargos, without the other entities", &kDarf, {{"VALOR_OUTRAS_ENTIDADES", "9.99"}}, 'N', 190, 204,
         "000000000000050"},
        // N3 DARF Simples.
        {"period", &kSimples, {}, 'N', 135, 142, "31102026"},
        {"principal, multa, juros", &kSimples, {}, 'N', 165, 209, "000000000054800000000000000100000000000000100"}};
    for (const FileWriter &w : {kGeneric, kBradesco, kBrasil, kReal})
        expectFields(w, "1", common);
    // The revenue code is Alfa to FEBRABAN and to Bradesco: as typed, blanks after it.
    for (const FileWriter &w : {kGeneric, kBradesco})
        expectFields(w, "1", {{"revenue code", &kDarf, {}, 'N', 111, 116, "2100  "}});
    // N4 GARE-SP, which the generic file does not take.
    for (const FileWriter &w : {kBradesco, kBrasil, kReal})
        expectFields(w, "1", {{"receita, juros, multa", &kGare, {}, 'N', 187, 229,
                               "0000000000225000000000000020000000000000300"}});
}

// FGTS by bar code: segment O and FEBRABAN's W1 beside it, the contributor by N003.
TEST(TaxSegments, FgtsStatesItsContributorByN003)
{
    const Tax fgts{"11", "640.25",
                   {{"PAGAMENTO_FGTS", 1}, {"CODIGO_BARRA_BOLETO", "85890000006402500181234567890123456789012345"},
                    {"ID_FGTS", "1234567890123456"}, {"NUMERO_LACRE_CONECT_SOCIAL", "123456789"},
                    {"DIGITO_LACRE_CONECT_SOCIAL", "01"}, {"CODIGO_RECEITA_TRIBUTO", "0418"},
                    {"DATA_VENCIMENTO_BOLETO", QDate(2026, 12, 20)}, {"DATA_PAGAMENTO_BOLETO", QDate(2026, 12, 15)}}};
    for (const FileWriter &w : {kGeneric, kBradesco, kBrasil})
        expectFields(w, "1",
                     {{"FGTS", &fgts, {}, 'W', 177, 178, "01"},
                      {"a CNPJ is 1", &fgts, {}, 'W', 185, 200, "1 11222333000181"},
                      {"stored as the FGTS box does (2) for a CNPJ", &fgts, {{"TIPO_CONTRIBUINTE", "2"}}, 'W', 185, 186,
                       "1 "},
                      {"identifier, seal and digit", &fgts, {}, 'W', 201, 227, "123456789012345612345678901"}});
}

// Taxes with a bar code at Itaú: IPTU (19) and GNRE and the other taxes (91) go in a lot
// of taxes, type 22, the only one Itaú's type-by-form table allows them; each is paid by
// its code in segment O.
TEST(TaxSegments, ItausTaxesWithABarCodeGoInALotOfTaxes)
{
    const QVariantMap bill{{"FINALIDADE_DOC", "20"},
                           {"LINHA_DIGITAVEL_BOLETO", "816700000002000000181234567890123456789012345678"},
                           {"CODIGO_BARRA_BOLETO", "81670000000200000018123456789012345678901234"}};
    const Tax iptu{"19", "200.00", bill};
    const Tax gnre{"91", "200.00", bill};
    expectFields(kItau, "2",
                 {{"IPTU: lot type 22, form 19", &iptu, {}, '1', 10, 13, "2219"},
                  {"IPTU: lot layout 030", &iptu, {}, '1', 14, 16, "030"},
                  {"IPTU: its code in O", &iptu, {}, 'O', 18, 65, "816700000002000000181234567890123456789012345678"},
                  {"GNRE: lot type 22, form 91", &gnre, {}, '1', 10, 13, "2291"},
                  {"GNRE: its code in O", &gnre, {}, 'O', 18, 65, "816700000002000000181234567890123456789012345678"},
                  {"GNRE: the amount to pay", &gnre, {}, 'O', 122, 136, "000000000020000"}});
}

} // namespace tax_segments_test

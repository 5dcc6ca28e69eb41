/*
 * Supplies the tests with sample payments and with the means to check what a writer produced. Two
 * functions fill a fake batch, one with transfers, slips, a utility bill and taxes, the other with
 * Pix payments whose QR code texts are kept here as constants. After a writer has run, its file
 * can be read back as decoded records or as raw bytes. The bar code's check digit is computed here
 * a second time, apart from the writers' code, so that tests can compare the two.
 */
#include "tests/remittance/demo_batch.h"

#include "platform/rtl/text_file.h"

#include <QFile>

namespace quira::remittance::testing {

// The last argument of title() runs 1, 2 and 5 to 13 here; 3 and 4 are used by addDemoPixItems, so
// the two sets share no number.
void addDemoItems(ItauBatch &b)
{
    b.title("01", "1500.00", 1).values().insert({{"CODIGO_BANCO_FORNECEDOR", "341"},
                                                 {"CODIGO_AGENCIA_FORNECEDOR", "0123"},
                                                 {"CONTA_CORRENTE", "12345"},
                                                 {"DIGITO_CONTA_CORRENTE", "6"}});
    b.title("41", "320.10", 2).values().insert({{"FINALIDADE_DOC", "20"}});
    // Slips of 101.40 paid two days late: their fine and arrears (1.40) are in the amount
    // paid, and each code's check digit holds.
    auto slip = [](MapRow &row, const char *bank, const char *digit, const char *free) {
        // Bank, digit and free field are the only columns that differ. The digit depends on the
        // bank, the factor, the document value and the free field, so changing one of these means
        // working out a new digit.
        row.values().insert({{"CODIGO_BANCO_FORNECEDOR", bank},
                             {"DIGITO_CODIGO_BARRA", digit},
                             {"FATOR_VENCIMENTO", "1001"},
                             {"VALOR_DOCUMENTO", "101.40"},
                             {"CAMPO_LIVRE", free},
                             {"TIPO_PESSOA_PAGADOR", "J"},
                             {"CNPJ_CPF_PAGADOR", "11.222.333/0001-81"},
                             {"RAZAO_SOCIAL_PAGADOR", "Quira Indústria Ltda"},
                             {"TIPO_PESSOA_SACADOR", "J"},
                             {"CNPJ_CPF_SACADOR", "11.444.777/0001-61"},
                             {"RAZAO_SOCIAL_SACADOR", "Sacador Avalista S.A."},
                             {"DATA_VENCIMENTO_SEM_FORMATO", QDate(2026, 12, 13)},
                             {"DIAS_ATRASO", 2},
                             {"MULTA", "1.00"},
                             {"VALOR_MORA", "0.40"}});
    };
    // The amount paid is 101.40 + 1.00 + 0.40 = 102.80. One slip is of Itaú itself (341), the
    // other of another bank (237), under modalities 30 and 31.
    slip(b.title("30", "102.80", 5), "341", "8", "1090012345678901234567890");
    slip(b.title("31", "102.80", 6), "237", "5", "0000912345678901234567000");
    // The typed line has 48 digits in four blocks of 12, each ending in its own check digit.
    // Without those, positions 5 to 15 read 00000008990, the 89.90 of the title, so amount and
    // line must be changed together.
    b.title("13", "89.90", 7).values().insert(
        {{"LINHA_DIGITAVEL_BOLETO", "836500000002899000481239456789012345567890123456"},
         {"NOME_CONTRIBUINTE", "Cia Paulista de Luz"}});
    // Fills in what the tax items have in common and returns the row, so that a caller can add or
    // replace columns afterwards; EXERCICIO is the one most of them replace.
    auto tax = [](MapRow &row) {
        row.values().insert({{"FINALIDADE_DOC", "22"},
                             {"TIPO_CONTRIBUINTE", "2"},
                             {"ID_CONTRIBUINTE", "11.222.333/0001-81"},
                             {"NOME_CONTRIBUINTE", "Quira Indústria Ltda"},
                             {"CODIGO_RECEITA_TRIBUTO", "5952"},
                             {"EXERCICIO", "112026"},
                             {"NUMERO_REFERENCIA_TRIBUTO", "123"},
                             {"CODIGO_PARAMETRO_PAG_INSS", "2100"}});
        return &row;
    };
    // The DARFs' period of assessment is a day (DDMMAAAA), the others' a month.
    tax(b.title("16", "110.00", 8))->values().insert({{"DESPESAS", "10.00"}, {"EXERCICIO", "30112026"}});
    tax(b.title("17", "500.00", 9));
    tax(b.title("18", "600.00", 10))->values().insert({{"VALOR_RECEITA_BRUTA_ACUMULADA", "10000.00"},
                                                        {"EXERCICIO", "30112026"}});
    tax(b.title("22", "230.00", 11))->values().insert({{"INSCRICAO_ESTADUAL_TRIBUTO", "110.042.490.114"},
                                                        {"CODIGO_DIVIDA_ATIVA", ""},
                                                        {"NUMERO_PARCELA_NOTIFICACAO", "7"},
                                                        {"VALOR_HONORARIO", "5.00"}});
    // For modalities 25 and 27 the exercise is just the year, put in place of the common 112026.
    // Both are for the same vehicle and differ in the instalment, 1 and 0.
    tax(b.title("25", "1200.00", 12))->values().insert({{"RENAVAM", "00123456789"},
                                                         {"UNIDADE_FEDERATIVA", "SP"},
                                                         {"CODIGO_MUNICIPIO", "7107"},
                                                         {"PLACA", "ABC1D23"},
                                                         {"NUMERO_PARCELA_NOTIFICACAO", "1"},
                                                         {"EXERCICIO", "2026"}});
    tax(b.title("27", "85.00", 13))->values().insert({{"RENAVAM", "00123456789"},
                                                       {"UNIDADE_FEDERATIVA", "SP"},
                                                       {"CODIGO_MUNICIPIO", "7107"},
                                                       {"PLACA", "ABC1D23"},
                                                       {"NUMERO_PARCELA_NOTIFICACAO", "0"},
                                                       {"EXERCICIO", "2026"}});
}

// The last four characters are the CRC of everything before them, "6304" included, so an edit
// anywhere in the text needs a new one. This code has no amount field.
const char *const kStaticPixQrCode =
    "00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-4266554400005204000053039865802BR5913Fulano de Tal6008"
    "BRASILIA62070503***63041D3D";
// Holds a location in place of a key, and the amount 123.45. The rules tests spoil its CRC by
// replacing F80F, which therefore has to stay in the text.
const char *const kDynamicPixQrCode =
    "00020101021226760014br.gov.bcb.pix2554pix.example.com/qr/v2/9d36b84fc70b478fb95c12729b90ca2552040000530398654"
    "06123.455802BR5913FULANO DE TAL6008BRASILIA62070503***6304F80F";
// Field 05 inside field 62 carries the TXID, 15 characters long; the other two codes have "***"
// there, which stands for none.
const char *const kStaticPixQrCodeWithTxid =
    "00020126820014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-4266554400000220Pagamento da NF 12345204000053039865"
    "4071520.005802BR5921FORNECEDORA ACAO LTDA6014RIBEIRAO PRETO62190515NF1234PARCELA016304757D";

void addDemoPixItems(FakeBatch &b)
{
    b.title("45", "75.00", 3).values().insert({{"TIPO_CHAVE", "02"},
                                               {"CHAVE_PIX", "financeiro@acao.com.br"},
                                               {"CODIGO_ISPB", "60746948"}});
    // The amount equals the 123.45 written in the QR code.
    b.title("47", "123.45", 4).values().insert({{"CODIGO_ISPB", "60701190"},
                                                {"PIX_QRCODE", kDynamicPixQrCode},
                                                {"TIPO_CONTA", "01"},
                                                {"TIPO_PESSOA_PAGADOR", "J"},
                                                {"CNPJ_CPF_PAGADOR", "11.222.333/0001-81"},
                                                {"RAZAO_SOCIAL_PAGADOR", "Quira Indústria Ltda"}});
}

QStringList readRecords(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // The line end of the last record leaves an empty entry after the split, "A\r\nB\r\n" giving
    // A, B and "". Only that one is dropped, so a blank record inside the file remains visible.
    QStringList lines = rtl::Windows1252::decode(f.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Expects digits outside the fifth position, which is skipped because it holds the digit being
// checked.
int publishedModulus11(const QString &code)
{
    const QString rest = code.left(4) + code.mid(5);
    int sum = 0, weight = 2;
    // Weights run 2 to 9 from the right and start over. For the 341 slip above the sum is 718,
    // which leaves 3 when divided by 11, and 11 - 3 = 8 is its digit.
    for (int i = rest.size() - 1; i >= 0; --i) {
        sum += rest.at(i).digitValue() * weight;
        weight = weight == 9 ? 2 : weight + 1;
    }
    const int digit = 11 - sum % 11;
    // Remainders 0 and 1 would give 11 and 10, which do not fit one position, so they become 1;
    // the result lies between 1 and 9.
    return digit == 0 || digit == 10 || digit == 11 ? 1 : digit;
}

} // namespace quira::remittance::testing

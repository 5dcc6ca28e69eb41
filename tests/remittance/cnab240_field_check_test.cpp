// The CNAB 240 field checker bites on every rule it holds, on small files made field by
// field from the published tables (FEBRABAN 08.6 for a bank of the register, Itaú SISPAG
// 080, HSBC's record description): each file passes whole, and each tampered copy gives
// the fault line naming the record, the positions, the value and the rule. Its check
// digits agree with the layouts' worked examples.

#include "src/remittance/cnab240/bradesco_writer.h"
#include "src/remittance/cnab240/brasil_writer.h"
#include "src/remittance/cnab240/generic_writer.h"
#include "src/remittance/cnab240/itau_writer.h"
#include "src/remittance/cnab240/real_writer.h"
#include "src/remittance/cnab240/santander_writer.h"
#include "tests/remittance/bank_batch.h"
#include "tests/remittance/cnab240_field_check.h"
#include "tests/remittance/demo_batch.h"
#include "tests/remittance/field_meaning.h"
#include "tests/support/test_paths.h"

#include "platform/rtl/clock.h"

#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>

namespace cnab240_field_check_test {

using namespace quira::remittance;
using namespace quira::remittance::testing;

namespace {

// Gives an empty array when the file does not open. An empty array would otherwise pass for a
// file's contents, so both tests that call this assert that the bytes are not empty before they
// check them.
QByteArray fixture(const char *name)
{
    // The name replaces %1 in the path that fixturePath returns, not in its argument, so the
    // returned path must still carry the placeholder.
    QFile f(quira::test::fixturePath(u"remittance/%1").arg(QString::fromLatin1(name)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A change of a file: `text` written over line `line` (from 1) at position `from`.
struct Edit {
    // Counted from 1 as the fault lines count it, so a case's line and the "linha" of its expected
    // fault can be compared directly.
    int line;
    // A position of the layout, also from 1: {9, 22, "2"} writes over byte 21 of the ninth line,
    // which is the check digit at position 5 of the bar code that starts at 18.
    int from;
    // Raw bytes, one for each position of the record. An accented letter is therefore written as
    // one byte (\xc7), not as its two bytes of UTF-8, which would cover two positions.
    QByteArray text;
};

// Takes the file by value, so the caller's copy stays as it was. Edits are applied in order and a
// later one wins where two overlap, which the Santander cases rely on. The line must exist in the
// file.
QByteArray edited(QByteArray file, const std::vector<Edit> &edits)
{
    QList<QByteArray> lines = file.split('\n');
    // The bytes removed are as many as those written, so the record keeps its length and the later
    // fields their positions. A text running past the end of its line would lengthen it instead.
    for (const Edit &e : edits)
        lines[e.line - 1].replace(e.from - 1, e.text.size(), e.text);
    // The split keeps the empty piece after a closing line end, so the join puts that line end
    // back and an empty list of edits returns the same bytes.
    return lines.join('\n');
}

// One tampered copy and what it must give. All the edits of a row go into the same copy, since
// some rules can be reached only when another field is changed to agree.
struct Case {
    const char *name;
    std::vector<Edit> edits;
    const char *fault;  // one of the lines found; null where the change keeps the rules
};

// Checks the untouched file first and then every case against it. It returns void because
// ASSERT_FALSE leaves the function with a plain return; that ends only this function and not the
// calling test, so the callers have nothing after the call.
void expectCases(const char *name, int bank, const std::vector<Case> &cases)
{
    const QByteArray sound = fixture(name);
    ASSERT_FALSE(sound.isEmpty()) << name;
    // The untouched file must give no fault at all; otherwise a fault expected of a case could
    // have been there before its edit. This is an EXPECT, so the cases still run and report when
    // it fails.
    const QStringList whole = cnab240FieldFaults(sound, fieldRulesOf(bank));
    EXPECT_TRUE(whole.isEmpty()) << name << ":\n" << whole.join('\n').toStdString();
    for (const Case &c : cases) {
        // Every case starts again from the untouched bytes, so the edits of one do not carry into
        // the next.
        const QStringList faults = cnab240FieldFaults(edited(sound, c.edits), fieldRulesOf(bank));
        // A fault must equal one whole line of the list, but other lines may stand beside it,
        // because one edit can break several rules. A GPS total changed from 51234 to 50000 fails
        // its own sum and also leaves the lot trailer, still at 51234, in disagreement. Where the
        // fault is null the list must be empty.
        if (c.fault)
            EXPECT_TRUE(faults.contains(QString::fromUtf8(c.fault))) << c.name << ":\n" << faults.join('\n').toStdString();
        else
            EXPECT_TRUE(faults.isEmpty()) << c.name << ":\n" << faults.join('\n').toStdString();
    }
}

// Fills out a field so that an edit clears what stood there. "12345678901" + blanks(39) is 50
// bytes and covers 179-228 of a segment W; its seventh and eighth digits fall on 185-186, hence
// the [78] in that case's fault.
QByteArray blanks(int n) { return QByteArray(n, ' '); }

} // namespace

// Holds the check-digit functions to codes with known answers, apart from any file, so that a
// failure here points to the arithmetic and not to the positions a layout gives.
TEST(Cnab240FieldCheck, ItsCheckDigitsAgreeWithTheLayoutsWorkedExamples)
{
    struct Digits {
        const char *what;
        // Slip and utility codes share this signature: the text of the fault, or an empty string
        // when the code is right.
        QString (*fault)(const QByteArray &);
        const char *value;
        bool holds;
    };
    // The refused codes are near copies of the accepted ones. The second Itaú slip differs only in
    // position 5, 7 for 6. The two 44-digit utility codes that pass differ in the third digit, 6
    // for modulus 10 and 9 for modulus 11, and so in the check digit at position 4, 1 and 3. The
    // typed line has four blocks of 11 digits, each with its own digit: 84610000000 weighs to 15,
    // which gives 5. The changed line has 2 for 1 as the digit of its second block.
    const Digits codes[] = {
        {"Itaú, Annex A", slipCodeFault, "34196166700000123451101234567880057123457000", true},
        {"Itaú, Annex A, another check digit", slipCodeFault, "34197166700000123451101234567880057123457000", false},
        {"PAG-FOR, another bank", slipCodeFault, "29197104400002000000417090001260000600957300", true},
        {"PAG-FOR, Bradesco", slipCodeFault, "23794114700000426960054020001260000701242120", true},
        {"Itaú, Annex B, modulus 10", utilityCodeFault, "84610000000362700060002000102000000457986595", true},
        {"Itaú, Annex B, modulus 11", utilityCodeFault, "84930000000362700060002000102000000457986595", true},
        {"Itaú, Annex B, typed line", utilityCodeFault, "846100000005362700060001200010200000004579865959", true},
        {"a typed line with a block digit changed", utilityCodeFault, "846100000005362700060002200010200000004579865959", false},
        {"a utility code with its digit changed", utilityCodeFault, "84620000000362700060002000102000000457986595", false},
        {"a slip code where a utility code goes", utilityCodeFault, "34196166700000123451101234567880057123457000", false},
    };
    // Compares "no fault" with what the row expects, so a right code refused and a wrong code
    // accepted both fail; in the first case the message shows the fault given.
    for (const Digits &d : codes)
        EXPECT_EQ(d.fault(d.value).isEmpty(), d.holds) << d.what << ": " << d.fault(d.value).toStdString();

    // The weighted sum of the first nine digits is 210, which gives 0; with that 0 included the
    // next sum is 255, which gives 9.
    EXPECT_TRUE(validCpf("12345678909"));
    EXPECT_FALSE(validCpf("12345678900"));
    // Eleven equal digits satisfy the arithmetic (54 and 65 both give 1), so this number is
    // refused only if the function has a rule of its own for them.
    EXPECT_FALSE(validCpf("11111111111"));
    // The sums are 214 and 230, with remainders 5 and 10 on division by 11, which give the digits
    // 6 and 1.
    EXPECT_TRUE(validCnpj("11444777000161"));
    EXPECT_FALSE(validCnpj("11444777000162"));
    EXPECT_TRUE(validRenavam("00639884962"));
    EXPECT_TRUE(validRenavam("123456789"));     // the rightmost nine of 00123456789
    // Read as 00001234567 its weighted sum is 77, a multiple of 11, which calls for the digit 0
    // and not 7. This is how a number cut on the wrong side is told from a right one.
    EXPECT_FALSE(validRenavam("001234567"));    // its leftmost nine, another vehicle
    EXPECT_TRUE(validRenavam("000123456789"));  // the new twelve-position field
}

// Tries kindFault on bare values, with no record around them, so the meaning of a kind letter is
// settled before the file tests depend on it.
TEST(Cnab240FieldCheck, EachKindReadsWhatItsFieldMeans)
{
    struct Kind {
        char kind;
        QByteArray value;
        bool holds;
    };
    const Kind kinds[] = {
        {'9', "0012", true},          {'9', "0 12", false},         {'b', "   ", true},
        {'b', " 0 ", false},          {'n', "    ", true},          {'n', "0000", true},
        {'X', "FORNECEDORA 1-A", true}, {'X', "Fornecedora", false}, {'X', "A\xc7\xc3O", false},
        {'x', "financeiro@acao.com.br", true}, {'x', "a\tb", false},
        {'D', "29022028", true},      {'D', "29022027", false},     {'D', "00000000", false},
        {'d', "00000000", true},      {'d', "32012026", false},     {'A', "20261215", true},
        {'A', "15122026", false},     {'a', "00000000", true},      {'M', "112026", true},
        {'M', "301120", false},       {'H', "235959", true},        {'H', "240000", false},
        {'R', "001234567", false},    {'R', "123456789", true},
        {'P', "ABC1234", true},       {'P', "ABC1D23", true},       {'P', "0000123", false},
        {'P', "ABC123 ", false},      {'P', "abc1d23", false},
        {'T', "11444777000161", true}, {'T', "12345678909   ", true}, {'T', "00012345678909", false},
        {'T', "00000000000000", true},
        {'I', "11444777000161", true}, {'I', "00012345678909", true}, {'I', "12345678909   ", false},
        {'I', "00012345678908", false}, {'I', "00000000000000", true},
    };
    // A kind that wrongly takes a value fails here just as one that wrongly refuses it; the
    // brackets in the message make trailing blanks visible.
    for (const Kind &k : kinds)
        EXPECT_EQ(kindFault(k.value, k.kind).isEmpty(), k.holds) << k.kind << " [" << k.value.toStdString() << "]";
}

// Amounts are changed so that the rule under test is the one that speaks. The late slip is 25000 −
// 0 + 250 = 25250. To break only the match with the bar code, the title becomes 24750 and the
// payment 25000, so that 24750 + 250 still adds up. The contributor codes run opposite ways in two
// segments: type 1 is a CPF in segment B but a CNPJ in segment N, so 02 in N has the CNPJ read as
// a CPF. The first row expects no fault, to show a rule that must not be too strict.
TEST(Cnab240FieldCheck, EachRuleBitesOnAFebrabanFile)
{
    // campos_febraban.rem, bank 756: a lot of credits (A, B lines 3-6), of slips (J,
    // J-52 lines 9-12, the second paid late), a bill with its FGTS complement (O, W lines
    // 15-16), GPS (19), DARF (22) and IPVA (25); made on 14/12/2026 to pay on 15/12/2026.
    const std::vector<Case> cases = {
        {"an absent date a B may leave", {{4, 128, "00000000"}}, nullptr},
        {"blanks in a number", {{14, 223, "  "}}, "linha 14, header de lote, 223-224 [  ]: numérico"},
        {"a reserved field used", {{3, 227, "XYZ"}}, "linha 3, segmento A, 227-229 [XYZ]: brancos"},
        {"accented bytes", {{9, 62, "FORNECEDORA A\xc7\xc3O LTDA"}},
         "linha 9, segmento J, 62-91 [FORNECEDORA AÇÃO LTDA         ]: texto em maiúsculas ASCII, sem acentos"},
        {"lower case", {{15, 62, "Caixa Economica Federal"}},
         "linha 15, segmento O, 62-91 [Caixa Economica Federal       ]: texto em maiúsculas ASCII, sem acentos"},
        {"a bill's dates as zeros", {{15, 92, "0000000000000000"}}, "linha 15, segmento O, 92-99 [00000000]: data DDMMAAAA"},
        {"a slip without its due date", {{9, 92, "00000000"}}, "linha 9, segmento J, 92-99 [00000000]: data DDMMAAAA"},
        {"a day that does not exist", {{3, 94, "31112026"}}, "linha 3, segmento A, 94-101 [31112026]: data DDMMAAAA"},
        {"a competence month that does not exist", {{19, 135, "301120"}}, "linha 19, segmento N, 135-140 [301120]: mês MMAAAA"},
        {"a payment before the file", {{5, 94, "10122026"}},
         "linha 5, segmento A, 94-101 [10122026]: data de pagamento anterior à geração do arquivo (14/12/2026)"},
        {"a bar code whose check digit fails", {{9, 22, "2"}},
         "linha 9, segmento J, 18-61 [23792985000000118051234091234567890123456780]: dígito verificador do código de barras "
         "(posição 5, módulo 11)"},
        {"a late slip paid at its value", {{11, 153, "000000000025000"}},
         "linha 11, segmento J, 153-167 [000000000025000]: valor do pagamento = título 100-114 − desconto 115-129 + "
         "acréscimos 130-144 = 25250"},
        {"a late slip without its additions", {{11, 130, "000000000000000"}},
         "linha 11, segmento J, 153-167 [000000000025250]: valor do pagamento = título 100-114 − desconto 115-129 + "
         "acréscimos 130-144 = 25000"},
        {"a title's value other than its bar code's", {{11, 100, "000000000024750"}, {11, 153, "000000000025000"}},
         "linha 11, segmento J, 100-114 [000000000024750]: valor do título: o do código de barras (27-36), 25000"},
        {"a GPS total without the other entities", {{19, 96, "000000000050000"}},
         "linha 19, segmento N, 96-110 [000000000050000]: valor total = tributo + outras entidades + atualização monetária = 51234"},
        {"a late DARF total without fine and interest", {{22, 96, "000000000011000"}},
         "linha 22, segmento N, 96-110 [000000000011000]: valor total = principal + multa + juros = 11250"},
        {"a lot total other than its details'", {{7, 24, "000000000000182011"}},
         "linha 7, trailer de lote, 24-41 [000000000000182011]: soma dos 120-134 dos segmentos A do lote: 182010"},
        {"a tax lot total other than its detail's", {{20, 24, "000000000000050000"}},
         "linha 20, trailer de lote, 24-41 [000000000000050000]: soma dos 96-110 dos segmentos N e 108-122 dos segmentos O do "
         "lote: 51234"},
        {"a lot's records", {{13, 18, "000005"}}, "linha 13, trailer de lote, 18-23 [000005]: registros do lote, com header e trailer: 6"},
        {"the file's records", {{27, 24, "000028"}}, "linha 27, trailer de arquivo, 24-29 [000028]: registros do arquivo: 27"},
        {"a RENAVAM cut on the right", {{25, 139, "001234567"}},
         "linha 25, segmento N, 139-147 [001234567]: RENAVAM com seu dígito verificador"},
        {"a bill's bar code changed", {{15, 30, "9"}},
         "linha 15, segmento O, 18-61 [85610000006492500181234567890123456789012345]: dígito verificador geral do código de "
         "arrecadação (posição 4)"},
        {"the seal of the FGTS where the revenue code goes", {{16, 179, "12345678901" + blanks(39)}},
         "linha 16, segmento W, 185-186 [78]: tipo de identificação do contribuinte (N003)"},
        {"the FGTS without its seal", {{16, 217, blanks(11)}},
         "linha 16, segmento W, 217-225 [         ]: obrigatório no pagamento de FGTS (W1)"},
        {"a DARF's CNPJ under the code of a CPF (N003: 2)", {{22, 117, "02"}},
         "linha 22, segmento N, 119-132 [11222333000181]: tipo 2: CPF com seus dígitos verificadores"},
        {"a contributor type of one digit", {{22, 117, "1 "}},
         "linha 22, segmento N, 117-118 [1 ]: tipo de identificação do contribuinte (N003)"},
        {"a CPF whose check digits fail", {{6, 19, "00012345678900"}},
         "linha 6, segmento B, 19-32 [00012345678900]: tipo 1: CPF com seus dígitos verificadores"},
        {"a detail numbered out of turn", {{5, 9, "00001"}},
         "linha 5, segmento A, 9-13 [00001]: número seqüencial do registro no lote (G038): esperado 3"},
    };
    expectCases("campos_febraban.rem", 756, cases);
}

TEST(Cnab240FieldCheck, EachRuleBitesOnAnItauFile)
{
    // campos_itau.rem: credits (A, B lines 3-6, the second to a CPF), slips (J, J-52, B
    // lines 9-14), a bill by its typed line (O 17), GPS (20), DARF (24), IPVA (28) and
    // GARE-SP (32), each tax with its B.
    const std::vector<Case> cases = {
        {"J-52 numbered as FEBRABAN numbers it", {{10, 9, "00002"}, {12, 9, "00003"}, {13, 9, "00004"}, {14, 9, "00003"}},
         "linha 10, segmento J-52, 9-13 [00002]: os segmentos J-52, B, C, D, E, F, W e Z repetem o número do seu A, J ou N "
         "(nota 9): esperado 1"},
        {"a slip's B numbered back", {{14, 9, "00001"}},
         "linha 14, segmento B, 9-13 [00001]: os segmentos J-52, B, C, D, E, F, W e Z repetem o número do seu A, J ou N "
         "(nota 9): esperado 2"},
        {"a B numbered apart from its A", {{4, 9, "00002"}},
         "linha 4, segmento B, 9-13 [00002]: os segmentos J-52, B, C, D, E, F, W e Z repetem o número do seu A, J ou N (nota 9): "
         "esperado 1"},
        {"a tax's B numbered apart from its N", {{25, 9, "00002"}},
         "linha 25, segmento B, 9-13 [00002]: os segmentos J-52, B, C, D, E, F, W e Z repetem o número do seu A, J ou N (nota 9): "
         "esperado 1"},
        {"a slip lot of layout 040", {{8, 14, "040"}}, "linha 8, header de lote, 14-16 [040]: fixo 030"},
        {"a credit lot of layout 030", {{2, 14, "030"}}, "linha 2, header de lote, 14-16 [030]: fixo 040"},
        {"a CPF as 11 digits and 3 blanks in A", {{5, 204, "12345678909   "}},
         "linha 5, segmento A, 204-217 [12345678909   ]: CNPJ ou CPF de 14 dígitos, com zeros à esquerda e os dígitos "
         "verificadores"},
        {"a CPF named a CNPJ in B", {{6, 18, "2"}},
         "linha 6, segmento B, 19-32 [00012345678909]: tipo 2: CNPJ de 14 dígitos com seus dígitos verificadores"},
        {"a B without its number", {{4, 63, "     "}}, "linha 4, segmento B, 63-67 [     ]: numérico"},
        {"a tax's B without its additions", {{33, 139, blanks(14)}}, "linha 33, segmento B, 139-152 [              ]: numérico"},
        {"a bill's amount as its quantity of currency", {{17, 107, "000000000008990"}},
         "linha 17, segmento O, 107-121 [000000000008990]: fixo 000000000000000"},
        {"a bill lot's quantity of currency", {{18, 42, "000000000008990"}},
         "linha 18, trailer de lote, 42-56 [000000000008990]: soma dos 107-121 dos segmentos O do lote: 0"},
        {"a bill's name in lower case", {{17, 66, "Cia Paulista de Luz"}},
         "linha 17, segmento O, 66-95 [Cia Paulista de Luz           ]: texto em maiúsculas ASCII, sem acentos"},
        {"a typed line with a block digit changed", {{17, 29, "9"}},
         "linha 17, segmento O, 18-65 [836500000009899000481239456789012345567890123456]: dígito do bloco 1 da linha digitável"},
        {"a late DARF total less its additions", {{24, 106, "00000000010750"}},
         "linha 24, segmento N, 106-119 [00000000010750]: valor total = principal + outras entidades + acréscimos = 11250"},
        {"a DARF lot's principal other than its detail's", {{26, 24, "00000000011250"}},
         "linha 26, trailer de lote, 24-37 [00000000011250]: soma dos valores principais dos segmentos N do lote: 11000"},
        {"a GPS lot without its payments in 38-51", {{22, 38, "00000000000000"}},
         "linha 22, trailer de lote, 38-51 [00000000000000]: soma dos pagamentos da GPS e descontos do IPVA dos segmentos N "
         "(nota 1) do lote: 51234"},
        {"a GPS lot stating its other entities in 38-51", {{22, 38, "00000000001234"}},
         "linha 22, trailer de lote, 38-51 [00000000001234]: soma dos pagamentos da GPS e descontos do IPVA dos segmentos N "
         "(nota 1) do lote: 51234"},
        {"an IPVA total without its discount", {{28, 95, "00000000120000"}},
         "linha 28, segmento N, 95-108 [00000000120000]: valor total = valor − desconto = 115000"},
        {"a RENAVAM cut on the right", {{28, 43, "001234567"}},
         "linha 28, segmento N, 43-51 [001234567]: RENAVAM com seu dígito verificador"},
        {"a GARE-SP CNPJ named a CEI", {{32, 24, "2"}}, "linha 32, segmento N, 24-24 [2]: tipo 2 para um CNPJ: 1"},
        {"a period of assessment that does not exist", {{24, 39, "31112026"}},
         "linha 24, segmento N, 39-46 [31112026]: data DDMMAAAA"},
        {"a return-only field filled", {{3, 155, "15122026"}}, "linha 3, segmento A, 155-162 [15122026]: fixo 00000000"},
        {"a slip's payment date before the file", {{12, 145, "13122026"}},
         "linha 12, segmento J, 145-152 [13122026]: data de pagamento anterior à geração do arquivo (14/12/2026)"},
    };
    // The bank code picks the rules: the fixture must be read under 341, since its repeated detail
    // numbers would be faults under the running count that 756 expects.
    expectCases("campos_itau.rem", 341, cases);
}

// Amounts of a slip are 13 digits here, in 102-114, 117-129 and 155-167, so an edit must have that
// width to stay inside its field. The late slip is 25000 + 250 = 25250, and with the other slip's
// 11805 the trailer states 37055. The three records of the GPS share the number 1, so a D numbered
// 2 is out of place.
TEST(Cnab240FieldCheck, HsbcNumbersAnItemOnceAndStatesItsAmountsInItsOwnPositions)
{
    // campos_hsbc.rem: credits (A, B lines 3-6), a GPS as A, B, D (9-11), slips (J 14-15).
    const std::vector<Case> cases = {
        {"a D numbered apart from its A", {{11, 9, "00002"}},
         "linha 11, segmento D, 9-13 [00002]: todos os registros de um pagamento levam o número do seu A ou J: esperado 1"},
        {"a late slip paid at its value", {{15, 155, "0000000025000"}},
         "linha 15, segmento J, 155-167 [0000000025000]: valor do pagamento = título 102-114 − desconto 117-129 + acréscimos "
         "132-144 = 25250"},
        {"a due date before the file", {{3, 94, "11122026"}},
         "linha 3, segmento A, 94-101 [11122026]: data de pagamento anterior à geração do arquivo (14/12/2026)"},
        {"a lot total other than its details'", {{16, 27, "000000000037056"}},
         "linha 16, trailer de lote, 27-41 [000000000037056]: soma dos 155-167 dos segmentos J do lote: 37055"},
    };
    expectCases("campos_hsbc.rem", 399, cases);
}

// The same bytes are read under several banks' rules, so what differs between two rows is the
// bank's own fields and not the file. A field one bank allows must still be a fault in another's:
// the mixed-case bank name passes for 33 and fails for 756, and the ISPB passes for 748 and fails
// for 756.
TEST(Cnab240FieldCheck, ABanksOwnFieldsStandInForTheTablesOfItsFileOnly)
{
    const QByteArray sound = fixture("campos_febraban.rem");
    ASSERT_FALSE(sound.isEmpty());
    // The file as the bank's writer sends it: its code in 1-3 of every record and, for
    // Santander, its code in segment B and the new RENAVAM of the IPVA at 163-174.
    auto asBank = [&sound](int bank, const std::vector<Edit> &edits) {
        // The edits go in before the bank code, so the code has the last word on positions 1-3 of
        // the lines.
        QList<QByteArray> lines = edited(sound, edits).split('\n');
        // The piece after the last line end is empty. Writing the code into it would add a record
        // of three bytes, so it is left alone; the code itself is padded to three digits, 1
        // becoming 001.
        for (QByteArray &l : lines)
            if (!l.isEmpty())
                l.replace(0, 3, QByteArray::number(bank).rightJustified(3, '0'));
        return lines.join('\n');
    };
    // Santander's N also codes a CNPJ as 2 (its N003) and reads the revenue code as a number.
    const std::vector<Edit> santander = {{4, 226, "01830  "},  {6, 226, "01830  "},  {25, 163, "000123456789 "},
                                         {19, 111, "00210002"}, {22, 111, "00595202"}, {25, 111, "00000002"}};
    // Copies the list and adds one edit at its end, where it is applied last. The base edit {22,
    // 111, "00595202"} writes the revenue code 005952 in 111-116 and the type 02 in 117-118, so a
    // later {22, 117, "01"} changes the type alone.
    auto plus = [](std::vector<Edit> edits, const Edit &e) {
        edits.push_back(e);
        return edits;
    };
    // The bank serves twice: it is written into the records and it picks the rules, so the two
    // cannot drift apart within a row.
    struct Own {
        const char *name;
        int bank;
        std::vector<Edit> edits;
        const char *fault;
    };
    const Own cases[] = {
        {"Santander's own fields", 33, santander, nullptr},
        {"Santander's name of the bank", 33, plus(santander, {1, 103, "Banco Santander"}), nullptr},
        {"the same name in another bank's file", 756, {{1, 103, "Banco Santander"}},
         "linha 1, header de arquivo, 103-132 [Banco Santander               ]: texto em maiúsculas ASCII, sem acentos"},
        {"Santander's B without its code", 33, {santander.begin() + 1, santander.end()},
         "linha 4, segmento B, 226-229 [0000]: fixo 0183"},
        {"Santander's CNPJ under FEBRABAN's code", 33, plus(santander, {22, 117, "01"}),
         "linha 22, segmento N, 119-132 [11222333000181]: tipo 1: CPF com seus dígitos verificadores"},
        {"Santander's revenue code in blanks", 33, plus(santander, {22, 111, "5952  "}),
         "linha 22, segmento N, 111-116 [5952  ]: numérico"},
        {"Santander's new RENAVAM cut", 33, plus(santander, {25, 163, "000001234567"}),
         "linha 25, segmento N, 163-174 [000001234567]: RENAVAM com seu dígito verificador"},
        {"Sicredi's ISPB of the payee's bank", 748, {{4, 233, "60746948"}, {6, 233, "60746948"}}, nullptr},
        {"an ISPB where FEBRABAN reserves", 756, {{4, 233, "60746948"}}, "linha 4, segmento B, 233-240 [60746948]: brancos"},
        {"Banco do Brasil's zeros in the header", 1, {{1, 226, "000"}}, nullptr},
    };
    // This loop has its own reading of a null fault, the same as in expectCases, because there one
    // bank serves all the cases and here it changes with the row.
    for (const Own &c : cases) {
        const QStringList faults = cnab240FieldFaults(asBank(c.bank, c.edits), fieldRulesOf(c.bank));
        if (c.fault)
            EXPECT_TRUE(faults.contains(QString::fromUtf8(c.fault))) << c.name << ":\n" << faults.join('\n').toStdString();
        else
            EXPECT_TRUE(faults.isEmpty()) << c.name << ":\n" << faults.join('\n').toStdString();
    }
}

// The Itaú writer's demo batch with a lot of every launch form it takes, Pix among them.
TEST(Cnab240FieldCheck, TheItauDemoBatchMeansWhatItsLayoutSays)
{
    // Fixes the day for the whole test, so that the rule against payment dates before the file's
    // date gives the same answer whenever the test is run. The clock must be made before the
    // writer is called.
    rtl::FixedClock clock(QDateTime(QDate(2026, 12, 14), QTime(10, 30, 45)));
    // The two sets go into separate batches and so into separate files, because a Pix lot beside
    // other forms of payment is itself a fault.
    for (void (*fill)(ItauBatch &) : {addDemoItems, addDemoPixItems}) {
        ItauBatch b;
        fill(b);
        const RunResult r = cnab240::GeraPagamentoEletronicoItau(b.env);
        // Stops here if the run was not recorded, since the path would then not stand for a
        // finished file; the messages shown to the user are printed as the likely reason.
        ASSERT_TRUE(r.recorded) << b.messages.shown.join('\n').toStdString();
        const QStringList faults = cnab240FieldFaults(fileBytes(r.path), fieldRulesOf(341));
        EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    }
}

// Itaú and Bradesco read a Pix file apart: its lots alone, a transfer's key of the kind
// its B names, a QR code's parts and not its text.
TEST(Cnab240FieldCheck, PixRulesBiteOnTheBanksPixFiles)
{
    // Keeps the two files made below on the same day, so that the cases do not turn on the date of
    // the run.
    rtl::FixedClock clock(QDateTime(QDate(2026, 12, 14), QTime(10, 30, 45)));
    ItauBatch pix;
    addDemoPixItems(pix);
    const RunResult r = cnab240::GeraPagamentoEletronicoItau(pix.env);
    ASSERT_TRUE(r.recorded) << pix.messages.shown.join('\n').toStdString();
    // The writer's own output serves as the untouched file, in place of a fixture. The test before
    // this one already requires that the same items give no fault.
    const QByteArray sound = fileBytes(r.path);
    // Lines: header, lot 45 (A, B), its trailer, lot 47 (J, J-52, J-52 PIX), its trailer.
    struct PixCase {
        const char *name;
        std::vector<Edit> edits;
        // A prefix is enough because these values are long and padded with blanks; the start
        // already names the record, the positions and the beginning of the value.
        const char *fault;  // the start of the fault line found
    };
    // An edit replaces only the bytes it gives and leaves the rest of the old value behind. The
    // dotted CPF is therefore padded to 77, the full width of 132-208, so that nothing of the old
    // location follows it. The payee and payer edits are 16 digits, the type and then 15:
    // 2000012345678909 puts the CPF 12345678909 under type 2. In the first row the key stays an
    // e-mail address and only the kind named in 15-16 changes.
    const PixCase cases[] = {
        {"a key of another kind", {{4, 15, "03"}}, "linha 4, segmento B, 128-227 [financeiro@acao.com.br "},
        {"the QR code's whole text where its location goes", {{9, 132, "000201010212267600"}},
         "linha 9, segmento J-52, 132-208 [000201010212267600"},
        {"a location with its scheme", {{9, 132, "https://pix.example.com/qr/v2/"}}, "linha 9, segmento J-52, 132-208 [https://"},
        {"a TXID with a hyphen", {{9, 209, "NF-1"}}, "linha 9, segmento J-52, 209-240 [NF-1 "},
        {"a static code's CPF key with its dots", {{9, 132, QByteArray("529.982.247-25").leftJustified(77)}},
         "linha 9, segmento J-52, 132-208 [529.982.247-25 "},
        {"a bar code in a QR code's J", {{7, 18, "34191"}}, "linha 7, segmento J, 18-61 [34191"},
        {"a payee of no number", {{9, 76, "2000000000000000"}}, "linha 9, segmento J-52, 76-91 [2000000000000000]"},
        {"a CPF payer of a CNPJ kind", {{9, 20, "2000012345678909"}}, "linha 9, segmento J-52, 20-35 [2000012345678909]"},
    };
    for (const PixCase &c : cases) {
        const QStringList faults = cnab240FieldFaults(edited(sound, c.edits), fieldRulesOf(341));
        // Looks for one fault with the right beginning and allows others beside it, as the edits
        // may break more than one rule.
        EXPECT_TRUE(std::any_of(faults.begin(), faults.end(),
                                [&c](const QString &f) { return f.startsWith(QString::fromUtf8(c.fault)); }))
            << c.name << ":\n" << faults.join('\n').toStdString();
    }
    // A Pix lot in a file of other lots.
    ItauBatch mixed;
    // Makes a second file with no Pix lot, into which one is put by hand, since the rule is about
    // lots that share a file.
    addDemoItems(mixed);
    const RunResult other = cnab240::GeraPagamentoEletronicoItau(mixed.env);
    ASSERT_TRUE(other.recorded);
    QList<QByteArray> lines = fileBytes(other.path).split('\n');
    QList<QByteArray> pixLines = sound.split('\n');
    lines.insert(lines.size() - 2, pixLines[1]);
    const QStringList faults = cnab240FieldFaults(lines.join('\n'), fieldRulesOf(341));
    // Searches for the text of this one rule and not a whole line, because a lone lot header also
    // upsets the order and the counts of the records.
    EXPECT_TRUE(std::any_of(faults.begin(), faults.end(), [](const QString &f) {
        return f.contains(QStringLiteral("lotes Pix vão em arquivo separado das demais formas de pagamento"));
    })) << faults.join('\n').toStdString();
}

namespace {

// Two credits of a lot to a company and two to a natural person, one paid before its due
// date and one after it; where the writer pays vehicle taxes, two of each, old and
// Mercosul plates.
void realDataItems(FakeBatch &b, std::initializer_list<const char *> vehicles)
{
    // The dates lie on both sides of 14/12/2026, the day the calling test fixes, and each kind of
    // payee has one of each. The tax numbers carry their punctuation, which the writers must take
    // out to fill a field of digits.
    const struct {
        const char *kind;
        const char *number;
        QDate due;
    } payees[] = {{"J", "11.444.777/0001-61", QDate(2026, 12, 20)},
                  {"J", "11.222.333/0001-81", QDate(2026, 12, 1)},
                  {"F", "123.456.789-09", QDate(2026, 12, 28)},
                  {"F", "529.982.247-25", QDate(2026, 11, 30)}};
    // Runs on through both loops, so that no two titles share a key. It also makes the amounts:
    // 100.50 to 400.50 for the credits, then 55.00, 56.00 and so on for the vehicle taxes, all
    // different, so a total that counts one item twice and leaves another out does not come right.
    qint64 key = 1;
    for (const auto &p : payees) {
        // Both due dates are set to the same day, so the item does not read as one whose due date
        // was moved.
        b.title("01", QStringLiteral("%1.50").arg(100 * key), key).values().insert(
            {{"TIPO_PESSOA_FAVORECIDO", p.kind}, {"CNPJ_FAVORECIDO", p.number}, {"DATA_VENCIMENTO_SEM_FORMATO", p.due},
             {"DATA_VENCIMENTO_ORIGINAL", p.due}});
        ++key;
    }
    // An empty list adds no vehicle taxes, which leaves the four credits alone for the writers
    // that do not pay them.
    for (const char *modality : vehicles)
        for (const char *plate : {"ABC1234", "BRA2E19"}) {
            // The vehicle number is given in both its forms, 123456789 and 00123456789, since a
            // writer may fill the old field, the new one or both; both have the same valid check
            // digit.
            b.title(modality, QStringLiteral("%1.00").arg(50 + key), key).values().insert(
                {{"FINALIDADE_DOC", "22"}, {"TIPO_CONTRIBUINTE", "2"}, {"ID_CONTRIBUINTE", "11.222.333/0001-81"},
                 {"NOME_CONTRIBUINTE", "Quira Indústria Ltda"}, {"EXERCICIO", "2026"}, {"RENAVAM", "123456789"},
                 {"NOVO_RENAVAM", "00123456789"}, {"PLACA", plate}, {"UNIDADE_FEDERATIVA", "SP"},
                 {"CODIGO_MUNICIPIO", "7107"},
                 {"NUMERO_PARCELA_NOTIFICACAO", "1"}});
            ++key;
        }
}

} // namespace

// Lots of several items of the data companies send: every field still means what its
// layout says.
TEST(Cnab240FieldCheck, LotsOfRealDataMeanWhatTheirLayoutSays)
{
    // Pairs a writer with the vehicle taxes it takes, so that one set of items can be run through
    // writers of different reach.
    struct Case {
        FileWriter writer;
        // An initializer_list does not own its strings' array; that array lives as long as the
        // `cases` it was written in, so a copy of a row must not outlive the table.
        std::initializer_list<const char *> vehicles;  // the vehicle taxes it pays
    };
    const Case cases[] = {
        {{"Itaú", 341, cnab240::GeraPagamentoEletronicoItau}, {"25", "27"}},
        {{"Santander", 33, cnab240::GeraPagamentoEletronicoSantander}, {"25", "26", "27"}},
        {{"Real", 356, cnab240::GeraPagamentoEletronicoReal}, {"25", "26", "27"}},
        {{"Bradesco", 237, cnab240::GeraPagamentoEletronicoBradescoCNAB240}, {}},
        {{"Banco do Brasil", 1, cnab240::GeraPagamentoEletronicoBrasil}, {}},
        {{"genérico", 756, cnab240::GeraPagamentoEletronicoCNAB240}, {}},
    };
    // The due dates in realDataItems are chosen around this day; moving the clock without them
    // would change which items count as late.
    rtl::FixedClock clock(QDateTime(QDate(2026, 12, 14), QTime(10, 30, 45)));
    for (const Case &c : cases) {
        // Each writer gets a new batch made for its own bank, so no items or messages of the one
        // before are left in it.
        FakeBatch b(c.writer.bank);
        // The items are added in a callback that runWithAccount is given, with the row's vehicle
        // taxes passed through the capture.
        const RunResult r = runWithAccount(c.writer, b, [&c](FakeBatch &batch) { realDataItems(batch, c.vehicles); });
        ASSERT_TRUE(r.recorded) << c.writer.name << ": " << logRows(b).join('\n').toStdString()
                                << b.messages.shown.join('\n').toStdString();
        // The rules follow the writer's bank code, so the same items are judged by the layout of
        // the bank they were written for.
        const QStringList faults = cnab240FieldFaults(fileBytes(r.path), fieldRulesOf(c.writer.bank));
        EXPECT_TRUE(faults.isEmpty()) << c.writer.name << ":\n" << faults.join('\n').toStdString();
    }
}

} // namespace cnab240_field_check_test

// Each reader's table of occurrence codes against its bank's published table: every code
// the layout lists is in the reader's table and no other, the codes that pay, schedule,
// inform, block or undo a payment mean that, and every other code of the layout refuses.
// The lists below are copied from the layouts' own tables (FEBRABAN G059, Itaú SISPAG
// note 8, Bradesco Multipag's occurrence table with its Pix codes, Santander's section 5,
// PAG-FOR's table of codes with their levels), not from the readers.

#include "src/returns/occurrence_codes.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

using quira::returns::CodeMeaning;
using quira::returns::ItemAnswer;
using quira::returns::OccurrenceLayout;
using quira::returns::codeMeaning;
using quira::returns::itemAnswer;
using quira::returns::layoutCodes;

// FEBRABAN CNAB 240 v08.6, G059, in the table's order.
const char *const kG059 =
    "00 01 02 03 AA AB AC AD AE AF AG AH AI AJ AK AL AM AN AO AP AQ AR AS AT AU AV AW AX AY AZ "
    "BA BB BC BD BE BF BG BH BI BJ BK BL BM BN BO BP BQ CA CB CC CD CE CF CG CH CI CJ CK CL CM CN "
    "CO CP HA HB HC HD HE HF HG HH HI HJ HK HL HM HN HO HP HQ HR HS HT HU HV HW HX HY HZ H1 H2 H3 "
    "H4 H5 H6 H7 H8 H9 IA TA YA YB YC YD YE YF ZA ZB ZC ZD";

// Bradesco Multipag, "Código de ocorrências para o retorno", with the Pix codes.
const char *const kMultipag =
    "00 01 02 03 AA AB AC AD AE AF AG AH AI AJ AK AL AM AN AO AP AQ AR AT AU AV AW AX AY AZ "
    "BA BB BC BD BE BF BG BH BI BJ BK BL BM BN BO BP BQ CA CB CC CD CE CF CG CH CI CJ CK CL CM CN "
    "CO CP HA HB HC HD HE HF HG HH HI HJ HK HL HM HN HO HP HQ HR HS HT HU HV HW HX HY HZ H1 H2 H3 "
    "H4 H5 H6 H7 H8 H9 IA PA PB PC PD PE PF PG PH PI PJ PK PL PM PN TA YA YB YC YD YE YF "
    "ZA ZB ZC ZD ZE ZF ZG ZH ZI ZJ ZK 5A 5B 5C 5D 5E 5F 5I 5J 5M 5T";

// Itaú SISPAG note 8, editions 080 and 086 together.
const char *const kSispag =
    "00 AE AG AH AI AJ AL AM AN AO AP AQ AR BC BD BE BI BL CD CE CF CG CH CI CJ CK CL CM CN CO CP "
    "CQ CR CS DA DB DC DD DE DF DG DH DI DJ DK DL DM DV D0 D1 D2 D3 D4 D5 D6 D7 D8 D9 EM EX E0 E1 "
    "E2 E3 E4 FC FD HA HM IB IC ID IE IF IG IH II IJ IK IL IM IN IO IP IQ IR IS IT IU IV IX LA LC "
    "NA NB NC ND NE NF NG NH NI NR PD RJ RS SS TA TI X1 X2 X3 X4";

// Santander's CNAB 240 payment layout (v11), section 5, with the codes of COMPROR,
// CONFIRMING and OCT.
const char *const kSantander =
    "00 01 02 03 AA AB AC AD AE AF AG AH AI AJ AK AL AM AN AO AP AQ AR AS AT AU AV AW AX AY AZ "
    "BA BB BC BD BE BF BG B1 B3 B4 B8 CA CB CC CD CE CF CH CI CJ CK CL CG CM CN CO "
    "HA HB HC HD HE HF HG HH HI HJ HL HU IA IJ IL IM IN IO IP IQ IR IS IT IU IV SC TA XB XC XF "
    "YA YB YC YD YE YF ZA ZB ZC ZD ZE ZF ZG ZH ZI ZJ ZK ZT ZU ZW ZX ZY ZV Z0 Z1 Z2 Z3 Z4 Z5 Z6 Z7 Z8 Z9 "
    "C1 C2 C3 C4 C6 C7 F1 F2 O1 O2 O3 O4";

// PAG-FOR (500 and its Pix edition): level 1 invalidates the file, 2 the record, 3 says
// the task was executed.
const char *const kPagforLevels12 =
    "AA AB AC AD AE AF AG AJ AL AM AN AO AQ AT AU AX AY AZ BE BF BG BH BI BJ BK BL BM BN BO BP "
    "BQ CD FA FB FC FE FF FG FH FI FJ FK FL FM FN FO FP FQ FR FT FU FV FW FX FZ F0 F1 F3 F4 F5 F6 "
    "F7 F8 F9 GA GB GC GD GE GF GG GH GI GJ GK GL GM GN GO GP GQ GR GW GY GZ HE JA JJ JK JM JO KP "
    "KQ KR KV KW KX KZ LC LD LE LF LG LH LI LJ LK LL LM MA MB MC MD MG MH NC PA PB PC PD PE PF PG "
    "PH PI PJ PK PL PM PN";
const char *const kPagforLevel3 =
    "BD BT BU BV BW FS GS GT GU GV GX HA HB HC HD HF HG HI JB JC JD JE JF JG JH JI JL JN JP KO KS "
    "KT LA LB ME MF TR";

QSet<QString> layoutCodeSet(const char *list)
{
    QSet<QString> codes;
    for (const QString &code : QString::fromLatin1(list).split(' ', Qt::SkipEmptyParts))
        codes.insert(code);
    return codes;
}

struct MeantCodes {
    const char *codes;
    CodeMeaning meaning;
};

struct PublishedCodeTable {
    OccurrenceLayout layout;
    const char *name;
    QSet<QString> all;
    // The codes that do not refuse, by what the layout's text says of them; the rest refuse.
    std::vector<MeantCodes> notRefusing;
};

std::vector<PublishedCodeTable> publishedCodeTables()
{
    using M = CodeMeaning;
    return {
        {OccurrenceLayout::Febraban, "FEBRABAN G059", layoutCodeSet(kG059),
         {{"00 03", M::Paid}, {"BD BE", M::Scheduled}, {"BN BO BQ ZA ZB ZC ZD", M::Informative}}},
        {OccurrenceLayout::Multipag, "Multipag", layoutCodeSet(kMultipag),
         {{"00 03", M::Paid}, {"BD BE 5A", M::Scheduled}, {"BN BO BQ ZA ZB ZC ZD 5I", M::Informative},
          // "H4": "Retorno de Crédito não pago", a credit refused and sent back.
          {"5J H4", M::Undone}}},
        // "B1" "Bloqueado Pendente de Autorização"; "ZA" "Transferencia Devolvida", its
        // reasons Z0-Z9 "sempre acompanhados do código ZA"; "ZV" "Autorização iniciada no
        // Internet Banking"; "AJ" "Tipo de Movimento Inválido", to be checked.
        {OccurrenceLayout::Santander, "Santander", layoutCodeSet(kSantander),
         {{"00 03 F1", M::Paid}, {"BD BE", M::Scheduled}, {"B1 B3 B4 B8 ZV", M::Blocked},
          {"SC Z0 Z1 Z2 Z3 Z4 Z5 Z6 Z7 Z8 Z9 C6 F2", M::Informative}, {"ZA C1", M::Undone},
          {"AJ", M::MovementRefused}}},
        {OccurrenceLayout::Sispag, "SISPAG", layoutCodeSet(kSispag),
         {{"00 CP FC FD", M::Paid}, {"BD BE", M::Scheduled}, {"AE EM IR LA PD RS", M::Informative},
          {"DV EX", M::Undone}}},
        {OccurrenceLayout::Pagfor, "PAG-FOR", layoutCodeSet(kPagforLevels12) + layoutCodeSet(kPagforLevel3),
         {{"BW HF", M::Paid}, {"BD FS GU HA JL LA", M::Scheduled},
          {"BU GT HI JC JD JE JF JG JH JI JN KO KS KT ME MF TR", M::Informative}, {"GV GX JB", M::Undone}}},
    };
}

} // namespace

TEST(OccurrenceTables, EachReaderTableHoldsItsLayoutCodesWithTheirMeanings)
{
    for (const PublishedCodeTable &table : publishedCodeTables()) {
        SCOPED_TRACE(table.name);
        const QStringList listed = layoutCodes(table.layout);
        EXPECT_EQ(QSet<QString>(listed.begin(), listed.end()), table.all);
        EXPECT_EQ(listed.size(), table.all.size()) << "a code listed twice";
        QSet<QString> refusing = table.all;
        for (const MeantCodes &meant : table.notRefusing) {
            for (const QString &code : layoutCodeSet(meant.codes)) {
                EXPECT_TRUE(table.all.contains(code)) << code.toStdString();
                EXPECT_EQ(codeMeaning(table.layout, code), meant.meaning) << code.toStdString();
                refusing.remove(code);
            }
        }
        for (const QString &code : refusing)
            EXPECT_EQ(codeMeaning(table.layout, code), CodeMeaning::Rejected) << code.toStdString();
    }
}

// PAG-FOR's levels 1 and 2 invalidate; of level 3 ("a tarefa foi executada") only the
// codes that say the payment was not or will not be made refuse.
TEST(OccurrenceTables, PagforRefusesEveryCodeOfItsFirstTwoLevels)
{
    for (const QString &code : layoutCodeSet(kPagforLevels12))
        EXPECT_EQ(codeMeaning(OccurrenceLayout::Pagfor, code), CodeMeaning::Rejected) << code.toStdString();
    for (const char *notMade : {"BT", "BV", "GS", "HB", "HC", "HD", "HG", "JP", "LB"})
        EXPECT_EQ(codeMeaning(OccurrenceLayout::Pagfor, notMade), CodeMeaning::Rejected) << notMade;
}

// A code a table does not list is neither a payment nor a refusal: it is to be checked.
TEST(OccurrenceTables, CodesOutsideTheTable)
{
    using M = CodeMeaning;
    struct Case { OccurrenceLayout layout; const char *code; M meaning; };
    const Case cases[] = {
        // "As ocorrências iniciadas com 'ZA' tem caráter informativo" stands before ZA to
        // ZD (G059, p. 172); Bradesco's ZE to ZK are refusals (Multipag, pp. 69-71): a Z
        // code a table does not list is no note.
        {OccurrenceLayout::Febraban, "Z7", M::Unknown},
        {OccurrenceLayout::Febraban, "ZK", M::Unknown},
        {OccurrenceLayout::Febraban, "B1", M::Unknown},   // Santander's block, no FEBRABAN code
        {OccurrenceLayout::Multipag, "ZZ", M::Unknown},
        {OccurrenceLayout::Multipag, "ZK", M::Rejected},  // "Boleto já liquidado": listed, refuses
        {OccurrenceLayout::Sispag, "ZA", M::Unknown},     // SISPAG has no such note
        {OccurrenceLayout::Pagfor, "ZA", M::Unknown},
        {OccurrenceLayout::Santander, "B2", M::Unknown},
        {OccurrenceLayout::Febraban, "99", M::Unknown},
        {OccurrenceLayout::Febraban, "Z", M::Unknown},
    };
    for (const Case &c : cases)
        EXPECT_EQ(codeMeaning(c.layout, c.code), c.meaning) << c.code;
}

// The same letters mean different things to different banks.
TEST(OccurrenceTables, ItemAnswersByEachBanksTable)
{
    using A = ItemAnswer;
    using L = OccurrenceLayout;
    struct Case { L layout; QStringList codes; A answer; };
    const Case cases[] = {
        {L::Febraban, {"ZA", "", "", "", ""}, A::Scheduled},  // a note: taken in, not paid
        {L::Febraban, {"ZA", "ZK"}, A::ToCheck},             // ZK is no FEBRABAN code
        {L::Multipag, {"ZA", "ZK"}, A::Rejected},            // the boleto was already paid
        {L::Febraban, {"BE"}, A::Scheduled},                 // "Alteração Efetuada com Sucesso"
        {L::Febraban, {"BF"}, A::Rejected},                  // "Exclusão Efetuada com Sucesso"
        {L::Febraban, {"00", "ZA"}, A::Paid},
        {L::Febraban, {"BD", "ZA"}, A::Scheduled},
        {L::Febraban, {"00", "BD"}, A::Paid},
        {L::Febraban, {"00", "AX"}, A::Paid},       // the bank states money moved
        {L::Febraban, {"BD", "AG"}, A::Rejected},
        {L::Febraban, {"HF"}, A::Rejected},         // "Conta Corrente da Empresa com Saldo Insuficiente"
        {L::Pagfor, {"HF"}, A::Paid},               // "Processado e debitado"
        {L::Febraban, {"HA"}, A::Rejected},         // "Lote Não Aceito"
        {L::Pagfor, {"HA"}, A::Scheduled},          // "Agendado, débito sob consulta de saldo"
        {L::Pagfor, {"BW", "TR"}, A::Paid},
        {L::Pagfor, {"BW", "JB"}, A::Returned},     // paid, then returned
        {L::Sispag, {"00", "DV"}, A::Returned},     // DOC / TED returned by the payee's bank
        {L::Santander, {"ZA", "Z7"}, A::Returned},  // the transfer came back, and why
        {L::Santander, {"00", "ZA", "Z9"}, A::Returned},
        {L::Santander, {"B1"}, A::Blocked},         // pending the company's authorization
        {L::Santander, {"B1", "AG"}, A::Blocked},   // held, so not freed for a new payment
        {L::Santander, {"00", "B1"}, A::Paid},
        {L::Santander, {"AJ"}, A::MovementRefused},
        {L::Santander, {"QQ", "AG"}, A::ToCheck},   // a code unknown outweighs a refusal
        {L::Febraban, {"00", "QQ"}, A::Paid},
        {L::Sispag, {"BD", "AE"}, A::Scheduled},
        {L::Multipag, {"PJ"}, A::Rejected},         // "Chave não cadastrada no DICT"
        {L::Multipag, {"5A"}, A::Scheduled},
        {L::Febraban, {"", "  ", "", "", ""}, A::Rejected},  // the bank confirmed nothing
        {L::Febraban, {}, A::Rejected},
    };
    for (const Case &c : cases)
        EXPECT_EQ(itemAnswer(c.layout, c.codes), c.answer) << c.codes.join(' ').toStdString();
}

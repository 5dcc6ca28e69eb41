#include "src/returns/occurrence_codes.h"

#include <QHash>

#include <initializer_list>
#include <utility>

namespace quira::returns {

namespace {

using M = CodeMeaning;
using L = OccurrenceLayout;

// A layout's codes of one meaning, as its table lists them.
struct OccurrenceGroup {
    OccurrenceLayout layout;
    CodeMeaning meaning;
    const char *codes;
};

// FEBRABAN G059. Consignment codes (BH-BQ, HM-H9, IA) are other services' answers;
// their successes inform, the rest refuse.
constexpr const char *kFebrabanRefusals =
    "01 02 AA AB AC AD AE AF AG AH AI AJ AK AL AM AN AO AP AQ AR AS AT AU AV AW AX AY AZ "
    "BA BB BC BF BG BH BI BJ BK BL BM BP "
    "CA CB CC CD CE CF CG CH CI CJ CK CL CM CN CO CP "
    "HA HB HC HD HE HF HG HH HI HJ HK HL HM HN HO HP HQ HR HS HT HU HV HW HX HY HZ "
    "H1 H2 H3 H4 H5 H6 H7 H8 H9 IA TA YA YB YC YD YE YF";

// Bradesco Multipag: G059 without AS, the CIP refusals ZE-ZK, the debit-list and
// payment-order codes of segment 5, and the Pix codes.
constexpr const char *kMultipagRefusals =
    "01 02 AA AB AC AD AE AF AG AH AI AJ AK AL AM AN AO AP AQ AR AT AU AV AW AX AY AZ "
    "BA BB BC BF BG BH BI BJ BK BL BM BP "
    "CA CB CC CD CE CF CG CH CI CJ CK CL CM CN CO CP "
    "HA HB HC HD HE HF HG HH HI HJ HK HL HM HN HO HP HQ HR HS HT HU HV HW HX HY HZ "
    "H1 H2 H3 H5 H6 H7 H8 H9 IA "
    "PA PB PC PD PE PF PG PH PI PJ PK PL PM PN TA YA YB YC YD YE YF "
    "ZE ZF ZG ZH ZI ZJ ZK 5B 5C 5D 5E 5F 5M 5T";

// Itaú SISPAG, note 8 (editions 080 and 086).
constexpr const char *kSispagRefusals =
    "AG AH AI AJ AL AM AN AO AP AQ AR BC BI BL CD CE CF CG CH CI CJ CK CL CM CN CO CQ CR CS "
    "DA DB DC DD DE DF DG DH DI DJ DK DL DM D0 D1 D2 D3 D4 D5 D6 D7 D8 D9 E0 E1 E2 E3 E4 "
    "HA HM IB IC ID IE IF IG IH II IJ IK IL IM IN IO IP IQ IS IT IU IV IX LC "
    "NA NB NC ND NE NF NG NH NI NR RJ SS TA TI X1 X2 X3 X4";

// Bradesco PAG-FOR (the 500 edition and its Pix edition): every code of levels 1 and 2,
// and the level 3 codes that say the payment was not or will not be made.
constexpr const char *kPagforRefusals =
    "AA AB AC AD AE AF AG AJ AL AM AN AO AQ AT AU AX AY AZ BE BF BG BH BI BJ BK BL BM BN BO "
    "BP BQ BT BV CD FA FB FC FE FF FG FH FI FJ FK FL FM FN FO FP FQ FR FT FU FV FW FX FZ "
    "F0 F1 F3 F4 F5 F6 F7 F8 F9 GA GB GC GD GE GF GG GH GI GJ GK GL GM GN GO GP GQ GR GS GW "
    "GY GZ HB HC HD HE HG JA JJ JK JM JO JP KP KQ KR KV KW KX KZ LB LC LD LE LF LG LH LI LJ "
    "LK LL LM MA MB MC MD MG MH NC PA PB PC PD PE PF PG PH PI PJ PK PL PM PN";

// Santander's own table (its CNAB 240 payment layout, section 5), where it departs from
// FEBRABAN's: B1 to B8 are blocks that wait for the company's authorization, ZA a
// transfer the payee's bank sent back, with Z0 to Z9 its reason.
constexpr const char *kSantanderRefusals =
    "01 02 AA AB AC AD AE AF AG AH AI AK AL AM AN AO AP AQ AR AS AT AU AV AW AX AY AZ "
    "BA BB BC BF BG CA CB CC CD CE CF CH CI CJ CK CL CG CM CN CO "
    "HA HB HC HD HE HF HG HH HI HJ HL HU IA IJ IL IM IN IO IP IQ IR IS IT IU IV TA XB XC XF "
    "YA YB YC YD YE YF ZB ZC ZD ZE ZF ZG ZH ZI ZJ ZK ZT ZU ZW ZX ZY C2 C3 C4 C7 O1 O2 O3 O4";

// "BD" and "BE" say a scheduling was taken in or altered, never that the money moved;
// "BF", that it was deleted: the payment will not be made.
constexpr OccurrenceGroup kOccurrenceGroups[] = {
    {L::Febraban, M::Paid, "00 03"},
    {L::Febraban, M::Scheduled, "BD BE"},
    {L::Febraban, M::Informative, "BN BO BQ ZA ZB ZC ZD"},
    {L::Febraban, M::Rejected, kFebrabanRefusals},

    {L::Multipag, M::Paid, "00 03"},
    {L::Multipag, M::Scheduled, "BD BE 5A"},
    {L::Multipag, M::Informative, "BN BO BQ ZA ZB ZC ZD 5I"},
    // H4: a credit the payee's bank refused and sent back to the paying account.
    {L::Multipag, M::Undone, "5J H4"},
    {L::Multipag, M::Rejected, kMultipagRefusals},

    {L::Sispag, M::Paid, "00 CP FC FD"},
    {L::Sispag, M::Scheduled, "BD BE"},
    {L::Sispag, M::Informative, "AE EM IR LA PD RS"},
    {L::Sispag, M::Undone, "DV EX"},
    {L::Sispag, M::Rejected, kSispagRefusals},

    {L::Santander, M::Paid, "00 03 F1"},
    {L::Santander, M::Scheduled, "BD BE"},
    {L::Santander, M::Blocked, "B1 B3 B4 B8 ZV"},
    {L::Santander, M::Informative, "SC Z0 Z1 Z2 Z3 Z4 Z5 Z6 Z7 Z8 Z9 C6 F2"},
    {L::Santander, M::Undone, "ZA C1"},
    {L::Santander, M::MovementRefused, "AJ"},
    {L::Santander, M::Rejected, kSantanderRefusals},

    {L::Pagfor, M::Paid, "BW HF"},
    {L::Pagfor, M::Scheduled, "BD FS GU HA JL LA"},
    {L::Pagfor, M::Informative, "BU GT HI JC JD JE JF JG JH JI JN KO KS KT ME MF TR"},
    {L::Pagfor, M::Undone, "GV GX JB"},
    {L::Pagfor, M::Rejected, kPagforRefusals},
};

// The reasons a layout gives for a transfer sent back, in its own words.
struct ReturnReasonText {
    OccurrenceLayout layout;
    const char *code;
    const char *text;
};
constexpr ReturnReasonText kReturnReasons[] = {
    {L::Santander, "Z0", "Conta com bloqueio"},
    {L::Santander, "Z1", "Conta fechada. É necessário ativar a conta"},
    {L::Santander, "Z2", "Conta com movimento controlado"},
    {L::Santander, "Z3", "Conta cancelada"},
    {L::Santander, "Z4", "Registro inconsistente (Título)"},
    {L::Santander, "Z5", "Apresentação indevida (Título)"},
    {L::Santander, "Z6", "Dados do destinatário inválidos"},
    {L::Santander, "Z7", "Agência ou conta destinatária do crédito inválida"},
    {L::Santander, "Z8", "Divergência na titularidade"},
    {L::Santander, "Z9", "Conta destinatária do crédito encerrada"},
};

struct OccurrenceLookup {
    QHash<QString, CodeMeaning> meanings;
    QStringList order;
};

const OccurrenceLookup &occurrenceLookup(OccurrenceLayout layout)
{
    static const QHash<int, OccurrenceLookup> tables = [] {
        QHash<int, OccurrenceLookup> all;
        for (const OccurrenceGroup &group : kOccurrenceGroups) {
            OccurrenceLookup &table = all[int(group.layout)];
            for (const QString &code : QString::fromLatin1(group.codes).split(u' ', Qt::SkipEmptyParts)) {
                table.meanings.insert(code, group.meaning);
                table.order << code;
            }
        }
        return all;
    }();
    return tables.find(int(layout)).value();
}

} // namespace

CodeMeaning codeMeaning(OccurrenceLayout layout, const QString &code)
{
    const OccurrenceLookup &table = occurrenceLookup(layout);
    const auto found = table.meanings.constFind(code);
    return found != table.meanings.constEnd() ? found.value() : CodeMeaning::Unknown;
}

QStringList layoutCodes(OccurrenceLayout layout)
{
    return occurrenceLookup(layout).order;
}

ItemAnswer itemAnswer(OccurrenceLayout layout, const QStringList &codes)
{
    bool seen[int(M::Unknown) + 1] = {};
    bool any = false;
    for (const QString &code : codes) {
        if (code.trimmed().isEmpty())
            continue;
        any = true;
        seen[int(codeMeaning(layout, code.trimmed()))] = true;
    }
    if (!any)
        return ItemAnswer::Rejected;
    // The strongest first: see the header.
    constexpr std::pair<CodeMeaning, ItemAnswer> kOrder[] = {
        {M::Undone, ItemAnswer::Returned},       {M::Paid, ItemAnswer::Paid},
        {M::Unknown, ItemAnswer::ToCheck},       {M::MovementRefused, ItemAnswer::MovementRefused},
        {M::Blocked, ItemAnswer::Blocked},       {M::Rejected, ItemAnswer::Rejected},
    };
    for (const auto &[meaning, answer] : kOrder)
        if (seen[int(meaning)])
            return answer;
    return ItemAnswer::Scheduled;
}

QString firstCodeMeaning(OccurrenceLayout layout, const QStringList &codes, CodeMeaning meaning)
{
    for (const QString &code : codes)
        if (!code.trimmed().isEmpty() && codeMeaning(layout, code.trimmed()) == meaning)
            return code.trimmed();
    return {};
}

QString returnReason(OccurrenceLayout layout, const QStringList &codes)
{
    QStringList reasons;
    for (const QString &code : codes)
        for (const ReturnReasonText &reason : kReturnReasons)
            if (reason.layout == layout && code.trimmed() == QLatin1String(reason.code))
                reasons << QString::fromUtf8(reason.text);
    return reasons.join(" / ");
}

} // namespace quira::returns

// Each reader's verdicts as tables: the kind of record, the bank's codes and the payment
// date against SITUACAO, DATA_PAGAMENTO, AGENDAMENTO, TipoConfirmacao, Label8 and the
// process button. The records are laid out at the positions of the banks' published
// layouts (FEBRABAN CNAB 240, Itaú SISPAG, Bradesco PAGFOR 500); HSBC, Santander's
// segment I, Unibanco and Safra as the readers' own layouts give them.

#include "fake_return_screen.h"
#include "src/returns/cnab240_reader.h"
#include "src/returns/other_readers.h"

#include <algorithm>
#include <map>
#include <iterator>
#include <gtest/gtest.h>

namespace verdict_tables_test {

using namespace quira::returns;
using namespace quira::returns::test;

namespace {

const QString kNotSet = "<não definido>";
const QString kPagamentos = "Confirmação de Pagamentos";
const QString kAgendamento = "Confirmação de Agendamento";
const QString kConsistencia = "Consistência de Arquivo";

// What one read of a one-item file leaves.
struct Outcome {
    QString situacao;   // kNotSet: no verdict
    bool paidDate;      // DATA_PAGAMENTO holds the file's date
    QString agendamento;
    int tipo;
    QString caption;
    bool enabled;
    bool warned = false;  // the clerk is told of the item once the file is read
};

void expectOutcome(const FakeScreen &screen, const Outcome &o, const QDate &date, const std::string &trace)
{
    SCOPED_TRACE(trace);
    ASSERT_EQ(screen.rows.size(), 1u);
    EXPECT_EQ(screen.value(0, Column::SITUACAO), o.situacao);
    const auto &pay = screen.rows[0].cell(Column::DATA_PAGAMENTO);
    EXPECT_EQ(pay && !pay->isNull() ? pay->toDate() : QDate(), o.paidDate ? date : QDate());
    EXPECT_EQ(screen.value(0, Column::AGENDAMENTO), o.agendamento);
    EXPECT_EQ(screen.tipo, o.tipo);
    EXPECT_EQ(screen.caption, o.caption);
    EXPECT_EQ(screen.processaEnabled, o.enabled);
    EXPECT_EQ(!screen.warnings.isEmpty(), o.warned) << screen.warnings.join('\n').toStdString();
}

// A CNAB 240 detail of `segment` for item 12, dated `date` ("ddmmyyyy") and carrying
// `codes` at 231-240, at the positions of the bank's layout.
QString cnabDetail(const QString &bank, bool itau, QChar segment, const QString &date, const QString &codes)
{
    const QString amount = "000000000012345";
    switch (segment.toLatin1()) {
    case 'A':  // payee's bank, agency, account, name, seu número, dates and amounts
        return record(240, {{1, bank}, {8, "3"}, {14, "A"}, {21, "341"}, {24, "00350"}, {29, "0"},
                            {30, "000000012345"}, {42, "7"}, {44, "FAVORECIDO"}, {74, "12"},
                            {94, date}, {120, amount}, {155, date}, {163, amount}, {231, codes}});
    case 'J':  // bar code, beneficiary, due date, title value, payment date and value, seu número
        return record(240, {{1, bank}, {8, "3"}, {14, "J"}, {18, "23790000099"}, {62, "CEDENTE"},
                            {92, "10122026"}, {100, amount}, {145, date}, {153, amount}, {183, "12"},
                            {231, codes}});
    case 'O':
        if (itau)  // SISPAG: name 66-95, due 96-103, value 122-136, payment 137-144, seu número 175-194
            return record(240, {{1, bank}, {8, "3"}, {14, "O"}, {18, "8362000000"}, {66, "CONCESSIONARIA"},
                                {96, "10122026"}, {122, amount}, {137, date}, {175, "12"}, {231, codes}});
        return record(240, {{1, bank}, {8, "3"}, {14, "O"}, {18, "8362000000"}, {62, "CONCESSIONARIA"},
                            {92, "10122026"}, {100, date}, {108, amount}, {123, "12"}, {231, codes}});
    case 'N':
        if (itau)  // SISPAG annex C, DARF: total 106-119, due 120-127, payment 128-135
            return record(240, {{1, bank}, {8, "3"}, {14, "N"}, {18, "02"}, {20, "5952"},
                                {106, "00000000012345"}, {120, "10122026"}, {128, date},
                                {166, "CONTRIBUINTE"}, {196, "12"}, {231, codes}});
        return record(240, {{1, bank}, {8, "3"}, {14, "N"}, {18, "12"}, {58, "CONTRIBUINTE"},
                            {88, date}, {96, amount}, {231, codes}});
    case 'I':  // Santander: name 33-72, value 113-127, date 128-135, reference 136-155
        return record(240, {{1, bank}, {8, "3"}, {14, "I"}, {33, "CONTRIBUINTE"}, {113, amount},
                            {128, date}, {136, "12"}, {231, codes}});
    }
    return {};
}

QString hsbcDetail(QChar segment, const QString &date, const QString &codes)
{
    if (segment == 'A')
        return record(240, {{1, "399"}, {8, "3"}, {14, "A"}, {21, "399"}, {24, "00123"}, {30, "000000004567"},
                            {42, "8"}, {44, "FAVORECIDO"}, {74, "12"}, {94, date}, {122, "0000000012345"},
                            {231, codes}});
    return record(240, {{1, "399"}, {8, "3"}, {14, "J"}, {18, "399"}, {62, "CEDENTE"}, {92, "10122026"},
                        {145, date}, {155, "0000000012345"}, {183, "12"}, {231, codes}});
}

const QString kDate = "16122026";
const QString kZeros = "00000000";

struct CodeCase {
    QString codes, date;
    Outcome outcome;
};

struct ReaderTable {
    const Cnab240Profile *profile;
    QString bank;
    QString segments;
    QString headerDigit181;  // HSBC's kind of file
    std::vector<CodeCase> cases;
};

} // namespace

TEST(VerdictTables, Cnab240Readers)
{
    const Outcome paid{"OK", true, "0", 0, kPagamentos, true};
    const Outcome scheduled{kNotSet, false, "1", 0, kPagamentos, true};
    const Outcome rejected{"REJEITADO", false, "0", 0, kPagamentos, true};
    const Outcome undated{kNotSet, false, "0", 0, kPagamentos, true};
    const Outcome toCheck{"A CONFERIR", false, "0", 0, kPagamentos, true, true};
    // FEBRABAN G059 (v08.6, pp. 171-172): "00" and "03" say the payment was made; "BD"
    // ("Inclusão Efetuada com Sucesso") and "BE" ("Alteração Efetuada com Sucesso") that a
    // scheduling was taken in or altered; "BF" that it was deleted; the Z notes inform,
    // and a code the table lacks ("ZK", "B1") is to be checked, never a refusal. A
    // scheduling or refusal comes with the payment date zeroed.
    const std::vector<CodeCase> febraban = {
        {"00", kDate, paid},       {"03", kDate, paid},      {"00ZA", kDate, paid},    {"AB00", kDate, paid},
        {"BD", kDate, scheduled},  {"BD", kZeros, scheduled}, {"BE", kDate, scheduled}, {"BE", kZeros, scheduled},
        {"ZA", kDate, scheduled},  {"BF", kDate, rejected},  {"ZAZK", kDate, toCheck}, {"ZK", kDate, toCheck},
        {"B1", kZeros, toCheck},   {"00QQ", kDate, paid},    {"AMQQ", kDate, toCheck},
        {"AM", kDate, rejected},   {"AM", kZeros, rejected}, {"", kDate, rejected},
        {"00", kZeros, undated},   {"00", "        ", undated}};
    // Bradesco Multipag's table (pp. 1, 17, 33-34, 69-71): the same, "5A" ("Agendado sob
    // lista de débito") scheduled, "ZK" ("Boleto já liquidado") a refusal of the registry.
    std::vector<CodeCase> multipag = febraban;
    for (CodeCase &c : multipag)
        if (c.codes.contains("ZK"))
            c.outcome = rejected;
    multipag.push_back({"5A", kDate, scheduled});
    multipag.push_back({"5A", kZeros, scheduled});
    // "H4" ("Retorno de Crédito não pago"): the payee's bank refused the credit and sent it
    // back to the paying account.
    multipag.push_back({"H4", kDate, {"DEVOLVIDO", false, "0", 0, kPagamentos, true}});
    std::vector<CodeCase> real;
    std::copy_if(febraban.begin(), febraban.end(), std::back_inserter(real),
                 [](const CodeCase &c) { return c.date != "        "; });  // a blank date is a conversion error
    const Outcome santanderScheduled{kNotSet, false, "1", 1, kAgendamento, false};
    const Outcome santanderRejected{"REJEITADO", false, "0", 1, kAgendamento, false};
    // Santander's own table (v11, section 5): B1 to B8 blocks pending the company's
    // authorization; ZA a transfer returned, with Z0 to Z9 its reason, which makes any
    // file processable; AJ ("Tipo de Movimento Inválido"), what a second check of one
    // remittance answers for the items it holds, is to be checked.
    const Outcome santanderBlocked{"BLOQUEADO", false, "0", 1, kAgendamento, false};
    const Outcome santanderReturned{"DEVOLVIDO", false, "0", 1, kAgendamento, true};
    const Outcome santanderToCheck{"A CONFERIR", false, "0", 1, kAgendamento, false, true};
    const std::vector<CodeCase> santander = {
        {"AB00", kDate, paid},
        {"BD", kDate, santanderScheduled},  {"BD", kZeros, santanderScheduled}, {"BE", kDate, santanderScheduled},
        {"Z7", kDate, santanderScheduled},  {"AB", kDate, santanderRejected},   {"AM", kZeros, santanderRejected},
        {"B1", kZeros, santanderBlocked},   {"B3", kDate, santanderBlocked},    {"B8", kZeros, santanderBlocked},
        {"B1AG", kZeros, santanderBlocked}, {"ZAZ7", kDate, santanderReturned}, {"ZA", kZeros, santanderReturned},
        {"00ZAZ9", kDate, {"DEVOLVIDO", false, "0", 0, kPagamentos, true}},
        {"AJ", kZeros, santanderToCheck},   {"QQ", kZeros, santanderToCheck},
        {"00", kZeros, undated}};
    // Itaú SISPAG, note 8 (v086, pp. 43-46): "BE" is a payment scheduled as an OP, "AE"
    // a payment date altered, "RJ" and "NR" refusals; "ZA" is no code of its table.
    const Outcome itauScheduled{kNotSet, false, "1", 1, kAgendamento, false};
    const Outcome itauRejected{"REJEITADO", false, "0", 1, kAgendamento, true};
    const std::vector<CodeCase> itau = {
        {"BD00", kDate, paid},
        {"BD", kDate, itauScheduled},  {"BD", kZeros, itauScheduled}, {"BE", kDate, itauScheduled},
        {"AE", kDate, itauScheduled},  {"AP", kDate, itauRejected},   {"RJ", kZeros, itauRejected},
        {"NR", kZeros, itauRejected},  {"ZA", kDate, {"A CONFERIR", false, "0", 1, kAgendamento, false, true}},
        // "DV": a DOC or TED returned by the payee's bank.
        {"00DV", kDate, {"DEVOLVIDO", false, "0", 0, kPagamentos, true}},
        {"00", kZeros, {kNotSet, false, "0", 0, kPagamentos, true}}};
    const ReaderTable tables[] = {
        {&profileBrasil(), "001", "AJON", "", febraban},
        {&profileCnab240(), "104", "AJON", "", febraban},
        {&profileBradescoCnab240(), "237", "AJON", "", multipag},
        {&profileReal(), "356", "AJON", "", real},
        {&profileSantander(), "033", "AIJON", "", santander},
        {&profileItau(), "341", "AJON", "", itau},
        {&profileHsbc(), "399", "AJ", "1",
         {{"BD", kDate, {kNotSet, false, "1", 1, kConsistencia, false}},
          {"BD", kZeros, {kNotSet, false, "1", 1, kConsistencia, false}},
          {"AB", kDate, {"REJEITADO", false, "0", 1, kConsistencia, true}}}},
        {&profileHsbc(), "399", "AJ", "0",
         {{"00", kDate, paid}, {"BD", kDate, scheduled}, {"AB", kDate, rejected}, {"AB", kZeros, rejected}}},
    };
    for (const ReaderTable &t : tables) {
        for (QChar segment : t.segments) {
            for (const CodeCase &c : t.cases) {
                const bool hsbc = t.profile == &profileHsbc();
                const QString detail = hsbc ? hsbcDetail(segment, c.date, c.codes)
                                            : cnabDetail(t.bank, t.profile == &profileItau(), segment, c.date, c.codes);
                QString header = record(240, {{1, t.bank}, {8, "0"}, {143, "2"}});
                if (hsbc)
                    header.replace(180, 1, t.headerDigit181);
                FakeScreen screen(cnab240Closed({header, record(240, {{1, t.bank}, {8, "1"}, {10, "20"}, {12, "01"}}),
                                                 detail, record(240, {{1, t.bank}, {8, "5"}}),
                                                 record(240, {{1, t.bank}, {8, "9"}})}));
                FakeLookup lookup;
                lookup.electronic.insert(12, FoundItem{120, 1200});
                readCnab240(*t.profile, screen, lookup);
                expectOutcome(screen, c.outcome, QDate(2026, 12, 16),
                              std::string(t.profile->name) + t.headerDigit181.toStdString() + " "
                                  + QString(segment).toStdString() + " " + c.codes.toStdString() + " "
                                  + c.date.toStdString());
            }
        }
    }
}

// The bank's own reference of the sending (its "nosso número"), by each reader's layout:
// FEBRABAN's and Santander's 20 positions at 135-154 in A, 203-222 in J, 143-162 in O,
// 38-57 in N (Santander's I: 156-175); SISPAG's 15 at 135-149 in A and 216-230 in J,
// O and N; HSBC's segments, as the reader reads them, carry none.
TEST(VerdictTables, EachCnab240ReaderReadsTheBanksReferenceWhereItsLayoutPutsIt)
{
    struct Place { int from, length; };
    struct Reader {
        const Cnab240Profile *profile;
        QString bank;
        std::map<char, Place> places;
    };
    const std::map<char, Place> febraban = {{'A', {135, 20}}, {'J', {203, 20}}, {'O', {143, 20}}, {'N', {38, 20}}};
    std::map<char, Place> santander = febraban;
    santander['I'] = {156, 20};
    const Reader readers[] = {
        {&profileBrasil(), "001", febraban},     {&profileCnab240(), "104", febraban},
        {&profileBradescoCnab240(), "237", febraban}, {&profileReal(), "356", febraban},
        {&profileSantander(), "033", santander},
        {&profileItau(), "341", {{'A', {135, 15}}, {'J', {216, 15}}, {'O', {216, 15}}, {'N', {216, 15}}}},
        {&profileHsbc(), "399", {{'A', {0, 0}}, {'J', {0, 0}}}},
    };
    for (const Reader &r : readers) {
        for (const auto &[segment, place] : r.places) {
            SCOPED_TRACE(std::string(r.profile->name) + " " + segment);
            const bool hsbc = r.profile == &profileHsbc();
            QString detail = hsbc ? hsbcDetail(QChar(segment), kDate, "00")
                                  : cnabDetail(r.bank, r.profile == &profileItau(), QChar(segment), kDate, "00");
            const QString reference = QString("NOSSO%1").arg(segment).leftJustified(place.length, u'9');
            if (place.length > 0)
                detail.replace(place.from - 1, place.length, reference);
            FakeScreen screen(cnab240Closed({record(240, {{1, r.bank}, {8, "0"}, {143, "2"}, {181, "0"}}),
                                             record(240, {{1, r.bank}, {8, "1"}, {10, "20"}, {12, "01"}}), detail,
                                             record(240, {{1, r.bank}, {8, "5"}}),
                                             record(240, {{1, r.bank}, {8, "9"}})}));
            FakeLookup lookup;
            lookup.electronic.insert(12, FoundItem{120, 1200});
            readCnab240(*r.profile, screen, lookup);
            ASSERT_EQ(screen.rows.size(), 1u);
            EXPECT_EQ(screen.value(0, Column::REFERENCIA_BANCO), place.length > 0 ? reference : kNotSet);
        }
    }
}

TEST(VerdictTables, Pagfor500)
{
    // PAG-FOR's codes (pp. 55-62): "BW" ("Pagamento efetuado") and "HF" ("Processado e
    // debitado") pay; "BD", "HA" schedule; "BU" ("Alteração efetuada"), "JC" (a modality
    // changed) and "TR" (the payee's account moved) are notes on an item taken in; level 2
    // codes ("AL") and "HB" refuse.
    struct Case { QString kind, codes, date; Outcome outcome; };
    const Outcome scheduling{kNotSet, false, "1", 1, kAgendamento, false};
    const Outcome refusedScheduling{"REJEITADO", false, "0", 1, kAgendamento, true};
    const Outcome scheduled{kNotSet, false, "1", 2, kPagamentos, true};
    const Case cases[] = {
        {"1", "BD", "20261216", scheduling},
        {"1", "BD", "00000000", scheduling},
        {"1", "HA", "20261216", scheduling},
        {"1", "BU", "20261216", scheduling},
        {"1", "BDHF", "20261216", {"OK", true, "0", 1, kAgendamento, false}},
        {"1", "BW", "20261216", {"OK", true, "0", 1, kAgendamento, false}},
        {"1", "AL", "20261216", refusedScheduling},
        {"1", "AL", "00000000", refusedScheduling},
        {"1", "HB", "20261216", refusedScheduling},
        {"2", "BW", "20261216", {"OK", true, "0", 2, kPagamentos, true}},
        {"2", "HF", "20261216", {"OK", true, "0", 2, kPagamentos, true}},
        {"2", "BWTR", "20261216", {"OK", true, "0", 2, kPagamentos, true}},
        {"2", "BD", "20261216", scheduled},
        {"2", "JC", "20261216", scheduled},
        {"2", "TR", "20261216", scheduled},
        {"2", "AL", "20261216", {"REJEITADO", false, "0", 2, kPagamentos, true}},
        {"2", "", "20261216", {"REJEITADO", false, "0", 2, kPagamentos, true}},
        {"2", "BW", "00000000", {kNotSet, false, "0", 2, kPagamentos, true}},
    };
    for (const Case &c : cases) {
        // Bradesco's layout: kind of confirmation at 68, file kind at 106; in the detail the
        // reference at 120-135, payment form 264-265, payment date 266-273, codes 279-288.
        FakeScreen screen(pagforClosed({record(500, {{1, "0"}, {68, c.kind}, {106, "1"}}),
                                        record(500, {{1, "1"}, {18, "FORNECEDOR"}, {120, "D12"}, {166, "20261210"},
                                                     {195, "0000012345"}, {205, "000000000012345"}, {264, "01"},
                                                     {266, c.date}, {279, c.codes}}),
                                        record(500, {{1, "9"}})}));
        FakeLookup lookup;
        lookup.electronic.insert(12, FoundItem{0, 1200});
        readPagfor500(screen, lookup);
        expectOutcome(screen, c.outcome, QDate(2026, 12, 16), (c.kind + " " + c.codes + " " + c.date).toStdString());
        EXPECT_TRUE(screen.warnings.isEmpty()) << screen.warnings.join('\n').toStdString();
    }
}

TEST(VerdictTables, Unibanco)
{
    // Type, sub-kind, status, first code and the date the verdict tests, for each kind of
    // detail: type 1 (status 376-377, date 378-383), payment to an account (codes from 384,
    // date 351-356), without an account (codes from 378, date 100-105), tax (always judged).
    struct Case { QString type, subKind, status, code, tested; QString situacao; QString processar; };
    const Case cases[] = {
        {"1", "", "17", "", "161226", "OK", "1"},
        {"1", "", "22", "", "161226", "OK", "1"},
        {"1", "", "30", "", "161226", kNotSet, "0"},
        {"1", "", "17", "", "000000", kNotSet, "1"},
        {"2", "0", "52", "", "161226", "OK", "1"},
        {"2", "3", "52", "AB", "161226", "REJEITADO", "1"},
        {"2", "8", "52", "", "000000", kNotSet, "1"},
        {"2", "9", "52", "", "161226", "OK", "1"},
        {"2", "9", "00", "AB", "161226", "REJEITADO", "0"},
        {"2", "6", "52", "", "000000", "OK", "1"},
        {"2", "6", "10", "AB", "000000", "REJEITADO", "0"},
    };
    for (const Case &c : cases) {
        QString line;
        if (c.type == "1")
            line = record(500, {{1, "1"}, {165, "FORNECEDOR"}, {273, "12"}, {376, c.status}, {378, c.tested},
                                {399, "101226"}, {405, "0000000010000"}, {488, "0000000010000"}});
        else if (c.subKind == "9")
            line = record(500, {{1, "2"}, {44, "0341"}, {65, "9"}, {66, "0000000010000"}, {100, c.tested},
                                {106, "FAVORECIDO"}, {231, "12"}, {253, "101226"}, {376, c.status}, {378, c.code}});
        else if (c.subKind == "6")
            line = record(500, {{1, "2"}, {13, "CONTRIBUINTE"}, {65, "6"}, {66, "0000000010000"}, {334, "1"},
                                {351, "261210"}, {357, "12"}, {376, c.status}, {384, c.code}});
        else
            line = record(500, {{1, "2"}, {44, "0409"}, {65, c.subKind}, {66, "0000000010000"}, {79, "12"},
                                {106, "FAVORECIDO"}, {253, "101226"}, {351, c.tested}, {376, c.status}, {384, c.code}});
        FakeScreen screen({record(500, {{1, "0"}}), line, record(500, {{1, "9"}})});
        FakeLookup lookup;
        lookup.electronic.insert(12, FoundItem{120, 1200});
        readUnibanco(screen, lookup, QDate(2026, 12, 15));
        const std::string trace = (c.type + c.subKind + " " + c.status + " " + c.code + " " + c.tested).toStdString();
        SCOPED_TRACE(trace);
        ASSERT_EQ(screen.rows.size(), 1u);
        EXPECT_EQ(screen.value(0, Column::SITUACAO), c.situacao);
        EXPECT_EQ(screen.value(0, Column::PROCESSAR), c.processar);
        const auto &pay = screen.rows[0].cell(Column::DATA_PAGAMENTO);
        const bool dated = pay && !pay->isNull();
        EXPECT_EQ(dated, c.situacao == "OK");
        if (dated) {  // an approved item is dated with its due date
            EXPECT_EQ(pay->toDate(), QDate(2026, 12, 10));
        }
        EXPECT_EQ(screen.tipo, 0);
        EXPECT_EQ(screen.caption, kPagamentos);
        EXPECT_TRUE(screen.processaEnabled);
    }
}

TEST(VerdictTables, Safra)
{
    // Operation letter at 108, code at 109-110, further codes at 166-168 and 169-273; the
    // payment date of L at 385-390, of K at 371-376; C has none.
    struct Case { QString op, r, more; QString date; QString situacao; };
    const Case cases[] = {
        {"L", "00", "", "161226", "OK"},
        {"L", "BD", "", "161226", "OK"},                      // not a rejection code
        {"L", "12", "", "161226", "REJEITADO"},
        {"L", "12", "000", "161226", "REJEITADO"},            // "000" is not the code "00"
        {"L", "12", "", "000000", kNotSet},
        {"K", "00", "", "161226", "OK"},
        {"K", "13", "", "161226", "REJEITADO"},
        {"C", "00", "", "161226", kNotSet},
        {"X", "00", "", "161226", kNotSet},
    };
    for (const Case &c : cases) {
        FakeScreen screen({record(400, {{1, "0"}, {2, "2"}}),
                           record(400, {{1, "1"}, {38, "D"}, {39, QString("12").rightJustified(24, '0')},
                                        {108, c.op}, {109, c.r}, {147, "101226"}, {153, "0000000010000"},
                                        {166, c.more}, {218, "0000000010000"}, {358, "0000000010000"},
                                        {371, c.date}, {385, c.date}}),
                           record(400, {{1, "9"}})});
        FakeLookup lookup;
        lookup.electronic.insert(12, FoundItem{0, 1200});
        readSafra(screen, lookup);
        const Outcome outcome{c.situacao, c.situacao == "OK", "0", 0, kPagamentos, true};
        expectOutcome(screen, outcome, QDate(2026, 12, 16), (c.op + " " + c.r + " " + c.date).toStdString());
    }
}

} // namespace verdict_tables_test

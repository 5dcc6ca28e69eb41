// Transfers to the company's own accounts come back where each remittance wrote them: with
// their kind letter ("T") in the Bradesco and generic CNAB 240 files, bare in the others,
// where the account the credit goes into is what tells a transfer from a title's item of
// the same number. None is ever taken for the other.

#include "fake_return_screen.h"
#include "src/returns/cnab240_reader.h"
#include "src/returns/other_readers.h"

#include <gtest/gtest.h>

namespace transfers_test {

using namespace quira::returns;
using namespace quira::returns::test;

namespace {

// The company's own account that transfer 12 credits.
const CreditedAccount kOwnAccount{"1", "350", "12345"};

// A credit (segment A) to bank 21-23, agency 24-28, account 30-41, seu número 74-93.
QString credit(const QString &bank, const QString &payeeBank, const QString &agency, const QString &account,
               const QString &ref)
{
    // Asked (120-134) and paid (163-177) amounts are the same fifteen digits with two implied
    // decimals, so 000000000012345 is 123.45. The code "00" at 231 with a real payment date at 155
    // makes it a paid credit, so the cases differ only in who is credited and how the reference is
    // written.
    return record(240, {{1, bank}, {8, "3"}, {14, "A"}, {21, payeeBank}, {24, agency}, {30, account},
                        {44, "FAVORECIDO"}, {74, ref}, {94, "16122026"}, {120, "000000000012345"},
                        {155, "16122026"}, {163, "000000000012345"}, {231, "00"}});
}

// Wraps one detail in the smallest complete file: file header (type 0), lot header (1), the
// detail, lot trailer (5) and file trailer (9). `service` goes to position 10 of the lot header,
// so a case can change the kind of lot without touching its credit.
QStringList fileOf(const QString &bank, const QString &detail, const QString &service = "20")
{
    return cnab240Closed({record(240, {{1, bank}, {8, "0"}, {143, "2"}, {181, "2"}}),
                          record(240, {{1, bank}, {8, "1"}, {10, service}, {12, "01"}}), detail,
                          record(240, {{1, bank}, {8, "5"}}), record(240, {{1, bank}, {8, "9"}})});
}

struct Found {
    QString tipo, numeroTitulo, modalidade;
};

// Any row count but one gives the same value as kNone. A reader that put both the transfer and the
// title's item in the grid would therefore fail a case expecting either of them.
Found foundIn(const FakeScreen &screen)
{
    if (screen.rows.size() != 1)
        return {"nenhuma linha", {}, {}};
    return {screen.value(0, Column::TIPO), screen.value(0, Column::NUMERO_TITULO),
            screen.value(0, Column::ID_TITULO_PAGAR_MODALIDADE)};
}

bool operator==(const Found &a, const Found &b)
{
    return a.tipo == b.tipo && a.numeroTitulo == b.numeroTitulo && a.modalidade == b.modalidade;
}

// Lets a failed EXPECT_EQ print the three columns as "T/12/0" rather than the raw bytes of the
// struct.
std::ostream &operator<<(std::ostream &out, const Found &f)
{
    return out << f.tipo.toStdString() << "/" << f.numeroTitulo.toStdString() << "/" << f.modalidade.toStdString();
}

// A transfer's row shows its own number as the title number and 0 as the modality, since no title
// stands behind it.
const Found kTransfer{"T", "12", "0"};
// The same reference 12 resolved as a title's item gives the two numbers put in the lookup, title
// 120 and modality 1200.
const Found kTitleItem{"D", "120", "1200"};
const Found kNone{"nenhuma linha", {}, {}};

} // namespace

TEST(Transfers, EachCnab240ReaderFindsATransferWhereItsRemittanceWroteIt)
{
    // Padded with zeros to the record's field widths, while kOwnAccount holds "1", "350" and
    // "12345". The match has to hold across leading zeros: 00350 is agency 350.
    const QString ownAccount = "000000012345", ownAgency = "00350";
    const QString otherAccount = "000000099999", otherAgency = "01234";
    struct Case {
        const char *what;
        const Cnab240Profile *profile;
        QString bank, detail;
        bool titleItemToo;  // item 12 is also a title's item sent to the bank
        Found found;
        // Last and with a default, so that only a case about the lot's service has to give it.
        QString service = "20";
    };
    // With a bare "12" the account decides: the own account gives the transfer even when a title's
    // item has that number, and another account gives the title's item, or no row when there is
    // none. The HSBC lot of service 50 gives the transfer although the credit goes to the other
    // account. With a letter the accounts are crossed on purpose, T12 to the supplier's and D12 to
    // the own one, so a reader that looked at the account first would fail.
    const Case cases[] = {
        {"bare, to the own account", &profileBrasil(), "001", credit("001", "001", ownAgency, ownAccount, "12"), true, kTransfer},
        {"bare, to a supplier", &profileBrasil(), "001", credit("001", "341", otherAgency, otherAccount, "12"), true, kTitleItem},
        {"bare, transfer alone", &profileBrasil(), "001", credit("001", "001", ownAgency, ownAccount, "12"), false, kTransfer},
        {"bare, transfer alone, another account", &profileBrasil(), "001",
         credit("001", "341", otherAgency, otherAccount, "12"), false, kNone},
        {"bare Itaú", &profileItau(), "341", credit("341", "001", ownAgency, ownAccount, "12"), true, kTransfer},
        {"bare Real", &profileReal(), "356", credit("356", "001", ownAgency, ownAccount, "12"), true, kTransfer},
        {"bare Santander", &profileSantander(), "033", credit("033", "001", ownAgency, ownAccount, "12"), true, kTransfer},
        {"bare HSBC", &profileHsbc(), "399", credit("399", "001", ownAgency, ownAccount, "12"), true, kTransfer},
        {"HSBC transfer lot", &profileHsbc(), "399", credit("399", "341", otherAgency, otherAccount, "12"), true,
         kTransfer, "50"},
        // The letter says it, whatever account the credit goes to.
        {"Bradesco T", &profileBradescoCnab240(), "237", credit("237", "341", otherAgency, otherAccount, "T12"), true,
         kTransfer},
        {"Bradesco D", &profileBradescoCnab240(), "237", credit("237", "001", ownAgency, ownAccount, "D12"), true,
         kTitleItem},
        {"generic T", &profileCnab240(), "104", credit("104", "341", otherAgency, otherAccount, "T12"), true, kTransfer},
        {"generic D", &profileCnab240(), "104", credit("104", "001", ownAgency, ownAccount, "D12"), true, kTitleItem},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.profile->name) + ": " + c.what);
        FakeScreen screen(fileOf(c.bank, c.detail, c.service));
        FakeLookup lookup;
        lookup.transfers << 12;
        lookup.transferAccounts.insert(12, kOwnAccount);
        // Transfer 12 is known in every case; the title's item is added only where the two numbers
        // must compete.
        if (c.titleItemToo)
            lookup.electronic.insert(12, FoundItem{120, 1200});
        readCnab240(*c.profile, screen, lookup);
        EXPECT_EQ(foundIn(screen), c.found);
    }
}

// Only a credit can be a transfer: a slip of the same number is the title's item.
TEST(Transfers, ASlipIsNeverTakenForATransfer)
{
    // The reference sits at 183 in segment J, not at 74 as in a credit. Number 12 is both a known
    // transfer and a title's item below, so only the kind of record can settle it.
    const QString slip = record(240, {{1, "001"}, {8, "3"}, {14, "J"}, {18, "00190000099"}, {62, "CEDENTE"},
                                      {92, "10122026"}, {100, "000000000012345"}, {145, "16122026"},
                                      {153, "000000000012345"}, {183, "12"}, {231, "00"}});
    FakeScreen screen(fileOf("001", slip));
    FakeLookup lookup;
    lookup.transfers << 12;
    lookup.transferAccounts.insert(12, kOwnAccount);
    lookup.electronic.insert(12, FoundItem{120, 1200});
    readCnab240(profileBrasil(), screen, lookup);
    EXPECT_EQ(foundIn(screen), kTitleItem);
}

// Both payments carry the bare reference 12, known as a transfer and as a title's item, so the
// credited bank, agency and account alone decide the row.
TEST(Transfers, UnibancoTellsATransferByTheAccountItCredits)
{
    // A payment to an account: bank 44-47, agency 48-51, account 52-61, reference 79-93.
    auto payment = [](const QString &bank, const QString &agency, const QString &account) {
        return record(500, {{1, "2"}, {44, bank}, {48, agency}, {52, account}, {65, "0"}, {66, "0000000010000"},
                            {79, "12"}, {253, "101226"}, {351, "161226"}, {376, "52"}});
    };
    struct Case { QString bank, agency, account; Found found; };
    // Here the fields are four, four and ten digits wide: 0001, 0350 and 0000012345 must still
    // equal the 1, 350 and 12345 of kOwnAccount.
    const Case cases[] = {
        {"0001", "0350", "0000012345", kTransfer},
        {"0409", "1234", "0000099999", kTitleItem},
    };
    for (const Case &c : cases) {
        FakeScreen screen({record(500, {{1, "0"}}), payment(c.bank, c.agency, c.account), record(500, {{1, "9"}})});
        FakeLookup lookup;
        lookup.transfers << 12;
        lookup.transferAccounts.insert(12, kOwnAccount);
        lookup.electronic.insert(12, FoundItem{120, 1200});
        readUnibanco(screen, lookup, QDate(2026, 12, 15));
        EXPECT_EQ(foundIn(screen), c.found) << c.account.toStdString();
    }
}

} // namespace transfers_test

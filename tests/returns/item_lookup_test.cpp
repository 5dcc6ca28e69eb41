// The electronic-payment items a return's details ask for, read ahead in groups, answer
// each detail as the statement of one answers it: items found, confirmed ones passed
// over, numbers that are no item's, numbers that are no whole key, and failures.

#include "fake_return_screen.h"
#include "src/returns/cnab240_reader.h"
#include "src/returns/database_item_lookup.h"
#include "tests/support/db_fixture.h"
#include "platform/db/errors.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

using quira::returns::DatabaseItemLookup;
using quira::returns::FoundItem;

namespace {

// One answer as a line: the item's title and modality, "nenhum", or the error's text.
QString answer(DatabaseItemLookup &lookup, double number)
{
    try {
        const std::optional<FoundItem> item = lookup.electronicItem(number);
        return item ? QStringLiteral("%1/%2").arg(item->numeroTitulo).arg(item->idTituloPagarModalidade)
                    : QStringLiteral("nenhum");
    } catch (const db::EDatabaseError &e) {
        return QStringLiteral("erro: ") + e.Message();
    }
}

QStringList answers(DatabaseItemLookup &lookup, const std::vector<double> &numbers)
{
    QStringList lines;
    for (const double number : numbers)
        lines << QString::number(number, 'g', 17) + QStringLiteral(": ") + answer(lookup, number);
    return lines;
}

// A batch written to a file for a bank: its paying account, the account's agency of the
// bank, the batch with the file's name (none: never written).
QStringList sentBatch(int batch, int bank, const QString &fileName)
{
    const QString key = QString::number(900 + batch);
    return {QString("insert into QUIRA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO) values (%1, %2)").arg(key).arg(bank),
            QString("insert into QUIRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_AGENCIA) "
                    "values (%1, %1)").arg(key),
            QString("insert into QUIRA_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, SEQUENCIAL_CONTA_CORRENTE, "
                    "NOME_ARQUIVO) values (%1, %2, %3)")
                .arg(batch).arg(key, fileName.isEmpty() ? QString("null") : "'" + fileName + "'")};
}

// Items 1..450 but every seventh, of a batch written for Itaú; every fifth confirmed,
// every eleventh returned otherwise.
QStringList items()
{
    return sentBatch(1, 341, "PG1612A1.REM") + QStringList{"with recursive n(i) as (select 1 union all select i + 1 from n where i < 450) "
            "insert into QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO, "
            "SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE, RETORNO) "
            "select i, 1, 1000 + i, case when i % 3 = 0 then null else 2000 + i end, "
            "case when i % 5 = 0 then 'O' when i % 11 = 0 then 'R' end from n where i % 7 <> 0"};
}

// The numbers a file's details could carry: more than two groups' worth, out of order,
// repeated, missing, and some no item key could be.
std::vector<double> asked()
{
    std::vector<double> numbers;
    for (int i = 460; i >= 1; --i)
        numbers.push_back(i);
    for (const double odd : {3.0, 3.0, 12.5, -4.0, 0.0, 1e19, 9007199254740993.0, 77.0})
        numbers.push_back(odd);
    return numbers;
}

} // namespace

TEST(ItemLookup, ItemsReadAheadAnswerAsEachAskedAlone)
{
    quira::test::DbFixture db(items());
    const std::vector<double> numbers = asked();
    DatabaseItemLookup alone;
    const QStringList expected = answers(alone, numbers);
    DatabaseItemLookup ahead;
    ahead.expectElectronicItems(numbers);
    EXPECT_EQ(answers(ahead, numbers).join('\n').toStdString(), expected.join('\n').toStdString());
    // Told only some numbers, it still answers the others.
    DatabaseItemLookup some;
    some.expectElectronicItems({10, 11, 12});
    EXPECT_EQ(answers(some, numbers).join('\n').toStdString(), expected.join('\n').toStdString());
    EXPECT_TRUE(expected.contains("1: 1001/2001"));
    EXPECT_TRUE(expected.contains("3: 1003/0"));
    EXPECT_TRUE(expected.contains("5: nenhum"));   // confirmed
    EXPECT_TRUE(expected.contains("7: nenhum"));   // no such item
    EXPECT_TRUE(expected.contains("11: 1011/2011"));
}

TEST(ItemLookup, AFailedReadAheadLeavesEachDetailToMeetTheFailure)
{
    quira::test::DbFixture db(items());
    db.exec("drop table QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO");
    DatabaseItemLookup alone;
    const QString failure = answer(alone, 1);
    ASSERT_TRUE(failure.startsWith("erro: "));
    DatabaseItemLookup ahead;
    ahead.expectElectronicItems({1, 2, 3});
    EXPECT_EQ(answer(ahead, 1), failure);
    EXPECT_EQ(answer(ahead, 2), answer(alone, 2));
}

TEST(ItemLookup, ItemsReadAheadAreNotAskedAgain)
{
    quira::test::DbFixture db(items());
    DatabaseItemLookup ahead;
    ahead.expectElectronicItems({1, 2, 5, 7, 12.5});
    db.exec("drop table QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO");
    EXPECT_EQ(answers(ahead, {1, 2, 5, 7}).join(' ').toStdString(), "1: 1001/2001 2: 1002/2002 5: nenhum 7: nenhum");
    // Not a whole key: asked alone, of a table no longer there.
    EXPECT_TRUE(answer(ahead, 12.5).startsWith("erro: "));
    EXPECT_TRUE(answer(ahead, 3).startsWith("erro: "));
}

// A return answers only what was sent to its bank: an item of a batch never written to a
// file, or written for another bank, is not found, whichever way it is looked up.
TEST(ItemLookup, OnlyItemsOfBatchesWrittenForTheReadersBankAreFound)
{
    QStringList sql = sentBatch(1, 33, "PG1612S1.REM") + sentBatch(2, 237, "") + sentBatch(3, 237, "PG1612B1.REM");
    sql << "insert into QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO, "
           "SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE) values (10, 1, 110, 510), (20, 2, 120, 520), "
           "(30, 3, 130, 530)"
        << "insert into QUIRA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA (SEQUENCIAL_ITEM_TRANSFERENCIA, SEQUENCIAL_PAGAMENTO, "
           "ID_ITEM_PAGAMENTO_TRANSF) values (1, 1, 40), (2, 2, 41), (3, 3, 42)"
        << "insert into QUIRA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, CODIGO_RASTREAMENTO) "
           "values (510, 'RASTRO10'), (520, 'RASTRO20'), (530, 'RASTRO30')";
    quira::test::DbFixture db(sql);
    struct Case { int bank; bool readAhead; QString expected; };
    const Case cases[] = {
        {33, false, "10: 110/510 20: nenhum 30: nenhum | 40 | 510"},
        {33, true, "10: 110/510 20: nenhum 30: nenhum | 40 | 510"},
        {237, false, "10: nenhum 20: nenhum 30: 130/530 | 42 | 530"},
        {237, true, "10: nenhum 20: nenhum 30: 130/530 | 42 | 530"},
        {1, false, "10: nenhum 20: nenhum 30: nenhum |  | "},
        {0, false, "10: 110/510 20: nenhum 30: 130/530 | 40 42 | 510 530"},  // a file that names no bank
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bank);
        DatabaseItemLookup lookup;
        lookup.forBank(c.bank);
        if (c.readAhead)
            lookup.expectElectronicItems({10, 20, 30});
        QStringList transfers, modalities;
        for (const double n : {40.0, 41.0, 42.0})
            if (const auto item = lookup.transferItem(n))
                transfers << QString::number(item->numeroTitulo);
        for (const char *code : {"RASTRO10", "RASTRO20", "RASTRO30"})
            if (const auto modality = lookup.modalityByTrackingCode(code))
                modalities << QString::number(*modality);
        EXPECT_EQ((answers(lookup, {10, 20, 30}).join(' ') + " | " + transfers.join(' ') + " | " + modalities.join(' '))
                      .toStdString(),
                  c.expected.toStdString());
    }
}

// Another company's return read on a fresh demo names the numbers of the demo's Bradesco
// batch, never written: the Santander reader finds none of them, and once the batch is
// written for Bradesco, only Bradesco's reader does.
TEST(ItemLookup, AForeignReturnSettlesNothing)
{
    using quira::returns::test::record;
    quira::test::DbFixtureOptions options;
    options.withDemo = true;
    quira::test::DbFixture db(options);
    auto returnOf = [](const QString &bank) {
        QStringList lines{record(240, {{1, bank}, {8, "0"}, {143, "2"}}), record(240, {{1, bank}, {8, "1"}, {12, "01"}})};
        for (const char *item : {"450101", "450102"})
            lines << record(240, {{1, bank}, {8, "3"}, {14, "A"}, {21, "237"}, {44, "FORNECEDOR"}, {74, item},
                                  {94, "16122026"}, {155, "16122026"}, {163, "000000000150000"}, {231, "00"}});
        lines << record(240, {{1, bank}, {8, "5"}}) << record(240, {{1, bank}, {8, "9"}});
        return quira::returns::test::cnab240Closed(lines);
    };
    auto rowsRead = [&](const quira::returns::Cnab240Profile &profile, const QString &bank) {
        quira::returns::test::FakeScreen screen(returnOf(bank));
        DatabaseItemLookup lookup;
        quira::returns::readCnab240(profile, screen, lookup);
        return std::pair<size_t, QStringList>(screen.rows.size(), screen.warnings);
    };
    const auto foreign = rowsRead(quira::returns::profileSantander(), "033");
    EXPECT_EQ(foreign.first, 0u);
    ASSERT_EQ(foreign.second.size(), 1);
    EXPECT_TRUE(foreign.second.first().startsWith("Nenhum item do arquivo"));
    EXPECT_EQ(rowsRead(quira::returns::profileBradescoCnab240(), "237").first, 0u);

    db.exec("update QUIRA_FIN.PAGAMENTO_ELETRONICO set NOME_ARQUIVO = 'PG1612B1.REM' where SEQUENCIAL_PAGAMENTO = 4501");
    EXPECT_EQ(rowsRead(quira::returns::profileSantander(), "033").first, 0u);
    const auto own = rowsRead(quira::returns::profileBradescoCnab240(), "237");
    EXPECT_EQ(own.first, 2u);
    EXPECT_TRUE(own.second.isEmpty()) << own.second.join('\n').toStdString();
}

// A transfer answers with the company's own account it credits, read ahead or alone;
// one already confirmed, or of a batch never written for the bank, is not found.
TEST(ItemLookup, TransfersAnswerWithTheAccountTheyCredit)
{
    QStringList rows = sentBatch(1, 341, "PG1612A1.REM") + sentBatch(2, 341, "");
    rows << "insert into QUIRA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA) values (950, 1, '0350')"
         << "insert into QUIRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_AGENCIA, NUMERO_CONTA) "
            "values (950, 950, '12345')"
         << "insert into QUIRA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA (SEQUENCIAL_ITEM_TRANSFERENCIA, ID_ITEM_PAGAMENTO_TRANSF, "
            "SEQUENCIAL_PAGAMENTO, SEQUENCIAL_CONTA_DESTINO, RETORNO) values "
            "(1, 12, 1, 950, null), (2, 13, 1, 950, 'O'), (3, 14, 2, 950, null)";
    quira::test::DbFixture db(rows);
    auto transfer = [](DatabaseItemLookup &lookup, double number) {
        const std::optional<FoundItem> item = lookup.transferItem(number);
        return item ? QStringLiteral("%1 %2/%3/%4").arg(item->numeroTitulo).arg(item->destination.bank,
                                                                                item->destination.agency,
                                                                                item->destination.account)
                    : QStringLiteral("nenhuma");
    };
    for (const bool readAhead : {false, true}) {
        SCOPED_TRACE(readAhead ? "lidas antes" : "uma a uma");
        DatabaseItemLookup lookup;
        lookup.forBank(341);
        if (readAhead)
            lookup.expectTransferItems({12, 13, 14, 15});
        EXPECT_EQ(transfer(lookup, 12), "12 1/0350/12345");
        EXPECT_EQ(transfer(lookup, 13), "nenhuma");  // confirmed
        EXPECT_EQ(transfer(lookup, 14), "nenhuma");  // its batch was never written
        EXPECT_EQ(transfer(lookup, 15), "nenhuma");
    }
}

// An item an earlier return confirmed is found when the reader asks for confirmed items,
// with the bank's reference processing kept beside RETORNO "O" and the day its batch was
// paid, read ahead or alone; a later Santander file that returns its TED shows it as
// returned, never as an item not found.
TEST(ItemLookup, ConfirmedItemsAreFoundWithTheReferenceThatConfirmedThem)
{
    QStringList rows = sentBatch(1, 33, "PG1712S1.REM");
    rows << "update QUIRA_FIN.PAGAMENTO_ELETRONICO set DATA_PAGAMENTO = TO_DATE('17/12/2012', 'DD/MM/YYYY') where SEQUENCIAL_PAGAMENTO = 1"
         << "insert into QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO, "
            "SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE, RETORNO) values (12, 1, 120, 1200, null), "
            "(13, 1, 130, 1300, null)"
         << "insert into QUIRA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA (SEQUENCIAL_ITEM_TRANSFERENCIA, SEQUENCIAL_PAGAMENTO, "
            "ID_ITEM_PAGAMENTO_TRANSF, RETORNO) values (1, 1, 40, null)";
    quira::test::DbFixture db(rows);
    // As processing records the answer that confirmed them.
    db.exec("update QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO set RETORNO = 'O', REFERENCIA_BANCO = 'REF01' "
            "where SEQUENCIAL_ITEM_PAGAMENTO = 12");
    db.exec("update QUIRA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA set RETORNO = 'O', REFERENCIA_BANCO = 'REF40' "
            "where ID_ITEM_PAGAMENTO_TRANSF = 40");
    const auto described = [](const std::optional<FoundItem> &item) {
        return item ? QString("%1 %2 %3 %4")
                          .arg(item->numeroTitulo)
                          .arg(item->confirmed ? "confirmado" : "aberto", item->referenciaBanco,
                               item->paidOn.toString("dd/MM/yyyy"))
                    : QString("nenhum");
    };
    for (const bool readAhead : {false, true}) {
        SCOPED_TRACE(readAhead ? "lidos antes" : "um a um");
        DatabaseItemLookup lookup;
        lookup.forBank(33);
        lookup.findConfirmed(true);
        if (readAhead) {
            lookup.expectElectronicItems({12, 13});
            lookup.expectTransferItems({40});
        }
        EXPECT_EQ(described(lookup.electronicItem(12)), "120 confirmado REF01 17/12/2012");
        EXPECT_EQ(described(lookup.electronicItem(13)), "130 aberto  17/12/2012");
        EXPECT_EQ(described(lookup.transferItem(40)), "40 confirmado REF40 17/12/2012");
        // A reader that does not ask for them finds them not, as before.
        DatabaseItemLookup unconfirmed;
        unconfirmed.forBank(33);
        if (readAhead)
            unconfirmed.expectElectronicItems({12, 13});
        EXPECT_EQ(described(unconfirmed.electronicItem(12)), "nenhum");
        EXPECT_EQ(described(unconfirmed.transferItem(40)), "nenhum");
    }

    using quira::returns::test::record;
    quira::returns::test::FakeScreen screen(quira::returns::test::cnab240Closed(
        {record(240, {{1, "033"}, {8, "0"}, {143, "2"}}), record(240, {{1, "033"}, {8, "1"}, {12, "41"}}),
         record(240, {{1, "033"}, {8, "3"}, {14, "A"}, {21, "341"}, {44, "FORNECEDOR"}, {74, "12"}, {94, "17122012"},
                      {120, "000000001157004"}, {135, "REF01"}, {155, "00000000"}, {163, "000000001157004"},
                      {231, "ZAZ7"}}),
         record(240, {{1, "033"}, {8, "5"}}), record(240, {{1, "033"}, {8, "9"}})}));
    DatabaseItemLookup lookup;
    quira::returns::readCnab240(quira::returns::profileSantander(), screen, lookup);
    ASSERT_EQ(screen.rows.size(), 1u);
    EXPECT_EQ(screen.value(0, quira::returns::Column::SITUACAO), "DEVOLVIDO");
    EXPECT_EQ(screen.value(0, quira::returns::Column::NUMERO_TITULO), "120");
    EXPECT_TRUE(screen.processaEnabled);
    ASSERT_EQ(screen.warnings.size(), 1);
    EXPECT_TRUE(screen.warnings.first().contains("o item 12 do título 120 (linha 3), já baixado como pago em 17/12/2012"))
        << screen.warnings.first().toStdString();
}

// What Santander says of an item across the answers of one file and of later files, read
// as its own table means it (its CNAB 240 payment layout, v11): a payment stands whatever
// else the bank says of the item, in whatever order the file holds the answers; a
// transfer it sent back is found even once its payment was processed; a block or a
// scheduling of a second sending of a paid item is named, never taken for the first.
// The records are laid out at the layout's positions: segment A's seu número 74-93,
// nosso número 135-154, real payment date 155-162 and amount 163-177, codes 231-240.

#include "fake_return_screen.h"
#include "src/returns/cnab240_reader.h"

#include "platform/rtl/abort.h"

#include <QMap>
#include <algorithm>
#include <random>
#include <gtest/gtest.h>

namespace santander_answers_test {

using namespace quira::returns;
using namespace quira::returns::test;

namespace {

QString credit(const QString &item, const QString &codes, const QString &nossoNumero = {},
               const QString &paidOn = "16122026")
{
    const bool paid = codes.startsWith("00");
    return record(240, {{1, "033"}, {8, "3"}, {14, "A"}, {21, "341"}, {24, "01234"}, {30, "000000012345"},
                        {44, "FORNECEDOR"}, {74, item}, {94, "16122026"}, {120, "000000001157004"},
                        {135, nossoNumero}, {155, paid ? paidOn : "00000000"}, {163, "000000001157004"},
                        {231, codes}});
}

QStringList santanderFile(const QStringList &details)
{
    QStringList lines{record(240, {{1, "033"}, {8, "0"}, {143, "2"}}),
                      record(240, {{1, "033"}, {8, "1"}, {10, "20"}, {12, "41"}})};
    lines += details;
    lines << record(240, {{1, "033"}, {8, "5"}}) << record(240, {{1, "033"}, {8, "9"}});
    return cnab240Closed(lines);
}

FakeLookup itemsSent(std::initializer_list<qint64> items)
{
    FakeLookup lookup;
    for (const qint64 n : items)
        lookup.electronic.insert(n, FoundItem{n * 10, n * 100});
    return lookup;
}

// Each item's verdict: the row that decides it (the one not answered again) as
// "SITUACAO date AGENDAMENTO"; every row's SITUACAO besides.
struct Verdicts {
    QMap<QString, QString> deciding;
    QMap<QString, QStringList> rows;
};

Verdicts verdictsOf(const FakeScreen &screen)
{
    Verdicts verdicts;
    for (size_t i = 0; i < screen.rows.size(); ++i) {
        const QString item = screen.value(i, Column::NUMERO_PAGAMENTO);
        const QString situacao = screen.value(i, Column::SITUACAO);
        verdicts.rows[item] << situacao;
        if (situacao != "RESPONDIDO DE NOVO")
            verdicts.deciding[item] += situacao + " " + screen.value(i, Column::DATA_PAGAMENTO) + " "
                                       + screen.value(i, Column::AGENDAMENTO);
    }
    return verdicts;
}

} // namespace

// Several answers for one item, as Santander's files give them: the verdicts are the same
// in every order of the records, no row of a paid item reads REJEITADO, and the file is
// processable as a payment confirmation.
TEST(SantanderAnswers, TheVerdictsOfAFileDoNotDependOnTheOrderOfItsRecords)
{
    const QStringList details = {
        credit("12", "00"), credit("12", "AG"),          // paid, then a refused cancellation
        credit("13", "B1"), credit("13", "00"),          // blocked, authorized and paid
        credit("14", "B1"),                              // blocked, waiting
        credit("15", "00"), credit("15", "ZAZ7"),        // paid, then the TED came back
        credit("16", "AJ"),                              // a second check of the remittance
        credit("17", "BD"), credit("17", "01"),          // scheduled, then refused for want of funds
    };
    const QMap<QString, QString> expected = {
        {"12", "OK 2026-12-16 0"},     {"13", "OK 2026-12-16 0"},    {"14", "BLOQUEADO  0"},
        {"15", "DEVOLVIDO  0"},        {"16", "A CONFERIR  0"},      {"17", "<não definido>  1"},
    };
    std::vector<int> order(size_t(details.size()));
    std::iota(order.begin(), order.end(), 0);
    std::mt19937 shuffle(86);
    for (int round = 0; round < 120; ++round) {
        QStringList shuffled;
        for (const int i : order)
            shuffled << details.at(i);
        SCOPED_TRACE(round);
        FakeScreen screen(santanderFile(shuffled));
        FakeLookup lookup = itemsSent({12, 13, 14, 15, 16, 17});
        readCnab240(profileSantander(), screen, lookup);
        const Verdicts verdicts = verdictsOf(screen);
        EXPECT_EQ(verdicts.deciding, expected);
        for (const char *paid : {"12", "13"})
            EXPECT_FALSE(verdicts.rows.value(paid).contains("REJEITADO")) << paid;
        EXPECT_EQ(screen.caption, kCaptionPagamentos);
        EXPECT_TRUE(screen.processaEnabled);
        // Conflicts (12, 17), the transfer sent back (15), the answer to be checked (16).
        EXPECT_EQ(screen.warnings.size(), 3) << screen.warnings.join('\n').toStdString();
        EXPECT_TRUE(screen.warnings.join('\n').contains("Agência ou conta destinatária do crédito inválida"));
        if (round == 0)
            std::reverse(order.begin(), order.end());
        else
            std::shuffle(order.begin(), order.end(), shuffle);
    }
}

// The bank's reference tells a second sending of an item from the first: a block of it
// beside the payment of the first is named with the day of that payment.
TEST(SantanderAnswers, ABlockOfASecondSendingOfAPaidItemIsNamed)
{
    struct Case {
        const char *what;
        QString blockReference;
        QStringList warnings;
    };
    const Case cases[] = {
        {"o mesmo envio, bloqueado e depois pago", "000000000000000REF01", {}},
        {"um segundo envio", "000000000000000REF02",
         {"O arquivo \"%1\" responde a um segundo envio de itens já pagos:\no item 12 (linha 4): o banco recebeu de "
          "novo o pagamento já feito em 16/12/2026: não o autorize"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FakeScreen screen(santanderFile({credit("12", "00", "000000000000000REF01"), credit("12", "B1", c.blockReference)}));
        FakeLookup lookup = itemsSent({12});
        readCnab240(profileSantander(), screen, lookup);
        ASSERT_EQ(screen.rows.size(), 2u);
        EXPECT_EQ(screen.value(0, Column::SITUACAO), "OK");
        EXPECT_EQ(screen.value(0, Column::REFERENCIA_BANCO), "000000000000000REF01");
        EXPECT_EQ(screen.value(1, Column::SITUACAO), "RESPONDIDO DE NOVO");
        EXPECT_EQ(screen.value(1, Column::REFERENCIA_BANCO), c.blockReference);
        QStringList warnings;
        for (const QString &w : c.warnings)
            warnings << w.arg(screen.filePath());
        EXPECT_EQ(screen.warnings, warnings);
        EXPECT_TRUE(screen.processaEnabled);
    }
}

// Items an earlier return confirmed (RETORNO "O", with the reference of the sending
// that confirmed them) answered by a later file: found, never "not found"; the money of
// the first sending coming back is a returned transfer whose title is to be paid again;
// anything else leaves the item confirmed, and a file of nothing else has nothing to
// process.
TEST(SantanderAnswers, ALaterFileAnswersItemsAnEarlierReturnConfirmed)
{
    const QString first = "000000000000000REF01", second = "000000000000000REF02";
    struct Case {
        const char *what;
        QString detail;
        QString situacao;
        bool enabled;
        QString told;  // in a warning or a note
    };
    const Case cases[] = {
        {"o TED do primeiro envio devolvido", credit("12", "ZAZ7", first), "DEVOLVIDO", true,
         "o item 12 do título 120 (linha 3), já baixado como pago em 17/12/2012"},
        {"uma devolução sem referência", credit("12", "ZAZ7"), "DEVOLVIDO", true, "já baixado como pago em 17/12/2012"},
        {"um bloqueio de um segundo envio", credit("12", "B1", second), "JÁ CONFIRMADO", false,
         "o item 12 (linha 3, referência do banco " + second
             + "): o banco recebeu de novo o pagamento já feito em 17/12/2012: não o autorize"},
        {"o pagamento lido de novo", credit("12", "00", first, "17122012"), "JÁ CONFIRMADO", false,
         "já confirmou; eles ficam na grade como \"JÁ CONFIRMADO\""},
        {"uma recusa de um segundo envio", credit("12", "AG", second), "JÁ CONFIRMADO", false, "o item 12 (linha 3)"},
        {"uma devolução de um segundo envio", credit("12", "ZAZ7", second), "JÁ CONFIRMADO", false,
         "o item 12 (linha 3)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FakeScreen screen(santanderFile({c.detail}));
        FakeLookup lookup;
        FoundItem paid{120, 1200};
        paid.confirmed = true;
        paid.referenciaBanco = first;
        paid.paidOn = QDate(2012, 12, 17);
        lookup.electronic.insert(12, paid);
        readCnab240(profileSantander(), screen, lookup);
        ASSERT_EQ(screen.rows.size(), 1u);
        EXPECT_EQ(screen.value(0, Column::SITUACAO), c.situacao);
        EXPECT_EQ(screen.value(0, Column::DATA_PAGAMENTO), "");
        EXPECT_EQ(screen.processaEnabled, c.enabled);
        const QString told = (screen.warnings + screen.notes).join('\n');
        EXPECT_TRUE(told.contains(c.told)) << told.toStdString();
        EXPECT_FALSE(told.contains("não foi encontrado")) << told.toStdString();
    }
    // The reason of the return goes with its row.
    FakeScreen screen(santanderFile({credit("12", "ZAZ7", first)}));
    FakeLookup lookup;
    FoundItem paid{120, 1200};
    paid.confirmed = true;
    lookup.electronic.insert(12, paid);
    readCnab240(profileSantander(), screen, lookup);
    EXPECT_EQ(screen.value(0, Column::AVISO),
              "Transferência devolvida pelo banco (ZA): Agência ou conta destinatária do crédito inválida");
}

// A second check of one remittance (the same header date and number) refuses with "AJ"
// ("Tipo de Movimento Inválido") the items the first scheduled: they are not refused,
// the clerk is told to check them, and the file, a check alone, is not processable.
TEST(SantanderAnswers, ASecondCheckOfOneRemittanceRefusesNothing)
{
    FakeScreen screen(santanderFile({credit("12", "AJ"), credit("13", "AJ")}));
    FakeLookup lookup = itemsSent({12, 13});
    readCnab240(profileSantander(), screen, lookup);
    ASSERT_EQ(screen.rows.size(), 2u);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ(screen.value(i, Column::SITUACAO), "A CONFERIR");
    EXPECT_FALSE(screen.processaEnabled);
    ASSERT_EQ(screen.warnings.size(), 1);
    EXPECT_TRUE(screen.warnings.first().contains("linha 3, o item 12: O banco recusou o tipo de movimento (AJ)"))
        << screen.warnings.first().toStdString();
}

// What Santander also sends beside its returns: the receipt of a transmission (one line
// of 256) and notices printed to a file. Each is told for what it is, never as a return
// to ask the bank for again whole.
TEST(SantanderAnswers, AReceiptOrAPrintedNoticeIsNoReturn)
{
    struct Case {
        const char *what;
        QStringList lines;
        QString told;
    };
    const Case cases[] = {
        {"recibo de transmissão", {record(256, {{1, "033"}, {4, "RECIBO DE TRANSMISSAO"}, {60, "PG161226.REM"}})},
         "é um recibo de transmissão do banco (uma só linha de 256 posições), não um arquivo de retorno"},
        {"aviso impresso",
         {"BANCO SANTANDER (BRASIL) S.A.", "AVISO DE LANCAMENTO - PAGAMENTO A FORNECEDORES", "",
          "FAVORECIDO: FORNECEDOR LTDA        VALOR: 11.570,04", "DATA: 17/12/2012"},
         "não é um arquivo de retorno: nenhuma das suas linhas é um registro de 240 posições"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FakeScreen screen(c.lines);
        FakeLookup lookup = itemsSent({12});
        try {
            readCnab240(profileSantander(), screen, lookup);
            ADD_FAILURE() << "read as a return";
        } catch (const rtl::EAbort &) {
            // The silent end of a refused read.
        }
        EXPECT_TRUE(screen.rows.empty());
        EXPECT_FALSE(screen.processaEnabled);
        ASSERT_EQ(screen.warnings.size(), 1);
        EXPECT_TRUE(screen.warnings.first().contains(c.told)) << screen.warnings.first().toStdString();
        EXPECT_FALSE(screen.warnings.first().contains("arquivo completo"));
    }
}

} // namespace santander_answers_test

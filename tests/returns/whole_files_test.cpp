// Returns damaged as files get damaged on their way from the bank: cut after a line (the
// trailers lost), a line doubled, a line lost, a record cut inside its amount or codes,
// a trailer at odds with its lot. Each is named to the clerk by its line, no item is
// confirmed twice, and the file is not offered for processing. The trailers' counts and
// sums are those of FEBRABAN's CNAB 240 (G049, G056, G057, P007: lot trailer 18-23 and
// 24-41, file trailer 18-23 and 24-29) and of PAG-FOR's trailer (2-7 and 8-24, p. 54).

#include "fake_return_screen.h"
#include "tests/support/test_paths.h"
#include "src/returns/cnab240_reader.h"
#include "src/returns/other_readers.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace whole_files_test {

using namespace quira::returns;
using namespace quira::returns::test;

namespace {

// A FEBRABAN segment A for item `ref`, paid on 16/12/2026, 123,45 asked and paid.
QString paidCredit(const QString &bank, const QString &ref, const QString &codes = "00")
{
    return record(240, {{1, bank}, {8, "3"}, {14, "A"}, {21, "341"}, {24, "01234"}, {30, "000000012345"},
                        {44, "FORNECEDOR"}, {74, ref}, {94, "16122026"}, {120, "000000000012345"},
                        {155, "16122026"}, {163, "000000000012345"}, {231, codes}});
}

// Two lots of two credits each, closed with their counts and their sums of 246,90.
QStringList twoLots(const QString &bank)
{
    const QString lotTrailer = record(240, {{1, bank}, {8, "5"}, {24, "000000000000024690"}});
    return cnab240Closed({record(240, {{1, bank}, {8, "0"}, {143, "2"}, {181, "2"}}),
                          record(240, {{1, bank}, {4, "0001"}, {8, "1"}, {10, "20"}, {12, "01"}}),
                          paidCredit(bank, "12"), paidCredit(bank, "13"), lotTrailer,
                          record(240, {{1, bank}, {4, "0002"}, {8, "1"}, {10, "20"}, {12, "03"}}),
                          paidCredit(bank, "14"), paidCredit(bank, "15"), lotTrailer,
                          record(240, {{1, bank}, {8, "9"}})});
}

struct Damage {
    const char *what;
    std::function<void(QStringList &)> damage;
    QStringList named;  // what the warning names, by line
    QStringList rows;   // NUMERO_PAGAMENTO of the rows left
    bool cut = false;   // records are missing: the clerk is to ask the bank for the whole file
};

std::vector<Damage> cnab240Damages()
{
    return {
        {"inteiro", [](QStringList &) {}, {}, {"12", "13", "14", "15"}},
        {"cortado depois de um detalhe", [](QStringList &f) { f = f.mid(0, 7); },
         {"linha 6: o lote 0002 não tem trailer de lote",
          "linha 7: o arquivo termina sem o trailer do arquivo: foi cortado depois desta linha"},
         {"12", "13", "14"}, true},
        {"cortado num lote sem número", [](QStringList &f) { f = f.mid(0, 7); f[5].replace(3, 4, "    "); },
         {"linha 6: o lote aberto na linha 6 não tem trailer de lote",
          "linha 7: o arquivo termina sem o trailer do arquivo: foi cortado depois desta linha"},
         {"12", "13", "14"}, true},
        {"sem o trailer do arquivo", [](QStringList &f) { f.removeLast(); },
         {"linha 9: o arquivo termina sem o trailer do arquivo: foi cortado depois desta linha"},
         {"12", "13", "14", "15"}, true},
        // Every record there, one of them twice: nothing to ask the bank for again.
        {"linha dobrada", [](QStringList &f) { f.insert(3, f.at(3)); },
         {"linha 5: o item 13 repete a resposta da linha 4 e ficou fora da grade",
          "linha 6: o trailer do lote 0001 conta 4 registros, e o lote tem 5",
          "linha 6: o trailer do lote 0001 soma 246,90, e os itens do lote somam 370,35",
          "linha 11: o trailer do arquivo conta 10 registros, e o arquivo tem 11"},
         {"12", "13", "14", "15"}},
        {"linha perdida", [](QStringList &f) { f.removeAt(6); },
         {"linha 8: o trailer do lote 0002 conta 4 registros, e o lote tem 3",
          "linha 8: o trailer do lote 0002 soma 246,90, e os itens do lote somam 123,45",
          "linha 9: o trailer do arquivo conta 10 registros, e o arquivo tem 9"},
         {"12", "13", "15"}, true},
        // A paid TED cut inside its codes: "0" of "00" would read as a refusal.
        {"registro cortado nos códigos", [](QStringList &f) { f[7] = f[7].left(231); },
         {"linha 8: registro cortado, com 231 das 240 posições do leiaute"}, {"12", "13", "14"}, true},
        {"valor alterado", [](QStringList &f) { f[2].replace(162, 15, "000000000099999"); f[2].replace(119, 15, "000000000099999"); },
         {"linha 5: o trailer do lote 0001 soma 246,90, e os itens do lote somam 1123,44"},
         {"12", "13", "14", "15"}},
        // A count left blank or at zero states nothing; one that is no number is named.
        {"lote sem contagem", [](QStringList &f) { f[4].replace(17, 6, "      "); }, {}, {"12", "13", "14", "15"}},
        {"lote com a contagem zerada", [](QStringList &f) { f[4].replace(17, 6, "000000"); }, {},
         {"12", "13", "14", "15"}},
        {"arquivo com as contagens zeradas", [](QStringList &f) { f[9].replace(17, 12, "000000000000"); }, {},
         {"12", "13", "14", "15"}},
        {"lote com uma contagem que não é número", [](QStringList &f) { f[4].replace(17, 6, "0000X4"); },
         {"linha 5: o trailer do lote 0001 traz uma quantidade de registros que não é um número"},
         {"12", "13", "14", "15"}},
    };
}

QStringList paymentNumbers(const FakeScreen &screen)
{
    QStringList numbers;
    for (size_t i = 0; i < screen.rows.size(); ++i)
        numbers << screen.value(i, Column::NUMERO_PAGAMENTO);
    return numbers;
}

const QString kCut = QStringLiteral("não está inteiro, e o retorno não pode ser processado: peça ao banco o arquivo completo.");
const QString kAtOdds = QStringLiteral("não confere com o que ele mesmo declara, e o retorno não pode ser processado: "
                                       "confira-o com o banco antes de processá-lo.");

// The warning that the file is not whole, its lines after the first; none when whole.
QStringList namedIn(const FakeScreen &screen)
{
    for (const QString &warning : screen.warnings)
        if (warning.contains(kCut) || warning.contains(kAtOdds))
            return warning.split('\n').mid(1);
    return {};
}

// Whether that warning asks the bank for the whole file.
bool asksForTheWholeFile(const FakeScreen &screen)
{
    return std::any_of(screen.warnings.begin(), screen.warnings.end(),
                       [](const QString &warning) { return warning.contains(kCut); });
}

} // namespace

TEST(WholeFiles, EveryCnab240ReaderTellsADamagedFileAndConfirmsNothingTwice)
{
    struct Reader { const Cnab240Profile *profile; const char *bank; };
    const Reader readers[] = {{&profileBrasil(), "001"},     {&profileCnab240(), "104"},
                              {&profileBradescoCnab240(), "237"}, {&profileSantander(), "033"},
                              {&profileItau(), "341"},       {&profileReal(), "356"}, {&profileHsbc(), "399"}};
    for (const Reader &reader : readers) {
        for (const Damage &d : cnab240Damages()) {
            SCOPED_TRACE(std::string(reader.profile->name) + ", " + d.what);
            QStringList file = twoLots(reader.bank);
            d.damage(file);
            FakeScreen screen(file);
            FakeLookup lookup;
            for (qint64 n : {12, 13, 14, 15})
                lookup.electronic.insert(n, FoundItem{n * 10, n * 100});
            readCnab240(*reader.profile, screen, lookup);
            EXPECT_EQ(paymentNumbers(screen), d.rows);
            EXPECT_EQ(namedIn(screen), d.named);
            EXPECT_EQ(asksForTheWholeFile(screen), d.cut);
            EXPECT_EQ(screen.processaEnabled, d.named.isEmpty());
        }
    }
}

// A lot of taxes closes in SISPAG with its principal (24-37) and its total paid (66-79);
// either agrees with the lot.
TEST(WholeFiles, AnItauLotOfTaxesIsSummedAsItsTrailerStatesIt)
{
    // SISPAG annex C, DARF: total 106-119, due 120-127, payment 128-135, seu número 196-215.
    const QString darf = record(240, {{1, "341"}, {8, "3"}, {14, "N"}, {18, "02"}, {106, "00000000012345"},
                                      {120, "10122026"}, {128, "16122026"}, {196, "12"}, {231, "00"}});
    struct Case { QString trailerSums; bool whole; };
    const Case cases[] = {
        {record(240, {{24, "00000000012345"}, {66, "00000000012345"}}).mid(23, 56), true},
        {record(240, {{24, "00000000010000"}, {66, "00000000012345"}}).mid(23, 56), true},  // fines aside
        {record(240, {{24, "00000000010000"}, {66, "00000000010000"}}).mid(23, 56), false},
    };
    for (const Case &c : cases) {
        QString trailer = record(240, {{1, "341"}, {8, "5"}});
        trailer.replace(23, c.trailerSums.size(), c.trailerSums);
        FakeScreen screen(cnab240Closed({record(240, {{1, "341"}, {8, "0"}, {143, "2"}}),
                                         record(240, {{1, "341"}, {8, "1"}, {10, "22"}, {12, "16"}}), darf, trailer,
                                         record(240, {{1, "341"}, {8, "9"}})}));
        FakeLookup lookup;
        lookup.electronic.insert(12, FoundItem{120, 1200});
        readCnab240(profileItau(), screen, lookup);
        EXPECT_EQ(namedIn(screen).isEmpty(), c.whole) << namedIn(screen).join('\n').toStdString();
    }
}

TEST(WholeFiles, APagforReturnIsClosedByItsTrailer)
{
    auto detail = [](const QString &ref) {
        return record(500, {{1, "1"}, {18, "FORNECEDOR"}, {120, "D" + ref}, {166, "20261210"}, {195, "0000012345"},
                            {205, "000000000012345"}, {264, "01"}, {266, "20261216"}, {279, "BW"}});
    };
    auto file = [&](const QString &kind) {
        return pagforClosed({record(500, {{1, "0"}, {68, kind}, {106, "1"}}), detail("12"), detail("13"),
                             detail("14"), record(500, {{1, "9"}})});
    };
    struct Case {
        const char *what;
        QString kind;
        std::function<void(QStringList &)> damage;
        QStringList named;
        QStringList rows;
        bool cut = false;
    };
    const Case cases[] = {
        {"inteiro", "2", [](QStringList &) {}, {}, {"12", "13", "14"}},
        // The last detail is read, not taken for the trailer.
        {"cortado", "2", [](QStringList &f) { f.removeLast(); },
         {"linha 4: o arquivo termina sem o trailer: foi cortado depois desta linha"}, {"12", "13", "14"}, true},
        {"linha dobrada", "2", [](QStringList &f) { f.insert(2, f.at(2)); },
         {"linha 4: o item 13 repete a resposta da linha 3 e ficou fora da grade",
          "linha 6: o trailer conta 000005 registros, e o arquivo tem 6",
          "linha 6: o trailer soma 370,35, e os pagamentos do arquivo somam 493,80"},
         {"12", "13", "14"}},
        {"linha perdida", "2", [](QStringList &f) { f.removeAt(2); },
         {"linha 4: o trailer conta 000005 registros, e o arquivo tem 4",
          "linha 4: o trailer soma 370,35, e os pagamentos do arquivo somam 246,90"},
         {"12", "14"}, true},
        // Figures left blank or at zero state nothing.
        {"trailer sem contagem nem soma", "2", [](QStringList &f) { f.last().replace(1, 23, QString(23, ' ')); }, {},
         {"12", "13", "14"}},
        {"trailer zerado", "2", [](QStringList &f) { f.last().replace(1, 23, QString(23, '0')); }, {},
         {"12", "13", "14"}},
        // A scheduling confirmation's trailer carries the remittance's own figures.
        {"agendamento com a contagem da remessa", "1", [](QStringList &f) { f.removeAt(2); }, {}, {"12", "14"}},
        {"agendamento cortado", "1", [](QStringList &f) { f.removeLast(); },
         {"linha 4: o arquivo termina sem o trailer: foi cortado depois desta linha"}, {"12", "13", "14"}, true},
        {"registro cortado", "2", [](QStringList &f) { f[3] = f[3].left(280); },
         {"linha 4: registro cortado, com 280 das 500 posições do leiaute"}, {"12", "13"}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QStringList lines = file(c.kind);
        c.damage(lines);
        FakeScreen screen(lines);
        FakeLookup lookup;
        for (qint64 n : {12, 13, 14})
            lookup.electronic.insert(n, FoundItem{0, n * 100});
        readPagfor500(screen, lookup);
        EXPECT_EQ(paymentNumbers(screen), c.rows);
        EXPECT_EQ(namedIn(screen), c.named);
        EXPECT_EQ(asksForTheWholeFile(screen), c.cut);
        if (!c.named.isEmpty()) {
            EXPECT_FALSE(screen.processaEnabled);
        }
    }
}

// Safra and Unibanco state no counts the readers know; a file that ends in a detail was
// cut all the same, and an item answered twice is confirmed once.
TEST(WholeFiles, SafraAndUnibancoTellACutFileAndADoubledItem)
{
    const QString safraDetail = record(400, {{1, "1"}, {38, "D"}, {39, QString("12").rightJustified(24, '0')},
                                             {108, "L"}, {109, "00"}, {218, "0000000010000"}, {385, "161226"}});
    const QString unibancoDetail = record(500, {{1, "2"}, {44, "0409"}, {65, "0"}, {66, "0000000010000"}, {79, "12"},
                                                {253, "101226"}, {351, "161226"}, {376, "52"}});
    struct Case {
        const char *what;
        QStringList lines;
        std::function<void(FakeScreen &, FakeLookup &)> read;
        QStringList named;
        size_t rows;
        bool cut = false;
    };
    const auto safra = [](FakeScreen &s, FakeLookup &l) { readSafra(s, l); };
    const auto unibanco = [](FakeScreen &s, FakeLookup &l) { readUnibanco(s, l, QDate(2026, 12, 15)); };
    const Case cases[] = {
        {"Safra inteiro", {record(400, {{1, "02RETORNO"}}), safraDetail, record(400, {{1, "9"}})}, safra, {}, 1},
        {"Safra cortado", {record(400, {{1, "02RETORNO"}}), safraDetail}, safra,
         {"linha 2: o arquivo termina sem o trailer: foi cortado depois desta linha"}, 1, true},
        {"Safra dobrado", {record(400, {{1, "02RETORNO"}}), safraDetail, safraDetail, record(400, {{1, "9"}})}, safra,
         {"linha 3: o item 12 repete a resposta da linha 2 e ficou fora da grade"}, 1},
        {"Unibanco inteiro", {record(500, {{1, "0"}}), unibancoDetail, record(500, {{1, "9"}})}, unibanco, {}, 1},
        {"Unibanco cortado", {record(500, {{1, "0"}}), unibancoDetail}, unibanco,
         {"linha 2: o arquivo termina sem o trailer: foi cortado depois desta linha"}, 1, true},
        {"Unibanco cortado depois do header", {record(500, {{1, "0"}})}, unibanco,
         {"linha 1: o arquivo termina sem o trailer: foi cortado depois desta linha"}, 0, true},
        {"Unibanco dobrado", {record(500, {{1, "0"}}), unibancoDetail, unibancoDetail, record(500, {{1, "9"}})},
         unibanco, {"linha 3: o item 12 repete a resposta da linha 2 e ficou fora da grade"}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FakeScreen screen(c.lines);
        FakeLookup lookup;
        lookup.electronic.insert(12, FoundItem{120, 1200});
        c.read(screen, lookup);
        EXPECT_EQ(screen.rows.size(), c.rows);
        EXPECT_EQ(namedIn(screen), c.named);
        EXPECT_EQ(asksForTheWholeFile(screen), c.cut);
        EXPECT_EQ(screen.processaEnabled, c.named.isEmpty());
    }
}

// A bank that answers one item twice, a payment and a refusal (a refused cancellation,
// an account found wrong): every answer is in the grid in the file's order, the payment
// decides the item in either order, and the refusal keeps its codes and reads "RESPONDIDO
// DE NOVO". The clerk is warned with both lines and what each says; the file is whole,
// and processable.
TEST(WholeFiles, APaymentStandsWhateverElseTheFileSaysOfItsItem)
{
    struct Reader { const Cnab240Profile *profile; const char *bank; };
    const Reader readers[] = {{&profileBrasil(), "001"},     {&profileCnab240(), "104"},
                              {&profileBradescoCnab240(), "237"}, {&profileSantander(), "033"},
                              {&profileItau(), "341"},       {&profileReal(), "356"}, {&profileHsbc(), "399"}};
    struct Case {
        const char *first, *later;
        size_t paidRow, otherRow;
    };
    const Case cases[] = {{"AG", "00", 2, 0}, {"00", "AG", 0, 2}};
    for (const Reader &reader : readers) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(reader.profile->name) + ", " + c.first + " e depois " + c.later);
            const QString bank = reader.bank;
            FakeScreen screen(cnab240Closed({record(240, {{1, bank}, {8, "0"}, {143, "2"}, {181, "2"}}),
                                             record(240, {{1, bank}, {4, "0001"}, {8, "1"}, {10, "20"}, {12, "01"}}),
                                             paidCredit(bank, "12", c.first), paidCredit(bank, "13"),
                                             paidCredit(bank, "12", c.later), record(240, {{1, bank}, {8, "5"}}),
                                             record(240, {{1, bank}, {8, "9"}})}));
            FakeLookup lookup;
            for (qint64 n : {12, 13})
                lookup.electronic.insert(n, FoundItem{n * 10, n * 100});
            readCnab240(*reader.profile, screen, lookup);
            EXPECT_EQ(paymentNumbers(screen), QStringList({"12", "13", "12"}));
            ASSERT_EQ(screen.rows.size(), 3u);
            EXPECT_EQ(screen.value(c.paidRow, Column::SITUACAO), "OK");
            EXPECT_EQ(screen.value(c.paidRow, Column::DATA_PAGAMENTO), QDate(2026, 12, 16).toString(Qt::ISODate));
            EXPECT_EQ(screen.value(c.otherRow, Column::IR1), "AG");
            EXPECT_EQ(screen.value(c.otherRow, Column::SITUACAO), "RESPONDIDO DE NOVO");
            EXPECT_EQ(screen.value(c.otherRow, Column::DATA_PAGAMENTO), "");
            EXPECT_EQ(screen.value(1, Column::SITUACAO), "OK");
            const QString both = c.paidRow == 0
                ? "o item 12: a linha 3 diz paga em 16/12/2026 (00), a linha 5 diz recusada (AG): vale a linha 3"
                : "o item 12: a linha 3 diz recusada (AG), a linha 5 diz paga em 16/12/2026 (00): vale a linha 5";
            EXPECT_EQ(screen.warnings,
                      QStringList{QString("O banco diz coisas diferentes de itens do arquivo \"%1\". Um item que o "
                                          "banco pagou continua pago, e confira os outros antes de processar o "
                                          "retorno:\n%2")
                                      .arg(screen.filePath(), both)});
            // The deciding row carries the warning, for the confirmation before processing.
            EXPECT_EQ(screen.value(c.paidRow, Column::AVISO), both);
            EXPECT_TRUE(screen.processaEnabled);
        }
    }
}

// In a file of schedulings or a consistency check, a refusal makes the file processable
// only while no other answer of its item, one that keeps it from a new payment, stands in
// its place: in either order, the scheduling holds the item and the clerk is warned.
TEST(WholeFiles, ARefusalAnsweredAgainNoLongerCallsForProcessing)
{
    const auto cnab240 = [](const Cnab240Profile &profile, const QString &bank, const QString &kind) {
        return [&profile, bank, kind](const QString &first, const QString &later, FakeScreen &screen) {
            screen.setLines(cnab240Closed({record(240, {{1, bank}, {8, "0"}, {143, "2"}, {181, kind}}),
                                           record(240, {{1, bank}, {4, "0001"}, {8, "1"}, {10, "20"}, {12, "01"}}),
                                           paidCredit(bank, "12", first), paidCredit(bank, "12", later),
                                           record(240, {{1, bank}, {8, "5"}}), record(240, {{1, bank}, {8, "9"}})}));
            FakeLookup lookup;
            lookup.electronic.insert(12, FoundItem{120, 1200});
            readCnab240(profile, screen, lookup);
        };
    };
    const auto pagfor = [](const QString &first, const QString &later, FakeScreen &screen) {
        auto detail = [](const QString &codes) {
            return record(500, {{1, "1"}, {18, "FORNECEDOR"}, {120, "D12"}, {166, "20261210"}, {195, "0000012345"},
                                {205, "000000000012345"}, {264, "01"}, {266, "00000000"}, {279, codes}});
        };
        screen.setLines(pagforClosed({record(500, {{1, "0"}, {68, "1"}, {106, "1"}}), detail(first), detail(later),
                                      record(500, {{1, "9"}})}));
        FakeLookup lookup;
        lookup.electronic.insert(12, FoundItem{0, 1200});
        readPagfor500(screen, lookup);
    };
    struct Case {
        const char *what;
        std::function<void(const QString &, const QString &, FakeScreen &)> read;
        QString refusal, scheduling;
    };
    const Case cases[] = {
        {"Itaú", cnab240(profileItau(), "341", "2"), "RJ", "BD"},
        {"HSBC, consistência", cnab240(profileHsbc(), "399", "1"), "AG", "BD"},
        {"PAG-FOR, agendamento", pagfor, "AB", "BD"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FakeScreen refusedThenScheduled;
        c.read(c.refusal, c.scheduling, refusedThenScheduled);
        ASSERT_EQ(refusedThenScheduled.rows.size(), 2u);
        EXPECT_EQ(refusedThenScheduled.value(0, Column::SITUACAO), "RESPONDIDO DE NOVO");
        EXPECT_EQ(refusedThenScheduled.value(1, Column::AGENDAMENTO), "1");
        EXPECT_FALSE(refusedThenScheduled.processaEnabled);
        EXPECT_EQ(refusedThenScheduled.warnings.size(), 1);
        FakeScreen scheduledThenRefused;
        c.read(c.scheduling, c.refusal, scheduledThenRefused);
        ASSERT_EQ(scheduledThenRefused.rows.size(), 2u);
        EXPECT_EQ(scheduledThenRefused.value(0, Column::AGENDAMENTO), "1");
        EXPECT_EQ(scheduledThenRefused.value(1, Column::SITUACAO), "RESPONDIDO DE NOVO");
        EXPECT_FALSE(scheduledThenRefused.processaEnabled);
        EXPECT_EQ(scheduledThenRefused.warnings.size(), 1);
    }
}

// The readers of the banks' own layouts read every answer as the CNAB 240 ones do: the
// payment decides, the refusal is answered again, and the clerk is warned.
TEST(WholeFiles, SafraUnibancoAndPagforKeepAPaymentOverARefusal)
{
    const auto safraDetail = [](const QString &r) {
        return record(400, {{1, "1"}, {38, "D"}, {39, QString("12").rightJustified(24, '0')}, {108, "L"}, {109, r},
                            {218, "0000000010000"}, {385, "161226"}});
    };
    const auto unibancoDetail = [](const QString &code) {
        return record(500, {{1, "2"}, {44, "0409"}, {65, "0"}, {66, "0000000010000"}, {79, "12"}, {253, "101226"},
                            {351, "161226"}, {376, "52"}, {384, code}});
    };
    const auto pagforDetail = [](const QString &codes) {
        return record(500, {{1, "1"}, {18, "FORNECEDOR"}, {120, "D12"}, {166, "20261210"}, {195, "0000012345"},
                            {205, "000000000012345"}, {264, "01"}, {266, "20261216"}, {279, codes}});
    };
    struct Case {
        const char *what;
        QStringList lines;
        std::function<void(FakeScreen &, FakeLookup &)> read;
    };
    const Case cases[] = {
        {"Safra", {record(400, {{1, "02RETORNO"}}), safraDetail("12"), safraDetail("00"), record(400, {{1, "9"}})},
         [](FakeScreen &s, FakeLookup &l) { readSafra(s, l); }},
        {"Unibanco", {record(500, {{1, "0"}}), unibancoDetail("AB"), unibancoDetail("  "), record(500, {{1, "9"}})},
         [](FakeScreen &s, FakeLookup &l) { readUnibanco(s, l, QDate(2026, 12, 15)); }},
        {"PAG-FOR",
         pagforClosed({record(500, {{1, "0"}, {68, "2"}, {106, "1"}}), pagforDetail("AB"), pagforDetail("BW"),
                       record(500, {{1, "9"}})}),
         [](FakeScreen &s, FakeLookup &l) { readPagfor500(s, l); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FakeScreen screen(c.lines);
        FakeLookup lookup;
        lookup.electronic.insert(12, FoundItem{120, 1200});
        c.read(screen, lookup);
        ASSERT_EQ(screen.rows.size(), 2u);
        EXPECT_EQ(screen.value(0, Column::SITUACAO), "RESPONDIDO DE NOVO");
        EXPECT_EQ(screen.value(1, Column::SITUACAO), "OK");
        EXPECT_EQ(screen.warnings.size(), 1) << screen.warnings.join('\n').toStdString();
        EXPECT_TRUE(screen.notes.isEmpty());
        EXPECT_TRUE(screen.processaEnabled);
    }
}

// An item an earlier return confirmed, answered by a later file of the banks' own
// layouts: found and shown as already confirmed, never "not found", and a file of
// nothing else has nothing to process.
TEST(WholeFiles, SafraUnibancoAndPagforShowAnItemConfirmedBeforeAsSuch)
{
    const QString safraDetail = record(400, {{1, "1"}, {38, "D"}, {39, QString("12").rightJustified(24, '0')},
                                             {108, "L"}, {109, "00"}, {218, "0000000010000"}, {385, "161226"}});
    const QString unibancoDetail = record(500, {{1, "2"}, {44, "0409"}, {65, "0"}, {66, "0000000010000"}, {79, "12"},
                                                {253, "101226"}, {351, "161226"}, {376, "52"}, {384, "  "}});
    const QString pagforDetail = record(500, {{1, "1"}, {18, "FORNECEDOR"}, {120, "D12"}, {166, "20261210"},
                                              {195, "0000012345"}, {205, "000000000012345"}, {264, "01"},
                                              {266, "20261216"}, {279, "BW"}});
    struct Case {
        const char *what;
        QStringList lines;
        std::function<void(FakeScreen &, FakeLookup &)> read;
    };
    const Case cases[] = {
        {"Safra", {record(400, {{1, "02RETORNO"}}), safraDetail, record(400, {{1, "9"}})},
         [](FakeScreen &s, FakeLookup &l) { readSafra(s, l); }},
        {"Unibanco", {record(500, {{1, "0"}}), unibancoDetail, record(500, {{1, "9"}})},
         [](FakeScreen &s, FakeLookup &l) { readUnibanco(s, l, QDate(2026, 12, 15)); }},
        {"PAG-FOR", pagforClosed({record(500, {{1, "0"}, {68, "2"}, {106, "1"}}), pagforDetail, record(500, {{1, "9"}})}),
         [](FakeScreen &s, FakeLookup &l) { readPagfor500(s, l); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FakeScreen screen(c.lines);
        FakeLookup lookup;
        FoundItem confirmed{120, 1200};
        confirmed.confirmed = true;
        confirmed.paidOn = QDate(2026, 12, 16);
        lookup.electronic.insert(12, confirmed);
        c.read(screen, lookup);
        ASSERT_EQ(screen.rows.size(), 1u);
        EXPECT_EQ(screen.value(0, Column::SITUACAO), "JÁ CONFIRMADO");
        EXPECT_EQ(screen.value(0, Column::DATA_PAGAMENTO), "");
        EXPECT_FALSE(screen.processaEnabled);
        EXPECT_TRUE(screen.warnings.isEmpty()) << screen.warnings.join('\n').toStdString();
        ASSERT_EQ(screen.notes.size(), 1);
        EXPECT_TRUE(screen.notes.first().contains("responde de novo por itens que um retorno anterior já confirmou"))
            << screen.notes.first().toStdString();
    }
}

// Banco do Brasil leaves its authentication segments Z out of its trailers' counts of
// records (FEBRABAN's G056 and G057 count them): its file is whole counted either way,
// and a record lost is still told. Another bank's count is FEBRABAN's.
TEST(WholeFiles, BancoDoBrasilCountsItsRecordsWithoutTheAuthenticationSegments)
{
    const auto file = [](const QString &bank, bool zCounted, const std::function<void(QStringList &)> &damage) {
        const QString z = record(240, {{1, bank}, {8, "3"}, {14, "Z"}, {15, "AUTENTICACAO"}, {79, "PROTOCOLO"}});
        const QString b = record(240, {{1, bank}, {8, "3"}, {14, "B"}, {18, "2"}, {19, "11444777000161"}});
        QStringList lines{record(240, {{1, bank}, {8, "0"}, {143, "2"}}),
                          record(240, {{1, bank}, {4, "0001"}, {8, "1"}, {10, "20"}, {12, "01"}}),
                          paidCredit(bank, "12"), b, z, paidCredit(bank, "13"), b, z,
                          record(240, {{1, bank}, {4, "0001"}, {8, "5"}}), record(240, {{1, bank}, {8, "9"}})};
        // The counts as the bank states them: of the whole file, before what was lost.
        const int zs = zCounted ? 0 : 2;
        lines[8].replace(17, 6, QString::number(8 - zs).rightJustified(6, u'0'));
        lines[9].replace(17, 12, "000001" + QString::number(10 - zs).rightJustified(6, u'0'));
        damage(lines);
        return lines;
    };
    const auto whole = [](QStringList &) {};
    const auto creditLost = [](QStringList &f) { f.removeAt(5); };
    struct Case {
        const char *what;
        const Cnab240Profile *profile;
        QString bank;
        bool zCounted;
        std::function<void(QStringList &)> damage;
        QStringList named;
    };
    const Case cases[] = {
        {"Brasil sem os Z", &profileBrasil(), "001", false, whole, {}},
        {"Brasil com os Z", &profileBrasil(), "001", true, whole, {}},
        {"genérico, arquivo do Brasil sem os Z", &profileCnab240(), "001", false, whole, {}},
        {"Brasil sem os Z, um crédito perdido", &profileBrasil(), "001", false, creditLost,
         {"linha 8: o trailer do lote 0001 conta 6 registros, e o lote tem 7, 5 sem os segmentos Z",
          "linha 9: o trailer do arquivo conta 8 registros, e o arquivo tem 9, 7 sem os segmentos Z"}},
        {"Santander sem os Z", &profileSantander(), "033", false, whole,
         {"linha 9: o trailer do lote 0001 conta 6 registros, e o lote tem 8",
          "linha 10: o trailer do arquivo conta 8 registros, e o arquivo tem 10"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FakeScreen screen(file(c.bank, c.zCounted, c.damage));
        FakeLookup lookup;
        for (qint64 n : {12, 13})
            lookup.electronic.insert(n, FoundItem{n * 10, n * 100});
        readCnab240(*c.profile, screen, lookup);
        EXPECT_EQ(namedIn(screen), c.named);
        EXPECT_EQ(screen.processaEnabled, c.named.isEmpty());
    }
}

// Two answers of the banks as their layouts write them: Santander answering item 3303
// first with the debit not made for want of funds (01) and further down with its payment
// (00), and
// Banco do Brasil authenticating each payment in a segment Z that its trailers do not
// count. Both are whole, and every item ends paid.
TEST(WholeFiles, BanksAnswersAsTheLayoutsWriteThemAreReadWhole)
{
    struct Case {
        const char16_t *fixture;
        const Cnab240Profile *profile;
        QList<qint64> items;
        QStringList rows;        // NUMERO_PAGAMENTO
        QStringList situations;  // SITUACAO
        int warnings;
    };
    // Santander refuses 3303 for want of funds ("01"), then pays it.
    const Case cases[] = {
        {u"returns/retorno_033_cnab240_duas_respostas.ret", &profileSantander(), {3301, 3303},
         {"3301", "3303", "3303"}, {"OK", "RESPONDIDO DE NOVO", "OK"}, 1},
        {u"returns/retorno_001_cnab240_sem_z.ret", &profileBrasil(), {1501, 1503}, {"1501", "1503"}, {"OK", "OK"}, 0},
        {u"returns/retorno_033_cnab240_pagos.ret", &profileSantander(), {3301, 3303}, {"3301", "3303"}, {"OK", "OK"}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.fixture).toStdString());
        FakeScreen screen;
        screen.setPath(quira::test::fixturePath(c.fixture));
        FakeLookup lookup;
        for (qint64 n : c.items)
            lookup.electronic.insert(n, FoundItem{n, n});
        readCnab240(*c.profile, screen, lookup);
        EXPECT_EQ(paymentNumbers(screen), c.rows);
        QStringList situations;
        for (size_t i = 0; i < screen.rows.size(); ++i)
            situations << screen.value(i, Column::SITUACAO);
        EXPECT_EQ(situations, c.situations);
        EXPECT_EQ(screen.warnings.size(), c.warnings) << screen.warnings.join('\n').toStdString();
        EXPECT_TRUE(screen.notes.isEmpty());
        EXPECT_TRUE(screen.processaEnabled);
        EXPECT_EQ(screen.caption, kCaptionPagamentos);
    }
}

} // namespace whole_files_test

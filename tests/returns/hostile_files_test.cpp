// Files that are no return of the layout, given to every reader: each ends with a word
// for the user, never with a crash or a grid filled without one.

#include "fake_return_screen.h"
#include "platform/rtl/abort.h"
#include "src/common/convert_error.h"
#include "src/returns/cnab240_reader.h"
#include "src/returns/other_readers.h"

#include <functional>
#include <gtest/gtest.h>

using namespace quira::returns;
using namespace quira::returns::test;

namespace {

struct Reader {
    const char *name;
    int recordLength;
    std::function<void(FakeScreen &, FakeLookup &)> read;
};

std::vector<Reader> everyReader()
{
    std::vector<Reader> readers;
    for (Cnab240Bank bank : {Cnab240Bank::Brasil, Cnab240Bank::Cnab240, Cnab240Bank::Bradesco,
                             Cnab240Bank::Santander, Cnab240Bank::Itau, Cnab240Bank::Real, Cnab240Bank::Hsbc}) {
        const Cnab240Profile &profile = cnab240Profile(bank);
        readers.push_back({profile.name, 240, [&profile](FakeScreen &s, FakeLookup &l) { readCnab240(profile, s, l); }});
    }
    readers.push_back({"PAGFOR", 500, [](FakeScreen &s, FakeLookup &l) { readPagfor500(s, l); }});
    readers.push_back({"Unibanco", 500, [](FakeScreen &s, FakeLookup &l) { readUnibanco(s, l, QDate(2026, 12, 15)); }});
    readers.push_back({"Safra", 400, [](FakeScreen &s, FakeLookup &l) { readSafra(s, l); }});
    return readers;
}

// A file of the reader's layout that the bank closed whole around `details`: CNAB 240's
// lot and file trailers with their counts, PAG-FOR's trailer with its count and sum,
// Unibanco's and Safra's trailer record.
QStringList wholeFile(const Reader &reader, const QString &header, const QStringList &details)
{
    const QString name = QString::fromLatin1(reader.name);
    if (reader.recordLength == 240)
        return cnab240Closed(QStringList{header, record(240, {{8, "1"}})} + details
                             + QStringList{record(240, {{8, "5"}}), record(240, {{8, "9"}})});
    const QStringList lines = QStringList{header} + details + QStringList{record(reader.recordLength, {{1, "9"}})};
    return name == "PAGFOR" ? pagforClosed(lines) : lines;
}

// Runs a reader; the errors a reader may end with reach the user as their message.
QStringList messagesOf(const Reader &reader, FakeScreen &screen)
{
    FakeLookup lookup;
    for (qint64 n = 1; n <= 20; ++n)
        lookup.electronic.insert(n, FoundItem{n, n});
    QStringList messages;
    try {
        reader.read(screen, lookup);
    } catch (const rtl::EAbort &) {
    } catch (const quira::common::EConvertError &error) {
        messages << error.Message();
    }
    return screen.warnings + messages;
}

} // namespace

TEST(HostileFiles, EveryReaderSaysWhatIsWrongWithTheFile)
{
    QString binary;
    for (int i = 1; i < 600; ++i)
        binary.append(QChar(char16_t((i * 7) % 32)));
    struct Case {
        const char *what;
        std::function<QStringList(int)> lines;  // by the reader's record length
        QString message;
        bool gridEmpty;
    };
    const Case cases[] = {
        {"vazio", [](int) { return QStringList{}; }, "está vazio.", true},
        {"binário", [&](int) { return QStringList{binary, binary}; }, "caracteres que não são texto.", true},
        // The header states the kind of file where PAG-FOR (68) and HSBC (181) read it.
        {"linhas curtas",
         [](int length) {
             return QStringList{record(length, {{68, "2"}, {181, "2"}}), QString("3").repeated(100), QString(length, '9')};
         },
         "linha 2: registro cortado, com 100 das", false},
        {"linhas longas",
         [](int length) { return QStringList{QString(length + 40, ' '), QString(length + 40, ' '), QString(length + 40, ' ')}; },
         "linha 1 com", false},
    };
    for (const Reader &reader : everyReader()) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(reader.name) + ", " + c.what);
            FakeScreen screen(c.lines(reader.recordLength));
            const QStringList messages = messagesOf(reader, screen);
            const bool longLinesFit = reader.recordLength == 500 && QString(reader.name) == "Unibanco"
                                      && QString(c.what) == "linhas longas";
            if (longLinesFit) {  // Unibanco's records are at least 500 characters long
                // The only word is that the blank records hold no item.
                EXPECT_EQ(screen.warnings.size(), 1);
                for (const QString &warning : screen.warnings)
                    EXPECT_TRUE(warning.contains("não traz nenhum item de pagamento")) << warning.toStdString();
                continue;
            }
            ASSERT_FALSE(messages.isEmpty());
            EXPECT_TRUE(messages.first().contains(c.message)) << messages.first().toStdString();
            EXPECT_TRUE(messages.first().contains(screen.filePath()));
            if (c.gridEmpty) {
                EXPECT_TRUE(screen.rows.empty());
            }
            if (QString(c.what) == "binário") {  // refused: nothing to settle
                EXPECT_FALSE(screen.processaEnabled);
            }
        }
    }
}

TEST(HostileFiles, ABankEndOfFileMarkIsNoFault)
{
    for (const Reader &reader : everyReader()) {
        SCOPED_TRACE(reader.name);
        const QString header = record(reader.recordLength, {{8, "0"}, {68, "2"}, {143, "2"}, {181, "2"}});
        FakeScreen screen(wholeFile(reader, header, {}) << QStringLiteral("\x1A"));
        // A file whole around no detail: the only word is that it holds no item.
        EXPECT_EQ(messagesOf(reader, screen),
                  QStringList{QString("O arquivo de retorno \"%1\" não traz nenhum item de pagamento: confira se é o "
                                      "retorno de pagamentos deste banco.")
                                  .arg(screen.filePath())});
    }
}

// A line is refused for a control character wherever it stands, also past the first
// few hundred characters; a tab and the letters and signs of Windows-1252 are text.
TEST(HostileFiles, AControlCharacterAnywhereInALineRefusesTheFile)
{
    const Reader unibanco = everyReader()[8];
    ASSERT_EQ(QString(unibanco.name), "Unibanco");
    struct Case {
        char16_t character;
        bool refused;
    };
    const Case cases[] = {
        {u'\t', false}, {0x01, true}, {0x1F, true},  {0x7F, true},  {0x80, false}, {0x81, true},
        {0x8D, true},   {0x9D, true}, {0x9F, false}, {0xA0, false}, {0xE7, false}, {u'~', false},
    };
    for (const Case &c : cases) {
        // Lines of 603: three blocks of characters, the last not a whole number of eights.
        for (int position : {1, 8, 9, 255, 256, 257, 512, 600, 601, 603}) {
            SCOPED_TRACE(QString("U+%1 at %2").arg(int(c.character), 4, 16, QChar('0')).arg(position).toStdString());
            QString line(603, ' ');
            line[position - 1] = QChar(c.character);
            FakeScreen screen({QString(603, ' '), line, QString(603, ' ')});
            const QStringList messages = messagesOf(unibanco, screen);
            const bool refused = !messages.isEmpty() && messages.first().endsWith("a linha 2 tem caracteres que não são texto.");
            EXPECT_EQ(refused, c.refused) << messages.join('\n').toStdString();
        }
    }
}

// A remittance given as a return holds our own items, never answered: every reader
// refuses it by its layout's remittance mark, and leaves nothing to settle.
TEST(HostileFiles, EveryReaderRefusesARemittanceGivenAsAReturn)
{
    const auto remittanceHeader = [](const Reader &reader) {
        const QString name = QString::fromLatin1(reader.name);
        if (name == "PAGFOR")
            return record(500, {{1, "0"}, {68, "1"}, {106, "0"}});
        if (name == "Unibanco")
            return record(500, {{1, "01REMESSA08CONTAS A PAGAR"}});
        if (name == "Safra")
            return record(400, {{1, "01REMESSA"}});
        return record(240, {{8, "0"}, {143, "1"}});  // the file header's remittance code
    };
    for (const Reader &reader : everyReader()) {
        SCOPED_TRACE(reader.name);
        FakeScreen screen({remittanceHeader(reader), record(reader.recordLength, {{1, "1"}, {8, "3"}}),
                           record(reader.recordLength, {{1, "9"}, {8, "9"}})});
        EXPECT_EQ(messagesOf(reader, screen),
                  QStringList{"Atenção! Não pode ser processado no Retorno um arquivo de Remessa!"});
        EXPECT_TRUE(screen.rows.empty());
        EXPECT_FALSE(screen.processaEnabled);
    }
}

// A return none of whose items is among the payments sent says so, by every reader.
TEST(HostileFiles, EveryReaderSaysWhenNoItemOfTheFileWasFound)
{
    for (const Reader &reader : everyReader()) {
        SCOPED_TRACE(reader.name);
        const QString name = QString::fromLatin1(reader.name);
        const QString header = name == "PAGFOR"     ? record(500, {{1, "0"}, {68, "2"}})
                               : name == "Unibanco" ? record(500, {{1, "02RETORNO"}})
                               : name == "Safra"    ? record(400, {{1, "02RETORNO"}})
                                                    : record(240, {{8, "0"}, {143, "2"}, {181, "2"}});
        // A detail of the layout whose item is none of ours.
        const QString detail = name == "Unibanco" ? record(500, {{1, "2"}, {65, "0"}, {79, "99"}})
                               : reader.recordLength == 240 ? record(240, {{8, "3"}, {14, "A"}, {74, "99"}})
                                                            : QString(reader.recordLength, ' ');
        FakeScreen screen(wholeFile(reader, header, {detail}));
        const QStringList messages = messagesOf(reader, screen);
        EXPECT_TRUE(screen.rows.empty());
        EXPECT_EQ(messages, QStringList{QString("Nenhum item do arquivo \"%1\" foi encontrado entre os pagamentos "
                                                "enviados: confira se é o retorno deste banco e de uma remessa "
                                                "desta empresa.")
                                            .arg(screen.filePath())});
    }
}

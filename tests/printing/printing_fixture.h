#pragma once
// The host's demo database and the module's connection on the same engine, as DBSync
// leaves them, with the printers' port sent to a folder of the test.

#include "tests/support/db_fixture.h"

#include <QTemporaryDir>

namespace quira::printing::test {

struct DemoDatabase {
    DemoDatabase();
    ~DemoDatabase();
    quira::test::DbFixture host{quira::test::DbFixtureOptions{true, QStringLiteral("Host_Base"), {}}};
    db::TDatabase module{QStringLiteral("Data_Base")};
    QVariant value(const QString &sql) { return host.value(sql); }
};

// A write the database refuses, for a test of what a run does when one of its writes
// fails: each update of `table` whose row meets `condition` (on NEW and OLD) is refused
// with `message`, on whichever engine the fixture is, until allowUpdates.
void refuseUpdates(quira::test::DbFixture &db, const QString &table, const QString &condition, const QString &message);
void allowUpdates(quira::test::DbFixture &db, const QString &table);

} // namespace quira::printing::test

#include "platform/textprinter/recording_output.h"
#include "platform/textprinter/setup_dialog.h"
#include "platform/textprinter/text_printer.h"

#include <deque>

namespace quira::printing::test {

// Answers the printer's set-up dialogs from a script (an empty script confirms) and counts
// them.
class SetupAnswers {
public:
    explicit SetupAnswers(std::deque<bool> answers = {});
    ~SetupAnswers();
    int asked = 0;

private:
    std::deque<bool> m_answers;
};

// A printer configured as the host's print dialog configures RDprint (LPT1, ESC/P,
// Transliterate, 24 by 82, 6 lpi, 12 cpi), recording what it is given.
struct RecordingPrinter {
    RecordingPrinter();
    std::shared_ptr<textprinter::RecordingOutput> recording = std::make_shared<textprinter::RecordingOutput>();
    textprinter::TTextPrinter RDprint{recording};
};

// An item as a table row: line, column, text, styles.
struct Item {
    int line;
    int column;
    QString text;
    textprinter::TEstilos styles = 0;
    bool operator==(const Item &) const = default;
};
std::vector<Item> itemsOf(const textprinter::TextPage &page);
void PrintTo(const Item &item, std::ostream *os);

} // namespace quira::printing::test

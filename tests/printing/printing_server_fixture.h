#pragma once
// Stations printing on one database server: each a quira-host of its own (its own server
// connection), its printer port LPT1 a folder of its own, and the test reading the
// server's database and the folders to see what was printed and what was recorded.

#include "tests/printing/side_by_side.h"
#include "tests/support/host_program.h"
#include "tests/support/test_server.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace printing_server_test {

// Teldravo's duplicatas go to the port one by one; Quenhardel's in one file, handed whole.
enum class Forms { Cheques, Boletos, Duplicatas, Quenhardel };
inline bool duplicatas(Forms forms) { return forms == Forms::Duplicatas || forms == Forms::Quenhardel; }

// What each kind of run prints, and how the test sees it.
struct Kind {
    Forms forms;
    const char *name;
    QStringList marks;  // what the database holds of the forms once printed (marks())
    const char *told;   // what a run that printed them all says
};
const Kind &kindOf(Forms forms);
std::string kindName(const ::testing::TestParamInfo<Forms> &info);

class PrintingOnServer : public ::testing::TestWithParam<Forms> {
protected:
    void SetUp() override;

    // Station `i`'s settings and its printer port's folder.
    QString settings(int i);
    QString port(int i) const;
    // The verb station `i` runs; its boletos are numbered from 1500 + 100 (i mod 100).
    QStringList verb(Forms forms, int i) const;
    std::unique_ptr<QProcess> start(const quira::test::ServerDatabase &db, Forms forms, int i,
                                    const QStringList &environment = {});
    std::unique_ptr<QProcess> start(const quira::test::ServerDatabase &db, const QStringList &verb, int i,
                                    const QStringList &environment = {});
    // How many commits a whole run of the kind sends on a database of its own (0 when it
    // fails), counted by the statement preload.
    int commitsOfAWholeRun(Forms forms);

    // The rows of a select on the server, each row's first column, joined by blanks.
    static QString value(const quira::test::ServerDatabase &db, const QString &sql);
    // How many of the prints at the ports of stations `stations` carry `text` (Quenhardel's
    // port, PRN, a folder inside the station's).
    int printed(const QString &text, const QList<int> &stations) const;
    // The texts by which each of a kind's forms shows on paper.
    static QStringList formTexts(Forms forms);
    // What the database holds of the kind's forms: the movements' cheque numbers, the
    // titles' bank numbers or their duplicatas' situations ("-" for none), in one order.
    static QStringList marks(const quira::test::ServerDatabase &db, Forms forms);
    static QString claims(const quira::test::ServerDatabase &db);
    // The situations of the claims' rows a run left, "" when none.
    static QString leftClaims(const quira::test::ServerDatabase &db);
    // The claims' locks some connection of the database holds.
    static QString heldLocks(const quira::test::ServerDatabase &db);
    // No cheque number and no bank number is given twice.
    static void expectNumbersOnce(const quira::test::ServerDatabase &db);
    // The forms marked or recorded are whole in the folders of `stations`, and the marks
    // are all or none for the forms a run records together.
    void expectMarksTrue(const quira::test::ServerDatabase &db, Forms forms, const QList<int> &stations) const;

    // What a station cut off left: its marks true (expectMarksTrue), a form on paper and not
    // recorded printed said by the claim to be handed over, and its claims' locks gone.
    void expectLeftTrue(const quira::test::ServerDatabase &db, Forms forms, int station) const;
    // The run of station `stations[1]` after one of station `stations[0]` was cut off, having
    // left the claims `left` and the marks `marked`: it tells what was left, prints what was
    // not printed, nothing twice untold, and leaves no claim behind.
    void expectNextRunMends(const quira::test::ServerDatabase &db, Forms forms, const QList<int> &stations,
                            const QString &left, const QStringList &marked, const quira::test::HostRun &ended) const;

    QTemporaryDir m_dir;
};

// A station held still at its commits on the pipes of a folder (the statement preload's
// "pipes"): the test learns its backend when it stands there and lets it go on.
class HeldStation {
public:
    explicit HeldStation(const QString &dir);
    ~HeldStation();
    HeldStation(const HeldStation &) = delete;
    HeldStation &operator=(const HeldStation &) = delete;

    // Held before its commit `at` and after its commit `after` (0: not), the answer to the
    // latter lost when `answerLost`.
    QStringList environment(int at, int after, bool answerLost = false) const;
    // The backend of `program` once it stands held; 0 when it ended first.
    int held(QProcess &program);
    void letGo();

private:
    QString m_dir;
    int m_pausa = -1, m_segue = -1;
};

// Ends a backend of the database's server and waits until it is gone.
void terminateBackend(int backend);

using quira::test::sideBySide;
using quira::test::Steps;

} // namespace printing_server_test

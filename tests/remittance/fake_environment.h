#pragma once
// A payment batch held in memory, standing in for the host's queries, the dialog, the
// message boxes and the report, so that a run can be driven and watched from a test.

#include "src/remittance/host_contexts.h"

#include <QVariantMap>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>

// Readable QString values in test failures.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace quira::remittance::testing {

class MapRow : public Row {
public:
    MapRow() = default;
    explicit MapRow(QVariantMap values) : m_values(std::move(values)) {}
    QVariant value(const QString &column) const override { return m_values.value(column); }
    QVariantMap &values() { return m_values; }

private:
    QVariantMap m_values;
};

class VectorCursor : public Cursor {
public:
    std::vector<const MapRow *> rows;
    size_t at = 0;
    bool isEmpty() const override { return rows.empty(); }
    void first() override { at = 0; }
    bool eof() const override { return at >= rows.size(); }
    void next() override { ++at; }
    const Row &current() const override { return *rows.at(at); }
};

struct LogRow {
    double sequencial;
    double codigo;
    QString mensagem;
    qint64 batch = 0;  // the run's SEQUENCIAL_PAGAMENTO; rows of other runs keep theirs
};

class FakeData : public RemittanceData {
public:
    MapRow paymentRow;
    std::optional<MapRow> parameterRow;
    std::deque<MapRow> items;
    QString counter = QStringLiteral("0");
    std::map<qint64, SettledTitle> settled;
    std::map<qint64, QString> personKinds;
    bool taxIds = false;
    std::vector<LogRow> log;
    std::vector<SentBatch> sent;
    bool lotQueryFails = false;
    // Lots the lot query gives besides those of the items (a lot whose items went).
    std::vector<Lot> extraLots;
    // The lot whose items query fails, by its number (0 for none).
    int lotItemsFail = 0;
    // The lot whose items went between the validation and the writing, by its number.
    int lotItemsGone = 0;

    MapRow &addItem(const QVariantMap &values);  // fills the computed totals

    const Row &payment() const override { return paymentRow; }
    const Row *parameter() const override { return parameterRow ? &*parameterRow : nullptr; }
    Cursor &openItems() override;
    Cursor &openLotItems(const Lot &lot) override;
    std::vector<Lot> openLots() override;
    QString remessaCounter(const QDate &) override { return counter; }
    std::optional<SettledTitle> settledTitle(qint64 s) override;
    QString supplierPersonKind(qint64 code) override;
    bool validateTaxIds() override { return taxIds; }
    LogKey logKey() override;
    void clearLog() override;
    void RegistraLogRemessaPagfor(double s, double c, const QString &m) override
    {
        log.push_back({s, c, m, logKey().sequencialPagamento});
    }
    int logCount() override;
    // The claims the database holds, by batch; those of another run still alive are in
    // `otherRuns`, the others are this run's or were left by a run cut off.
    std::map<qint64, BatchClaimRow> claims;
    std::set<qint64> otherRuns;
    // Batches recorded sent, with their file name, and the files each went in, in order
    // (a batch in `sentFiles` with none was sent before the history was kept).
    std::map<qint64, QString> sentFiles;
    std::map<qint64, std::vector<BatchSend>> history;
    // The batches the bank answered an item of.
    std::set<qint64> answered;
    // The host listed the batch among the sent ones and the clerk chose it there.
    bool sendAgain = false;
    // Run as a batch sent is taken again, before it is.
    std::function<void()> beforeResend;
    // The recording fails with this message (none when empty).
    QString recordFailure;
    // Run as the batch is recorded, before anything of it is.
    std::function<void()> beforeRecording;
    // The connection falls at the recording's commit, which the server made (true) or
    // not (false), and the run is told neither.
    std::optional<bool> recordingUnconfirmed;

    bool sendAgainChosen() const override { return sendAgain; }
    ClaimAnswer claimBatch(qint64 p, std::optional<int> resendOf) override;
    std::vector<BatchClaimRow> abandonedClaims() override;
    bool reserveFile(qint64 p, const QString &caminho, const QString &temporario) override;
    void dropClaim(qint64 p) override { claims.erase(p); m_held.erase(p); }
    void leaveClaim(qint64 p) override { m_held.erase(p); }
    void recordSent(const SentBatch &batch) override;
    bool holds(qint64 p) const { return m_held.count(p) != 0; }

private:
    std::set<qint64> m_held;
    VectorCursor m_cursor;
    void refreshTotals();
};

// The published CPF / CNPJ check-digit rules, as the dialog's checkers apply them.
bool checkCpf(const QString &text);
bool checkCgc(const QString &text);

class FakeSenha : public SenhaContext {
public:
    std::deque<std::optional<QString>> dialogAnswers;
    QStringList dialogPaths;
    bool cpfValid(const QString &cpf) override { return checkCpf(cpf); }
    bool cgcValid(const QString &cgc) override { return checkCgc(cgc); }
    std::optional<QString> runOpenDialog(const QString &path) override;
};

class FakeMessages : public Messages {
public:
    QStringList shown;  // "info: ...", "error: ...", "warning: ...", "plain: ...", "confirm: ..."
    std::deque<bool> confirmAnswers;  // what the questions are answered, in order; No past the last
    bool confirm(const QString &t) override
    {
        shown << QStringLiteral("confirm: ") + t;
        if (confirmAnswers.empty())
            return false;
        const bool yes = confirmAnswers.front();
        confirmAnswers.pop_front();
        return yes;
    }
    void information(const QString &t) override { shown << QStringLiteral("info: ") + t; }
    void error(const QString &t) override { shown << QStringLiteral("error: ") + t; }
    void warning(const QString &t) override { shown << QStringLiteral("warning: ") + t; }
    void plain(const QString &t) override { shown << QStringLiteral("plain: ") + t; }
};

class FakeReport : public LogReport {
public:
    std::vector<LogReportLabels> previews;
    std::vector<LogKey> keys;
    bool fails = false;
    void preview(const LogReportLabels &labels, const LogKey &key) override;
};

// A batch of batch 77 paid on 15/12/2026 from account 5 at `bank` (Itaú unless said):
// the account's register row in CNAB 240, a folder in a temporary directory.
struct FakeBatch {
    QTemporaryDir dir;
    FakeData data;
    FakeSenha senha;
    FakeMessages messages;
    FakeReport report;
    RunEnvironment env{data, senha, messages, report};

    explicit FakeBatch(int bank = 341);
    // A title item of `modality` paying `amount`, with a payee at another bank.
    MapRow &title(const QString &modality, const QString &amount, qint64 key);
};
using ItauBatch = FakeBatch;

QVariantMap itemDefaults();

} // namespace quira::remittance::testing

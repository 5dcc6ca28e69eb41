#pragma once
// The remittance run over the host's real objects: the screen's queries and the
// module's own statements on "Data_Base", the dialog's checkers, file dialog and totals,
// and the platform's message boxes.

#include "include/quirafin/pagamento_banco.h"
#include "src/remittance/batch_lots.h"
#include "src/remittance/claim_lock.h"
#include "src/remittance/host_contexts.h"
#include "src/remittance/row_memo.h"

#include <QHash>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <unordered_set>

namespace quira::remittance {

// A row of an open query.
// The fields are looked up once by name; the row is made again whenever its query is
// opened on another text. The record tables ask for the same column names over and
// over, each the same string: a name is found by its text once, then by its storage and
// length. The copy kept here holds a name's storage for as long as the row lives, so no
// other text takes its place; a literal's storage is the program's own. Texts and dates
// read are kept for the current row (RowMemo).
class QueryRow : public Row {
public:
    explicit QueryRow(const db::TQuery *query = nullptr) : m_query(query) {}
    QVariant value(const QString &column) const override;
    // Read from the value as fetched where the field's type and the value's kind are the
    // ones the field reads without converting; otherwise through value().
    bool isNull(const QString &column) const override;
    QString text(const QString &column) const override;
    // Plain ASCII text is widened into `out`'s own storage.
    void textInto(const QString &column, QString &out) const override;
    // From the value as fetched: a null, or a plain text of at most `width` bytes.
    bool plainTextWithin(const QString &column, int width) const override;
    rtl::Currency money(const QString &column) const override;
    qint64 integer(const QString &column) const override;
    QDate date(const QString &column) const override;

private:
    // A column read from the value as fetched: the value, its field's type and place, and
    // the record it was read on.
    struct Fetched {
        db::TFetchedValue value;
        db::TFieldType type = db::ftUnknown;
        int index = -1;            // -1 when the query has no such column
        std::uint64_t record = 0;
    };

    const db::TField *field(const QString &column) const
    {
        if (m_byStorage)
            for (const Known &slot : setOf(column.constData()))
                if (slot.storage == column.constData() && slot.size == column.size())
                    return slot.field;
        return learn(column);
    }
    // Finds `column` by its text and keeps it first in its set.
    const db::TField *learn(const QString &column) const;
    // The field of `column` while the query has a current row; nullptr otherwise.
    const db::TField *current(const QString &column) const;
    // `column` on the current row as fetched (a Null where there is no current row or no
    // such column); false when value() must be read.
    bool fetched(const QString &column, Fetched &read) const;
    // The answers kept for `read`, nullptr where none are kept.
    RowMemo::Answers *answers(const Fetched &read) const;
    // `column` read from its value as fetched by `fromValue` (`null` for a null), or by
    // `general` where it is not at hand that way or `fromValue` gives nothing; answered
    // from, and kept in, the memo's `kept` where one is named.
    template <class T, class Read, class General>
    T read(const QString &column, T null, Read fromValue, General general,
           std::optional<T> RowMemo::Answers::*kept = nullptr) const;

    // A name's storage and length, the copy that keeps the storage, and its field.
    struct Known {
        const QChar *storage = nullptr;
        qsizetype size = 0;
        const db::TField *field = nullptr;
        QString name;
    };
    // Sets of slots, each of kWays names, chosen by the storage's address: the writers
    // read some two hundred names, more than one slot each could keep apart.
    static constexpr size_t kWays = 4;
    static constexpr size_t kKnownSlots = 512;
    std::span<Known, kWays> setOf(const QChar *storage) const
    {
        constexpr size_t kSets = kKnownSlots / kWays;
        const auto address = reinterpret_cast<std::uintptr_t>(storage);
        return std::span<Known, kWays>(m_byStorage->data() + kWays * ((address * 0x9E3779B97F4A7C15ull >> 32) % kSets),
                                       kWays);
    }

    const db::TQuery *m_query;
    mutable QHash<QString, const db::TField *> m_fields;
    // A name not in its set goes first in it, and the set's last name leaves.
    mutable std::unique_ptr<std::array<Known, kKnownSlots>> m_byStorage;
    mutable RowMemo m_memo;
};

class QueryCursor : public Cursor {
public:
    explicit QueryCursor(db::TQuery *query = nullptr) : m_query(query), m_row(query) {}
    void reset(db::TQuery *query) { *this = QueryCursor(query); }
    bool isEmpty() const override { return m_query->IsEmpty(); }
    void first() override { m_query->First(); }
    bool eof() const override { return m_query->Eof(); }
    void next() override { m_query->Next(); }
    const Row &current() const override { return m_row; }

private:
    db::TQuery *m_query;
    QueryRow m_row;
};

class HostFormData : public RemittanceData {
public:
    // The module's statements run on the connection `databaseName`.
    explicit HostFormData(PagamentoBancoHostForm &form, QString databaseName = QStringLiteral("Data_Base"));

    const Row &payment() const override { return m_payment; }
    const Row *parameter() const override;
    Cursor &openItems() override;
    // Served from the batch's rows while Q_Arquivo still holds them as openItems fetched
    // them; otherwise the items query narrowed to the lot.
    Cursor &openLotItems(const Lot &lot) override;
    std::vector<Lot> openLots() override;
    // The items query narrowed to one lot.
    static QString lotItemsSql(const QString &itemsSql);
    QString remessaCounter(const QDate &paymentDate) override;
    std::optional<SettledTitle> settledTitle(qint64 sequencialTitulo) override;
    QString supplierPersonKind(qint64 codigoFornecedor) override;
    bool validateTaxIds() override;
    QStringList destinationChanges(const Row &item) override;
    QString approvalLacking(const Row &item) override;
    LogKey logKey() override;
    void clearLog() override;
    void RegistraLogRemessaPagfor(double sequencial, double codigo, const QString &mensagem) override;
    int logCount() override;
    bool sendAgainChosen() const override;
    ClaimAnswer claimBatch(qint64 sequencialPagamento, std::optional<int> resendOf) override;
    std::vector<BatchClaimRow> abandonedClaims() override;
    bool reserveFile(qint64 sequencialPagamento, const QString &caminho, const QString &temporario) override;
    void dropClaim(qint64 sequencialPagamento) override;
    void leaveClaim(qint64 sequencialPagamento) override;
    void recordSent(const SentBatch &batch) override;

private:
    ClaimLocks &locks();
    std::optional<BatchClaimRow> claimRow(qint64 sequencialPagamento);
    // The last file the batch's history names; `nomeArquivo` where it names none.
    BatchSend lastSend(qint64 sequencialPagamento, const QString &nomeArquivo);
    bool answeredByTheBank(qint64 sequencialPagamento);
    // The batch recorded sent: its last send and whether the bank answered it, in `answer`.
    bool readSent(qint64 sequencialPagamento, ClaimAnswer &answer);
    // Who holds the batch whose lock another run holds; nothing once this run took the lock.
    std::optional<ClaimAnswer> heldByAnother(qint64 sequencialPagamento);
    // Runs `work` in a transaction of its own, or in the one the host holds open.
    template <class Work>
    auto inTransaction(Work work);

    void openArquivo(const QString &sql, const Lot *lot);
    // The statements of recordSent, in the transaction it holds.
    void writeSent(const SentBatch &batch);
    // The settled titles among the items just opened, looked up a few hundred keys at a
    // time rather than one statement an item.
    void findSettledTitles();
    // What the batch's items would send against what was kept of them, and the approval
    // each title lacks, read for the whole batch at the first item asked about.
    void findApprovedDestinations();

    // Statements run for every item, prepared once a run.
    db::TQuery &reused(std::unique_ptr<db::TQuery> &slot, const QString &sql);
    std::unique_ptr<db::TQuery> statement(const QString &sql) const;
    void bindLogKey(db::TQuery &q);

    PagamentoBancoHostForm &m_form;
    QString m_databaseName;
    QString m_user;
    std::unique_ptr<db::TQuery> m_settled;
    std::unique_ptr<db::TQuery> m_personKind;
    std::map<qint64, QString> m_personKinds;
    std::unordered_set<qint64> m_titlesLookedUp;
    std::unordered_map<qint64, SettledTitle> m_settledTitles;
    bool m_destinationsRead = false;
    std::unordered_map<qint64, QStringList> m_destinationChanges;  // by item
    std::unordered_map<qint64, QString> m_approvalsLacking;        // by item
    QueryRow m_payment;
    QueryRow m_parameter;
    QueryCursor m_items;
    BatchLots m_lots;
    QString m_batchSql;  // Q_Arquivo's text when the lots were grouped
    std::unique_ptr<ClaimLocks> m_locks;
};

// The dialog's part: its totals are copied in at the start and back when the run ends,
// however it ends.
class HostSenha : public SenhaContext {
public:
    explicit HostSenha(PagamentoBancoSenhaHostForm &dialog);
    ~HostSenha() override;
    bool cpfValid(const QString &cpf) override;
    bool cgcValid(const QString &cgc) override;
    std::optional<QString> runOpenDialog(const QString &path) override;

private:
    PagamentoBancoSenhaHostForm &m_dialog;
};

// Information, error and warning boxes with an OK button, and questions with Yes and No.
class VclMessages : public Messages {
public:
    void information(const QString &text) override;
    void error(const QString &text) override;
    void warning(const QString &text) override;
    void plain(const QString &text) override;
    bool confirm(const QString &text) override;
};

} // namespace quira::remittance

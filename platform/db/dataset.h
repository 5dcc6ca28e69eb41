#pragma once
// The data set: a list of records with one current record, states and events.
// TQuery (rows of a statement) and TMemTable (rows held in memory) derive from it.
//
// Events are reassignable slots. Any event may raise rtl::EAbort to cancel the action
// it precedes: the data set then stays as it was (a Post cancelled by BeforePost leaves
// the record in edit or insert state with the typed values).

#include "platform/db/field.h"
#include "platform/db/lifetime.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace db {

class TDataSource;
namespace detail {
struct RecordStore;
struct Record;
class PackedWriter;
}

enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert, dsCalcFields };

// Pending change of a record in the update cache.
enum TUpdateStatus { usUnmodified, usModified, usInserted, usDeleted };

enum TLocateOption { loCaseInsensitive = 1, loPartialKey = 2 };
using TLocateOptions = int;

// Identifies a record for GotoBookmark; stays valid while the record exists.
struct TBookmark {
    std::uint64_t id = 0;
    bool IsValid() const { return id != 0; }
    bool operator==(const TBookmark &) const = default;
};

// What a data source tells the controls bound to it.
enum class TDataEvent {
    FieldChange,    // one field's value changed (field given)
    RecordChange,   // the current record's values changed as a whole
    DataSetChange,  // opened, closed, refreshed, records added or removed
    DataSetScroll,  // another record became current
    StateChange,    // the state changed (browse, edit, insert, inactive)
    UpdateRecord,   // about to post: controls write their pending text into the fields
};

using TDataSetNotifyEvent = std::function<void(class TDataSet &)>;

// The values of one record as they stood when copied, read later without moving the
// data set: what a grid keeps of each row it shows. A copy costs one block of memory,
// whatever the number of fields; values are made only for the fields read.
class TRecordValues {
public:
    TRecordValues() = default;
    // What field.Value() gave on the record when it was copied.
    QVariant Value(const TField &field) const;

private:
    friend class TDataSet;
    QByteArray m_compact;   // the record as fetched, packed
    int m_count = 0;        // columns in m_compact
    bool m_wide = false;    // the packing's entries are 32 bits
    QVariantList m_values;  // the stored values of a record no longer in fetched form
};

class TDataSet {
public:
    TDataSet();
    virtual ~TDataSet();
    TDataSet(const TDataSet &) = delete;
    TDataSet &operator=(const TDataSet &) = delete;

    // Component name, used in error texts ("Q_TituloPagar").
    QString Name;
    // For WeakRef: whoever may outlive this data set holds it through one.
    const Lifetime &lifetime() const { return m_lifetime; }

    // --- opening and state
    void Open();
    void Close();
    bool Active() const { return m_state != dsInactive; }
    void SetActive(bool active) { active ? Open() : Close(); }
    TDataSetState State() const { return m_state; }
    // Re-reads the records, keeping the current position where it can.
    void Refresh();

    // --- navigation
    void First();
    void Next();
    void Prior();
    void Last();
    // Moves by `distance` records; returns how many it moved.
    int MoveBy(int distance);
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }
    bool IsEmpty() const;
    int RecordCount() const;
    // 1-based position of the current record (0 when there is none).
    int RecNo() const;
    // While a record is being inserted, the 1-based position it takes once posted: the
    // current record's for Insert, after the last for Append; 0 in any other state.
    int InsertRecNo() const;
    void SetRecNo(int recNo);
    // `keyFields` is "A" or "A;B"; `keyValues` a value or a QVariantList of values.
    bool Locate(const QString &keyFields, const QVariant &keyValues, TLocateOptions options = 0);
    // The value(s) of `resultFields` on the first record matching, without moving; Null when none.
    QVariant Lookup(const QString &keyFields, const QVariant &keyValues, const QString &resultFields);
    TBookmark GetBookmark() const;
    // The current record while it is as it was fetched (browsing, no calculation under
    // way), with its bookmark; false otherwise, when the fields' values are what to read.
    // A reader of many columns asks once a read instead of each field asking.
    bool CurrentFetched(TFetchedRecord &record) const;
    void GotoBookmark(const TBookmark &bookmark);
    bool BookmarkValid(const TBookmark &bookmark) const;

    // --- editing
    void Append();
    void Insert();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    // Posts a modified record, cancels an untouched one (what navigation does).
    void CheckBrowseMode();
    // True once a field was written in the current edit or insert.
    bool Modified() const { return m_modified; }
    bool CanModify() const;
    // Puts `values` (by field position) into the current record as its stored values:
    // no edit state, no pending change, no event but the controls' refresh.
    void ReplaceRecordValues(const QVariantList &values);

    // --- fields
    TFields Fields;
    int FieldCount() const { return Fields.Count(); }
    TField *FieldByName(const QString &name) const { return Fields.FieldByName(name); }
    TField *FindField(const QString &name) const { return Fields.FindField(name); }
    QStringList FieldNames() const;
    // The current record's values (the edit buffer while editing or inserting); empty
    // when there is no current record.
    TRecordValues CurrentRecordValues() const;
    // A field computed in OnCalcFields; defined while the data set is closed.
    TField *AddCalculatedField(const QString &name, TFieldType type, int size = 0);

    // --- update cache (TQuery with CachedUpdates; a TMemTable never caches)
    bool CachedUpdates() const { return m_cachedUpdates; }
    virtual void SetCachedUpdates(bool on);
    bool UpdatesPending() const;
    TUpdateStatus UpdateStatus() const;
    // Writes the pending changes through the data set's update statements, all or none;
    // on failure the error propagates and the cache is kept as it was.
    virtual void ApplyUpdates();
    // Accepts the cache as the stored state (after a successful apply and commit).
    void CommitUpdates();
    // Discards the cache: edited records get their old values, deleted ones come back,
    // inserted ones go.
    void CancelUpdates();

    // --- controls
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return m_disableCount > 0; }
    // Whether the controls have news waiting for EnableControls.
    bool ControlsNotifyPending() const { return m_pendingNotify; }
    // Takes back a DisableControls after a walk that put the current record back where it
    // was: its moves are no news to the controls, so only what was pending before it is
    // told. Without this, two grids on one data set would rebuild each other for ever.
    void EnableControlsAfterWalk(bool pendingBefore);

    // --- events
    TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    TDataSetNotifyEvent BeforeInsert, AfterInsert, OnNewRecord;
    TDataSetNotifyEvent BeforeEdit, AfterEdit;
    TDataSetNotifyEvent BeforePost, AfterPost;
    TDataSetNotifyEvent BeforeCancel, AfterCancel;
    TDataSetNotifyEvent BeforeDelete, AfterDelete;
    TDataSetNotifyEvent BeforeScroll, AfterScroll;
    TDataSetNotifyEvent BeforeRefresh, AfterRefresh;
    TDataSetNotifyEvent OnCalcFields;

protected:
    // What the kinds of data set provide.
    struct ColumnDef {
        QString name;
        TFieldType type;
        int size;
    };
    // Opens the source: returns its columns; rows come from FetchRows.
    virtual std::vector<ColumnDef> InternalOpen() = 0;
    // Adds up to `count` rows (all when count < 0) with AppendFetchedRow; false at the end.
    virtual bool FetchRows(int count) = 0;
    virtual void InternalClose() {}
    // Writes one posted record when the data set writes at once (not cached).
    virtual void InternalPost(bool inserting, const QVariantList &oldValues, const QVariantList &newValues);
    virtual void InternalDelete(const QVariantList &oldValues);
    // Writes one cached change during ApplyUpdates.
    virtual void ApplyOne(TUpdateStatus status, const QVariantList &oldValues, const QVariantList &newValues);
    virtual bool IsReadOnly() const { return false; }
    virtual QString DescribeForError() const;

    void AppendFetchedRow(QVariantList values);
    detail::RecordStore &Store() const { return *m_store; }
    void NotifyControls(TDataEvent event, TField *field = nullptr);

private:
    friend class TField;
    friend class TDataSource;
    friend class TDatabase;
    struct Buffer;

    void setState(TDataSetState state);
    void fire(const TDataSetNotifyEvent &event);
    void ensureActive(const char *operation) const;
    void ensureBrowse();
    bool fetchMore(int count);
    void fetchAll() const;
    void moveTo(int index);
    void resync();
    void calcFields(QVariantList &values);
    void beginInsert(bool append);
    const QVariantList *currentValues() const;
    QVariant readField(const TField &field) const;
    // Where the value of the field at `index` lies on the current record while that record
    // is as it was fetched (browsing, no calculation under way); false otherwise. Every
    // field read asks it first, so it is inline (record_store.h).
    inline bool fetchedSpan(int index, detail::PackedSpan &span) const;
    inline const detail::Record *fetchedRecord() const;
    QVariant readOldField(const TField &field) const;
    // Takes the value by value: what fields write is made for the write, and moves in.
    void writeField(TField &field, QVariant value);
    bool fieldBlobModified(const TField &field) const;
    void attachSource(TDataSource *source);
    void detachSource(TDataSource *source);

    TDataSetState m_state = dsInactive;
    bool m_eof = true;
    bool m_bof = true;
    bool m_modified = false;
    bool m_cachedUpdates = false;
    int m_disableCount = 0;
    bool m_pendingNotify = false;
    std::unique_ptr<detail::RecordStore> m_store;
    std::unique_ptr<Buffer> m_buffer;
    // The values OnCalcFields is filling while it runs; null otherwise.
    QVariantList *m_calcTarget = nullptr;
    std::vector<ColumnDef> m_calculated;
    std::vector<TDataSource *> m_sources;
    Lifetime m_lifetime;
};

} // namespace db

/*
 * Keeps a data set's rows in memory and moves one cursor over them, with the bof/eof flags and the
 * state (inactive, browse, edit, insert, calculating) beside it. Opening asks the InternalOpen
 * hook for the columns, and rows then arrive in chunks as navigation needs them. Edits go to a
 * separate buffer; Post either hands them to the InternalPost hook at once or, with cached
 * updates, marks the row for a later ApplyUpdates. Moves that need a settled row go through
 * CheckBrowseMode first, which posts or cancels an edit in progress. Attached sources hear of
 * changes through NotifyControls, and the event handlers run before and after each operation.
 */
#include "platform/db/dataset.h"

#include "platform/db/convert.h"
#include "platform/db/data_source.h"
#include "platform/db/errors.h"
#include "platform/db/record_store.h"
#include "platform/rtl/abort.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace db {

namespace detail {
// Offsets count from `bytes`, the start of the packed record the cell came from. Text and blobs
// are copied out, so the result outlives the record; a type outside 1 to 4 gives a null value.
QVariant CellValue(const Cell &cell, const char *bytes)
{
    switch (cell.type) {
    case 1: return QVariant(cell.i);
    case 2: return QVariant(cell.d);
    case 3: return QVariant(QString::fromUtf8(bytes + cell.bytes.offset, qsizetype(cell.bytes.length)));
    case 4: return QVariant(QByteArray(bytes + cell.bytes.offset, qsizetype(cell.bytes.length)));
    default: return QVariant();
    }
}
} // namespace detail

namespace {
// Rows asked for at a time when opening and when moving forward past the loaded ones.
constexpr int kFetchChunk = 256;
}

// Edit buffer and the small state that goes with it.
struct TDataSet::Buffer {
    // One value per field, calculated fields included, at the field's Index(); empty outside an
    // edit or insert.
    QVariantList values;
    std::vector<bool> blobModified;
    // Row index the new record will take when posted; the record is not among the stored rows
    // until then.
    int insertPos = -1;
    // The current row before the insert began, which Cancel goes back to.
    int savedCurrent = -1;
    // False while Open loads its first rows: AppendFetchedRow then leaves the calculated fields
    // alone, because the field types are not settled yet.
    bool fieldsReady = false;
};

TDataSet::TDataSet()
    : m_store(std::make_unique<detail::RecordStore>()), m_buffer(std::make_unique<Buffer>())
{
}

TDataSet::~TDataSet()
{
    // This walks the live list, so a source must not call detachSource from here: erasing would
    // invalidate the loop.
    for (TDataSource *source : m_sources)
        source->dataSetGone();
}

QString TDataSet::DescribeForError() const
{
    return Name.isEmpty() ? QStringLiteral("conjunto de dados") : Name;
}

void TDataSet::fire(const TDataSetNotifyEvent &event)
{
    if (event)
        event(*this);
}

void TDataSet::setState(TDataSetState state)
{
    // Setting the same state again tells the controls nothing.
    if (m_state == state)
        return;
    // The new state is in place before the controls hear of it, so they read the new one.
    m_state = state;
    NotifyControls(TDataEvent::StateChange);
}

void TDataSet::ensureActive(const char *operation) const
{
    if (m_state == dsInactive)
        throw EDatabaseError(QStringLiteral("%1: operação não permitida em um conjunto de dados fechado (%2)")
                                 .arg(DescribeForError(), QString::fromLatin1(operation)));
}

void TDataSet::NotifyControls(TDataEvent event, TField *field)
{
    // While controls are disabled, events shrink to one flag that EnableControls turns into a
    // single DataSetChange. UpdateRecord still passes, since Post and CheckBrowseMode need the
    // controls' unsaved input at that moment.
    if (m_disableCount > 0 && event != TDataEvent::UpdateRecord) {
        m_pendingNotify = true;
        return;
    }
    if (m_sources.empty())  // a grid filled in code has no controls, and is told of every cell
        return;
    // A control told of the change may detach its source.
    const auto sources = m_sources;
    // The loop goes over a copy because a detach during the call changes m_sources.
    for (TDataSource *source : sources)
        source->dataEvent(event, field);
}

void TDataSet::DisableControls() { ++m_disableCount; }

// Ends a walk over the rows made with the controls disabled and the cursor put back: the scrolls
// of the walk itself are forgotten, and only a notification already pending before it
// (`pendingBefore`) is still sent.
void TDataSet::EnableControlsAfterWalk(bool pendingBefore)
{
    if (m_disableCount == 0)
        return;
    m_pendingNotify = pendingBefore;
    EnableControls();
}

// Calls nest: after two DisableControls the first EnableControls only counts down and the second
// sends the pending change. An extra call does nothing.
void TDataSet::EnableControls()
{
    if (m_disableCount == 0)
        return;
    // The flag is cleared before notifying, so a control that disables and enables again does not
    // repeat this notification.
    if (--m_disableCount == 0 && m_pendingNotify) {
        m_pendingNotify = false;
        NotifyControls(TDataEvent::DataSetChange);
    }
}

void TDataSet::attachSource(TDataSource *source)
{
    if (std::find(m_sources.begin(), m_sources.end(), source) == m_sources.end())
        m_sources.push_back(source);
}

void TDataSet::detachSource(TDataSource *source)
{
    m_sources.erase(std::remove(m_sources.begin(), m_sources.end(), source), m_sources.end());
}

// --- opening

void TDataSet::Open()
{
    if (Active())
        return;
    fire(BeforeOpen);
    // Outside the try on purpose of order: when InternalOpen itself raises, InternalClose is not
    // called and the state is still inactive.
    std::vector<ColumnDef> columns = InternalOpen();
    try {
        // The field objects are kept when the columns have the same names in the same order, so
        // pointers to them and their settings survive a reopen. With 3 columns and 1 calculated
        // field, Fields must hold exactly 4.
        bool same = Fields.Count() == int(columns.size() + m_calculated.size());
        for (size_t i = 0; same && i < columns.size(); ++i)
            same = Fields[int(i)]->FieldName().compare(columns[i].name, Qt::CaseInsensitive) == 0;
        if (!same) {
            // Calculated fields are the caller's objects: they survive a new column list.
            std::vector<std::unique_ptr<TField>> calculated;
            // The calculated fields are moved out before the clear, which would destroy them with
            // the rest.
            for (auto &f : Fields.m_fields)
                if (f->FieldKind() == fkCalculated)
                    calculated.push_back(std::move(f));
            Fields.clear();
            int index = 0;
            for (const ColumnDef &c : columns)
                Fields.add(std::make_unique<TField>(this, c.name, c.type, c.size, index++));
            for (auto &f : calculated) {
                // Calculated fields follow the columns: with 3 columns the first one gets index 3,
                // which is also its place in each row's values.
                f->m_index = index++;
                Fields.add(std::move(f));
            }
        } else {
            // The names match but a column's type may differ this time, so it is taken anew.
            for (size_t i = 0; i < columns.size(); ++i)
                Fields[int(i)]->m_dataType = columns[i].type;
        }
        m_store->clear();
        m_buffer->fieldsReady = false;
        fetchMore(kFetchChunk);
        // Columns without a declared type take the kind of their first value; a number
        // that came out whole in the first rows may be a fraction in the next ones (an
        // amount times a rate, a whole amount beside a converted one), so numbers are
        // all of one kind.
        for (size_t i = 0; i < columns.size(); ++i) {
            TField *f = Fields[int(i)];
            if (f->m_dataType != ftUnknown)
                continue;
            // The first value that is not null decides, so NULL, 5, 'x' gives ftFloat. A column
            // with only nulls in the first rows stays a string.
            TFieldType t = ftString;
            for (const auto &row : m_store->rows) {
                const QVariant v = row->value(int(i));
                if (v.isNull())
                    continue;
                switch (v.typeId()) {
                case QMetaType::LongLong:
                case QMetaType::Double: t = ftFloat; break;
                case QMetaType::QByteArray: t = ftBlob; break;
                default: t = ftString; break;
                }
                break;
            }
            f->m_dataType = t;
        }
        // Rows fetched from here on are calculated as they arrive; the ones loaded above are
        // caught up just below.
        m_buffer->fieldsReady = true;
        if (OnCalcFields && !m_calculated.empty())
            for (auto &row : m_store->rows)
                calcFields(row->values());
    } catch (...) {
        // The state was not changed yet, so after a failure the data set is simply still closed.
        m_store->clear();
        InternalClose();
        throw;
    }
    // An empty result has no current row (-1) and is at both ends at once.
    m_store->current = m_store->count() > 0 ? 0 : -1;
    m_bof = true;
    m_eof = m_store->count() == 0;
    m_modified = false;
    setState(dsBrowse);
    NotifyControls(TDataEvent::DataSetChange);
    fire(AfterOpen);
    // What the handler gave the fields (display formats, above all) shows at once.
    if (AfterOpen)
        NotifyControls(TDataEvent::RecordChange);
    // AfterOpen may have closed the data set or moved it, hence the fresh check.
    if (!IsEmpty())
        fire(AfterScroll);
}

void TDataSet::Close()
{
    if (!Active())
        return;
    fire(BeforeClose);
    // An edit in progress is dropped, not posted; call Post first to keep it.
    m_buffer->values.clear();
    InternalClose();
    m_store->clear();
    m_eof = m_bof = true;
    m_modified = false;
    setState(dsInactive);
    NotifyControls(TDataEvent::DataSetChange);
    fire(AfterClose);
}

// Reads the rows again and returns to the same row number, not to the same record: if rows were
// added or removed before it, another record is current afterwards.
void TDataSet::Refresh()
{
    ensureActive("Refresh");
    CheckBrowseMode();
    // The reload replaces the stored rows, and cached changes live only in them.
    if (UpdatesPending())
        throw EDatabaseError(
            QStringLiteral("%1: não é possível atualizar com alterações pendentes").arg(DescribeForError()));
    fire(BeforeRefresh);
    const int recNo = RecNo();
    InternalClose();
    m_store->clear();
    const std::vector<ColumnDef> columns = InternalOpen();
    (void)columns;
    // Fetches at least as far as the old row: from row 1000 it asks for 1000 rows, from row 3 for
    // a normal chunk.
    fetchMore(std::max(recNo, kFetchChunk));
    // Clamps to the rows that are left: row 10 of a result that now has 7 becomes index 6, and no
    // row at all gives -1.
    m_store->current = m_store->count() == 0 ? -1 : std::min(std::max(recNo, 1), m_store->count()) - 1;
    m_bof = m_store->current <= 0;
    m_eof = m_store->count() == 0;
    NotifyControls(TDataEvent::DataSetChange);
    fire(AfterRefresh);
}

// Once FetchRows reports the end, allFetched stops further requests. A false result does not mean
// that nothing was added, so callers compare the row count afterwards.
bool TDataSet::fetchMore(int count)
{
    if (m_store->allFetched)
        return false;
    const bool more = FetchRows(count);
    if (!more)
        m_store->allFetched = true;
    return more;
}

// Const because loading more rows does not change what the data set means; this lets RecordCount
// and other readers complete the rows.
void TDataSet::fetchAll() const
{
    auto *self = const_cast<TDataSet *>(this);
    while (!m_store->allFetched)
        self->fetchMore(4096);
}

// Called for each row that comes from the source, with the column values in field order.
void TDataSet::AppendFetchedRow(QVariantList values)
{
    auto rec = std::make_unique<detail::Record>();
    // The id names the record for bookmarks whatever its position becomes later.
    rec->id = m_store->nextId++;
    // Adds null slots for the calculated fields, which the source does not deliver; calcFields
    // writes into them by index.
    while (values.size() < Fields.Count())
        values.append(QVariant());
    if (m_buffer->fieldsReady && OnCalcFields && !m_calculated.empty())
        calcFields(values);
    rec->values() = std::move(values);
    m_store->rows.push_back(std::move(rec));
}

// Runs OnCalcFields against `values` instead of the current row: while m_calcTarget is set, field
// reads and writes go to that list. The old state and target are put back even when the handler
// raises, so a call from within an edit returns to that edit.
void TDataSet::calcFields(QVariantList &values)
{
    if (!OnCalcFields || m_calculated.empty())
        return;
    const TDataSetState saved = m_state;
    QVariantList *savedTarget = m_calcTarget;
    m_calcTarget = &values;
    // Set directly, not by setState, so the controls do not see this passing state.
    m_state = dsCalcFields;
    try {
        OnCalcFields(*this);
    } catch (...) {
        m_state = saved;
        m_calcTarget = savedTarget;
        throw;
    }
    m_state = saved;
    m_calcTarget = savedTarget;
}

// Only for a closed data set, as the stored rows have no slot for a new field. The index given
// here is provisional: Open renumbers when it rebuilds the columns.
TField *TDataSet::AddCalculatedField(const QString &name, TFieldType type, int size)
{
    if (Active())
        throw EDatabaseError(QStringLiteral("%1: campos só podem ser definidos com o conjunto de dados fechado")
                                 .arg(DescribeForError()));
    m_calculated.push_back({name, type, size});
    const int index = Fields.Count();
    Fields.add(std::make_unique<TField>(this, name, type, size, index, fkCalculated));
    return Fields.m_fields.back().get();
}

QStringList TDataSet::FieldNames() const
{
    QStringList names;
    for (const auto &f : Fields)
        names.append(f->FieldName());
    return names;
}

// --- navigation

bool TDataSet::IsEmpty() const
{
    if (!Active())
        return true;
    // A record being inserted counts, though it is not among the stored rows yet.
    if (m_state == dsInsert)
        return false;
    return m_store->count() == 0;
}

// Loads every remaining row to count them, which can be slow on a large result. A record still
// being inserted is not counted.
int TDataSet::RecordCount() const
{
    if (!Active())
        return 0;
    fetchAll();
    return m_store->count();
}

// Counts from 1; 0 means closed or no current row. During an insert it is still the row that was
// current before.
int TDataSet::RecNo() const
{
    if (!Active() || m_store->current < 0)
        return 0;
    return m_store->current + 1;
}

// The number the new record would get if posted now: appending to 5 rows gives 6. It is 0 outside
// an insert.
int TDataSet::InsertRecNo() const
{
    if (m_state != dsInsert)
        return 0;
    return std::min(m_buffer->insertPos, m_store->count()) + 1;
}

void TDataSet::SetRecNo(int recNo)
{
    ensureActive("RecNo");
    CheckBrowseMode();
    // Loads chunk by chunk until the row exists or the source ends.
    while (recNo > m_store->count() && fetchMore(kFetchChunk)) {}
    // A number out of range leaves the cursor where it is, without an error; an edit in progress
    // has been posted or cancelled by then.
    if (recNo < 1 || recNo > m_store->count())
        return;
    moveTo(recNo - 1);
}

void TDataSet::ensureBrowse()
{
    CheckBrowseMode();
}

void TDataSet::moveTo(int index)
{
    fire(BeforeScroll);
    m_store->current = index;
    m_bof = index <= 0;
    // Landing on the last row does not set eof; only Last, or a failed step past the end, does.
    m_eof = m_store->count() == 0;
    NotifyControls(TDataEvent::DataSetScroll);
    fire(AfterScroll);
}

void TDataSet::First()
{
    ensureActive("First");
    CheckBrowseMode();
    fire(BeforeScroll);
    m_store->current = m_store->count() > 0 ? 0 : -1;
    m_bof = true;
    m_eof = m_store->count() == 0;
    NotifyControls(TDataEvent::DataSetScroll);
    fire(AfterScroll);
}

void TDataSet::Next()
{
    ensureActive("Next");
    CheckBrowseMode();
    fire(BeforeScroll);
    // The last loaded row need not be the last of the result, so more are fetched before deciding.
    if (m_store->current + 1 >= m_store->count())
        fetchMore(kFetchChunk);
    if (m_store->current + 1 < m_store->count()) {
        ++m_store->current;
        m_bof = false;
        m_eof = false;
        NotifyControls(TDataEvent::DataSetScroll);
    } else {
        // The cursor stays on the last row and only the flag changes, so a loop until eof handles
        // that row once and then stops.
        m_eof = true;
    }
    fire(AfterScroll);
}

void TDataSet::Prior()
{
    ensureActive("Prior");
    CheckBrowseMode();
    fire(BeforeScroll);
    if (m_store->current > 0) {
        --m_store->current;
        m_eof = false;
        m_bof = false;
        NotifyControls(TDataEvent::DataSetScroll);
    } else {
        // As in Next, the first row stays current and only the flag says there is nothing before
        // it.
        m_bof = true;
    }
    fire(AfterScroll);
}

void TDataSet::Last()
{
    ensureActive("Last");
    CheckBrowseMode();
    // The last row is known only when all are loaded.
    fetchAll();
    fire(BeforeScroll);
    m_store->current = m_store->count() - 1;
    // Unlike moveTo, eof is set at once, so a backward loop should test bof.
    m_eof = true;
    m_bof = m_store->count() <= 1;
    NotifyControls(TDataEvent::DataSetScroll);
    fire(AfterScroll);
}

// Returns the signed number of rows really moved. From the third of 5 rows, MoveBy(4) moves 2,
// sets eof and returns 2. However many rows it passes, the scroll events fire once and the
// controls are told at most once.
int TDataSet::MoveBy(int distance)
{
    ensureActive("MoveBy");
    CheckBrowseMode();
    int moved = 0;
    fire(BeforeScroll);
    while (distance > 0) {
        // Fetches while stepping, so a long move needs only the rows up to its goal.
        if (m_store->current + 1 >= m_store->count())
            fetchMore(kFetchChunk);
        if (m_store->current + 1 >= m_store->count()) {
            m_eof = true;
            break;
        }
        ++m_store->current;
        ++moved;
        --distance;
        m_bof = false;
        m_eof = false;
    }
    while (distance < 0) {
        if (m_store->current <= 0) {
            m_bof = true;
            break;
        }
        --m_store->current;
        --moved;
        ++distance;
        m_bof = false;
        m_eof = false;
    }
    if (moved != 0)
        NotifyControls(TDataEvent::DataSetScroll);
    fire(AfterScroll);
    return moved;
}

namespace {

// Compares one stored value with a key in the field's own kind. A null key matches only a null
// value, and a key that cannot be converted matches nothing instead of raising.
bool valuesMatch(const TField &field, const QVariant &stored, const QVariant &key, TLocateOptions options)
{
    if (key.isNull() || !key.isValid())
        return stored.isNull();
    if (stored.isNull())
        return false;
    QVariant engineKey;
    try {
        engineKey = convert::toEngine(key, field.DataType());
    } catch (const EConvertError &) {
        return false;
    }
    const TFieldCategory cat = field.Category();
    if (cat == TFieldCategory::Integer || cat == TFieldCategory::Float || cat == TFieldCategory::Currency
        || cat == TFieldCategory::DateTime) {
        try {
            // Numbers and dates compare with a small tolerance, so 0.1 + 0.2 finds a stored 0.3.
            return std::fabs(convert::toFloat(stored) - convert::toFloat(engineKey)) < 1e-9;
        } catch (const EConvertError &) {
            return false;
        }
    }
    const QString a = convert::toText(stored, field.DataType());
    const QString b = convert::toText(engineKey, field.DataType());
    const Qt::CaseSensitivity cs = (options & loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // Only reached by fields that are not numbers or dates: the key "Jo" finds "John", while a
    // partial key has no effect on a number.
    if (options & loPartialKey)
        return a.startsWith(b, cs);
    return a.compare(b, cs) == 0;
}

} // namespace

static int findRecord(const TDataSet &ds, const detail::RecordStore &store, const QString &keyFields,
                      const QVariant &keyValues, TLocateOptions options)
{
    const QStringList names = keyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    std::vector<TField *> fields;
    for (const QString &n : names)
        fields.push_back(ds.FieldByName(n.trimmed()));
    QVariantList keys;
    // One field takes a bare value or a list of one; "A;B" needs a list of two, in the same order.
    if (fields.size() == 1)
        keys.append(keyValues.typeId() == QMetaType::QVariantList && keyValues.toList().size() == 1
                        ? keyValues.toList().first()
                        : keyValues);
    else
        keys = keyValues.toList();
    if (keys.size() != qsizetype(fields.size()))
        throw EDatabaseError(QStringLiteral("Número de valores diferente do número de campos em '%1'").arg(keyFields));
    // Scans from the first row and the first match wins. Only loaded rows are seen, so callers run
    // fetchAll before.
    for (int r = 0; r < store.count(); ++r) {
        bool all = true;
        for (size_t k = 0; all && k < fields.size(); ++k)
            all = valuesMatch(*fields[k], store.rows[size_t(r)]->value(fields[k]->Index()), keys[int(k)], options);
        if (all)
            return r;
    }
    return -1;
}

bool TDataSet::Locate(const QString &keyFields, const QVariant &keyValues, TLocateOptions options)
{
    ensureActive("Locate");
    CheckBrowseMode();
    fetchAll();
    const int found = findRecord(*this, *m_store, keyFields, keyValues, options);
    // Not found leaves the cursor in place and fires no scroll event.
    if (found < 0)
        return false;
    moveTo(found);
    return true;
}

// Reads from the found row without moving the cursor or ending an edit. It looks at the stored
// rows, so values typed but not yet posted are not found.
QVariant TDataSet::Lookup(const QString &keyFields, const QVariant &keyValues, const QString &resultFields)
{
    ensureActive("Lookup");
    fetchAll();
    const int found = findRecord(*this, *m_store, keyFields, keyValues, 0);
    if (found < 0)
        return QVariant();
    const QStringList names = resultFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QVariantList result;
    for (const QString &n : names) {
        TField *f = FieldByName(n.trimmed());
        result.append(convert::toQt(m_store->rows[size_t(found)]->value(f->Index()), f->DataType()));
    }
    // One result field gives its bare value and several give a list in the order asked; no match
    // gives an invalid QVariant.
    return result.size() == 1 ? result.first() : QVariant(result);
}

TBookmark TDataSet::GetBookmark() const
{
    if (!Active() || m_store->current < 0 || m_store->current >= m_store->count())
        return {};
    return {m_store->rows[size_t(m_store->current)]->id};
}

// Hands out the packed bytes of the current record without unpacking it; false when there is no
// such record to give. Use them before the record changes or goes away.
bool TDataSet::CurrentFetched(TFetchedRecord &record) const
{
    const detail::Record *rec = fetchedRecord();
    if (!rec)
        return false;
    record = {rec->id, rec->compactBytes, rec->compactCount, rec->compactWide};
    return true;
}

// Checks the loaded rows only; a deleted record's bookmark is no longer valid.
bool TDataSet::BookmarkValid(const TBookmark &bookmark) const
{
    if (!bookmark.IsValid() || !Active())
        return false;
    return std::any_of(m_store->rows.begin(), m_store->rows.end(),
                       [&](const auto &r) { return r->id == bookmark.id; });
}

void TDataSet::GotoBookmark(const TBookmark &bookmark)
{
    ensureActive("GotoBookmark");
    CheckBrowseMode();
    for (int i = 0; i < m_store->count(); ++i)
        if (m_store->rows[size_t(i)]->id == bookmark.id) {
            moveTo(i);
            return;
        }
    throw EDatabaseError(QStringLiteral("%1: registro não encontrado").arg(DescribeForError()));
}

// --- editing

bool TDataSet::CanModify() const { return Active() && !IsReadOnly(); }

// Settles an edit before something moves or reloads: a changed record is posted, an untouched one
// cancelled. It can therefore raise whatever Post raises, and the caller's operation then does not
// happen.
void TDataSet::CheckBrowseMode()
{
    if (m_state != dsEdit && m_state != dsInsert)
        return;
    // Must come before the test of m_modified, because a control writing its input into a field
    // here is what sets it.
    NotifyControls(TDataEvent::UpdateRecord);
    if (m_modified)
        Post();
    else
        Cancel();
}

void TDataSet::beginInsert(bool append)
{
    ensureActive(append ? "Append" : "Insert");
    CheckBrowseMode();
    if (IsReadOnly())
        throw EDatabaseError(QStringLiteral("%1: não é possível alterar um conjunto de dados somente leitura")
                                 .arg(DescribeForError()));
    fire(BeforeInsert);
    fire(BeforeScroll);
    // Without all rows loaded, the count would not be the true end.
    if (append)
        fetchAll();
    m_buffer->savedCurrent = m_store->current;
    // Insert goes before the current row, Append after the last: with index 2 current among 5
    // rows, the positions are 2 and 5.
    m_buffer->insertPos = append || m_store->current < 0 ? m_store->count() : m_store->current;
    m_buffer->values = QVariantList(Fields.Count());
    m_buffer->blobModified.assign(size_t(Fields.Count()), false);
    m_bof = m_eof = false;
    setState(dsInsert);
    try {
        // Runs in the insert state so that the handler can give the fields their initial values.
        fire(OnNewRecord);
    } catch (...) {
        m_buffer->values.clear();
        m_state = dsBrowse;
        m_store->current = m_buffer->savedCurrent;
        NotifyControls(TDataEvent::StateChange);
        throw;
    }
    // Initial values from OnNewRecord do not count as a change, so a new record nobody touched is
    // cancelled, not posted, when the cursor moves on.
    m_modified = false;
    NotifyControls(TDataEvent::DataSetChange);
    fire(AfterInsert);
    fire(AfterScroll);
}

void TDataSet::Append() { beginInsert(true); }
void TDataSet::Insert() { beginInsert(false); }

// Does nothing when already editing or inserting, and on an empty data set starts an insert.
void TDataSet::Edit()
{
    ensureActive("Edit");
    if (m_state == dsEdit || m_state == dsInsert)
        return;
    if (m_store->count() == 0) {
        Insert();
        return;
    }
    if (IsReadOnly())
        throw EDatabaseError(QStringLiteral("%1: não é possível alterar um conjunto de dados somente leitura")
                                 .arg(DescribeForError()));
    fire(BeforeEdit);
    // A copy: the stored row keeps its old values until Post, so Cancel only has to drop the
    // buffer.
    m_buffer->values = m_store->rows[size_t(m_store->current)]->values();
    m_buffer->blobModified.assign(size_t(Fields.Count()), false);
    m_modified = false;
    setState(dsEdit);
    NotifyControls(TDataEvent::RecordChange);
    fire(AfterEdit);
}

void TDataSet::Post()
{
    ensureActive("Post");
    if (m_state != dsEdit && m_state != dsInsert)
        throw EDatabaseError(
            QStringLiteral("%1: o conjunto de dados não está em modo de edição ou inserção").arg(DescribeForError()));
    NotifyControls(TDataEvent::UpdateRecord);
    // May still fill fields in, which is why the Required check comes after it.
    fire(BeforePost);
    for (const auto &f : Fields)
        if (f->Required && f->FieldKind() == fkData && m_buffer->values[f->Index()].isNull())
            throw EDatabaseError(QStringLiteral("O campo '%1' precisa ter um valor").arg(f->DisplayLabel()));
    // A working copy. If anything below raises, the buffer and the state stay as they were and the
    // user can correct and post again.
    QVariantList values = m_buffer->values;
    calcFields(values);
    if (m_state == dsInsert) {
        // The write comes before the row is stored, so a failed one leaves no record behind in
        // memory.
        if (!m_cachedUpdates)
            InternalPost(true, QVariantList(), values);
        auto rec = std::make_unique<detail::Record>();
        rec->id = m_store->nextId++;
        // Tries the compact form first for a record already written; a cached one keeps its plain
        // value list.
        if (m_cachedUpdates || !detail::KeepCompact(*m_store, *rec, values))
            rec->values() = std::move(values);
        if (m_cachedUpdates) {
            rec->status = usInserted;
            rec->changeSeq = m_store->nextSeq++;
        }
        const int pos = std::min(m_buffer->insertPos, m_store->count());
        m_store->rows.insert(m_store->rows.begin() + pos, std::move(rec));
        m_store->current = pos;
    } else {
        detail::Record &rec = *m_store->rows[size_t(m_store->current)];
        if (!m_cachedUpdates) {
            InternalPost(false, rec.values(), values);
        } else {
            // Only the first change keeps the original: a value going 1, 2, 3 over two posts still
            // has 1 as its original. A cached new record stays usInserted when edited again.
            if (rec.status == usUnmodified) {
                rec.original = std::make_unique<QVariantList>(rec.values());
                rec.status = usModified;
            }
            // A row changed again moves to the time of its last change in the order ApplyUpdates
            // follows.
            rec.changeSeq = m_store->nextSeq++;
        }
        rec.values() = std::move(values);
    }
    m_buffer->values.clear();
    m_modified = false;
    m_bof = m_store->current <= 0;
    m_eof = false;
    setState(dsBrowse);
    NotifyControls(TDataEvent::DataSetChange);
    fire(AfterPost);
}

void TDataSet::Cancel()
{
    if (m_state != dsEdit && m_state != dsInsert)
        return;
    const bool inserting = m_state == dsInsert;
    fire(BeforeCancel);
    if (inserting)
        fire(BeforeScroll);
    m_buffer->values.clear();
    m_modified = false;
    if (inserting) {
        // Goes back to the row before the insert, within the rows there are now; -1 becomes the
        // first row if any exist. Cancelling an edit needs none of this, as the cursor did not
        // move.
        m_store->current = m_store->count() == 0 ? -1 : std::min(std::max(m_buffer->savedCurrent, 0), m_store->count() - 1);
        m_bof = m_store->current <= 0;
        m_eof = m_store->count() == 0;
    }
    setState(dsBrowse);
    NotifyControls(TDataEvent::DataSetChange);
    fire(AfterCancel);
    if (inserting)
        fire(AfterScroll);
}

void TDataSet::Delete()
{
    ensureActive("Delete");
    // The new record is not stored yet, so deleting it is the same as cancelling.
    if (m_state == dsInsert) {
        Cancel();
        return;
    }
    CheckBrowseMode();
    if (m_store->count() == 0)
        throw EDatabaseError(QStringLiteral("%1: não há registro para excluir").arg(DescribeForError()));
    if (IsReadOnly())
        throw EDatabaseError(QStringLiteral("%1: não é possível alterar um conjunto de dados somente leitura")
                                 .arg(DescribeForError()));
    fire(BeforeDelete);
    fire(BeforeScroll);
    const int pos = m_store->current;
    auto &slot = m_store->rows[size_t(pos)];
    if (!m_cachedUpdates) {
        // A record that exists only in the cache needs no trace, so it just disappears; any other
        // is kept in `deleted` for ApplyUpdates and CancelUpdates.
        InternalDelete(slot->values());
    } else if (slot->status != usInserted) {
        // An original from an earlier cached edit is kept, as it holds the values still in the
        // database.
        if (!slot->original)
            slot->original = std::make_unique<QVariantList>(slot->values());
        slot->status = usDeleted;
        slot->changeSeq = m_store->nextSeq++;
        // The move leaves an empty pointer in the rows until the erase below; nothing may read the
        // rows in between.
        m_store->deleted.push_back({std::move(slot), pos});
    }
    m_store->rows.erase(m_store->rows.begin() + pos);
    // After deleting the last loaded row, the one that follows may not be fetched yet.
    if (pos >= m_store->count())
        fetchMore(kFetchChunk);
    // The following row takes over the index; deleting the last of 5 (index 4) makes index 3
    // current.
    m_store->current = m_store->count() == 0 ? -1 : std::min(pos, m_store->count() - 1);
    m_bof = m_store->current <= 0;
    m_eof = m_store->count() == 0;
    NotifyControls(TDataEvent::DataSetChange);
    fire(AfterDelete);
    fire(AfterScroll);
}

// Overwrites the current record in memory, with no write and no post events. Calculated fields are
// skipped and then computed again; surplus values are ignored.
void TDataSet::ReplaceRecordValues(const QVariantList &values)
{
    ensureActive("ReplaceRecordValues");
    if (m_state != dsBrowse || m_store->current < 0)
        throw EDatabaseError(QStringLiteral("%1: não há registro corrente para atualizar").arg(DescribeForError()));
    detail::Record &rec = *m_store->rows[size_t(m_store->current)];
    for (int i = 0; i < Fields.Count() && i < values.size(); ++i)
        if (Fields[i]->FieldKind() == fkData)
            rec.values()[i] = convert::toEngine(values[i], Fields[i]->DataType());
    calcFields(rec.values());
    // The given values now count as the saved ones, so a cached modification ends here. A record
    // with status usInserted keeps it.
    if (rec.status == usModified) {
        rec.status = usUnmodified;
        rec.original.reset();
    }
    NotifyControls(TDataEvent::RecordChange);
}

// --- writing hooks

void TDataSet::InternalPost(bool, const QVariantList &, const QVariantList &) {}
void TDataSet::InternalDelete(const QVariantList &) {}

// Raises so that cached changes are not taken for saved when there is no way to write them.
void TDataSet::ApplyOne(TUpdateStatus, const QVariantList &, const QVariantList &)
{
    throw EDatabaseError(QStringLiteral("%1: não há como gravar as alterações").arg(DescribeForError()));
}

// --- update cache

void TDataSet::SetCachedUpdates(bool on)
{
    if (on == m_cachedUpdates)
        return;
    // Switching the cache off discards what is pending; apply and commit beforehand to keep it.
    if (!on && UpdatesPending())
        CancelUpdates();
    m_cachedUpdates = on;
}

bool TDataSet::UpdatesPending() const
{
    if (!m_store->deleted.empty())
        return true;
    return std::any_of(m_store->rows.begin(), m_store->rows.end(),
                       [](const auto &r) { return r->status != usUnmodified; });
}

TUpdateStatus TDataSet::UpdateStatus() const
{
    // During an insert the current index still points to another row, so the state answers
    // instead.
    if (!Active() || m_store->current < 0 || m_state == dsInsert)
        return m_state == dsInsert ? usInserted : usUnmodified;
    return m_store->rows[size_t(m_store->current)]->status;
}

// Sends each cached change to ApplyOne in the order it was made. Nothing is marked as done here:
// CommitUpdates does that, so after an error every change is still pending and can be applied
// again or cancelled.
void TDataSet::ApplyUpdates()
{
    ensureActive("ApplyUpdates");
    CheckBrowseMode();
    std::vector<detail::Record *> pending;
    for (const auto &d : m_store->deleted)
        pending.push_back(d.record.get());
    for (const auto &r : m_store->rows)
        if (r->status != usUnmodified)
            pending.push_back(r.get());
    // Deleted and remaining rows are kept apart, so sorting by sequence brings back the real
    // order: a deletion numbered 1 goes before the insertion numbered 2 that may reuse its key.
    std::sort(pending.begin(), pending.end(),
              [](detail::Record *a, detail::Record *b) { return a->changeSeq < b->changeSeq; });
    for (detail::Record *r : pending) {
        const QVariantList empty;
        // An insertion has no old values and a deletion no new ones. A row changed from 1 to 2
        // arrives with old 1 and new 2.
        const QVariantList &old = r->original ? *r->original : (r->status == usInserted ? empty : r->values());
        ApplyOne(r->status, old, r->status == usDeleted ? empty : r->values());
    }
}

// Accepts the rows as they stand and forgets how to undo them. It writes nothing, so it belongs
// after a successful ApplyUpdates.
void TDataSet::CommitUpdates()
{
    m_store->deleted.clear();
    for (auto &r : m_store->rows) {
        r->status = usUnmodified;
        r->original.reset();
    }
}

void TDataSet::CancelUpdates()
{
    if (!Active())
        return;
    // The edit in progress goes first, as it belongs to no stored row yet.
    Cancel();
    // Last deleted, first restored, since each position was noted after the deletions before it.
    // From A B C, deleting A and then B notes 0 twice; putting B back at 0 and then A at 0 gives A
    // B C.
    for (auto it = m_store->deleted.rbegin(); it != m_store->deleted.rend(); ++it) {
        auto rec = std::move(it->record);
        rec->values() = *rec->original;
        rec->original.reset();
        rec->status = usUnmodified;
        const int pos = std::min(it->position, m_store->count());
        m_store->rows.insert(m_store->rows.begin() + pos, std::move(rec));
    }
    m_store->deleted.clear();
    auto &rows = m_store->rows;
    // New records go only after the deleted ones are back, because the noted positions counted
    // them.
    rows.erase(std::remove_if(rows.begin(), rows.end(), [](const auto &r) { return r->status == usInserted; }),
               rows.end());
    for (auto &r : rows) {
        if (r->status == usModified) {
            r->values() = *r->original;
            r->original.reset();
            r->status = usUnmodified;
        }
    }
    // The cursor keeps its row number as far as that exists, though another record may be there
    // now.
    if (m_store->count() == 0)
        m_store->current = -1;
    else
        m_store->current = std::min(std::max(m_store->current, 0), m_store->count() - 1);
    m_bof = m_store->current <= 0;
    m_eof = m_store->count() == 0;
    NotifyControls(TDataEvent::DataSetChange);
}

// --- field access

const QVariantList *TDataSet::currentValues() const
{
    // The calculation target wins over the edit buffer, so OnCalcFields sees the row being
    // calculated even during an edit. Otherwise the buffer is used, then the stored row, and
    // nullptr means there is no row.
    if (m_calcTarget)
        return m_calcTarget;
    if (m_state == dsEdit || m_state == dsInsert)
        return &m_buffer->values;
    if (m_state == dsInactive || m_store->current < 0 || m_store->current >= m_store->count())
        return nullptr;
    return &m_store->rows[size_t(m_store->current)]->values();
}

QVariant TDataSet::readField(const TField &field) const
{
    if (m_state == dsInactive)
        ensureActive("Field");
    // While browsing, the single cell is read from the record, without asking for its whole value
    // list.
    if (!m_calcTarget && m_state != dsEdit && m_state != dsInsert) {
        if (m_store->current < 0 || m_store->current >= m_store->count())
            return QVariant();
        return m_store->rows[size_t(m_store->current)]->value(field.Index());
    }
    const QVariantList *values = currentValues();
    if (!values || field.Index() >= values->size())
        return QVariant();
    return (*values)[field.Index()];
}

// Takes a copy that stays valid after the cursor moves or the data set closes; it is empty when
// there is no current row.
TRecordValues TDataSet::CurrentRecordValues() const
{
    TRecordValues copy;
    if (m_state == dsInactive)
        return copy;
    if (!m_calcTarget && m_state != dsEdit && m_state != dsInsert) {
        if (m_store->current < 0 || m_store->current >= m_store->count())
            return copy;
        const detail::Record &rec = *m_store->rows[size_t(m_store->current)];
        // A packed record is copied as bytes and decoded only when Value asks for a field.
        if (rec.compactBytes) {
            copy.m_compact = QByteArray(rec.compactBytes, qsizetype(rec.compactSize));
            copy.m_count = rec.compactCount;
            copy.m_wide = rec.compactWide;
        } else {
            copy.m_values = rec.data;
        }
        return copy;
    }
    if (const QVariantList *values = currentValues())
        copy.m_values = *values;
    return copy;
}

QVariant TRecordValues::Value(const TField &field) const
{
    const int index = field.Index();
    // A count above 0 marks the packed form. A field past that count gives a null value.
    if (m_count > 0) {
        if (index >= m_count)
            return QVariant();
        const detail::Cell cell = detail::PackedRecord{m_compact.constData(), m_count, m_wide}.cell(index);
        return convert::toQt(detail::CellValue(cell, m_compact.constData()), field.DataType());
    }
    return index < m_values.size() ? convert::toQt(m_values[index], field.DataType()) : QVariant();
}

// The value before the change: the kept original of a cached edit, else the stored row, which an
// edit in progress has not touched. A new record has none.
QVariant TDataSet::readOldField(const TField &field) const
{
    ensureActive("OldValue");
    if (m_state == dsInsert)
        return QVariant();
    if (m_store->current < 0 || m_store->current >= m_store->count())
        return QVariant();
    const detail::Record &rec = *m_store->rows[size_t(m_store->current)];
    if (rec.original)
        return field.Index() < rec.original->size() ? (*rec.original)[field.Index()] : QVariant();
    return rec.value(field.Index());
}

// Takes the value in the engine's form. The order matters: OnValidate sees it before it is stored
// and can refuse by raising, OnChange sees it stored, and the calculated fields follow, so they
// include whatever OnChange set.
void TDataSet::writeField(TField &field, QVariant value)
{
    // While calculating, only calculated fields may be written. The early return skips the
    // handlers and calcFields, which would otherwise run within itself.
    if (m_state == dsCalcFields && m_calcTarget) {
        if (field.FieldKind() != fkCalculated)
            throw EDatabaseError(QStringLiteral("O campo '%1' não pode ser modificado").arg(field.FieldName()));
        (*m_calcTarget)[field.Index()] = std::move(value);
        return;
    }
    if (m_state != dsEdit && m_state != dsInsert)
        throw EDatabaseError(
            QStringLiteral("%1: o conjunto de dados não está em modo de edição ou inserção").arg(DescribeForError()));
    if (field.ReadOnly)
        throw EDatabaseError(QStringLiteral("O campo '%1' não pode ser modificado").arg(field.FieldName()));
    if (field.OnValidate)
        field.OnValidate(field, convert::toQt(value, field.DataType()));
    m_buffer->values[field.Index()] = std::move(value);
    // Marks the blob as written even if the new content equals the old; fieldBlobModified reports
    // it.
    if (field.IsBlob() && size_t(field.Index()) < m_buffer->blobModified.size())
        m_buffer->blobModified[size_t(field.Index())] = true;
    m_modified = true;
    if (field.OnChange)
        field.OnChange(field);
    calcFields(m_buffer->values);
    NotifyControls(TDataEvent::FieldChange, &field);
}

// The marks belong to the current edit or insert and start out false with each one, so in other
// states the answer is false.
bool TDataSet::fieldBlobModified(const TField &field) const
{
    if (m_state != dsEdit && m_state != dsInsert)
        return false;
    return size_t(field.Index()) < m_buffer->blobModified.size() && m_buffer->blobModified[size_t(field.Index())];
}

} // namespace db

#pragma once
// One column of a data set, read and written on the data set's current record.
// Null reads as "", 0, false or the zero date; a text that is not a number raises
// EConvertError when read as one.

#include "platform/db/fetched_record.h"
#include "platform/db/field_type.h"
#include "platform/rtl/currency.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace db {

class TDataSet;

enum TFieldKind { fkData, fkCalculated };

class TField {
public:
    TField(TDataSet *dataSet, const QString &fieldName, TFieldType type, int size, int index,
           TFieldKind kind = fkData);
    TField(const TField &) = delete;
    TField &operator=(const TField &) = delete;

    TDataSet *DataSet() const { return m_dataSet; }
    const QString &FieldName() const { return m_fieldName; }
    TFieldType DataType() const { return m_dataType; }
    TFieldCategory Category() const { return CategoryOf(m_dataType); }
    TFieldKind FieldKind() const { return m_kind; }
    bool IsBlob() const { return m_dataType == ftBlob || m_dataType == ftMemo; }
    bool IsNumeric() const;
    // Position in the data set's field list (0-based).
    int Index() const { return m_index; }
    // Declared width of a text column (0 when not known or not a text).
    int Size() const { return m_size; }
    // Characters a grid shows: the size for text, a type default otherwise.
    int DisplayWidth() const;
    void SetDisplayWidth(int width) { m_displayWidth = width; }

    QString DisplayLabel() const { return m_displayLabel.isEmpty() ? m_fieldName : m_displayLabel; }
    void SetDisplayLabel(const QString &label) { m_displayLabel = label; }
    bool Visible = true;
    bool ReadOnly = false;
    // How grids show the value ("#,##0.00", ",0.00"); empty shows it as it is.
    QString DisplayFormat;
    // The edit mask a tax-id field is typed and shown with ("99.999.999/9999-99").
    QString EditMask;
    bool Required = false;

    // Current value (the edit buffer while editing or inserting).
    QVariant Value() const;
    void SetValue(const QVariant &value);
    // Value before the record's pending change (while editing, or in the update cache);
    // the current value when there is none.
    QVariant OldValue() const;
    // The value being written (same as Value()).
    QVariant NewValue() const { return Value(); }

    bool IsNull() const;
    void Clear();
    // The value as fetched; false while the record is not as fetched (being edited,
    // posted in another form, calculated), when Value() is what to read.
    bool Fetched(TFetchedValue &value) const;

    QString AsString() const;
    void SetAsString(const QString &value);
    int AsInteger() const;
    void SetAsInteger(int value);
    qint64 AsLargeInt() const;
    void SetAsLargeInt(qint64 value);
    double AsFloat() const;
    void SetAsFloat(double value);
    rtl::Currency AsCurrency() const;
    void SetAsCurrency(rtl::Currency value);
    QDateTime AsDateTime() const;
    void SetAsDateTime(const QDateTime &value);
    QDate AsDate() const { return AsDateTime().date(); }
    void SetAsDate(const QDate &value);
    bool AsBoolean() const;
    void SetAsBoolean(bool value);
    QByteArray AsBytes() const;
    void SetAsBytes(const QByteArray &value);

    // Blob content from or to a file; a failure raises EDatabaseError naming the file.
    void LoadFromFile(const QString &path);
    void SaveToFile(const QString &path) const;
    // True once the blob content was written in the current edit or insert.
    bool BlobModified() const;

    // Runs after a new value was stored in the field.
    std::function<void(TField &)> OnChange;
    // Runs before the value is stored; may raise to refuse it.
    std::function<void(TField &, const QVariant &)> OnValidate;

private:
    friend class TDataSet;
    QVariant convertForStore(const QVariant &value) const;

    TDataSet *m_dataSet;
    QString m_fieldName;
    TFieldType m_dataType;
    int m_size;
    int m_index;
    TFieldKind m_kind;
    int m_displayWidth = 0;
    QString m_displayLabel;
};

// The field list of a data set: by position with [] and by name in any case.
class TFields {
public:
    int Count() const { return int(m_fields.size()); }
    TField *operator[](int index) const;
    TField *FindField(const QString &name) const;
    TField *FieldByName(const QString &name) const;
    int IndexOf(const QString &name) const;

    auto begin() const { return m_fields.begin(); }
    auto end() const { return m_fields.end(); }

private:
    friend class TDataSet;
    // The data set changes the list only through these, which forget the names found.
    void clear();
    void add(std::unique_ptr<TField> field);
    std::vector<std::unique_ptr<TField>> m_fields;
    // Names as callers asked for them, found once: screens read fields by name on every row.
    mutable QHash<QString, TField *> m_found;
};

} // namespace db

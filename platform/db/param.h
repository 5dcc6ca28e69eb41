#pragma once
// Parameters of a statement. A query parses ":name" from its text (any letter case,
// one value for every occurrence of a name; "::" is not a parameter); each parameter is
// reachable by name and by position. Every value reaches the engine bound, never
// spliced into the text; an empty text is bound as NULL.

#include "platform/db/field_type.h"
#include "platform/rtl/currency.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace db {

enum TParamType { ptUnknown, ptInput, ptOutput, ptInputOutput };

class TParam {
public:
    explicit TParam(const QString &name, TFieldType type = ftUnknown) : m_name(name), m_dataType(type) {}

    const QString &Name() const { return m_name; }
    TFieldType DataType() const { return m_dataType; }
    // Fixes the type the value is bound as; the value is kept.
    void SetDataType(TFieldType type) { m_dataType = type; }
    TParamType ParamType = ptInput;

    bool IsNull() const { return m_value.isNull(); }
    void Clear() { m_value = QVariant(); }
    bool Bound() const { return m_bound; }

    QVariant Value() const { return m_value; }
    // Sets the value; the type follows the value unless one was fixed.
    void SetValue(const QVariant &value);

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
    QDate AsDate() const;
    void SetAsDate(const QDate &value);
    QDateTime AsDateTime() const;
    void SetAsDateTime(const QDateTime &value);
    bool AsBoolean() const;
    void SetAsBoolean(bool value);
    QByteArray AsBlob() const;
    void SetAsBlob(const QByteArray &value);
    void LoadFromFile(const QString &path);

    // Copies type and value (not the name).
    void Assign(const TParam &other);

private:
    QString m_name;
    TFieldType m_dataType;
    QVariant m_value;
    bool m_bound = false;
};

class TParams {
public:
    int Count() const { return int(m_params.size()); }
    TParam *operator[](int index) const;
    TParam *Items(int index) const { return (*this)[index]; }
    TParam *FindParam(const QString &name) const;
    // Raises EDatabaseError naming the parameter when there is none.
    TParam *ParamByName(const QString &name) const;
    TParam *CreateParam(const QString &name, TFieldType type = ftUnknown);
    void Clear()
    {
        m_found.clear();
        m_params.clear();
    }
    // Values (and types) of same-named parameters of `other` (any case) are copied in.
    void AssignValues(const TParams &other);

    auto begin() const { return m_params.begin(); }
    auto end() const { return m_params.end(); }

private:
    std::vector<std::unique_ptr<TParam>> m_params;
    // Names as callers asked for them, found once: a statement run for every item sets
    // the same parameters by name each time.
    mutable QHash<QString, TParam *> m_found;
};

} // namespace db

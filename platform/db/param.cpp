/*
 * Holds a statement's parameters, each with a type, a value in the engine's form and a flag
 * telling that it was set. Most typed setters fix the type and then go through SetValue, which
 * converts by it; currency and blob are stored directly. Typed getters convert back on each call.
 * The list owns its parameters and finds them by name in any letter case.
 */
#include "platform/db/param.h"

#include "platform/db/convert.h"
#include "platform/db/errors.h"

#include <QFile>

namespace db {

void TParam::SetValue(const QVariant &value)
{
    // Only an ftUnknown parameter takes its type from the value; a known type stays, and later
    // values are converted to it.
    if (m_dataType == ftUnknown)
        m_dataType = convert::typeOf(value);
    m_value = convert::toEngine(value, m_dataType);
    // Set for Null too, which tells a parameter given Null from one never given a value.
    m_bound = true;
}

QString TParam::AsString() const { return convert::toText(m_value, m_dataType); }
int TParam::AsInteger() const { return int(convert::toInt(m_value)); }
qint64 TParam::AsLargeInt() const { return convert::toInt(m_value); }
double TParam::AsFloat() const { return convert::toFloat(m_value); }
rtl::Currency TParam::AsCurrency() const { return convert::toCurrency(m_value); }
QDate TParam::AsDate() const { return convert::toDateTime(m_value, m_dataType).date(); }
QDateTime TParam::AsDateTime() const { return convert::toDateTime(m_value, m_dataType); }
bool TParam::AsBoolean() const { return convert::toBool(m_value); }
QByteArray TParam::AsBlob() const { return convert::toBytes(m_value); }

void TParam::SetAsString(const QString &value)
{
    // The type has to change before SetValue; otherwise a text given to an ftInteger parameter
    // would be converted to a number.
    m_dataType = ftString;
    SetValue(value);
}

void TParam::SetAsInteger(int value)
{
    m_dataType = ftInteger;
    SetValue(QVariant(qint64(value)));
}

void TParam::SetAsLargeInt(qint64 value)
{
    m_dataType = ftInteger;
    SetValue(QVariant(value));
}

void TParam::SetAsFloat(double value)
{
    m_dataType = ftFloat;
    SetValue(QVariant(value));
}

void TParam::SetAsCurrency(rtl::Currency value)
{
    m_dataType = ftCurrency;
    // Kept as a double, without convert::toEngine, while the type stays ftCurrency.
    m_value = QVariant(value.toDouble());
    m_bound = true;
}

void TParam::SetAsDate(const QDate &value)
{
    m_dataType = ftDate;
    SetValue(value.isValid() ? QVariant(value) : QVariant());
}

void TParam::SetAsDateTime(const QDateTime &value)
{
    m_dataType = ftDateTime;
    SetValue(value.isValid() ? QVariant(value) : QVariant());
}

void TParam::SetAsBoolean(bool value)
{
    m_dataType = ftBoolean;
    SetValue(QVariant(value));
}

void TParam::SetAsBlob(const QByteArray &value)
{
    m_dataType = ftBlob;
    // A null array is stored as Null, an empty one that is not null as an empty value.
    m_value = value.isNull() ? QVariant() : QVariant(value);
    m_bound = true;
}

void TParam::LoadFromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EDatabaseError(QStringLiteral("Não foi possível abrir o arquivo %1").arg(path));
    SetAsBlob(file.readAll());
}

void TParam::Assign(const TParam &other)
{
    m_dataType = other.m_dataType;
    m_value = other.m_value;
    // The flag is copied as well, so assigning from a parameter never set leaves this one unbound.
    m_bound = other.m_bound;
    ParamType = other.ParamType;
}

TParam *TParams::operator[](int index) const
{
    if (index < 0 || index >= Count())
        throw EDatabaseError(QStringLiteral("Índice de parâmetro fora dos limites (%1)").arg(index));
    return m_params[size_t(index)].get();
}

TParam *TParams::FindParam(const QString &name) const
{
    // Remembered by exact spelling, and only when found; a missing name searches the list each
    // time.
    if (TParam *known = m_found.value(name))
        return known;
    for (const auto &p : m_params)
        if (p->Name().compare(name, Qt::CaseInsensitive) == 0) {
            m_found.insert(name, p.get());
            return p.get();
        }
    return nullptr;
}

TParam *TParams::ParamByName(const QString &name) const
{
    if (TParam *p = FindParam(name))
        return p;
    throw EDatabaseError(QStringLiteral("Parâmetro '%1' não encontrado").arg(name));
}

TParam *TParams::CreateParam(const QString &name, TFieldType type)
{
    m_found.clear();
    // Names are not checked for duplicates: FindParam stops at the first match, so a later
    // namesake is reached by position. The returned pointer survives further additions and ends
    // with Clear().
    m_params.push_back(std::make_unique<TParam>(name, type));
    return m_params.back().get();
}

void TParams::AssignValues(const TParams &other)
{
    // Parameters without a namesake in the other list keep their value; extra ones there are
    // ignored.
    for (const auto &p : m_params)
        if (const TParam *o = other.FindParam(p->Name()))
            p->Assign(*o);
}

} // namespace db

#include "platform/db/sql_params.h"

#include "platform/db/errors.h"

#include <QHash>

#include <functional>

namespace db::sqlparams {

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('#');
}

// Walks the text; `onParam(start, length, name)` for each parameter, `onColonColon(pos)`
// for each "::" outside quotes.
void scan(const QString &sql, const std::function<void(int, int, const QString &)> &onParam,
          const std::function<void(int)> &onColonColon)
{
    const int n = int(sql.size());
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const QChar q = c;
            ++i;
            while (i < n) {
                if (sql[i] == q) {
                    if (i + 1 < n && sql[i + 1] == q) {
                        i += 2;
                        continue;
                    }
                    break;
                }
                ++i;
            }
            ++i;
            continue;
        }
        if (c == QLatin1Char(':')) {
            if (i + 1 < n && sql[i + 1] == QLatin1Char(':')) {
                onColonColon(i);
                i += 2;
                continue;
            }
            int j = i + 1;
            while (j < n && isNameChar(sql[j]))
                ++j;
            if (j > i + 1) {
                onParam(i, j - i, sql.mid(i + 1, j - i - 1));
                i = j;
                continue;
            }
        }
        ++i;
    }
}

bool isAscii(const QString &name)
{
    for (const QChar c : name)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// The position of the first of a list's names that a name equals in any letter case. A
// statement for a group of keys has a few hundred parameters, and comparing each name
// with all the others came to most of the cost of reading it; so names are found by a
// key. The key lowers ASCII letters only: once a name beyond ASCII is in the list or
// asked for (whose folding may meet an ASCII one), names are compared one by one.
class NameIndex {
public:
    int find(const QString &name) const
    {
        if (m_ascii && isAscii(name)) {
            const auto found = m_positions.constFind(name.toLower());
            return found == m_positions.constEnd() ? -1 : found.value();
        }
        for (int k = 0; k < m_names.size(); ++k)
            if (m_names[k].compare(name, Qt::CaseInsensitive) == 0)
                return k;
        return -1;
    }
    void add(const QString &name)
    {
        m_ascii = m_ascii && isAscii(name);
        if (m_ascii) {
            const QString key = name.toLower();
            if (!m_positions.contains(key))  // a name given twice is found at its first place
                m_positions.insert(key, int(m_names.size()));
        }
        m_names.append(name);
    }
    // The names in the order added.
    const QStringList &names() const { return m_names; }

private:
    QStringList m_names;
    QHash<QString, int> m_positions;
    bool m_ascii = true;
};

} // namespace

QStringList Names(const QString &sql)
{
    NameIndex names;
    scan(
        sql,
        [&](int, int, const QString &name) {
            if (names.find(name) < 0)
                names.add(name);
        },
        [](int) {});
    return names.names();
}

QString ToPositional(const QString &sql, const QStringList &names, QChar marker)
{
    NameIndex positions;
    for (const QString &name : names)
        positions.add(name);
    QString out;
    out.reserve(sql.size());
    int last = 0;
    scan(
        sql,
        [&](int start, int length, const QString &name) {
            const int index = positions.find(name);
            if (index < 0)
                throw EDatabaseError(QStringLiteral("Parâmetro '%1' não encontrado").arg(name));
            out += QStringView(sql).mid(last, start - last);
            out += marker + QString::number(index + 1);
            last = start + length;
        },
        [&](int pos) {
            out += QStringView(sql).mid(last, pos - last);
            out += QLatin1Char(':');
            last = pos + 2;
        });
    out += QStringView(sql).mid(last);
    return out;
}

QString NumberedList(const QString &prefix, int count)
{
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks << QLatin1Char(':') + prefix + QString::number(i);
    return marks.join(QStringLiteral(", "));
}

} // namespace db::sqlparams

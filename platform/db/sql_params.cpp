#include "platform/db/sql_params.h"

#include "platform/db/errors.h"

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

} // namespace

QStringList Names(const QString &sql)
{
    QStringList names;
    scan(
        sql,
        [&](int, int, const QString &name) {
            for (const QString &k : names)
                if (k.compare(name, Qt::CaseInsensitive) == 0)
                    return;
            names.append(name);
        },
        [](int) {});
    return names;
}

QString ToPositional(const QString &sql, const QStringList &names)
{
    QString out;
    out.reserve(sql.size());
    int last = 0;
    scan(
        sql,
        [&](int start, int length, const QString &name) {
            int index = -1;
            for (int k = 0; k < names.size(); ++k)
                if (names[k].compare(name, Qt::CaseInsensitive) == 0) {
                    index = k;
                    break;
                }
            if (index < 0)
                throw EDatabaseError(QStringLiteral("Parâmetro '%1' não encontrado").arg(name));
            out += QStringView(sql).mid(last, start - last);
            out += QLatin1Char('?') + QString::number(index + 1);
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

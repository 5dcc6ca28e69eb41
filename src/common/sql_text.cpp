/*
 * Rewrites SQL by plain text search, without parsing the statement. HabilitaBlocosTexto swaps the
 * marker pair around each named block and passes the block's body through SubstituiTexto, which
 * doubles or halves the colons. The two name checks stand apart from this and only test the form
 * of a name.
 */
#include "src/common/sql_text.h"

#include <QRegularExpression>

namespace quira::common {

QString SubstituiTexto(const QString &texto, const QString &de, const QString &para)
{
    // An empty search text is found at every position with length zero, so the loop below would
    // never advance.
    if (de.isEmpty())
        return texto;
    QString result;
    qsizetype from = 0;
    for (qsizetype at = texto.indexOf(de, from); at >= 0; at = texto.indexOf(de, from)) {
        result += QStringView(texto).mid(from, at - from);
        result += para;
        from = at + de.size();
    }
    result += QStringView(texto).mid(from);
    return result;
}

QStringList SubstituiTextoLinhas(const QStringList &linhas, const QString &de, const QString &para)
{
    QStringList result;
    result.reserve(linhas.size());
    for (const QString &linha : linhas)
        result << SubstituiTexto(linha, de, para);
    return result;
}

namespace {

struct Markers {
    QString start;
    QString end;
};

Markers enabledMarkers(const QString &name)
{
    return {"/*" + name + "(I)*/", "/*" + name + "(F)*/"};
}

Markers disabledMarkers(const QString &name)
{
    return {"/*" + name + "(R)", name + "(R)*/"};
}

} // namespace

QString HabilitaBlocosTexto(QString sql, const QStringList &blocos, bool habilita)
{
    for (const QString &name : blocos) {
        const Markers oldMarkers = habilita ? disabledMarkers(name) : enabledMarkers(name);
        const Markers newMarkers = habilita ? enabledMarkers(name) : disabledMarkers(name);
        for (;;) {
            const qsizetype start = sql.indexOf(oldMarkers.start);
            if (start < 0)
                break;
            // The end is looked for after the start: the end marker of a block whose
            // name ends in this one must not close this block.
            const qsizetype end = sql.indexOf(oldMarkers.end, start + oldMarkers.start.size());
            // A start marker without its end leaves the rest of the text as it is for this name;
            // the next name is still tried.
            if (end < 0)
                break;
            const qsizetype afterEnd = end + oldMarkers.end.size();
            QString inner = sql.mid(start + oldMarkers.start.size(),
                                    end - start - oldMarkers.start.size());
            inner = habilita ? SubstituiTexto(inner, "::", ":") : SubstituiTexto(inner, ":", "::");
            sql = sql.left(start) + newMarkers.start + inner + newMarkers.end + sql.mid(afterEnd);
        }
    }
    return sql;
}

bool isPlainIdentifier(const QString &name)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return identifier.match(name).hasMatch();
}

bool isSequenceName(const QString &name)
{
    // The split keeps empty parts, so "ESQ." and ".SEQ" fail the identifier test, and "A.B.C"
    // fails on its three parts.
    const QStringList parts = name.split(u'.');
    if (parts.size() > 2)
        return false;
    for (const QString &part : parts)
        if (!isPlainIdentifier(part))
            return false;
    return true;
}

} // namespace quira::common

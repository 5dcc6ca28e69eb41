/*
 * Keeps a list of lines and tells its owner when they change. The methods that alter the lines
 * finish the change first and then call changed(), so OnChange sees the new content. The
 * "NAME=value" methods work on the same lines: they find a name by scanning from the top and write
 * through Delete, SetStrings or Add, which gives one notice for each change.
 */
#include "platform/db/string_list.h"

#include "platform/db/errors.h"

namespace db {

const QString &TStringList::operator[](int index) const
{
    if (index < 0 || index >= Count())
        throw EDatabaseError(QStringLiteral("Índice de lista fora dos limites (%1)").arg(index));
    return m_lines[index];
}

// The bare index expression is there for its bounds check: a bad index throws before anything is
// altered or announced.
void TStringList::SetStrings(int index, const QString &line)
{
    (void)(*this)[index];
    m_lines[index] = line;
    changed();
}

int TStringList::Add(const QString &line)
{
    m_lines.append(line);
    changed();
    return Count() - 1;
}

void TStringList::AddStrings(const QStringList &lines)
{
    m_lines.append(lines);
    changed();
}

void TStringList::Insert(int index, const QString &line)
{
    // An index equal to Count() is allowed and puts the line at the end.
    if (index < 0 || index > Count())
        throw EDatabaseError(QStringLiteral("Índice de lista fora dos limites (%1)").arg(index));
    m_lines.insert(index, line);
    changed();
}

void TStringList::Delete(int index)
{
    (void)(*this)[index];
    m_lines.removeAt(index);
    changed();
}

void TStringList::Clear()
{
    m_lines.clear();
    changed();
}

// Only the lines are taken over; each list keeps its own OnChange. Assigning a list to itself
// gives no notice.
void TStringList::Assign(const TStringList &other)
{
    if (&other == this)
        return;
    m_lines = other.m_lines;
    changed();
}

void TStringList::Assign(const QStringList &lines)
{
    m_lines = lines;
    changed();
}

int TStringList::IndexOf(const QString &line) const
{
    for (int i = 0; i < Count(); ++i)
        if (m_lines[i].compare(line, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString TStringList::Text() const
{
    QString text;
    for (const QString &line : m_lines) {
        text += line;
        text += QLatin1Char('\n');
    }
    return text;
}

// "a\r\n\nb" gives "a", "" and "b"; a break at the very end opens no further line, so "a\n" gives
// just "a".
void TStringList::SetText(const QString &text)
{
    QStringList lines;
    QString current;
    bool pending = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // The "\n" of a "\r\n" pair is skipped, or it would add an empty line.
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            lines.append(current);
            current.clear();
            pending = false;
        } else {
            current += c;
            pending = true;
        }
    }
    // Only a last line without a break after it is still waiting here.
    if (pending)
        lines.append(current);
    m_lines = lines;
    changed();
}

QString TStringList::CommaText() const
{
    QStringList items;
    for (const QString &line : m_lines) {
        // An empty line is quoted as well: a list holding just one would otherwise give an empty
        // text, which reads back as no items.
        const bool quote = line.isEmpty() || line.contains(QLatin1Char(' ')) || line.contains(QLatin1Char(','))
                           || line.contains(QLatin1Char('"'));
        if (quote) {
            QString q = line;
            q.replace(QLatin1String("\""), QLatin1String("\"\""));
            items.append(QLatin1Char('"') + q + QLatin1Char('"'));
        } else {
            items.append(line);
        }
    }
    return items.join(QLatin1Char(','));
}

// Only commas part the items, so `a b,"x, ""y"""` gives `a b` and `x, "y"`. The lines are replaced
// once the whole text is read.
void TStringList::SetCommaText(const QString &text)
{
    QStringList items;
    int i = 0;
    const int n = int(text.size());
    while (i < n) {
        while (i < n && text[i] == QLatin1Char(' '))
            ++i;
        if (i >= n)
            break;
        QString item;
        if (text[i] == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (text[i] == QLatin1Char('"')) {
                    // A doubled quote stands for one quote inside the item; a single one ends it.
                    if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                        item += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
            // Whatever stands between the closing quote and the next comma is dropped.
            while (i < n && text[i] != QLatin1Char(','))
                ++i;
        } else {
            while (i < n && text[i] != QLatin1Char(','))
                item += text[i++];
            item = item.trimmed();
        }
        items.append(item);
        // "a,,b" gives an empty middle item, but a comma at the very end adds none: "a," is one
        // item.
        if (i < n && text[i] == QLatin1Char(','))
            ++i;
    }
    m_lines = items;
    changed();
}

// The first "=" parts the line, so "A=B=C" has the name "A" and the value "B=C"; a line without
// one has neither.
QString TStringList::Names(int index) const
{
    const QString &line = (*this)[index];
    const int eq = int(line.indexOf(QLatin1Char('=')));
    return eq < 0 ? QString() : line.left(eq);
}

QString TStringList::ValueFromIndex(int index) const
{
    const QString &line = (*this)[index];
    const int eq = int(line.indexOf(QLatin1Char('=')));
    return eq < 0 ? QString() : line.mid(eq + 1);
}

int TStringList::IndexOfName(const QString &name) const
{
    for (int i = 0; i < Count(); ++i) {
        const int eq = int(m_lines[i].indexOf(QLatin1Char('=')));
        // A line without "=" is passed over, even when its whole text equals the name.
        if (eq >= 0 && m_lines[i].left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// An empty result may mean a missing name or an empty value; IndexOfName tells them apart.
QString TStringList::Values(const QString &name) const
{
    const int i = IndexOfName(name);
    return i < 0 ? QString() : ValueFromIndex(i);
}

void TStringList::SetValues(const QString &name, const QString &value)
{
    const int i = IndexOfName(name);
    // Just the first match goes, so a later line of the same name becomes the one found.
    if (value.isEmpty()) {
        if (i >= 0)
            Delete(i);
        return;
    }
    // The line keeps its place but takes the letter case of the name given here.
    if (i >= 0)
        SetStrings(i, name + QLatin1Char('=') + value);
    else
        Add(name + QLatin1Char('=') + value);
}

void TStringList::changed()
{
    if (OnChange)
        OnChange();
}

} // namespace db

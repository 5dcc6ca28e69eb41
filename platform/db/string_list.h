#pragma once
// A list of text lines: the SQL of a query, the parameter list of a connection
// ("NAME=value" lines). Text() joins the lines with "\n" after each one, as the
// platform's string lists do; SetText() splits on "\r\n", "\n" or "\r".

#include <QString>
#include <QStringList>
#include <functional>

namespace db {

class TStringList {
public:
    TStringList() = default;
    TStringList(const QStringList &lines) : m_lines(lines) {}
    TStringList(const TStringList &other) : m_lines(other.m_lines) {}
    TStringList &operator=(const TStringList &other) { Assign(other); return *this; }

    int Count() const { return int(m_lines.size()); }
    bool IsEmpty() const { return m_lines.isEmpty(); }
    const QString &operator[](int index) const;
    const QString &Strings(int index) const { return (*this)[index]; }
    void SetStrings(int index, const QString &line);

    int Add(const QString &line);
    void AddStrings(const QStringList &lines);
    void Insert(int index, const QString &line);
    void Delete(int index);
    void Clear();
    void Assign(const TStringList &other);
    void Assign(const QStringList &lines);

    // Index of the first line equal to `line`, any letter case; -1 when none.
    int IndexOf(const QString &line) const;

    QString Text() const;
    void SetText(const QString &text);
    // Items separated by commas; items with blanks, commas or quotes are double-quoted.
    QString CommaText() const;
    void SetCommaText(const QString &text);

    // "NAME=value" lines. Names match in any letter case; the first matching line wins.
    QString Names(int index) const;
    QString ValueFromIndex(int index) const;
    int IndexOfName(const QString &name) const;
    QString Values(const QString &name) const;
    // Replaces the first matching line, adds one when none; an empty value deletes it.
    void SetValues(const QString &name, const QString &value);

    const QStringList &Lines() const { return m_lines; }
    bool operator==(const TStringList &other) const { return m_lines == other.m_lines; }

    // Runs after every change (the query closes itself and re-reads its parameters).
    std::function<void()> OnChange;

private:
    void changed();
    QStringList m_lines;
};

} // namespace db

/*
 * Turns a layout fault found by the constructors of Record and Reading into a std::logic_error
 * whose message names the table and the positions. These functions are not constexpr, so reaching
 * one while a constexpr table is built stops compilation.
 */
#include "platform/records/layout_check.h"

#include <QString>
#include <stdexcept>

namespace quira::records {

namespace {

QString tableName(const char *table)
{
    return table ? QString::fromUtf8(table) : QStringLiteral("registro");
}

[[noreturn]] void refuse(const QString &message)
{
    throw std::logic_error(message.toStdString());
}

} // namespace

// After a field 1 to 3, expectedFrom is 4: a next field from 5 leaves a gap, from 3 overlaps.
void refuseMisplacedField(const char *table, int from, int to, int expectedFrom)
{
    refuse(QStringLiteral("%1: campo de %2 a %3, esperado a partir de %4")
               .arg(tableName(table)).arg(from).arg(to).arg(expectedFrom));
}

void refuseWideConstant(const char *table, int from, int to, const char *text)
{
    refuse(QStringLiteral("%1: constante \"%2\" maior que as posições %3 a %4")
               .arg(tableName(table), QString::fromLatin1(text)).arg(from).arg(to));
}

void refuseLength(const char *table, int covered, int length)
{
    refuse(QStringLiteral("%1: registro de %2 posições, esperado %3").arg(tableName(table)).arg(covered).arg(length));
}

// Gaps are allowed here; previousTo is 0 for the first field.
void refuseReadOrder(const char *table, int from, int to, int previousTo)
{
    refuse(QStringLiteral("%1: campo lido de %2 a %3 depois de um que vai até %4")
               .arg(tableName(table)).arg(from).arg(to).arg(previousTo));
}

} // namespace quira::records

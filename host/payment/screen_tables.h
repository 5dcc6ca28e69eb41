#pragma once
// What the host's payment screens share: their read-only lists (whole rows selected, the
// last column stretched, the others as wide as their contents), a cell of text aligned as
// its column is, an amount as the clerk reads it, a paying account as the screens name
// it, and why the database refused what they wrote.

#include "platform/report/display_format.h"
#include "platform/rtl/currency.h"

#include <QHeaderView>
#include <QStringList>
#include <QTableWidget>
#include <exception>

namespace host {

inline QTableWidget *listTable(QWidget *parent, const char *name, const QStringList &columns)
{
    auto *table = new QTableWidget(0, int(columns.size()), parent);
    table->setObjectName(QLatin1String(name));
    table->setHorizontalHeaderLabels(columns);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

inline QTableWidgetItem *putCell(QTableWidget *table, int row, int column, const QString &text,
                                 Qt::Alignment align = Qt::AlignLeft)
{
    auto *cell = new QTableWidgetItem(text);
    cell->setTextAlignment(align | Qt::AlignVCenter);
    table->setItem(row, column, cell);
    return cell;
}

// The columns as wide as their contents and the last one filling the rest of the list,
// also when the list is filled again while it is shown: sizing the last column to its
// contents takes its stretch away until the list is next resized.
inline void fitColumns(QTableWidget *table)
{
    table->resizeColumnsToContents();
    QHeaderView *header = table->horizontalHeader();
    header->setStretchLastSection(false);
    header->setStretchLastSection(true);
}

// What the database said when it refused a write, in its first line: the rest is the
// statement, which is no help to a clerk.
inline QString causeOf(const std::exception &error)
{
    return QString::fromUtf8(error.what()).section(QLatin1Char('\n'), 0, 0).trimmed();
}

// "1.234,56".
inline QString moneyText(rtl::Currency amount) { return report::formatNumber(amount, QStringLiteral("#,##0.00")); }

// "341 - BANCO ITAU SA · Ag. 0350-0 · C/C 12345-7 (Conta Movimento Itaú)": the bank first,
// the one thing a clerk must not get wrong before a file goes out.
struct AccountParts {
    QString bank, bankName, agency, agencyDigit, account, accountDigit, accountName;
};
inline QString accountCaption(const AccountParts &a)
{
    const auto joined = [](const QString &number, const QString &digit) {
        return digit.trimmed().isEmpty() ? number : number + QLatin1Char('-') + digit.trimmed();
    };
    QString caption = a.bankName.trimmed().isEmpty() ? a.bank : a.bank + QStringLiteral(" - ") + a.bankName.trimmed();
    if (!a.agency.isEmpty())
        caption += QStringLiteral(" · Ag. ") + joined(a.agency, a.agencyDigit);
    if (!a.account.isEmpty())
        caption += QStringLiteral(" · C/C ") + joined(a.account, a.accountDigit);
    if (!a.accountName.trimmed().isEmpty())
        caption += QStringLiteral(" (") + a.accountName.trimmed() + QLatin1Char(')');
    return caption;
}

} // namespace host

#include "host/verbs/titulos/title_list_grid.h"

#include "host/screen_driver.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QDate>
#include <QDateTime>

namespace host {

namespace {

// Each column of the verb with the title the list's grid shows over it.
const std::pair<const char *, const char *> kColumns[] = {
    {"SEQUENCIAL_TITULO_PAGAR", "Chave"},  {"CODIGO_EMPRESA", "Empresa"},
    {"CODIGO_ESPECIE", "Espécie"},         {"NUMERO_TITULO", "Número"},
    {"CODIGO_FORNECEDOR", "Fornecedor"},   {"RAZAO_SOCIAL_FORNECEDOR", "Favorecido"},
    {"DATA_VENCIMENTO", "Vencimento"},     {"CIFRA", "Moeda"},
    {"VALOR", "Valor"},                    {"SITUACAO", "Situação"},
    {"RETORNO", "PagFor"},                 {"DATA_BAIXA", "Liquidação"},
};

QStringList columnNames()
{
    QStringList names;
    for (const auto &[field, title] : kColumns)
        names << QLatin1String(field);
    return names;
}

// The grid's column under each title of kColumns, in their order.
QList<int> gridColumns(const QAbstractItemModel &model)
{
    QList<int> found;
    for (const auto &[field, title] : kColumns) {
        int at = -1;
        for (int c = 0; c < model.columnCount() && at < 0; ++c)
            if (model.headerData(c, Qt::Horizontal).toString() == QString::fromUtf8(title))
                at = c;
        if (at < 0)
            throw std::runtime_error(std::string("A lista de títulos não mostra a coluna ") + title + ".");
        found << at;
    }
    return found;
}

// A cell's value as the field gives it in text, not as the grid dresses it: a date in the
// short date format, its time only when it has one; a number with a decimal comma and
// no thousands separator.
QString cellText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    const auto shortDate = QStringLiteral("dd/MM/yyyy");
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(shortDate);
    if (value.typeId() == QMetaType::QDateTime) {
        const QDateTime moment = value.toDateTime();
        return moment.time() == QTime(0, 0) ? moment.date().toString(shortDate)
                                            : moment.toString(shortDate + QStringLiteral(" hh:mm:ss"));
    }
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', 15).replace(u'.', u',');
    return value.toString();
}

} // namespace

const QStringList kTitleListColumns = columnNames();

TitleListRows titleListRows(QWidget *list)
{
    auto *grid = controlOf<QAbstractItemView>(list, "DBGrid1");
    const QAbstractItemModel &model = *grid->model();
    const QList<int> columns = gridColumns(model);
    TitleListRows rows;
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList values;
        for (int c : columns)
            values << cellText(model.data(model.index(r, c), Qt::EditRole));
        rows << values;
    }
    return rows;
}

} // namespace host

#pragma once
// What a return reader is handed of the host's return screen, without the screen: a
// form with its path box, label and button, the grid with the host's columns (open,
// empty), and the item lookup on the module's database ("Data_Base"). For tests and
// benchmarks that run a reader as the host does.

#include "include/quirafin/processar_retorno_host_form.h"
#include "src/returns/host_return_screen.h"

#include "platform/db/mem_table.h"
#include "platform/db/query.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QWidget>

namespace quira::test {

struct ReturnGridHost {
    explicit ReturnGridHost(const QString &path = {}, int tipoConfirmacao = 0)
        : edit(path, &form), host{&form, &edit, &grid, &label, tipoConfirmacao, &button, &localiza}
    {
        quira::returns::defineReturnGridFields(grid);
        grid.Open();
    }
    ReturnGridHost(const ReturnGridHost &) = delete;
    ReturnGridHost &operator=(const ReturnGridHost &) = delete;

    QWidget form;
    QLineEdit edit;
    QLabel label{&form};
    QToolButton button{&form};
    db::TMemTable grid;
    db::TQuery localiza{QStringLiteral("Data_Base")};
    ProcessarRetornoHostForm host;
};

} // namespace quira::test

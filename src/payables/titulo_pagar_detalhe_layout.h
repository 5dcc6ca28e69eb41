#pragma once
// What the title detail's builders share to lay their controls out: bound edits and
// texts, search buttons, captions, labelled rows and grids over a data source.

#include "platform/vcl/control_events.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/page_control.h"

#include <QAction>
#include <QGridLayout>
#include <QKeySequence>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <initializer_list>
#include <vector>

namespace db {
class TDataSource;
}

namespace quira::payables::layout {

// A field shown and never typed in takes no place in the Tab order.
template <class W>
W *bound(W *control, db::TDataSource *fonte, const char *campo, bool somenteLeitura = false)
{
    control->bind(fonte, QLatin1String(campo));
    if (somenteLeitura) {
        control->setLinkReadOnly(true);
        control->setFocusPolicy(Qt::ClickFocus);
    }
    return control;
}

// Tab goes through the controls in the order given.
inline void ordemTab(std::initializer_list<QWidget *> controles)
{
    QWidget *antes = nullptr;
    for (QWidget *w : controles) {
        if (antes)
            QWidget::setTabOrder(antes, w);
        antes = w;
    }
}

inline vcl::TDBEdit *edit(const char *name, db::TDataSource *fonte, const char *campo, bool somenteLeitura = false)
{
    return bound(new vcl::TDBEdit(QLatin1String(name)), fonte, campo, somenteLeitura);
}

inline vcl::TDBText *texto(const char *name, db::TDataSource *fonte, const char *campo)
{
    auto *t = new vcl::TDBText(QLatin1String(name));
    t->bind(fonte, QLatin1String(campo));
    return t;
}

inline vcl::TSpeedButton *busca(const char *name)
{
    return new vcl::TSpeedButton(QLatin1String(name), QStringLiteral("..."));
}

inline vcl::TLabel *rotulo(const char *caption, const char *name = "")
{
    return new vcl::TLabel(QLatin1String(name), QString::fromUtf8(caption));
}

// One labelled row of a grid: caption, then the controls side by side.
inline void linha(QGridLayout *grid, const char *caption, std::initializer_list<QWidget *> controls, int column = 0)
{
    const int row = grid->rowCount();
    grid->addWidget(rotulo(caption), row, column);
    auto *box = new QHBoxLayout;
    box->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : controls)
        box->addWidget(w);
    grid->addLayout(box, row, column + 1);
}

struct Coluna {
    const char *campo;
    const char *titulo;
    int largura = 0;
    bool direita = false;
};

// A read-only grid over the data source with these columns.
inline vcl::TDBGrid *grade(const char *name, db::TDataSource *fonte, std::initializer_list<Coluna> colunas)
{
    auto *g = new vcl::TDBGrid(QLatin1String(name));
    std::vector<vcl::TColumn> columns;
    for (const Coluna &c : colunas) {
        vcl::TColumn col;
        col.FieldName = QLatin1String(c.campo);
        col.Title = QString::fromUtf8(c.titulo);
        col.Width = c.largura;
        col.Alignment = c.direita ? Qt::AlignRight : Qt::AlignLeft;
        columns.push_back(col);
    }
    g->setColumns(std::move(columns));
    g->setReadOnly(true);
    g->setDataSource(fonte);
    return g;
}

// An item of the grid's pop-up menu that does what the button does, while it is enabled.
inline QAction *itemDoBotao(vcl::TDBGrid *grid, const char *name, const char *caption, QAbstractButton *botao,
                            const QKeySequence &atalho = {})
{
    auto *item = new QAction(QString::fromUtf8(caption), grid);
    item->setObjectName(QLatin1String(name));
    if (!atalho.isEmpty()) {
        item->setShortcut(atalho);
        item->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    grid->addAction(item);
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    vcl::events(item).OnClick = [botao](QObject *) {
        if (botao->isEnabled())
            botao->click();
    };
    return item;
}

} // namespace quira::payables::layout

/*
 * Runs a list screen around one main query: showing it records the starting SQL, applies the
 * user's rights and opens the query. Filtering hands the current state to an installable dialog,
 * then reopens the query with the returned text and parameters only if something changed. Title
 * sorting edits the SQL text after a marker comment and remembers the column for the next filter.
 * The starting SQL must be recorded before filtering or refreshing a row, since both build on it.
 */
#include "src/framework/entry_grid2.h"

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/vcl/control_events.h"
#include "platform/vcl/hourglass.h"
#include "src/framework/form_keys.h"
#include "src/framework/listagem.h"
#include "src/framework/listagem5.h"
#include "src/framework/rights.h"
#include "src/framework/sql_sort.h"

#include <QCoreApplication>

namespace quira::framework {

namespace {

FiltroGlobal &filtroSlot()
{
    // The static is built on first use, so the dialog can be installed at any point in start-up.
    static FiltroGlobal fn;
    return fn;
}

ListagemGrid &listagemSlot()
{
    static ListagemGrid fn;
    return fn;
}

// These texts are written into the SQL and searched for again on the next click, so writing and
// searching must use the same spelling.
const QString kOrderMarker = QStringLiteral("/* Clausula ORDER BY */");
const QString kAsc = QStringLiteral(" ASC /* ORDER ASC */");
const QString kDesc = QStringLiteral(" DESC /* ORDER DESC */");

db::TQuery *queryOf(vcl::TDBGrid *grid)
{
    // Returns null for a missing grid or source, and for a dataset that is not a TQuery; callers
    // treat null as nothing to sort.
    if (!grid || !grid->DataSource())
        return nullptr;
    return dynamic_cast<db::TQuery *>(grid->DataSource()->DataSet());
}

// Replaces what follows the sort marker (wrapping the text once when it has none) and
// reopens; returns the quoted field name, empty when the column has no field.
QString sortByTitle(db::TQuery *query, const vcl::TColumn &column, bool toggle)
{
    if (!query || column.FieldName.isEmpty() || !query->FindField(column.FieldName))
        return {};
    vcl::HourGlass wait;
    const QString quoted = quotedIdentifier(column.FieldName);
    QString text = query->SQL.Text();
    QString direction;
    // The direction is read back from the SQL itself: the first click on a column finds no
    // ascending clause for it and sorts ascending, the second finds one and turns descending, the
    // third ascends again. Another column starts ascending.
    if (toggle)
        direction = text.contains(QStringLiteral("ORDER BY ") + quoted + kAsc) ? kDesc : kAsc;
    // Cutting at the marker drops the previous ordering. Without a marker the statement becomes a
    // subquery, so SELECT A FROM T turns into SELECT * FROM (SELECT A FROM T) X and the ordering
    // applies to its result columns. The marker added below keeps later clicks from wrapping it
    // again.
    const qsizetype marker = text.indexOf(kOrderMarker);
    if (marker >= 0)
        text = text.left(marker);
    else
        text = QStringLiteral("SELECT * FROM (") + text + QStringLiteral(") X");
    if (!text.endsWith(u'\n'))
        text += u'\n';
    text += kOrderMarker + u'\n' + QStringLiteral("ORDER BY ") + quoted + direction;
    query->Close();
    query->SQL.SetText(text);
    query->Open();
    return quoted;
}

} // namespace

// Until a dialog is installed, filtering does nothing.
void setFiltroGlobal(FiltroGlobal dialog) { filtroSlot() = std::move(dialog); }
void setListagemGrid(ListagemGrid listing) { listagemSlot() = std::move(listing); }

TF_EntryGrid2::TF_EntryGrid2(QWidget *parent) : TF_Global_Form(parent)
{
    // The form has to see keys before its controls do, or Enter could not move the focus.
    keyPreview = true;
    auto button = [this](const char *name, const char *caption, const char *hint) {
        return new vcl::TSpeedButton(QString::fromLatin1(name), QString::fromUtf8(caption), QString::fromUtf8(hint),
                                     ToolBar1);
    };
    B_Novo = button("B_Novo", "&Novo", "Cria um novo registro");
    B_Altera = button("B_Altera", "&Altera", "Altera o registro corrente");
    B_Exclui = button("B_Exclui", "&Exclui", "Exclui o registro corrente");
    B_Filtro = button("B_Filtro", "&Filtro", "Filtra os dados");
    B_Print = button("B_Print", "&Imprime", "Imprime relatório de conferência");
    B_Sair = button("B_Sair", "&Sair", "Fechar a tela");
    // Printing starts disabled, and its menu item stays inert with it, until a screen enables the
    // button.
    B_Print->setEnabled(false);

    Novo1 = addMenuItem(QStringLiteral("Novo1"), QStringLiteral("&Novo"), QKeySequence(Qt::Key_Insert));
    Altera1 = addMenuItem(QStringLiteral("Altera1"), QStringLiteral("&Altera"), QKeySequence(Qt::ALT | Qt::Key_Return));
    Exclui1 = addMenuItem(QStringLiteral("Exclui1"), QStringLiteral("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    addMenuSeparator();
    Filtro1 = addMenuItem(QStringLiteral("Filtro1"), QStringLiteral("&Filtro"), QKeySequence(Qt::CTRL | Qt::Key_F));
    Imprime1 = addMenuItem(QStringLiteral("Imprime1"), QStringLiteral("&Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P));
    addMenuSeparator();
    Sair1 = addMenuItem(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QKeySequence(Qt::ALT | Qt::Key_F4));
    addMenuSeparator();
    Permisses1 = addMenuItem(QStringLiteral("Permisses1"), QStringLiteral("Permissões"));

    vcl::events(B_Altera).OnClick = [this](QObject *s) { B_AlteraClick(s); };
    vcl::events(B_Exclui).OnClick = [this](QObject *s) { B_ExcluiClick(s); };
    vcl::events(B_Filtro).OnClick = [this](QObject *s) { B_FiltroClick(s); };
    vcl::events(B_Print).OnClick = [this](QObject *s) { B_PrintClick(s); };
    vcl::events(B_Sair).OnClick = [this](QObject *s) { B_SairClick(s); };
    const std::pair<QAction *, vcl::TSpeedButton *> items[] = {
        {Novo1, B_Novo}, {Altera1, B_Altera}, {Exclui1, B_Exclui}, {Filtro1, B_Filtro}, {Imprime1, B_Print}, {Sair1, B_Sair}};
    // Menu items click their button instead of calling a handler, so a handler that a descendant
    // binds to the button serves the menu and its shortcut too, and a disabled button blocks both.
    for (const auto &[item, b] : items)
        vcl::events(item).OnClick = [b = b](QObject *) {
            if (b->isEnabled())
                b->click();
        };
    OnShow = [this](QObject *s) { FormShow(s); };
    OnKeyPress = [this](QObject *s, QChar &key) { FormKeyPress(s, key); };
}

TF_EntryGrid2::~TF_EntryGrid2()
{
    // A caller that took its query back (MainTable emptied or changed) keeps it open.
    if (db::TQuery *opened = m_opened.get(); opened && opened == MainTable)
        opened->Close();
}

void TF_EntryGrid2::FormShow(QObject *)
{
    // A descendant that filters another query sets it before the screen is shown; otherwise the
    // main one is filtered.
    if (!MainTableFiltro)
        MainTableFiltro = MainTable;
    if (MainTableFiltro)
        SQL_INICIAL_Filtro = MainTableFiltro->SQL.Text();
    // Lets pending paints finish before the query opens, while holding back clicks and keys that
    // would reach a screen whose rights are not yet applied.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const Direitos d = LeDireitos();
    NO_Insert = d.NO_Insert;
    NO_Update = d.NO_Update;
    NO_Delete = d.NO_Delete;
    B_Novo->setEnabled(!NO_Insert);
    // Without the update right the button stays enabled and only changes its caption, because the
    // record may still be viewed.
    B_Altera->setText(NO_Update ? QStringLiteral("&Visualiza") : QStringLiteral("&Altera"));
    B_Exclui->setEnabled(!NO_Delete);
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    if (MainTable) {
        // Noted before opening, so the destructor knows which query this screen opened.
        m_opened = MainTable;
        MainTable->Open();
    }
}

void TF_EntryGrid2::FormKeyPress(QObject *, QChar &key)
{
    if (key == vcl::kKeyEnter) {
        // Clearing the key consumes Enter, so the focused control does not handle it as well.
        key = QChar();
        vcl::focusNextControl(this);
    }
}

// Empty defaults: a descendant overrides these or binds its own handlers to the buttons.
void TF_EntryGrid2::B_AlteraClick(QObject *) {}
void TF_EntryGrid2::B_ExcluiClick(QObject *) {}

// Reuses the extra condition last set through AplicaFiltro, so it still holds when the user
// filters by hand.
void TF_EntryGrid2::B_FiltroClick(QObject *) { filtrar(ULTIMA_CONDICAO_EXTRA, true); }

void TF_EntryGrid2::AplicaFiltro(const QString &Condicao) { filtrar(Condicao, false); }

namespace {

QString semQuebraFinal(QString sql)
{
    // Trailing line breaks are dropped so that they alone never count as a changed statement.
    while (sql.endsWith(u'\n') || sql.endsWith(u'\r'))
        sql.chop(1);
    return sql;
}

// The values of a criterion are parameters, so a changed value leaves the text as it
// was: the list must read again when what its parameters would bind differs.
bool parametrosMudam(const db::TQuery &query, const std::vector<FiltroParametro> &parametros)
{
    // Going from 10 to 20 in a criterion leaves the SQL identical, and only this check causes a
    // new read. The new value passes through a TParam of its own type so that both sides are
    // compared in the same form. A name the query lacks counts as a change.
    for (const FiltroParametro &p : parametros) {
        const db::TParam *atual = query.Params.FindParam(p.name);
        if (!atual)
            return true;
        db::TParam novo(p.name, p.dataType);
        novo.SetValue(p.value);
        if (novo.DataType() != atual->DataType() || novo.Value() != atual->Value())
            return true;
    }
    return false;
}

} // namespace

void TF_EntryGrid2::filtrar(const QString &condicao, bool mostrar)
{
    if (!MainTableFiltro || !filtroSlot())
        return;
    const QString before = MainTableFiltro->SQL.Text();
    const FiltroResposta r = filtroSlot()(
        {MainTableFiltro, SQL_INICIAL_Filtro, ULTIMO_CRITERIO_Filtro, condicao, ULTIMO_ORDER_BY_Filtro, mostrar});
    // Same text and same parameters, as after a cancel, leave the open query and the remembered
    // criterion untouched.
    if (semQuebraFinal(r.sql).compare(semQuebraFinal(before), Qt::CaseInsensitive) == 0
        && !parametrosMudam(*MainTableFiltro, r.parametros))
        return;
    ULTIMO_CRITERIO_Filtro = r.criterio;
    ULTIMO_ORDER_BY_Filtro = r.orderBy;
    // Only a filter applied by code replaces the extra condition; one made in the dialog keeps the
    // earlier one.
    if (!mostrar)
        ULTIMA_CONDICAO_EXTRA = r.condicaoExtra;
    vcl::HourGlass wait;
    MainTableFiltro->Close();
    MainTableFiltro->SQL.SetText(r.sql);
    // Values are set after the new text and before opening, which binds them; names absent from
    // the statement are skipped.
    for (const FiltroParametro &p : r.parametros)
        if (db::TParam *param = MainTableFiltro->Params.FindParam(p.name)) {
            param->SetDataType(p.dataType);
            param->SetValue(p.value);
        }
    MainTableFiltro->Open();
}

void TF_EntryGrid2::OnCliqueTitulo(vcl::TDBGrid *grid, const vcl::TColumn &Column)
{
    db::TQuery *query = queryOf(grid);
    const QString quoted = sortByTitle(query, Column, true);
    // Sorting a secondary grid must not change the order remembered for the filtered query.
    if (!quoted.isEmpty() && query == MainTableFiltro)
        ULTIMO_ORDER_BY_Filtro = quoted;
}

void CliqueTituloGrid(vcl::TDBGrid *grid, const vcl::TColumn &Column)
{
    db::TQuery *query = queryOf(grid);
    const QString quoted = sortByTitle(query, Column, false);
    // A list screen of this family remembers the column for its next filter.
    for (QObject *o = grid; o && !quoted.isEmpty(); o = o->parent())
        if (auto *list = qobject_cast<TF_EntryGrid2 *>(o)) {
            if (list->MainTableFiltro == query)
                list->ULTIMO_ORDER_BY_Filtro = quoted;
            // The search stops at the nearest list screen, even when the sorted query is not the
            // one it filters.
            break;
        }
}

void TF_EntryGrid2::AtualizaValueFields(const QString &pChaveUnica)
{
    if (!MainTable || !MainTable->Active() || MainTable->IsEmpty())
        return;
    // A separate query reads the row, so the main one stays open on its current record.
    db::TQuery q(QStringLiteral("Data_Base"));
    // The key column is named by the calling screen, never by the user.
    q.SQL.Add(QStringLiteral("SELECT * FROM ( ") + SQL_INICIAL_Filtro + QStringLiteral(" )"));
    q.SQL.Add(QStringLiteral(" WHERE ") + pChaveUnica + QStringLiteral(" = :pChaveUnica"));
    for (int i = 0; i < q.ParamCount(); ++i) {
        db::TParam *p = q.Params[i];
        if (p->Name().compare(QStringLiteral("pChaveUnica"), Qt::CaseInsensitive) == 0) {
            const db::TField *key = MainTable->FieldByName(pChaveUnica);
            p->SetDataType(key->DataType());
            p->SetValue(key->Value());
        } else if (i < MainTable->ParamCount()) {
            // The other parameters are copied by position, so those of the starting SQL must come
            // in the same order as in MainTable.
            p->SetDataType(MainTable->Params[i]->DataType());
            p->SetValue(MainTable->Params[i]->Value());
        }
    }
    q.Open();
    // A row that no longer matches the starting SQL leaves the displayed values as they were.
    if (q.IsEmpty())
        return;
    QVariantList values;
    // Values are paired by field position, not by name, so both queries must deliver their columns
    // in the same order.
    for (int i = 0; i < MainTable->FieldCount() && i < q.FieldCount(); ++i)
        values << q.Fields[i]->Value();
    MainTable->ReplaceRecordValues(values);
}

void TF_EntryGrid2::B_PrintClick(QObject *)
{
    const QString titulo = QStringLiteral("Listagem ") + windowTitle();
    // The data grid takes precedence over both views, and an installed listing replaces the
    // built-in one for it alone. With none of the three assigned, nothing is printed.
    if (Grid) {
        if (listagemSlot())
            listagemSlot()(Grid, titulo);
        else
            VisualizaListagem(Grid, titulo, this);
    } else if (cxGridTV) {
        VisualizaListagem5(cxGridTV, titulo, this);
    } else if (cxGridBandTV) {
        VisualizaListagem5(cxGridBandTV, titulo, this);
    }
}

} // namespace quira::framework

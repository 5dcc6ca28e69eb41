#pragma once
// Lifetime: a base never reaches from its destructor into what a derived class owns (it
// keeps weak handles); the handlers of a screen's controls go silent as the screen dies.
//
// Base of the list screens: new, alter, delete, filter, print and exit, buttons set by
// the user's rights when shown, filter and sort through the filter dialog, sort by a
// clicked column title, and one-row refresh from the database.
//
// A descendant builds its grid in Client, assigns MainTable (and Grid to print) in its
// constructor, and binds its own handlers to B_Novo, B_Altera and B_Exclui, calling the
// detail screen base with MainTable.

#include "platform/db/field_type.h"
#include "platform/db/lifetime.h"
#include "platform/vcl/db_grid.h"
#include "src/framework/global_form.h"

#include <QAction>
#include <functional>

namespace db {
class TQuery;
}

namespace vcl {
class TcxGridDBTableView;
class TcxGridDBBandedTableView;
}

namespace quira::framework {

// What the filter dialog is given and gives back.
struct FiltroParametro {
    QString name;
    db::TFieldType dataType = db::ftUnknown;
    QVariant value;
};
struct FiltroPedido {
    db::TQuery *query = nullptr;
    QString sqlInicial;
    QString criterio;
    QString condicaoExtra;
    QString orderBy;  // comma text
    bool mostrar = true;  // false: its OK step runs without showing it
};
struct FiltroResposta {
    QString sql;  // the query's current text when cancelled
    std::vector<FiltroParametro> parametros;
    QString criterio;
    QString orderBy;
    QString condicaoExtra;
};
using FiltroGlobal = std::function<FiltroResposta(const FiltroPedido &)>;
// The filter and sort dialog installs itself here.
void setFiltroGlobal(FiltroGlobal dialog);

// The listing of a data grid ("Listagem " + caption) in place of the preview of the
// built-in listing; an empty one restores it.
using ListagemGrid = std::function<void(vcl::TDBGrid *grid, const QString &title)>;
void setListagemGrid(ListagemGrid listing);

class TF_EntryGrid2 : public TF_Global_Form {
    Q_OBJECT
public:
    explicit TF_EntryGrid2(QWidget *parent = nullptr);
    ~TF_EntryGrid2() override;

    QString SQL_INICIAL_Filtro;
    QString ULTIMO_CRITERIO_Filtro;
    QString ULTIMO_ORDER_BY_Filtro;
    QString ULTIMA_CONDICAO_EXTRA;
    bool NO_Insert = false, NO_Update = false, NO_Delete = false;
    db::TQuery *MainTableFiltro = nullptr;
    db::TQuery *MainTable = nullptr;
    // What the print action lists: the data grid, else the table view, else the banded view.
    vcl::TDBGrid *Grid = nullptr;
    vcl::TcxGridDBTableView *cxGridTV = nullptr;
    vcl::TcxGridDBBandedTableView *cxGridBandTV = nullptr;
    QString Log_Quira;

    vcl::TSpeedButton *B_Novo, *B_Altera, *B_Exclui, *B_Filtro, *B_Print, *B_Sair;
    QAction *Novo1, *Altera1, *Exclui1, *Filtro1, *Imprime1, *Sair1, *Permisses1;

    void SetMaintableFiltro(db::TQuery *query) { MainTableFiltro = query; }
    QString GetCriterioFiltro() const { return ULTIMO_CRITERIO_Filtro; }
    QString GetSQLPrincipal() const { return SQL_INICIAL_Filtro; }
    void AplicaFiltro(const QString &Condicao);
    void AtualizaValueFields(const QString &pChaveUnica);

    virtual void FormShow(QObject *sender);
    virtual void FormKeyPress(QObject *sender, QChar &key);
    virtual void B_FiltroClick(QObject *sender);
    virtual void B_PrintClick(QObject *sender);
    virtual void B_AlteraClick(QObject *sender);
    virtual void B_ExcluiClick(QObject *sender);
    // Sorts by the clicked column, ascending and descending in turn.
    void OnCliqueTitulo(vcl::TDBGrid *grid, const vcl::TColumn &Column);

private:
    void filtrar(const QString &condicao, bool mostrar);
    // What showing opened, closed again when the screen goes if it is still there (a
    // descendant's own query is gone by then) and still the screen's MainTable.
    db::WeakRef<db::TQuery> m_opened;
};

// Sorts any screen's grid by the clicked column, always ascending.
void CliqueTituloGrid(vcl::TDBGrid *grid, const vcl::TColumn &Column);

} // namespace quira::framework

#pragma once
// Lifetime: a base never reaches from its destructor into what a derived class owns (it
// keeps weak handles); the handlers of a screen's controls go silent as the screen dies.
//
// Base of the screens that edit one record of a query owned by a list or another
// screen. The caller hands over its query (cached updates, with an update object); the
// screen inserts, alters, deletes or shows the current record and saves inside a
// transaction of the query's connection. Users without the update right get a
// view-only showing.
//
// A descendant adds its controls to Client, bound to the caller's data source, sets
// FirstTabField, and may override Novo (defaults of a new record) and OnShow.

#include "src/framework/rights.h"
#include "src/framework/single_form.h"

#include <QPointer>

#include <functional>

namespace db {
class TQuery;
class TDataSet;
} // namespace db

namespace quira::framework {

// A control or menu item whose state a view-only showing changed.
struct TSavedObject {
    QPointer<QObject> SavedObject;
    QString SavedClass;  // "TSpeedButton", "TMenuItem" or "TDBGrid"
    bool Enabled = true;
    bool ReadOnly = false;
};

class TF_DetailGrid2 : public TF_Global_Form {
    Q_OBJECT
public:
    explicit TF_DetailGrid2(QWidget *parent = nullptr);

    vcl::TSpeedButton *B_Novo;
    vcl::TSpeedButton *B_Grava;
    vcl::TSpeedButton *B_Sair;
    QAction *Novo1;
    QAction *Grava1;
    QAction *Sair1;
    // For the detail grids of descendants; the base binds no action to them.
    QAction *Adiciona1;
    QAction *Modifica1;
    QAction *Exclui1;

    QString LogQuira;
    db::TQuery *MainTable = nullptr;
    QWidget *FirstTabField = nullptr;
    bool NO_Insert = false, NO_Update = false, NO_Delete = false;
    std::vector<TSavedObject> SavedObjects;

    // Runs inside the transaction after the cached updates were applied (true for a
    // deletion); does nothing by default.
    std::function<void(bool)> OnCommit;
    std::function<void()> OnCancel;

    int NovoRegistro(db::TQuery *MTable);
    int AlteraRegistro(db::TQuery *MTable);
    void ExcluiRegistro(db::TQuery *MTable);
    int ConsultaRegistro(db::TQuery *MTable);

    virtual void Novo();
    void Altera();
    virtual void Grava();
    void Cancela();
    void ExecutaOnExit();

    virtual void FormShow(QObject *sender);
    virtual void FormActivate(QObject *sender);
    virtual void FormClose(QObject *sender, vcl::CloseAction &action);
    virtual void FormKeyPress(QObject *sender, QChar &key);
    virtual void B_NovoClick(QObject *sender);
    virtual void B_GravaClick(QObject *sender);

    bool viewOnly() const { return m_onShowDetached; }

protected:
    TF_DetailGrid2(QWidget *parent, bool look5);
    // The texts of the two questions.
    virtual QString perguntaExcluir() const;
    virtual QString perguntaGravar() const;
    void lerDireitos();
    void restoreSavedObjects();
    void enterViewOnly();
    void reattachOnShow();
    void cancelIfEditing();
    // The delete, after the question: Yes deletes inside a transaction.
    void excluir(db::TQuery *MTable);
    // The change, its cached updates and OnCommit inside the connection's transaction;
    // on any error the transaction this started is rolled back, `desfaz` puts the
    // record back and the error goes on.
    void aplicaEmTransacao(bool exclusao, const std::function<void()> &altera, const std::function<void()> &desfaz);
    // Whether the record differs from what the close question counts as unchanged; a
    // screen that sets fields itself while showing a stored record counts from there.
    virtual bool recordChanged() const;
    void writePendingText();

    bool m_look5;
    bool SaveObjectsNow = false;
    bool SaveObjectsIns = false, SaveObjectsUpd = false, SaveObjectsDel = false;
    bool m_onShowDetached = false;
    vcl::NotifyEvent::Handler m_savedOnShow;
};

} // namespace quira::framework

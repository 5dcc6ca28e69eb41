#pragma once
// Filter and sort dialog of the list screens. It never touches the list query: it wraps
// the list's starting SQL with the user's criterion and sort order, checks the result
// against the database with a query of its own, and hands back the text with the
// parameters to bind. The criterion stays readable for the user; every value in it
// reaches the database as a typed parameter (see criterio_filtro.h).
//
//   TF_FiltroGlobal f;
//   f.SQL_MAINTABLE = lista->SQL_INICIAL_Filtro;
//   f.MemoWhere->setPlainText(lista->ULTIMO_CRITERIO_Filtro);
//   QString sql = f.Filtro(lista->MainTableFiltro, false);   // its current text on cancel

#include "platform/db/query.h"
#include "src/framework/criterio_filtro.h"
#include "src/framework/entry_grid2.h"
#include "src/framework/filter.h"

#include <QGroupBox>
#include <QListWidget>
#include <QTabWidget>
#include <vector>

namespace quira::framework {

class TF_FiltroGlobal : public TFilter {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal(QWidget *parent = nullptr);

    QString SQL_MAINTABLE;
    QString CONDICAO_EXTRA;
    db::TQuery *MTable = nullptr;
    QString StrWhere;
    QString ResultCommand;
    // The list query's parameters, then the criterion's values (value, name, data type).
    std::vector<FiltroParametro> ParametersValues;
    int ParametersCount = 0;

    QTabWidget *PageControl1;
    QWidget *TabCriterio, *TabClassificacao;
    QListWidget *ListFieldWhere;
    vcl::TMemo *MemoWhere;
    vcl::TButton *B_Limpar, *B_Restaurar;
    QGroupBox *GroupOperadores;
    vcl::TButton *B_Igual, *B_Diferente, *B_Menor, *B_Maior, *B_MenorIgual, *B_MaiorIgual;
    vcl::TButton *B_Iniciado, *B_Contendo, *B_Finalizado, *B_Periodo;
    vcl::TButton *B_E, *B_OU, *B_AbreParenteses, *B_FechaParenteses;
    QListWidget *ListFieldOrder, *ListFieldOrderSelect;
    vcl::TButton *B_adiciona, *B_Remove;
    vcl::TCheckBox *ckDesc;
    db::TQuery Query1;

    // Runs the dialog (or, hidden, only its OK step, whose errors then propagate).
    QString Filtro(db::TQuery *MainTable, bool Oculto);

    void B_OKClick(QObject *sender) override;
    void B_CancelaClick(QObject *sender) override;
    void B_adicionaClick(QObject *sender);
    void B_RemoveClick(QObject *sender);
    void ListFieldOrderDblClick(QObject *sender) { B_adicionaClick(sender); }
    void ListFieldOrderSelectDblClick(QObject *sender) { B_RemoveClick(sender); }
    void ListFieldWhereDblClick(QObject *) {}

    // A comparison term for the selected field ("Valor igual a", "=").
    QString Expressao(const QString &titulo, const QString &operador);
    enum OpcaoLike { IniciadoPor, Contendo, FinalizadoPor };
    QString ExpressaoLike(OpcaoLike opcao);
    QString Periodo();
    // The typed value as a literal of the selected field's type.
    QString FormataValor(const QString &valor);
    // The ORDER BY list of the chosen sort items.
    QString AjustaOrdemDesc() const;

    // The sort items as comma text, and back.
    void setOrdem(const QString &commaText);
    QString ordem() const;

private:
    QWidget *montaCriterio();
    QWidget *montaClassificacao();
    void acrescenta(const QString &termo);
    const CampoFiltro *campoSelecionado() const;
    std::vector<CampoFiltro> camposDaLista();
    [[noreturn]] void erroNoFiltro(const QString &mensagem);
    std::vector<CampoFiltro> m_campos;
};

// The list screens' filter: runs the dialog for one request.
FiltroResposta executaFiltroGlobal(const FiltroPedido &pedido);

} // namespace quira::framework

/*
 * Lets the user build a criterion and a sort order for a list and turns them into a checked
 * SELECT. Filtro copies the list query's parameters, loads its fields and runs the dialog; the
 * operator buttons append terms to MemoWhere, and B_OKClick translates memo and sort list, tries
 * the statement on Query1 and only then stores ResultCommand and ParametersValues. SQL_MAINTABLE,
 * CONDICAO_EXTRA, the memo and the sort items must be set before Filtro is called.
 * executaFiltroGlobal does this in the right order and collects the answer.
 */
#include "src/framework/filtro_global.h"

#include "platform/db/sql_params.h"
#include "platform/db/string_list.h"
#include "platform/rtl/abort.h"
#include "platform/vcl/control_events.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/dispatch.h"
#include "src/framework/sql_sort.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace quira::framework {

namespace {

// An SQL comment, so the database ignores it; it stays in the finished text directly before the
// ORDER BY clause.
const QString kOrderMarker = QStringLiteral("/* Clausula ORDER BY */");
// The leading space is part of the suffix: a field called XDESC is not mistaken for a descending
// X.
const QString kDesc = QStringLiteral(" desc");

// "DATA desc" gives "DATA", in any letter case; an item without the suffix comes back unchanged.
QString semDesc(const QString &item)
{
    return item.endsWith(kDesc, Qt::CaseInsensitive) ? item.chopped(kDesc.size()) : item;
}

// The lists of available fields are sorted by name. The list of chosen sort items must not be,
// because the position of an item is its rank in the ORDER BY.
QListWidget *lista(const char *name, bool sorted, QWidget *parent)
{
    auto *l = new QListWidget(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setSortingEnabled(sorted);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    return l;
}

// Returns null when nothing is selected, which callers must check. The list keeps ownership of the
// item.
QListWidgetItem *selecionado(const QListWidget *l)
{
    const auto itens = l->selectedItems();
    return itens.isEmpty() ? nullptr : itens.first();
}

} // namespace

TF_FiltroGlobal::TF_FiltroGlobal(QWidget *parent) : TFilter(parent), Query1(QStringLiteral("Data_Base"))
{
    setWindowTitle(QStringLiteral("Filtro"));
    resize(620, 420);
    Query1.Name = QStringLiteral("Query1");
    auto *layout = new QVBoxLayout(Client);
    PageControl1 = new QTabWidget(Client);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1);
    TabCriterio = montaCriterio();
    TabClassificacao = montaClassificacao();
    PageControl1->addTab(TabCriterio, QStringLiteral("Critério de Seleção"));
    PageControl1->addTab(TabClassificacao, QStringLiteral("Classificação"));
}

QWidget *TF_FiltroGlobal::montaCriterio()
{
    // Created without a parent; addTab in the constructor hands the page over to the tab control.
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabCriterio"));
    auto *grid = new QGridLayout(page);
    grid->addWidget(new QLabel(QStringLiteral("Campos disponíveis"), page), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Critério"), page), 0, 1);
    ListFieldWhere = lista("ListFieldWhere", true, page);
    grid->addWidget(ListFieldWhere, 1, 0, 2, 1);
    MemoWhere = new vcl::TMemo(QStringLiteral("MemoWhere"), page);
    grid->addWidget(MemoWhere, 1, 1);
    auto *limpa = new QHBoxLayout;
    B_Limpar = new vcl::TButton(QStringLiteral("B_Limpar"), QStringLiteral("&Limpar"), page);
    B_Restaurar = new vcl::TButton(QStringLiteral("B_Restaurar"), QStringLiteral("&Restaurar"), page);
    limpa->addWidget(B_Limpar);
    limpa->addWidget(B_Restaurar);
    limpa->addStretch();
    grid->addLayout(limpa, 2, 1);
    GroupOperadores = new QGroupBox(QStringLiteral("Operadores"), page);
    GroupOperadores->setObjectName(QStringLiteral("GroupOperadores"));
    grid->addWidget(GroupOperadores, 3, 0, 1, 2);
    auto *ops = new QGridLayout(GroupOperadores);

    // One row ties a button's member pointer, name and texts to the function that yields its term.
    // That function runs at each click, not while the page is built, so it sees the field selected
    // at that moment.
    struct Botao {
        vcl::TButton **member;
        const char *name;
        const char *caption;
        const char *hint;
        std::function<QString()> termo;
    };
    // The outer call runs while the table is built and returns the function for the click. It
    // captures bare pointers, which is valid only because the arguments are string literals.
    const auto comparacao = [this](const char *titulo, const char *op) {
        return [this, titulo, op] { return Expressao(QString::fromUtf8(titulo), QString::fromLatin1(op)); };
    };
    const auto fixo = [](const char *texto) { return [texto] { return QString::fromLatin1(texto); }; };
    const Botao botoes[] = {
        {&B_Igual, "B_Igual", "=", "Igual", comparacao("Valor igual a", "=")},
        {&B_Diferente, "B_Diferente", "<>", "Diferente", comparacao("Diferente de", "<>")},
        {&B_Menor, "B_Menor", "<", "Menor", comparacao("Menor que", "<")},
        {&B_Maior, "B_Maior", ">", "Maior", comparacao("Maior que", ">")},
        {&B_MenorIgual, "B_MenorIgual", "<=", "Menor ou Igual", comparacao("Menor ou igual a", "<=")},
        {&B_MaiorIgual, "B_MaiorIgual", ">=", "Maior ou Igual", comparacao("Maior ou igual a", ">=")},
        {&B_Iniciado, "B_Iniciado", "Iniciado por", "", [this] { return ExpressaoLike(IniciadoPor); }},
        {&B_Contendo, "B_Contendo", "Contendo", "", [this] { return ExpressaoLike(Contendo); }},
        {&B_Finalizado, "B_Finalizado", "Finalizado por", "", [this] { return ExpressaoLike(FinalizadoPor); }},
        {&B_Periodo, "B_Periodo", "Período", "", [this] { return Periodo(); }},
        {&B_E, "B_E", "E", "", fixo(" AND ")},
        {&B_OU, "B_OU", "OU", "", fixo(" OR ")},
        {&B_AbreParenteses, "B_AbreParenteses", "(", "Abre Parênteses", fixo(" ( ")},
        {&B_FechaParenteses, "B_FechaParenteses", ")", "Fecha Parênteses", fixo(" ) ")},
    };
    int n = 0;
    for (const Botao &b : botoes) {
        auto *button = new vcl::TButton(QString::fromLatin1(b.name), QString::fromUtf8(b.caption), GroupOperadores);
        button->setToolTip(QString::fromUtf8(b.hint));
        // Seven buttons a row, in table order: the seventh (n = 6) lands in row 0, column 6, and
        // the eighth (n = 7) in row 1, column 0. Moving a table row moves its button.
        ops->addWidget(button, n / 7, n % 7);
        ++n;
        *b.member = button;
        // The function is copied into the handler because the table is local and gone by the time
        // of the click. If it throws or aborts, acrescenta is not reached and the memo stays as it
        // was.
        vcl::events(button).OnClick = [this, termo = b.termo](QObject *) { acrescenta(termo()); };
    }
    vcl::events(B_Limpar).OnClick = [this](QObject *) { MemoWhere->clear(); };
    // StrWhere is the criterion as it stood when Filtro was called, so this undoes all edits made
    // since the dialog opened.
    vcl::events(B_Restaurar).OnClick = [this](QObject *) { MemoWhere->setPlainText(StrWhere); };
    return page;
}

QWidget *TF_FiltroGlobal::montaClassificacao()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabClassificacao"));
    auto *grid = new QGridLayout(page);
    grid->addWidget(new QLabel(QStringLiteral("Campos disponíveis"), page), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Classificar por"), page), 0, 2);
    ListFieldOrder = lista("ListFieldOrder", true, page);
    ListFieldOrderSelect = lista("ListFieldOrderSelect", false, page);
    grid->addWidget(ListFieldOrder, 1, 0);
    grid->addWidget(ListFieldOrderSelect, 1, 2);
    auto *meio = new QVBoxLayout;
    B_adiciona = new vcl::TButton(QStringLiteral("B_adiciona"), QStringLiteral("&Adiciona >>"), page);
    B_Remove = new vcl::TButton(QStringLiteral("B_Remove"), QStringLiteral("<< &Remove"), page);
    ckDesc = new vcl::TCheckBox(QStringLiteral("ckDesc"), QStringLiteral("Decrescente"), page);
    meio->addStretch();
    meio->addWidget(B_adiciona);
    meio->addWidget(B_Remove);
    meio->addWidget(ckDesc);
    meio->addStretch();
    grid->addLayout(meio, 1, 1);
    vcl::events(B_adiciona).OnClick = [this](QObject *s) { B_adicionaClick(s); };
    vcl::events(B_Remove).OnClick = [this](QObject *s) { B_RemoveClick(s); };
    // Double clicks come as plain Qt signals rather than through vcl::events, so the handlers are
    // run inside vcl::guarded here.
    connect(ListFieldOrder, &QListWidget::itemDoubleClicked, this,
            [this] { vcl::guarded(ListFieldOrder, [this] { ListFieldOrderDblClick(ListFieldOrder); }); });
    connect(ListFieldOrderSelect, &QListWidget::itemDoubleClicked, this, [this] {
        vcl::guarded(ListFieldOrderSelect, [this] { ListFieldOrderSelectDblClick(ListFieldOrderSelect); });
    });
    return page;
}

// Adds at the end of the memo, wherever the cursor stands. An empty term, as after an empty
// answer, changes nothing.
void TF_FiltroGlobal::acrescenta(const QString &termo)
{
    if (!termo.isEmpty())
        MemoWhere->setPlainText(MemoWhere->toPlainText() + termo);
}

// Takes names and types from the list query if it already has fields, otherwise from a probe on
// Query1. Filtro must have set MTable and ParametersValues before.
std::vector<CampoFiltro> TF_FiltroGlobal::camposDaLista()
{
    std::vector<CampoFiltro> campos;
    const db::TDataSet *fonte = MTable;
    if (!MTable || MTable->FieldCount() == 0) {
        // A list that was never opened has no fields yet: ask the database for them.
        Query1.Close();
        // The false condition makes the database describe the columns without returning a row.
        Query1.SQL.SetText(QStringLiteral("SELECT * FROM ( ") + SQL_MAINTABLE + QStringLiteral(") X where 1 = 0"));
        // The list's SQL may contain parameters, so they get their type and value before Open;
        // names the statement does not use are skipped.
        for (const FiltroParametro &p : ParametersValues)
            if (db::TParam *param = Query1.Params.FindParam(p.name)) {
                param->SetDataType(p.dataType);
                param->SetValue(p.value);
            }
        Query1.Open();
        fonte = &Query1;
    }
    // The fields must be copied before Query1 is closed, since fonte may point to it.
    for (const auto &f : fonte->Fields)
        campos.push_back({f->FieldName(), f->DataType()});
    Query1.Close();
    return campos;
}

// Returns the new statement on OK and the query's present text on cancel. The query itself is only
// read; the caller applies the result.
QString TF_FiltroGlobal::Filtro(db::TQuery *MainTable, bool Oculto)
{
    MTable = MainTable;
    // Copied before camposDaLista is called, which binds these values in its probe.
    ParametersValues.clear();
    for (const auto &p : MTable->Params)
        ParametersValues.push_back({p->Name(), p->DataType(), p->Value()});
    ParametersCount = int(ParametersValues.size());
    m_campos = camposDaLista();
    ListFieldWhere->clear();
    ListFieldOrder->clear();
    for (const CampoFiltro &c : m_campos) {
        ListFieldWhere->addItem(c.nome);
        // A field already chosen for sorting, ascending or descending, is not offered again: with
        // "DATA desc" in the chosen list, DATA stays out of the available one.
        bool jaEscolhido = false;
        for (int i = 0; i < ListFieldOrderSelect->count(); ++i) {
            const QString item = ListFieldOrderSelect->item(i)->text();
            if (item.compare(c.nome, Qt::CaseInsensitive) == 0 || item.compare(c.nome + kDesc, Qt::CaseInsensitive) == 0)
                jaEscolhido = true;
        }
        if (!jaEscolhido)
            ListFieldOrder->addItem(c.nome);
    }
    StrWhere = MemoWhere->toPlainText();
    // With no window shown, B_OKClick either fills ResultCommand or leaves by an exception, so the
    // return below is reached only with a checked statement.
    if (Oculto) {
        B_OKClick(nullptr);
        return ResultCommand;
    }
    if (ShowModal() == vcl::mrOk)
        return ResultCommand;
    // ParametersValues is replaced only by a successful OK, so on cancel it still holds the
    // parameters copied from this query and fits the text returned.
    return MTable->SQL.Text();
}

// Shows the message, then leaves by rtl::Abort, so code after a call to it does not run and the
// dialog gets no modal result.
void TF_FiltroGlobal::erroNoFiltro(const QString &mensagem)
{
    vcl::MessageDlg(QStringLiteral("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r") + mensagem,
                    vcl::MsgType::Error, vcl::mbOK);
    rtl::Abort();
}

void TF_FiltroGlobal::B_OKClick(QObject *)
{
    const QString extra = CONDICAO_EXTRA.trimmed();
    // The statement's own parameters keep their values; the criterion's values follow.
    const QStringList nomesDaLista = db::sqlparams::Names(SQL_MAINTABLE + u'\n' + CONDICAO_EXTRA);
    CriterioTraduzido criterio;
    QString ordemSql;
    // The criterion and the sort order are translated in one try block, since a CriterioInvalido
    // from either is reported the same way.
    try {
        criterio = traduzCriterio(MemoWhere->toPlainText(), m_campos, nomesDaLista);
        if (ListFieldOrderSelect->count() > 0)
            ordemSql = AjustaOrdemDesc();
    } catch (const CriterioInvalido &e) {
        erroNoFiltro(e.message());
    }
    // Each part gets its own parentheses, so an OR typed by the user cannot escape the extra
    // condition: A OR B with the extra C becomes (A OR B) AND (C). With neither part it stays
    // empty and no WHERE is added to the result.
    QString condicao;
    if (!extra.isEmpty() && !criterio.sql.isEmpty())
        condicao = u'(' + criterio.sql + QStringLiteral(") AND (") + extra + u')';
    else if (!criterio.sql.isEmpty())
        condicao = u'(' + criterio.sql + u')';
    else if (!extra.isEmpty())
        condicao = u'(' + extra + u')';
    // The list's SQL becomes a subquery, so criterion and sort refer to its output columns,
    // computed ones included.
    const QString base = QStringLiteral("SELECT * FROM ( ") + SQL_MAINTABLE + QStringLiteral(") X");
    // The trial statement differs from the result only by 1 = 0: the criterion (A) is tried as
    // "where (A) and 1 = 0", which makes the database check it without fetching rows.
    QString teste = base + (condicao.isEmpty() ? QStringLiteral(" where 1 = 0")
                                               : QStringLiteral(" where ") + condicao + QStringLiteral(" and 1 = 0"));
    QString resultado = base + (condicao.isEmpty() ? QString() : QStringLiteral(" where ") + condicao);
    // Added to both texts, so a wrong sort column is caught by the trial as well.
    if (!ordemSql.isEmpty()) {
        const QString order = kOrderMarker + QStringLiteral(" order by ") + ordemSql;
        teste += order;
        resultado += order;
    }

    // The query may still carry values of an earlier criterion. Only parameters named in the
    // list's SQL or the extra condition are kept; the values of the new criterion follow them.
    std::vector<FiltroParametro> parametros;
    for (const FiltroParametro &p : ParametersValues)
        if (nomesDaLista.contains(p.name, Qt::CaseInsensitive))
            parametros.push_back(p);
    parametros.insert(parametros.end(), criterio.parametros.begin(), criterio.parametros.end());

    try {
        Query1.Close();
        Query1.SQL.SetText(teste);
        for (const FiltroParametro &p : parametros)
            if (db::TParam *param = Query1.Params.FindParam(p.name)) {
                param->SetDataType(p.dataType);
                param->SetValue(p.value);
            }
        Query1.Open();
        Query1.Close();
    } catch (const rtl::EAbort &) {
        // An abort passes through unchanged, without the error message that the next handler
        // shows.
        throw;
    } catch (const std::exception &e) {
        Query1.Close();
        erroNoFiltro(vcl::errorMessage(e));
    }
    // Reached only after the trial has succeeded; a rejected criterion leaves the former result
    // and parameters untouched.
    ResultCommand = resultado;
    ParametersValues = std::move(parametros);
    ParametersCount = int(ParametersValues.size());
    setModalResult(vcl::mrOk);
}

// Gives a result other than mrOk, which is how Filtro tells a cancel from an accepted filter.
void TF_FiltroGlobal::B_CancelaClick(QObject *) { setModalResult(vcl::mrCancel); }

void TF_FiltroGlobal::B_adicionaClick(QObject *)
{
    QListWidgetItem *item = selecionado(ListFieldOrder);
    if (!item)
        return;
    // The name is copied before the delete, which also takes the item out of its list. The field
    // then goes to the end of the chosen list as the last sort key, with " desc" if the box is
    // ticked at that moment.
    const QString nome = item->text();
    delete item;
    ListFieldOrderSelect->addItem(ckDesc->isChecked() ? nome + kDesc : nome);
}

void TF_FiltroGlobal::B_RemoveClick(QObject *)
{
    QListWidgetItem *item = selecionado(ListFieldOrderSelect);
    if (!item)
        return;
    // The suffix is dropped because the available list holds bare field names; being sorted, that
    // list puts the name back in its place.
    const QString nome = semDesc(item->text());
    delete item;
    ListFieldOrder->addItem(nome);
}

// Finds the field by the exact text of the selected item. The pointer leads into m_campos and is
// valid only until Filtro fills that vector again.
const CampoFiltro *TF_FiltroGlobal::campoSelecionado() const
{
    const QListWidgetItem *item = selecionado(ListFieldWhere);
    if (!item)
        return nullptr;
    for (const CampoFiltro &c : m_campos)
        if (c.nome == item->text())
            return &c;
    return nullptr;
}

// Asks for the value first and checks the field afterwards. For a numeric field, the operator >
// and the answer 10, the term is the quoted field name followed by " > 10"; an empty answer gives
// no term.
QString TF_FiltroGlobal::Expressao(const QString &titulo, const QString &operador)
{
    const QString valor = vcl::InputBox(titulo, QString(), QString());
    const CampoFiltro *campo = campoSelecionado();
    if (!campo) {
        vcl::MessageDlg(QStringLiteral("Selecione um campo disponível!"), vcl::MsgType::Error, vcl::mbOK);
        return {};
    }
    if (valor.isEmpty())
        return {};
    return u' ' + quotedIdentifier(campo->nome) + u' ' + operador + u' ' + FormataValor(valor);
}

QString TF_FiltroGlobal::ExpressaoLike(OpcaoLike opcao)
{
    const CampoFiltro *campo = campoSelecionado();
    if (!campo)
        throw vcl::Exception(QStringLiteral("Nenhum campo foi selecionado !"));
    // Indexed by OpcaoLike, so the titles must keep the order of the enum.
    static const char *const titulos[] = {"Iniciado por", "Contendo", "Finalizado por"};
    const QString valor = vcl::InputBox(QString::fromLatin1(titulos[opcao]), QString(), QString()).trimmed();
    if (valor.isEmpty())
        return {};
    // For the answer ABC the pattern is ABC% for IniciadoPor, %ABC for FinalizadoPor and %ABC% for
    // Contendo.
    const QString padrao = opcao == IniciadoPor ? valor + u'%' : opcao == FinalizadoPor ? u'%' + valor : u'%' + valor + u'%';
    return u' ' + quotedIdentifier(campo->nome) + QStringLiteral(" like ") + literalTexto(padrao);
}

QString TF_FiltroGlobal::Periodo()
{
    const CampoFiltro *campo = campoSelecionado();
    if (!campo) {
        vcl::MessageDlg(QStringLiteral("Selecione um campo disponível!"), vcl::MsgType::Error, vcl::mbOK);
        return {};
    }
    const QString inicial = vcl::InputBox(QStringLiteral("Valor Inicial"), QString(), QString());
    const QString ultimo = vcl::InputBox(QStringLiteral("Valor Final"), QString(), QString());
    // Both ends are needed: one empty answer drops the whole term. BETWEEN includes both limits,
    // so 10 and 20 also match rows holding exactly 10 or 20.
    if (inicial.isEmpty() || ultimo.isEmpty())
        return {};
    return u' ' + quotedIdentifier(campo->nome) + QStringLiteral(" BETWEEN ") + FormataValor(inicial)
           + QStringLiteral(" AND ") + FormataValor(ultimo);
}

// Works on the field selected at the time of the call; without one the value comes back as typed.
QString TF_FiltroGlobal::FormataValor(const QString &valor)
{
    const CampoFiltro *campo = campoSelecionado();
    if (!campo)
        return valor;
    switch (db::CategoryOf(campo->tipo)) {
    case db::TFieldCategory::String:
        return literalTexto(valor);
    case db::TFieldCategory::DateTime: {
        const auto data = dataDoFiltro(valor);
        // An unreadable date aborts here, so no half-built term reaches the memo.
        if (!data) {
            vcl::MessageDlg(QStringLiteral("Data Inválida!\n\rEstilo válido : DD/MM/AAAA"), vcl::MsgType::Error,
                            vcl::mbOK);
            rtl::Abort();
        }
        return literalData(*data);
    }
    case db::TFieldCategory::Unknown: {
        // A computed column: a number stays a number, anything else is a text.
        static const QRegularExpression numero(QStringLiteral("^-?\\d+([.,]\\d+)?$"));
        // 12,5 and -3 pass as numbers, without surrounding blanks; 12A and 1.234,5 do not match,
        // since only one separator is allowed, and become text.
        return numero.match(valor.trimmed()).hasMatch() ? valor.trimmed() : literalTexto(valor);
    }
    default:
        // A memo field falls outside the String category yet needs a text literal; the remaining
        // types keep the value as typed.
        if (campo->tipo == db::ftMemo)
            return literalTexto(valor);
        return valor;
    }
}

// Passes the items in list order, which is the order of the sort keys. B_OKClick calls it inside
// its try block so that an invalid item is reported to the user.
QString TF_FiltroGlobal::AjustaOrdemDesc() const
{
    QStringList itens;
    for (int i = 0; i < ListFieldOrderSelect->count(); ++i)
        itens << ListFieldOrderSelect->item(i)->text();
    return traduzOrdem(itens, m_campos);
}

// Replaces the chosen items. It must run before Filtro, which leaves the fields found here out of
// the available list.
void TF_FiltroGlobal::setOrdem(const QString &commaText)
{
    db::TStringList itens;
    itens.SetCommaText(commaText);
    ListFieldOrderSelect->clear();
    ListFieldOrderSelect->addItems(itens.Lines());
}

QString TF_FiltroGlobal::ordem() const
{
    QStringList itens;
    for (int i = 0; i < ListFieldOrderSelect->count(); ++i)
        itens << ListFieldOrderSelect->item(i)->text();
    return db::TStringList(itens).CommaText();
}

FiltroResposta executaFiltroGlobal(const FiltroPedido &pedido)
{
    TF_FiltroGlobal dialogo;
    dialogo.SQL_MAINTABLE = pedido.sqlInicial;
    dialogo.CONDICAO_EXTRA = pedido.condicaoExtra;
    dialogo.MemoWhere->setPlainText(pedido.criterio);
    dialogo.setOrdem(pedido.orderBy);
    FiltroResposta resposta;
    // A request that is not to be shown runs hidden. The parameters are read after this call
    // because Filtro fills them, and criterion and order are taken from the controls, so they
    // include the user's edits.
    resposta.sql = dialogo.Filtro(pedido.query, !pedido.mostrar);
    resposta.parametros = dialogo.ParametersValues;
    resposta.criterio = dialogo.MemoWhere->toPlainText();
    resposta.orderBy = dialogo.ordem();
    resposta.condicaoExtra = dialogo.CONDICAO_EXTRA;
    return resposta;
}

} // namespace quira::framework

/*
 * Searches a caller's SELECT with an optional active/inactive filter and optional ticking of
 * several rows, and returns a list of strings. Open runs abre, which copies parametrosPesquisa
 * into m_uso, builds and opens the query, binds the grid columns and shows the dialog; the other
 * methods work from m_uso and m_campoAtivo. After acceptance resultado reads the rows while the
 * query is still open, and only then does Open close it. With multiple selection the first field
 * of the query must hold the tick, 1 for a ticked row.
 */
#include "src/framework/pesquisa_global5_report.h"

#include "platform/vcl/control_events.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/dispatch.h"
#include "src/framework/sql_sort.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QTimer>

namespace quira::framework {

namespace {

// Same text as the markers of PesquisaColunas, whose Pesquisa looks for them as whole lines; with
// a different text it would not find them.
const QString kWhere = QStringLiteral("/* Clausula WHERE */");
const QString kOrder = QStringLiteral("/* Clausula ORDER BY */");
const QString kAtivo = QStringLiteral("ATIVO");
const QColor kFundoSelecionado(10, 36, 106);

// ATIVO as a name of its own in the SELECT, not a part of a longer one (INATIVO).
bool nomeiaAtivo(const QString &sql)
{
    // The tests on either side reject letters, digits, _, $ and #: T.ATIVO matches, ATIVO_1 does
    // not. The text is upper-cased first, so the classes list capitals only.
    static const QRegularExpression palavra(QStringLiteral("(?<![A-Z0-9_$#])ATIVO(?![A-Z0-9_$#])"));
    return palavra.match(sql.toUpper()).hasMatch();
}

// Draws the check box indicator of the widget's own style on a transparent pixmap, so the ticks
// match the look of real check boxes.
QIcon iconeMarca(QWidget *w, bool marcado)
{
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QStyleOptionButton option;
    option.rect = pixmap.rect();
    option.state = QStyle::State_Enabled | (marcado ? QStyle::State_On : QStyle::State_Off);
    w->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, w);
    return QIcon(pixmap);
}

} // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget *parent) : TF_PesquisaGlobal5(parent)
{
    setWindowTitle(QStringLiteral("Pesquisa "));
    DBGrid1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    // Ticks are edits to the first field. With cached updates a Post keeps them in the query's
    // cache instead of sending them to the database.
    Query.SetCachedUpdates(true);
    Query.UpdateObject = &m_semGravacao;

    pnlAtivo = new vcl::TPanel(QStringLiteral("pnlAtivo"), Panel1);
    auto *ativos = new QHBoxLayout(pnlAtivo);
    ativos->setContentsMargins(0, 0, 0, 0);
    chkAtivos = new vcl::TCheckBox(QStringLiteral("chkAtivos"), QStringLiteral("Ativos"), pnlAtivo);
    chkInativos = new vcl::TCheckBox(QStringLiteral("chkInativos"), QStringLiteral("Inativos"), pnlAtivo);
    ativos->addWidget(chkAtivos);
    ativos->addWidget(chkInativos);
    ativos->addStretch();
    m_panelLayout->addWidget(pnlAtivo);

    pnlMultiplasSelecao = new vcl::TPanel(QStringLiteral("pnlMultiplasSelecao"), this);
    auto *marcas = new QHBoxLayout(pnlMultiplasSelecao);
    marcas->setContentsMargins(0, 0, 0, 0);
    b_SelecionarTodos = new vcl::TSpeedButton(QStringLiteral("b_SelecionarTodos"), QStringLiteral("Todos"),
                                              QStringLiteral("Selecionar Todos"), pnlMultiplasSelecao);
    b_DesmarcarTodos = new vcl::TSpeedButton(QStringLiteral("b_DesmarcarTodos"), QStringLiteral("Nenhum"),
                                             QStringLiteral("Desmarcar Todos"), pnlMultiplasSelecao);
    b_InverterSelecao = new vcl::TSpeedButton(QStringLiteral("b_InverterSelecao"), QStringLiteral("Inverter"),
                                              QStringLiteral("Inverter Seleção"), pnlMultiplasSelecao);
    for (auto *b : {b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao})
        marcas->addWidget(b);
    marcas->addStretch();

    Localizar1 = new QAction(QStringLiteral("Localizar"), Word_Search);
    Localizar1->setObjectName(QStringLiteral("Localizar1"));
    Word_Search->addAction(Localizar1);
    vcl::events(Localizar1).OnClick = [this](QObject *) {
        Pesquisa();
        DBGrid1->setFocus();
    };

    vcl::events(b_SelecionarTodos).OnClick = [this](QObject *s) { b_SelecionarTodosClick(s); };
    vcl::events(b_DesmarcarTodos).OnClick = [this](QObject *s) { b_DesmarcarTodosClick(s); };
    vcl::events(b_InverterSelecao).OnClick = [this](QObject *s) { b_InverterSelecaoClick(s); };
    // Only the user's clicks search; the dialog sets the boxes itself when shown.
    connect(chkAtivos, &QCheckBox::clicked, this, [this] { vcl::guarded(chkAtivos, [this] { chkAtivosClick(chkAtivos); }); });
    // Qt does not support exceptions leaving a slot, so the body of a plain connection runs inside
    // vcl::guarded.
    connect(chkInativos, &QCheckBox::clicked, this,
            [this] { vcl::guarded(chkInativos, [this] { chkInativosClick(chkInativos); }); });
    // A click on the tick cell, or the space bar, ticks and unticks the row.
    connect(DBGrid1, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        // Any value other than 1 counts as unticked, so a click turns it into 1, and a 1 into 0.
        if (index.column() == kColunaSelecao && m_uso.utilizaMultiplasSelecao)
            vcl::guarded(DBGrid1, [this] { marcaAtual(Query.Fields[0]->AsInteger() != 1); });
    });
    vcl::events(DBGrid1).OnKeyPress = [this](QObject *, QChar &key) {
        if (key == u' ' && m_uso.utilizaMultiplasSelecao && Query.Active() && !Query.IsEmpty()) {
            key = QChar();
            marcaAtual(Query.Fields[0]->AsInteger() != 1);
        }
    };
    DBGrid1->OnCellStyle = [this](const vcl::GridRow &row, const vcl::TColumn &column, vcl::CellStyle &style) {
        estiloCelula(row, column, style);
    };
    OnCloseQuery = [this](QObject *, bool &) {
        if (!m_accepted)
            resetParametros();
    };
    resetParametros();
}

TF_PesquisaGlobal5Report::~TF_PesquisaGlobal5Report()
{
    // m_semGravacao belongs to this class and is destroyed before Query, a member of PesquisaBase,
    // so the query is closed and detached from it first.
    Query.Close();
    Query.UpdateObject = nullptr;
}

// Both abre and Pesquisa start from this text, so an earlier condition or title sort is dropped.
void TF_PesquisaGlobal5Report::montaQuery()
{
    Query.Close();
    Query.SQL.Assign(QStringList{QStringLiteral("SELECT T.*  FROM ("), m_uso.Sql, QStringLiteral(") T "), kWhere, kOrder});
}

// Field n to column n with the tick first (multi-select), field n to column n + 1
// otherwise; the active flag also in its own hidden column.
void TF_PesquisaGlobal5Report::ligaColunas()
{
    const bool multi = m_uso.utilizaMultiplasSelecao;
    std::vector<vcl::TColumn> colunas(kColunaAtivo + 1);
    for (int c = 0; c <= kColunasDados; ++c) {
        const int campo = multi ? c : c - 1;
        if (campo >= 0 && campo < Query.FieldCount()) {
            colunas[std::size_t(c)].FieldName = Query.Fields[campo]->FieldName();
            colunas[std::size_t(c)].Title = Query.Fields[campo]->DisplayLabel();
        }
        colunas[std::size_t(c)].ReadOnly = true;
    }
    colunas[kColunaSelecao].Visible = multi;
    colunas[kColunaSelecao].Title.clear();
    colunas[kColunaSelecao].Width = 28;
    colunas[kColunaAtivo].FieldName = m_campoAtivo;
    colunas[kColunaAtivo].Visible = false;

    ComboBox1->clear();
    ComboBox1->addItems(Query.FieldNames());
    if (!m_campoAtivo.isEmpty()) {
        const int ativo = ComboBox1->findText(m_campoAtivo, Qt::MatchFixedString);
        if (ativo >= 0)
            ComboBox1->removeItem(ativo);
    }
    // ComboBox1 still lists the tick field here but no longer the active one. With three names
    // listed, hiding starts at column 3 with multiple selection and at column 4 without it, where
    // column 0 carries no field.
    for (int c = ComboBox1->count() + (multi ? 0 : 1); c <= kColunasDados; ++c)
        colunas[std::size_t(c)].Visible = false;
    const bool ajustaAoConteudo = ComboBox1->count() > 3;
    DBGrid1->setColumns(std::move(colunas));
    DBGrid1->applyColumns();
    if (ajustaAoConteudo) {
        DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        DBGrid1->resizeColumnsToContents();
    } else {
        DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    }
    const int sel = ComboBox1->findText(QStringLiteral("SEL"), Qt::MatchFixedString);
    if (sel >= 0)
        ComboBox1->removeItem(sel);
    // DefaultField counts from 1 over the names left once the active field and SEL are gone: with
    // SEL, CODIGO and NOME, 2 selects NOME.
    ComboBox1->setCurrentIndex(m_uso.DefaultField - 1);
    ComboBox2->setCurrentIndex(m_uso.DefaultOperator - 1);
}

std::optional<QStringList> TF_PesquisaGlobal5Report::abre()
{
    m_uso = parametrosPesquisa;
    m_accepted = false;
    const bool multi = m_uso.utilizaMultiplasSelecao;
    pnlMultiplasSelecao->setVisible(multi);
    // A name given by the caller wins; only without one is ATIVO looked for in the SELECT.
    m_campoAtivo = m_uso.nomeCampoAtivo.trimmed().toUpper();
    const bool ativoPorNome = m_campoAtivo.isEmpty() && nomeiaAtivo(m_uso.Sql);
    if (ativoPorNome)
        m_campoAtivo = kAtivo;
    montaQuery();
    DBGrid1->setColumns({});
    Query.Open();
    // ATIVO found only in the text (a condition, a comment) is no column to keep to.
    if (ativoPorNome && !Query.FindField(m_campoAtivo))
        m_campoAtivo.clear();
    pnlAtivo->setVisible(!m_campoAtivo.isEmpty());
    chkAtivos->setVisible(!m_uso.EscondeCheckAtivoInativo);
    chkInativos->setVisible(!m_uso.EscondeCheckAtivoInativo);
    Panel1->setVisible(true);
    Pesquisar1->setEnabled(true);
    ligaColunas();

    OnShow = [this](QObject *) {
        Word_Search->setFocus();
        Word_Search->selectAll();
        chkInativos->setChecked(false);
        chkAtivos->setChecked(true);
        // Searched once the dialog is up, so that a single row found can close it.
        QPointer<TF_PesquisaGlobal5Report> self(this);
        // The timer fires from the event loop, when the dialog may already be closed; a hidden
        // dialog is not searched.
        QTimer::singleShot(0, this, [self] {
            if (self && self->isVisible())
                vcl::guarded(self, [self] { self->Pesquisa(); });
        });
    };
    ShowModal();
    if (!m_accepted)
        return std::nullopt;
    return resultado();
}

// Without multiple selection the list is the current row, one string for each field. With it the
// list has one string for each ticked row, taken from ResultField, which counts from 0 here
// although runModal counts from 1. An empty list means accepted with nothing to return, unlike the
// missing value of a cancelled dialog.
QStringList TF_PesquisaGlobal5Report::resultado()
{
    QStringList lista;
    if (!Query.Active() || Query.IsEmpty())
        return lista;
    if (!m_uso.utilizaMultiplasSelecao) {
        for (const auto &f : Query.Fields)
            lista << f->AsString();
        return lista;
    }
    if (m_uso.ResultField < 0 || m_uso.ResultField >= Query.FieldCount())
        throw vcl::Exception(
            QStringLiteral("Pesquisa: a coluna de resultado %1 não existe na consulta.").arg(m_uso.ResultField));
    // A lone row is returned even when unticked, because PesquisaColunas::Pesquisa accepts a
    // single hit without ticking it.
    const bool umaLinha = Query.RecordCount() == 1;
    for (Query.First(); !Query.Eof(); Query.Next())
        if (umaLinha || Query.Fields[0]->AsInteger() == 1)
            lista << Query.Fields[m_uso.ResultField]->AsString();
    return lista;
}

std::optional<QStringList> TF_PesquisaGlobal5Report::Open()
{
    std::optional<QStringList> lista;
    try {
        lista = abre();
    } catch (...) {
        // The exception is kept first, so that the query is closed and the parameters are reset
        // before it is reported. Errors thrown by resultado, such as a ResultField out of range,
        // arrive here too.
        const std::exception_ptr erro = std::current_exception();
        vcl::guarded(this, [this] { Query.Close(); });
        resetParametros();
        vcl::handleException(this, erro);
        return std::nullopt;
    }
    Query.Close();
    resetParametros();
    return lista;
}

void TF_PesquisaGlobal5Report::Pesquisa()
{
    // With both boxes clear no state is asked for, so the search stops before the query is
    // touched. Without an active field the boxes do not matter.
    if (!m_campoAtivo.isEmpty() && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        vcl::MessageDlg(QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"),
                        vcl::MsgType::Information, vcl::mbOK);
        return;
    }
    montaQuery();
    PesquisaColunas::Pesquisa();
}

// The base Pesquisa adds this line after its WHERE line. Both boxes ticked need no restriction;
// Ativos alone asks for 1 and Inativos alone for 0, and a null flag matches neither.
QString TF_PesquisaGlobal5Report::restricaoAdicional() const
{
    if (m_campoAtivo.isEmpty() || chkAtivos->isChecked() == chkInativos->isChecked())
        return {};
    return QStringLiteral("AND ") + quotedIdentifier(m_campoAtivo) + (chkAtivos->isChecked() ? QStringLiteral(" = 1")
                                                                                              : QStringLiteral(" = 0"));
}

// Writes to field 0 of the current row, so callers must position the query first and call it only
// with multiple selection; otherwise field 0 is ordinary data.
void TF_PesquisaGlobal5Report::marcaAtual(bool marcado)
{
    if (!Query.Active() || Query.IsEmpty())
        return;
    Query.Edit();
    Query.Fields[0]->SetValue(marcado ? 1 : 0);
    Query.Post();
}

void TF_PesquisaGlobal5Report::marca(Marca como)
{
    if (!Query.Active())
        Query.Open();
    if (Query.IsEmpty())
        return;
    const db::TBookmark aqui = Query.GetBookmark();
    // Keeps the grid from following the walk row by row. The controls must be enabled again on
    // every path, hence the catch that rethrows.
    Query.DisableControls();
    try {
        for (Query.First(); !Query.Eof(); Query.Next()) {
            const bool marcado = Query.Fields[0]->AsInteger() == 1;
            marcaAtual(como == Marca::Todos || (como == Marca::Inverte && !marcado));
        }
    } catch (...) {
        Query.EnableControls();
        throw;
    }
    // Returns to the starting row before the controls are enabled, so the grid does not come back
    // on another row.
    if (Query.BookmarkValid(aqui))
        Query.GotoBookmark(aqui);
    Query.EnableControls();
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick(QObject *) { marca(Marca::Todos); }
void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick(QObject *) { marca(Marca::Nenhum); }
void TF_PesquisaGlobal5Report::b_InverterSelecaoClick(QObject *) { marca(Marca::Inverte); }

// An empty grid accepts nothing. With multiple selection the row is ticked first, since resultado
// collects ticked rows; rows ticked earlier are returned along with it.
void TF_PesquisaGlobal5Report::gridDblClick()
{
    if (!Query.Active() || Query.IsEmpty())
        return;
    if (m_uso.utilizaMultiplasSelecao)
        marcaAtual(true);
    accept();
}

void TF_PesquisaGlobal5Report::estiloCelula(const vcl::GridRow &row, const vcl::TColumn &column,
                                            vcl::CellStyle &style) const
{
    if (m_uso.utilizaMultiplasSelecao && Query.FieldCount() > 0
        && column.FieldName == Query.Fields[0]->FieldName())
        style.icon = iconeMarca(DBGrid1, row.value(column.FieldName).toString() == QLatin1String("1"));
    // The order of the tests decides: the current row is white on the dark background even when
    // inactive. In other rows any flag that does not read as 1, null included, gives red text.
    if (row.isCurrent()) {
        style.text = Qt::white;
        style.background = kFundoSelecionado;
    } else if (!m_campoAtivo.isEmpty() && row.value(m_campoAtivo).toString() != QLatin1String("1")) {
        style.text = Qt::red;
    } else {
        style.text = Qt::black;
    }
}

} // namespace quira::framework

/*
 * Builds the payable-title list, with its search boxes and grid, and runs the searches behind it.
 * A search puts the design SQL back, sets the parameters from the boxes and opens Q_TituloPagar;
 * the BeforeOpen handler then picks the SQL blocks and binds the search value, AfterOpen sets the
 * number formats and AfterScroll keeps a label of the detail screen in step with the current row.
 * The constructor wires these handlers and builds the widgets before FormCreate makes the two
 * child screens. The detail screen and the grid share DS_TituloPagar, so FormDestroy releases both
 * before the query closes.
 */
#include "src/payables/titulo_pagar.h"
#include "src/payables/titulo_pagar_data_pagamento.h"

#include "src/common/rotinas_globais.h"
#include "src/framework/preview.h"
#include "src/payables/titulo_pagar_detalhe.h"
#include "src/payables/titulo_pagar_sql.h"

#include "platform/db/field.h"
#include "platform/report/report.h"
#include "platform/rtl/clock.h"
#include "platform/vcl/control_events.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/dispatch.h"
#include "platform/vcl/flow_layout.h"
#include "platform/vcl/hourglass.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStyle>
#include <QVBoxLayout>

namespace quira::payables {

TF_Titulo_Pagar *F_Titulo_Pagar = nullptr;

namespace {

// reabreEmpresas reads the columns by position, the code first and the name second, so their order
// matters.
const char *const kSqlEmpresas =
    "SELECT E.CODIGO_EMPRESA, E.RAZAO_SOCIAL FROM QUIRA_FIS.EMPRESA E"
    " WHERE QUIRA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1";
const char *const kSqlBloqueio =
    "SELECT ALTERA_TITULO_PAGAR FROM QUIRA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA";

// The grid's columns, in order, with their titles.
const std::pair<const char *, const char *> kColunas[] = {
    {"CODIGO_EMPRESA", "Empresa"},
    {"SEQUENCIAL_TITULO_PAGAR", "Chave"},
    {"CODIGO_ESPECIE", "Espécie"},
    {"NUMERO_TITULO", "Número"},
    {"CODIGO_FORNECEDOR", "Fornecedor"},
    {"RAZAO_SOCIAL_FORNECEDOR", "Favorecido"},
    {"DATA_VENCIMENTO", "Vencimento"},
    {"CIFRA", "Moeda"},
    {"VALOR", "Valor"},
    {"SITUACAO", "Situação"},
    {"RETORNO", "PagFor"},
    {"VALOR_ATUALIZADO", "Valor Atualizado"},
    {"VALOR_PAGO", "Valor Pago"},
    {"NUMERO_TITULO_BANCO", "Nº Título Banco"},
    {"DATA_VENCIMENTO_ORIGINAL", "Vencto Original"},
    {"DATA_BAIXA", "Liquidação"},
    {"CODIGO_TIPO_BAIXA", "Tipo Baixa"},
    {"DESCRICAO_MODALIDADE_PAGAMENTO", "Modalidade Pagamento"},
    {"CODIGO_BANCO_PAGAMENTO", "Banco Pagamento"},
    {"CODIGO_AGENCIA_PAGAMENTO", "Agência Pagamento"},
    {"NUMERO_CONTA_PAGAMENTO", "Conta Corrente Pagamento"},
    {"DOCUMENTO_PAGAMENTO", "Documento Pagamento"},
    {"NUMERO_ORDEM_VENDA", "No. Ordem Venda"},
    {"NUMERO_REFERENCIA_FRIGORIFICO", "No. Referência Frigorífico"},
    {"NUMERO_REFERENCIA_CLIENTE", "No. Frigorífico Cliente"},
};

// Q_TituloPagarAfterOpen looks these names up one by one and skips those the result has no field
// for, so a name may stand here without being in the SELECT.
const char *const kFormatoValor[] = {
    "VALOR",           "VALOR_TITULO",    "VALOR_PAGO",       "VALOR_LIQUIDO",          "DESPESAS",
    "ABATIMENTO",      "DESCONTO",        "MULTA",            "MORA_DIARIA",            "JUROS_MULTA",
    "JUROS_MORA",      "DESCONTO_DIARIO", "VALOR_JUROS",      "VALOR_CARTEIRA",         "TAXA_BOLETO",
    "VALOR_ATUALIZADO", "VALOR_ATUALIZADO_DOLAR", "VALOR_TOTAL", "VALOR_LIQUIDO_DOLAR"};
const char *const kFormatoCotacao[] = {"VALOR_FECHAMENTO_CAMBIO", "VALOR_CAMBIO", "COTACAO_HOJE"};

// A null gives an invalid date, which the caller has to test. Doubles and 64-bit integers are read
// as serial day numbers, even if the variant could convert them to a date-time by itself.
QDate comoData(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.canConvert<QDateTime>() && v.typeId() != QMetaType::Double && v.typeId() != QMetaType::LongLong)
        return v.toDateTime().date();
    return db::SerialToDateTime(v.toDouble()).date();
}

// The mouse on the grid's rows and titles: a release (also where a column is dragged)
// and a double click.
class GridMouseFilter : public QObject {
public:
    // `dbl` may be empty, as it is for the titles; a double click is then ignored, while releases
    // still reach `up`.
    GridMouseFilter(QObject *parent, std::function<void()> up, std::function<void(QPoint)> dbl)
        : QObject(parent), m_up(std::move(up)), m_dbl(std::move(dbl))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            vcl::guarded(watched, m_up);
        else if (event->type() == QEvent::MouseButtonDblClick && m_dbl) {
            // The position is relative to the watched widget. For the grid that is its viewport,
            // which is what indexAt expects.
            const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
            vcl::guarded(watched, [&] { m_dbl(at); });
        }
        // False lets the event go on to the grid, so selecting, sorting and dragging work as
        // usual.
        return false;
    }

private:
    std::function<void()> m_up;
    std::function<void(QPoint)> m_dbl;
};

} // namespace

TF_Titulo_Pagar::TF_Titulo_Pagar(QWidget *parent) : TF_EntryGrid2(parent)
{
    setObjectName(QStringLiteral("F_Titulo_Pagar"));
    setWindowTitle(QStringLiteral("Título a Pagar"));
    Q_TituloPagar.Name = QStringLiteral("Q_TituloPagar");
    Q_TituloPagar.SetDatabaseName(QStringLiteral("Data_Base"));
    Q_TituloPagar.SQL.SetText(DesignSqlTituloPagar());
    PreencheUpdateSQL1(UpdateSQL1);
    Q_TituloPagar.UpdateObject = &UpdateSQL1;
    Q_TituloPagar.SetCachedUpdates(true);
    DS_TituloPagar.Name = QStringLiteral("DS_TituloPagar");
    DS_TituloPagar.SetDataSet(&Q_TituloPagar);
    Q_Empresa.Name = QStringLiteral("Q_Empresa");
    Q_Empresa.SetDatabaseName(QStringLiteral("Data_Base"));
    Q_Empresa.SQL.SetText(QLatin1String(kSqlEmpresas));
    Q_BloqueiaAlteracaoTitulo.Name = QStringLiteral("Q_BloqueiaAlteracaoTitulo");
    Q_BloqueiaAlteracaoTitulo.SetDatabaseName(QStringLiteral("Data_Base"));
    Q_BloqueiaAlteracaoTitulo.SQL.SetText(QLatin1String(kSqlBloqueio));

    // The handlers are in place before FormShow runs the first search, whose open depends on
    // BeforeOpen to choose the SQL blocks.
    Q_TituloPagar.BeforeOpen = [this](db::TDataSet &d) { Q_TituloPagarBeforeOpen(d); };
    Q_TituloPagar.AfterOpen = [this](db::TDataSet &d) { Q_TituloPagarAfterOpen(d); };
    Q_TituloPagar.AfterScroll = [this](db::TDataSet &d) { Q_TituloPagarAfterScroll(d); };
    Q_TituloPagar.AfterInsert = [this](db::TDataSet &d) { Q_TituloPagarAfterInsert(d); };
    Q_TituloPagar.AfterEdit = [this](db::TDataSet &d) { Q_TituloPagarAfterEdit(d); };
    Q_TituloPagar.BeforePost = [this](db::TDataSet &d) { Q_TituloPagarBeforePost(d); };
    Q_TituloPagar.AfterPost = [this](db::TDataSet &d) { Q_TituloPagarAfterPost(d); };
    Q_TituloPagar.BeforeDelete = [this](db::TDataSet &d) { Q_TituloPagarBeforeDelete(d); };

    // The order matters: montaGrade adds the grid to the layout montaTela puts on Client, and
    // FormCreate comes last because it hands over the data source and sets up the base class's
    // MainTable.
    montaTela();
    montaGrade();
    vcl::events(B_Novo).OnClick = [this](QObject *s) { B_NovoClick(s); };
    OnKeyDown = [this](QObject *s, int &key, Qt::KeyboardModifiers shift) { FormKeyDown(s, key, shift); };
    resize(1000, 600);
    FormCreate();
}

TF_Titulo_Pagar::~TF_Titulo_Pagar()
{
    FormDestroy();
    // Cleared when it points at this window; a pointer to another instance is left alone.
    if (F_Titulo_Pagar == this)
        F_Titulo_Pagar = nullptr;
}

void TF_Titulo_Pagar::montaTela()
{
    auto *layout = new QVBoxLayout(Client);
    auto *busca = new vcl::TPanel(QStringLiteral("Panel_Pesquisa"));
    // On a narrow screen the boxes go on to further lines rather than over one another.
    auto *row1 = new vcl::FlowLayout;
    auto *row2 = new vcl::FlowLayout;
    auto *rows = new QVBoxLayout(busca);
    rows->addLayout(row1);
    rows->addLayout(row2);
    Combo_Empresa = new vcl::TComboBox(QStringLiteral("Combo_Empresa"));
    Combo_Empresa->setMinimumWidth(260);
    CheckBox1 = new vcl::TCheckBox(QStringLiteral("CheckBox1"), QStringLiteral("Abertos"));
    CheckBox2 = new vcl::TCheckBox(QStringLiteral("CheckBox2"), QStringLiteral("Liquidados"));
    CheckBox3 = new vcl::TCheckBox(QStringLiteral("CheckBox3"), QStringLiteral("Vencidos"));
    CheckBox4 = new vcl::TCheckBox(QStringLiteral("CheckBox4"), QStringLiteral("PagFor"));
    // With "Abertos" alone checked, the first search switches on the state blocks A and B.
    CheckBox1->setChecked(true);
    // The label and its box share one widget, so the flow layout moves them to a further line
    // together.
    auto *empresa = new QWidget;
    auto *empresaLinha = new QHBoxLayout(empresa);
    empresaLinha->setContentsMargins(0, 0, 0, 0);
    empresaLinha->addWidget(new vcl::TLabel(QStringLiteral("Label_Empresa"), QStringLiteral("Empresa:")));
    empresaLinha->addWidget(Combo_Empresa, 1);
    row1->addWidget(empresa);
    for (QWidget *w : {static_cast<QWidget *>(CheckBox1), static_cast<QWidget *>(CheckBox2),
                       static_cast<QWidget *>(CheckBox3), static_cast<QWidget *>(CheckBox4)})
        row1->addWidget(w);
    ComboBox1 = new vcl::TComboBox(QStringLiteral("ComboBox1"));
    ComboBox1->addItems(CamposPesquisa());
    ComboBox2 = new vcl::TComboBox(QStringLiteral("ComboBox2"));
    Word_Search = new vcl::TEdit(QStringLiteral("Word_Search"));
    Word_Search->setMinimumWidth(kLarguraMinimaBusca);
    RadioMaiuscula = new vcl::TRadioButton(QStringLiteral("RadioMaiuscula"), QStringLiteral("&Maiúsculas"));
    RadioMinuscula = new vcl::TRadioButton(QStringLiteral("RadioMinuscula"), QStringLiteral("Mi&núsculas"));
    RadioIdentico = new vcl::TRadioButton(QStringLiteral("RadioIdentico"), QStringLiteral("&Idêntico"));
    RadioMaiuscula->setChecked(true);
    B_Pesquisa = new vcl::TSpeedButton(QStringLiteral("B_Pesquisa"), QStringLiteral("&Pesquisar"),
                                       QStringLiteral("Pesquisa os títulos (F9)"));
    for (QWidget *w : std::initializer_list<QWidget *>{ComboBox1, ComboBox2, Word_Search, RadioMaiuscula,
                                                       RadioMinuscula, RadioIdentico, B_Pesquisa})
        row2->addWidget(w, w == Word_Search);
    layout->addWidget(busca);
    B_Recibo = new vcl::TSpeedButton(QStringLiteral("B_Recibo"), QStringLiteral("&Recibo"),
                                     QStringLiteral("Imprime o recibo de pagamento"), ToolBar1);
    B_Print->setEnabled(true);

    vcl::events(B_Pesquisa).OnClick = [this](QObject *s) { B_PesquisaClick(s); };
    vcl::events(B_Recibo).OnClick = [this](QObject *s) { B_ReciboClick(s); };
    // `activated` answers the user's choice and not a change made by code, so refilling the box in
    // reabreEmpresas or selecting "<Todas>" in FormShow opens no query.
    connect(Combo_Empresa, &QComboBox::activated, this, [this] { vcl::guarded(Combo_Empresa, [this] { Combo_EmpresaCloseUp(); }); });
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { vcl::guarded(ComboBox1, [this] { ComboBox1Change(); }); });
    // `clicked` is not emitted by setChecked, so the two handlers can change each other's boxes
    // without calling one another.
    connect(CheckBox2, &QCheckBox::clicked, this, [this] { vcl::guarded(CheckBox2, [this] { CheckBox2Click(); }); });
    connect(CheckBox4, &QCheckBox::clicked, this, [this] { vcl::guarded(CheckBox4, [this] { CheckBox4Click(); }); });
    // ComboBox1 got its items before its signal was connected, so the operators of the first field
    // are loaded here by hand.
    ComboBox1Change();
}

void TF_Titulo_Pagar::montaGrade()
{
    DBGrid1 = new vcl::TDBGrid(QStringLiteral("DBGrid1"));
    Client->layout()->addWidget(DBGrid1);
    std::vector<vcl::TColumn> columns;
    for (const auto &[field, title] : kColunas) {
        vcl::TColumn c;
        c.FieldName = QLatin1String(field);
        c.Title = QString::fromUtf8(title);
        columns.push_back(c);
    }
    // kColunaPagFor is the position of RETORNO in kColunas, counted from 0. Inserting or moving a
    // column before it means changing the constant too.
    columns[kColunaPagFor].Width = kLarguraPagFor;
    columns[kColunaPagFor].WidthFixed = true;  // the icon's width, whatever its title's
    DBGrid1->setColumns(std::move(columns));
    DBGrid1->setReadOnly(true);
    DBGrid1->setMultiSelect(true);
    DBGrid1->setDataSource(&DS_TituloPagar);
    Grid = DBGrid1;
    DBGrid1->OnTitleClick = [this](const vcl::TColumn &c) { OnCliqueTitulo(DBGrid1, c); };
    auto up = [this] { DBGrid1MouseUp(); };
    // The double-clicked row is the one altered.
    DBGrid1->viewport()->installEventFilter(new GridMouseFilter(this, up, [this](QPoint at) {
        // A point outside the rows gives an invalid index and leaves the current row as it was;
        // the alteration is called either way.
        if (const QModelIndex row = DBGrid1->indexAt(at); row.isValid())
            DBGrid1->setCurrentIndex(row);
        B_AlteraClick(DBGrid1);
    }));
    // One filter serves both the header and its viewport, since the release that ends a column
    // drag has to be caught there and not on the rows. It has no double-click action.
    auto *titles = new GridMouseFilter(this, up, nullptr);
    DBGrid1->horizontalHeader()->viewport()->installEventFilter(titles);
    DBGrid1->horizontalHeader()->installEventFilter(titles);
    const QIcon aguardando = QApplication::style()->standardIcon(QStyle::SP_BrowserReload);
    const QIcon respondido = QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton);
    // The icons are captured by value because the handler outlives this method.
    DBGrid1->OnCellStyle = [aguardando, respondido](const vcl::GridRow &row, const vcl::TColumn &column,
                                                      vcl::CellStyle &style) {
        // The first case that fits wins: a selected row is white even if overdue, an open title
        // past its due date is red, and other open ones are blue. An open title due on the 10th is
        // still blue on the 10th and turns red on the 11th. A settled row keeps the grid's own
        // colour.
        const bool aberto = row.isNull(QStringLiteral("DATA_BAIXA"));
        const QDate vencimento = comoData(row.value(QStringLiteral("DATA_VENCIMENTO")));
        // Stays true for rows coloured here; it decides below whether the icon's cell is centred
        // as well.
        bool drawn = true;
        if (style.selected)
            style.text = Qt::white;
        else if (aberto && vencimento.isValid() && rtl::Clock::workstationToday() > vencimento)
            style.text = Qt::red;
        else if (aberto)
            style.text = Qt::blue;
        else
            drawn = false;
        // The text colour above applies to the whole row; what follows concerns the icon column
        // alone.
        if (column.FieldName != QLatin1String("RETORNO"))
            return;
        if (drawn)
            style.alignment = Qt::AlignCenter;
        // A null RETORNO counts as 0 and so gets the second icon.
        style.icon = row.value(QStringLiteral("RETORNO")).toInt() != 0 ? aguardando : respondido;
    };
}

void TF_Titulo_Pagar::FormCreate()
{
    // Both pointers start as null, so deleting first is harmless on the first call and leaves no
    // second pair of screens on a later one.
    delete F_Titulo_Pagar_Detalhe;
    // The detail screen gets the list's own data source, and below the same main table, so it
    // works on the row the list stands on.
    F_Titulo_Pagar_Detalhe = new TF_Titulo_Pagar_Detalhe(&DS_TituloPagar, this);
    delete F_Titulo_Pagar_DataPagamento;
    F_Titulo_Pagar_DataPagamento = new TF_Titulo_Pagar_DataPagamento(this);
    MainTable = &Q_TituloPagar;
    F_Titulo_Pagar_Detalhe->MainTable = &Q_TituloPagar;
    v_origem = QStringLiteral("O");
    // B_PesquisaClick goes back to this text before each search, so it has to stay free of what a
    // search changes in the query.
    sql_titulo_pagar = DesignSqlTituloPagar();
    reabreBloqueio(common::EmpresaAtual());
}

void TF_Titulo_Pagar::FormDestroy()
{
    // The detail's controls are bound to the list's data source: it goes first.
    delete F_Titulo_Pagar_Detalhe;
    // Set to null before the query closes, because Q_TituloPagarAfterScroll tests this pointer
    // before it writes to the detail's label.
    F_Titulo_Pagar_Detalhe = nullptr;
    delete F_Titulo_Pagar_DataPagamento;
    F_Titulo_Pagar_DataPagamento = nullptr;
    // The grid is a child widget, destroyed by the base class after the member DS_TituloPagar is
    // already gone, so it has to let go of the data source here.
    DBGrid1->setDataSource(nullptr);
    Grid = nullptr;
    Q_TituloPagar.Close();
    Q_Empresa.Close();
    Q_BloqueiaAlteracaoTitulo.Close();
    MainTable = nullptr;
    MainTableFiltro = nullptr;
}

void TF_Titulo_Pagar::reabreEmpresas()
{
    Combo_Empresa->clear();
    Q_Empresa.Close();
    Q_Empresa.Open();
    // Code 0 stands for all companies, the value empresaEscolhida returns and the search takes as
    // no company filter.
    QList<QPair<QString, int>> items{{QStringLiteral("<Todas>"), 0}};
    for (Q_Empresa.First(); !Q_Empresa.Eof(); Q_Empresa.Next()) {
        const int codigo = Q_Empresa.Fields[0]->AsInteger();
        // Company 7 shows as "(07) …". Two digits keep the text sort below in numeric order up to
        // 99; 100 would land between 10 and 11.
        items.append({QStringLiteral("(%1) %2").arg(codigo, 2, 10, QLatin1Char('0')).arg(Q_Empresa.Fields[1]->AsString()),
                      codigo});
    }
    // "(" sorts before "<", so "<Todas>" ends up last, not first. That is why FormShow looks it up
    // by its code 0 and not by position.
    std::sort(items.begin(), items.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[text, codigo] : items)
        Combo_Empresa->addItem(text, codigo);
}

// The query is closed before its parameter changes, since an open one would go on showing the
// former company's row.
void TF_Titulo_Pagar::reabreBloqueio(const QVariant &empresa)
{
    Q_BloqueiaAlteracaoTitulo.Close();
    Q_BloqueiaAlteracaoTitulo.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresa.toDouble());
    Q_BloqueiaAlteracaoTitulo.Open();
}

// Gives 0 both for "<Todas>" and when nothing is selected.
int TF_Titulo_Pagar::empresaEscolhida() const
{
    return Combo_Empresa->currentIndex() < 0 ? 0 : Combo_Empresa->currentData().toInt();
}

// `campo` is the position in ComboBox1 and so follows the order of CamposPesquisa; it is -1 when
// nothing is selected, which PreparaConsultaTitulos ignores. `operador` is the text as shown,
// turned into SQL later by OperadorSql.
PesquisaTitulo TF_Titulo_Pagar::pesquisaAtual() const
{
    PesquisaTitulo p;
    p.campo = ComboBox1->currentIndex();
    p.operador = ComboBox2->currentText();
    p.caixa = RadioMaiuscula->isChecked()   ? Caixa::Maiusculas
              : RadioMinuscula->isChecked() ? Caixa::Minusculas
                                            : Caixa::Identico;
    p.texto = Word_Search->text();
    return p;
}

void TF_Titulo_Pagar::FormShow(QObject *sender)
{
    reabreEmpresas();
    Combo_Empresa->setCurrentIndex(Combo_Empresa->findData(0));
    ComboBox1->setCurrentIndex(0);
    // Called outright because setting index 0 sends no signal when the box already stands there,
    // and the operator has to go back to the first one in that case too.
    ComboBox1Change();
    // The company and the field are set before this, since the search reads them from the boxes.
    B_PesquisaClick(B_Pesquisa);
    B_Recibo->setVisible(common::ValorConfiguracao(QStringLiteral("Recibo_Titulo_Pagar")).toInt() == 1);
    // FormCreate left "O" here; the value changes to "T" once the first search has run.
    v_origem = QStringLiteral("T");
    TF_EntryGrid2::FormShow(sender);
}

void TF_Titulo_Pagar::FormKeyDown(QObject *, int &key, Qt::KeyboardModifiers)
{
    // Enter in the search box is the clerk's "search for this", not a move to the next box.
    const bool enterNaBusca =
        (key == Qt::Key_Return || key == Qt::Key_Enter) && QApplication::focusWidget() == Word_Search;
    if (key == Qt::Key_F9 || enterNaBusca) {
        // Setting the key to 0 through the reference marks it as used, so Enter does not also move
        // the focus.
        key = 0;
        B_PesquisaClick(B_Pesquisa);
    }
}

// The query must be closed and hold its SQL text before this is called. With `comRetorno` false,
// RETORNO_PAGFOR is not set from CheckBox4 here.
void TF_Titulo_Pagar::abreComParametrosDaTela(bool comRetorno)
{
    // The key 0 means no single title is asked for, so the state boxes decide what is listed.
    DefineParametrosBusca(Q_TituloPagar, empresaEscolhida(), common::UsuarioBanco(), 0, CheckBox1->isChecked(),
                          CheckBox2->isChecked(), CheckBox3->isChecked());
    if (comRetorno)
        Q_TituloPagar.ParamByName(QStringLiteral("RETORNO_PAGFOR"))->SetAsInteger(CheckBox4->isChecked() ? 1 : 0);
    // Opening fires Q_TituloPagarBeforeOpen, which reads the parameters set above; they must
    // therefore be set first.
    Q_TituloPagar.Open();
}

void TF_Titulo_Pagar::B_PesquisaClick(QObject *)
{
    vcl::HourGlass wait;
    Q_TituloPagar.Close();
    // Going back to the design text drops the blocks and operators an earlier search left in the
    // query.
    Q_TituloPagar.SQL.SetText(sql_titulo_pagar);
    abreComParametrosDaTela(true);
}

// Keeps the SQL text as it stands. That works because PreparaConsultaTitulos switches its blocks
// off and chooses them again at each open.
void TF_Titulo_Pagar::Combo_EmpresaCloseUp()
{
    Q_TituloPagar.Close();
    abreComParametrosDaTela(false);
}

void TF_Titulo_Pagar::ComboBox1Change()
{
    ComboBox2->clear();
    // The index is -1 while the box is empty; max turns that into the first field.
    ComboBox2->addItems(OperadoresDoCampo(std::max(0, ComboBox1->currentIndex())));
    ComboBox2->setCurrentIndex(0);
}

void TF_Titulo_Pagar::CheckBox2Click() { CheckBox4->setChecked(false); }

// Checking "PagFor" forces open and overdue titles without settled ones, which selects state block
// A, next to CRITERIO-R when the search runs. Unchecking it leaves the other boxes alone, and no
// search starts here.
void TF_Titulo_Pagar::CheckBox4Click()
{
    if (!CheckBox4->isChecked())
        return;
    CheckBox1->setChecked(true);
    CheckBox3->setChecked(true);
    CheckBox2->setChecked(false);
}

// Undoes a drag of the icon column by setting the width both in the column's definition and in the
// view.
void TF_Titulo_Pagar::DBGrid1MouseUp()
{
    DBGrid1->Columns()[kColunaPagFor].Width = kLarguraPagFor;
    DBGrid1->setColumnWidth(kColunaPagFor, kLarguraPagFor);
}

// Runs at each open, whoever asks for it, so the search boxes count as they stand at that moment
// and not as they stood at the last search.
void TF_Titulo_Pagar::Q_TituloPagarBeforeOpen(db::TDataSet &)
{
    PreparaConsultaTitulos(Q_TituloPagar, pesquisaAtual());
}

void TF_Titulo_Pagar::Q_TituloPagarAfterOpen(db::TDataSet &dataSet)
{
    for (const char *name : kFormatoValor)
        if (db::TField *f = dataSet.FindField(QLatin1String(name)))
            f->DisplayFormat = QStringLiteral(",0.00");
    for (const char *name : kFormatoCotacao)
        if (db::TField *f = dataSet.FindField(QLatin1String(name)))
            f->DisplayFormat = QStringLiteral(",0.0000");
}

// Runs whenever the current row changes. There is no detail screen before FormCreate or once
// FormDestroy has deleted it, hence the test.
void TF_Titulo_Pagar::Q_TituloPagarAfterScroll(db::TDataSet &dataSet)
{
    if (!F_Titulo_Pagar_Detalhe)
        return;
    const db::TField *ordem = dataSet.FindField(QStringLiteral("ID_ORDEM_VENDA"));
    // Stays empty when the title has no sales order, so the label does not keep the description of
    // the previous row.
    QString descricao;
    if (ordem && !ordem->IsNull())
        descricao = common::BuscaValor(QStringLiteral("QUIRA_VEN.ORDEM_VENDA"), QStringLiteral("DESCRICAO"),
                                       QStringLiteral("ID_ORDEM_VENDA"), {}, ordem->Value())
                        .toString();
    F_Titulo_Pagar_Detalhe->lblOrdemVenda->setText(descricao);
}

void TF_Titulo_Pagar::B_PrintClick(QObject *sender)
{
    // The handler can be called with other senders; those print nothing.
    if (sender != B_Print)
        return;
    std::unique_ptr<report::Report> relatorio = ppRelatorio();
    Q_TituloPagar.DisableControls();
    // The destructor turns the controls back on even if the preview throws. As locals are
    // destroyed in reverse order, the preview goes first, then the controls come back, and the
    // report is freed last.
    struct Reativa {
        db::TQuery &q;
        ~Reativa() { q.EnableControls(); }
    } reativa{Q_TituloPagar};
    framework::TF_Preview preview(this);
    preview.Execute(*relatorio);
}

} // namespace quira::payables

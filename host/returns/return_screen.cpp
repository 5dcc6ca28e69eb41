#include "host/returns/return_screen.h"

#include "host/file_choice.h"
#include "host/window_place.h"

#include "platform/db/data_source.h"
#include "platform/db/field.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/popup_menu.h"

#include <QAbstractItemView>
#include <QAction>
#include <QEvent>
#include <QFileInfo>
#include <QHash>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace host {

namespace {

// The host's definition of Q_Retorno: name, type and text width; and, for the columns the
// grid shows, their caption and the widest value they usually hold, which sets the width
// the screen opens with. The payee's bank, agency and account show as the one text the
// readers build of them (CAMPO_TOTAL); the keys the host settles with stay off the grid.
struct GridColumn {
    const char *name;
    db::TFieldType type;
    int size;
    const char *caption = nullptr;  // nullptr: not a column of the grid
    const char *usual = nullptr;
};
constexpr GridColumn kColumns[] = {
    {"ID", db::ftFloat, 0, "Nº", "999"},
    {"SITUACAO", db::ftString, 26, "Situação", "REJEITADO"},
    {"CGC", db::ftString, 26, "CPF/CNPJ", "000000000000000"},  // as the files write it
    {"FORNECEDOR", db::ftString, 26, "Fornecedor", "TRANSPORTES RAPIDO SUL"},
    {"BANCO", db::ftFloat, 0},
    {"AGENCIA", db::ftString, 26},
    {"DIGITO_AGENCIA", db::ftString, 26},
    {"CONTA_CORRENTE", db::ftFloat, 0},
    {"DIGITO_CONTA_CORRENTE", db::ftString, 26},
    {"CAMPO_TOTAL", db::ftString, 51, "Favorecido", "341/TRANSPORTES RAPIDO SUL"},
    {"NUMERO_PAGAMENTO", db::ftString, 26, "Nº\npagto.", "999999"},
    {"VALOR_DOCUMENTO", db::ftFloat, 0, "Valor\ndoc.", "99.999,99"},
    {"VALOR_PAGAMENTO", db::ftFloat, 0, "Valor\npago", "99.999,99"},
    {"TIPO_DOCUMENTO", db::ftFloat, 0},
    {"FORMA_PAGAMENTO", db::ftFloat, 0},
    {"DATA_VENCIMENTO", db::ftDate, 0, "Vencimento", "99/99/9999"},
    {"DATA_PAGAMENTO", db::ftDate, 0, "Pagamento", "99/99/9999"},
    {"IR1", db::ftString, 26, "IR1", "XX"},
    {"IR2", db::ftString, 26, "IR2", "XX"},
    {"IR3", db::ftString, 26, "IR3", "XX"},
    {"IR4", db::ftString, 26, "IR4", "XX"},
    {"IR5", db::ftString, 26, "IR5", "XX"},
    {"NUMERO_TITULO", db::ftString, 26, "Título", "999999"},
    {"TIPO", db::ftString, 1, "Tipo", "X"},
    {"CODIGO_BANCO", db::ftFloat, 0},
    {"ID_TITULO_PAGAR_MODALIDADE", db::ftFloat, 0},
    {"PROCESSAR", db::ftFloat, 0},
    {"AGENDAMENTO", db::ftFloat, 0, "Agen-\ndado", "9"},
    {"REFERENCIA_BANCO", db::ftString, 20},
    {"AVISO", db::ftString, 250},  // shown as the tip of the row's "Situação"
};

// The grid's columns, in their order.
const std::vector<const GridColumn *> &shownColumns()
{
    static const std::vector<const GridColumn *> shown = [] {
        std::vector<const GridColumn *> list;
        for (const auto &c : kColumns)
            if (c.caption)
                list.push_back(&c);
        return list;
    }();
    return shown;
}

const char *const kLocalizaPagamentoSql =
    "select SEQUENCIAL_ITEM_PAGAMENTO from QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO "
    "where ID_TITULO_PAGAR_MODALIDADE = :id_titulo_pagar_modalidade";

const QString kSizeKey = QStringLiteral("F_Processar_Retorno");
// The banks name their return files .RET, some .TXT; Linux tells the cases apart.
const QStringList kReturnFilters = {QStringLiteral("Arquivos de retorno (*.ret *.RET *.txt *.TXT)"),
                                    QStringLiteral("Todos os arquivos (*)")};
// An answer whose item another answer of the file decides: grey, and says so.
void answeredAgainStyle(vcl::CellStyle &style)
{
    style.text = QColor(0x55, 0x55, 0x55);
    style.tip = QStringLiteral("O banco respondeu mais de uma vez por este item: outra resposta decide a sua "
                               "situação.");
}

// The colour of each verdict the readers give.
const QHash<QString, QColor> &verdictColours()
{
    static const QHash<QString, QColor> colours = {
        {QStringLiteral("OK"), QColor(0x1b, 0x5e, 0x20)},
        {QStringLiteral("REJEITADO"), QColor(0xb7, 0x1c, 0x1c)},
        {QStringLiteral("DEVOLVIDO"), QColor(0xb7, 0x1c, 0x1c)},
        {QStringLiteral("BLOQUEADO"), QColor(0x8a, 0x5a, 0x00)},
        {QStringLiteral("A CONFERIR"), QColor(0x8a, 0x5a, 0x00)},
        {QStringLiteral("JÁ CONFIRMADO"), QColor(0x55, 0x55, 0x55)},
    };
    return colours;
}

// An item the bank answered without saying it was paid, scheduled or refused: the cell
// says what the answer lacks, where it would stand empty.
void withoutVerdict(const vcl::GridRow &row, vcl::CellStyle &style)
{
    if (row.value(QStringLiteral("AGENDAMENTO")).toInt() == 1)
        return;  // scheduled: its own column says so
    const bool noDate = row.value(QStringLiteral("DATA_PAGAMENTO")).isNull();
    const QVariant paid = row.value(QStringLiteral("VALOR_PAGAMENTO"));
    const bool noAmount = paid.isNull() || paid.toDouble() == 0;
    const char *lacks = noDate && noAmount ? "SEM DATA NEM VALOR PAGO"
                        : noDate           ? "SEM DATA DE PAGAMENTO"
                        : noAmount         ? "SEM VALOR PAGO"
                                           : "SEM RESPOSTA";
    style.shown = QString::fromLatin1(lacks);
    style.text = QColor(0x8a, 0x5a, 0x00);
    style.tip = QStringLiteral("O retorno não diz se o banco pagou, agendou ou recusou o item: %1. "
                               "O item não é baixado.")
                    .arg(style.shown.toLower());
}

// Rows the screen opens with room for.
constexpr int kRowsShown = 16;

} // namespace

QStringList ReturnScreen::columnNames()
{
    QStringList names;
    for (const auto &c : kColumns)
        names << c.name;
    return names;
}

ReturnScreen::ReturnScreen(QWidget *parent) : QDialog(parent)
{
    setObjectName("F_Processar_Retorno");
    setWindowTitle("Processar Retorno");
    for (const auto &c : kColumns)
        m_grid.AddFieldDef(c.name, c.type, c.size);
    m_grid.Open();
    for (const char *amount : {"VALOR_DOCUMENTO", "VALOR_PAGAMENTO"})
        m_grid.FieldByName(QLatin1String(amount))->DisplayFormat = QStringLiteral("#,##0.00");
    m_localiza.SQL.SetText(kLocalizaPagamentoSql);

    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *caption = new QLabel("&Arquivo", this);
    top->addWidget(caption);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName("Edit2");
    m_edit->setPlaceholderText(QStringLiteral("Caminho do arquivo de retorno: Enter lê o arquivo"));
    caption->setBuddy(m_edit);
    top->addWidget(m_edit, 1);
    m_choose = new QToolButton(this);
    m_choose->setObjectName("B_Arquivo");
    m_choose->setText(QStringLiteral("..."));
    m_choose->setToolTip(QStringLiteral("Escolher o arquivo de retorno"));
    top->addWidget(m_choose);
    m_process = new QToolButton(this);
    m_process->setObjectName("b_processa");
    m_process->setText("&Processa Retorno");
    m_process->setEnabled(false);
    top->addWidget(m_process);
    auto *exit = new QToolButton(this);
    exit->setObjectName("B_Sair");
    exit->setText("&Sair");
    exit->setToolTip(QStringLiteral("Fechar a janela"));
    top->addWidget(exit);
    layout->addLayout(top);

    // The kind of file the reader found is what the clerk checks before processing.
    m_label = new QLabel(this);
    m_label->setObjectName("Label8");
    QFont verdict = m_label->font();
    verdict.setBold(true);
    verdict.setPointSizeF(verdict.pointSizeF() * 1.4);
    m_label->setFont(verdict);
    m_label->setStyleSheet(QStringLiteral("QLabel#Label8 { color: #0b3d91; }"));
    layout->addWidget(m_label);

    m_source = std::make_unique<db::TDataSource>(&m_grid);
    m_view = new vcl::TDBGrid("DBGrid1", this);
    std::vector<vcl::TColumn> columns;
    for (const GridColumn *c : shownColumns())
        columns.push_back(vcl::TColumn{c->name, QString::fromUtf8(c->caption), 0,
                                       c->type == db::ftFloat ? Qt::AlignRight : Qt::AlignLeft});
    m_view->setColumns(columns);
    m_view->setDataSource(m_source.get());
    m_view->setReadOnly(true);
    m_view->OnCellStyle = [this](const vcl::GridRow &row, const vcl::TColumn &column, vcl::CellStyle &style) {
        if (column.FieldName != QLatin1String("SITUACAO"))
            return;
        const QString verdict = row.value(QStringLiteral("SITUACAO")).toString();
        if (const auto colour = verdictColours().constFind(verdict); colour != verdictColours().constEnd())
            style.text = *colour;
        else if (verdict == QLatin1String("RESPONDIDO DE NOVO"))
            answeredAgainStyle(style);
        else if (verdict.isEmpty())
            withoutVerdict(row, style);
        // What the reader told of the item: a conflict, a reason, what to check.
        if (const QString note = row.value(QStringLiteral("AVISO")).toString(); !note.isEmpty())
            style.tip = note;
    };
    layout->addWidget(m_view, 1);
    fitColumns();

    m_form = {this, m_edit, &m_grid, m_label, 0, m_process, &m_localiza};

    connect(m_edit, &QLineEdit::returnPressed, this, [this] { readFile(); });
    connect(m_choose, &QToolButton::clicked, this, [this] { chooseFile(); });
    connect(m_process, &QToolButton::clicked, this, [this] { process(); });
    connect(exit, &QToolButton::clicked, this, &QDialog::reject);
    addGridMenu(exit);

    const QSize kept = keptWindowSize(this, kSizeKey);
    m_sizeGiven = kept.isValid();
    resize(m_sizeGiven ? kept : fittedToRoom(this, wholeGridSize()));
}

ReturnScreen::~ReturnScreen() = default;

// The grid's own menu, as the lists have, empty or filled: each item clicks its button,
// and "Processa Retorno" is off while its button is.
void ReturnScreen::addGridMenu(QToolButton *exit)
{
    const auto clicks = [](QAction *item, QToolButton *button) {
        connect(item, &QAction::triggered, button, [button] {
            if (button->isEnabled())
                button->click();
        });
    };
    clicks(vcl::addPopupItem(m_view, QStringLiteral("Arquivo1"), QStringLiteral("&Arquivo..."),
                             QKeySequence(Qt::CTRL | Qt::Key_O)),
           m_choose);
    m_processItem = vcl::addPopupItem(m_view, QStringLiteral("Processa1"), QStringLiteral("&Processa Retorno"));
    m_processItem->setEnabled(m_process->isEnabled());
    clicks(m_processItem, m_process);
    m_process->installEventFilter(this);
    vcl::addPopupSeparator(m_view);
    clicks(vcl::addPopupItem(m_view, QStringLiteral("Sair1"), QStringLiteral("&Sair")), exit);
}

bool ReturnScreen::eventFilter(QObject *watched, QEvent *event)
{
    // The reader turns the button on and off: the menu's item follows it.
    if (watched == m_process && event->type() == QEvent::EnabledChange)
        m_processItem->setEnabled(m_process->isEnabled());
    return QDialog::eventFilter(watched, event);
}

void ReturnScreen::readFile()
{
    if (m_read)
        m_read();
    fitColumns();
    // Wider values than usual widen the screen, unless the clerk chose its size.
    if (m_sizeGiven)
        return;
    const QSize whole = fittedToRoom(this, wholeGridSize().expandedTo(size()));
    if (whole == size())
        return;
    resize(whole);
    if (isVisible())
        centreOnParent(this, parentWidget());
}

void ReturnScreen::process()
{
    if (!warningsConfirmed())
        return;
    if (m_processing)
        m_processing();
}

// The items the reader warned of (their AVISO) are shown again, and processing goes on
// only once the clerk says so; a grid without any goes on at once.
bool ReturnScreen::warningsConfirmed()
{
    QStringList warned;
    const bool pending = m_grid.ControlsNotifyPending();
    m_grid.DisableControls();
    const db::TBookmark at = m_grid.GetBookmark();
    for (m_grid.First(); !m_grid.Eof(); m_grid.Next()) {
        const QString note = m_grid.FieldByName(QStringLiteral("AVISO"))->AsString();
        if (!note.isEmpty())
            warned << QStringLiteral("Nº %1 (pagamento %2): %3")
                          .arg(m_grid.FieldByName(QStringLiteral("ID"))->AsString(),
                               m_grid.FieldByName(QStringLiteral("NUMERO_PAGAMENTO"))->AsString(), note);
    }
    if (m_grid.BookmarkValid(at))
        m_grid.GotoBookmark(at);
    m_grid.EnableControlsAfterWalk(pending);
    if (warned.isEmpty())
        return true;
    constexpr qsizetype kShown = 15;
    QStringList shown = warned.mid(0, kShown);
    if (warned.size() > kShown)
        shown << QStringLiteral("e mais %1 aviso(s)").arg(warned.size() - kShown);
    return vcl::MessageBox(QStringLiteral("O banco disse destes itens o que pede conferência antes de processar o "
                                          "retorno:\n%1\n\nProcessar o retorno assim mesmo?")
                               .arg(shown.join(u'\n')),
                           QStringLiteral("Processar Retorno"), vcl::MsgType::Confirmation, vcl::mbYesNo, vcl::mbNo)
           == vcl::mrYes;
}

void ReturnScreen::chooseFile()
{
    const QString chosen = host::chooseFile(this, FileChoice::Open, QStringLiteral("Arquivo de retorno"),
                                            m_edit->text().trimmed(), kReturnFilters);
    if (chosen.isEmpty())
        return;
    m_edit->setText(chosen);
    readFile();
}

// Each column as wide as its caption, the value it usually holds and the values it holds now.
void ReturnScreen::fitColumns()
{
    std::vector<vcl::TColumn> &columns = m_view->Columns();
    const QAbstractItemView *view = m_view;
    const QFontMetrics metrics(m_view->font());
    const int cellMargin = 2 * (m_view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_view) + 1) + 1;
    for (int i = 0; i < int(columns.size()); ++i) {
        const int usual = metrics.horizontalAdvance(QString::fromUtf8(shownColumns()[size_t(i)]->usual)) + cellMargin;
        columns[size_t(i)].Width =
            std::max({m_view->horizontalHeader()->sectionSizeHint(i), view->sizeHintForColumn(i), usual});
    }
    m_view->applyColumns();
}

QSize ReturnScreen::wholeGridSize() const
{
    int columns = 0;
    for (const vcl::TColumn &column : m_view->Columns())
        columns += column.Width;
    const int frame = 2 * m_view->frameWidth();
    const int scrollBar = m_view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_view);
    const int verticalHeader = m_view->verticalHeader()->isHidden() ? 0 : m_view->verticalHeader()->sizeHint().width();
    const int gridWidth = columns + verticalHeader + frame + scrollBar;
    const int gridHeight = m_view->horizontalHeader()->sizeHint().height()
        + kRowsShown * m_view->verticalHeader()->defaultSectionSize() + frame + scrollBar;
    const QMargins margins = layout()->contentsMargins();
    const int above = m_edit->sizeHint().height() + m_label->sizeHint().height() + 2 * layout()->spacing();
    return {gridWidth + margins.left() + margins.right(), gridHeight + above + margins.top() + margins.bottom()};
}

void ReturnScreen::done(int result)
{
    if (isVisible())
        keepWindowSize(this, kSizeKey);
    QDialog::done(result);
}

} // namespace host

/*
 * Lets the user filter a caller's SELECT by column, operator, letter case and value. The method
 * open wraps the SELECT as a subquery followed by two marker lines; Pesquisa replaces what stands
 * between the markers and CliqueTitulo what follows the second, so filter and sort change
 * independently. Both reopen the query and put its parameter values back by name. The flag m_look5
 * separates the two dialogs: with it, a search that finds a single row accepts it at once, and one
 * that finds several ends in a silent abort.
 */
#include "src/framework/pesquisa_global2.h"

#include "platform/rtl/abort.h"
#include "platform/vcl/control_events.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/format_settings.h"
#include "platform/vcl/hourglass.h"
#include "src/framework/sql_sort.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace quira::framework {

namespace {

// Each marker must stay a line of its own, since Pesquisa and CliqueTitulo look for a whole line
// equal to it.
const QString kWhere = QStringLiteral("/* Clausula WHERE */");
const QString kOrder = QStringLiteral("/* Clausula ORDER BY */");

enum class Op { Contendo, Iniciado, Finalizado, Eq, Lt, Le, Gt, Ge, Ne };

struct OperatorItem {
    const char *caption;
    Op op;
    const char *sql;
};

// The row order is the order of the ComboBox2 items, and Pesquisa indexes the table by the
// selected item. A caller's DefaultOperator counts from 1, so 3 means Finalizado here and Contendo
// in kOperators5; reordering rows changes what callers get.
const OperatorItem kOperators2[] = {
    {"Contendo", Op::Contendo, "LIKE"}, {"Iniciado", Op::Iniciado, "LIKE"}, {"Finalizado", Op::Finalizado, "LIKE"},
    {"=", Op::Eq, "="}, {"<", Op::Lt, "<"}, {"<=", Op::Le, "<="}, {">", Op::Gt, ">"}, {">=", Op::Ge, ">="},
    {"<>", Op::Ne, "<>"},
};
const OperatorItem kOperators5[] = {
    {"Iniciado", Op::Iniciado, "LIKE"}, {"Finalizado", Op::Finalizado, "LIKE"}, {"Contendo", Op::Contendo, "LIKE"},
    {"=", Op::Eq, "="}, {"<", Op::Lt, "<"}, {"<=", Op::Le, "<="}, {">", Op::Gt, ">"}, {">=", Op::Ge, ">="},
    {"<>", Op::Ne, "<>"},
};

bool isPattern(Op op) { return op == Op::Contendo || op == Op::Iniciado || op == Op::Finalizado; }

// For ana: ana% for Iniciado, %ana for Finalizado, %ana% for Contendo. A % or _ inside the value
// keeps its LIKE meaning.
QString patternOf(Op op, const QString &value)
{
    if (op == Op::Iniciado)
        return value + u'%';
    if (op == Op::Finalizado)
        return u'%' + value;
    return u'%' + value + u'%';
}

// The typed value as the column's kind of value; a refused text says so and aborts.
QVariant typedValue(const db::TField &field, const QString &text)
{
    const auto category = field.Category();
    if (category == db::TFieldCategory::Integer || category == db::TFieldCategory::Float
        || category == db::TFieldCategory::Currency) {
        QString plain = text;
        // The thousand separator goes first. With a point for thousands and a comma for decimals,
        // 1.234,50 becomes 1234,50 and then 1234.50; in the other order the new decimal point
        // would be removed too.
        plain.remove(vcl::formatSettings().thousandSeparator);
        plain.replace(vcl::formatSettings().decimalSeparator, u'.');
        bool ok = false;
        const double v = plain.toDouble(&ok);
        if (!ok) {
            vcl::MessageBox(QStringLiteral("Informe um número válido para pesquisar em %1.").arg(field.FieldName()),
                            vcl::kCaptionAdvertencia, vcl::MsgType::Warning, vcl::mbOK);
            rtl::Abort();
        }
        return v;
    }
    if (category == db::TFieldCategory::DateTime) {
        // Only a real calendar date in this form passes, so 31/02/2024 is refused. The value is
        // bound with midnight as its time.
        const QDate d = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid()) {
            vcl::MessageBox(QStringLiteral("Informe uma data válida (dd/mm/aaaa) para pesquisar em %1.").arg(field.FieldName()),
                            vcl::kCaptionAdvertencia, vcl::MsgType::Warning, vcl::mbOK);
            rtl::Abort();
        }
        return QDateTime(d, QTime(0, 0));
    }
    return text;
}

} // namespace

PesquisaColunas::PesquisaColunas(QWidget *parent, bool look5) : PesquisaBase(parent), m_look5(look5)
{
    keyPreview = !look5;
    auto *row = new QHBoxLayout;
    m_panelLayout->addLayout(row);
    B_Pesquisa = new vcl::TSpeedButton(QStringLiteral("B_Pesquisa"), QStringLiteral("&Pesquisar"), {}, Panel1);
    ComboBox1 = new vcl::TComboBox(QStringLiteral("ComboBox1"), Panel1);
    ComboBox2 = new vcl::TComboBox(QStringLiteral("ComboBox2"), Panel1);
    Word_Search->setParent(Panel1);
    RadioMaiuscula = new vcl::TRadioButton(QStringLiteral("RadioMaiuscula"), QStringLiteral("&Maiúsculas"), Panel1);
    RadioMinuscula = new vcl::TRadioButton(QStringLiteral("RadioMinuscula"), QStringLiteral("Mi&núsculas"), Panel1);
    RadioIdentico = new vcl::TRadioButton(QStringLiteral("RadioIdentico"), QStringLiteral("&Idêntico"), Panel1);
    RadioMaiuscula->setChecked(true);
    if (!look5)
        row->addWidget(B_Pesquisa);
    else
        B_Pesquisa->hide();
    row->addWidget(ComboBox1);
    row->addWidget(ComboBox2);
    row->addWidget(Word_Search, 1);
    for (auto *b : {RadioMaiuscula, RadioMinuscula, RadioIdentico})
        row->addWidget(b);
    static_cast<QVBoxLayout *>(layout())->removeWidget(Panel1);
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, Panel1);
    for (const auto &o : look5 ? kOperators5 : kOperators2)
        ComboBox2->addItem(QString::fromUtf8(o.caption));

    // Pesquisa is virtual, so these handlers run the override of a descendant.
    vcl::events(B_Pesquisa).OnClick = [this](QObject *) { Pesquisa(); };
    vcl::events(Pesquisar1).OnClick = [this](QObject *) {
        Pesquisa();
        DBGrid1->setFocus();
    };
    vcl::events(Word_Search).OnKeyPress = [this](QObject *, QChar &key) {
        if (key != vcl::kKeyEnter)
            return;
        // Consumed before the search, because Pesquisa can leave through Abort.
        key = QChar();
        Pesquisa();
        if (!m_look5 && isVisible())
            DBGrid1->setFocus();
    };
    DBGrid1->OnTitleClick = [this](const vcl::TColumn &c) { CliqueTitulo(c); };
}

// Works on the columns the grid has at that moment; with m_look5 it is called again after each
// reopen in this class.
void PesquisaColunas::hideRowId()
{
    for (std::size_t i = 0; i < DBGrid1->Columns().size(); ++i)
        if (DBGrid1->Columns()[i].FieldName.compare(QStringLiteral("ROWID"), Qt::CaseInsensitive) == 0)
            DBGrid1->Columns()[i].Visible = false;
    DBGrid1->applyColumns();
}

QVariant PesquisaColunas::open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                               pgStyle Style, const QString &OrderField)
{
    m_style = Style;
    Query.Close();
    // As a subquery the SELECT keeps its own WHERE and GROUP BY, and the outer condition can name
    // its result columns. With no OrderField the text ends at the ORDER BY marker until a title is
    // clicked.
    QStringList lines{QStringLiteral("SELECT * FROM ("), SQL, QStringLiteral(")"), kWhere, kOrder};
    if (m_look5 && !OrderField.trimmed().isEmpty())
        lines << QStringLiteral("ORDER BY ") + quotedIdentifier(OrderField.trimmed());
    Query.SQL.Assign(lines);
    DBGrid1->setColumns({});
    Query.Open();
    if (m_look5)
        hideRowId();
    const bool search = Style == pgWordSearch;
    Panel1->setVisible(search);
    B_Pesquisa->setVisible(search && !m_look5);
    Pesquisar1->setEnabled(search);
    ComboBox1->clear();
    if (search) {
        ComboBox1->addItems(Query.FieldNames());
        // Set while ROWID is still listed, so DefaultField counts the query's fields from 1 with
        // ROWID included.
        ComboBox1->setCurrentIndex(DefaultField - 1);
        if (m_look5) {
            const int rowid = ComboBox1->findText(QStringLiteral("ROWID"), Qt::MatchFixedString);
            if (rowid >= 0)
                ComboBox1->removeItem(rowid);
        }
        ComboBox2->setCurrentIndex(DefaultOperator - 1);
    }
    OnShow = [this, search](QObject *) {
        if (search && Word_Search->isEnabled()) {
            Word_Search->setFocus();
            if (m_look5)
                Word_Search->selectAll();
        } else if (m_look5) {
            DBGrid1->setFocus();
        }
    };
    return runModal(ResultField);
}

// Builds the new text in a local copy and touches the query only once the value has been accepted.
// A missing field returns, and a refused number or date aborts, before this method closes or
// rewrites the query.
void PesquisaColunas::Pesquisa()
{
    vcl::HourGlass wait;
    QStringList lines = Query.SQL.Lines();
    const int where = int(lines.lastIndexOf(QRegularExpression(QRegularExpression::escape(kWhere))));
    const int order = int(lines.lastIndexOf(QRegularExpression(QRegularExpression::escape(kOrder))));
    int insertAt = order >= 0 ? order : int(lines.size());
    if (where >= 0 && order > where) {
        lines.erase(lines.begin() + where, lines.begin() + order);
        insertAt = where;
    }
    db::TField *field = Query.FindField(ComboBox1->currentText());
    // currentIndex is -1 when nothing is selected; the first operator is taken then.
    const int opIndex = std::max(0, ComboBox2->currentIndex());
    const OperatorItem &op = (m_look5 ? kOperators5 : kOperators2)[opIndex];
    // Value and text column are folded the same way: with Maiúsculas, Ana is bound as ANA and
    // compared with UPPER of the column. Idêntico leaves both as they are.
    QString value = Word_Search->text();
    if (RadioMaiuscula->isChecked())
        value = value.toUpper();
    else if (RadioMinuscula->isChecked())
        value = value.toLower();
    value = value.trimmed();
    if (!field)
        return;
    const bool text = field->Category() == db::TFieldCategory::String || field->IsBlob();
    QString column = quotedIdentifier(field->FieldName());
    if (text && RadioMaiuscula->isChecked())
        column = QStringLiteral("UPPER(") + column + u')';
    else if (text && RadioMinuscula->isChecked())
        column = QStringLiteral("LOWER(") + column + u')';
    // LIKE patterns are bound as text whatever the column; only the comparison operators convert
    // the value.
    const QVariant bound = isPattern(op.op) ? QVariant(patternOf(op.op, value)) : typedValue(*field, value);
    lines.insert(insertAt, kWhere);
    lines.insert(insertAt + 1, QStringLiteral("WHERE ") + column + u' ' + QString::fromLatin1(op.sql) + QStringLiteral(" :pValorPesquisa"));
    if (const QString extra = restricaoAdicional(); !extra.isEmpty())
        lines.insert(insertAt + 2, extra);
    // The parameters of the caller's text keep their values.
    std::vector<std::pair<QString, QVariant>> params;
    for (int i = 0; i < Query.ParamCount(); ++i)
        params.emplace_back(Query.Params[i]->Name(), Query.Params[i]->Value());
    Query.Close();
    Query.SQL.Assign(lines);
    for (const auto &[name, v] : params)
        if (db::TParam *p = Query.Params.FindParam(name))
            p->SetValue(v);
    // Set after the loop, which from the second search on also restores the previous
    // pValorPesquisa.
    Query.ParamByName(QStringLiteral("pValorPesquisa"))->SetValue(bound);
    Query.Open();
    if (m_look5)
        hideRowId();
    if (!m_look5)
        return;
    // Only the m_look5 dialogs get here. One row is accepted without a further click; with
    // several, Abort also ends the calling handler, so statements after Pesquisa do not run. With
    // no row the dialog stays open.
    if (Query.RecordCount() == 1) {
        accept();
    } else if (Query.RecordCount() > 1) {
        Query.First();
        rtl::Abort();
    }
}

void PesquisaColunas::CliqueTitulo(const vcl::TColumn &Column)
{
    vcl::HourGlass wait;
    QStringList lines = Query.SQL.Lines();
    // Cutting at the marker removes the previous sort but keeps the condition, which stands before
    // it.
    const int order = int(lines.lastIndexOf(QRegularExpression(QRegularExpression::escape(kOrder))));
    if (order >= 0)
        lines = lines.mid(0, order);
    lines << kOrder << QStringLiteral("ORDER BY ") + quotedIdentifier(Column.FieldName);
    std::vector<std::pair<QString, QVariant>> params;
    for (int i = 0; i < Query.ParamCount(); ++i)
        params.emplace_back(Query.Params[i]->Name(), Query.Params[i]->Value());
    Query.Close();
    Query.SQL.Assign(lines);
    for (const auto &[name, v] : params)
        if (db::TParam *p = Query.Params.FindParam(name))
            p->SetValue(v);
    Query.Open();
    if (m_look5)
        hideRowId();
}

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget *parent) : PesquisaColunas(parent, false)
{
    auto *localizar = new QAction(QStringLiteral("&Localizar"), Panel1);
    localizar->setObjectName(QStringLiteral("Localizar1"));
    Panel1->addAction(localizar);
    Panel1->setContextMenuPolicy(Qt::ActionsContextMenu);
    vcl::events(localizar).OnClick = [this](QObject *) {
        Pesquisa();
        DBGrid1->setFocus();
    };
}

QVariant TF_PesquisaGlobal2::Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style)
{
    return open(SQL, ResultField, DefaultField, DefaultOperator, Style, {});
}

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget *parent) : PesquisaColunas(parent, true)
{
    Pesquisar1->setText(QStringLiteral("&Localizar"));
    B_Localiza = new vcl::TSpeedButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                                       QStringLiteral("Localiza um registro"), ToolBar1);
    B_Localiza->setEnabled(false);
    // The button follows the text box, but Enter in the box searches with an empty value too.
    connect(Word_Search, &QLineEdit::textChanged, this,
            [this](const QString &t) { B_Localiza->setEnabled(!t.isEmpty()); });
    vcl::events(B_Localiza).OnClick = [this](QObject *) { Pesquisa(); };
    // Replaces the handler set by the base constructor, which also moved the focus to the grid.
    vcl::events(Pesquisar1).OnClick = [this](QObject *) { Pesquisa(); };
}

QVariant TF_PesquisaGlobal5::Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString &OrderField)
{
    setProperty("tag", int(Style));
    return open(SQL, ResultField, DefaultField, DefaultOperator, Style, OrderField);
}

} // namespace quira::framework

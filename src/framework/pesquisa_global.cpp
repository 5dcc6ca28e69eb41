/*
 * Runs a caller-written query in a modal dialog, narrows it by one text pattern and hands back the
 * chosen row. Open shows the dialog, FormShow fills the grid, and Pesquisar refills it by binding
 * the pattern to the parameter WordSearch. The row is copied into Results before the query closes,
 * so Results outlives it. OrdenaGrid does not depend on the dialog: it rewrites the SQL of
 * whatever TQuery stands behind the grid it is given.
 */
#include "src/framework/pesquisa_global.h"

#include "platform/rtl/abort.h"
#include "platform/vcl/control_events.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/hourglass.h"
#include "src/framework/sql_sort.h"

#include <QHBoxLayout>

namespace quira::framework {

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget *parent) : PesquisaBase(parent)
{
    auto *row = new QHBoxLayout;
    m_panelLayout->addLayout(row);
    row->addWidget(new vcl::TLabel(QStringLiteral("Label1"), QStringLiteral("Modo de Pesquisa:")));
    Word_Search->setParent(Panel1);
    Word_Search->setText(QStringLiteral("%"));
    row->addWidget(Word_Search, 1);
    B_Pesquisa = new vcl::TSpeedButton(QStringLiteral("B_Pesquisa"), QStringLiteral("&Pesquisar"), {}, Panel1);
    row->addWidget(B_Pesquisa);
    RadioButton1 = new vcl::TRadioButton(QStringLiteral("RadioButton1"), QStringLiteral("Conteúdo"), Panel1);
    RadioButton1->setToolTip(QStringLiteral("Considera o conteúdo do campo para executar a pesquisa"));
    RadioButton2 = new vcl::TRadioButton(QStringLiteral("RadioButton2"), QStringLiteral("Iniciado por"), Panel1);
    RadioButton2->setToolTip(QStringLiteral("Considera o início do campo para executar a pesquisa"));
    RadioButton3 = new vcl::TRadioButton(QStringLiteral("RadioButton3"), QStringLiteral("Finalizado por"), Panel1);
    RadioButton3->setToolTip(QStringLiteral("Considera o final do campo para executar a pesquisa"));
    for (auto *b : {RadioButton1, RadioButton2, RadioButton3})
        row->addWidget(b);
    RadioButton1->setChecked(true);
    layout()->removeWidget(Panel1);
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, Panel1);
    vcl::events(B_Pesquisa).OnClick = [this](QObject *) { Pesquisar(); };
    vcl::events(Pesquisar1).OnClick = [this](QObject *) { Pesquisar(); };
    // Enter in the search box searches and moves to the grid.
    vcl::events(Word_Search).OnKeyPress = [this](QObject *, QChar &key) {
        if (key != vcl::kKeyEnter)
            return;
        // The key is consumed before the search runs, so Enter goes no further even if opening the
        // query throws.
        key = QChar();
        Pesquisar();
        DBGrid1->setFocus();
    };
    DBGrid1->OnTitleClick = [this](const vcl::TColumn &c) { OrdenaGrid(DBGrid1, c); };
    OnShow = [this](QObject *) { FormShow(); };
}

// Runs on every show, so the box starts empty each time. With WordSearch set, the search over the
// empty text binds a bare wildcard pattern, which any non-null text matches; otherwise the query
// is opened as the caller wrote it.
void TF_PesquisaGlobal::FormShow()
{
    Pesquisar1->setEnabled(WordSearch);
    Word_Search->clear();
    Panel1->setVisible(WordSearch);
    if (WordSearch) {
        Word_Search->setFocus();
        Pesquisar();
        return;
    }
    Query.Close();
    Query.Open();
}

void TF_PesquisaGlobal::Pesquisar()
{
    // The text is upper-cased, so the caller's condition has to upper-case its column too. For ana
    // the three modes bind %ANA%, ANA% and %ANA.
    const QString text = Word_Search->text().toUpper().trimmed();
    QString pattern = u'%' + text + u'%';
    if (RadioButton2->isChecked())
        pattern = text + u'%';
    else if (RadioButton3->isChecked())
        pattern = u'%' + text;
    Query.Close();
    if (db::TParam *p = Query.Params.FindParam(QStringLiteral("WordSearch")))
        p->SetAsString(pattern);
    Query.Open();
}

QVariant TF_PesquisaGlobal::Open()
{
    const QVariantList before = Results;
    QVariantList row;
    // The row is read while the query is still open.
    auto capture = [this, &row] {
        row.clear();
        if (Query.Active() && !Query.IsEmpty())
            for (const auto &f : Query.Fields)
                row << f->Value();
    };
    // runModal closes the query before it returns, so the copy hangs on the finished signal. The
    // connection is dropped afterwards, as capture refers to the local row.
    const auto connection = connect(this, &QDialog::finished, this, capture);
    const QVariant result = runModal(ResultField);
    disconnect(connection);
    // A cancelled dialog keeps the Results of the previous call. An accepted row replaces them
    // even when its result column is null.
    Results = result.isNull() && !m_accepted ? before : row;
    return result;
}

void OrdenaGrid(vcl::TDBGrid *Grid, const vcl::TColumn &Column)
{
    vcl::HourGlass wait;
    auto *query = Grid && Grid->DataSource() ? dynamic_cast<db::TQuery *>(Grid->DataSource()->DataSet()) : nullptr;
    if (!query || Column.FieldName.isEmpty())
        return;
    const QStringList oldLines = query->SQL.Lines();
    std::vector<std::pair<QString, QVariant>> params;
    for (int i = 0; i < query->ParamCount(); ++i)
        params.emplace_back(query->Params[i]->Name(), query->Params[i]->Value());
    const QString quoted = quotedIdentifier(Column.FieldName);
    const QString marker = QStringLiteral("/* Clausula ORDER BY */");
    QString text = query->SQL.Text();
    // The current direction is read from the SQL text itself: the first click on NOME finds no
    // ascending sort and adds one, the second finds it and turns to DESC, the third goes back to
    // ASC.
    const QString direction = text.contains(QStringLiteral("ORDER BY ") + quoted + QStringLiteral(" ASC /* ORDER ASC */"))
        ? QStringLiteral(" DESC /* ORDER DESC */")
        : QStringLiteral(" ASC /* ORDER ASC */");
    // The sort goes after a marker of its own, so a "where" or "order by" inside a
    // subquery is never taken for the statement's own.
    const qsizetype at = text.lastIndexOf(marker);
    // Only the first sort wraps the statement as a subquery; later ones cut the text at the
    // marker, so wrappers do not pile up.
    text = at >= 0 ? text.left(at) : QStringLiteral("SELECT * FROM (\n") + text + QStringLiteral("\n) X\n");
    if (!text.endsWith(u'\n'))
        text += u'\n';
    text += marker + QStringLiteral("\nORDER BY ") + quoted + direction;
    auto restoreParams = [&] {
        for (const auto &[name, value] : params)
            if (db::TParam *p = query->Params.FindParam(name))
                p->SetValue(value);
    };
    query->Close();
    query->SQL.SetText(text);
    restoreParams();
    try {
        query->Open();
    } catch (const std::exception &) {
        vcl::MessageDlg(QStringLiteral("Erro no filtro!"), vcl::MsgType::Error, vcl::mbOK);
        query->Close();
        // The old text and its parameter values are reopened before Abort, so the grid has its
        // previous rows again when the handler ends.
        query->SQL.Assign(oldLines);
        restoreParams();
        query->Open();
        rtl::Abort();
    }
}

} // namespace quira::framework

/*
 * Turns the readers' rows into records of the host's grid and passes their other requests on to
 * the host's widgets and query. A row goes through the writer, which appends a record, converts
 * each set cell to its column's type, composes CAMPO_TOTAL from what the grid then holds, and
 * posts. The bookmark's id goes back to the reader as the row's mark, by which a later call can
 * withdraw the verdict or set a note. Emptying the grid replaces the writer, since a writer keeps
 * the field pointers it looked up when made.
 */
#include "src/returns/host_return_screen.h"

#include "platform/db/query.h"
#include "platform/vcl/dialogs.h"
#include "src/common/convert_error.h"
#include "src/returns/verdict.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <algorithm>
#include <initializer_list>
#include <optional>

namespace quira::returns {

namespace {

// The switch has no default, so a compiler can point out a kind added to ColumnKind but not
// handled here; the last return serves only a value outside the enumeration.
db::TFieldType fieldTypeOf(ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::Number:
        return db::ftFloat;
    case ColumnKind::Text:
        return db::ftString;
    case ColumnKind::Date:
        return db::ftDate;
    }
    return db::ftString;
}

// The number a run of at most 15 digits spells, which a double holds exactly: most cells
// are the file's own digits, and these need no general number parsing.
std::optional<double> digitsValue(QStringView text)
{
    // 15 digits stay below 2^53 (about 9.007e15), so neither the qint64 sum nor its conversion to
    // double loses anything. A sign, a point or a 16th digit answers nullopt, and the caller falls
    // back to general parsing.
    if (text.isEmpty() || text.size() > 15)
        return std::nullopt;
    qint64 number = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        // "0120" runs 0, 1, 12, 120: leading zeros vanish from the value.
        number = number * 10 + (c.unicode() - u'0');
    }
    return double(number);
}

// Blank text clears the field rather than writing zero, while text that is no number throws and so
// ends the row. The casts of constData() hold only because the switch has just matched the stored
// type.
void writeNumber(db::TField &field, const QVariant &value)
{
    // Amounts, keys and row numbers come as numbers: taken as they are, what toDouble
    // gives for them.
    switch (value.typeId()) {
    case QMetaType::Double:
        field.SetAsFloat(*static_cast<const double *>(value.constData()));
        return;
    case QMetaType::LongLong:
        field.SetAsFloat(double(*static_cast<const qlonglong *>(value.constData())));
        return;
    case QMetaType::Int:
        field.SetAsFloat(double(*static_cast<const int *>(value.constData())));
        return;
    case QMetaType::QString:
        break;
    default:
        field.SetAsFloat(value.toDouble());
        return;
    }
    const QString &whole = *static_cast<const QString *>(value.constData());
    const QStringView text = QStringView(whole).trimmed();
    if (text.isEmpty()) {
        field.Clear();
        return;
    }
    if (const std::optional<double> digits = digitsValue(text)) {
        field.SetAsFloat(*digits);
        return;
    }
    bool ok = false;
    // QStringView parses by the C locale whatever the user's settings: "12.5" gives 12.5, "12,5"
    // is refused and throws below.
    const double number = text.toDouble(&ok);
    if (!ok)
        throw common::EConvertError(
            QString("'%1' não é um valor numérico válido para %2").arg(text.toString(), field.FieldName()));
    field.SetAsFloat(number);
}

void writeCell(db::TField &field, const ColumnDef &def, const QVariant &value)
{
    // Most cells are texts, which are not asked: a text that is null as a value is empty,
    // and an empty text clears the cell in every kind of column below.
    if (value.typeId() != QMetaType::QString && value.isNull()) {
        field.Clear();
        return;
    }
    switch (def.kind) {
    case ColumnKind::Number:
        writeNumber(field, value);
        return;
    case ColumnKind::Text:
        // Nearly every text cell holds text already: no conversion, and no copy unless cut.
        if (value.typeId() == QMetaType::QString) {
            const QString &text = *static_cast<const QString *>(value.constData());
            field.SetAsString(text.size() > def.width ? text.left(def.width) : text);
        } else {
            field.SetAsString(value.toString().left(def.width));
        }
        return;
    case ColumnKind::Date:
        // A text in a date column is read by QVariant as an ISO date: "2024-03-05" converts,
        // "05/03/2024" gives an invalid date.
        field.SetAsDate(value.toDate());
        return;
    }
}

} // namespace

void defineReturnGridFields(db::TMemTable &grid)
{
    for (int i = 0; i < kColumnCount; ++i) {
        const ColumnDef &def = columnDef(Column(i));
        grid.AddFieldDef(def.name, fieldTypeOf(def.kind), def.width);
    }
}

ReturnGridWriter::ReturnGridWriter(db::TDataSet &grid) : m_grid(grid)
{
    // A column the grid lacks leaves a null pointer here, which the methods below test before use.
    // The pointers belong to the grid, so it must outlive the writer.
    for (int i = 0; i < kColumnCount; ++i)
        m_fields[size_t(i)] = grid.FindField(columnDef(Column(i)).name);
}

QString ReturnGridWriter::readBack(Column column) const
{
    const db::TField *field = m_fields[size_t(column)];
    return field ? field->AsString() : QString();
}

namespace {

// The pieces put together in one string, separators included: a part the file left
// empty leaves its place empty between them ("0/00000-/0-0"), so that a clerk sees which
// part is missing. A grid of thousands of rows composes one a row.
QString joined(std::initializer_list<QStringView> parts)
{
    // Measured first so that the text is allocated once; the copy below must then fill exactly
    // this size, as the characters start uninitialized.
    qsizetype size = 0;
    for (const QStringView part : parts)
        size += part.size();
    QString text(size, Qt::Uninitialized);
    QChar *out = text.data();
    for (const QStringView part : parts)
        out = std::copy(part.begin(), part.end(), out);
    return text;
}

} // namespace

QString ReturnGridWriter::composeCampoTotal(CampoTotalForm form) const
{
    // Returns strings by value, and the views in each list point into those temporaries. They live
    // until the end of the return expression, after joined() has copied them; a list of views kept
    // in a variable would dangle.
    auto c = [&](Column column) { return readBack(column); };
    switch (form) {
    case CampoTotalForm::NotSet:
        return {};
    case CampoTotalForm::Account:
        // With bank 1, agency 1234-5 and account 67890-1 this gives "1/1234-5/67890-1".
        return joined({c(Column::BANCO), u"/", c(Column::AGENCIA), u"-", c(Column::DIGITO_AGENCIA), u"/",
                       c(Column::CONTA_CORRENTE), u"-", c(Column::DIGITO_CONTA_CORRENTE)});
    case CampoTotalForm::Name:
        return joined({c(Column::BANCO), u"/", c(Column::FORNECEDOR)});
    case CampoTotalForm::AccountAndName:
        return joined({c(Column::BANCO), u"/", c(Column::AGENCIA), u"/", c(Column::CONTA_CORRENTE), u"-",
                       c(Column::DIGITO_CONTA_CORRENTE), u"/", c(Column::FORNECEDOR)});
    case CampoTotalForm::BankAgencyAccount:
        return joined({c(Column::BANCO), u"/", c(Column::AGENCIA), u"/", c(Column::CONTA_CORRENTE)});
    case CampoTotalForm::Darf:
        return joined({c(Column::BANCO), u"/DARF/", c(Column::FORNECEDOR)});
    case CampoTotalForm::Gps:
        return joined({c(Column::BANCO), u"/GPS/", c(Column::FORNECEDOR)});
    }
    return {};
}

db::TBookmark ReturnGridWriter::write(const ReturnRow &row)
{
    m_grid.Append();
    try {
        for (int i = 0; i < kColumnCount; ++i) {
            const Column column = Column(i);
            db::TField *field = m_fields[size_t(i)];
            // CAMPO_TOTAL is left to the step after the loop, even when the row carries a cell for
            // it. Testing isSet() first is what allows cell() to be dereferenced below.
            if (column == Column::CAMPO_TOTAL || !row.isSet(column) || !field)
                continue;
            writeCell(*field, columnDef(column), *row.cell(column));
        }
        // Must follow the loop and precede Post: it reads the other columns back from the record
        // being filled, with texts already cut to width. Other columns missing from the grid are
        // passed over, but a row that asks for CAMPO_TOTAL needs that column.
        if (row.campoTotal != CampoTotalForm::NotSet) {
            db::TField *campoTotal = m_fields[size_t(Column::CAMPO_TOTAL)];
            if (!campoTotal)
                campoTotal = m_grid.FieldByName("CAMPO_TOTAL");  // names the missing column
            writeCell(*campoTotal, columnDef(Column::CAMPO_TOTAL), composeCampoTotal(row.campoTotal));
        }
        m_grid.Post();
    } catch (...) {
        // A value that does not convert ends the read; the row being filled goes.
        m_grid.Cancel();
        throw;
    }
    // Taken after Post, while the new record is still the current one.
    return m_grid.GetBookmark();
}

// A mark that no longer names a row is ignored. The grid's cursor stays on the changed row, and
// CAMPO_TOTAL and AVISO keep their contents.
void ReturnGridWriter::withdrawVerdict(const db::TBookmark &mark)
{
    if (!m_grid.BookmarkValid(mark))
        return;
    m_grid.GotoBookmark(mark);
    m_grid.Edit();
    if (db::TField *situacao = m_fields[size_t(Column::SITUACAO)])
        writeCell(*situacao, columnDef(Column::SITUACAO), kSituacaoRespondidoDeNovo);
    if (db::TField *date = m_fields[size_t(Column::DATA_PAGAMENTO)])
        date->Clear();
    if (db::TField *agendamento = m_fields[size_t(Column::AGENDAMENTO)])
        agendamento->SetAsFloat(0);
    m_grid.Post();
}

void ReturnGridWriter::annotate(const db::TBookmark &mark, const QString &note)
{
    db::TField *aviso = m_fields[size_t(Column::AVISO)];
    if (!aviso || !m_grid.BookmarkValid(mark))
        return;
    m_grid.GotoBookmark(mark);
    m_grid.Edit();
    // Replaces any earlier note; a caller wanting both must pass them joined.
    writeCell(*aviso, columnDef(Column::AVISO), note);
    m_grid.Post();
}

// Looks up every column again on each call, so a run of rows is better served by one
// ReturnGridWriter.
void writeReturnRow(db::TDataSet &grid, const ReturnRow &row) { (void)ReturnGridWriter(grid).write(row); }

HostReturnScreen::HostReturnScreen(ProcessarRetornoHostForm &form) : m_form(form) {}

HostReturnScreen::~HostReturnScreen() = default;

QString HostReturnScreen::filePath() const
{
    // Widgets the host left null are tolerated here and in the setters below; Q_Retorno and
    // Q_LocalizaPagamento are dereferenced untested and must be set.
    return m_form.Edit2 ? m_form.Edit2->text() : QString();
}

void HostReturnScreen::setCaption(const QString &caption)
{
    if (m_form.Label8)
        m_form.Label8->setText(caption);
}

int HostReturnScreen::tipoConfirmacao() const { return m_form.TipoConfirmacao; }

void HostReturnScreen::setTipoConfirmacao(int kind) { m_form.TipoConfirmacao = kind; }

void HostReturnScreen::setProcessaEnabled(bool enabled)
{
    if (m_form.b_processa)
        m_form.b_processa->setEnabled(enabled);
}

void HostReturnScreen::repaint()
{
    if (m_form.Form)
        m_form.Form->repaint();
}

void HostReturnScreen::clearGrid()
{
    db::TDataSet &grid = *m_form.Q_Retorno;
    grid.Close();
    grid.Open();
    // The host's definition may answer blank rows on opening.
    while (!grid.IsEmpty())
        grid.Delete();
    // Made last, on the reopened grid, so that its field pointers are those of the grid the coming
    // rows go into.
    m_writer = std::make_unique<ReturnGridWriter>(grid);
}

ReturnGridWriter &HostReturnScreen::writer()
{
    // Serves calls that come before any clearGrid().
    if (!m_writer)
        m_writer = std::make_unique<ReturnGridWriter>(*m_form.Q_Retorno);
    return *m_writer;
}

// Only the bookmark's id leaves this class; the two methods below rebuild the bookmark from it.
RowMark HostReturnScreen::addRow(const ReturnRow &row) { return writer().write(row).id; }

void HostReturnScreen::withdrawVerdict(RowMark row) { writer().withdrawVerdict(db::TBookmark{row}); }

void HostReturnScreen::annotate(RowMark row, const QString &note) { writer().annotate(db::TBookmark{row}, note); }

void HostReturnScreen::firstRow() { m_form.Q_Retorno->First(); }

std::optional<QString> HostReturnScreen::localizaPagamento(qint64 idTituloPagarModalidade)
{
    db::TQuery &query = *m_form.Q_LocalizaPagamento;
    // Closed first so that the new parameter takes effect on Open. No row answers nullopt, which
    // differs from a row whose number is blank; of several rows only the first is read.
    query.Close();
    query.ParamByName("id_titulo_pagar_modalidade")->SetAsFloat(double(idTituloPagarModalidade));
    query.Open();
    if (query.IsEmpty())
        return std::nullopt;
    return query.FieldByName("sequencial_item_pagamento")->AsString();
}

void HostReturnScreen::warn(const QString &text)
{
    vcl::MessageDlg(text, vcl::MsgType::Warning, vcl::mbOK);
}

void HostReturnScreen::inform(const QString &text)
{
    vcl::MessageDlg(text, vcl::MsgType::Information, vcl::mbOK);
}

} // namespace quira::returns

#include "src/returns/host_return_screen.h"

#include "platform/db/query.h"
#include "platform/vcl/dialogs.h"
#include "src/common/convert_error.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace quira::returns {

namespace {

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

void writeNumber(db::TField &field, const QVariant &value)
{
    if (value.typeId() != QMetaType::QString) {
        field.SetAsFloat(value.toDouble());
        return;
    }
    const QString text = value.toString().trimmed();
    if (text.isEmpty()) {
        field.Clear();
        return;
    }
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok)
        throw common::EConvertError(
            QString("'%1' não é um valor numérico válido para %2").arg(text, field.FieldName()));
    field.SetAsFloat(number);
}

void writeCell(db::TField &field, const ColumnDef &def, const QVariant &value)
{
    if (value.isNull()) {
        field.Clear();
        return;
    }
    switch (def.kind) {
    case ColumnKind::Number:
        writeNumber(field, value);
        return;
    case ColumnKind::Text:
        field.SetAsString(value.toString().left(def.width));
        return;
    case ColumnKind::Date:
        field.SetAsDate(value.toDate());
        return;
    }
}

QString readBack(db::TDataSet &grid, Column column)
{
    return grid.FieldByName(columnDef(column).name)->AsString();
}

QString composeCampoTotal(db::TDataSet &grid, CampoTotalForm form)
{
    auto c = [&](Column column) { return readBack(grid, column); };
    switch (form) {
    case CampoTotalForm::NotSet:
        return {};
    case CampoTotalForm::Account:
        return c(Column::BANCO) + "/" + c(Column::AGENCIA) + "-" + c(Column::DIGITO_AGENCIA) + "/"
               + c(Column::CONTA_CORRENTE) + "-" + c(Column::DIGITO_CONTA_CORRENTE);
    case CampoTotalForm::Name:
        return c(Column::BANCO) + "/" + c(Column::FORNECEDOR);
    case CampoTotalForm::AccountAndName:
        return c(Column::BANCO) + "/" + c(Column::AGENCIA) + "/" + c(Column::CONTA_CORRENTE) + "-"
               + c(Column::DIGITO_CONTA_CORRENTE) + "/" + c(Column::FORNECEDOR);
    case CampoTotalForm::BankAgencyAccount:
        return c(Column::BANCO) + "/" + c(Column::AGENCIA) + "/" + c(Column::CONTA_CORRENTE);
    case CampoTotalForm::Darf:
        return c(Column::BANCO) + "/DARF/" + c(Column::FORNECEDOR);
    case CampoTotalForm::Gps:
        return c(Column::BANCO) + "/GPS/" + c(Column::FORNECEDOR);
    }
    return {};
}

} // namespace

void defineReturnGridFields(db::TMemTable &grid)
{
    for (int i = 0; i < kColumnCount; ++i) {
        const ColumnDef &def = columnDef(Column(i));
        grid.AddFieldDef(def.name, fieldTypeOf(def.kind), def.width);
    }
}

void writeReturnRow(db::TDataSet &grid, const ReturnRow &row)
{
    grid.Append();
    try {
        for (int i = 0; i < kColumnCount; ++i) {
            const Column column = Column(i);
            if (column == Column::CAMPO_TOTAL || !row.isSet(column))
                continue;
            const ColumnDef &def = columnDef(column);
            if (db::TField *field = grid.FindField(def.name))
                writeCell(*field, def, *row.cell(column));
        }
        if (row.campoTotal != CampoTotalForm::NotSet)
            writeCell(*grid.FieldByName("CAMPO_TOTAL"), columnDef(Column::CAMPO_TOTAL),
                      composeCampoTotal(grid, row.campoTotal));
        grid.Post();
    } catch (...) {
        // A value that does not convert ends the read; the row being filled goes.
        grid.Cancel();
        throw;
    }
}

HostReturnScreen::HostReturnScreen(ProcessarRetornoHostForm &form) : m_form(form) {}

QString HostReturnScreen::filePath() const
{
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
}

void HostReturnScreen::addRow(const ReturnRow &row) { writeReturnRow(*m_form.Q_Retorno, row); }

void HostReturnScreen::firstRow() { m_form.Q_Retorno->First(); }

std::optional<QString> HostReturnScreen::localizaPagamento(qint64 idTituloPagarModalidade)
{
    db::TQuery &query = *m_form.Q_LocalizaPagamento;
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

} // namespace quira::returns

/*
 * Builds a small payments report in memory for the report tests and offers helpers to look up
 * texts in prepared pages. The constructor lays out the bands over a data source that has no rows
 * yet; a test then adds rows, may switch bands off, and calls report.prepare(), whose result the
 * helper functions read. Rows and band changes have to come before prepare() to show in that
 * result.
 */
#pragma once
// A listing of payments grouped by supplier, the shape most reports of the system take:
// page header with title, column header, group header and footer with a sum, detail,
// summary with the grand total, page footer with issue date and page "n de m".

#include "platform/report/data_source.h"
#include "platform/report/graphic_elements.h"
#include "platform/report/report.h"
#include "platform/report/text_elements.h"
#include "platform/rtl/clock.h"

#include <QGuiApplication>
#include <memory>
#include <optional>

using namespace report;

struct PaymentListing {
    // The report is given the address of this member, so an object of this type has to stay where
    // it was built. Column order matters: add() appends its values in the same order.
    MemoryDataSource data{{"FORNECEDOR", "NOME", "DOCUMENTO", "VALOR"}};
    Report report;
    Band *header, *columns, *group, *detail, *footerOfGroup, *summary, *pageFooter;

    // Positions and sizes are in millimetres. The layout is 190 wide: the amounts start at 150 and
    // take 40, and the page count ends at 172 + 18.
    PaymentListing()
    {
        report.title = "Relação Cheques Emitidos";
        report.setDataSource(&data);
        header = report.addBand(BandType::PageHeader, "QRBand2", 20);
        auto *title = header->add<Label>("QRLabel1", 0, 2, 100, 8);
        title->caption = "Relação Cheques Emitidos";
        title->setFontSize(14);
        title->alignToBand = true;
        title->alignment = Qt::AlignRight;
        header->add<Shape>("QRShape1", 0, 15, 190, 2)->kind = Shape::Kind::HorizontalLine;

        columns = report.addBand(BandType::ColumnHeader, "ColumnHeaderBand1", 6);
        columns->add<Label>("LabelDocumento", 0, 0, 30, 5)->caption = "Cheque";
        columns->add<Label>("LabelValor", 150, 0, 40, 5)->caption = "Valor";

        group = report.addBand(BandType::GroupHeader, "GrupoFornecedor", 6);
        // Groups follow the supplier number while the name is what prints, so two suppliers of the
        // same name stay apart.
        group->groupField = "FORNECEDOR";
        group->add<DataField>("GrupoNome", 0, 0, 100, 5)->fieldName = "NOME";

        detail = report.addBand(BandType::Detail, "DetailBand1", 5);
        detail->add<DataField>("txtDocumento", 0, 0, 30, 5)->fieldName = "DOCUMENTO";
        auto *value = detail->add<DataField>("txtValor", 150, 0, 40, 5);
        value->fieldName = "VALOR";
        value->displayFormat = "###,###,##0.00";
        value->alignment = Qt::AlignRight;

        footerOfGroup = report.addBand(BandType::GroupFooter, "RodapeFornecedor", 6);
        group->groupFooter = footerOfGroup;
        footerOfGroup->add<DataField>("RodapeNome", 0, 0, 100, 5)->fieldName = "NOME";
        auto *sum = footerOfGroup->add<Aggregate>("SomaFornecedor", 150, 0, 40, 5);
        sum->fieldName = "VALOR";
        sum->displayFormat = "###,###,##0.00";
        sum->alignment = Qt::AlignRight;

        summary = report.addBand(BandType::Summary, "QRBandTotal", 6);
        auto *total = summary->add<Aggregate>("SomaGeral", 150, 0, 40, 5);
        total->fieldName = "VALOR";
        total->displayFormat = "###,###,##0.00";
        total->alignment = Qt::AlignRight;
        // The grand total has to run on over the groups: payments of 1 and 2 to two suppliers end
        // as 3.
        total->resetAfterPrint = false;

        pageFooter = report.addBand(BandType::PageFooter, "QRBand4", 10);
        auto *issued = pageFooter->add<SystemField>("QRSysData1", 0, 2, 80, 5);
        issued->prefix = "Emissão: ";
        auto *page = pageFooter->add<SystemField>("QRSysData2", 150, 2, 20, 5);
        page->kind = SystemField::Kind::PageNumber;
        page->prefix = "Página: ";
        auto *count = pageFooter->add<SystemField>("PaginaTotal", 172, 2, 18, 5);
        count->kind = SystemField::Kind::PageCount;
        count->prefix = "de ";
    }

    void add(int supplier, const QString &name, const QString &document, const char *value)
    {
        // value must be text that Currency::parse accepts, because its result is dereferenced
        // directly.
        data.appendRow({supplier, name, document, QVariant::fromValue(*rtl::Currency::parse(value))});
    }
};

// The text items of a page, with their boxes in millimetres.
inline QList<PageItem> textsOf(const PreparedReport &prepared, int page)
{
    // Pages count from 0 here, while PdfProbe counts them from 1.
    QList<PageItem> out;
    for (const PageItem &item : prepared.pages[page].items)
        if (item.kind == PageItem::Kind::Text)
            out.append(item);
    return out;
}

// The match is on the whole text, so "D1" does not find "D10". Of several equal texts the first in
// the page's order is returned, and nullopt when there is none.
inline std::optional<PageItem> textItem(const PreparedReport &prepared, int page, const QString &text)
{
    for (const PageItem &item : textsOf(prepared, page))
        if (item.text == text)
            return item;
    return std::nullopt;
}

inline QStringList allTexts(const PreparedReport &prepared)
{
    QStringList out;
    for (int i = 0; i < prepared.pageCount(); ++i)
        out += prepared.pageTexts(i);
    return out;
}

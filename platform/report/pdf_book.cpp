/*
 * Writes the pages of one or more reports into a single PDF. The first page opens writer and
 * painter, later ones start a new PDF page, and close() ends the painting and checks the result. A
 * null m_painter means that no file is open.
 */
#include "platform/report/pdf_book.h"

#include "platform/report/page_layout.h"
#include "platform/report/report.h"
#include "platform/report/report_error.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>

namespace report {

namespace {
constexpr int kPdfResolution = 600;

QString cannotWrite(const QString &path)
{
    return QString("Não foi possível gravar o arquivo \"%1\".").arg(path);
}
} // namespace

PdfBook::PdfBook(const QString &path, const QString &title) : m_path(path), m_title(title) {}

PdfBook::~PdfBook()
{
    try {
        close();
    } catch (const ReportError &) {
        // A destructor cannot report; callers that care call close() themselves.
    }
}

void PdfBook::begin(const Page &first)
{
    m_writer = std::make_unique<QPdfWriter>(m_path);
    m_writer->setResolution(kPdfResolution);
    m_writer->setCreator("QUIRA");
    m_writer->setTitle(m_title);
    m_writer->setPageLayout(pageLayoutFor(first.sizeMm));
    m_painter = std::make_unique<QPainter>();
    // Both are dropped before throwing, so a failed start leaves the book as if no page had come.
    if (!m_painter->begin(m_writer.get())) {
        m_painter.reset();
        m_writer.reset();
        throw ReportError(cannotWrite(m_path));
    }
}

void PdfBook::add(const PreparedReport &report)
{
    if (m_closed)
        throw ReportError(cannotWrite(m_path));
    for (int i = 0; i < report.pageCount(); ++i) {
        const Page &page = report.pages[i];
        if (!m_painter) {
            // An untitled book takes the title of the report that brings its first page.
            if (m_title.isEmpty())
                m_title = report.title;
            begin(page);
        } else {
            // The layout counts from the next page on, so it is set before newPage(); pages may
            // differ in size.
            m_writer->setPageLayout(pageLayoutFor(page.sizeMm));
            m_writer->newPage();
        }
        report.paintPage(*m_painter, i, &m_runs);
        ++m_pages;
    }
}

void PdfBook::add(Report &report)
{
    add(report.prepare());
}

void PdfBook::close()
{
    if (m_closed)
        return;
    // Set before anything can throw, so the destructor's close() does not try again.
    m_closed = true;
    if (!m_painter)
        return;
    const bool ended = m_painter->end();
    m_painter.reset();
    m_writer.reset();
    if (!ended || !QFile::exists(m_path))
        throw ReportError(cannotWrite(m_path));
}

void exportPdf(const PreparedReport &report, const QString &path)
{
    PdfBook book(path, report.title);
    book.add(report);
    book.close();
}

} // namespace report

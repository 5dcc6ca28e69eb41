#pragma once
// PDF output: one report, or many reports one after another in the same document
// (a thousand boletos in one file).

#include "platform/report/prepared_report.h"
#include "platform/report/text_run_cache.h"

#include <QString>
#include <memory>

class QPainter;
class QPdfWriter;

namespace report {

class Report;

class PdfBook {
public:
    // The file is created when the first page arrives.
    explicit PdfBook(const QString &path, const QString &title = QString());
    ~PdfBook();   // closes, without throwing
    PdfBook(const PdfBook &) = delete;
    PdfBook &operator=(const PdfBook &) = delete;

    // Adds every page of the report after those already in the book.
    void add(const PreparedReport &report);
    void add(Report &report);
    int pageCount() const { return m_pages; }
    // Finishes the file. Throws ReportError when it could not be written; a book without
    // pages writes no file.
    void close();

private:
    void begin(const Page &first);
    QString m_path, m_title;
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<QPainter> m_painter;
    TextRunCache m_runs;   // the book's lines of text, laid out once for the file
    int m_pages = 0;
    bool m_closed = false;
};

// The report's pages as one PDF file (none when it has no pages); throws ReportError.
void exportPdf(const PreparedReport &report, const QString &path);

} // namespace report

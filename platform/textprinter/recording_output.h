#pragma once
// A back end that keeps every report it is given, for tests and for anyone who wants to
// see what a printer was asked to do: the settings, whether the set-up dialog was shown
// and what it answered, whether the report was sent or closed unprinted, and its pages.
// Given another back end it hands each report on to it as well, and records its failure.

#include "platform/textprinter/output.h"

#include <memory>
#include <vector>

namespace textprinter {

struct RecordedDocument {
    enum class Outcome { Sent, Discarded, Failed };
    PrinterSettings settings;
    bool setupShown = false;
    bool setupConfirmed = false;
    Outcome outcome = Outcome::Sent;
    QString failure;  // what the next back end raised
    std::vector<TextPage> pages;

    // The grid of a page (see TextPage::grid).
    QStringList grid(int page) const { return pages.at(size_t(page)).grid(settings.lines); }
    // The texts beyond the page's lines or columns, on every page.
    std::vector<const PlacedText *> overflows() const { return overflowsOf(pages); }
};

class RecordingOutput : public TextPrinterOutput {
public:
    explicit RecordingOutput(std::shared_ptr<TextPrinterOutput> next = nullptr) : m_next(std::move(next)) {}

    void deliver(const TextDocument &document) override;
    void discard(const TextDocument &document) override;
    QString destination(const PrinterSettings &settings) const override;

    const std::vector<RecordedDocument> &documents() const { return m_documents; }
    const RecordedDocument &last() const { return m_documents.back(); }
    int count(RecordedDocument::Outcome outcome) const;
    void clear() { m_documents.clear(); }

private:
    std::shared_ptr<TextPrinterOutput> m_next;
    std::vector<RecordedDocument> m_documents;
};

} // namespace textprinter

#pragma once
// The look of a run's forms as PDF and text in a folder (--saida), each file there under
// its final name only whole: both are written under names of their own, read back, made
// last on the disk and renamed, the text last. A disk that fills up, whenever it does,
// leaves the files as they were and fails the hand-over, so the forms are not marked.

#include "platform/textprinter/output.h"

#include <QString>
#include <utility>
#include <vector>

namespace host {

class WholeLookFiles : public textprinter::TextPrinterOutput {
public:
    WholeLookFiles(QString folder, QString name);

    void deliver(const textprinter::TextDocument &document) override;
    // "em PASTA/NAME.pdf e PASTA/NAME.txt".
    QString destination(const textprinter::PrinterSettings &settings) const override;

    QString pdfPath() const;
    QString textPath() const;
    int pageCount() const { return int(m_pages.size()); }

private:
    QString m_folder;
    QString m_name;
    std::vector<std::pair<textprinter::PrinterSettings, textprinter::TextPage>> m_pages;
};

} // namespace host

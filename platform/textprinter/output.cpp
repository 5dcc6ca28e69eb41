/*
 * Sends closed reports to their port and keeps a record of what became of them. RawOutput encodes
 * a report as ESC/P and hands it to RawSender. RecordingOutput notes each report, then passes it
 * on to the next output if it has one, so it can stand in front of a real printer or alone.
 */
#include "platform/textprinter/output.h"

#include "platform/textprinter/escp.h"
#include "platform/textprinter/raw_sender.h"
#include "platform/textprinter/recording_output.h"

namespace textprinter {

QString TextPrinterOutput::destination(const PrinterSettings &settings) const
{
    // A target in the report's own settings goes before the one configured for its port, here as
    // in RawOutput::deliver(). Text that does not parse is shown as it stands, with the port.
    const QString text = settings.target.isEmpty() ? portTargetText(settings.port) : settings.target;
    if (const auto target = PortTarget::parse(text))
        return target->place();
    return QStringLiteral("na porta %1 (%2)").arg(settings.port, text);
}

void RawOutput::deliver(const TextDocument &document)
{
    if (!document.hasText())
        return;
    const PrinterSettings &s = document.settings();
    const QString target = s.target.isEmpty() ? portTargetText(s.port) : s.target;
    RawSender::sendBytes(s.port, target, escp::encode(document), s.port + QStringLiteral(".prn"));
}

namespace {

RecordedDocument record(const TextDocument &document, RecordedDocument::Outcome outcome)
{
    return RecordedDocument{document.settings(), document.setupShown, document.setupConfirmed, outcome, {},
                            document.pages()};
}

} // namespace

void RecordingOutput::deliver(const TextDocument &document)
{
    // Recorded as sent before the next output runs; a failure there corrects this last entry. With
    // no next output the report stays recorded as sent.
    m_documents.push_back(record(document, RecordedDocument::Outcome::Sent));
    if (!m_next)
        return;
    try {
        m_next->deliver(document);
    } catch (const std::exception &error) {
        m_documents.back().outcome = RecordedDocument::Outcome::Failed;
        m_documents.back().failure = QString::fromUtf8(error.what());
        // Rethrows the same exception, its type intact, so the caller sees the failure as if
        // nothing stood between.
        throw;
    }
}

QString RecordingOutput::destination(const PrinterSettings &settings) const
{
    return m_next ? m_next->destination(settings) : TextPrinterOutput::destination(settings);
}

void RecordingOutput::discard(const TextDocument &document)
{
    m_documents.push_back(record(document, RecordedDocument::Outcome::Discarded));
    if (m_next)
        m_next->discard(document);
}

int RecordingOutput::count(RecordedDocument::Outcome outcome) const
{
    int n = 0;
    for (const RecordedDocument &d : m_documents)
        n += d.outcome == outcome;
    return n;
}

} // namespace textprinter

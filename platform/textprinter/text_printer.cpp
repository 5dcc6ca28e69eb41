/*
 * Drives one report at a time from Abrir to Fechar or Descartar. Abrir copies the public
 * properties into a new document, Imp, ImpF and Novapagina fill it, and Fechar hands it to the
 * output. A report is open exactly while m_document is set, and open() raises an error for
 * operations that need one. Setup may run before or during a report, and its answer decides
 * whether Fechar delivers or discards.
 */
#include "platform/textprinter/text_printer.h"

#include "platform/textprinter/raw_sender.h"
#include "platform/textprinter/setup_dialog.h"

namespace textprinter {

namespace {

// ESC C takes the form length in lines as one byte of 1 to 127.
constexpr int kMaxFormLines = 127;

[[noreturn]] void refuse(const QString &text) { throw ETextPrinterError(text.toStdString()); }

} // namespace

TTextPrinter::TTextPrinter() : TTextPrinter(std::make_shared<RawOutput>()) {}

TTextPrinter::TTextPrinter(std::shared_ptr<TextPrinterOutput> output) : m_output(std::move(output)) {}

TTextPrinter::~TTextPrinter() = default;

PrinterSettings TTextPrinter::settings() const
{
    PrinterSettings s;
    s.lines = TamanhoQteLinhas;
    s.columns = TamanhoQteColunas;
    s.lpp = TamanhoQteLPP;
    s.pitch = FonteTamanhoPadrao;
    s.model = Impressora;
    s.accents = Acentuacao;
    s.orientation = Orientacao;
    s.port = PortaComunicacao;
    s.target = Destino.isEmpty() ? portTargetText(PortaComunicacao) : Destino;
    s.copies = Copias;
    s.leftMargin = MargemEsquerda;
    s.topMargin = MargemSuperior;
    return s;
}

void TTextPrinter::Abrir()
{
    if (m_document)
        refuse(QStringLiteral("A impressão de %1 já está aberta.").arg(Name));
    const PrinterSettings s = settings();
    // The top margin counts towards the form length: 66 lines with a margin of 61 make 127 and
    // pass, a margin of 62 is refused.
    if (s.lines < 1 || s.columns < 1 || s.topMargin < 0 || s.leftMargin < 0 || s.topMargin + s.lines > kMaxFormLines)
        refuse(QStringLiteral("Tamanho de página inválido em %1: %2 linhas de %3 colunas.")
                   .arg(Name)
                   .arg(s.lines)
                   .arg(s.columns));
    if (s.copies < 1)
        refuse(QStringLiteral("Número de cópias inválido em %1: %2.").arg(Name).arg(s.copies));
    m_document = std::make_unique<TextDocument>(s);
    // An answer given before opening applies to this report alone, so it is used up here; a
    // cancelled one makes Fechar discard the report.
    if (m_pendingSetup) {
        m_document->setupShown = true;
        m_document->setupConfirmed = *m_pendingSetup;
        m_pendingSetup.reset();
    }
}

TextDocument &TTextPrinter::open(const char *operation)
{
    if (!m_document)
        refuse(QStringLiteral("%1: a impressão de %2 não está aberta.").arg(QLatin1String(operation), Name));
    return *m_document;
}

bool TTextPrinter::Setup()
{
    const QString current = Destino.isEmpty() ? portTargetText(PortaComunicacao) : Destino;
    SetupChoice choice{PortaComunicacao, current, Copias};
    const bool confirmed = runSetupDialog(choice, Parent);
    if (confirmed) {
        // Destino is set only when the target differs from the one shown. Confirming the port's
        // own target leaves it empty, so a later change of PortaComunicacao still takes effect.
        if (choice.target != current)
            Destino = choice.target;
        Copias = std::max(1, choice.copies);
    }
    // The open document holds its own copy of the settings, so the new target and copies must be
    // passed to it as well.
    if (m_document) {
        m_document->setupShown = true;
        m_document->setupConfirmed = confirmed;
        if (confirmed) {
            m_document->setTarget(choice.target);
            m_document->setCopies(Copias);
        }
    } else {
        m_pendingSetup = confirmed;
    }
    return confirmed;
}

void TTextPrinter::Imp(int linha, int coluna, const QString &texto) { ImpF(linha, coluna, texto, 0); }

void TTextPrinter::ImpF(int linha, int coluna, const QString &texto, TEstilos estilos)
{
    open("Imp").place(linha, coluna, texto, estilos);
}

void TTextPrinter::Novapagina() { open("Novapagina").newPage(); }

// An open document has at least one page, so 0 can only mean that no report is open.
int TTextPrinter::PaginaAtual() const { return m_document ? int(m_document->pages().size()) : 0; }

void TTextPrinter::Fechar()
{
    // Called only for its check, which raises when no report is open.
    open("Fechar");
    // Closed before the hand-over: a failing port leaves no report open.
    const std::unique_ptr<TextDocument> document = std::move(m_document);
    // The flags hold the latest answer, so confirming a second Setup undoes an earlier cancel.
    // Without any Setup the report is delivered.
    if (document->setupShown && !document->setupConfirmed)
        m_output->discard(*document);
    else
        m_output->deliver(*document);
}

void TTextPrinter::Descartar()
{
    // Cleared even when no report is open, so that the answer does not carry over to the next one.
    m_pendingSetup.reset();
    if (!m_document)
        return;
    const std::unique_ptr<TextDocument> document = std::move(m_document);
    m_output->discard(*document);
}

} // namespace textprinter

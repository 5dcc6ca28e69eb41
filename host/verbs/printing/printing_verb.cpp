// "boletos BANCO --nota N --primeiro NUM" and "duplicatas quenhardel|teldravo --romaneio R":
// the ERP's boleto print dialog and invoice screen without their windows, through the
// library's entries; the titles and their marks are printed afterwards. With --saida the
// forms go to PASTA as PDF and text instead of the printer port. The menu entries open
// the same screens.

#include "host/entry.h"
#include "host/printing/boleto_print_dialog.h"
#include "host/printing/invoice_screen.h"
#include "host/verb_args.h"
#include "host/verb_input.h"
#include "host/verb_session.h"
#include "host/printing/dup_txt_look.h"
#include "host/verbs/printing/whole_look_files.h"

#include "platform/db/field.h"
#include "platform/rtl/text_file.h"
#include "platform/textprinter/look_output.h"
#include "platform/textprinter/raw_sender.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/dialogs.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTextStream>

namespace {

// One row for each bank the verb takes: the word typed, the library's export and the dialog's
// caption. The menu registrations at the end pick rows by position, so a new row needs its own
// QUIRA_BOLETO_ENTRY line, and the usage texts, written by hand, need the new word.
const struct {
    const char *bank;
    const char *entry;
    const char *caption;
} kBoletos[] = {
    {"sorvani", "ex_impressao_boleto_sorvani", "Impressão de boletos - Sorvani"},
    {"brasil", "ex_imprime_boletos_nota_saida_banco_do_brasil", "Impressão de boletos - Banco do Brasil"},
    {"bradesco", "ex_imprime_boletos_nota_saida_bradesco", "Impressão de boletos - Bradesco"},
    {"credinosp", "ex_imprime_boletos_nota_saida_credinosp", "Impressão de boletos - Credinosp"},
    {"real", "ex_imprime_boletos_nota_saida_real", "Impressão de boletos - Real"},
};

// Quenhardel must stay the first row: runDuplicatas tells it apart by comparing the row found with
// the start of the array, and only that row takes the Dup.txt path. The menu registrations pick
// rows by position here too.
const struct {
    const char *edition;
    const char *entry;
    const char *caption;
} kDuplicatas[] = {
    {"quenhardel", "ex_impressao_duplicata_quenhardel", "Impressão de duplicatas - Quenhardel"},
    {"teldravo", "ex_impressao_duplicata_teldravo", "Impressão de duplicatas - Teldravo"},
};

const QString kUsoBoletos =
    QStringLiteral("uso: boletos sorvani|brasil|bradesco|credinosp|real --nota N --primeiro NUM [--saida PASTA]");
const QString kUsoDuplicatas =
    QStringLiteral("uso: duplicatas quenhardel|teldravo --romaneio R [--condicoes TEXTO] [--saida PASTA]");

// The folder --saida names, made before anything is printed; empty when it stands, else
// the verb's failure is on standard error.
bool folderReady(const QString &saida)
{
    // No folder asked for counts as ready: there is nothing to make.
    if (saida.isEmpty())
        return true;
    if (const QString motivo = host::whyNoFolder(saida); !motivo.isEmpty()) {
        host::failed(motivo);
        return false;
    }
    return true;
}

// Runs a query and writes one line a row to standard output, the fields joined with semicolons,
// without header or quoting; no rows, no lines. The query must have exactly one parameter, since
// only the first is given a value, by position and not by name.
void printTitles(const QString &sql, const QVariant &key)
{
    db::TQuery q(QStringLiteral("Host_Base"));
    q.SQL.SetText(sql);
    q.Params.Items(0)->SetValue(key);
    q.Open();
    QTextStream out(stdout);
    for (q.First(); !q.Eof(); q.Next()) {
        QStringList values;
        for (int i = 0; i < q.FieldCount(); ++i)
            values << q.Fields[i]->AsString();
        out << values.join(';') << "\n";
    }
}

// The dialog's printer as it was, counting the reports it hands over: a run that handed
// none over printed nothing, whatever it said.
class CountedOutput : public textprinter::TextPrinterOutput {
public:
    explicit CountedOutput(std::shared_ptr<textprinter::TextPrinterOutput> inner) : m_inner(std::move(inner)) {}
    void deliver(const textprinter::TextDocument &document) override
    {
        // Counted only once the inner output has returned: a hand-over that throws does not count
        // as delivered.
        m_inner->deliver(document);
        ++m_delivered;
    }
    // A discarded document is passed on without touching the count.
    void discard(const textprinter::TextDocument &document) override { m_inner->discard(document); }
    QString destination(const textprinter::PrinterSettings &settings) const override
    {
        return m_inner->destination(settings);
    }
    int delivered() const { return m_delivered; }

private:
    std::shared_ptr<textprinter::TextPrinterOutput> m_inner;
    int m_delivered = 0;
};

// The arguments and the folder are checked before the session is opened, so a mistyped command
// fails early. The dialog is then filled in and its button clicked as a person would do it, and
// the exit code joins the session's status with the count of reports handed over.
int runBoletos(const host::HostOptions &options, const QStringList &args)
{
    QTextStream err(stderr);
    const host::VerbArgs line(args, kUsoBoletos, {{"--nota", true}, {"--primeiro", true}, {"--saida", true}});
    if (line.positional().size() != 1 || !line.has("--nota") || !line.has("--primeiro"))
        line.refuse();
    const auto *boleto = std::find_if(std::begin(kBoletos), std::end(kBoletos),
                                      [&](const auto &b) { return line.positional().first() == QLatin1String(b.bank); });
    // The code below relies on refuse not returning: past this point the row found is
    // dereferenced.
    if (boleto == std::end(kBoletos))
        line.refuse(QStringLiteral("Banco desconhecido: %1").arg(line.positional().first()));
    const qint64 nota = line.number("--nota", QStringLiteral("a nota"));
    // The number is the dialog's to refuse, as it refuses what a person types.
    const QString primeiro = line.value("--primeiro");
    const QString saida = line.value("--saida");
    host::refuseStandardOutput(saida, kUsoBoletos);
    if (!folderReady(saida))
        return host::kVerbFailed;
    host::VerbSession verb(options);
    auto entry = verb.library().entryAs<host::BoletoEntry>(boleto->entry);
    if (!entry) {
        err << "A biblioteca não exporta " << boleto->entry << ".\n";
        return 1;
    }
    host::BoletoPrintDialog dialog(entry, QString::fromUtf8(boleto->caption));
    if (!dialog.selectInvoice(nota)) {
        err << "Nota fiscal " << nota << " sem títulos a receber.\n";
        return 1;
    }
    std::shared_ptr<host::WholeLookFiles> look;
    std::shared_ptr<textprinter::TextPrinterOutput> output = std::make_shared<textprinter::RawOutput>();
    if (!saida.isEmpty()) {
        // The bank and the invoice make the file name: brasil and 4512 give
        // boletos-brasil-4512.pdf and boletos-brasil-4512.txt. Another run for the same pair uses
        // the same names.
        look = std::make_shared<host::WholeLookFiles>(saida, QStringLiteral("boletos-%1-%2").arg(boleto->bank).arg(nota));
        output = look;
    }
    // The wrapper goes around either output, so the check at the end works for the printer port
    // and for the folder alike. It must be set before the click.
    const auto counted = std::make_shared<CountedOutput>(output);
    dialog.printer().setOutput(counted);
    dialog.firstNumberEdit()->setText(primeiro);
    // A click runs the button's connected slots before it returns, so the count and the titles'
    // marks can be read on the next lines. Qt ignores a click on a disabled button, which would
    // leave the count at zero.
    dialog.printButton()->click();
    // Queried after the click, so the marks shown are those the run left. The titles are listed
    // even when nothing was printed, since the exit code is decided further down.
    printTitles(QStringLiteral("select t.NUMERO_TITULO, t.NUMERO_TITULO_BANCO, t.SITUACAO"
                               "  from QUIRA_FIN.TITULO_RECEBER t join QUIRA_FIN.RELACIONAMENTO_TITULO_RECEBER rt"
                               "    on rt.SEQUENCIAL_TITULO_RECEBER = t.SEQUENCIAL_TITULO_RECEBER"
                               "  join QUIRA_MAT.NOTA_SAIDA nf on nf.SEQUENCIAL_NOTA_SAIDA = rt.SEQUENCIAL_NOTA_SAIDA"
                               " where nf.NOTA_SAIDA = :nota order by t.NUMERO_TITULO"),
                nota);
    // The pointer is null without --saida; with it, a run that left no pages has no files to name.
    if (look && look->pageCount() > 0)
        host::printWritten({look->pdfPath(), look->textPath()});
    // A session with no problem to tell is still a failure when no report was handed over. When
    // the session already has another status, that one is returned instead and this message is
    // left out.
    if (counted->delivered() == 0 && verb.status() == host::kVerbDone) {
        err << "Nenhum boleto foi impresso"
            << (dialog.whyNotPrinted().isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + dialog.whyNotPrinted())
            << "\n";
        return host::kVerbFailed;
    }
    return verb.status();
}

// Quenhardel writes Dup.txt in the current folder and hands it to PRN: with --saida both
// stay in PASTA, and the forms' look is drawn from the file. The files written.
QStringList quenhardelInto(const QString &saida, host::InvoiceScreen &screen)
{
    // The current folder belongs to the whole process, and the port targets are replaced through a
    // global setter, so both are kept here and put back after the click.
    const QString previous = QDir::currentPath();
    const QMap<QString, QString> ports = textprinter::portTargets();
    QDir().mkpath(saida);
    QDir::setCurrent(saida);
    // A copy with only PRN changed: the other ports keep their targets during the click.
    QMap<QString, QString> toFolder = ports;
    toFolder.insert(QStringLiteral("PRN"), QStringLiteral("pasta:") + QDir(saida).absoluteFilePath(QStringLiteral("PRN")));
    textprinter::setPortTargets(toFolder);
    screen.duplicatasButton()->click();
    textprinter::setPortTargets(ports);
    // Put back before the path of Dup.txt is built below, because a relative folder is resolved
    // against the current one.
    QDir::setCurrent(previous);
    const QString dup = QDir(saida).absoluteFilePath(QStringLiteral("Dup.txt"));
    // Without the file there is no look to draw, and the empty list tells the caller that nothing
    // was written.
    if (!QFileInfo::exists(dup))
        return {};
    // Only the PDF is asked for: the text of these forms is Dup.txt itself, which is read back on
    // the next line and returned beside the PDF.
    textprinter::LookOutput look(saida, QStringLiteral("Dup"), textprinter::LookOutput::Formats{true, false, false});
    look.deliver(host::lookOfDupTxt(rtl::readTextLines(dup)));
    return {look.pdfPath(), dup};
}

// Follows the same steps as runBoletos up to the session, then splits by edition: Quenhardel with
// --saida goes through quenhardelInto, while the other cases click the button here. No deliveries
// are counted, so the exit code is the session's status alone.
int runDuplicatas(const host::HostOptions &options, const QStringList &args)
{
    QTextStream err(stderr);
    const host::VerbArgs line(args, kUsoDuplicatas, {{"--romaneio", true}, {"--condicoes", true}, {"--saida", true}});
    if (line.positional().size() != 1 || !line.has("--romaneio"))
        line.refuse();
    const auto *edition = std::find_if(std::begin(kDuplicatas), std::end(kDuplicatas), [&](const auto &d) {
        return line.positional().first() == QLatin1String(d.edition);
    });
    if (edition == std::end(kDuplicatas))
        line.refuse(QStringLiteral("Edição desconhecida: %1").arg(line.positional().first()));
    const qint64 romaneio = line.number("--romaneio", QStringLiteral("o romaneio"));
    const QString saida = line.value("--saida");
    host::refuseStandardOutput(saida, kUsoDuplicatas);
    if (!folderReady(saida))
        return host::kVerbFailed;
    host::VerbSession verb(options);
    auto entry = verb.library().entryAs<host::DuplicataEntry>(edition->entry);
    if (!entry) {
        err << "A biblioteca não exporta " << edition->entry << ".\n";
        return 1;
    }
    host::InvoiceScreen screen(entry, QString::fromUtf8(edition->caption));
    if (!screen.selectRomaneio(romaneio)) {
        err << "Romaneio " << romaneio << " não encontrado.\n";
        return 1;
    }
    // The verb takes a whole romaneio, so every row of the grid is selected before the button is
    // clicked.
    screen.grid()->selectAllRows();
    // The text has to be in place before the click, as the input is asked for while the click is
    // still running. Without the option nothing is set.
    if (line.has("--condicoes"))
        vcl::setUnattendedInput({line.value("--condicoes")});
    const bool quenhardel = edition == std::begin(kDuplicatas);
    std::shared_ptr<host::WholeLookFiles> look;
    QStringList written;
    // For Quenhardel the redirection is done by folder and port, not by setOutput, so look stays
    // null and the files come back in the list.
    if (!saida.isEmpty() && quenhardel) {
        written = quenhardelInto(saida, screen);
    } else {
        if (!saida.isEmpty()) {
            look = std::make_shared<host::WholeLookFiles>(saida, QStringLiteral("duplicatas-teldravo-%1").arg(romaneio));
            screen.printer().setOutput(look);
        }
        // Reached by Teldravo with or without --saida, and by Quenhardel only without it, when the
        // screen keeps the output it came with.
        screen.duplicatasButton()->click();
    }
    // Cleared on both paths, whether or not the text was used, so it cannot answer a later prompt.
    vcl::setUnattendedInput({});
    // Joined through the invoices of the romaneio, so one run can list titles of several invoices,
    // ordered by title number and not grouped by invoice.
    printTitles(QStringLiteral("select t.NUMERO_TITULO, t.SITUACAO_DUPLICATA"
                               "  from QUIRA_FIN.TITULO_RECEBER t join QUIRA_FIN.RELACIONAMENTO_TITULO_RECEBER rt"
                               "    on rt.SEQUENCIAL_TITULO_RECEBER = t.SEQUENCIAL_TITULO_RECEBER"
                               "  join QUIRA_MAT.NOTA_SAIDA nf on nf.SEQUENCIAL_NOTA_SAIDA = rt.SEQUENCIAL_NOTA_SAIDA"
                               " where nf.SEQUENCIAL_ROMANEIO = :romaneio order by t.NUMERO_TITULO"),
                romaneio);
    // Adds the Teldravo files; for Quenhardel the list was filled above, and for the printer port
    // it stays empty.
    if (look && look->pageCount() > 0)
        written << look->pdfPath() << look->textPath();
    host::printWritten(written);
    return verb.status();
}

// The cast is unchecked: the entry point must come from a row of kBoletos, whose exports have the
// BoletoEntry signature. The dialog lives on the stack, which is enough because exec returns only
// when it is closed.
void openBoletoDialog(QWidget *parent, void *entryPoint, const char *caption)
{
    host::BoletoPrintDialog dialog(reinterpret_cast<host::BoletoEntry>(entryPoint), QString::fromUtf8(caption), parent);
    dialog.exec();
}

// The same arrangement for the rows of kDuplicatas, whose exports are called as DuplicataEntry;
// passing a boleto export here would call it with the wrong signature.
void openInvoiceScreen(QWidget *parent, void *entryPoint, const char *caption)
{
    host::InvoiceScreen screen(reinterpret_cast<host::DuplicataEntry>(entryPoint), QString::fromUtf8(caption), parent);
    screen.exec();
}

} // namespace

QUIRA_HOST_VERB("boletos", "boletos BANCO --nota N --primeiro NUM [--saida PASTA]",
                "imprime os boletos da nota fiscal a partir do número dado e mostra os títulos marcados", runBoletos);
QUIRA_HOST_VERB("duplicatas", "duplicatas quenhardel|teldravo --romaneio R [--condicoes TEXTO] [--saida PASTA]",
                "imprime as duplicatas das notas do romaneio e mostra os títulos marcados", runDuplicatas);

// The lambda captures nothing: the table has static storage and the index is pasted in as a
// literal. A loop variable in its place would need a capture.
#define QUIRA_BOLETO_ENTRY(index)                                                                 \
    QUIRA_HOST_ENTRY(kBoletos[index].entry, host::Menu::Impressao, kBoletos[index].caption,      \
                     [](host::HostSession &session, void *entryPoint) {                         \
                         openBoletoDialog(session.window(), entryPoint, kBoletos[index].caption);  \
                     })
// One line for each row of kBoletos, 0 to 4; an index past the last row would read outside the
// table.
QUIRA_BOLETO_ENTRY(0);
QUIRA_BOLETO_ENTRY(1);
QUIRA_BOLETO_ENTRY(2);
QUIRA_BOLETO_ENTRY(3);
QUIRA_BOLETO_ENTRY(4);
#undef QUIRA_BOLETO_ENTRY
// Built like the boleto macro, but over kDuplicatas and opening the invoice screen.
#define QUIRA_DUPLICATA_ENTRY(index)                                                              \
    QUIRA_HOST_ENTRY(kDuplicatas[index].entry, host::Menu::Impressao, kDuplicatas[index].caption, \
                     [](host::HostSession &session, void *entryPoint) {                            \
                         openInvoiceScreen(session.window(), entryPoint, kDuplicatas[index].caption); \
                     })
QUIRA_DUPLICATA_ENTRY(0);
QUIRA_DUPLICATA_ENTRY(1);
#undef QUIRA_DUPLICATA_ENTRY

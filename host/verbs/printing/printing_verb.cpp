// "boletos BANCO --nota N --primeiro NUM" and "duplicatas quenhardel|teldravo --romaneio R":
// the ERP's boleto print dialog and invoice screen without their windows, through the
// library's entries; the titles and their marks are printed afterwards. With --saida the
// forms go to PASTA as PDF and text instead of the printer port. The menu entries open
// the same screens.

#include "host/entry.h"
#include "host/printing/boleto_print_dialog.h"
#include "host/printing/invoice_screen.h"
#include "host/verb_session.h"
#include "host/printing/dup_txt_look.h"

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

const struct {
    const char *edition;
    const char *entry;
    const char *caption;
} kDuplicatas[] = {
    {"quenhardel", "ex_impressao_duplicata_quenhardel", "Impressão de duplicatas - Quenhardel"},
    {"teldravo", "ex_impressao_duplicata_teldravo", "Impressão de duplicatas - Teldravo"},
};

// "--name value" of the arguments; empty when absent.
QString option(const QStringList &args, const char *name)
{
    const int at = int(args.indexOf(QLatin1String(name)));
    return at >= 0 ? args.value(at + 1) : QString();
}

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

int runBoletos(const host::HostOptions &options, const QStringList &args)
{
    QTextStream err(stderr);
    const auto *boleto = std::find_if(std::begin(kBoletos), std::end(kBoletos),
                                      [&](const auto &b) { return args.value(0) == QLatin1String(b.bank); });
    bool notaOk = false, primeiroOk = false;
    const qint64 nota = option(args, "--nota").toLongLong(&notaOk);
    const QString primeiro = option(args, "--primeiro");
    primeiro.toLongLong(&primeiroOk);
    if (boleto == std::end(kBoletos) || !notaOk || !primeiroOk) {
        err << "uso: boletos sorvani|brasil|bradesco|credinosp|real --nota N --primeiro NUM [--saida PASTA]\n";
        return 2;
    }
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
    const QString saida = option(args, "--saida");
    std::shared_ptr<textprinter::LookOutput> look;
    if (!saida.isEmpty()) {
        look = std::make_shared<textprinter::LookOutput>(saida, QStringLiteral("boletos-%1-%2").arg(boleto->bank).arg(nota));
        dialog.printer().setOutput(look);
    }
    dialog.firstNumberEdit()->setText(primeiro);
    dialog.printButton()->click();
    printTitles(QStringLiteral("select t.NUMERO_TITULO, t.NUMERO_TITULO_BANCO, t.SITUACAO"
                               "  from QUIRA_FIN.TITULO_RECEBER t join QUIRA_FIN.RELACIONAMENTO_TITULO_RECEBER rt"
                               "    on rt.SEQUENCIAL_TITULO_RECEBER = t.SEQUENCIAL_TITULO_RECEBER"
                               "  join QUIRA_MAT.NOTA_SAIDA nf on nf.SEQUENCIAL_NOTA_SAIDA = rt.SEQUENCIAL_NOTA_SAIDA"
                               " where nf.NOTA_SAIDA = :nota order by t.NUMERO_TITULO"),
                nota);
    if (look && look->pageCount() > 0)
        QTextStream(stdout) << look->pdfPath() << "\n" << look->textPath() << "\n";
    return 0;
}

// Quenhardel writes Dup.txt in the current folder and hands it to PRN: with --saida both
// stay in PASTA, and the forms' look is drawn from the file. The files written.
QStringList quenhardelInto(const QString &saida, host::InvoiceScreen &screen)
{
    const QString previous = QDir::currentPath();
    const QMap<QString, QString> ports = textprinter::portTargets();
    QDir().mkpath(saida);
    QDir::setCurrent(saida);
    QMap<QString, QString> toFolder = ports;
    toFolder.insert(QStringLiteral("PRN"), QStringLiteral("pasta:") + QDir(saida).absoluteFilePath(QStringLiteral("PRN")));
    textprinter::setPortTargets(toFolder);
    screen.duplicatasButton()->click();
    textprinter::setPortTargets(ports);
    QDir::setCurrent(previous);
    const QString dup = QDir(saida).absoluteFilePath(QStringLiteral("Dup.txt"));
    if (!QFileInfo::exists(dup))
        return {};
    textprinter::LookOutput look(saida, QStringLiteral("Dup"), textprinter::LookOutput::Formats{true, false, false});
    look.deliver(host::lookOfDupTxt(rtl::readTextLines(dup)));
    return {look.pdfPath(), dup};
}

int runDuplicatas(const host::HostOptions &options, const QStringList &args)
{
    QTextStream err(stderr);
    const auto *edition = std::find_if(std::begin(kDuplicatas), std::end(kDuplicatas),
                                       [&](const auto &d) { return args.value(0) == QLatin1String(d.edition); });
    bool ok = false;
    const qint64 romaneio = option(args, "--romaneio").toLongLong(&ok);
    if (edition == std::end(kDuplicatas) || !ok) {
        err << "uso: duplicatas quenhardel|teldravo --romaneio R [--condicoes TEXTO] [--saida PASTA]\n";
        return 2;
    }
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
    screen.grid()->selectAllRows();
    const int at = int(args.indexOf(QStringLiteral("--condicoes")));
    if (at >= 0)
        vcl::setUnattendedInput({args.value(at + 1)});
    const QString saida = option(args, "--saida");
    const bool quenhardel = edition == std::begin(kDuplicatas);
    std::shared_ptr<textprinter::LookOutput> look;
    QStringList written;
    if (!saida.isEmpty() && quenhardel) {
        written = quenhardelInto(saida, screen);
    } else {
        if (!saida.isEmpty()) {
            look = std::make_shared<textprinter::LookOutput>(saida, QStringLiteral("duplicatas-teldravo-%1").arg(romaneio));
            screen.printer().setOutput(look);
        }
        screen.duplicatasButton()->click();
    }
    vcl::setUnattendedInput({});
    printTitles(QStringLiteral("select t.NUMERO_TITULO, t.SITUACAO_DUPLICATA"
                               "  from QUIRA_FIN.TITULO_RECEBER t join QUIRA_FIN.RELACIONAMENTO_TITULO_RECEBER rt"
                               "    on rt.SEQUENCIAL_TITULO_RECEBER = t.SEQUENCIAL_TITULO_RECEBER"
                               "  join QUIRA_MAT.NOTA_SAIDA nf on nf.SEQUENCIAL_NOTA_SAIDA = rt.SEQUENCIAL_NOTA_SAIDA"
                               " where nf.SEQUENCIAL_ROMANEIO = :romaneio order by t.NUMERO_TITULO"),
                romaneio);
    if (look && look->pageCount() > 0)
        written << look->pdfPath() << look->textPath();
    for (const QString &path : written)
        QTextStream(stdout) << path << "\n";
    return 0;
}

void openBoletoDialog(QWidget *parent, void *entryPoint, const char *caption)
{
    host::BoletoPrintDialog dialog(reinterpret_cast<host::BoletoEntry>(entryPoint), QString::fromUtf8(caption), parent);
    dialog.exec();
}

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

#define QUIRA_BOLETO_ENTRY(index)                                                                 \
    QUIRA_HOST_ENTRY(kBoletos[index].entry, host::Menu::Impressao, kBoletos[index].caption,      \
                     [](host::HostSession &session, void *entryPoint) {                         \
                         openBoletoDialog(session.window(), entryPoint, kBoletos[index].caption);  \
                     })
QUIRA_BOLETO_ENTRY(0);
QUIRA_BOLETO_ENTRY(1);
QUIRA_BOLETO_ENTRY(2);
QUIRA_BOLETO_ENTRY(3);
QUIRA_BOLETO_ENTRY(4);
#undef QUIRA_BOLETO_ENTRY
#define QUIRA_DUPLICATA_ENTRY(index)                                                              \
    QUIRA_HOST_ENTRY(kDuplicatas[index].entry, host::Menu::Impressao, kDuplicatas[index].caption, \
                     [](host::HostSession &session, void *entryPoint) {                            \
                         openInvoiceScreen(session.window(), entryPoint, kDuplicatas[index].caption); \
                     })
QUIRA_DUPLICATA_ENTRY(0);
QUIRA_DUPLICATA_ENTRY(1);
#undef QUIRA_DUPLICATA_ENTRY

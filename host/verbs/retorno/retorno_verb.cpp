// "retorno BANCO ARQUIVO [--processa]": the return-processing screen without its window.
// The file goes through the library's entry for the bank; the grid rows it leaves are
// printed, one line each, with the kind of file and the process button's state. With
// --processa the grid is then processed as the screen's "Processa Retorno" does it.

#include "host/verb_session.h"
#include "host/entry.h"
#include "host/host_session.h"
#include "host/returns/return_processing.h"
#include "host/returns/return_screen.h"
#include "host/verb.h"
#include "host/verb_args.h"
#include "host/verb_input.h"
#include "include/quirafin/exports.h"

#include "platform/db/field.h"
#include "platform/vcl/dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QTextStream>
#include <QToolButton>

namespace {

using ReturnEntry = void (*)(ProcessarRetornoHostForm **);

const struct {
    const char *bank;
    const char *entry;
    const char *caption;
} kEntries[] = {
    {"itau", "ex_processar_retorno_itau", "Retorno de pagamentos - Itaú"},
    {"brasil", "ex_processar_retorno_brasil", "Retorno de pagamentos - Banco do Brasil"},
    {"bradesco", "ex_processar_retorno_bradesco", "Retorno de pagamentos - Bradesco PAGFOR"},
    {"bradesco-cnab240", "ex_processar_retorno_bradescocnab240", "Retorno de pagamentos - Bradesco CNAB 240"},
    {"cnab240", "ex_processar_retorno_cnab240", "Retorno de pagamentos - CNAB 240"},
    {"hsbc", "ex_processar_retorno_hsbc", "Retorno de pagamentos - HSBC"},
    {"real", "ex_processar_retorno_real", "Retorno de pagamentos - Real"},
    {"santander", "ex_processar_retorno_santander", "Retorno de pagamentos - Santander"},
    {"unibanco", "ex_processar_retorno_unibanco", "Retorno de pagamentos - Unibanco"},
    {"safra", "ex_processar_retorno_safra", "Retorno de pagamentos - Safra"},
};


QString usage()
{
    QStringList banks;
    for (const auto &e : kEntries)
        banks << QLatin1String(e.bank);
    return QStringLiteral("uso: retorno %1 ARQUIVO (ou - para a entrada padrão) [--processa]").arg(banks.join(u'|'));
}

QString itemCount(int count)
{
    return count == 1 ? QStringLiteral("1 item") : QStringLiteral("%1 itens").arg(count);
}

void printGrid(host::ReturnScreen &screen)
{
    QTextStream out(stdout);
    ProcessarRetornoHostForm &form = screen.form();
    out << "Tipo: " << form.Label8->text() << " (TipoConfirmacao " << form.TipoConfirmacao
        << ", Processa Retorno " << (form.b_processa->isEnabled() ? "habilitado" : "desabilitado")
        << ")\n";
    const QStringList columns = host::ReturnScreen::columnNames();
    out << columns.join(';') << "\n";
    db::TMemTable &grid = screen.grid();
    int count = 0;
    for (grid.First(); !grid.Eof(); grid.Next(), ++count) {
        QStringList values;
        for (const QString &column : columns)
            values << grid.FieldByName(column)->AsString();
        out << values.join(';') << "\n";
    }
    out << itemCount(count) << "\n";
}

// The grid processed as the screen's button does it, when the reader left the button on;
// what was recorded is printed. The status is still the reader's when it told of something.
int processGrid(host::ReturnScreen &screen, const host::VerbSession &verb)
{
    if (!screen.form().b_processa->isEnabled())
        return host::failed(
            QStringLiteral("Este retorno não pode ser processado (\"Processa Retorno\" fica desabilitado para ele): nada foi "
                           "gravado."));
    // The warnings printed above are the clerk's to weigh at the screen, where processing
    // asks for them; unattended, nothing is processed past them.
    if (!screen.warningsConfirmed())
        return host::failed(QStringLiteral("O retorno não foi processado: o banco disse de alguns itens o que pede a "
                                           "conferência do operador (os avisos acima), que o processa na tela de "
                                           "retorno. Nada foi gravado."));
    const host::ReturnProcessing done = host::processReturn(screen.grid(), screen.form().TipoConfirmacao == 1);
    if (!done.failure.isEmpty())
        return host::failed(done.message());
    QTextStream(stdout) << done.message() << "\n";
    return verb.status();
}

// 0 when the file was read without a message; 1 when the module told of an error or a
// warning (on standard error): the rows it left are printed all the same.
int runRetorno(const host::HostOptions &options, const QStringList &args)
{
    const host::VerbArgs line(args, usage(), {{"--processa", false}});
    const QStringList &given = line.positional();
    if (given.size() != 2)
        line.refuse();
    const char *entry = nullptr;
    for (const auto &e : kEntries)
        if (host::bankVerbName(given.at(0)) == QLatin1String(e.bank))
            entry = e.entry;
    if (!entry)
        line.refuse(QStringLiteral("Banco desconhecido: %1").arg(given.at(0)));
    // The standard input is kept within what the widest payment layout (500 positions)
    // holds; the module bounds the file by its bank's own layout.
    const host::VerbInputFile input(given.at(1), rtl::bankFileBound(500));
    if (input.path().isEmpty())
        return host::failed(input.error());
    host::VerbSession verb(options);
    auto read = verb.library().entryAs<ReturnEntry>(entry);
    if (!read)
        return host::failed(QStringLiteral("A biblioteca não exporta %1.").arg(QLatin1String(entry)));
    host::ReturnScreen screen;
    screen.pathEdit()->setText(input.path());
    ProcessarRetornoHostForm *form = &screen.form();
    input.readWith([&] { read(&form); });
    printGrid(screen);
    if (!line.has("--processa"))
        return verb.status();
    return processGrid(screen, verb);
}

void openReturnScreen(host::HostSession &session, void *entryPoint)
{
    host::ReturnScreen screen(session.window());
    auto read = reinterpret_cast<ReturnEntry>(entryPoint);
    screen.setReader([&] {
        ProcessarRetornoHostForm *form = &screen.form();
        read(&form);
    });
    screen.setProcessing([&] { host::processOnScreen(screen); });
    screen.exec();
}

} // namespace

QUIRA_HOST_VERB("retorno", "retorno BANCO ARQUIVO [--processa]",
                "lê o arquivo de retorno de pagamentos do banco e mostra as linhas da grade; com --processa, baixa os "
                "títulos pagos e grava as respostas do banco",
                runRetorno);
#define QUIRA_RETURN_ENTRY(index)                                                      \
    QUIRA_HOST_ENTRY(kEntries[index].entry, host::Menu::Retornos, kEntries[index].caption, openReturnScreen)
QUIRA_RETURN_ENTRY(0);
QUIRA_RETURN_ENTRY(1);
QUIRA_RETURN_ENTRY(2);
QUIRA_RETURN_ENTRY(3);
QUIRA_RETURN_ENTRY(4);
QUIRA_RETURN_ENTRY(5);
QUIRA_RETURN_ENTRY(6);
QUIRA_RETURN_ENTRY(7);
QUIRA_RETURN_ENTRY(8);
QUIRA_RETURN_ENTRY(9);

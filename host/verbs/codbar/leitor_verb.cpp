// quira-host leitor [--porta NOME] [--pacotes N]: reads a serial bar-code scanner with
// the settings stored for the company and this station (--porta names another device,
// with those settings or the screens' design ones), and prints each packet on a line, as
// the modality screen would receive it. Ends after N packets, or when the device goes
// away (status 1).

#include "host/module_database.h"
#include "host/verb.h"
#include "host/verb_args.h"

#include "src/common/computer_name.h"
#include "src/modality/leitor_codbar.h"

#include "platform/serial/com_data_packet.h"
#include "platform/serial/com_port.h"

#include <QCoreApplication>
#include <QTextStream>
#include <limits>

namespace {

const char *const kUso = "uso: quira-host leitor [--porta NOME] [--pacotes N]";

// The texts of the module have \r for line breaks; a terminal wants \n.
QString paraTerminal(QString texto) { return texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n'); }

QString descreve(const serial::PortSettings &s)
{
    return QStringLiteral("%1 (%2 bps, %3 bits de dados, paridade %4, %5 bit(s) de parada, fluxo %6)")
        .arg(s.port)
        .arg(s.baudRate)
        .arg(s.dataBits)
        .arg(serial::parityName(s.parity), serial::stopBitsName(s.stopBits), serial::flowControlName(s.flowControl));
}

int runLeitor(const host::HostOptions &options, const QStringList &args)
{
    const host::VerbArgs line(args, QLatin1String(kUso), {{"--porta", true}, {"--pacotes", true}});
    if (!line.positional().isEmpty())
        line.refuse();
    const QString porta = line.value("--porta");
    // 0: until the device goes away
    const qint64 pacotes = line.number("--pacotes", QStringLiteral("o número de pacotes"));
    if (line.has("--pacotes") && (pacotes <= 0 || pacotes > std::numeric_limits<int>::max()))
        line.refuse(QStringLiteral("--pacotes %1: o número de pacotes deve ser de 1 a %2.")
                        .arg(line.value("--pacotes"))
                        .arg(std::numeric_limits<int>::max()));
    host::ModuleDatabase database(options);
    serial::TComPort leitor;
    serial::TComDataPacket pacote;
    try {
        const bool guardado = quira::modality::CarregaParametrosLeitor(leitor);
        if (!guardado && porta.isEmpty())
            return host::failed(QStringLiteral("Não há leitor de CodBar cadastrado para a empresa %1 e a estação %2.")
                                    .arg(options.company)
                                    .arg(quira::common::NomeComputador().toUpper()));
        if (!porta.isEmpty())
            leitor.setPort(porta);
        pacote.setComPort(&leitor);
        pacote.setStopString(QStringLiteral("\r\n"));
        leitor.Open();
    } catch (const serial::EComPort &e) {
        return host::failed(paraTerminal(quira::modality::MensagemErroLeitor(e.message())));
    }
    QTextStream out(stdout);
    QTextStream(stderr) << "Lendo " << descreve(leitor.settings()) << "\n" << Qt::flush;
    int lidos = 0;
    QObject::connect(&pacote, &serial::TComDataPacket::packet, [&](const QString &texto) {
        out << texto.trimmed() << "\n" << Qt::flush;
        if (pacotes > 0 && ++lidos == pacotes)
            QCoreApplication::exit(host::kVerbDone);
    });
    QObject::connect(&leitor, &serial::TComPort::connectionChanged, [&](bool conectado) {
        if (!conectado)
            QCoreApplication::exit(host::kVerbFailed);
    });
    const int status = QCoreApplication::exec();
    if (status == host::kVerbFailed)
        return host::failed(QStringLiteral("O leitor foi desconectado."));
    leitor.Close();
    return status;
}

} // namespace

QUIRA_HOST_VERB("leitor", "leitor [--porta NOME] [--pacotes N]",
                "mostra cada código lido pelo leitor de CodBar serial da estação", runLeitor);

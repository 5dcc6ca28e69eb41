// quira-host leitor [--porta NOME] [--pacotes N]: prints each code a serial bar-code
// scanner sends, as the payment-modality screen receives it, through the library as the
// ERP reaches it: the first stored modality row opened from the title list and the
// title's detail, on the Itaú page, whose bar-code edit each scan fills. The screen
// opens the port with the settings stored for the company and this station; its
// "&Leitor" button shows them (--porta names another device there, for this run only).
// Each code is read from the edit and the edit cleared for the next; ends after N codes,
// or when the device goes away (status 1). The row is left unsaved.

#include "host/modality_screen.h"
#include "host/screen_driver.h"
#include "host/title_list.h"
#include "host/verb.h"
#include "host/verb_args.h"
#include "host/verb_session.h"

#include "platform/vcl/dialogs.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QSysInfo>
#include <QTextStream>
#include <QTimer>
#include <limits>

namespace {

const char *const kUso = "uso: quira-host leitor [--porta NOME] [--pacotes N]";

// The Itaú page's bar-code edit, which the scanner fills, its clear button and the
// label of its reader lamp.
const char *const kEdit = "edtCodBarItau";
const char *const kLimpa = "SpeedButton22";
const char *const kRotuloLampada = "lblCodBarraItau";
const QString kDesativado = QStringLiteral("Leitor CodBar desativado");

// The station's name as this ERP names it to the module: the terminal client's when it
// gives one, else the machine's (15 characters, as the system call had room for).
QString estacao()
{
    const QString cliente = qEnvironmentVariable("ClientName").trimmed();
    const bool local = cliente.size() < 4 || cliente == QLatin1String("Console")
                       || cliente == QLatin1String("MS Sans Serif") || cliente.contains(u'?')
                       || cliente.contains(QChar(0x00FF));
    return (local ? QSysInfo::machineHostName().left(15) : cliente).toUpper();
}

QString texto(QWidget *dialogo, const char *caixa) { return host::controlOf<QComboBox>(dialogo, caixa)->currentText(); }

struct Leitura {
    QString falha;
    bool lendo = false;
    bool desconectado = false;
};

// The settings dialog of "&Leitor": the port chosen (or kept), what it reads told, OK.
void configura(QWidget *tela, const QString &porta, Leitura &l, QString &descricao)
{
    host::WhenShown dialogo(QStringLiteral("F_Configura_Porta"), [&](QWidget *d) {
        try {
            if (!porta.isEmpty()) {
                auto *caixa = host::controlOf<QComboBox>(d, "CB_Porta");
                host::typeInto(caixa->lineEdit(), porta);
            }
            descricao = QStringLiteral("%1 (%2 bps, %3 bits de dados, paridade %4, %5 bit(s) de parada, fluxo %6)")
                            .arg(texto(d, "CB_Porta").trimmed(), texto(d, "CB_Velocidade"), texto(d, "CB_BitsDados"),
                                 texto(d, "CB_Paridade"), texto(d, "CB_BitsParada"), texto(d, "CB_ControleFluxo"));
            host::controlOf<QAbstractButton>(d, "B_OK")->click();
        } catch (const std::exception &e) {
            l.falha = QString::fromUtf8(e.what());
            static_cast<QDialog *>(d)->reject();
        }
    });
    host::controlOf<QAbstractButton>(tela, "B_Leitor")->click();
    if (!dialogo.ran() && l.falha.isEmpty())
        l.falha = QStringLiteral("As configurações do leitor não abriram.");
}

// Inside the screen's loop: the codes the edit receives, until `pacotes` (0: until the
// device goes).
void le(QWidget *tela, const QString &porta, qint64 pacotes, int empresa, const host::VerbSession &verb, Leitura &l)
{
    host::choosePayingBank(tela, 341);
    auto *rotulo = host::controlOf<QLabel>(tela, kRotuloLampada);
    const bool guardado = rotulo->text() != kDesativado;
    // A stored setting that would not open is told by the screen's own box.
    if (verb.problemsReported())
        return;
    if (!guardado && porta.isEmpty()) {
        l.falha = QStringLiteral("Não há leitor de CodBar cadastrado para a empresa %1 e a estação %2.").arg(empresa).arg(estacao());
        return;
    }
    QString descricao;
    configura(tela, porta, l, descricao);
    if (!l.falha.isEmpty())
        return;
    if (rotulo->text() == kDesativado) {
        l.falha = QStringLiteral("Problemas ao abrir conexão com o leitor de CodBar!\nVerifique a porta %1: o leitor ficou"
                                 " desativado.").arg(descricao);
        return;
    }
    l.lendo = true;
    QTextStream(stderr) << "Lendo " << descricao << "\n" << Qt::flush;
    auto *edit = host::controlOf<QLineEdit>(tela, kEdit);
    auto *limpa = host::controlOf<QAbstractButton>(tela, kLimpa);
    edit->clear();
    QEventLoop espera;
    qint64 lidos = 0;
    QTextStream out(stdout);
    // Each scan replaces the edit's text: it is taken as it comes, and the edit cleared by
    // its button so that the same code scanned again shows again.
    QObject::connect(edit, &QLineEdit::textChanged, &espera, [&](const QString &texto) {
        const QString codigo = texto.trimmed();
        if (codigo.isEmpty())
            return;
        out << codigo << "\n" << Qt::flush;
        limpa->click();
        if (pacotes > 0 && ++lidos == pacotes)
            espera.quit();
    });
    // The lamp's label tells when the device went away.
    QTimer olha;
    olha.setInterval(20);
    QObject::connect(&olha, &QTimer::timeout, &espera, [&] {
        if (rotulo->text() == kDesativado) {
            l.desconectado = true;
            espera.quit();
        }
    });
    olha.start();
    espera.exec();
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
    host::VerbSession verb(options);
    qlonglong titulo = 0, linha = 0;
    if (!host::firstStoredModalityRow(titulo, linha))
        return host::failed(QStringLiteral("O leitor de CodBar lê na modalidade de pagamento de um título, e nenhum"
                                           " título tem modalidade gravada."));
    // The screen's boxes (a port that would not open) are answered OK and told.
    host::BoxAnswerer ok([](const QString &) { return int(vcl::mrOk); });
    Leitura l;
    const QString falha = host::openModalityScreenUnsaved(verb.session(), titulo, linha, [&](QWidget *tela) {
        le(tela, porta, pacotes, options.company, verb, l);
    });
    if (!falha.isEmpty())
        return host::failed(falha);
    if (!l.falha.isEmpty())
        return host::failed(l.falha);
    if (l.desconectado)
        return host::failed(QStringLiteral("O leitor foi desconectado."));
    return l.lendo && !verb.problemsReported() ? host::kVerbDone : host::kVerbFailed;
}

} // namespace

QUIRA_HOST_VERB("leitor", "leitor [--porta NOME] [--pacotes N]",
                "mostra cada código lido pelo leitor de CodBar serial da estação", runLeitor);

// quira-host cobranca remessa FILE.json OUT [--substituir]: the collection remittance of
// the titles of a JSON file (as for the boleto verb), written by the plug-in of the first
// title's bank (CNAB 400 for 341 and 653; CNAB 240 or 400 for 104, by LayoutArquivo). OUT
// appears only whole, and never over a file that stands there unless --substituir says
// it may go: of two runs on one OUT at once, with --substituir or without, one writes it
// and the other is refused.
// quira-host cobranca retorno FILE: reads a collection return and prints the text report
// of the titles read; each record the report leaves out or holds only in part, and each
// count or total of the file's trailers that its records deny (or a trailer it lacks), is
// named with its line on standard error, and the status is then 1, as it is for a
// remittance the bank's pre-check refused in whole or in part. Either file may be "-",
// the standard input.

#include "host/collection/collection_files.h"
#include "host/verb.h"
#include "host/verb_args.h"
#include "host/verb_input.h"
#include "host/verbs/collection/saida_reservada.h"
#include "host/verbs/collection/titulo_json.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/file_errors.h"
#include "platform/rtl/final_name.h"
#include "src/collection/cobranca.h"
#include "src/collection/titulo_completo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTextStream>

#include <cerrno>

#include <memory>

namespace {

using namespace quira::collection;

const QString kUso = QStringLiteral("uso: quira-host cobranca remessa ARQUIVO.json SAIDA [--substituir] | cobranca "
                                    "retorno ARQUIVO (ARQUIVO - para a entrada padrão)");
const char *const kSubstituir = "--substituir";

// From this many titles a return read by the verb is left to the end of the process.
constexpr int kTitulosNaoLiberados = 100000;

QString jaExiste(const QString &saida)
{
    return QStringLiteral("Remessa não gravada: o arquivo %1 já existe. Para substituí-lo, acrescente %2.")
        .arg(QDir::toNativeSeparators(saida), QLatin1String(kSubstituir));
}

// A name of the output's folder that no bank's program takes and no other run uses.
QString nomeOculto(const QString &saida)
{
    const QFileInfo destino(saida);
    return destino.absoluteDir().filePath(QStringLiteral(".%1.%2-%3.parcial")
                                              .arg(destino.fileName())
                                              .arg(QCoreApplication::applicationPid())
                                              .arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0')));
}

// Written under a hidden name, whole on the disk, then named `saida`; empty when done,
// else the clerk's message. The hidden file never outlives the run.
QString gravar(TcbCobranca &cobranca, const QString &saida, bool substituir)
{
    const QString oculto = nomeOculto(saida);
    const QString mostrado = QDir::toNativeSeparators(saida);
    const auto limpar = qScopeGuard([&oculto] { QFile::remove(oculto); });
    cobranca.NomeArquivo = oculto;
    QString problema = host::collection::writeRemittance(cobranca);
    cobranca.NomeArquivo = QFileInfo(saida).absoluteFilePath();
    if (!problema.isEmpty())
        return problema.replace(oculto, mostrado);
    const QString pasta = rtl::folderOf(cobranca.NomeArquivo);
    if (const int erro = rtl::syncFileToDisk(oculto); erro != 0)
        return QStringLiteral("Remessa não gravada: erro ao gravar o arquivo %1: %2").arg(mostrado, rtl::fileErrorCause(erro, pasta));
    const int erro = substituir ? rtl::replaceWith(oculto, saida) : rtl::giveFinalName(oculto, saida);
    if (erro == EEXIST)
        return jaExiste(saida);
    if (erro != 0)
        return QStringLiteral("Remessa não gravada: o arquivo %1 não pôde receber o seu nome: %2.")
            .arg(mostrado, rtl::fileErrorCause(erro, pasta));
    return QString();
}

int remessa(const QString &entrada, const QString &saida, bool substituir)
{
    if (const QString motivo = host::whyNotWritable(saida); !motivo.isEmpty())
        return host::failed(QStringLiteral("Remessa não gravada: ") + motivo);
    const host::collection::SaidaReservada reserva(saida);
    if (!reserva.reservada())
        return host::failed(reserva.motivo());
    if (!substituir && QFileInfo(saida).exists())
        return host::failed(jaExiste(saida));
    QString erro;
    const std::optional<host::boleto::ArquivoTitulos> arquivo = host::boleto::lerTitulos(entrada, erro);
    if (!arquivo)
        return host::failed(erro);
    TcbCobranca cobranca;
    cobranca.DataArquivo = rtl::Clock::workstationNow();
    if (const QString problema = host::boleto::preencherCobranca(arquivo->raiz, cobranca); !problema.isEmpty())
        return host::failed(problema);
    // More titles than the file numbers are refused before any is laid out.
    if (const QString alem = TitulosAlemDaRemessa(cobranca.LayoutArquivo, arquivo->titulos.size()); !alem.isEmpty())
        return host::failed(alem);
    for (int i = 0; i < arquivo->titulos.size(); ++i) {
        TcbTitulo titulo;
        const QString problema = arquivo->titulos.at(i).isObject()
                                     ? host::boleto::preencherTitulo(arquivo->titulos.at(i).toObject(), titulo)
                                     : QStringLiteral("não é um objeto JSON");
        const QString faltas = problema.isEmpty() ? FaltasDoTitulo(titulo, i + 1) : problema;
        if (!faltas.isEmpty())
            return host::failed(QStringLiteral("Título %1: %2 (remessa não gravada)").arg(i + 1).arg(faltas));
        cobranca.Titulos.Add(titulo);
    }
    if (const QString problema = gravar(cobranca, saida, substituir); !problema.isEmpty())
        return host::failed(problema);
    QTextStream(stdout) << "Remessa: " << saida << " (" << host::collection::remittanceSummary(cobranca) << ")\n";
    return host::kVerbDone;
}

// Whether a leak checker looks at what the process holds when it ends.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kVigiado = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
constexpr bool kVigiado = true;
#else
constexpr bool kVigiado = false;
#endif
#else
constexpr bool kVigiado = false;
#endif

int retorno(const QString &entrada)
{
    const host::VerbInputFile arquivo(entrada, host::collection::kCollectionFileBound);
    if (arquivo.path().isEmpty())
        return host::failed(arquivo.error());
    host::collection::ReturnRead lido = host::collection::readReturn(arquivo, entrada);
    if (!lido.cobranca)
        return host::failed(lido.error);
    std::unique_ptr<TcbCobranca> cobranca = std::move(lido.cobranca);
    // A return of a million titles makes some twenty million lines: the report writes
    // them out as UTF-8 text, as a text stream would, without keeping them.
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return host::failed(QStringLiteral("Não foi possível escrever na saída padrão"));
    host::collection::useBrazilianNumbers();
    try {
        cobranca->GerarRelatorio(out);
    } catch (const std::exception &e) {
        return host::failed(QString::fromUtf8(e.what()));
    }
    out.close();
    const host::collection::ReturnFindings findings = host::collection::returnFindings(*cobranca, entrada);
    if (!findings.whole()) {
        QTextStream erros(stderr);
        for (const QString &line : findings.lines())
            erros << line << '\n';
    }
    const bool inteiro = findings.whole();
    // The process ends with the verb: releasing a million titles one by one would take
    // a good part of the time the report took, for memory the system takes back whole.
    if (!kVigiado && cobranca->Titulos.Count() >= kTitulosNaoLiberados)
        (void)cobranca.release();
    return inteiro ? host::kVerbDone : host::kVerbFailed;
}

int runCobranca(const host::HostOptions &, const QStringList &args)
{
    const host::VerbArgs line(args, kUso, {{kSubstituir, false}});
    const QStringList &given = line.positional();
    if (given.value(0) == QLatin1String("remessa") && given.size() == 3) {
        host::refuseStandardOutput(given.at(2), kUso);
        return remessa(given.at(1), given.at(2), line.has(kSubstituir));
    }
    if (given.value(0) == QLatin1String("retorno") && given.size() == 2 && !line.has(kSubstituir))
        return retorno(given.at(1));
    line.refuse();
}

} // namespace

QUIRA_HOST_VERB("cobranca", "cobranca remessa|retorno ...",
                "grava a remessa de cobrança dos títulos (JSON) ou mostra o relatório de um retorno", runCobranca);

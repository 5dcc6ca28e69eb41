// quira-host cobranca remessa FILE.json OUT: the collection remittance of the titles of a
// JSON file (as for the boleto verb), written by the plug-in of the first title's bank
// (CNAB 400 for 341 and 653; CNAB 240 or 400 for 104, by LayoutArquivo).
// quira-host cobranca retorno FILE: reads a collection return and prints the text report
// of the titles read; each record the report leaves out or holds only in part, and each
// count or total of the file's trailers that its records deny (or a trailer it lacks), is
// named with its line on standard error, and the status is then 1, as it is for a
// remittance the bank's pre-check refused in whole or in part. Either file may be "-",
// the standard input.

#include "host/verb.h"
#include "host/verb_args.h"
#include "host/verb_input.h"
#include "host/verbs/collection/titulo_json.h"
#include "platform/rtl/clock.h"
#include "src/collection/banco_registry.h"
#include "src/collection/cobranca.h"
#include "src/collection/exception.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTextStream>

#include <memory>

namespace {

using namespace quira::collection;

const QString kUso = QStringLiteral("uso: quira-host cobranca remessa ARQUIVO.json SAIDA | cobranca retorno ARQUIVO "
                                    "(ARQUIVO - para a entrada padrão)");

// From this many titles a return read by the verb is left to the end of the process.
constexpr int kTitulosNaoLiberados = 100000;

QString nomeLayout(TLayoutArquivo layout)
{
    return layout == TLayoutArquivo::laCNAB240 ? QStringLiteral("CNAB 240") : QStringLiteral("CNAB 400");
}

int remessa(const QString &entrada, const QString &saida)
{
    if (const QString motivo = host::whyNotWritable(saida); !motivo.isEmpty())
        return host::failed(QStringLiteral("Remessa não gravada: ") + motivo);
    QString erro;
    const std::optional<host::boleto::ArquivoTitulos> arquivo = host::boleto::lerTitulos(entrada, erro);
    if (!arquivo)
        return host::failed(erro);
    TcbCobranca cobranca;
    cobranca.NomeArquivo = QFileInfo(saida).absoluteFilePath();
    cobranca.DataArquivo = rtl::Clock::workstationNow();
    if (const QString problema = host::boleto::preencherCobranca(arquivo->raiz, cobranca); !problema.isEmpty())
        return host::failed(problema);
    for (int i = 0; i < arquivo->titulos.size(); ++i) {
        TcbTitulo titulo;
        const QString problema = arquivo->titulos.at(i).isObject()
                                     ? host::boleto::preencherTitulo(arquivo->titulos.at(i).toObject(), titulo)
                                     : QStringLiteral("não é um objeto JSON");
        if (!problema.isEmpty())
            return host::failed(QStringLiteral("Título %1: %2 (remessa não gravada)").arg(i + 1).arg(problema));
        cobranca.Titulos.Add(titulo);
    }
    try {
        cobranca.GerarRemessa();
    } catch (const std::exception &e) {
        return host::failed(QString::fromUtf8(e.what()));
    }
    QTextStream(stdout) << "Remessa: " << saida << " (" << cobranca.Titulos.Count() << " título(s), "
                        << nomeLayout(cobranca.LayoutArquivo) << ")\n";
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

// Why a return gave no titles to report: too short to be one, or a bank whose plug-in
// reads no return.
QString naoLido(const TcbCobranca &cobranca, const QString &entrada)
{
    if (cobranca.BancoRetorno.isEmpty())
        return QStringLiteral("O arquivo %1 tem menos de três linhas: não é um retorno de cobrança").arg(entrada);
    QString nome;
    try {
        nome = DespacharGetNomeBanco(cobranca.BancoRetorno);
    } catch (const std::exception &) {
        // the key alone names the bank
    }
    const QString banco = nome.isEmpty() ? cobranca.BancoRetorno : cobranca.BancoRetorno + QStringLiteral(" - ") + nome;
    // A bank may read one layout and not the other (Itaú reads CNAB 400, not 240).
    const QString layout = cobranca.LayoutArquivo == TLayoutArquivo::laCNAB240 ? QStringLiteral("CNAB240")
                                                                              : QStringLiteral("CNAB400");
    return QStringLiteral("O arquivo %1 não foi lido: o banco %2 não tem leitor de arquivo retorno de cobrança "
                          "com layout %3")
        .arg(entrada, banco, layout);
}

// What makes the read count as failed, on standard error after the report: the records
// it leaves out, what the file's trailers deny or lack, and a remittance the bank's
// pre-check refused. A clerk who saw only the report would take the file for read whole.
bool conferirLeitura(const TcbCobranca &cobranca, const QString &entrada)
{
    QTextStream erros(stderr);
    for (const QString &registro : std::as_const(cobranca.RegistrosNaoLidos))
        erros << registro << '\n';
    if (!cobranca.RegistrosNaoLidos.isEmpty())
        erros << QStringLiteral("%1 registro(s) do arquivo %2 fora do relatório ou lidos em parte\n")
                     .arg(cobranca.RegistrosNaoLidos.size())
                     .arg(entrada);
    for (const QString &divergencia : std::as_const(cobranca.Divergencias))
        erros << divergencia << '\n';
    if (!cobranca.Divergencias.isEmpty())
        erros << QStringLiteral("O arquivo %1 não é a resposta inteira do banco: %2 falta(s) ou divergência(s) "
                                "nos seus trailers\n")
                     .arg(entrada)
                     .arg(cobranca.Divergencias.size());
    const int titulos = cobranca.Titulos.Count();
    bool recusada = true;
    switch (cobranca.PreCritica) {
    case TPreCritica::pcRemessaProcessadaParcial:
        erros << QStringLiteral("A pré-crítica do arquivo %1 processou a remessa só em parte: %2 recusa(s) no "
                                "relatório\n").arg(entrada).arg(titulos);
        break;
    case TPreCritica::pcRemessaRejeitada:
        erros << QStringLiteral("A pré-crítica do arquivo %1 rejeitou a remessa: %2 recusa(s) no relatório\n")
                     .arg(entrada)
                     .arg(titulos);
        break;
    case TPreCritica::pcNenhuma:
    case TPreCritica::pcRemessaProcessada: recusada = false; break;
    }
    return cobranca.RegistrosNaoLidos.isEmpty() && cobranca.Divergencias.isEmpty() && !recusada;
}

int retorno(const QString &entrada)
{
    const host::VerbInputFile arquivo(entrada);
    if (arquivo.path().isEmpty())
        return host::failed(arquivo.error());
    auto cobranca = std::make_unique<TcbCobranca>();
    cobranca->NomeArquivo = arquivo.path();
    bool lido = false;
    try {
        arquivo.readWith([&] { lido = cobranca->LerRetorno(); });
    } catch (const std::exception &e) {
        return host::failed(QString::fromUtf8(e.what()));
    }
    if (!lido)
        return host::failed(naoLido(*cobranca, entrada));
    cobranca->NomeArquivo = entrada;  // the report names the file the user gave
    // A return of a million titles makes some twenty million lines: the report writes
    // them out as UTF-8 text, as a text stream would, without keeping them.
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return host::failed(QStringLiteral("Não foi possível escrever na saída padrão"));
    // The report is the ERP's, on a Brazilian workstation: its amounts read "1.234,56"
    // whatever the locale the process was started under.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    try {
        cobranca->GerarRelatorio(out);
    } catch (const std::exception &e) {
        return host::failed(QString::fromUtf8(e.what()));
    }
    out.close();
    const bool inteiro = conferirLeitura(*cobranca, entrada);
    // The process ends with the verb: releasing a million titles one by one would take
    // a good part of the time the report took, for memory the system takes back whole.
    if (!kVigiado && cobranca->Titulos.Count() >= kTitulosNaoLiberados)
        (void)cobranca.release();
    return inteiro ? host::kVerbDone : host::kVerbFailed;
}

int runCobranca(const host::HostOptions &, const QStringList &args)
{
    const host::VerbArgs line(args, kUso, {});
    const QStringList &given = line.positional();
    if (given.value(0) == QLatin1String("remessa") && given.size() == 3) {
        host::refuseStandardOutput(given.at(2), kUso);
        return remessa(given.at(1), given.at(2));
    }
    if (given.value(0) == QLatin1String("retorno") && given.size() == 2)
        return retorno(given.at(1));
    line.refuse();
}

} // namespace

QUIRA_HOST_VERB("cobranca", "cobranca remessa|retorno ...",
                "grava a remessa de cobrança dos títulos (JSON) ou mostra o relatório de um retorno", runCobranca);

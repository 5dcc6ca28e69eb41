#include "host/collection/collection_files.h"

#include "host/verb_input.h"
#include "src/collection/banco_registry.h"

#include <QLocale>

namespace host::collection {

using namespace quira::collection;

namespace {

// Why a return gave no titles to report: too short to be one, or a bank whose plug-in
// reads no return.
QString whyNothingRead(const TcbCobranca &cobranca, const QString &named)
{
    if (cobranca.BancoRetorno.isEmpty())
        return QStringLiteral("O arquivo %1 tem menos de três linhas: não é um retorno de cobrança").arg(named);
    QString nome;
    try {
        nome = DespacharGetNomeBanco(cobranca.BancoRetorno);
    } catch (const std::exception &) {
        // the key alone names the bank
    }
    const QString banco = nome.isEmpty() ? cobranca.BancoRetorno : cobranca.BancoRetorno + QStringLiteral(" - ") + nome;
    return QStringLiteral("O arquivo %1 não foi lido: o banco %2 não tem leitor de arquivo retorno de cobrança")
        .arg(named, banco);
}

} // namespace

QString layoutName(TLayoutArquivo layout)
{
    return layout == TLayoutArquivo::laCNAB240 ? QStringLiteral("CNAB 240") : QStringLiteral("CNAB 400");
}

QString writeRemittance(TcbCobranca &cobranca)
{
    try {
        cobranca.GerarRemessa();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

QString remittanceSummary(const TcbCobranca &cobranca)
{
    return QStringLiteral("%1 título(s), %2").arg(cobranca.Titulos.Count()).arg(layoutName(cobranca.LayoutArquivo));
}

ReturnRead readReturn(const VerbInputFile &file, const QString &named)
{
    ReturnRead read;
    auto cobranca = std::make_unique<TcbCobranca>();
    cobranca->NomeArquivo = file.path();
    bool lido = false;
    try {
        file.readWith([&] { lido = cobranca->LerRetorno(); });
    } catch (const std::exception &e) {
        read.error = QString::fromUtf8(e.what());
        return read;
    }
    if (!lido) {
        read.error = whyNothingRead(*cobranca, named);
        return read;
    }
    cobranca->NomeArquivo = named;  // the report names the file the user gave
    read.cobranca = std::move(cobranca);
    return read;
}

void useBrazilianNumbers()
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

QString unreadSummary(const TcbCobranca &cobranca, const QString &named)
{
    if (cobranca.RegistrosNaoLidos.isEmpty())
        return QString();
    return QStringLiteral("%1 registro(s) do arquivo %2 fora do relatório ou lidos em parte")
        .arg(cobranca.RegistrosNaoLidos.size())
        .arg(named);
}

} // namespace host::collection

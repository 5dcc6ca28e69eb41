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
    // A bank may read one layout and not the other (Itaú reads CNAB 400, not 240).
    const QString layout = cobranca.LayoutArquivo == TLayoutArquivo::laCNAB240 ? QStringLiteral("CNAB240")
                                                                              : QStringLiteral("CNAB400");
    return QStringLiteral("O arquivo %1 não foi lido: o banco %2 não tem leitor de arquivo retorno de cobrança "
                          "com layout %3")
        .arg(named, banco, layout);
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

ReturnFindings returnFindings(const TcbCobranca &cobranca, const QString &named)
{
    ReturnFindings found;
    found.unread = cobranca.RegistrosNaoLidos;
    found.divergences = cobranca.Divergencias;
    if (!found.unread.isEmpty())
        found.unreadSummary = QStringLiteral("%1 registro(s) do arquivo %2 fora do relatório ou lidos em parte")
                                  .arg(found.unread.size())
                                  .arg(named);
    // Records missing make a file to ask the bank for again; figures at odds with records
    // all there are named for what they are.
    if (!found.divergences.isEmpty() && cobranca.FaltamRegistros)
        found.divergenceSummary = QStringLiteral("O arquivo %1 não é a resposta inteira do banco: %2 falta(s) ou "
                                                 "divergência(s) nos seus trailers")
                                      .arg(named)
                                      .arg(found.divergences.size());
    else if (!found.divergences.isEmpty())
        found.divergenceSummary = QStringLiteral("Os trailers do arquivo %1 não conferem com os seus registros: %2 "
                                                 "divergência(s)")
                                      .arg(named)
                                      .arg(found.divergences.size());
    const int titulos = cobranca.Titulos.Count();
    // A return with no title to report tells the clerk nothing: said, not taken for an
    // answer. A pre-check that refused nothing has none, and says so in its head.
    if (titulos == 0 && cobranca.PreCritica == TPreCritica::pcNenhuma)
        found.nothingRead = QStringLiteral("O arquivo %1 não traz nenhum título: confira se é o retorno de cobrança "
                                           "deste banco")
                                .arg(named);
    switch (cobranca.PreCritica) {
    case TPreCritica::pcRemessaProcessadaParcial:
        found.preCheck = QStringLiteral("A pré-crítica do arquivo %1 processou a remessa só em parte: %2 recusa(s) no "
                                        "relatório")
                             .arg(named)
                             .arg(titulos);
        break;
    case TPreCritica::pcRemessaRejeitada:
        found.preCheck = QStringLiteral("A pré-crítica do arquivo %1 rejeitou a remessa: %2 recusa(s) no relatório")
                             .arg(named)
                             .arg(titulos);
        break;
    case TPreCritica::pcNenhuma:
    case TPreCritica::pcRemessaProcessada: break;
    }
    return found;
}

QStringList ReturnFindings::lines() const
{
    QStringList all = unread;
    if (!unreadSummary.isEmpty())
        all << unreadSummary;
    all << divergences;
    if (!divergenceSummary.isEmpty())
        all << divergenceSummary;
    if (!preCheck.isEmpty())
        all << preCheck;
    if (!nothingRead.isEmpty())
        all << nothingRead;
    return all;
}

QStringList ReturnFindings::summaries() const
{
    QStringList counts;
    for (const QString *line : {&unreadSummary, &divergenceSummary, &preCheck, &nothingRead})
        if (!line->isEmpty())
            counts << *line;
    return counts;
}

} // namespace host::collection

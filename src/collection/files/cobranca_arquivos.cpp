// The file operations of the collection component: it knows no bank layout, only which
// plug-in handles the file and what happens to the file on disk.

#include "src/collection/banco_registry.h"
#include "src/collection/cobranca.h"
#include "src/collection/files/registro.h"
#include "src/collection/titulo_completo.h"
#include "platform/rtl/text_file.h"
#include "platform/rtl/text_lines.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace quira::collection {

namespace {

QString nomeLayout(TLayoutArquivo layout)
{
    switch (layout) {
    case TLayoutArquivo::laCNAB240: return QStringLiteral("CNAB240");
    case TLayoutArquivo::laCNAB400: return QStringLiteral("CNAB400");
    case TLayoutArquivo::laOutro: break;
    }
    return QStringLiteral("Outro");
}

} // namespace

QString TitulosAlemDaRemessa(TLayoutArquivo layout, qsizetype titulos)
{
    const bool cnab240 = layout == TLayoutArquivo::laCNAB240;
    const qsizetype maximo = cnab240 ? 49'999 : 999'997;
    if (titulos <= maximo)
        return QString();
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    return QStringLiteral("Arquivo remessa não gerado: são %1 títulos, e um arquivo %2 comporta até %3 (%4)")
        .arg(brasil.toString(titulos), nomeLayout(layout), brasil.toString(maximo),
             cnab240 ? QStringLiteral("o lote numera os seus registros em cinco dígitos, dois por título")
                     : QStringLiteral("o arquivo numera os seus registros em seis dígitos, com o header e o trailer"));
}

bool TcbCobranca::GerarRemessa()
{
    if (Titulos.Count() == 0)
        throw Exception(QStringLiteral("Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia"));
    // Refused before a line is laid out, rather than at the record that outgrows its number.
    if (const QString alem = TitulosAlemDaRemessa(LayoutArquivo, Titulos.Count()); !alem.isEmpty())
        throw Exception(alem);
    for (qsizetype i = 0; i < Titulos.Count(); ++i)
        if (const QString faltas = FaltasDoTitulo(*Titulos.Items(i), i + 1); !faltas.isEmpty())
            throw Exception(QStringLiteral("Arquivo remessa não gerado: ") + faltas + QLatin1Char('.'));

    if (TipoMovimento != TTipoMovimento::tmRemessa && TipoMovimento != TTipoMovimento::tmRemessaTeste)
        TipoMovimento = TTipoMovimento::tmRemessa;
    const QString chave = ChaveBanco(Titulos.Items(0)->Cedente->ContaBancaria->Banco.Codigo());

    QStringList remessa;
    if (!DespacharGerarRemessa(chave, *this, remessa)) {
        // A bank that writes no remittance (or none in this layout) is said so, rather
        // than leaving the caller with a false answer and no file.
        throw Exception(QStringLiteral("Arquivo remessa não gerado: o banco %1 - %2 não gera arquivo "
                                       "remessa de cobrança no layout %3")
                            .arg(chave, DespacharGetNomeBanco(chave), nomeLayout(LayoutArquivo)));
    }
    rtl::writeTextLines(NomeArquivo, remessa);
    return true;
}

namespace {

// Sets the layout the first line shows and answers the bank key it carries; fails when
// the line is no collection return of either layout.
QString chaveDoRetorno(TcbCobranca &c, const rtl::TextLine &primeira)
{
    switch (primeira.size()) {
    case 240:
        c.LayoutArquivo = TLayoutArquivo::laCNAB240;
        // A return ("2"), or the bank's pre-check of a remittance ("3" processed, "4" in
        // part, "5" rejected): its refusals must reach the clerk as a return's do.
        if (const auto codigo = records::slice(primeira, 143, 143);
            codigo != u"2" && codigo != u"3" && codigo != u"4" && codigo != u"5")
            throw Exception(c.NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240"));
        return records::slice(primeira, 1, 3).toString();
    case 400:
        c.LayoutArquivo = TLayoutArquivo::laCNAB400;
        if (records::slice(primeira, 1, 19) != u"02RETORNO01COBRANCA")
            throw Exception(c.NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400"));
        return records::slice(primeira, 77, 79).toString();
    default:
        c.LayoutArquivo = TLayoutArquivo::laOutro;
        throw Exception(c.NomeArquivo
                        + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400"));
    }
}

// A collection file's records are 240 or 400 positions: the wider bounds both.
const rtl::InputBound kLimiteRetorno = rtl::bankFileBound(400);

// A file that plainly is no return (a picture, an archive, a log) is refused from its
// first few kilobytes instead of being read whole: once they hold three complete lines,
// the count of lines cannot fall short and the first line is what the whole file would
// give.
void recusarCedo(TcbCobranca &c)
{
    QFile arquivo(c.NomeArquivo);
    if (!arquivo.open(QIODevice::ReadOnly))
        return;  // the full read reports it
    const rtl::TextLines inicio = rtl::TextLines::fromBytes(arquivo.read(64 * 1024));
    if (inicio.size() > 3)
        chaveDoRetorno(c, inicio.first());
}

} // namespace

bool TcbCobranca::LerRetorno()
{
    Titulos.Clear();
    RegistrosNaoLidos.clear();
    Divergencias.clear();
    FaltamRegistros = false;
    PreCritica = TPreCritica::pcNenhuma;
    BancoRetorno.clear();
    const QFileInfo arquivo(NomeArquivo);
    if (arquivo.isDir())
        throw Exception(QStringLiteral("%1 é uma pasta, não um arquivo de retorno de cobrança").arg(NomeArquivo));
    if (!arquivo.exists())
        throw Exception(QStringLiteral("O arquivo %1 não foi localizado").arg(NomeArquivo));
    // A device or a FIFO, or more than a bank's file holds, is refused before anything
    // waits on it or takes room for it.
    rtl::checkInputFile(NomeArquivo, kLimiteRetorno);

    recusarCedo(*this);
    // The file's bytes are read in place: a reader turns into text only the fields it uses.
    const rtl::TextLines retorno = rtl::TextLines::read(NomeArquivo, kLimiteRetorno);
    if (retorno.size() < 3)
        return false;
    const QString chave = chaveDoRetorno(*this, retorno.first());
    BancoRetorno = chave;
    TipoMovimento = TTipoMovimento::tmRetorno;

    // The key goes as read: a bank code that is not three digits finds no plug-in and
    // the message shows it as it stands in the file.
    return DespacharLerRetorno(chave, *this, retorno);
}

} // namespace quira::collection

/*
 * Lays out the copy of a cheque as plain text lines. LinhasCopia writes the first header, then one
 * line for each title; when a page is full, continuacao closes it and opens the next. All helpers
 * append to the same list, so the order of the calls is the order on paper, and a line added to
 * one block must be taken from another.
 */
#include "src/printing/cheques/copia_cheque.h"

#include "src/common/rotinas.h"
#include "src/printing/print_formats.h"

namespace quira::printing::cheques {

namespace {

const QString kMascara = QStringLiteral("#,###,##0.00");

QString brancos(int n) { return common::Espacos(n); }

// Filled on the left to the width, never cut.
QString direita(const QString &texto, int largura)
{
    // A text longer than the width pushes the rest of its line to the right.
    return texto.size() >= largura ? texto : brancos(largura - int(texto.size())) + texto;
}

QString valor(rtl::Currency v) { return formatoMascara(v, kMascara); }

void vazias(QStringList &linhas, int n)
{
    for (int i = 0; i < n; ++i)
        linhas << QString();
}

QString banco(const CabecalhoCopia &c) { return brancos(12) + c.nomeBanco.left(40); }
QString agenciaData(const CabecalhoCopia &c) { return brancos(12) + c.agencia + brancos(44) + c.data; }
QString nominal(const CabecalhoCopia &c) { return brancos(29) + c.nominal.left(45); }
QString regua() { return brancos(5) + QString(69, QLatin1Char('=')); }

QString numeroPagina(qint64 copia, int pagina)
{
    return QStringLiteral("Copia: %1/%2").arg(copia).arg(pagina);
}

// Adds 12 lines: with 14 titles and the 8 that close a page, that makes 34.
void cabecalho(QStringList &linhas, qint64 copia, const CabecalhoCopia &c)
{
    linhas << brancos(46) + numeroPagina(copia, 1);
    linhas << banco(c) << agenciaData(c);
    vazias(linhas, 2);
    linhas << brancos(8) + direita(c.documento, 10) + brancos(30) + valor(c.valor);
    vazias(linhas, 1);
    linhas << brancos(7) + c.palavras.mid(0, 65);
    // The words are cut at character 65, even inside a word; this line takes up to 100 more.
    linhas << brancos(7) + c.palavras.mid(65, 100);
    vazias(linhas, 1);
    linhas << nominal(c) << regua();
}

// The first 8 lines end the page before and the 13 from the page number on open the new one, so a
// full continued page is 13 + 13 + 8 = 34.
void continuacao(QStringList &linhas, qint64 copia, int pagina, const CabecalhoCopia &c)
{
    vazias(linhas, 4);
    linhas << brancos(7) + QStringLiteral("CONTINUA NA PROXIMA COPIA");
    vazias(linhas, 3);
    linhas << QStringLiteral("       CONTINUACAO DA COPIA ANTERIOR         ") + numeroPagina(copia, pagina);
    linhas << banco(c) << agenciaData(c);
    vazias(linhas, 8);
    linhas << nominal(c) << regua();
}

QString linhaTitulo(const TituloCopia &t)
{
    // The description is added as it comes, so the caller must bring it to its fixed width for the
    // amounts to line up.
    return brancos(3) + direita(t.especie, 5) + QLatin1Char(' ') + direita(t.numero, 8) + QLatin1Char(' ')
         + t.descricao + QLatin1Char(' ') + direita(valor(t.valor), 12);
}

} // namespace

QString Ajusta(const QString &texto, int largura) { return texto.left(largura).leftJustified(largura); }

QStringList LinhasCopia(qint64 copia, const CabecalhoCopia &c, const std::vector<TituloCopia> &titulos)
{
    QStringList linhas;
    if (titulos.empty())
        return linhas;
    cabecalho(linhas, copia, c);
    int pagina = 1;
    int j = 0;
    for (const TituloCopia &t : titulos) {
        // A continued page's header is a line longer than the first's, so it holds one
        // title less: every page stays 34 lines and the forms never drift.
        if (j == (pagina == 1 ? kTitulosPaginaCopia : kTitulosPaginaCopia - 1)) {
            // Opened only when another title is waiting: 14 titles stay on one page, and a 15th
            // starts page 2.
            continuacao(linhas, copia, ++pagina, c);
            j = 0;
        }
        linhas << linhaTitulo(t);
        ++j;
    }
    // A first page ends 22 lines after its header, a continued one 21.
    vazias(linhas, (pagina == 1 ? 22 : 21) - j);
    return linhas;
}

} // namespace quira::printing::cheques

/*
 * Builds the sentences that report a print run and shows them to the user. The Aviso functions
 * that return text choose singular or plural and lean on faixa for number ranges and lista for
 * title lists; AvisaImpressao then takes a finished text and sends it to a message box or to
 * standard output.
 */
#include "src/printing/aviso_impressao.h"

#include "platform/vcl/dialogs.h"
#include "platform/vcl/shown_lines.h"

#include <QTextStream>

namespace quira::printing {

// The last number is derived, not passed: 3 forms from 42 give 42 + 3 - 1 = 44. It expects at
// least one form.
QString faixa(int quantos, qint64 primeiro)
{
    if (quantos == 1)
        return QString::number(primeiro);
    return QStringLiteral("%1 a %2").arg(primeiro).arg(primeiro + quantos - 1);
}

// Takes its own copy of the list, since takeLast removes the last item so that it can follow " e "
// instead of a comma.
QString lista(QStringList itens)
{
    // No items give an empty text, and a single one comes back as it is.
    if (itens.size() < 2)
        return itens.join(QString());
    const QString ultimo = itens.takeLast();
    return itens.join(QStringLiteral(", ")) + QStringLiteral(" e ") + ultimo;
}

QString AvisoCheques(int quantos, qint64 primeiro, const QString &onde)
{
    const QString forma = quantos == 1 ? QStringLiteral("cheque impresso") : QStringLiteral("cheques impressos");
    // The first arg fills %1; the second fills the other three in one pass, so a percent sign in
    // `onde`, such as in a file name, is not taken for a marker.
    return QStringLiteral("%1 %2 (%3) %4.").arg(quantos).arg(forma, faixa(quantos, primeiro), onde);
}

QString AvisoBoletos(const QStringList &titulos, qint64 primeiro, const QString &onde)
{
    // The count comes from the titles, so the list must hold one entry for each number used from
    // `primeiro` on.
    const int quantos = int(titulos.size());
    const bool um = quantos == 1;
    return QStringLiteral("%1 %2, %3 %4 (%5 %6), %7.")
        .arg(quantos)
        .arg(um ? QStringLiteral("boleto impresso") : QStringLiteral("boletos impressos"),
             um ? QStringLiteral("número") : QStringLiteral("números"), faixa(quantos, primeiro),
             um ? QStringLiteral("título") : QStringLiteral("títulos"), lista(titulos), onde);
}

QString AvisoDuplicatas(const QStringList &titulos, const QString &onde)
{
    const bool um = titulos.size() == 1;
    return QStringLiteral("%1 %2 (%3 %4) %5.")
        .arg(titulos.size())
        .arg(um ? QStringLiteral("duplicata impressa") : QStringLiteral("duplicatas impressas"),
             um ? QStringLiteral("título") : QStringLiteral("títulos"), lista(titulos), onde);
}

QString AvisoDuplicatasNaoMarcadas(const QStringList &titulos, const QString &onde, const QString &motivo)
{
    // Article, verb and participle all change with the number, so each case has its whole
    // sentence.
    if (titulos.size() == 1)
        return QStringLiteral("A duplicata do título %1 foi entregue %2, mas não pôde ser marcada como impressa: %3")
            .arg(titulos.front(), onde, motivo);
    return QStringLiteral("As duplicatas dos títulos %1 foram entregues %2, mas não puderam ser marcadas como "
                          "impressas: %3")
        .arg(lista(titulos), onde, motivo);
}

QString AvisoDuplicatasSemConfirmacao(const QStringList &titulos, const QString &onde)
{
    // The place appears twice in the sentence: arg replaces both %2 markers with the same text.
    if (titulos.size() == 1)
        return QStringLiteral("A duplicata do título %1 foi entregue %2, mas o servidor não confirmou que foi marcada "
                              "como impressa (a conexão com ele caiu): confira-a %2 antes de imprimi-la de novo; a "
                              "próxima impressão dela diz o que ficou gravado.")
            .arg(titulos.front(), onde);
    return QStringLiteral("As duplicatas dos títulos %1 foram entregues %2, mas o servidor não confirmou que foram "
                          "marcadas como impressas (a conexão com ele caiu): confira-as %2 antes de imprimi-las de "
                          "novo; a próxima impressão delas diz o que ficou gravado.")
        .arg(lista(titulos), onde);
}

void AvisaImpressao(const QString &texto)
{
    // A script that prints with nobody at the screen reads it as a line of its output, as
    // it reads the verbs' own lines; no box waits there for a click.
    if (vcl::dialogService().unattended()) {
        // The temporary stream is flushed when it is destroyed at the end of this statement, so
        // the line does not linger in a buffer.
        QTextStream(stdout) << vcl::shownLines(texto) << "\n";
        return;
    }
    vcl::MessageDlg(texto, vcl::MsgType::Information, vcl::mbOK);
}

} // namespace quira::printing

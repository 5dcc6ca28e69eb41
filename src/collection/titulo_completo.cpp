/*
 * Runs a title through a table of requirements and joins the ones it fails into one Portuguese
 * sentence that names the title. FaltasDoTitulo builds the text and ExigirTituloCompleto throws
 * it, so both judge by the same table.
 */
#include "src/collection/titulo_completo.h"

#include "src/collection/exception.h"

#include <QStringList>

namespace quira::collection {

namespace {

struct Exigido {
    const char *falta;  // what the title lacks, as the clerk reads it
    bool (*tem)(const TcbTitulo &);
};

// The order here is the order in which the message lists what is lacking.
const Exigido kExigidos[] = {
    {"valor do documento", [](const TcbTitulo &t) { return t.ValorDocumento > rtl::Currency(); }},
    {"data de vencimento", [](const TcbTitulo &t) { return t.DataVencimento.isValid(); }},
    {"nosso número", [](const TcbTitulo &t) { return !t.NossoNumero.trimmed().isEmpty(); }},
    {"sacado (o nome de quem paga)", [](const TcbTitulo &t) { return !t.Sacado.Nome.trimmed().isEmpty(); }},
};

QString nomeDoTitulo(const TcbTitulo &t, qsizetype posicao)
{
    // A number of blanks alone is passed over like an empty one, so the next way of naming the
    // title is tried.
    for (const QString &numero : {t.NumeroDocumento, t.SeuNumero})
        if (!numero.trimmed().isEmpty())
            return QStringLiteral("o título ") + numero.trimmed();
    return posicao > 0 ? QStringLiteral("o título %1 da lista").arg(posicao) : QStringLiteral("o título");
}

} // namespace

QString FaltasDoTitulo(const TcbTitulo &titulo, qsizetype posicao)
{
    QStringList faltas;
    for (const Exigido &e : kExigidos)
        if (!e.tem(titulo))
            faltas.append(QString::fromUtf8(e.falta));
    if (faltas.isEmpty())
        return QString();
    // The last lack is set apart to follow "nem": three read "a, b nem c", and one alone stands
    // without it.
    const QString ultima = faltas.takeLast();
    const QString lista = faltas.isEmpty() ? ultima : faltas.join(QStringLiteral(", ")) + QStringLiteral(" nem ") + ultima;
    return QStringLiteral("%1 não tem %2").arg(nomeDoTitulo(titulo, posicao), lista);
}

void ExigirTituloCompleto(const TcbTitulo &titulo, qsizetype posicao)
{
    if (const QString faltas = FaltasDoTitulo(titulo, posicao); !faltas.isEmpty())
        throw Exception(faltas.left(1).toUpper() + faltas.mid(1) + QLatin1Char('.'));
}

} // namespace quira::collection

#include "host/collection/boleto_pdf.h"

#include "src/collection/layouts/saida_boleto.h"

#include <QFile>
#include <QSaveFile>
#include <QScopeGuard>

namespace host::collection {

QString saveBoletosPdf(const std::vector<quira::collection::TcbTitulo *> &titulos, const QString &destination)
{
    namespace layouts = quira::collection::layouts;
    // The engine's file in the temporary folder was only the way to the user's.
    const auto limpar = qScopeGuard([] { layouts::LimparPDFsGerados(); });
    QFile gerado(layouts::GerarPDF(titulos));
    if (!gerado.open(QIODevice::ReadOnly))
        return QStringLiteral("Não foi possível ler o PDF %1: %2").arg(gerado.fileName(), gerado.errorString());
    QSaveFile destino(destination);
    if (!destino.open(QIODevice::WriteOnly) || destino.write(gerado.readAll()) != gerado.size() || !destino.commit())
        return QStringLiteral("Não foi possível gravar o PDF %1: %2").arg(destination, destino.errorString());
    return QString();
}

} // namespace host::collection

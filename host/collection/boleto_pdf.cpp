#include "host/collection/boleto_pdf.h"

#include "platform/rtl/file_errors.h"
#include "src/collection/layouts/saida_boleto.h"

#include <QFile>
#include <QSaveFile>
#include <QScopeGuard>

#include <cerrno>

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
    errno = 0;
    if (!destino.open(QIODevice::WriteOnly) || destino.write(gerado.readAll()) != gerado.size() || !destino.commit()) {
        // The cause in the clerk's words where the system gave its number.
        const QString cause = errno != 0 ? rtl::fileErrorCause(errno, rtl::folderOf(destination)) : destino.errorString();
        return QStringLiteral("Não foi possível gravar o PDF %1: %2").arg(destination, cause);
    }
    return QString();
}

} // namespace host::collection

/*
 * Writes the input to a file, reads it back as titles and fills the collection structures from it,
 * throwing std::logic_error when a refusal carries no message.
 */
#include "tests/fuzz/alvos.h"

#include "host/verbs/collection/titulo_json.h"

#include <QFile>
#include <stdexcept>

namespace fuzz_alvos {

void lerTitulosJson(const QString &caminho, const QByteArray &entrada)
{
    {
        // The inner block closes the file, so its bytes are flushed before lerTitulos opens the
        // same path.
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly) || f.write(entrada) != entrada.size())
            throw std::runtime_error("não foi possível gravar a entrada");
    }
    QString erro;
    const std::optional<host::boleto::ArquivoTitulos> arquivo = host::boleto::lerTitulos(caminho, erro);
    if (!arquivo) {
        if (erro.isEmpty())
            throw std::logic_error("JSON recusado sem dizer por quê");
        return;
    }
    quira::collection::TcbCobranca cobranca;
    (void)host::boleto::preencherCobranca(arquivo->raiz, cobranca);
    for (const QJsonValue &valor : arquivo->titulos) {
        quira::collection::TcbTitulo titulo;
        if (valor.isObject())
            (void)host::boleto::preencherTitulo(valor.toObject(), titulo);
    }
}

} // namespace fuzz_alvos

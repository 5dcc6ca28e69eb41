#include "src/collection/files/registro_titulo.h"

namespace quira::collection::files {

QString MontarDoTitulo(std::span<const CampoTitulo> campos, int tamanho, const ContextoTitulo &c)
{
    try {
        return Montar(campos, tamanho, c);
    } catch (const EConvertError &e) {
        throw EConvertError(e.message() + IdentificacaoTitulo(c.titulo));
    } catch (const Exception &e) {
        throw Exception(e.message() + IdentificacaoTitulo(c.titulo));
    }
}

} // namespace quira::collection::files

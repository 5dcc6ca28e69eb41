/*
 * Writes a title's record through Montar and adds the title's identification to a failure.
 */
#include "src/collection/files/registro_titulo.h"

namespace quira::collection::files {

QString MontarDoTitulo(const RegistroTitulo &registro, const ContextoTitulo &c)
{
    try {
        return Montar(registro, c);
    } catch (const EConvertError &e) {
        // Rethrown as the same type, so callers can still catch conversion failures apart.
        throw EConvertError(e.message() + IdentificacaoTitulo(c.titulo));
    } catch (const Exception &e) {
        throw Exception(e.message() + IdentificacaoTitulo(c.titulo));
    }
}

} // namespace quira::collection::files

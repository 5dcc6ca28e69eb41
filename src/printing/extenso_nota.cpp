#include "src/printing/extenso_nota.h"

#include "include/quirafin/nota_faturada.h"
#include "src/common/extenso.h"

namespace quira::printing {

common::TExtenso &extensoDaNota(NotaFaturadaHostForm &Form)
{
    if (Form.Extenso1)
        return *Form.Extenso1;
    // Kept for the library's life: no parent outlives it, and no exit order can reach it.
    static common::TExtenso *const proprio = [] {
        auto *e = new common::TExtenso;
        e->setCurrency({QStringLiteral("real"), QStringLiteral("reais"), QStringLiteral("centavo"),
                        QStringLiteral("centavos")});
        return e;
    }();
    return *proprio;
}

} // namespace quira::printing

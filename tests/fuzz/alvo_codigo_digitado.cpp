#include "tests/fuzz/alvos.h"

#include "src/modality/codigo_barras.h"

#include <QStringList>
#include <stdexcept>

namespace fuzz_alvos {

namespace {

using namespace quira::modality;

// A sound code stands for a whole bar code; a utility code split for its typed line
// gives its four blocks of twelve.
void conferirCodigoDigitado(const QString &codigo)
{
    for (const TipoLeiaute tipo : {TipoLeiaute::CodigoBarra, TipoLeiaute::LinhaDigitavel}) {
        if (RecusaCodigoBoleto(codigo, tipo).isEmpty() && CodigoBarrasDoCodigo(codigo, tipo).size() != 44)
            throw std::logic_error("código aceito que não dá um código de barras de 44 caracteres");
    }
    (void)LinhaDigitavelParaCodigoBarras(codigo);
    (void)LinhaArrecadacao(codigo);
    (void)CodigosArmazenados(codigo);
    (void)CodBarTemVencimento(codigo, QDate(2024, 1, 1));
    const CodBarArrecadacao arrecadacao = DecompoeCodBarArrecadacao(codigo, QDate());
    if (arrecadacao.recusa.isEmpty()) {
        if (LinhaDigitavelArrecadacao(arrecadacao.codigo).size() != 48)
            throw std::logic_error("código de arrecadação aceito sem uma linha digitável de 48 caracteres");
        (void)ValorEmReais(arrecadacao.codigo);
    }
}

} // namespace

void lerCodigoDigitado(const QByteArray &entrada)
{
    const QString texto = QString::fromUtf8(entrada);
    conferirCodigoDigitado(texto);
    conferirCodigoDigitado(CodigoDigitado(texto));
    // The four edits of a utility code's typed line, each checked as it is left.
    QStringList blocos = texto.split(u' ');
    while (blocos.size() < 4)
        blocos.append(QString());
    for (int i = 0; i < 4; ++i)
        (void)VerificaBlocoLinhaDigitavel(blocos.at(i), blocos.at(0));
    (void)CodigoBarrasDosBlocos(blocos.at(0), blocos.at(1), blocos.at(2), blocos.at(3));
}

} // namespace fuzz_alvos

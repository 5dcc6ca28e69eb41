/*
 * Holds charge data to the Pix API's limits and stops at the first breach, so a charge with
 * several problems reports one at a time. The two entry points pass the same TCobranca through
 * shared helpers for payer, amount and modality, reading it without changing it. An immediate
 * charge may go without a payer; a due-date charge needs one, a valid date and modalities in
 * range. The TXID check stands apart and answers true or false.
 */
#include "src/collection/pix/validacao_cobranca.h"

#include "src/collection/exception.h"

#include "platform/pixkit/schemas.h"
#include "platform/pixkit/text_utils.h"

#include <QRegularExpression>
#include <cmath>

namespace quira::collection {

namespace {

constexpr int kNomeMaximo = 200;
// The original amount is "^\d{1,10}\.\d{2}$"; fine, interest and discount values
// "^\d{1,15}\.\d{2}$".
constexpr int kDigitosValorOriginal = 10;
constexpr int kDigitosValorPerc = 15;

// maxima is the highest modality accepted; faixa only words the error message, so the two must be
// changed together.
struct FaixaModalidade {
    const char *nome;
    int maxima;
    const char *faixa;
};

// Modality 0 is "none" and sends nothing.
const FaixaModalidade kMulta{"multa", 2, "1 (valor fixo) ou 2 (percentual)"};
const FaixaModalidade kJuros{"juros", 8, "de 1 a 8"};
const FaixaModalidade kDesconto{"desconto", 6, "de 1 a 6"};

// Zero passes here, and the due-date check then skips that modality's value.
void validarModalidade(int modalidade, const FaixaModalidade &faixa)
{
    if (modalidade < 0 || modalidade > faixa.maxima)
        throw Exception(QStringLiteral("Modalidade de %1 %2 inválida na cobrança Pix: use %3")
                            .arg(QLatin1String(faixa.nome))
                            .arg(modalidade)
                            .arg(QLatin1String(faixa.faixa)));
}

// Checked as the request will write it: rounded to cents, then counted.
void validarValor(double valor, int digitosInteiros, const QString &oque)
{
    // Values that are not finite or lie beyond 9.2e14 never reach the Currency conversion; they
    // are refused below without a text.
    const bool representavel = std::isfinite(valor) && std::fabs(valor) <= 9.2e14;
    const QString texto = representavel ? pixkit::valorApi(rtl::Currency::fromDouble(valor)) : QString();
    // The sign is judged on the text, so a tiny negative that is written without a minus passes.
    if (valor < 0 && (!representavel || texto.startsWith('-')))
        throw Exception(QStringLiteral("%1 da cobrança Pix não pode ser negativo").arg(oque));
    // Counts the characters before the point: 12345678901.00 has 11 and fails an original amount,
    // whose limit is 10. NaN also ends here.
    if (!representavel || texto.section('.', 0, 0).size() > digitosInteiros)
        throw Exception(
            QStringLiteral("%1 da cobrança Pix tem mais de %2 dígitos inteiros").arg(oque).arg(digitosInteiros));
}

// A payer is a name with a CPF (11 digits) or a CNPJ (14 digits).
void validarDevedor(const TCobranca &cob, bool obrigatorio)
{
    const QString nome = cob.CompradorNome.trimmed();
    // A blank name means no payer: the document is then not looked at, even if filled in.
    if (nome.isEmpty()) {
        if (obrigatorio)
            throw Exception(QStringLiteral("A cobrança Pix com vencimento exige o nome e o CPF ou CNPJ do pagador"));
        return;
    }
    const qsizetype digitos = pixkit::onlyDigits(cob.CompradorDocumento).size();
    if (digitos == 0)
        throw Exception(QStringLiteral("Caso o Nome do Devedor seja Informado, é necessário informar CPF ou CNPJ"));
    if (digitos != 11 && digitos != 14)
        throw Exception(QStringLiteral("O CPF ou CNPJ do pagador deve ter 11 ou 14 dígitos; o informado tem %1")
                            .arg(digitos));
    // Counted in code points, so a character outside the basic plane, two units in a QString,
    // counts once.
    const qsizetype caracteres = nome.toUcs4().size();
    if (caracteres > kNomeMaximo)
        throw Exception(QStringLiteral("O nome do pagador tem %1 caracteres; a cobrança Pix aceita no máximo %2")
                            .arg(caracteres)
                            .arg(kNomeMaximo));
}

} // namespace

void ValidarCobrancaImediata(const TCobranca &cob)
{
    validarDevedor(cob, false);
    validarValor(cob.ValorOriginal, kDigitosValorOriginal, QStringLiteral("O valor original"));
}

void ValidarCobrancaVencimento(const TCobranca &cob)
{
    if (!cob.Vencimento.isValid())
        throw Exception(QStringLiteral("A cobrança Pix com vencimento exige a data de vencimento"));
    validarDevedor(cob, true);
    validarValor(cob.ValorOriginal, kDigitosValorOriginal, QStringLiteral("O valor original"));
    validarModalidade(cob.MultaModaliade, kMulta);
    validarModalidade(cob.JurosModaliade, kJuros);
    validarModalidade(cob.DescontoModaliade, kDesconto);
    // A value is checked only when its modality is in use; whatever is left in it under modality 0
    // does not block the charge.
    if (cob.MultaModaliade != 0)
        validarValor(cob.MultaValorPerc, kDigitosValorPerc, QStringLiteral("O valor da multa"));
    if (cob.JurosModaliade != 0)
        validarValor(cob.JurosValorPerc, kDigitosValorPerc, QStringLiteral("O valor dos juros"));
    if (cob.DescontoModaliade != 0)
        validarValor(cob.DescontoValorPerc, kDigitosValorPerc, QStringLiteral("O valor do desconto"));
}

bool TxIdValido(const QString &txid)
{
    static const QRegularExpression pattern(QStringLiteral("^[a-zA-Z0-9]{26,35}$"));
    return pattern.match(txid).hasMatch();
}

} // namespace quira::collection

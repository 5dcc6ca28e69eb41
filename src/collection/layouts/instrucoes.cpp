/*
 * Turns the charge conditions of a title into the text lines that a boleto shows as instructions.
 * LinhasInstrucao joins up to three blocks: lines generated from dates and amounts, the title's
 * own lines, and the assignment statement for correspondent bank 320. The form type and the bank
 * decide their order and presence.
 */
#include "src/collection/layouts/instrucoes.h"

#include "platform/report/display_format.h"

namespace quira::collection::layouts {

namespace {

QString data(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
QString valor(rtl::Currency v) { return QStringLiteral("R$ ") + report::formatNumber(v, QStringLiteral("#,##0.00")); }

// Produces a line only for what is set: a valid protest date or an amount other than zero. A
// rebate without its own date falls back to the due date, while a discount or daily interest
// without one simply drops the date phrase.
QStringList linhasGeradas(const TcbTitulo &t)
{
    QStringList linhas;
    const rtl::Currency zero;
    if (t.DataProtesto.isValid())
        linhas << QStringLiteral("Protestar em ") + data(t.DataProtesto);
    if (t.ValorAbatimento != zero)
        linhas << QStringLiteral("Conceder abatimento de ") + valor(t.ValorAbatimento) + QStringLiteral(" para pagamento até ")
                      + data(t.DataAbatimento.isValid() ? t.DataAbatimento : t.DataVencimento);
    if (t.ValorDesconto != zero)
        linhas << QStringLiteral("Conceder desconto de ") + valor(t.ValorDesconto)
                      + (t.DataDesconto.isValid() ? QStringLiteral(" para pagamento até ") + data(t.DataDesconto) : QString());
    if (t.ValorMoraJuros != zero)
        linhas << QStringLiteral("Cobrar juros de ") + valor(t.ValorMoraJuros) + QStringLiteral(" por dia de atraso")
                      + (t.DataMoraJuros.isValid() ? QStringLiteral(" para pagamento a partir de ") + data(t.DataMoraJuros)
                                                   : QString());
    return linhas;
}

} // namespace

// The title must have its Cedente and that one its ContaBancaria, as both are dereferenced
// unchecked.
QStringList LinhasInstrucao(const TcbTitulo &t, TipoBoleto tipo)
{
    QStringList linhas;
    // On the general form bank 329 prints the title's own lines before the generated ones;
    // otherwise they come after.
    const bool proprias329Antes = tipo == TipoBoleto::Geral && t.Cedente->ContaBancaria->Banco.Codigo() == u"329";
    if (proprias329Antes)
        linhas << t.Instrucoes;
    if (t.GeraObsevacaoPadraoVariaveis == 1)
        linhas << linhasGeradas(t);
    if (!proprias329Antes)
        linhas << t.Instrucoes;
    // The unregistered form leaves out the warning but still names the assignor.
    if (t.Cedente->ContaBancaria->BancoCorrespondente == u"320" && tipo != TipoBoleto::B021) {
        if (tipo != TipoBoleto::SemRegistro)
            linhas << QStringLiteral("Titulo cedido fiduciariamente, não pagar diretamente a ") + t.Cedente->RazaoSocial;
        linhas << t.Cedente->RazaoSocial + QStringLiteral(" CNPJ: ") + t.Cedente->NumeroCPFCGC;
        const TcbEndereco &e = t.Cedente->Endereco;
        linhas << e.Rua + QStringLiteral(", ") + e.Numero + QStringLiteral(" - ") + e.CEP() + u' ' + e.Bairro + u' ' + e.Cidade
                      + u' ' + e.Estado();
    }
    return linhas;
}

} // namespace quira::collection::layouts

// Banco Real.

#include "src/collection/banks/bancos.h"
#include "src/collection/banks/bank_rules.h"

namespace quira::collection {

namespace banco_275 {

using namespace banks;

// Supplies bank 275's rules: a digit from a shared helper, a free field built from account and
// nosso número, and the boleto texts. TcbBanco275 binds the functions into the plugin.
constexpr char kCodigo[] = "275";

QString GetNomeBanco()
{
    return QStringLiteral("Banco Real S.A.");
}

QString CalcularDigitoNossoNumero(const TcbTitulo &t)
{
    return DigitoNossoNumeroAgenciaConta(t);
}

QString GetCampoLivreCodigoBarra(const TcbTitulo &t)
{
    const auto &c = conta(t);
    // Fills 4 + 7 + 1 + 13 = 25 positions, leaving no room for the carteira or the nosso número's
    // digit.
    return F(c.CodigoAgencia, 4) + F(c.NumeroConta, 7) + F(c.DigitoConta, 1) + F(t.NossoNumero, 13);
}

void FormatarBoleto(const TcbTitulo &t, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                    QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco)
{
    const auto &c = conta(t);
    AAgenciaCodigoCedente = F(c.CodigoAgencia, 4) + "/" + F(c.NumeroConta, 7) + "-" + c.DigitoConta;
    // Printed with 15 positions, against 13 in the bar code.
    ANossoNumero = F(t.NossoNumero, 15) + "-" + t.CalcularDigitoNossoNumero();
    ACarteira = F(t.Carteira, 1);
    // The caller owns this string, so clearing it keeps an earlier value from being printed.
    AEspecieDocumento.clear();
    AUsoBanco = UsoBancoAparado(t);
}

} // namespace banco_275

TcbBancoPlugin TcbBanco275()
{
    using namespace banco_275;
    return PluginDe<kCodigo, GetNomeBanco>(CalcularDigitoNossoNumero, GetCampoLivreCodigoBarra, FormatarBoleto,
                                           ArquivosBanco::Indisponiveis);
}

} // namespace quira::collection

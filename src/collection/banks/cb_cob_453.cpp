// Banco Rural; weighted modulo 10 over the contract.

#include "src/collection/banks/bancos.h"
#include "src/collection/banks/bank_rules.h"

namespace quira::collection {

namespace banco_453 {

using namespace banks;

// Derives bank 453's nosso número digit from the contract data and places both in the free field
// and the boleto texts. Agency, contract type, contract number and contract digit enter the sum
// ahead of nosso número, so changing the contract on the account changes the digit of its titles.
constexpr char kCodigo[] = "453";

QString GetNomeBanco()
{
    return QStringLiteral("BANCO RURAL");
}

QString CalcularDigitoNossoNumero(const TcbTitulo &t)
{
    const auto &c = conta(t);
    const int r = Modulo10Pesos(F(c.CodigoAgencia, 4) + F(c.TipoContrato, 2) + F(c.NumeroContrato, 7)
                                + F(c.DigitoContrato, 1) + F(t.NossoNumero, 7)).toInt();
    // Turns the remainder into its complement to 10: 3 gives 7. A remainder of 0 is kept as 0,
    // since 10 - 0 would be two characters and would widen the free field.
    return QString::number(r == 0 ? 0 : 10 - r);
}

QString GetCampoLivreCodigoBarra(const TcbTitulo &t)
{
    const auto &c = conta(t);
    // The agency takes three positions here but four in the digit's input. The total is 1 + 3 + 2
    // + 7 + 1 + 7 + 1 + 3 = 25.
    return QStringLiteral("0") + F(c.CodigoAgencia, 3) + F(c.TipoContrato, 2) + F(c.NumeroContrato, 7)
         + F(c.DigitoContrato, 1) + F(t.NossoNumero, 7) + t.CalcularDigitoNossoNumero() + QStringLiteral("000");
}

void FormatarBoleto(const TcbTitulo &t, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                    QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco)
{
    const auto &c = conta(t);
    AAgenciaCodigoCedente = F(c.CodigoAgencia, 4) + " " + F(c.TipoConta, 2) + "." + F(c.NumeroConta, 7) + "-"
                          + c.DigitoConta;
    ANossoNumero = F(t.NossoNumero, 7) + "-" + t.CalcularDigitoNossoNumero();
    ACarteira = QStringLiteral("CV");
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = F(c.UsoBanco, 10);
}

} // namespace banco_453

TcbBancoPlugin TcbBanco453()
{
    using namespace banco_453;
    return PluginDe<kCodigo, GetNomeBanco>(CalcularDigitoNossoNumero, GetCampoLivreCodigoBarra, FormatarBoleto,
                                           ArquivosBanco::Indisponiveis);
}

} // namespace quira::collection

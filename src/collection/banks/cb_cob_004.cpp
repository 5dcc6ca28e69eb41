// Banco do Nordeste.

#include "src/collection/banks/bancos.h"
#include "src/collection/banks/bank_rules.h"

namespace quira::collection {

namespace banco_004 {

using namespace banks;

// Supplies bank 004's rules: a modulo 11 digit over a seven-position nosso número, the bar code's
// free field and the boleto texts. The same seven positions feed the digit, the bar code and the
// printed number, so a change of width has to reach all of them. TcbBanco004 binds the functions
// into the plugin.
constexpr char kCodigo[] = "004";

QString GetNomeBanco()
{
    return QStringLiteral("BANCO DO NORDESTE");
}

QString CalcularDigitoNossoNumero(const TcbTitulo &t)
{
    return Modulo11(F(t.NossoNumero, 7), 9);
}

QString GetCampoLivreCodigoBarra(const TcbTitulo &t)
{
    const auto &c = conta(t);
    // The widths are 4 + 7 + 1 + 7 + 1 + 2 + 3 = 25, counting one position for the check digit;
    // the closing zeros fill what the data leaves over.
    return F(c.CodigoAgencia, 4) + F(c.NumeroConta, 7) + F(c.DigitoConta, 1) + F(t.NossoNumero, 7)
         + CalcularDigitoNossoNumero(t) + F(t.Carteira, 2) + QStringLiteral("000");
}

void FormatarBoleto(const TcbTitulo &t, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                    QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco)
{
    const auto &c = conta(t);
    AAgenciaCodigoCedente = F(c.CodigoAgencia, 4) + "-" + c.DigitoAgencia + "/" + F(t.Cedente->CodigoCedente, 7)
                          + "-" + t.Cedente->DigitoCodigoCedente;
    // The digit is requested from the title here, whereas the bar code calls this file's function
    // directly.
    ANossoNumero = F(t.NossoNumero, 7) + "-" + t.CalcularDigitoNossoNumero();
    ACarteira = F(t.Carteira, 2);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = UsoBancoAparado(t);
}

} // namespace banco_004

TcbBancoPlugin TcbBanco004()
{
    using namespace banco_004;
    return PluginDe<kCodigo, GetNomeBanco>(CalcularDigitoNossoNumero, GetCampoLivreCodigoBarra, FormatarBoleto,
                                           ArquivosBanco::Indisponiveis);
}

} // namespace quira::collection

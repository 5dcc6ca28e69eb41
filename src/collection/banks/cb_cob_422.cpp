// Safra.

#include "src/collection/banks/bancos.h"
#include "src/collection/banks/bank_rules.h"

namespace quira::collection {

namespace banco_422 {

using namespace banks;

// Prepares bank 422's free field and boleto texts from the title, its account and its assignor.
// Nosso número is used at eight positions throughout, so the digit from Modulo11Safra matches the
// number in the barcode and on the paper.
constexpr char kCodigo[] = "422";

QString GetNomeBanco()
{
    return QStringLiteral("Banco Safra");
}

QString CalcularDigitoNossoNumero(const TcbTitulo &t)
{
    return Modulo11Safra(F(t.NossoNumero, 8));
}

QString GetCampoLivreCodigoBarra(const TcbTitulo &t)
{
    const auto &c = conta(t);
    // Framed by the constants 7 and 2, the parts take 1 + 5 + 8 + 1 + 8 + 1 + 1 = 25 positions,
    // given a one-character nosso número digit.
    return QStringLiteral("7") + F(c.CodigoAgencia, 5) + F(c.NumeroConta, 8) + F(t.Cedente->DigitoCodigoCedente, 1)
         + F(t.NossoNumero, 8) + t.CalcularDigitoNossoNumero() + QStringLiteral("2");
}

void FormatarBoleto(const TcbTitulo &t, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                    QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco)
{
    const auto &c = conta(t);
    // The box shows the assignor code, whereas the barcode carries the account number at the same
    // width of eight.
    AAgenciaCodigoCedente = F(c.CodigoAgencia, 5) + "/" + F(t.Cedente->CodigoCedente, 8) + "-"
                          + F(t.Cedente->DigitoCodigoCedente, 1);
    ANossoNumero = F(t.NossoNumero, 8) + "-" + t.CalcularDigitoNossoNumero();
    ACarteira = F(t.Carteira, 2);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = UsoBancoAparado(t);
}

} // namespace banco_422

TcbBancoPlugin TcbBanco422()
{
    using namespace banco_422;
    return PluginDe<kCodigo, GetNomeBanco>(CalcularDigitoNossoNumero, GetCampoLivreCodigoBarra, FormatarBoleto,
                                           ArquivosBanco::Indisponiveis);
}

} // namespace quira::collection

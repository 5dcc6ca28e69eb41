// BankBoston.

#include "src/collection/banks/bancos.h"
#include "src/collection/banks/bank_rules.h"

namespace quira::collection {

namespace banco_479 {

using namespace banks;

// Forms bank 479's free field and boleto texts from the assignor code and nosso número; the
// account adds only the printed agency and the own-use text. Both outputs call this bank's digit
// function directly instead of going through the title.
constexpr char kCodigo[] = "479";

QString GetNomeBanco()
{
    return QStringLiteral("Bank Boston");
}

QString CalcularDigitoNossoNumero(const TcbTitulo &t)
{
    // The digit covers eight positions, while the free field and the box show nosso número at 14.
    return Modulo11(F(t.NossoNumero, 8), 9);
}

QString GetCampoLivreCodigoBarra(const TcbTitulo &t)
{
    // 9 + 14 + 1 + 1 makes the 25 positions of the free field.
    return F(t.Cedente->CodigoCedente, 9) + F(t.NossoNumero, 14) + CalcularDigitoNossoNumero(t) + QStringLiteral("8");
}

void FormatarBoleto(const TcbTitulo &t, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                    QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco)
{
    const auto &c = conta(t);
    AAgenciaCodigoCedente = c.CodigoAgencia + "/" + t.Cedente->CodigoCedente;
    ANossoNumero = FB(t.NossoNumero, 14) + "-" + CalcularDigitoNossoNumero(t);
    ACarteira = FLB(t.Carteira, 3);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = UsoBancoAparado(t);
}

} // namespace banco_479

TcbBancoPlugin TcbBanco479()
{
    using namespace banco_479;
    return PluginDe<kCodigo, GetNomeBanco>(CalcularDigitoNossoNumero, GetCampoLivreCodigoBarra, FormatarBoleto,
                                           ArquivosBanco::Indisponiveis);
}

} // namespace quira::collection

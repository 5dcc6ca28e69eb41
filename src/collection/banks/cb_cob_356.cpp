// Banco Real ABN AMRO; the "digitão" over nosso número, agency and account.

#include "src/collection/banks/bancos.h"
#include "src/collection/banks/bank_rules.h"

namespace quira::collection {

namespace banco_356 {

using namespace banks;

// Supplies bank 356's name, nosso número digit, barcode free field and boleto texts, bundled into
// one plug-in by PluginDe. Everything is worked out from the title and its account on each call,
// with no state kept between calls. The free field and the agency box both carry a Modulo10 digit
// over nosso número, agency and account.
constexpr char kCodigo[] = "356";

QString GetNomeBanco()
{
    return QStringLiteral("Banco Real ABN AMRO");
}

QString CalcularDigitoNossoNumero(const TcbTitulo &t)
{
    return DigitoNossoNumeroAgenciaConta(t);
}

QString GetCampoLivreCodigoBarra(const TcbTitulo &t)
{
    const auto &c = conta(t);
    const QString agencia = F(c.CodigoAgencia, 4);
    const QString numeroConta = F(c.NumeroConta, 7);
    const QString nosso = F(t.NossoNumero, 13);
    // The widths add up to the 25 positions of a free field: 4 + 7 + 1 + 13. Modulo10 takes nosso
    // número first although the field ends with it, so the two orders must stay different.
    return agencia + numeroConta + Modulo10(nosso + agencia + numeroConta) + nosso;
}

void FormatarBoleto(const TcbTitulo &t, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                    QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco)
{
    const auto &c = conta(t);
    const QString agencia = F(c.CodigoAgencia, 4);
    const QString numeroConta = F(c.NumeroConta, 7);
    // The box's digit is taken over nosso número at 7 positions, the width printed below, not the
    // 13 of the barcode.
    AAgenciaCodigoCedente = agencia + "/" + numeroConta + "-" + Modulo10(F(t.NossoNumero, 7) + agencia + numeroConta);
    ANossoNumero = F(t.NossoNumero, 7);
    ACarteira = F(t.Carteira, 2);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = UsoBancoAparado(t);
}

} // namespace banco_356

TcbBancoPlugin TcbBanco356()
{
    using namespace banco_356;
    return PluginDe<kCodigo, GetNomeBanco>(CalcularDigitoNossoNumero, GetCampoLivreCodigoBarra, FormatarBoleto,
                                           ArquivosBanco::Indisponiveis);
}

} // namespace quira::collection

// Sudameris.

#include "src/collection/banks/bancos.h"
#include "src/collection/banks/bank_rules.h"

namespace quira::collection {

namespace banco_347 {

using namespace banks;

// Supplies bank 347's rules, built around a modulo 10 digit that ties nosso número, agency and
// beneficiary together. That digit appears in both the bar code and the printed account text, so
// one function serves both. TcbBanco347 binds the functions into the plugin.
constexpr char kCodigo[] = "347";

QString GetNomeBanco()
{
    return QStringLiteral("SUDAMERIS");
}

QString CalcularDigitoNossoNumero(const TcbTitulo &t)
{
    // This digit goes to the plugin alone; neither the free field nor the boleto texts here use
    // it.
    return Modulo11(F(t.Carteira, 2) + F(t.NossoNumero, 6), 9);
}

QString digitoAgenciaCedente(const TcbTitulo &t)
{
    // Covers 13 + 4 + 7 = 24 positions with the number first, although the bar code places the
    // number last.
    return Modulo10(F(t.NossoNumero, 13) + F(conta(t).CodigoAgencia, 4) + F(t.Cedente->CodigoCedente, 7));
}

QString GetCampoLivreCodigoBarra(const TcbTitulo &t)
{
    return F(conta(t).CodigoAgencia, 4) + F(t.Cedente->CodigoCedente, 7) + digitoAgenciaCedente(t)
         + F(t.NossoNumero, 13);
}

QString especie(TEspecieDocumento kind)
{
    switch (kind) {
    case TEspecieDocumento::edDuplicataMercantil:
    // Titles issued by indication share the code of their plain kind, here and for services below.
    case TEspecieDocumento::edDuplicataMercantialIndicacao: return QStringLiteral("01");
    case TEspecieDocumento::edDuplicataServico:
    case TEspecieDocumento::edDuplicataServicoIndicacao: return QStringLiteral("08");
    case TEspecieDocumento::edNotaSeguro: return QStringLiteral("03");
    case TEspecieDocumento::edRecibo: return QStringLiteral("05");
    default: return QString();
    }
}

void FormatarBoleto(const TcbTitulo &t, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                    QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco)
{
    // The closing digit depends on the nosso número, so this text can differ between titles of one
    // account.
    AAgenciaCodigoCedente = F(conta(t).CodigoAgencia, 4) + "." + F(t.Cedente->CodigoCedente, 7) + "."
                          + digitoAgenciaCedente(t);
    ANossoNumero = F(t.NossoNumero, 13);
    ACarteira = FLB(t.Carteira, 2);
    AEspecieDocumento = especie(t.EspecieDocumento);
    AUsoBanco = UsoBancoAparado(t);
}

} // namespace banco_347

TcbBancoPlugin TcbBanco347()
{
    using namespace banco_347;
    return PluginDe<kCodigo, GetNomeBanco>(CalcularDigitoNossoNumero, GetCampoLivreCodigoBarra, FormatarBoleto,
                                           ArquivosBanco::RetornoDizRemessa);
}

} // namespace quira::collection

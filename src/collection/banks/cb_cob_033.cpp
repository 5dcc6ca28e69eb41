// Santander; nosso números of more than seven positions take twelve.

#include "src/collection/banks/bancos.h"
#include "src/collection/banks/bank_rules.h"

namespace quira::collection {

namespace banco_033 {

using namespace banks;

// Supplies bank 033's rules for a nosso número of either seven or twelve positions. One length
// test drives the digit, the bar code and the printed number, which keeps the three on the same
// form. TcbBanco033 binds the functions into the plugin.
constexpr char kCodigo[] = "033";

QString GetNomeBanco()
{
    return QStringLiteral("Santander");
}

bool nossoNumeroLongo(const TcbTitulo &t)
{
    // The stored length decides, not the value, so leading zeros count: 0001234 is short and
    // 00001234 is long.
    return t.NossoNumero.size() > 7;
}

QString CalcularDigitoNossoNumero(const TcbTitulo &t)
{
    return Modulo11(nossoNumeroLongo(t) ? F(t.NossoNumero, 12) : F(t.NossoNumero, 7), 9);
}

QString GetCampoLivreCodigoBarra(const TcbTitulo &t)
{
    // The bar code has a fixed slot of twelve, so the short form gets five zeros in front; the
    // whole field is 1 + 7 + 12 + 1 + 1 + 3 = 25.
    const QString nosso = nossoNumeroLongo(t) ? F(t.NossoNumero, 12) : QStringLiteral("00000") + F(t.NossoNumero, 7);
    return QStringLiteral("9") + F(t.Cedente->CodigoCedente, 7) + nosso + CalcularDigitoNossoNumero(t)
         + QStringLiteral("0") + F(t.Carteira, 3);
}

void FormatarBoleto(const TcbTitulo &t, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                    QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco)
{
    const auto &c = conta(t);
    const QString &cedente = t.Cedente->CodigoCedente;
    // The printed beneficiary code widens to nine positions when more than seven are stored; the
    // bar code asks for seven in both cases.
    AAgenciaCodigoCedente = F(c.CodigoAgencia, 4) + "/" + (cedente.size() > 7 ? F(cedente, 9) : F(cedente, 7));
    ANossoNumero = (nossoNumeroLongo(t) ? F(t.NossoNumero, 12) : F(t.NossoNumero, 7)) + "-"
                 + t.CalcularDigitoNossoNumero();
    ACarteira = F(t.Carteira, 3);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = UsoBancoAparado(t);
}

} // namespace banco_033

TcbBancoPlugin TcbBanco033()
{
    using namespace banco_033;
    return PluginDe<kCodigo, GetNomeBanco>(CalcularDigitoNossoNumero, GetCampoLivreCodigoBarra, FormatarBoleto,
                                           ArquivosBanco::Indisponiveis);
}

} // namespace quira::collection

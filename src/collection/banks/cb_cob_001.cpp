// Banco do Brasil; agreements of seven positions carry a 17-digit nosso número.

#include "src/collection/banks/bancos.h"
#include "src/collection/banks/bank_rules.h"

namespace quira::collection {

namespace banco_001 {

using namespace banks;

// Supplies bank 001's rules: the nosso número and its check digit, the bar code's free field and
// the texts printed on the boleto. The length of the agreement code selects one of two layouts,
// and digit, bar code and printed number all depend on that same test, so they have to change
// together. TcbBanco001 hands the functions to PluginDe; a title needs its Cedente set before they
// run.
constexpr char kCodigo[] = "001";

QString GetNomeBanco()
{
    return QStringLiteral("Banco do Brasil SA");
}

bool convenio7(const TcbTitulo &t)
{
    // Counts characters as stored: 1234567 selects the long layout, but 123456-7 has eight and
    // selects the short one.
    return t.Cedente->CodigoConvenio.size() == 7;
}

QString nossoNumero(const TcbTitulo &t)
{
    return convenio7(t) ? F(t.NossoNumero, 17) : F(t.NossoNumero, 11);
}

QString CalcularDigitoNossoNumero(const TcbTitulo &t)
{
    return Modulo11(nossoNumero(t), 9);
}

QString GetCampoLivreCodigoBarra(const TcbTitulo &t)
{
    // Both layouts must fill the 25 positions of the free field: 6 + 17 + 2 here, 11 + 4 + 8 + 2
    // below.
    if (convenio7(t))
        return QStringLiteral("000000") + F(t.NossoNumero, 17) + F(t.Carteira, 2);
    return F(t.NossoNumero, 11) + F(conta(t).CodigoAgencia, 4) + F(t.Cedente->CodigoCedente, 8) + F(t.Carteira, 2);
}

void FormatarBoleto(const TcbTitulo &t, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                    QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco)
{
    const auto &c = conta(t);
    AAgenciaCodigoCedente = F(c.CodigoAgencia, 4) + "-" + c.DigitoAgencia + "/" + F(t.Cedente->CodigoCedente, 8)
                          + "-" + t.Cedente->DigitoCodigoCedente;
    ANossoNumero = nossoNumero(t);
    // Any setting other than 1 leaves the printed number without its digit.
    if (c.ImprimirDigitoBoleto == 1)
        ANossoNumero += "-" + t.CalcularDigitoNossoNumero();
    ACarteira = F(t.Carteira, 2);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = UsoBancoAparado(t);
}

} // namespace banco_001

TcbBancoPlugin TcbBanco001()
{
    using namespace banco_001;
    return PluginDe<kCodigo, GetNomeBanco>(CalcularDigitoNossoNumero, GetCampoLivreCodigoBarra, FormatarBoleto,
                                           ArquivosBanco::Indisponiveis);
}

} // namespace quira::collection

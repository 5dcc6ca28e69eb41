// Unibanco; the due date goes into the free field.

#include "src/collection/banks/bancos.h"
#include "src/collection/banks/bank_rules.h"

namespace quira::collection {

namespace banco_409 {

using namespace banks;

// Works out bank 409's free field and boleto texts around two chained Modulo11 digits. The first
// covers nosso número and is asked for through the title; the second covers a "1", nosso número
// and that first digit. Both outputs therefore compute the first digit once and pass it on to the
// second.
constexpr char kCodigo[] = "409";

QString GetNomeBanco()
{
    return QStringLiteral("UNIBANCO");
}

QString CalcularDigitoNossoNumero(const TcbTitulo &t)
{
    return Modulo11(F(t.NossoNumero, 10), 9);
}

// The second digit, over "1" + nosso número + its digit.
QString segundoDigito(const TcbTitulo &t, const QString &digito)
{
    // The order is fixed: the first digit is part of this input, so it has to be known beforehand.
    // With a one-character digit the input is 1 + 10 + 1 = 12 characters long.
    return Modulo11(QStringLiteral("1") + F(t.NossoNumero, 10) + digito, 9);
}

QString GetCampoLivreCodigoBarra(const TcbTitulo &t)
{
    const auto &c = conta(t);
    const QString digito = t.CalcularDigitoNossoNumero();
    // A title without a due date is on day 0 ("991230"), so the field keeps its width.
    const QString vencimento = DataOuDiaZero(t.DataVencimento).toString(QStringLiteral("yyMMdd"));
    // With one-character digits the widths are 2 + 6 + 4 + 1 + 10 + 1 + 1 = 25, so the date must
    // stay at six characters.
    return QStringLiteral("04") + vencimento + F(c.CodigoAgencia, 4) + F(c.DigitoAgencia, 1) + F(t.NossoNumero, 10)
         + digito + segundoDigito(t, digito);
}

void FormatarBoleto(const TcbTitulo &t, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                    QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco)
{
    const auto &c = conta(t);
    const QString digito = t.CalcularDigitoNossoNumero();
    AAgenciaCodigoCedente = FB(c.CodigoAgencia, 4) + "-" + F(c.DigitoAgencia, 1) + "/" + F(t.Cedente->CodigoCedente, 6)
                          + "-" + F(t.Cedente->DigitoCodigoCedente, 1);
    // The printed "1/" is the same leading 1 that segundoDigito puts before nosso número; changing
    // one without the other would make the printed digits disagree with the number shown.
    ANossoNumero = QStringLiteral("1/") + F(t.NossoNumero, 10) + digito + "/" + segundoDigito(t, digito);
    ACarteira = FLB(t.Carteira, 3);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = UsoBancoAparado(t);
}

} // namespace banco_409

TcbBancoPlugin TcbBanco409()
{
    using namespace banco_409;
    return PluginDe<kCodigo, GetNomeBanco>(CalcularDigitoNossoNumero, GetCampoLivreCodigoBarra, FormatarBoleto,
                                           ArquivosBanco::Indisponiveis);
}

} // namespace quira::collection

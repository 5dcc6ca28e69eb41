// HSBC, registered and unregistered collection.

#include "src/collection/banks/bancos.h"
#include "src/collection/banks/bank_rules.h"

namespace quira::collection {

namespace banco_399 {

using namespace banks;

// Builds bank 399's digit, free field and boleto texts along two paths, chosen by whether the
// title's collection is registered. The registered path works on a ten-position nosso número,
// agency and account; the other works on the assignor code, a shortened nosso número and the
// Julian date. Correspondent 637 changes how the account and its digit share their positions.
constexpr char kCodigo[] = "399";

QString GetNomeBanco()
{
    return QStringLiteral("HSBC");
}

bool registrada(const TcbTitulo &t)
{
    // Any non-zero value takes the registered path in the digit and the free field.
    return t.CobrancaRegistrada != 0;
}

QString CalcularDigitoNossoNumero(const TcbTitulo &t)
{
    if (registrada(t))
        return Modulo11(F(t.NossoNumero, 10), 7);
    return Modulo11(t.NossoNumero, 9);
}

// Account and digit; with the correspondent 637 a one-character digit leaves room for a
// six-position account.
QString contaComDigito(const TcbTitulo &t, bool digitoFormatado)
{
    const auto &c = conta(t);
    if (c.BancoCorrespondente == QLatin1String("637")) {
        // 6 + 1 fills the same seven positions as 5 + 2, so the fields after the account do not
        // shift.
        if (c.DigitoConta.size() == 1)
            return F(c.NumeroConta, 6) + c.DigitoConta;
        return F(c.NumeroConta, 5) + c.DigitoConta;
    }
    return F(c.NumeroConta, 5) + (digitoFormatado ? F(c.DigitoConta, 2) : c.DigitoConta);
}

QString GetCampoLivreCodigoBarra(const TcbTitulo &t)
{
    if (registrada(t)) {
        const QString nosso = F(t.NossoNumero, 10);
        // 10 + 1 + 4 + 7 + 3 gives 25 positions, provided contaComDigito yields seven.
        return nosso + Modulo11(nosso, 7) + F(conta(t).CodigoAgencia, 4) + contaComDigito(t, true)
             + QStringLiteral("001");
    }
    const QString &nosso = t.NossoNumero;
    // The last three characters of nosso número are dropped before fitting: "1234567890123" goes
    // in as "1234567890". The clamp to 0 matters because left() with a negative count returns the
    // whole string. Widths are 7 + 13 + 4 + 1 = 25.
    return F(t.Cedente->CodigoCedente, 7) + F(nosso.left(std::max<qsizetype>(0, nosso.size() - 3)), 13)
         + F(t.DataJuliana, 4) + QStringLiteral("2");
}

void FormatarBoleto(const TcbTitulo &t, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                    QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco)
{
    (void)ACarteira;
    AEspecieDocumento.clear();
    // For a value other than 1, the agency, nosso número and own-use texts stay as the caller
    // passed them; the species has already been cleared.
    if (t.CobrancaRegistrada != 1)
        return;
    const auto &c = conta(t);
    if (c.BancoCorrespondente == QLatin1String("637") && c.DigitoConta.size() == 1)
        AAgenciaCodigoCedente = F(c.CodigoAgencia, 4) + "/" + F(c.NumeroConta, 6) + "-" + c.DigitoConta;
    else
        AAgenciaCodigoCedente = F(c.CodigoAgencia, 4) + "/" + F(c.NumeroConta, 5) + "-" + F(c.DigitoConta, 2);
    ANossoNumero = F(t.NossoNumero, 10) + "-" + t.CalcularDigitoNossoNumero();
    AUsoBanco = UsoBancoAparado(t);
}

} // namespace banco_399

TcbBancoPlugin TcbBanco399()
{
    using namespace banco_399;
    return PluginDe<kCodigo, GetNomeBanco>(CalcularDigitoNossoNumero, GetCampoLivreCodigoBarra, FormatarBoleto,
                                           ArquivosBanco::Indisponiveis);
}

} // namespace quira::collection

// Sicredi; an assignor code of zeros gives way to the account.

#include "src/collection/banks/bancos.h"
#include "src/collection/banks/bank_rules.h"

namespace quira::collection {

namespace banco_748 {

using namespace banks;

// Computes bank 748's digits, free field and boleto texts from agency, agency post, assignor and
// nosso número. The nosso número digit is built first, goes into the free field, and is then
// covered by a second Modulo11 that closes the field.
constexpr char kCodigo[] = "748";

QString GetNomeBanco()
{
    return QStringLiteral("SICREDI");
}

QString cedenteOuConta(const TcbTitulo &t)
{
    const QString cedente = F(t.Cedente->CodigoCedente, 5);
    // The test is made on the five-position form, so those five digits decide. The digit and the
    // free field both use this function and must keep doing so, or they would describe different
    // assignors.
    return cedente == QLatin1String("00000") ? F(conta(t).NumeroConta, 5) : cedente;
}

QString CalcularDigitoNossoNumero(const TcbTitulo &t)
{
    const auto &c = conta(t);
    return Modulo11(F(c.CodigoAgencia, 4) + F(c.PostoAgencia, 2) + cedenteOuConta(t) + F(t.NossoNumero, 8), 9);
}

QString GetCampoLivreCodigoBarra(const TcbTitulo &t)
{
    const auto &c = conta(t);
    // The digit is appended before fitting to nine, which keeps it in the last place. The parts
    // take 1 + 1 + 9 + 4 + 2 + 5 + 2 = 24 positions.
    const QString campo = QString(t.CobrancaRegistrada == 1 ? u'1' : u'3') + F(t.Carteira, 1)
                        + F(t.NossoNumero + t.CalcularDigitoNossoNumero(), 9) + F(c.CodigoAgencia, 4)
                        + F(c.PostoAgencia, 2) + cedenteOuConta(t) + QStringLiteral("10");
    // The closing digit covers the 24 positions before it and is the 25th.
    return campo + Modulo11(campo, 9);
}

void FormatarBoleto(const TcbTitulo &t, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                    QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco)
{
    const auto &c = conta(t);
    AAgenciaCodigoCedente = F(c.CodigoAgencia, 4) + "." + c.PostoAgencia + "." + F(t.Cedente->CodigoCedente, 5);
    // Splits nosso número after its second character: "07200003" prints as "07/200003-" and the
    // digit.
    ANossoNumero = F(t.NossoNumero.left(2), 2) + "/" + F(t.NossoNumero.mid(2, 6), 6) + "-"
                 + t.CalcularDigitoNossoNumero();
    ACarteira = F(t.Carteira, 3);
    AEspecieDocumento = QStringLiteral("DM");
    UsoBanco7SeNaoVazio(t, AUsoBanco);
}

} // namespace banco_748

TcbBancoPlugin TcbBanco748()
{
    using namespace banco_748;
    return PluginDe<kCodigo, GetNomeBanco>(CalcularDigitoNossoNumero, GetCampoLivreCodigoBarra, FormatarBoleto,
                                           ArquivosBanco::Nenhum);
}

} // namespace quira::collection

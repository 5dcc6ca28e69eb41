// ASA Sociedade de Crédito Direto.

#include "src/collection/banks/bancos.h"
#include "src/collection/banks/bank_rules.h"

namespace quira::collection {

namespace {

using namespace banks;

// Connects bank 594 to the shared agency, portfolio and nosso número rules, adding its own boleto
// texts. The remittance and return operations are answered by helpers that report them as
// unavailable.
constexpr char kCodigo[] = "594";

QString GetNomeBanco()
{
    return QStringLiteral("ASA SCD.");
}

QString CalcularDigitoNossoNumero(const TcbTitulo &t)
{
    return DigitoAgenciaCarteiraNossoNumero(t);
}

QString GetCampoLivreCodigoBarra(const TcbTitulo &t)
{
    return CampoLivreAgenciaCarteiraConvenio(t);
}

void FormatarBoleto(const TcbTitulo &t, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                    QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco)
{
    AAgenciaCodigoCedente = F(conta(t).CodigoAgencia, 4) + "/" + FW(t.Cedente.CodigoCedente) + "-"
                          + t.Cedente.DigitoCodigoCedente;
    // left(11) keeps the first eleven characters, so "123456789012" prints as "12345678901" and
    // loses its end, not its start.
    ANossoNumero = F(t.NossoNumero.left(11), 11) + "-" + t.CalcularDigitoNossoNumero();
    ACarteira = F(t.Carteira, 3);
    AEspecieDocumento = QStringLiteral("DM");
    // AUsoBanco is passed in because a blank own-use text must leave the caller's value untouched.
    UsoBanco7SeNaoVazio(t, AUsoBanco);
}

bool GerarRemessa(TcbCobranca &, QStringList &)
{
    // No return follows, so this helper must not come back: running off the end of a bool function
    // is undefined behaviour.
    RemessaIndisponivel(kCodigo, GetNomeBanco());
}

bool LerRetorno(TcbCobranca &, const QStringList &)
{
    RetornoIndisponivel(kCodigo, GetNomeBanco());
}

} // namespace

TcbBancoPlugin TcbBanco594()
{
    return Plugin(kCodigo, GetNomeBanco, CalcularDigitoNossoNumero, GetCampoLivreCodigoBarra, FormatarBoleto,
                  GerarRemessa, LerRetorno);
}

} // namespace quira::collection

// Banco Industrial do Brasil.

#include "src/collection/banks/bancos.h"
#include "src/collection/banks/bank_rules.h"

namespace quira::collection {

namespace {

using namespace banks;

// Serves bank 604 with the shared agency, portfolio and nosso número rules for the digit and free
// field, and lays out its own boleto texts. File operations are passed to helpers that report them
// as unavailable.
constexpr char kCodigo[] = "604";

QString GetNomeBanco()
{
    return QStringLiteral("BANCO INDUSTRIAL DO BRASIL");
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
    const auto &c = conta(t);
    AAgenciaCodigoCedente = F(c.CodigoAgencia, 4) + F(c.DigitoAgencia, 1) + "/" + F(t.Cedente.CodigoCedente, 8)
                          + F(t.Cedente.DigitoCodigoCedente, 1);
    // Agency with digit, portfolio and nosso número are printed together at fixed widths, for
    // example "00019/121/0000012345-" followed by the digit.
    ANossoNumero = F(c.CodigoAgencia, 4) + F(c.DigitoAgencia, 1) + "/" + F(t.Carteira, 3) + "/" + F(t.NossoNumero, 10)
                 + "-" + t.CalcularDigitoNossoNumero();
    ACarteira = F(t.Carteira, 3);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = UsoBancoAparado(t);
}

bool GerarRemessa(TcbCobranca &, QStringList &)
{
    // The function has no return statement and so depends on this helper not coming back to it.
    RemessaIndisponivel(kCodigo, GetNomeBanco());
}

bool LerRetorno(TcbCobranca &, const QStringList &)
{
    // Passes a third argument, unlike the remittance call above; the same rule about not returning
    // applies.
    RetornoIndisponivel(kCodigo, GetNomeBanco(), true);
}

} // namespace

TcbBancoPlugin TcbBanco604()
{
    return Plugin(kCodigo, GetNomeBanco, CalcularDigitoNossoNumero, GetCampoLivreCodigoBarra, FormatarBoleto,
                  GerarRemessa, LerRetorno);
}

} // namespace quira::collection

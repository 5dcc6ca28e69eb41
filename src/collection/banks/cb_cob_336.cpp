// C6 Bank; the print kind closes the free field.

#include "src/collection/banks/bancos.h"
#include "src/collection/banks/bank_rules.h"

namespace quira::collection {

namespace {

using namespace banks;

// Supplies bank 336's rules: a check digit, a free field that depends on how the boleto is
// printed, and the boleto texts. TcbBanco336 passes them to Plugin, with file handlers that defer
// to SemRemessa and SemRetorno.
constexpr char kCodigo[] = "336";

QString GetNomeBanco()
{
    return QStringLiteral("C6 BANK");
}

QString CalcularDigitoNossoNumero(const TcbTitulo &t)
{
    // The digit covers a three-position carteira, whereas the free field has room for two: 12 + 10
    // + 2 + 1 = 25.
    return RegraP(F(t.Carteira, 3) + F(t.NossoNumero, 10));
}

QString GetCampoLivreCodigoBarra(const TcbTitulo &t)
{
    // Print kind 0 ends the field with 3 and any other value with 4, so changing the kind changes
    // the bar code.
    return F(t.Cedente.CodigoCedente, 12) + F(t.NossoNumero, 10) + F(t.Carteira, 2)
         + (t.TipoImpressaoBoleto == 0 ? QStringLiteral("3") : QStringLiteral("4"));
}

void FormatarBoleto(const TcbTitulo &t, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                    QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco)
{
    const auto &c = conta(t);
    AAgenciaCodigoCedente = F(c.CodigoAgencia, 4) + "-" + c.DigitoAgencia + "/" + FW(t.Cedente.CodigoCedente)
                          + "-" + t.Cedente.DigitoCodigoCedente;
    // Carteira, number and digit run together with no separators, unlike the account text above.
    ANossoNumero = F(t.Carteira, 3) + F(t.NossoNumero, 10) + t.CalcularDigitoNossoNumero();
    ACarteira = F(t.Carteira, 3);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = c.UsoBanco;
}

bool GerarRemessa(TcbCobranca &c, QStringList &r) { return SemRemessa(c, r); }
bool LerRetorno(TcbCobranca &c, const QStringList &r) { return SemRetorno(c, r); }

} // namespace

TcbBancoPlugin TcbBanco336()
{
    return Plugin(kCodigo, GetNomeBanco, CalcularDigitoNossoNumero, GetCampoLivreCodigoBarra, FormatarBoleto,
                  GerarRemessa, LerRetorno);
}

} // namespace quira::collection

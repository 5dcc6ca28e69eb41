// Banco Finaxis.

#include "src/collection/banks/bancos.h"
#include "src/collection/banks/bank_rules.h"

namespace quira::collection {

namespace {

using namespace banks;

// Supplies bank 094's rules: a check digit over carteira and nosso número, the bar code's free
// field and the boleto texts. TcbBanco094 passes them to Plugin along with two file handlers that
// defer to the shared SemRemessa and SemRetorno.
constexpr char kCodigo[] = "094";

QString GetNomeBanco()
{
    return QStringLiteral("Banco FINAXIS");
}

QString CalcularDigitoNossoNumero(const TcbTitulo &t)
{
    // The carteira goes first and takes part in the digit, so the same number under another
    // carteira is a different input: 2 + 10 positions.
    return RegraP(F(t.Carteira, 2) + F(t.NossoNumero, 10));
}

QString GetCampoLivreCodigoBarra(const TcbTitulo &t)
{
    // The widths are 12 + 10 + 2 plus the constant 3, which makes 25.
    return F(t.Cedente.CodigoCedente, 12) + F(t.NossoNumero, 10) + F(t.Carteira, 2) + QStringLiteral("3");
}

void FormatarBoleto(const TcbTitulo &t, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                    QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco)
{
    const auto &c = conta(t);
    AAgenciaCodigoCedente = F(c.CodigoAgencia, 4) + "-" + c.DigitoAgencia + "/" + FW(t.Cedente.CodigoCedente)
                          + "-" + t.Cedente.DigitoCodigoCedente;
    // left(10) keeps the leading ten characters before F sets the width.
    ANossoNumero = F(t.NossoNumero.left(10), 10) + "-" + t.CalcularDigitoNossoNumero();
    ACarteira = F(t.Carteira, 2);
    AEspecieDocumento = QStringLiteral("DM");
    UsoBanco7SeNaoVazio(t, AUsoBanco);
}

bool GerarRemessa(TcbCobranca &c, QStringList &r) { return SemRemessa(c, r); }
bool LerRetorno(TcbCobranca &c, const QStringList &r) { return SemRetorno(c, r); }

} // namespace

TcbBancoPlugin TcbBanco094()
{
    return Plugin(kCodigo, GetNomeBanco, CalcularDigitoNossoNumero, GetCampoLivreCodigoBarra, FormatarBoleto,
                  GerarRemessa, LerRetorno);
}

} // namespace quira::collection

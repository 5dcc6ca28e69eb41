// Banco BMP (Money Plus).

#include "src/collection/banks/bancos.h"
#include "src/collection/banks/bank_rules.h"

namespace quira::collection {

namespace {

using namespace banks;

// Supplies bank 274's rules: its own check digit and boleto texts, with the free field taken from
// a shared helper. TcbBanco274 passes them to Plugin, and the two file handlers defer to
// SemRemessa and SemRetorno.
constexpr char kCodigo[] = "274";

QString GetNomeBanco()
{
    return QStringLiteral("Banco BMP");
}

QString CalcularDigitoNossoNumero(const TcbTitulo &t)
{
    // The digit covers 13 positions, two of carteira and eleven of number, in that order.
    return RegraP(F(t.Carteira, 2) + F(t.NossoNumero, 11));
}

QString GetCampoLivreCodigoBarra(const TcbTitulo &t)
{
    return CampoLivreAgenciaCarteiraConta(t);
}

void FormatarBoleto(const TcbTitulo &t, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                    QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco)
{
    const auto &c = conta(t);
    AAgenciaCodigoCedente = F(c.CodigoAgencia, 4) + "-" + c.DigitoAgencia + "/" + FW(t.Cedente.CodigoCedente)
                          + "-" + t.Cedente.DigitoCodigoCedente;
    // Prints the same two groups the digit was computed over, so a reader can check it from the
    // paper; changing a width here means changing it in the digit as well.
    ANossoNumero = F(t.Carteira, 2) + "/" + F(t.NossoNumero, 11) + "-" + t.CalcularDigitoNossoNumero();
    ACarteira = F(t.Carteira, 2);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = c.UsoBanco;
}

bool GerarRemessa(TcbCobranca &c, QStringList &r) { return SemRemessa(c, r); }
bool LerRetorno(TcbCobranca &c, const QStringList &r) { return SemRetorno(c, r); }

} // namespace

TcbBancoPlugin TcbBanco274()
{
    return Plugin(kCodigo, GetNomeBanco, CalcularDigitoNossoNumero, GetCampoLivreCodigoBarra, FormatarBoleto,
                  GerarRemessa, LerRetorno);
}

} // namespace quira::collection

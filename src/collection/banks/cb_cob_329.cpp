// QI Sociedade de Crédito Direto.

#include "src/collection/banks/bancos.h"
#include "src/collection/banks/bank_rules.h"

namespace quira::collection {

namespace {

using namespace banks;

// Supplies bank 329's rules: its own check digit and boleto texts, plus a free field from a shared
// helper. TcbBanco329 passes them to Plugin, with file handlers that defer to SemRemessa and
// SemRetorno.
constexpr char kCodigo[] = "329";

QString GetNomeBanco()
{
    return QStringLiteral("QI SCD");
}

QString CalcularDigitoNossoNumero(const TcbTitulo &t)
{
    // The digit takes the carteira at two positions, while the boleto prints it at three; widening
    // this one would change the digits.
    return RegraP(F(t.Carteira, 2) + F(t.NossoNumero, 11));
}

QString GetCampoLivreCodigoBarra(const TcbTitulo &t)
{
    return CampoLivreAgenciaCarteiraConta(t);
}

void FormatarBoleto(const TcbTitulo &t, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                    QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco)
{
    AAgenciaCodigoCedente = F(conta(t).CodigoAgencia, 4) + "/" + FW(t.Cedente.CodigoCedente) + "-"
                          + t.Cedente.DigitoCodigoCedente;
    // An overlong number keeps its first eleven characters on paper.
    ANossoNumero = F(t.NossoNumero.left(11), 11) + "-" + t.CalcularDigitoNossoNumero();
    ACarteira = F(t.Carteira, 3);
    AEspecieDocumento = QStringLiteral("DM");
    // Receives the output string itself and fills it by reference, unlike the assignments above.
    UsoBanco7SeNaoVazio(t, AUsoBanco);
}

bool GerarRemessa(TcbCobranca &c, QStringList &r) { return SemRemessa(c, r); }
bool LerRetorno(TcbCobranca &c, const QStringList &r) { return SemRetorno(c, r); }

} // namespace

TcbBancoPlugin TcbBanco329()
{
    return Plugin(kCodigo, GetNomeBanco, CalcularDigitoNossoNumero, GetCampoLivreCodigoBarra, FormatarBoleto,
                  GerarRemessa, LerRetorno);
}

} // namespace quira::collection

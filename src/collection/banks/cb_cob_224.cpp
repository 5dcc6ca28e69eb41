// Banco Fibra.

#include "src/collection/banks/bancos.h"
#include "src/collection/banks/bank_rules.h"

namespace quira::collection {

namespace {

using namespace banks;

// Supplies bank 224's rules, leaving the check digit and the free field to shared helpers and
// formatting just the boleto texts itself. A change to those helpers therefore reaches this bank
// too. TcbBanco224 passes the functions to Plugin, with file handlers that defer to SemRemessa and
// SemRetorno.
constexpr char kCodigo[] = "224";

QString GetNomeBanco()
{
    return QStringLiteral("BANCO FIBRA");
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
    AAgenciaCodigoCedente = F(c.CodigoAgencia, 4) + "/" + F(t.Cedente.CodigoCedente, 9) + t.Cedente.DigitoCodigoCedente;
    // Agency and carteira are printed as part of the number: agency 0001, carteira 112 and number
    // 0000012345 read 0001/112/0000012345 and then the digit.
    ANossoNumero = F(c.CodigoAgencia, 4) + "/" + F(t.Carteira, 3) + "/" + F(t.NossoNumero, 10) + "-"
                 + CalcularDigitoNossoNumero(t);
    ACarteira = F(t.Carteira, 3);
    AEspecieDocumento = QStringLiteral("DM");
    // Takes the account's text as stored, without passing it through UsoBancoAparado.
    AUsoBanco = c.UsoBanco;
}

bool GerarRemessa(TcbCobranca &c, QStringList &r) { return SemRemessa(c, r); }
bool LerRetorno(TcbCobranca &c, const QStringList &r) { return SemRetorno(c, r); }

} // namespace

TcbBancoPlugin TcbBanco224()
{
    return Plugin(kCodigo, GetNomeBanco, CalcularDigitoNossoNumero, GetCampoLivreCodigoBarra, FormatarBoleto,
                  GerarRemessa, LerRetorno);
}

} // namespace quira::collection

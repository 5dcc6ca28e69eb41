// Bradesco, also on behalf of the correspondents 320, 422, 229 and 707.

#include "src/collection/banks/bancos.h"
#include "src/collection/banks/bank_rules.h"

namespace quira::collection {

namespace banco_237 {

using namespace banks;

// Supplies bank 237's rules, with the digit and the free field left to shared Bradesco helpers.
// What varies here is the printed boleto, whose number, carteira and bank-use text depend on the
// account's correspondent bank and numbering rule. TcbBanco237 binds the functions into the
// plugin.
constexpr char kCodigo[] = "237";

QString GetNomeBanco()
{
    return QStringLiteral("BRADESCO S.A.");
}

QString CalcularDigitoNossoNumero(const TcbTitulo &t)
{
    return DigitoBradesco(t);
}

QString GetCampoLivreCodigoBarra(const TcbTitulo &t)
{
    return CampoLivreBradesco(t);
}

void FormatarBoleto(const TcbTitulo &t, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                    QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco)
{
    const auto &c = conta(t);
    // Computed once ahead of the branches, since each of them ends the number with it.
    const QString digito = t.CalcularDigitoNossoNumero();
    AAgenciaCodigoCedente = F(c.CodigoAgencia, 4) + "-" + c.DigitoAgencia + "/" + FW(t.Cedente->CodigoCedente)
                          + "-" + t.Cedente->DigitoCodigoCedente;
    AEspecieDocumento = QStringLiteral("DM");
    // Needs both conditions: an account with no correspondent but another numbering rule falls to
    // the next branch.
    if (c.BancoCorrespondente.isEmpty() && c.NossoNumeroRegraPadrao == 1) {
        ANossoNumero = F(t.Carteira, 3) + "/" + F(t.NossoNumero.left(4), 4) + "/" + F(t.NossoNumero, 7) + "-" + digito;
        ACarteira = F(t.Carteira, 3);
        UsoBanco7SeNaoVazio(t, AUsoBanco);
    } else if (c.BancoCorrespondente != QLatin1String("422")) {
        ANossoNumero = F(t.Carteira, 2) + "/" + F(t.NossoNumero, 11) + "-" + digito;
        ACarteira = F(t.Carteira, 2);
        AUsoBanco = c.UsoBanco;
    } else {
        // For 422 the number carries two digits: the Safra one straight after year and number,
        // then the Bradesco one after the hyphen.
        ANossoNumero = F(t.Carteira, 2) + "/" + AnoDoTitulo(t) + F(t.NossoNumero, 8) + Modulo11Safra(t.NossoNumero)
                     + "-" + digito;
        ACarteira = F(t.Carteira, 2);
        const QString uso = UsoBancoAparado(t);
        // CIP130 is a fallback; a text set on the account wins.
        AUsoBanco = uso.isEmpty() ? QStringLiteral("CIP130") : uso;
    }
}

} // namespace banco_237

TcbBancoPlugin TcbBanco237()
{
    using namespace banco_237;
    return PluginDe<kCodigo, GetNomeBanco>(CalcularDigitoNossoNumero, GetCampoLivreCodigoBarra, FormatarBoleto,
                                           ArquivosBanco::Nenhum);
}

} // namespace quira::collection

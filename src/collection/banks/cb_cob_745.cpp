// Citibank.

#include "src/collection/banks/bancos.h"
#include "src/collection/banks/bank_rules.h"

namespace quira::collection {

namespace banco_745 {

using namespace banks;

// Produces bank 745's free field and boleto texts, with the agreement code standing for the
// assignor in both. The digit comes from Modulo11Base9 over an eleven-position nosso número.
constexpr char kCodigo[] = "745";

QString GetNomeBanco()
{
    return QStringLiteral("CITIBANK");
}

QString CalcularDigitoNossoNumero(const TcbTitulo &t)
{
    return Modulo11Base9(F(t.NossoNumero, 11));
}

QString GetCampoLivreCodigoBarra(const TcbTitulo &t)
{
    // 1 + 3 + 9 + 11 + 1 fills the 25 positions when the digit is one character.
    return QStringLiteral("3") + F(t.Carteira, 3) + F(t.Cedente->CodigoConvenio, 9) + F(t.NossoNumero, 11)
         + t.CalcularDigitoNossoNumero();
}

void FormatarBoleto(const TcbTitulo &t, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                    QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco)
{
    (void)ACarteira;
    AAgenciaCodigoCedente = F(conta(t).CodigoAgencia, 4) + "/" + F(t.Cedente->CodigoConvenio, 9);
    ANossoNumero = F(t.NossoNumero, 10) + "-" + t.CalcularDigitoNossoNumero();
    // Just these two kinds set a text; for another kind AEspecieDocumento keeps what the caller
    // passed, as ACarteira does in every case.
    if (t.EspecieDocumento == TEspecieDocumento::edDuplicataMercantil)
        AEspecieDocumento = QStringLiteral("DM");
    else if (t.EspecieDocumento == TEspecieDocumento::edDuplicataMercantialIndicacao)
        AEspecieDocumento = QStringLiteral("DMI");
    AUsoBanco = UsoBancoAparado(t);
}

} // namespace banco_745

TcbBancoPlugin TcbBanco745()
{
    using namespace banco_745;
    return PluginDe<kCodigo, GetNomeBanco>(CalcularDigitoNossoNumero, GetCampoLivreCodigoBarra, FormatarBoleto,
                                           ArquivosBanco::Indisponiveis);
}

} // namespace quira::collection

// Indusval (Voiter); its remittance and return are the CNAB 400 collection files (files/).

#include "src/collection/banks/bancos.h"
#include "src/collection/banks/bank_rules.h"
#include "src/collection/files/cnab400_itau.h"

namespace quira::collection {

namespace banco_653 {

using namespace banks;

// Provides bank 653's digit, free field and boleto texts, and plugs in real remittance and return
// functions from the files namespace. The title side and the file side meet only in the plug-in
// built at the end.
constexpr char kCodigo[] = "653";

QString GetNomeBanco()
{
    return QStringLiteral("Banco Indusval S. A. - Voiter");
}

QString CalcularDigitoNossoNumero(const TcbTitulo &t)
{
    return Modulo10(F(t.NossoNumero, 8));
}

QString GetCampoLivreCodigoBarra(const TcbTitulo &t)
{
    // The assignor's company code at the bank identifies it here, not the assignor code printed on
    // the boleto. Widths: 5 + 8 + 8 + 4 = 25.
    return QStringLiteral("30000") + F(t.NossoNumero, 8) + F(t.Cedente->CodigoEmpresaBanco, 8) + QStringLiteral("0000");
}

void FormatarBoleto(const TcbTitulo &t, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                    QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco)
{
    AAgenciaCodigoCedente = F(conta(t).CodigoAgencia, 4) + "/" + F(t.Cedente->CodigoCedente, 9) + "-"
                          + t.Cedente->DigitoCodigoCedente;
    // Nosso número is printed without its Modulo10 digit, and the free field leaves that digit out
    // too.
    ANossoNumero = F(t.NossoNumero, 8);
    ACarteira = F(t.Carteira, 3);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = UsoBancoAparado(t);
}

} // namespace banco_653

TcbBancoPlugin TcbBanco653()
{
    using namespace banco_653;
    return PluginDe<kCodigo, GetNomeBanco>(CalcularDigitoNossoNumero, GetCampoLivreCodigoBarra, FormatarBoleto,
                                           files::GerarRemessa653, files::LerRetorno653);
}

} // namespace quira::collection

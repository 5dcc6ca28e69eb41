// Itaú; its remittance and return are the CNAB 400 collection files (files/).

#include "src/collection/banks/bancos.h"
#include "src/collection/banks/bank_rules.h"
#include "src/collection/files/cnab400_itau.h"

namespace quira::collection {

namespace banco_341 {

using namespace banks;

constexpr char kCodigo[] = "341";

QString GetNomeBanco()
{
    return QStringLiteral("Banco Itaú S.A.");
}

QString CalcularDigitoNossoNumero(const TcbTitulo &t)
{
    const auto &c = conta(t);
    return Modulo10(F(c.CodigoAgencia, 4) + F(c.NumeroConta, 5) + F(t.Carteira, 3) + F(t.NossoNumero, 8));
}

QString GetCampoLivreCodigoBarra(const TcbTitulo &t)
{
    const auto &c = conta(t);
    const QString agenciaConta = F(c.CodigoAgencia, 4) + F(c.NumeroConta, 5);
    return F(t.Carteira, 3) + F(t.NossoNumero, 8) + t.CalcularDigitoNossoNumero() + agenciaConta
         + Modulo10(agenciaConta) + QStringLiteral("000");
}

void FormatarBoleto(const TcbTitulo &t, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                    QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco)
{
    const auto &c = conta(t);
    AAgenciaCodigoCedente = F(c.CodigoAgencia, 4) + "/" + F(t.Cedente->CodigoCedente, 5) + "-"
                          + t.Cedente->DigitoCodigoCedente;
    ANossoNumero = F(t.Carteira, 3) + "/" + F(t.NossoNumero, 8) + "-" + t.CalcularDigitoNossoNumero();
    ACarteira = F(t.Carteira, 3);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = UsoBancoAparado(t);
}

} // namespace banco_341

TcbBancoPlugin TcbBanco341()
{
    using namespace banco_341;
    return PluginDe<kCodigo, GetNomeBanco>(CalcularDigitoNossoNumero, GetCampoLivreCodigoBarra, FormatarBoleto,
                                           files::GerarRemessa341, files::LerRetorno341);
}

} // namespace quira::collection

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

// Itaú's check digit of agency and account is modulus 10 over both (its DAC): the bar
// code computes it, so a stored digit that differs would print one account on the boleto,
// pay into the computed one and register the title under a third in the remittance.
void ConferirDigitoConta(const TcbTitulo &t)
{
    const auto &c = conta(t);
    const struct {
        const QString &digito;
        const char *onde;
        QString conta;  // what the digit closes, after the agency
    } guardados[] = {{c.DigitoConta, "da conta", F(c.NumeroConta, 5)},
                     {t.Cedente->DigitoCodigoCedente, "do código do beneficiário", F(t.Cedente->CodigoCedente, 5)}};
    for (const auto &g : guardados) {
        const QString dac = Modulo10(F(c.CodigoAgencia, 4) + g.conta);
        if (!g.digito.trimmed().isEmpty() && g.digito.trimmed() != dac)
            throw Exception(QStringLiteral("O dígito %1 %2 %3/%4 não confere com a regra do Itaú (módulo 10 da agência "
                                           "e da conta): o dígito é %5. Corrija o cadastro da conta de cobrança.")
                                .arg(g.digito.trimmed(), QString::fromUtf8(g.onde), F(c.CodigoAgencia, 4), g.conta,
                                     dac));
    }
}

void FormatarBoleto(const TcbTitulo &t, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                    QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco)
{
    ConferirDigitoConta(t);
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

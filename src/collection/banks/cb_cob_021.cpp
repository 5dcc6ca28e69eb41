// Banestes; the free field is the ASBACE key with its two digits.

#include "src/collection/banks/bancos.h"
#include "src/collection/banks/bank_rules.h"

namespace quira::collection {

namespace banco_021 {

using namespace banks;

// Supplies bank 021's rules, where both the nosso número and the bar code key carry two chained
// check digits. In each pair the second digit is computed over the data plus the first, so the
// order cannot be swapped. The free field is a 23-position key followed by its pair, and
// TcbBanco021 binds everything into the plugin.
constexpr char kCodigo[] = "021";

QString GetNomeBanco()
{
    return QStringLiteral("BANESTES");
}

QString CalcularDigitoNossoNumero(const TcbTitulo &t)
{
    const QString nosso = F(t.NossoNumero, 8);
    const QString d1 = Modulo11(nosso, 9);
    // The first digit is part of the input here, making nine positions instead of eight.
    return d1 + Modulo11(nosso + d1, 10);
}

int PrimeiroDigitoASBACE(const QString &chave)
{
    int sum = 0;
    int weight = 2;
    for (qsizetype i = chave.size() - 1; i >= 0; --i) {
        // Weights alternate 2, 1, 2 from the rightmost position, so the result depends on where
        // the key ends.
        const int product = ValorDigito(chave, i) * weight;
        // Subtracting 9 equals adding the two digits of the product: 8 * 2 = 16 gives 7.
        sum += product > 9 ? product - 9 : product;
        weight = weight == 2 ? 1 : 2;
    }
    const int r = sum % 10;
    // A sum of 37 gives 3; a sum of 40 must give 0, as 10 would take two positions.
    return r == 0 ? 0 : 10 - r;
}

// -1 asks for a new first digit: a remainder of 1 has no second digit.
int SegundoDigitoASBACE(const QString &chave, int d1)
{
    const int r = SomaModulo11(chave + QString::number(d1), 7) % 11;
    if (r == 0)
        return 0;
    if (r == 1)
        return -1;
    // The remainder is 2 to 10 here, so the digit stays within 9 to 1; a remainder of 4 gives 7.
    return 11 - r;
}

QString DigitosASBACE(const QString &chave)
{
    int d1 = PrimeiroDigitoASBACE(chave);
    int d2 = SegundoDigitoASBACE(chave, d1);
    if (d2 < 0) {
        // Wraps 9 to 0 to keep one position; the second digit must then be recomputed, as it
        // covers the first.
        d1 = (d1 + 1) % 10;
        d2 = SegundoDigitoASBACE(chave, d1);
    }
    return QString::number(d1) + QString::number(d2);
}

QString GetCampoLivreCodigoBarra(const TcbTitulo &t)
{
    const auto &c = conta(t);
    // The account and its digit are joined before the cut, so an excess beyond eleven characters
    // is lost from the right, digit first.
    const QString chave = F(t.NossoNumero, 8) + F(QString(c.NumeroConta + c.DigitoConta).left(11), 11)
                        + QStringLiteral("4021");
    return chave + DigitosASBACE(chave);
}

void FormatarBoleto(const TcbTitulo &t, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                    QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco)
{
    AAgenciaCodigoCedente = F(conta(t).CodigoAgencia, 4) + "/" + F(t.Cedente->CodigoCedente, 11) + "-"
                          + t.Cedente->DigitoCodigoCedente;
    ANossoNumero = F(t.NossoNumero, 8) + "-" + t.CalcularDigitoNossoNumero();
    ACarteira = F(t.Carteira, 2);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = UsoBancoAparado(t);
}

} // namespace banco_021

TcbBancoPlugin TcbBanco021()
{
    using namespace banco_021;
    return PluginDe<kCodigo, GetNomeBanco>(CalcularDigitoNossoNumero, GetCampoLivreCodigoBarra, FormatarBoleto,
                                           ArquivosBanco::Indisponiveis);
}

} // namespace quira::collection

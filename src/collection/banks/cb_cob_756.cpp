// Sicoob.

#include "src/collection/banks/bancos.h"
#include "src/collection/banks/bank_rules.h"

namespace quira::collection {

namespace banco_756 {

using namespace banks;

// Calculates bank 756's weighted digit and uses it in the free field and, when the account asks
// for it, on the boleto. The assignor code appears in two forms: nine positions plus its digit for
// the sum, and six positions for the barcode and the box.
constexpr char kCodigo[] = "756";

QString GetNomeBanco()
{
    return QStringLiteral("SICOOB");
}

// Agency(4), client code(10) and nosso número(7), weighted 3, 1, 9, 7 from the left.
QString CalcularDigitoSicoob(const QString &agencia, const QString &cliente, const QString &nossoNumero)
{
    // Weights are dealt out from the left, so a part with another width would shift the weights of
    // all that follows.
    const QString digitos = F(agencia, 4) + F(cliente, 10) + F(nossoNumero, 7);
    static const int weights[4] = {3, 1, 9, 7};
    int sum = 0;
    for (qsizetype i = 0; i < digitos.size(); ++i)
        sum += ValorDigito(digitos, i) * weights[i % 4];
    const int r = sum % 11;
    // Agency 0001, client 0000000019 and nosso número 0000059 give 7 + 3 + 9 + 35 + 27 = 81; 81 %
    // 11 = 4, so the digit is 7. Remainders 0 and 1 would give 11 and 10, two characters, and
    // become 0 instead.
    return QString::number(r <= 1 ? 0 : 11 - r);
}

QString CalcularDigitoNossoNumero(const TcbTitulo &t)
{
    return CalcularDigitoSicoob(conta(t).CodigoAgencia,
                                F(t.Cedente->CodigoCedente, 9) + F(t.Cedente->DigitoCodigoCedente, 1),
                                F(t.NossoNumero, 7));
}

QString cedenteSemZeros(const TcbTitulo &t)
{
    // Code "000012345" is stripped to "12345" and refitted as "012345".
    return F(RemoverZerosEsquerda(t.Cedente->CodigoCedente), 6);
}

QString GetCampoLivreCodigoBarra(const TcbTitulo &t)
{
    // The portfolio appears twice, at one and at two positions. Total: 1 + 4 + 2 + 6 + 1 + 7 + 1 +
    // 3 = 25.
    return F(t.Carteira, 1) + F(conta(t).CodigoAgencia, 4) + F(t.Carteira, 2) + cedenteSemZeros(t)
         + F(t.Cedente->DigitoCodigoCedente, 1) + F(t.NossoNumero, 7) + F(t.CalcularDigitoNossoNumero(), 1)
         + FL(t.Parcela, 3);
}

void FormatarBoleto(const TcbTitulo &t, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                    QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco)
{
    AAgenciaCodigoCedente = F(conta(t).CodigoAgencia, 4) + "/" + cedenteSemZeros(t) + t.Cedente->DigitoCodigoCedente;
    ANossoNumero = F(t.NossoNumero, 7);
    // The digit is printed only for the value 1; the barcode carries it regardless.
    if (conta(t).ImprimirDigitoBoleto == 1)
        ANossoNumero += "-" + t.CalcularDigitoNossoNumero();
    ACarteira = F(t.Carteira, 1);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = UsoBancoAparado(t);
}

} // namespace banco_756

TcbBancoPlugin TcbBanco756()
{
    using namespace banco_756;
    return PluginDe<kCodigo, GetNomeBanco>(CalcularDigitoNossoNumero, GetCampoLivreCodigoBarra, FormatarBoleto,
                                           ArquivosBanco::Nenhum);
}

} // namespace quira::collection

/*
 * Builds the check digits, free fields and file answers that several bank plug-ins share. Each
 * rule sets fields of the title and its account side by side at fixed widths, then passes the row
 * to a modulo 10 or 11 routine or returns it as the free field. The widths fix each field's
 * position, so changing one shifts all that follows.
 */
#include "src/collection/banks/bank_rules.h"

#include "src/collection/exception.h"

namespace quira::collection::banks {

QString FW(const QString &codigoCedente)
{
    // Seven is the least width; a nine-character code keeps its nine.
    return F(codigoCedente, std::max<int>(7, int(codigoCedente.size())));
}

QString RegraP(const QString &digitos)
{
    // 11 - r would take two digits for remainders 0 and 1, hence their own answers; remainder 4
    // gives "7".
    const int r = SomaModulo11(digitos, 7) % 11;
    if (r == 0)
        return QStringLiteral("0");
    if (r == 1)
        return QStringLiteral("P");
    return QString::number(11 - r);
}

QString DigitoAgenciaCarteiraNossoNumero(const TcbTitulo &t)
{
    return Modulo10(F(conta(t).CodigoAgencia, 4) + F(t.Carteira, 3) + F(t.NossoNumero, 10));
}

QString CampoLivreAgenciaCarteiraConvenio(const TcbTitulo &t)
{
    const QString agencia = F(conta(t).CodigoAgencia, 4);
    const QString carteira = F(t.Carteira, 3);
    const QString nosso = F(t.NossoNumero, 10);
    // The agreement is in the field but not in the digit's input. The widths make 4 + 3 + 7 + 10 +
    // 1 = 25 positions.
    return agencia + carteira + F(t.Cedente->CodigoConvenio, 7) + nosso + Modulo10(agencia + carteira + nosso);
}

QString CampoLivreAgenciaCarteiraConta(const TcbTitulo &t)
{
    // 4 + 2 + 11 + 7 + 1 = 25 positions.
    return F(conta(t).CodigoAgencia, 4) + F(t.Carteira, 2) + F(t.NossoNumero, 11)
         + F(conta(t).NumeroConta, 7) + QStringLiteral("0");
}

QString UsoBancoAparado(const TcbTitulo &t)
{
    return conta(t).UsoBanco.trimmed();
}

void UsoBanco7SeNaoVazio(const TcbTitulo &t, QString &AUsoBanco)
{
    // A blank box leaves the caller's text as it was.
    if (!conta(t).UsoBanco.trimmed().isEmpty())
        AUsoBanco = F(conta(t).UsoBanco, 7);
}

QString AnoDoTitulo(const TcbTitulo &t)
{
    // The list order is the priority, and the first valid date decides; 2009 gives "09", its zero
    // kept.
    for (const QDate &d : {t.DataDocumento, t.DataProcessamento, t.DataVencimento})
        if (d.isValid())
            return QStringLiteral("%1").arg(d.year() % 100, 2, 10, QChar(u'0'));
    throw Exception(QStringLiteral("O título %1 do banco %2 com correspondente 422 precisa da data "
                                   "do documento para o ano do nosso número")
                        .arg(t.NossoNumero, t.ChaveBanco()));
}

QString DigitoBradesco(const TcbTitulo &t)
{
    const QString &correspondente = conta(t).BancoCorrespondente;
    const QString carteira = F(t.Carteira, 2);
    // This row is 2 + 2 + 9 = 13 positions, as long as the default one of 2 + 11.
    if (correspondente == QLatin1String("320"))
        return RegraP(carteira + F(conta(t).CodigoAgenciaCorrespondente, 2) + F(t.NossoNumero, 9));
    if (correspondente == QLatin1String("422")) {
        const QString nosso = F(t.NossoNumero, 8);
        // The inner check digit is part of the row that RegraP weighs. A title without a valid
        // date throws here, while the other correspondents need none.
        return RegraP(carteira + AnoDoTitulo(t) + nosso + Modulo11Safra(nosso));
    }
    return RegraP(carteira + F(t.NossoNumero, 11));
}

QString CampoLivreBradesco(const TcbTitulo &t)
{
    const QString &correspondente = conta(t).BancoCorrespondente;
    const QString inicio = F(conta(t).CodigoAgencia, 4) + F(t.Carteira, 2);
    // These two correspondents take the assignor code where the others have the account number.
    if (correspondente == QLatin1String("229") || correspondente == QLatin1String("707"))
        return inicio + F(t.NossoNumero, 11) + F(t.Cedente->CodigoCedente, 7) + QStringLiteral("0");
    if (correspondente == QLatin1String("422")) {
        const QString nosso = F(t.NossoNumero, 8);
        // Year, eight digits and their check digit stand where the other layouts put eleven
        // digits; they must be built as in DigitoBradesco, or digit and field would disagree.
        return inicio + AnoDoTitulo(t) + nosso + Modulo11Safra(nosso) + F(conta(t).NumeroConta, 7)
             + QStringLiteral("0");
    }
    return inicio + F(t.NossoNumero, 11) + F(conta(t).NumeroConta, 7) + QStringLiteral("0");
}

QString DigitoNossoNumeroAgenciaConta(const TcbTitulo &t)
{
    return Modulo10(F(t.NossoNumero, 15) + F(conta(t).CodigoAgencia, 4) + F(conta(t).NumeroConta, 7));
}

// Answers false without throwing and leaves the list untouched, unlike RemessaIndisponivel.
bool SemRemessa(TcbCobranca &, QStringList &)
{
    return false;
}

bool SemRetorno(TcbCobranca &, const rtl::TextLines &)
{
    return false;
}

// Never returns, which is why the bool template wrappers that call it need no return statement.
void RemessaIndisponivel(const char *codigo, const QString &nome)
{
    throw Exception(QStringLiteral("Geração de arquivo remessa não está disponível para o banco %1 - %2")
                        .arg(QLatin1String(codigo), nome));
}

void RetornoIndisponivel(const char *codigo, const QString &nome, bool dizRemessa)
{
    const QString text = dizRemessa
        ? QStringLiteral("Processamento de arquivo remessa não está disponível para o banco %1 - %2")
        : QStringLiteral("Processamento de arquivo retorno não está disponível para o banco %1 - %2");
    throw Exception(text.arg(QLatin1String(codigo), nome));
}

TcbBancoPlugin Plugin(const char *codigo, GetNomeBancoFn nome, CalcularDigitoNossoNumeroFn digito,
                      GetCampoLivreCodigoBarraFn campoLivre, FormatarBoletoFn formatar,
                      GerarRemessaFn remessa, LerRetornoFn retorno)
{
    // Pointers are stored unchecked; a null one makes the matching dispatcher throw or, for
    // FormatarBoleto, do nothing.
    TcbBancoPlugin p;
    p.Codigo = QLatin1String(codigo);
    p.GetNomeBanco = nome;
    p.CalcularDigitoNossoNumero = digito;
    p.GetCampoLivreCodigoBarra = campoLivre;
    p.FormatarBoleto = formatar;
    p.GerarRemessa = remessa;
    p.LerRetorno = retorno;
    return p;
}

} // namespace quira::collection::banks

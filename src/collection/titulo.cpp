/*
 * Copies a title and computes its 44-digit bar code. Bank-specific work, the free field and the
 * nosso número's check digit, goes through the Despachar functions, while the layout common to all
 * banks is put together here. CodigoBarra gathers the bank key, due-date factor, amount and free
 * field, checks the pieces, then works out the general check digit and inserts it. It also writes
 * ChaveASBACE on the title, so computing the code changes the object.
 */
#include "src/collection/titulo.h"

#include "src/collection/banco_registry.h"
#include "src/collection/check_digits.h"
#include "src/collection/exception.h"
#include "src/collection/field_format.h"
#include "src/collection/valor_centavos.h"

#include <QLocale>

#include <utility>

namespace quira::collection {

// A title built here is also the baseline of titulo_compacto.cpp, which leaves out what equals it:
// changing this default changes how bytes already written without a payment place are read.
TcbTitulo::TcbTitulo(TComponent *AOwner)
    : TComponent(AOwner),
      LocalPagamento(QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"))
{
}

// Copies member by member, so a property added to the class must be added here too, or copies lose
// it.
void TcbTitulo::Assign(const TcbTitulo &source)
{
    if (&source == this)
        return;
    OcorrenciaOriginal = source.OcorrenciaOriginal;
    TipoOcorrencia = source.TipoOcorrencia;
    MotivoRejeicaoComando = source.MotivoRejeicaoComando;
    // The assignor's identification at the bank stays the receiver's: the assignor is
    // shared when that is the same, else copied into the receiver's own.
    if (std::as_const(Cedente)->IdentificacaoEmpresa == source.Cedente->IdentificacaoEmpresa)
        Cedente = source.Cedente;
    else
        Cedente->Assign(*source.Cedente);
    // The payer is held by value and copied through its own Assign; the guarantor below is a
    // shared handle, so plain assignment is enough.
    Sacado.Assign(source.Sacado);
    SacadoAvalista = source.SacadoAvalista;
    LocalPagamento = source.LocalPagamento;
    SeuNumero = source.SeuNumero;
    NossoNumero = source.NossoNumero;
    NumeroDocumento = source.NumeroDocumento;
    Carteira = source.Carteira;
    AceiteDocumento = source.AceiteDocumento;
    ImprimeComprovanteEntrega = source.ImprimeComprovanteEntrega;
    ImprimeFichaRegistro = source.ImprimeFichaRegistro;
    EspecieDocumento = source.EspecieDocumento;
    DataProcessamento = source.DataProcessamento;
    DataDocumento = source.DataDocumento;
    DataVencimento = source.DataVencimento;
    DataOcorrencia = source.DataOcorrencia;
    DataCredito = source.DataCredito;
    DataAbatimento = source.DataAbatimento;
    DataDesconto = source.DataDesconto;
    DataMoraJuros = source.DataMoraJuros;
    DataProtesto = source.DataProtesto;
    DataBaixa = source.DataBaixa;
    ValorDocumento = source.ValorDocumento;
    ValorDespesaCobranca = source.ValorDespesaCobranca;
    ValorAbatimento = source.ValorAbatimento;
    ValorDesconto = source.ValorDesconto;
    ValorMoraJuros = source.ValorMoraJuros;
    ValorIOF = source.ValorIOF;
    ValorOutrasDespesas = source.ValorOutrasDespesas;
    ValorOutrosCreditos = source.ValorOutrosCreditos;
    ValorPago = source.ValorPago;
    ValorCredito = source.ValorCredito;
    Instrucoes = source.Instrucoes;
    EmissaoBoleto = source.EmissaoBoleto;
    DescontoAbatimento = source.DescontoAbatimento;
    ValorCobrado = source.ValorCobrado;
    Parcela = source.Parcela;
    TipoIdentificadorBoleto = source.TipoIdentificadorBoleto;
    CobrancaRegistrada = source.CobrancaRegistrada;
    GeraObsevacaoPadraoVariaveis = source.GeraObsevacaoPadraoVariaveis;
    // Read by the plug-ins (399, 336) and printed by the boleto (the ASBACE key, the Pix
    // QR code): a copy in a list must give the same bar code and the same boleto.
    DataJuliana = source.DataJuliana;
    ChaveASBACE = source.ChaveASBACE;
    TipoImpressaoBoleto = source.TipoImpressaoBoleto;
    EmissaoQrCode = source.EmissaoQrCode;
    QRCodePix = source.QRCodePix;
}

QString TcbTitulo::ChaveBanco() const
{
    return quira::collection::ChaveBanco(Cedente->ContaBancaria->Banco.Codigo());
}

QString TcbTitulo::CalcularDigitoNossoNumero() const
{
    return DespacharCalcularDigitoNossoNumero(*this);
}

namespace {

// Positions 6-9: a title without a due date carries "0000", the code FEBRABAN gives
// to boletos payable at sight.
QString campoFator(const QDate &vencimento)
{
    // An invalid date is accepted and coded, whereas a valid one before the factor's base date is
    // an error.
    if (!vencimento.isValid())
        return QStringLiteral("0000");
    const int fator = FatorVencimento(vencimento);
    if (fator < 0)
        throw Exception(QStringLiteral("A data de vencimento %1 é anterior a 07/10/1997 e não "
                                       "pode ir para o código de barras")
                            .arg(vencimento.toString(QStringLiteral("dd/MM/yyyy"))));
    return Formatar(QString::number(fator), 4, false, u'0');
}

// Positions 10-19: the amount in whole cents, exactly ten digits.
QString campoValor(const rtl::Currency &valor)
{
    // The largest number of cents ten digits can hold, that is 99,999,999.99. An amount of 1234.56
    // becomes 123456 cents and is written 0000123456.
    constexpr int64_t kMaxCents = 9'999'999'999;
    const int64_t cents = ValorEmCentavos(valor);
    if (cents < 0 || cents > kMaxCents)
        throw Exception(QStringLiteral("O valor do documento (%1) não cabe nas 10 posições do "
                                       "código de barras")
                            .arg(valor.toString(2)));
    return QStringLiteral("%1").arg(cents, 10, 10, QChar(u'0'));
}

} // namespace

// Every piece is obtained before anything on the title is changed here, so an exception from this
// method's checks leaves the earlier ChaveASBACE in place.
TcbCobCodBar TcbTitulo::CodigoBarra()
{
    const QString chave = ChaveBanco();
    const QString fator = campoFator(DataVencimento);
    const QString valor = campoValor(ValorDocumento);
    const QString campoLivre = DespacharGetCampoLivreCodigoBarra(*this);
    // A free field of another length would shift or truncate the code, so the plug-in's result is
    // checked before it is joined.
    if (campoLivre.size() != 25)
        throw Exception(QStringLiteral("O campo livre do código de barras do banco %1 tem %2 "
                                       "posições em vez de 25 (%3)")
                            .arg(chave)
                            .arg(campoLivre.size())
                            .arg(campoLivre));

    QString semDigito;
    // 43 digits without the check digit: 3 of bank, 1 of currency, 4 of factor, 10 of amount and
    // 25 of free field.
    semDigito.reserve(43);
    semDigito += chave;
    // FEBRABAN's currency code for the real.
    semDigito += u'9';
    semDigito += fator;
    semDigito += valor;
    semDigito += campoLivre;

    // The check digit is computed over the 43 others, before it has a place among them. A result
    // of 0 is written as 1, since the general digit of a boleto is never 0.
    QString digito = Modulo11(semDigito, 9, false);
    if (digito == QLatin1String("0"))
        digito = QStringLiteral("1");

    TcbCobCodBar result;
    result.Codigo.reserve(44);
    // The check digit goes in fifth position, after bank and currency: 4 digits, the check digit,
    // then the remaining 39. For bank 001 the code starts 0019, then the digit, then the factor.
    result.Codigo += QStringView(semDigito).left(4);
    result.Codigo += digito;
    result.Codigo += QStringView(semDigito).mid(4);

    // Cleared for the other banks, so a title moved from bank 021 to another does not keep the old
    // key.
    ChaveASBACE = chave == QLatin1String("021") ? campoLivre : QString();
    return result;
}

// Adds the three numbers and writes the sum with the default locale's decimal separator: where
// that is a comma, 1,5 and 2 and 3 give 6,5.
QString TcbTitulo::ModuloHsbc(const QString &Valor1, const QString &Valor2, const QString &Valor3) const
{
    const QLocale locale;
    auto toNumber = [&locale](const QString &text) {
        bool ok = false;
        double value = locale.toDouble(text.trimmed(), &ok);
        // Text the default locale does not accept is tried again in the C locale, with a decimal
        // point, before it is refused.
        if (!ok)
            value = QLocale::c().toDouble(text.trimmed(), &ok);
        if (!ok)
            throw EConvertError(QStringLiteral("'%1' não é um valor de ponto flutuante válido").arg(text));
        return value;
    };
    const double sum = toNumber(Valor1) + toNumber(Valor2) + toNumber(Valor3);
    // Fifteen significant digits hide binary rounding, so 0.1 + 0.2 + 0 gives 0.3. From 1e15
    // upwards this format turns to exponent notation.
    QString text = QString::number(sum, 'g', 15);
    if (locale.decimalPoint() != QLatin1String("."))
        text.replace(u'.', locale.decimalPoint());
    return text;
}

} // namespace quira::collection

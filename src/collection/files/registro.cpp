#include "src/collection/files/registro.h"

#include "src/collection/field_format.h"

namespace quira::collection::files {

namespace detalhe {

namespace {

QStringView significativo(const QString &valor, bool esquerda, char preenchimento)
{
    QStringView v = QStringView(valor).trimmed();
    if (!esquerda && preenchimento == '0')
        while (v.size() > 1 && v.front() == u'0')
            v = v.mid(1);
    return v;
}

} // namespace

void Acrescentar(QString &registro, int de, int ate, Alinhamento alinhamento,
                 char preenchimento, const QString &valor, bool exato)
{
    const int largura = ate - de + 1;
    if (de != registro.size() + 1 || largura <= 0)
        throw std::logic_error("campo fora de ordem na tabela do registro");
    const bool esquerda = alinhamento == Alinhamento::Esquerda;
    // Formatar cuts silently; an amount, a count, a date or an agency cut to the field
    // would be another value, so it is refused here. Zeros in front of a number that
    // is zero-filled anyway change nothing and do not count.
    if (exato && significativo(valor, esquerda, preenchimento).size() > largura)
        throw Exception(QStringLiteral("O valor %1 não cabe nas posições %2 a %3 do registro")
                            .arg(valor.trimmed()).arg(de).arg(ate));
    registro += Formatar(valor, largura, esquerda, QChar::fromLatin1(preenchimento));
}

void ConferirTamanho(const QString &registro, int tamanho)
{
    if (registro.size() != tamanho)
        throw std::logic_error("tabela do registro não cobre o seu tamanho");
}

} // namespace detalhe

QStringView Trecho(const QString &linha, int de, int ate)
{
    const qsizetype inicio = de - 1;
    if (inicio >= linha.size() || ate < de)
        return {};
    return QStringView(linha).mid(inicio, std::min<qsizetype>(ate - de + 1, linha.size() - inicio));
}

QString Centavos(rtl::Currency valor)
{
    return QString::number(valor.cents(rtl::Rounding::HalfEven));
}

QString DataDDMMAA(const QDate &data)
{
    return data.isValid() ? data.toString(QStringLiteral("ddMMyy")) : QStringLiteral("000000");
}

QString DataDDMMAAAA(const QDate &data)
{
    return data.isValid() ? data.toString(QStringLiteral("ddMMyyyy")) : QStringLiteral("00000000");
}

namespace {

bool SoDigitos(QStringView t)
{
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

[[noreturn]] void Falhar(const char *oQue, QStringView texto)
{
    throw EConvertError(QStringLiteral("\"%1\" não é %2").arg(texto.toString(), QString::fromUtf8(oQue)));
}

} // namespace

int LerInteiro(QStringView texto)
{
    const QStringView t = texto.trimmed();
    if (!SoDigitos(t) || t.size() > 9)
        Falhar("um número inteiro válido", texto);
    return t.toInt();
}

rtl::Currency LerValor(QStringView texto)
{
    const QStringView t = texto.trimmed();
    if (!SoDigitos(t) || t.size() > 17)
        Falhar("um valor válido", texto);
    return rtl::Currency::fromCents(t.toLongLong());
}

namespace {

bool SemData(QStringView t)
{
    for (QChar c : t)
        if (c != u'0' && c != u' ')
            return false;
    return true;
}

} // namespace

QDate LerDataDDMMAA(QStringView texto)
{
    if (texto.size() == 6 && SemData(texto))
        return {};
    if (texto.size() != 6 || !SoDigitos(texto))
        Falhar("uma data válida", texto);
    const int aa = texto.mid(4, 2).toInt();
    const QDate d(aa > 69 ? 1900 + aa : 2000 + aa, texto.mid(2, 2).toInt(), texto.mid(0, 2).toInt());
    if (!d.isValid())
        Falhar("uma data válida", texto);
    return d;
}

QDate LerDataDDMMAAAA(QStringView texto)
{
    if (texto.size() == 8 && SemData(texto))
        return {};
    if (texto.size() != 8 || !SoDigitos(texto))
        Falhar("uma data válida", texto);
    const QDate d(texto.mid(4, 4).toInt(), texto.mid(2, 2).toInt(), texto.mid(0, 2).toInt());
    if (!d.isValid())
        Falhar("uma data válida", texto);
    return d;
}

} // namespace quira::collection::files

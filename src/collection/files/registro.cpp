#include "src/collection/files/registro.h"

#include "src/collection/field_format.h"
#include "src/collection/valor_centavos.h"

#include <optional>

namespace quira::collection::files {

namespace detalhe {

void FalharValor(const records::Refused &recusa)
{
    throw Exception(QStringLiteral("O valor %1 não cabe nas posições %2 a %3 do registro")
                        .arg(recusa.value()).arg(recusa.from()).arg(recusa.to()));
}

void NomearLinha(int numeroLinha, const char *parte, int de, int ate)
{
    try {
        throw;
    } catch (const EConvertError &e) {
        throw EConvertError(QStringLiteral("Linha %1, %2 (posições %3 a %4): %5")
                                .arg(numeroLinha)
                                .arg(QString::fromUtf8(parte))
                                .arg(de)
                                .arg(ate)
                                .arg(e.message()));
    }
}

} // namespace detalhe

QString Centavos(rtl::Currency valor)
{
    return QString::number(ValorEmCentavos(valor));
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

// The number the digits spell (the caller has checked they are digits and not too many):
// a reader takes several on every line.
qint64 Digitos(QStringView t)
{
    qint64 valor = 0;
    for (QChar c : t)
        valor = valor * 10 + (c.unicode() - u'0');
    return valor;
}

[[noreturn]] void Falhar(const char *oQue, QStringView texto)
{
    if (texto.trimmed().isEmpty())
        throw EConvertError(QStringLiteral("em branco, onde o banco põe %1").arg(QString::fromUtf8(oQue)));
    throw EConvertError(QStringLiteral("\"%1\" não é %2").arg(texto.toString(), QString::fromUtf8(oQue)));
}

} // namespace

// The value of a number field: digits, with blanks around them; at most `maximo`
// digits. A reader takes several on every line, so the digits are checked and added up
// in one pass, and the trim is made only for a field that does not start and end with
// a digit (fields are mostly zero-filled).
std::optional<qint64> Numero(QStringView texto, qsizetype maximo)
{
    const auto digito = [](QChar c) { return c >= u'0' && c <= u'9'; };
    const QStringView t = !texto.isEmpty() && digito(texto.front()) && digito(texto.back()) ? texto : texto.trimmed();
    if (t.isEmpty() || t.size() > maximo)
        return std::nullopt;
    qint64 valor = 0;
    for (QChar c : t) {
        const unsigned d = unsigned(c.unicode()) - u'0';
        if (d > 9)
            return std::nullopt;
        valor = valor * 10 + d;
    }
    return valor;
}

int LerInteiro(QStringView texto)
{
    const std::optional<qint64> n = Numero(texto, 9);
    if (!n)
        Falhar("um número inteiro válido", texto);
    return int(*n);
}

rtl::Currency LerValor(QStringView texto)
{
    const std::optional<qint64> n = Numero(texto, 17);
    if (!n)
        Falhar("um valor válido", texto);
    return rtl::Currency::fromCents(*n);
}

std::optional<rtl::Currency> LerValorInformado(QStringView texto)
{
    if (texto.trimmed().isEmpty())
        return std::nullopt;
    return LerValor(texto);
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
    const int aa = int(Digitos(texto.mid(4, 2)));
    const QDate d(aa > 69 ? 1900 + aa : 2000 + aa, int(Digitos(texto.mid(2, 2))), int(Digitos(texto.mid(0, 2))));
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
    const QDate d(int(Digitos(texto.mid(4, 4))), int(Digitos(texto.mid(2, 2))), int(Digitos(texto.mid(0, 2))));
    if (!d.isValid())
        Falhar("uma data válida", texto);
    return d;
}

} // namespace quira::collection::files

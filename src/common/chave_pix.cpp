/*
 * Brings a Pix key to one canonical text or explains in Portuguese why it is refused.
 * ChavePixCanonica trims the key and hands it to the function for its kind, which fills either the
 * key or the refusal, never both. A caller holding a two-character code gets the kind from
 * TipoChavePixDoCodigo first.
 */
#include "src/common/chave_pix.h"

#include "platform/pixkit/chave_pix.h"

#include <QUuid>

namespace quira::common {

namespace {

const QString kEmailIncorreto = QStringLiteral("O padrão do Tipo Chave E-mail está incorreto");
const QString kCpfCnpjTamanho = QStringLiteral("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!");
const QString kCpfCnpjDigito = QStringLiteral("Tipo Chave CPF/CNPJ inválida: dígito verificador não confere!");
const QString kTelefoneIncorreto =
    QStringLiteral("Tipo Chave Telefone precisa conter +55, o DDD e o número do celular (14 caracteres)!");
const QString kAleatoriaIncorreta =
    QStringLiteral("Tipo Chave Aleatória precisa conter 36 caracteres no formato 8-4-4-4-12!");

// Only ASCII digits count; QChar::isDigit would also let in those of other scripts.
bool digito(QChar c) { return c >= u'0' && c <= u'9'; }

// The digits of a key written with the punctuation people put in it; false when it holds
// anything else.
bool digitosEntre(const QString &texto, QStringView pontuacao, QString &digitos)
{
    // Digits read before a refused character stay in `digitos`, so it is of use only when the
    // answer is true.
    for (QChar c : texto) {
        if (digito(c))
            digitos.append(c);
        else if (!pontuacao.contains(c))
            return false;
    }
    return true;
}

ChavePix cpfCnpj(const QString &aparada)
{
    QString digitos;
    if (!digitosEntre(aparada, u" .-/", digitos) || (digitos.size() != 11 && digitos.size() != 14))
        return {{}, kCpfCnpjTamanho};
    // One digit off is another person's key; one of repeated digits is no one's.
    const bool confere = digitos.size() == 11 ? pixkit::cpfValido(digitos) : pixkit::cnpjValido(digitos);
    return confere ? ChavePix{digitos, {}} : ChavePix{{}, kCpfCnpjDigito};
}

// A mobile phone of Brazil: its area code and number (11 digits), after the country code
// once. A "+" names the country code that follows it.
ChavePix telefone(const QString &aparada)
{
    // Only a leading "+" is taken off; one further on is not in the punctuation allowed and
    // refuses the key.
    const bool mais = aparada.startsWith(u'+');
    QString digitos;
    if (!digitosEntre(QStringView(aparada).mid(mais ? 1 : 0).toString(), u" ()-", digitos))
        return {{}, kTelefoneIncorreto};
    // "55 (11) 98765-4321" has 13 digits and becomes "+5511987654321".
    if (digitos.size() == 13 && digitos.startsWith(QLatin1StringView("55")))
        return {u'+' + digitos, {}};
    // After a "+" the first digits are a country code, so "+11 98765-4321" is refused rather than
    // read as area code 11.
    if (digitos.size() == 11 && !mais)
        return {QStringLiteral("+55") + digitos, {}};
    return {{}, kTelefoneIncorreto};
}

ChavePix email(const QString &aparada)
{
    if (pixkit::detectarTipoChave(aparada) != pixkit::TKitPIXTipoChave::tchEmail)
        return {{}, kEmailIncorreto};
    return {aparada, {}};
}

// The directory's random keys are UUIDs written in hexadecimal, in groups 8-4-4-4-12.
ChavePix aleatoria(const QString &aparada)
{
    // QUuid also reads a UUID within braces, which the length of 36 keeps out. It answers the null
    // UUID for text it cannot read, so a key of all zeros is refused too.
    if (aparada.size() != 36 || QUuid::fromString(aparada).isNull())
        return {{}, kAleatoriaIncorreta};
    return {aparada.toUpper(), {}};
}

} // namespace

TipoChavePix TipoChavePixDoCodigo(const QString &tipoChave)
{
    // The place in this table is the enum's value: "03" is at 2, CpfCnpj. The two orders must
    // change together, and "3" without its zero gives Nenhum.
    static const char *const codigos[] = {"01", "02", "03", "04", "05"};
    const QString codigo = tipoChave.trimmed();
    for (int i = 0; i < 5; ++i)
        if (codigo == QLatin1StringView(codigos[i]))
            return TipoChavePix(i);
    return TipoChavePix::Nenhum;
}

QString NomeTipoChavePix(TipoChavePix tipo)
{
    switch (tipo) {
    case TipoChavePix::Telefone: return QStringLiteral("Telefone");
    case TipoChavePix::Email: return QStringLiteral("E-mail");
    case TipoChavePix::CpfCnpj: return QStringLiteral("CPF/CNPJ");
    case TipoChavePix::Aleatoria: return QStringLiteral("Chave Aleatória");
    case TipoChavePix::DadosBancarios: return QStringLiteral("Dados Bancários");
    case TipoChavePix::Nenhum: break;
    }
    return {};
}

ChavePix ChavePixCanonica(TipoChavePix tipo, const QString &chave)
{
    const QString aparada = chave.trimmed();
    // A blank key comes back untrimmed and without a refusal, so an empty `recusa` does not prove
    // that there is a key.
    if (aparada.isEmpty())
        return {chave, {}};
    switch (tipo) {
    case TipoChavePix::CpfCnpj: return cpfCnpj(aparada);
    case TipoChavePix::Telefone: return telefone(aparada);
    case TipoChavePix::Email: return email(aparada);
    case TipoChavePix::Aleatoria: return aleatoria(aparada);
    case TipoChavePix::DadosBancarios:
    case TipoChavePix::Nenhum: break;
    }
    return {chave, {}};
}

} // namespace quira::common

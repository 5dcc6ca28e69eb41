#include "src/modality/chave_pix.h"

#include "platform/pixkit/chave_pix.h"

#include <QUuid>

namespace quira::modality {

namespace {

const QString kEmailIncorreto = QStringLiteral("O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar.");
const QString kCpfCnpjTamanho =
    QStringLiteral("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar.");
const QString kCpfCnpjDigito =
    QStringLiteral("Tipo Chave CPF/CNPJ inválida: dígito verificador não confere!\r\nFavor verificar.");
const QString kTelefoneIncorreto = QStringLiteral(
    "Tipo Chave Telefone precisa conter +55, o DDD e o número do celular (14 caracteres)!\r\nFavor verificar.");
const QString kAleatoriaIncorreta = QStringLiteral(
    "Tipo Chave Aleatória precisa conter 36 caracteres no formato 8-4-4-4-12!\r\nFavor verificar.");

bool ehDigito(QChar c) { return c >= u'0' && c <= u'9'; }

// A CPF or CNPJ key by its length and check digits; one of repeated digits is no one's.
QString recusaCpfCnpj(const QString &aparada)
{
    if (aparada.size() != 11 && aparada.size() != 14)
        return kCpfCnpjTamanho;
    const bool confere = aparada.size() == 11 ? pixkit::cpfValido(aparada) : pixkit::cnpjValido(aparada);
    return confere ? QString() : kCpfCnpjDigito;
}

bool ehKitComo(const QString &aparada, pixkit::TKitPIXTipoChave tipo)
{
    return pixkit::detectarTipoChave(aparada) == tipo;
}

// The directory's random keys are UUIDs written in hexadecimal, in groups 8-4-4-4-12.
bool uuid(const QString &aparada) { return aparada.size() == 36 && !QUuid::fromString(aparada).isNull(); }

} // namespace

TipoChavePix TipoChavePixDoCodigo(const QString &tipoChave)
{
    static const QString codigos[] = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                                      QStringLiteral("04"), QStringLiteral("05")};
    for (int i = 0; i < 5; ++i)
        if (tipoChave == codigos[i])
            return TipoChavePix(i);
    return TipoChavePix::Nenhum;
}

TipoChavePix TipoChavePixDoItem(int item)
{
    return item >= 0 && item <= int(TipoChavePix::DadosBancarios) ? TipoChavePix(item) : TipoChavePix::Nenhum;
}

int TamanhoMaximoChavePix(TipoChavePix tipo)
{
    switch (tipo) {
    case TipoChavePix::Telefone: return 14;
    case TipoChavePix::Email: return 77;
    case TipoChavePix::CpfCnpj: return 14;
    default: return 40;
    }
}

TeclaChavePix FiltraTeclaChavePix(TipoChavePix tipo, const QString &texto, QChar tecla)
{
    TeclaChavePix r;
    if (tipo == TipoChavePix::Telefone || tipo == TipoChavePix::CpfCnpj)
        r.aceita = ehDigito(tecla) || tecla == kBackspace;
    // The second digit of a telephone: the country code goes in front of the first.
    if (tipo == TipoChavePix::Telefone && texto.size() == 1 && ehDigito(texto[0])) {
        r.textoAntes = QStringLiteral("+55") + texto;
    }
    return r;
}

SaidaChavePix VerificaChavePix(TipoChavePix tipo, const QString &chave)
{
    const QString aparada = chave.trimmed();
    if (tipo == TipoChavePix::Email && !aparada.isEmpty() && !aparada.contains(u'@'))
        return {kEmailIncorreto, chave};
    if (tipo == TipoChavePix::CpfCnpj && !aparada.isEmpty())
        if (const QString recusa = recusaCpfCnpj(aparada); !recusa.isEmpty())
            return {recusa, chave};
    return {{}, ChavePixComoGuardada(tipo, chave)};
}

QString ChavePixComoGuardada(TipoChavePix tipo, const QString &chave)
{
    return tipo == TipoChavePix::Email ? chave : chave.toUpper();
}

QString RecusaChavePix(TipoChavePix tipo, const QString &chave)
{
    const QString aparada = chave.trimmed();
    if (aparada.isEmpty())
        return {};
    switch (tipo) {
    case TipoChavePix::CpfCnpj: return recusaCpfCnpj(aparada);
    case TipoChavePix::Email: return ehKitComo(aparada, pixkit::TKitPIXTipoChave::tchEmail) ? QString() : kEmailIncorreto;
    case TipoChavePix::Telefone:
        return ehKitComo(aparada, pixkit::TKitPIXTipoChave::tchCelular) ? QString() : kTelefoneIncorreto;
    case TipoChavePix::Aleatoria: return uuid(aparada) ? QString() : kAleatoriaIncorreta;
    case TipoChavePix::DadosBancarios:
    case TipoChavePix::Nenhum: return {};
    }
    return {};
}

} // namespace quira::modality

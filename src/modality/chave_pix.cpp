#include "src/modality/chave_pix.h"

#include "src/common/check_cgc.h"
#include "src/common/check_cpf.h"

#include <algorithm>

namespace quira::modality {

namespace {

const QString kEmailIncorreto = QStringLiteral("O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar.");
const QString kCpfCnpjTamanho =
    QStringLiteral("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar.");
const QString kCpfCnpjDigito =
    QStringLiteral("Tipo Chave CPF/CNPJ inválida: dígito verificador não confere!\r\nFavor verificar.");

bool ehDigito(QChar c) { return c >= u'0' && c <= u'9'; }

bool somenteDigitos(const QString &texto)
{
    return std::all_of(texto.begin(), texto.end(), ehDigito);
}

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
    if (tipo == TipoChavePix::CpfCnpj && !aparada.isEmpty()) {
        if (aparada.size() != 11 && aparada.size() != 14)
            return {kCpfCnpjTamanho, chave};
        const bool confere = somenteDigitos(aparada) && (aparada.size() == 11 ? common::TCheckCPF::IsValid(aparada)
                                                                               : common::TCheckCGC::IsValid(aparada));
        if (!confere)
            return {kCpfCnpjDigito, chave};
    }
    return {{}, chave.toUpper()};
}

} // namespace quira::modality

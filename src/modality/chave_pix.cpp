/*
 * Applies the Pix key rules of an input field: length, accepted keystrokes and the check of the
 * finished text. Both functions that take a whole key rely on common::ChavePixCanonica.
 */
#include "src/modality/chave_pix.h"

namespace quira::modality {

namespace {

const QString kFavorVerificar = QStringLiteral("\r\nFavor verificar.");

bool ehDigito(QChar c) { return c >= u'0' && c <= u'9'; }

} // namespace

TipoChavePix TipoChavePixDoItem(int item)
{
    // An index outside the list, such as -1 for no selection, becomes Nenhum.
    return item >= 0 && item <= int(TipoChavePix::DadosBancarios) ? TipoChavePix(item) : TipoChavePix::Nenhum;
}

int TamanhoMaximoChavePix(TipoChavePix tipo)
{
    switch (tipo) {
    case TipoChavePix::Telefone: return 20;
    case TipoChavePix::Email: return 77;
    case TipoChavePix::CpfCnpj: return 14;
    default: return 40;
    }
}

bool AceitaTeclaChavePix(TipoChavePix tipo, QChar tecla)
{
    // Backspace arrives as a character too, so it must be let through or nothing could be erased.
    if (ehDigito(tecla) || tecla == kBackspace)
        return true;
    if (tipo == TipoChavePix::Telefone)
        return QStringView(u"+ ()-").contains(tecla);
    return tipo != TipoChavePix::CpfCnpj;
}

SaidaChavePix VerificaChavePix(TipoChavePix tipo, const QString &chave)
{
    const common::ChavePix c = common::ChavePixCanonica(tipo, chave);
    // A refused key comes back as typed, so the user can correct it.
    if (!c.recusa.isEmpty())
        return {c.recusa + kFavorVerificar, chave};
    return {{}, c.chave};
}

QString ChavePixComoGuardada(TipoChavePix tipo, const QString &chave)
{
    const common::ChavePix c = common::ChavePixCanonica(tipo, chave);
    // Gives no message: a key that cannot be normalised is returned unchanged.
    return c.recusa.isEmpty() ? c.chave : chave;
}

} // namespace quira::modality

#pragma once
// How a Pix key is typed and left on the modality screen's Pix pages: which keys a
// key kind takes, the "+55" a telephone key starts with, the checks on leaving and the
// longest key of each kind. The pages apply these to their own memo; nothing here
// touches a control.

#include <QChar>
#include <QString>
#include <optional>

namespace quira::modality {

// TIPO_CHAVE and the items of the key-kind radios, in this order ("05" only on Banrisul).
enum class TipoChavePix { Telefone, Email, CpfCnpj, Aleatoria, DadosBancarios, Nenhum };
// "01".."05"; Nenhum for anything else.
TipoChavePix TipoChavePixDoCodigo(const QString &tipoChave);
// The radio's item index (-1: none chosen).
TipoChavePix TipoChavePixDoItem(int item);

// The memo's maximum length for the kind: 14 telephone, 77 e-mail, 14 CPF/CNPJ, 40 else.
int TamanhoMaximoChavePix(TipoChavePix tipo);

// What a key press does to the memo holding `texto`. When `textoAntes` is set the memo
// takes it (caret at the end) before the key; then the key goes in when `aceita`.
struct TeclaChavePix {
    bool aceita = true;
    std::optional<QString> textoAntes;
};
constexpr QChar kBackspace = QChar(u'\b');
TeclaChavePix FiltraTeclaChavePix(TipoChavePix tipo, const QString &texto, QChar tecla);

// Leaving the memo: the error to show (empty when the key passes) and the key as it is
// kept once it passed, upper-cased but for an e-mail, whose mailbox may tell its letters
// apart. An 11- or 14-digit CPF/CNPJ key must also have the check digits of a CPF or a
// CNPJ: a mistyped digit would pay another person.
struct SaidaChavePix {
    QString recusa;
    QString chave;
};
SaidaChavePix VerificaChavePix(TipoChavePix tipo, const QString &chave);
// The key as it is kept: upper-cased, but for an e-mail.
QString ChavePixComoGuardada(TipoChavePix tipo, const QString &chave);

// The whole check a row's key passes before it is saved, by its kind, as the Central
// Bank's directory takes keys: a CPF or CNPJ with its check digits, an e-mail address, a
// mobile phone "+55" with area code and number, a random key as a UUID. A blank key
// passes (the row's required fields say so). Empty when the key is sound, else the error.
QString RecusaChavePix(TipoChavePix tipo, const QString &chave);

} // namespace quira::modality

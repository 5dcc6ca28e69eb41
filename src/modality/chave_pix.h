#pragma once
// How a Pix key is typed and left on the modality screen's Pix pages: which keys a
// key kind takes, the longest key of each kind and the key's verdict on leaving and
// before a save, by the one rule of each kind (src/common/chave_pix.h). The pages apply
// these to their own memo; nothing here touches a control.

#include "src/common/chave_pix.h"

#include <QChar>
#include <QString>

namespace quira::modality {

// TIPO_CHAVE and the items of the key-kind radios, in this order ("05" only on Banrisul).
using common::TipoChavePix;
using common::TipoChavePixDoCodigo;
// The radio's item index (-1: none chosen).
TipoChavePix TipoChavePixDoItem(int item);

// The memo's maximum length for the kind: 77 e-mail, 14 CPF/CNPJ, 20 a telephone as
// people write one ("+55 (11) 98765-4321"), 40 else.
int TamanhoMaximoChavePix(TipoChavePix tipo);

// Whether a key press goes into the memo: a telephone takes digits, the "+" of its
// country code and the blanks, brackets and dashes it is written with; a CPF/CNPJ takes
// digits. Backspace always.
constexpr QChar kBackspace = QChar(u'\b');
bool AceitaTeclaChavePix(TipoChavePix tipo, QChar tecla);

// Leaving the memo, and saving the row: the error to show (empty when the key passes)
// and the key as it is kept once it passed, in its kind's one form. A blank key passes
// (the row's required fields say so).
struct SaidaChavePix {
    QString recusa;
    QString chave;
};
SaidaChavePix VerificaChavePix(TipoChavePix tipo, const QString &chave);
// The key as it is kept: its kind's one form, or the text as it stands when it is none.
QString ChavePixComoGuardada(TipoChavePix tipo, const QString &chave);

} // namespace quira::modality

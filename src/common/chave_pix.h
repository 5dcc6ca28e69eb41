#pragma once
// A Pix key of each kind in the one form the Central Bank's directory knows it by: where
// a clerk types it, where it comes from the supplier's register and where a bank's file
// states it, the same key is the same text, or it is no key and is refused by name.

#include <QString>

namespace quira::common {

// TIPO_CHAVE, in the order of its codes "01" to "05" (the banks' own tables).
enum class TipoChavePix { Telefone, Email, CpfCnpj, Aleatoria, DadosBancarios, Nenhum };
// "01".."05", blanks around it left out; Nenhum for anything else.
TipoChavePix TipoChavePixDoCodigo(const QString &tipoChave);
// How the screens name the kind: "Telefone", "E-mail", "CPF/CNPJ", "Chave Aleatória",
// "Dados Bancários"; empty for none.
QString NomeTipoChavePix(TipoChavePix tipo);

// The key as the directory keeps it, or why it cannot be one of its kind:
// - CPF/CNPJ: its 11 or 14 digits, without dots, dashes or slashes, with check digits
//   that hold;
// - Telefone: "+55", the area code and the number, however it was written (with or
//   without the country code, with blanks, brackets or dashes);
// - E-mail: as the payee registered it, blanks around it left out, its case kept;
// - Chave Aleatória: the 36 characters of a UUID, 8-4-4-4-12, in capitals.
// A blank key is no refusal here: whether one is asked for is the caller's rule. A kind
// without a key ("Dados Bancários", none) leaves the text as it is.
struct ChavePix {
    QString chave;   // the key as it is kept and sent, when there is no refusal
    QString recusa;  // why it is no key of its kind; empty when it is one
};
ChavePix ChavePixCanonica(TipoChavePix tipo, const QString &chave);

} // namespace quira::common

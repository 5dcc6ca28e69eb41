#pragma once
// Whether a row to be paid as a bank's slip says one thing: the slip's code was cut into
// it, the code is a bank's slip and not a utility bill, and the bank the page names is
// the bank of that code, the bank the remittance writes before the code's fields. The
// screen gathers what the row and the page's edit hold; a refusal comes back as the text
// to show and the control it is about.

#include <QString>
#include <QStringList>
#include <QVariant>

namespace quira::modality {

// The page's modalities that pay a bank's slip (its list less the utility and tax
// payments some pages take on the same sub-page).
bool ModalidadeDeBoleto(const QStringList &modalidadesDaPagina, const QString &modalidade);

struct BoletoDaLinha {
    QString pendente;        // digits typed in the page's edit and not cut since
    QString codigo;          // the code cut or kept: the edit's, else CODIGO_BARRA_BOLETO
    bool partesCortadas = false;  // a column of the row's layout holds a value
    QVariant bancoCortado;   // CODIGO_BANCO as the layout cut it
    QVariant bancoInformado; // CODIGO_BANCO_FORNECEDOR, the page's bank box
};

struct RecusaBoleto {
    enum Foco { Nenhum, Codigo, Banco };
    Foco foco = Nenhum;
    QString texto;
    explicit operator bool() const { return foco != Nenhum; }
};

RecusaBoleto RecusaBoletoDaLinha(const BoletoDaLinha &b);

} // namespace quira::modality

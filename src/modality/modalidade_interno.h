#pragma once
// Small routines the handlers of the payment-modality screen share.

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class QWidget;

namespace db {
class TField;
}

namespace quira::modality::interno {

// The shared search dialog over `sql` (its other parameters bound from `parametros`):
// the value of column `coluna` of the chosen row, null when the user cancelled.
QVariant pesquisa(const QString &sql, int coluna, bool porPalavra,
                  const QList<QPair<QString, QVariant>> &parametros = {});
// Puts the focus back on a control its exit is leaving, once the focus move ends.
void devolveFoco(QWidget *w);
// A value changed from another, nulls and numbers compared as the user sees them.
bool mudou(const QVariant &antes, const QVariant &agora);
// NOME of the bank in the register; null when it is not there.
QVariant nomeBanco(const QVariant &codigo);
// Focus on the control when it can take it.
void foca(QWidget *w);
// Empty as the rules mean it: null, or a text of blanks.
bool vazio(const db::TField *f);
bool vazio(const QVariant &v);
// A field's value as a whole number, 0 when it is empty or not a number.
int inteiro(const db::TField *f);

} // namespace quira::modality::interno

#pragma once
// Fixed-width fields of the collection engine.

#include <QChar>
#include <QString>

namespace quira::collection {

// Upper-cased, trimmed, accents folded and other characters outside the allowed set
// blanked, then cut or filled to exactly `largura`: left-aligned keeps the first
// characters and fills on the right, right-aligned keeps the last and fills on the left.
// A pad character that is neither a digit nor an ASCII letter becomes a blank.
QString Formatar(const QString &texto, int largura, bool esquerda = false, QChar preenchimento = u'0');
// Formatar's rule without the fit, where the text stands: the collection files' records
// apply it to each value before the record kit fits it.
void PrepararTexto(QString &texto);

// The run-time's edit-mask formatting for the masks the engine uses
// ("!00\.000\.000\/0000\-00;0; ", "00000-000;0; ", ...).
QString FormatarMascara(const QString &mascara, const QString &valor);

// The text from its first "-" or digit 1 to 9 on; empty when there is none.
QString RemoverZerosEsquerda(const QString &texto);

} // namespace quira::collection

#pragma once
// The title number as it is stored: symbols that banks and files refuse become a full
// stop and accented vowels lose their accent; every other character (Ç, ç, Ñ and ñ
// among them) stays as typed.

#include <QString>

namespace quira::payables {

QString LimpaNumeroTitulo(const QString &numero);

} // namespace quira::payables

#pragma once
// What a cheque form carries, as text: the amount in figures, the amount in words spread
// over the form's two lines and closed with asterisks, the payee filled with asterisks,
// the place and date, the year. Pure functions: the print run places them.

#include "platform/rtl/currency.h"

#include <QDate>
#include <QString>

namespace quira::common {
class TExtenso;
}

namespace quira::printing::cheques {

// A: the words alone. B: the amount in figures, then the words.
enum class LeiauteExtenso { A, B };

struct LinhasExtenso {
    QString linha1;
    QString linha2;
    // The words ended with ")" inside the two lines; a cheque whose words do not may not
    // be issued, since its amount in words, which prevails, would be cut.
    bool fechado = false;
};

// `palavras`: the amount in words as printed (capitals); `valorFormatado`: the amount in
// figures as layout B writes it before them ("1.234,56").
LinhasExtenso ExtensoCheque(const QString &palavras, LeiauteExtenso leiaute, const QString &valorFormatado);

// The amount's words as a cheque prints them: the amount-in-words component's text with
// every letter in capitals.
QString PalavrasCheque(const common::TExtenso &extenso, rtl::Currency valor);

// The payee, then asterisks up to 55 characters.
QString NominalCheque(const QString &nominal);
// "<city>, dd    <month>", cut from the date written "dd/mm/yyyy", in at most `largura`
// columns: the date and month always whole, the city abbreviated word by word from the
// left ("S. J. dos Pinhais") and then cut when it does not fit beside them.
QString LocalDataCheque(const QString &cidade, const QDate &data, int largura);
QString AnoCheque(const QDate &data);
// "(1.234,56)".
QString ValorCheque(rtl::Currency valor);

} // namespace quira::printing::cheques

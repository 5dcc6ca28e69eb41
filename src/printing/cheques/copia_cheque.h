#pragma once
// The copy of a cheque as lines of "Cheque.txt": a header with the copy and page number,
// the bank, agency, date, number, amount in figures and words and the payee, then one
// line a title the cheque pays. Every page is 34 lines; a cheque of more than 14 titles
// goes on over pages whose header says where they continue from. Pure: the copy run reads
// the rows and writes the file.

#include "platform/rtl/currency.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace quira::printing::cheques {

struct CabecalhoCopia {
    QString nomeBanco;
    QString agencia;      // as typed on the screen
    QString data;         // "dd/mm/yyyy", with the time when it has one
    QString documento;
    rtl::Currency valor;  // the listed cheque's
    QString palavras;     // the amount in words, in capitals
    QString nominal;
};

// One row of the copy query: a title, or the commitment a cheque without titles was
// issued for (its number " -" and its description of 38 characters).
struct TituloCopia {
    QString especie;
    QString numero;     // 10 characters
    QString descricao;  // 40 characters, 38 for a commitment
    rtl::Currency valor;
};

inline constexpr int kLinhasPaginaCopia = 34;
inline constexpr int kTitulosPaginaCopia = 14;

// The copy numbered `copia`, its pages from 1. No titles: no lines.
QStringList LinhasCopia(qint64 copia, const CabecalhoCopia &cabecalho, const std::vector<TituloCopia> &titulos);

// A text cut or filled with blanks to `largura` characters.
QString Ajusta(const QString &texto, int largura);

} // namespace quira::printing::cheques

#pragma once
// Reading the selection criterion of the filter dialog. The user sees and edits a
// readable text ("NOME" = 'O''Brien' AND "VALOR" > 10); the database receives it with
// every value as a bound parameter of the column's type, and only the forms below are
// accepted, so nothing typed can change what the statement does:
//
//   "CAMPO" or CAMPO          a column of the list (a quoted identifier in the result)
//   = <> < > <= >=            comparisons with a value or another column
//   LIKE 'texto%'             a text pattern
//   BETWEEN v1 AND v2         a range
//   AND OR ( )
//   'texto'  12  12,5  -3  TO_DATE('31/12/2026','DD/MM/YYYY')   values
//
// A value takes the type of the column it is compared with: text, number or date. One
// that does not convert, an unknown column or any other text is refused with a reason.

#include "platform/db/field_type.h"
#include "platform/vcl/dispatch.h"
#include "src/framework/entry_grid2.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace quira::framework {

struct CampoFiltro {
    QString nome;
    db::TFieldType tipo = db::ftUnknown;
};

struct CriterioTraduzido {
    QString sql;  // empty for an empty criterion
    std::vector<FiltroParametro> parametros;
};

// A criterion that cannot be read; message() says why, in Portuguese.
class CriterioInvalido : public vcl::Exception {
public:
    using vcl::Exception::Exception;
};

// `nomesEmUso` are the parameter names the statement already has (any case); the value
// parameters get names apart from them. Raises CriterioInvalido.
CriterioTraduzido traduzCriterio(const QString &criterio, const std::vector<CampoFiltro> &campos,
                                 const QStringList &nomesEmUso);

// The ORDER BY list for the chosen sort items ("NOME", "NOME desc", "\"NOME\""): each
// item a column of the list, written as a quoted identifier. Raises CriterioInvalido.
QString traduzOrdem(const QStringList &itens, const std::vector<CampoFiltro> &campos);

// The readable forms the operator buttons write into the criterion.
QString literalTexto(const QString &valor);
QString literalData(const QDate &data);
// A date typed by the user, day/month/year.
std::optional<QDate> dataDoFiltro(const QString &texto);

} // namespace quira::framework

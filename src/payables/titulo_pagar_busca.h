#pragma once
// The shaping of the payable-title list query before each opening: which optional
// blocks hold, the search field's operator and the bound search value. The list screen
// runs it before every opening; the host's command line runs it the same way.

#include <QString>
#include <QStringList>

namespace db {
class TQuery;
}

namespace quira::payables {

// The case choice of the search text.
enum class Caixa { Maiusculas, Minusculas, Identico };

struct PesquisaTitulo {
    int campo = 0;         // position in the search field list (0 to 13)
    QString operador;      // one of OperadoresDoCampo(campo)
    Caixa caixa = Caixa::Maiusculas;
    QString texto;         // empty: no word search
};

// The search fields in the order of their box (positions 0 to 13).
const QStringList &CamposPesquisa();
// The operators offered for a field; the first is the default.
QStringList OperadoresDoCampo(int campo);

// What the search button, the company list and the other screens set before opening:
// the company (0 for all), the user, the key (0 for none) and the three state boxes.
void DefineParametrosBusca(db::TQuery &query, int empresa, const QString &usuario, double chave, bool abertos,
                           bool liquidados, bool vencidos);

// Switches the blocks of the query's current text, replaces the search operator and
// binds HOJE, USUARIO and the search value. A search text that is not a number or a
// date for its field raises the conversion error.
void PreparaConsultaTitulos(db::TQuery &query, const PesquisaTitulo &pesquisa);

// The operator as it stands in the query text for a chosen one.
QString OperadorSql(const QString &operador);

} // namespace quira::payables

#pragma once
// What a cost row of a payable title must satisfy before it is written: its budget item
// (or account of the unified chart) and cost object against the user's objects, the
// company's links and the item's group; and the searches that offer only such values.

#include <QString>
#include <QVariant>

#include <optional>

#include "platform/vcl/dialogs.h"

namespace quira::payables {

struct LinhaCusto {
    QVariant empresa;   // the title's company
    QVariant empenho;   // budget item, or account number in the unified chart
    QVariant objeto;    // cost object, Null without one
    QVariant conta;     // CODIGO_CONTA_CONTABIL of the item's account (unified chart)
    QString usuario;    // the database user
    bool unificado = false;
    bool metodoC = false;       // calculo_faturamento "METODO_C"
    int objetosDaConta = 0;     // cost objects linked to the item's account
};

struct RecusaCusto {
    QString texto;
    vcl::MsgType tipo;
};

// The checks that run before the minimum due term (`depoisDoPrazo` false) or after it
// (true), in their order; the first that fails, or none.
std::optional<RecusaCusto> VerificaLinhaCusto(const LinhaCusto &linha, bool depoisDoPrazo);

// The search of cost objects, of budget items and of accounting histories, as the
// dialog's search buttons offer them (parameters :usuario, :empenho, :empresa, :conta,
// :varios), and whether a typed code is among them.
QString PesquisaObjetoCusto(bool unificado);
QString PesquisaEmpenho(bool unificado);
extern const char *const PesquisaHistorico;
bool CodigoOferecido(const QString &pesquisa, const char *coluna, const LinhaCusto &linha, const QVariant &codigo);

} // namespace quira::payables

#pragma once
// The ERP's payment-sending screen (TF_Enviar_Pagamento_Banco) reduced to what the
// remittance writers use: its batch, account, items, counter and lot queries, and the
// confirmation dialog's file dialog, checkers and totals. It fills the two host objects
// and calls a remittance entry of the library.

#include "include/quirafin/pagamento_banco.h"

#include <QString>
#include <memory>

namespace host {

class ModuleLibrary;

class PaymentSending {
public:
    PaymentSending();
    ~PaymentSending();

    // Positions Q_Pagamento on batch `sequencialPagamento` among those of `situacao`
    // ("A" approved, "E" sent) and opens the paying account's Q_Parametro. False when the
    // batch is not in that list.
    bool selectBatch(qint64 sequencialPagamento, const QString &situacao = QStringLiteral("A"));
    // Calls the library's entry (such as "ex_gera_pagamento_eletronico_itau"); false when
    // the library does not export it.
    bool send(ModuleLibrary &library, const char *entryName);

    // The batch's file name and state after a run (refreshed from the database).
    QString fileName();
    QString situacao();

    PagamentoBancoHostForm &form() { return m_form; }
    PagamentoBancoSenhaHostForm &dialog() { return m_dialog; }

private:
    db::TQuery m_pagamento, m_parametro, m_arquivo, m_remessa, m_lote;
    PagamentoBancoHostForm m_form;
    PagamentoBancoSenhaHostForm m_dialog;
};

// The SQL texts of the screen, its form definition.
namespace payment_sql {
extern const QString pagamento;
extern const QString parametro;
extern const QString arquivo;
extern const QString remessa;
extern const QString lote;
} // namespace payment_sql

} // namespace host

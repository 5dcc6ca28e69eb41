#pragma once
// TF_Titulo_Pagar_DataPagamento: the small dialog that asks for a payment date, and the
// holder of the payment receipts the title list prints for the titles it lists under key
// 0 of QUIRA.CLAUSULA_IN: their queries and their layouts, one report each.

#include "src/framework/filter.h"

#include "platform/db/query.h"

#include <functional>
#include <memory>

namespace quira::common {
class TExtenso;
}

namespace report {
class Report;
}

namespace vcl {
class TDateEdit;
}

namespace quira::payables {

// The title the receipts start from: the list's current row, or the first title a script
// names.
struct TituloDoRecibo {
    QVariant chave;     // SEQUENCIAL_TITULO_PAGAR
    QString numero;     // NUMERO_TITULO, for the message when nothing was paid
    QVariant empresa;   // CODIGO_EMPRESA
};

class TF_Titulo_Pagar_DataPagamento : public framework::TFilter {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_DataPagamento(QWidget *parent = nullptr);
    ~TF_Titulo_Pagar_DataPagamento() override;

    vcl::TDateEdit *data_pagamento;
    common::TExtenso *Extenso1;
    double v_valor_titulo = 0;
    QString v_lista_valor_liquidado;

    db::TQuery Q_Empresa_Report, Q_Firma, Q_Recibo, Q_Pagamento, Q_FormaPagamento, Q_HistoricoPagamento,
        Q_Recibo_layoutA;

    // The receipts of the layouts, by their names; built on first use and kept.
    report::Report &ppReport1() { return relatorio('B'); }
    report::Report &ppReport2() { return relatorio('C'); }
    report::Report &ppReport3() { return relatorio('D'); }
    report::Report &ppReport4() { return relatorio('A'); }
    report::Report &ppReport5() { return relatorio('E'); }
    report::Report &ppRLayout_F() { return relatorio('F'); }
    // The receipt of layout 'A' to 'F'.
    report::Report &relatorio(char leiaute);

    void FormCreate();
    void B_OKClick(QObject *sender) override;
    void Q_ReciboBeforeOpen(db::TDataSet &dataSet);
    void Q_FormaPagamentoBeforeOpen(db::TDataSet &dataSet);
    // Reopens a query that takes the supplier of the current receipt.
    void reabrePorFornecedor(db::TQuery &query);
    // "(" + the amount in words + ")".
    QString porExtenso(double valor);
    // Layouts C and D: the payments of the current receipt's supplier on the chosen day,
    // the sentence they make and their total in v_valor_titulo.
    QString abreHistoricoPagamento();
    // The company every receipt of the current group shows.
    void abreEmpresa(const QVariant &codigo);
    // The latest day a settlement paid the title (of the title or inside an invoice);
    // null when none did.
    static QDate ultimoPagamento(const QVariant &chave);
    // Readies the receipts of layout `leiaute` for the titles under key 0: the company of
    // `atual`; for C and D the date box at the title's latest payment, then `confirmaData`
    // (the list shows this dialog; a script puts its own date in the box); for B to F the
    // check that the first supplier was paid. Returns the report, allowed to print to a
    // file, or null when a message told why nothing prints or the date was not confirmed.
    report::Report *preparaRecibo(char leiaute, const TituloDoRecibo &atual,
                                  const std::function<bool()> &confirmaData);

    // The pipelines the layouts read and the layouts themselves.
    struct Relatorios;

private:
    void fechaConsultas();
    std::shared_ptr<Relatorios> m_relatorios;
};

} // namespace quira::payables

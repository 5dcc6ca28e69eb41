#pragma once
// TF_Titulo_Pagar_DataPagamento: the small dialog that asks for a payment date, and the
// holder of the payment receipts the title list prints for the titles it lists under key
// 0 of QUIRA.CLAUSULA_IN: their queries and their layouts, one report each.

#include "src/framework/filter.h"

#include "platform/db/query.h"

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

    // The pipelines the layouts read and the layouts themselves.
    struct Relatorios;

private:
    void fechaConsultas();
    std::shared_ptr<Relatorios> m_relatorios;
};

} // namespace quira::payables

// The payment receipts of 1,000 titles of 100 suppliers in two companies, all paid on one
// day, selected in the payable-title list: from the click on "&Recibo" to the preview
// with every page prepared, for layout C (the date dialog answered with the day it
// proposes; one receipt a supplier) and for layout A (a receipt a title). And the
// "Modalidade Pagamento" tab of the first title, which has 100 modality rows sent in 300
// electronic-payment items, opened on its detail.

#include "src/framework/preview.h"
#include "src/framework/rights.h"
#include "src/payables/titulo_pagar.h"
#include "src/payables/titulo_pagar_data_pagamento.h"
#include "src/payables/titulo_pagar_detalhe.h"
#include "tests/support/db_fixture.h"

#include "platform/db/query.h"
#include "platform/report/preview_viewer.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/form.h"

#include <QApplication>
#include <QDate>
#include <benchmark/benchmark.h>

namespace {

using quira::payables::TF_Titulo_Pagar;

QApplication &application()
{
    static int argc = 1;
    static char name[] = "bench_payables_receipts";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

// Title i = 1..1000 of supplier 1 + (i - 1) % 100, of company 1 or 2 by the supplier,
// paid whole on :dia through a bank movement of its company's Itaú account.
const QStringList kDados = {
    "INSERT INTO QUIRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CIDADE, UF, CNPJ, TIPO_PESSOA, CODIGO_INDICE)"
    " VALUES (1, 'Empresa Um', 'Curitiba', 'PR', '11222333000181', 'J', 1),"
    "        (2, 'Empresa Dois', 'Joinville', 'SC', '11222333000262', 'J', 1)",
    "INSERT INTO QUIRA.CONFIG_QUIRA (MOEDA_NACIONAL, RECIBO_TITULO_PAGAR, IMPRIME_RECIBO_PAGAR) VALUES (1, 1, 'LAYOUT_C')",
    "INSERT INTO QUIRA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$')",
    "INSERT INTO QUIRA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (1, 'DUP', 'Duplicata')",
    "INSERT INTO QUIRA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) VALUES (1, 'QUIRA')",
    "INSERT INTO QUIRA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('QUIRA', 1), ('QUIRA', 2)",
    "INSERT INTO QUIRA_RH.FUNCIONARIO (ID_FUNCIONARIO, USERNAME, VISUALIZAR_TITULO_PAGAR) VALUES (1, 'QUIRA', 1)",
    "INSERT INTO QUIRA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, PAGAR) VALUES (3, 'Baixa Bancária', 'B', 1)",
    "INSERT INTO QUIRA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (341, 'BANCO ITAU SA')",
    "INSERT INTO QUIRA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA) VALUES (1, 341, '0350')",
    "INSERT INTO QUIRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, SEQUENCIAL_AGENCIA, NUMERO_CONTA)"
    " VALUES (1, 1, 1, '12345'), (2, 2, 1, '54321')",
    "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 100)"
    " INSERT INTO QUIRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, TIPO_PESSOA, RAZAO_SOCIAL, CGC, ENDERECO, NUMERO, CIDADE, UF,"
    " SITUACAO) SELECT I, 'J', 'FORNECEDOR ' || I, '11444777000161', 'Rua ' || I, I, 'Curitiba', 'PR', 'A' FROM N",
    "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 1000)"
    " INSERT INTO QUIRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,"
    " SEQUENCIAL_ESPECIE_TITULO, NUMERO_TITULO, ORIGEM, CODIGO_INDICE, CODIGO_FORNECEDOR, DATA_EMISSAO,"
    " DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, DATA_BAIXA, VALOR, VALOR_PAGO, TIPO_DESCONTO, SITUACAO_APROVACAO,"
    " USUARIO_CRIACAO, MODALIDADE_PAGAMENTO, OBSERVACAO)"
    " SELECT I, 1 + (1 + (I - 1) % 100) % 2, 1 + (1 + (I - 1) % 100) % 2, 1, 'NF-' || I, 'D', 1, 1 + (I - 1) % 100,"
    "        :dia - 30, :dia, :dia, :dia, 100 + I % 900, 100 + I % 900, 'P', 'N', 'QUIRA', '00', 'Compra ' || I FROM N",
    "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 1000)"
    " INSERT INTO QUIRA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, ESPECIE,"
    " DOCUMENTO, DATA, VALOR) SELECT I, 1 + (1 + (I - 1) % 100) % 2, 'TED', I, :dia, 100 + I % 900 FROM N",
    "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 1000)"
    " INSERT INTO QUIRA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR,"
    " SEQUENCIAL_MOVIMENTO_BANCARIO, DATA_PAGAMENTO, VALOR, VALOR_LIQUIDO, CODIGO_TIPO_BAIXA, MOEDA_PAGAMENTO, USUARIO)"
    " SELECT I, I, I, :dia, 100 + I % 900, 100 + I % 900, 3, 1, 'QUIRA' FROM N",
    "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 100)"
    " INSERT INTO QUIRA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR, CODIGO_BANCO,"
    " CODIGO_BANCO_MODALIDADE, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, VALOR, CODIGO_INDICE)"
    " SELECT I, 1, 341, 341, '01', 'Crédito em conta corrente', 1, 1 FROM N",
    "INSERT INTO QUIRA_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE, DATA,"
    " DATA_PAGAMENTO, NUMERO_PAGAMENTO, TIPO, SITUACAO) VALUES (1, 2, 2, :dia, :dia, 1, 'E', 'A')",
    // Each row sent three times: rejected, rejected again, then paid or still pending.
    "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 300)"
    " INSERT INTO QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO,"
    " SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE, RETORNO)"
    " SELECT I, 1, 1, 1 + (I - 1) % 100, CASE WHEN I <= 200 THEN 'R' WHEN I % 2 = 0 THEN 'O' END FROM N",
};

struct Base {
    Base()
    {
        application();
        quira::framework::setDireitosSource([] { return quira::framework::Direitos{}; });
        QStringList linhas = kDados;
        const QString dia = QString::number(db::DateToSerial(QDate::currentDate().addDays(-1)), 'f', 0);
        for (QString &l : linhas)
            l.replace(":dia", dia);
        fixture = std::make_unique<quira::test::DbFixture>(linhas);
        lista = std::make_unique<TF_Titulo_Pagar>();
        lista->resize(1100, 600);
        lista->CheckBox2->setChecked(true);   // the settled titles too
        lista->show();
        lista->B_PesquisaClick(nullptr);
    }
    std::unique_ptr<quira::test::DbFixture> fixture;
    std::unique_ptr<TF_Titulo_Pagar> lista;
};

// Kept to the end of the process: the screens go with it.
Base &base()
{
    static Base *b = new Base;
    return *b;
}

// Every title selected, "&Recibo" clicked; the date dialog (C) confirmed; returns the
// pages of the preview, closed as soon as it shows, and the titles selected.
int reciboDeTodos(TF_Titulo_Pagar &lista, bool pedeData, size_t &selecionados)
{
    int paginas = -1;
    const auto fechaPreview = [&paginas](vcl::TForm *preview) {
        paginas = static_cast<quira::framework::TF_Preview *>(preview)->ppViewer1->pageCount();
        preview->Close();
    };
    if (pedeData)
        vcl::TForm::whenNextShown([&](vcl::TForm *dialogo) {
            vcl::TForm::whenNextShown(fechaPreview);
            static_cast<quira::payables::TF_Titulo_Pagar_DataPagamento *>(dialogo)->B_OKClick(nullptr);
        });
    else
        vcl::TForm::whenNextShown(fechaPreview);
    lista.DBGrid1->selectAllRows();
    selecionados = lista.DBGrid1->SelectedRows().size();
    lista.B_ReciboClick(nullptr);
    return paginas;
}

void leiaute(const char *valor)
{
    base().fixture->exec(QStringLiteral("UPDATE QUIRA.CONFIG_QUIRA SET IMPRIME_RECIBO_PAGAR = '%1'").arg(valor));
}

// Layout C asks for the day (the dialog answered with the one it proposes); A does not.
void BM_Recibo(benchmark::State &state, const char *valor, bool pedeData)
{
    TF_Titulo_Pagar &lista = *base().lista;
    leiaute(valor);
    int paginas = 0;
    size_t titulos = 0;
    for (auto _ : state)
        paginas = reciboDeTodos(lista, pedeData, titulos);
    state.counters["titulos"] = double(titulos);
    state.counters["paginas"] = paginas;
}
BENCHMARK_CAPTURE(BM_Recibo, LeiauteC, "LAYOUT_C", true)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Recibo, LeiauteA, "LAYOUT_A", false)->Unit(benchmark::kMillisecond)->Iterations(3);

// The detail of the first title showing another tab; "Modalidade Pagamento" clicked
// reopens its rows, with what each has settled, and draws them in the grid.
void BM_AbaModalidade(benchmark::State &state)
{
    TF_Titulo_Pagar &lista = *base().lista;
    lista.Q_TituloPagar.Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 1);
    quira::payables::TF_Titulo_Pagar_Detalhe &d = *lista.F_Titulo_Pagar_Detalhe;
    d.AtivaOuDesativa = true;
    d.FormShow(nullptr);
    d.resize(1100, 700);
    d.show();
    int linhas = 0;
    for (auto _ : state) {
        state.PauseTiming();
        d.PageControl1->setCurrentWidget(d.TabSheet1);
        state.ResumeTiming();
        d.PageControl1->setCurrentWidget(d.TabSheet4);
        linhas = d.DBGrid3->model()->rowCount();
        benchmark::DoNotOptimize(d.DBGrid3->model()->index(linhas - 1, 3).data());
    }
    state.counters["linhas"] = linhas;
    state.counters["itens"] = 300;
    d.hide();
}
BENCHMARK(BM_AbaModalidade)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

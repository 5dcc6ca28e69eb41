// A payable title's companions at their sizes: 360 monthly instalments ("Dia Fixo") of a
// title with 10 cost rows, in one transaction; a file of the full 25 MB attached through
// its dialog and opened again through the second connection; the cost tab of a title
// with 500 rows, opened with its totals.

#include "src/framework/rights.h"
#include "src/payables/gerar_parcelas_contas_pagar.h"
#include "src/payables/titulo_pagar.h"
#include "src/payables/titulo_pagar_busca.h"
#include "src/payables/titulo_pagar_detalhe.h"
#include "src/payables/titulo_pagar_detalhe_anexos.h"
#include "tests/support/db_fixture.h"

#include "src/common/rotinas_globais.h"

#include "platform/db/field.h"
#include "platform/rtl/clock.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/form.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using quira::payables::TF_Titulo_Pagar;
using quira::payables::TF_Titulo_Pagar_Detalhe;

QApplication &application()
{
    static int argc = 1;
    static char name[] = "bench_payables_instalments";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

constexpr int kTituloParcelas = 20;   // the office material title of the demo rows
constexpr int kTituloCusto = 40;
constexpr qint64 kBytesAnexo = 26214400;

// Title 20 keeps 10 cost rows summing to its value; title 40 gets 500.
const QStringList kDados = {
    // The copies' keys stay clear of the rows below and of the demo's own.
    "DROP SEQUENCE QUIRA_FIN.SQ_CUSTO_TITULO_PAGAR",
    "CREATE SEQUENCE QUIRA_FIN.SQ_CUSTO_TITULO_PAGAR START WITH 10000000",
    "DELETE FROM QUIRA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR IN (20, 40)",
    "UPDATE QUIRA_FIN.TITULO_PAGAR SET VALOR = 1000, NUMERO_TITULO = '9000/1' WHERE SEQUENCIAL_TITULO_PAGAR = 20",
    "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 10)"
    " INSERT INTO QUIRA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO,"
    " CODIGO_OBJETO_CUSTO, VALOR) SELECT 90000 + I, 20, 2, 1 + I % 2, 100 FROM N",
    "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 500)"
    " INSERT INTO QUIRA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO,"
    " CODIGO_OBJETO_CUSTO, VALOR, OBSERVACAO) SELECT 91000 + I, 40, 1 + I % 3, 1 + I % 3, 1.25, 'Linha ' || I FROM N",
};

struct Base {
    Base()
    {
        application();
        const QDateTime agora(QDate(2027, 3, 10), QTime(10, 0));
        rtl::Clock::setServerSource([agora] { return agora; });
        rtl::Clock::setWorkstationSource([agora] { return agora; });
        quira::framework::setDireitosSource([] { return quira::framework::Direitos{}; });
        vcl::setDialogService(&sim);
        qputenv("TMPDIR", pasta.path().toUtf8());
        // A database file: the attachments' second connection opens it too.
        fixture = std::make_unique<quira::test::DbFixture>(
            quira::test::DbFixtureOptions{true, QStringLiteral("Data_Base"), kDados, pasta.filePath("bench.db")});
        quira::payables::setAbridorArquivo([this](const QString &path) { aberto = path; });
        lista = std::make_unique<TF_Titulo_Pagar>();
        lista->show();
    }
    TF_Titulo_Pagar_Detalhe &detalhe() { return *lista->F_Titulo_Pagar_Detalhe; }

    // The list on the one title and the detail showing it, as the list's alter opens it.
    TF_Titulo_Pagar_Detalhe &abre(int chave)
    {
        db::TQuery &q = lista->Q_TituloPagar;
        q.Close();
        quira::payables::DefineParametrosBusca(q, 0, quira::common::UsuarioBanco(), chave, true, true, true);
        q.Open();
        detalhe().AtivaOuDesativa = true;
        detalhe().FormShow(nullptr);
        return detalhe();
    }
    int conta(const QString &sql) { return fixture->value(sql).toInt(); }

    // Every question answered Yes, every notice taken.
    struct Sim : vcl::DialogService {
        int message(const vcl::MessageRequest &) override { return vcl::mrYes; }
        std::optional<QString> input(const vcl::InputRequest &) override { return std::nullopt; }
    } sim;
    QTemporaryDir pasta;
    std::unique_ptr<quira::test::DbFixture> fixture;
    std::unique_ptr<TF_Titulo_Pagar> lista;
    QString aberto;
};

// Kept to the end of the process: the screens go with it.
Base &base()
{
    static Base *b = new Base;
    return *b;
}

void BM_Parcelas360DiaFixo(benchmark::State &state)
{
    Base &b = base();
    quira::payables::TF_GerarParcelasContasPagar &g = *b.detalhe().F_GerarParcelasContasPagar;
    int titulos = 0, custos = 0;
    for (auto _ : state) {
        state.PauseTiming();
        b.abre(kTituloParcelas);
        g.Edit1->setText(QStringLiteral("360"));
        g.AdrockRadioGroup1->setItemIndex(int(quira::payables::ModoVencimento::DiaFixo));
        g.AdrockRadioGroup1Click();
        g.cxDateEdit1->setDate(QDate(2027, 1, 31));
        state.ResumeTiming();
        g.B_OKClick(nullptr);
        state.PauseTiming();
        const QString novos = QStringLiteral(" FROM QUIRA_FIN.TITULO_PAGAR WHERE NUMERO_TITULO LIKE '9000-%'");
        titulos = b.conta("SELECT COUNT(*)" + novos);
        custos = b.conta("SELECT COUNT(*) FROM QUIRA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR IN"
                         " (SELECT SEQUENCIAL_TITULO_PAGAR" + novos + ")");
        b.fixture->exec("DELETE FROM QUIRA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR IN"
                        " (SELECT SEQUENCIAL_TITULO_PAGAR" + novos + ")");
        b.fixture->exec("DELETE" + novos);
        state.ResumeTiming();
    }
    state.counters["parcelas"] = titulos;
    state.counters["linhas_custo"] = custos;
    state.counters["limite_ms"] = 3000;
}
BENCHMARK(BM_Parcelas360DiaFixo)->Unit(benchmark::kMillisecond)->Iterations(3);

// "&Adiciona" on the files' tab with the dialog given the 25 MB file and saved: the file
// read once, the row and its bytes written in the save's transaction.
void BM_AnexoGravado25MB(benchmark::State &state)
{
    Base &b = base();
    TF_Titulo_Pagar_Detalhe &d = b.abre(kTituloParcelas);
    const QString arquivo = b.pasta.filePath("digitalizado.pdf");
    {
        QByteArray bytes(kBytesAnexo, Qt::Uninitialized);
        for (qsizetype i = 0; i < bytes.size(); ++i)
            bytes[i] = char(i % 251);
        QFile f(arquivo);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
    quira::payables::TF_Titulo_Pagar_Detalhe_Anexos &dialogo = *d.F_Titulo_Pagar_Detalhe_Anexos;
    dialogo.escolheArquivo = [arquivo] { return arquivo; };
    d.PageControl1->setCurrentWidget(d.tabAnexos);
    d.B_AdicionaAnexos->click();  // a title only browsed is put in edit first
    for (auto _ : state) {
        state.PauseTiming();
        b.fixture->exec("DELETE FROM QUIRA_FIN.TITULO_PAGAR_ANEXOS WHERE NOME_ARQUIVO = 'digitalizado.pdf'");
        vcl::TForm::whenNextShown([&](vcl::TForm *) {
            dialogo.B_Anexo->click();
            d.Q_TituloPagarAnexos.FieldByName(QStringLiteral("DESCRICAO"))->SetAsString(QStringLiteral("Contrato"));
            state.ResumeTiming();
            dialogo.B_Grava->click();
            state.PauseTiming();
            if (dialogo.isVisible())
                dialogo.Close();
        });
        d.B_AdicionaAnexos->click();
        vcl::TForm::whenNextShown(nullptr);
        state.ResumeTiming();
    }
    const qint64 gravados =
        b.conta("SELECT NVL(SUM(DBMS_LOB.GETLENGTH(ARQUIVO)), 0) FROM QUIRA_FIN.TITULO_PAGAR_ANEXOS"
                " WHERE NOME_ARQUIVO = 'digitalizado.pdf'");
    if (gravados != kBytesAnexo)
        state.SkipWithError("the file was not stored whole");
    state.SetBytesProcessed(state.iterations() * kBytesAnexo);
    state.counters["limite_ms"] = 1500;
}
BENCHMARK(BM_AnexoGravado25MB)->Unit(benchmark::kMillisecond)->Iterations(3);

// A click on the stored file's name: its length read, the second connection opened for
// it, the bytes read whole and written as the owner's copy, handed to the opener.
void BM_AnexoAberto25MB(benchmark::State &state)
{
    Base &b = base();
    TF_Titulo_Pagar_Detalhe &d = b.abre(kTituloParcelas);
    if (!d.Q_TituloPagarAnexos.Locate(QStringLiteral("NOME_ARQUIVO"), QStringLiteral("digitalizado.pdf"))) {
        state.SkipWithError("run after the save: no stored file of 25 MB");
        return;
    }
    for (auto _ : state) {
        b.aberto.clear();
        d.cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick();
    }
    if (QFile(b.aberto).size() != kBytesAnexo)
        state.SkipWithError("the copy is not whole");
    state.SetBytesProcessed(state.iterations() * kBytesAnexo);
    state.counters["limite_ms"] = 1500;
}
BENCHMARK(BM_AnexoAberto25MB)->Unit(benchmark::kMillisecond)->Iterations(3);

// The cost rows of a title with 500 of them, their grid filled, and the totals.
void BM_AbaCusto500Linhas(benchmark::State &state)
{
    Base &b = base();
    TF_Titulo_Pagar_Detalhe &d = b.abre(kTituloCusto);
    for (auto _ : state) {
        d.Q_Custo_Titulo_Pagar.Close();
        d.Q_Custo_Titulo_Pagar.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->SetValue(kTituloCusto);
        d.Q_Custo_Titulo_Pagar.Open();
        d.ReabreTotalCusto();
        benchmark::DoNotOptimize(d.ADistribuirCusto->text());
    }
    state.counters["linhas"] = d.Q_Custo_Titulo_Pagar.RecordCount();
    state.counters["distribuido"] = d.Q_Total_Custo.FieldByName(QStringLiteral("VALOR_DISTRIBUIDO"))->AsFloat();
    state.counters["limite_ms"] = 200;
}
BENCHMARK(BM_AbaCusto500Linhas)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

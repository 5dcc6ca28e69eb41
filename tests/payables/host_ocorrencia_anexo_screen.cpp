// Occurrences and attachments as the ERP reaches them: "Financeiro", "Títulos a pagar",
// the office material title; an occurrence added with Insert and its kind searched by
// F3, its observation read from its column; a file attached, found by F3, and opened
// by a click on its name, the opener getting the copy's path.

#include "tests/payables/host_screen_support.h"

#include "platform/db/param.h"
#include "platform/db/query.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

namespace {

using namespace quira::test::host_screen;

// The attachments' connection enables the module's role as the shared one does: the
// installation's settings hold its password.
class HostOcorrenciaAnexo : public HostScreen {
protected:
    void SetUp() override
    {
        QFile ini(m_dir.filePath("quirafin.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[database]\nrolePassword=demo123\n");
        ini.close();
        HostScreen::SetUp();
    }
};

// Receives what the desktop is asked to open.
class Abridor : public QObject {
    Q_OBJECT
public:
    QStringList abertos;
public slots:
    void abre(const QUrl &url) { abertos << url.toLocalFile(); }
};


// Clicks the row of the grid whose column `coluna` shows `texto`.
void escolheLinha(QWidget *pesquisa, int coluna, const QString &texto)
{
    auto *g = filho<QAbstractItemView>(pesquisa, "DBGrid1");
    int alvo = -1;
    for (int r = 0; r < g->model()->rowCount(); ++r)
        if (g->model()->index(r, coluna).data(Qt::DisplayRole).toString() == texto)
            alvo = r;
    ASSERT_GE(alvo, 0) << texto.toStdString();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(alvo, 0)).center());
    QTest::mouseClick(filho<QToolButton>(pesquisa, "B_OK"), Qt::LeftButton);
}

TEST_F(HostOcorrenciaAnexo, AnOccurrenceByKeysAndAFileAttachedAndOpened)
{
    Abridor abridor;
    QDesktopServices::setUrlHandler("file", &abridor, "abre");
    QTemporaryDir pasta;
    const QString fixture = pasta.filePath("contrato assinado.pdf");
    {
        QFile f(fixture);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(1024, 'x'));
    }
    host::MainWindow window(session);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    bool ocorrenciaVista = false, anexoVisto = false, observacaoVista = false;
    QString observacao;

    quandoAparecer("F_Titulo_Pagar", [&](QWidget *lista) {
        auto *grade = filho<QAbstractItemView>(lista, "DBGrid1");
        const int linha = linhaDe(grade, 20);
        ASSERT_GE(linha, 0);
        quandoAparecer("F_Titulo_Pagar_Detalhe", [&](QWidget *d) {
            d->resize(1300, 760);
            clicaAba(filho<QWidget>(d, "PageControl1"), QString::fromUtf8("Ocorrências"));
            quandoAparecer("F_Titulo_Pagar_Detalhe_Ocorrencia", [&](QWidget *o) {
                ocorrenciaVista = true;
                auto *tipo = filho<QLineEdit>(o, "DBEdit1");
                QTest::mouseClick(tipo, Qt::LeftButton);
                quandoModal("quira::framework::TF_PesquisaGlobal",
                            [](QWidget *p) { escolheLinha(p, 0, QString::fromUtf8("Observação do fornecedor")); });
                tecla(o, Qt::Key_F3);
                EXPECT_EQ(filho<QLineEdit>(o, "DescricaoOcorrencia")->text(), QString::fromUtf8("Observação do fornecedor"));
                auto *complemento = filho<QLineEdit>(o, "AdrockMaskEdit1");
                QTest::mouseClick(complemento, Qt::LeftButton);
                digita(complemento, "ligou hoje");
                auto *memo = filho<QPlainTextEdit>(o, "DBMemo1");
                QTest::mouseClick(memo->viewport(), Qt::LeftButton);
                digita(memo, "Pediu o boleto por e-mail");
                QTest::mouseClick(filho<QToolButton>(o, "B_Grava"), Qt::LeftButton);
            });
            auto *ocorrencias = filho<QAbstractItemView>(d, "DBGrid4");
            QTest::mouseClick(ocorrencias->viewport(), Qt::LeftButton);
            tecla(d, Qt::Key_Insert);
            ASSERT_TRUE(QTest::qWaitFor([&] { return ocorrenciaVista && !janela("F_Titulo_Pagar_Detalhe_Ocorrencia"); }, 20000));
            ASSERT_EQ(ocorrencias->model()->rowCount(), 1);
            quandoAparecer("F_Titulo_Pagar_Ocorrencia", [&](QWidget *janelaObs) {
                observacaoVista = true;
                observacao = filho<QPlainTextEdit>(janelaObs, "mObservacao")->toPlainText();
                tecla(janelaObs, Qt::Key_Escape);
            });
            QTest::mouseClick(ocorrencias->viewport(), Qt::LeftButton, {},
                              ocorrencias->visualRect(ocorrencias->model()->index(0, 6)).center());
            ASSERT_TRUE(QTest::qWaitFor([&] { return observacaoVista && !janela("F_Titulo_Pagar_Ocorrencia"); }, 20000));

            clicaAba(filho<QWidget>(d, "PageControl1"), QStringLiteral("Anexos"));
            quandoAparecer("F_Titulo_Pagar_Detalhe_Anexos", [&](QWidget *a) {
                anexoVisto = true;
                auto *arquivo = filho<QLineEdit>(a, "DBEdit1");
                EXPECT_EQ(QApplication::focusWidget(), arquivo);
                quandoModal("QFileDialog", [&](QWidget *dialogo) {
                    auto *nome = dialogo->findChild<QLineEdit *>("fileNameEdit");
                    ASSERT_NE(nome, nullptr);
                    nome->setText(fixture);
                    QTest::keyClick(nome, Qt::Key_Return);
                });
                tecla(a, Qt::Key_F3);
                EXPECT_EQ(arquivo->text(), "contrato assinado.pdf");
                digita(filho<QPlainTextEdit>(a, "DBMemo1"), "Contrato");
                QTest::mouseClick(filho<QToolButton>(a, "B_Grava"), Qt::LeftButton);
            });
            QTest::mouseClick(filho<QToolButton>(d, "B_AdicionaAnexos"), Qt::LeftButton);
            ASSERT_TRUE(QTest::qWaitFor([&] { return anexoVisto && !janela("F_Titulo_Pagar_Detalhe_Anexos"); }, 20000));
            auto *anexos = filho<QAbstractItemView>(d, "cxGridAnexos");
            int novo = -1;
            for (int r = 0; r < anexos->model()->rowCount(); ++r)
                if (anexos->model()->index(r, 1).data().toString() == "contrato assinado.pdf")
                    novo = r;
            ASSERT_GE(novo, 0);
            QTest::mouseClick(anexos->viewport(), Qt::LeftButton, {},
                              anexos->visualRect(anexos->model()->index(novo, 1)).center());
            responde("Dados alterados", QStringLiteral("&Não"));
            tecla(d, Qt::Key_Escape);
        });
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(grade->model()->index(linha, 3)).center());
        QTest::mouseClick(filho<QToolButton>(lista, "B_Sair"), Qt::LeftButton);
    });
    clicaMenu(window, "M_Financeiro", "ex_titulo_pagar");
    ASSERT_TRUE(QTest::qWaitFor([&] { return anexoVisto && !janela("F_Titulo_Pagar"); }, 60000));
    QDesktopServices::unsetUrlHandler("file");
    EXPECT_EQ(observacao, "Pediu o boleto por e-mail");
    EXPECT_EQ(valor("SELECT COMPLEMENTO FROM QUIRA_FIN.HISTORICO_OCORRENCIA WHERE SEQUENCIAL_TITULO_PAGAR = 20").toString(),
              "ligou hoje");
    ASSERT_EQ(abridor.abertos.size(), 1);
    EXPECT_TRUE(abridor.abertos[0].endsWith("/quira-anexos/contrato_assinado.pdf")) << abridor.abertos[0].toStdString();
    QFile copia(abridor.abertos[0]);
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
    EXPECT_EQ(copia.readAll(), QByteArray(1024, 'x'));
}

// The invoice of the tab "Nota Entrada" lists its scanned copy, which a click on its
// name opens whole under its cleaned name.
TEST_F(HostOcorrenciaAnexo, TheInvoiceFilesListedAndOpenedFromTheInvoiceTab)
{
    Abridor abridor;
    QDesktopServices::setUrlHandler("file", &abridor, "abre");
    host::MainWindow window(session);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    bool listaVista = false, fim = false;
    QStringList origens;

    quandoAparecer("F_Titulo_Pagar", [&](QWidget *lista) {
        auto *grade = filho<QAbstractItemView>(lista, "DBGrid1");
        const int linha = linhaDe(grade, 42);
        ASSERT_GE(linha, 0);
        quandoAparecer("F_Titulo_Pagar_Detalhe", [&](QWidget *d) {
            d->resize(1300, 760);
            clicaAba(filho<QWidget>(d, "PageControl1"), QStringLiteral("Nota Entrada"));
            auto *notas = filho<QAbstractItemView>(d, "dbgNotaEntrada");
            auto *botao = filho<QToolButton>(d, "B_AnexosNotaEntrada");
            const auto escolheNota = [&](const QString &numero) {
                for (int r = 0; r < notas->model()->rowCount(); ++r)
                    if (notas->model()->index(r, 0).data().toString() == numero)
                        QTest::mouseClick(notas->viewport(), Qt::LeftButton, {},
                                          notas->visualRect(notas->model()->index(r, 0)).center());
            };
            ASSERT_TRUE(botao->isEnabled());
            escolheNota("1001");
            quandoAparecer("F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada", [&](QWidget *a) {
                listaVista = true;
                EXPECT_EQ(a->windowTitle(), "Titulo Pagar Detalhe Anexos Nota Entrada");
                auto *anexos = filho<QAbstractItemView>(a, "cxGridAnexos");
                for (int r = 0; r < anexos->model()->rowCount(); ++r)
                    origens << anexos->model()->index(r, 0).data().toString();
                ASSERT_EQ(anexos->model()->rowCount(), 1);
                QTest::mouseClick(anexos->viewport(), Qt::LeftButton, {},
                                  anexos->visualRect(anexos->model()->index(0, 2)).center());
                tecla(a, Qt::Key_Escape);
            });
            QTest::mouseClick(botao, Qt::LeftButton);
            ASSERT_TRUE(QTest::qWaitFor([&] { return listaVista && !janela("F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada"); },
                                        20000));
            fim = true;
            tecla(d, Qt::Key_Escape);
        });
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(grade->model()->index(linha, 3)).center());
        QTest::mouseClick(filho<QToolButton>(lista, "B_Sair"), Qt::LeftButton);
    });
    clicaMenu(window, "M_Financeiro", "ex_titulo_pagar");
    ASSERT_TRUE(QTest::qWaitFor([&] { return fim && !janela("F_Titulo_Pagar"); }, 60000));
    QDesktopServices::unsetUrlHandler("file");
    EXPECT_EQ(origens, QStringList{"Nota Entrada"});
    ASSERT_EQ(abridor.abertos.size(), 1);
    EXPECT_TRUE(abridor.abertos[0].endsWith("/quira-anexos/nota_fiscal_1001.txt")) << abridor.abertos[0].toStdString();
    QFile copia(abridor.abertos[0]);
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
    EXPECT_EQ(copia.readAll(), QByteArray("NF 1001: 1.300,00"));
}

// A file of the full 25 MB stored after a small one opens whole: its read is sized by
// its own length, not by the first file of the title.
TEST_F(HostOcorrenciaAnexo, AFullSizeFileStoredAfterASmallOneOpensWhole)
{
    QByteArray grande(26214400, Qt::Uninitialized);
    for (qsizetype i = 0; i < grande.size(); ++i)
        grande[i] = char(i % 251);
    const std::pair<int, QByteArray> anexos[] = {{901, QByteArray(1024, 'p')}, {902, grande}};
    for (const auto &[id, bytes] : anexos) {
        db::TQuery q;
        q.SetDatabase(&session.database());
        q.SQL.SetText("INSERT INTO QUIRA_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, DESCRICAO,"
                      " NOME_ARQUIVO, ARQUIVO) VALUES (:id, 20, :descricao, :nome, :arquivo)");
        q.ParamByName("id")->SetAsInteger(id);
        q.ParamByName("descricao")->SetAsString(id == 901 ? "Pequeno" : "Grande");
        q.ParamByName("nome")->SetAsString(id == 901 ? "pequeno.txt" : "grande.pdf");
        q.ParamByName("arquivo")->SetAsBlob(bytes);
        q.ExecSQL();
    }
    Abridor abridor;
    QDesktopServices::setUrlHandler("file", &abridor, "abre");
    host::MainWindow window(session);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    bool fim = false;
    quandoAparecer("F_Titulo_Pagar", [&](QWidget *lista) {
        auto *grade = filho<QAbstractItemView>(lista, "DBGrid1");
        const int linha = linhaDe(grade, 20);
        ASSERT_GE(linha, 0);
        quandoAparecer("F_Titulo_Pagar_Detalhe", [&](QWidget *d) {
            d->resize(1300, 760);
            clicaAba(filho<QWidget>(d, "PageControl1"), QStringLiteral("Anexos"));
            auto *arquivos = filho<QAbstractItemView>(d, "cxGridAnexos");
            int alvo = -1;
            for (int r = 0; r < arquivos->model()->rowCount(); ++r)
                if (arquivos->model()->index(r, 1).data().toString() == "grande.pdf")
                    alvo = r;
            ASSERT_GE(alvo, 1);
            QTest::mouseClick(arquivos->viewport(), Qt::LeftButton, {},
                              arquivos->visualRect(arquivos->model()->index(alvo, 1)).center());
            fim = true;
            tecla(d, Qt::Key_Escape);
        });
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(grade->model()->index(linha, 3)).center());
        QTest::mouseClick(filho<QToolButton>(lista, "B_Sair"), Qt::LeftButton);
    });
    clicaMenu(window, "M_Financeiro", "ex_titulo_pagar");
    ASSERT_TRUE(QTest::qWaitFor([&] { return fim && !janela("F_Titulo_Pagar"); }, 60000));
    QDesktopServices::unsetUrlHandler("file");
    ASSERT_EQ(abridor.abertos.size(), 1);
    EXPECT_TRUE(abridor.abertos[0].endsWith("/quira-anexos/grande.pdf")) << abridor.abertos[0].toStdString();
    QFile copia(abridor.abertos[0]);
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
    EXPECT_EQ(copia.size(), 26214400);
    EXPECT_TRUE(copia.readAll() == grande);
}

} // namespace


#include "host_ocorrencia_anexo_screen.moc"

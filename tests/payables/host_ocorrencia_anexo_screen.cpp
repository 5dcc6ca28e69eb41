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
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <functional>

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

// Receives what the desktop is asked to open while it lives.
class Abridor : public QObject {
    Q_OBJECT
public:
    Abridor() { QDesktopServices::setUrlHandler("file", this, "abre"); }
    ~Abridor() override { QDesktopServices::unsetUrlHandler("file"); }
    // The one file opened: a copy named `nome` in the copies' folder, holding `bytes`.
    void confere(const QString &nome, const QByteArray &bytes) const
    {
        ASSERT_EQ(abertos.size(), 1);
        EXPECT_TRUE(abertos[0].endsWith("/quira-anexos/" + nome)) << abertos[0].toStdString();
        QFile copia(abertos[0]);
        ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
        EXPECT_EQ(copia.size(), bytes.size());
        EXPECT_TRUE(copia.readAll() == bytes);
    }
    QStringList abertos;
public slots:
    void abre(const QUrl &url) { abertos << url.toLocalFile(); }
};

// "Financeiro", "Títulos a pagar", a double click on title `chave`: `naTela` runs on the
// detail, which Esc then closes, and the list is left by its exit button.
void naTelaDoTitulo(host::HostSession &session, int chave, const std::function<void(QWidget *)> &naTela)
{
    host::MainWindow window(session);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    bool fim = false;
    quandoAparecer("F_Titulo_Pagar", [&](QWidget *lista) {
        auto *grade = filho<QAbstractItemView>(lista, "DBGrid1");
        const int linha = linhaDe(grade, chave);
        ASSERT_GE(linha, 0);
        quandoAparecer("F_Titulo_Pagar_Detalhe", [&](QWidget *d) {
            d->resize(1300, 760);
            naTela(d);
            fim = true;
            tecla(d, Qt::Key_Escape);
        });
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(grade->model()->index(linha, 3)).center());
        QTest::mouseClick(filho<QToolButton>(lista, "B_Sair"), Qt::LeftButton);
    });
    clicaMenu(window, "M_Financeiro", "ex_titulo_pagar");
    ASSERT_TRUE(QTest::qWaitFor([&] { return fim && !janela("F_Titulo_Pagar"); }, 60000));
}

// The row of a grid whose column `coluna` shows `texto` (-1 when none).
int linhaComTexto(QAbstractItemView *g, int coluna, const QString &texto)
{
    for (int r = 0; r < g->model()->rowCount(); ++r)
        if (g->model()->index(r, coluna).data(Qt::DisplayRole).toString() == texto)
            return r;
    return -1;
}

// Clicks the cell of a grid.
void clicaCelula(QAbstractItemView *g, int linha, int coluna)
{
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(linha, coluna)).center());
}


// Clicks the row of the grid whose column `coluna` shows `texto`.
void escolheLinha(QWidget *pesquisa, int coluna, const QString &texto)
{
    auto *g = filho<QAbstractItemView>(pesquisa, "DBGrid1");
    const int alvo = linhaComTexto(g, coluna, texto);
    ASSERT_GE(alvo, 0) << texto.toStdString();
    clicaCelula(g, alvo, 0);
    QTest::mouseClick(filho<QToolButton>(pesquisa, "B_OK"), Qt::LeftButton);
}

TEST_F(HostOcorrenciaAnexo, AnOccurrenceByKeysAndAFileAttachedAndOpened)
{
    Abridor abridor;
    QTemporaryDir pasta;
    const QString fixture = pasta.filePath("contrato assinado.pdf");
    {
        QFile f(fixture);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(1024, 'x'));
    }
    bool ocorrenciaVista = false, anexoVisto = false, observacaoVista = false;
    QString observacao;
    // The occurrence and the file are saved by their own dialogs; the title itself is
    // left as it was, so closing it asks nothing. Any box shown is read and refused.
    QStringList caixas;
    QTimer vigia;
    vigia.setInterval(20);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (caixa && caixa->isVisible()) {
            caixas << caixa->text();
            caixa->reject();
        }
    });
    naTelaDoTitulo(session, 20, [&](QWidget *d) {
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
        clicaCelula(ocorrencias, 0, 6);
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
        const int novo = linhaComTexto(anexos, 1, "contrato assinado.pdf");
        ASSERT_GE(novo, 0);
        clicaCelula(anexos, novo, 1);
        vigia.start();
    });
    vigia.stop();
    EXPECT_EQ(caixas, QStringList());
    EXPECT_TRUE(anexoVisto);
    EXPECT_EQ(observacao, "Pediu o boleto por e-mail");
    EXPECT_EQ(valor("SELECT COMPLEMENTO FROM QUIRA_FIN.HISTORICO_OCORRENCIA WHERE SEQUENCIAL_TITULO_PAGAR = 20").toString(),
              "ligou hoje");
    abridor.confere("contrato_assinado.pdf", QByteArray(1024, 'x'));
}

// The invoice of the tab "Nota Entrada" lists its scanned copy, which a click on its
// name opens whole under its cleaned name.
TEST_F(HostOcorrenciaAnexo, TheInvoiceFilesListedAndOpenedFromTheInvoiceTab)
{
    Abridor abridor;
    bool listaVista = false;
    QStringList origens;
    naTelaDoTitulo(session, 42, [&](QWidget *d) {
        clicaAba(filho<QWidget>(d, "PageControl1"), QStringLiteral("Nota Entrada"));
        auto *notas = filho<QAbstractItemView>(d, "dbgNotaEntrada");
        auto *botao = filho<QToolButton>(d, "B_AnexosNotaEntrada");
        ASSERT_TRUE(botao->isEnabled());
        const int nota = linhaComTexto(notas, 0, "1001");
        ASSERT_GE(nota, 0);
        clicaCelula(notas, nota, 0);
        quandoAparecer("F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada", [&](QWidget *a) {
            listaVista = true;
            EXPECT_EQ(a->windowTitle(), "Titulo Pagar Detalhe Anexos Nota Entrada");
            auto *anexos = filho<QAbstractItemView>(a, "cxGridAnexos");
            for (int r = 0; r < anexos->model()->rowCount(); ++r)
                origens << anexos->model()->index(r, 0).data().toString();
            ASSERT_EQ(anexos->model()->rowCount(), 1);
            clicaCelula(anexos, 0, 2);
            tecla(a, Qt::Key_Escape);
        });
        QTest::mouseClick(botao, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return listaVista && !janela("F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada"); },
                                    20000));
    });
    EXPECT_EQ(origens, QStringList{"Nota Entrada"});
    abridor.confere("nota_fiscal_1001.txt", QByteArray("NF 1001: 1.300,00"));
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
    naTelaDoTitulo(session, 20, [&](QWidget *d) {
        clicaAba(filho<QWidget>(d, "PageControl1"), QStringLiteral("Anexos"));
        auto *arquivos = filho<QAbstractItemView>(d, "cxGridAnexos");
        const int alvo = linhaComTexto(arquivos, 1, "grande.pdf");
        ASSERT_GE(alvo, 1);
        clicaCelula(arquivos, alvo, 1);
    });
    abridor.confere("grande.pdf", grande);
}

// An invoice file stored under a name that climbs folders is still copied inside the
// copies' folder, under its cleaned name.
TEST_F(HostOcorrenciaAnexo, AnInvoiceFileNamedOutsideTheFolderIsCopiedInsideIt)
{
    db::TQuery q;
    q.SetDatabase(&session.database());
    q.SQL.SetText("INSERT INTO QUIRA_MAT.NOTA_ENTRADA_ANEXOS (ID_NOTA_ENTRADA_ANEXOS, SEQUENCIAL_NOTA_ENTRADA, DESCRICAO,"
                  " NOME_ARQUIVO, ARQUIVO) VALUES (2, 1, 'Canhoto', '../../x.pdf', :arquivo)");
    q.ParamByName("arquivo")->SetAsBlob("canhoto");
    q.ExecSQL();
    Abridor abridor;
    bool listaVista = false;
    naTelaDoTitulo(session, 42, [&](QWidget *d) {
        clicaAba(filho<QWidget>(d, "PageControl1"), QStringLiteral("Nota Entrada"));
        auto *notas = filho<QAbstractItemView>(d, "dbgNotaEntrada");
        const int nota = linhaComTexto(notas, 0, "1001");
        ASSERT_GE(nota, 0);
        clicaCelula(notas, nota, 0);
        quandoAparecer("F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada", [&](QWidget *a) {
            listaVista = true;
            auto *anexos = filho<QAbstractItemView>(a, "cxGridAnexos");
            const int linha = linhaComTexto(anexos, 2, "../../x.pdf");
            ASSERT_GE(linha, 0);
            clicaCelula(anexos, linha, 2);
            tecla(a, Qt::Key_Escape);
        });
        QTest::mouseClick(filho<QToolButton>(d, "B_AnexosNotaEntrada"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return listaVista && !janela("F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada"); },
                                    20000));
    });
    abridor.confere("______x.pdf", QByteArray("canhoto"));
}

// A copies' folder that cannot be used is told on the error screen, and nothing opens.
TEST_F(HostOcorrenciaAnexo, AnUnusableCopiesFolderIsReportedAndNothingOpens)
{
    QTemporaryDir temporaria;
    {
        // A plain file where the folder should be.
        QFile tampa(temporaria.filePath("quira-anexos"));
        ASSERT_TRUE(tampa.open(QIODevice::WriteOnly));
    }
    const QByteArray antes = qgetenv("TMPDIR");
    qputenv("TMPDIR", temporaria.path().toUtf8());
    Abridor abridor;
    QString erro;
    naTelaDoTitulo(session, 20, [&](QWidget *d) {
        clicaAba(filho<QWidget>(d, "PageControl1"), QStringLiteral("Anexos"));
        auto *arquivos = filho<QAbstractItemView>(d, "cxGridAnexos");
        const int linha = linhaComTexto(arquivos, 1, "orcamento papelaria.txt");
        ASSERT_GE(linha, 0);
        quandoAparecer("F_Erro", [&](QWidget *e) {
            erro = filho<QPlainTextEdit>(e, "Memo1")->toPlainText();
            e->close();
        });
        clicaCelula(arquivos, linha, 1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !erro.isEmpty() && !janela("F_Erro"); }, 20000));
    });
    if (antes.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", antes);
    EXPECT_TRUE(erro.contains("quira-anexos")) << erro.toStdString();
    EXPECT_TRUE(abridor.abertos.isEmpty());
}

// A fresh demo, its settings as the host leaves them: the demo's stored file opens, the
// attachments' connection enabling the module's role with the demo's password.
class HostAnexoDemoNovo : public HostScreen {};

TEST_F(HostAnexoDemoNovo, TheDemosFileOpensOnAFreshDemo)
{
    const QByteArray bytes = valor("SELECT ARQUIVO FROM QUIRA_FIN.TITULO_PAGAR_ANEXOS WHERE SEQUENCIAL_TITULO_PAGAR = 20"
                                   " AND NOME_ARQUIVO = 'orcamento papelaria.txt'")
                                 .toByteArray();
    ASSERT_FALSE(bytes.isEmpty());
    Abridor abridor;
    QString erro;
    // An error screen, should one show, is read and closed while this test runs.
    QTimer erros;
    erros.setInterval(20);
    QObject::connect(&erros, &QTimer::timeout, [&] {
        if (QWidget *e = janela("F_Erro"); e && e->isVisible()) {
            erro = filho<QPlainTextEdit>(e, "Memo1")->toPlainText();
            e->close();
        }
    });
    erros.start();
    naTelaDoTitulo(session, 20, [&](QWidget *d) {
        clicaAba(filho<QWidget>(d, "PageControl1"), QStringLiteral("Anexos"));
        auto *arquivos = filho<QAbstractItemView>(d, "cxGridAnexos");
        const int linha = linhaComTexto(arquivos, 1, "orcamento papelaria.txt");
        ASSERT_GE(linha, 0);
        clicaCelula(arquivos, linha, 1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !abridor.abertos.isEmpty() || !erro.isEmpty(); }, 20000));
    });
    erros.stop();
    EXPECT_EQ(erro, QString());
    abridor.confere("orcamento_papelaria.txt", bytes);
}

} // namespace



#include "host_ocorrencia_anexo_screen.moc"

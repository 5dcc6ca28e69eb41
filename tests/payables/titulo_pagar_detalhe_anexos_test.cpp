// Attachments of a title: the size limit on the bytes read, the names of the local
// copies and their folder, the rows the dialog writes, the double clicks that change a
// file, and the files of the title's invoices.

#include "tests/payables/detalhe_fixture.h"

#include "src/payables/titulo_pagar_detalhe_anexos.h"
#include "src/payables/titulo_pagar_detalhe_anexos_nota_entrada.h"

#include "platform/db/field.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/db_grid.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace quira::payables;
using quira::test::Titulo;

namespace {

// Tests the attachments of a title from the name of the local copy up to the dialogs. The first
// two tests call NomeCopiaLocal, GravaCopiaLocal and PastaAnexos directly, against a temporary
// folder. The others open the detail form, fill the attachment dialog through a hook that runs
// when it is shown, and then compare the messages, the grids and the stored rows. A hook must be
// set before the click that opens its dialog, and the detail has to be editing its title before an
// attachment can be added.
TEST(NomeAnexo, TheLocalCopyKeepsItsExtensionAndNoFolder)
{
    struct Caso {
        const char *nome;
        const char *copia;
    };
    // The last dot starts the extension, and dots, blanks and separators before it become
    // underscores: "../../x" has six such characters before the x. An extension that is repeated
    // is kept once, and a slash inside the extension is dropped, so "z./etc" gives z.etc.
    const Caso casos[] = {
        {"nota fiscal 10.2023.pdf", "nota_fiscal_10_2023.pdf"},
        {"a.pdf.pdf", "a.pdf"},
        {"LEIAME", "LEIAME"},
        {"../../x.pdf", "______x.pdf"},
        {"..\\..\\y.txt", "______y.txt"},
        {"z./etc", "z.etc"},
        {"r\"%*,:<>?|.doc", "r_________.doc"},
    };
    for (const Caso &c : casos) {
        const QString copia = NomeCopiaLocal(QString::fromUtf8(c.nome));
        EXPECT_EQ(copia, QString::fromUtf8(c.copia)) << c.nome;
        // Holds for each row apart from the expected name, so a wrong entry in the table cannot
        // let a separator through.
        EXPECT_FALSE(copia.contains('/') || copia.contains('\\')) << c.nome;
    }
}

TEST(NomeAnexo, ACopyIsWrittenOwnerOnlyInsideTheFolderAndNeverThroughALink)
{
    QTemporaryDir tmp;
    // The folder of the copies is made under the temporary path, so TMPDIR moves it into a
    // directory that disappears with the test.
    qputenv("TMPDIR", tmp.path().toUtf8());
    const QString path = GravaCopiaLocal("../../x.pdf", "conteudo");
    EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(tmp.path()).absoluteFilePath("quira-anexos"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    // The mask keeps the permission bits and drops the file type that st_mode also carries.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // A link planted under a copy's name is not followed.
    const QString alvo = tmp.filePath("alvo");
    // Opening for writing creates the empty target. Its size is checked after the throw, since an
    // error alone would not prove that nothing was written through the link.
    QFile(alvo).open(QIODevice::WriteOnly);
    QFile::link(alvo, tmp.filePath("quira-anexos/b.txt"));
    EXPECT_THROW(GravaCopiaLocal("b.txt", "x"), db::EDatabaseError);
    EXPECT_EQ(QFileInfo(alvo).size(), 0);
    // A folder that is a link is refused, and so is one that cannot be made.
    QDir(tmp.path()).rename("quira-anexos", "outra");
    // The link leads to the real folder made above, with the right permissions, and is still
    // refused: what counts is the entry itself, not where it points.
    QFile::link(tmp.filePath("outra"), tmp.filePath("quira-anexos"));
    EXPECT_THROW(PastaAnexos(), db::EDatabaseError);
    // This removes the link and leaves its target alone. A plain file then takes the name, so the
    // folder cannot be created.
    QFile::remove(tmp.filePath("quira-anexos"));
    QFile(tmp.filePath("quira-anexos")).open(QIODevice::WriteOnly);
    EXPECT_THROW(PastaAnexos(), db::EDatabaseError);
    qunsetenv("TMPDIR");
}

class Anexos : public quira::test::DetalheFixture {
protected:
    Anexos() { adiciona({1, +40}); }
    TF_Titulo_Pagar_Detalhe_Anexos &dialogo() { return *d.F_Titulo_Pagar_Detalhe_Anexos; }
    // resize gives the file its exact length without writing the content, which keeps the 25 MB
    // cases cheap.
    QString arquivo(const char *nome, qint64 tamanho)
    {
        const QString path = m_dir.filePath(nome);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.resize(tamanho);
        return path;
    }
    // "&Adiciona" (or "&Modifica") on the tab with the dialog filled by `preenche`; the boxes its save showed.
    QStringList salva(vcl::TSpeedButton *botao, const std::function<void()> &preenche)
    {
        return gravaNoDialogo(botao, dialogo(), preenche);
    }
    // Returns the steps to be run once the dialog is on screen. The path is copied into the
    // closure, but descricao is kept as a pointer, so it must outlive the call, as a string
    // literal does.
    std::function<void()> escolhe(const QString &path, const char *descricao)
    {
        return [this, path, descricao] {
            // Stands in for the file picker: the click on B_Anexo asks this function for the path.
            dialogo().escolheArquivo = [path] { return path; };
            dialogo().B_Anexo->click();
            d.Q_TituloPagarAnexos.FieldByName("DESCRICAO")->SetAsString(QString::fromUtf8(descricao));
        };
    }
    // Holds the chosen files and removes them together with the fixture.
    QTemporaryDir m_dir;
};

TEST_F(Anexos, TwentyFiveMegabytesAreAcceptedAndOneByteMoreIsRefused)
{
    abre(1, [&](Detalhe &) {
        d.PageControl1->setCurrentWidget(d.tabAnexos);
        // The limit is 25 * 1024 * 1024 = 26214400 bytes. That size is accepted, and the extra
        // byte of 26214401 is refused.
        EXPECT_EQ(salva(d.B_AdicionaAnexos, escolhe(arquivo("grande.pdf", 26214401), "Nota")),
                  QStringList{"Arquivo ultrapassa o tamanho de 25MB permitido!"});
        // Counted between the two saves, so the row found at the end can come from the second one
        // alone.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM QUIRA_FIN.TITULO_PAGAR_ANEXOS"), 0);
        EXPECT_EQ(salva(d.B_AdicionaAnexos, escolhe(arquivo("limite.pdf", 26214400), "Nota no limite")), QStringList{});
    });
    // The length is measured in the database, which shows that all the bytes arrived. NVL turns a
    // missing file into 0, so that case fails as a plain difference.
    EXPECT_EQ(conta("SELECT NVL(DBMS_LOB.GETLENGTH(ARQUIVO), 0) FROM QUIRA_FIN.TITULO_PAGAR_ANEXOS"), 26214400);
    // The folder of the chosen path is not stored with the name.
    EXPECT_EQ(valor("SELECT NOME_ARQUIVO FROM QUIRA_FIN.TITULO_PAGAR_ANEXOS").toString(), "limite.pdf");
}

// A file chosen and then removed before the save cannot be read: refused as one that
// cannot be sized, and nothing is written.
TEST_F(Anexos, AFileGoneBeforeTheSaveIsRefusedAndNothingWritten)
{
    abre(1, [&](Detalhe &) {
        d.PageControl1->setCurrentWidget(d.tabAnexos);
        const QString path = arquivo("apagado.pdf", 10);
        EXPECT_EQ(salva(d.B_AdicionaAnexos,
                        [&] {
                            // The closure is called at once, so the file is already chosen when it
                            // is deleted, and the save comes after both steps.
                            escolhe(path, "Sumiu")();
                            QFile::remove(path);
                        }),
                  QStringList{"Arquivo ultrapassa o tamanho de 25MB permitido!"});
    });
    EXPECT_EQ(conta("SELECT COUNT(*) FROM QUIRA_FIN.TITULO_PAGAR_ANEXOS"), 0);
}

TEST_F(Anexos, AFileAndADescriptionAreRequiredAndADescriptionChangeKeepsTheBytes)
{
    abre(1, [&](Detalhe &) {
        d.PageControl1->setCurrentWidget(d.tabAnexos);
        EXPECT_EQ(salva(d.B_AdicionaAnexos,
                        [&] { d.Q_TituloPagarAnexos.FieldByName("DESCRICAO")->SetAsString("sem arquivo"); }),
                  QStringList{QString::fromUtf8(
                      "OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique.")});
        // The file is now present and the description empty, so this message can come from the
        // second rule alone.
        EXPECT_EQ(salva(d.B_AdicionaAnexos, escolhe(arquivo("recibo.txt", 1024), "")),
                  QStringList{QString::fromUtf8("OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do "
                                                "Arquivo. Por favor verifique.")});
        EXPECT_EQ(salva(d.B_AdicionaAnexos, escolhe(arquivo("recibo.txt", 1024), "Recibo")), QStringList{});
        EXPECT_TRUE(d.B_ModificaAnexos->isEnabled());
        // No file is chosen this time. The row keeps its 1024 bytes while the description changes,
        // as the last two checks confirm.
        EXPECT_EQ(salva(d.B_ModificaAnexos,
                        [&] { d.Q_TituloPagarAnexos.FieldByName("DESCRICAO")->SetAsString("Recibo assinado"); }),
                  QStringList{});
    });
    EXPECT_EQ(valor("SELECT DESCRICAO FROM QUIRA_FIN.TITULO_PAGAR_ANEXOS").toString(), "Recibo assinado");
    EXPECT_EQ(conta("SELECT DBMS_LOB.GETLENGTH(ARQUIVO) FROM QUIRA_FIN.TITULO_PAGAR_ANEXOS"), 1024);
}

TEST_F(Anexos, AddWhileOnlyBrowsingOpensNoDialogButPutsTheTitleInEdit)
{
    abre(1, [&](Detalhe &) {
        // Cancel takes the title out of edit, the state in which the first click below must open
        // nothing.
        d.MainTable->Cancel();
        int mostrado = 0;
        vcl::TForm::whenNextShown([&](vcl::TForm *) {
            ++mostrado;
            // The answer is queued before the click on B_Sair, because the question comes up while
            // that click is being handled.
            answerer.reply(vcl::mrNo);
            dialogo().B_Sair->click();
        });
        // The first click puts MainTable in edit and stops there. The hook stays armed, so the
        // second click is the one that raises the count to 1.
        d.B_AdicionaAnexos->click();
        EXPECT_EQ(mostrado, 0);
        EXPECT_EQ(d.MainTable->State(), db::dsEdit);
        d.B_AdicionaAnexos->click();
        EXPECT_EQ(mostrado, 1);
        vcl::TForm::whenNextShown(nullptr);
        // Discards the attachment row begun by the second click, so that it is not left pending
        // when the detail closes.
        d.Q_TituloPagarAnexos.CancelUpdates();
    });
}

// An invoice of title 1 (10, "1001", by its due dates) and attachment rows of the title.
class AnexosDaNota : public Anexos {
protected:
    // The base constructor has already added title 1, to which the instalment refers.
    AnexosDaNota()
    {
        exec("INSERT INTO QUIRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, ESPECIE, SERIE, VALOR_TOTAL)"
             " VALUES (10, '1001', 'NF', '1', 900)");
        exec("INSERT INTO QUIRA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_VENCIMENTO, SEQUENCIAL_NOTA_ENTRADA,"
             " SEQUENCIAL_TITULO_PAGAR, VALOR, VALOR_PAGO) VALUES (1, 10, 1, 900, 0)");
    }
    void anexoDoTitulo(int id, const char *nome)
    {
        // %1 occurs twice and arg fills both places, so id 2 also gets the description "Arquivo
        // 2".
        exec(QString("INSERT INTO QUIRA_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR,"
                     " DESCRICAO, NOME_ARQUIVO, ARQUIVO) VALUES (%1, 1, 'Arquivo %1', '%2', 'x')")
                 .arg(id)
                 .arg(nome));
    }
    void anexoDaNota(int id, const char *nome)
    {
        exec(QString("INSERT INTO QUIRA_MAT.NOTA_ENTRADA_ANEXOS (ID_NOTA_ENTRADA_ANEXOS, SEQUENCIAL_NOTA_ENTRADA,"
                     " DESCRICAO, NOME_ARQUIVO, ARQUIVO) VALUES (%1, 10, 'Nota %1', '%2', 'x')")
                 .arg(id)
                 .arg(nome));
    }
    // visualRect is in the coordinates of the viewport, which is why the double click is sent to
    // g->viewport() and not to the grid.
    static QPoint celula(vcl::TDBGrid *g, int linha, int coluna)
    {
        return g->visualRect(g->model()->index(linha, coluna)).center();
    }
};

// Every grid of the files and of "Nota Entrada" changes the current file on a double
// click, as "&Modifica" does, and only while that button is enabled.
TEST_F(AnexosDaNota, ADoubleClickOnTheFilesOrTheInvoiceGridsChangesTheCurrentFile)
{
    struct Caso {
        const char *grade;
        bool comAnexo;
        const char *alterado;  // none: no dialog
    };
    // The files' grid is double-clicked on its last row; the invoice's grids change the
    // file the tab shows as current.
    const Caso casos[] = {
        {"cxGridAnexos", true, "recibo.pdf"},     {"dbgNotaEntrada", true, "contrato.pdf"},
        {"dbgTipoBaixa", true, "contrato.pdf"},   {"dbgNotaEntrada", false, nullptr},
        {"dbgTipoBaixa", false, nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.grade) + (c.comAnexo ? " with a file" : " without files"));
        // The cases share one database, so the files of the previous one have to go first.
        exec("DELETE FROM QUIRA_FIN.TITULO_PAGAR_ANEXOS");
        // The grid of how an advance was settled shows for an advance only.
        exec(QString("UPDATE QUIRA_FIN.TITULO_PAGAR SET ORIGEM = '%1'").arg(QLatin1String(c.grade) == "dbgTipoBaixa" ? "A" : "D"));
        if (c.comAnexo) {
            anexoDoTitulo(1, "contrato.pdf");
            anexoDoTitulo(2, "recibo.pdf");
        }
        mostraLista();
        abre(1, [&](Detalhe &) {
            auto *g = d.findChild<vcl::TDBGrid *>(c.grade);
            ASSERT_NE(g, nullptr);
            // The grid must be on the current page to be visible and take the mouse; the invoice
            // grids are both on TabSheet6.
            d.PageControl1->setCurrentWidget(g == d.cxGridAnexos ? d.tabAnexos : d.TabSheet6);
            QVariant alterado;
            int mostrado = 0;
            vcl::TForm::whenNextShown([&](vcl::TForm *f) {
                ++mostrado;
                EXPECT_EQ(f, &dialogo());
                // The dialog must open with the row already in edit. The name is read before
                // Cancel, while the row being changed is still the current one.
                EXPECT_EQ(d.Q_TituloPagarAnexos.State(), db::dsEdit);
                alterado = d.Q_TituloPagarAnexos.FieldByName("NOME_ARQUIVO")->Value();
                d.Q_TituloPagarAnexos.Cancel();
                answerer.reply(vcl::mrNo);
                dialogo().B_Sair->click();
            });
            ASSERT_TRUE(g->isVisible());
            // With two files the attachments grid is clicked on its second row, recibo.pdf. The
            // invoice grids leave the current file alone, so they change contrato.pdf. An empty
            // grid has no cell to aim at and gets a fixed point instead.
            const QPoint ponto = g->model()->rowCount() > 0 ? celula(g, g->model()->rowCount() - 1, 0) : QPoint(20, 20);
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, ponto);
            // In the cases without files the hook has not fired and must not outlive the locals it
            // refers to.
            vcl::TForm::whenNextShown(nullptr);
            EXPECT_EQ(mostrado, c.alterado ? 1 : 0);
            if (c.alterado) {
                EXPECT_EQ(alterado.toString(), c.alterado);
            }
        });
    }
}

// " &Anexos" on the tab "Nota Entrada": the warning when the invoice and its titles keep
// no file, else the list of the invoice's own files and its titles'.
TEST_F(AnexosDaNota, TheInvoiceFilesOrTheWarningThatItHasNone)
{
    struct Caso {
        std::vector<const char *> daNota, doTitulo;
        QStringList origens;  // empty: the warning, no list
    };
    // The origin tells the two sources apart: the invoice's own files say "Nota Entrada", and a
    // file of the title carries the title's number, T-1. The invoice's own files come first.
    const Caso casos[] = {
        {{}, {}, {}},
        {{"nota 1001.pdf"}, {}, {"Nota Entrada"}},
        {{}, {"boleto.pdf"}, {QString::fromUtf8("Título - T-1")}},
        {{"nota 1001.pdf"}, {"boleto.pdf"}, {"Nota Entrada", QString::fromUtf8("Título - T-1")}},
    };
    const QString aviso = QString::fromUtf8("ATENÇÃO! A Nota Fiscal selecionada não possue anexos.");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.origens.join(", ").toStdString());
        exec("DELETE FROM QUIRA_FIN.TITULO_PAGAR_ANEXOS");
        exec("DELETE FROM QUIRA_MAT.NOTA_ENTRADA_ANEXOS");
        // One counter serves both tables; with a file in each, the invoice's gets 1 and the
        // title's gets 2.
        int id = 1;
        for (const char *nome : c.daNota)
            anexoDaNota(id++, nome);
        for (const char *nome : c.doTitulo)
            anexoDoTitulo(id++, nome);
        abre(1, [&](Detalhe &) {
            d.PageControl1->setCurrentWidget(d.TabSheet6);
            // The button is enabled even when there are no files, since the warning is given on
            // the click.
            ASSERT_TRUE(d.B_AnexosNotaEntrada->isEnabled());
            QStringList origens;
            int mostrado = 0;
            vcl::TForm::whenNextShown([&](vcl::TForm *f) {
                ++mostrado;
                auto *lista = qobject_cast<TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada *>(f);
                ASSERT_NE(lista, nullptr);
                for (int r = 0; r < lista->cxGridAnexos->model()->rowCount(); ++r)
                    origens << lista->cxGridAnexos->model()->index(r, 0).data().toString();
                f->setModalResult(vcl::mrCancel);
            });
            // Empties the recorded messages, so that textos() holds what this click produced.
            answerer.clear();
            QTest::mouseClick(d.B_AnexosNotaEntrada, Qt::LeftButton);
            vcl::TForm::whenNextShown(nullptr);
            // The list and the warning exclude each other: one form and no message, or one message
            // and no form.
            EXPECT_EQ(mostrado, c.origens.isEmpty() ? 0 : 1);
            EXPECT_EQ(textos(), c.origens.isEmpty() ? QStringList{aviso} : QStringList{});
            EXPECT_EQ(origens, c.origens);
        });
    }
}

} // namespace

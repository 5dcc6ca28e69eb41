// Attachments of a title: the size limit on the bytes read, the names of the local
// copies and their folder, and the rows the dialog writes.

#include "tests/payables/detalhe_fixture.h"

#include "src/payables/titulo_pagar_detalhe_anexos.h"

#include "platform/db/field.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/db_controls.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace quira::payables;
using quira::test::Titulo;

namespace {

TEST(NomeAnexo, TheLocalCopyKeepsItsExtensionAndNoFolder)
{
    struct Caso {
        const char *nome;
        const char *copia;
    };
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
        EXPECT_FALSE(copia.contains('/') || copia.contains('\\')) << c.nome;
    }
}

TEST(NomeAnexo, ACopyIsWrittenOwnerOnlyInsideTheFolderAndNeverThroughALink)
{
    QTemporaryDir tmp;
    qputenv("TMPDIR", tmp.path().toUtf8());
    const QString path = GravaCopiaLocal("../../x.pdf", "conteudo");
    EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(tmp.path()).absoluteFilePath("quira-anexos"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // A link planted under a copy's name is not followed.
    const QString alvo = tmp.filePath("alvo");
    QFile(alvo).open(QIODevice::WriteOnly);
    QFile::link(alvo, tmp.filePath("quira-anexos/b.txt"));
    EXPECT_THROW(GravaCopiaLocal("b.txt", "x"), db::EDatabaseError);
    EXPECT_EQ(QFileInfo(alvo).size(), 0);
    // A folder that is a link is refused, and so is one that cannot be made.
    QDir(tmp.path()).rename("quira-anexos", "outra");
    QFile::link(tmp.filePath("outra"), tmp.filePath("quira-anexos"));
    EXPECT_THROW(PastaAnexos(), db::EDatabaseError);
    QFile::remove(tmp.filePath("quira-anexos"));
    QFile(tmp.filePath("quira-anexos")).open(QIODevice::WriteOnly);
    EXPECT_THROW(PastaAnexos(), db::EDatabaseError);
    qunsetenv("TMPDIR");
}

class Anexos : public quira::test::DetalheFixture {
protected:
    Anexos() { adiciona({1, +40}); }
    TF_Titulo_Pagar_Detalhe_Anexos &dialogo() { return *d.F_Titulo_Pagar_Detalhe_Anexos; }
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
    std::function<void()> escolhe(const QString &path, const char *descricao)
    {
        return [this, path, descricao] {
            dialogo().escolheArquivo = [path] { return path; };
            dialogo().B_Anexo->click();
            d.Q_TituloPagarAnexos.FieldByName("DESCRICAO")->SetAsString(QString::fromUtf8(descricao));
        };
    }
    QTemporaryDir m_dir;
};

TEST_F(Anexos, TwentyFiveMegabytesAreAcceptedAndOneByteMoreIsRefused)
{
    abre(1, [&](Detalhe &) {
        d.PageControl1->setCurrentWidget(d.tabAnexos);
        EXPECT_EQ(salva(d.B_AdicionaAnexos, escolhe(arquivo("grande.pdf", 26214401), "Nota")),
                  QStringList{"Arquivo ultrapassa o tamanho de 25MB permitido!"});
        EXPECT_EQ(conta("SELECT COUNT(*) FROM QUIRA_FIN.TITULO_PAGAR_ANEXOS"), 0);
        EXPECT_EQ(salva(d.B_AdicionaAnexos, escolhe(arquivo("limite.pdf", 26214400), "Nota no limite")), QStringList{});
    });
    EXPECT_EQ(conta("SELECT NVL(DBMS_LOB.GETLENGTH(ARQUIVO), 0) FROM QUIRA_FIN.TITULO_PAGAR_ANEXOS"), 26214400);
    EXPECT_EQ(valor("SELECT NOME_ARQUIVO FROM QUIRA_FIN.TITULO_PAGAR_ANEXOS").toString(), "limite.pdf");
}

TEST_F(Anexos, AFileAndADescriptionAreRequiredAndADescriptionChangeKeepsTheBytes)
{
    abre(1, [&](Detalhe &) {
        d.PageControl1->setCurrentWidget(d.tabAnexos);
        EXPECT_EQ(salva(d.B_AdicionaAnexos,
                        [&] { d.Q_TituloPagarAnexos.FieldByName("DESCRICAO")->SetAsString("sem arquivo"); }),
                  QStringList{QString::fromUtf8(
                      "OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique.")});
        EXPECT_EQ(salva(d.B_AdicionaAnexos, escolhe(arquivo("recibo.txt", 1024), "")),
                  QStringList{QString::fromUtf8("OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do "
                                                "Arquivo. Por favor verifique.")});
        EXPECT_EQ(salva(d.B_AdicionaAnexos, escolhe(arquivo("recibo.txt", 1024), "Recibo")), QStringList{});
        EXPECT_TRUE(d.B_ModificaAnexos->isEnabled());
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
        d.MainTable->Cancel();
        int mostrado = 0;
        vcl::TForm::whenNextShown([&](vcl::TForm *) {
            ++mostrado;
            answerer.reply(vcl::mrNo);
            dialogo().B_Sair->click();
        });
        d.B_AdicionaAnexos->click();
        EXPECT_EQ(mostrado, 0);
        EXPECT_EQ(d.MainTable->State(), db::dsEdit);
        d.B_AdicionaAnexos->click();
        EXPECT_EQ(mostrado, 1);
        vcl::TForm::whenNextShown(nullptr);
        d.Q_TituloPagarAnexos.CancelUpdates();
    });
}

} // namespace

#include "platform/db/database.h"
#include "src/framework/erro.h"
#include "tests/platform/vcl/screen_fixture.h"

#include <QClipboard>
#include <gtest/gtest.h>

using namespace quira::framework;

namespace {

// Shows the error and copies the technical information while the dialog is open.
QString shownAndCopied(TF_Erro &dialog, const std::exception &error)
{
    QString copied;
    vcl::TForm::whenNextShown([&](vcl::TForm *) {
        dialog.Copiarinformaestcnicas1->trigger();
        copied = QApplication::clipboard()->text();
        dialog.SpeedButton1->click();
    });
    dialog.Translate(nullptr, error);
    return copied;
}

} // namespace

TEST(Erro, WhenTheTranslationFailsTheOriginalMessageIsShownAndCopied)
{
    db::TDatabase database("Data_Base");  // no translation routine on this server
    database.Params.Add("PATH=:memory:");
    database.Open();
    TF_Erro dialog;
    const QString copied = shownAndCopied(dialog, std::runtime_error("ORA-00001: restrição exclusiva violada"));
    EXPECT_EQ(dialog.Memo1->toPlainText(), "ORA-00001: restrição exclusiva violada");
    EXPECT_EQ(dialog.sMensagemTecnica, "ORA-00001: restrição exclusiva violada");
    EXPECT_EQ(copied, "****** Mensagem Exibida ******\r\n"
                      "ORA-00001: restrição exclusiva violada\r\n"
                      "\r\n"
                      "****** Mensagem Técnica ******\r\n"
                      "ORA-00001: restrição exclusiva violada\r\n");
}

TEST(Erro, AccountingErrorWithNothingToListStillShowsTheMessage)
{
    db::TDatabase database("Data_Base");
    database.Params.Add("PATH=:memory:");
    database.Open();
    TF_Erro dialog;
    bool shown = false;
    vcl::TForm::whenNextShown([&](vcl::TForm *f) {
        shown = f == &dialog;
        dialog.SpeedButton1->click();
    });
    dialog.Translate(nullptr, std::runtime_error("ORA-20001: CTB_ONLINE conta inexistente"));
    EXPECT_TRUE(shown);
    EXPECT_EQ(dialog.Memo1->toPlainText(), "ORA-20001: CTB_ONLINE conta inexistente");
}

TEST(Erro, TheClipboardTextHasItsFiveLines)
{
    TF_Erro dialog;
    dialog.Memo1->setPlainText("Registro já existe.");
    dialog.sMensagemTecnica = "ORA-00001";
    EXPECT_EQ(dialog.informacoesTecnicas(),
              "****** Mensagem Exibida ******\r\nRegistro já existe.\r\n\r\n****** Mensagem Técnica ******\r\nORA-00001\r\n");
}

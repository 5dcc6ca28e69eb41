/*
 * Checks how the error dialog turns an exception into what the user sees: a translated message,
 * the original text when translation fails, a list of accounting inconsistencies, or plain text
 * when nobody is watching. The first tests use an empty in-memory database or none, and the later
 * ones a prepared server with its error package. Translate waits for the screen it shows, so a
 * callback queued beforehand inspects and closes that screen. Fixture helpers record the screens
 * that appeared, while PacoteContabil counts the calls to the accounting package.
 */
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/pg_connection.h"
#include "platform/oracle/routines/standard_routines.h"
#include "platform/rtl/clock.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/answerer.h"
#include "platform/vcl/dialogs.h"
#include "src/framework/erro.h"
#include "tests/framework/server_stand_in.h"
#include "tests/platform/vcl/screen_fixture.h"
#include "tests/support/test_server.h"

#include <optional>

#include <QClipboard>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace quira::framework;

namespace {

// Shows the error and copies the technical information while the dialog is open.
QString shownAndCopied(TF_Erro &dialog, const std::exception &error)
{
    QString copied;
    // Translate returns only after the dialog closes, so the copying is done from the callback,
    // and the button click at its end lets the call finish.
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
    // Five lines, each ended by a carriage return and line feed, the third one empty. Without a
    // translation both sections carry the same text.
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
        // Comparing the address proves that the error dialog itself appeared and not the
        // inconsistencies screen.
        shown = f == &dialog;
        dialog.SpeedButton1->click();
    });
    // CTB_ONLINE in the text leads to the accounting path. This database has neither the package
    // nor the table, so the dialog falls back to the whole message, ORA prefix included.
    dialog.Translate(nullptr, std::runtime_error("ORA-20001: CTB_ONLINE conta inexistente"));
    EXPECT_TRUE(shown);
    EXPECT_EQ(dialog.Memo1->toPlainText(), "ORA-20001: CTB_ONLINE conta inexistente");
}

TEST(Erro, TheBoxFitsItsMessageShowsAnIconAndClosesWithEsc)
{
    db::TDatabase database("Data_Base");
    database.Params.Add("PATH=:memory:");
    database.Open();
    const std::string curta = "'1.234,56' não é um valor numérico válido";
    std::string longa;
    // Twelve repetitions make a text far too long for one line, which forces the box to wrap and
    // grow.
    for (int i = 0; i < 12; ++i)
        longa += "O título não pôde ser gravado porque o fornecedor está inativo. ";
    // Index 0 holds the size for the short message and index 1 for the long one; n advances after
    // each dialog.
    QSize tamanhos[2];
    int n = 0;
    for (const std::string &texto : {curta, longa}) {
        TF_Erro dialog;
        bool fechouComEsc = false;
        vcl::TForm::whenNextShown([&](vcl::TForm *) {
            // The dialog must be in front for the focus, and so the Esc key, to reach it.
            bringToFront(&dialog);
            EXPECT_FALSE(dialog.Icone->pixmap().isNull()) << texto;
            EXPECT_TRUE(dialog.Icone->isVisible()) << texto;
            // The whole message shows, without a scroll bar and without an empty expanse.
            EXPECT_EQ(dialog.Memo1->verticalScrollBar()->maximum(), 0) << texto;
            EXPECT_LE(dialog.width(), 700) << texto;
            tamanhos[n] = dialog.size();
            // The key goes to the widget that has the focus, as a user's would, or to the dialog
            // when none has it.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &dialog, Qt::Key_Escape);
            fechouComEsc = !dialog.isVisible();
            // If Esc did not close the box, the button does. Translate would otherwise wait
            // forever instead of letting the test fail.
            if (!fechouComEsc)
                dialog.SpeedButton1->click();
        });
        dialog.Translate(nullptr, std::runtime_error(texto));
        EXPECT_TRUE(fechouComEsc) << texto;
        ++n;
    }
    EXPECT_LT(tamanhos[0].height(), 120);
    // The short message must give a narrower and lower box than the long one, so a fixed size
    // would fail.
    EXPECT_LT(tamanhos[0].width(), tamanhos[1].width());
    EXPECT_GT(tamanhos[1].height(), tamanhos[0].height());
}

TEST(Erro, TheClipboardTextHasItsFiveLines)
{
    // The text is built from the two fields alone, so the dialog need not be shown. The values
    // differ, so swapping the sections would be noticed.
    TF_Erro dialog;
    dialog.Memo1->setPlainText("Registro já existe.");
    dialog.sMensagemTecnica = "ORA-00001";
    EXPECT_EQ(dialog.informacoesTecnicas(),
              "****** Mensagem Exibida ******\r\nRegistro já existe.\r\n\r\n****** Mensagem Técnica ******\r\nORA-00001\r\n");
}

// --- against the server stand-in: its error package and the accounting's inconsistencies

namespace {

// The rows are inserted with the later date first and, within the 14th, TP before NFE. The listing
// is expected in exactly the reverse order, so showing them as inserted would fail.
const char *const kInconsistencias[] = {
    "INSERT INTO QUIRA_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, "
    "DESCRICAO_ERRO) VALUES (1, TO_DATE('15/12/2026', 'DD/MM/YYYY'), '77', 'NFE', '1002', 'Conta sem plano')",
    "INSERT INTO QUIRA_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, "
    "DESCRICAO_ERRO) VALUES (1, TO_DATE('14/12/2026', 'DD/MM/YYYY'), '78', 'TP', '55', 'Centro de custo inativo')",
    "INSERT INTO QUIRA_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, "
    "DESCRICAO_ERRO) VALUES (1, TO_DATE('14/12/2026', 'DD/MM/YYYY'), '79', 'NFE', '1001', 'Histórico ausente')",
};

// The capitals matter: the same word in small letters is handled as an ordinary error.
const char *const kErroContabil = "ORA-20500: CTB_ONLINE: lançamento não contabilizado";

// Counts the calls of the accounting package's two procedures, or makes the first fail:
// on the embedded engine by routines of the program in their place, on the server by
// procedures of the test's own database that count in sequences (which no rollback takes
// back, as the program's counters).
struct PacoteContabil {
    // The database is kept by reference and must outlive this object. The routines registered
    // below also capture its address, so it must stay where it was built.
    explicit PacoteContabil(db::TDatabase &database, bool gravaFalha = false) : m_database(database)
    {
        if (quira::test::testsRunOnServer()) {
            // In the failing variant %1 becomes a RAISE placed after nextval, so the attempt is
            // counted even though the procedure ends in an error.
            database.Server()->RunScript(
                QStringLiteral("CREATE SEQUENCE quira_fis.teste_grava; CREATE SEQUENCE quira_fis.teste_zera;"
                               "CREATE OR REPLACE PROCEDURE quira_fis.pkg_inconsistencia_contabil__grava_inconsistencia()"
                               " LANGUAGE plpgsql AS $$ BEGIN PERFORM nextval('quira_fis.teste_grava'); %1 END $$;"
                               "CREATE OR REPLACE PROCEDURE quira_fis.pkg_inconsistencia_contabil__zera_inconsistencia()"
                               " LANGUAGE plpgsql AS $$ BEGIN PERFORM nextval('quira_fis.teste_zera'); END $$;")
                    .arg(gravaFalha ? QStringLiteral("RAISE EXCEPTION 'ORA-06508: PL/SQL: unidade não encontrada';") : QString()));
            // Returning here leaves m_swap empty, which tells grava() and zera() to read the
            // sequences instead of the members.
            return;
        }
        // The first callable installs the counting routines; the second registers the package's
        // own ones, to put them back.
        m_swap.emplace(
            [this, gravaFalha] {
                ora::RegisterProcedure("QUIRA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA",
                                       [this, gravaFalha](ora::CallContext &, QVariantList &) {
                                           // Counted before the throw, so a failed call still
                                           // shows as 1.
                                           ++m_grava;
                                           if (gravaFalha)
                                               throw db::EDatabaseError("ORA-06508: PL/SQL: unidade não encontrada");
                                       });
                ora::RegisterProcedure("QUIRA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA",
                                       [this](ora::CallContext &, QVariantList &) { ++m_zera; });
            },
            ora::routines::RegisterPkgInconsistenciaContabil);
    }
    int grava() const { return m_swap ? m_grava : countOf(QStringLiteral("quira_fis.teste_grava")); }
    int zera() const { return m_swap ? m_zera : countOf(QStringLiteral("quira_fis.teste_zera")); }

private:
    int countOf(const QString &sequence) const
    {
        // A new PostgreSQL sequence reports last_value 1 with is_called false. Without the CASE it
        // would look like one call; with it the result is 0 before the first nextval and 1 after
        // it.
        return m_database.Server()
            ->Run(QStringLiteral("SELECT CASE WHEN is_called THEN last_value ELSE 0 END FROM ") + sequence)
            .rows.front()
            .front()
            .toInt();
    }
    db::TDatabase &m_database;
    int m_grava = 0;
    int m_zera = 0;
    // Declared last and therefore destroyed first, while the counters its routines write to still
    // exist.
    std::optional<RoutineSwap> m_swap;
};

struct ErroServidor : ::testing::Test {
    ErroServidor() : server({"INSERT INTO QUIRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Alfa Ltda')"})
    {
        // Makes company 1, inserted above, the current one of the session; the inconsistencies
        // screen later shows its name.
        server.db().exec("BEGIN QUIRA.PKG_QUIRA.SET_EMPRESA(1); END;");
    }
    // Drops callbacks that a failed test may have left waiting, so they do not fire on a screen of
    // the next test.
    ~ErroServidor() override { vcl::TForm::whenNextShown(nullptr); }
    void inconsistencias()
    {
        for (const char *sql : kInconsistencias)
            server.db().exec(sql);
    }
    int pendentes() { return server.db().count("SELECT * FROM QUIRA_FIS.INCONSISTENCIA_CONTABILIZACAO"); }

    // Records every screen shown while `action` runs, closing each one.
    QStringList screensShown(const std::function<void()> &action, int expected)
    {
        QStringList shown;
        // One callback more than expected is queued. With expected at 1, a second screen would be
        // recorded and closed, and the comparison would fail instead of the test hanging.
        for (int i = 0; i < expected + 1; ++i)
            vcl::TForm::whenNextShown([&shown](vcl::TForm *f) {
                shown << f->objectName() + ": " + f->windowTitle();
                f->setModalResult(vcl::mrOk);
            });
        action();
        // The spare callback normally remains unused and must be removed before another screen is
        // shown.
        vcl::TForm::whenNextShown(nullptr);
        return shown;
    }

    // Declared before the server, so the time is already fixed when the server is set up. The
    // accounting period is checked against this day.
    rtl::FixedClock clock{QDateTime(QDate(2026, 12, 14), QTime(23, 10))};
    ServerStandIn server;
    TF_Erro dialog;
};

} // namespace

TEST_F(ErroServidor, TheServersTextIsShownAndBothTextsGoToTheClipboard)
{
    // The screen drops the ORA-20101 prefix and the ORA-06512 line that says where the error
    // arose; the technical text keeps both.
    const QString raw = "ORA-20101: Título já baixado.\nORA-06512: em \"QUIRA_FIN.PKG_TITULO_PAGAR\", line 12";
    const QString copied = shownAndCopied(dialog, std::runtime_error(raw.toStdString()));
    EXPECT_EQ(dialog.Memo1->toPlainText(), "Título já baixado.");
    EXPECT_EQ(dialog.sMensagemTecnica, raw);
    // The newline inside the raw message is copied unchanged, while the lines of the layout end in
    // \r\n.
    EXPECT_EQ(copied, "****** Mensagem Exibida ******\r\n"
                      "Título já baixado.\r\n"
                      "\r\n"
                      "****** Mensagem Técnica ******\r\n"
                      "ORA-20101: Título já baixado.\nORA-06512: em \"QUIRA_FIN.PKG_TITULO_PAGAR\", line 12\r\n");
}

TEST_F(ErroServidor, EachMessageIsShownAsTheServerTranslatesIt)
{
    struct Case {
        const char *raw;
        const char *shown;
    };
    const Case cases[] = {
        {"ORA-00001: restrição exclusiva (QUIRA_FIN.PK_BANCO) violada", "Registro já existe."},
        {"ORA-02292: restrição de integridade violada - registro filho localizado",
         "Registro não pode ser excluído: há outros registros que dependem dele."},
        {"Arquivo de retorno não encontrado", "Arquivo de retorno não encontrado"},
        // what the database lacks, named as the clerk can act on it, without the statement
        {"no such table: main.QUIRA.USUARIO_EMPRESA\n\nComando SQL:\nselect * from QUIRA.EMPRESAS_PERMITIDAS",
         "O banco de dados não tem a tabela QUIRA.USUARIO_EMPRESA, que a sua versão deveria ter: pode ter sido "
         "danificado ou alterado por outro programa. Recupere-o de uma cópia de segurança ou chame o suporte técnico."},
        {"no such column: T.NUMERO_TITULO_BANCO\n\nComando SQL:\nselect T.NUMERO_TITULO_BANCO from QUIRA_FIN.TITULO_PAGAR T",
         "O banco de dados não tem a coluna NUMERO_TITULO_BANCO, que a sua versão deveria ter: pode ter sido "
         "danificado ou alterado por outro programa. Recupere-o de uma cópia de segurança ou chame o suporte técnico."},
        {"table QUIRA_FIN.BANCO has no column named NOME\n\nComando SQL:\ninsert into QUIRA_FIN.BANCO (NOME) values (:1)",
         "O banco de dados não tem a coluna NOME na tabela QUIRA_FIN.BANCO, que a sua versão deveria ter: pode ter "
         "sido danificado ou alterado por outro programa. Recupere-o de uma cópia de segurança ou chame o suporte "
         "técnico."},
        // the accounting's word in small letters is an error like any other
        {"ORA-20500: ctb_online sem conta contábil", "ctb_online sem conta contábil"},
    };
    // The counters and the three waiting rows are there to prove a negative: if a case were taken
    // for an accounting error, grava() would leave 0 or the rows would be cleared.
    PacoteContabil pacote{server.db().database()};
    inconsistencias();
    for (const Case &c : cases) {
        const QStringList shown = screensShown([&] { dialog.Translate(nullptr, std::runtime_error(c.raw)); }, 1);
        EXPECT_EQ(shown, QStringList("F_Erro: Mensagem")) << c.raw;
        EXPECT_EQ(dialog.Memo1->toPlainText(), QString::fromUtf8(c.shown));
        EXPECT_EQ(dialog.sMensagemTecnica, QString::fromUtf8(c.raw));
    }
    EXPECT_EQ(pacote.grava(), 0);
    EXPECT_EQ(pendentes(), 3);
}

TEST_F(ErroServidor, AnEngineErrorReachesTheUserAsTheServersSentence)
{
    try {
        // The fixture has already inserted company 1, so the key is violated and the engine raises
        // a real error, not one worded by the test.
        server.db().exec("INSERT INTO QUIRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Outra')");
        FAIL() << "a second company 1 was accepted";
    } catch (const db::EDatabaseError &e) {
        screensShown([&] { dialog.Translate(nullptr, e); }, 1);
        EXPECT_EQ(dialog.Memo1->toPlainText(), "Registro já existe.");
        // The translation replaces the shown text alone; the engine's own message is kept for
        // support.
        EXPECT_EQ(dialog.sMensagemTecnica, e.Message());
    }
}

TEST_F(ErroServidor, AnyFailureWhileTranslatingShowsTheOriginalMessage)
{
    struct Case {
        const char *name;
        ora::Function translation;
    };
    // Two ways to get no translation: the function throws, or it returns a null value. Both must
    // end in the original text and not in an empty box or a second error.
    const Case cases[] = {
        {"the package fails",
         [](ora::CallContext &, const QVariantList &) -> QVariant {
             throw db::EDatabaseError("ORA-04063: package body \"QUIRA.PKG_ERRO\" has errors");
         }},
        {"the package answers nothing", [](ora::CallContext &, const QVariantList &) { return QVariant(); }},
    };
    for (const Case &c : cases) {
        // The swap lives for one pass of the loop, so each case starts with its own translation
        // function installed.
        RoutineSwap swap([&] { ora::RegisterFunction("QUIRA.PKG_ERRO.MENSAGEM_ERRO", c.translation); },
                         ora::routines::RegisterPkgErro);
        const QStringList shown =
            screensShown([&] { dialog.Translate(nullptr, std::runtime_error("ORA-01013: operação cancelada")); }, 1);
        EXPECT_EQ(shown, QStringList("F_Erro: Mensagem")) << c.name;
        // The ORA-01013 prefix is still there, which shows that the text did not go through a
        // translation.
        EXPECT_EQ(dialog.Memo1->toPlainText(), "ORA-01013: operação cancelada") << c.name;
        EXPECT_EQ(dialog.sMensagemTecnica, "ORA-01013: operação cancelada");
    }
}

TEST_F(ErroServidor, AccountingErrorListsTheInconsistenciesInsteadOfAMessageAndClearsThem)
{
    PacoteContabil pacote{server.db().database()};
    inconsistencias();
    // A marker: it must still be there at the end, because the listing path does not touch the
    // error dialog's texts.
    dialog.sMensagemTecnica = "anterior";
    QStringList linhas;
    QString rodape, empresa, periodo;
    vcl::TForm::whenNextShown([&](vcl::TForm *f) {
        auto *screen = dynamic_cast<TF_ProcessarContabilizacaoInconsistencia *>(f);
        ASSERT_NE(screen, nullptr);
        const auto *model = screen->cxGrid1->dataModel();
        // The cells are read as displayed and copied into locals while the screen is open, since
        // it is not used after the call returns.
        for (int row = 0; row < model->rowCount(); ++row) {
            QStringList cells;
            for (int col = 0; col < model->columnCount(); ++col)
                cells << model->data(model->index(row, col), Qt::DisplayRole).toString();
            linhas << cells.join(" | ");
        }
        rodape = screen->cxGrid1->footerText();
        empresa = screen->sEmpresaContabil;
        periodo = screen->sPeriodoContabil;
        screen->B_Sair->click();
    });
    // Queued second, so it fires only if another screen follows the list. The error message must
    // not appear as well.
    vcl::TForm::whenNextShown([](vcl::TForm *f) {
        ADD_FAILURE() << "also shown: " << f->objectName().toStdString();
        f->setModalResult(vcl::mrOk);
    });
    dialog.Translate(nullptr, std::runtime_error(kErroContabil));
    // Removes the second callback, which is still waiting when the test goes well.
    vcl::TForm::whenNextShown(nullptr);

    // Ordered by date and, within the 14th, NFE before TP, although they were inserted the other
    // way round.
    EXPECT_EQ(linhas, QStringList({"1 | 14/12/2026 | 79 | NFE | 1001 | Histórico ausente",
                                   "1 | 14/12/2026 | 78 | TP | 55 | Centro de custo inativo",
                                   "1 | 15/12/2026 | 77 | NFE | 1002 | Conta sem plano"}));
    EXPECT_EQ(rodape, "Total:3");  // the footer format "Total:,0"
    EXPECT_EQ(empresa, "ALFA LTDA");
    // One listed row is dated the 15th, so the period does not come from the rows; the fixed clock
    // stands on the 14th.
    EXPECT_EQ(periodo, "14/12/2026 a 14/12/2026");
    EXPECT_EQ(pacote.grava(), 1);
    EXPECT_EQ(pacote.zera(), 1);
    // The counting version of the clearing procedure deletes nothing, so an empty table here shows
    // that the rows are removed apart from that call.
    EXPECT_EQ(pendentes(), 0);
    EXPECT_EQ(dialog.sMensagemTecnica, "anterior");
}

TEST_F(ErroServidor, AccountingErrorWithAnEmptyTableShowsTheMessageAndStillClears)
{
    PacoteContabil pacote{server.db().database()};
    // The writing succeeds but leaves no rows to list, so the error dialog appears instead of an
    // empty list.
    const QStringList shown = screensShown([&] { dialog.Translate(nullptr, std::runtime_error(kErroContabil)); }, 1);
    EXPECT_EQ(shown, QStringList("F_Erro: Mensagem"));
    // The accounting message falls back with its ORA-20500 prefix, while an ordinary error with
    // the same number is shown without it.
    EXPECT_EQ(dialog.Memo1->toPlainText(), kErroContabil);
    EXPECT_EQ(pacote.grava(), 1);
    EXPECT_EQ(pacote.zera(), 1);
}

TEST_F(ErroServidor, WhenWritingTheInconsistenciesFailsNothingIsListedAndNothingCleared)
{
    // The second argument makes the writing procedure fail after it has been counted, hence one
    // call to grava() and none to zera().
    PacoteContabil pacote{server.db().database(), true};
    inconsistencias();
    const QStringList shown = screensShown([&] { dialog.Translate(nullptr, std::runtime_error(kErroContabil)); }, 1);
    EXPECT_EQ(shown, QStringList("F_Erro: Mensagem"));  // the user still learns of the error
    EXPECT_EQ(dialog.Memo1->toPlainText(), kErroContabil);
    EXPECT_EQ(pacote.grava(), 1);
    EXPECT_EQ(pacote.zera(), 0);
    // The rows must survive: clearing them now would lose inconsistencies that nobody has seen.
    EXPECT_EQ(pendentes(), 3);
}

TEST_F(ErroServidor, WhenReadingTheInconsistenciesFailsTheyAreStillCleared)
{
    PacoteContabil pacote{server.db().database()};
    // Without the table the writing still works, as its replacement only counts, and the reading
    // is what fails. pendentes() cannot be used here, since it queries the same table.
    server.db().exec("DROP TABLE QUIRA_FIS.INCONSISTENCIA_CONTABILIZACAO");
    const QStringList shown = screensShown([&] { dialog.Translate(nullptr, std::runtime_error(kErroContabil)); }, 1);
    EXPECT_EQ(shown, QStringList("F_Erro: Mensagem"));
    EXPECT_EQ(pacote.zera(), 1);
}

// A script running an entry without the window has nobody to close a screen: the error
// and the inconsistencies reach it as boxes it can print, and nothing waits.
struct Desatendido : vcl::Answerer {
    // This answer alone makes the dialog pass its texts on as message boxes instead of opening a
    // screen.
    bool unattended() const override { return true; }
};

TEST_F(ErroServidor, WithNobodyWatchingTheErrorAndTheInconsistenciesArePassedOnAsText)
{
    Desatendido console;
    // Stays queued through both calls to Translate and fails the test if a form opens; it also
    // closes that form so the run does not stall.
    vcl::TForm::whenNextShown([](vcl::TForm *f) {
        ADD_FAILURE() << "shown: " << f->objectName().toStdString();
        f->setModalResult(vcl::mrOk);
    });
    dialog.Translate(nullptr, std::runtime_error("ORA-20101: Título já baixado."));
    ASSERT_EQ(console.count(), 1);
    EXPECT_EQ(console.last().caption, "Mensagem");
    EXPECT_EQ(console.last().text, "Título já baixado.");

    // Created after the ordinary error, so the package is replaced just for the accounting one.
    PacoteContabil pacote{server.db().database()};
    inconsistencias();
    dialog.Translate(nullptr, std::runtime_error(kErroContabil));
    vcl::TForm::whenNextShown(nullptr);
    // The count accumulates over the test: one box for the ordinary error and one for the whole
    // list, not one for each row.
    ASSERT_EQ(console.count(), 2);
    EXPECT_EQ(console.last().caption, "Inconsistências Contábeis");
    // Three rows give three lines, with no heading and no line break at the end.
    EXPECT_EQ(console.last().text.split('\n').size(), 3);
    EXPECT_TRUE(console.last().text.startsWith("1 | 14/12/2026 | 79 | NFE | 1001 | Histórico ausente"));
    // Passing the list on as text counts as showing it, so the rows are cleared just as after the
    // screen.
    EXPECT_EQ(pendentes(), 0);
}

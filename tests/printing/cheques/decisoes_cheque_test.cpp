// What a Cheque action leaves when it cannot print every cheque whole: a cancelled
// set-up, a printer that refuses the pages, a movement that cannot be written, words that
// do not fit the form, a bank without its form. And the numbers it proposes and gives: the
// next after the greatest printed number, and the rows at the top of the list.

#include "src/printing/cheques/impressao_cheque_orvalen_numero.h"
#include "tests/printing/cheques/cheque_fixture.h"

#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/oracle/schema_loader.h"
#include "platform/report/output_devices.h"
#include "platform/textprinter/output.h"
#include "platform/textprinter/raw_sender.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/num_edit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>

using namespace quira::printing;
using namespace quira::printing::test;
using Outcome = textprinter::RecordedDocument::Outcome;

namespace {

// The helpers work on movements 1 to 3, so a test that calls nadaMudou without tresCheques has to
// create the same three keys and names.
class DecisoesCheque : public ChequeFixture {
protected:
    // Three cheques of the Itaú account, listed, numbered from 42.
    void tresCheques()
    {
        // The names are in alphabetical order, so list order and key order agree and Alfa, Beta
        // and Gama would get 42, 43 and 44.
        cheque({1, kItau.chave, QStringLiteral("Alfa")});
        cheque({2, kItau.chave, QStringLiteral("Beta")});
        cheque({3, kItau.chave, QStringLiteral("Gama")});
        escolhe(kItau);
        numeracao(42, 44);
    }
    // Nothing written or numbered: the movements not printed, the list as it was.
    void nadaMudou()
    {
        // Both places that hold a number are checked: the movement itself and its row in the work
        // table, which must also still be marked for printing.
        for (int m = 1; m <= 3; ++m)
            EXPECT_EQ(documento(m), "-") << m;
        EXPECT_EQ(valor("SELECT COUNT(*) FROM WORK_CHEQUE WHERE DOCUMENTO = '-' AND IMPRIME = 1").toInt(), 3);
        EXPECT_EQ(listados(), (QStringList{"Alfa", "Beta", "Gama"}));
        // A document left open would get in the way of the next action, so a failed run has to
        // close it as well.
        EXPECT_FALSE(tela().RDprint1.Aberto());
    }
};

TEST_F(DecisoesCheque, ACancelledSetUpEndsTheActionSilently)
{
    tresCheques();
    setup.reset();
    // The single false answers the one set-up dialog expected as cancelled.
    setup.emplace(std::deque<bool>{false});
    answerer.reply(vcl::mrYes);
    tela().B_Print->click();
    EXPECT_EQ(setup->asked, 1);
    EXPECT_EQ(answerer.count(), 1);  // no later question
    // The document is already begun when the set-up is refused, so it is recorded, but as
    // discarded.
    ASSERT_EQ(recording->documents().size(), 1u);
    EXPECT_EQ(recording->last().outcome, Outcome::Discarded);
    nadaMudou();
}

// An lp that refuses every job.
class LpQuebrado {
public:
    LpQuebrado()
    {
        const QString script = m_dir.filePath("lp");
        QFile f(script);
        f.open(QIODevice::WriteOnly);
        // The message goes to stderr and the status is 1; the test below expects that text in the
        // error shown to the user.
        f.write("#!/bin/sh\necho \"lp: The printer or class does not exist.\" >&2\nexit 1\n");
        f.close();
        ::chmod(QFile::encodeName(script).constData(), 0755);
        m_path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(m_dir.path()) + ":" + m_path);
        textprinter::setPortTargets({{"LPT1", "cups:Matricial"}});
    }
    ~LpQuebrado()
    {
        // The port table is emptied, not put back as it was, so targets set before this object do
        // not survive it.
        textprinter::setPortTargets({});
        qputenv("PATH", m_path);
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_path;
};

TEST_F(DecisoesCheque, APrinterRefusingThePagesLeavesTheMovementsUnnumbered)
{
    LpQuebrado lp;
    tresCheques();
    // The recorder wraps the raw output, so the pages really travel to the lp above while their
    // outcome is still noted. RDprint1 must be given this new recorder, or the checks would read
    // one that nothing prints to.
    recording = std::make_shared<textprinter::RecordingOutput>(std::make_shared<textprinter::RawOutput>());
    tela().RDprint1.setOutput(recording);
    answerer.reply(vcl::mrYes);
    tela().B_Print->click();
    ASSERT_EQ(recording->documents().size(), 1u);
    EXPECT_EQ(recording->last().outcome, Outcome::Failed);
    // The confirmation and the error, with no question about backs, copies or list in between.
    EXPECT_EQ(answerer.count(), 2);
    EXPECT_EQ(answerer.last().type, vcl::MsgType::Error);
    EXPECT_TRUE(answerer.last().text.contains("The printer or class does not exist.")) << answerer.last().text.toStdString();
    nadaMudou();
}

TEST_F(DecisoesCheque, AMovementThatCannotBeWrittenTakesBackTheOthers)
{
    tresCheques();
    // The refused movement is the middle one, so there is a cheque before it in the list whose
    // number must be taken back and one after it that must not get any.
    refuseUpdates(db, "QUIRA_FIN.MOVIMENTO_BANCARIO", "OLD.SEQUENCIAL_MOVIMENTO_BANCARIO = 2", "movimento bloqueado");
    answerer.reply(vcl::mrYes);
    tela().B_Print->click();
    EXPECT_EQ(answerer.last().type, vcl::MsgType::Error);
    EXPECT_TRUE(answerer.last().text.contains("movimento bloqueado")) << answerer.last().text.toStdString();
    ASSERT_EQ(recording->documents().size(), 1u);
    // The numbers are written before the pages are let go: when the write fails the document is
    // discarded and not sent.
    EXPECT_EQ(recording->last().outcome, Outcome::Discarded);
    // The run's own transaction must be over, or later work on this connection would silently join
    // it.
    EXPECT_FALSE(tela().TB_Work_Cheque.Database().InTransaction());
    nadaMudou();
}

TEST_F(DecisoesCheque, InsideTheHostsTransactionTheRunIsASavepoint)
{
    tresCheques();
    db.database().StartTransaction();
    // A change by the host ahead of the run, to show below that both are undone together.
    db.exec("UPDATE QUIRA_FIS.EMPRESA SET RAZAO_SOCIAL = 'Obra do host' WHERE CODIGO_EMPRESA = 3");
    respondeCheque(true);
    tela().B_Print->click();
    EXPECT_EQ(documento(1), "42");
    // The run's writes belong to the host's transaction, which the host still holds.
    ASSERT_TRUE(db.database().InTransaction());
    // Had the run committed by itself, the number 42 would outlive this rollback.
    db.database().Rollback();
    EXPECT_EQ(documento(1), "-");
    EXPECT_EQ(valor("SELECT RAZAO_SOCIAL FROM QUIRA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 3").toString(), "Empresa Três");
}

TEST_F(DecisoesCheque, WordsTooLongForTheFormPrintNothing)
{
    cheque({1, kItau.chave, QStringLiteral("Alfa")});
    cheque({2, kItau.chave, QStringLiteral("Beta")});
    // Only the third cheque has an amount whose words are too long, so the two good ones before it
    // show that one misfit stops the whole set.
    cheque({3, kItau.chave, QStringLiteral("Gama"), 1454454.77});
    escolhe(kItau);
    numeracao(42, 44);
    answerer.reply(vcl::mrYes);
    tela().B_Print->click();
    EXPECT_EQ(answerer.count(), 2);
    EXPECT_EQ(answerer.last().type, vcl::MsgType::Error);
    EXPECT_EQ(answerer.last().text, QStringLiteral("Valor por extenso do cheque de Gama não cabe no formulário !"));
    // No document and no set-up question: the words are checked for the whole set before either is
    // begun.
    EXPECT_TRUE(recording->documents().empty());
    EXPECT_EQ(setup->asked, 0);
    nadaMudou();
}

TEST_F(DecisoesCheque, ABankWithoutItsFormPrintsNothing)
{
    // The updates add up from case to case, so the order matters. "nenhum cheque por folha" keeps
    // the 24 lines set one case earlier, and "sem linhas" keeps the width of 80, which leaves one
    // bad value at a time. The last case uses a bank code with no row.
    const struct {
        const char *caso;
        const char *sql;
        int banco;
    } casos[] = {
        {"zeros", "", kSemLeiaute.banco},
        {"largura vazia", "UPDATE QUIRA_FIN.BANCO SET LARGURA = NULL, QUANTIDADE_CHEQUES = 1, QUANTIDADE_LINHAS = 24"
                          " WHERE CODIGO_BANCO = 999", kSemLeiaute.banco},
        {"nenhum cheque por folha", "UPDATE QUIRA_FIN.BANCO SET LARGURA = 80, QUANTIDADE_CHEQUES = 0 WHERE CODIGO_BANCO = 999",
         kSemLeiaute.banco},
        {"sem linhas", "UPDATE QUIRA_FIN.BANCO SET QUANTIDADE_CHEQUES = 1, QUANTIDADE_LINHAS = 0 WHERE CODIGO_BANCO = 999",
         kSemLeiaute.banco},
        {"banco que não existe", "", 555},
    };
    for (int m = 1; m <= 3; ++m)
        cheque({m, kSemLeiaute.chave, QStringLiteral("Cheque %1").arg(m)});
    escolhe(kSemLeiaute);
    numeracao(1, 3);
    for (const auto &c : casos) {
        if (*c.sql)
            db.exec(QString::fromUtf8(c.sql));
        // The code as the box holds it when the Cheque button is clicked.
        tela().NumEdit_Banco->setValue(c.banco);
        answerer.clear();
        answerer.reply(vcl::mrYes);
        tela().B_Print->click();
        // The confirmation and then the refusal; an action that went on would ask more.
        EXPECT_EQ(answerer.count(), 2) << c.caso;
        EXPECT_EQ(answerer.last().text, "Banco sem leiaute de cheque cadastrado !") << c.caso;
        EXPECT_EQ(answerer.last().type, vcl::MsgType::Error) << c.caso;
        EXPECT_TRUE(recording->documents().empty()) << c.caso;
        EXPECT_EQ(valor("SELECT COUNT(*) FROM WORK_CHEQUE WHERE DOCUMENTO = '-' AND IMPRIME = 1").toInt(), 3) << c.caso;
    }
}

// Backs, copies and list after the cheques are printed and numbered: whichever of them is
// cancelled or fails, the cheques leave the list, the user is told what to redo, and a
// second Cheque action prints and numbers nothing again.
TEST_F(DecisoesCheque, PrintedAndNumberedChequesLeaveTheListWhateverALaterStepDoes)
{
    QTemporaryDir pasta;
    const QString anterior = QDir::currentPath();
    // The copies are written to the current directory, so they land in a folder that is thrown
    // away.
    QDir::setCurrent(pasta.path());
    // The device does not exist, which makes the hand-over of the copies fail without any printer.
    textprinter::setPortTargets({{QStringLiteral("PRN"), QStringLiteral("dispositivo:/nao/existe/lp0")}});
    // The list's preview throws, standing for a list that cannot be shown. The runner is global
    // and is put back at the end of the test.
    report::setPreviewRunner([](const report::PreparedReport &, QWidget *) {
        throw std::runtime_error("A visualização não abriu");
    });
    const struct {
        const char *caso;
        bool versos, copias, relacao;   // the steps asked for, all of them failing
        const char *pendente;
        const char *botoes;
    } casos[] = {
        {"backs' set-up cancelled", true, false, false, "os versos", "Verso"},
        {"copies not handed over", false, true, false, "as cópias", "Cópia"},
        {"list not shown", false, false, true, "a relação de cheques emitidos", "Relação"},
        {"all three", true, true, true, "os versos, as cópias e a relação de cheques emitidos", "Verso, Cópia e Relação"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Movements from 900 up are kept; only the cheques of the previous case go, so that keys 1
        // to 3 can be inserted again.
        db.exec("DELETE FROM QUIRA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO < 900");
        m_tela.reset();
        recording->clear();
        answerer.clear();
        tresCheques();
        setup.reset();
        // The first set-up, for the cheques, is accepted and a second one, for the backs, is
        // cancelled. Cases without backs leave the second answer unused.
        setup.emplace(std::deque<bool>{true, false});
        // Replies are used in the order queued, so they must follow the order of the questions:
        // print, result, backs, copies, list. The replies to a failure's message are queued right
        // after the step that causes it.
        answerer.reply(vcl::mrYes);
        answerer.reply(vcl::mrOk);  // what was printed, and where
        answerer.reply(c.versos ? vcl::mrYes : vcl::mrNo);
        answerer.reply(c.copias ? vcl::mrYes : vcl::mrNo);
        if (c.copias) {
            // Registered before the action starts, because the number form comes up in the middle
            // of it.
            vcl::TForm::whenNextShown([](vcl::TForm *f) {
                auto *numero = dynamic_cast<TF_Impressao_Cheque_Orvalen_Numero *>(f);
                ASSERT_NE(numero, nullptr);
                numero->NumEdit_Copia->setValue(1);
                numero->B_OKClick(nullptr);
            });
            answerer.reply(vcl::mrOk);  // the port's refusal
        }
        answerer.reply(c.relacao ? vcl::mrYes : vcl::mrNo);
        if (c.relacao)
            answerer.reply(vcl::mrOk);  // the preview's error
        tela().B_PrintClick(nullptr);
        // Clears the handler, so one that was not used cannot fire on a form of the next case.
        vcl::TForm::whenNextShown(nullptr);

        // Nothing left over proves that each queued question was really asked, so a failure in one
        // step did not skip the later ones.
        EXPECT_EQ(answerer.pending(), 0);
        EXPECT_EQ(answerer.last().type, vcl::MsgType::Warning);
        EXPECT_EQ(answerer.last().text,
                  QStringLiteral("Os cheques de 42 a 44 foram numerados e saíram da lista, mas não se concluiu: %1.\n"
                                 "Para refazer, adicione-os de novo (Adiciona, Impressos) e use %2.")
                      .arg(QString::fromUtf8(c.pendente), QString::fromUtf8(c.botoes)));
        // 41 + m gives 42, 43 and 44: the numbers stay although later steps failed.
        for (int m = 1; m <= 3; ++m)
            EXPECT_EQ(documento(m), QString::number(41 + m)) << m;
        EXPECT_TRUE(listados().isEmpty());
        EXPECT_FALSE(tela().B_Print->isEnabled());

        // Again: nothing is listed, so nothing is printed or numbered.
        const size_t impressos = recording->documents().size();
        // Answers are queued in case the action asks; the checks below hold that it neither prints
        // a document nor changes a number.
        respondeCheque(true);
        tela().B_PrintClick(nullptr);
        EXPECT_EQ(recording->documents().size(), impressos);
        for (int m = 1; m <= 3; ++m)
            EXPECT_EQ(documento(m), QString::number(41 + m)) << m;
    }
    // Runner, ports and directory belong to the whole process. The directory is changed back
    // before pasta is deleted at the end of the scope.
    report::setPreviewRunner(nullptr);
    textprinter::setPortTargets({});
    QDir::setCurrent(anterior);
}

TEST_F(DecisoesCheque, TheProposalIsTheGreatestPrintedNumberPlusOne)
{
    // Compared as text, "99" would beat "100" and the proposal would be 100. As numbers the
    // greatest is 100, giving 101, and "TRANSF-7" and "-" do not count.
    cheque({1, kBradesco.chave, QStringLiteral("A"), 1, QDate(2024, 1, 2), 2, QStringLiteral("99")});
    cheque({2, kBradesco.chave, QStringLiteral("B"), 1, QDate(2024, 1, 3), 2, QStringLiteral("100")});
    cheque({3, kBradesco.chave, QStringLiteral("C"), 1, QDate(2024, 1, 4), 2, QStringLiteral("TRANSF-7")});
    cheque({4, kBradesco.chave, QStringLiteral("D"), 1, QDate(2024, 1, 5), 2, QStringLiteral("-")});
    escolhe(kBradesco);
    EXPECT_EQ(qint64(tela().NumEdit_Inicial->Value()), 101);
    escolhe(kItau);
    EXPECT_EQ(qint64(tela().NumEdit_Inicial->Value()), 42);
    // A number typed is never replaced.
    tela().NumEdit_Inicial->setValue(7);
    // Called directly to run the account box's exit again with the number already filled in.
    tela().NumEdit_ContaExit();
    EXPECT_EQ(qint64(tela().NumEdit_Inicial->Value()), 7);
    // An account without printed cheques proposes nothing.
    escolhe(kTresPorFolha);
    EXPECT_EQ(qint64(tela().NumEdit_Inicial->Value()), 0);
}

TEST_F(DecisoesCheque, TheTopRowsOfTheListArePrintedAndNumbered)
{
    // Created out of alphabetical order, so a row's place in the list differs from its key and
    // numbering by key would be caught.
    const char *nomes[] = {"Hotel", "Delta", "Alfa", "Golf", "Charlie", "Eco", "Bravo", "Foxtrot"};
    int chave = 1;
    for (const char *nome : nomes)
        cheque({chave++, kItau.chave, QString::fromLatin1(nome)});
    escolhe(kItau);
    EXPECT_EQ(listados(), (QStringList{"Alfa", "Bravo", "Charlie", "Delta", "Eco", "Foxtrot", "Golf", "Hotel"}));
    // Numbers 10 to 12 cover three cheques, so the run takes the first three of the eight rows.
    numeracao(10, 12);
    respondeCheque(true);
    tela().B_Print->click();
    const auto &d = recording->last();
    ASSERT_EQ(d.pages.size(), 3u);
    const QStringList impressos = {"Alfa", "Bravo", "Charlie"};
    // Item 3 of each page is the payee, which ties page order to list order.
    for (int p = 0; p < 3; ++p)
        EXPECT_TRUE(itemsOf(d.pages[size_t(p)]).at(3).text.startsWith(impressos[p])) << p;
    // Movements 3, 7 and 5 are Alfa, Bravo and Charlie.
    const std::pair<int, const char *> numerados[] = {{3, "10"}, {7, "11"}, {5, "12"}};
    for (const auto &[movimento, numero] : numerados) {
        EXPECT_EQ(documento(movimento), numero) << movimento;
        // Number and print mark are read as one string: "10/0" means numbered 10 and no longer
        // marked for printing.
        EXPECT_EQ(valor(QStringLiteral("SELECT DOCUMENTO || '/' || IMPRIME FROM WORK_CHEQUE"
                                       " WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = %1")
                            .arg(movimento))
                      .toString(),
                  QString::fromLatin1(numero) + "/0")
            << movimento;
    }
    // The keys are kept in the order printed, 3, 7, 5, and not sorted.
    EXPECT_EQ(tela().clausula_in_movimento, (QList<qint64>{3, 7, 5}));
    EXPECT_EQ(listados(), (QStringList{"Delta", "Eco", "Foxtrot", "Golf", "Hotel"}));
    // Movement 4 is Golf, a row below the range, and stays unnumbered.
    EXPECT_EQ(documento(4), "-");
}

// Two users of one database file, each with the screen open on a connection of their own.
TEST(DuasConexoes, EachScreenKeepsItsOwnList)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("cheques.db");
    db::TDatabase uma(QStringLiteral("Uma")), outra(QStringLiteral("Outra"));
    ora::OpenOrCreate(uma, file, quira::test::DbFixture::schemaDir(), false);
    ora::OpenOrCreate(outra, file, quira::test::DbFixture::schemaDir(), false);
    // Inserted through the first connection only; the second sees the cheques because both open
    // the same file.
    for (int m = 1; m <= 3; ++m)
        uma.Execute(QStringLiteral("INSERT INTO QUIRA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO,"
                                   " SEQUENCIAL_CONTA_CORRENTE, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, NOMINAL, VALOR)"
                                   " VALUES (%1, 1, 'CHE', '-', 'Cheque %1', 10)")
                        .arg(m));
    db::TDatabase dataBase(QStringLiteral("Data_Base"));
    vcl::Answerer answerer;
    // Sets the account key and reopens the list directly, without going through the screen's
    // controls.
    auto listados = [](TF_Impressao_Cheque_Orvalen &tela) {
        tela.seq_conta = 1;
        tela.ReabreLista();
        return tela.TB_Work_Cheque.RecordCount();
    };

    // One database object is lent each user's handle in turn. It is detached before the other is
    // adopted, so each screen is built on its own user's connection.
    dataBase.AdoptHandle(uma.Handle());
    TF_Impressao_Cheque_Orvalen primeira;
    EXPECT_EQ(listados(primeira), 3);
    dataBase.DetachHandle();

    // The inner block destroys the second screen while its own connection is still adopted, so its
    // clean-up reaches its own rows.
    dataBase.AdoptHandle(outra.Handle());
    {
        TF_Impressao_Cheque_Orvalen segunda;
        EXPECT_EQ(listados(segunda), 3);
        answerer.reply(vcl::mrYes);
        segunda.b_excluiClick(nullptr);
        // Removing a row here must not touch the first screen's list, which is counted again at
        // the end.
        EXPECT_EQ(segunda.TB_Work_Cheque.RecordCount(), 2);
    }
    // The second screen's closing emptied its own rows only.
    EXPECT_EQ(quira::test::firstValue(outra, "SELECT COUNT(*) FROM WORK_CHEQUE").toInt(), 0);
    dataBase.DetachHandle();

    // The first screen's list is as it left it; it closes on its own connection.
    dataBase.AdoptHandle(uma.Handle());
    EXPECT_EQ(listados(primeira), 3);
}

} // namespace

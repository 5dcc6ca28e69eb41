// The copy run through the screen's "Cóp&ia " button: "Cheque.txt" checked byte for byte
// against copies built here from the copy's line table, and its hand-over to the port.

#include "src/printing/cheques/copia_cheque.h"
#include "src/printing/cheques/impressao_cheque_orvalen_numero.h"
#include "tests/printing/cheques/cheque_fixture.h"
#include "tests/printing/cheques/tela_input.h"

#include "platform/rtl/text_file.h"
#include "platform/textprinter/raw_sender.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/num_edit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace quira::printing;
using namespace quira::printing::test;

namespace {

// A file that cannot be opened gives the same empty array as an empty one, so a test that cares
// about a file's absence has to ask QFile::exists itself.
QByteArray conteudo(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString b(int n) { return QString(n, QLatin1Char(' ')); }

// The copy's lines as its table gives them, for the fixture's Itaú cheques of 5 March 2024.
struct Copia {
    // The dash stands for a cheque not yet numbered. Justified to 10 characters it becomes nine
    // blanks and the dash.
    QString documento = QStringLiteral("-");
    QString valor;      // "#,###,##0.00"
    QString palavras;   // capitals
    QString nominal;
    QString nomeBanco = QStringLiteral("BANCO ITAU SA");
    QString agencia = QStringLiteral("0350");

    QString h1(qint64 copia, int pagina) const { return b(46) + QStringLiteral("Copia: %1/%2").arg(copia).arg(pagina); }
    QString h2() const { return b(12) + nomeBanco.left(40); }
    QString h3() const { return b(12) + agencia + b(44) + "05/03/2024"; }
    QString h11() const { return b(29) + nominal.left(45); }
    QString h12() const { return b(5) + QString(69, '='); }
    // Twelve lines, so the first title row has index 12. With 14 titles the page's used part ends
    // at index 25, and 8 more lines make up the 34 of a page.
    QStringList cabecalho(qint64 copia) const
    {
        return {h1(copia, 1), h2(), h3(), "", "", b(8) + documento.rightJustified(10) + b(30) + valor, "",
                b(7) + palavras.left(65), b(7) + palavras.mid(65, 100), "", h11(), h12()};
    }
    // Twenty-one lines that straddle a page break: the first 8 finish the page before (26 + 8 =
    // 34), the other 13 head the new one. That leaves 21 lines there, of which 8 are again kept
    // for the foot, hence 13 titles on a continued page against 14 on the first.
    QStringList continuacao(qint64 copia, int pagina) const
    {
        QStringList l{"", "", "", "", b(7) + "CONTINUA NA PROXIMA COPIA", "", "", "",
                      "       CONTINUACAO DA COPIA ANTERIOR         " + QStringLiteral("Copia: %1/%2").arg(copia).arg(pagina),
                      h2(), h3()};
        // These blanks stand where the first page has the document, amount and words, which are
        // not repeated. They bring the payee to the 12th line of the page, one lower than on the
        // first.
        for (int i = 0; i < 8; ++i)
            l << "";
        return l << h11() << h12();
    }
};

// Justifying pads but does not cut, so longer text would push the later columns right. The
// description is taken as given: callers pad it to 40 themselves when the row needs it.
QString titulo(const QString &especie, const QString &numero, const QString &descricao, const QString &valor)
{
    return b(3) + especie.rightJustified(5) + " " + numero.leftJustified(10) + " " + descricao + " " + valor.rightJustified(12);
}

QStringList vazias(int n) { return QStringList(n, QString()); }

// The lines of a cheque of the fixture's helper: n titles "NF<chave><i>" of 10,00.
QStringList titulosDe(qint64 chave, int de, int ate)
{
    // Both ends are included, and the number is the key followed directly by the index: key 3 and
    // title 14 give "NF314".
    QStringList l;
    for (int i = de; i <= ate; ++i)
        l << titulo("DUP", QStringLiteral("NF%1%2").arg(chave).arg(i), QString("Fornecedor Alfa Ltda").leftJustified(40),
                    "10,00");
    return l;
}

QStringList linhasDoArquivo(const QByteArray &bytes)
{
    // Without a final CR LF the removal below would drop a real line instead of the empty piece.
    EXPECT_TRUE(bytes.isEmpty() || bytes.endsWith("\r\n"));
    QStringList linhas = rtl::Windows1252::decode(bytes).split(QStringLiteral("\r\n"));
    // Splitting leaves an empty string after the last CR LF. An empty file splits into one empty
    // string, so it comes out as no lines at all.
    linhas.removeLast();
    return linhas;
}

// An lp on PATH that keeps what it was sent, or fails.
class LpFalso {
public:
    // A non-zero argument makes the script complain on stderr and exit with 1. The object changes
    // PATH and the port table of the whole process, so it must live in the scope of the run it
    // serves.
    explicit LpFalso(int saida = 0)
    {
        const QString script = m_dir.filePath("lp");
        QFile f(script);
        f.open(QIODevice::WriteOnly);
        // The loop ends with the last argument, the file to print, in "last". It is copied beside
        // the script before the exit status is decided, and each job overwrites the one before.
        f.write(QByteArray("#!/bin/sh\nfor last in \"$@\"; do :; done\ncp \"$last\" \"$(dirname \"$0\")/job.bin\"\n")
                + (saida ? "echo 'lp: Impressora desligada' >&2\nexit 1\n" : "echo 'request id is Fila-1'\n"));
        // Closed before anything can run it, so the whole script is on disk.
        f.close();
        ::chmod(QFile::encodeName(script).constData(), 0755);
        m_path = qgetenv("PATH");
        // Put in front, the directory hides any real lp, while the old entries stay because the
        // script itself needs cp and dirname.
        qputenv("PATH", QFile::encodeName(m_dir.path()) + ":" + m_path);
        m_portas = textprinter::portTargets();
        textprinter::setPortTargets({{QStringLiteral("PRN"), QStringLiteral("cups:Fila")}});
    }
    ~LpFalso()
    {
        // Both settings go back to what they were before the temporary directory is removed, so
        // PATH never names a deleted folder.
        qputenv("PATH", m_path);
        textprinter::setPortTargets(m_portas);
    }
    QByteArray job() const { return conteudo(m_dir.filePath("job.bin")); }

private:
    QTemporaryDir m_dir;
    QByteArray m_path;
    QMap<QString, QString> m_portas;
};

class CopiasCheque : public ChequeFixture {
protected:
    CopiasCheque()
    {
        // "Cheque.txt" is looked for in the current directory, so each test gets a directory of
        // its own, with blanks in its name to exercise such a path on the way to lp.
        m_anterior = QDir::currentPath();
        QDir(m_pasta.path()).mkdir("pasta com brancos");
        QDir::setCurrent(m_pasta.filePath("pasta com brancos"));
    }
    // The body runs before the members are destroyed, so the process has left the folder by the
    // time m_pasta deletes it.
    ~CopiasCheque() override { QDir::setCurrent(m_anterior); }

    QString arquivo() const { return m_pasta.filePath("pasta com brancos/Cheque.txt"); }

    // The Itaú account chosen, "Cóp&ia " clicked, the number typed and Enter pressed,
    // then "&OK" (or "&Cancela").
    void copia(const QString &numero, bool confirma = true)
    {
        TF_Impressao_Cheque_Orvalen &t = tela();
        escolhe(kItau);
        bringToFront(&t);
        bool visto = false;
        // Set before the click, because the click is what brings the form up. The lambda works on
        // this function's locals by reference, which holds because it runs within that click.
        vcl::TForm::whenNextShown([&](vcl::TForm *f) {
            auto *d = dynamic_cast<TF_Impressao_Cheque_Orvalen_Numero *>(f);
            // A failed ASSERT leaves only the lambda. As visto is then still false, the check
            // after the click fails too.
            ASSERT_NE(d, nullptr);
            visto = true;
            ativa(d);
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Informe o número da cópia cheque..."));
            EXPECT_EQ(d->NumEdit_Copia->Value(), 0);
            digita(d->NumEdit_Copia, numero);
            tecla(Qt::Key_Return);
            clica(confirma ? d->B_OK : d->B_Cancela);
        });
        clica(t.SpeedButton1);
        EXPECT_TRUE(visto);
    }

    QTemporaryDir m_pasta;
    QString m_anterior;
};

const QString kPalavrasVinte = QStringLiteral("VINTE REAIS");
const QString kPalavrasCentoSessenta = QStringLiteral("CENTO E SESSENTA REAIS");

// The middle cheque has no titles and uses up no copy number, so the third is copy 8, not 9.
TEST_F(CopiasCheque, TwoZeroAndSixteenTitlesFromSevenGiveCopiesSevenAndEightByteForByte)
{
    chequeComTitulos(1, QStringLiteral("Alfa Ação"), 2);
    chequeComTitulos(2, QStringLiteral("Beta"), 0);
    chequeComTitulos(3, QStringLiteral("Gama"), 16);
    LpFalso lp;
    copia("7");

    Copia sete{.valor = "20,00", .palavras = kPalavrasVinte, .nominal = "Alfa Ação"};
    Copia oito{.valor = "160,00", .palavras = kPalavrasCentoSessenta, .nominal = "Gama"};
    // Copy 7 is 12 + 2 + 20 = 34 lines. Copy 8 is 12 + 14 + 21 + 2 + 19 = 68, two pages under one
    // copy number.
    QStringList esperado;
    esperado << sete.cabecalho(7) << titulosDe(1, 1, 2) << vazias(20);
    esperado << oito.cabecalho(8) << titulosDe(3, 1, 14) << oito.continuacao(8, 2) << titulosDe(3, 15, 16)
             << vazias(19);
    const QByteArray bytes = conteudo(arquivo());
    const QStringList linhas = linhasDoArquivo(bytes);
    EXPECT_EQ(linhas, esperado);
    EXPECT_EQ(linhas.size(), 34 + 68);
    // Windows-1252, every line ended by CR LF; the port, whose line names no code page, got
    // the same bytes with the accents folded to plain letters.
    EXPECT_TRUE(bytes.contains("Alfa A\xe7\xe3o"));
    // Equal counts of CR LF and of LF alone show that no line ends in a bare LF.
    EXPECT_EQ(bytes.count("\r\n"), 102);
    EXPECT_EQ(bytes.count('\n'), 102);
    EXPECT_EQ(lp.job(), QByteArray(bytes).replace("Alfa A\xe7\xe3o", "Alfa Acao"));
    EXPECT_EQ(answerer.count(), 0);
}

TEST_F(CopiasCheque, ThePortGetsTheCopiesInItsPrintersCodePage)
{
    chequeComTitulos(1, QStringLiteral("Três Irmãos Ação"), 1);
    // The length is given because the array holds zero bytes; built from the pointer alone it
    // would stop at the first.
    const QByteArray pc850 = QByteArray("\x1b(t\x03\x00\x01\x03\x00\x1bt\x01", 11);
    const struct {
        const char *destino;
        QByteArray inicio, nominal;
    } casos[] = {
        {"cups:Fila", {}, "Tres Irmaos Acao"},
        {"cups:Fila ascii", {}, "Tres Irmaos Acao"},
        {"cups:Fila pc850", pc850, "Tr\x88s Irm\xc6os A\x87\xc6o"},
    };
    LpFalso lp;
    // One LpFalso serves the three cases: only the port's target changes between them, and the
    // destructor puts back the table it found.
    for (const auto &c : casos) {
        textprinter::setPortTargets({{QStringLiteral("PRN"), QLatin1String(c.destino)}});
        copia("1");
        const QByteArray arquivoEmDisco = conteudo(arquivo());
        // The file keeps its Windows-1252 accents whatever the target, since only the bytes sent
        // are converted.
        EXPECT_TRUE(arquivoEmDisco.contains(b(29).toLatin1() + "Tr\xeas Irm\xe3os A\xe7\xe3o\r\n")) << c.destino;
        const QByteArray job = lp.job();
        EXPECT_TRUE(job.startsWith(c.inicio + b(46).toLatin1() + "Copia: 1/1\r\n")) << c.destino;
        EXPECT_TRUE(job.contains(b(29).toLatin1() + c.nominal + "\r\n")) << c.destino;
        // Each accented letter becomes exactly one byte in all three cases, so the job may differ
        // in length only by the opening sequence.
        EXPECT_EQ(job.size(), arquivoEmDisco.size() + c.inicio.size()) << c.destino;
    }
}

TEST_F(CopiasCheque, FourteenTitlesFitOnePageFifteenGoOnToASecond)
{
    struct Caso {
        int titulos;
        QStringList (*esperado)(const Copia &);
    };
    const Caso casos[] = {
        {14, [](const Copia &c) { return c.cabecalho(1) + titulosDe(1, 1, 14) + vazias(8); }},
        {15, [](const Copia &c) {
             return c.cabecalho(1) + titulosDe(1, 1, 14) + c.continuacao(1, 2) + titulosDe(1, 15, 15) + vazias(20);
         }},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.titulos);
        // The screen is dropped and the cheque deleted with its titles, because the next case
        // creates movement 1 again with another number of titles.
        db.exec("DELETE FROM QUIRA_FIN.PAGAMENTO_TITULO; DELETE FROM QUIRA_FIN.TITULO_PAGAR;"
                " DELETE FROM QUIRA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 1");
        m_tela.reset();
        chequeComTitulos(1, QStringLiteral("Alfa"), caso.titulos);
        LpFalso lp;
        copia("1");
        Copia c{.valor = caso.titulos == 14 ? "140,00" : "150,00",
                .palavras = caso.titulos == 14 ? "CENTO E QUARENTA REAIS" : "CENTO E CINQUENTA REAIS",
                .nominal = "Alfa"};
        const QStringList linhas = linhasDoArquivo(conteudo(arquivo()));
        EXPECT_EQ(linhas, caso.esperado(c));
        // 14 titles give 12 + 14 + 8 = 34 lines; 15 give 12 + 14 + 21 + 1 + 20 = 68.
        EXPECT_EQ(linhas.size() % cheques::kLinhasPaginaCopia, 0);
    }
}

TEST_F(CopiasCheque, ACommitmentChequeCopiesItsDescriptionUnderADash)
{
    cheque({1, kItau.chave, QStringLiteral("Construtora Delta"), 1234.5});
    db.exec("UPDATE QUIRA_FIN.MOVIMENTO_BANCARIO SET CODIGO_EMPENHO = 1 WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 1");
    LpFalso lp;
    copia("3");
    const QStringList linhas = linhasDoArquivo(conteudo(arquivo()));
    ASSERT_EQ(linhas.size(), 34);
    // At 38 characters the description is shorter than the 40 of a title's, which lets the row
    // below show that it is not padded.
    const QString descricao = QStringLiteral("Reforma do barracão de máquinas da sed");
    ASSERT_EQ(descricao.size(), 38);
    // Written out by hand: one blank follows the 38 characters, so the amount starts two columns
    // further left than in a title row.
    EXPECT_EQ(linhas[12], b(3) + "    -" + " " + " -        " + " " + descricao + " " + "    1.234,50");
    EXPECT_EQ(linhas[5], b(8) + b(9) + "-" + b(30) + "1.234,50");
}

TEST(CopiaCheque, TheWordsSplitAt65And165AndEveryPageIs34Lines)
{
    // The repeating alphabet makes a shifted cut visible. Of 200 letters the first line takes 0 to
    // 64 and the second 65 to 164; the last 35 are not printed.
    QString palavras;
    for (int i = 0; palavras.size() < 200; ++i)
        palavras += QChar('A' + i % 26);
    const cheques::CabecalhoCopia c{"BANCO", "0350", "05/03/2024", "42", rtl::Currency::fromCents(100), palavras, "X"};
    // 14 + 13 + 13 = 40, so the titles fill three pages exactly and a limit wrong by one would
    // show in the page count.
    std::vector<cheques::TituloCopia> titulos(40, {"DUP", "1         ", QString(40, 'x'), rtl::Currency()});
    const QStringList linhas = cheques::LinhasCopia(1, c, titulos);
    EXPECT_EQ(linhas[7], b(7) + palavras.left(65));
    EXPECT_EQ(linhas[8], b(7) + palavras.mid(65, 100));
    // 14 titles on the first page, 13 on each continued one, whose header is longer.
    ASSERT_EQ(linhas.size(), 3 * 34);
    const QString linha = b(3) + "  DUP 1          " + QString(40, 'x') + " " + "        0,00";
    // The last title rows follow from the header lengths: 12 + 14 - 1 = 25, 34 + 13 + 13 - 1 = 59
    // and 68 + 13 + 13 - 1 = 93. Each "CONTINUA" line comes five rows after a last title.
    for (const auto &[indice, texto] : std::vector<std::pair<int, QString>>{
             {25, linha}, {26, ""}, {30, b(7) + "CONTINUA NA PROXIMA COPIA"},
             {34, "       CONTINUACAO DA COPIA ANTERIOR         Copia: 1/2"}, {59, linha}, {60, ""},
             {64, b(7) + "CONTINUA NA PROXIMA COPIA"}, {68, "       CONTINUACAO DA COPIA ANTERIOR         Copia: 1/3"},
             {93, linha}, {94, ""}})
        EXPECT_EQ(linhas[indice], texto) << indice;
    // No titles means no lines, not a header on its own.
    EXPECT_TRUE(cheques::LinhasCopia(1, c, {}).isEmpty());
}

TEST_F(CopiasCheque, CancelaWritesAndSendsNothing)
{
    chequeComTitulos(1, QStringLiteral("Alfa"), 2);
    LpFalso lp;
    copia("5", false);
    // Asked of the file system, as reading the file would not tell a missing one from an empty
    // one.
    EXPECT_FALSE(QFile::exists(arquivo()));
    EXPECT_TRUE(lp.job().isEmpty());
}

TEST_F(CopiasCheque, AFailedHandOverShowsPortAndReasonAndKeepsTheFile)
{
    chequeComTitulos(1, QStringLiteral("Alfa"), 2);
    LpFalso lp(1);
    copia("1");
    ASSERT_EQ(answerer.count(), 1);
    EXPECT_EQ(answerer.last().type, vcl::MsgType::Error);
    // The message joins the port's name, its target and what lp wrote to stderr.
    EXPECT_EQ(answerer.last().text, QStringLiteral("Não foi possível enviar a impressão à porta PRN (cups:Fila): "
                                               "lp: Impressora desligada"));
    EXPECT_EQ(linhasDoArquivo(conteudo(arquivo())).size(), 34);
}

} // namespace

// The collection component's file operations: which plug-in handles a file, what is
// written to disk and how a return file on disk is read, hostile ones included.

#include "apoio.h"
#include "tests/collection/mensagem_falha.h"

#include <QFile>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <gmock/gmock.h>

using namespace apoio;
using namespace quira::collection;

namespace {

QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(ausente)");
}

class Cobranca : public ::testing::Test {
protected:
    void SetUp() override
    {
        PrepararBancos();
        ASSERT_TRUE(dir.isValid());
        cobranca.NomeArquivo = dir.filePath("COB.REM");
        cobranca.DataArquivo = QDateTime(QDate(2024, 3, 15), QTime(0, 0));
    }
    std::string falha(bool (TcbCobranca::*operacao)())
    {
        return MensagemDeFalha([&] { (cobranca.*operacao)(); }).toStdString();
    }
    // A return file of `linhas` with CR LF, in Windows-1252.
    void retorno(const QStringList &linhas, const QByteArray &fim = "\r\n")
    {
        QByteArray bytes;
        for (const QString &l : linhas)
            bytes += l.toLatin1() + fim;
        cobranca.NomeArquivo = GravarArquivo(dir, "COB.RET", bytes);
    }
    QTemporaryDir dir;
    TcbCobranca cobranca;
};

QString HeaderItau(const QString &banco = "341")
{
    return Registro(400, {{1, "02RETORNO01COBRANCA"}, {47, "EMPRESA"}, {77, banco}, {95, "160324"}, {109, "00003"}});
}
QString DetalheItau(const QString &nosso)
{
    return Registro(400, {{1, "1"}, {2, "02"}, {63, nosso}, {109, "06"}, {153, "0000000001000"}, {174, "01"},
                          {176, Zeros(13)}, {215, Zeros(13)}, {228, Zeros(13)}, {241, Zeros(13)},
                          {267, Zeros(13)}, {280, Zeros(13)}, {296, "000000"}});
}
QString Trailer400() { return Registro(400, {{1, "9"}}); }

TEST_F(Cobranca, RemittanceIsSavedInWindows1252WithCrLfAfterEveryLine)
{
    QFile antigo(cobranca.NomeArquivo);
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("arquivo anterior, mais longo que nada\r\n");
    antigo.close();

    cobranca.TipoMovimento = TTipoMovimento::tmRetornoTeste;
    Adicionar(cobranca, "341");
    Adicionar(cobranca, "341");
    ASSERT_TRUE(cobranca.GerarRemessa());
    EXPECT_EQ(cobranca.TipoMovimento, TTipoMovimento::tmRemessa);

    const QByteArray bytes = conteudo(cobranca.NomeArquivo);
    ASSERT_EQ(bytes.size(), 4 * 402);  // four records, each 400 bytes and CR LF, no mark in front
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(bytes.mid(i * 402 + 400, 2), "\r\n");
        for (char c : bytes.mid(i * 402, 400))
            EXPECT_TRUE(c >= 0x20 && c < 0x7F) << "registro " << i;
    }
    EXPECT_TRUE(bytes.startsWith("01REMESSA01"));
}

TEST_F(Cobranca, TestRemittanceStaysATest)
{
    cobranca.TipoMovimento = TTipoMovimento::tmRemessaTeste;
    cobranca.LayoutArquivo = TLayoutArquivo::laCNAB240;
    Adicionar(cobranca, "104");
    ASSERT_TRUE(cobranca.GerarRemessa());
    EXPECT_EQ(cobranca.TipoMovimento, TTipoMovimento::tmRemessaTeste);
    EXPECT_EQ(conteudo(cobranca.NomeArquivo).mid(191, 13), "REMESSA-TESTE");
}

TEST_F(Cobranca, RemittanceRefusalsWriteNoFile)
{
    const struct {
        const char *nome;
        std::vector<const char *> bancos;
        TLayoutArquivo layout;
        std::string mensagem;
    } casos[] = {
        {"sem títulos", {}, TLayoutArquivo::laCNAB400,
         "Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia"},
        {"o primeiro título decide o banco", {"341", "104"}, TLayoutArquivo::laCNAB400,
         "Titulo não pertence ao banco 341 - Banco Itaú S.A."},
        {"banco sem arquivo remessa", {"237"}, TLayoutArquivo::laCNAB400,
         "Arquivo remessa não gerado: o banco 237 - BRADESCO S.A. não gera arquivo remessa de cobrança no layout CNAB400"},
        {"layout que a CAIXA não tem", {"104"}, TLayoutArquivo::laOutro,
         "Arquivo remessa não gerado: o banco 104 - Caixa Econ. Federal não gera arquivo remessa de cobrança no layout Outro"},
        {"banco sem plug-in", {"999"}, TLayoutArquivo::laCNAB400,
         "Processamento de arquivos remessa / retorno para o banco 999 não está disponível"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        cobranca.Titulos.Clear();
        cobranca.LayoutArquivo = c.layout;
        for (const char *b : c.bancos)
            Adicionar(cobranca, b);
        EXPECT_EQ(falha(&TcbCobranca::GerarRemessa), c.mensagem);
        EXPECT_FALSE(QFile::exists(cobranca.NomeArquivo));
    }
}

// A title without an amount or a due date would go as a record of amount 0 and due date
// 000000, which the bank registers: the file is refused, naming the title, before a line.
TEST_F(Cobranca, ARemittanceOfATitleWithoutAmountOrDueDateIsRefusedByName)
{
    cobranca.Titulos.Clear();
    Adicionar(cobranca, "341");
    Adicionar(cobranca, "341", [](TcbTitulo &t) {
        t.NumeroDocumento = QStringLiteral("NF124");
        t.ValorDocumento = rtl::Currency();
        t.DataVencimento = QDate();
    });
    EXPECT_EQ(falha(&TcbCobranca::GerarRemessa),
              "Arquivo remessa não gerado: o título NF124 não tem valor do documento nem data de vencimento.");
    EXPECT_FALSE(QFile::exists(cobranca.NomeArquivo));
}

// More titles than the file numbers are refused by name before a line is laid out,
// where the record that outgrew its number said only that a value did not fit.
TEST_F(Cobranca, MoreTitlesThanTheFileNumbersAreRefusedByName)
{
    cobranca.LayoutArquivo = TLayoutArquivo::laCNAB240;
    for (int i = 0; i < 50'000; ++i)
        Adicionar(cobranca, "104");
    EXPECT_EQ(falha(&TcbCobranca::GerarRemessa),
              "Arquivo remessa não gerado: são 50.000 títulos, e um arquivo CNAB240 comporta até 49.999 (o lote numera os "
              "seus registros em cinco dígitos, dois por título)");
    EXPECT_FALSE(QFile::exists(cobranca.NomeArquivo));
    EXPECT_EQ(TitulosAlemDaRemessa(TLayoutArquivo::laCNAB240, 49'999), QString());
    EXPECT_EQ(TitulosAlemDaRemessa(TLayoutArquivo::laCNAB400, 999'997), QString());
    EXPECT_EQ(TitulosAlemDaRemessa(TLayoutArquivo::laCNAB400, 999'998),
              "Arquivo remessa não gerado: são 999.998 títulos, e um arquivo CNAB400 comporta até 999.997 (o arquivo "
              "numera os seus registros em seis dígitos, com o header e o trailer)");
}

TEST_F(Cobranca, ReturnIsRoutedByTheBankOfItsFirstLine)
{
    retorno({HeaderItau(), DetalheItau("00000001"), DetalheItau("00000002"), Trailer400()});
    cobranca.TipoMovimento = TTipoMovimento::tmRemessa;
    ASSERT_TRUE(cobranca.LerRetorno());
    EXPECT_EQ(cobranca.TipoMovimento, TTipoMovimento::tmRetorno);
    EXPECT_EQ(cobranca.LayoutArquivo, TLayoutArquivo::laCNAB400);
    EXPECT_EQ(cobranca.NumeroArquivo, 3);
    ASSERT_EQ(cobranca.Titulos.Count(), 2);
    EXPECT_EQ(cobranca.Titulos.Items(1)->NossoNumero, "00000002");
}

TEST_F(Cobranca, ReturnAcceptsAnyLineEndAndByteOrderMark)
{
    const QStringList linhas{HeaderItau(), DetalheItau("00000001"), Trailer400()};
    const QString texto = linhas.join("\n").replace(46, 7, QString::fromUtf8("JOSÉ SÁ"));
    struct Caso {
        const char *nome;
        QByteArray bytes;
    };
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    const Caso casos[] = {
        {"windows-1252 e LF", [&] { QByteArray b = texto.toLatin1(); return b; }()},
        {"UTF-8 com marca e CR", "\xEF\xBB\xBF" + QString(texto).replace('\n', '\r').toUtf8()},
        {"UTF-16 com marca e CR LF", utf16.encode(QString(texto).replace("\n", "\r\n") + "\r\n")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        cobranca.NomeArquivo = GravarArquivo(dir, "COB.RET", c.bytes);
        ASSERT_TRUE(cobranca.LerRetorno());
        ASSERT_EQ(cobranca.Titulos.Count(), 1);
        EXPECT_EQ(cobranca.Titulos.Items(0)->Cedente->Nome, QString::fromUtf8("JOSÉ SÁ"));
    }
}

TEST_F(Cobranca, ReturnRefusals)
{
    const QString nome = dir.filePath("COB.RET");
    const struct {
        const char *caso;
        QStringList linhas;
        std::string mensagem;
    } casos[] = {
        {"primeira linha de 241", {HeaderItau() + " ", DetalheItau("1"), Trailer400()},
         (nome + " não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400").toStdString()},
        {"remessa CNAB 240", {Registro(240, {{1, "104"}, {143, "1"}}), Registro(240, {}), Registro(240, {})},
         (nome + " não é um arquivo de retorno de cobrança com layout CNAB240").toStdString()},
        {"remessa CNAB 400", {Registro(400, {{1, "01REMESSA01COBRANCA"}}), DetalheItau("1"), Trailer400()},
         (nome + " não é um arquivo de retorno de cobrança com layout CNAB400").toStdString()},
        {"banco como está no arquivo", {HeaderItau(" 41"), DetalheItau("1"), Trailer400()},
         "Processamento de arquivos remessa / retorno para o banco  41 não está disponível"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        retorno(c.linhas);
        EXPECT_EQ(falha(&TcbCobranca::LerRetorno), c.mensagem);
    }
    cobranca.NomeArquivo = dir.filePath("NAO_EXISTE.RET");
    EXPECT_EQ(falha(&TcbCobranca::LerRetorno), ("O arquivo " + cobranca.NomeArquivo + " não foi localizado").toStdString());
    // A folder is no missing file: it is called what it is.
    cobranca.NomeArquivo = dir.path();
    EXPECT_EQ(falha(&TcbCobranca::LerRetorno),
              (dir.path() + " é uma pasta, não um arquivo de retorno de cobrança").toStdString());
}

// A CNAB 240 file headed as the bank's pre-check of a remittance ("3", "4" or "5" where
// a return has "2") reaches its bank's reader, as a return does; a remittance ("1")
// does not.
TEST_F(Cobranca, APreCheckOfARemittanceIsReadAsAReturn)
{
    for (const char *codigo : {"3", "4", "5"}) {
        SCOPED_TRACE(codigo);
        retorno({Registro(240, {{1, "10400000"}, {143, codigo}}), Registro(240, {{1, "10400011T01"}, {184, "00000042"}, {192, "16032024"}}),
                 Registro(240, {{1, "10400015"}}), Registro(240, {{1, "10499999"}})});
        ASSERT_TRUE(cobranca.LerRetorno());
        EXPECT_NE(cobranca.PreCritica, TPreCritica::pcNenhuma);
        EXPECT_EQ(cobranca.Titulos.Count(), 0);
    }
}

// A detail cut short is read at no position: it is named with its line, and the
// details after it are read as ever.
TEST_F(Cobranca, ATruncatedDetailIsNamedAndTheRestRead)
{
    retorno({HeaderItau(), DetalheItau("1").left(220), DetalheItau("2"), Trailer400()});
    ASSERT_TRUE(cobranca.LerRetorno());
    ASSERT_EQ(cobranca.Titulos.Count(), 1);
    EXPECT_EQ(cobranca.Titulos.Items(0)->NossoNumero, "2       ");
    EXPECT_EQ(cobranca.RegistrosNaoLidos,
              QStringList{"Linha 2: o registro tem 220 caracteres e o leiaute, 400: não foi lido"});
}

TEST_F(Cobranca, ShortOrEmptyReturnAnswersFalseQuietly)
{
    for (const QStringList &linhas : {QStringList{}, QStringList{HeaderItau(), DetalheItau("1")}}) {
        retorno(linhas);
        cobranca.LayoutArquivo = TLayoutArquivo::laCNAB240;
        cobranca.TipoMovimento = TTipoMovimento::tmRemessa;
        cobranca.BancoRetorno = "341";
        EXPECT_FALSE(cobranca.LerRetorno());
        EXPECT_EQ(cobranca.Titulos.Count(), 0);
        EXPECT_TRUE(cobranca.BancoRetorno.isEmpty());
        EXPECT_EQ(cobranca.LayoutArquivo, TLayoutArquivo::laCNAB240);
        EXPECT_EQ(cobranca.TipoMovimento, TTipoMovimento::tmRemessa);
    }
}

TEST_F(Cobranca, ReturnOfABankWithoutReturnFilesAnswersFalse)
{
    retorno({HeaderItau("237"), DetalheItau("1"), Trailer400()});
    EXPECT_FALSE(cobranca.LerRetorno());
    EXPECT_EQ(cobranca.Titulos.Count(), 0);
    EXPECT_EQ(cobranca.BancoRetorno, "237");  // so that a caller can name the bank
}

TEST_F(Cobranca, HundredMegabytesOfGarbageGiveAMessageNotAHang)
{
    QRandomGenerator gerador(20240315);
    QByteArray lixo(100 * 1024 * 1024, Qt::Uninitialized);
    gerador.fillRange(reinterpret_cast<quint32 *>(lixo.data()), lixo.size() / 4);
    cobranca.NomeArquivo = GravarArquivo(dir, "LIXO.RET", lixo);
    lixo.clear();
    EXPECT_THAT(falha(&TcbCobranca::LerRetorno),
                ::testing::HasSubstr("não é um arquivo de retorno de cobrança com layout"));

    // A good header in front of garbage: the garbage lines are refused or skipped.
    QByteArray comHeader = HeaderItau().toLatin1() + "\r\n" + conteudo(cobranca.NomeArquivo).left(10 * 1024 * 1024);
    cobranca.NomeArquivo = GravarArquivo(dir, "LIXO2.RET", comHeader);
    comHeader.clear();
    try {
        cobranca.LerRetorno();
    } catch (const Exception &e) {
        EXPECT_TRUE(e.message().startsWith("Linha ")) << e.message().toStdString();
    }
}

} // namespace

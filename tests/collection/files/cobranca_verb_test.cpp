// The collection files from outside: quira-host cobranca remessa writes the remittance
// of titles in JSON, the bank answers it (from the return positions of Itaú's layout),
// and quira-host cobranca retorno reads the answer back into its text report.

#include "apoio.h"
#include "tests/support/host_program.h"
#include "tests/support/test_paths.h"

#include "platform/rtl/text_file.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

using namespace apoio;
using quira::test::HostRun;
using quira::test::runHost;

namespace {

const QString kTitulos = quira::test::fixturePath(u"collection/cobranca_itau.json");

QStringList valoresDe(const QString &relatorio, const QString &rotulo)
{
    QStringList valores;
    const QRegularExpression re("^" + QRegularExpression::escape(rotulo) + " *: (.*)$", QRegularExpression::MultilineOption);
    for (auto it = re.globalMatch(relatorio); it.hasNext();)
        valores << it.next().captured(1).trimmed();
    return valores;
}

} // namespace

TEST(CobrancaVerb, TheRemittanceOfTheTitlesComesBackThroughTheReturn)
{
    QTemporaryDir dir;
    const QString remessa = dir.filePath("COBRANCA.REM");
    const HostRun ida = runHost({"cobranca", "remessa", kTitulos, remessa});
    ASSERT_EQ(ida.status, 0) << ida.err.toStdString();
    EXPECT_EQ(ida.out, QString("Remessa: %1 (2 título(s), CNAB 400)\n").arg(remessa));
    const QStringList linhas = rtl::readTextLines(remessa);
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_TRUE(linhas.first().startsWith("01REMESSA01COBRANCA")) << linhas.first().toStdString();
    EXPECT_EQ(linhas.first().mid(94, 6), "150324");  // DataArquivo of the file

    const QString retorno = dir.filePath("COBRANCA.RET");
    rtl::writeTextLines(retorno, RetornoItau400(linhas));
    // The report is Brazilian whatever the locale the program is started under.
    const QByteArray locale = qgetenv("LC_ALL");
    qputenv("LC_ALL", "C.UTF-8");
    const HostRun volta = runHost({"cobranca", "retorno", retorno});
    if (locale.isNull())
        qunsetenv("LC_ALL");
    else
        qputenv("LC_ALL", locale);
    ASSERT_EQ(volta.status, 0) << volta.err.toStdString();
    EXPECT_EQ(valoresDe(volta.out, "Nome do arquivo"), QStringList{retorno});
    EXPECT_EQ(valoresDe(volta.out, "Número do arquivo"), QStringList{"9"});
    EXPECT_EQ(valoresDe(volta.out, "Tipo de movimento"), QStringList{"Retorno"});
    EXPECT_EQ(valoresDe(volta.out, "Nosso número"), QStringList({"12345678", "12345679"}));
    EXPECT_EQ(valoresDe(volta.out, "Seu número"), QStringList({"DOC-0001", "DOC-0002"}));
    EXPECT_EQ(valoresDe(volta.out, "Carteira"), QStringList({"109", "109"}));
    EXPECT_EQ(valoresDe(volta.out, "Data vencimento"), QStringList({"31/03/2024", "14/10/2049"}));
    EXPECT_EQ(valoresDe(volta.out, "Data crédito"), QStringList({"02/04/2024", "02/04/2024"}));
    EXPECT_EQ(valoresDe(volta.out, "Valor documento"), QStringList({"1.234,56", "99,90"}));

    // The same answer piped in reads the same titles.
    QFile arquivo(retorno);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const HostRun pipe = runHost({"cobranca", "retorno", "-"}, arquivo.readAll());
    ASSERT_EQ(pipe.status, 0) << pipe.err.toStdString();
    EXPECT_EQ(valoresDe(pipe.out, "Nosso número"), QStringList({"12345678", "12345679"}));
}

TEST(CobrancaVerb, AReturnTheBanksReadersRefuseGivesItsMessage)
{
    QTemporaryDir dir;
    struct Caso { QByteArray conteudo; QString mensagem; };
    const Caso casos[] = {
        {QByteArray(3000, '\x01') + "\r\n\r\n\r\n\r\n", "não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400"},
        {(Registro(400, {{1, "02RETORNO01COBRANCA"}, {77, "999"}}) + "\r\n" + Registro(400, {{1, "1"}}) + "\r\n"
          + Registro(400, {{1, "9"}}) + "\r\n").toLatin1(),
         "para o banco 999 não está disponível"},
        {"01\r\n02\r\n", "tem menos de três linhas"},
    };
    for (const Caso &c : casos) {
        const QString arquivo = GravarArquivo(dir, "lixo.ret", c.conteudo);
        const HostRun r = runHost({"cobranca", "retorno", arquivo});
        EXPECT_EQ(r.status, 1) << c.mensagem.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        EXPECT_TRUE(r.err.contains(c.mensagem)) << r.err.toStdString();
    }
}

// A bank whose plug-in reads no return is named, whatever the file's length.
TEST(CobrancaVerb, AReturnOfABankWithoutAReturnReaderNamesTheBank)
{
    QTemporaryDir dir;
    const struct {
        const char *banco;
        const char *nome;
    } casos[] = {{"237", "BRADESCO S.A."}, {"748", "SICREDI"}, {"756", "SICOOB"}, {"707", "DAYCOVAL"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.banco);
        QStringList linhas{Registro(400, {{1, "02RETORNO01COBRANCA"}, {77, QString::fromLatin1(c.banco)}})};
        for (int i = 0; i < 6; ++i)
            linhas << Registro(400, {{1, "1"}});
        linhas << Registro(400, {{1, "9"}});
        const QString arquivo = dir.filePath(QStringLiteral("retorno_%1.ret").arg(c.banco));
        rtl::writeTextLines(arquivo, linhas);
        const HostRun r = runHost({"cobranca", "retorno", arquivo});
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        EXPECT_FALSE(r.err.contains("menos de três linhas")) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("O arquivo %1 não foi lido: o banco %2").arg(arquivo, c.banco)))
            << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.nome) + " não tem leitor de arquivo retorno de cobrança"))
            << r.err.toStdString();
    }
}

// A return of two batches, one title without its U and a refusal of the bank's
// pre-validation: every title of both batches in the report, the two records named
// with their lines, and the read counted as failed.
TEST(CobrancaVerb, WhatAReturnLeavesOutIsNamedAndTheReadFails)
{
    const QString arquivo = quira::test::fixturePath(u"collection_files/retorno_104_cnab240_incompleto.ret");
    const HostRun r = runHost({"cobranca", "retorno", arquivo});
    EXPECT_EQ(r.status, 1) << r.err.toStdString();
    EXPECT_EQ(valoresDe(r.out, "Tipo ocorrência").size(), 4) << r.out.toStdString();
    EXPECT_EQ(valoresDe(r.out, "Data crédito").size(), 3);  // the title without its U has none
    const QStringList erros = r.err.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(erros.size(), 3) << r.err.toStdString();
    EXPECT_TRUE(erros[0].startsWith("Linha 5: segmento T sem o seu segmento U")) << erros[0].toStdString();
    EXPECT_EQ(erros[1], "Linha 6: recusa da pré-crítica (segmento W), movimento 03, registro 000002: "
                        "CEDENTE NAO CADASTRADO");
    EXPECT_EQ(erros[2], QStringLiteral("2 registro(s) do arquivo %1 fora do relatório ou lidos em parte").arg(arquivo));
}

// A return that is not the bank's whole answer, or that answers for a title twice, or
// the bank's pre-check refusing a remittance: the report holds each title once, what is
// wrong is named on standard error, line by line, and the read fails.
TEST(CobrancaVerb, AReturnNotWholeOrRefusedIsNamedAndTheReadFails)
{
    const struct {
        const char16_t *arquivo;
        int titulos;
        QStringList erros;  // %1: the file
    } casos[] = {
        {u"retorno_104_cnab240_repetido.ret", 2,
         {"Linha 7: a mesma resposta da linha 5 ao título de nosso número 14000000012345671: não foi lida de novo",
          "1 registro(s) do arquivo %1 fora do relatório ou lidos em parte"}},
        {u"retorno_341_cnab400_repetido.ret", 3,
         {"Linha 4: a mesma resposta da linha 2 ao título de nosso número 12345670: não foi lida de novo",
          "1 registro(s) do arquivo %1 fora do relatório ou lidos em parte"}},
        {u"retorno_104_cnab240_cortado.ret", 1,
         {"Linha 5: falta o trailer do lote 0001: o arquivo pode ter sido cortado",
          "Linha 5: falta o trailer de arquivo (registro do tipo \"9\"): o arquivo pode ter sido cortado",
          "O arquivo %1 não é a resposta inteira do banco: 2 falta(s) ou divergência(s) nos seus trailers"}},
        {u"retorno_341_cnab400_cortado.ret", 2,
         {"Linha 4: falta o trailer do arquivo (registro do tipo \"9\"): o arquivo pode ter sido cortado",
          "O arquivo %1 não é a resposta inteira do banco: 1 falta(s) ou divergência(s) nos seus trailers"}},
        {u"retorno_104_cnab240_totais.ret", 1,
         {"Linha 5: a quantidade de registros do lote 0001 (posições 18 a 23) é 6, mas o arquivo traz 4",
          "Linha 5: a quantidade de títulos em cobrança simples do lote 0001 (posições 24 a 29) é 2, mas o arquivo "
          "traz 1",
          "Linha 5: o valor total dos títulos em cobrança simples do lote 0001 (posições 30 a 46) é 2,00, mas o "
          "arquivo traz 1,00",
          "Linha 6: a quantidade de registros do trailer de arquivo (posições 24 a 29) é 8, mas o arquivo traz 6",
          "O arquivo %1 não é a resposta inteira do banco: 4 falta(s) ou divergência(s) nos seus trailers"}},
        {u"retorno_341_cnab400_totais.ret", 2,
         {"Linha 4: o número sequencial do trailer (posições 395 a 400) é 5, mas o arquivo traz 4",
          "Linha 4: a quantidade de registros de transação do trailer (posições 213 a 220) é 3, mas o arquivo "
          "traz 2",
          "Linha 4: o valor total dos títulos do trailer (posições 221 a 234) é 3.703,68, mas o arquivo traz "
          "2.469,12",
          "O arquivo %1 não é a resposta inteira do banco: 3 falta(s) ou divergência(s) nos seus trailers"}},
        {u"retorno_104_cnab240_precritica.ret", 2,
         {"A pré-crítica do arquivo %1 rejeitou a remessa: 2 recusa(s) no relatório"}},
    };
    for (const auto &c : casos) {
        const QString arquivo = quira::test::fixturePath(QStringLiteral("collection_files/") + QString::fromUtf16(c.arquivo));
        SCOPED_TRACE(arquivo.toStdString());
        const HostRun r = runHost({"cobranca", "retorno", arquivo});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(valoresDe(r.out, "Tipo ocorrência").size(), c.titulos) << r.out.toStdString();
        QStringList erros;
        for (const QString &e : c.erros)
            erros << (e.contains(u"%1") ? e.arg(arquivo) : e);
        EXPECT_EQ(r.err.split('\n', Qt::SkipEmptyParts), erros);
    }
}

// CAIXA leaves the counts and totals of each wallet in its batch trailers at zero: they
// state nothing, and the return is read whole with every title and amount.
TEST(CobrancaVerb, CaixasReturnWithItsWalletFiguresLeftAtZeroIsReadWhole)
{
    const QString arquivo = quira::test::fixturePath(u"collection_files/retorno_104_cnab240_trailer_zerado.ret");
    const HostRun r = runHost({"cobranca", "retorno", arquivo});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, QString());
    EXPECT_EQ(valoresDe(r.out, "Nosso número"), QStringList({"14000000000004711", "14000000000004712"}));
    EXPECT_EQ(valoresDe(r.out, "Tipo ocorrência"),
              QStringList({"O título foi liquidado", "Registro do título foi confirmado"}));
    EXPECT_EQ(valoresDe(r.out, "Valor documento"), QStringList({"150,00", "230,45"}));
    EXPECT_EQ(valoresDe(r.out, "Valor pago"), QStringList{"150,00"});
    EXPECT_EQ(valoresDe(r.out, "Valor do crédito"), QStringList{"148,50"});
    EXPECT_EQ(valoresDe(r.out, "Data crédito"), QStringList{"15/03/2024"});
}

// Each title's motive is told as what its occurrence is: the liquidation's channel, not a
// refusal's reason; and only the liquidation shows an amount paid, though the bank filled
// the field on the entry it confirmed too.
TEST(CobrancaVerb, TheReturnReportTellsEachMotiveAndPaymentAsWhatTheOccurrenceIs)
{
    QTemporaryDir dir;
    QStringList linhas =
        rtl::readTextLines(quira::test::fixturePath(u"collection_files/retorno_104_cnab240_trailer_zerado.ret"));
    ASSERT_EQ(linhas.size(), 8);
    ASSERT_EQ(linhas[5].mid(13, 1), "U");
    linhas[5].replace(77, 15, "000000000023045");
    const QString arquivo = dir.filePath(QStringLiteral("RETORNO.RET"));
    rtl::writeTextLines(arquivo, linhas);
    const HostRun r = runHost({"cobranca", "retorno", arquivo});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(valoresDe(r.out, "Tipo ocorrência"),
              QStringList({"O título foi liquidado", "Registro do título foi confirmado"}));
    EXPECT_EQ(valoresDe(r.out, "Canal liquidação"), QStringList{"030100"});
    EXPECT_EQ(valoresDe(r.out, "Motivo rejeição"), QStringList());
    EXPECT_EQ(valoresDe(r.out, "Valor pago"), QStringList{"150,00"});
}

// A total the trailer states and the records deny, in a file that holds every record it
// counts, is named as a total at odds, never as a file to ask the bank for again; a
// return without any title is no answer to take; a pre-check that refused nothing is.
TEST(CobrancaVerb, WhatATrailerOrAnEmptyReturnSaysIsNamedForWhatItIs)
{
    QTemporaryDir dir;
    const QStringList zerado =
        rtl::readTextLines(quira::test::fixturePath(u"collection_files/retorno_104_cnab240_trailer_zerado.ret"));
    ASSERT_EQ(zerado.size(), 8);
    const auto trocado = [](QString linha, int de, const QString &texto) {
        return linha.replace(de - 1, texto.size(), texto);
    };
    const QString totalErrado = trocado(trocado(zerado[6], 24, "000002"), 30, "00000000000040000");
    const QString cabecalho = zerado[0], lote = zerado[1];
    const struct {
        const char *nome;
        QStringList linhas;
        int status;
        QStringList erros;  // %1: the file
    } casos[] = {
        {"total", {cabecalho, lote, zerado[2], zerado[3], zerado[4], zerado[5], totalErrado, zerado[7]}, 1,
         {"Linha 7: o valor total dos títulos em cobrança simples do lote 0001 (posições 30 a 46) é 400,00, mas o "
          "arquivo traz 380,45",
          "Os trailers do arquivo %1 não conferem com os seus registros: 1 divergência(s)"}},
        {"sem títulos",
         {cabecalho, lote, trocado(zerado[6], 18, "000002"), trocado(zerado[7], 24, "000004")}, 1,
         {"O arquivo %1 não traz nenhum título: confira se é o retorno de cobrança deste banco"}},
        {"pré-crítica sem recusas",
         {trocado(cabecalho, 143, "3"), lote, trocado(zerado[6], 18, "000002"), trocado(zerado[7], 24, "000004")}, 0,
         {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString arquivo = dir.filePath(QStringLiteral("RETORNO.RET"));
        rtl::writeTextLines(arquivo, c.linhas);
        const HostRun r = runHost({"cobranca", "retorno", arquivo});
        EXPECT_EQ(r.status, c.status) << r.err.toStdString();
        QStringList erros;
        for (const QString &e : c.erros)
            erros << (e.contains(u"%1") ? e.arg(arquivo) : e);
        EXPECT_EQ(r.err.split('\n', Qt::SkipEmptyParts), erros);
        EXPECT_TRUE(r.out.contains("Nome do arquivo  : " + arquivo)) << r.out.toStdString();
    }
}

// The pre-check's refusals in the report: the verdict in the head, each record refused
// with the bank's fields and errors.
TEST(CobrancaVerb, APreCheckReportsTheRemittancesRefusal)
{
    const QString arquivo = quira::test::fixturePath(u"collection_files/retorno_104_cnab240_precritica.ret");
    const HostRun r = runHost({"cobranca", "retorno", arquivo});
    EXPECT_EQ(valoresDe(r.out, "Pré-crítica"), QStringList{"Remessa rejeitada"});
    EXPECT_EQ(valoresDe(r.out, "Tipo ocorrência"),
              QStringList({"Registro do título foi recusado", "Registro do título foi recusado"}));
    EXPECT_EQ(valoresDe(r.out, "Motivo rejeição"),
              QStringList({"registro 000003 da remessa: 083P08", "registro 000005 da remessa: 163P01 173P09"}));
}

// A layout the bank's plug-in has no reader for, and a folder, are called what they are.
TEST(CobrancaVerb, AReturnWithoutAReaderForItsLayoutOrAFolderIsCalledSo)
{
    QTemporaryDir dir;
    const QString itau240 = quira::test::fixturePath(u"collection_files/retorno_341_cnab240.ret");
    const struct {
        QString arquivo;
        QString mensagem;
    } casos[] = {
        {itau240, QStringLiteral("O arquivo %1 não foi lido: o banco 341 - Banco Itaú S.A. não tem leitor de "
                                 "arquivo retorno de cobrança com layout CNAB240").arg(itau240)},
        {dir.path(), QStringLiteral("%1 é uma pasta, não um arquivo de retorno de cobrança").arg(dir.path())},
    };
    for (const auto &c : casos) {
        const HostRun r = runHost({"cobranca", "retorno", c.arquivo});
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        EXPECT_EQ(r.err.trimmed(), c.mensagem);
    }
}

namespace {

// Half-cent amounts and the whole cents the bank is told, in the file and on the boleto.
const struct {
    const char *valor;
    qint64 centavos;
} kMeiosCentavos[] = {
    {"0.005", 1},       {"0.015", 2},       {"0.025", 3},         {"0.125", 13},      {"0.995", 100},
    {"1.005", 101},     {"2.675", 268},     {"10.125", 1013},     {"12.345", 1235},   {"12.355", 1236},
    {"99.995", 10000},  {"100.005", 10001}, {"617.255", 61726},   {"925.405", 92541}, {"1234.565", 123457},
    {"1500.045", 150005}, {"2101.115", 210112}, {"3100.005", 310001},
};

// The demo's receivables of `banco`, the first one copied once for each half-cent amount.
QString titulosComMeiosCentavos(const QTemporaryDir &dir, const QString &banco)
{
    QFile fixture(quira::test::fixturePath(QStringLiteral("collection/cobranca_demo_%1.json").arg(banco)));
    EXPECT_TRUE(fixture.open(QIODevice::ReadOnly));
    QJsonObject cobranca = QJsonDocument::fromJson(fixture.readAll()).object();
    const QJsonObject primeiro = cobranca.value("titulos").toArray().first().toObject();
    QJsonArray titulos;
    for (const auto &caso : kMeiosCentavos) {
        QJsonObject titulo = primeiro;
        titulo.insert("ValorDocumento", caso.valor);
        titulos.append(titulo);
    }
    cobranca.insert("titulos", titulos);
    const QString caminho = dir.filePath("meios_centavos_" + banco + ".json");
    QFile saida(caminho);
    EXPECT_TRUE(saida.open(QIODevice::WriteOnly));
    saida.write(QJsonDocument(cobranca).toJson());
    return caminho;
}

// The title's amount in each detail of the remittance: Itaú's CNAB 400 type 1 at 127-139,
// CAIXA's CNAB 240 segment P at 86-100.
QList<qint64> valoresDaRemessa(const QStringList &linhas, const QString &banco)
{
    QList<qint64> valores;
    for (const QString &linha : linhas) {
        if (banco == "104" && linha.mid(7, 1) == "3" && linha.mid(13, 1) == "P")
            valores << linha.mid(85, 15).toLongLong();
        else if (banco != "104" && linha.startsWith('1'))
            valores << linha.mid(126, 13).toLongLong();
    }
    return valores;
}

} // namespace

// The same title's amount is one number of cents in the collection remittance and in its
// boleto's bar code (10-19) and typed line (the last ten digits), half cents included.
TEST(CobrancaVerb, AHalfCentAmountGivesTheSameCentsInTheRemittanceAndInTheBarCode)
{
    QList<qint64> esperados;
    for (const auto &caso : kMeiosCentavos)
        esperados << caso.centavos;
    QTemporaryDir dir;
    for (const QString banco : {"341", "653", "104"}) {
        SCOPED_TRACE(banco.toStdString());
        const QString titulos = titulosComMeiosCentavos(dir, banco);
        const QString remessa = dir.filePath("MEIOS_" + banco + ".REM");
        const HostRun arquivo = runHost({"cobranca", "remessa", titulos, remessa});
        ASSERT_EQ(arquivo.status, 0) << arquivo.err.toStdString();
        const QStringList linhas = rtl::readTextLines(remessa);
        EXPECT_EQ(valoresDaRemessa(linhas, banco), esperados);
        // CAIXA's lot trailer adds up, at 30-46, the amounts its segments P state.
        if (banco == "104") {
            qint64 soma = 0;
            for (const qint64 centavos : esperados)
                soma += centavos;
            for (const QString &linha : linhas) {
                if (linha.mid(7, 1) == "5") {
                    EXPECT_EQ(linha.mid(29, 17).toLongLong(), soma);
                }
            }
        }

        const HostRun boletos = runHost({"boleto", titulos});
        ASSERT_EQ(boletos.status, 0) << boletos.err.toStdString();
        QList<qint64> noCodigo, naLinha;
        const QRegularExpression codigo("^  Código de barras: +(\\d{44})$", QRegularExpression::MultilineOption);
        for (auto it = codigo.globalMatch(boletos.out); it.hasNext();)
            noCodigo << it.next().captured(1).mid(9, 10).toLongLong();
        const QRegularExpression linha("^  Linha digitável: +.* (\\d{14})$", QRegularExpression::MultilineOption);
        for (auto it = linha.globalMatch(boletos.out); it.hasNext();)
            naLinha << it.next().captured(1).mid(4).toLongLong();
        EXPECT_EQ(noCodigo, esperados);
        EXPECT_EQ(naLinha, esperados);
    }
}

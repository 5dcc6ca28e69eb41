// The engine seen from outside: quira-host boleto over titles in JSON.

#include "febraban_checker.h"
#include "tests/support/host_program.h"
#include "tests/support/test_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

struct HostRun {
    int exitCode = -1;
    QString out, err;
};

HostRun quiraHost(const QStringList &args)
{
    const quira::test::HostRun run = quira::test::runHost(args);
    return {run.status, run.out, run.err};
}

// What an outside tool prints, or nothing when it did not run to a good end.
std::optional<QString> tool(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList valuesOf(const QString &out, const QString &label)
{
    QStringList values;
    const QRegularExpression re("^  " + QRegularExpression::escape(label) + " +(.*)$",
                                QRegularExpression::MultilineOption);
    for (auto it = re.globalMatch(out); it.hasNext();)
        values << it.next().captured(1);
    return values;
}

} // namespace

TEST(BoletoVerb, PrintsBarCodeTypedLineAndNossoNumeroPerTitle)
{
    const HostRun r = quiraHost({"boleto", quira::test::fixturePath(u"collection/boletos.json")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList codes = valuesOf(r.out, "Código de barras:");
    const QStringList lines = valuesOf(r.out, "Linha digitável:");
    const QStringList nossos = valuesOf(r.out, "Nosso número:");
    ASSERT_EQ(codes.size(), 3) << r.out.toStdString();
    ASSERT_EQ(lines.size(), 3);
    // Itaú's and Bradesco's worked examples, and Caixa's nosso número with its digit.
    EXPECT_EQ(nossos, QStringList({"12345678-8", "00000000002-8", "14000000000000123-1"}));
    const febraban::Expected expected[] = {
        {"341", QDate(2025, 3, 5), 123456}, {"237", QDate(2025, 2, 21), 15000}, {"104", QDate(2025, 2, 22), 100000}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(febraban::checkBarCode(codes[i], expected[i]), QString()) << i;
        EXPECT_EQ(febraban::barCodeFromTypedLine(lines[i]), codes[i]) << i;
    }
    EXPECT_TRUE(r.out.contains(QString::fromUtf8("Título 1 - banco 341 Banco Itaú S.A.")));
}

TEST(BoletoVerb, ReportsEachBadTitleAndCarriesOn)
{
    const HostRun r = quiraHost({"boleto", quira::test::fixturePath(u"collection/boletos_com_erros.json")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QString::fromUtf8("Título 1: Os boletos para o banco 999 não estão disponíveis")))
        << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QString::fromUtf8("Título 2: campo desconhecido: Carteria")));
    EXPECT_TRUE(r.err.contains(QString::fromUtf8("Título 3: o campo DataVencimento não é uma data válida: 31/02/2025")));
    EXPECT_TRUE(r.err.contains(QString::fromUtf8("Título 4: O valor do documento (100000000.00) não cabe")));
    EXPECT_TRUE(r.err.contains(QString::fromUtf8("Título 6: O título NF7 não tem valor do documento, data de vencimento, "
                                                 "nosso número nem sacado (o nome de quem paga).\n")))
        << r.err.toStdString();
    EXPECT_EQ(valuesOf(r.out, "Código de barras:").size(), 1);
    EXPECT_TRUE(r.out.contains(QString::fromUtf8("Título 5 - banco 341")));
}

// A file that cannot be read is an error the verb reports (1); a command line without
// the file is a usage error (2).
TEST(BoletoVerb, RefusesAMissingOrBrokenFile)
{
    HostRun r = quiraHost({"boleto", "/nao/existe.json"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QString::fromUtf8("Não foi possível abrir o arquivo /nao/existe.json")));
    r = quiraHost({"boleto"});
    EXPECT_EQ(r.exitCode, 2);
    r = quiraHost({"boleto", quira::test::sourcePath(u"tests/collection/CMakeLists.txt")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QString::fromUtf8("não é um JSON válido")));
}

// The PDF a scanner would read: each page rendered at 300 dpi by poppler decodes, with
// zbar, to the 44 digits the verb printed for its title, in the order of the file.
TEST(BoletoVerb, EachPageOfThePdfIsABoletoWhoseBarCodeReadsBack)
{
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    const QString zbarimg = QStandardPaths::findExecutable("zbarimg");
    if (pdftoppm.isEmpty() || zbarimg.isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) or zbarimg (zbar-tools) missing: scripts/install-deps";
    QTemporaryDir dir;
    const QString pdf = dir.filePath("boletos.pdf");
    const HostRun r = quiraHost({"boleto", quira::test::fixturePath(u"collection/boletos.json"), "--pdf", pdf});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.endsWith(QString("PDF: %1 (3 boletos)\n").arg(pdf))) << r.out.toStdString();
    const QStringList codes = valuesOf(r.out, "Código de barras:");
    ASSERT_EQ(codes.size(), 3);

    ASSERT_TRUE(tool(pdftoppm, {"-r", "300", "-gray", pdf, dir.filePath("pagina")}));
    const QStringList pages = QDir(dir.path()).entryList({"pagina*.pgm"}, QDir::Files, QDir::Name);
    ASSERT_EQ(pages.size(), 3);  // one page a boleto
    for (int i = 0; i < pages.size(); ++i) {
        const auto read = tool(zbarimg, {"--quiet", "--raw", "-Sdisable", "-Si25.enable", dir.filePath(pages[i])});
        ASSERT_TRUE(read) << pages[i].toStdString();
        EXPECT_EQ(read->trimmed(), codes[i]) << pages[i].toStdString();
    }
}

TEST(BoletoVerb, APdfWithoutItsFolderOrWithFailingTitlesIsNotWritten)
{
    QTemporaryDir dir;
    const QString json = quira::test::fixturePath(u"collection/boletos.json");
    HostRun r = quiraHost({"boleto", json, "--pdf", dir.filePath("nao/existe/b.pdf")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("A pasta " + dir.filePath("nao/existe") + " não existe.")) << r.err.toStdString();
    r = quiraHost({"boleto", quira::test::fixturePath(u"collection/boletos_com_erros.json"), "--pdf", dir.filePath("c.pdf")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("PDF não gravado: há títulos com erro.")) << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("c.pdf")));
}

// /proc takes no new file, whatever the rights of who runs the test.
TEST(BoletoVerb, APdfInAFolderThatCannotBeWrittenIsRefused)
{
    const HostRun r = quiraHost({"boleto", quira::test::fixturePath(u"collection/boletos.json"), "--pdf", "/proc/boletos.pdf"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("Não foi possível gravar o PDF /proc/boletos.pdf")) << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists("/proc/boletos.pdf"));
}

namespace {

// The first title of the Itaú remittance fixture with `without` taken out of it (a field
// of the title, or "Sacado.Nome"), as the JSON both verbs read.
QByteArray itauTitleWithout(const QString &without)
{
    QFile file(quira::test::fixturePath(u"collection/cobranca_itau.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    QJsonObject title = root.value("titulos").toArray().first().toObject();
    if (without == "Sacado.Nome") {
        QJsonObject sacado = title.value("Sacado").toObject();
        sacado.remove("Nome");
        title.insert("Sacado", sacado);
    } else {
        title.remove(without);
    }
    root.insert("titulos", QJsonArray{title});
    return QJsonDocument(root).toJson();
}

} // namespace

// A title the bank cannot take without its amount, due date, own number or payer is
// refused by name, by the remittance (no file: no record of amount 0 or due date 000000)
// and by the boleto (no bar code of zeros, no nosso número of its digit alone).
TEST(BoletoVerb, ATitleWithoutWhatItsBoletoAndRecordNeedIsRefusedByName)
{
    QTemporaryDir dir;
    const struct {
        const char *without;
        const char *lacks;
    } cases[] = {
        {"ValorDocumento", "valor do documento"},
        {"DataVencimento", "data de vencimento"},
        {"NossoNumero", "nosso número"},
        {"Sacado.Nome", "sacado (o nome de quem paga)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.without);
        const QByteArray json = itauTitleWithout(QString::fromUtf8(c.without));
        const QString lacks = QString::fromUtf8("O título NF123 não tem %1.").arg(QString::fromUtf8(c.lacks));
        const QString remessa = dir.filePath(QStringLiteral("COB-%1.REM").arg(QString::fromUtf8(c.without)));
        const quira::test::HostRun file = quira::test::runHost({"cobranca", "remessa", "-", remessa}, json);
        EXPECT_EQ(file.status, 1);
        EXPECT_EQ(file.err, QString::fromUtf8("Título 1: ") + lacks.left(1).toLower() + lacks.mid(1, lacks.size() - 2)
                                + " (remessa não gravada)\n");
        EXPECT_FALSE(QFileInfo::exists(remessa));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());

        const quira::test::HostRun boleto = quira::test::runHost({"boleto", "-"}, json);
        EXPECT_EQ(boleto.status, 1);
        EXPECT_EQ(boleto.err, "Título 1: " + lacks + "\n");
        EXPECT_EQ(boleto.out, QString());
    }
}

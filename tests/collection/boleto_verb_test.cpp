// The engine seen from outside: quira-host boleto over titles in JSON.

#include "febraban_checker.h"

#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

struct HostRun {
    int exitCode = -1;
    QString out, err;
};

HostRun quiraHost(const QStringList &args)
{
    QProcess p;
    p.setProgram(QStringLiteral(QUIRA_BINARY_DIR "/host/quira-host"));
    p.setArguments(args);
    p.start();
    HostRun r;
    if (!p.waitForFinished(30000))
        return r;
    r.exitCode = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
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
    const HostRun r = quiraHost({"boleto", QUIRA_FIXTURES_DIR "/collection/boletos.json"});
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
    const HostRun r = quiraHost({"boleto", QUIRA_FIXTURES_DIR "/collection/boletos_com_erros.json"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QString::fromUtf8("Título 1: Os boletos para o banco 999 não estão disponíveis")))
        << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QString::fromUtf8("Título 2: campo desconhecido: Carteria")));
    EXPECT_TRUE(r.err.contains(QString::fromUtf8("Título 3: o campo DataVencimento não é uma data válida: 31/02/2025")));
    EXPECT_TRUE(r.err.contains(QString::fromUtf8("Título 4: O valor do documento (100000000.00) não cabe")));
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
    r = quiraHost({"boleto", QUIRA_SOURCE_DIR "/tests/collection/CMakeLists.txt"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QString::fromUtf8("não é um JSON válido")));
}

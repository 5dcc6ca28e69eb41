// The "cheques" verb of the ERP stand-in on a fresh demo database: the account's top
// cheques printed into a folder as PDF and text with the numbers their movements got, and
// what it answers a wrong account or command line.

#include "platform/rtl/text_file.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kHost = QStringLiteral(QUIRA_BINARY_DIR "/host/quira-host");

struct HostRun {
    int exitCode;
    QStringList out;
    QString err;
};

class ChequesVerb : public ::testing::Test {
protected:
    HostRun host(const QStringList &args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("QUIRA_SETTINGS", m_dir.filePath("quirafin.ini"));
        env.insert("XDG_DATA_HOME", m_dir.filePath("dados"));
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(m_dir.path());
        p.start(kHost, QStringList{"--database", m_dir.filePath("demo.db")} + args);
        EXPECT_TRUE(p.waitForFinished(120000));
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts),
                QString::fromUtf8(p.readAllStandardError())};
    }
    QString saida(const QString &name) const { return m_dir.filePath("saida/" + name); }
    QTemporaryDir m_dir;
};

TEST_F(ChequesVerb, TheTopChequesOfTheAccountArePrintedAndNumbered)
{
    const HostRun run = host({"cheques", "--banco", "341", "--agencia", "0350", "--conta", "12345", "--inicial", "42",
                              "--final", "43", "--saida", m_dir.filePath("saida")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, (QStringList{"Deseja imprimir o(s) cheque(s) ? Sim",
                                    QStringLiteral("Deseja imprimir o(s) verso(s) do(s) cheque(s) ? Não"),
                                    QStringLiteral("Deseja imprimir a(s) cópia(s) de cheque(s) ? Não"),
                                    QStringLiteral("Deseja imprimir a relação de cheques emitidos ? Não"),
                                    // The list's order: payees alphabetically, the one without first.
                                    "5006;42;;3", QStringLiteral("5005;43;Energia Elétrica do Paraná;2101"),
                                    saida("cheques-341-12345.pdf"),
                                    saida("cheques-341-12345.txt")}));
    const QStringList texto = rtl::readTextLines(saida("cheques-341-12345.txt"));
    ASSERT_GE(texto.size(), 2 * 25);
    EXPECT_TRUE(texto.at(2).endsWith("(3,00)")) << texto.at(2).toStdString();
    EXPECT_TRUE(texto.at(25 + 2).endsWith("(2.101,00)")) << texto.at(27).toStdString();
    EXPECT_TRUE(QFile(saida("cheques-341-12345.pdf")).size() > 0);

    // Numbered, they leave the list of the next run.
    const HostRun proxima = host({"cheques", "--banco", "341", "--agencia", "0350", "--conta", "12345", "--inicial",
                                  "44", "--final", "44"});
    EXPECT_EQ(proxima.exitCode, 0) << proxima.err.toStdString();
    EXPECT_EQ(proxima.out.value(4), QStringLiteral("5001;44;Fornecedora Ação Ltda;1500"));
}

TEST_F(ChequesVerb, AWrongAccountOrCommandLine)
{
    const HostRun conta = host({"cheques", "--banco", "341", "--agencia", "0350", "--conta", "99999", "--inicial", "1",
                                "--final", "1"});
    EXPECT_EQ(conta.exitCode, 1);
    EXPECT_TRUE(conta.err.contains("Conta Inexistente !")) << conta.err.toStdString();
    const HostRun uso = host({"cheques", "--banco", "341"});
    EXPECT_EQ(uso.exitCode, 2);
    EXPECT_TRUE(uso.err.startsWith("uso: cheques")) << uso.err.toStdString();
}

} // namespace

// The "cheques" verb of the ERP stand-in on a fresh demo database (a file, or one of its own
// on the server in the run there): the account's top
// cheques printed into a folder (the printer's bytes, and their look as PDF and text) with
// the numbers their movements got, the installation's own port when no folder is named,
// and what it answers a wrong account or command line.

#include "platform/rtl/text_file.h"
#include "tests/support/host_program.h"
#include "tests/support/test_server.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

class ChequesVerb : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_database = quira::test::hostTestDatabase(m_dir.filePath("demo.db"), m_server);
    }
    // The verb on the test's own demo database, settings and data folder.
    quira::test::HostRun cheques(const QStringList &args)
    {
        qputenv("XDG_DATA_HOME", m_dir.filePath("dados").toUtf8());
        return quira::test::runHost(QStringList{"--database", m_database, "cheques"} + args, {},
                                    m_dir.filePath("quirafin.ini"));
    }
    QString saida(const QString &name) const { return m_dir.filePath("saida/" + name); }
    QStringList linhas(const QString &out) const { return out.split('\n', Qt::SkipEmptyParts); }
    QTemporaryDir m_dir;
    std::unique_ptr<quira::test::ServerDatabase> m_server;
    QString m_database;
};

// The account's cheques in the list's order: payees alphabetically, the one without a payee
// first on the embedded engine and last on the server, as on Oracle. Each is its movement,
// the number it gets, its payee and amount as the verb lists them, and the amount its form
// shows.
struct ListedCheque {
    QString listed;
    QString amount;
};
QList<ListedCheque> chequesInListOrder()
{
    const ListedCheque semNominal{"5006;%1;;3", "(3,00)"};
    const ListedCheque energia{QStringLiteral("5005;%1;Energia Elétrica do Paraná;2101"), "(2.101,00)"};
    const ListedCheque fornecedora{QStringLiteral("5001;%1;Fornecedora Ação Ltda;1500"), "(1.500,00)"};
    const ListedCheque jose{QStringLiteral("5002;%1;José da Silva;320,1"), "(320,10)"};
    if (quira::test::testsRunOnServer())
        return {energia, fornecedora, jose, semNominal};
    return {semNominal, energia, fornecedora, jose};
}

TEST_F(ChequesVerb, TheTopChequesOfTheAccountArePrintedAndNumbered)
{
    const QList<ListedCheque> lista = chequesInListOrder();
    const quira::test::HostRun run = cheques({"--banco", "341", "--agencia", "0350", "--conta", "12345", "--inicial", "42",
                                              "--final", "43", "--saida", m_dir.filePath("saida")});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    const QStringList saidas = QDir(m_dir.filePath("saida")).entryList({"*-LPT1-*"}, QDir::Files);
    ASSERT_EQ(saidas.size(), 1) << saidas.join(' ').toStdString();
    EXPECT_TRUE(QRegularExpression("^\\d{8}-\\d{6}-\\d{3}-LPT1-LPT1\\.prn$").match(saidas.first()).hasMatch())
        << saidas.first().toStdString();
    EXPECT_EQ(linhas(run.out), (QStringList{"Deseja imprimir o(s) cheque(s) ? Sim",
                                    QStringLiteral("2 cheques impressos (42 a 43) na pasta %1.").arg(m_dir.filePath("saida")),
                                    QStringLiteral("Deseja imprimir o(s) verso(s) do(s) cheque(s) ? Não"),
                                    QStringLiteral("Deseja imprimir a(s) cópia(s) de cheque(s) ? Não"),
                                    QStringLiteral("Deseja imprimir a relação de cheques emitidos ? Não"),
                                    lista[0].listed.arg(42), lista[1].listed.arg(43),
                                    saida(saidas.first()), saida("cheques-341-12345.pdf"),
                                    saida("cheques-341-12345.txt")}));
    QFile bytes(saida(saidas.first()));
    ASSERT_TRUE(bytes.open(QIODevice::ReadOnly));
    EXPECT_TRUE(bytes.readAll().startsWith("\x1b@")) << "the printer's own bytes";
    const QStringList texto = rtl::readTextLines(saida("cheques-341-12345.txt"));
    ASSERT_GE(texto.size(), 2 * 25);
    EXPECT_TRUE(texto.at(2).endsWith(lista[0].amount)) << texto.at(2).toStdString();
    EXPECT_TRUE(texto.at(25 + 2).endsWith(lista[1].amount)) << texto.at(27).toStdString();
    EXPECT_TRUE(QFile(saida("cheques-341-12345.pdf")).size() > 0);

    // Numbered, they leave the list of the next run.
    const quira::test::HostRun proxima = cheques({"--banco", "341", "--agencia", "0350", "--conta", "12345", "--inicial",
                                                  "44", "--final", "44", "--saida", m_dir.filePath("saida")});
    EXPECT_EQ(proxima.status, 0) << proxima.err.toStdString();
    EXPECT_EQ(linhas(proxima.out).value(5), lista[2].listed.arg(44));
}

TEST_F(ChequesVerb, WithoutAFolderTheFormsGoWhereTheInstallationSendsThePort)
{
    {
        QSettings ini(m_dir.filePath("quirafin.ini"), QSettings::IniFormat);
        ini.setValue("impressora/LPT1", "pasta:" + m_dir.filePath("porta"));
    }
    const quira::test::HostRun run = cheques({"--banco", "341", "--agencia", "0350", "--conta", "12345", "--inicial", "42",
                                              "--final", "42"});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(linhas(run.out).value(1), QStringLiteral("1 cheque impresso (42) na pasta %1.").arg(m_dir.filePath("porta")));
    EXPECT_EQ(QDir(m_dir.filePath("porta")).entryList({"*-LPT1-LPT1.prn"}, QDir::Files).size(), 1);
    EXPECT_FALSE(QDir(m_dir.filePath("saida")).exists());
}

TEST_F(ChequesVerb, AWrongAccountOrCommandLine)
{
    const quira::test::HostRun conta =
        cheques({"--banco", "341", "--agencia", "0350", "--conta", "99999", "--inicial", "1", "--final", "1"});
    EXPECT_EQ(conta.status, 1);
    EXPECT_TRUE(conta.err.contains("Conta Inexistente !")) << conta.err.toStdString();
    const quira::test::HostRun uso = cheques({"--banco", "341"});
    EXPECT_EQ(uso.status, 2);
    EXPECT_TRUE(uso.err.startsWith("uso: cheques")) << uso.err.toStdString();
}

} // namespace

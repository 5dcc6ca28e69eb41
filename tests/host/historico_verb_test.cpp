// The payment-history verb through the program, which works the library's title list and
// the detail it opens: the title's receipts and reversals in the PDF, what the detail's
// showing stores on the title, and a file that stood there kept when nothing prints.

#include "host/host_session.h"
#include "tests/support/test_server.h"
#include "tests/support/db_fixture.h"
#include "tests/support/host_program.h"
#include "tests/support/written_file.h"

#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class HistoricoVerb : public ::testing::Test {
protected:
    quira::test::HostRun host(const QStringList &args)
    {
        return quira::test::runHost(QStringList{"--database", m_database} + args, {}, m_dir.filePath("quirafin.ini"));
    }
    // The title's row, column by column.
    QStringList titulo(int chave)
    {
        host::HostSession session;
        session.openDatabase(m_database);
        db::TQuery q;
        q.SetDatabase(&session.database());
        q.SQL.SetText(QStringLiteral("select * from QUIRA_FIN.TITULO_PAGAR where SEQUENCIAL_TITULO_PAGAR = %1").arg(chave));
        q.Open();
        QStringList colunas;
        for (int i = 0; i < q.FieldCount(); ++i)
            colunas << q.Fields[i]->FieldName() + u'=' + (q.Fields[i]->IsNull() ? QStringLiteral("NULL") : q.Fields[i]->AsString());
        return colunas;
    }
    QString pdfText(const QString &path)
    {
        QProcess p;
        p.start("pdftotext", {"-layout", path, "-"});
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput()).simplified();
    }

    QTemporaryDir m_dir;
    // A file of the test's folder, or a server's database in the run on the server.
    std::unique_ptr<quira::test::ServerDatabase> m_server;
    QString m_database = quira::test::hostTestDatabase(m_dir.filePath("demo.db"), m_server);
};

TEST_F(HistoricoVerb, TheTitlesReceiptsAndReversalAsTheDetailPrintsThem)
{
    ASSERT_EQ(host({"sessao"}).status, 0);
    const QStringList antes = titulo(40);
    const QString pdf = m_dir.filePath("historico.pdf");
    quira::test::writtenFile(pdf, "um arquivo antigo");
    const auto r = host({"historico", "40", pdf});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, pdf + "\n4 lançamento(s), 1 página(s)\n");
    const QString texto = pdfText(pdf);
    for (const char *esperado : {"Histórico Pagamento", "IMP-3001", "Papelaria Central Ltda", "(TED) 4001", "(EST) 4003",
                                 "(CHQ) 000412", "Em Aberto 1.650,36"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << " not in:\n" << texto.toStdString();

    // The detail, shown as a clerk opens it, stores the part of the title no payment
    // modality covers yet; of the title nothing else changes.
    const QStringList depois = titulo(40);
    ASSERT_EQ(depois.size(), antes.size());
    QStringList mudou;
    for (int i = 0; i < antes.size(); ++i)
        if (antes[i] != depois[i])
            mudou << antes[i] + " -> " + depois[i].section(u'=', 1);
    EXPECT_EQ(mudou, (QStringList{"VALOR_CARTEIRA=NULL -> 0", "VALOR_FECHAMENTO_CAMBIO=NULL -> 0"}));
}

TEST_F(HistoricoVerb, AHistoryWithoutReceiptsLeavesTheFileThatStoodThere)
{
    const QString pdf = quira::test::writtenFile(m_dir.filePath("historico.pdf"), "um arquivo antigo");
    const auto r = host({"historico", "20", pdf});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains("Não há Dados para Imprimir!")) << r.err.toStdString();
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "um arquivo antigo");
    EXPECT_EQ(QDir(m_dir.path()).entryList({".historico.pdf*"}, QDir::AllEntries | QDir::Hidden), QStringList{});
}

} // namespace

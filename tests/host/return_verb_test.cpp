// "retorno" through the program on the demo's batches, sent: answers of the banks as
// their layouts write them are read whole, every answer in the grid and each item
// decided by its latest, and the verb ends with status 0.

#include "host/host_session.h"
#include "tests/support/test_server.h"
#include "tests/support/host_program.h"
#include "tests/support/test_paths.h"

#include "platform/db/database.h"
#include "platform/db/query.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using quira::test::HostRun;

class ReturnVerb : public ::testing::Test {
protected:
    // The batch as the remittance leaves it once its file is written.
    void markSent(int batch)
    {
        host::HostSession session;
        session.openDatabase(m_database);
        db::TQuery q;
        q.SetDatabase(&session.database());
        q.SQL.SetText(QStringLiteral("UPDATE QUIRA_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'E', NOME_ARQUIVO = :nome "
                                     "WHERE SEQUENCIAL_PAGAMENTO = :pagamento"));
        q.ParamByName("nome")->SetAsString(QStringLiteral("PG100301.REM"));
        q.ParamByName("pagamento")->SetAsInteger(batch);
        q.ExecSQL();
    }
    HostRun retorno(const QString &bank, const QString &fixture)
    {
        return quira::test::runHost({"--database", m_database, "retorno", bank, quira::test::fixturePath(fixture)}, {},
                                    m_dir.filePath("quirafin.ini"));
    }

    QTemporaryDir m_dir;
    // A file of the test's folder, or a server's database in the run on the server.
    std::unique_ptr<quira::test::ServerDatabase> m_server;
    QString m_database = quira::test::hostTestDatabase(m_dir.filePath("demo.db"), m_server);
};

// The grid's rows as the verb prints them, each by its column names.
QList<QMap<QString, QString>> gridRows(const QString &out)
{
    const QStringList lines = out.split('\n');
    QList<QMap<QString, QString>> rows;
    const qsizetype header = lines.indexOf(QRegularExpression("^ID;SITUACAO;.*"));
    if (header < 0)
        return rows;
    const QStringList columns = lines.at(header).split(';');
    for (qsizetype i = header + 1; i < lines.size() && lines.at(i).count(';') == columns.size() - 1; ++i) {
        const QStringList values = lines.at(i).split(';');
        QMap<QString, QString> row;
        for (qsizetype c = 0; c < columns.size(); ++c)
            row.insert(columns.at(c), values.at(c));
        rows << row;
    }
    return rows;
}

QStringList column(const QList<QMap<QString, QString>> &rows, const QString &name)
{
    QStringList values;
    for (const auto &row : rows)
        values << row.value(name);
    return values;
}

TEST_F(ReturnVerb, AnItemAnsweredFirstWithARefusalAndThenPaidEndsPaidWithBothAnswersShown)
{
    markSent(33);
    const HostRun r = retorno("santander", QStringLiteral("returns/retorno_033_cnab240_duas_respostas.ret"));
    // The bank says two things of one item: a warning, and the status says so.
    EXPECT_EQ(r.status, 1) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("Tipo: Confirmação de Pagamentos (TipoConfirmacao 0, Processa Retorno habilitado)"))
        << r.out.toStdString();
    // Both lines and what each says are named, and nothing is called cut or repeated.
    const QString both = QStringLiteral("o item 3303: a linha 7 diz recusada (01), a linha 9 diz paga em 11/03/2026 "
                                        "(00): vale a linha 9");
    EXPECT_EQ(r.err, QStringLiteral("Aviso: O banco diz coisas diferentes de itens do arquivo \"%1\". Um item que o "
                                    "banco pagou continua pago, e confira os outros antes de processar o retorno:\n%2\n")
                         .arg(quira::test::fixturePath(QStringLiteral("returns/retorno_033_cnab240_duas_respostas.ret")),
                              both));
    const auto rows = gridRows(r.out);
    EXPECT_EQ(column(rows, "NUMERO_PAGAMENTO"), QStringList({"3301", "3303", "3303"})) << r.out.toStdString();
    EXPECT_EQ(column(rows, "IR1"), QStringList({"00", "01", "00"}));
    EXPECT_EQ(column(rows, "SITUACAO"), QStringList({"OK", "RESPONDIDO DE NOVO", "OK"}));
    EXPECT_EQ(column(rows, "AVISO"), QStringList({"", "", both}));
    EXPECT_EQ(column(rows, "DATA_PAGAMENTO"), QStringList({"10/03/2026", "", "11/03/2026"}));
    EXPECT_EQ(column(rows, "NUMERO_TITULO"), QStringList({"3301", "3303", "3303"}));
    EXPECT_TRUE(r.out.contains("\n3 itens\n"));
}

TEST_F(ReturnVerb, BancoDoBrasilsAnswerCountedWithoutItsAuthenticationSegmentsIsWhole)
{
    markSent(5);
    const HostRun r = retorno("brasil", QStringLiteral("returns/retorno_001_cnab240_sem_z.ret"));
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    const auto rows = gridRows(r.out);
    EXPECT_EQ(column(rows, "NUMERO_PAGAMENTO"), QStringList({"1501", "1503"})) << r.out.toStdString();
    EXPECT_EQ(column(rows, "SITUACAO"), QStringList({"OK", "OK"}));
    EXPECT_EQ(column(rows, "VALOR_PAGAMENTO"), QStringList({"1500", "6000"}));
}

} // namespace

// Every demo batch of the CNAB 240 writers and the PAG-FOR batch in both versions, sent
// with "quira-host remessa" as the README says, on a fresh demo database, on a copy whose
// titles fell due five days before the payment date with a fine and daily interest, and
// on a copy whose titles fall due seven days after it: each file means what the bank's
// published layout says, field by field.

#include "host/host_session.h"
#include "tests/remittance/cnab240_field_check.h"
#include "tests/remittance/pagfor_field_check.h"

#include "platform/db/database.h"
#include "platform/db/query.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quira::remittance::testing;

namespace {

const QString kHost = QStringLiteral(QUIRA_BINARY_DIR "/host/quira-host");

// The titles of every batch fall due `days` after the batch's payment date, today; late
// titles owe a fine and daily interest.
struct Copy {
    const char *name;
    int days;
    const char *fine;
    const char *dailyInterest;
};
const Copy kCopies[] = {{"demo", 0, nullptr, nullptr}, {"atrasado", -5, "2.00", "0.10"}, {"antecipado", 7, nullptr, nullptr}};

struct Batch {
    const char *verb;
    int number;
    int bank;
};
const Batch kCnab240Batches[] = {{"itau", 1, 341},  {"cnab240", 2, 748},   {"cnab240", 3, 756},   {"bradesco-cnab240", 4, 237},
                                 {"brasil", 5, 1},  {"santander", 33, 33}, {"real", 356, 356},    {"hsbc", 399, 399}};

class DemoCopy {
public:
    explicit DemoCopy(const Copy &copy)
    {
        m_database = m_dir.filePath(QStringLiteral("demo.db"));
        m_folder = m_dir.filePath(QStringLiteral("remessa")) + QLatin1Char('/');
        QDir().mkpath(m_folder);
        host::HostSession session;
        session.openDatabase(m_database);
        exec(session, "update QUIRA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO set DIRETORIO_ARQUIVO_REMESSA = '" + m_folder + "'");
        if (copy.days == 0)
            return;
        const QString due = QStringLiteral("trunc(SYSDATE) + (%1)").arg(copy.days);
        const QString items = QStringLiteral("(select SEQUENCIAL_TITULO_PAGAR from QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO)");
        exec(session, "update QUIRA_FIN.PAGAMENTO_ELETRONICO set DATA_PAGAMENTO = trunc(SYSDATE)");
        exec(session, "update QUIRA_FIN.TITULO_PAGAR set DATA_VENCIMENTO = " + due + ", DATA_VENCIMENTO_ORIGINAL = " + due
                          + " where SEQUENCIAL_TITULO_PAGAR in " + items);
        exec(session, "update QUIRA_FIN.TITULO_PAGAR_MODALIDADE set DATA_VENCIMENTO_BOLETO = " + due
                          + " where DATA_VENCIMENTO_BOLETO is not null");
        if (copy.fine)
            exec(session, QStringLiteral("update QUIRA_FIN.TITULO_PAGAR set MULTA = %1, MORA_DIARIA = %2 where "
                                         "SEQUENCIAL_TITULO_PAGAR in %3")
                              .arg(QLatin1String(copy.fine), QLatin1String(copy.dailyInterest), items));
    }

    // The file the verb writes for a batch, or a failure naming what the verb said.
    QByteArray send(const char *verb, int batch, QString &failure)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QUIRA_SETTINGS"), m_dir.filePath(QStringLiteral("quirafin.ini")));
        p.setProcessEnvironment(env);
        p.start(kHost, {QStringLiteral("--database"), m_database, QStringLiteral("remessa"), QString::fromLatin1(verb),
                        QStringLiteral("--pagamento"), QString::number(batch)});
        if (!p.waitForFinished(120000)) {
            p.kill();
            p.waitForFinished();
            failure = QStringLiteral("o verbo não terminou");
            return {};
        }
        const QStringList out = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (p.exitCode() != 0 || out.isEmpty()) {
            failure = QStringLiteral("saída %1: %2").arg(p.exitCode()).arg(QString::fromUtf8(p.readAllStandardError()));
            return {};
        }
        QFile f(out.last());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The batch is approved again, to be sent by another version of its writer.
    void approveAgain(int batch)
    {
        host::HostSession session;
        session.openDatabase(m_database);
        exec(session, QStringLiteral("update QUIRA_FIN.PAGAMENTO_ELETRONICO set SITUACAO = 'A' where SEQUENCIAL_PAGAMENTO = %1")
                          .arg(batch));
    }

private:
    static void exec(host::HostSession &session, const QString &sql)
    {
        db::TQuery q;
        q.SetDatabase(&session.database());
        q.SQL.SetText(sql);
        q.ExecSQL();
    }

    QTemporaryDir m_dir;
    QString m_database;
    QString m_folder;
};

} // namespace

TEST(RemessaFieldCheck, EachCnab240DemoFileMeansWhatItsBanksLayoutSays)
{
    for (const Copy &copy : kCopies) {
        DemoCopy demo(copy);
        for (const Batch &b : kCnab240Batches) {
            SCOPED_TRACE(QStringLiteral("%1: remessa %2 --pagamento %3").arg(QLatin1String(copy.name), QLatin1String(b.verb)).arg(b.number).toStdString());
            QString failure;
            const QByteArray file = demo.send(b.verb, b.number, failure);
            ASSERT_FALSE(file.isEmpty()) << failure.toStdString();
            const QStringList faults = cnab240FieldFaults(file, fieldRulesOf(b.bank));
            EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
        }
    }
}

TEST(RemessaFieldCheck, ThePagforDemoFileOfEachVersionMeansWhatTheLayoutSays)
{
    for (const Copy &copy : kCopies) {
        DemoCopy demo(copy);
        for (const char *verb : {"bradesco", "bradesco-v2"}) {
            SCOPED_TRACE(QStringLiteral("%1: remessa %2 --pagamento 4501").arg(QLatin1String(copy.name), QLatin1String(verb)).toStdString());
            QString failure;
            const QByteArray file = demo.send(verb, 4501, failure);
            ASSERT_FALSE(file.isEmpty()) << failure.toStdString();
            const QStringList faults = pagforFieldFaults(file);
            EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
            demo.approveAgain(4501);
        }
    }
}

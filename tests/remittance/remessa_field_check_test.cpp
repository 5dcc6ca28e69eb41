// Every demo batch of the CNAB 240 writers and the PAG-FOR batch in both versions, sent
// with "quira-host remessa" as the README says, on a fresh demo database, on a copy whose
// titles fell due five days before the payment date with a fine and daily interest the
// amounts to pay take in, and on a copy whose titles fall due seven days after it: each
// file means what the bank's published layout says, field by field.

#include "host/approval/kept_destination.h"
#include "host/host_session.h"
#include "host/payment/payment_sending.h"
#include "tests/remittance/cnab240_field_check.h"
#include "tests/remittance/field_meaning.h"
#include "tests/remittance/pagfor_field_check.h"
#include "tests/support/host_program.h"
#include "tests/support/test_paths.h"
#include "tests/support/test_server.h"

#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/rtl/currency.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>

namespace remessa_field_check_test {

using namespace quira::remittance::testing;

namespace {

bool isOneOf(char c, const char *set) { return std::strchr(set, c) != nullptr; }

const QString kHost = quira::test::binaryPath(u"host/quira-host");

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
                                 {"brasil", 5, 1},  {"santander", 33, 33}, {"real", 356, 356},    {"hsbc", 399, 399},
                                 // The Pix batches, in files of their own.
                                 {"itau", 7, 341},  {"bradesco-cnab240", 6, 237}};

class DemoCopy {
public:
    explicit DemoCopy(const Copy &copy)
    {
        m_database = quira::test::hostTestDatabase(m_dir.filePath(QStringLiteral("demo.db")), m_server);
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
        payTheCharges(session);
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
    // The clerk sets the amount to pay with a late title's charges in it: each title's
    // modality row is raised by the fine and the arrears the items query states for it,
    // as the writers read them, so the nominal they state stays the slip's face value; the
    // titles are approved again with their new dates and amounts, which the writers then send.
    static void payTheCharges(host::HostSession &session)
    {
        db::TQuery batches;
        batches.SetDatabase(&session.database());
        batches.SQL.SetText(QStringLiteral("select SEQUENCIAL_PAGAMENTO from QUIRA_FIN.PAGAMENTO_ELETRONICO"));
        batches.Open();
        QMap<int, rtl::Currency> charges;  // by SEQUENCIAL_TITULO_PAGAR
        for (; !batches.Eof(); batches.Next()) {
            db::TQuery items;
            items.SetDatabase(&session.database());
            items.SQL.SetText(host::payment_sql::arquivo);
            items.ParamByName(QStringLiteral("sequencial_pagamento"))
                ->SetValue(batches.FieldByName(QStringLiteral("SEQUENCIAL_PAGAMENTO"))->AsInteger());
            items.ParamByName(QStringLiteral("data_pagamento"))->SetValue(QDate::currentDate());
            items.Open();
            for (; !items.Eof(); items.Next()) {
                const auto field = [&items](const char *name) { return items.FieldByName(QLatin1String(name)); };
                if (field("TIPO")->AsString() == QLatin1String("D") && field("DIAS_ATRASO")->AsInteger() > 0)
                    charges[field("SEQUENCIAL_TITULO_PAGAR")->AsInteger()] =
                        field("MULTA")->AsCurrency() + field("VALOR_MORA")->AsCurrency();
            }
        }
        for (auto c = charges.cbegin(); c != charges.cend(); ++c)
            exec(session, QStringLiteral("update QUIRA_FIN.TITULO_PAGAR_MODALIDADE set VALOR = VALOR + %1"
                                         " where ID_TITULO_PAGAR_MODALIDADE = (select ID_TITULO_PAGAR_MODALIDADE"
                                         " from QUIRA_FIN.TITULO_PAGAR where SEQUENCIAL_TITULO_PAGAR = %2)")
                              .arg(c.value().toString(4))
                              .arg(c.key()));
        // Every title of a batch had its dates moved: each is approved again as it now stands.
        db::TQuery titles;
        titles.SetDatabase(&session.database());
        titles.SQL.SetText(QStringLiteral("select distinct SEQUENCIAL_TITULO_PAGAR from QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO"));
        for (titles.Open(); !titles.Eof(); titles.Next())
            host::keepDestination(titles.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->AsInteger(),
                                  host::KeepWhen::Approved);
    }

    static void exec(host::HostSession &session, const QString &sql)
    {
        db::TQuery q;
        q.SetDatabase(&session.database());
        q.SQL.SetText(sql);
        q.ExecSQL();
    }

    QTemporaryDir m_dir;
    std::unique_ptr<quira::test::ServerDatabase> m_server;
    QString m_database;
    QString m_folder;
};

// Modulus 10 of a typed line's field, weights 2 and 1 from the right, digits of the
// products added.
int modulus10(const QByteArray &digits)
{
    int sum = 0, weight = 2;
    for (auto c = digits.crbegin(); c != digits.crend(); ++c, weight = 3 - weight) {
        const int p = (*c - '0') * weight;
        sum += p / 10 + p % 10;
    }
    return (10 - sum % 10) % 10;
}

// What a stored slip or bill code breaks, empty when its check digits hold and it carries
// `amount` (in cents; a slip without a value carries zeros). A slip's typed line checks
// its three fields and rebuilds the bar code; a bill's value is that of a real-value code
// (third digit 6 or 8).
QString codeFault(const QByteArray &stored, qint64 amount)
{
    QByteArray code = stored.trimmed();
    if (code.size() == 47) {
        for (const int at : {0, 10, 21})
            if (modulus10(code.mid(at, at == 0 ? 9 : 10)) != code.at(at + (at == 0 ? 9 : 10)) - '0')
                return QStringLiteral("dígito do campo da linha digitável em %1").arg(at + 1);
        code = code.left(4) + code.mid(32, 15) + code.mid(4, 5) + code.mid(10, 10) + code.mid(21, 10);
    }
    const bool bill = code.startsWith('8');
    if (const QString rule = bill ? utilityCodeFault(code) : slipCodeFault(code); !rule.isEmpty())
        return rule;
    if (bill && code.size() == 48)
        code = code.left(11) + code.mid(12, 11) + code.mid(24, 11) + code.mid(36, 11);
    const qint64 value = bill ? (isOneOf(code.at(2), "68") ? code.mid(4, 11).toLongLong() : amount) : code.mid(9, 10).toLongLong();
    return value == amount || (!bill && value == 0) ? QString() : QStringLiteral("valor %1 no código").arg(value);
}

} // namespace

// Every slip and bill code the demo stores is one a bank reads: its check digits hold and
// the value it carries is what the demo pays for it on time.
TEST(RemessaFieldCheck, EachCodeTheDemoStoresChecksAndCarriesTheAmountPaidOnTime)
{
    QTemporaryDir dir;
    std::unique_ptr<quira::test::ServerDatabase> server;
    host::HostSession session;
    session.openDatabase(quira::test::hostTestDatabase(dir.filePath(QStringLiteral("demo.db")), server));
    db::TQuery q;
    q.SetDatabase(&session.database());
    q.SQL.SetText(QStringLiteral("select ID_TITULO_PAGAR_MODALIDADE, VALOR, CODIGO_BARRA_BOLETO, LINHA_DIGITAVEL_BOLETO"
                                 " from QUIRA_FIN.TITULO_PAGAR_MODALIDADE"));
    q.Open();
    int codes = 0;
    for (; !q.Eof(); q.Next()) {
        const qint64 amount = q.FieldByName(QStringLiteral("VALOR"))->AsCurrency().cents(rtl::Rounding::HalfAwayFromZero);
        for (const char *column : {"CODIGO_BARRA_BOLETO", "LINHA_DIGITAVEL_BOLETO"}) {
            const QByteArray code = q.FieldByName(QLatin1String(column))->AsString().toLatin1();
            if (code.trimmed().isEmpty())
                continue;
            ++codes;
            EXPECT_EQ(codeFault(code, amount), QString())
                << q.FieldByName(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"))->AsInteger() << " " << column << " "
                << code.toStdString();
        }
    }
    EXPECT_GE(codes, 20);
}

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

} // namespace remessa_field_check_test

// The bar-code verb works a stored modality row's screen through the built library and
// leaves it unsaved: whatever it cuts, the rows and titles stay as they were; without a
// stored row there is no screen to cut in. The slips of every bank the collection engine
// issues are taken, as bar code and as typed line, with their amount and due date; one
// digit changed, refused.

#include "host/host_session.h"
#include "src/collection/titulo.h"
#include "tests/collection/sample_titles.h"
#include "tests/support/test_server.h"
#include "tests/support/db_fixture.h"
#include "tests/support/host_program.h"

#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class CodbarVerb : public ::testing::Test {
protected:
    quira::test::HostRun host(const QStringList &args)
    {
        return quira::test::runHost(QStringList{"--database", m_database} + args, {}, m_dir.filePath("quirafin.ini"));
    }
    // Every column of the modality rows and of their titles, as one text.
    QString guardado()
    {
        host::HostSession session;
        session.openDatabase(m_database);
        QString tudo;
        for (const char *sql : {"select * from QUIRA_FIN.TITULO_PAGAR_MODALIDADE order by ID_TITULO_PAGAR_MODALIDADE",
                                "select * from QUIRA_FIN.TITULO_PAGAR where SEQUENCIAL_TITULO_PAGAR in"
                                " (select SEQUENCIAL_TITULO_PAGAR from QUIRA_FIN.TITULO_PAGAR_MODALIDADE)"
                                " order by SEQUENCIAL_TITULO_PAGAR"})
        {
            db::TQuery q;
            q.SetDatabase(&session.database());
            q.SQL.SetText(QString::fromUtf8(sql));
            q.Open();
            for (q.First(); !q.Eof(); q.Next()) {
                for (int i = 0; i < q.FieldCount(); ++i)
                    tudo += q.Fields[i]->FieldName() + '=' + (q.Fields[i]->IsNull() ? QString("NULL") : q.Fields[i]->AsString()) + ';';
                tudo += '\n';
            }
        }
        return tudo;
    }

    QTemporaryDir m_dir;
    // A file of the test's folder, or a server's database in the run on the server.
    std::unique_ptr<quira::test::ServerDatabase> m_server;
    QString m_database = quira::test::hostTestDatabase(m_dir.filePath("demo.db"), m_server);
};

TEST_F(CodbarVerb, TheRowItCutsInIsLeftAsItWas)
{
    ASSERT_EQ(host({"sessao"}).status, 0);
    const QString antes = guardado();
    ASSERT_FALSE(antes.isEmpty());
    for (const QStringList &args : {QStringList{"codbar", "34196166700000123451101234567880057123457000"},
                                    QStringList{"codbar", "--linha", "34191101213456788005871234570001616670000012345"},
                                    QStringList{"codbar", "84610000000362700060002000102000000457986595"},
                                    QStringList{"codbar", "34196166700000123451101234567880057123457001"}}) {
        const auto r = host(args);
        EXPECT_NE(r.status, 2) << r.err.toStdString();
        EXPECT_EQ(guardado(), antes) << args.join(' ').toStdString();
    }
}

TEST_F(CodbarVerb, WithoutAStoredModalityRowThereIsNoScreenToCutIn)
{
    ASSERT_EQ(host({"sessao"}).status, 0);
    {
        host::HostSession session;
        session.openDatabase(m_database);
        session.database().Execute("delete from QUIRA_FIN.TITULO_PAGAR_MODALIDADE");
    }
    const auto r = host({"codbar", "34196166700000123451101234567880057123457000"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.trimmed(), QStringLiteral("Os códigos de barras são lidos na modalidade de pagamento de um título, e"
                                              " nenhum título tem modalidade gravada."));
}

// Each bank's slip as the collection engine issues it: 1234.56 due 05/03/2025 (factor
// 1011, past the factor's restart at 1000 on 22/02/2025). A bank a test, so that the 34
// run side by side.
class CodbarVerbOfEveryBank : public CodbarVerb, public ::testing::WithParamInterface<QString> {};

TEST_P(CodbarVerbOfEveryBank, ASlipIsTakenWithItsAmountAndDueDateAndRefusedOneDigitChanged)
{
    ASSERT_EQ(host({"sessao"}).status, 0);
    const QString bank = GetParam();
    quira::collection::TcbTitulo t;
    samples::fill(t, bank);
    const quira::collection::TcbCobCodBar slip = t.CodigoBarra();
    SCOPED_TRACE(bank.toStdString() + " " + slip.Codigo.toStdString());
    ASSERT_EQ(slip.Codigo.size(), 44);
    ASSERT_EQ(slip.Codigo.left(3), bank);
    for (const QStringList &args : {QStringList{"codbar", slip.Codigo}, QStringList{"codbar", "--linha", slip.LinhaDigitavel()}}) {
        const auto r = host(args);
        EXPECT_EQ(r.status, 0) << args.join(' ').toStdString() << "\n" << r.err.toStdString();
        const QStringList lines = r.out.split(u'\n');
        EXPECT_TRUE(lines.contains("ok")) << r.out.toStdString();
        EXPECT_TRUE(lines.contains("CODIGO_BANCO=" + QString::number(bank.toInt()))) << r.out.toStdString();
        EXPECT_TRUE(lines.contains("VALOR_DOCUMENTO=1.234,56")) << r.out.toStdString();
        EXPECT_TRUE(lines.contains("FATOR_VENCIMENTO=1011")) << r.out.toStdString();
        EXPECT_TRUE(lines.contains("DATA_VENCIMENTO_BOLETO=05/03/2025")) << r.out.toStdString();
    }
    // A digit of the free field changed: the general check digit no longer holds.
    QString changed = slip.Codigo;
    changed[30] = QChar(u'0' + (changed.at(30).digitValue() + 1) % 10);
    const auto r = host({"codbar", changed});
    EXPECT_EQ(r.status, 1) << r.out.toStdString();
    EXPECT_TRUE(r.err.contains("Dígito verificador do Código de Barras não confere!")) << r.err.toStdString();
    EXPECT_FALSE(r.out.split(u'\n').contains("ok")) << r.out.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Bancos, CodbarVerbOfEveryBank, ::testing::ValuesIn(samples::bankCodes()),
                         [](const ::testing::TestParamInfo<QString> &info) { return "Banco" + info.param.toStdString(); });

} // namespace

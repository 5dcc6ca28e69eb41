// The receipts verb through the program: each layout of the installation for the demo's
// payments of one day, the date a script gives, and what it says when nothing prints.

#include "host/host_session.h"
#include "tests/support/test_server.h"
#include "tests/support/db_fixture.h"
#include "tests/support/host_program.h"

#include <QDate>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ReciboVerb : public ::testing::Test {
protected:
    quira::test::HostRun host(const QStringList &args)
    {
        return quira::test::runHost(QStringList{"--database", m_database} + args, {}, m_dir.filePath("quirafin.ini"));
    }
    void layout(const QString &value)
    {
        host::HostSession session;
        session.openDatabase(m_database);
        session.database().Execute(QStringLiteral("UPDATE QUIRA.CONFIG_QUIRA SET IMPRIME_RECIBO_PAGAR = %1")
                                       .arg(value.isEmpty() ? QStringLiteral("NULL") : u'\'' + value + u'\''));
    }
    QString pdfText(const QString &path)
    {
        QProcess p;
        p.start("pdftotext", {"-layout", path, "-"});
        p.waitForFinished(60000);
        // The PDF's fonts join "fi" and "fl" into one glyph.
        return QString::fromUtf8(p.readAllStandardOutput()).replace(QChar(0xFB01), "fi").replace(QChar(0xFB02), "fl");
    }

    QTemporaryDir m_dir;
    // A file of the test's folder, or a server's database in the run on the server.
    std::unique_ptr<quira::test::ServerDatabase> m_server;
    QString m_database = quira::test::hostTestDatabase(m_dir.filePath("demo.db"), m_server);
};

TEST_F(ReciboVerb, EachLayoutPrintsTheReceiptsOfTheTitlesNamed)
{
    ASSERT_EQ(host({"sessao"}).status, 0);   // the demo database, made once
    const struct {
        const char *config;
        QStringList titulos;
        const char *says;   // on standard output
        QStringList printed;
    } cases[] = {
        // A null layout is A: one receipt a title, also for the one not paid at all.
        {"", {"7001", "7005"}, "leiaute A, 1 página(s)",
         {"Recebemos de QUIRA DEMONSTRAÇÃO COMÉRCIO LTDA", "Recebemos de QUIRA DEMONSTRAÇÃO FILIAL SUL LTDA",
          "(um mil e quinhentos reais)", "(setecentos reais)"}},
        {"LAYOUT_B", {"7001", "7002", "7004"}, "leiaute B, 2 página(s)",
         {"1ª Via", "2ª Via", "Fornecedora Ação Ltda", "Transportes Rápido Sul S.A.", "NF-7001, NF-7002",
          "2.300,00", "1.200,00"}},
        // C and D: the payments of the first title's latest day, that day's forms.
        {"LAYOUT_C", {"7002", "7003"}, "leiaute C, 2 página(s)",
         {"referente ao pagamento final do(s):", "Baixa Bancária Nº 7003 do Banco 237", "Parte final",
          "500,00", "(quinhentos reais)"}},
        // D: one copy a supplier.
        {"LAYOUT_D", {"7001", "7002", "7003"}, "leiaute D, 1 página(s)",
         {"Pagamento Eletrônico do Banco 399", "Fornecedora Ação Ltda", "Papelaria Central Ltda", "2.000,00", "450,00"}},
        {"LAYOUT_E", {"7003"}, "leiaute E, 1 página(s)", {"Vencimento(s):", "(quatrocentos e cinquenta reais)"}},
        {"LAYOUT_F", {"7004"}, "leiaute F, 1 página(s)",
         {"Através das formas de Pagamento:", "Por ser verdade, firmo o presente recibo. Curitiba - PR",
          "Valor : 1.200,00", "R$ 1.200,00 (um mil e duzentos reais)"}},
    };
    for (const auto &c : cases) {
        layout(QString::fromUtf8(c.config));
        const QString pdf = m_dir.filePath(QStringLiteral("recibo_%1.pdf").arg(c.config));
        const auto r = host(QStringList{"recibo"} + c.titulos + QStringList{pdf});
        EXPECT_EQ(r.status, 0) << c.config << "\n" << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(QString::fromUtf8(c.says))) << c.config << ": " << r.out.toStdString();
        const QString text = pdfText(pdf).simplified();
        for (const QString &expected : c.printed)
            EXPECT_TRUE(text.contains(expected)) << c.config << " lacks «" << expected.toStdString() << "»:\n"
                                                 << text.toStdString();
    }
    // C for a day of the script's own: the payments of that day only.
    layout("LAYOUT_C");
    const QString pdf = m_dir.filePath("recibo_data.pdf");
    const QString diaDaPrimeiraParte = QDate::currentDate().addDays(-10).toString("dd/MM/yyyy");
    const auto r = host({"recibo", "7002", "--data", diaDaPrimeiraParte, pdf});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    const QString text = pdfText(pdf).simplified();
    EXPECT_TRUE(text.contains("Primeira parte")) << text.toStdString();
    EXPECT_TRUE(text.contains("referente ao pagamento parcial do(s):")) << text.toStdString();
    EXPECT_FALSE(text.contains("Parte final"));
}

TEST_F(ReciboVerb, WhatItSaysWhenNothingPrintsAndWhenTheLineIsWrong)
{
    const QString pdf = m_dir.filePath("r.pdf");
    const struct {
        const char *config;
        QStringList args;
        int status;
        const char *says;   // on standard error
    } cases[] = {
        {"LAYOUT_C", {"recibo", "7005", pdf}, 1, "Não existe Pagamento nesta data!"},
        {"LAYOUT_B", {"recibo", "7005", pdf}, 1, "Não existe pagamento para o título FAT-7005!"},
        {"LAYOUT_A", {"recibo", "99999", pdf}, 1, "Título 99999 não encontrado."},
        {"LAYOUT_A", {"recibo", "7001", "/nao/existe/r.pdf"}, 1, "A pasta /nao/existe não existe."},
        {"LAYOUT_A", {"recibo", "7001", "--data", "31/02/2026", pdf}, 2, "Informe uma data válida !"},
        {"LAYOUT_A", {"recibo", "x", pdf}, 2, "uso: quira-host recibo CHAVE... [--data DD/MM/AAAA] ARQUIVO.pdf"},
        {"LAYOUT_A", {"recibo", pdf}, 2, "uso: quira-host recibo"},
        {"LAYOUT_A", {"recibo", "7001", "--data"}, 2, "uso: quira-host recibo"},
    };
    ASSERT_EQ(host({"sessao"}).status, 0);
    for (const auto &c : cases) {
        layout(QString::fromUtf8(c.config));
        const auto r = host(c.args);
        EXPECT_EQ(r.status, c.status) << c.args.join(' ').toStdString() << "\n" << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << c.args.join(' ').toStdString() << ": "
                                                               << r.err.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(pdf));   // nothing half-written
}

} // namespace

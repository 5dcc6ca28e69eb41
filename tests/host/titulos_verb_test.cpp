// The "titulos" verb on a fresh demo database: the payable-title list of the library
// searched as a clerk searches it, each title on a line, and the boxes' own refusals.

#include "tests/support/host_program.h"
#include "tests/support/test_server.h"

#include <QDate>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class TitulosVerb : public ::testing::Test {
protected:
    quira::test::HostRun titulos(const QStringList &args)
    {
        return quira::test::runHost(QStringList{"--database", m_database, "titulos"} + args, {},
                                    m_dir.filePath("quirafin.ini"));
    }
    static QStringList lines(const QString &out) { return out.split(u'\n', Qt::SkipEmptyParts); }
    static QString dia(int fromToday) { return QDate::currentDate().addDays(fromToday).toString("dd/MM/yyyy"); }
    QTemporaryDir m_dir;
    // A file of the test's folder, or a server's database in the run on the server.
    std::unique_ptr<quira::test::ServerDatabase> m_server;
    QString m_database = quira::test::hostTestDatabase(m_dir.filePath("demo.db"), m_server);
};

const QString kHeader = QStringLiteral("SEQUENCIAL_TITULO_PAGAR;CODIGO_EMPRESA;CODIGO_ESPECIE;NUMERO_TITULO;"
                                       "CODIGO_FORNECEDOR;RAZAO_SOCIAL_FORNECEDOR;DATA_VENCIMENTO;CIFRA;VALOR;"
                                       "SITUACAO;RETORNO;DATA_BAIXA");

} // namespace

TEST_F(TitulosVerb, TheSettledTitlesWithTheDayEachWasSettled)
{
    const quira::test::HostRun r = titulos({"--abertos", "N", "--liquidados", "S"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QStringList out = lines(r.out);
    ASSERT_EQ(out.size(), 11) << r.out.toStdString();
    EXPECT_EQ(out.first(), kHeader);
    // The demo's days count from the day it was made: the contract fell due ten days ago
    // and was settled two days before that.
    // The list orders nothing: each engine gives its rows in an order of its own.
    EXPECT_EQ(out.filter(QRegularExpression("^24;")),
              QStringList{QStringLiteral("24;1;TIT;CT-2005;503;Transportes Rápido Sul S.A.;%1;R$;4200;Aprovado;0;%2")
                              .arg(dia(-10), dia(-12))});
    EXPECT_EQ(out.filter(QRegularExpression("^26;")),
              QStringList{QStringLiteral("26;1;BOL;BOL-2007;500;Fornecedora Ação Ltda;%1;R$;189,9;Pendente;0;%2")
                              .arg(dia(-8), dia(-2))});
    EXPECT_EQ(out.last(), QStringLiteral("9 título(s)"));
}

TEST_F(TitulosVerb, TheWordsAreComparedInTheCaseChosen)
{
    const quira::test::HostRun identico = titulos({"--campo", "4", "--texto", "Papel", "--caixa", "identico"});
    ASSERT_EQ(identico.status, 0) << identico.err.toStdString();
    const QStringList out = lines(identico.out);
    ASSERT_EQ(out.size(), 6) << identico.out.toStdString();
    for (const QString &line : out.mid(1, 4))
        EXPECT_TRUE(line.contains(QStringLiteral(";502;Papelaria Central Ltda;"))) << line.toStdString();
    EXPECT_EQ(out.last(), QStringLiteral("4 título(s)"));
    EXPECT_EQ(lines(titulos({"--campo", "4", "--texto", "papel", "--caixa", "minusculas"}).out).last(),
              QStringLiteral("0 título(s)"));
}

TEST_F(TitulosVerb, TheCompanyAndTheFieldAreThoseTheListOffers)
{
    const QStringList filial = lines(titulos({"--filial", "2"}).out);
    ASSERT_GE(filial.size(), 3);
    for (const QString &line : filial.mid(1, filial.size() - 2))
        EXPECT_EQ(line.section(u';', 1, 1), QStringLiteral("2")) << line.toStdString();

    const quira::test::HostRun campo = titulos({"--campo", "99"});
    EXPECT_EQ(campo.status, 2);
    EXPECT_TRUE(campo.err.startsWith(QStringLiteral("--campo 99: o campo deve ser de 0 a 13.\nuso: titulos")))
        << campo.err.toStdString();
    const quira::test::HostRun operador = titulos({"--campo", "1", "--operador", "zz"});
    EXPECT_EQ(operador.status, 2);
    EXPECT_TRUE(operador.err.startsWith(QStringLiteral("--operador zz: o operador do campo 1 deve ser =, <, <=, >, >=, <>.")))
        << operador.err.toStdString();
    EXPECT_TRUE(operador.out.isEmpty()) << operador.out.toStdString();
}

// What a collection send cut off left behind, as the clerk next meets it in the Cobrança
// list: a file not known whole goes and its titles are to send again, a whole one takes its
// name now, a name another file took is never taken from it, and each is told. A send
// another station is still making is left alone and named to whoever tries the same titles.

#include "tests/host/cobranca_screens.h"
#include "tests/support/db_fixture.h"

#include "host/collection/collection_claims.h"
#include "platform/db/claim_locks.h"
#include "platform/vcl/answerer.h"

#include <QDir>
#include <QFile>
#include <QLabel>

namespace {

using quira::test::CobrancaTest;
using quira::test::bytesOf;
using quira::test::filho;

constexpr qint64 kClaim = 7;
const QString kStation = QStringLiteral("caixa-2 (processo 4711)");

class CollectionClaimsTest : public CobrancaTest {
protected:
    void SetUp() override
    {
        CobrancaTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(folder()));
        execute(QStringLiteral("update QUIRA_FIN.PARAMETRO_COBRANCA set DIRETORIO_ARQUIVO_REMESSA = '%1'"
                               " where SEQUENCIAL_CONTA_CORRENTE = 1")
                    .arg(folder()));
    }

    QString folder() const { return m_dir.filePath(QStringLiteral("cobranca")); }
    QString path() const { return folder() + QStringLiteral("/CB151201.REM"); }
    QString hidden() const { return folder() + QStringLiteral("/.CB151201.REM.cobranca-7.parcial"); }
    QStringList folderFiles() const
    {
        return QDir(folder()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    void execute(const QString &sql)
    {
        db::TQuery q;
        q.SetDatabase(&session.database());
        q.SQL.SetText(sql);
        q.ExecSQL();
    }
    QString value(const QString &sql) { return quira::test::firstValue(session.database(), sql).toString(); }

    // The Itaú titles 140-1 and 140-2 taken for CB151201.REM by a station that stopped at
    // 09:00, its claim in `situation`, with what it left in the folder.
    void leftBehind(const char *situation, const QByteArray &hiddenBytes, const QByteArray &finalBytes)
    {
        db::TQuery q;
        q.SetDatabase(&session.database());
        q.SQL.SetText(QStringLiteral(
            "insert into QUIRA_FIN.ENVIO_COBRANCA (SEQUENCIAL_ENVIO, SEQUENCIAL_CONTA_CORRENTE, NUMERO_ARQUIVO,"
            " SITUACAO, CAMINHO_ARQUIVO, ARQUIVO_TEMPORARIO, USUARIO, ESTACAO, INICIO)"
            " values (:envio, 1, 1, :situacao, :arquivo, :temporario, 'QUIRA', :estacao, :inicio)"));
        q.ParamByName(QStringLiteral("envio"))->SetAsLargeInt(kClaim);
        q.ParamByName(QStringLiteral("situacao"))->SetAsString(QLatin1String(situation));
        q.ParamByName(QStringLiteral("arquivo"))->SetAsString(path());
        q.ParamByName(QStringLiteral("temporario"))->SetAsString(hidden());
        q.ParamByName(QStringLiteral("estacao"))->SetAsString(kStation);
        q.ParamByName(QStringLiteral("inicio"))->SetAsDateTime(QDateTime(QDate(2026, 12, 15), QTime(9, 0)));
        q.ExecSQL();
        execute(QStringLiteral("update QUIRA_FIN.TITULO_RECEBER set NOME_ARQUIVO_COBRANCA = '%1'"
                               " where SEQUENCIAL_TITULO_RECEBER in (11, 12)")
                    .arg(path()));
        execute(QStringLiteral("update QUIRA_FIN.PARAMETRO_COBRANCA set NUMERO_ARQUIVO = 1"
                               " where SEQUENCIAL_CONTA_CORRENTE = 1"));
        write(hidden(), hiddenBytes);
        write(path(), finalBytes);
    }
    static void write(const QString &file, const QByteArray &bytes)
    {
        if (bytes.isEmpty())
            return;
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::NewOnly | QIODevice::WriteOnly));
        out.write(bytes);
    }

    // The list as the clerk opens it: the Remessa column of 140-1.
    QString listed()
    {
        QString remittance;
        EXPECT_TRUE(fromMenu("F_Cobranca", "F_Cobranca", [&](QDialog *screen) {
            auto *titles = filho<QTableWidget>(screen, "G_Titulos");
            remittance = titles->item(quira::test::rowOf(titles, "140-1"), 6)->text();
        }));
        return remittance;
    }

    vcl::Answerer answerer;
};

} // namespace

TEST_F(CollectionClaimsTest, WhatASendCutOffLeftIsMendedAndToldWhereTheListShowsIt)
{
    const QString told = QStringLiteral("A remessa de cobrança {arquivo} iniciada em 15/12/2026 09:00 pela estação {estacao} ");
    const QByteArray whole = "o arquivo completo\r\n", foreign = "o arquivo de outro programa\r\n";
    const struct {
        const char *name;
        const char *situation;
        QByteArray hidden, final;
        QString told;  // empty: nothing to tell
        bool sent;     // the titles still name the file
        QByteArray named;
    } cases[] = {
        {"cortada ao gravar", "G", "0REMESSA01COBRANCA", {},
         told + "foi interrompida antes de o arquivo ficar completo: nenhum arquivo foi entregue ao banco, e os seus 2 "
                "título(s) voltaram a ficar por enviar. O arquivo incompleto {parcial} foi apagado.",
         false, {}},
        {"cortada antes de gravar", "G", {}, {},
         told + "foi interrompida antes de o arquivo ficar completo: nenhum arquivo foi entregue ao banco, e os seus 2 "
                "título(s) voltaram a ficar por enviar.",
         false, {}},
        {"cortada antes do nome", "R", whole, {},
         told + "foi interrompida depois de o arquivo ficar completo: o arquivo, com os seus 2 título(s), recebeu agora "
                "o seu nome na pasta.",
         true, whole},
        {"nome tomado", "R", whole, foreign,
         told + "ficou completa, mas não pôde receber o seu nome: outro arquivo com o mesmo nome foi criado na pasta {pasta}. "
                "Nenhum arquivo foi entregue ao banco: o arquivo foi apagado, e os seus 2 título(s) voltaram a ficar "
                "por enviar.",
         false, foreign},
        {"cortada depois do nome", "R", {}, whole, {}, true, whole},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        execute(QStringLiteral("delete from QUIRA_FIN.ENVIO_COBRANCA"));
        for (const QString &f : folderFiles())
            QFile::remove(folder() + "/" + f);
        answerer.clear();
        leftBehind(c.situation, c.hidden, c.final);

        EXPECT_EQ(listed(), c.sent ? QStringLiteral("CB151201.REM") : QString());
        if (c.told.isEmpty()) {
            EXPECT_EQ(answerer.count(), 0) << (answerer.count() ? answerer.last().text.toStdString() : "");
        } else {
            ASSERT_EQ(answerer.count(), 1);
            EXPECT_EQ(answerer.last().type, vcl::MsgType::Information);
            EXPECT_EQ(answerer.last().text, QString(c.told)
                                                .replace("{arquivo}", path())
                                                .replace("{estacao}", kStation)
                                                .replace("{parcial}", hidden())
                                                .replace("{pasta}", folder()));
        }
        EXPECT_EQ(value("select count(*) from QUIRA_FIN.ENVIO_COBRANCA"), "0");
        EXPECT_EQ(stored(12, "NOME_ARQUIVO_COBRANCA"), c.sent ? path() : QString());
        EXPECT_EQ(value("select NUMERO_ARQUIVO from QUIRA_FIN.PARAMETRO_COBRANCA where SEQUENCIAL_CONTA_CORRENTE = 1"),
                  c.sent ? "1" : "0");
        EXPECT_EQ(folderFiles(), c.named.isEmpty() ? QStringList() : QStringList{"CB151201.REM"});
        EXPECT_EQ(bytesOf(path()), c.named);
    }
}

// Another station holds its claim: the list leaves it as it is, and a send of the same
// titles is told who is sending them since when; once that station is gone, the list
// mends what it left.
TEST_F(CollectionClaimsTest, ASendAnotherStationIsMakingIsLeftAlone)
{
    leftBehind("G", "0REMESSA01COBRANCA", {});
    // The other station's claim: a lock on the database file, or on a server a lock of a
    // connection of its own there.
    db::TDatabase stationsConnection;
    std::unique_ptr<db::ClaimLocks> station;
    if (session.database().Server()) {
        host::HostSession::openOnServer(stationsConnection, session.databasePath(), false);
        station = std::make_unique<db::ClaimLocks>(stationsConnection, host::collection::kCollectionClaims);
    } else
        station = std::make_unique<db::ClaimLocks>(session.databasePath(), host::collection::kCollectionClaims);
    ASSERT_TRUE(station->take(kClaim));

    ASSERT_TRUE(fromMenu("F_Cobranca", "F_Cobranca", [&](QDialog *screen) {
        quira::test::mark(filho<QTableWidget>(screen, "G_Titulos"), {"140-1", "140-2"});
        quira::test::click(screen, "B_Remessa");
        EXPECT_EQ(filho<QLabel>(screen, "L_Resultado")->text(), QString());
    }));
    ASSERT_EQ(answerer.count(), 1);
    EXPECT_EQ(answerer.last().type, vcl::MsgType::Error);
    EXPECT_EQ(answerer.last().text, "O título 140-1 está sendo enviado ao banco na remessa CB151201.REM pela estação "
                                        + kStation + " desde 15/12/2026 09:00.");
    EXPECT_EQ(value("select SITUACAO from QUIRA_FIN.ENVIO_COBRANCA"), "G");
    EXPECT_EQ(folderFiles(), QStringList{".CB151201.REM.cobranca-7.parcial"});

    station.reset();
    answerer.clear();
    EXPECT_EQ(listed(), QString());
    ASSERT_EQ(answerer.count(), 1);
    EXPECT_TRUE(answerer.last().text.contains("foi interrompida antes de o arquivo ficar completo"))
        << answerer.last().text.toStdString();
    EXPECT_EQ(folderFiles(), QStringList());
}

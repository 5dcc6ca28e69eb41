// What every verb tells a script, through the program: 0 when it did its work, 1 when it
// reported an error (the message on standard error), 2 when the command line was wrong.

#include "host/host_session.h"
#include "tests/support/child_process.h"
#include "tests/support/db_fixture.h"
#include "tests/support/host_program.h"
#include "tests/support/test_server.h"
#include "tests/support/written_file.h"
#include "tests/support/test_paths.h"

#include "platform/db/query.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <csignal>
#include <sys/stat.h>

using quira::test::HostRun;

namespace {

const QString kFixtures = quira::test::fixturePath();
// Santander's answers to the demo's batch 33, sent.
// A Santander return that pays its two items, each answered once.
const QString kSantander = kFixtures + "/returns/retorno_033_cnab240_pagos.ret";

QString record(std::initializer_list<std::pair<int, QString>> fields)
{
    QString line(240, ' ');
    for (const auto &[from, text] : fields)
        line.replace(from - 1, text.size(), text);
    return line;
}

// A return file of `bank` with a batch and no detail: it holds no answer to read.
QByteArray emptyReturn(const QString &bank)
{
    const QStringList lines = {record({{1, bank}, {8, "0"}, {143, "2"}}), record({{1, bank}, {8, "1"}}),
                               record({{1, bank}, {8, "5"}, {18, "000002"}}),
                               record({{1, bank}, {8, "9"}, {18, "000001"}, {24, "000004"}})};
    return (lines.join("\r\n") + "\r\n").toLatin1();
}

// The same return cut short after its lot: the file trailer lost.
QByteArray cutReturn(const QString &bank)
{
    QList<QByteArray> lines = emptyReturn(bank).split('\n');
    return lines.mid(0, 3).join('\n') + '\n';
}

class VerbStatus : public ::testing::Test {
protected:
    QString file(const QString &name, const QByteArray &content)
    {
        return quira::test::writtenFile(m_dir.filePath(name), content);
    }
    HostRun host(const QStringList &args, const QByteArray &input = {})
    {
        return quira::test::runHost(QStringList{"--database", m_database} + args, input,
                                    m_dir.filePath("quirafin.ini"));
    }
    // The demo's batch as the remittance leaves it once its file is written.
    void markSent(int batch) { markSent(m_database, batch); }
    static void markSent(const QString &database, int batch)
    {
        host::HostSession session;
        session.openDatabase(database);
        db::TQuery q;
        q.SetDatabase(&session.database());
        q.SQL.SetText(QStringLiteral("UPDATE QUIRA_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'E', NOME_ARQUIVO = "
                                     "'PG100301.REM' WHERE SEQUENCIAL_PAGAMENTO = :pagamento"));
        q.ParamByName("pagamento")->SetAsInteger(batch);
        q.ExecSQL();
    }
    QString value(const QString &sql)
    {
        host::HostSession session;
        session.openDatabase(m_database);
        return quira::test::firstValue(session.database(), sql).toString();
    }

    QTemporaryDir m_dir;
    // The demo database the verbs open: a file of the test's folder, or a server's in the
    // run on the server.
    std::unique_ptr<quira::test::ServerDatabase> m_server;
    QString m_database = quira::test::hostTestDatabase(m_dir.filePath("demo.db"), m_server);
};

// What a test shows of a database file alone (its bytes, its mode, what stands at its
// path) has no counterpart on the server.
#define SKIP_ON_SERVER_FOR_THE_FILE()                                                             \
    do {                                                                                          \
        if (quira::test::testsRunOnServer())                                                      \
            GTEST_SKIP() << "trata do arquivo do banco de dados, que o servidor não tem";         \
    } while (0)

struct Case {
    QStringList args;
    int status;
    QString says;  // on standard error for 1 and 2, on standard output for 0
    QByteArray input = {};
    QStringList absent = {};  // files the run must not have written
};

void expectCases(const std::vector<Case> &cases, const std::function<HostRun(const Case &)> &run)
{
    for (const Case &c : cases) {
        const HostRun r = run(c);
        const QString shown = c.status == 0 ? r.out : r.err;
        EXPECT_EQ(r.status, c.status) << c.args.join(' ').toStdString() << "\n" << r.err.toStdString();
        EXPECT_TRUE(shown.contains(c.says)) << c.args.join(' ').toStdString() << " does not say «"
                                            << c.says.toStdString() << "»:\n" << shown.toStdString();
        for (const QString &path : c.absent)
            EXPECT_FALSE(QFileInfo::exists(path)) << c.args.join(' ').toStdString() << " wrote " << path.toStdString();
    }
}

} // namespace

TEST_F(VerbStatus, TheHostAndItsSessionVerb)
{
    expectCases({
                    {{"sessao"}, 0, "Empresa atual: 1"},
                    {{"sessao", "mais"}, 2, "uso: quira-host sessao"},
                    {{"--idioma", "7", "sessao"}, 2, "Idioma desconhecido: 7"},
                    {{"--empresa", "9", "sessao"}, 2, "Empresa 9 não cadastrada"},
                    {{"--empresa", "x", "sessao"}, 2, "--empresa x: a empresa deve ser um número."},
                    {{"nada"}, 2, "Verbo desconhecido: nada"},
                },
                [&](const Case &c) { return host(c.args, c.input); });
}

TEST_F(VerbStatus, TheReturnVerb)
{
    const QString itau = file("itau.ret", emptyReturn("341"));
    const QString brasil = file("brasil.ret", emptyReturn("001"));
    markSent(33);
    QFile answered(kSantander);
    ASSERT_TRUE(answered.open(QIODevice::ReadOnly));
    expectCases({
                    {{"retorno", "santander", kSantander}, 0, "Tipo: Confirmação de Pagamentos"},
                    {{"retorno", "santander", "-"}, 0, "\n2 itens\n", answered.readAll()},
                    // A file that holds no answer is no return to process.
                    {{"retorno", "itau", itau}, 1,
                     "O arquivo de retorno \"" + itau + "\" não traz nenhum item de pagamento: confira se é o retorno "
                     "de pagamentos deste banco."},
                    {{"retorno", "itau", "-"}, 1,
                     "O arquivo de retorno \"(entrada padrão)\" não traz nenhum item de pagamento", emptyReturn("341")},
                    {{"retorno", "cnab240", brasil}, 1, "não traz nenhum item de pagamento"},
                    {{"retorno", "itau", brasil}, 1, "é um retorno do banco \"001\""},
                    {{"retorno", "itau", file("cortado.ret", cutReturn("341"))}, 1,
                     "linha 3: o arquivo termina sem o trailer do arquivo: foi cortado depois desta linha"},
                    {{"retorno", "itau", m_dir.filePath("nao_existe.ret")}, 1, "Não foi possível abrir o arquivo"},
                    {{"retorno", "itau"}, 2, "uso: retorno"},
                    {{"retorno", "citi", itau}, 2, "uso: retorno"},
                    {{"retorno", "itau", itau, "mais"}, 2, "uso: retorno"},
                },
                [&](const Case &c) { return host(c.args, c.input); });
}

TEST_F(VerbStatus, TheRemittanceVerb)
{
    expectCases({
                    {{"remessa", "itau", "--pagamento", "1", "mais"}, 2, "uso: remessa"},
                    {{"remessa", "itau", "--pagamento", "1"}, 0, ".REM"},
                    {{"remessa", "itau", "--pagamento", "1"}, 1, "O pagamento 1 já foi enviado no arquivo /"},
                    {{"remessa", "itau", "--pagamento", "99"}, 1, "Pagamento 99 não está entre os aprovados."},
                },
                [&](const Case &c) { return host(c.args, c.input); });
}

// The library refusing the connection it is handed (a database that will not let it clear
// the hand-over rows, here) is told and ends the verb before any entry runs: no box left
// waiting for a click, no bank file written under a status that says nothing was done.
TEST_F(VerbStatus, AVerbWhoseLibraryCannotTakeTheConnectionDoesNothing)
{
    if (quira::test::testsRunOnServer())
        GTEST_SKIP() << "no servidor a tabela da entrega é temporária de cada conexão: nenhuma outra pode recusar a sua limpeza";
    {
        host::HostSession session;
        session.openDatabase(m_database);
        ASSERT_EQ(sqlite3_exec(session.database().Handle(),
                               "CREATE TRIGGER sessao_presa BEFORE DELETE ON \"QUIRA.QUIRA_SESSION\""
                               " BEGIN SELECT RAISE(ABORT, 'sessão presa'); END",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }
    for (const QStringList &verb : {QStringList{"sessao"}, QStringList{"remessa", "itau", "--pagamento", "1"}}) {
        const HostRun r = host(verb);
        EXPECT_EQ(r.status, 1) << verb.join(' ').toStdString() << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("sessão presa")) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("A biblioteca não assumiu a conexão com o banco de dados: nada foi feito."))
            << r.err.toStdString();
        EXPECT_EQ(r.out, QString());
    }
    EXPECT_EQ(QDir(m_dir.filePath("remessa")).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(value("select SITUACAO from QUIRA_FIN.PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = 1"), "A");
}

// What a verb prints is its work: a device that refuses it (full, here) is a failure,
// told on standard error, never a silent 0.
TEST_F(VerbStatus, AVerbWhoseOutputCannotBeWrittenFails)
{
    markSent(33);
    const QStringList verbs[] = {
        {"sessao"},
        {"titulos"},
        {"retorno", "santander", kSantander},
        {"cobranca", "retorno", kFixtures + "/collection_files/fuzz/retorno_341_cnab400.ret"},
        {"--help"},
    };
    for (const QStringList &args : verbs) {
        SCOPED_TRACE(args.join(' ').toStdString());
        ASSERT_EQ(host(args).status, 0);
        const HostRun full = quira::test::runHostWithOutputTo(QStringLiteral("/dev/full"),
                                                              QStringList{"--database", m_database} + args,
                                                              m_dir.filePath("quirafin.ini"));
        EXPECT_EQ(full.status, 1);
        EXPECT_TRUE(full.err.contains("Erro: a saída padrão não pôde ser gravada"))
            << full.err.toStdString();
        const HostRun closed =
            quira::test::runHostWithOutputClosed(QStringList{"--database", m_database} + args, m_dir.filePath("quirafin.ini"));
        EXPECT_EQ(closed.status, 1);
        EXPECT_TRUE(closed.err.contains("Erro: a saída padrão não pôde ser gravada: quem lia a saída já a fechou."))
            << closed.err.toStdString();
    }
}

// A script that stops reading (a pipe into `head`, a reader that died) learns that the
// verb's answer was lost, as it would of a full disk: the sending is done and told on
// standard error, and the status says the output was not written, not that a signal
// killed the program.
TEST_F(VerbStatus, AVerbWhoseReaderIsGoneSaysSoAndEndsWithOne)
{
    const HostRun r = quira::test::runHostWithOutputClosed({"--database", m_database, "remessa", "itau", "--pagamento", "1"},
                                                          m_dir.filePath("quirafin.ini"));
    EXPECT_EQ(r.status, 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("Erro: a saída padrão não pôde ser gravada: quem lia a saída já a fechou."))
        << r.err.toStdString();
    EXPECT_EQ(value("select SITUACAO from QUIRA_FIN.PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = 1"), "E");
    EXPECT_EQ(QDir(m_dir.filePath("remessa")).entryList({"PG*.REM"}, QDir::Files).size(), 1);
}

TEST_F(VerbStatus, TheCollectionAndPixVerbs)
{
    QFile titles(kFixtures + "/collection/boletos.json");
    ASSERT_TRUE(titles.open(QIODevice::ReadOnly));
    const QByteArray boletos = titles.readAll();
    const QString garbage = file("lixo.ret", QByteArray(5000, '\x07') + "\r\n\r\n\r\n\r\n");
    const QByteArray pix = R"({"chave":"fulano@example.com","nome":"Fulano","cidade":"Curitiba","valor":"10.50"})";
    expectCases({
                    {{"boleto", kFixtures + "/collection/boletos.json"}, 0, "Código de barras:"},
                    {{"boleto", "-"}, 0, "Código de barras:", boletos},
                    {{"boleto", kFixtures + "/collection/boletos_com_erros.json"}, 1, "Título 1:"},
                    {{"boleto", "-"}, 1, "não tem títulos", "[]"},
                    {{"boleto", "-"}, 1, "o campo titulos deve ser uma lista de títulos", R"({"titulos": 5})"},
                    {{"boleto", kFixtures + "/collection/boletos.json", "--pdf", "/nao/existe/b.pdf"}, 1,
                     "A pasta /nao/existe não existe."},
                    {{"boleto"}, 2, "uso: quira-host boleto"},
                    {{"boleto", "a.json", "b.json"}, 2, "uso: quira-host boleto"},
                    {{"boleto", "a.json", "--pdf"}, 2, "uso: quira-host boleto"},
                    {{"cobranca", "remessa", kFixtures + "/collection/cobranca_itau.json", m_dir.filePath("c.rem")}, 0,
                     "2 título(s), CNAB 400"},
                    {{"cobranca", "remessa", "-", m_dir.filePath("d.rem")}, 1, "não tem títulos", "[]"},
                    {{"cobranca", "remessa", "-", m_dir.filePath("e.rem")}, 1, "para o banco 999 não está disponível",
                     R"([{"NossoNumero": "1", "DataVencimento": "05/03/2025", "ValorDocumento": "10.00", "Sacado": {"Nome": "Ana"},
                         "Cedente": {"ContaBancaria": {"Banco": "999"}}}])"},
                    {{"cobranca", "retorno", garbage}, 1, "não é um arquivo de retorno de cobrança"},
                    {{"cobranca"}, 2, "uso: quira-host cobranca"},
                    {{"cobranca", "remessa", "a.json"}, 2, "uso: quira-host cobranca"},
                    {{"cobranca", "retorno", "a.ret", "b.ret"}, 2, "uso: quira-host cobranca"},
                    {{"pix-brcode", "-"}, 0, "000201", pix},
                    {{"pix-brcode", "-"}, 1, "Chave Pix inválida: x", R"({"chave":"x","nome":"A","cidade":"B"})"},
                    {{"pix-brcode"}, 2, "uso: quira-host pix-brcode"},
                },
                [&](const Case &c) { return host(c.args, c.input); });
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath("d.rem")));
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath("e.rem")));
}

namespace {

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// A collection remittance takes its name only whole and never over a file that stands
// there, unless the caller says it may go; of runs at once on one name, one writes it and
// the others are refused, and no hidden file is left behind.
TEST_F(VerbStatus, ACollectionRemittanceReplacesAFileOnlyWhenTold)
{
    const QString itau = kFixtures + "/collection/cobranca_itau.json";
    const QString demo = kFixtures + "/collection/cobranca_demo_341.json";
    const QString out = m_dir.filePath("saida/COB.REM");
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("saida"));
    const QString exists = QStringLiteral("Remessa não gravada: o arquivo %1 já existe. Para substituí-lo, acrescente "
                                          "--substituir.").arg(out);
    expectCases({{{"cobranca", "remessa", itau, out}, 0, "2 título(s), CNAB 400"}},
                [&](const Case &c) { return host(c.args, c.input); });
    const QByteArray first = bytesOf(out);
    expectCases({{{"cobranca", "remessa", demo, out}, 1, exists},
                 {{"cobranca", "retorno", out, "--substituir"}, 2, "uso: quira-host cobranca"}},
                [&](const Case &c) { return host(c.args, c.input); });
    EXPECT_EQ(bytesOf(out), first);
    expectCases({{{"cobranca", "remessa", demo, out, "--substituir"}, 0, "Remessa: " + out}},
                [&](const Case &c) { return host(c.args, c.input); });
    EXPECT_NE(bytesOf(out), first);
    EXPECT_EQ(bytesOf(out).size() % 402, 0);

    const QString once = m_dir.filePath("saida/UMA.REM");
    const quira::test::SentAtOnce ended = quira::test::sendAtOnce(
        4, [&] { return quira::test::startHost({"--database", m_database, "cobranca", "remessa", itau, once},
                                                   m_dir.filePath("quirafin.ini")); },
        [&](const HostRun &r) {
            return r.status == 1
                   && (r.err.contains("UMA.REM já existe") || r.err.contains("outra execução está gravando o arquivo " + once));
        });
    EXPECT_EQ(ended.sent.size(), 1) << ended.otherwise.join('\n').toStdString();
    EXPECT_EQ(ended.otherwise, QStringList());
    EXPECT_EQ(QDir(m_dir.filePath("saida")).entryList(QDir::Files | QDir::Hidden), (QStringList{"COB.REM", "UMA.REM"}));
}

namespace {

// The Itaú fixture's remittance with its first title `copies` times, each its own number:
// a remittance long enough to be caught while it is written.
QByteArray manyItauTitles(int copies)
{
    QJsonObject root = QJsonDocument::fromJson(bytesOf(kFixtures + "/collection/cobranca_itau.json")).object();
    const QJsonObject title = root.value("titulos").toArray().first().toObject();
    QJsonArray titles;
    for (int i = 0; i < copies; ++i) {
        QJsonObject copy = title;
        copy.insert("NossoNumero", QString::number(10000000 + i));
        titles.append(copy);
    }
    root.insert("titulos", titles);
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

} // namespace

// Two runs at once on one remittance, both told the file may be replaced: the one that
// came second, while the first writes, is refused by name and leaves the first's file
// alone; the first ends with its own file under the name, and nothing hidden stays.
TEST_F(VerbStatus, OfTwoRunsReplacingOneRemittanceAtOnceOneWritesAndTheOtherIsRefused)
{
    const QString folder = m_dir.filePath("saida");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString out = folder + "/SUB.REM";
    const QString many = m_dir.filePath("muitos.json");
    {
        QFile file(many);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(manyItauTitles(20000));
    }
    const QString ini = m_dir.filePath("quirafin.ini");
    ASSERT_EQ(host({"sessao"}).status, 0);
    ASSERT_EQ(host({"cobranca", "remessa", kFixtures + "/collection/cobranca_demo_341.json", out}).status, 0);
    auto first = quira::test::startHost({"--database", m_database, "cobranca", "remessa", many, out, "--substituir"}, ini);
    ASSERT_TRUE(first->waitForStarted());
    // The run's hidden file, or the one its file writer fills before renaming it to that.
    const auto writing = [&] {
        return !QDir(folder).entryList({".SUB.REM.*.parcial", "..SUB.REM.*.parcial"}, QDir::Files | QDir::Hidden).isEmpty();
    };
    ASSERT_TRUE(quira::test::stoppedOnceIdle(*first, m_database, writing)) << "a remessa terminou antes de ser vista";

    const HostRun second = host({"cobranca", "remessa", kFixtures + "/collection/cobranca_itau.json", out, "--substituir"});
    ::kill(pid_t(first->processId()), SIGCONT);
    const HostRun replaced = quira::test::finishedHost(*first);

    EXPECT_EQ(second.status, 1);
    EXPECT_EQ(second.err, "Remessa não gravada: outra execução está gravando o arquivo " + out + " neste momento.\n");
    EXPECT_EQ(second.out, QString());
    EXPECT_EQ(replaced.status, 0) << replaced.err.toStdString();
    EXPECT_EQ(replaced.out, "Remessa: " + out + " (20000 título(s), CNAB 400)\n");
    EXPECT_EQ(bytesOf(out).size(), 402 * (20000 + 2));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"SUB.REM"});
}

namespace {

int modeOf(const QString &path)
{
    struct stat found {};
    return ::stat(QFile::encodeName(path).constData(), &found) == 0 ? int(found.st_mode & 0777) : -1;
}

} // namespace

// The settings file holds the database role's password: the host makes it its user's
// alone, whether it creates the file (and its folder) or finds one others may read. The
// files of the work keep the user's umask.
TEST_F(VerbStatus, TheSettingsFileIsItsUsersAloneAndTheWorkKeepsTheUmask)
{
    const mode_t umask = ::umask(022);
    ::umask(umask);
    const QString fresh = m_dir.filePath("nova/pasta/quirafin.ini");
    const HostRun sent = quira::test::runHost({"--database", m_database, "remessa", "itau", "--pagamento", "1"}, {}, fresh);
    ASSERT_EQ(sent.status, 0) << sent.err.toStdString();
    EXPECT_EQ(modeOf(fresh), 0600);
    EXPECT_FALSE(QSettings(fresh, QSettings::IniFormat).value("database/rolePassword").toString().isEmpty());
    EXPECT_EQ(modeOf(sent.out.trimmed().split('\n').last()), int(0666 & ~umask));

    const QString open = file("aberta.ini", "[janelas]\nlargura=800\n");
    ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 0644), 0);
    const HostRun r = quira::test::runHost({"--database", m_dir.filePath("outro.db"), "sessao"}, {}, open);
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(modeOf(open), 0600);
    QSettings kept(open, QSettings::IniFormat);
    EXPECT_EQ(kept.value("janelas/largura").toInt(), 800);
    EXPECT_FALSE(kept.value("database/rolePassword").toString().isEmpty());
}

// What no bank sends is refused by name before it is read: a return larger than 999,999
// records of its layout, an endless stream on the standard input, a FIFO nobody writes
// (which held the verb for ever), a device, and more titles than the remittance numbers.
TEST_F(VerbStatus, WhatNoBankSendsIsRefusedBeforeItIsRead)
{
    const QString big = file("grande.ret", {});
    ASSERT_TRUE(QFile(big).resize(3'000'000'000));  // sparse: no disk taken
    const QString fifo = m_dir.filePath("fila.ret");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const auto titles = [](int count, const char *layout) {
        QByteArray json = QByteArray(R"({"LayoutArquivo": ")") + layout + R"(", "titulos": [{})";
        json += QByteArray(",{}").repeated(count - 1) + "]}";
        return json;
    };
    const QString device = QStringLiteral("não é um arquivo comum, mas um dispositivo, um FIFO ou um soquete");
    const QString out = m_dir.filePath("c.rem");
    expectCases({
                    {{"retorno", "itau", big}, 1, "tem 3.000.000.000 bytes, mais do que o máximo de 242.000.000"},
                    {{"retorno", "bradesco", big}, 1, "mais do que o máximo de 502.000.000"},
                    {{"cobranca", "retorno", big}, 1, "mais do que o máximo de 402.000.000"},
                    {{"retorno", "itau", fifo}, 1, device},
                    {{"cobranca", "retorno", fifo}, 1, device},
                    {{"cobranca", "remessa", fifo, out}, 1, device, {}, {out}},
                    {{"pix-brcode", "/dev/zero"}, 1, device},
                    {{"cobranca", "remessa", "-", out}, 1,
                     "são 50.000 títulos, e um arquivo CNAB240 comporta até 49.999", titles(50'000, "laCNAB240"), {out}},
                    {{"cobranca", "remessa", "-", out}, 1,
                     "são 999.998 títulos, e um arquivo CNAB400 comporta até 999.997", titles(999'998, "laCNAB400"), {out}},
                },
                [&](const Case &c) { return host(c.args, c.input); });
    const struct {
        QStringList args;
        QString says;
    } endless[] = {
        {{"retorno", "itau", "-"}, "A entrada padrão passou de 502.000.000 bytes, o máximo que se lê"},
        {{"pix-brcode", "-"}, "A entrada padrão passou de 1.048.576 bytes, o máximo que se lê"},
    };
    for (const auto &e : endless) {
        const HostRun r = quira::test::runHostWithInputFrom(QStringLiteral("/dev/zero"),
                                                            QStringList{"--database", m_database} + e.args,
                                                            m_dir.filePath("quirafin.ini"));
        EXPECT_EQ(r.status, 1) << e.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(e.says)) << r.err.toStdString();
    }
}

// The codes of the worked examples of Itaú's SISPAG manual (annexes A and B).
TEST_F(VerbStatus, TheBarCodeVerb)
{
    const QString boleto = QStringLiteral("34196166700000123451101234567880057123457000");
    const QString linha = QStringLiteral("34191101213456788005871234570001616670000012345");
    const QString conta = QStringLiteral("84610000000362700060002000102000000457986595");
    expectCases({
                    {{"codbar", boleto}, 0, "ok\nCODIGO_BANCO=341\nMOEDA=9\nDIGITO_CODIGO_BARRA=6\nFATOR_VENCIMENTO=1667\n"
                                          "VALOR_DOCUMENTO=123,45\nCARTEIRA=110\nNOSSO_NUMERO=12345678\n"
                                          "CAMPO_LIVRE=1101234567880057123457000\nDATA_VENCIMENTO_BOLETO=21/12/2026\n"},
                    {{"codbar", "--linha", linha}, 0, "NOSSO_NUMERO=12345678\n"},
                    {{"codbar", conta}, 0, "ok\nbloco1=846100000005\nbloco2=362700060001\nbloco3=200010200000\n"
                                         "bloco4=004579865959\nlinha_digitavel=846100000005362700060001200010200000004579865959\n"
                                         "valor=36,27\nvencimento=\n"},
                    {{"codbar", "--tipo", "999", boleto}, 1, "Tipo de código de barras 999 não cadastrado."},
                    {{"codbar", "00001"}, 1, "Atenção! Quantidade de dígitos do Código de Barra Incorreta!"},
                    {{"codbar", "--linha", linha.left(46) + "6"}, 1, "Dac´s da Linha Digitável não conferem!"},
                    {{"codbar", conta.left(43)}, 1, "Atenção! Quantidade de dígitos do Código de Barra Incorreta!"},
                    {{"codbar", "8462" + conta.mid(4)}, 1, "Atenção! Dígito Verificador não confere!"},
                    {{"codbar"}, 2, "uso: quira-host codbar"},
                    {{"codbar", "--tipo", "x", boleto}, 2, "uso: quira-host codbar"},
                    {{"codbar", boleto, boleto}, 2, "uso: quira-host codbar"},
                },
                [&](const Case &c) { return host(c.args, c.input); });
}

TEST_F(VerbStatus, TheScannerVerb)
{
    expectCases({
                    {{"leitor"}, 1, "Não há leitor de CodBar cadastrado para a empresa 1 e a estação"},
                    {{"leitor", "--porta", m_dir.filePath("nenhuma-porta")}, 1,
                     "Problemas ao abrir conexão com o leitor de CodBar!\nVerifique"},
                    {{"leitor", "--pacotes", "0"}, 2, "uso: quira-host leitor"},
                    {{"leitor", "--porta"}, 2, "uso: quira-host leitor"},
                    {{"leitor", "COM1"}, 2, "uso: quira-host leitor"},
                },
                [&](const Case &c) { return host(c.args, c.input); });
}

// Without a display nobody could see the main window nor close it; and Qt's note about
// its runtime folder is not printed on every call.
TEST_F(VerbStatus, WithoutAScreenTheHostSaysSoAndListsTheVerbs)
{
    const HostRun r = host({});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.contains("Não há tela para a janela principal")) << r.err.toStdString();
    for (const char *verb : {"boleto", "codbar", "cobranca", "leitor", "pix-brcode", "remessa", "retorno", "sessao"})
        EXPECT_TRUE(r.err.contains(QString("\n  ") + verb + " ")) << verb;
    EXPECT_FALSE(r.err.contains("XDG_RUNTIME_DIR")) << r.err.toStdString();
    EXPECT_FALSE(host({"sessao"}).err.contains("XDG_RUNTIME_DIR"));
}

// The demo batch goes to a folder of the user's own beside the database, made when the
// database is, not to the shared /tmp where another user's file of the same name stops it.
TEST_F(VerbStatus, TheDemoSendsItsFilesToTheUsersOwnFolder)
{
    const HostRun r = host({"remessa", "itau", "--pagamento", "1"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QString folder = QDir(m_dir.path()).absoluteFilePath("remessa") + "/";
    EXPECT_EQ(value("select DIRETORIO_ARQUIVO_REMESSA from QUIRA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO"), folder);
    const QString written = r.out.trimmed().split('\n').last();
    EXPECT_TRUE(written.startsWith(folder)) << written.toStdString();
    EXPECT_TRUE(QFileInfo(written).isFile()) << written.toStdString();
}

TEST_F(VerbStatus, TheHistoryVerb)
{
    const QString pdf = m_dir.filePath("historico.pdf");
    expectCases({
                    {{"historico", "40", pdf}, 0, "4 lançamento(s), 1 página(s)"},
                    {{"historico", "20", pdf}, 1, "Não há Dados para Imprimir!"},
                    {{"historico", "9999", pdf}, 1, "Título 9999 não encontrado."},
                    {{"historico", "40", "/nao/existe/h.pdf"}, 1, "A pasta /nao/existe não existe."},
                    {{"historico", "x", pdf}, 2, "uso: quira-host historico CHAVE ARQUIVO.pdf"},
                    {{"historico", "40"}, 2, "uso: quira-host historico CHAVE ARQUIVO.pdf"},
                },
                [&](const Case &c) { return host(c.args, c.input); });
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

// A typed line copied from the slip, as it is printed: the dots, spaces and hyphens go,
// the digits are checked as they stand (annexes A and B of Itaú's SISPAG manual).
TEST_F(VerbStatus, TheBarCodeVerbTakesATypedLineAsTheSlipPrintsIt)
{
    const QString boleto = QStringLiteral("34191.10121 34567.880058 71234.570001 6 16670000012345");
    const QString conta = QStringLiteral("84610000000-5 36270006000-1 20001020000-0 00457986595-9");
    expectCases({
                    {{"codbar", "--linha", boleto}, 0, "NOSSO_NUMERO=12345678\n"},
                    {{"codbar", "--linha", conta}, 0,
                     "ok\nbloco1=846100000005\nbloco2=362700060001\nbloco3=200010200000\nbloco4=004579865959\n"
                     "linha_digitavel=846100000005362700060001200010200000004579865959\nvalor=36,27\n"},
                    // A wrong block digit (the first block's 5 typed 6) is refused by the block's
                    // own check, as the bills-and-taxes tab refuses it.
                    {{"codbar", "--linha", QString(conta).replace(12, 1, "6")}, 1,
                     "Atenção! Dígito Verificardo não confere!"},
                    {{"codbar", "--linha", boleto.left(53) + "6"}, 1, "Dac´s da Linha Digitável não conferem!"},
                },
                [&](const Case &c) { return host(c.args, c.input); });
}

// What a newcomer tries first: a wrong value, an unknown option, a file that is not what
// it should be, "-" where a file is written, a screen with no display to show it on. Each
// is told in Portuguese with its status, and nothing is written for it.
TEST_F(VerbStatus, BadInputIsToldAndWritesNothing)
{
    const QString boleto = QStringLiteral("34196166700000123451101234567880057123457000");
    QFile titles(kFixtures + "/collection/cobranca_itau.json");
    ASSERT_TRUE(titles.open(QIODevice::ReadOnly));
    const QByteArray negative = titles.readAll().replace("\"1234.56\"", "\"-10.00\"");
    const QString blocker = file("arquivo", "x");
    const QString itau = file("itau.ret", emptyReturn("341"));
    const QString rem = m_dir.filePath("c.rem");
    const QString dash = QDir::current().filePath("-");
    const QString unprinted = "select count(*) from QUIRA_FIN.MOVIMENTO_BANCARIO where DOCUMENTO = '-'";
    const QString numbered = "select count(*) from QUIRA_FIN.TITULO_RECEBER where NUMERO_TITULO_BANCO is not null";
    const QString chequesBefore = value(unprinted), boletosBefore = value(numbered);
    expectCases({
                    // A screen that waits for a person, where there is no display.
                    {{"banco"}, 2, "Não há tela para o cadastro de bancos"},
                    {{"modalidade", "60"}, 2, "Não há tela para a modalidade de pagamento"},
                    // Negative numbers.
                    {{"cobranca", "remessa", "-", rem}, 1, "o campo ValorDocumento não pode ser negativo: -10.00", negative,
                     {rem}},
                    {{"cheques", "--banco", "341", "--agencia", "0350", "--conta", "12345", "--inicial", "-5", "--final",
                      "44"},
                     1, "Número inicial e/ou final não pode ser negativo !"},
                    // Nothing done is not done.
                    {{"boletos", "bradesco", "--nota", "123", "--primeiro", "-5"}, 1, "Informe o número do primeiro boleto."},
                    {{"codbar", "--tipo", "999", boleto}, 1, "Tipo de código de barras 999 não cadastrado."},
                    // Outputs: "-" is no file name; a folder under a file is not made.
                    {{"historico", "40", "-"}, 2, "A saída não pode ser - (a saída padrão)", {}, {dash}},
                    {{"recibo", "7001", "-"}, 2, "A saída não pode ser - (a saída padrão)", {}, {dash}},
                    {{"boleto", kFixtures + "/collection/boletos.json", "--pdf", "-"}, 2, "A saída não pode ser -", {},
                     {dash}},
                    {{"cheques", "--banco", "341", "--agencia", "0350", "--conta", "12345", "--inicial", "42", "--final",
                      "44", "--saida", blocker + "/pasta"},
                     1, "Não foi possível criar a pasta " + blocker + "/pasta."},
                    // A folder that stands but cannot take the file, or a file in a folder's place.
                    {{"boleto", kFixtures + "/collection/boletos.json", "--pdf", blocker + "/b.pdf"}, 1,
                     blocker + " não é uma pasta.", {}, {blocker + "/b.pdf"}},
                    {{"historico", "40", blocker + "/h.pdf"}, 1, blocker + " não é uma pasta."},
                    {{"cobranca", "remessa", kFixtures + "/collection/cobranca_itau.json", "/proc/COB.REM"}, 1,
                     "a pasta /proc não aceita a criação do arquivo", {}, {"/proc/COB.REM"}},
                    // The same bank names in both verbs.
                    {{"retorno", "bradesco-cnab240", itau}, 1, "é um retorno do banco \"341\""},
                    {{"retorno", "bradescocnab240", itau}, 1, "é um retorno do banco \"341\""},
                    {{"remessa", "bradescocnab240", "--pagamento", "999"}, 1, "Pagamento 999 não está entre os aprovados."},
                    // What was wrong, named.
                    {{"--empresa", "abc", "sessao"}, 2, "--empresa abc: a empresa deve ser um número."},
                    {{"remessa", "itau", "--pagamento", "abc"}, 2, "--pagamento abc: o pagamento deve ser um número."},
                    {{"remessa", "itau", "--pagamento", "1", "--lote", "2"}, 2, "Opção desconhecida: --lote\nuso: remessa"},
                    {{"titulos", "--abertos", "talvez"}, 2, "--abertos talvez: a resposta deve ser S ou N."},
                    {{"retorno", "itau", "-"}, 1, "O arquivo de retorno \"(entrada padrão)\" está vazio."},
                    {{"retorno", "itau", itau}, 1, "não traz nenhum item de pagamento"},
                    {{"pix-brcode", "-"}, 1, "Valor inválido: 1e+30", R"({"chave":"a@b.com","nome":"A","cidade":"B","valor":1e30})"},
                    {{"pix-brcode", "-"}, 1, "não é um JSON válido (objeto não terminado, na posição 9)", R"({"chave":)"},
                    {{"pix-brcode", "-"}, 1, "não é um JSON válido (está vazio)"},
                    {{"boleto", "-"}, 1, "o campo ValorDocumento não é um valor válido",
                     QByteArray(negative).replace("\"-10.00\"", "1e30")},
                },
                [&](const Case &c) { return host(c.args, c.input); });
    EXPECT_EQ(value(unprinted), chequesBefore);
    EXPECT_EQ(value(numbered), boletosBefore);
    EXPECT_FALSE(host({"retorno", "itau", "-"}).err.contains("quira_entrada"));
}

// The demo is made only where no file stands: an empty file, or one that holds no
// database, is refused in one line and left as it was.
TEST_F(VerbStatus, ADatabaseFileThatIsNoDatabaseIsLeftAsItWas)
{
    SKIP_ON_SERVER_FOR_THE_FILE();
    for (const QByteArray &content : {QByteArray(), QByteArray("uma lista de compras\n")}) {
        const QString path = file("nao_e_banco.db", content);
        const HostRun r = quira::test::runHost({"--database", path, "sessao"}, {}, m_dir.filePath("quirafin.ini"));
        EXPECT_EQ(r.status, 1) << r.err.toStdString();
        EXPECT_EQ(r.err, QStringLiteral("Erro: O arquivo %1 não é um banco de dados.\n").arg(path));
        QFile after(path);
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_EQ(after.readAll(), content);
    }
}

// A database the program cannot work on is refused by its cause, in one Portuguese line
// without a statement: another program's file naming its tables with a dot, a database a
// newer program made, one whose table the program needs another program removed, a link
// to no file. What another program made is left byte for byte as it was.
TEST_F(VerbStatus, ADatabaseTheProgramCannotUseIsRefusedByItsCause)
{
    SKIP_ON_SERVER_FOR_THE_FILE();
    {
        host::HostSession made;
        made.openDatabase(m_database);
    }
    const auto changed = [&](const QString &name, const char *sql) {
        const QString path = m_dir.filePath(name);
        if (!QFile::copy(m_database, path))
            ADD_FAILURE() << path.toStdString();
        sqlite3 *handle = nullptr;
        EXPECT_EQ(sqlite3_open(path.toUtf8().constData(), &handle), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(handle, sql, nullptr, nullptr, nullptr), SQLITE_OK) << name.toStdString();
        sqlite3_close(handle);
        return path;
    };
    const QString foreign = m_dir.filePath("vendas.db");
    {
        sqlite3 *handle = nullptr;
        ASSERT_EQ(sqlite3_open(foreign.toUtf8().constData(), &handle), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(handle, "create table \"vendas.pedidos\"(id); insert into \"vendas.pedidos\" values (1)",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(handle);
    }
    const QString newer = changed("novo.db", "pragma user_version = 999");
    const QString damaged = changed("danificado.db", "drop table \"QUIRA.QUIRA_SESSION\"");
    const QString link = m_dir.filePath("ligacao.db");
    ASSERT_TRUE(QFile::link(m_dir.filePath("sumiu/demo.db"), link));
    const struct {
        QString database;
        QString says;
        bool untouched;
    } cases[] = {
        {foreign, "O arquivo " + foreign + " não é um banco de dados do sistema.", true},
        {newer, "O banco de dados " + newer + " foi feito por uma versão mais nova do programa (versão 999 do banco de "
                    "dados; este programa conhece até a ",
         true},
        {damaged, "O banco de dados " + damaged + " não tem a tabela QUIRA.QUIRA_SESSION, que a sua versão deveria ter: "
                      "pode ter sido danificado ou alterado por outro programa.",
         false},
        {link, "O arquivo " + link + " é uma ligação para " + m_dir.filePath("sumiu/demo.db") + ", que não existe.", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.database.toStdString());
        const QByteArray before = quira::test::contentOf(c.database);
        const HostRun r = quira::test::runHost({"--database", c.database, "sessao"}, {}, m_dir.filePath("quirafin.ini"));
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.err.startsWith("Erro: " + c.says)) << r.err.toStdString();
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
        EXPECT_EQ(r.out, QString());
        if (c.untouched) {
            EXPECT_TRUE(quira::test::contentOf(c.database) == before);
        }
    }
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath("sumiu")));
}

// A database whose tables are not those of its version (a table gone, a column gone, a view
// whose table is gone) is told by the verb that meets it, whether the host's statement or
// the library's, in Portuguese: what the database lacks, that it was damaged or changed by
// another program, and what to do; neither the engine's English nor the statement.
TEST_F(VerbStatus, ADamagedSchemaIsToldInPortugueseByTheVerbThatMeetsIt)
{
    if (quira::test::testsRunOnServer())
        GTEST_SKIP() << "danifica cópias do arquivo do banco de dados, que o servidor não tem";
    {
        host::HostSession made;
        made.openDatabase(m_database);
    }
    const struct {
        const char *name;
        const char *damage;
        QStringList verb;
        QString lacks;
    } cases[] = {
        {"tabela", "drop table \"QUIRA_FIN.TITULO_RECEBER\"",
         {"boletos", "bradesco", "--nota", "123", "--primeiro", "1500", "--saida", m_dir.filePath("boletos")},
         "a tabela QUIRA_FIN.TITULO_RECEBER"},
        {"coluna", "alter table \"QUIRA_FIN.TITULO_PAGAR\" drop column NUMERO_TITULO_BANCO", {"titulos"},
         "a coluna NUMERO_TITULO_BANCO"},
        {"visão", "drop table \"QUIRA.USUARIO_EMPRESA\"", {"titulos"}, "a tabela QUIRA.USUARIO_EMPRESA"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = m_dir.filePath(QStringLiteral("%1.db").arg(QString::fromUtf8(c.name)));
        ASSERT_TRUE(QFile::copy(m_database, path));
        sqlite3 *handle = nullptr;
        ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &handle), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(handle, c.damage, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(handle);
        const HostRun r =
            quira::test::runHost(QStringList{"--database", path} + c.verb, {}, m_dir.filePath("quirafin.ini"));
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.err.contains("O banco de dados " + path + " não tem " + c.lacks
                                   + ", que a sua versão deveria ter: pode ter sido danificado ou alterado por outro "
                                     "programa. Recupere-o de uma cópia de segurança ou chame o suporte técnico."))
            << r.err.toStdString();
        EXPECT_FALSE(r.err.contains("no such")) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains("Comando SQL")) << r.err.toStdString();
    }
}

namespace {

// The first byte of the page `table`'s rows start from, in the database `path`: the page's kind.
qint64 rootPageOf(const QString &path, const char *table)
{
    sqlite3 *handle = nullptr;
    qint64 offset = -1;
    if (sqlite3_open_v2(path.toUtf8().constData(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *statement = nullptr;
        const QByteArray sql = QByteArray("select rootpage * (select page_size from pragma_page_size()) - "
                                          "(select page_size from pragma_page_size()) from sqlite_master where name = '")
                               + table + "'";
        if (sqlite3_prepare_v2(handle, sql.constData(), -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW)
            offset = sqlite3_column_int64(statement, 0);
        sqlite3_finalize(statement);
    }
    sqlite3_close(handle);
    return offset;
}

} // namespace

// A database damaged where the verb does not read (the receivables' page, for a payment
// remittance) is refused as damaged before anything writes to it: no row of the session,
// no upgrade, no journal, no file of the run; the database stays byte for byte as it was.
TEST_F(VerbStatus, ADamagedDatabaseIsRefusedBeforeAnythingWritesToIt)
{
    SKIP_ON_SERVER_FOR_THE_FILE();
    {
        host::HostSession made;
        made.openDatabase(m_database);
    }
    const qint64 page = rootPageOf(m_database, "QUIRA_FIN.TITULO_RECEBER");
    ASSERT_GT(page, 0);
    {
        QFile damaged(m_database);
        ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
        ASSERT_TRUE(damaged.seek(page));
        ASSERT_EQ(damaged.write(QByteArray(16, '\xff')), 16);
    }
    const QByteArray before = quira::test::contentOf(m_database);
    const QString folder = host::HostSession::demoRemittanceFolder(m_database);
    const QStringList folderBefore = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    for (const QStringList &verb : {QStringList{"remessa", "itau", "--pagamento", "1"}, QStringList{"sessao"}}) {
        SCOPED_TRACE(verb.join(' ').toStdString());
        const HostRun r = host(verb);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "Erro: O banco de dados " + m_database + " está danificado.\n");
        EXPECT_TRUE(quira::test::contentOf(m_database) == before);
        EXPECT_FALSE(QFileInfo::exists(m_database + "-journal"));
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), folderBefore);
    }
}

// A database that allows no writing, as a clerk meets it: its file of mode 0444, or its
// folder of mode 0555 (no journal can be made there). The verbs that only read run on it
// as on any other; those that write refuse by name before they start, leaving no file of
// theirs, and the database stays byte for byte as it was.
TEST_F(VerbStatus, AReadOnlyDatabaseTakesTheVerbsThatOnlyRead)
{
    SKIP_ON_SERVER_FOR_THE_FILE();
    const QString folder = m_dir.filePath("banco");
    const QString database = folder + "/demo.db";
    ASSERT_TRUE(QDir().mkpath(folder));
    markSent(database, 33);
    const QString cheques = m_dir.filePath("cheques"), duplicatas = m_dir.filePath("duplicatas");
    const QString refused = "Erro: O banco de dados " + database + " só permite leitura, e %1 grava nele: nada foi feito.\n";
    const struct {
        const char *what;
        QFileDevice::Permissions databaseMode, folderMode;
    } modes[] = {
        {"arquivo 0444", QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther,
         QFileInfo(folder).permissions()},
        {"pasta 0555", QFileInfo(database).permissions(),
         QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::ExeGroup
             | QFileDevice::ReadOther | QFileDevice::ExeOther},
    };
    const QByteArray before = quira::test::contentOf(database);
    for (const auto &m : modes) {
        SCOPED_TRACE(m.what);
        const QFileDevice::Permissions databaseWas = QFileInfo(database).permissions();
        const QFileDevice::Permissions folderWas = QFileInfo(folder).permissions();
        ASSERT_TRUE(QFile::setPermissions(database, m.databaseMode));
        ASSERT_TRUE(QFile::setPermissions(folder, m.folderMode));
        const struct {
            QStringList args;
            int status;
            QString says;  // the start of standard output for 0, all of standard error for 1
        } cases[] = {
            {{"sessao"}, 0, "Biblioteca: "},
            {{"titulos", "--vencidos", "S"}, 0, "SEQUENCIAL_TITULO_PAGAR;"},
            {{"retorno", "santander", kSantander}, 0, "Tipo: Confirmação de Pagamentos"},
            {{"retorno", "santander", kSantander, "--processa"}, 1, refused.arg("retorno")},
            {{"codbar", "34196166700000123451101234567880057123457000"}, 0, ""},
            {{"recibo", "7001", "7002", m_dir.filePath("recibos.pdf")}, 0, m_dir.filePath("recibos.pdf")},
            {{"boleto", kFixtures + "/collection/boletos.json"}, 0, ""},
            {{"remessa", "itau", "--pagamento", "1"}, 1, refused.arg("remessa")},
            {{"cheques", "--banco", "341", "--agencia", "0350", "--conta", "12345", "--inicial", "42", "--final", "44",
              "--saida", cheques},
             1, refused.arg("cheques")},
            {{"duplicatas", "teldravo", "--romaneio", "1", "--saida", duplicatas}, 1, refused.arg("duplicatas")},
            {{"historico", "40", m_dir.filePath("historico.pdf")}, 1, refused.arg("historico")},
        };
        const auto seen = quira::test::withoutPrivileges([&] {
            QStringList said;
            for (const auto &c : cases) {
                const HostRun r = quira::test::spawnedRun(QStringLiteral("host/quira-host"),
                                                          QStringList{"--database", database} + c.args, m_dir.path(),
                                                          m_dir.filePath("quirafin.ini"));
                said << QStringLiteral("%1|%2|%3").arg(r.status).arg(r.out, r.err);
            }
            return said.join(QChar(0));
        });
        ASSERT_TRUE(QFile::setPermissions(database, databaseWas));
        ASSERT_TRUE(QFile::setPermissions(folder, folderWas));
        if (!seen)
            GTEST_SKIP() << "este sistema não deixa um teste rodar sem privilégios";
        const QStringList runs = seen->split(QChar(0));
        ASSERT_EQ(runs.size(), int(std::size(cases))) << seen->toStdString();
        for (size_t i = 0; i < std::size(cases); ++i) {
            const auto &c = cases[i];
            SCOPED_TRACE(c.args.join(' ').toStdString());
            const QString status = runs[int(i)].section('|', 0, 0);
            const QString out = runs[int(i)].section('|', 1, 1), err = runs[int(i)].section('|', 2);
            EXPECT_EQ(status, QString::number(c.status)) << err.toStdString();
            if (c.status == 0) {
                EXPECT_TRUE(out.startsWith(c.says)) << out.toStdString();
                EXPECT_FALSE(out.isEmpty());
            } else {
                EXPECT_EQ(err, c.says);
            }
        }
        EXPECT_FALSE(QFileInfo::exists(cheques));
        EXPECT_FALSE(QFileInfo::exists(duplicatas));
        EXPECT_FALSE(QFileInfo::exists(m_dir.filePath("historico.pdf")));
        EXPECT_TRUE(quira::test::contentOf(database) == before);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"demo.db"});
    }
}

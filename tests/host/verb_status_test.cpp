// What every verb tells a script, through the program: 0 when it did its work, 1 when it
// reported an error (the message on standard error), 2 when the command line was wrong.

#include "host/host_session.h"
#include "tests/support/db_fixture.h"
#include "tests/support/host_program.h"
#include "tests/support/written_file.h"
#include "tests/support/test_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using quira::test::HostRun;

namespace {

const QString kFixtures = quira::test::fixturePath();

QString record(std::initializer_list<std::pair<int, QString>> fields)
{
    QString line(240, ' ');
    for (const auto &[from, text] : fields)
        line.replace(from - 1, text.size(), text);
    return line;
}

// A return file of `bank` with a batch and no detail: nothing to find, nothing to say.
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
    QString value(const QString &sql)
    {
        host::HostSession session;
        session.openDatabase(m_database);
        return quira::test::firstValue(session.database(), sql).toString();
    }

    QTemporaryDir m_dir;
    QString m_database = m_dir.filePath("demo.db");
};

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
    expectCases({
                    {{"retorno", "itau", itau}, 0, "Tipo: Confirmação de Agendamento"},
                    {{"retorno", "itau", "-"}, 0, "Tipo: Confirmação de Agendamento", emptyReturn("341")},
                    {{"retorno", "cnab240", brasil}, 0, "Tipo: Confirmação de Pagamentos"},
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
    const QString itau = file("itau.ret", emptyReturn("341"));
    const QStringList verbs[] = {
        {"sessao"},
        {"titulos"},
        {"retorno", "itau", itau},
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
    }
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
                     R"([{"Cedente": {"ContaBancaria": {"Banco": "999"}}}])"},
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

// The codes of the worked examples of Itaú's SISPAG manual (annexes A and B).
TEST_F(VerbStatus, TheBarCodeVerb)
{
    const QString boleto = QStringLiteral("34196166700000123451101234567880057123457000");
    const QString linha = QStringLiteral("34191101213456788005871234570001616670000012345");
    const QString conta = QStringLiteral("84610000000362700060002000102000000457986595");
    expectCases({
                    {{"codbar", boleto}, 0, "ok\nCODIGO_BANCO=341\nMOEDA=9\nDIGITO_CODIGO_BARRA=6\nFATOR_VENCIMENTO=1667\n"
                                          "VALOR_DOCUMENTO=123,45\nCARTEIRA=110\nNOSSO_NUMERO=12345678\n"
                                          "CAMPO_LIVRE=1101234567880057123457000\n"},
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
                    {{"retorno", "itau", itau}, 0, "\n0 itens\n"},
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

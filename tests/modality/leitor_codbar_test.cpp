// The bar-code reader of the modality screen, with a pseudo-terminal pair for the
// scanner and a small stand-in for the screen: the station's settings reach the port,
// the scans reach the edit of the row's bank, and a refused setting or a missing bank is
// told to the user.

#include "src/modality/leitor_codbar.h"

#include "platform/db/mem_table.h"
#include "platform/db/query.h"
#include "platform/serial/com_led.h"
#include "platform/vcl/answerer.h"
#include "tests/support/db_fixture.h"
#include "tests/support/pty_pair.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace leitor_codbar_test {

namespace {

using namespace quira::modality;
using quira::test::PtyPair;

// The settings row stores the station in capitals, while the fixture puts the same name in lower
// case into ClientName. Finding the row therefore depends on the reader ignoring the case of the
// client's name.
const QString kEstacao = QStringLiteral("ESTACAO-LEITOR");
const QString kSemBanco = QStringLiteral("Atenção!\rInforme o Banco da Modalidade para Ler o Codbar!");
const QString kErroLeitor = QStringLiteral("Problemas ao abrir conexão com o leitor de CodBar!\rVerifique as suas "
                                           "configurações no cadastro de parâmetros ou no botão \"Leitor\" desta Tela!");

// Stands in for the screen the reader asks before it delivers a scan. As built it is visible, on a
// row, paying through bank 341 with modality "31" and no layout, so a scan goes to edtCodBarItau
// without further setup. A test changes a field to steer the next scan.
struct TelaFalsa : TelaLeitorCodBar {
    bool visivel = true;
    bool registro = true;
    // A QVariant, so that a test can also hand over a null bank or one that is no number, as a
    // field of the row could.
    QVariant banco = 341;
    QString modalidade = QStringLiteral("31");
    QString leiaute;
    QList<QPair<QString, QString>> recebidos;

    bool Visivel() const override { return visivel; }
    bool TemRegistro() const override { return registro; }
    QVariant BancoModalidade() const override { return banco; }
    QString Modalidade() const override { return modalidade; }
    QString LeiautePagfor() const override { return leiaute; }
    // Records the edit's name and the code in order of arrival instead of filling an edit; the
    // size of the list is thus the number of scans delivered.
    void PoeCodigo(const QString &nomeEdit, const QString &codigo) override { recebidos.append({nomeEdit, codigo}); }
};

// The settings row of company 2 for this station, the station named as a terminal
// session names its client.
class LeitorCodBarTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the database is already there when the
    // company is set. Company 2 becomes the session's, and with the station in ClientName it
    // selects the one row the reader may use.
    LeitorCodBarTest()
    {
        qputenv("ClientName", kEstacao.toLower().toUtf8());
        db::TQuery empresa(QStringLiteral("Data_Base"));
        empresa.SQL.SetText(QStringLiteral("BEGIN QUIRA.PKG_QUIRA.SET_EMPRESA(2); END;"));
        empresa.ExecSQL();
    }
    // The variable belongs to the whole process. Removing it here also covers the tests that
    // replace the station's name in their own body, so the next test does not inherit it.
    ~LeitorCodBarTest() override { qunsetenv("ClientName"); }

    // Stores the reader's row for company 2 and this station. The settings come as QVariant so
    // that {} leaves a column null and 1.5 stop bits can be stored; the port is text because a
    // pseudo-terminal's name is known only at run time. Call it before AbreLeitorCodBar, which
    // reads the row.
    void guardaParametros(const QString &porta, const QVariant &velocidade, const QVariant &bitsDados,
                          const QVariant &bitsParada, const QVariant &paridade, const QVariant &fluxo)
    {
        db::TQuery q(QStringLiteral("Data_Base"));
        q.SQL.SetText(QStringLiteral(
            "INSERT INTO QUIRA_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA, ESTACAO, PORTA_LEITOR, BITS_SEGUNDOS_LEITOR,"
            " BITS_DADOS_LEITOR, BITS_PARADA_LEITOR, PARIDADE_LEITOR, CONTROLE_FLUXO_LEITOR)"
            " VALUES (2, :estacao, :porta, :velocidade, :bits_dados, :bits_parada, :paridade, :fluxo)"));
        q.ParamByName("estacao")->SetAsString(kEstacao);
        q.ParamByName("porta")->SetAsString(porta);
        q.ParamByName("velocidade")->SetValue(velocidade);
        q.ParamByName("bits_dados")->SetValue(bitsDados);
        q.ParamByName("bits_parada")->SetValue(bitsParada);
        q.ParamByName("paridade")->SetValue(paridade);
        q.ParamByName("fluxo")->SetValue(fluxo);
        q.ExecSQL();
    }

    // The first row matches the station but not the company, the second the company but not the
    // station, so a lookup by either half alone finds a wrong port. Neither path belongs to a
    // PtyPair, so taking one would fail the tests that expect a connection.
    quira::test::DbFixture db{QStringList{
        // Another company's row and another station's row for the same port name must
        // not be taken.
        "INSERT INTO QUIRA_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA, ESTACAO, PORTA_LEITOR, BITS_SEGUNDOS_LEITOR)"
        " VALUES (1, 'ESTACAO-LEITOR', '/dev/quira-empresa-1', 9600)",
        "INSERT INTO QUIRA_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA, ESTACAO, PORTA_LEITOR, BITS_SEGUNDOS_LEITOR)"
        " VALUES (2, 'OUTRA-ESTACAO', '/dev/quira-outra-estacao', 9600)",
    }};
    vcl::Answerer answerer;
    TelaFalsa tela;
};

TEST_F(LeitorCodBarTest, AScanInPiecesReachesTheRoutedEditOnceAndTrimmed)
{
    // The pair is declared before the reader and so destroyed after it: the port is gone before
    // its device is.
    PtyPair pty;
    guardaParametros(pty.slaveName(), 9600, 8, 1, "Nenhum", "Hardware");
    LeitorCodBar leitor(tela);
    leitor.AbreLeitorCodBar();
    ASSERT_TRUE(leitor.ComPortLeitor().Connected());
    EXPECT_EQ(answerer.count(), 0);
    // One scan in three writes of 16, 19 and 9 digits. The pauses let the event loop read each
    // piece by itself, and nothing may be delivered until CR LF ends the third. The blanks at both
    // ends of the scan must be missing from the 44 digits compared below.
    pty.send(" 3419616670000012");
    QTest::qWait(30);
    pty.send("3451101234567880057");
    QTest::qWait(30);
    pty.send("123457000 \r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tela.recebidos.isEmpty(); }, 5000));
    // The wait above ends with the first delivery; this pause gives a second, wrong delivery of
    // the same scan time to show up before the count is checked.
    QTest::qWait(30);
    ASSERT_EQ(tela.recebidos.size(), 1);
    EXPECT_EQ(tela.recebidos[0].first, "edtCodBarItau");
    EXPECT_EQ(tela.recebidos[0].second, "34196166700000123451101234567880057123457000");

    // One write holding two finished scans and the start of a third. With the scan already
    // received, 111 and 222 make three entries, while 333 stays in the packet's buffer for want of
    // its CR LF.
    pty.send("111\r\n222\r\n333");
    ASSERT_TRUE(QTest::qWaitFor([&] { return tela.recebidos.size() == 3; }, 5000));
    QTest::qWait(30);
    ASSERT_EQ(tela.recebidos.size(), 3) << "bytes without CR LF are no packet yet";
    EXPECT_EQ(tela.recebidos[1].second, "111");
    EXPECT_EQ(tela.recebidos[2].second, "222");
}

TEST_F(LeitorCodBarTest, TheDeviceGoingAwayTurnsEveryLampOff)
{
    PtyPair pty;
    guardaParametros(pty.slaveName(), 9600, 8, 1, "Nenhum", "Hardware");
    LeitorCodBar leitor(tela);
    // Declared after the reader, so the lamps are destroyed before the port they are attached to.
    std::vector<std::unique_ptr<serial::TComLed>> lampadas;
    QStringList rotulos;
    for (const LampadaLeitor &l : LampadasLeitor()) {
        auto lampada = std::make_unique<serial::TComLed>();
        lampada->setObjectName(QLatin1String(l.lampada));
        // The lambda keeps the index and not a reference to the text, because the list still grows
        // in later rounds and may move its elements.
        const int i = int(rotulos.size());
        rotulos << TextoRotuloLeitor(false);
        // Connected before the lamp gets its port, so no change of state after the attachment can
        // miss the label. The label starts with the text for a lamp that is off.
        QObject::connect(lampada.get(), &serial::TComLed::stateChanged,
                         [&rotulos, i](bool aceso) { rotulos[i] = TextoRotuloLeitor(aceso); });
        lampada->setComPort(&leitor.ComPortLeitor());
        lampadas.push_back(std::move(lampada));
    }
    ASSERT_EQ(lampadas.size(), 18u);
    leitor.AbreLeitorCodBar();
    EXPECT_EQ(rotulos, QStringList(18, "Leitor CodBar ativado"));
    // Closing the master side is how a pseudo-terminal loses its device. The port learns of it
    // through the event loop, hence the wait for Connected() to become false rather than a direct
    // check.
    pty.closeMaster();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !leitor.ComPortLeitor().Connected(); }, 5000));
    EXPECT_EQ(rotulos, QStringList(18, "Leitor CodBar desativado"));
    // The labels follow the signal alone; the lamps' own state is read as well, so that a signal
    // sent without the state changing would be noticed.
    for (const auto &l : lampadas)
        EXPECT_FALSE(l->isLit()) << l->objectName().toStdString();
}

TEST_F(LeitorCodBarTest, TheStoredSettingsReachThePort)
{
    PtyPair pty;
    // Speed and flow control differ from the 9600 and Hardware a port has when its columns are
    // empty, so a setting that is not carried over shows up here. The parity word is written
    // without its accent.
    guardaParametros(pty.slaveName(), 19200, 7, 2, "impar", "Software");
    LeitorCodBar leitor(tela);
    leitor.AbreLeitorCodBar();
    ASSERT_TRUE(leitor.ComPortLeitor().Connected()) << answerer.last().text.toStdString();
    // Read from the device and not from the port object: CSTOPB stands for two stop bits, IXON for
    // software flow control, and CRTSCTS must be clear because hardware flow control was not
    // chosen.
    const termios t = pty.settings();
    EXPECT_EQ(cfgetospeed(&t), speed_t(B19200));
    EXPECT_TRUE(t.c_cflag & CSTOPB);
    EXPECT_TRUE(t.c_iflag & IXON);
    EXPECT_FALSE(t.c_cflag & CRTSCTS);
    // A pseudo-terminal runs 8 bits without parity whatever it is given.
    EXPECT_EQ(leitor.ComPortLeitor().dataBits(), 7);
    EXPECT_EQ(leitor.ComPortLeitor().parity(), serial::Parity::Odd);
    // A packet has no opening mark and ends at CR LF, so whatever came since the last end belongs
    // to the scan, blanks included.
    EXPECT_EQ(leitor.ComDataPacketLeitor().startString(), QString());
    EXPECT_EQ(leitor.ComDataPacketLeitor().stopString(), "\r\n");
}

TEST_F(LeitorCodBarTest, EmptyColumnsKeepThePortsSettings)
{
    PtyPair pty;
    // Only the port's name is stored. A null column must neither be refused as an unlisted value
    // nor be turned into zero: the port keeps its own 9600 and hardware flow control.
    guardaParametros(pty.slaveName(), {}, {}, {}, {}, {});
    LeitorCodBar leitor(tela);
    leitor.AbreLeitorCodBar();
    ASSERT_TRUE(leitor.ComPortLeitor().Connected());
    EXPECT_EQ(leitor.ComPortLeitor().settings().baudRate, 9600);
    EXPECT_EQ(leitor.ComPortLeitor().settings().flowControl, serial::FlowControl::Hardware);
}

TEST_F(LeitorCodBarTest, ParityWordsInAnyCaseAndWithoutAccents)
{
    const struct {
        const char *palavra;
        serial::Parity paridade;
    } cases[] = {{"Ímpar", serial::Parity::Odd}, {"IMPAR", serial::Parity::Odd}, {"par", serial::Parity::Even},
                 {"Marca", serial::Parity::Mark}, {"Espaço", serial::Parity::Space}, {"espaco", serial::Parity::Space},
                 {"NENHUM", serial::Parity::None}};
    for (const auto &c : cases) {
        // A row in memory with the parity column alone is enough here, since the settings are
        // applied straight to a port that is never opened.
        db::TMemTable linha;
        linha.AddFieldDef("Paridade_leitor", db::ftString, 20);
        linha.Open();
        linha.Append();
        linha.FieldByName("Paridade_leitor")->SetAsString(QString::fromUtf8(c.palavra));
        linha.Post();
        serial::TComPort porta;
        // The port starts with a parity other than the one expected: Mark, or None when Mark
        // itself is the expected one. A word that was silently skipped would leave that start
        // value and fail.
        porta.setParity(serial::Parity::Mark == c.paridade ? serial::Parity::None : serial::Parity::Mark);
        AplicaParametrosLeitor(porta, linha);
        EXPECT_EQ(porta.parity(), c.paridade) << c.palavra;
    }
}

// The name becomes the suffix of the test's name, so googletest needs it unique and without blanks
// or punctuation. The reason may hold %1 where the port's name belongs, as that name does not
// exist yet when the cases are built.
struct RecusaCase {
    const char *name;
    QVariant velocidade, bitsDados, bitsParada, paridade, fluxo;
    QString motivo;
};

class LeitorRecusa : public LeitorCodBarTest, public ::testing::WithParamInterface<RecusaCase> {};

// A value the reader's table does not list is told with its column; the port stays
// closed rather than open with a setting nobody chose.
TEST_P(LeitorRecusa, TheOpeningErrorNamesTheColumnAndValue)
{
    PtyPair pty;
    const RecusaCase &c = GetParam();
    guardaParametros(pty.slaveName(), c.velocidade, c.bitsDados, c.bitsParada, c.paridade, c.fluxo);
    LeitorCodBar leitor(tela);
    leitor.AbreLeitorCodBar();
    EXPECT_FALSE(leitor.ComPortLeitor().Connected());
    // Exactly one box: the general text about the reader, an empty line made by the two carriage
    // returns, and the reason.
    ASSERT_EQ(answerer.count(), 1);
    EXPECT_EQ(answerer.last().type, vcl::MsgType::Error);
    // The port's name is put in only where a place for it exists, because QString::arg warns about
    // a text without a marker.
    const QString motivo = c.motivo.contains("%1") ? c.motivo.arg(pty.slaveName()) : c.motivo;
    EXPECT_EQ(answerer.last().text, kErroLeitor + "\r\r" + motivo);
}

// Each case departs from 9600, 8, 1, "Nenhum" and "Hardware" in one column, so the reason can come
// from that column alone. "Impares" is there to show that a word merely starting like a listed one
// is refused. The last value gets past the table and fails at the port, which is why its reason
// names the port and not a column.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeitorRecusa,
    ::testing::Values(
        RecusaCase{"Speed57600", 57600, 8, 1, "Nenhum", "Hardware", "Valor não previsto em bits_segundos_leitor: 57600"},
        RecusaCase{"NineDataBits", 9600, 9, 1, "Nenhum", "Hardware", "Valor não previsto em bits_dados_leitor: 9"},
        RecusaCase{"ZeroStopBits", 9600, 8, 0, "Nenhum", "Hardware", "Valor não previsto em Bits_Parada_leitor: 0"},
        RecusaCase{"UnknownParity", 9600, 8, 1, "Impares", "Hardware", "Valor não previsto em Paridade_leitor: Impares"},
        RecusaCase{"UnknownFlow", 9600, 8, 1, "Nenhum", "XonXoff", "Valor não previsto em Controle_Fluxo_leitor: XonXoff"},
        // Linux has no one and a half stop bits: the setting cannot be applied.
        RecusaCase{"OneAndAHalfStopBits", 9600, 8, 1.5, "Nenhum", "Hardware", "A porta %1 não aceita 1,5 bit de parada."}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(LeitorCodBarTest, NoRowLeavesThePortClosedWithoutAMessage)
{
    // Replaces the fixture's station after the constructor and before the opening, when the name
    // is used. A station without a row counts as one without a reader, not as an error.
    qputenv("ClientName", "ESTACAO-SEM-LEITOR");
    LeitorCodBar leitor(tela);
    leitor.AbreLeitorCodBar();
    EXPECT_FALSE(leitor.ComPortLeitor().Connected());
    EXPECT_EQ(answerer.count(), 0);
}

TEST_F(LeitorCodBarTest, ShowingAgainReopensWithTheStoredRow)
{
    PtyPair pty;
    guardaParametros(pty.slaveName(), 9600, 8, 1, "Nenhum", "Hardware");
    LeitorCodBar leitor(tela);
    // The spy is set up before the first opening so that this one counts too: opened, closed and
    // opened again make the three changes. The 2400 set in between must give way to the 9600 of
    // the row.
    QSignalSpy changes(&leitor.ComPortLeitor(), &serial::TComPort::connectionChanged);
    leitor.AbreLeitorCodBar();
    leitor.ComPortLeitor().setBaudRate(2400);
    leitor.AbreLeitorCodBar();
    EXPECT_TRUE(leitor.ComPortLeitor().Connected());
    EXPECT_EQ(leitor.ComPortLeitor().baudRate(), 9600);
    EXPECT_EQ(changes.count(), 3) << "closed and opened again";
}

TEST_F(LeitorCodBarTest, TheSettingsButtonReopensWithTheChoiceOnly)
{
    PtyPair pty;
    guardaParametros(pty.slaveName(), 9600, 8, 1, "Nenhum", "Hardware");
    LeitorCodBar leitor(tela);
    leitor.AbreLeitorCodBar();
    bool portaFechada = false;
    // The runner takes the place of the settings dialog: it edits the settings passed in, and true
    // means the user confirmed. It is static, shared by all ports, and this one refers to local
    // variables, so it has to be taken out again right after the click.
    serial::TComPort::setSetupRunner([&](serial::PortSettings &s, QWidget *) {
        portaFechada = !leitor.ComPortLeitor().Connected();
        s.baudRate = 4800;
        return true;
    });
    leitor.B_LeitorClick();
    serial::TComPort::setSetupRunner({});
    EXPECT_TRUE(portaFechada) << "the dialog changes a closed port";
    EXPECT_TRUE(leitor.ComPortLeitor().Connected());
    // The device runs at the chosen 4800 while the table still says 9600: the choice lasts until
    // the row is read again and is not stored.
    const termios t = pty.settings();
    EXPECT_EQ(cfgetospeed(&t), speed_t(B4800));
    EXPECT_EQ(db.value("SELECT BITS_SEGUNDOS_LEITOR FROM QUIRA_PCP.PARAMETRO_BALANCA WHERE CODIGO_EMPRESA = 2"
                       " AND ESTACAO = 'ESTACAO-LEITOR'")
                  .toInt(),
              9600);

    // A choice the port cannot take leaves it closed, without a message.
    serial::TComPort::setSetupRunner([](serial::PortSettings &s, QWidget *) {
        s.port = QStringLiteral("/dev/quira-nenhuma-porta");
        return true;
    });
    leitor.B_LeitorClick();
    serial::TComPort::setSetupRunner({});
    EXPECT_FALSE(leitor.ComPortLeitor().Connected());
    EXPECT_EQ(answerer.count(), 0);
}

TEST_F(LeitorCodBarTest, APortTheSettingsButtonOpensWithoutAStoredRowFramesTheScansAsWell)
{
    // With no row for the station no stored setting is applied, so the CR LF framing must not
    // depend on one having been read. Without it, each piece read would be taken for a code.
    qputenv("ClientName", "ESTACAO-SEM-LEITOR");
    PtyPair pty;
    LeitorCodBar leitor(tela);
    leitor.AbreLeitorCodBar();
    ASSERT_FALSE(leitor.ComPortLeitor().Connected());
    serial::TComPort::setSetupRunner([&](serial::PortSettings &s, QWidget *) {
        s.port = pty.slaveName();
        return true;
    });
    leitor.B_LeitorClick();
    serial::TComPort::setSetupRunner({});
    ASSERT_TRUE(leitor.ComPortLeitor().Connected());
    // Two codes of 44 digits in three writes that do not match their limits: the second write
    // holds the last 19 digits of the first code, its end, and the first 22 digits of the second
    // code.
    pty.send(" 3419616670000012345110123");
    QTest::qWait(30);
    pty.send("4567880057123457000 \r\n8461000000036270006000");
    QTest::qWait(30);
    pty.send("2000102000000457986595\r\n");
    // Waiting for at least two lets a surplus of pieces end the wait at once; the exact count is
    // then checked after a pause for late arrivals.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tela.recebidos.size() >= 2; }, 5000));
    QTest::qWait(30);
    ASSERT_EQ(tela.recebidos.size(), 2) << "one code a scan, never a piece of one";
    EXPECT_EQ(tela.recebidos[0].second, "34196166700000123451101234567880057123457000");
    EXPECT_EQ(tela.recebidos[1].second, "84610000000362700060002000102000000457986595");
}

struct RotaCase {
    int banco;
    const char *leiaute;
    const char *contasTributos;  // modality "11"
    const char *boleto;          // modality "31"
};

TEST(LeitorCodBarRotas, EveryPayingBankWithAPage)
{
    // Bank 237 is the one listed with several layouts: "CNAB 240" parts the two modalities into
    // two edits, while "PAGFOR" and an empty layout lead both to the same one. Where a bank has
    // one page for both modalities, the two names are equal.
    const RotaCase rotas[] = {
        {1, "", "edtCodBarBB", "edtCodBarBB"},
        {33, "", "edtCodBarraSantanderCtaTriComCodigoBarra", "edtCodBarSantander"},
        {41, "", "EdtCodBarraBanrisulCtaTriComCodigoBarra", "edtBanrisulCodBarraTT"},
        {237, "CNAB 240", "edtCodBarraBradescoCtaTriComCodigoBarra", "edtCodBarBradesco"},
        {237, "PAGFOR", "ed_Codigo_Barra", "ed_Codigo_Barra"},
        {237, "", "ed_Codigo_Barra", "ed_Codigo_Barra"},
        {341, "", "edtCodBarItau", "edtCodBarItau"},
        {356, "", "edtCodBarReal", "edtCodBarReal"},
        {399, "", "edtCodBarHSBC", "edtCodBarHSBC"},
        {409, "", "edtCodBarUnb", "edtCodBarUnb"},
        {422, "", "edtSafraCodBarraTT", "edtSafraCodBarraTT"},
        {637, "", "EdtCodBarraSofisaCtaTriComCodigoBarra", "edtSofisaCodBarraTT"},
        {745, "", "edtCodBarCtb", "edtCodBarCtb"},
        {748, "", "EdtCodBarraSicrediCtaTriComCodigoBarra", "Edt_CodBarraSicredi"},
        {756, "", "EdtCodBarraSicoobCtaTriComCodigoBarra", "EdtCodBarraSicoob"},
    };
    for (const RotaCase &r : rotas) {
        EXPECT_EQ(EditDoLeitor(r.banco, "11", r.leiaute), r.contasTributos) << r.banco << " " << r.leiaute;
        EXPECT_EQ(EditDoLeitor(r.banco, "31", r.leiaute), r.boleto) << r.banco << " " << r.leiaute;
    }
    // A bank without a page gives an empty name, not some default edit.
    EXPECT_EQ(EditDoLeitor(104, "31", ""), QString());
}

TEST_F(LeitorCodBarTest, ABankWithoutABarCodePageOrNoneIsTold)
{
    // A bank with no page, a null one and a text that is no number must all end in the same
    // message. The packet handler is called directly, so no port is needed.
    for (const QVariant &banco : {QVariant(104), QVariant(), QVariant(QStringLiteral("x"))}) {
        tela.banco = banco;
        ComDataPacketLeitorPacket(tela, QStringLiteral("123"));
    }
    EXPECT_TRUE(tela.recebidos.isEmpty());
    ASSERT_EQ(answerer.count(), 3);
    for (const vcl::RecordedBox &box : answerer.boxes()) {
        EXPECT_EQ(box.text, kSemBanco);
        EXPECT_EQ(box.type, vcl::MsgType::Error);
    }
}

TEST_F(LeitorCodBarTest, AHiddenScreenOrNoRowDropsTheScan)
{
    // The two conditions are switched off one at a time, so each has to stop the scan by itself,
    // and without a message.
    tela.visivel = false;
    ComDataPacketLeitorPacket(tela, QStringLiteral("123"));
    tela.visivel = true;
    tela.registro = false;
    ComDataPacketLeitorPacket(tela, QStringLiteral("123"));
    EXPECT_TRUE(tela.recebidos.isEmpty());
    EXPECT_EQ(answerer.count(), 0);
    // With both conditions met again the same call delivers, which shows that the silence above
    // came from them. Bank 33 with modality "11" also shows that the modality takes part in the
    // routing, and " 123 " that the handler does the trimming.
    tela.registro = true;
    tela.banco = 33;
    tela.modalidade = QStringLiteral("11");
    ComDataPacketLeitorPacket(tela, QStringLiteral(" 123 "));
    ASSERT_EQ(tela.recebidos.size(), 1);
    EXPECT_EQ(tela.recebidos[0], qMakePair(QStringLiteral("edtCodBarraSantanderCtaTriComCodigoBarra"), QStringLiteral("123")));
}

} // namespace

} // namespace leitor_codbar_test

// A receivable's Pix charge as the clerk makes it: from the Cobrança menu's list, the
// title under the cursor, "Pix...", at the provider the installation's INI file names,
// here a stand-in on loopback that speaks the Pix API over TLS.

#include "tests/host/cobranca_screens.h"
#include "tests/host/psp_stand_in.h"
#include "tests/support/file_dialog_answer.h"
#include "tests/support/test_paths.h"

#include "platform/vcl/answerer.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimeZone>

namespace {

using quira::test::CobrancaTest;
using quira::test::PspStandIn;

// The receivable 140-2 (key 12), of the Itaú account, which has no charge yet.
const qint64 kTitle = 12;
const QString kNumber = QStringLiteral("140-2");

class PixScreenTest : public CobrancaTest {
protected:
    static void SetUpTestSuite() { pki = new teststub::TestPki; }
    static void TearDownTestSuite()
    {
        delete pki;
        pki = nullptr;
    }
    void SetUp() override
    {
        CobrancaTest::SetUp();
        psp = std::make_unique<PspStandIn>(*pki);
    }
    void TearDown() override
    {
        EXPECT_EQ(psp->violations(), QStringList());
        psp.reset();
        CobrancaTest::TearDown();
    }

    // Opens the Pix screen of title `number` from the list and runs `drive` on it.
    bool onPixScreen(const QString &number, const std::function<void(QWidget *)> &drive)
    {
        bool shown = false;
        const bool listed = fromMenu("F_Cobranca", "F_Cobranca", [&](QDialog *list) {
            auto *titles = quira::test::filho<QTableWidget>(list, "G_Titulos");
            quira::test::goTo(titles, number);
            quira::test::quandoAparecer("F_Cobranca_Pix", [&](QWidget *pix) {
                shown = true;
                drive(pix);
                quira::test::click(pix, "B_Sair");
            });
            quira::test::click(list, "B_Pix");
        });
        return listed && shown;
    }

    static QString text(QWidget *screen, const char *label)
    {
        return quira::test::filho<QLabel>(screen, label)->text();
    }

    // The requests made, as "PUT /pix/pix_recebimentos/v2/cob/{txid}", with a client
    // certificate marked "+cert".
    QStringList requests() const
    {
        QStringList out;
        for (const PspStandIn::Exchange &e : psp->exchanges())
            out << e.request.method + u' ' + e.request.path() + (e.request.clientCertificate ? " +cert" : "");
        return out;
    }

    QString pathTxid() const
    {
        for (const PspStandIn::Exchange &e : psp->exchanges())
            if (e.request.method == u"PUT")
                return e.request.path().section(u'/', -1);
        return {};
    }

    static inline teststub::TestPki *pki = nullptr;
    std::unique_ptr<PspStandIn> psp;
    vcl::Answerer answerer;
};

TEST_F(PixScreenTest, WithoutAProviderTheClerkIsToldWhatToSetAndWhere)
{
    struct Case {
        const char *name;
        std::function<void()> settings;
        QString missing;
        QString inClear = {};  // addresses given in plain http
    };
    const auto plain = [this](std::initializer_list<const char *> names) {
        QSettings s(settingsFile(), QSettings::IniFormat);
        for (const char *name : names)
            s.setValue(QStringLiteral("PixItau/") + name,
                       s.value(QStringLiteral("PixItau/") + name).toString().replace("https://", "http://"));
    };
    const Case cases[] = {
        {"nenhuma configuração", [] {}, "URLSandbox, ClientID, ClientSecret, ChavePIX"},
        {"produção sem certificado",
         [this] {
             psp->writeSettings(settingsFile(), true);
             QSettings s(settingsFile(), QSettings::IniFormat);
             s.remove(QStringLiteral("PixItau/ArquivoCertificado"));
             s.remove(QStringLiteral("PixItau/ArquivoChavePrivada"));
         },
         "ArquivoCertificado, ArquivoChavePrivada"},
        {"produção por http",
         [&] {
             psp->writeSettings(settingsFile(), true);
             plain({"URLAutenticacao", "URLPix", "URLSandbox"});
         },
         {}, "URLAutenticacao, URLPix"},
        {"testes por http",
         [&] {
             psp->writeSettings(settingsFile(), false);
             plain({"URLSandbox"});
         },
         {}, "URLSandbox"},
    };
    for (const Case &c : cases) {
        QSettings(settingsFile(), QSettings::IniFormat).remove(QStringLiteral("PixItau"));
        c.settings();
        const QString message =
            c.inClear.isEmpty()
                ? QStringLiteral("Nenhum provedor Pix configurado nesta estação: informe %1 na seção [PixItau] do "
                                 "arquivo %2.")
                      .arg(c.missing, settingsFile())
                : QStringLiteral("O provedor Pix desta estação não pode ser usado: informe %1 em https:// na seção "
                                 "[PixItau] do arquivo %2, pois o segredo do cliente e os dados do pagador só trafegam "
                                 "por conexão segura.")
                      .arg(c.inClear, settingsFile());
        answerer.clear();
        ASSERT_TRUE(onPixScreen(kNumber, [&](QWidget *pix) {
            EXPECT_EQ(text(pix, "L_Provedor"), message) << c.name;
            quira::test::click(pix, "B_GerarPix");
            quira::test::click(pix, "B_ConsultarPix");
            EXPECT_EQ(text(pix, "L_Situacao"), "sem cobrança Pix") << c.name;
        }));
        ASSERT_EQ(answerer.count(), 2) << c.name;
        for (const vcl::RecordedBox &box : answerer.boxes()) {
            EXPECT_EQ(box.text, message) << c.name;
            EXPECT_EQ(box.type, vcl::MsgType::Error) << c.name;
        }
        EXPECT_TRUE(psp->exchanges().isEmpty()) << c.name;
        EXPECT_EQ(stored(kTitle, "PIX_TXID"), QString()) << c.name;
    }
}

// Production is reached with the client's certificate, on the token and on the charge;
// the sandbox without. What the provider gave is kept with the title and shown.
TEST_F(PixScreenTest, AChargeIsCreatedAtTheProviderAndWhatItGaveIsKept)
{
    struct Case {
        bool production;
        QStringList requests;
    };
    const Case cases[] = {
        {true, {"POST /auth/as/token.oauth2 +cert", "PUT /pix/pix_recebimentos/v2/cob/{txid} +cert"}},
        {false, {"POST /sb/api/jwt", "PUT /sb/sandboxapi/pix_recebimentos_ext_v2/v2/cob/{txid}"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.production ? "produção" : "sandbox");
        psp = std::make_unique<PspStandIn>(*pki);
        psp->writeSettings(settingsFile(), c.production);
        ASSERT_TRUE(onPixScreen(kNumber, [&](QWidget *pix) {
            EXPECT_EQ(text(pix, "L_Provedor"), c.production ? "Provedor Pix: Itaú, ambiente de produção."
                                                            : "Provedor Pix: Itaú, ambiente de testes.");
            quira::test::click(pix, "B_GerarPix");
            EXPECT_EQ(text(pix, "L_Txid"), stored(kTitle, "PIX_TXID"));
            EXPECT_EQ(text(pix, "L_Location"), stored(kTitle, "PIX_LOCATION"));
            EXPECT_EQ(text(pix, "L_Situacao"), "ATIVA");
            EXPECT_FALSE(quira::test::filho<QLabel>(pix, "I_QrCode")->pixmap().isNull());
        }));
        EXPECT_EQ(answerer.count(), 0) << (answerer.count() ? answerer.last().text.toStdString() : "");
        const QString txid = pathTxid();
        QStringList expected = c.requests;
        expected.replaceInStrings("{txid}", txid);
        EXPECT_EQ(requests(), expected);

        // What the title keeps is what the provider answered.
        const QJsonObject cob = QJsonDocument::fromJson(psp->exchanges().last().answer).object();
        EXPECT_EQ(stored(kTitle, "PIX_TXID"), txid);
        EXPECT_EQ(stored(kTitle, "PIX_ID_LOCATION"), QString::number(cob["loc"].toObject()["id"].toInteger()));
        EXPECT_EQ(stored(kTitle, "PIX_LOCATION"), cob["location"].toString());
        EXPECT_EQ(stored(kTitle, "PIX_QRCODE"), cob["pixCopiaECola"].toString());
        EXPECT_EQ(stored(kTitle, "PIX_SITUACAO"), "ATIVA");

        // The charge asks the title's amount of its payer, payable to the end of its due date.
        const QJsonObject asked = QJsonDocument::fromJson(psp->exchanges().last().request.body).object();
        EXPECT_EQ(asked["valor"].toObject()["original"].toString(), "925.40");
        EXPECT_EQ(asked["devedor"].toObject()["cpf"].toString(), "38610422747");
        EXPECT_EQ(asked["chave"].toString(), PspStandIn::kPixKey);
        EXPECT_EQ(asked["calendario"].toObject()["expiracao"].toInteger(),
                  quira::test::demoMoment().secsTo(QDateTime(QDate(2027, 2, 12), QTime(0, 0))));

        // A second time the charge is still active: kept, not made again, with the code
        // the boletos printed already carry.
        ASSERT_TRUE(onPixScreen(kNumber, [&](QWidget *pix) { quira::test::click(pix, "B_GerarPix"); }));
        EXPECT_EQ(answerer.count(), 0);
        EXPECT_EQ(stored(kTitle, "PIX_TXID"), txid);
        EXPECT_EQ(stored(kTitle, "PIX_QRCODE"), cob["pixCopiaECola"].toString());
        EXPECT_EQ(requests().filter("PUT ").size(), 1);
        EXPECT_EQ(requests().last(), expected.last().replace("PUT", "GET"));
        db::TQuery reset;
        reset.SetDatabase(&session.database());
        reset.SQL.SetText("update QUIRA_FIN.TITULO_RECEBER set PIX_TXID = null, PIX_ID_LOCATION = null,"
                          " PIX_LOCATION = null, PIX_QRCODE = null, PIX_SITUACAO = null"
                          " where SEQUENCIAL_TITULO_RECEBER = 12");
        reset.ExecSQL();
    }
}

// The exchange of a charge made in production, recorded: what the host asked and what
// the provider answered, with the secret, the token and the TXID masked.
TEST_F(PixScreenTest, TheChargesRequestAndAnswerAreRecorded)
{
    psp->writeSettings(settingsFile(), true);
    ASSERT_TRUE(onPixScreen(kNumber, [&](QWidget *pix) { quira::test::click(pix, "B_GerarPix"); }));
    ASSERT_EQ(answerer.count(), 0) << answerer.last().text.toStdString();
    const QString transcript = psp->transcript();
    const QString golden = quira::test::fixturePath(u"pix/cobranca_pix_producao.txt");
    if (qEnvironmentVariableIsSet("QUIRA_UPDATE_GOLDEN")) {
        QFile out(golden);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(transcript.toUtf8());
    }
    EXPECT_EQ(transcript, QString::fromUtf8(quira::test::bytesOf(golden)));
    // The secret travels once, in the token's form, to the provider alone.
    int sent = 0;
    for (const PspStandIn::Exchange &e : psp->exchanges())
        sent += e.request.body.contains(QUrl::toPercentEncoding(PspStandIn::kClientSecret)) ? 1 : 0;
    EXPECT_EQ(sent, 1);
}

TEST_F(PixScreenTest, AConsultationLearnsThePaymentAndAPaidChargeIsNotMadeAgain)
{
    psp->writeSettings(settingsFile(), true);
    ASSERT_TRUE(onPixScreen(kNumber, [&](QWidget *pix) {
        quira::test::click(pix, "B_ConsultarPix");
        ASSERT_EQ(answerer.count(), 1);
        EXPECT_EQ(answerer.last().text, "O título 140-2 ainda não tem cobrança Pix: gere-a antes de consultá-la.");
        quira::test::click(pix, "B_GerarPix");
        quira::test::click(pix, "B_ConsultarPix");
        EXPECT_EQ(text(pix, "L_Pagamento"), "Ainda não paga.");
        EXPECT_EQ(text(pix, "L_Situacao"), "ATIVA");
    }));
    const QString txid = stored(kTitle, "PIX_TXID");
    const QString id = stored(kTitle, "PIX_ID_LOCATION");
    const QDateTime paidAt(QDate(2026, 12, 16), QTime(14, 30, 5), QTimeZone::utc());
    psp->pay(txid, "E11222333202612161430QUIRA000001", paidAt);

    answerer.clear();
    const int before = int(psp->exchanges().size());
    ASSERT_TRUE(onPixScreen(kNumber, [&](QWidget *pix) {
        quira::test::click(pix, "B_ConsultarPix");
        EXPECT_EQ(text(pix, "L_Situacao"), "CONCLUIDA");
        EXPECT_EQ(text(pix, "L_Pagamento"), QStringLiteral("Paga em %1: R$ 925,40 (E11222333202612161430QUIRA000001)")
                                                .arg(paidAt.toLocalTime().toString("dd/MM/yyyy hh:mm:ss")));
        // The payer must not be offered a second charge for the same title.
        quira::test::click(pix, "B_GerarPix");
    }));
    ASSERT_EQ(answerer.count(), 1);
    EXPECT_TRUE(answerer.last().text.contains("já foi paga")) << answerer.last().text.toStdString();
    const QStringList consulted = requests().mid(before);
    EXPECT_EQ(consulted.filter("GET /pix/pix_recebimentos/v2/loc/" + id).size(), 1) << consulted.join(", ").toStdString();
    EXPECT_EQ(consulted.filter("PUT ").size(), 0);
    EXPECT_EQ(stored(kTitle, "PIX_SITUACAO"), "CONCLUIDA");
    EXPECT_EQ(stored(kTitle, "PIX_TXID"), txid);

    // The list shows what the provider last said of it.
    ASSERT_TRUE(fromMenu("F_Cobranca", "F_Cobranca", [&](QDialog *list) {
        auto *titles = quira::test::filho<QTableWidget>(list, "G_Titulos");
        EXPECT_EQ(titles->item(quira::test::rowOf(titles, kNumber), 7)->text(), "CONCLUIDA");
    }));
}

// A provider that refuses the client, and a title no Itaú boleto carries, leave the
// title as it was, the clerk told why and the secret nowhere in what is shown or kept.
TEST_F(PixScreenTest, ARefusalIsToldAndNothingIsKept)
{
    struct Case {
        const char *name;
        QString number;
        qint64 key;
        bool wrongSecret;
        QString message;
    };
    const Case cases[] = {
        {"segredo errado", kNumber, kTitle, true, "Erro HTTP: 401"},
    };
    for (const Case &c : cases) {
        psp->writeSettings(settingsFile(), true);
        if (c.wrongSecret)
            QSettings(settingsFile(), QSettings::IniFormat).setValue("PixItau/ClientSecret", "outro-segredo");
        answerer.clear();
        QStringList shown;
        ASSERT_TRUE(onPixScreen(c.number, [&](QWidget *pix) {
            quira::test::click(pix, "B_GerarPix");
            for (QLabel *label : pix->findChildren<QLabel *>())
                shown << label->text();
        })) << c.name;
        ASSERT_EQ(answerer.count(), 1) << c.name;
        EXPECT_TRUE(answerer.last().text.contains(c.message)) << c.name << ": " << answerer.last().text.toStdString();
        for (const char *column : {"PIX_TXID", "PIX_ID_LOCATION", "PIX_LOCATION", "PIX_QRCODE", "PIX_SITUACAO"})
            EXPECT_EQ(stored(c.key, column), QString()) << c.name << " " << column;
        for (const QString &secret : {QStringLiteral("outro-segredo"), QString::fromLatin1(PspStandIn::kClientSecret)}) {
            EXPECT_FALSE(answerer.last().text.contains(secret)) << c.name;
            EXPECT_FALSE(shown.join(u'\n').contains(secret)) << c.name;
        }
    }
}

// A title another bank collects shows why it has no charge as soon as its screen opens,
// with "Gerar cobrança" and "Consultar" off, and nothing reaches the provider.
TEST_F(PixScreenTest, ATitleAnotherBankCollectsSaysSoAtOnceWithNothingToClick)
{
    psp->writeSettings(settingsFile(), true);
    const struct {
        QString number;
        qint64 key;
        QString bank;
    } cases[] = {{"142-1", 15, "104"}, {"141-2", 14, "653"}};
    for (const auto &c : cases) {
        ASSERT_TRUE(onPixScreen(c.number, [&](QWidget *pix) {
            EXPECT_EQ(text(pix, "L_Provedor"), QStringLiteral("O título %1 é cobrado pelo banco %2: só os títulos "
                                                              "cobrados pelo Itaú (341) têm cobrança Pix.")
                                                   .arg(c.number, c.bank));
            EXPECT_FALSE(quira::test::filho<QPushButton>(pix, "B_GerarPix")->isEnabled());
            EXPECT_FALSE(quira::test::filho<QPushButton>(pix, "B_ConsultarPix")->isEnabled());
        })) << c.number.toStdString();
        EXPECT_EQ(stored(c.key, "PIX_TXID"), QString());
    }
    EXPECT_EQ(answerer.count(), 0);
    EXPECT_TRUE(psp->exchanges().isEmpty());
}

// The boleto of a title with a charge prints its QR code: read off the PDF's page by a
// scanner's decoder, it is the provider's text.
TEST_F(PixScreenTest, TheBoletoPrintsTheChargesQrCode)
{
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    const QString zbarimg = QStandardPaths::findExecutable("zbarimg");
    if (pdftoppm.isEmpty() || zbarimg.isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) or zbarimg (zbar-tools) missing: scripts/install-deps";
    psp->writeSettings(settingsFile(), true);
    ASSERT_TRUE(onPixScreen(kNumber, [&](QWidget *pix) { quira::test::click(pix, "B_GerarPix"); }));
    ASSERT_EQ(answerer.count(), 0) << answerer.last().text.toStdString();
    QTemporaryDir dir;
    const QString pdf = dir.filePath("boleto.pdf");
    QString title;
    ASSERT_TRUE(fromMenu("F_Cobranca", "F_Cobranca", [&](QDialog *list) {
        quira::test::mark(quira::test::filho<QTableWidget>(list, "G_Titulos"), {kNumber});
        quira::test::answerFileDialog(pdf, title);
        quira::test::click(list, "B_GerarPDF");
    }));
    ASSERT_EQ(QProcess::execute(pdftoppm, {"-r", "300", "-gray", "-singlefile", pdf, dir.filePath("p")}), 0);
    QProcess zbar;
    zbar.start(zbarimg, {"--quiet", "--raw", "-Sdisable", "-Sqrcode.enable", dir.filePath("p.pgm")});
    ASSERT_TRUE(zbar.waitForFinished(60000));
    // The boleto's two parts each carry the code.
    const QStringList read = QString::fromUtf8(zbar.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(read.isEmpty());
    for (const QString &symbol : read)
        EXPECT_EQ(symbol, stored(kTitle, "PIX_QRCODE"));
}

} // namespace

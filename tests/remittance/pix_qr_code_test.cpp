// A Pix QR code's "copia e cola" text, as a clerk pastes it from the supplier's invoice,
// written by the Itaú (manual 086: J, J-52, J-52 PIX) and Bradesco (Multipag with Pix: J,
// J-52 for Pix) files where each bank reads it: the key of a static code or the location
// of a dynamic one, its TXID, and the amount the J pays; each file held to the field
// checker. A text the bank could not pay is refused by name, and no file is written.
// Each code below was built by hand from the Central Bank's BR Code rules, its CRC16
// worked out apart from the Pix kit.

#include "src/remittance/cnab240/bradesco_writer.h"
#include "src/remittance/cnab240/itau_writer.h"
#include "src/remittance/pix_payment.h"
#include "tests/remittance/bank_batch.h"
#include "tests/remittance/cnab240_field_check.h"
#include "tests/remittance/demo_batch.h"

#include "platform/rtl/clock.h"

#include <gtest/gtest.h>

namespace pix_qr_code_test {

using namespace quira::remittance;
using namespace quira::remittance::testing;

namespace {

const QDateTime kNow(QDate(2026, 12, 14), QTime(10, 30, 45));

QString span(const QString &line, int from, int to) { return line.mid(from - 1, to - from + 1); }
QString cents(const char *amount, int width) { return QString::fromLatin1(amount).remove(u'.').rightJustified(width, u'0'); }

// Static codes of a key of each kind, and dynamic codes of a location.
const char *const kCpf = "00020126330014br.gov.bcb.pix0111529982247255204000053039865802BR5921FORNECEDORA ACAO LTDA6014"
                         "RIBEIRAO PRETO62070503***63048358";
const char *const kCnpjAmountTxid = "00020126360014br.gov.bcb.pix0114114447770001615204000053039865406150.005802BR5921"
                                    "FORNECEDORA ACAO LTDA6014RIBEIRAO PRETO62190515NF1234PARCELA0163041A19";
const char *const kPhoneAmount = "00020126360014br.gov.bcb.pix0114+5511987654321520400005303986540542.005802BR5921"
                                 "FORNECEDORA ACAO LTDA6014RIBEIRAO PRETO62070503***630425BD";
const char *const kEmailTxid = "00020126440014br.gov.bcb.pix0122financeiro@acao.com.br5204000053039865802BR5921"
                               "FORNECEDORA ACAO LTDA6014RIBEIRAO PRETO62130509PEDIDO7896304E369";
const char *const kDynamic = "00020101021226760014br.gov.bcb.pix2554pix.example.com/qr/v2/9d36b84fc70b478fb95c12729b90"
                             "ca255204000053039865406123.455802BR5921FORNECEDORA ACAO LTDA6014RIBEIRAO PRETO62070503***"
                             "630474CA";
// A location of 77 characters, the most the code's account field holds beside its GUI:
// no sound code carries a longer one.
const char *const kDynamic77 = "00020101021226990014br.gov.bcb.pix2577qrcodes-pix.bancoexemplo.com.br/pix/v2/cobv/aaaa"
                               "aaaaaaaaaaaaaaaaaaaaaaaaaaaaa5204000053039865802BR5921FORNECEDORA ACAO LTDA6014"
                               "RIBEIRAO PRETO62070503***6304299C";
const char *const kDynamicHttps = "00020101021226640014br.gov.bcb.pix2542https://pix.example.com/qr/v2/cob/7c3f1e2d52040"
                                  "00053039865802BR5921FORNECEDORA ACAO LTDA6014RIBEIRAO PRETO62070503***6304C368";

struct QrWriter {
    const char *name;
    int bank;
    RunResult (*run)(RunEnvironment &);
    int keyTo;  // the location or key from 132 to here, the TXID after it to 240
    int recordsPerItem;
};
const QrWriter kWriters[] = {
    {"Itaú", 341, cnab240::GeraPagamentoEletronicoItau, 208, 3},
    {"Bradesco", 237, cnab240::GeraPagamentoEletronicoBradescoCNAB240, 210, 2},
};

bool isJ52(const QString &line) { return line.at(13) == u'J' && span(line, 18, 19) == QLatin1String("52"); }

MapRow &qrItem(FakeBatch &b, const QString &code, const char *amount, qint64 key)
{
    MapRow &row = b.title("47", QString::fromLatin1(amount), key);
    row.values().insert({{"PIX_QRCODE", code}, {"TIPO_CONTA", "01"}});
    return row;
}

PixRun runPix(const QrWriter &w, const std::function<void(FakeBatch &)> &fill)
{
    return runPixBatch({w.name, w.bank, w.run}, fill);
}

} // namespace

// Every kind of code in one lot: each item's J pays the row's amount with no bar code,
// and its J-52 for Pix states what the bank reads of the code. A TXID of "***" is none;
// a dynamic code's own amount is the one its location answers, so the row's is paid.
TEST(PixQrCode, EachTextIsWrittenAsTheBankReadsItsParts)
{
    struct Case {
        const char *name;
        QString code;
        const char *amount;
        const char *locationOrKey;
        const char *txid;
    };
    const Case cases[] = {
        {"a CPF key, no TXID nor amount", kCpf, "80.00", "52998224725", ""},
        {"a CNPJ key, its amount and TXID", kCnpjAmountTxid, "150.00", "11444777000161", "NF1234PARCELA01"},
        {"a phone key and its amount", kPhoneAmount, "42.00", "+5511987654321", ""},
        {"an e-mail key and a TXID", kEmailTxid, "99.90", "financeiro@acao.com.br", "PEDIDO789"},
        {"the Central Bank's random key", kStaticPixQrCode, "10.00", "123e4567-e12b-12d1-a456-426655440000", ""},
        {"a dynamic code of 123.45 paid at the row's", kDynamic, "130.00",
         "pix.example.com/qr/v2/9d36b84fc70b478fb95c12729b90ca25", ""},
        {"a location of 77", kDynamic77, "20.00",
         "qrcodes-pix.bancoexemplo.com.br/pix/v2/cobv/aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", ""},
        {"a location given with its scheme", kDynamicHttps, "30.00", "pix.example.com/qr/v2/cob/7c3f1e2d", ""},
        {"a text pasted with its line break", QString::fromLatin1(kCpf) + QStringLiteral("\r\n"), "80.00",
         "52998224725", ""},
    };
    rtl::FixedClock clock(kNow);
    for (const QrWriter &w : kWriters) {
        SCOPED_TRACE(w.name);
        const PixRun run = runPix(w, [&cases](FakeBatch &b) {
            qint64 key = 1;
            for (const Case &c : cases)
                qrItem(b, c.code, c.amount, key++);
        });
        ASSERT_FALSE(run.records.isEmpty()) << run.log.join('\n').toStdString();
        EXPECT_TRUE(run.faults.isEmpty()) << run.faults.join('\n').toStdString();
        const QStringList details = run.records.mid(2, run.records.size() - 4);
        ASSERT_EQ(details.size(), int(std::size(cases)) * w.recordsPerItem);
        for (size_t i = 0; i < std::size(cases); ++i) {
            const Case &c = cases[i];
            SCOPED_TRACE(c.name);
            const QString j = details.at(int(i) * w.recordsPerItem);
            const QString pix = details.at(int(i + 1) * w.recordsPerItem - 1);
            ASSERT_TRUE(j.at(13) == u'J' && isJ52(pix));
            EXPECT_EQ(span(j, 18, 61), QString(44, u'0'));
            EXPECT_EQ(span(j, 100, 114), cents(c.amount, 15));
            EXPECT_EQ(span(j, 153, 167), cents(c.amount, 15));
            EXPECT_EQ(span(pix, 132, w.keyTo), QString::fromLatin1(c.locationOrKey).leftJustified(w.keyTo - 131));
            EXPECT_EQ(span(pix, w.keyTo + 1, 240), QString::fromLatin1(c.txid).leftJustified(240 - w.keyTo));
        }
    }
}

// The parties of a QR code's J-52 when the row names no payer: Bradesco's kind "0" with
// zeros (G005, G006), not the CNPJ kind of a number that is no one's; Itaú, whose kinds
// are 1 and 2, takes the lot header's company for a payer of zeros. A payer the row names
// is stated by both.
TEST(PixQrCode, APayerTheRowDoesNotNameIsStatedAsNoneWhereTheBankSaysSo)
{
    struct Case {
        const char *writer;
        bool payer;
        const char *j52at20to35;
    };
    const Case cases[] = {
        {"Itaú", false, "2000000000000000"},
        {"Bradesco", false, "0000000000000000"},
        {"Itaú", true, "2011222333000181"},
        {"Bradesco", true, "2011222333000181"},
    };
    rtl::FixedClock clock(kNow);
    for (const Case &c : cases) {
        const QrWriter &w = kWriters[QLatin1String(c.writer) == QLatin1String("Itaú") ? 0 : 1];
        SCOPED_TRACE(std::string(c.writer) + (c.payer ? " with a payer" : " without a payer"));
        const PixRun run = runPix(w, [&c](FakeBatch &b) {
            MapRow &row = qrItem(b, kCpf, "80.00", 1);
            if (c.payer)
                row.values().insert({{"TIPO_PESSOA_PAGADOR", "J"}, {"CNPJ_CPF_PAGADOR", "11.222.333/0001-81"},
                                     {"RAZAO_SOCIAL_PAGADOR", "Quira Indústria Ltda"}});
        });
        ASSERT_FALSE(run.records.isEmpty()) << run.log.join('\n').toStdString();
        EXPECT_TRUE(run.faults.isEmpty()) << run.faults.join('\n').toStdString();
        const QString pix = run.records.at(1 + w.recordsPerItem);
        EXPECT_EQ(span(pix, 20, 35), QLatin1String(c.j52at20to35));
        EXPECT_EQ(span(pix, 76, 91), QLatin1String("2011444777000161"));
    }
}

// What the bank could not pay: a text that is no BR Code or whose CRC fails (copied
// wrong), a sound code that states what the Pix system does not carry (a key of no
// kind, a TXID of other characters, an amount that is no amount, a location with a
// blank), or a static code whose fixed amount is not the row's. Each is named in the log.
TEST(PixQrCode, ATextTheBankCouldNotPayIsRefusedByNameAndNothingIsWritten)
{
    using pix_messages::qrCodeRecusado;
    // A sound code that asks for another one, in the log's words.
    const auto invalido = [](const QString &reason) {
        return QStringLiteral("O Pix QR-CODE não pode ser pago: %1. Peça ao favorecido outro QR Code!").arg(reason);
    };
    QString crc = QString::fromLatin1(kEmailTxid);
    crc.replace(QStringLiteral("acao"), QStringLiteral("acoa"));
    const QString kinds = QStringLiteral("(telefone com +55, e-mail, CPF ou CNPJ só com dígitos, chave aleatória)");
    struct Case {
        const char *name;
        QString code;
        const char *amount;
        QString log;
    };
    const Case cases[] = {
        {"a CRC that fails", crc, "99.90", qrCodeRecusado(QStringLiteral("CRC do QR Code Pix não confere"))},
        {"a slip's typed line", QStringLiteral("34191.09008 12345.678901 23456.789018 1 98500000010000"), "100.00",
         qrCodeRecusado(QStringLiteral("Texto não é um QR Code Pix (formato 01)"))},
        {"a CPF key with its dots",
         QStringLiteral("00020126360014br.gov.bcb.pix0114529.982.247-255204000053039865802BR5921FORNECEDORA ACAO "
                        "LTDA6014RIBEIRAO PRETO62070503***6304CC9C"),
         "80.00",
         invalido(QStringLiteral("a chave \"529.982.247-25\" do QR Code não é chave Pix de nenhum tipo %1").arg(kinds))},
        {"a TXID with a dash",
         QStringLiteral("00020126330014br.gov.bcb.pix0111529982247255204000053039865802BR5921FORNECEDORA ACAO LTDA6014"
                        "RIBEIRAO PRETO62110507NF-123463049B72"),
         "80.00", invalido(QStringLiteral("o TXID \"NF-1234\" do QR Code tem caracteres além de letras e dígitos"))},
        {"an amount written with a comma",
         QStringLiteral("00020126330014br.gov.bcb.pix01115299822472552040000530398654041,505802BR5921FORNECEDORA ACAO "
                        "LTDA6014RIBEIRAO PRETO62070503***6304D3F8"),
         "1.50", invalido(QStringLiteral("o valor \"1,50\" do QR Code não é um valor"))},
        {"a location with a blank",
         QStringLiteral("00020101021226560014br.gov.bcb.pix2534pix.example.com/qr v2/cob/7c3f1e2d520400005303986580"
                        "2BR5921FORNECEDORA ACAO LTDA6014RIBEIRAO PRETO62070503***6304B697"),
         "10.00",
         invalido(QStringLiteral("a location \"pix.example.com/qr v2/cob/7c3f1e2d\" do QR Code dinâmico não é um "
                                       "endereço"))},
        {"a fixed amount other than the row's", kCnpjAmountTxid, "140.00",
         QStringLiteral("O Pix QR-CODE é de R$ 150,00 e o pagamento de R$ 140,00: o banco não paga um QR Code de valor "
                        "fixo por outro valor!")},
    };
    rtl::FixedClock clock(kNow);
    for (const QrWriter &w : kWriters)
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(w.name) + ": " + c.name);
            const PixRun run = runPix(w, [&c](FakeBatch &b) { qrItem(b, c.code, c.amount, 1); });
            EXPECT_TRUE(run.records.isEmpty());
            EXPECT_EQ(run.log, QStringList{c.log});
        }
}

// The data the demo lacks, in one Pix file of each bank: transfers by key and by account
// details in their lot, QR codes static and dynamic in theirs, and a lot whose items
// went. Each trailer counts its lot's records and adds its amounts, the empty one two
// records and nothing; the file counts its three lots.
TEST(PixQrCode, APixFileOfEveryFormCountsAndAddsEachLot)
{
    rtl::FixedClock clock(kNow);
    for (const QrWriter &w : kWriters) {
        SCOPED_TRACE(w.name);
        const PixRun run = runPix(w, [](FakeBatch &b) {
            b.title("45", "75.00", 1).values().insert(
                {{"TIPO_CHAVE", "02"}, {"CHAVE_PIX", "financeiro@acao.com.br"}, {"CODIGO_ISPB", "60746948"}});
            b.title("45", "20.50", 2).values().insert({{"TIPO_CHAVE", "05"}, {"TIPO_CONTA", "03"},
                                                       {"CODIGO_ISPB", "60746948"}, {"DIGITO_CONTA_CORRENTE", "4"}});
            qrItem(b, kCnpjAmountTxid, "150.00", 3);
            qrItem(b, kDynamic, "123.45", 4);
            qrItem(b, kEmailTxid, "99.90", 5);
            b.data.extraLots.push_back({"98", "47", 0, 0});
        });
        ASSERT_FALSE(run.records.isEmpty()) << run.log.join('\n').toStdString();
        EXPECT_TRUE(run.faults.isEmpty()) << run.faults.join('\n').toStdString();
        QStringList lots;
        for (const QString &l : run.records)
            if (l.at(7) == u'1')
                lots << span(l, 10, 13);
            else if (l.at(7) == u'5')
                lots.last() += QLatin1Char(' ') + span(l, 18, 23) + QLatin1Char(' ') + span(l, 24, 41);
        const int qr = 2 + 3 * w.recordsPerItem;
        EXPECT_EQ(lots, (QStringList{QStringLiteral("2045 000006 000000000000009550"),
                                     QStringLiteral("2047 %1 000000000000037335").arg(qr, 6, 10, QLatin1Char('0')),
                                     QStringLiteral("9847 000002 000000000000000000")}));
        const QString trailer = run.records.last();
        EXPECT_EQ(span(trailer, 18, 29), QStringLiteral("000003%1").arg(run.records.size(), 6, 10, QLatin1Char('0')));
    }
}

} // namespace pix_qr_code_test

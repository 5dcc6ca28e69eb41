// Lots of several items and Pix lots as Itaú (manual 086) and Bradesco (Multipag with Pix)
// read them: every record of an item numbered as the bank numbers it, the trailers adding
// what the bank adds, a QR code's full "copia e cola" text paid by its parts (the location
// of a dynamic code or the key of a static one, and its TXID), a text whose CRC fails
// refused by name, and Pix kept out of a file of other forms of payment.

#include "src/common/chave_pix.h"
#include "src/remittance/cnab240/bradesco_writer.h"
#include "src/remittance/cnab240/itau_writer.h"
#include "src/remittance/pix_payment.h"
#include "tests/remittance/bank_batch.h"
#include "tests/remittance/cnab240_field_check.h"
#include "tests/remittance/demo_batch.h"

#include "platform/rtl/abort.h"
#include "platform/rtl/clock.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace quira::remittance;
using namespace quira::remittance::testing;

namespace {

const QDateTime kPixNow(QDate(2026, 12, 14), QTime(10, 30, 45));

QString span(const QString &line, int from, int to) { return line.mid(from - 1, to - from + 1); }

// Two transfers by key (an e-mail, a CPF) and three QR codes: the Central Bank's static
// example, a dynamic code and a static code with an amount and a TXID.
void addPixLots(FakeBatch &b)
{
    b.data.paymentRow.values().insert("REMESSA_PIX", 1);
    b.title("45", "75.00", 1).values().insert(
        {{"TIPO_CHAVE", "02"}, {"CHAVE_PIX", "financeiro@acao.com.br"}, {"CODIGO_ISPB", "60746948"}});
    b.title("45", "20.50", 2).values().insert({{"TIPO_CHAVE", "03"},
                                               {"CHAVE_PIX", "12345678909"},
                                               {"CODIGO_ISPB", "60701190"},
                                               {"TIPO_PESSOA_FAVORECIDO", "F"},
                                               {"CNPJ_FAVORECIDO", "123.456.789-09"},
                                               {"RAZAO_SOCIAL_FAVORECIDO", "José da Silva"}});
    const std::pair<const char *, const char *> codes[] = {
        {kStaticPixQrCode, "42.00"}, {kDynamicPixQrCode, "123.45"}, {kStaticPixQrCodeWithTxid, "1520.00"}};
    qint64 key = 3;
    for (const auto &[code, amount] : codes)
        b.title("47", amount, key++).values().insert({{"PIX_QRCODE", code},
                                                      {"TIPO_CONTA", "01"},
                                                      {"TIPO_PESSOA_PAGADOR", "J"},
                                                      {"CNPJ_CPF_PAGADOR", "11.222.333/0001-81"},
                                                      {"RAZAO_SOCIAL_PAGADOR", "Quira Indústria Ltda"}});
}

struct PixWriter {
    const char *name;
    int bank;
    RunResult (*run)(RunEnvironment &);
    // Where its J-52 for Pix states the location or key, and the TXID.
    int keyFrom, keyTo, txidFrom, txidTo;
    // The records of a QR code's item, in order.
    QStringList qrRecords;
    // Every record of an item carries its number (Itaú); or each its own (FEBRABAN G038).
    bool numberedByItem;
};
const PixWriter kPixWriters[] = {
    {"Itaú", 341, cnab240::GeraPagamentoEletronicoItau, 132, 208, 209, 240, {"J", "J52", "J52"}, true},
    {"Bradesco", 237, cnab240::GeraPagamentoEletronicoBradescoCNAB240, 132, 210, 211, 240, {"J", "J52"}, false},
};

QString segmentName(const QString &line)
{
    return line.at(13) == u'J' && span(line, 18, 19) == QLatin1String("52") ? QStringLiteral("J52") : QString(line.at(13));
}

} // namespace

TEST(PixLots, EachBankReadsItsPixLotsFieldByField)
{
    rtl::FixedClock clock(kPixNow);
    for (const PixWriter &w : kPixWriters) {
        SCOPED_TRACE(w.name);
        FakeBatch b(w.bank);
        addPixLots(b);
        const RunResult r = w.run(b.env);
        ASSERT_TRUE(r.recorded) << b.messages.shown.join('\n').toStdString() << logRows(b).join('\n').toStdString();
        const QStringList faults = cnab240FieldFaults(fileBytes(r.path), fieldRulesOf(w.bank));
        EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();

        const QStringList lines = readRecords(r.path);
        // A transfer is A and B; a QR code is paid as a slip, its amount stated once, in J.
        QStringList lot47;
        for (const QString &l : lines)
            if (span(l, 4, 7) == QLatin1String("0002") && l.at(7) == u'3')
                lot47 << segmentName(l) + span(l, 9, 13);
        QStringList expected;
        int number = 0;
        for (int item = 1; item <= 3; ++item)
            for (const QString &segment : w.qrRecords)
                expected << segment + QString::number(w.numberedByItem ? item : ++number).rightJustified(5, u'0');
        EXPECT_EQ(lot47, expected);
        const QString trailer = lines.at(lines.size() - 2);
        EXPECT_EQ(span(trailer, 18, 23), QString::number(2 + lot47.size()).rightJustified(6, u'0'));
        EXPECT_EQ(span(trailer, 24, 41), QStringLiteral("000000000000168545"));  // 42.00 + 123.45 + 1520.00
    }
}

TEST(PixLots, AQrCodeIsWrittenAsItsPartsWhereTheBankReadsThem)
{
    struct Part {
        const char *code;
        const char *locationOrKey;
        const char *txid;
    };
    const Part parts[] = {
        {kStaticPixQrCode, "123e4567-e12b-12d1-a456-426655440000", ""},
        {kDynamicPixQrCode, "pix.example.com/qr/v2/9d36b84fc70b478fb95c12729b90ca25", ""},
        {kStaticPixQrCodeWithTxid, "123e4567-e12b-12d1-a456-426655440000", "NF1234PARCELA01"},
    };
    rtl::FixedClock clock(kPixNow);
    for (const PixWriter &w : kPixWriters) {
        SCOPED_TRACE(w.name);
        FakeBatch b(w.bank);
        addPixLots(b);
        const RunResult r = w.run(b.env);
        ASSERT_TRUE(r.recorded);
        QStringList pixJ52;
        QString last;
        for (const QString &l : readRecords(r.path)) {
            // Itaú's J-52 PIX follows the item's J-52; Bradesco's is the item's only one.
            if (segmentName(l) == QLatin1String("J52") && (w.bank == 237 || last == QLatin1String("J52")))
                pixJ52 << l;
            last = segmentName(l);
        }
        ASSERT_EQ(pixJ52.size(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(span(pixJ52[i], w.keyFrom, w.keyTo).trimmed(), QLatin1String(parts[i].locationOrKey));
            EXPECT_EQ(span(pixJ52[i], w.txidFrom, w.txidTo).trimmed(), QLatin1String(parts[i].txid));
        }
    }
}

TEST(PixLots, ATextWhoseCrcFailsOrAMixedBatchIsRefusedByNameAndNothingIsWritten)
{
    QString broken = QString::fromLatin1(kDynamicPixQrCode);
    broken[40] = u'X';  // a character of the location changed in the copy
    const QString crc = pix_messages::qrCodeRecusado(QStringLiteral("CRC do QR Code Pix não confere"));
    struct Case {
        const char *name;
        std::function<void(FakeBatch &)> fill;
        QStringList log;
    };
    const std::vector<Case> cases = {
        {"a QR code whose CRC fails",
         [&broken](FakeBatch &b) { b.title("47", "123.45", 1).values().insert({{"PIX_QRCODE", broken}, {"TIPO_CONTA", "01"}}); },
         {crc}},
        {"Pix beside a credit",
         [](FakeBatch &b) {
             b.title("01", "10.00", 1);
             b.title("45", "20.00", 2).values().insert({{"TIPO_CHAVE", "02"}, {"CHAVE_PIX", "a@b.com.br"}});
             b.title("47", "123.45", 3).values().insert({{"PIX_QRCODE", kDynamicPixQrCode}, {"TIPO_CONTA", "01"}});
         },
         {pix_messages::arquivoSeparado, pix_messages::arquivoSeparado}},
    };
    rtl::FixedClock clock(kPixNow);
    for (const PixWriter &w : kPixWriters)
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(w.name) + ": " + c.name);
            FakeBatch b(w.bank);
            c.fill(b);
            if (w.bank == 237)
                for (MapRow &item : b.data.items)
                    item.values().insert({{"CODIGO_AGENCIA_FORNECEDOR", "1234"}, {"DIGITO_AGENCIA_FORNECEDOR", "5"},
                                          {"CONTA_CORRENTE", "98765"}, {"DIGITO_CONTA_CORRENTE", "4"}});
            bool ended = false;
            try {
                w.run(b.env);
            } catch (const rtl::EAbort &) {
                ended = true;
            }
            EXPECT_TRUE(ended);
            EXPECT_TRUE(QDir(b.dir.path()).entryList(QDir::Files).isEmpty());
            EXPECT_TRUE(b.data.sent.empty());
            EXPECT_EQ(logRows(b), c.log);
        }
}

TEST(PixLots, TheItauSlipsOfALotAreNumberedByItemAndItsGpsTrailerStatesTheirTotal)
{
    rtl::FixedClock clock(kPixNow);
    FakeBatch b;
    addDemoItems(b);
    const size_t once = b.data.items.size();
    // Every launch form twice: each lot holds two items.
    for (size_t i = 0; i < once; ++i) {
        QVariantMap again = b.data.items[i].values();
        again.insert("SEQUENCIAL_TITULO_PAGAR", again.value("SEQUENCIAL_TITULO_PAGAR").toLongLong() + 100);
        again.insert("SEQUENCIAL_ITEM_PAGAMENTO", again.value("SEQUENCIAL_ITEM_PAGAMENTO").toLongLong() + 100);
        b.data.addItem(again);
    }
    const RunResult r = cnab240::GeraPagamentoEletronicoItau(b.env);
    ASSERT_TRUE(r.recorded) << b.messages.shown.join('\n').toStdString() << logRows(b).join('\n').toStdString();
    const QStringList faults = cnab240FieldFaults(fileBytes(r.path), fieldRulesOf(341));
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();

    const QStringList lines = readRecords(r.path);
    QMap<QString, QStringList> numbers;  // by launch form: segment and number of each detail
    QMap<QString, QString> trailers;
    QString form;
    for (const QString &l : lines) {
        if (l.at(7) == u'1')
            form = span(l, 12, 13);
        else if (l.at(7) == u'3')
            numbers[form] << segmentName(l) + span(l, 9, 13);
        else if (l.at(7) == u'5')
            trailers[form] = l;
    }
    const struct {
        const char *form;
        QStringList records;
    } expected[] = {
        {"30", {"J00001", "J5200001", "B00001", "J00002", "J5200002", "B00002"}},
        {"01", {"A00001", "B00001", "A00002", "B00002"}},
        {"13", {"O00001", "O00002"}},
        {"17", {"N00001", "B00001", "N00002", "B00002"}},
    };
    for (const auto &e : expected)
        EXPECT_EQ(numbers.value(QLatin1String(e.form)), e.records) << e.form;
    // SISPAG's tax-lot trailer, note 1: the sum of the GPS payments in 38-51.
    EXPECT_EQ(span(trailers.value("17"), 38, 51), QStringLiteral("00000000100000"));
}

// Bradesco's transfer by the account's details (G100 "05"): A names the payee's account, B
// its kind (G101) and the payee bank's ISPB (P015) where a key transfer leaves zeros.
TEST(PixLots, ABradescoTransferByAccountDetailsNamesTheAccount)
{
    rtl::FixedClock clock(kPixNow);
    struct Case {
        const char *kind;
        const char *key;
        const char *a21to43;
        const char *b128to129;
        const char *b233to240;
    };
    const Case cases[] = {
        {"05", "", "2370123450000000987654 ", "01", "60746948"},
        {"02", "financeiro@acao.com.br", "00000000 000000000000  ", "fi", "00000000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        FakeBatch b(237);
        b.data.paymentRow.values().insert("REMESSA_PIX", 1);
        b.title("45", "75.00", 1).values().insert({{"TIPO_CHAVE", c.kind}, {"CHAVE_PIX", c.key}, {"TIPO_CONTA", "01"},
                                                   {"CODIGO_ISPB", "60746948"}, {"CODIGO_BANCO_FORNECEDOR", "237"},
                                                   {"CODIGO_AGENCIA_FORNECEDOR", "1234"}, {"CONTA_CORRENTE", "98765"},
                                                   {"DIGITO_CONTA_CORRENTE", "4"}});
        const RunResult r = cnab240::GeraPagamentoEletronicoBradescoCNAB240(b.env);
        ASSERT_TRUE(r.recorded) << logRows(b).join('\n').toStdString();
        const QStringList faults = cnab240FieldFaults(fileBytes(r.path), fieldRulesOf(237));
        EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
        const QStringList lines = readRecords(r.path);
        ASSERT_EQ(lines.size(), 6);
        EXPECT_EQ(span(lines[2], 21, 43), QLatin1String(c.a21to43));
        EXPECT_EQ(span(lines[3], 128, 129), QLatin1String(c.b128to129));
        EXPECT_EQ(span(lines[3], 233, 240), QLatin1String(c.b233to240));
    }
}

namespace {

// A batch of Itaú or Bradesco Pix of one transfer of 75.00, its row completed by `values`.
PixRun transfer(const PixWriter &w, const QVariantMap &values)
{
    return runPixBatch({w.name, w.bank, w.run},
                       [&values](FakeBatch &b) { b.title("45", "75.00", 1).values().insert(values); });
}

// Where each bank's B states the key: Itaú's 128-227 (nota 40), Bradesco's 128-226 (G101).
QString keyOf(const PixWriter &w, const QStringList &records)
{
    return records.size() == 6 ? span(records[3], 128, w.bank == 341 ? 227 : 226).trimmed() : QString();
}

} // namespace

// A key of each kind as a clerk types it or a register holds it, the form it is stored in
// (the modality screen's rule) and what each bank's file states: the same text, the one
// the Central Bank's directory knows.
TEST(PixLots, AKeyIsStoredAndWrittenInTheOneFormOfItsKind)
{
    struct Case {
        const char *kind;
        const char *typed;
        const char *stored;
    };
    const Case cases[] = {
        {"01", "+5511987654321", "+5511987654321"},
        {"01", "+55 (11) 98765-4321", "+5511987654321"},
        {"01", "11987654321", "+5511987654321"},
        {"01", "(11) 98765-4321", "+5511987654321"},
        {"02", "financeiro@acao.com.br", "financeiro@acao.com.br"},
        {"02", " Pagamentos.Financeiro@Acao.com.br ", "Pagamentos.Financeiro@Acao.com.br"},
        {"03", "529.982.247-25", "52998224725"},
        {"03", "11.444.777/0001-61", "11444777000161"},
        {"04", "123e4567-e89b-42d3-a456-426614174000", "123E4567-E89B-42D3-A456-426614174000"},
    };
    rtl::FixedClock clock(kPixNow);
    for (const Case &c : cases) {
        const QString typed = QString::fromUtf8(c.typed);
        const QString stored = QString::fromLatin1(c.stored);
        const quira::common::ChavePix key =
            quira::common::ChavePixCanonica(quira::common::TipoChavePixDoCodigo(QLatin1String(c.kind)), typed);
        EXPECT_EQ(key.recusa, QString()) << c.typed;
        EXPECT_EQ(key.chave, stored) << c.typed;
        for (const PixWriter &w : kPixWriters)
            for (const QString &held : {typed, stored}) {
                SCOPED_TRACE(std::string(w.name) + ": " + held.toStdString());
                const PixRun t = transfer(w, {{"TIPO_CHAVE", c.kind}, {"CHAVE_PIX", held}});
                ASSERT_EQ(t.records.size(), 6) << t.log.join('\n').toStdString();
                EXPECT_TRUE(t.faults.isEmpty()) << t.faults.join('\n').toStdString();
                EXPECT_EQ(span(t.records[3], 15, 16), QLatin1String(c.kind));
                EXPECT_EQ(keyOf(w, t.records), stored);
            }
    }
}

// A key that cannot be one of its kind, a kind the banks do not know, a key left out:
// each is named in the log, and no file is written.
TEST(PixLots, AKeyThatCannotBeOneIsRefusedByNameAndNothingIsSent)
{
    using namespace pix_messages;
    const QString telefone =
        QStringLiteral("Tipo Chave Telefone precisa conter +55, o DDD e o número do celular (14 caracteres)!");
    const QString digito = QStringLiteral("Tipo Chave CPF/CNPJ inválida: dígito verificador não confere!");
    struct Case {
        const char *kind;
        const char *key;
        QString log;
    };
    const Case cases[] = {
        {"01", "+555511987654321", chaveRecusada("+555511987654321", telefone)},
        {"01", "+54 11 98765-4321", chaveRecusada("+54 11 98765-4321", telefone)},
        {"02", "financeiro.acao.com.br",
         chaveRecusada("financeiro.acao.com.br", QStringLiteral("O padrão do Tipo Chave E-mail está incorreto"))},
        {"03", "529.982.247-24", chaveRecusada("529.982.247-24", digito)},
        {"04", "123e4567-e89b",
         chaveRecusada("123e4567-e89b",
                       QStringLiteral("Tipo Chave Aleatória precisa conter 36 caracteres no formato 8-4-4-4-12!"))},
        {"02", "", chaveNaoInformada(QStringLiteral("E-mail"))},
        {"07", "financeiro@acao.com.br", tipoChaveInvalido(QStringLiteral("07"))},
        {"", "financeiro@acao.com.br", tipoChaveInvalido(QString())},
    };
    rtl::FixedClock clock(kPixNow);
    for (const PixWriter &w : kPixWriters)
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(w.name) + ": " + c.kind + " " + c.key);
            const PixRun t = transfer(w, {{"TIPO_CHAVE", c.kind}, {"CHAVE_PIX", c.key}});
            EXPECT_TRUE(t.records.isEmpty());
            EXPECT_EQ(t.log, QStringList{c.log});
        }
}

// A transfer to the payee's account details (kind "05") names the account where the bank
// reads it. Itaú (notas 11, 36 and 37): the payee's bank, branch and account in A 21-43
// as a credit states them (a payment account in the 20 places whole), the account's kind
// in A 113-114, no key nor its kind in B. One without its account is refused.
TEST(PixLots, AnItauTransferToTheAccountDetailsNamesTheAccount)
{
    struct Case {
        const char *bank;
        const char *kind;
        const char *a21to43;
        const char *a113to114;
    };
    const Case cases[] = {
        {"341", "01", "34100123 000000012345 6", "01"},
        {"237", "03", "23701234 000000012345 6", "03"},
        {"237", "02", "23700000000000000123456", "PG"},
        {"237", "1", "23701234 000000012345 6", "01"},  // the credit pages' current account
    };
    rtl::FixedClock clock(kPixNow);
    const PixWriter &itau = kPixWriters[0];
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.bank) + " " + c.kind);
        const PixRun t = transfer(itau, {{"TIPO_CHAVE", "05"}, {"CHAVE_PIX", ""}, {"TIPO_CONTA", c.kind},
                                              {"CODIGO_BANCO_FORNECEDOR", c.bank},
                                              {"CODIGO_AGENCIA_FORNECEDOR", QLatin1String(c.bank) == "341" ? "0123" : "1234"},
                                              {"CONTA_CORRENTE", "12345"}, {"DIGITO_CONTA_CORRENTE", "6"},
                                              {"CODIGO_ISPB", "60746948"}});
        ASSERT_EQ(t.records.size(), 6) << t.log.join('\n').toStdString();
        EXPECT_TRUE(t.faults.isEmpty()) << t.faults.join('\n').toStdString();
        EXPECT_EQ(span(t.records[2], 18, 20), QLatin1String("009"));
        EXPECT_EQ(span(t.records[2], 21, 43), QLatin1String(c.a21to43));
        EXPECT_EQ(span(t.records[2], 105, 119), QLatin1String("60746948") + QLatin1String(c.a113to114) + "00000");
        EXPECT_EQ(span(t.records[3], 15, 17), QLatin1String("   "));
        EXPECT_EQ(span(t.records[3], 128, 227), QString(100, u' '));
    }
    for (const PixWriter &w : kPixWriters)
        for (const QVariantMap &lacking : {QVariantMap{{"CONTA_CORRENTE", ""}}, QVariantMap{{"TIPO_CONTA", "09"}}}) {
            SCOPED_TRACE(std::string(w.name) + ": " + lacking.firstKey().toStdString());
            QVariantMap values{{"TIPO_CHAVE", "05"}, {"TIPO_CONTA", "01"}};
            values.insert(lacking);
            const PixRun t = transfer(w, values);
            EXPECT_TRUE(t.records.isEmpty());
            EXPECT_EQ(t.log, QStringList{pix_messages::dadosBancarios});
        }
}

// Bradesco's Informação 2 of a Pix transfer (A 178-217, G031 p. 86): the payee's CPF or
// CNPJ in 14 digits, the ISPB of its bank (blanks where a key names the account, as the
// bank's returns hold it) and the account's kind, where the bank reads each.
TEST(PixLots, ABradescoTransferStatesThePayeeIspbAndAccountKindInInformacao2)
{
    struct Case {
        const char *name;
        QVariantMap values;
        const char *a178to201;
    };
    const Case cases[] = {
        {"a CNPJ key, no bank", {{"TIPO_CHAVE", "03"}, {"CHAVE_PIX", "11444777000161"}, {"CODIGO_BANCO_FORNECEDOR", ""},
                                 {"CODIGO_ISPB", ""}, {"TIPO_CONTA", "01"}},
         "11444777000161        01"},
        {"a key, a bank on the row", {{"TIPO_CHAVE", "04"}, {"CHAVE_PIX", "123e4567-e89b-42d3-a456-426614174000"},
                                      {"CODIGO_ISPB", "60746948"}, {"TIPO_CONTA", "03"}},
         "11444777000161        03"},
        {"a CPF payee's e-mail key",
         {{"TIPO_CHAVE", "02"}, {"CHAVE_PIX", "jose@silva.com.br"}, {"TIPO_PESSOA_FAVORECIDO", "F"},
          {"CNPJ_FAVORECIDO", "123.456.789-09"}, {"CODIGO_ISPB", ""}},
         "00012345678909        01"},
        {"the account's details",
         {{"TIPO_CHAVE", "05"}, {"TIPO_CONTA", "03"}, {"CODIGO_ISPB", "60746948"}, {"DIGITO_CONTA_CORRENTE", "4"}},
         "1144477700016160746948" "03"},
    };
    rtl::FixedClock clock(kPixNow);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const PixRun t = transfer(kPixWriters[1], c.values);
        ASSERT_EQ(t.records.size(), 6) << t.log.join('\n').toStdString();
        EXPECT_TRUE(t.faults.isEmpty()) << t.faults.join('\n').toStdString();
        EXPECT_EQ(span(t.records[2], 178, 217), QLatin1String(c.a178to201) + QString(16, u' '));
    }
}

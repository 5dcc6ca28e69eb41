/*
 * Runs the Itaú writer on small batches and checks the resulting file by position. A test fixes
 * the clock, adds titles to an ItauBatch, completes their rows, calls GeraPagamentoEletronicoItau
 * and only then reads the records back from the path it returns. The run also leaves totals,
 * messages and sent items in the batch, which some tests compare with the file. Expected amounts
 * are written as the file holds them, in cents padded with zeros to the width of the field.
 */
#include "src/remittance/cnab240/itau_writer.h"
#include "tests/remittance/demo_batch.h"
#include "tests/support/test_paths.h"

#include "platform/rtl/abort.h"
#include "platform/rtl/clock.h"

#include <QFile>
#include <gtest/gtest.h>

namespace itau_writer_test {

using namespace quira::remittance;
using namespace quira::remittance::cnab240;
using namespace quira::remittance::testing;

namespace {

// Shared by the tests because the expected file name and the bytes of the fixture belong to this
// one date and time.
const QDateTime kNow(QDate(2026, 12, 14), QTime(10, 30, 45));

// Keeps file order, so indexes into the result follow the order of payment. The record type is
// tested too, since position 14 means a segment only in records of type 3. Asking for 'J' returns
// the J-52 records as well.
QStringList recordsOfSegment(const QStringList &lines, QChar segment)
{
    QStringList out;
    for (const QString &l : lines)
        if (l.at(7) == QLatin1Char('3') && l.at(13) == segment)
            out << l;
    return out;
}

// Positions count from 1 with both ends included, so at(l, 100, 114) is the 15 characters from
// index 99.
QString at(const QString &line, int from, int to) { return line.mid(from - 1, to - from + 1); }

// The parts of the code of a slip of Bradesco (bank, check digit, due factor, free field).
const QVariantMap kSlipParts{{"CODIGO_BANCO_FORNECEDOR", "237"},
                             {"DIGITO_CODIGO_BARRA", "5"},
                             {"FATOR_VENCIMENTO", "1001"},
                             {"CAMPO_LIVRE", "0000912345678901234567000"}};

// A text expected at positions from-to of one of the records.
struct FieldAt {
    // Counts from 0 within the list given to expectFields, while from and to count from 1. In a
    // whole file, record 1 is the first lot header and record 2 its first detail.
    int record;
    int from;
    int to;
    QString text;
};

void expectFields(const QStringList &records, const std::vector<FieldAt> &fields)
{
    for (const FieldAt &f : fields) {
        // On a record that is missing this leaves only expectFields, not the calling test, so
        // callers that go on to index the records check their number themselves.
        ASSERT_LT(f.record, records.size());
        EXPECT_EQ(at(records[f.record], f.from, f.to), f.text)
            << "registro " << f.record << ", posições " << f.from << "-" << f.to;
    }
}

// The records of a batch of one title of `modality`, its row completed by `values`.
QStringList writtenAlone(const QString &modality, const QString &amount, const QVariantMap &values)
{
    // The given values are added to the row that title() made and replace those under the same
    // keys. The records are read before the batch, whose directory holds the file, goes out of
    // scope.
    ItauBatch b;
    b.title(modality, amount, 1).values().insert(values);
    const RunResult r = GeraPagamentoEletronicoItau(b.env);
    // An ASSERT cannot be used here, since it returns without a value and this function has to
    // return the records.
    EXPECT_TRUE(r.recorded) << b.messages.shown.join('\n').toStdString();
    return readRecords(r.path);
}

} // namespace

TEST(ItauWriter, OneLotOfTwoCreditsIsWrittenByteForByte)
{
    rtl::FixedClock clock(kNow);
    ItauBatch b;
    b.title("01", "1500.00", 1).values().insert({{"CODIGO_BANCO_FORNECEDOR", "341"},
                                                 {"CODIGO_AGENCIA_FORNECEDOR", "0123"},
                                                 {"CONTA_CORRENTE", "12345"},
                                                 {"DIGITO_CONTA_CORRENTE", "6"}});
    // The second payee is a person, with an accented name, a punctuated CPF and an empty e-mail,
    // so the fixture also fixes how these are written.
    b.title("01", "250.35", 2).values().insert({{"RAZAO_SOCIAL_FAVORECIDO", "José da Silva"},
                                                {"TIPO_PESSOA_FAVORECIDO", "F"},
                                                {"CNPJ_FAVORECIDO", "123.456.789-09"},
                                                {"ENDERECO_FORNECEDOR", "Rua XV de Novembro 22"},
                                                {"BAIRRO_FORNECEDOR", "Jardim"},
                                                {"CIDADE_FORNECEDOR", "Campinas"},
                                                {"CEP_FORNECEDOR", "13015-000"},
                                                {"EMAIL_FORNECEDOR", ""}});
    const RunResult result = GeraPagamentoEletronicoItau(b.env);

    EXPECT_EQ(result.fileName, "PG141200");
    EXPECT_EQ(result.path, b.dir.path() + "/PG141200.REM");
    EXPECT_TRUE(result.recorded);
    // Comparing raw bytes covers what the position checks cannot, such as record endings and
    // encoding.
    EXPECT_EQ(fileBytes(result.path),
              fileBytes(quira::test::fixturePath(u"remittance/itau_credito_dois_itens.rem")));
    EXPECT_EQ(remittanceState().QtdeDetalhes, 4);
    EXPECT_EQ(b.senha.QtdeRegistrosLote, 4);
    // Two credits give an A and a B each, 4 details; the headers and trailers of the lot and of
    // the file bring the total to 8.
    EXPECT_EQ(b.senha.QtdeRegistrosArquivo, 8);
    EXPECT_EQ(b.senha.ValorTotalArquivo.toString(2), "1750.35");
    // The size is asserted first because the next lines read sent[0].
    ASSERT_EQ(b.data.sent.size(), 1u);
    EXPECT_EQ(b.data.sent[0].sequencialPagamento, 77);
    EXPECT_EQ(b.data.sent[0].sequencialContaCorrente, 5);
    EXPECT_EQ(b.data.sent[0].nomeArquivo, "PG141200");
    EXPECT_EQ(b.messages.shown, QStringList{"info: Arquivo " + result.path + " gerado !"});
}

TEST(ItauWriter, PixQrCodeItemIsPaidAsASlipAndCountsItsAmountOnce)
{
    rtl::FixedClock clock(kNow);
    ItauBatch b;
    b.title("47", "123.45", 4).values().insert({{"CODIGO_ISPB", "60701190"}, {"PIX_QRCODE", kDynamicPixQrCode}});
    const RunResult r = GeraPagamentoEletronicoItau(b.env);
    const QStringList lines = readRecords(r.path);
    // The J states 123.45 twice, at 100-114 and at 153-167, and the two J-52 records follow it,
    // yet the total must take it once.
    EXPECT_EQ(b.senha.ValorTotalArquivo.toString(2), "123.45");
    EXPECT_TRUE(r.recorded);
    // File header, lot header, J, two J-52, lot trailer and file trailer. The lot trailer's 18-41
    // joins its record count, 000005, to the sum in 18 digits.
    ASSERT_EQ(lines.size(), 7);
    // J, J-52 and J-52 PIX, all of the item's number, no A nor B; a lot of layout 030.
    expectFields(lines, {{1, 12, 16, "47030"},
                         {2, 9, 14, "00001J"},
                         {3, 9, 14, "00001J"},
                         {4, 9, 14, "00001J"},
                         {2, 18, 61, QString(44, '0')},
                         {2, 100, 114, "000000000012345"},
                         {2, 153, 167, "000000000012345"},
                         {3, 18, 19, "52"},
                         {4, 18, 19, "52"},
                         {5, 18, 41, "000005000000000000012345"}});
    // The location, without its scheme, and no TXID: a dynamic code's is behind it.
    EXPECT_EQ(at(lines[4], 132, 208).trimmed(), "pix.example.com/qr/v2/9d36b84fc70b478fb95c12729b90ca25");
    EXPECT_EQ(at(lines[4], 209, 240), QString(32, ' '));
}

TEST(ItauWriter, SlipWithFineAndArrearsStatesItsNominalValueChargesAndTheAmountPaid)
{
    rtl::FixedClock clock(kNow);
    ItauBatch b;
    MapRow &slip = b.title("31", "101.40", 6);
    slip.values().insert(kSlipParts);
    // The row gives no document value, yet the J must state 100.00: the 101.40 paid less the fine
    // of 1.00 and the arrears of 0.40.
    slip.values().insert({{"DIAS_ATRASO", 2}, {"MULTA", "1.00"}, {"VALOR_MORA", "0.40"}, {"VALOR_DOCUMENTO", "0"}});
    const RunResult r = GeraPagamentoEletronicoItau(b.env);
    const QStringList j = recordsOfSegment(readRecords(r.path), 'J');
    // The J comes first and its J-52 second, so j[0] below is the record with the amounts.
    ASSERT_EQ(j.size(), 2);
    // 100.00 - 0.00 + 1.40 = 101.40, the amount paid.
    EXPECT_EQ(at(j[0], 100, 114), "000000000010000");
    EXPECT_EQ(at(j[0], 115, 129), "000000000000000");
    // Fine and arrears share one field: 1.00 + 0.40 = 1.40.
    EXPECT_EQ(at(j[0], 130, 144), "000000000000140");
    EXPECT_EQ(at(j[0], 153, 167), "000000000010140");
    const QStringList lines = readRecords(r.path);
    // Record 4 follows the file header, the lot header, the J and the J-52; the lot trailer is
    // then record 5.
    EXPECT_EQ(at(lines[4], 14, 14), "B");
    EXPECT_EQ(at(lines[5], 24, 41), "000000000000010140");  // lot amount: what is paid
    EXPECT_EQ(b.senha.ValorTotalArquivo.toString(2), "101.40");
}

// The J-52 of a slip names its drawer (sacador avalista) by kind and number where the
// slip has one; where it has none, kind "0" and zeros, since Itaú refuses a kind whose
// number is no one's.
TEST(ItauWriter, ASlipsJ52NamesADrawerOnlyWhereItHasOne)
{
    rtl::FixedClock clock(kNow);
    struct Case {
        const char *kind;
        const char *number;
        const char *name;
        // One digit of kind and fifteen of number. The CNPJ 11.444.777/0001-61 gives "2" and
        // "011444777000161", the CPF 123.456.789-09 gives "1" and "000012345678909".
        const char *j52at132to147;
        const char *j52at148;
    };
    // The second case has a kind but a number of zeros only, which must come out the same as no
    // drawer at all.
    const Case cases[] = {
        {"", "", "", "0000000000000000", ""},
        {"J", "00.000.000/0000-00", "", "0000000000000000", ""},
        {"J", "11.444.777/0001-61", "Sacador Avalista S.A.", "2011444777000161", "SACADOR AVALISTA S.A."},
        {"F", "123.456.789-09", "José da Silva", "1000012345678909", "JOSE DA SILVA"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.number);
        // A fresh copy for each case keeps one drawer from reaching the next.
        QVariantMap values = kSlipParts;
        values.insert({{"TIPO_PESSOA_SACADOR", c.kind},
                       {"CNPJ_CPF_SACADOR", c.number},
                       {"RAZAO_SOCIAL_SACADOR", QString::fromUtf8(c.name)}});
        const QStringList lines = writtenAlone("31", "100.00", values);
        QStringList j52;
        for (const QString &l : recordsOfSegment(lines, 'J'))
            if (at(l, 18, 19) == "52")
                j52 << l;
        ASSERT_EQ(j52.size(), 1);
        EXPECT_EQ(at(j52[0], 132, 147), QLatin1String(c.j52at132to147));
        // The expected name is padded to the 40 positions of the field, so its trailing blanks are
        // checked and an empty name means 40 blanks.
        EXPECT_EQ(at(j52[0], 148, 187), QString::fromLatin1(c.j52at148).leftJustified(40, u' '));
    }
}

TEST(ItauWriter, PayeeAccountFormsByBankAndModality)
{
    rtl::FixedClock clock(kNow);
    struct Case { const char *modality; const char *bank; const char *digit; const char *positions21to43; };
    // The 23 positions are bank (3), branch (5), a blank, account (12), a blank and the check
    // digit. A digit of two characters, "1X", takes the second blank as well. Modality 10 writes
    // zeros for account and digit although the row gives 12345 and 6.
    const Case cases[] = {
        {"01", "341", "6", "34100123 000000012345 6"},
        {"10", "341", "6", "34100123 000000000000 0"},
        {"03", "237", "1X", "23701234 0000000987651X"},
        {"03", "237", "7", "23701234 000000098765 7"},
    };
    for (const auto &c : cases) {
        // The QLatin1String makes this compare the text; two plain char pointers would compare
        // addresses.
        const bool itau = c.bank == QLatin1String("341");
        const QStringList a = recordsOfSegment(writtenAlone(c.modality, "10.00",
                                                            {{"CODIGO_BANCO_FORNECEDOR", c.bank},
                                                             {"CODIGO_AGENCIA_FORNECEDOR", itau ? "0123" : "1234"},
                                                             {"CONTA_CORRENTE", itau ? "12345" : "98765"},
                                                             {"DIGITO_CONTA_CORRENTE", c.digit}}),
                                               'A');
        ASSERT_EQ(a.size(), 1);
        QString expected = QString::fromLatin1(c.positions21to43);
        EXPECT_EQ(at(a[0], 21, 43), expected) << c.modality << " " << c.bank;
    }
}

TEST(ItauWriter, PixKeyTransferCarriesTheKeyInSegmentB)
{
    rtl::FixedClock clock(kNow);
    const QStringList lines = writtenAlone(
        "45", "75.00", {{"TIPO_CHAVE", "02"}, {"CHAVE_PIX", "financeiro@acao.com.br"}, {"CODIGO_ISPB", "60746948"}});
    // File header, lot header, A, B and two trailers. The A leaves the account positions 24-43
    // blank and begins 105-119 with the row's CODIGO_ISPB; the key itself is in the B, record 3.
    ASSERT_EQ(lines.size(), 6);
    expectFields(lines, {{2, 18, 43, "009000" + QString(20, ' ')},
                         {2, 105, 119, "607469480400000"},
                         {3, 15, 17, "02 "},
                         // No TXID nor message for a transfer by key.
                         {3, 33, 127, QString(95, ' ')}});
    // The e-mail as the payee registered it (nota 40): a mailbox may tell its letters apart.
    EXPECT_EQ(at(lines[3], 128, 227).trimmed(), "financeiro@acao.com.br");
}

TEST(ItauWriter, TaxSegmentsCarryTheirValues)
{
    rtl::FixedClock clock(kNow);
    ItauBatch b;
    addDemoItems(b);
    const RunResult r = GeraPagamentoEletronicoItau(b.env);
    ASSERT_TRUE(r.recorded) << b.messages.shown.join('\n').toStdString();
    const QStringList lines = readRecords(r.path);
    const QStringList n = recordsOfSegment(lines, 'N');
    ASSERT_EQ(n.size(), 6);
    // The first number is the index among the N records, not in the file. In the third, 600.00 on
    // 10000.00 is 6 %, written "0600" with two decimals.
    expectFields(n, {// DARF: paid 110.00 with expenses 10.00, a principal of 100.00.
                     {0, 18, 19, "02"},
                     {0, 64, 77, "00000000010000"},
                     {0, 92, 105, "00000000001000"},
                     {0, 106, 119, "00000000011000"},
                     // GPS.
                     {1, 18, 19, "01"},
                     {1, 44, 57, "00000000050000"},
                     {1, 58, 85, QString(28, '0')},
                     {1, 86, 99, "00000000050000"},
                     // DARF Simples: 600.00 on a revenue of 10000.00.
                     {2, 47, 55, "001000000"},
                     {2, 56, 59, "0600"},
                     // IPVA keeps the plate as the bank reads it.
                     {4, 18, 19, "07"},
                     {4, 59, 65, "ABC1D23"},
                     {5, 18, 19, "08"}});
    // GARE: the phone, charges and fee in segment B; other taxes leave the phone blank
    // and the amounts zero.
    const QStringList bRecords = recordsOfSegment(lines, 'B');
    bool sawGare = false;
    // Stops one short of the end so that lines[i + 1] exists; the segment B of a tax is expected
    // right after its N.
    for (int i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i].at(13) != 'N')
            continue;
        const QString taxB = lines[i + 1];
        if (at(lines[i], 18, 19) == "05") {
            EXPECT_EQ(at(taxB, 128, 138), "1633334444 ");
            EXPECT_EQ(at(taxB, 153, 166), "00000000000500");
            sawGare = true;
        } else {
            // Eleven blanks of phone and two amounts of 14 zeros fill 128 to 166.
            EXPECT_EQ(at(taxB, 128, 166), QString(11, ' ') + QString(28, '0'));
        }
    }
    // Without this the test would pass with no GARE in the batch, its branch never having run.
    EXPECT_TRUE(sawGare);
}

TEST(ItauWriter, TaxLotTrailersTakeTheNForm)
{
    rtl::FixedClock clock(kNow);
    ItauBatch b;
    // The 12.34 for other entities is part of the 500.00 paid, so the principal is 500.00 - 12.34
    // = 487.66.
    b.title("17", "500.00", 9).values().insert({{"FINALIDADE_DOC", "22"}, {"VALOR_OUTRAS_ENTIDADES", "12.34"}});
    auto &ipva = b.title("25", "1200.00", 12);
    // The amount of the title is what is paid after the discount, so the trailer's principal is
    // 1200.00 + 30.00 = 1230.00.
    ipva.values().insert({{"FINALIDADE_DOC", "22"}, {"ABATIMENTO", "30.00"}, {"PLACA", "ABC1D23"}});
    b.title("27", "85.00", 13).values().insert({{"FINALIDADE_DOC", "22"}});
    const RunResult r = GeraPagamentoEletronicoItau(b.env);
    QStringList trailers;
    for (const QString &l : readRecords(r.path))
        if (l.at(7) == '5')
            trailers << l;
    // Three modalities make three lots, whose trailers are read below in the order the titles were
    // added.
    ASSERT_EQ(trailers.size(), 3);
    // GPS: principal 487.66, the GPS paid (500.00, nota 1 of the tax-lot trailer), no
    // charges, 500.00 paid.
    EXPECT_EQ(at(trailers[0], 24, 79), "00000000048766" "00000000050000" "00000000000000" "00000000050000");
    // IPVA: 1230.00 less its discount of 30.00.
    EXPECT_EQ(at(trailers[1], 24, 51), "00000000123000" "00000000003000");
    EXPECT_EQ(at(trailers[2], 38, 51), "00000000000000");
}

} // namespace itau_writer_test

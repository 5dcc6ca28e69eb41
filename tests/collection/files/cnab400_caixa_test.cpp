// CAIXA CNAB 400 collection files, checked against CAIXA's SIGCB CNAB 400 layout: the
// values of one title's records, the terms each command carries, and returns laid out
// from the layout's return records.

#include "apoio.h"
#include "tests/collection/files/leiautes.h"
#include "tests/collection/mensagem_falha.h"

#include "src/collection/files/cnab240_caixa.h"
#include "src/collection/files/cnab400_caixa.h"

using namespace apoio;
using namespace quira::collection;
namespace L = leiaute;

namespace {

// Drives CAIXA's CNAB 400 writer and reader through one shared `cobranca`. Remittance tests add
// titles for bank 104, have them written as a list of lines and compare those lines position by
// position, as a header, one detail per title and a trailer. Return tests go the other way: they
// build lines from the layout's return records, read them into `cobranca`, then look at its titles
// and its `Divergencias`. googletest builds a new fixture for each test, so SetUp's date and file
// number hold at the start; loops inside a test reuse the same `cobranca` and must either clear
// the titles or rely on the reader to replace them.
class Caixa400 : public ::testing::Test {
protected:
    void SetUp() override
    {
        PrepararBancos();
        // The header test expects these two values back: the date as 150324 in 95 to 100 and the
        // file number as 00007 in 390 to 394.
        cobranca.DataArquivo = QDateTime(QDate(2024, 3, 15), QTime(0, 0));
        cobranca.NumeroArquivo = 7;
    }
    QStringList gerar()
    {
        QStringList linhas;
        // An ASSERT macro can't be used here, because it returns without a value. A failed
        // generation is recorded and the lines go back as they are, so callers check the list's
        // size before they index it.
        EXPECT_TRUE(files::GerarRemessa104(cobranca, linhas));  // CNAB 400 is the component's default
        return linhas;
    }
    // The detail of one title changed by `ajuste`.
    QString detalhe(const std::function<void(TcbTitulo &)> &ajuste)
    {
        // Called once per case on the same fixture: without the clearing, titles of earlier cases
        // would pile up and the file would no longer have the three lines expected below.
        cobranca.Titulos.Clear();
        Adicionar(cobranca, "104", ajuste);
        const QStringList l = gerar();
        // Header, detail and trailer make three lines, with the detail in the middle. Any other
        // size gives an empty string instead of an index out of range.
        return l.size() == 3 ? l[1] : QString();
    }
    TcbCobranca cobranca;
};

TEST_F(Caixa400, HeaderDetailAndTrailerFollowTheBankLayout)
{
    // The seventeen digits of the nosso número are split in the detail: 14 goes to positions 57 to
    // 58 and 000000000012345 to 59 to 73. The two instructions come out together in the message
    // field, as "ABC  DEF".
    Adicionar(cobranca, "104", [](TcbTitulo &t) {
        t.Instrucoes = {"ABC", "DEF"};
        t.Carteira = "1";
        t.NossoNumero = "14000000000012345";
    });
    const QStringList l = gerar();
    // Stops the test here on a wrong count, since l[0] to l[2] are indexed next.
    ASSERT_EQ(l.size(), 3);

    // Ranges are 1-based and include both ends, so {12, 26} is fifteen characters: the eight of
    // COBRANCA and seven blanks. Together the ranges cover positions 1 to 400 without a gap; keep
    // it so when one changes, or a stray character could go unnoticed.
    ConferirRegistro(l[0], 400, {
        {1, 1, "0"}, {2, 2, "1"}, {3, 9, "REMESSA"}, {10, 11, "01"}, {12, 26, "COBRANCA" + Brancos(7)},
        {27, 30, "1234"}, {31, 36, "123456"}, {37, 46, Brancos(10)},   // beneficiário
        {47, 76, "ACUCAR & CIA LTDA" + Brancos(13)},
        {77, 79, "104"}, {80, 94, "C ECON FEDERAL "}, {95, 100, "150324"},
        {101, 389, Brancos(289)}, {390, 394, "00007"}, {395, 400, "000001"},
    }, "header");

    // Numbers are filled with zeros on the left and texts with blanks on the right: the payer's
    // eleven digits become 00012345678909 in fourteen positions, and 1234.56 is written in cents
    // as 0000000123456. These ranges also cover the 400 positions without a gap.
    ConferirRegistro(l[1], 400, {
        {1, 1, "1"}, {2, 3, "02"}, {4, 17, "12345678000195"},
        {18, 21, "1234"}, {22, 27, "123456"},
        {28, 28, "2"}, {29, 29, "0"},                         // the company prints and delivers
        {30, 31, "00"},
        {32, 56, "DOC-0001" + Brancos(17)},
        {57, 58, "14"}, {59, 73, "000000000012345"},          // nosso número, 17 dígitos
        {74, 76, Brancos(3)},
        {77, 106, "ABC  DEF" + Brancos(22)},                  // mensagem
        {107, 108, "01"}, {109, 110, "01"},
        {111, 120, "DOC-0001  "}, {121, 126, "310324"}, {127, 139, "0000000123456"},
        {140, 142, "104"}, {143, 147, "00000"}, {148, 149, "09"}, {150, 150, "N"}, {151, 156, "010324"},
        {157, 158, "02"}, {159, 160, "00"},                   // não protestar
        {161, 173, Zeros(13)}, {174, 179, Zeros(6)}, {180, 192, Zeros(13)}, {193, 205, Zeros(13)},
        {206, 218, Zeros(13)},
        {219, 220, "01"}, {221, 234, "00012345678909"},
        {235, 274, "JOSE DA CONCEICAO" + Brancos(23)},
        {275, 314, "RUA DAS FLORES 100 APTO 2" + Brancos(15)},
        {315, 326, "CENTRO" + Brancos(6)}, {327, 334, "01310100"}, {335, 349, "SAO PAULO" + Brancos(6)},
        {350, 351, "SP"}, {352, 357, Zeros(6)}, {358, 367, Zeros(10)}, {368, 389, Brancos(22)},
        {390, 391, "00"}, {392, 393, "00"}, {394, 394, "1"}, {395, 400, "000002"},
    }, "detalhe");

    // The trailer counts itself in the sequence: header 1, detail 2, trailer 3.
    ConferirRegistro(l[2], 400, {{1, 1, "9"}, {2, 394, Brancos(393)}, {395, 400, "000003"}}, "trailer");
}

// Puts one title per command into a single file, so that a command leaking from one title to the
// next would show, and checks the code, the fixed kind and acceptance, and the sequence number of
// each line.
TEST_F(Caixa400, EachTitleCarriesItsOwnCommand)
{
    const struct {
        TTipoOcorrencia tipo;
        const char *codigo;
    } casos[] = {
        {TTipoOcorrencia::toRemessaRegistrar, "01"},
        {TTipoOcorrencia::toRemessaBaixar, "02"},
        {TTipoOcorrencia::toRemessaConcederAbatimento, "03"},
        {TTipoOcorrencia::toRemessaCancelarAbatimento, "04"},
        {TTipoOcorrencia::toRemessaAlterarVencimento, "05"},
        {TTipoOcorrencia::toRemessaAlterarNomeEnderecoSacado, "09"},
    };
    // Titles are added in the table's order, which the checks below rely on: casos[i] is written
    // on l[i + 1], after the header.
    for (const auto &c : casos)
        Adicionar(cobranca, "104", [&](TcbTitulo &t) {
            t.TipoOcorrencia = c.tipo;
            t.EspecieDocumento = TEspecieDocumento::edRecibo;  // never consulted: always 09 and N
            t.AceiteDocumento = TAceiteDocumento::adSim;
        });
    const QStringList l = gerar();
    // Six commands plus header and trailer make eight lines.
    ASSERT_EQ(l.size(), int(std::size(casos)) + 2);
    for (int i = 0; i < int(std::size(casos)); ++i) {
        // mid counts from 0 where the layout counts from 1, so mid(108, 2) is positions 109 to
        // 110, and mid(147, 3) below is 148 to 150.
        EXPECT_EQ(l[i + 1].mid(108, 2), casos[i].codigo);
        EXPECT_EQ(l[i + 1].mid(147, 3), "09N");
        // The header is record 1, so the first title (i = 0) carries 000002.
        EXPECT_EQ(l[i + 1].right(6), QString::number(i + 2).rightJustified(6, u'0'));
    }
    // The trailer's own number equals the count of lines, 000008 here.
    EXPECT_EQ(l.last().right(6), QString::number(l.size()).rightJustified(6, u'0'));
}

TEST_F(Caixa400, DetailCarriesTheTitlesTerms)
{
    using T = TcbTitulo;
    // Each case holds a name, the change made to a standard title, the first and last position to
    // look at, and the text expected there. Protest and return deadlines share positions 392 to
    // 393, and 157 to 158 tells them apart: a protest date ten days after the due date gives 01
    // and 10, a write-off date thirty days after it gives 02 and 30.
    const std::vector<CasoCampo> casos = {
        // A command that grants a rebate is read by the rebate it carries.
        {"conceder abatimento", [](T &t) {
             t.TipoOcorrencia = TTipoOcorrencia::toRemessaConcederAbatimento;
             t.ValorAbatimento = rtl::Currency::fromCents(3400);
         }, 206, 218, "0000000003400"},
        {"juros de um dia", [](T &t) { t.ValorMoraJuros = rtl::Currency::fromCents(75); }, 161, 173, "0000000000075"},
        {"desconto até", [](T &t) {
             // One range covers two neighbouring fields: the date 200324 in 174 to 179, then ten
             // units as 1000 cents in the thirteen positions 180 to 192.
             t.ValorDesconto = rtl::Currency::fromUnits(10);
             t.DataDesconto = QDate(2024, 3, 20);
         }, 174, 192, "2003240000000001000"},
        {"IOF", [](T &t) { t.ValorIOF = rtl::Currency::fromCents(12); }, 193, 205, "0000000000012"},
        {"protesto em 10 dias", [](T &t) { t.DataProtesto = t.DataVencimento.addDays(10); }, 157, 158, "01"},
        {"prazo do protesto", [](T &t) { t.DataProtesto = t.DataVencimento.addDays(10); }, 392, 393, "10"},
        {"devolução em 30 dias", [](T &t) { t.DataBaixa = t.DataVencimento.addDays(30); }, 392, 393, "30"},
        {"devolução: não protestar", [](T &t) { t.DataBaixa = t.DataVencimento.addDays(30); }, 157, 158, "02"},
        {"banco emite e posta", [](T &t) { t.EmissaoBoleto = TEmissaoBoleto::ebBancoEmite; }, 28, 29, "11"},
        {"banco reemite", [](T &t) { t.EmissaoBoleto = TEmissaoBoleto::ebBancoReemite; }, 28, 29, "11"},
        {"banco não reemite", [](T &t) { t.EmissaoBoleto = TEmissaoBoleto::ebBancoNaoReemite; }, 28, 29, "20"},
        {"nosso número sem registro", [](T &t) { t.NossoNumero = "24000000000000009"; }, 57, 73, "24000000000000009"},
        {"agência com zero à esquerda", [](T &t) { t.Cedente->ContaBancaria->CodigoAgencia = "01234"; }, 18, 21, "1234"},
    };
    // `detalhe` rebuilds the whole file for each change, so no case sees what another one did.
    ConferirCampos(casos, 400, [&](const auto &ajuste) { return detalhe(ajuste); });
}

TEST_F(Caixa400, TestRemittanceSaysSo)
{
    // The movement type belongs to the whole file, so it is set on `cobranca` and not on a title.
    cobranca.TipoMovimento = TTipoMovimento::tmRemessaTeste;
    Adicionar(cobranca, "104");
    // REM.TST has the seven characters of REMESSA, so the 01 and COBRANCA after it keep their
    // positions.
    EXPECT_EQ(gerar().first().left(19), "01REM.TST01COBRANCA");
}

// Generates two titles per case, with the fault in just one of them, and compares the complete
// message, including the positions and the title it names.
TEST_F(Caixa400, RefusalsNameTheTitleOrTheBank)
{
    const QString titulo = " - Nosso número: 12345678 / Seu número: DOC-0001";
    const struct {
        const char *nome;
        // Which title carries the fault decides which record reports it. The header's agency comes
        // from the first title, so a five-digit agency there is refused at 27 to 30 of the header;
        // a seven-digit beneficiary code on the second title gets past the header and is refused
        // at 22 to 27 of its detail. An empty function leaves the title standard.
        std::function<void(TcbTitulo &)> segundo;  // the first title is the standard one
        std::function<void(TcbTitulo &)> primeiro;
        QString mensagem;
    } casos[] = {
        {"comando sem código", [](TcbTitulo &t) { t.TipoOcorrencia = TTipoOcorrencia::toRemessaProtestar; }, {},
         "Ocorrência inválida em remessa" + titulo},
        {"outro banco", [](TcbTitulo &t) { t.Cedente->ContaBancaria->Banco.setCodigo("341"); }, {},
         "Titulo não pertence ao banco 104 - Caixa Econ. Federal"},
        // An agency or a code cut to its field would name another company to the bank.
        {"agência de cinco dígitos", {}, [](TcbTitulo &t) { t.Cedente->ContaBancaria->CodigoAgencia = "12345"; },
         "O valor 12345 não cabe nas posições 27 a 30 do registro" + titulo},
        {"beneficiário de sete dígitos", [](TcbTitulo &t) { t.Cedente->CodigoCedente = "1234567"; }, {},
         "O valor 1234567 não cabe nas posições 22 a 27 do registro" + titulo},
        {"prazo de protesto longo", [](TcbTitulo &t) { t.DataProtesto = t.DataVencimento.addDays(100); }, {},
         "O prazo de protesto de 100 dias não cabe no arquivo (no máximo 99 dias)" + titulo},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        cobranca.Titulos.Clear();
        Adicionar(cobranca, "104", c.primeiro);
        Adicionar(cobranca, "104", c.segundo);
        QStringList l;
        // Calls the CNAB 400 writer directly instead of going through GerarRemessa104. The
        // deadline field has two digits, so 100 days is the first value refused.
        EXPECT_EQ(MensagemDeFalha([&] { files::GerarRemessaCaixaCnab400(cobranca, l); }), c.mensagem);
    }
}

// Return records as CAIXA lays them out.
QString Header(const QString &banco = "104")
{
    // Fields are given by their layout names and placed by Montar. The bank is a parameter so that
    // the refusal test can pass a header of bank 341.
    return L::Montar(L::caixa400::kRetornoHeader,
                     {{"literal_retorno", "RETORNO"}, {"agencia", "1234"}, {"beneficiario", "123456"},
                      {"nome_empresa", "ACUCAR E CIA LTDA"}, {"banco", banco}, {"data_geracao", "160324"},
                      {"numero_arquivo", "7"}});
}

QString Detalhe(const QString &ocorrencia, const QString &motivo = "000", const QString &canal = "003")
{
    // The fine is given with nine blanks before 0099 and must still read as 99 cents. Each detail
    // carries sequence number 2 whatever its line; the test below reads three of them and expects
    // no divergence.
    return L::Montar(L::caixa400::kRetornoDetalhe, {
        {"inscricao", "01"}, {"numero_inscricao", "12345678909"}, {"agencia", "1234"}, {"beneficiario", "123456"},
        {"emissao", "2"}, {"uso_empresa", "DOC-0001"}, {"modalidade", "14"}, {"nosso_numero", "12345678"},
        {"motivo_rejeicao", motivo}, {"carteira", "01"}, {"ocorrencia", ocorrencia}, {"data_ocorrencia", "010424"},
        {"seu_numero", "DOC-0001"}, {"vencimento", "310324"}, {"valor", "123456"}, {"especie", "09"},
        {"tarifa", "250"}, {"canal_liquidacao", canal}, {"iof", "11"}, {"abatimento", "100"}, {"desconto", "200"}, {"principal", "123456"},
        {"juros", "300"}, {"multa", "         0099"}, {"moeda", "1"}, {"data_credito", "020424"}, {"sequencial", "2"},
    });
}

TEST_F(Caixa400, ReturnDetailFillsTheTitle)
{
    // The trailer states 5: the header, three details and itself. A detail added here needs that
    // number raised, or the last check of this test fails.
    ASSERT_TRUE(files::LerRetorno104(cobranca, {Header(), Detalhe("21"), Detalhe("99", "010"), Detalhe("50"),
                                                L::Montar(L::caixa400::kRetornoTrailer, {{"sequencial", "5"}})}));
    EXPECT_EQ(cobranca.LayoutArquivo, TLayoutArquivo::laCNAB400);
    EXPECT_EQ(cobranca.NumeroArquivo, 7);
    EXPECT_EQ(cobranca.DataArquivo.date(), QDate(2024, 3, 16));
    ASSERT_EQ(cobranca.Titulos.Count(), 3);
    const TcbTitulo &t = *cobranca.Titulos.Items(0);
    EXPECT_EQ(t.TipoOcorrencia, TTipoOcorrencia::toRetornoLiquidado);
    EXPECT_EQ(t.MotivoRejeicaoComando, "003");  // the channel it was paid through
    EXPECT_EQ(t.Cedente->Nome, "ACUCAR E CIA LTDA");
    EXPECT_EQ(t.Cedente->ContaBancaria->Banco.Codigo(), "104");
    EXPECT_EQ(t.Cedente->TipoInscricao, TTipoInscricao::tiPessoaFisica);
    // The number keeps the fourteen positions of its field, leading zeros included, even for a
    // person's eleven digits.
    EXPECT_EQ(t.Cedente->NumeroCPFCGC, "00012345678909");
    EXPECT_EQ(t.Cedente->ContaBancaria->CodigoAgencia, "1234");
    // The company by its beneficiary code: the return carries no account.
    EXPECT_EQ(t.Cedente->CodigoCedente, "123456");
    EXPECT_EQ(t.Cedente->ContaBancaria->NumeroConta, "");
    // The text is not trimmed: eight characters and seventeen blanks, the twenty-five of the
    // company's own field.
    EXPECT_EQ(t.SeuNumero, "DOC-0001" + Brancos(17));
    EXPECT_EQ(t.NossoNumero, "14000000012345678");  // all seventeen digits
    EXPECT_EQ(t.Carteira, "01");
    EXPECT_EQ(t.ValorDocumento, rtl::Currency::fromCents(123456));
    ConferirValores400(t);
    EXPECT_EQ(t.DataCredito, QDate(2024, 4, 2));
    // What the payer paid: the principal, the interest and the fine; the credit is not
    // stated, and the report works it out.
    EXPECT_EQ(t.ValorPago, rtl::Currency::fromCents(123456 + 300 + 99));
    // A credit not stated is an absent value, which differs from a credit of zero.
    EXPECT_FALSE(t.ValorCredito.has_value());
    EXPECT_EQ(t.Sacado.Nome, "");  // the bank's own area of the record
    EXPECT_EQ(t.Sacado.TipoInscricao, TTipoInscricao::tiPessoaFisica);  // left as a new title has it
    EXPECT_EQ(cobranca.Titulos.Items(1)->TipoOcorrencia, TTipoOcorrencia::toRetornoRegistroRecusado);
    // This detail carries both a reason, 010, and the default channel, 003; for a refusal the
    // reason is the one kept.
    EXPECT_EQ(cobranca.Titulos.Items(1)->MotivoRejeicaoComando, "010");
    EXPECT_EQ(cobranca.Titulos.Items(2)->TipoOcorrencia, TTipoOcorrencia::toRetornoOutrasOcorrencias);
    EXPECT_TRUE(cobranca.Divergencias.isEmpty());
}

// The motive is what the occurrence is: a refusal's reason (80-82), a payment's or a
// write-off's channel (189-191); a code of zeros states none.
TEST_F(Caixa400, TheMotiveIsTheRefusalsReasonOrThePaymentsChannel)
{
    // `lido` is the motive expected after reading. When both codes are filled, the occurrence
    // chooses: 99 with 010 and 003 gives 010. Zeros in both leave an empty text, not "000".
    const struct {
        const char *ocorrencia, *motivo, *canal, *lido;
    } casos[] = {
        {"21", "000", "003", "003"},  // paid at a CAIXA branch
        {"22", "000", "008", "008"},  // paid at the notary's
        {"23", "000", "010", "010"},  // written off by the company's file
        {"99", "010", "000", "010"},  // refused: the title is already there
        {"99", "010", "003", "010"},
        {"01", "000", "000", ""},     // entry confirmed
        {"21", "000", "000", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.ocorrencia) + " " + c.motivo + " " + c.canal);
        ASSERT_TRUE(files::LerRetorno104(cobranca, {Header(), Detalhe(c.ocorrencia, c.motivo, c.canal),
                                                    L::Montar(L::caixa400::kRetornoTrailer, {{"sequencial", "3"}})}));
        // The same `cobranca` is read into on each round, so a count of one also shows that a
        // reading replaces the titles of the one before.
        ASSERT_EQ(cobranca.Titulos.Count(), 1);
        EXPECT_EQ(cobranca.Titulos.Items(0)->MotivoRejeicaoComando, c.lido);
    }
}

// CAIXA's trailer states only its own sequence number: a record lost before it shows
// there, and a file without it is named as cut.
TEST_F(Caixa400, TheTrailersSequenceCountsTheRecords)
{
    const QString trailer = L::Montar(L::caixa400::kRetornoTrailer, {{"sequencial", "4"}});
    // The trailer is the third line but states 4, as if a record before it had been lost. The
    // reading still succeeds and only notes the difference.
    ASSERT_TRUE(files::LerRetorno104(cobranca, {Header(), Detalhe("21"), trailer}));
    EXPECT_EQ(cobranca.Divergencias,
              QStringList{"Linha 3: o número sequencial do trailer (posições 395 a 400) é 4, mas o arquivo traz 3"});
    ASSERT_TRUE(files::LerRetorno104(cobranca, {Header(), Detalhe("21"), Detalhe("50")}));
    EXPECT_EQ(cobranca.Titulos.Count(), 2);
    EXPECT_EQ(cobranca.Divergencias,
              QStringList{"Linha 4: falta o trailer do arquivo (registro do tipo \"9\"): o arquivo pode ter sido "
                          "cortado"});
}

TEST_F(Caixa400, ReturnRefusals)
{
    // The file's name opens the message that refuses a file which is no return.
    cobranca.NomeArquivo = "RET.TXT";
    const QString trailer = L::Montar(L::caixa400::kRetornoTrailer, {});
    ConferirRecusas(cobranca, files::LerRetorno104, {
        {"outro banco", {Header("341"), Detalhe("21"), trailer},
         "Este não é um retorno de cobrança do banco 104 - Caixa Econ. Federal"},
        {"remessa", {Registro(400, {{1, "01REMESSA01COBRANCA"}, {77, "104"}}), Detalhe("21")},
         "RET.TXT não é um arquivo de retorno de cobrança com layout CNAB400"},
        {"ocorrência com letras", {Header(), Detalhe("2X")},
         "Linha 2, detalhe do retorno CAIXA CNAB 400 (posições 109 a 110): \"2X\" não é um número inteiro válido"},
    });
}

} // namespace

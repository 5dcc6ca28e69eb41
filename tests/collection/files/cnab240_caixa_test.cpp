// CAIXA CNAB 240 collection files, checked against CAIXA's SIGCB CNAB 240 layout: the
// values of one title's records, the terms of each title, and returns laid out from the
// layout's return records.

#include "apoio.h"
#include "tests/collection/files/leiautes.h"
#include "tests/collection/mensagem_falha.h"

#include "src/collection/files/cnab240_caixa.h"

using namespace apoio;
using namespace quira::collection;
namespace L = leiaute;

namespace {

// Holds one collection set for CNAB 240 with a fixed date, time and number, so that the expected
// headers can be written out as constants. The return tests derive from it and read into the same
// object.
class Caixa240 : public ::testing::Test {
protected:
    void SetUp() override
    {
        PrepararBancos();
        cobranca.LayoutArquivo = TLayoutArquivo::laCNAB240;
        cobranca.DataArquivo = QDateTime(QDate(2024, 3, 15), QTime(10, 20, 30));
        cobranca.NumeroArquivo = 7;
    }
    // Writes the titles now in cobranca. The check is an EXPECT because the method returns a
    // value, so callers look at the size before they index the lines.
    QStringList gerar()
    {
        QStringList linhas;
        EXPECT_TRUE(files::GerarRemessa104(cobranca, linhas));
        return linhas;
    }
    // Writes a file with one adjusted title and gives its P segment. One title makes six records,
    // with the P third after the file and batch headers; with another size the result is empty, so
    // the field check fails instead of reading past the list.
    QString segmentoP(const std::function<void(TcbTitulo &)> &ajuste)
    {
        cobranca.Titulos.Clear();
        Adicionar(cobranca, "104", ajuste);
        const QStringList l = gerar();
        return l.size() == 6 ? l[2] : QString();
    }
    // Gives the message of the refusal. A good title goes in first, so the faulty one is second
    // and the refusal has to come from a check that reaches beyond the first title.
    std::string mensagemDe(const std::function<void(TcbTitulo &)> &ajuste)
    {
        cobranca.Titulos.Clear();
        Adicionar(cobranca, "104");
        Adicionar(cobranca, "104", ajuste);
        QStringList l;
        return MensagemDeFalha([&] { files::GerarRemessa104(cobranca, l); }).toStdString();
    }
    // Shared by the helpers of a test. The test framework builds a new fixture for each test, so
    // nothing passes from one test to another, but within a test titles stay until they are
    // cleared or a return is read.
    TcbCobranca cobranca;
};

TEST_F(Caixa240, OneTitleGivesTheSixRecordsOfTheLayout)
{
    Adicionar(cobranca, "104");
    const QStringList l = gerar();
    ASSERT_EQ(l.size(), 6);
    // Seventeen characters and thirteen blanks fill the thirty of positions 73 to 102; the batch
    // header has the same field at 74 to 103.
    const QString nome = "ACUCAR & CIA LTDA" + Brancos(13);

    // Each entry gives the first and last position, counted from one and both included, and the
    // text expected there. The entries run on without a gap from 1 to 240, so a shifted field
    // shows up.
    ConferirRegistro(l[0], 240, {
        {1, 3, "104"}, {4, 7, "0000"}, {8, 8, "0"}, {9, 17, Brancos(9)},
        {18, 18, "2"}, {19, 32, "12345678000195"}, {33, 52, Zeros(20)},
        {53, 57, "01234"}, {58, 58, "5"}, {59, 64, "123456"},    // beneficiário
        {65, 72, Zeros(8)},
        {73, 102, nome}, {103, 132, "CAIXA ECONOMICA FEDERAL" + Brancos(7)},
        {133, 142, Brancos(10)}, {143, 143, "1"},
        {144, 151, "15032024"}, {152, 157, "102030"}, {158, 163, "000007"},
        {164, 166, "101"}, {167, 171, "00000"},
        {172, 191, Brancos(20)}, {192, 211, Brancos(20)}, {212, 240, Brancos(29)},
    }, "header de arquivo");

    // The batch header repeats the company's data in other widths: the inscription takes fifteen
    // digits here against fourteen in the file header, so it gains a leading zero, and the file
    // number takes eight instead of six.
    ConferirRegistro(l[1], 240, {
        {1, 3, "104"}, {4, 7, "0001"}, {8, 8, "1"}, {9, 9, "R"}, {10, 11, "01"}, {12, 13, "00"},
        {14, 16, "060"}, {17, 17, " "}, {18, 18, "2"}, {19, 33, "012345678000195"},
        {34, 39, "123456"}, {40, 53, Zeros(14)},
        {54, 58, "01234"}, {59, 59, "5"}, {60, 65, "123456"}, {66, 72, Zeros(7)}, {73, 73, "0"},
        {74, 103, nome}, {104, 143, Brancos(40)}, {144, 183, Brancos(40)},
        {184, 191, "00000007"}, {192, 199, "15032024"}, {200, 207, Zeros(8)}, {208, 240, Brancos(33)},
    }, "header de lote");

    // A title without protest, write-off, interest or discount terms: 3 and 00 at 221 to 223 stand
    // for no protest, 2 and 000 at 224 to 227 for no write-off, and 3 at 118 for no interest. The
    // value of 1.234,56 is written in cents.
    ConferirRegistro(l[2], 240, {
        {1, 3, "104"}, {4, 7, "0001"}, {8, 8, "3"}, {9, 13, "00001"}, {14, 14, "P"}, {15, 15, " "},
        {16, 17, "01"}, {18, 22, "01234"}, {23, 23, "5"}, {24, 29, "123456"}, {30, 39, Zeros(10)},
        {40, 40, "0"}, {41, 57, "00000000012345678"},      // nosso número, 17 dígitos
        {58, 58, "1"}, {59, 59, "1"}, {60, 60, "2"}, {61, 61, "2"}, {62, 62, "0"},
        {63, 77, "000DOC-0001" + Brancos(4)},               // número do documento
        {78, 85, "31032024"}, {86, 100, "000000000123456"},
        {101, 105, "00000"}, {106, 106, "0"}, {107, 108, "02"}, {109, 109, "N"}, {110, 117, "01032024"},
        {118, 118, "3"}, {119, 126, Zeros(8)}, {127, 141, Zeros(15)},
        {142, 142, "0"}, {143, 150, Zeros(8)}, {151, 165, Zeros(15)},
        {166, 180, Zeros(15)}, {181, 195, Zeros(15)},
        {196, 220, "DOC-0001" + Brancos(17)},
        {221, 221, "3"}, {222, 223, "00"}, {224, 224, "2"}, {225, 227, "000"},
        {228, 229, "09"}, {230, 239, Zeros(10)}, {240, 240, " "},
    }, "segmento P");

    // The payer's segment takes the next number of the batch, 00002, and repeats the movement code
    // 01 of the P. The postcode is split in two fields, 01310 and 100.
    ConferirRegistro(l[3], 240, {
        {1, 3, "104"}, {4, 7, "0001"}, {8, 8, "3"}, {9, 13, "00002"}, {14, 14, "Q"}, {15, 15, " "},
        {16, 17, "01"}, {18, 18, "1"}, {19, 33, "000012345678909"},
        {34, 73, "JOSE DA CONCEICAO" + Brancos(23)},
        {74, 113, "RUA DAS FLORES 100 APTO 2" + Brancos(15)},
        {114, 128, "CENTRO" + Brancos(9)}, {129, 133, "01310"}, {134, 136, "100"},
        {137, 151, "SAO PAULO" + Brancos(6)}, {152, 153, "SP"},
        {154, 154, "0"}, {155, 169, Zeros(15)}, {170, 209, Brancos(40)},
        {210, 212, "000"}, {213, 232, Brancos(20)}, {233, 240, Brancos(8)},
    }, "segmento Q");

    // The batch counts four records, its own header and trailer included: header, P, Q and
    // trailer. The simple wallet holds one title of 123456 cents, and the other wallets stay at
    // zero.
    ConferirRegistro(l[4], 240, {
        {1, 3, "104"}, {4, 7, "0001"}, {8, 8, "5"}, {9, 17, Brancos(9)}, {18, 23, "000004"},
        {24, 29, "000001"}, {30, 46, "00000000000123456"},  // títulos e valor da cobrança simples
        {47, 52, Zeros(6)}, {53, 69, Zeros(17)},
        {70, 75, Zeros(6)}, {76, 92, Zeros(17)}, {93, 123, Brancos(31)}, {124, 240, Brancos(117)},
    }, "trailer de lote");

    // The file trailer counts one batch and six records, which are the four of the batch, the file
    // header and this trailer itself.
    ConferirRegistro(l[5], 240, {
        {1, 3, "104"}, {4, 7, "9999"}, {8, 8, "9"}, {9, 17, Brancos(9)}, {18, 23, "000001"},
        {24, 29, "000006"}, {30, 35, Brancos(6)}, {36, 240, Brancos(205)},
    }, "trailer de arquivo");
}

TEST_F(Caixa240, SegmentPTakesEachTitlesTerms)
{
    using T = TcbTitulo;
    // Each case gives a change to the title, the positions it shows in and the text expected
    // there. Several span joined fields: protest ten days after the due date is 1 and 10, hence
    // 110, while a date on or before the due date gives 300. Interest of 50 cents from 1 April
    // 2024 is 1, 01042024 and 000000000000050. A write-off after 120 days is 1 and 120.
    const std::vector<CasoCampo> casos = {
        {"protesto em 10 dias", [](T &t) { t.DataProtesto = t.DataVencimento.addDays(10); }, 221, 223, "110"},
        {"protesto no vencimento", [](T &t) { t.DataProtesto = t.DataVencimento; }, 221, 223, "300"},
        {"protesto antes", [](T &t) { t.DataProtesto = t.DataVencimento.addDays(-3); }, 221, 223, "300"},
        {"protesto em 99 dias", [](T &t) { t.DataProtesto = t.DataVencimento.addDays(99); }, 221, 223, "199"},
        {"baixa em 120 dias", [](T &t) { t.DataBaixa = t.DataVencimento.addDays(120); }, 224, 227, "1120"},
        {"juros sem data", [](T &t) { t.ValorMoraJuros = rtl::Currency::fromCents(50); }, 118, 141,
         "1" + Zeros(8) + "000000000000050"},
        {"sem juros: isento", [](T &) {}, 118, 118, "3"},
        {"juros com data", [](T &t) { t.ValorMoraJuros = rtl::Currency::fromCents(50); t.DataMoraJuros = QDate(2024, 4, 1); },
         118, 141, "101042024000000000000050"},
        {"data de juros sem juros", [](T &t) { t.DataMoraJuros = QDate(2024, 4, 1); }, 118, 141, "3" + Zeros(23)},
        {"desconto com data", [](T &t) { t.ValorDesconto = rtl::Currency::fromUnits(10); t.DataDesconto = QDate(2024, 3, 15); },
         142, 165, "115032024000000000001000"},
        {"IOF e abatimento", [](T &t) { t.ValorIOF = rtl::Currency::fromCents(12); t.ValorAbatimento = rtl::Currency::fromCents(34); },
         166, 195, "000000000000012000000000000034"},
        // CAIXA posts what it prints; what the company prints, the company delivers.
        {"banco emite", [](T &t) { t.EmissaoBoleto = TEmissaoBoleto::ebBancoEmite; }, 61, 62, "11"},
        {"cliente emite", [](T &t) { t.EmissaoBoleto = TEmissaoBoleto::ebClienteEmite; }, 61, 62, "20"},
        {"banco reemite", [](T &t) { t.EmissaoBoleto = TEmissaoBoleto::ebBancoReemite; }, 61, 62, "41"},
        {"banco não reemite", [](T &t) { t.EmissaoBoleto = TEmissaoBoleto::ebBancoNaoReemite; }, 61, 62, "50"},
        {"nosso número com a modalidade", [](T &t) { t.NossoNumero = "14000000000012345"; }, 40, 57,
         "014000000000012345"},
        {"agência com zero à esquerda", [](T &t) { t.Cedente->ContaBancaria->CodigoAgencia = "01234"; }, 18, 22, "01234"},
        {"cheque", [](T &t) { t.EspecieDocumento = TEspecieDocumento::edCheque; }, 107, 108, "01"},
        {"recibo", [](T &t) { t.EspecieDocumento = TEspecieDocumento::edRecibo; }, 107, 108, "17"},
        {"parcela de consórcio", [](T &t) { t.EspecieDocumento = TEspecieDocumento::edParcelaConsorcio; }, 107, 108, "22"},
        {"contrato", [](T &t) { t.EspecieDocumento = TEspecieDocumento::edContrato; }, 107, 108, "99"},
        {"dispensar juros", [](T &t) { t.TipoOcorrencia = TTipoOcorrencia::toRemessaDispensarJuros; }, 16, 17, "31"},
        {"alterar sacado", [](T &t) { t.TipoOcorrencia = TTipoOcorrencia::toRemessaAlterarNomeEnderecoSacado; }, 16, 17, "31"},
        {"conceder desconto", [](T &t) { t.TipoOcorrencia = TTipoOcorrencia::toRemessaConcederDesconto; }, 16, 17, "07"},
        // Stop the protest and keep the title: 10 would stop it and write the title off.
        {"sustar protesto", [](T &t) { t.TipoOcorrencia = TTipoOcorrencia::toRemessaCancelarInstrucaoProtesto; }, 16, 17, "11"},
    };
    // segmentoP clears the collection for each case, so the terms of one case do not reach the
    // next.
    ConferirCampos(casos, 240, [&](const auto &ajuste) { return segmentoP(ajuste); });
}

TEST_F(Caixa240, InscriptionKindsAndTestRemittance)
{
    // The test mark needs only the type of movement; it lands in positions 192 to 211, which an
    // ordinary remittance leaves blank.
    cobranca.TipoMovimento = TTipoMovimento::tmRemessaTeste;
    Adicionar(cobranca, "104", [](TcbTitulo &t) {
        t.Cedente->TipoInscricao = TTipoInscricao::tiOutro;
        t.Sacado.TipoInscricao = TTipoInscricao::tiOutro;
    });
    const QStringList l = gerar();
    // mid counts from zero, so index 191 is position 192 of the layout, and index 17 below is
    // position 18.
    EXPECT_EQ(l[0].mid(191, 20), "REMESSA-TESTE" + Brancos(7));
    // "Others" is 9 in the bank's table of inscription kinds, for company and payer alike.
    EXPECT_EQ(l[0].mid(17, 1), "9");
    EXPECT_EQ(l[1].mid(17, 1), "9");
    EXPECT_EQ(l[3].mid(17, 1), "9");
}

TEST_F(Caixa240, CountsAndSequencesForTwoTitles)
{
    Adicionar(cobranca, "104");
    // A different nosso número lets the test tell the second title's P segment from the first's.
    Adicionar(cobranca, "104", [](TcbTitulo &t) { t.NossoNumero = "99"; });
    const QStringList l = gerar();
    // Two titles give eight records: two headers, a P and a Q for each title, and two trailers.
    ASSERT_EQ(l.size(), 8);
    for (int i = 0; i < 4; ++i) {
        // The number in positions 9 to 13 runs through the whole batch and does not start again
        // with each title: P 1, Q 2, P 3, Q 4.
        EXPECT_EQ(l[2 + i].mid(8, 5), QString::number(i + 1).rightJustified(5, u'0'));
        EXPECT_EQ(l[2 + i].mid(13, 1), i % 2 ? "Q" : "P");
    }
    EXPECT_EQ(l[4].mid(40, 17), "00000000000000099");
    // Six records are in the batch, the eight of the file less its header and trailer.
    EXPECT_EQ(l[6].mid(17, 6), "000006");
    EXPECT_EQ(l[6].mid(23, 6), "000002");
    // Twice 123456 cents: the total adds the titles up.
    EXPECT_EQ(l[6].mid(29, 17), "00000000000246912");
    EXPECT_EQ(l[7].mid(23, 6), "000008");
}

TEST_F(Caixa240, RefusalsSayWhy)
{
    using T = TcbTitulo;
    // The tail that names the title at fault, with the numbers Adicionar gives by default. The
    // messages about the wrong bank carry the nosso número in their own text and go without it.
    const QString titulo = " - Nosso número: 12345678 / Seu número: DOC-0001";
    // The field for the days has two digits, so 99 is the largest term that can be written; 150
    // must be refused, since cutting it would ask for protest on another day. The write-off term
    // has three digits and so stops at 999.
    EXPECT_EQ(mensagemDe([](T &t) { t.DataProtesto = t.DataVencimento.addDays(150); }),
              ("O prazo de protesto de 150 dias não cabe no arquivo (no máximo 99 dias)" + titulo).toStdString());
    EXPECT_EQ(mensagemDe([](T &t) { t.DataBaixa = t.DataVencimento.addDays(1000); }),
              ("O prazo de baixa de 1000 dias não cabe no arquivo (no máximo 999 dias)" + titulo).toStdString());
    // The occurrence has no movement code in this layout, so the file is refused instead of going
    // out with some other code.
    EXPECT_EQ(mensagemDe([](T &t) { t.TipoOcorrencia = TTipoOcorrencia::toRemessaDebitarEmConta; }),
              ("Ocorrência inválida em remessa" + titulo).toStdString());
    // The first title belongs to CAIXA and only the second to bank 341, which shows that the bank
    // is checked title by title.
    EXPECT_EQ(mensagemDe([](T &t) { t.Cedente->ContaBancaria->Banco.setCodigo("341"); }),
              "O título (Nosso Número: 12345678) não pertence ao banco 104 (Caixa Econ. Federal)");
    // A code or an agency cut to its field would name another company to the bank.
    EXPECT_EQ(mensagemDe([](T &t) { t.Cedente->CodigoCedente = "1234567"; }),
              ("O valor 1234567 não cabe nas posições 24 a 29 do registro" + titulo).toStdString());
    // Six digits for an agency field of five, positions 18 to 22. The leading zero of "01234" in
    // the terms test still fits.
    EXPECT_EQ(mensagemDe([](T &t) { t.Cedente->ContaBancaria->CodigoAgencia = "123456"; }),
              ("O valor 123456 não cabe nas posições 18 a 22 do registro" + titulo).toStdString());

    cobranca.Titulos.Clear();
    // Here the first and only title belongs to another bank, and the CAIXA writer is called
    // directly, so that no choice of bank or layout stands before its own check.
    Adicionar(cobranca, "341");
    QStringList l;
    EXPECT_EQ(MensagemDeFalha([&] { files::GerarRemessaCaixaCnab240(cobranca, l); }),
              "O título (Nosso Número: 12345678) não pertence ao banco 104 (Caixa Econ. Federal)");
    cobranca.Titulos.Clear();
    // An empty collection is refused with an exception too; it does not give a file of headers and
    // trailers alone.
    EXPECT_THROW(files::GerarRemessaCaixaCnab240(cobranca, l), Exception);
}

// A title takes two numbers, so title n has 2n - 1 and 2n. Title 49 999 ends at 99998, and the P
// of title 50 000 still fits with 99999; its Q is the first that does not.
TEST_F(Caixa240, OneBatchHoldsAtMost49999Titles)
{
    // The segment number has five digits: title 50 000's Q segment would be 100000.
    for (int i = 0; i < 50000; ++i)
        Adicionar(cobranca, "104");
    QStringList l;
    try {
        files::GerarRemessa104(cobranca, l);
        // Reached only when no exception came, in which case the batch was written with a number
        // too wide for its field.
        ADD_FAILURE() << "lote aceito";
    } catch (const Exception &e) {
        // Only the start is compared, since the message goes on to name the title.
        EXPECT_TRUE(e.message().startsWith("O valor 100000 não cabe nas posições 9 a 13 do registro")) << e.message().toStdString();
    }
}

TEST_F(Caixa240, OtherLayoutWritesNothing)
{
    cobranca.LayoutArquivo = TLayoutArquivo::laOutro;
    Adicionar(cobranca, "104");
    // The list starts with a line of its own, so the check below shows that a layout not handled
    // returns false and leaves the caller's list as it was.
    QStringList l{"antes"};
    EXPECT_FALSE(files::GerarRemessa104(cobranca, l));
    EXPECT_EQ(l, QStringList{"antes"});
}

// --- return ------------------------------------------------------------------------

// Return records as CAIXA lays them out.
QString HeaderArquivoRetorno(const QString &banco = "104", const QString &tipo = "0", const QString &codigo = "2")
{
    // The three parameters are the ones the refusals depend on: the bank, the record type, which
    // is 0 for a file header, and the code that says what the file is. Code 2 is a return, 1 a
    // remittance, and 3, 4 and 5 the verdicts of the pre-check.
    return L::Montar(L::caixa240::kRetornoHeaderArquivo,
                     {{"banco", banco}, {"tipo", tipo}, {"inscricao", "2"}, {"numero_inscricao", "12345678000195"},
                      {"agencia", "01234"}, {"dv_agencia", "5"}, {"beneficiario", "123456"},
                      {"nome_empresa", "ACUCAR E CIA LTDA"}, {"nome_banco", "C ECON FEDERAL"},
                      {"remessa_retorno", codigo}, {"data_geracao", "16032024"}, {"nsa", "42"}});
}

QString HeaderLoteRetorno(const QString &operacao = "T01", const QString &lote = "0001")
{
    // The operation is given as one text and split: "T01" becomes the letter T and service 01.
    // With "T02" the batch is of another service, which the reader does not take as collection.
    return L::Montar(L::caixa240::kRetornoHeaderLote,
                     {{"lote", lote}, {"operacao", operacao.left(1)}, {"servico", operacao.mid(1)},
                      {"inscricao", "2"}, {"numero_inscricao", "12345678000195"}, {"beneficiario", "123456"},
                      {"agencia", "01234"}, {"convenio", "123456"}, {"numero_retorno", "42"},
                      {"data_gravacao", "16032024"}});
}

// `nosso`: the seventeen digits, wallet modality first.
QString SegmentoT(const QString &ocorrencia, const QString &nosso, const QString &lote = "0001")
{
    // Short numbers are filled with zeros on the left before the split, so "1" gives modality 00
    // and fifteen digits ending in 1, while "14000000012345678" gives 14 and 000000012345678.
    const QString n = nosso.rightJustified(17, u'0');
    return L::Montar(L::caixa240::kSegmentoT,
                     {{"lote", lote}, {"sequencial", "1"}, {"movimento", ocorrencia}, {"beneficiario", "123456"},
                      {"modalidade", n.left(2)}, {"nosso_numero", n.mid(2)}, {"dv_nosso_numero", "7"},
                      {"numero_documento", "DOC-0001"}, {"vencimento", "31032024"}, {"valor", "123456"},
                      {"banco_recebedor", "104"}, {"agencia_recebedora", "1234"}, {"uso_empresa", "DOC-0001"},
                      {"nome_pagador", "JOSE DA CONCEICAO"}, {"tarifa", "250"}, {"motivo", "A1B2C3D4E5"}});
}

QString SegmentoU(const QString &juros = "300", const QString &lote = "0001")
{
    // The movement stays 06 whatever the T carries, so a test that expects another occurrence
    // shows that the T decides it. The net amount fits the T's fee: 123456 less 250 is 123206. The
    // other expenses begin with blanks, and the reader must still take them as nine cents.
    return L::Montar(L::caixa240::kSegmentoU,
                     {{"lote", lote}, {"sequencial", "2"}, {"movimento", "06"}, {"juros", juros}, {"desconto", "200"},
                      {"abatimento", "100"}, {"iof", "11"}, {"pago", "123456"}, {"liquido", "123206"},
                      {"outras_despesas", "   000000000009"}, {"outros_creditos", "99"},
                      {"data_ocorrencia", "01042024"}, {"data_credito", "02042024"}});
}

QString TrailerLote(const QString &lote = "0001")
{
    // Four records is the count for a batch of one T and one U with its header and trailer. A test
    // that checks Divergencias with a longer batch has to state its own count through
    // TrailerLoteDizendo.
    return L::Montar(L::caixa240::kRetornoTrailerLote, {{"lote", lote}, {"quantidade_registros", "4"}});
}
// States the number of batches but no number of records, which the tests of the counts give
// through TrailerArquivoDizendo.
QString TrailerArquivo() { return L::Montar(L::caixa240::kRetornoTrailerArquivo, {{"quantidade_lotes", "1"}}); }
// Trailers stating `valores` (batch 0001's, unless they name another).
QString TrailerLoteDizendo(L::Valores valores)
{
    // emplace adds the batch only when the caller gave none, where an assignment would overwrite a
    // batch 0002. The parameter is a copy, so the caller's values stay unchanged.
    valores.emplace("lote", "0001");
    return L::Montar(L::caixa240::kRetornoTrailerLote, valores);
}
QString TrailerArquivoDizendo(const L::Valores &valores)
{
    return L::Montar(L::caixa240::kRetornoTrailerArquivo, valores);
}

// Adds reading to the fixture. What is read goes into cobranca, and several tests read more than
// once, relying on each reading to replace the results of the one before.
class Caixa240Retorno : public Caixa240 {
protected:
    // The ASSERT ends only this helper, not the test that called it, so tests that go on to index
    // titles check the count themselves.
    void ler(const QStringList &linhas) { ASSERT_TRUE(files::LerRetorno104(cobranca, linhas)); }
    const TcbTitulo &titulo(int i) { return *cobranca.Titulos.Items(i); }
};

TEST_F(Caixa240Retorno, TAndUMakeOneTitle)
{
    // A complete file with one title: the T and the U stand together and must become one entry,
    // with the occurrence, number and value from the T and the amounts and credit date from the U.
    ler({HeaderArquivoRetorno(), HeaderLoteRetorno(), SegmentoT("06", "14000000012345678"), SegmentoU(),
         TrailerLote(), TrailerArquivo()});
    EXPECT_EQ(cobranca.LayoutArquivo, TLayoutArquivo::laCNAB240);
    // SetUp left number 7 and 15 March in the object, so 42 and 16 March can only come from the
    // file's header.
    EXPECT_EQ(cobranca.NumeroArquivo, 42);
    EXPECT_EQ(cobranca.DataArquivo.date(), QDate(2024, 3, 16));
    ASSERT_EQ(cobranca.Titulos.Count(), 1);
    const TcbTitulo &t = titulo(0);
    EXPECT_EQ(t.TipoOcorrencia, TTipoOcorrencia::toRetornoLiquidado);
    EXPECT_EQ(t.NossoNumero, "14000000012345678");  // all seventeen digits, without the check digit
    // The document number keeps the blanks that fill its field of eleven characters; code that
    // compares it with its own number has to allow for them.
    EXPECT_EQ(t.SeuNumero, "DOC-0001   ");
    EXPECT_EQ(t.DataVencimento, QDate(2024, 3, 31));
    EXPECT_EQ(t.ValorDocumento, rtl::Currency::fromCents(123456));
    EXPECT_EQ(t.Sacado.TipoInscricao, TTipoInscricao::tiOutro);  // CAIXA sends zeros there
    EXPECT_EQ(t.Sacado.NumeroCPFCGC, Zeros(15));
    EXPECT_EQ(t.Sacado.Nome, "JOSE DA CONCEICAO");
    EXPECT_EQ(t.ValorDespesaCobranca, rtl::Currency::fromCents(250));
    EXPECT_EQ(t.MotivoRejeicaoComando, "A1B2C3D4E5");
    // From here on the values come from the U segment. Amounts are read as cents, so 300 is 3,00.
    EXPECT_EQ(t.ValorMoraJuros, rtl::Currency::fromCents(300));
    EXPECT_EQ(t.ValorDesconto, rtl::Currency::fromCents(200));
    EXPECT_EQ(t.ValorAbatimento, rtl::Currency::fromCents(100));
    EXPECT_EQ(t.ValorIOF, rtl::Currency::fromCents(11));
    EXPECT_EQ(t.ValorOutrasDespesas, rtl::Currency::fromCents(9));
    EXPECT_EQ(t.ValorOutrosCreditos, rtl::Currency::fromCents(99));
    // Dates are written day first: 02042024 is 2 April, the credit date, while 1 April is the day
    // of the occurrence.
    EXPECT_EQ(t.DataCredito, QDate(2024, 4, 2));
    // What the payer paid and what the bank credits, as the U states them.
    EXPECT_EQ(t.ValorPago, rtl::Currency::fromCents(123456));
    EXPECT_EQ(t.ValorCredito, rtl::Currency::fromCents(123206));
    // The file header's cedente: its beneficiary code, and no account, which the header
    // does not carry (zeros stand where other banks put it).
    EXPECT_EQ(t.Cedente->ContaBancaria->Banco.Codigo(), "104");
    EXPECT_EQ(t.Cedente->TipoInscricao, TTipoInscricao::tiPessoaJuridica);
    EXPECT_EQ(t.Cedente->NumeroCPFCGC, "12345678000195");
    EXPECT_EQ(t.Cedente->CodigoCedente, "123456");
    EXPECT_EQ(t.Cedente->ContaBancaria->CodigoAgencia, "01234");
    EXPECT_EQ(t.Cedente->ContaBancaria->DigitoAgencia, "5");
    EXPECT_EQ(t.Cedente->ContaBancaria->NumeroConta, "");
    EXPECT_EQ(t.Cedente->ContaBancaria->DigitoConta, "");
    EXPECT_EQ(t.Cedente->Nome, "ACUCAR E CIA LTDA");
}

TEST_F(Caixa240Retorno, OccurrenceCodes)
{
    // Each code goes with the occurrence it must be read as. Several codes share one: 36, 37 and
    // 99 fall under other occurrences, and 17 and 46 are both a settlement.
    const struct {
        const char *codigo;
        TTipoOcorrencia tipo;
    } casos[] = {
        {"02", TTipoOcorrencia::toRetornoRegistroConfirmado}, {"30", TTipoOcorrencia::toRetornoRegistroRecusado},
        {"17", TTipoOcorrencia::toRetornoLiquidado},          {"09", TTipoOcorrencia::toRetornoBaixado},
        {"24", TTipoOcorrencia::toRetornoRetiradoDeCartorio}, {"28", TTipoOcorrencia::toRetornoDebitoTarifas},
        {"07", TTipoOcorrencia::toRetornoRecebimentoInstrucaoConcederDesconto},
        {"08", TTipoOcorrencia::toRetornoRecebimentoInstrucaoCancelarDesconto},
        // Confirmations of the payers' bank, nothing about discounts.
        {"36", TTipoOcorrencia::toRetornoOutrasOcorrencias},  {"37", TTipoOcorrencia::toRetornoOutrasOcorrencias},
        {"46", TTipoOcorrencia::toRetornoLiquidado},          {"47", TTipoOcorrencia::toRetornoBaixaOuLiquidacaoEstornada},
        {"45", TTipoOcorrencia::toRetornoDadosAlterados},     {"99", TTipoOcorrencia::toRetornoOutrasOcorrencias},
    };
    QStringList linhas{HeaderArquivoRetorno(), HeaderLoteRetorno()};
    // The titles share the same nosso número and the same U. They still count as separate answers
    // because no code appears twice in the table; a code listed again would be dropped as a repeat
    // and upset the count.
    for (const auto &c : casos)
        linhas << SegmentoT(c.codigo, "1") << SegmentoU();
    linhas << TrailerLote() << TrailerArquivo();
    ler(linhas);
    // Stops the test before the loop below can index a title that was not read.
    ASSERT_EQ(cobranca.Titulos.Count(), int(std::size(casos)));
    for (int i = 0; i < int(std::size(casos)); ++i)
        EXPECT_EQ(titulo(i).TipoOcorrencia, casos[i].tipo) << casos[i].codigo;
}

TEST_F(Caixa240Retorno, StrayLinesAreNamedAndNothingCarriesOver)
{
    ler({HeaderArquivoRetorno(), HeaderLoteRetorno(),
         SegmentoT("06", "0000000001"), SegmentoU("000000000007777"),
         SegmentoT("02", "0000000002"),                       // T without its U
         QString(),                                            // blank line
         Registro(240, {{1, "104"}, {4, "0001"}, {8, "3"}, {14, "Y"}}),  // another segment
         SegmentoU("000000000005555"),                         // U without its T
         SegmentoT("06", "0000000003"), SegmentoU("000000000001111"),
         TrailerLote(),
         HeaderLoteRetorno("T01", "0002"), SegmentoT("06", "0000000004", "0002"), SegmentoU("000000000002222", "0002"),
         TrailerLote("0002"), TrailerArquivo()});
    ASSERT_EQ(cobranca.Titulos.Count(), 4);
    EXPECT_EQ(titulo(0).ValorMoraJuros, rtl::Currency::fromCents(7777));
    EXPECT_EQ(titulo(1).NossoNumero, "00000000000000002");
    // A title whose U is missing keeps the empty defaults and takes neither the 7777 of the U
    // before it nor the 5555 of the one after the Y segment.
    EXPECT_EQ(titulo(1).ValorMoraJuros, rtl::Currency());
    EXPECT_FALSE(titulo(1).DataCredito.isValid());
    EXPECT_EQ(titulo(2).NossoNumero, "00000000000000003");
    EXPECT_EQ(titulo(2).ValorMoraJuros, rtl::Currency::fromCents(1111));
    // The second batch's titles are the file's as much as the first's.
    EXPECT_EQ(titulo(3).NossoNumero, "00000000000000004");
    EXPECT_EQ(titulo(3).ValorMoraJuros, rtl::Currency::fromCents(2222));
    // The header's assignor is every title's, one for all of them.
    EXPECT_TRUE(titulo(0).Cedente.CompartilhaCom(titulo(3).Cedente));
    // The list is compared whole, order included, so one notice more or less fails the test. The T
    // without its U is named by its own line, 5, and not by the line where its absence was
    // noticed.
    EXPECT_EQ(cobranca.RegistrosNaoLidos,
              QStringList({"Linha 5: segmento T sem o seu segmento U: o título de nosso número 00000000000000002 "
                           "está no relatório sem os juros, descontos, abatimento, IOF, outros valores e data de "
                           "crédito do U",
                           "Linha 7: segmento Y não lido",
                           "Linha 8: segmento U sem o segmento T do seu título: não foi lido"}));
}

// Each record the titles do not hold whole is named with its line; the good titles
// around it are read as ever.
TEST_F(Caixa240Retorno, RecordsLeftOutAreNamedWithTheirLines)
{
    const QString t = SegmentoT("06", "0000000001");
    const QString u = SegmentoU();
    // A W segment as the pre-check writes it: the movement at 16, the number of the remittance's
    // record at 18 and the bank's text from 25. In an ordinary return, as here, it gives a notice
    // and no title.
    const QString w = Registro(240, {{1, "104"}, {4, "0001"}, {8, "3"}, {9, "00001"}, {14, "W"}, {16, "03"},
                                     {18, "000002"}, {25, "CEDENTE NAO CADASTRADO"}});
    const QStringList fim{TrailerLote(), TrailerArquivo()};
    const struct {
        const char *nome;
        QStringList miolo;  // after the batch header
        int titulos;
        QStringList naoLidos;
    } casos[] = {
        {"bom", QStringList{t, u, SegmentoT("06", "0000000002"), u} + fim, 2, {}},
        {"recusa da pré-crítica", QStringList{w} + fim, 0,
         {"Linha 3: recusa da pré-crítica (segmento W), movimento 03, registro 000002: CEDENTE NAO CADASTRADO"}},
        {"T curto", QStringList{t.left(239), u} + fim, 0,
         {"Linha 3: o registro tem 239 caracteres e o leiaute, 240: não foi lido",
          "Linha 4: segmento U sem o segmento T do seu título: não foi lido"}},
        {"U longo", QStringList{t, u + "X"} + fim, 1,
         {"Linha 3: segmento T sem o seu segmento U: o título de nosso número 00000000000000001 está no relatório "
          "sem os juros, descontos, abatimento, IOF, outros valores e data de crédito do U",
          "Linha 4: o registro tem 241 caracteres e o leiaute, 240: não foi lido"}},
        {"U cortado", QStringList{t, u.left(153)} + fim, 1,
         {"Linha 3: segmento T sem o seu segmento U: o título de nosso número 00000000000000001 está no relatório "
          "sem os juros, descontos, abatimento, IOF, outros valores e data de crédito do U",
          "Linha 4: o registro tem 153 caracteres e o leiaute, 240: não foi lido"}},
        {"lote de outro serviço",
         {TrailerLote(), HeaderLoteRetorno("T02", "0002"), SegmentoT("06", "1", "0002"), TrailerLote("0002"),
          TrailerArquivo()},
         0,
         {"Linha 4: o lote 0002 não é um lote de retorno de cobrança: os seus registros não foram lidos"}},
        {"fora de lote", {TrailerLote(), t, TrailerArquivo()}, 0, {"Linha 4: registro fora de um lote do arquivo: não foi lido"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // The same object is read into for each case, so the exact counts and notices below also
        // show that nothing is left over from the case before.
        ler(QStringList{HeaderArquivoRetorno(), HeaderLoteRetorno()} + c.miolo);
        EXPECT_EQ(cobranca.Titulos.Count(), c.titulos);
        EXPECT_EQ(cobranca.RegistrosNaoLidos, c.naoLidos);
    }
}

TEST_F(Caixa240Retorno, FileCutBeforeItsTrailersKeepsItsLastTitle)
{
    ler({HeaderArquivoRetorno(), HeaderLoteRetorno(), SegmentoT("06", "1"), SegmentoU()});
    ASSERT_EQ(cobranca.Titulos.Count(), 1);
    EXPECT_EQ(titulo(0).ValorMoraJuros, rtl::Currency::fromCents(300));
    // Kept, and the file is named as cut short.
    EXPECT_EQ(cobranca.Divergencias,
              QStringList({"Linha 5: falta o trailer do lote 0001: o arquivo pode ter sido cortado",
                           "Linha 5: falta o trailer de arquivo (registro do tipo \"9\"): o arquivo pode ter sido "
                           "cortado"}));
    // Reading a file without titles into the same object must leave none: the title from the
    // reading above is not kept.
    ler({HeaderArquivoRetorno(), HeaderLoteRetorno(), TrailerLote(), TrailerArquivo()});
    EXPECT_EQ(cobranca.Titulos.Count(), 0);
}

// The trailers count the records of their batch and of the file and add up the titles of
// each wallet kind: each count or total the records deny is named with the trailer's
// line, as is one that is no number; a field of blanks or zeros states nothing. A count
// of records that says more than the file holds tells records lost; a count of titles
// at odds with records all there does not.
TEST_F(Caixa240Retorno, TheTrailersCountsAndTotalsAreHeldAgainstTheRecords)
{
    // The two titles differ in their number, since the same answer twice would be read once and
    // the counts below would no longer hold.
    const QString t1 = SegmentoT("06", "0000000001");
    const QString t2 = SegmentoT("06", "0000000002");
    QString caucionado = SegmentoT("06", "0000000003");
    // Index 57 is position 58, the wallet kind. With 3 the title is counted in the caucionada
    // wallet and left out of the simple wallet's count and total.
    caucionado[57] = u'3';
    const QString u = SegmentoU();
    // A trailer that agrees with two pairs of segments: six records are the header, four segments
    // and the trailer itself, and 246912 is twice 123456.
    const L::Valores lote{{"quantidade_registros", "6"}, {"quantidade_simples", "2"}, {"valor_simples", "246912"}};
    // Takes a copy of the agreeing trailer and changes one field, so that a case can fail on that
    // field alone.
    const auto mudado = [&](const QString &campo, const QString &valor) {
        L::Valores v = lote;
        v[campo] = valor;
        return TrailerLoteDizendo(v);
    };
    // Eight records: the six of the batch, the file header and this trailer.
    const QString arquivo = TrailerArquivoDizendo({{"quantidade_lotes", "1"}, {"quantidade_registros", "8"}});
    const struct {
        const char *nome;
        QStringList miolo;  // after the batch header
        QStringList divergencias;
        // The last case sets this although its counts agree, nine records and two batches: a batch
        // without its trailer is enough. A count that is not a number does not set it.
        bool faltam = false;  // a count says more records than the file holds
    } casos[] = {
        {"conferem", {t1, u, t2, u, TrailerLoteDizendo(lote), arquivo}, {}},
        {"em branco", {t1, u, t2, u, Registro(240, {{1, "10400015"}}), Registro(240, {{1, "10499999"}})}, {}},
        {"registros do lote", {t1, u, t2, u, mudado("quantidade_registros", "7"), arquivo},
         {"Linha 7: a quantidade de registros do lote 0001 (posições 18 a 23) é 7, mas o arquivo traz 6"}, true},
        {"títulos", {t1, u, t2, u, mudado("quantidade_simples", "3"), arquivo},
         {"Linha 7: a quantidade de títulos em cobrança simples do lote 0001 (posições 24 a 29) é 3, mas o "
          "arquivo traz 2"}},
        {"valor", {t1, u, t2, u, mudado("valor_simples", "123456"), arquivo},
         {"Linha 7: o valor total dos títulos em cobrança simples do lote 0001 (posições 30 a 46) é 1.234,56, "
          "mas o arquivo traz 2.469,12"}},
        // The caucionada wallet's zeros state nothing: the simple wallet's total is named.
        {"outra carteira", {t1, u, caucionado, u, mudado("quantidade_simples", "1"), arquivo},
         {"Linha 7: o valor total dos títulos em cobrança simples do lote 0001 (posições 30 a 46) é 2.469,12, "
          "mas o arquivo traz 1.234,56"}},
        {"outra carteira declarada",
         {t1, u, caucionado, u,
          TrailerLoteDizendo({{"quantidade_registros", "6"}, {"quantidade_simples", "1"}, {"valor_simples", "123456"},
                              {"quantidade_caucionada", "2"}, {"valor_caucionada", "123456"}}),
          arquivo},
         {"Linha 7: a quantidade de títulos em cobrança caucionada do lote 0001 (posições 47 a 52) é 2, mas o "
          "arquivo traz 1"}},
        // CAIXA leaves the wallets' counts and totals of its returns at zero, and may leave
        // the trailers' counts so: zeros state nothing.
        {"carteiras zeradas", {t1, u, t2, u, TrailerLoteDizendo({{"quantidade_registros", "6"}}), arquivo}, {}},
        {"trailers zerados",
         {t1, u, t2, u, TrailerLoteDizendo({{"quantidade_registros", "000000"}}),
          TrailerArquivoDizendo({{"quantidade_lotes", "000000"}, {"quantidade_registros", "000000"}})},
         {}},
        {"não é número", {t1, u, t2, u, mudado("quantidade_registros", "00A006"), arquivo},
         {"Linha 7: a quantidade de registros do lote 0001 (posições 18 a 23) não é um número: \"00A006\""}},
        {"lotes do arquivo",
         {t1, u, t2, u, TrailerLoteDizendo(lote), TrailerArquivoDizendo({{"quantidade_lotes", "2"}, {"quantidade_registros", "8"}})},
         {"Linha 8: a quantidade de lotes do trailer de arquivo (posições 18 a 23) é 2, mas o arquivo traz 1"}, true},
        // A pair lost from the middle: the trailers count the bank's records.
        {"um título a menos", {t1, u, TrailerLoteDizendo(lote), arquivo},
         {"Linha 5: a quantidade de registros do lote 0001 (posições 18 a 23) é 6, mas o arquivo traz 4",
          "Linha 5: a quantidade de títulos em cobrança simples do lote 0001 (posições 24 a 29) é 2, mas o "
          "arquivo traz 1",
          "Linha 5: o valor total dos títulos em cobrança simples do lote 0001 (posições 30 a 46) é 2.469,12, "
          "mas o arquivo traz 1.234,56",
          "Linha 6: a quantidade de registros do trailer de arquivo (posições 24 a 29) é 8, mas o arquivo traz 6"},
         true},
        {"lote sem trailer",
         {t1, u, HeaderLoteRetorno("T01", "0002"), SegmentoT("06", "0000000002", "0002"), SegmentoU("300", "0002"),
          TrailerLoteDizendo({{"lote", "0002"}, {"quantidade_registros", "4"}, {"quantidade_simples", "1"},
                              {"valor_simples", "123456"}}),
          TrailerArquivoDizendo({{"quantidade_lotes", "2"}, {"quantidade_registros", "9"}})},
         {"Linha 5: falta o trailer do lote 0001: o arquivo pode ter sido cortado"}, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        ler(QStringList{HeaderArquivoRetorno(), HeaderLoteRetorno()} + c.miolo);
        EXPECT_EQ(cobranca.Divergencias, c.divergencias);
        EXPECT_EQ(cobranca.FaltamRegistros, c.faltam);
        // Differences in the trailers cost no record: the titles are read all the same, and
        // nothing is added to the notices of records not read.
        EXPECT_TRUE(cobranca.RegistrosNaoLidos.isEmpty()) << cobranca.RegistrosNaoLidos.join(u'\n').toStdString();
    }
}

// A title the file answers for twice (a doubled pair of segments, in its batch or in
// another) is read once and the repeat is named; answers that differ in anything but
// the file's numbering are each a title.
TEST_F(Caixa240Retorno, AnAnswerRepeatedIsReadOnce)
{
    const QString t = SegmentoT("06", "0000000001");
    const QString u = SegmentoU();
    QString tDepois = t;
    // Replaces positions 9 to 13, the number within the batch, by a text of the same length, so
    // the record keeps its 240 characters and differs only in its numbering.
    tDepois.replace(8, 5, "00007");  // the same T, numbered further down the batch
    const QString repetido = QStringLiteral("a mesma resposta da linha 3 ao título de nosso número 00000000000000001: "
                                            "não foi lida de novo");
    const struct {
        const char *nome;
        QStringList miolo;
        int titulos;
        QStringList naoLidos;
    } casos[] = {
        {"par repetido", {t, u, tDepois, u, TrailerLote(), TrailerArquivo()}, 1, {"Linha 5: " + repetido}},
        {"em outro lote",
         {t, u, TrailerLote(), HeaderLoteRetorno("T01", "0002"), SegmentoT("06", "0000000001", "0002"),
          SegmentoU("300", "0002"), TrailerLote("0002"), TrailerArquivo()},
         1, {"Linha 7: " + repetido}},
        {"outro crédito", {t, u, tDepois, SegmentoU("301"), TrailerLote(), TrailerArquivo()}, 2, {}},
        {"outra ocorrência", {t, u, SegmentoT("02", "0000000001"), u, TrailerLote(), TrailerArquivo()}, 2, {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        ler(QStringList{HeaderArquivoRetorno(), HeaderLoteRetorno()} + c.miolo);
        EXPECT_EQ(cobranca.Titulos.Count(), c.titulos);
        EXPECT_EQ(cobranca.RegistrosNaoLidos, c.naoLidos);
    }
    // More answers than pairs of lines (T segments alone): the first is still known when
    // it comes again at the end.
    QStringList linhas{HeaderArquivoRetorno(), HeaderLoteRetorno()};
    for (int n = 1; n <= 60; ++n)
        linhas << SegmentoT("02", QString::number(n));
    linhas << SegmentoT("02", "1");
    ler(linhas);
    EXPECT_EQ(cobranca.Titulos.Count(), 60);
    // Only the last notice is compared, because the list also holds those for the T segments
    // without a U.
    EXPECT_EQ(cobranca.RegistrosNaoLidos.last(),
              "Linha 63: a mesma resposta da linha 3 ao título de nosso número 00000000000000001: não foi lida de novo");
}

// CAIXA's pre-check of a remittance: the file header's code is the verdict on the whole
// remittance, and each W segment a title refused, the remittance's record it speaks of
// and the fields and errors the bank found in it as its reason.
TEST_F(Caixa240Retorno, APreCheckGivesTheRemittancesVerdictAndEachRefusal)
{
    // The text from position 25 holds the bank's codes for the fields and errors. The test expects
    // it unchanged at the end of the refusal's reason.
    const QString w = Registro(240, {{1, "104"}, {4, "0001"}, {8, "3"}, {9, "00001"}, {14, "W"}, {16, "03"},
                                     {18, "000003"}, {25, "083P08 163P01"}});
    // The pre-check's batch trailer counts the remittance's titles, not its refusals.
    const auto fim = [](const char *registros) {
        // States five titles worth 617280, five times 123456, though the file holds none of them.
        // The test expects no differences, so in a pre-check these two figures must not be held
        // against the records read. The number of records is given as the file has it.
        return TrailerLoteDizendo({{"quantidade_registros", registros}, {"quantidade_simples", "5"},
                                   {"valor_simples", "617280"}});
    };
    const auto arquivo = [](const char *registros) {
        return TrailerArquivoDizendo({{"quantidade_lotes", "1"}, {"quantidade_registros", registros}});
    };
    // Without a refusal the batch has two records and the file four; a W segment adds one to each.
    // A processed remittance has no refusals and so gives no titles.
    const struct {
        const char *codigo;
        TPreCritica preCritica;
        QStringList miolo;
        int recusas;
    } casos[] = {
        {"3", TPreCritica::pcRemessaProcessada, {fim("2"), arquivo("4")}, 0},
        {"4", TPreCritica::pcRemessaProcessadaParcial, {w, fim("3"), arquivo("5")}, 1},
        {"5", TPreCritica::pcRemessaRejeitada, {w, fim("3"), arquivo("5")}, 1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        ler(QStringList{HeaderArquivoRetorno("104", "0", c.codigo), HeaderLoteRetorno()} + c.miolo);
        EXPECT_EQ(cobranca.PreCritica, c.preCritica);
        EXPECT_TRUE(cobranca.Divergencias.isEmpty()) << cobranca.Divergencias.join(u'\n').toStdString();
        EXPECT_TRUE(cobranca.RegistrosNaoLidos.isEmpty());
        // Must stop here when the number is wrong, since the checks below take the first title.
        ASSERT_EQ(cobranca.Titulos.Count(), c.recusas);
        if (c.recusas == 0)
            continue;
        EXPECT_EQ(titulo(0).TipoOcorrencia, TTipoOcorrencia::toRetornoRegistroRecusado);
        EXPECT_EQ(titulo(0).MotivoRejeicaoComando, "registro 000003 da remessa: 083P08 163P01");
        // The W segment names no company here, so the code comes from the file header, as it does
        // for the titles of an ordinary return.
        EXPECT_EQ(titulo(0).Cedente->CodigoCedente, "123456");
    }
    // A return read after a pre-check is a return again.
    ler({HeaderArquivoRetorno(), HeaderLoteRetorno(), TrailerLote(), TrailerArquivo()});
    EXPECT_EQ(cobranca.PreCritica, TPreCritica::pcNenhuma);
}

// In the pre-check a W is the bank's refusal of a remittance's record, whatever its code:
// 02 is the record named by its place in the remittance, never an entry confirmed; an
// instruction or a change of data refused is a command refused.
TEST_F(Caixa240Retorno, EachPreCheckCodeIsARefusal)
{
    // The same codes mean other things in an ordinary return: there 02 is an entry confirmed and
    // 30 an entry refused, while here 02 is a refused record and 30 a refused command. A change to
    // one table must not be carried over to the other.
    const struct {
        const char *codigo;
        const char *preCritica;
        TTipoOcorrencia tipo;
    } casos[] = {
        {"02", "5", TTipoOcorrencia::toRetornoRegistroRecusado},
        {"02", "4", TTipoOcorrencia::toRetornoRegistroRecusado},
        {"03", "5", TTipoOcorrencia::toRetornoRegistroRecusado},
        {"06", "4", TTipoOcorrencia::toRetornoRegistroRecusado},
        {"26", "4", TTipoOcorrencia::toRetornoComandoRecusado},
        {"30", "5", TTipoOcorrencia::toRetornoComandoRecusado},
    };
    for (const auto &c : casos) {
        // The first part is made a std::string because two C strings cannot be joined with a plus.
        SCOPED_TRACE(std::string(c.codigo) + " sob " + c.preCritica);
        const QString w = Registro(240, {{1, "104"}, {4, "0001"}, {8, "3"}, {9, "00001"}, {14, "W"}, {16, c.codigo},
                                         {18, "000002"}, {25, "013P05"}});
        // The trailers give the counts this file has: three records in the batch, which are
        // header, W and trailer, and five in the file.
        ler({HeaderArquivoRetorno("104", "0", c.preCritica), HeaderLoteRetorno(), w,
             TrailerLoteDizendo({{"quantidade_registros", "3"}}),
             TrailerArquivoDizendo({{"quantidade_lotes", "1"}, {"quantidade_registros", "5"}})});
        ASSERT_EQ(cobranca.Titulos.Count(), 1);
        EXPECT_EQ(titulo(0).TipoOcorrencia, c.tipo);
        EXPECT_EQ(titulo(0).MotivoRejeicaoComando, "registro 000002 da remessa: 013P05");
    }
}

TEST_F(Caixa240Retorno, Refusals)
{
    // Two of the messages begin with the name of the file, so it has to be set before they are
    // compared.
    cobranca.NomeArquivo = "RET.TXT";
    // Faults in a file's opening refuse it whole, where the same fault further down is only named.
    // A header of 241 characters throws, while a long U is skipped with a notice; a first batch of
    // service 02 is refused, while a second one is passed over. Code 6 lies just above the
    // pre-check's 3 to 5 and is refused like a remittance. An amount with a letter also refuses
    // the file, giving line, segment and positions.
    ConferirRecusas(cobranca, files::LerRetorno104, {
        {"remessa", {HeaderArquivoRetorno("104", "0", "1"), HeaderLoteRetorno(), TrailerArquivo()},
         "RET.TXT não é um arquivo de retorno de cobrança com layout CNAB240"},
        {"código desconhecido", {HeaderArquivoRetorno("104", "0", "6"), HeaderLoteRetorno(), TrailerArquivo()},
         "RET.TXT não é um arquivo de retorno de cobrança com layout CNAB240"},
        {"outro banco", {HeaderArquivoRetorno("341"), HeaderLoteRetorno(), TrailerArquivo()},
         "Este não é um retorno de cobrança do banco 104 - Caixa Econ. Federal"},
        {"sem header", {HeaderArquivoRetorno("104", "1"), HeaderLoteRetorno(), TrailerArquivo()},
         "Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240"},
        {"lote de outro serviço", {HeaderArquivoRetorno(), HeaderLoteRetorno("T02"), SegmentoT("06", "1")},
         "Este não é um lote de retorno de cobrança"},
        {"tamanho", {HeaderArquivoRetorno() + " ", HeaderLoteRetorno(), TrailerArquivo()},
         "Tamanho de registro inválido: 241"},
        {"vazio", {}, "O retorno está vazio. Não há dados para processar"},
        {"valor com letras", {HeaderArquivoRetorno(), HeaderLoteRetorno(), SegmentoT("06", "1"), SegmentoU("00000000000X300")},
         "Linha 4, segmento U do retorno CAIXA CNAB 240 (posições 18 a 32): \"00000000000X300\" não é um valor válido"},
    });
}

} // namespace

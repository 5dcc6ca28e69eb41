// Itaú CNAB 400 collection files, checked against the positions of the bank's
// collection layout (remessa and retorno, 400 positions), transcribed here; the whole
// layout, code tables included, is in leiaute_itau400.cpp.

#include "apoio.h"
#include "tests/collection/files/leiautes.h"
#include "tests/collection/mensagem_falha.h"

#include "src/collection/files/cnab400_itau.h"

#include <QDir>

using namespace apoio;
using namespace quira::collection;

namespace {

// Holds the Itaú CNAB 400 writer and reader to the layout's positions, and runs bank 653 through
// its own entry points as well. Remittance tests add titles to the shared `cobranca`, generate the
// lines and compare fixed ranges of them. Return tests write records by hand at their positions,
// read them into the same `cobranca` and check three results: the titles, `RegistrosNaoLidos` for
// records passed over, and `Divergencias` for a trailer that disagrees with the records. Faults in
// a record's fields raise a failure instead, and titles read before it stay. The case loops depend
// on a reading replacing what the previous one left.
class Itau400 : public ::testing::Test {
protected:
    void SetUp() override
    {
        PrepararBancos();
        // The time of day is set but has no place in the record: the header test finds just 150324
        // in 95 to 100 and blanks after it up to 394.
        cobranca.DataArquivo = QDateTime(QDate(2024, 3, 15), QTime(10, 20, 30));
        cobranca.NumeroArquivo = 7;
    }
    QStringList gerar()
    {
        QStringList linhas;
        // Records a failure without leaving the function, since it has to return a value; tests
        // that index the result check its size first.
        EXPECT_TRUE(files::GerarRemessa341(cobranca, linhas));
        return linhas;
    }
    TcbCobranca cobranca;
};

TEST_F(Itau400, HeaderDetailAndTrailerFollowTheBankLayout)
{
    Adicionar(cobranca, "341");
    const QStringList l = gerar();
    ASSERT_EQ(l.size(), 3);

    // Agency 1234, two zeros, account 12345 and check digit 6 stand side by side in 27 to 38. The
    // ranges leave no position of the 400 unchecked, the long run of blanks included.
    ConferirRegistro(l[0], 400, {
        {1, 1, "0"}, {2, 2, "1"}, {3, 9, "REMESSA"}, {10, 11, "01"},
        {12, 26, "COBRANCA" + Brancos(7)},
        {27, 30, "1234"}, {31, 32, "00"}, {33, 37, "12345"}, {38, 38, "6"},
        {39, 46, Brancos(8)},
        {47, 76, "ACUCAR & CIA LTDA" + Brancos(13)},
        {77, 79, "341"}, {80, 94, "BANCO ITAU SA  "},        // as the layout fixes it
        {95, 100, "150324"},
        {101, 394, Brancos(294)},
        {395, 400, "000001"},
    }, "header");

    ConferirRegistro(l[1], 400, {
        {1, 1, "1"}, {2, 3, "02"}, {4, 17, "12345678000195"},
        {18, 21, "1234"}, {22, 23, "00"}, {24, 28, "12345"}, {29, 29, "6"},
        {30, 33, Brancos(4)}, {34, 37, Zeros(4)},             // instrução a cancelar
        {38, 62, "DOC-0001" + Brancos(17)},                    // uso da empresa
        {63, 70, "12345678"},                                  // nosso número
        {71, 83, Zeros(13)},                                   // quantidade de moeda
        {84, 86, "109"}, {87, 107, Brancos(21)}, {108, 108, "I"},
        {109, 110, "01"},
        {111, 120, "NF123" + Brancos(5)},
        {121, 126, "310324"},
        {127, 139, "0000000123456"},
        {140, 142, "341"}, {143, 147, "00000"},
        {148, 149, "01"}, {150, 150, "N"},
        {151, 156, "010324"},
        {157, 158, Brancos(2)}, {159, 160, Brancos(2)},       // instruções 1 e 2
        {161, 173, Zeros(13)},                                 // juros de 1 dia
        {174, 179, "000000"},                                  // desconto até
        {180, 192, Zeros(13)}, {193, 205, Zeros(13)}, {206, 218, Zeros(13)},
        {219, 220, "01"}, {221, 234, "00012345678909"},
        {235, 264, "JOSE DA CONCEICAO" + Brancos(13)},
        {265, 274, Brancos(10)},
        {275, 314, "RUA DAS FLORES 100 APTO 2" + Brancos(15)},
        {315, 326, "CENTRO" + Brancos(6)},
        {327, 334, "01310100"},
        {335, 349, "SAO PAULO" + Brancos(6)},
        {350, 351, "SP"},
        {352, 381, Brancos(30)},                               // sacador / avalista
        {382, 385, Brancos(4)}, {386, 391, Zeros(6)}, {392, 393, Zeros(2)}, {394, 394, " "},  // data de mora, prazo
        {395, 400, "000002"},
    }, "detalhe");

    // Only the record type and the sequence number are filled in a remittance trailer, with blanks
    // between them.
    ConferirRegistro(l[2], 400, {{1, 1, "9"}, {2, 394, Brancos(393)}, {395, 400, "000003"}}, "trailer");
}

TEST_F(Itau400, TitleValuesReachTheirFields)
{
    // Each case changes a standard title and names the range where it must show. Raw currency
    // 12345678 stands for 1234.5678 and is rounded to cents, 123457. A long nosso número keeps its
    // last eight digits, 34567890. Thirty-five Ç become thirty C, the accent dropped and the name
    // cut. The postcode 01310-10 loses its hyphen and its seven digits get a zero in front,
    // 00131010. Account 012345 fits five positions because its leading zero doesn't count. The
    // range 84 to 108 takes wallet 147, twenty-one blanks and kind E in one check.
    const std::vector<CasoCampo> casos = {
        {"banco 0341 é 341", [](TcbTitulo &t) { t.Cedente->ContaBancaria->Banco.setCodigo("0341"); }, 140, 142, "341"},
        {"desconto até", [](TcbTitulo &t) { t.DataDesconto = QDate(2024, 3, 15); }, 174, 179, "150324"},
        {"centavos arredondados", [](TcbTitulo &t) { t.ValorDocumento = rtl::Currency::fromRaw(12345678); }, 127, 139, "0000000123457"},
        {"nosso número longo guarda o fim", [](TcbTitulo &t) { t.NossoNumero = "1234567890"; }, 63, 70, "34567890"},
        {"nome cortado em 30", [](TcbTitulo &t) { t.Sacado.Nome = QString(35, u'Ç'); }, 235, 264, QString(30, u'C')},
        {"CEP curto completa zeros à esquerda", [](TcbTitulo &t) { t.Sacado.Endereco->setCEP("1234"); }, 327, 334, "00001234"},
        {"CEP com hífen", [](TcbTitulo &t) { t.Sacado.Endereco->setCEP("01310-10"); }, 327, 334, "00131010"},
        {"aceite", [](TcbTitulo &t) { t.AceiteDocumento = TAceiteDocumento::adSim; }, 150, 150, "A"},
        {"juros", [](TcbTitulo &t) { t.ValorMoraJuros = rtl::Currency::fromCents(50); }, 161, 173, "0000000000050"},
        {"abatimento", [](TcbTitulo &t) { t.ValorAbatimento = rtl::Currency::fromCents(1000); }, 206, 218, "0000000001000"},
        {"sacado pessoa jurídica", [](TcbTitulo &t) { t.Sacado.TipoInscricao = TTipoInscricao::tiPessoaJuridica; }, 219, 220, "02"},
        {"inscrição outra", [](TcbTitulo &t) { t.Cedente->TipoInscricao = TTipoInscricao::tiOutro; }, 2, 3, "03"},
        {"baixa", [](TcbTitulo &t) { t.TipoOcorrencia = TTipoOcorrencia::toRemessaBaixar; }, 109, 110, "02"},
        {"dispensar juros", [](TcbTitulo &t) { t.TipoOcorrencia = TTipoOcorrencia::toRemessaDispensarJuros; }, 109, 110, "47"},
        {"sustar protesto", [](TcbTitulo &t) { t.TipoOcorrencia = TTipoOcorrencia::toRemessaCancelarInstrucaoProtesto; }, 109, 110, "18"},
        {"duplicata de serviço", [](TcbTitulo &t) { t.EspecieDocumento = TEspecieDocumento::edDuplicataServicoIndicacao; }, 148, 149, "08"},
        {"nota de débito", [](TcbTitulo &t) { t.EspecieDocumento = TEspecieDocumento::edNotaDebito; }, 148, 149, "13"},
        {"outra espécie", [](TcbTitulo &t) { t.EspecieDocumento = TEspecieDocumento::edWarrant; }, 148, 149, "99"},
        {"vencimento sem data", [](TcbTitulo &t) { t.DataVencimento = QDate(); }, 121, 126, "000000"},
        // The wallet's kind goes with its number.
        {"carteira escritural em dólar", [](TcbTitulo &t) { t.Carteira = "147"; }, 84, 108, "147" + Brancos(21) + "E"},
        {"carteira direta em dólar", [](TcbTitulo &t) { t.Carteira = "150"; }, 108, 108, "U"},
        {"carteira de transferência de desconto", [](TcbTitulo &t) { t.Carteira = "191"; }, 108, 108, "1"},
        {"carteira escritural", [](TcbTitulo &t) { t.Carteira = "112"; }, 108, 108, "I"},
        {"DAC sem valor", [](TcbTitulo &t) { t.Cedente->ContaBancaria->DigitoConta = ""; }, 29, 29, "0"},
        {"conta com zero à esquerda", [](TcbTitulo &t) { t.Cedente->ContaBancaria->NumeroConta = "012345"; }, 24, 28, "12345"},
    };
    // The function given here turns one case's change into the detail line that ConferirCampos
    // compares.
    ConferirCampos(casos, 400, [&](const auto &ajuste) {
        // Each case needs a file of its own: with titles left from earlier cases the size would
        // not be three.
        cobranca.Titulos.Clear();
        Adicionar(cobranca, "341", ajuste);
        const QStringList l = gerar();
        // An empty line stands for a file of unexpected size, so that l[1] isn't read from a short
        // list.
        return l.size() == 3 ? l[1] : QString();
    });
}

TEST_F(Itau400, SequenceNumbersRunThroughTheFile)
{
    // Three titles with the header and the trailer make five records.
    for (int i = 0; i < 3; ++i)
        Adicionar(cobranca, "341");
    const QStringList l = gerar();
    ASSERT_EQ(l.size(), 5);
    // The number is the line's place in the file counted from 1, so l[0] ends in 000001 and the
    // trailer in 000005.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(l[i].right(6), QString::number(i + 1).rightJustified(6, u'0'));
}

// Bank 653 is written with the same header positions as 341, but under its own code and name.
TEST_F(Itau400, BankNameOfIndusvalInItsHeader)
{
    Adicionar(cobranca, "653");
    QStringList l;
    ASSERT_TRUE(files::GerarRemessa653(cobranca, l));
    // mid counts from 0: 76 is position 77 of the layout and 79 is position 80. The name fills its
    // fifteen positions with one blank at the end.
    EXPECT_EQ(l[0].mid(76, 3), "653");
    EXPECT_EQ(l[0].mid(79, 15), "BANCO INDUSVAL ");
}

TEST_F(Itau400, RefusalsNameTheTitleOrTheBank)
{
    // The message is compared whole, so a change of wording, positions or title identification in
    // the writer has to be made here too.
    struct Caso {
        const char *nome;
        std::function<void(TcbTitulo &)> ajuste;
        QString mensagem;
    };
    // Occurrences that belong to returns are refused like those Itaú has no code for. The amount
    // of 100000000000 units is 10000000000000 in cents, fourteen digits for a field of thirteen.
    // Unlike the long nosso número, which is cut, an account of six digits is refused.
    const Caso casos[] = {
        {"ocorrência sem código", [](TcbTitulo &t) { t.TipoOcorrencia = TTipoOcorrencia::toRemessaConcederDesconto; },
         "Ocorrência inválida em remessa - Nosso número: 12345678 / Seu número: DOC-0001"},
        {"ocorrência de retorno", [](TcbTitulo &t) { t.TipoOcorrencia = TTipoOcorrencia::toRetornoLiquidado; },
         "Ocorrência inválida em remessa - Nosso número: 12345678 / Seu número: DOC-0001"},
        {"outro banco", [](TcbTitulo &t) { t.Cedente->ContaBancaria->Banco.setCodigo("104"); },
         "Titulo não pertence ao banco 341 - Banco Itaú S.A."},
        {"valor que não cabe", [](TcbTitulo &t) { t.ValorDocumento = rtl::Currency::fromUnits(100000000000LL); },
         "O valor 10000000000000 não cabe nas posições 127 a 139 do registro - Nosso número: 12345678 / Seu número: DOC-0001"},
        // An account cut to its field would be another account.
        {"conta que não cabe", [](TcbTitulo &t) { t.Cedente->ContaBancaria->NumeroConta = "123456"; },
         "O valor 123456 não cabe nas posições 24 a 28 do registro - Nosso número: 12345678 / Seu número: DOC-0001"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        cobranca.Titulos.Clear();
        // A good title goes first, so the refusal has to come from the title added after it.
        Adicionar(cobranca, "341");
        Adicionar(cobranca, "341", c.ajuste);
        QStringList l;
        EXPECT_EQ(MensagemDeFalha([&] { files::GerarRemessa341(cobranca, l); }), c.mensagem);
    }
}

// A return file as the bank sends it, written from the layout's return positions.
QString HeaderRetorno(const QString &banco = "341")
{
    // Registro takes a 1-based start position and the text to put there. The date 010170 is chosen
    // for its year, at the edge of the century rule, and the file number stands at 109, away from
    // the remittance's places.
    return Registro(400, {{1, "02RETORNO01COBRANCA"}, {27, "123400123456"}, {47, "ACUCAR E CIA LTDA"},
                          {77, banco}, {80, "BANCO ITAU SA"}, {95, "010170"}, {109, "00042"},
                          {395, "000001"}});
}

QString DetalheRetorno(const QString &ocorrencia, const QString &especie = "01", const QString &credito = "020324")
{
    // The parameters are the occurrence at 109, the kind at 174 and the credit date at 296, so one
    // record serves many cases. The text at 280 has three blanks before its digits and must still
    // read as an amount. The sequence number is 000002 on whatever line the record is used.
    return Registro(400, {
        {1, "1"}, {2, "02"}, {4, "12345678000195"}, {18, "1234"}, {22, "00"}, {24, "12345"}, {29, "6"},
        {38, "DOC-0001"}, {63, "12345678"}, {83, "109"}, {86, "123456781"}, {108, "I"},
        {109, ocorrencia}, {111, "010324"}, {117, "NF123"}, {127, "12345678"}, {147, "310324"},
        {153, "0000000123456"}, {166, "341"}, {169, "12340"}, {174, especie},
        {176, "0000000000250"}, {215, "0000000000011"}, {228, "0000000000100"},
        {241, "0000000000200"}, {254, "0000000123456"}, {267, "0000000000300"},
        {280, "   0000000099"}, {296, credito}, {325, "JOSE DA CONCEICAO"}, {395, "000002"},
    });
}

TEST_F(Itau400, ReturnDetailFillsTheTitle)
{
    const QStringList retorno{HeaderRetorno(), DetalheRetorno("06"), Registro(400, {{1, "9"}, {395, "000003"}})};
    ASSERT_TRUE(files::LerRetorno341(cobranca, retorno));
    // Year 70 is read as 1970; the test of dates below reads 69 as 2069, so the century turns
    // between those two.
    EXPECT_EQ(cobranca.DataArquivo.date(), QDate(1970, 1, 1));
    EXPECT_EQ(cobranca.NumeroArquivo, 42);
    ASSERT_EQ(cobranca.Titulos.Count(), 1);
    const TcbTitulo &t = *cobranca.Titulos.Items(0);
    EXPECT_EQ(t.TipoOcorrencia, TTipoOcorrencia::toRetornoLiquidado);
    EXPECT_EQ(t.Cedente->Nome, "ACUCAR E CIA LTDA");
    EXPECT_EQ(t.Cedente->ContaBancaria->Banco.Codigo(), "341");
    EXPECT_EQ(t.Cedente->TipoInscricao, TTipoInscricao::tiPessoaJuridica);
    EXPECT_EQ(t.Cedente->NumeroCPFCGC, "12345678000195");
    EXPECT_EQ(t.Cedente->ContaBancaria->CodigoAgencia, "1234");
    EXPECT_EQ(t.Cedente->ContaBancaria->NumeroConta, "12345");
    // For Itaú the assignor's code is the account number, with the account's digit as its digit.
    EXPECT_EQ(t.Cedente->CodigoCedente, "12345");
    EXPECT_EQ(t.Cedente->DigitoCodigoCedente, "6");
    EXPECT_EQ(t.SeuNumero, "DOC-0001" + Brancos(17));  // texts as they stand
    EXPECT_EQ(t.NossoNumero, "12345678");
    EXPECT_EQ(t.Carteira, "109");
    EXPECT_EQ(t.ValorDocumento, rtl::Currency::fromCents(123456));
    EXPECT_EQ(t.EspecieDocumento, TEspecieDocumento::edDuplicataMercantil);
    ConferirValores400(t);
    EXPECT_EQ(t.DataCredito, QDate(2024, 3, 2));
    // The principal put in the account is the credit the bank states.
    EXPECT_EQ(t.ValorCredito, rtl::Currency::fromCents(123456));
    EXPECT_EQ(t.Sacado.Nome, "JOSE DA CONCEICAO" + Brancos(13));
    // The record built above gives the payer's name but no kind of registration, so the title says
    // "other" and doesn't claim a person or a company.
    EXPECT_EQ(t.Sacado.TipoInscricao, TTipoInscricao::tiOutro);
    EXPECT_EQ(t.DataVencimento, QDate(2024, 3, 31));
}

// The titles of a return share one assignor while their details say the same of it;
// a detail that says otherwise gets an assignor of its own, and a title's assignor
// changed later is that title's alone.
TEST_F(Itau400, TitlesThatReadTheSameAssignorShareIt)
{
    QString outraAgencia = DetalheRetorno("09");
    // Index 17 is position 18, the agency. Nothing else about the assignor changes, so the agency
    // alone has to be enough to separate it.
    outraAgencia.replace(17, 4, "4321");
    // The odd record stands between records that agree, to show that reading goes back to agency
    // 1234 after it. The two details with occurrence 09 differ in agency, so the second isn't
    // taken for a repeat.
    const QStringList retorno{HeaderRetorno(), DetalheRetorno("06"), DetalheRetorno("02"), outraAgencia,
                              DetalheRetorno("09")};
    ASSERT_TRUE(files::LerRetorno341(cobranca, retorno));
    ASSERT_EQ(cobranca.Titulos.Count(), 4);
    const TcbTitulo &primeiro = *cobranca.Titulos.Items(0);
    // Not const, unlike the other three, because its assignor is changed at the end of the test.
    TcbTitulo &segundo = *cobranca.Titulos.Items(1);
    const TcbTitulo &terceiro = *cobranca.Titulos.Items(2);
    const TcbTitulo &quarto = *cobranca.Titulos.Items(3);
    // Has to be checked before the writes to `segundo` below, which end the sharing.
    EXPECT_TRUE(primeiro.Cedente.CompartilhaCom(segundo.Cedente));
    EXPECT_FALSE(terceiro.Cedente.CompartilhaCom(primeiro.Cedente));
    EXPECT_EQ(terceiro.Cedente->ContaBancaria->CodigoAgencia, "4321");
    EXPECT_EQ(quarto.Cedente->ContaBancaria->CodigoAgencia, "1234");
    // An assignor that isn't shared must still be complete: header data such as the name as well
    // as the detail's own number, bank and digit.
    for (const TcbTitulo *t : {&primeiro, &terceiro, &quarto}) {
        EXPECT_EQ(t->Cedente->Nome, "ACUCAR E CIA LTDA");
        EXPECT_EQ(t->Cedente->NumeroCPFCGC, "12345678000195");
        EXPECT_EQ(t->Cedente->ContaBancaria->Banco.Codigo(), "341");
        EXPECT_EQ(t->Cedente->DigitoCodigoCedente, "6");
    }

    // Writing through one title separates its assignor from the shared one first, so the change
    // doesn't reach `primeiro`.
    segundo.Cedente->Nome = "OUTRO NOME";
    // The bank account inside the assignor has to be separated too. If just the outer object were
    // copied, the account number of `primeiro` would change here as well.
    segundo.Cedente->ContaBancaria->NumeroConta = "99999";
    EXPECT_EQ(segundo.Cedente->Nome, "OUTRO NOME");
    EXPECT_EQ(primeiro.Cedente->Nome, "ACUCAR E CIA LTDA");
    EXPECT_EQ(primeiro.Cedente->ContaBancaria->NumeroConta, "12345");
    EXPECT_FALSE(primeiro.Cedente.CompartilhaCom(segundo.Cedente));
}

TEST_F(Itau400, ReturnCodesBecomeOccurrencesAndKinds)
{
    // Several codes lead to one occurrence: 06 and 08 are both paid, and 33 and 45 are both
    // protest costs. Codes 47 and 99 fall into the group for other occurrences.
    const struct {
        const char *codigo;
        TTipoOcorrencia tipo;
    } ocorrencias[] = {
        {"02", TTipoOcorrencia::toRetornoRegistroConfirmado}, {"03", TTipoOcorrencia::toRetornoRegistroRecusado},
        {"06", TTipoOcorrencia::toRetornoLiquidado},          {"08", TTipoOcorrencia::toRetornoLiquidado},
        {"09", TTipoOcorrencia::toRetornoBaixado},            {"17", TTipoOcorrencia::toRetornoComandoRecusado},
        {"32", TTipoOcorrencia::toRetornoProtestado},         {"45", TTipoOcorrencia::toRetornoDespesasProtesto},
        // Costs of protest, of stopping one, of the distributing notary.
        {"33", TTipoOcorrencia::toRetornoDespesasProtesto},   {"34", TTipoOcorrencia::toRetornoDespesasSustacaoProtesto},
        {"35", TTipoOcorrencia::toRetornoDebitoTarifas},
        {"46", TTipoOcorrencia::toRetornoDespesasSustacaoProtesto}, {"28", TTipoOcorrencia::toRetornoDebitoTarifas},
        {"56", TTipoOcorrencia::toRetornoDebitoTarifas},      {"47", TTipoOcorrencia::toRetornoOutrasOcorrencias},
        {"99", TTipoOcorrencia::toRetornoOutrasOcorrencias},
    };
    // Gathers the whole table into one return with one detail per code. The records differ in
    // nothing but that code, so a code entered twice would be dropped as a repeat and shift the
    // titles after it.
    QStringList retorno{HeaderRetorno()};
    for (const auto &o : ocorrencias)
        retorno << DetalheRetorno(o.codigo);
    // Three more details vary the kind: blanks and 10 both give edOutros, 13 gives a debit note.
    // The code 02 used again is no repeat, since the kind differs from the earlier record's.
    retorno << DetalheRetorno("02", "  ") << DetalheRetorno("02", "13") << DetalheRetorno("02", "10");
    ASSERT_TRUE(files::LerRetorno341(cobranca, retorno));
    const int n = int(std::size(ocorrencias));
    ASSERT_EQ(cobranca.Titulos.Count(), n + 3);  // the last line is a detail and is read
    // Titles come in the order of the lines, so title i belongs to table entry i; the code is
    // printed on failure because the comparison alone wouldn't tell which entry broke.
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(cobranca.Titulos.Items(i)->TipoOcorrencia, ocorrencias[i].tipo) << ocorrencias[i].codigo;
    // The index n is the first title after the table's, the one whose kind was blank.
    EXPECT_EQ(cobranca.Titulos.Items(n)->EspecieDocumento, TEspecieDocumento::edOutros);
    EXPECT_EQ(cobranca.Titulos.Items(n + 1)->EspecieDocumento, TEspecieDocumento::edNotaDebito);
    EXPECT_EQ(cobranca.Titulos.Items(n + 2)->EspecieDocumento, TEspecieDocumento::edOutros);
}

TEST_F(Itau400, ReturnDatesCenturyAndUnsetCredit)
{
    // The three credit dates differ, which also keeps the records from counting as repeats of one
    // another.
    QStringList retorno{HeaderRetorno(), DetalheRetorno("02", "01", "311269"), DetalheRetorno("02", "01", "000000"),
                        DetalheRetorno("02", "01", "      ")};
    ASSERT_TRUE(files::LerRetorno341(cobranca, retorno));
    ASSERT_EQ(cobranca.Titulos.Count(), 3);
    // Year 69 still belongs to this century, where the header's 70 is read as 1970.
    EXPECT_EQ(cobranca.Titulos.Items(0)->DataCredito, QDate(2069, 12, 31));
    // A title not yet paid has no credit date: zeros or blanks mean none.
    EXPECT_FALSE(cobranca.Titulos.Items(1)->DataCredito.isValid());
    EXPECT_FALSE(cobranca.Titulos.Items(2)->DataCredito.isValid());
}

// A record of another kind or width than the details' is named with its line; the
// trailer and blank lines are no records of titles and pass without a word.
TEST_F(Itau400, RecordsLeftOutOfAReturnAreNamedWithTheirLines)
{
    const QString d = DetalheRetorno("06");
    const QString trailer = Registro(400, {{1, "9"}, {395, "000003"}});
    // `titulos` is how many details must still be read and `naoLidos` the exact messages. One
    // character less or more than 400 is enough to leave a record out, even when the extra one is
    // a blank. Only the first trailer passes silently; a second is reported as type 9. Lines are
    // counted from 1 with the header.
    const struct {
        const char *nome;
        QStringList linhas;
        int titulos;
        QStringList naoLidos;
    } casos[] = {
        {"bom", {HeaderRetorno(), d, QString(), DetalheRetorno("09"), trailer}, 2, {}},
        {"detalhe curto", {HeaderRetorno(), d, d.left(399), trailer}, 1,
         {"Linha 3: o registro tem 399 caracteres e o leiaute, 400: não foi lido"}},
        {"detalhe longo", {HeaderRetorno(), d + " ", d, trailer}, 1,
         {"Linha 2: o registro tem 401 caracteres e o leiaute, 400: não foi lido"}},
        {"outro tipo", {HeaderRetorno(), Registro(400, {{1, "4"}}), d, trailer}, 1,
         {"Linha 2: registro do tipo \"4\" não lido"}},
        {"depois do trailer", {HeaderRetorno(), d, trailer, trailer}, 1, {"Linha 4: registro do tipo \"9\" não lido"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // The reading succeeds although records were passed over, so a caller has to look at
        // RegistrosNaoLidos to learn of them.
        ASSERT_TRUE(files::LerRetorno341(cobranca, c.linhas));
        EXPECT_EQ(cobranca.Titulos.Count(), c.titulos);
        // The complete list is compared, so a message left over from the previous case would fail
        // here. The trailer's own number isn't looked at in this test.
        EXPECT_EQ(cobranca.RegistrosNaoLidos, c.naoLidos);
    }
}

// The trailer's sequence number counts the records up to it, its count of details and
// its total the details and their titles' amounts: each the records deny is named with
// the trailer's line, as is one that is no number and the trailer the file lacks; a
// field of blanks or zeros states nothing.
TEST_F(Itau400, TheTrailerIsHeldAgainstTheRecords)
{
    namespace L = leiaute;
    // Each detail is worth 123456 cents, so two of them total 246912. Their occurrences differ so
    // that the second isn't dropped as a repeat, which would change both the count and the total.
    const QString d1 = DetalheRetorno("06");
    const QString d2 = DetalheRetorno("09");
    // Values are passed as text, not numbers, so that a case can also put letters into a field.
    const auto trailer = [](const QString &sequencial, const QString &quantidade, const QString &valor) {
        return L::Montar(L::itau400::kRetornoTrailer,
                         {{"sequencial", sequencial}, {"quantidade_detalhes", quantidade}, {"valor_total", valor}});
    };
    const struct {
        const char *nome;
        QStringList linhas;
        QStringList divergencias;
    } casos[] = {
        {"confere", {HeaderRetorno(), d1, d2, trailer("4", "2", "246912")}, {}},
        {"em branco", {HeaderRetorno(), d1, QString(), d2, Registro(400, {{1, "9"}})}, {}},
        {"zerado", {HeaderRetorno(), d1, d2, trailer("0", "0", "0")}, {}},
        {"sequência", {HeaderRetorno(), d1, d2, trailer("5", "2", "246912")},
         {"Linha 4: o número sequencial do trailer (posições 395 a 400) é 5, mas o arquivo traz 4"}},
        {"detalhes", {HeaderRetorno(), d1, d2, trailer("4", "3", "246912")},
         {"Linha 4: a quantidade de registros de transação do trailer (posições 213 a 220) é 3, mas o arquivo "
          "traz 2"}},
        {"valor", {HeaderRetorno(), d1, d2, trailer("4", "2", "123456")},
         {"Linha 4: o valor total dos títulos do trailer (posições 221 a 234) é 1.234,56, mas o arquivo traz "
          "2.469,12"}},
        {"não é número", {HeaderRetorno(), d1, d2, trailer("4", "2", "2469X2")},
         {"Linha 4: o valor total dos títulos do trailer (posições 221 a 234) não é um número: "
          "\"000000002469X2\""}},
        {"cortado", {HeaderRetorno(), d1, d2},
         {"Linha 4: falta o trailer do arquivo (registro do tipo \"9\"): o arquivo pode ter sido cortado"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(files::LerRetorno341(cobranca, c.linhas));
        // A trailer that disagrees costs no title: both details are read in each case and the
        // difference is only noted.
        EXPECT_EQ(cobranca.Titulos.Count(), 2);
        EXPECT_EQ(cobranca.Divergencias, c.divergencias);
        // Disagreement and unread records are kept in separate lists, so a message here would mean
        // that a record was wrongly passed over.
        EXPECT_TRUE(cobranca.RegistrosNaoLidos.isEmpty());
    }
}

// A detail the file gives twice (its own sequence number aside) is read once and the
// repeat named; another answer for the same title is a title of its own.
TEST_F(Itau400, ADetailRepeatedIsReadOnce)
{
    const QString d = DetalheRetorno("06");
    QString adiante = d;
    adiante.replace(394, 6, "000004");
    const QString trailer = Registro(400, {{1, "9"}});
    // Another record stands between the two equal ones, so the repeat has to be found against
    // earlier lines and not just the one before. The trailer leaves its number blank and so states
    // nothing.
    ASSERT_TRUE(files::LerRetorno341(cobranca, {HeaderRetorno(), d, DetalheRetorno("02"), adiante, trailer}));
    ASSERT_EQ(cobranca.Titulos.Count(), 2);
    EXPECT_EQ(cobranca.Titulos.Items(0)->TipoOcorrencia, TTipoOcorrencia::toRetornoLiquidado);
    EXPECT_EQ(cobranca.Titulos.Items(1)->TipoOcorrencia, TTipoOcorrencia::toRetornoRegistroConfirmado);
    // The message names both lines, the repeat's and the first reading's, with the title's nosso
    // número.
    EXPECT_EQ(cobranca.RegistrosNaoLidos,
              QStringList{"Linha 4: a mesma resposta da linha 2 ao título de nosso número 12345678: não foi lida de novo"});
}

// Itaú's CNAB 240 collection return is no layout this reader has: it answers false, for
// the caller to say so, rather than call the file no return at all.
TEST_F(Itau400, ACnab240ReturnIsNotOneItReads)
{
    const QString header = Registro(240, {{1, "34100000"}, {143, "2"}});
    // Both banks' readers get the same file, whose code is 341. The reader of 653 answers false as
    // well, where a CNAB 400 header of 341 would make it refuse the bank.
    for (bool (*ler)(TcbCobranca &, const rtl::TextLines &) : {files::LerRetorno341, files::LerRetorno653}) {
        EXPECT_FALSE(ler(cobranca, {header, Registro(240, {{1, "34100011"}}), Registro(240, {{1, "34199999"}})}));
        // The answer false leaves no titles behind.
        EXPECT_EQ(cobranca.Titulos.Count(), 0);
    }
}

TEST_F(Itau400, ReturnRefusals)
{
    cobranca.NomeArquivo = "RET.TXT";
    // The reader is part of the case because one of them gives Itaú's file to the reader of bank
    // 653.
    struct Caso {
        const char *nome;
        QStringList linhas;
        bool (*ler)(TcbCobranca &, const rtl::TextLines &);
        QString mensagem;
        int titulosDepois;
    };
    const Caso casos[] = {
        {"vazio", {}, files::LerRetorno341, "O retorno está vazio. Não há dados para processar", 0},
        {"não é retorno", {Registro(400, {{1, "01REMESSA01COBRANCA"}, {77, "341"}}), DetalheRetorno("02")},
         files::LerRetorno341, "RET.TXT não é um arquivo de retorno de cobrança", 0},
        {"de outro banco", {HeaderRetorno(), DetalheRetorno("02")}, files::LerRetorno653,
         "Este não é um retorno de cobrança do banco 653 - Banco Indusval S. A. - Voiter", 0},
        {"ocorrência em branco", {HeaderRetorno(), DetalheRetorno("02"), DetalheRetorno("  ")}, files::LerRetorno341,
         "Linha 3, detalhe do retorno Itaú CNAB 400 (posições 109 a 110): em branco, onde o banco põe um número "
         "inteiro válido", 1},
        {"data impossível", {HeaderRetorno(), DetalheRetorno("02", "01", "310224")}, files::LerRetorno341,
         "Linha 2, fim do detalhe do retorno Itaú CNAB 400 (posições 296 a 301): \"310224\" não é uma data válida", 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The lambda drops the reader's answer: what matters is the message of the failure it
        // raises.
        EXPECT_EQ(MensagemDeFalha([&] { c.ler(cobranca, c.linhas); }), c.mensagem);
        // The case before the last leaves one title in `cobranca` and the last expects none, so a
        // reading has to clear earlier titles even when it ends in a failure.
        EXPECT_EQ(cobranca.Titulos.Count(), c.titulosDepois);
    }
}

} // namespace

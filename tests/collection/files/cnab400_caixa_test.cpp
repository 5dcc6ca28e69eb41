// CAIXA CNAB 400 collection files, checked against the positions of CAIXA's
// 400-position collection layout (remessa and retorno), transcribed here.

#include "apoio.h"
#include "tests/collection/mensagem_falha.h"

#include "src/collection/files/cnab240_caixa.h"
#include "src/collection/files/cnab400_caixa.h"

using namespace apoio;
using namespace quira::collection;

namespace {

class Caixa400 : public ::testing::Test {
protected:
    void SetUp() override
    {
        PrepararBancos();
        cobranca.DataArquivo = QDateTime(QDate(2024, 3, 15), QTime(0, 0));
        cobranca.NumeroArquivo = 7;
    }
    QStringList gerar()
    {
        QStringList linhas;
        EXPECT_TRUE(files::GerarRemessa104(cobranca, linhas));  // CNAB 400 is the component's default
        return linhas;
    }
    TcbCobranca cobranca;
};

TEST_F(Caixa400, HeaderDetailAndTrailerFollowTheBankLayout)
{
    Adicionar(cobranca, "104", [](TcbTitulo &t) { t.Instrucoes = {"ABC", "DEF"}; t.Carteira = "1"; });
    const QStringList l = gerar();
    ASSERT_EQ(l.size(), 3);
    const QString dv = cobranca.Titulos.Items(0)->DigitoNossoNumero();
    ASSERT_EQ(dv.size(), 1);

    ConferirRegistro(l[0], 400, {
        {1, 1, "0"}, {2, 2, "1"}, {3, 9, "REMESSA"}, {10, 11, "01"}, {12, 26, "COBRANCA" + Brancos(7)},
        {27, 30, "1234"}, {31, 41, "00000012345"}, {42, 42, "6"}, {43, 46, Brancos(4)},
        {47, 76, "ACUCAR & CIA LTDA" + Brancos(13)},
        {77, 79, "104"}, {80, 94, "C ECON FEDERAL "}, {95, 100, "150324"},
        {101, 389, Brancos(289)}, {390, 394, "00007"}, {395, 400, "000001"},
    }, "header");

    ConferirRegistro(l[1], 400, {
        {1, 1, "1"}, {2, 3, "02"}, {4, 17, "12345678000195"},
        {18, 21, "1234"}, {22, 32, "00000012345"}, {33, 33, "6"},
        {34, 35, Brancos(2)}, {36, 37, "00"},
        {38, 62, "DOC-0001" + Brancos(17)},
        {63, 72, "0012345678"}, {73, 73, dv}, {74, 76, Brancos(3)},
        {77, 106, "ABC  DEF" + Brancos(22)},                  // mensagem
        {107, 108, "01"}, {109, 110, "01"},
        {111, 120, "DOC-0001  "}, {121, 126, "310324"}, {127, 139, "0000000123456"},
        {140, 142, "104"}, {143, 147, "00000"}, {148, 149, "09"}, {150, 150, "N"}, {151, 156, "010324"},
        {157, 160, Brancos(4)},
        {161, 173, Zeros(13)}, {174, 179, Zeros(6)}, {180, 192, Zeros(13)}, {193, 205, Zeros(13)},
        {206, 218, Zeros(13)},
        {219, 220, "01"}, {221, 234, "00012345678909"},
        {235, 274, "JOSE DA CONCEICAO" + Brancos(23)},
        {275, 314, "RUA DAS FLORES 100 APTO 2" + Brancos(15)},
        {315, 326, "CENTRO" + Brancos(6)}, {327, 334, "01310100"}, {335, 349, "SAO PAULO" + Brancos(6)},
        {350, 351, "SP"}, {352, 357, Zeros(6)}, {358, 367, Zeros(10)}, {368, 389, Brancos(22)},
        {390, 391, "00"}, {392, 393, "00"}, {394, 394, "1"}, {395, 400, "000002"},
    }, "detalhe");

    ConferirRegistro(l[2], 400, {{1, 1, "9"}, {2, 394, Brancos(393)}, {395, 400, "000003"}}, "trailer");
}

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
    for (const auto &c : casos)
        Adicionar(cobranca, "104", [&](TcbTitulo &t) {
            t.TipoOcorrencia = c.tipo;
            t.EspecieDocumento = TEspecieDocumento::edRecibo;  // never consulted: always 09 and N
            t.AceiteDocumento = TAceiteDocumento::adSim;
        });
    const QStringList l = gerar();
    ASSERT_EQ(l.size(), int(std::size(casos)) + 2);
    for (int i = 0; i < int(std::size(casos)); ++i) {
        EXPECT_EQ(l[i + 1].mid(108, 2), casos[i].codigo);
        EXPECT_EQ(l[i + 1].mid(147, 3), "09N");
        EXPECT_EQ(l[i + 1].right(6), QString::number(i + 2).rightJustified(6, u'0'));
    }
    EXPECT_EQ(l.last().right(6), QString::number(l.size()).rightJustified(6, u'0'));
}

TEST_F(Caixa400, RefusalsNameTheTitleOrTheBank)
{
    Adicionar(cobranca, "104");
    Adicionar(cobranca, "104", [](TcbTitulo &t) { t.TipoOcorrencia = TTipoOcorrencia::toRemessaProtestar; });
    QStringList l;
    EXPECT_EQ(MensagemDeFalha([&] { files::GerarRemessaCaixaCnab400(cobranca, l); }),
              "Ocorrência inválida em remessa - Nosso número: 12345678 / Seu número: DOC-0001");
    cobranca.Titulos.Clear();
    Adicionar(cobranca, "104");
    Adicionar(cobranca, "341");
    EXPECT_EQ(MensagemDeFalha([&] { files::GerarRemessaCaixaCnab400(cobranca, l); }),
              "Titulo não pertence ao banco 104 - Caixa Econ. Federal");
}

QString Header(const QString &banco = "104")
{
    return Registro(400, {{1, "02RETORNO01COBRANCA"}, {27, "1234"}, {47, "ACUCAR E CIA LTDA"}, {77, banco},
                          {80, "C ECON FEDERAL"}, {95, "160324"}, {390, "00007"}, {395, "000001"}});
}

QString Detalhe(const QString &ocorrencia)
{
    return Registro(400, {
        {1, "1"}, {2, "01"}, {4, "00012345678909"}, {18, "1234"}, {22, "00000012345"}, {33, "6"},
        {38, "DOC-0001"}, {63, "0012345678"}, {73, "5"}, {80, ocorrencia}, {107, "01"}, {109, "21"},
        {153, "0000000123456"}, {176, "0000000000250"}, {215, "0000000000011"}, {228, "0000000000100"},
        {241, "0000000000200"}, {267, "0000000000300"}, {280, "         0099"}, {294, "020424"},
        {325, "JOSE DA CONCEICAO"}, {395, "000002"},
    });
}

TEST_F(Caixa400, ReturnDetailFillsTheTitle)
{
    ASSERT_TRUE(files::LerRetorno104(cobranca, {Header(), Detalhe("021"), Detalhe("099"), Detalhe("050"),
                                                Registro(400, {{1, "9"}})}));
    EXPECT_EQ(cobranca.LayoutArquivo, TLayoutArquivo::laCNAB400);
    EXPECT_EQ(cobranca.NumeroArquivo, 7);
    EXPECT_EQ(cobranca.DataArquivo.date(), QDate(2024, 3, 16));
    ASSERT_EQ(cobranca.Titulos.Count(), 3);
    const TcbTitulo &t = *cobranca.Titulos.Items(0);
    EXPECT_EQ(t.TipoOcorrencia, TTipoOcorrencia::toRetornoLiquidado);
    EXPECT_EQ(t.MotivoRejeicaoComando, "021");
    EXPECT_EQ(t.Cedente.Nome, "ACUCAR E CIA LTDA");
    EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), "104");
    EXPECT_EQ(t.Cedente.TipoInscricao, TTipoInscricao::tiPessoaFisica);
    EXPECT_EQ(t.Cedente.NumeroCPFCGC, "00012345678909");
    EXPECT_EQ(t.Cedente.ContaBancaria.NumeroConta, "00000012345");
    EXPECT_EQ(t.Cedente.ContaBancaria.DigitoConta, "6");
    EXPECT_EQ(t.NossoNumero, "0012345678");
    EXPECT_EQ(t.Carteira, "01");
    EXPECT_EQ(t.ValorDocumento, rtl::Currency::fromCents(123456));
    ConferirValores400(t);
    EXPECT_EQ(t.DataCredito, QDate(2024, 4, 2));
    EXPECT_EQ(t.Sacado.Nome.trimmed(), "JOSE DA CONCEICAO");
    EXPECT_EQ(t.Sacado.TipoInscricao, TTipoInscricao::tiPessoaFisica);  // left as a new title has it
    EXPECT_EQ(cobranca.Titulos.Items(1)->TipoOcorrencia, TTipoOcorrencia::toRetornoRegistroRecusado);
    EXPECT_EQ(cobranca.Titulos.Items(1)->MotivoRejeicaoComando, "099");
    EXPECT_EQ(cobranca.Titulos.Items(2)->TipoOcorrencia, TTipoOcorrencia::toRetornoOutrasOcorrencias);
}

TEST_F(Caixa400, ReturnRefusals)
{
    cobranca.NomeArquivo = "RET.TXT";
    ConferirRecusas(cobranca, files::LerRetorno104, {
        {"outro banco", {Header("341"), Detalhe("021"), Registro(400, {{1, "9"}})},
         "Este não é um retorno de cobrança do banco 104 - Caixa Econ. Federal"},
        {"remessa", {Registro(400, {{1, "01REMESSA01COBRANCA"}, {77, "104"}}), Detalhe("021")},
         "RET.TXT não é um arquivo de retorno de cobrança com layout CNAB400"},
        {"ocorrência com letras", {Header(), Detalhe("0X1")},
         "Linha 2, posições 80 a 82: \"0X1\" não é um número inteiro válido"},
    });
}

} // namespace

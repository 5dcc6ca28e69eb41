// The lines of the collection report that depend on what a title holds.

#include "apoio.h"
#include "tests/collection/mensagem_falha.h"

#include "src/collection/files/relatorio_cobranca.h"

#include <QBuffer>
#include <QLocale>
#include <QRegularExpression>

#include <limits>
#include <optional>

using namespace apoio;
using namespace quira::collection;

namespace {

class Relatorio : public ::testing::Test {
protected:
    void SetUp() override
    {
        PrepararBancos();
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
    QStringList bloco(const std::function<void(TcbTitulo &)> &ajuste)
    {
        cobranca.Titulos.Clear();
        Adicionar(cobranca, "341", ajuste);
        return cobranca.GerarRelatorio().mid(9);
    }
    TcbCobranca cobranca;
};

TEST_F(Relatorio, HeadOfTheReport)
{
    cobranca.NomeArquivo = "COB.RET";
    cobranca.NumeroArquivo = 12;
    cobranca.DataArquivo = QDateTime(QDate(2024, 3, 15), QTime(0, 0));
    cobranca.LayoutArquivo = TLayoutArquivo::laCNAB240;
    cobranca.TipoMovimento = TTipoMovimento::tmRetornoTeste;
    const QStringList r = cobranca.GerarRelatorio();
    EXPECT_EQ(r, (QStringList{QString(80, u'='), "", "Nome do arquivo  : COB.RET", "Número do arquivo: 12",
                              "Data do arquivo  : 15/03/2024", "Layout do arquivo: CNAB240",
                              "Tipo de movimento: Retorno - Teste", "", QString(80, u'=')}));
}

TEST_F(Relatorio, DiscountAndInterestLinesDependOnTheirDates)
{
    const QStringList semData = bloco([](TcbTitulo &t) {
        t.ValorDesconto = rtl::Currency::fromUnits(10);
        t.ValorMoraJuros = rtl::Currency::fromCents(5);
    });
    EXPECT_TRUE(semData.contains("Valor desconto   : 10,00"));
    EXPECT_TRUE(semData.contains("Valor mora/juros : 0,05"));
    EXPECT_FALSE(semData.contains(QRegularExpression("^Valor do crédito")));

    const QStringList comData = bloco([](TcbTitulo &t) {
        t.ValorDesconto = rtl::Currency::fromUnits(10);
        t.DataDesconto = QDate(2024, 3, 20);
        t.ValorMoraJuros = rtl::Currency::fromCents(5);
        t.DataMoraJuros = QDate(2024, 4, 1);
        t.DataCredito = QDate(2024, 4, 2);
    });
    const int i = int(comData.indexOf("Desconto até     : 20/03/2024"));
    ASSERT_GE(i, 0);
    EXPECT_EQ(comData.at(i + 1), "Vr. desconto/dia : 10,00");
    const int j = int(comData.indexOf("Juros a partir de: 01/04/2024"));
    ASSERT_GE(j, 0);
    EXPECT_EQ(comData.at(j + 1), "Valor juros/dia  : 0,05");
    EXPECT_TRUE(comData.contains("Valor do crédito : 1.224,61"));
}

// The credit is the bank's where its return states one (nothing too), else worked out from
// the document's amounts; what the payer paid has its own line when stated.
TEST_F(Relatorio, TheCreditIsTheBanksWhereItStatesOne)
{
    const struct {
        const char *nome;
        std::optional<rtl::Currency> credito;
        rtl::Currency pago;
        QString linhaCredito;
        QString linhaPago;
    } casos[] = {
        {"calculado", std::nullopt, {}, "Valor do crédito : 1.224,61", {}},
        {"informado", rtl::Currency::fromCents(122206), rtl::Currency::fromCents(123456),
         "Valor do crédito : 1.222,06", "Valor pago       : 1.234,56"},
        {"informado nada", rtl::Currency(), {}, "Valor do crédito : 0,00", {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const QStringList r = bloco([&](TcbTitulo &t) {
            t.TipoOcorrencia = TTipoOcorrencia::toRetornoLiquidado;
            t.ValorDesconto = rtl::Currency::fromUnits(10);
            t.ValorMoraJuros = rtl::Currency::fromCents(5);
            t.DataCredito = QDate(2024, 4, 2);
            t.ValorCredito = c.credito;
            t.ValorPago = c.pago;
        });
        EXPECT_TRUE(r.contains(c.linhaCredito)) << r.join(u'\n').toStdString();
        const qsizetype pago = r.indexOf(QRegularExpression("Valor pago .*"));
        if (c.linhaPago.isEmpty()) {
            EXPECT_EQ(pago, -1);
        } else {
            ASSERT_GE(pago, 0);
            EXPECT_EQ(r.at(pago), c.linhaPago);
            EXPECT_EQ(r.at(pago + 1), c.linhaCredito);  // the credit after it, as the bank reckons it
        }
    }
}

// The bank's motive is labelled by what the occurrence is (a payment's channel, a
// write-off's, a refusal's or a fee's motive), and only a payment shows what was paid,
// whatever amount the bank left in the field of any other.
TEST_F(Relatorio, TheMotiveIsLabelledByTheOccurrenceAndOnlyAPaymentShowsWhatWasPaid)
{
    using O = TTipoOcorrencia;
    const struct {
        O tipo;
        const char *motivo;
        bool pago;
    } casos[] = {
        {O::toRetornoLiquidado, "Canal liquidação : 003", true},
        {O::toRetornoLiquidadoEmCartorio, "Canal liquidação : 003", true},
        {O::toRetornoDebitoEmConta, "Canal liquidação : 003", true},
        {O::toRetornoBaixado, "Motivo baixa     : 003", false},
        {O::toRetornoRegistroRecusado, "Motivo rejeição  : 003", false},
        {O::toRetornoComandoRecusado, "Motivo rejeição  : 003", false},
        {O::toRetornoDebitoTarifas, "Tarifa/custas    : 003", false},
        {O::toRetornoRegistroConfirmado, "Motivo ocorrência: 003", false},
        {O::toRetornoBaixaOuLiquidacaoEstornada, "Motivo ocorrência: 003", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.motivo);
        SCOPED_TRACE(int(c.tipo));
        const QStringList r = bloco([&](TcbTitulo &t) {
            t.TipoOcorrencia = c.tipo;
            t.MotivoRejeicaoComando = "003";
            t.ValorPago = rtl::Currency::fromCents(123456);
        });
        ASSERT_GE(r.size(), 3);
        EXPECT_EQ(r.at(2), QString::fromUtf8(c.motivo));
        EXPECT_EQ(r.contains("Valor pago       : 1.234,56"), c.pago) << r.join(u'\n').toStdString();
    }
}

// The pre-check's verdict on a remittance heads the report, after the kind of movement.
TEST_F(Relatorio, APreCheckNamesItsVerdictInTheHead)
{
    const struct {
        TPreCritica preCritica;
        const char *linha;
    } casos[] = {
        {TPreCritica::pcRemessaProcessada, "Pré-crítica      : Remessa processada"},
        {TPreCritica::pcRemessaProcessadaParcial, "Pré-crítica      : Remessa processada parcialmente"},
        {TPreCritica::pcRemessaRejeitada, "Pré-crítica      : Remessa rejeitada"},
    };
    for (const auto &c : casos) {
        cobranca.PreCritica = c.preCritica;
        const QStringList r = cobranca.GerarRelatorio();
        ASSERT_GE(r.size(), 10);
        EXPECT_EQ(r.at(6), "Tipo de movimento: Retorno");
        EXPECT_EQ(r.at(7), QString::fromUtf8(c.linha));
        EXPECT_EQ(r.at(9), QString(80, u'='));
    }
}

TEST_F(Relatorio, PersonLinesAppearOnlyWithTheirData)
{
    const QStringList r = bloco([](TcbTitulo &t) {
        t.Sacado.TipoInscricao = TTipoInscricao::tiPessoaFisica;
        t.Sacado.NumeroCPFCGC = "123456789";
        t.Sacado.Endereco->Rua.clear();
        t.Sacado.Endereco->Numero.clear();
        t.Sacado.Endereco->Complemento.clear();
        t.Sacado.Endereco->Bairro.clear();
        t.Sacado.Endereco->Cidade.clear();
        t.Sacado.Endereco->setEstado("");
        t.Sacado.Endereco->setCEP("");
        t.Cedente->CodigoCedente.clear();
        t.Cedente->DigitoCodigoCedente.clear();
    });
    const int sacado = int(r.indexOf("SACADO"));
    ASSERT_GE(sacado, 0);
    EXPECT_EQ(r.at(sacado + 1), QString::fromUtf8(" Nome / CPF      : José da Conceição /   1.234.567-89"));
    EXPECT_EQ(r.at(sacado + 2), "");  // no address, no bank line
    EXPECT_FALSE(r.contains(QRegularExpression("^ Código cedente")));
}

TEST_F(Relatorio, OccurrencesWithoutTextOfTheirOwn)
{
    EXPECT_EQ(files::DescricaoOcorrencia(TTipoOcorrencia::toRetornoLiquidadoEmCartorio), "Outra ocorrência não identificada");
    EXPECT_EQ(files::DescricaoOcorrencia(TTipoOcorrencia::toRemessaAlterarNumeroControle), "Outra ocorrência não identificada");
    EXPECT_EQ(files::DescricaoOcorrencia(TTipoOcorrencia::toRetornoDebitoTarifas), "Débito de tarifas");
    int proprias = 0;
    for (int i = 0; i < TipoOcorrenciaCount; ++i)
        proprias += files::DescricaoOcorrencia(TTipoOcorrencia(i)) != "Outra ocorrência não identificada";
    EXPECT_EQ(proprias, 54);
}

TEST_F(Relatorio, PatternsAndAmounts)
{
    using files::PadraoDaDireita;
    using files::PadraoDaEsquerda;
    EXPECT_EQ(PadraoDaDireita("12345678909", "###.###.###-##"), "123.456.789-09");
    EXPECT_EQ(PadraoDaDireita("12345678000195", "##.###.###/####-##"), "12.345.678/0001-95");
    EXPECT_EQ(PadraoDaDireita("123456789", "###.###.###-##"), "  1.234.567-89");
    EXPECT_EQ(PadraoDaDireita("9912345678909", "###.###.###-##"), "99123.456.789-09");
    EXPECT_EQ(PadraoDaEsquerda("12345678", "#####-##"), "12345-678");
    EXPECT_EQ(PadraoDaEsquerda("", "#####-##"), "     -  ");
    EXPECT_EQ(files::FormatarValor(rtl::Currency::fromRaw(12345675)), "1.234,57");  // half away from zero
    EXPECT_EQ(files::FormatarValor(rtl::Currency::fromRaw(-50)), "-0,01");
    EXPECT_EQ(files::FormatarValor(rtl::Currency::fromUnits(1234567), QLocale::c()), "1,234,567.00");
}

// The report writes each amount as FormatarValor does, in the report's locale: signs,
// rounding, every group of digits up to the largest amount.
TEST_F(Relatorio, AmountsInTheReportAreFormatarValor)
{
    const std::int64_t maior = std::numeric_limits<std::int64_t>::max();
    for (const std::int64_t bruto : {std::int64_t(0), std::int64_t(49), std::int64_t(50), std::int64_t(-50),
                                     std::int64_t(999999), std::int64_t(12345675), std::int64_t(-12345675),
                                     std::int64_t(10000000000), std::int64_t(-987654321098765), maior - 9999,
                                     -(maior - 9999)}) {
        const rtl::Currency valor = rtl::Currency::fromRaw(bruto);
        const QStringList r = bloco([&](TcbTitulo &t) { t.ValorDocumento = valor; });
        EXPECT_TRUE(r.contains("Valor documento  : " + files::FormatarValor(valor))) << bruto;
    }
}

TEST_F(Relatorio, BankWithoutPlugInOnAnAccountFails)
{
    cobranca.Titulos.Clear();
    Adicionar(cobranca, "341", [](TcbTitulo &t) { t.Sacado.ContaBancaria->Banco.setCodigo("999"); });
    EXPECT_EQ(MensagemDeFalha([&] { cobranca.GerarRelatorio(); }), "O banco 999 não está disponível");
}

// Many titles, as a return gives them: one assignor shared by runs of titles, amounts,
// dates, occurrences and names that vary, some with accents; kept whole or, as a return's
// reader keeps them, compactly.
void variosTitulos(TcbCobranca &c, int n, bool compactos = false)
{
    TcbTitulo t;
    PreencherTitulo(t, "341");
    for (int i = 0; i < n; ++i) {
        t.NossoNumero = QString::number(10000000 + i);
        t.ValorDocumento = rtl::Currency::fromCents(qint64(i) * 3791 - 50000);
        t.ValorDesconto = rtl::Currency::fromCents(i % 7 * 100);
        t.TipoOcorrencia = TTipoOcorrencia(i % TipoOcorrenciaCount);
        t.DataCredito = i % 3 ? QDate(2024, 1, 1).addDays(i % 400) : QDate();
        t.Sacado.Nome = i % 5 ? QString::fromUtf8("José Ção %1").arg(i) : QStringLiteral("Ana");
        if (i % 1000 == 0)
            t.Cedente->Nome = QStringLiteral("Cedente %1").arg(i / 1000);
        if (compactos)
            c.Titulos.AddCompacto(t);
        else
            c.Titulos.Add(t);
    }
}

// What each title's report alone says, in the titles' order, under the report's head.
QStringList tituloATitulo(const TcbCobranca &c, int ate)
{
    TcbCobranca cabecalho;
    cabecalho.NomeArquivo = c.NomeArquivo;
    cabecalho.NumeroArquivo = c.NumeroArquivo;
    cabecalho.DataArquivo = c.DataArquivo;
    cabecalho.LayoutArquivo = c.LayoutArquivo;
    cabecalho.TipoMovimento = c.TipoMovimento;
    QStringList linhas = cabecalho.GerarRelatorio();
    for (int i = 0; i < ate; ++i) {
        TcbCobranca uma;
        uma.Titulos.Add(*c.Titulos.Items(i));
        linhas += uma.GerarRelatorio().mid(9);
    }
    return linhas;
}

// A report long enough to be laid out by several threads says what the titles' own
// reports say, in their order: as lines, one at a time, and as text to a device.
TEST_F(Relatorio, ALargeReportIsEachTitlesReportInTheirOrder)
{
    variosTitulos(cobranca, 9000);
    const QStringList esperadas = tituloATitulo(cobranca, 9000);
    EXPECT_EQ(cobranca.GerarRelatorio(), esperadas);

    QStringList umaAUma;
    cobranca.GerarRelatorio([&](QStringView l) { umaAUma << l.toString(); });
    EXPECT_EQ(umaAUma, esperadas);

    QBuffer texto;
    texto.open(QIODevice::WriteOnly);
    cobranca.GerarRelatorio(texto);
    EXPECT_EQ(texto.data(), (esperadas.join(u'\n') + u'\n').toUtf8());
}

// The titles a return keeps compactly give the report their whole selves give, laid out
// by several threads or by one.
TEST_F(Relatorio, TitlesKeptCompactlyGiveTheSameReport)
{
    for (const int n : {9000, 40}) {
        TcbCobranca inteiros;
        variosTitulos(inteiros, n);
        variosTitulos(cobranca, n, true);
        const QStringList esperadas = inteiros.GerarRelatorio();
        ASSERT_GT(esperadas.size(), 9 + n);
        EXPECT_EQ(cobranca.GerarRelatorio(), esperadas) << n << " titles";
        cobranca.Titulos.Clear();
    }
}

// A title that fails stops the report there: its lines go out after those of the
// titles before it, and none of a title after it.
TEST_F(Relatorio, ALargeReportStopsAtTheTitleThatFails)
{
    variosTitulos(cobranca, 9000);
    cobranca.Titulos.Items(8500)->Sacado.ContaBancaria->Banco.setCodigo("999");
    const QStringList antes = tituloATitulo(cobranca, 8500);
    QStringList recebidas;
    EXPECT_EQ(MensagemDeFalha([&] { cobranca.GerarRelatorio([&](QStringView l) { recebidas << l.toString(); }); }),
              "O banco 999 não está disponível");
    ASSERT_GE(recebidas.size(), antes.size());
    EXPECT_EQ(recebidas.mid(0, antes.size()), antes);
    EXPECT_TRUE(recebidas.mid(antes.size()).contains(QStringLiteral("Nosso número     : 10008500")));
    EXPECT_FALSE(recebidas.contains(QStringLiteral("Nosso número     : 10008501")));
}

} // namespace

// Titles written as a remittance, answered by a "bank" written here from the layouts'
// return positions, read back with the same values; and the text report of both.

#include "apoio.h"

#include "src/collection/field_format.h"

#include <QFile>
#include <QLocale>
#include "platform/rtl/text_file.h"

using namespace apoio;
using namespace quira::collection;

namespace {

QStringList retornoCaixa240(const QStringList &remessa)
{
    QStringList r;
    r << Copiar(remessa[0], Registro(240, {{143, "2"}}), {{1, 142, 1}, {144, 240, 144}});
    r << Copiar(remessa[1], Registro(240, {{9, "T01"}}), {{1, 8, 1}, {12, 240, 12}});
    for (int i = 2; i + 1 < remessa.size() - 2; i += 2) {
        const QString &p = remessa[i];
        const QString &q = remessa[i + 1];
        QString t = Copiar(p, Registro(240, {{14, "T"}, {16, "06"}, {97, "104"}, {131, "09"}, {199, "000000000000250"}}),
                           {{1, 13, 1}, {18, 58, 18}, {63, 77, 59}, {78, 85, 74}, {86, 100, 82}, {196, 220, 106}});
        r << Copiar(q, t, {{18, 18, 133}, {19, 33, 134}, {34, 73, 149}});
        r << Copiar(p, Registro(240, {{14, "U"}, {16, "06"}, {78, Zeros(30)}, {108, Zeros(30)}, {138, "0104202402042024"}}),
                    {{1, 13, 1}, {127, 141, 18}, {151, 165, 33}, {181, 195, 48}, {166, 180, 63}});
    }
    r << remessa[remessa.size() - 2] << remessa.last();
    return r;
}

class IdaEVolta : public ::testing::Test {
protected:
    void SetUp() override
    {
        PrepararBancos();
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        remessa.NomeArquivo = dir.filePath("COB.REM");
        remessa.DataArquivo = QDateTime(QDate(2024, 3, 15), QTime(9, 30, 5));
        remessa.NumeroArquivo = 9;
        volta.NomeArquivo = dir.filePath("COB.RET");
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    void adicionarDois(const QString &banco)
    {
        Adicionar(remessa, banco, [](TcbTitulo &t) {
            t.ValorDesconto = rtl::Currency::fromUnits(10);
            t.DataDesconto = QDate(2024, 3, 20);
            t.ValorMoraJuros = rtl::Currency::fromCents(75);
            t.ValorIOF = rtl::Currency::fromCents(12);
            t.ValorAbatimento = rtl::Currency::fromCents(3400);
            t.DataProtesto = QDate(2024, 4, 10);
            t.Instrucoes = {"Não receber após o vencimento", "Multa de 2%"};
        });
        Adicionar(remessa, banco, [](TcbTitulo &t) {
            t.SeuNumero = "DOC-0002";
            t.NossoNumero = "87654321";
            t.ValorDocumento = rtl::Currency::fromCents(99);
            t.EspecieDocumento = TEspecieDocumento::edDuplicataServico;
            t.Sacado.TipoInscricao = TTipoInscricao::tiPessoaJuridica;
            t.Sacado.NumeroCPFCGC = "11222333000181";
            t.Sacado.Nome = "Ótica Bela Vista S/A";
        });
    }
    void gravarRetorno(const QStringList &linhas) { rtl::writeTextLines(volta.NomeArquivo, linhas); }
    // Writes the bank's answer and reads it back: the two titles of file 9.
    void lerVolta(const QStringList &retorno)
    {
        gravarRetorno(retorno);
        ASSERT_TRUE(volta.LerRetorno());
        ASSERT_EQ(volta.Titulos.Count(), 2);
        EXPECT_EQ(volta.NumeroArquivo, 9);
    }
    // The amounts of title i come back as they were sent.
    void conferirValores(int i)
    {
        const TcbTitulo &ida = *remessa.Titulos.Items(i);
        const TcbTitulo &t = *volta.Titulos.Items(i);
        EXPECT_EQ(t.ValorDocumento, ida.ValorDocumento);
        EXPECT_EQ(t.ValorDesconto, ida.ValorDesconto);
        EXPECT_EQ(t.ValorMoraJuros, ida.ValorMoraJuros);
        EXPECT_EQ(t.ValorIOF, ida.ValorIOF);
        EXPECT_EQ(t.ValorAbatimento, ida.ValorAbatimento);
    }

    QTemporaryDir dir;
    TcbCobranca remessa;
    TcbCobranca volta;
};

QStringList golden(const char *nome)
{
    QFile f(QStringLiteral(QUIRA_FIXTURES_DIR "/collection_files/") + nome);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    return QString::fromUtf8(f.readAll()).split(u'\n');
}

// Compares with the golden file; on a difference the report is left next to the build
// as <nome>.atual for inspection.
void conferirGolden(const QStringList &texto, const char *nome)
{
    const QStringList esperado = golden(nome);
    EXPECT_EQ(texto, esperado) << nome;
    if (texto != esperado) {
        QFile f(QStringLiteral(QUIRA_BINARY_DIR "/") + nome + QStringLiteral(".atual"));
        if (f.open(QIODevice::WriteOnly))
            f.write(texto.join(u'\n').toUtf8());
    }
}

QStringList comoTexto(const QStringList &relatorio, const QString &pasta)
{
    // The instructions entry holds its own CR LF line breaks; the golden file shows them
    // as line ends, and the temporary folder as PASTA.
    return relatorio.join(u'\n')
        .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(pasta, QStringLiteral("PASTA"))
        .split(u'\n');
}

TEST_F(IdaEVolta, Itau400BringsBackWhatWasSent)
{
    adicionarDois("341");
    ASSERT_TRUE(remessa.GerarRemessa());
    ASSERT_NO_FATAL_FAILURE(lerVolta(RetornoItau400(rtl::readTextLines(remessa.NomeArquivo))));
    EXPECT_EQ(volta.DataArquivo.date(), QDate(2024, 3, 15));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const TcbTitulo &ida = *remessa.Titulos.Items(i);
        const TcbTitulo &t = *volta.Titulos.Items(i);
        EXPECT_EQ(t.TipoOcorrencia, TTipoOcorrencia::toRetornoLiquidado);
        EXPECT_EQ(t.SeuNumero.trimmed(), ida.SeuNumero);
        EXPECT_EQ(t.NossoNumero, ida.NossoNumero);
        EXPECT_EQ(t.Carteira, ida.Carteira);
        EXPECT_EQ(t.EspecieDocumento, ida.EspecieDocumento);
        conferirValores(i);
        EXPECT_EQ(t.Sacado.Nome.trimmed(), Formatar(ida.Sacado.Nome, 30, true, u' ').trimmed());
        EXPECT_EQ(t.Cedente.TipoInscricao, ida.Cedente.TipoInscricao);
        EXPECT_EQ(t.Cedente.NumeroCPFCGC, ida.Cedente.NumeroCPFCGC);
        EXPECT_EQ(t.Cedente.ContaBancaria.CodigoAgencia, ida.Cedente.ContaBancaria.CodigoAgencia);
        EXPECT_EQ(t.Cedente.ContaBancaria.NumeroConta, ida.Cedente.ContaBancaria.NumeroConta);
        EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), "341");
        EXPECT_EQ(t.DataCredito, QDate(2024, 4, 2));
    }
    conferirGolden(comoTexto(remessa.GerarRelatorio(), dir.path()), "relatorio_remessa_itau.txt");
    conferirGolden(comoTexto(volta.GerarRelatorio(), dir.path()), "relatorio_retorno_itau.txt");
}

TEST_F(IdaEVolta, Caixa240BringsBackWhatWasSent)
{
    remessa.LayoutArquivo = TLayoutArquivo::laCNAB240;
    adicionarDois("104");
    ASSERT_TRUE(remessa.GerarRemessa());
    ASSERT_NO_FATAL_FAILURE(lerVolta(retornoCaixa240(rtl::readTextLines(remessa.NomeArquivo))));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const TcbTitulo &ida = *remessa.Titulos.Items(i);
        const TcbTitulo &t = *volta.Titulos.Items(i);
        // The return carries the ten positions of the number without its check position.
        EXPECT_EQ(t.NossoNumero, Formatar(ida.NossoNumero, 11, false, u'0').left(10));
        EXPECT_EQ(t.SeuNumero, Formatar(ida.SeuNumero, 11, false, u'0'));
        EXPECT_EQ(t.DataVencimento, ida.DataVencimento);
        conferirValores(i);
        EXPECT_EQ(t.Sacado.TipoInscricao, ida.Sacado.TipoInscricao);
        EXPECT_EQ(t.Sacado.NumeroCPFCGC, Formatar(ida.Sacado.NumeroCPFCGC, 15, false, u'0'));
        EXPECT_EQ(t.Sacado.Nome, Formatar(ida.Sacado.Nome, 40, true, u' ').trimmed());
        EXPECT_EQ(t.Cedente.Nome, Formatar(ida.Cedente.Nome, 30, true, u' ').trimmed());
        EXPECT_EQ(t.DataCredito, QDate(2024, 4, 2));
    }
}

TEST_F(IdaEVolta, Caixa400BringsBackWhatWasSent)
{
    adicionarDois("104");
    ASSERT_TRUE(remessa.GerarRemessa());
    const QStringList ida = rtl::readTextLines(remessa.NomeArquivo);
    QStringList r;
    r << Copiar(ida.first(), Registro(400, {{1, "02RETORNO01COBRANCA"}}), {{27, 100, 27}, {390, 400, 390}});
    for (int i = 1; i < ida.size() - 1; ++i)
        r << Copiar(ida[i], Registro(400, {{80, "021"}, {176, Zeros(13)}, {215, Zeros(13)}, {228, Zeros(13)},
                                           {241, Zeros(13)}, {267, Zeros(13)}, {280, Zeros(13)}, {294, "020424"}}),
                    {{1, 72, 1}, {107, 108, 107}, {127, 139, 153}, {235, 264, 325}, {395, 400, 395}});
    r << ida.last();
    ASSERT_NO_FATAL_FAILURE(lerVolta(r));
    for (int i = 0; i < 2; ++i) {
        const TcbTitulo &t = *volta.Titulos.Items(i);
        EXPECT_EQ(t.TipoOcorrencia, TTipoOcorrencia::toRetornoLiquidado);
        EXPECT_EQ(t.NossoNumero, Formatar(remessa.Titulos.Items(i)->NossoNumero, 10, false, u'0'));
        EXPECT_EQ(t.SeuNumero.trimmed(), remessa.Titulos.Items(i)->SeuNumero);
        EXPECT_EQ(t.ValorDocumento, remessa.Titulos.Items(i)->ValorDocumento);
    }
}

} // namespace

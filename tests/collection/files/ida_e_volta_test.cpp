// Titles written as a remittance, answered by a "bank" that lays its return records out
// from the layouts' own return tables, read back with the same values; and the text
// report of both.

#include "apoio.h"
#include "tests/collection/files/leiautes.h"
#include "tests/support/test_paths.h"

#include "src/collection/field_format.h"

#include <QFile>
#include <QLocale>
#include "platform/rtl/text_file.h"

using namespace apoio;
using namespace quira::collection;
namespace L = leiaute;

namespace {

// Values for the layout tables are handed over as text, so counts and totals go through here; the
// digits come out without padding.
QString numero(qint64 n) { return QString::number(n); }

// The bank's answer to a CAIXA CNAB 400 remittance: every title paid.
QStringList retornoCaixa400(const QStringList &remessa)
{
    namespace C = L::caixa400;
    // Copied values are keyed by field name, so a value read under a name of the remittance table
    // is laid out by the return table under that same name. A field called something else on the
    // way back, such as numero_remessa against numero_arquivo, has to be moved by hand.
    QStringList r;
    L::Valores h = L::Copiar(remessa.first(), C::kRemessaHeader, {"agencia", "beneficiario", "nome_empresa", "data_geracao"});
    h["literal_retorno"] = "RETORNO";
    // The return carries the remittance's own number, which is how lerVolta can expect file 9 to
    // come back.
    h["numero_arquivo"] = L::Ler(remessa.first(), C::kRemessaHeader, "numero_remessa");
    r << L::Montar(C::kRetornoHeader, h);
    // The first and last lines are the header and the trailer, so only the lines between them are
    // titles: in a file of four lines, i takes 1 and 2.
    for (int i = 1; i < remessa.size() - 1; ++i) {
        L::Valores v = L::Copiar(remessa.at(i), C::kRemessaDetalhe,
                                 {"inscricao", "numero_inscricao", "agencia", "beneficiario", "emissao", "entrega",
                                  "uso_empresa", "modalidade", "nosso_numero", "carteira", "seu_numero", "vencimento",
                                  "valor", "especie", "iof", "abatimento", "desconto", "juros", "sequencial"});
        // The rejection field is filled with a value unlike the channel's 003 below, so the test
        // can tell which of the two the reader put in MotivoRejeicaoComando.
        v["motivo_rejeicao"] = "000";
        v["ocorrencia"] = "21";
        v["canal_liquidacao"] = "003";  // paid at a CAIXA branch
        // Dates have six digits here, day, month and two-digit year: 010424 is 1 April 2024, and
        // the credit on 020424 falls a day later.
        v["data_ocorrencia"] = "010424";
        // Amounts are whole cents, so 250 is a fee of 2.50, compared later with fromCents(250).
        v["tarifa"] = "250";
        // The principal equals the title's amount: each title is paid in full.
        v["principal"] = v["valor"];
        v["moeda"] = "1";
        v["data_credito"] = "020424";
        r << L::Montar(C::kRetornoDetalhe, v);
    }
    // The answer has one line for each line of the remittance, so the trailer's sequence number is
    // the remittance's line count: 4 for a header, two titles and the trailer.
    r << L::Montar(C::kRetornoTrailer, {{"sequencial", numero(remessa.size())}});
    return r;
}

// The bank's answer to a CAIXA CNAB 240 remittance: a T and a U segment for each P and
// Q, every title paid.
QStringList retornoCaixa240(const QStringList &remessa)
{
    namespace C = L::caixa240;
    QStringList r;
    L::Valores h = L::Copiar(remessa[0], C::kRemessaHeaderArquivo,
                             {"inscricao", "numero_inscricao", "agencia", "dv_agencia", "beneficiario", "nome_empresa",
                              "data_geracao", "hora_geracao", "nsa"});
    h["nome_banco"] = "C ECON FEDERAL";
    h["situacao"] = "RETORNO-PRODUCAO";
    r << L::Montar(C::kRetornoHeaderArquivo, h);
    L::Valores lote = L::Copiar(remessa[1], C::kRemessaHeaderLote,
                                {"lote", "inscricao", "numero_inscricao", "beneficiario", "agencia", "dv_agencia",
                                 "convenio", "nome_empresa", "data_gravacao"});
    lote["servico"] = "01";
    lote["numero_retorno"] = L::Ler(remessa[1], C::kRemessaHeaderLote, "numero_remessa");
    r << L::Montar(C::kRetornoHeaderLote, lote);
    // Four lines are not segments: the header and trailer of the file and of the batch. The rest
    // are P and Q pairs, so two titles make 8 lines and n = (8 - 4) / 2 = 2. A further segment for
    // any title would shift the pairs read below.
    const int n = (int(remessa.size()) - 4) / 2;
    qint64 total = 0;
    for (int k = 0; k < n; ++k) {
        const QString &p = remessa[2 + 2 * k];
        const QString &q = remessa[3 + 2 * k];
        L::Valores t = L::Copiar(p, C::kSegmentoP,
                                 {"lote", "beneficiario", "modalidade_sinco", "modalidade", "nosso_numero",
                                  "numero_documento", "vencimento", "valor", "uso_empresa"});
        // Segments are numbered through the batch, T odd and U even: title 0 gets 1 and 2, title 1
        // gets 3 and 4.
        t["sequencial"] = numero(2 * k + 1);
        t["movimento"] = "06";
        t["banco_recebedor"] = "104";
        t["agencia_recebedora"] = "1234";
        // The payer's name is the one value taken from the Q segment; the rest of what the
        // remittance gives to T and U comes from P.
        t["nome_pagador"] = L::Ler(q, C::kSegmentoQ, "nome");
        t["tarifa"] = "250";
        r << L::Montar(C::kSegmentoT, t);
        // The charges and deductions go in U while the title's amount goes in T, so the reader has
        // to join both records to give back one title.
        L::Valores u = L::Copiar(p, C::kSegmentoP, {"lote", "juros", "desconto", "abatimento", "iof"});
        u["sequencial"] = numero(2 * k + 2);
        u["movimento"] = "06";
        u["pago"] = L::Ler(p, C::kSegmentoP, "valor");
        // Unlike the CNAB 400 answer, the year has four digits here: 01042024.
        u["data_ocorrencia"] = "01042024";
        u["data_credito"] = "02042024";
        r << L::Montar(C::kSegmentoU, u);
        // The amount is still the field's digits, so the sum is in whole cents, with no rounding.
        total += t["valor"].toLongLong();
    }
    // The batch count includes the batch's own header and trailer: 2 + 2 * 2 = 6 for two titles.
    // The file count below adds the file's header and trailer, which makes 8. These figures must
    // follow any change in the records above, because the reader checks trailers against what the
    // file holds.
    r << L::Montar(C::kRetornoTrailerLote, {{"lote", lote["lote"]}, {"quantidade_registros", numero(2 + 2 * n)},
                                            {"quantidade_simples", numero(n)}, {"valor_simples", numero(total)}});
    r << L::Montar(C::kRetornoTrailerArquivo, {{"quantidade_lotes", "1"}, {"quantidade_registros", numero(4 + 2 * n)}});
    return r;
}

// Holds both ends of the trip: remessa writes COB.REM and volta reads COB.RET from the same
// temporary folder. A test fills remessa with adicionarDois, calls GerarRemessa, has a bank
// function turn the written lines into an answer, and passes that to lerVolta. Only then can the
// titles be compared by index.
class IdaEVolta : public ::testing::Test {
protected:
    void SetUp() override
    {
        PrepararBancos();
        // The default locale is shared by the whole process, so TearDown sets it to C and later
        // tests do not inherit the Brazilian one.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        remessa.NomeArquivo = dir.filePath("COB.REM");
        // The date and number are fixed because they come back in the return and are compared
        // there, and the reports are held against golden files.
        remessa.DataArquivo = QDateTime(QDate(2024, 3, 15), QTime(9, 30, 5));
        remessa.NumeroArquivo = 9;
        volta.NomeArquivo = dir.filePath("COB.RET");
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // `nossos`: the two titles' nosso números, when the bank's are not Itaú's eight digits.
    void adicionarDois(const QString &banco, const QStringList &nossos = {"12345678", "87654321"})
    {
        // The first title carries a discount, interest, IOF and a rebate, all of different
        // amounts, so a reader that swapped two fields would fail conferirValores.
        Adicionar(remessa, banco, [&](TcbTitulo &t) {
            t.NossoNumero = nossos[0];
            t.ValorDesconto = rtl::Currency::fromUnits(10);
            t.DataDesconto = QDate(2024, 3, 20);
            t.ValorMoraJuros = rtl::Currency::fromCents(75);
            t.ValorIOF = rtl::Currency::fromCents(12);
            t.ValorAbatimento = rtl::Currency::fromCents(3400);
            t.DataProtesto = QDate(2024, 4, 10);
            t.Instrucoes = {"Não receber após o vencimento", "Multa de 2%"};
        });
        // The second title covers other cases: an amount under one real, a company as payer,
        // another document kind and an accented name.
        Adicionar(remessa, banco, [&](TcbTitulo &t) {
            t.SeuNumero = "DOC-0002";
            t.NossoNumero = nossos[1];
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
        // A fatal assertion only leaves this helper, not the test that called it. Callers
        // therefore wrap the call in ASSERT_NO_FATAL_FAILURE; without it they would go on to index
        // titles that may not have been read.
        ASSERT_TRUE(volta.LerRetorno());
        ASSERT_EQ(volta.Titulos.Count(), 2);
        EXPECT_EQ(volta.NumeroArquivo, 9);
    }
    // The amounts of title i come back as they were sent.
    void conferirValores(int i)
    {
        // Pairs the titles by position, so the answer must keep the remittance's order, and
        // lerVolta must have confirmed that there are two.
        const TcbTitulo &ida = *remessa.Titulos.Items(i);
        const TcbTitulo &t = *volta.Titulos.Items(i);
        EXPECT_EQ(t.ValorDocumento, ida.ValorDocumento);
        EXPECT_EQ(t.ValorDesconto, ida.ValorDesconto);
        EXPECT_EQ(t.ValorMoraJuros, ida.ValorMoraJuros);
        EXPECT_EQ(t.ValorIOF, ida.ValorIOF);
        EXPECT_EQ(t.ValorAbatimento, ida.ValorAbatimento);
    }

    // Declared first and so destroyed last: the folder outlives both collections whose files are
    // in it.
    QTemporaryDir dir;
    TcbCobranca remessa;
    TcbCobranca volta;
};

QStringList golden(const char *nome)
{
    // Opened without text translation, so a CR in the golden file would count as a difference. A
    // line end at the close of the file gives one more, empty, entry.
    QFile f(quira::test::fixturePath(u"collection_files/") + nome);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    return QString::fromUtf8(f.readAll()).split(u'\n');
}

// Compares with the golden file; on a difference the report is left next to the build
// as <nome>.atual for inspection.
void conferirGolden(const QStringList &texto, const char *nome)
{
    // The check is not fatal, so the differing report can still be written below. Joining with
    // line feeds undoes the split in golden, so the .atual file has the golden file's form.
    const QStringList esperado = golden(nome);
    EXPECT_EQ(texto, esperado) << nome;
    if (texto != esperado) {
        QFile f(quira::test::binaryPath(nome + QStringLiteral(".atual")));
        if (f.open(QIODevice::WriteOnly))
            f.write(texto.join(u'\n').toUtf8());
    }
}

// The list is joined and split again because one entry may hold several lines: "a\r\nb" becomes
// two entries, as the golden file has them. The folder's name changes on every run and could not
// be compared.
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
        EXPECT_EQ(t.DataVencimento, ida.DataVencimento);
        EXPECT_EQ(t.EspecieDocumento, ida.EspecieDocumento);
        conferirValores(i);
        // The name sent is put through the layout's 30 columns before comparing, since a longer
        // one cannot come back whole.
        EXPECT_EQ(t.Sacado.Nome.trimmed(), Formatar(ida.Sacado.Nome, 30, true, u' ').trimmed());
        EXPECT_EQ(t.Cedente->TipoInscricao, ida.Cedente->TipoInscricao);
        EXPECT_EQ(t.Cedente->NumeroCPFCGC, ida.Cedente->NumeroCPFCGC);
        EXPECT_EQ(t.Cedente->ContaBancaria->CodigoAgencia, ida.Cedente->ContaBancaria->CodigoAgencia);
        EXPECT_EQ(t.Cedente->ContaBancaria->NumeroConta, ida.Cedente->ContaBancaria->NumeroConta);
        EXPECT_EQ(t.Cedente->ContaBancaria->Banco.Codigo(), "341");
        // The credit date was never in the remittance; it is the bank's answer, so it is compared
        // with a literal.
        EXPECT_EQ(t.DataCredito, QDate(2024, 4, 2));
    }
    conferirGolden(comoTexto(remessa.GerarRelatorio(), dir.path()), "relatorio_remessa_itau.txt");
    conferirGolden(comoTexto(volta.GerarRelatorio(), dir.path()), "relatorio_retorno_itau.txt");
}

// CAIXA's nosso números: the wallet modality (registered, the company printing; then
// unregistered) and fifteen digits.
const QStringList kNossosCaixa{"14000000012345678", "24000000087654321"};

TEST_F(IdaEVolta, Caixa240BringsBackWhatWasSent)
{
    // Only remessa is told the layout. Nothing sets it on volta, so the reader has to cope with
    // the CNAB 240 file by itself.
    remessa.LayoutArquivo = TLayoutArquivo::laCNAB240;
    adicionarDois("104", kNossosCaixa);
    ASSERT_TRUE(remessa.GerarRemessa());
    ASSERT_NO_FATAL_FAILURE(lerVolta(retornoCaixa240(rtl::readTextLines(remessa.NomeArquivo))));
    EXPECT_EQ(volta.DataArquivo.date(), QDate(2024, 3, 15));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const TcbTitulo &ida = *remessa.Titulos.Items(i);
        const TcbTitulo &t = *volta.Titulos.Items(i);
        EXPECT_EQ(t.TipoOcorrencia, TTipoOcorrencia::toRetornoLiquidado);
        EXPECT_EQ(t.NossoNumero, kNossosCaixa[i]);
        // The number comes back filled with zeros to 11 positions, DOC-0002 as 000DOC-0002, so the
        // sent one is formatted alike.
        EXPECT_EQ(t.SeuNumero, Formatar(ida.SeuNumero, 11, false, u'0'));
        EXPECT_EQ(t.DataVencimento, ida.DataVencimento);
        conferirValores(i);
        EXPECT_EQ(t.ValorDespesaCobranca, rtl::Currency::fromCents(250));
        EXPECT_EQ(t.Sacado.Nome, Formatar(ida.Sacado.Nome, 40, true, u' ').trimmed());
        EXPECT_EQ(t.Cedente->Nome, Formatar(ida.Cedente->Nome, 30, true, u' ').trimmed());
        EXPECT_EQ(t.Cedente->CodigoCedente, ida.Cedente->CodigoCedente);
        EXPECT_EQ(t.DataCredito, QDate(2024, 4, 2));
    }
}

TEST_F(IdaEVolta, Caixa400BringsBackWhatWasSent)
{
    // The layout is left at its default, which for this bank gives the CNAB 400 file that
    // retornoCaixa400 takes apart.
    adicionarDois("104", kNossosCaixa);
    ASSERT_TRUE(remessa.GerarRemessa());
    ASSERT_NO_FATAL_FAILURE(lerVolta(retornoCaixa400(rtl::readTextLines(remessa.NomeArquivo))));
    EXPECT_EQ(volta.DataArquivo.date(), QDate(2024, 3, 15));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const TcbTitulo &ida = *remessa.Titulos.Items(i);
        const TcbTitulo &t = *volta.Titulos.Items(i);
        EXPECT_EQ(t.TipoOcorrencia, TTipoOcorrencia::toRetornoLiquidado);
        EXPECT_EQ(t.MotivoRejeicaoComando, "003");  // a payment's motive is its channel
        EXPECT_EQ(t.NossoNumero, kNossosCaixa[i]);
        EXPECT_EQ(t.SeuNumero.trimmed(), ida.SeuNumero);
        // The wallet is compared as the two-digit, zero-filled field holds it.
        EXPECT_EQ(t.Carteira, Formatar(ida.Carteira, 2, false, u'0'));
        conferirValores(i);
        EXPECT_EQ(t.ValorDespesaCobranca, rtl::Currency::fromCents(250));
        EXPECT_EQ(t.Cedente->CodigoCedente, ida.Cedente->CodigoCedente);
        EXPECT_EQ(t.Cedente->NumeroCPFCGC, ida.Cedente->NumeroCPFCGC);
        EXPECT_EQ(t.DataCredito, QDate(2024, 4, 2));
    }
}

} // namespace

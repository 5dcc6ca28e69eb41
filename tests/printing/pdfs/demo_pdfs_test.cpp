// Every PDF the module prints on the demo rows, read back through its texts' boxes: the
// boletos of every bank on the form it prints on, with every band; the payment receipts of
// each layout; the issued-cheque list and the cheque receipts of both demo accounts; a
// title's payment history. No word may leave its page, none may print over another, and
// no rule may cross a text. With QUIRA_PDFS_DIR set the PDFs stay in that folder.

#include "tests/printing/pdfs/pdf_texts.h"
#include "tests/collection/sample_titles.h"
#include "tests/support/db_fixture.h"

#include "src/collection/layouts/boleto_form.h"
#include "src/collection/layouts/preparar_boleto.h"
#include "src/common/rotinas_globais.h"
#include "src/payables/historico_pagamento.h"
#include "src/payables/titulo_pagar_busca.h"
#include "src/payables/titulo_pagar_data_pagamento.h"
#include "src/payables/titulo_pagar_detalhe_sql.h"
#include "src/payables/titulo_pagar_sql.h"
#include "src/printing/cheques/recibo_cheque.h"
#include "src/printing/cheques/rel_cheque_emitido.h"

#include "platform/db/field.h"
#include "platform/report/pdf_book.h"
#include "platform/report/report.h"
#include "platform/vcl/answerer.h"

#include <QDate>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quira;

namespace {

// Each test calls confere once per document and semFaltas once at the end. Faults are gathered
// rather than asserted on the spot, so one run lists those of all its documents. GoogleTest builds
// a new fixture for each test, so the count and the faults start empty.
class DemoPdfs : public ::testing::Test {
protected:
    // The pages written to a PDF of that name and read back; what is out of place goes
    // into the faults, named after the document.
    void confere(const QString &nome, const report::PreparedReport &paginas)
    {
        // An ASSERT here leaves confere only, not the test that called it: the next document is
        // still checked, and this one stays out of m_documentos.
        ASSERT_FALSE(paginas.isEmpty()) << nome.toStdString();
        // Unset and empty count the same: the PDF goes to the temporary folder, which is deleted
        // with the fixture.
        const QString pasta = qEnvironmentVariable("QUIRA_PDFS_DIR");
        const QString pdf = (pasta.isEmpty() ? m_dir.path() : pasta) + u'/' + nome + QStringLiteral(".pdf");
        report::exportPdf(paginas, pdf);
        const PdfProbe lido(pdf);
        ASSERT_EQ(lido.pageCount(), paginas.pageCount()) << nome.toStdString();
        // Without words the checks below would have nothing to compare and would pass, so a PDF
        // read back with no text fails here.
        ASSERT_FALSE(lido.words.isEmpty()) << nome.toStdString();
        for (const QString &f : test::textosForaDoLugar(lido))
            m_faltas << nome + QStringLiteral(": ") + f;
        for (const QString &f : test::regrasSobreTextos(paginas))
            m_faltas << nome + QStringLiteral(": ") + f;
        ++m_documentos;
    }
    void semFaltas(int documentos)
    {
        // The expected count catches a loop that ran short, which would otherwise show no faults
        // at all.
        EXPECT_EQ(m_documentos, documentos);
        EXPECT_TRUE(m_faltas.isEmpty()) << m_faltas.join(QLatin1Char('\n')).toStdString();
    }

    QTemporaryDir m_dir;
    QStringList m_faltas;
    int m_documentos = 0;
};

// A boleto with everything a form can show: both optional bands, the beneficiary's address,
// a payer with a full address and a guarantor, instructions, a discount and a charged value.
void boletoCompleto(collection::TcbTitulo &t, const QString &banco)
{
    using namespace collection;
    // Comes first, so that the values set below replace whatever the sample gave those fields.
    samples::fill(t, banco);
    t.ImprimeComprovanteEntrega = TImprimeComprovanteEntrega::aSim;
    t.ImprimeFichaRegistro = TImprimeFichaRegistro::tSim;
    t.Cedente->EnderecoCedente = QStringLiteral("Av. Industrial, 1000 - Cidade Industrial - Curitiba - PR");
    t.Cedente->NumeroCPFCGC = QStringLiteral("12345678000195");
    t.Sacado.Nome = QStringLiteral("Agropecuária São João dos Campos Gerais Ltda");
    t.Sacado.TipoInscricao = TTipoInscricao::tiPessoaJuridica;
    t.Sacado.NumeroCPFCGC = QStringLiteral("11222333000181");
    t.Sacado.Endereco->Rua = QStringLiteral("Rodovia do Café");
    t.Sacado.Endereco->Numero = QStringLiteral("1234");
    t.Sacado.Endereco->Complemento = QStringLiteral("Galpão 2");
    t.Sacado.Endereco->Bairro = QStringLiteral("Distrito Industrial");
    t.Sacado.Endereco->Cidade = QStringLiteral("São José dos Pinhais");
    t.Sacado.Endereco->setEstado(QStringLiteral("PR"));
    t.Sacado.Endereco->setCEP(QStringLiteral("83005000"));
    t.SacadoAvalista->Nome = QStringLiteral("Cooperativa Agroindustrial Avalista");
    t.SacadoAvalista->NumeroCPFCGC = QStringLiteral("33444555000172");
    // Amounts are given in cents: 1234 is 12.34, and the charged value below, 122222, is 1,222.22.
    t.DescontoAbatimento = rtl::Currency::fromCents(1234);
    t.ValorCobrado = rtl::Currency::fromCents(122222);
    t.Instrucoes = QStringList{QStringLiteral("Não receber após 30 dias do vencimento"),
                               QStringLiteral("Protestar no 5º dia útil após o vencimento")};
}

TEST_F(DemoPdfs, BoletosOfEveryBankOnTheirForms)
{
    QStringList bancos = samples::bankCodes();
    for (const QString &banco : bancos) {
        // Each bank is printed as registered; only 399 and 341 are printed a second time as
        // unregistered.
        for (const int registrada : {1, 0}) {
            if (registrada == 0 && banco != u"399" && banco != u"341")
                continue;
            collection::TcbTitulo t;
            boletoCompleto(t, banco);
            t.CobrancaRegistrada = registrada;
            // Only the registered 341 boleto gets a QR code, so the two 341 documents differ in
            // that as well as in registration.
            if (banco == u"341" && registrada == 1) {
                t.EmissaoQrCode->Gerar = 1;
                t.QRCodePix.QrCode = QStringLiteral(
                    "00020101021226580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-426655440000"
                    "5204000053039865406100.005802BR5913Fulano de Tal6008BRASILIA6304A1B2");
            }
            // The layout is chosen from the title, so the title has to be complete,
            // CobrancaRegistrada and the QR code included, before the form is built.
            collection::layouts::TBoleto form(collection::layouts::LayoutDoTitulo(t));
            collection::layouts::Preparar(t, form, QDate(2025, 2, 12));
            confere(QStringLiteral("boleto_%1_%2").arg(banco).arg(registrada), form.prepare());
        }
    }
    // One document a bank plus the unregistered ones of 399 and 341: with ten banks, twelve
    // documents.
    semFaltas(int(bancos.size()) + 2);
}

// Adds a database to the PDF checks, for the documents whose reports read their rows through the
// Data_Base connection.
class DemoPdfsNoBanco : public DemoPdfs {
protected:
    // Starts with empresa 1; a test that needs another one sets it itself, as the cheque test does
    // for each account.
    test::DbFixture db{test::DbFixtureOptions{true, QStringLiteral("Data_Base"),
                                              {"BEGIN QUIRA.PKG_QUIRA.SET_EMPRESA(1); END;"}}};
    vcl::Answerer answerer;
};

TEST_F(DemoPdfsNoBanco, TheChequeListsAndReceiptsOfBothAccounts)
{
    const struct {
        int conta, empresa;
        const char *banco;
    } contas[] = {{1, 1, "BANCO ITAU SA"}, {20, 2, "BANCO BRADESCO SA"}};
    for (const auto &c : contas) {
        // Account 20 goes with empresa 2, so the empresa is switched before the account's cheques
        // are read and its reports opened.
        db.exec(QStringLiteral("BEGIN QUIRA.PKG_QUIRA.SET_EMPRESA(%1); END;").arg(c.empresa));
        db::TQuery q(QStringLiteral("Data_Base"));
        q.SQL.SetText(QStringLiteral("select SEQUENCIAL_MOVIMENTO_BANCARIO from QUIRA_FIN.MOVIMENTO_BANCARIO"
                                     " where CODIGO_ESPECIE_MOVIMENTO = 'CHE' and SEQUENCIAL_CONTA_CORRENTE = :conta"
                                     " order by SEQUENCIAL_MOVIMENTO_BANCARIO"));
        q.ParamByName(QStringLiteral("conta"))->SetAsInteger(c.conta);
        q.Open();
        QList<qint64> movimentos;
        for (q.First(); !q.Eof(); q.Next())
            movimentos << q.Fields[0]->AsLargeInt();
        // Stops the test when the demo rows hold fewer than five cheques for the account, since a
        // nearly empty list would prove little about the layout.
        ASSERT_GE(movimentos.size(), 5) << c.conta;

        printing::TF_Rel_Cheque_Emitido relacao;
        relacao.NomeBanco = QLatin1String(c.banco);
        relacao.AbreRelatorio(movimentos);
        confere(QStringLiteral("relacao_cheques_%1").arg(c.conta), relacao.Prepara());

        // The receipts take the same movements as the list above, so both documents of an account
        // cover the same cheques.
        printing::TF_Recibo_Cheque recibos;
        recibos.AbreRecibo(movimentos, c.empresa, c.conta);
        confere(QStringLiteral("recibos_cheque_%1").arg(c.conta), recibos.Prepara());
    }
    // Two accounts with a list and a set of receipts each: 2 x 2 = 4.
    semFaltas(4);
}

TEST_F(DemoPdfsNoBanco, ThePaymentReceiptsOfEachLayout)
{
    using namespace quira::payables;
    // The list is reached by its index and lives outside this test, so it is emptied first; keys
    // left in it would otherwise be added to these four.
    common::LimpaClausulaIn(0);
    for (int chave : {7001, 7002, 7003, 7004})
        common::InsereClausulaIn(0, chave);
    TF_Titulo_Pagar_DataPagamento recibos;
    // The date comes from title 7001's own last payment rather than a constant, so it keeps
    // matching the demo rows if they move.
    recibos.data_pagamento->setDate(TF_Titulo_Pagar_DataPagamento::ultimoPagamento(7001));
    const TituloDoRecibo primeiro{7001, QStringLiteral("NF-7001"), 1};
    db::TQuery leiaute(QStringLiteral("Data_Base"));
    leiaute.SQL.SetText(QStringLiteral("UPDATE QUIRA.CONFIG_QUIRA SET IMPRIME_RECIBO_PAGAR = :leiaute"));
    // The letter is used twice and must agree: written to the configuration, as LAYOUT_A for A,
    // and handed to preparaRecibo. The update runs before the receipt is prepared.
    for (const char letra : {'A', 'B', 'C', 'D', 'E', 'F'}) {
        leiaute.ParamByName(QStringLiteral("leiaute"))->SetAsString(QStringLiteral("LAYOUT_") + QChar::fromLatin1(letra));
        leiaute.ExecSQL();
        // The pointer is not deleted here, and it is checked and prepared within the same turn,
        // before the next call to preparaRecibo.
        report::Report *relatorio = recibos.preparaRecibo(letra, primeiro, [] { return true; });
        ASSERT_NE(relatorio, nullptr) << letra;
        confere(QStringLiteral("recibo_leiaute_") + QChar::fromLatin1(letra), relatorio->prepare());
    }
    semFaltas(6);
}

TEST_F(DemoPdfsNoBanco, ATitlesPaymentHistory)
{
    using namespace quira::payables;
    constexpr qint64 kTitulo = 40;
    db::TQuery titulo(QStringLiteral("Data_Base"));
    titulo.SQL.SetText(DesignSqlTituloPagar());
    // The SQL text is set before this call, since the parameters it fills belong to that text.
    DefineParametrosBusca(titulo, 0, common::UsuarioBanco(), double(kTitulo), true, true, true);
    PreparaConsultaTitulos(titulo, PesquisaTitulo{});
    titulo.Open();
    // CIFRA is read from this row further down, so an empty result ends the test here.
    ASSERT_FALSE(titulo.IsEmpty());
    db::TQuery baixa(QStringLiteral("Data_Base")), config(QStringLiteral("Data_Base")), resumo(QStringLiteral("Data_Base"));
    AbreBaixa(baixa, QString::fromUtf8(sql::Baixa), kTitulo);
    // A title with no payments would give a history with nothing to lay out, so the demo title
    // must have at least one.
    ASSERT_FALSE(baixa.IsEmpty());
    config.SQL.SetText(QString::fromUtf8(sql::ConfigQuira));
    resumo.SQL.SetText(QString::fromUtf8(sql::Resumo));
    AbreResumo(config, resumo, kTitulo);
    // Needs titulo open on its row, because the legends combine the summary's figures with the
    // title's CIFRA.
    const LegendasResumo legendas =
        CalculaLegendasResumo(LeCifrasDoResumo(kTitulo), titulo.FieldByName(QStringLiteral("CIFRA"))->AsString());
    // The report is built on the three queries, which are locals of this test and stay alive until
    // prepare() has run below.
    const auto relatorio = RelatorioHistoricoPagamento(titulo, baixa, resumo, legendas);
    confere(QStringLiteral("historico_%1").arg(kTitulo), relatorio->prepare());
    semFaltas(1);
}

} // namespace

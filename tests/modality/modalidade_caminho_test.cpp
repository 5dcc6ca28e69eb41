// The road of one payment instruction through real input: a boleto of the demo title
// entered on the Itaú page, saved, and sent to the bank in an Itaú file by quira-host,
// whose segment J carries the very bar code that was typed; and slips of Banco do Brasil,
// CAIXA and Santander, typed and saved alike, in the file of every CNAB 240 writer.

#include "tests/modality/modalidade_fixture.h"

#include "platform/vcl/db_controls.h"
#include "platform/vcl/page_control.h"
#include "src/modality/titulo_pagar_detalhe_modalidade.h"
#include "src/collection/titulo.h"
#include "tests/collection/sample_titles.h"
#include "tests/support/host_program.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

namespace modalidade_caminho_test {

using namespace quira::modality;
using namespace quira::modality::test;

namespace {

// The bar code of annex A of Itaú's SISPAG manual: bank 341, currency 9, check digit 6,
// due-date factor 1667, 123.45, portfolio 110, nosso número 12345678.
const QString kCodigoAnexoA = QStringLiteral("34196166700000123451101234567880057123457000");

QTemporaryDir &pasta()
{
    static QTemporaryDir dir;
    return dir;
}

class Caminho : public ModalidadeFixture {
protected:
    Caminho() : ModalidadeFixture({}, arquivo()) {}
    static QString arquivo() { return pasta().filePath(QStringLiteral("demo.db")); }

    // The row `id` in a batch of the Itaú account, as the host's payment screen makes it,
    // sent by quira-host: the lines of the file it wrote.
    QList<QByteArray> remessaItau(int id) { return remessa(id, "itau", 1, id); }

    // The row `id` in batch `lote` of account `conta`, sent by quira-host's `leiaute`
    // writer: the lines of the file it wrote.
    QList<QByteArray> remessa(int id, const char *leiaute, int conta, int lote)
    {
        const QString saida = pasta().filePath(QStringLiteral("remessa-%1").arg(lote));
        EXPECT_TRUE(QDir().mkpath(saida));
        db.exec(QStringLiteral("UPDATE QUIRA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO SET DIRETORIO_ARQUIVO_REMESSA = '%1/'")
                    .arg(saida));
        db.exec(QStringLiteral("UPDATE QUIRA_FIN.TITULO_PAGAR SET ID_TITULO_PAGAR_MODALIDADE = %1"
                               " WHERE SEQUENCIAL_TITULO_PAGAR = %2").arg(id).arg(kTituloFornecedor));
        db.exec(QStringLiteral("INSERT INTO QUIRA_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA,"
                               " SEQUENCIAL_CONTA_CORRENTE, DATA, DATA_PAGAMENTO, NUMERO_PAGAMENTO, TIPO, SITUACAO,"
                               " REMESSA_PIX) VALUES (%1, 1, %2, SYSDATE, SYSDATE, %1, 'E', 'A', 0)")
                    .arg(lote)
                    .arg(conta));
        db.exec(QStringLiteral("INSERT INTO QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO,"
                               " SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR) VALUES (%1, %1, %2)")
                    .arg(lote)
                    .arg(kTituloFornecedor));
        // quira-host writes to the file: nothing of this process may hold it open for reading.
        db.database().CloseDataSets();
        const quira::test::HostRun run = quira::test::runHost(
            {"--database", arquivo(), "remessa", QString::fromLatin1(leiaute), "--pagamento", QString::number(lote)});
        EXPECT_EQ(run.status, 0) << leiaute << ": " << qPrintable(run.err) << qPrintable(run.out);
        const QStringList arquivos = QDir(saida).entryList(QDir::Files);
        EXPECT_EQ(arquivos.size(), 1) << leiaute << ": " << qPrintable(run.out);
        if (arquivos.size() != 1)
            return {};
        QFile remessa(QDir(saida).filePath(arquivos.first()));
        EXPECT_TRUE(remessa.open(QIODevice::ReadOnly));
        return remessa.readAll().split('\n');
    }
};

} // namespace

TEST_F(Caminho, ABoletoTypedOnTheItauPageReachesTheItauFileAsTyped)
{
    int id = 0;
    naNovaLinha(kTituloFornecedor, [&](Tela &t) {
        // The modality list is not on the page yet: the row gets the code as it would write it.
        t.MainTable->FieldByName("MODALIDADE_PAGAMENTO")->SetAsString("31");
        digita(t.DBEdit2, "341");
        tab();
        ASSERT_EQ(t.PageControl1->visibleTabs(), std::vector<vcl::TTabSheet *>{t.TabItau});
        EXPECT_EQ(t.DBText2->text(), "BANCO ITAU SA");

        auto *boleto = t.controle<vcl::TTabSheet>("TabDupBancariaItau");
        QTabBar *abas = boleto->PageControl()->tabBar();
        QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(boleto->PageIndex()).center());
        settle();
        ASSERT_EQ(boleto->PageControl()->ActivePage(), boleto);

        // The service type the Itaú file requires: "Pagamento Fornecedores".
        clica(t.controle<vcl::TDBRadioGroup>("rgTipoServicoDupItau")->button(0));
        EXPECT_EQ(campo("FINALIDADE_DOC").toString(), "20");

        digita(t.controle("dbtCodBancoFornItau"), "341");
        tab();
        EXPECT_EQ(t.controle<QLabel>("lblTipoCodBarItau")->text(), "BOLETO ITAU - CARTEIRA E NOSSO NUMERO");
        EXPECT_EQ(t.Q_Grid.RecordCount(), 8);

        digita(t.controle("edtCodBarItau"), kCodigoAnexoA);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        settle();
        EXPECT_EQ(answerer.count(), 0);
        const std::pair<const char *, QVariant> cortado[] = {
            {"CODIGO_BANCO", 341},          {"MOEDA", "9"},
            {"DIGITO_CODIGO_BARRA", "6"},   {"FATOR_VENCIMENTO", "1667"},
            {"VALOR_DOCUMENTO", 123.45},    {"CARTEIRA", "110"},
            {"NOSSO_NUMERO", "12345678"},   {"CAMPO_LIVRE", "1101234567880057123457000"},
            {"CODIGO_BARRA_BOLETO", kCodigoAnexoA},
        };
        for (const auto &[coluna, valor] : cortado)
            EXPECT_EQ(campo(coluna).toString(), valor.toString()) << coluna;
        id = campo("ID_TITULO_PAGAR_MODALIDADE").toInt();
        t.B_Grava->click();
        settle();
        EXPECT_FALSE(t.isVisible());
    });
    ASSERT_GT(id, 0);
    EXPECT_EQ(db.value(QStringLiteral("SELECT CODIGO_BARRA_BOLETO || '/' || MODALIDADE_PAGAMENTO || '/' ||"
                                      " CODIGO_BANCO_MODALIDADE FROM QUIRA_FIN.TITULO_PAGAR_MODALIDADE"
                                      " WHERE ID_TITULO_PAGAR_MODALIDADE = %1")
                           .arg(id))
                  .toString(),
              kCodigoAnexoA + "/31/341");

    const QList<QByteArray> linhas = remessaItau(id);
    QList<QByteArray> segmentosJ;
    for (const QByteArray &linha : linhas)
        if (linha.size() >= 61 && linha.at(7) == '3' && linha.at(13) == 'J' && linha.mid(17, 2) != "52")
            segmentosJ << linha;
    ASSERT_EQ(segmentosJ.size(), 1);
    EXPECT_EQ(QString::fromLatin1(segmentosJ.first().mid(17, 44)), kCodigoAnexoA);
}

TEST_F(Caminho, APixKeyTypedOnTheItauPixTabReachesSegmentBOfTheItauFile)
{
    const QString chave = QStringLiteral("pagamentos@acao.com.br");
    int id = 0;
    naNovaLinha(kTituloFornecedor, [&](Tela &t) {
        digita(t.DBEdit2, "341");
        tab();
        escolheNaLista(c("dbFormaLancamentoItau"), QStringLiteral("PIX TRANSFERÊNCIA"));
        ASSERT_EQ(campo("MODALIDADE_PAGAMENTO").toString(), "45");
        auto *pix = c<vcl::TTabSheet>("tbPIX");
        ASSERT_EQ(pix->PageControl()->ActivePage(), pix);

        clica(c<vcl::TDBRadioGroup>("cxTipoChave")->button(1)); // "E-mail"
        EXPECT_EQ(campo("TIPO_CHAVE").toString(), "02");
        auto *memo = c("memoChave");
        clica(memo);
        QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(memo, chave);
        tab();
        EXPECT_EQ(campo("CHAVE_PIX").toString(), chave);
        id = campo("ID_TITULO_PAGAR_MODALIDADE").toInt();
        t.B_Grava->click();
        settle();
        EXPECT_FALSE(t.isVisible());
    });
    ASSERT_GT(id, 0);
    EXPECT_EQ(db.value(QStringLiteral("SELECT CHAVE_PIX || '/' || TIPO_CHAVE || '/' || MODALIDADE_PAGAMENTO"
                                      " FROM QUIRA_FIN.TITULO_PAGAR_MODALIDADE WHERE ID_TITULO_PAGAR_MODALIDADE = %1")
                           .arg(id))
                  .toString(),
              chave + "/02/45");

    QList<QByteArray> segmentosB;
    for (const QByteArray &linha : remessaItau(id))
        if (linha.size() >= 14 && linha.at(7) == '3' && linha.at(13) == 'B')
            segmentosB << linha;
    ASSERT_EQ(segmentosB.size(), 1);
    const QByteArray b = segmentosB.first().left(240);
    ASSERT_EQ(b.size(), 240);
    // Segment B of Itaú's SISPAG layout (file layout 080), by its positions; the Pix
    // transfer carries its key kind in the complement at 015-017 and the key, as the
    // payee registered it, in the e-mail field.
    struct Campo {
        int de, ate;
        QByteArray conteudo;
    };
    const Campo campos[] = {
        {1, 3, "341"},                                        // bank code
        {8, 8, "3"},                                          // detail record
        {14, 14, "B"},                                        // segment
        {15, 17, "02 "},                                      // Pix key kind
        {128, 227, chave.toLatin1().leftJustified(100, ' ')}, // the key
        {228, 230, "   "},                                    // complement
    };
    for (const Campo &k : campos)
        EXPECT_EQ(b.mid(k.de - 1, k.ate - k.de + 1), k.conteudo) << k.de << "-" << k.ate;
    // Lot 0001 and the record's number in the lot are numbers.
    for (const auto &[de, ate] : {std::pair{4, 7}, std::pair{9, 13}, std::pair{19, 32}})
        for (char ch : b.mid(de - 1, ate - de + 1))
            EXPECT_TRUE(ch >= '0' && ch <= '9') << de << "-" << ate;
}

// Slips of Banco do Brasil, CAIXA and Santander as the collection engine issues them, for
// the demo title's 123.45 and due date, each typed as its bar code on the Itaú page's
// boleto tab with its own bank, cut by that bank's default type and saved; then the row
// in a batch of every CNAB 240 writer's account. Each segment J, as FEBRABAN's 240 lays it
// out (G063 at 18-61, the due date at 92-99, the nominal value at 100-114), carries the
// slip's code, its due date and its value (HSBC's, as its own layout puts it).
TEST_F(Caminho, SlipsOfBrasilCaixaAndSantanderTypedReachEveryCnab240WritersSegmentJ)
{
    struct Boleto {
        const char *banco;
        const char *tipo;
    };
    const Boleto boletos[] = {{"001", "BOLETO BANCO DO BRASIL - CONVENIO DE 7 POSICOES"},
                              {"104", "BOLETO CAIXA - SIGCB"},
                              {"033", "BOLETO SANTANDER"}};
    struct Escritor {
        const char *leiaute;
        int conta;
    };
    const Escritor escritores[] = {{"itau", 1},   {"cnab240", 11}, {"bradesco-cnab240", 12}, {"brasil", 13},
                                   {"santander", 33}, {"real", 356}, {"hsbc", 399}};
    const QVariant vence = db.value(QStringLiteral("SELECT DATA_VENCIMENTO FROM QUIRA_FIN.TITULO_PAGAR"
                                                   " WHERE SEQUENCIAL_TITULO_PAGAR = %1").arg(kTituloFornecedor));
    // The register keeps a date as its day count from 30/12/1899.
    const QDate vencimento = vence.typeId() == QMetaType::QDateTime || vence.typeId() == QMetaType::QDate
                                 ? vence.toDate()
                                 : QDate(1899, 12, 30).addDays(vence.toLongLong());
    ASSERT_TRUE(vencimento.isValid());
    int lote = 900;
    for (const Boleto &b : boletos) {
        quira::collection::TcbTitulo titulo;
        samples::fill(titulo, QString::fromLatin1(b.banco));
        titulo.DataVencimento = vencimento;
        titulo.ValorDocumento = rtl::Currency::fromCents(12345);
        const QString codigo = titulo.CodigoBarra().Codigo;
        SCOPED_TRACE(std::string(b.banco) + " " + codigo.toStdString());
        ASSERT_EQ(codigo.mid(9, 10), "0000012345");

        int id = 0;
        naNovaLinha(kTituloFornecedor, [&](Tela &t) {
            t.MainTable->FieldByName("MODALIDADE_PAGAMENTO")->SetAsString("31");
            digita(t.DBEdit2, "341");
            tab();
            auto *aba = t.controle<vcl::TTabSheet>("TabDupBancariaItau");
            QTabBar *abas = aba->PageControl()->tabBar();
            QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(aba->PageIndex()).center());
            settle();
            clica(t.controle<vcl::TDBRadioGroup>("rgTipoServicoDupItau")->button(0));
            digita(t.controle("dbtCodBancoFornItau"), QString::fromLatin1(b.banco));
            tab();
            EXPECT_EQ(t.controle<QLabel>("lblTipoCodBarItau")->text(), QString::fromUtf8(b.tipo));
            digita(t.controle("edtCodBarItau"), codigo);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            settle();
            EXPECT_EQ(answerer.count(), 0);
            EXPECT_EQ(campo("CODIGO_BARRA_BOLETO").toString(), codigo);
            EXPECT_EQ(campo("VALOR_DOCUMENTO").toString(), "123.45");
            EXPECT_EQ(campo("CAMPO_LIVRE").toString(), codigo.mid(19));
            id = campo("ID_TITULO_PAGAR_MODALIDADE").toInt();
            t.B_Grava->click();
            settle();
            EXPECT_FALSE(t.isVisible());
        });
        ASSERT_GT(id, 0);
        EXPECT_EQ(db.value(QStringLiteral("SELECT CODIGO_BARRA_BOLETO FROM QUIRA_FIN.TITULO_PAGAR_MODALIDADE"
                                          " WHERE ID_TITULO_PAGAR_MODALIDADE = %1").arg(id)).toString(),
                  codigo);

        for (const Escritor &e : escritores) {
            SCOPED_TRACE(e.leiaute);
            // Banco do Brasil's file pays a slip whose service is "98", as its page sets it.
            db.exec(QStringLiteral("UPDATE QUIRA_FIN.TITULO_PAGAR_MODALIDADE SET FINALIDADE_DOC = '%1'"
                                   " WHERE ID_TITULO_PAGAR_MODALIDADE = %2")
                        .arg(QLatin1String(e.conta == 13 ? "98" : "20"))
                        .arg(id));
            QList<QByteArray> js;
            for (const QByteArray &linha : remessa(id, e.leiaute, e.conta, ++lote))
                if (linha.size() >= 167 && linha.at(7) == '3' && linha.at(13) == 'J' && linha.mid(17, 2) != "52")
                    js << linha;
            ASSERT_EQ(js.size(), 1);
            EXPECT_EQ(QString::fromLatin1(js.first().mid(17, 44)), codigo);
            EXPECT_EQ(js.first().mid(91, 8), vencimento.toString("ddMMyyyy").toLatin1());
            // HSBC's own layout, which the bank's file follows where it departs from
            // FEBRABAN's: the value in 13 digits at 102-114, after two blanks.
            EXPECT_EQ(js.first().mid(99, 15), e.conta == 399 ? "  0000000012345" : "000000000012345");
        }
    }
}

} // namespace modalidade_caminho_test

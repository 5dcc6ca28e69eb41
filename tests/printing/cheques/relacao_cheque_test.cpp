// The issued-cheque list through the screen's "&Relação" button: the preview's pages
// written to PDF and read back word by word.

#include "src/printing/cheques/rel_cheque_emitido.h"
#include "tests/printing/cheques/cheque_fixture.h"
#include "tests/printing/cheques/pdf_linhas.h"
#include "tests/printing/cheques/tela_input.h"

#include "platform/report/output_devices.h"
#include "platform/report/pdf_book.h"
#include "platform/vcl/num_edit.h"

#include <QTemporaryDir>

using namespace quira::printing;
using namespace quira::printing::test;

namespace {

class RelacaoCheque : public ChequeFixture {
protected:
    RelacaoCheque()
    {
        report::setPreviewRunner([this](const report::PreparedReport &r, QWidget *) {
            ++previews;
            report::exportPdf(r, pdf());
        });
    }
    ~RelacaoCheque() override { report::setPreviewRunner(nullptr); }
    QString pdf() const { return m_dir.filePath("relacao.pdf"); }

    PdfProbe relacao(qint64 inicial, qint64 final)
    {
        escolhe(kItau);
        numeracao(inicial, final);
        bringToFront(&tela());
        clica(tela().b_relacao);
        return PdfProbe(pdf());
    }
    static QString texto(const PdfProbe &p) { return textoPdf(p, 1); }

    int previews = 0;
    QTemporaryDir m_dir;
};

TEST_F(RelacaoCheque, TitlesUnderTheirSuppliersGroupsWithGroupAndOverallSums)
{
    cheque({1, kItau.chave, "Pagamento Um", 60});
    titulo({11, 1, "NF-A1", 10, 1});
    titulo({12, 1, "NF-B1", 20, 2});
    titulo({13, 1, "NF-A2", 30, 1});
    // The same supplier on a later date: a group of its own after the other supplier's.
    cheque({2, kItau.chave, "Pagamento Dois", 5, QDate(2024, 3, 6)});
    titulo({21, 2, "NF-A3", 5, 1});
    cheque({3, kItau.chave, "Sem Titulos", 7, QDate(2024, 3, 7)});
    const PdfProbe p = relacao(1, 10);
    ASSERT_EQ(previews, 1);
    ASSERT_EQ(p.pageCount(), 1);
    EXPECT_EQ(p.pageSizes[0], QSizeF(612, 792));
    const QString t = texto(p);
    EXPECT_TRUE(t.contains("Relação Cheques Emitidos")) << t.toStdString();
    EXPECT_TRUE(t.contains("Banco: BANCO ITAU SA")) << t.toStdString();
    const QString grupos = "Fornecedor Fornecedor Alfa Ltda | 2101 NF-A1 . 05/03/2024 - Pagamento Um 10,00"
                           " | 2101 NF-A2 . 05/03/2024 - Pagamento Um 30,00 | 40,00"
                           " | Fornecedor Fornecedor Beta S.A. | 2102 NF-B1 . 05/03/2024 - Pagamento Um 20,00 | 20,00"
                           " | Fornecedor Fornecedor Alfa Ltda | 2101 NF-A3 . 06/03/2024 - Pagamento Dois 5,00 | 5,00"
                           " | Fornecedor Sem Titulos | 0 07/03/2024 - Sem Titulos 7,00 | 7,00 | 72,00";
    EXPECT_TRUE(t.endsWith(grupos)) << t.toStdString();
}

TEST_F(RelacaoCheque, ColumnCaptionsStandWhereTheFormPutsThem)
{
    cheque({1, kItau.chave, "Pagamento Um", 10});
    titulo({11, 1, "NF-A1", 10, 1});
    const PdfProbe p = relacao(1, 1);
    // The captions' line, and under it the detail's: each caption and each field starts
    // (or, right-aligned, ends) where its column does.
    const auto todas = linhasPdf(p, 1);
    const auto captions = std::find_if(todas.begin(), todas.end(), [](const auto &l) { return l.first().text == "Cta."; });
    ASSERT_NE(captions, todas.end());
    const QList<PdfWord> &titulos = *captions;
    const QList<PdfWord> &detalhe = *(captions + 2);
    int k = 0;
    const QStringList valores = {"2101", "NF-A1", ".", "05/03/2024", "-", "Pagamento", "10,00"};
    for (int i = 0; i < 7; ++i) {
        const ColunaChequeEmitido &c = kColunasChequeEmitido[i];
        const int palavras = int(QString::fromUtf8(c.titulo).split(' ').size());
        // Captions start at their column's left edge, but for the amount's at its right.
        const bool tituloDireita = c.direita && c.esquerda > 0;
        const PdfWord &w = tituloDireita ? titulos[k + palavras - 1] : titulos[k];
        k += palavras;
        const double esperado = c.direita ? c.esquerda + c.largura : c.esquerda;
        EXPECT_NEAR((tituloDireita ? w.xMax : w.xMin) / kPointsPerMm - 10, tituloDireita ? esperado : c.esquerda, 0.5)
            << c.titulo;
        const auto campo = std::find_if(detalhe.begin(), detalhe.end(), [&](const PdfWord &d) { return d.text == valores[i]; });
        ASSERT_NE(campo, detalhe.end()) << c.campo;
        EXPECT_NEAR((c.direita ? campo->xMax : campo->xMin) / kPointsPerMm - 10, esperado, 0.5) << c.campo;
    }
}

TEST_F(RelacaoCheque, OnlyTheRunSelectionsRowsAreListed)
{
    for (int i = 1; i <= 3; ++i) {
        cheque({i, kItau.chave, QStringLiteral("Cheque %1").arg(i), 10.0 * i});
        titulo({10 * i, i, QStringLiteral("NF-%1").arg(i), 10.0 * i, 1});
    }
    const PdfProbe p = relacao(5, 6);
    const QString t = texto(p);
    EXPECT_TRUE(t.contains("Cheque 1") && t.contains("Cheque 2")) << t.toStdString();
    EXPECT_FALSE(t.contains("Cheque 3")) << t.toStdString();
    EXPECT_TRUE(t.endsWith("30,00")) << t.toStdString();
}

// The Cheque action lists the cheques it has just numbered, though with their new numbers
// the ones still unnumbered ("-") now come first in the list's order.
TEST_F(RelacaoCheque, TheChequeActionListsTheChequesItNumbered)
{
    for (int i = 1; i <= 3; ++i) {
        cheque({i, kItau.chave, QStringLiteral("Cheque %1").arg(i), 10.0 * i});
        titulo({10 * i, i, QStringLiteral("NF-%1").arg(i), 10.0 * i, 1});
    }
    escolhe(kItau);
    numeracao(42, 43);
    bringToFront(&tela());
    // Print, the word of what was printed read, no backs, no copies, the list.
    for (const int resposta : {vcl::mrYes, vcl::mrOk, vcl::mrNo, vcl::mrNo, vcl::mrYes})
        answerer.reply(resposta);
    clica(tela().B_Print);
    ASSERT_EQ(previews, 1);
    const QString t = texto(PdfProbe(pdf()));
    EXPECT_TRUE(t.contains("NF-1 . 05/03/2024 42 Cheque 1") && t.contains("NF-2 . 05/03/2024 43 Cheque 2"))
        << t.toStdString();
    EXPECT_FALSE(t.contains("Cheque 3")) << t.toStdString();
}

TEST_F(RelacaoCheque, AnEmptyRunSelectionSaysSoAndOpensNoPreview)
{
    // An empty run selection (here no cheque listed; also a Final before the Inicial).
    escolhe(kItau);
    tela().clausula_in_movimento = {901};
    tela().b_relacaoClick(nullptr);
    EXPECT_EQ(previews, 0);
    ASSERT_EQ(answerer.count(), 1);
    EXPECT_EQ(answerer.last().text, QStringLiteral("Não há cheques para a relação."));
    EXPECT_EQ(answerer.last().type, vcl::MsgType::Information);
    EXPECT_TRUE(tela().clausula_in_movimento.isEmpty());
}

} // namespace

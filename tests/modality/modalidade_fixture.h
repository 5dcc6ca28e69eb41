#pragma once
// The payment-modality screen over the demo database: its banks, layouts, lists and
// titles, the title detail's queries stood in for, the shared search dialogs, every
// right granted, and the answerer in front of the boxes. One screen serves every showing
// of a test, as the title detail reuses its one instance.

#include "tests/support/titulo_modalidade.h"
#include "platform/vcl/answerer.h"
#include "tests/platform/vcl/screen_fixture.h"
#include "tests/support/db_fixture.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace quira::framework {
class TF_PesquisaGlobal;
class TF_PesquisaGlobal2;
class TF_PesquisaGlobal5;
} // namespace quira::framework

namespace quira::modality {
class TF_Titulo_Pagar_Detalhe_Modalidade;
}

namespace quira::modality::test {

// Demo titles: 40 of a supplier with an account at Itaú and a Pix key, 41 of the same
// supplier paid to José da Silva's account at Bradesco.
inline constexpr int kTituloFornecedor = 60;
inline constexpr int kTituloFavorecido = 61;

class ModalidadeFixture : public ::testing::Test {
protected:
    // `arquivo`: the demo database in that file (made on first use), for quira-host to read.
    explicit ModalidadeFixture(const QStringList &extraSql = {}, const QString &arquivo = {});
    ~ModalidadeFixture() override;

    using Tela = TF_Titulo_Pagar_Detalhe_Modalidade;
    // Shows the screen for a new row of `titulo` ("Ad&iciona" of the title detail) and
    // runs `fn` on it; what is left unsaved is dropped.
    void naNovaLinha(int titulo, const std::function<void(Tela &)> &fn);
    // A new row of the supplier's title for that paying bank, typed in the top panel.
    void naNovaLinhaDoBanco(const char *banco, const std::function<void(Tela &)> &fn);
    // The same for the stored row `id` of the title ("&Modifica").
    void naLinha(int titulo, int id, const std::function<void(Tela &)> &fn);
    // The same, only to be looked at ("consultar").
    void naLinhaVista(int titulo, int id, const std::function<void(Tela &)> &fn);
    // A stored row of the title with these columns, its key returned.
    int guardaLinha(int titulo, const QList<QPair<QString, QVariant>> &colunas);

    // Answers the next search dialog: the row whose column `coluna` holds `valor` is
    // chosen (the dialog is cancelled when there is none); `listados` gets that column of
    // every row listed.
    static void escolheNaPesquisa(const QString &coluna, const QVariant &valor, QStringList *listados = nullptr);

    // What the user does: type into a control (replacing its text), leave with Tab.
    static void digita(QWidget *controle, const QString &texto);
    static void tab();
    // The sub-page of that name becomes the displayed one.
    void mostraAba(const char *nome);
    // The same by a mouse click on its tab, as the user does.
    void clicaNaAba(const char *nome);
    // A mouse click on the control, its page first scrolled to show it.
    static void clica(QWidget *controle);
    // The entry of that text picked from the drop-down with the mouse, as the user does.
    static void escolheNaLista(QWidget *lista, const QString &texto);
    // The control of that name, failing the test when the screen has none.
    template <class T = QWidget>
    T *c(const char *nome) const;
    QVariant campo(const char *nome) const;

    quira::test::DbFixture db;
    vcl::Answerer answerer;
    quira::test::TituloModalidade dados;
    std::unique_ptr<Tela> tela;

private:
    void mostra(const std::function<void()> &abre, const std::function<void(Tela &)> &fn);
    std::unique_ptr<framework::TF_PesquisaGlobal> m_pesquisa;
    std::unique_ptr<framework::TF_PesquisaGlobal2> m_pesquisa2;
    std::unique_ptr<framework::TF_PesquisaGlobal5> m_pesquisa5;
};

QWidget *controleDaTela(const TF_Titulo_Pagar_Detalhe_Modalidade &tela, const QString &nome);

template <class T>
T *ModalidadeFixture::c(const char *nome) const
{
    QWidget *w = controleDaTela(*tela, QString::fromLatin1(nome));
    EXPECT_NE(w, nullptr) << nome;
    T *t = qobject_cast<T *>(w);
    EXPECT_NE(t, nullptr) << nome << " is not the expected control";
    return t;
}

} // namespace quira::modality::test

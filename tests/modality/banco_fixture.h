#pragma once
// The bank register over a small database: Itaú with two bar-code types (the default one
// with three layout fields), Bradesco and Caixa, history codes of both kinds and three
// financial products, Itaú having the first. The shared search dialogs exist as after
// the library's start-up; every right is granted; the answerer replies to the boxes.

#include "platform/vcl/answerer.h"
#include "src/framework/pesquisa_global.h"
#include "src/framework/pesquisa_global2.h"
#include "tests/platform/vcl/screen_fixture.h"
#include "tests/support/db_fixture.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace vcl {
class TForm;
}

namespace quira::modality {
class TF_Banco_Detalhe;
}

namespace quira::modality::test {

// The bar-code types and layout fields of the fixture.
inline constexpr int kTipoPadraoItau = 801;
inline constexpr int kOutroTipoItau = 802;

class BancoFixture : public ::testing::Test {
protected:
    explicit BancoFixture(const QStringList &extraSql = {});
    ~BancoFixture() override;

    // Types into a control as a user does: the window in front, the control focused,
    // its text selected and replaced.
    static void typeInto(QWidget *control, const QString &text);
    // Tab out of the focused control.
    static void tab();

    // Runs `fn` on the next screen that `abre` shows, in front; a screen still open
    // afterwards is left without saving. Fails when `abre` showed nothing.
    void naProximaTela(const std::function<void()> &abre, const std::function<void(vcl::TForm &)> &fn);
    // Opens the list and runs `fn` on the bank detail of the bank `codigo` ("&Altera"),
    // or of a new bank when `codigo` is 0 ("&Novo").
    void naDetalhe(int codigo, const std::function<void(TF_Banco_Detalhe &)> &fn);

    quira::test::DbFixture db;
    vcl::Answerer answerer;

private:
    std::unique_ptr<framework::TF_PesquisaGlobal> m_pesquisa;
    std::unique_ptr<framework::TF_PesquisaGlobal2> m_pesquisa2;
    std::unique_ptr<framework::TF_PesquisaGlobal5> m_pesquisa5;
};

} // namespace quira::modality::test

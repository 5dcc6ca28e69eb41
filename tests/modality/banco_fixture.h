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
#include <gtest/gtest.h>
#include <memory>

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

    quira::test::DbFixture db;
    vcl::Answerer answerer;

private:
    std::unique_ptr<framework::TF_PesquisaGlobal> m_pesquisa;
    std::unique_ptr<framework::TF_PesquisaGlobal2> m_pesquisa2;
    std::unique_ptr<framework::TF_PesquisaGlobal5> m_pesquisa5;
};

} // namespace quira::modality::test

/*
 * Fills a small bank database and drives the bank screens for the tests. The constructor seeds the
 * rows and publishes the shared search dialogs through the framework's global pointers, which the
 * destructor clears again. A test normally enters through naDetalhe, which shows a new list, picks
 * the bank and clicks the button that opens its detail. That click goes through naProximaTela,
 * which sets a hook for the next form shown, runs the test's code inside it and then closes
 * whatever is still open. Deeper screens nest the same way.
 */
#include "tests/modality/banco_fixture.h"

#include "platform/db/query.h"
#include "src/framework/detail_grid2.h"
#include "src/framework/rights.h"
#include "src/modality/banco.h"
#include "src/modality/banco_detalhe.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace quira::modality::test {

namespace {

QStringList linhas(const QStringList &extra)
{
    // Adjacent literals without a comma join into one statement. A comma after an INSERT's first
    // half would make two broken list entries.
    QStringList sql{
        "INSERT INTO QUIRA_FIN.BANCO (CODIGO_BANCO, NOME, HOME_PAGE, LEIAUTE_PAGFOR, NUMERO_INICIAL_REMESSA_PAGFOR)"
        " VALUES (341, 'BANCO ITAU SA', 'www.itau.com.br', 'CNAB 240', 1)",
        "INSERT INTO QUIRA_FIN.BANCO (CODIGO_BANCO, NOME, HOME_PAGE, LEIAUTE_PAGFOR, NUMERO_INICIAL_REMESSA_PAGFOR)"
        " VALUES (237, 'BANCO BRADESCO SA', 'www.bradesco.com.br', 'CNAB 240', 1)",
        "INSERT INTO QUIRA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, NUMERO_INICIAL_REMESSA_PAGFOR)"
        " VALUES (104, 'CAIXA ECONOMICA FEDERAL', 'CNAB 240', 1)",
        "INSERT INTO QUIRA_FIN.TIPO_CODBAR VALUES (801, 341, 'PADRAO ITAU', 1)",
        "INSERT INTO QUIRA_FIN.TIPO_CODBAR VALUES (802, 341, 'CONCESSIONARIAS', 0)",
        "INSERT INTO QUIRA_FIN.CONFIG_BOLETO VALUES (901, 801, NULL, 1, 'Banco', 'CODIGO_BANCO', 1, 3, 0)",
        "INSERT INTO QUIRA_FIN.CONFIG_BOLETO VALUES (902, 801, NULL, 2, 'Valor', 'VALOR_DOCUMENTO', 10, 10, 0)",
        "INSERT INTO QUIRA_FIN.CONFIG_BOLETO VALUES (903, 801, NULL, 1, 'Nosso número', 'NOSSO_NUMERO', 11, 6, 1)",
        "INSERT INTO QUIRA_FIN.ESPECIE_MOVIMENTO VALUES (1, 'Crédito', 'C')",
        "INSERT INTO QUIRA_FIN.ESPECIE_MOVIMENTO VALUES (2, 'Débito', 'D')",
        "INSERT INTO QUIRA_FIN.HISTORICO_BANCARIO VALUES (10, 'DEPÓSITO', 1)",
        "INSERT INTO QUIRA_FIN.HISTORICO_BANCARIO VALUES (20, 'TARIFA BANCÁRIA', 2)",
        "INSERT INTO QUIRA_FIN.PRODUTO_FINANCEIRO VALUES (1, 'CONTA GARANTIDA')",
        "INSERT INTO QUIRA_FIN.PRODUTO_FINANCEIRO VALUES (2, 'APLICAÇÃO EM CDB')",
        "INSERT INTO QUIRA_FIN.PRODUTO_FINANCEIRO VALUES (3, 'FUNDO DI')",
        "INSERT INTO QUIRA_FIN.BANCO_PRODUTO_FINANCEIRO VALUES (601, 1, 341)",
    };
    // Extra rows go last, so they may refer to the banks and codes above.
    return sql + extra;
}

} // namespace

// Members are built in declaration order, so the database is filled before the search dialogs are
// created.
BancoFixture::BancoFixture(const QStringList &extraSql)
    : db(linhas(extraSql)), m_pesquisa(std::make_unique<framework::TF_PesquisaGlobal>()),
      m_pesquisa2(std::make_unique<framework::TF_PesquisaGlobal2>()),
      m_pesquisa5(std::make_unique<framework::TF_PesquisaGlobal5>())
{
    framework::F_PesquisaGlobal = m_pesquisa.get();
    framework::F_PesquisaGlobal2 = m_pesquisa2.get();
    framework::F_PesquisaGlobal5 = m_pesquisa5.get();
    framework::setDireitosSource([] { return framework::Direitos{}; });
}

// This body runs before the members are destroyed, so the globals are cleared while the dialogs
// they point to still exist.
BancoFixture::~BancoFixture()
{
    // Drops a hook whose screen never appeared; its lambda may refer to locals of a finished test.
    vcl::TForm::whenNextShown(nullptr);
    framework::setDireitosSource(nullptr);
    framework::F_PesquisaGlobal = nullptr;
    framework::F_PesquisaGlobal2 = nullptr;
    framework::F_PesquisaGlobal5 = nullptr;
}

void BancoFixture::typeInto(QWidget *control, const QString &text)
{
    typeIntoControl(control, text);
}

void BancoFixture::tab() { tabOut(); }

} // namespace quira::modality::test

namespace quira::modality::test {

void BancoFixture::naProximaTela(const std::function<void()> &abre, const std::function<void(vcl::TForm &)> &fn)
{
    bool mostrada = false;
    vcl::TForm::whenNextShown([&](vcl::TForm *tela) {
        mostrada = true;
        bringToFront(tela);
        // A failed ASSERT in `fn` returns here, so the screen is still closed below.
        fn(*tela);
        if (!tela->isVisible())
            return;
        // What the test left typed is dropped, so closing asks nothing.
        if (auto *detalhe = qobject_cast<framework::TF_DetailGrid2 *>(tela); detalhe && detalhe->MainTable) {
            // Cancel drops the row being edited; CancelUpdates then drops changes already posted
            // but not yet applied.
            if (detalhe->MainTable->State() == db::dsEdit || detalhe->MainTable->State() == db::dsInsert)
                detalhe->MainTable->Cancel();
            detalhe->MainTable->CancelUpdates();
        }
        tela->Close();
    });
    abre();
    EXPECT_TRUE(mostrada);
}

void BancoFixture::naDetalhe(int codigo, const std::function<void(TF_Banco_Detalhe &)> &fn)
{
    // Each call has its own list, so a reference handed to `fn` must not be kept after the call.
    TF_Banco lista;
    ASSERT_TRUE(bringToFront(&lista));
    if (codigo) {
        ASSERT_TRUE(lista.Q_Banco.Locate("CODIGO_BANCO", codigo));
    }
    naProximaTela([&] { (codigo ? lista.B_Altera : lista.B_Novo)->click(); },
                  [&](vcl::TForm &) { fn(*lista.F_Banco_Detalhe); });
}

} // namespace quira::modality::test

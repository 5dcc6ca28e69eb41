// The Pix key typed on the four pages that take one, through the keyboard: what each
// kind lets through, a telephone however it is written, the checks on leaving and the
// form each kind is kept in; the Banrisul clearing chamber and the account a Pix key locks.

#include "tests/modality/modalidade_fixture.h"

#include "platform/vcl/db_controls.h"
#include "platform/vcl/field_link.h"
#include "src/modality/titulo_pagar_detalhe_modalidade.h"

#include <QApplication>
#include <QTest>

namespace chave_pix_tela_test {

using namespace quira::modality;
using namespace quira::modality::test;

namespace {

// Compared whole with the message shown, line break included, so a change of wording on the screen
// has to be made here too.
const QString kCpfCnpjTamanho =
    QStringLiteral("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar.");
const QString kSomentePix =
    QStringLiteral("Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\"");

// What one page calls its parts: the bank code that opens it, then its modality list, the Pix
// entry of that list, the key-kind radio and the key memo. Controls are found by these names, and
// the entry has to match the page's own accents and capitals.
struct PaginaPix {
    const char *banco, *lista, *entrada, *radio, *memo;
};
// Some tests pick pages by index (0 and 1, or 0, 1 and 3), so a new page goes at the end.
const PaginaPix kPaginas[] = {
    {"341", "dbFormaLancamentoItau", "PIX TRANSFERÊNCIA", "cxTipoChave", "memoChave"},
    {"237", "DBCBFormaLancamentoBradesco", "Pix Transferência", "cxDBRG_tipo_chave_pix", "DBM_chave_pix"},
    {"637", "cmbSofisaModalidade", "Pix Transferência", "ckb_Sofisa_tipo_chave_pix", "edt_Sofisa_chave_pix"},
    {"41", "cmbBanrisulModalidade", "Transferências via PIX", "ckb_Banrisul_tipo_chave_pix", "edt_Banrisul_chave_pix"},
};

// The values double as button indexes of the key-kind radio, so their order is that of its items.
// Item 4, bank details, has no name here and is passed as a plain number.
enum Tipo { Telefone, Email, CpfCnpj, Aleatoria };

// Works the real controls: naPagina brings a new row to the wanted page and key kind, teclas types
// into its memo, and each test then leaves the memo and reads the messages, the focus and the
// row's field.
class ChavePixTela : public ModalidadeFixture {
protected:
    // A new Pix row of the page's bank, its key kind clicked.
    void naPagina(const PaginaPix &p, Tipo tipo, const std::function<void(vcl::TDBMemo *)> &fn)
    {
        // The checks run inside the callback, while the screen is open and its controls can be
        // found. The modality is chosen before the kind is clicked, because choosing Pix can bring
        // in the supplier's own kind.
        naNovaLinhaDoBanco(p.banco, [&](Tela &) {
            escolheNaLista(c(p.lista), QString::fromUtf8(p.entrada));
            clica(c<vcl::TDBRadioGroup>(p.radio)->button(tipo));
            fn(c<vcl::TDBMemo>(p.memo));
        });
    }
    // Empties the memo and types the text, key by key.
    static void teclas(vcl::TDBMemo *memo, const QString &texto)
    {
        // Focus comes first, since the checks under test run when the memo loses it. The text then
        // goes in as single key events, which is what lets the memo's filter drop a character;
        // setting it whole would pass the filter by. An empty text just clears the memo.
        memo->setFocus();
        memo->selectAll();
        QTest::keyClick(memo, Qt::Key_Backspace);
        QTest::keyClicks(memo, texto);
    }
};

} // namespace

TEST_F(ChavePixTela, EveryPageChecksACpfOrCnpjKeyOnLeaving)
{
    struct Caso {
        const char *digitado, *guardado;
        bool recusa;
    };
    // A refused case has no kept value: its branch returns before guardado is read, so the null
    // pointer is not compared. Twelve digits fit neither a CPF (11) nor a CNPJ (14); the dotted
    // CPF is 14 characters as typed but 11 once the filter has dropped the punctuation.
    const Caso casos[] = {
        {"529982247253", nullptr, true},  // twelve digits
        {"529.982.247-25", "52998224725", false},  // what is not a digit never gets in
        {"11222333000181", "11222333000181", false},
        {"", "", false},
    };
    for (const PaginaPix &p : kPaginas)
        for (const Caso &k : casos) {
            naPagina(p, CpfCnpj, [&](vcl::TDBMemo *memo) {
                // Drops whatever was answered while the page was being set up, so the count below
                // is of this key alone.
                answerer.clear();
                teclas(memo, QString::fromLatin1(k.digitado));
                tab();
                const std::string caso = std::string(p.memo) + " " + k.digitado;
                if (k.recusa) {
                    // A failed ASSERT leaves only this lambda: the loops go on with the next page
                    // and case.
                    ASSERT_EQ(answerer.count(), 1) << caso;
                    EXPECT_EQ(answerer.last().text, kCpfCnpjTamanho) << caso;
                    EXPECT_EQ(QApplication::focusWidget(), memo) << caso;
                    // The refused key would hold the focus and be refused again on the way out. An
                    // empty one passes, as the last case shows, so the row can be left.
                    teclas(memo, QString());
                    return;
                }
                EXPECT_EQ(answerer.count(), 0) << caso;
                EXPECT_NE(QApplication::focusWidget(), memo) << caso;
                // Read from the row's field, not from the memo. A null field reads as empty text
                // too, so the blank case accepts either.
                EXPECT_EQ(campo("CHAVE_PIX").toString(), k.guardado) << caso;
            });
        }
}

// The telephone box takes the number however the clerk writes it, and keeps "+55" once.
TEST_F(ChavePixTela, ATelephoneKeyIsKeptWithTheCountryCodeOnceHoweverItIsTyped)
{
    struct Caso {
        const char *digitado, *memo, *guardado;
    };
    // The three columns are what is typed, what the memo holds before leaving and what is kept.
    // Only letters are dropped while typing; "(11) 98765-4321" stays as written until the exit,
    // which takes its 11 digits and puts +55 in front, 14 characters in all.
    const Caso casos[] = {
        {"+5511987654321", "+5511987654321", "+5511987654321"},
        {"+55 (11) 98765-4321", "+55 (11) 98765-4321", "+5511987654321"},
        {"11987654321", "11987654321", "+5511987654321"},
        {"(11) 98765-4321", "(11) 98765-4321", "+5511987654321"},
        {"1a1 98765-4321", "11 98765-4321", "+5511987654321"},  // a letter never gets in
    };
    for (const PaginaPix &p : kPaginas)
        for (const Caso &k : casos)
            naPagina(p, Telefone, [&](vcl::TDBMemo *memo) {
                const std::string caso = std::string(p.memo) + " " + k.digitado;
                answerer.clear();
                teclas(memo, QString::fromLatin1(k.digitado));
                // Checked before the tab: the box must not rewrite the number while the clerk is
                // still typing it.
                EXPECT_EQ(memo->toPlainText(), k.memo) << caso;
                tab();
                EXPECT_EQ(answerer.count(), 0) << caso;
                EXPECT_EQ(campo("CHAVE_PIX").toString(), k.guardado) << caso;
                // Leaving rewrites the memo as well, so the clerk sees the key in the form it is
                // kept in.
                EXPECT_EQ(memo->toPlainText(), k.guardado) << caso;
            });
}

TEST_F(ChavePixTela, ATelephoneKeyThatIsNoMobileNumberIsRefusedOnLeaving)
{
    const QString recusa = QStringLiteral(
        "Tipo Chave Telefone precisa conter +55, o DDD e o número do celular (14 caracteres)!\r\nFavor verificar.");
    // One number too short, one of the right length under another country code, and one with 55
    // twice, which makes 15 digits where 13 are due.
    for (const char *digitado : {"119", "+54 11 98765-4321", "+55 55 11 98765-4321"})
        naPagina(kPaginas[0], Telefone, [&](vcl::TDBMemo *memo) {
            answerer.clear();
            teclas(memo, QString::fromLatin1(digitado));
            tab();
            ASSERT_EQ(answerer.count(), 1) << digitado;
            EXPECT_EQ(answerer.last().text, recusa) << digitado;
            EXPECT_EQ(QApplication::focusWidget(), memo) << digitado;
            teclas(memo, QString());
        });
}

// A new Pix row takes the supplier's key as its memo would keep it: a register kept by
// other hands may hold a CPF with its dots or a telephone as it is printed, never an
// e-mail in other letters than its own. One that is no key of its kind comes as it is,
// and leaving the memo refuses it by name.
TEST_F(ChavePixTela, TheSuppliersKeyComesInTheFormOfItsKind)
{
    struct Caso {
        const char *tipo, *doCadastro, *naLinha;
        bool recusa;
    };
    // The stored kind is the radio index plus one, in two digits: Telefone is item 0 and "01",
    // CpfCnpj item 2 and "03". The last CPF ends in 24 where its check digits are 25, so it comes
    // in with its dots and is refused on leaving.
    const Caso casos[] = {
        {"03", "529.982.247-25", "52998224725", false},
        {"02", "Financeiro@Acao.com.br", "Financeiro@Acao.com.br", false},
        {"01", "(11) 98765-4321", "+5511987654321", false},
        {"03", "529.982.247-24", "529.982.247-24", true},
    };
    for (const PaginaPix &p : {kPaginas[0], kPaginas[1], kPaginas[3]})
        for (const Caso &k : casos) {
            // The register is changed before the row is opened, since the key is copied from it by
            // the time the Pix entry has been chosen.
            db.exec(QStringLiteral("UPDATE QUIRA_MAT.FORNECEDOR SET TIPO_CHAVE = '%1', CHAVE_PIX = '%2'"
                                   " WHERE CODIGO_FORNECEDOR = 500")
                        .arg(QLatin1String(k.tipo), QLatin1String(k.doCadastro)));
            naNovaLinhaDoBanco(p.banco, [&](Tela &) {
                escolheNaLista(c(p.lista), QString::fromUtf8(p.entrada));
                const std::string caso = std::string(p.memo) + " " + k.doCadastro;
                EXPECT_EQ(campo("TIPO_CHAVE").toString(), k.tipo) << caso;
                EXPECT_EQ(campo("CHAVE_PIX").toString(), k.naLinha) << caso;
                auto *memo = c<vcl::TDBMemo>(p.memo);
                answerer.clear();
                // Nothing is typed: entering the memo and leaving it is enough for the key that
                // came from the register to be checked.
                clica(memo);
                tab();
                EXPECT_EQ(answerer.count(), k.recusa ? 1 : 0) << caso;
                if (k.recusa)
                    teclas(memo, QString());
            });
        }
}

TEST_F(ChavePixTela, AnEmailKeyTakesAtMostSeventySevenCharactersAndIsKeptAsTyped)
{
    // 75 letters and a 15-character domain make 90, so the cut at 77 falls just after "@e".
    const QString longa = QString(75, u'a') + QStringLiteral("@empresa.com.br");
    for (const PaginaPix &p : kPaginas)
        naPagina(p, Email, [&](vcl::TDBMemo *memo) {
            teclas(memo, longa);
            EXPECT_EQ(memo->toPlainText(), longa.left(77)) << p.memo;
            // Replaces the cut address before the memo is left, so only this one meets the check
            // on leaving. Its capitals have to survive.
            teclas(memo, QStringLiteral("Pagar@Fornecedor.com"));
            tab();
            EXPECT_EQ(campo("CHAVE_PIX").toString(), "Pagar@Fornecedor.com") << p.memo;
        });
}

TEST_F(ChavePixTela, OnlyTheItauPageEmptiesTheKeyWhenItsKindChanges)
{
    for (const PaginaPix &p : {kPaginas[0], kPaginas[1]})
        naPagina(p, Aleatoria, [&](vcl::TDBMemo *memo) {
            teclas(memo, QStringLiteral("123e4567-e89b-42d3-a456-426614174000"));
            tab();
            EXPECT_EQ(campo("CHAVE_PIX").toString(), "123E4567-E89B-42D3-A456-426614174000") << p.memo;
            clica(c<vcl::TDBRadioGroup>(p.radio)->button(Email));
            // Both pages run the same steps and only the expectation differs: true for the page
            // whose memo is memoChave, false for the other, which still holds the random key under
            // the e-mail kind.
            EXPECT_EQ(campo("CHAVE_PIX").toString().isEmpty(), p.memo == std::string("memoChave")) << p.memo;
        });
}

TEST_F(ChavePixTela, BanrisulsPixChamberIsRefusedForAnotherModalityAndClearsTheKey)
{
    // Stored under a modality that is not Pix but with a key and its kind filled in, so that
    // finding both null afterwards shows the refusal cleared them.
    const int id = guardaLinha(kTituloFornecedor, {{"CODIGO_BANCO_MODALIDADE", 41},
                                                   {"MODALIDADE_PAGAMENTO", "01"},
                                                   {"DESCRICAO_MODALIDADE", "Crédito em Conta Corrente"},
                                                   {"TIPO_CHAVE", "02"},
                                                   {"CHAVE_PIX", "X@Y.COM"},
                                                   {"VALOR", 10.0}});
    naLinha(kTituloFornecedor, id, [&](Tela &t) {
        mostraAba("tabBanrisulContaCorrente");
        answerer.clear();
        clica(t.controle<vcl::TDBRadioGroup>("rgpBanrisulCamaraCompensacao")->button(2));
        ASSERT_EQ(answerer.count(), 1);
        EXPECT_EQ(answerer.last().text, kSomentePix);
        EXPECT_EQ(answerer.last().caption, ".:: Opção Não Disponível ::.");
        EXPECT_EQ(answerer.last().type, vcl::MsgType::Information);
        EXPECT_TRUE(campo("CHAVE_PIX").isNull());
        EXPECT_TRUE(campo("TIPO_CHAVE").isNull());
        EXPECT_TRUE(c("pnlBanrisulPix")->isEnabled());
    });
}

TEST_F(ChavePixTela, ABanrisulKeyLocksTheAccountAndBankDetailsLeaveItEditable)
{
    struct Caso {
        int tipo;
        bool trava;
    };
    naNovaLinhaDoBanco("41", [&](Tela &t) {
        escolheNaLista(c("cmbBanrisulModalidade"), QStringLiteral("Transferências via PIX"));
        // Bank details come twice, before and after the e-mail kind, to show that the lock is
        // lifted again and not only set.
        for (const Caso &k : {Caso{4, false}, Caso{Email, true}, Caso{4, false}}) {
            clica(t.controle<vcl::TDBRadioGroup>("ckb_Banrisul_tipo_chave_pix")->button(k.tipo));
            for (const char *n : {"edtBanrisulBancoFornecedor", "edtBanrisulContaCorrenteFornecedor"})
                EXPECT_EQ(dynamic_cast<vcl::FieldLink *>(c(n))->linkReadOnly(), k.trava) << k.tipo << " " << n;
            EXPECT_EQ(c("btnBanrisulBancoFornecedor")->isEnabled(), !k.trava) << k.tipo;
        }
    });
}

// "&Modifica" on a stored Pix row, then "&Sair" with nothing touched: what the showing
// itself clears (the account a Pix transfer does not use) is no change of the clerk's.
TEST_F(ChavePixTela, LeavingAnUntouchedStoredPixRowAsksNothing)
{
    // A Pix row with no account of its own; the list below adds one, which gives the showing
    // something to clear. The row is left once without the account and once with it.
    const QList<QPair<QString, QVariant>> pix{{"CODIGO_BANCO_MODALIDADE", 341},
                                              {"MODALIDADE_PAGAMENTO", "45"},
                                              {"DESCRICAO_MODALIDADE", "PIX TRANSFERÊNCIA"},
                                              {"TIPO_CHAVE", "02"},
                                              {"CHAVE_PIX", "PAGAR@FORNECEDOR.COM"},
                                              {"VALOR", 10.0}};
    const QList<QPair<QString, QVariant>> conta{{"CODIGO_BANCO_FORNECEDOR", 341},
                                                {"CODIGO_AGENCIA_FORNECEDOR", 350},
                                                {"CONTA_CORRENTE_FORNECEDOR", 12345},
                                                {"DIGITO_CONTA_FORNECEDOR", "6"}};
    for (const bool comConta : {false, true}) {
        const int id = guardaLinha(kTituloFornecedor, comConta ? pix + conta : pix);
        naLinha(kTituloFornecedor, id, [&](Tela &t) {
            answerer.clear();
            answerer.reply(vcl::mrCancel);  // were the question asked, the screen would stay
            clica(t.B_Sair);
            EXPECT_EQ(answerer.count(), 0) << comConta << " " << (answerer.count() ? answerer.last().text.toStdString() : "");
            EXPECT_FALSE(t.isVisible()) << comConta;
        });
        // Nothing was written: the stored row is as it was.
        EXPECT_EQ(db.value(QStringLiteral("SELECT CHAVE_PIX FROM QUIRA_FIN.TITULO_PAGAR_MODALIDADE"
                                          " WHERE ID_TITULO_PAGAR_MODALIDADE = %1").arg(id)).toString(),
                  "PAGAR@FORNECEDOR.COM");
    }
    // A key the clerk changes is still asked about.
    const int id = guardaLinha(kTituloFornecedor, pix);
    naLinha(kTituloFornecedor, id, [&](Tela &t) {
        auto *memo = c<vcl::TDBMemo>("memoChave");
        mostraAba("tbPIX");
        teclas(memo, QStringLiteral("outra@fornecedor.com"));
        tab();
        // Forgets what leaving the memo may have raised, then sets the reply, so the one message
        // counted is the question about saving. Cancel keeps the screen open, which the last check
        // relies on.
        answerer.clear();
        answerer.reply(vcl::mrCancel);
        clica(t.B_Sair);
        ASSERT_EQ(answerer.count(), 1);
        EXPECT_EQ(answerer.last().text, "Dados alterados. Deseja gravar o registro?");
        EXPECT_TRUE(t.isVisible());
    });
}

} // namespace chave_pix_tela_test

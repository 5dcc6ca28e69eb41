// The bank register's list and the bank row of the detail screen: a new bank's defaults,
// the first remittance number, the code edit, the ISPB key rule, the homologation lock
// and what a save writes.

#include "tests/modality/banco_fixture.h"

#include "src/modality/banco.h"
#include "src/modality/banco_detalhe.h"

#include <QApplication>
#include <QTest>

using namespace quira::modality;
using quira::modality::test::BancoFixture;

namespace {

class BancoRegister : public BancoFixture {
protected:
    using BancoFixture::BancoFixture;

    // Reads one column of one bank. The first arg() fills %1 with the column name as plain SQL
    // text, the second fills %2 with the code.
    QVariant banco(int codigo, const QString &coluna)
    {
        return db.value(QStringLiteral("SELECT %1 FROM QUIRA_FIN.BANCO WHERE CODIGO_BANCO = %2").arg(coluna).arg(codigo));
    }
};

} // namespace

// Only the code and the name are typed; everything else in the stored row has to come from the new
// record's defaults.
TEST_F(BancoRegister, ANewBankTypedAndTabbedThroughIsSavedWithTheDefaultsOfTheTable)
{
    naDetalhe(0, [&](TF_Banco_Detalhe &d) {
        typeInto(d.DBEdit1, "999");
        tab();
        typeInto(d.DBEdit2, "BANCO DE TESTE");
        // Moves on through the controls after the name, so that merely leaving them is shown not
        // to disturb the defaults.
        for (int i = 0; i < 3; ++i)
            tab();
        d.B_Grava->click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(banco(999, "NOME").toString(), "BANCO DE TESTE");
    // Numbers and texts share one list because both sides are compared as strings: a stored 0 and
    // the expected 0 both become "0".
    const std::pair<const char *, QVariant> padroes[] = {
        {"LEIAUTE_PAGFOR", "CNAB 240"},   {"NUMERO_INICIAL_REMESSA_PAGFOR", 1}, {"ANO_QUANTIDADE_CASAS", 4},
        {"DESCRICAO_VENCIMENTO", "BOM PARA "}, {"TIPO_NUMERACAO_BOLETO", "B"}, {"NUMERO_DOCUMENTO_BOLETO", "T"},
        {"BANCO_CORRESPONDENTE", 0},      {"IMPRESSAO_OITAVOS", 0},            {"QUANTIDADE_LINHAS", 0},
        {"LINHA_VALOR", 0},               {"COLUNA_EXTENSO2_CHEQUE2", 0},      {"COLUNA_ANO_CHEQUE3", 0},
    };
    for (const auto &[coluna, esperado] : padroes)
        EXPECT_EQ(banco(999, coluna).toString(), esperado.toString()) << coluna;
    // The due date line stays null, unlike the other print positions checked above, which start at
    // 0. The untouched home page is null as well, not an empty text.
    EXPECT_TRUE(banco(999, "LINHA_VENCIMENTO").isNull());
    EXPECT_TRUE(banco(999, "HOME_PAGE").isNull());
}

TEST_F(BancoRegister, AFirstRemittanceNumberBelowOneOrErasedIsStoredAsOne)
{
    // Typed text and stored number: zero and an erased field both become 1, while 7 passes
    // unchanged, so the rule only raises values that are missing or too low.
    const std::pair<const char *, int> casos[] = {{"0", 1}, {"", 1}, {"7", 7}};
    for (const auto &[digitado, gravado] : casos) {
        naDetalhe(237, [&](TF_Banco_Detalhe &d) {
            typeInto(d.edtNumeroInicial, digitado);
            tab();
            d.B_Grava->click();
        });
        EXPECT_EQ(banco(237, "NUMERO_INICIAL_REMESSA_PAGFOR").toInt(), gravado) << "digitado: " << digitado;
    }
}

TEST_F(BancoRegister, TheIspbKeyTakesOnlyDigitsUpToEight)
{
    naDetalhe(104, [&](TF_Banco_Detalhe &d) {
        d.PageControl1->setCurrentWidget(d.TabPagamento);
        typeInto(d.edtCodigoISPB, "");
        // Keys are sent one at a time so that each meets the field's key rule. The "a" is dropped,
        // 1 to 8 fill the field, and the 9 is refused as a ninth digit, leaving 12345678.
        for (const char *tecla : {"1", "2", "a", "3", "4", "5", "6", "7", "8", "9"})
            QTest::keyClicks(d.edtCodigoISPB, tecla);
        EXPECT_EQ(d.edtCodigoISPB->text(), "12345678");
        // Backspace is no digit, yet it has to work in a full field, or a wrong key could not be
        // corrected.
        QTest::keyClick(d.edtCodigoISPB, Qt::Key_Backspace);
        EXPECT_EQ(d.edtCodigoISPB->text(), "1234567");
        d.B_Grava->click();
    });
    // Seven digits are stored as they are: eight is an upper limit, not a required length.
    EXPECT_EQ(banco(104, "CODIGO_ISPB").toString(), "1234567");
}

// The ISPB routes a Pix by account data: a bank that approved titles still wait to be
// paid into keeps it, and the refusal names them; once none waits, it may change.
TEST_F(BancoRegister, TheIspbOfABankApprovedTitlesWaitOnStays)
{
    db.exec("UPDATE QUIRA_FIN.BANCO SET CODIGO_ISPB = '00360305' WHERE CODIGO_BANCO = 104");
    // One arg() call replaces every %1, so title 1 gets number NF-1 and its payment row the id 1.
    // The paying bank is 341 and the supplier's bank 104, so the lock on 104 has to come from the
    // supplier's side.
    for (const char *titulo : {"1", "2"})
        db.exec(QStringLiteral("INSERT INTO QUIRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO,"
                               " SITUACAO_APROVACAO) VALUES (%1, 1, 'NF-%1', 'A');"
                               "INSERT INTO QUIRA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE,"
                               " SEQUENCIAL_TITULO_PAGAR, CODIGO_BANCO, MODALIDADE_PAGAMENTO, CODIGO_BANCO_FORNECEDOR)"
                               " VALUES (%1, %1, 341, '45', '104')")
                    .arg(QLatin1String(titulo)));
    // Tries the same change on a freshly opened bank and returns what the database then holds. The
    // boxes are cleared first, so the counts checked afterwards belong to the latest try alone.
    const auto trocaIspb = [&] {
        answerer.clear();
        naDetalhe(104, [&](TF_Banco_Detalhe &d) {
            d.PageControl1->setCurrentWidget(d.TabPagamento);
            typeInto(d.edtCodigoISPB, "");
            QTest::keyClicks(d.edtCodigoISPB, "99999999");
            d.B_Grava->click();
        });
        return banco(104, "CODIGO_ISPB").toString();
    };
    EXPECT_EQ(trocaIspb(), "00360305");
    // Both titles have to be named in a single message, not in one box each.
    ASSERT_EQ(answerer.count(), 1);
    EXPECT_EQ(answerer.last().text,
              "Atenção! O ISPB do banco não pode ser alterado com os Títulos Aprovados NF-1, NF-2, que aguardam "
              "pagamento neste banco, caso necessário desfaça o processo de aprovação!");
    // Settled, or its approval undone, a title waits no more.
    db.exec("UPDATE QUIRA_FIN.TITULO_PAGAR SET DATA_BAIXA = SYSDATE WHERE SEQUENCIAL_TITULO_PAGAR = 1");
    // Title 1 is released by its settlement date and title 2 by losing its approval, so both ways
    // out are needed before the second try succeeds.
    db.exec("UPDATE QUIRA_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'N' WHERE SEQUENCIAL_TITULO_PAGAR = 2");
    EXPECT_EQ(trocaIspb(), "99999999");
    EXPECT_EQ(answerer.count(), 0);
}

// Typing a known code copies that bank's data into the new record, but saving it would create a
// second 341. The refusal must leave the screen open with the entries intact, so the user can
// correct the code and save again.
TEST_F(BancoRegister, TheCodeOfAnExistingBankFillsANewRecordAndTheDuplicateIsRefusedWithTheRecordKept)
{
    naDetalhe(0, [&](TF_Banco_Detalhe &d) {
        typeInto(d.DBEdit1, "341");
        tab();
        EXPECT_EQ(d.DBEdit2->text(), "BANCO ITAU SA");
        EXPECT_EQ(d.DBEdit3->text(), "www.itau.com.br");
        d.B_Grava->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(answerer.last().type, vcl::MsgType::Error);
        // Kept for correction, as typed and still to be stored.
        EXPECT_TRUE(d.MainTable->State() == db::dsInsert || d.MainTable->State() == db::dsEdit);
        // The record must still count as unsaved after the failed save; otherwise a later save
        // would have nothing to write.
        EXPECT_TRUE(d.MainTable->UpdatesPending());
        EXPECT_EQ(d.DBEdit1->text(), "341");
        EXPECT_EQ(d.DBEdit2->text(), "BANCO ITAU SA");
    });
    // Still the fixture's single row: the refused record left nothing behind.
    EXPECT_EQ(db.count("SELECT 1 FROM QUIRA_FIN.BANCO WHERE CODIGO_BANCO = 341"), 1);
}

// The lookup on leaving the code may fill a new record but must not erase. Code 998 matches no
// bank, so the typed name and page stay. In the second part 237 does exist, yet the record is a
// stored one, so it keeps its own name and does not take Bradesco's.
TEST_F(BancoRegister, LeavingTheCodeNeverEmptiesWhatWasTyped)
{
    // An unknown code on a new record, and a changed code on a stored one.
    naDetalhe(0, [&](TF_Banco_Detalhe &d) {
        // The name and page go in before the code, so they are already there when leaving the code
        // runs the lookup.
        typeInto(d.DBEdit2, "MEU BANCO");
        typeInto(d.DBEdit3, "www.meubanco.com.br");
        typeInto(d.DBEdit1, "998");
        tab();
        EXPECT_EQ(d.DBEdit2->text(), "MEU BANCO");
        EXPECT_EQ(d.DBEdit3->text(), "www.meubanco.com.br");
    });
    naDetalhe(104, [&](TF_Banco_Detalhe &d) {
        typeInto(d.DBEdit1, "237");
        tab();
        EXPECT_EQ(d.DBEdit2->text(), "CAIXA ECONOMICA FEDERAL");
    });
}

TEST_F(BancoRegister, TheCodeOfAReferencedBankStaysAnUnusedBankMayChangeIt)
{
    struct Caso {
        int codigo;
        bool referenciado;
    };
    // Gives 237 a reference. Bank 341 already has bar-code types and a product in the fixture, and
    // 104 has neither, which makes it the unused one.
    db.exec("INSERT INTO QUIRA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA) VALUES (1, 237, '0001')");
    // The free bank comes last. The two refused cases must leave 555 unused, and the third then
    // takes it.
    for (const Caso &caso : {Caso{237, true}, Caso{341, true}, Caso{104, false}}) {
        answerer.clear();
        naDetalhe(caso.codigo, [&](TF_Banco_Detalhe &d) {
            typeInto(d.DBEdit1, "555");
            tab();
            d.B_Grava->click();
            // A refused save leaves the detail open, an accepted one closes it.
            EXPECT_EQ(d.isVisible(), caso.referenciado);
        });
        if (caso.referenciado) {
            ASSERT_GE(answerer.count(), 1);
            EXPECT_EQ(answerer.boxes()[0].text,
                      QStringLiteral("Atenção! O código do banco não pode ser alterado: existem registros que usam o "
                                     "código %1.")
                          .arg(caso.codigo));
            EXPECT_EQ(answerer.boxes()[0].caption, ".:: Advertência ::.");
            EXPECT_EQ(db.count(QStringLiteral("SELECT 1 FROM QUIRA_FIN.BANCO WHERE CODIGO_BANCO = %1").arg(caso.codigo)), 1);
            EXPECT_EQ(db.count("SELECT 1 FROM QUIRA_FIN.BANCO WHERE CODIGO_BANCO = 555"), 0);
        } else {
            EXPECT_EQ(answerer.count(), 0);
            // The row itself was renumbered: Caixa's name is now under 555 and no row is left
            // under 104.
            EXPECT_EQ(banco(555, "NOME").toString(), "CAIXA ECONOMICA FEDERAL");
            EXPECT_EQ(db.count("SELECT 1 FROM QUIRA_FIN.BANCO WHERE CODIGO_BANCO = 104"), 0);
        }
    }
}

// Three kinds of column are told apart: one edited here, some set before the bank was opened, and
// some changed by others while it was open. Only the first may be altered by the save.
TEST_F(BancoRegister, ASaveWritesBackWhatItCarriesAndLeavesTheOtherAreasColumnsAlone)
{
    // Values no control is touched for; the save must not reset them to null or to a default.
    db.exec("UPDATE QUIRA_FIN.BANCO SET TAXA = 2.5, CIDADE = 'São Paulo', VERSAO_LEIAUTE_ARQUIVO = '080'"
            " WHERE CODIGO_BANCO = 341");
    naDetalhe(341, [&](TF_Banco_Detalhe &d) {
        // Another area changes its own setting while the bank is open here.
        db.exec("UPDATE QUIRA_FIN.BANCO SET VERSAO_LEIAUTE_ARQUIVO = '081', NUMERO_BOLETO = 77 WHERE CODIGO_BANCO = 341");
        // Makes the bank row dirty, so that the save really writes an update.
        typeInto(d.DBEdit3, "www.itau.com");
        d.B_Grava->click();
    });
    EXPECT_EQ(banco(341, "HOME_PAGE").toString(), "www.itau.com");
    EXPECT_DOUBLE_EQ(banco(341, "TAXA").toDouble(), 2.5);
    EXPECT_EQ(banco(341, "CIDADE").toString(), "São Paulo");
    // The screen was opened while this was '080'. Writing back every loaded column would undo the
    // '081' stored in the meantime.
    EXPECT_EQ(banco(341, "VERSAO_LEIAUTE_ARQUIVO").toString(), "081");
    EXPECT_EQ(banco(341, "NUMERO_BOLETO").toInt(), 77);
}

namespace {

// How an account reaches the bank, and whether the bank is then locked.
struct Bloqueio {
    // Becomes the last part of the test's name, so it must be unique in the list and hold only
    // letters and digits.
    const char *caso;
    // Statements run before the detail opens, on top of the agencies and accounts the fixture
    // adds.
    std::vector<const char *> linhas;
    bool novo;
    bool bloqueado;
};

// BancoRegister already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class HomologationLock : public BancoRegister, public ::testing::WithParamInterface<Bloqueio> {
protected:
    // Account 10 belongs to agency 1 of bank 237. Account 20 belongs to agency 2 of bank 104 but
    // names account 10 as its correspondent, which gives a second, indirect path to 237.
    HomologationLock()
        : BancoRegister({
              "INSERT INTO QUIRA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA) VALUES (1, 237, '0001')",
              "INSERT INTO QUIRA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA) VALUES (2, 104, '0002')",
              "INSERT INTO QUIRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_AGENCIA, NUMERO_CONTA)"
              " VALUES (10, 1, '1000')",
              "INSERT INTO QUIRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_AGENCIA, NUMERO_CONTA,"
              " SEQ_CONTA_CORRESPONDENTE) VALUES (20, 2, '2000', 10)",
          })
    {
    }
};

} // namespace

TEST_P(HomologationLock, CodeNameAndCorrespondentFlag)
{
    for (const char *sql : GetParam().linhas)
        db.exec(sql);
    // Code 0 opens a new bank; the other cases open 237, the bank both account paths lead to.
    naDetalhe(GetParam().novo ? 0 : 237, [&](TF_Banco_Detalhe &d) {
                  const bool bloqueado = GetParam().bloqueado;
                  // A locked edit is expected in the window's own background colour, an open one
                  // in the normal colour of an input field.
                  const QColor fundo = QApplication::palette().color(bloqueado ? QPalette::Window : QPalette::Base);
                  for (vcl::TDBEdit *edit : {d.DBEdit1, d.DBEdit2}) {
                      EXPECT_EQ(edit->linkReadOnly(), bloqueado) << edit->objectName().toStdString();
                      EXPECT_EQ(edit->palette().color(QPalette::Base), fundo);
                  }
                  EXPECT_EQ(d.DBCheckBox1->isEnabled(), !bloqueado);
                  // A locked code takes no typing at all.
                  typeInto(d.DBEdit2, "OUTRO NOME");
                  // Compares two truths: when locked the typed text must not appear, when open it
                  // must. The stored name differs from it, so a match can only come from typing.
                  EXPECT_EQ(d.DBEdit2->text() == "OUTRO NOME", !bloqueado);
              });
}

// The first case has a homologation on account 10, yet a new bank stays open for editing. The
// second has none, so 237 is free. The third locks 237 through its own account 10, and the last
// through account 20 of bank 104, whose correspondent is account 10.
INSTANTIATE_TEST_SUITE_P(
    Banco, HomologationLock,
    ::testing::Values(
        Bloqueio{"NovoBanco", {"INSERT INTO QUIRA_FIN.HOMOLOGACAO_BOLETO VALUES (1, 10, NULL)"}, true, false},
        Bloqueio{"SemHomologacao", {}, false, false},
        Bloqueio{"ContaDeUmaAgencia", {"INSERT INTO QUIRA_FIN.HOMOLOGACAO_BOLETO VALUES (1, 10, NULL)"}, false, true},
        Bloqueio{"ContaCorrespondente", {"INSERT INTO QUIRA_FIN.HOMOLOGACAO_BOLETO VALUES (1, 20, NULL)"}, false, true}),
    [](const ::testing::TestParamInfo<Bloqueio> &info) { return std::string(info.param.caso); });

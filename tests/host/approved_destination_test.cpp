// Where an approved title's money goes, as a clerk tries to change it: the title's
// payment-modality row opened from the title list, its detail and "Modifica", a field
// typed and "Grava" clicked. The destination of a title approved or stamped stays until
// the approval is undone; what does not move the money may change; and no row is added
// to such a title ("Adiciona", or "Novo" on its row's screen) or deleted from it
// ("Exclui"). A row a batch holds that the bank has not answered changes for nobody, and
// is not deleted. Undone from the approval screen, the approval lets the account be
// corrected, and approved again it keeps the corrected one.

#include "host/main_window.h"
#include "host/modality_screen.h"
#include "host/screen_driver.h"
#include "host/title_list.h"
#include "tests/host/host_menu.h"
#include "tests/host/host_screen_test.h"
#include "tests/support/db_fixture.h"

#include "platform/vcl/dialogs.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr qint64 kTitle = 9201;
constexpr qint64 kRow = 92011;

const QString kApproved = QStringLiteral(
    "Atenção! O destino do pagamento (banco, agência, conta, tipo de conta, chave Pix, código de barras, favorecido e "
    "valor) não pode ser alterado com o Título Aprovado, caso necessário desfaça o processo de aprovação!");
const QString kStamped = QStringLiteral(
    "Atenção! O destino do pagamento (banco, agência, conta, tipo de conta, chave Pix, código de barras, favorecido e "
    "valor) não pode ser alterado com o Título Vistado, caso necessário desfaça o processo de aprovação!");
// The refusal of a row added to or deleted from a title approved ("Aprovado") or stamped.
QString rowRefused(const char *what, const char *approval)
{
    return QStringLiteral("Atenção! A modalidade de pagamento não pode ser %1 com o Título %2, caso necessário desfaça o "
                          "processo de aprovação!")
        .arg(QString::fromUtf8(what), QLatin1String(approval));
}
const QString kDeleteQuestion = QStringLiteral("Deseja excluir registro?");
QString inBatch(const char *what)
{
    return QStringLiteral("Atenção! Esta modalidade de pagamento está no pagamento eletrônico 1, que o banco ainda não "
                          "respondeu: ela não pode ser %1 enquanto o banco não responder.")
        .arg(QLatin1String(what));
}

class ApprovedDestinationTest : public quira::test::HostScreenTest {
protected:
    void SetUp() override
    {
        HostScreenTest::SetUp();
        // A title of 500,00 due today, paid by a credit to the supplier's account at Itaú.
        exec(QStringLiteral(
            "insert into QUIRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,"
            " SEQUENCIAL_ESPECIE_TITULO, NUMERO_TITULO, ORIGEM, CODIGO_INDICE, CODIGO_FORNECEDOR, DATA_EMISSAO,"
            " DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, VALOR_PAGO, TIPO_DESCONTO, SITUACAO_APROVACAO,"
            " USUARIO_CRIACAO, DATA_CRIACAO)"
            " values (9201, 1, 1, 1, 'NF-9201', 'D', 1, 500, TRUNC(SYSDATE) - 10, TRUNC(SYSDATE), TRUNC(SYSDATE), 500, 0,"
            " 'P', 'A', 'QUIRA', TRUNC(SYSDATE) - 10)"));
        exec(QStringLiteral(
            "insert into QUIRA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR,"
            " CODIGO_BANCO, CODIGO_BANCO_MODALIDADE, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, FINALIDADE_DOC,"
            " VALOR, RAZAO_SOCIAL_FAVORECIDO, TIPO_PESSOA_FAVORECIDO, CNPJ_CPF_FAVORECIDO, CODIGO_BANCO_FORNECEDOR,"
            " CODIGO_AGENCIA_FORNECEDOR, DIGITO_AGENCIA_FORNECEDOR, CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_FORNECEDOR,"
            " TIPO_CONTA, CODIGO_INDICE, PAGAMENTO_FGTS, VALOR_RECEITA_BRUTA_ACUMULADA, VALOR_OUTRAS_ENTIDADES)"
            " values (92011, 9201, 341, 341, '01', 'CRÉDITO EM CONTA CORRENTE NO ITAÚ', '20', 500,"
            " 'FORNECEDORA AÇÃO LTDA', 'J', '11.444.777/0001-61', 341, '0350', '0', '45678', '9', '1', 1, 0, 0, 0)"));
    }

    void exec(const QString &sql) { session.database().Execute(sql); }
    // Boxes as one readable text, for a comparison whose failure shows them.
    static std::string shown(const QStringList &boxes) { return boxes.join(QStringLiteral(" | ")).toStdString(); }
    QString value(const QString &sql) { return quira::test::firstValue(session.database(), sql).toString(); }
    QString stored()
    {
        return value(QStringLiteral("select CONTA_CORRENTE_FORNECEDOR || ' ' || VALOR || ' ' || FINALIDADE_DOC"
                                    " from QUIRA_FIN.TITULO_PAGAR_MODALIDADE where ID_TITULO_PAGAR_MODALIDADE = 92011"));
    }
    // The title in a batch whose item the bank answered as `answer` ("NULL": not yet).
    void inBatchAnswered(const char *answer)
    {
        exec(QStringLiteral("insert into QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO,"
                            " SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE, RETORNO)"
                            " values (920111, 1, 9201, 92011, %1)")
                 .arg(QLatin1String(answer)));
    }
    QString rows()
    {
        return value(
            QStringLiteral("select count(*) from QUIRA_FIN.TITULO_PAGAR_MODALIDADE where SEQUENCIAL_TITULO_PAGAR = 9201"));
    }
    void approval(const char *state)
    {
        exec(QStringLiteral("update QUIRA_FIN.TITULO_PAGAR set SITUACAO_APROVACAO = '%1' where SEQUENCIAL_TITULO_PAGAR = 9201")
                 .arg(QLatin1String(state)));
    }
    // The boxes shown while `work` runs, each answered `answer`.
    static QStringList boxesOf(int answer, const std::function<void()> &work)
    {
        QStringList boxes;
        const host::BoxAnswerer answerer(
            [&](const QString &text) {
                boxes << text;
                return answer;
            },
            false);
        work();
        return boxes;
    }
    // "Exclui" on the title's tab with its row current, the question answered Yes.
    QStringList deleteRow()
    {
        return boxesOf(vcl::mrYes, [&] {
            const host::TitleListRun run = host::inTitleList(session.library(), [&](QWidget *list) {
                EXPECT_EQ(host::inTitleDetail(list, kTitle,
                                              [&](QWidget *detail) {
                                                  QWidget *tab = host::controlOf<QWidget>(detail, "TabSheet4");
                                                  host::clickTabOf(tab);
                                                  auto *grid = host::controlOf<QAbstractItemView>(tab, "DBGrid3");
                                                  grid->setFocus();
                                                  grid->selectionModel()->setCurrentIndex(
                                                      grid->model()->index(0, 0),
                                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                                                  host::controlOf<QAbstractButton>(tab, "SpeedButton3")->click();
                                              }),
                          QString());
            });
            EXPECT_EQ(run.failure, QString());
        });
    }
    // The row opened by "Modifica", worked by `change`, and "Grava" clicked; the screen
    // left unsaved when it is still open. The boxes it showed, each answered OK.
    QStringList changeRow(const std::function<void(QWidget *)> &change)
    {
        return boxesOf(vcl::mrOk, [&] {
            const QString failure = host::openModalityScreen(session, kTitle, kRow, [&](QWidget *screen) {
                change(screen);
                QTest::mouseClick(host::controlOf<QToolButton>(screen, "B_Grava"), Qt::LeftButton);
                if (screen->isVisible())
                    host::leaveWithoutSaving(screen);
            });
            EXPECT_EQ(failure, QString());
        });
    }
};

void typeAccount(QWidget *screen)
{
    auto *account = host::controlOf<QLineEdit>(screen, "dbCcFornItau");
    host::typeInto(account, QStringLiteral("99999"));
    host::pressKey(account, Qt::Key_Tab);
}

void typeAmount(QWidget *screen)
{
    auto *amount = host::controlOf<QLineEdit>(screen, "dbeValorItau");
    host::typeInto(amount, QStringLiteral("400,00"));
    host::pressKey(amount, Qt::Key_Tab);
}

// The service type: what the bank is told the payment is for, not where it goes.
void chooseService(QWidget *screen)
{
    for (QRadioButton *service : host::controlOf<QWidget>(screen, "rgTipoServicoItau")->findChildren<QRadioButton *>())
        if (service->text() == QLatin1String("Dividendos"))
            host::clickInto(service);
}

// The edit under a caption on the screen's page `page` (the pages lay a caption over each
// of their fields).
QLineEdit *editCaptioned(QWidget *screen, const char *page, const QString &caption)
{
    auto *tab = host::controlOf<QWidget>(screen, page);
    for (QLabel *label : tab->findChildren<QLabel *>()) {
        if (label->text() != caption)
            continue;
        const std::function<QLineEdit *(QLayout *)> pairOf = [&](QLayout *layout) -> QLineEdit * {
            for (int i = 0; layout && i < layout->count(); ++i) {
                if (layout->itemAt(i)->widget() == label && i + 1 < layout->count())
                    return qobject_cast<QLineEdit *>(layout->itemAt(i + 1)->widget());
                if (QLineEdit *found = pairOf(layout->itemAt(i)->layout()))
                    return found;
            }
            return nullptr;
        };
        if (QLineEdit *edit = pairOf(label->parentWidget()->layout()))
            return edit;
    }
    ADD_FAILURE() << "no field captioned " << caption.toStdString();
    return nullptr;
}

// A slip's part corrected in the grid of its cut parts, as a clerk corrects one: its row
// of the grid chosen, the value typed into the edit under the grid, and Tab.
void typeNossoNumero(QWidget *screen)
{
    // The slip's page is the one its modality shows.
    auto *grid = host::controlOf<QAbstractItemView>(screen, "grd_dbeCampoBoletoItau");
    EXPECT_TRUE(grid->isVisible());
    grid->setFocus();
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        if (grid->model()->index(row, 0).data().toString() == QString::fromUtf8("Nosso número"))
            grid->selectionModel()->setCurrentIndex(grid->model()->index(row, 0),
                                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    auto *value = host::controlOf<QLineEdit>(screen, "dbeCampoBoletoItau");
    host::typeInto(value, QStringLiteral("87654321"));
    host::pressKey(value, Qt::Key_Tab);
}

void typeTaxpayer(QWidget *screen)
{
    QLineEdit *taxpayer = editCaptioned(screen, "TabTributoItau", QStringLiteral("Identificação do Contribuinte"));
    host::typeInto(taxpayer, QStringLiteral("11222333000181"));
    host::pressKey(taxpayer, Qt::Key_Tab);
}

// Another modality of the paying bank: a credit to a savings account rather than the current
// account approved.
void chooseSavings(QWidget *screen)
{
    EXPECT_TRUE(host::chooseInList(host::controlOf<QWidget>(screen, "dbFormaLancamentoItau"),
                                   QStringLiteral("CRÉDITO EM CONTA POUPANÇA NO ITAÚ")));
}

TEST_F(ApprovedDestinationTest, AnApprovedOrStampedTitlesRowKeepsWhereTheMoneyGoes)
{
    const struct {
        const char *why, *approval;
        void (*change)(QWidget *);
        QStringList boxes;
        const char *stored;
    } cases[] = {
        {"approved, the account typed over", "A", typeAccount, {kApproved}, "45678 500 20"},
        {"approved, the amount typed over", "A", typeAmount, {kApproved}, "45678 500 20"},
        {"stamped, the account typed over", "V", typeAccount, {kStamped}, "45678 500 20"},
        {"approved, the service type chosen", "A", chooseService, {}, "45678 500 10"},
        {"pending, the account typed over", "N", typeAccount, {}, "99999 500 20"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        exec(QStringLiteral("update QUIRA_FIN.TITULO_PAGAR_MODALIDADE set CONTA_CORRENTE_FORNECEDOR = '45678', VALOR = 500,"
                            " FINALIDADE_DOC = '20' where ID_TITULO_PAGAR_MODALIDADE = 92011"));
        exec(QStringLiteral("update QUIRA_FIN.TITULO_PAGAR set SITUACAO_APROVACAO = '%1' where SEQUENCIAL_TITULO_PAGAR = 9201")
                 .arg(QLatin1String(c.approval)));
        EXPECT_EQ(changeRow(c.change), c.boxes);
        EXPECT_EQ(stored(), QLatin1String(c.stored));
    }
}

TEST_F(ApprovedDestinationTest, ARowABatchHoldsUnansweredChangesForNobody)
{
    exec(QStringLiteral("update QUIRA_FIN.TITULO_PAGAR set SITUACAO_APROVACAO = 'N' where SEQUENCIAL_TITULO_PAGAR = 9201"));
    inBatchAnswered("NULL");
    EXPECT_EQ(changeRow(chooseService), QStringList{inBatch("alterada")});
    EXPECT_EQ(stored(), "45678 500 20");

    // "Exclui" on the title's tab: refused before the question; the row stays.
    EXPECT_EQ(deleteRow(), QStringList{inBatch("excluída")});
    EXPECT_EQ(value(QStringLiteral("select count(*) from QUIRA_FIN.TITULO_PAGAR_MODALIDADE where ID_TITULO_PAGAR_MODALIDADE"
                                   " = 92011")),
              "1");

    // Once the bank's refusal of the item was read, the row of a pending title may be
    // mended, and deleted, with no word of a bank that has not answered.
    exec(QStringLiteral("update QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO set RETORNO = 'R' where SEQUENCIAL_ITEM_PAGAMENTO = 920111"));
    EXPECT_EQ(changeRow(typeAccount), QStringList{});
    EXPECT_EQ(stored(), "99999 500 20");
    EXPECT_EQ(deleteRow(), QStringList{kDeleteQuestion});
    EXPECT_EQ(rows(), "0");
}

// A new row of the title typed on the screen as a clerk types it: a credit at Itaú to the
// supplier's account, for what the title leaves uncovered, and "Grava".
void typeNewRow(QWidget *screen)
{
    host::choosePayingBank(screen, 341);
    for (QRadioButton *service : host::controlOf<QWidget>(screen, "rgTipoServicoItau")->findChildren<QRadioButton *>())
        if (service->text() == QLatin1String("Fornecedores"))
            host::clickInto(service);
    QTest::mouseClick(host::controlOf<QToolButton>(screen, "B_Grava"), Qt::LeftButton);
}

// The roads to a new row: "Adiciona" on the title's tab, and "Novo" on the screen of its
// stored row; and another station approving the title while the row is being typed.
enum class Road { Adiciona, Novo, ApprovedWhileTyped };

TEST_F(ApprovedDestinationTest, AnApprovedOrStampedTitleGetsNoNewRowUntilItsApprovalIsUndone)
{
    // The stored row covers 300,00 of the 500,00: a new row may take the rest.
    exec(QStringLiteral("update QUIRA_FIN.TITULO_PAGAR_MODALIDADE set VALOR = 300 where ID_TITULO_PAGAR_MODALIDADE = 92011"));
    const struct {
        const char *why, *approval;
        Road road;
        QStringList boxes;
        const char *rows;
    } cases[] = {
        {"approved, Adiciona", "A", Road::Adiciona, {rowRefused("incluída", "Aprovado")}, "1"},
        {"stamped, Adiciona", "V", Road::Adiciona, {rowRefused("incluída", "Vistado")}, "1"},
        {"approved, Novo on its row", "A", Road::Novo, {rowRefused("incluída", "Aprovado")}, "1"},
        {"pending, approved while the row is typed", "N", Road::ApprovedWhileTyped,
         {rowRefused("incluída", "Aprovado")}, "1"},
        {"the approval undone, Adiciona", "N", Road::Adiciona, {}, "2"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        approval(c.approval);
        bool typed = false;
        const QStringList boxes = boxesOf(vcl::mrOk, [&] {
            const auto work = [&](QWidget *screen) {
                if (c.road == Road::Novo)
                    QTest::mouseClick(host::controlOf<QToolButton>(screen, "B_Novo"), Qt::LeftButton);
                // A new row shows no paying bank yet; the stored one shows Itaú.
                if (c.road != Road::Novo || host::controlOf<QLineEdit>(screen, "DBEdit2")->text().isEmpty()) {
                    typed = true;
                    if (c.road == Road::ApprovedWhileTyped)
                        approval("A");
                    typeNewRow(screen);
                }
                if (screen->isVisible())
                    host::leaveWithoutSaving(screen);
            };
            const QString failure = host::openModalityScreen(session, kTitle, c.road == Road::Novo ? kRow : 0, work);
            // Refused at "Adiciona", the screen never opens for a row nobody may save.
            EXPECT_EQ(failure, c.road == Road::Adiciona && !c.boxes.isEmpty()
                                   ? QStringLiteral("A modalidade de pagamento do título 9201 não abriu.")
                                   : QString());
        });
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(typed, c.road == Road::ApprovedWhileTyped || c.boxes.isEmpty());
        EXPECT_EQ(rows(), QLatin1String(c.rows));
    }
    EXPECT_EQ(value(QStringLiteral("select CODIGO_BANCO_MODALIDADE || ' ' || VALOR from QUIRA_FIN.TITULO_PAGAR_MODALIDADE"
                                   " where SEQUENCIAL_TITULO_PAGAR = 9201 and ID_TITULO_PAGAR_MODALIDADE <> 92011")),
              "341 200");
}

TEST_F(ApprovedDestinationTest, AnApprovedOrStampedTitleLosesNoRowUntilItsApprovalIsUndone)
{
    const struct {
        const char *why, *approval;
        QStringList boxes;
        const char *rows;
    } cases[] = {
        // Refused before the question: no Yes is asked for a deletion that will not happen.
        {"approved", "A", {rowRefused("excluída", "Aprovado")}, "1"},
        {"stamped", "V", {rowRefused("excluída", "Vistado")}, "1"},
        {"the approval undone", "N", {kDeleteQuestion}, "0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        approval(c.approval);
        EXPECT_EQ(deleteRow(), c.boxes);
        EXPECT_EQ(rows(), QLatin1String(c.rows));
    }
}

// The title approved by a clerk (company 1 alters no approved title's detail); its
// account found wrong, the approval undone on the approval screen, the account typed on the
// row's screen and saved, and the title approved again, now with the corrected account.
TEST_F(ApprovedDestinationTest, AnApprovalUndoneLetsTheRowBeCorrectedAndApprovedAgain)
{
    exec(QStringLiteral("update QUIRA_FIN.PARAMETROS set QTDE_APROVACAO_FINANCEIRA = 1 where CODIGO_EMPRESA = 1"));
    exec(QStringLiteral("insert into QUIRA_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR,"
                        " TIPO, USUARIO, DATA) values (920101, 9201, 'A', 'GERENTE', SYSDATE - 1)"));
    const auto onApprovalScreen = [&](const char *list, const char *button) {
        host::MainWindow window(session);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(quira::test::openFromMenu(window, "M_Financeiro", "TF_Aprovacao_Titulo_Pagar",
                                              "TF_Aprovacao_Titulo_Pagar", [&](QDialog *screen) {
                                                  QTest::mouseClick(screen->findChild<QRadioButton *>(QLatin1String(list)),
                                                                    Qt::LeftButton);
                                                  quira::test::clickRow(
                                                      screen->findChild<QTableWidget *>(QStringLiteral("G_Titulos")), kTitle);
                                                  QTest::mouseClick(screen->findChild<QPushButton *>(QLatin1String(button)),
                                                                    Qt::LeftButton);
                                              }));
    };
    EXPECT_EQ(changeRow(typeAccount), QStringList{kApproved});
    EXPECT_EQ(stored(), "45678 500 20");

    EXPECT_EQ(boxesOf(vcl::mrYes, [&] { onApprovalScreen("RB_Aprovados", "B_Desfaz"); }).size(), 1);
    EXPECT_EQ(value(QStringLiteral("select SITUACAO_APROVACAO from QUIRA_FIN.TITULO_PAGAR where SEQUENCIAL_TITULO_PAGAR = 9201")),
              "N");
    EXPECT_EQ(changeRow(typeAccount), QStringList{});
    EXPECT_EQ(stored(), "99999 500 20");

    EXPECT_EQ(boxesOf(vcl::mrOk, [&] { onApprovalScreen("RB_Pendentes", "B_Aprovar"); }), QStringList{});
    EXPECT_EQ(value(QStringLiteral("select SITUACAO_APROVACAO from QUIRA_FIN.TITULO_PAGAR where SEQUENCIAL_TITULO_PAGAR = 9201")),
              "A");
    exec(QStringLiteral("update QUIRA_FIN.TITULO_PAGAR_MODALIDADE set CONTA_CORRENTE_FORNECEDOR = '99999'"
                        " where ID_TITULO_PAGAR_MODALIDADE = 92011"));
    EXPECT_EQ(changeRow([](QWidget *screen) {
                  auto *account = host::controlOf<QLineEdit>(screen, "dbCcFornItau");
                  host::typeInto(account, QStringLiteral("45678"));
                  host::pressKey(account, Qt::Key_Tab);
              }),
              QStringList{kApproved});
    EXPECT_EQ(stored(), "99999 500 20");
}

// The rest of what directs the money of an approved title: the slip's parts in the grid
// of its cut parts (Bradesco's PAG-FOR and Unibanco pay a slip by them), a tax's taxpayer
// (someone else's tax would be paid) and the row's modality. Each refused in the
// approval's words; the stored row as it was.
TEST_F(ApprovedDestinationTest, AnApprovedTitlesSlipPartsTaxpayerAndModalityStay)
{
    exec(QStringLiteral(
        "update QUIRA_FIN.TITULO_PAGAR_MODALIDADE set MODALIDADE_PAGAMENTO = '30', FINALIDADE_DOC = '20',"
        " DESCRICAO_MODALIDADE = 'PAGAMENTO DE TÍTULOS EM COBRANÇA NO ITAÚ', CODIGO_BANCO_FORNECEDOR = '341',"
        " ID_TIPO_CODBAR = 1, CODIGO_BARRA_BOLETO = '34196166700000500001101234567880057123457000', MOEDA = '9',"
        " DIGITO_CODIGO_BARRA = '6', FATOR_VENCIMENTO = '1667', VALOR_DOCUMENTO = 500, CARTEIRA = '110',"
        " NOSSO_NUMERO = '12345678', CAMPO_LIVRE = '1101234567880057123457000' where ID_TITULO_PAGAR_MODALIDADE = 92011"));
    const QString slip = QStringLiteral(
        "Atenção! O boleto (campo livre, dígito verificador, nosso número, carteira, fator de vencimento e valor do "
        "documento) não pode ser alterado com o Título Aprovado, caso necessário desfaça o processo de aprovação!");
    EXPECT_EQ(shown(changeRow(typeNossoNumero)), shown({slip}));
    EXPECT_EQ(value(QStringLiteral("select NOSSO_NUMERO from QUIRA_FIN.TITULO_PAGAR_MODALIDADE"
                                   " where ID_TITULO_PAGAR_MODALIDADE = 92011")),
              "12345678");

    exec(QStringLiteral(
        "update QUIRA_FIN.TITULO_PAGAR_MODALIDADE set MODALIDADE_PAGAMENTO = '16', DESCRICAO_MODALIDADE = 'DARF NORMAL',"
        " FINALIDADE_DOC = '22', CODIGO_BARRA_BOLETO = null, ID_TIPO_CODBAR = null, CAMPO_LIVRE = null,"
        " NOSSO_NUMERO = null, CARTEIRA = null, FATOR_VENCIMENTO = null, DIGITO_CODIGO_BARRA = null,"
        " TIPO_CONTRIBUINTE = '01', ID_CONTRIBUINTE = '11444777000161', NOME_CONTRIBUINTE = 'FORNECEDORA ACAO LTDA',"
        " CODIGO_RECEITA_TRIBUTO = '5952', NUMERO_REFERENCIA_TRIBUTO = '123', EXERCICIO = '30112026'"
        " where ID_TITULO_PAGAR_MODALIDADE = 92011"));
    EXPECT_EQ(shown(changeRow(typeTaxpayer)),
              shown({QStringLiteral("Atenção! O tributo (contribuinte, RENAVAM, placa, código da receita e "
                                         "referência) não pode ser alterado com o Título Aprovado, caso necessário "
                                         "desfaça o processo de aprovação!")}));
    EXPECT_EQ(value(QStringLiteral("select ID_CONTRIBUINTE from QUIRA_FIN.TITULO_PAGAR_MODALIDADE"
                                   " where ID_TITULO_PAGAR_MODALIDADE = 92011")),
              "11444777000161");

    exec(QStringLiteral(
        "update QUIRA_FIN.TITULO_PAGAR_MODALIDADE set MODALIDADE_PAGAMENTO = '01', FINALIDADE_DOC = '20',"
        " DESCRICAO_MODALIDADE = 'CRÉDITO EM CONTA CORRENTE NO ITAÚ', TIPO_CONTRIBUINTE = null, ID_CONTRIBUINTE = null,"
        " NOME_CONTRIBUINTE = null, CODIGO_RECEITA_TRIBUTO = null, NUMERO_REFERENCIA_TRIBUTO = null"
        " where ID_TITULO_PAGAR_MODALIDADE = 92011"));
    EXPECT_EQ(shown(changeRow(chooseSavings)),
              shown({QStringLiteral("Atenção! O banco pagador (conta pagadora e modalidade de pagamento) não pode "
                                         "ser alterado com o Título Aprovado, caso necessário desfaça o processo de "
                                         "aprovação!")}));
    EXPECT_EQ(value(QStringLiteral("select MODALIDADE_PAGAMENTO from QUIRA_FIN.TITULO_PAGAR_MODALIDADE"
                                   " where ID_TITULO_PAGAR_MODALIDADE = 92011")),
              "01");
}

} // namespace

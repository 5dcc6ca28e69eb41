// The bank register as the banco verb reaches it through the built library: the title
// list, the first title's stored modality row in its detail, the modality screen's
// "Cadastrar Bancos"; the register worked and closed as a person does, and the way back
// leaving the row and the title as they were.

#include "host/host_session.h"
#include "tests/host/demo_library.h"
#include "host/verbs/banco/bank_register.h"
#include "tests/support/db_fixture.h"
#include "tests/support/test_paths.h"

#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QAbstractItemView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class BankRegister : public quira::test::DemoLibrary {
protected:
    // The title whose modality row opens the way, column by column.
    QStringList titulo1() { return linha("select * from QUIRA_FIN.TITULO_PAGAR where SEQUENCIAL_TITULO_PAGAR = 1"); }
};

TEST_F(BankRegister, TheRegisterOfTheModalityScreenWorkedAndClosed)
{
    const QString modalidades = "select listagg(ID_TITULO_PAGAR_MODALIDADE || ':' || VALOR || ':' || CODIGO_BANCO_MODALIDADE, ',')"
                                " within group (order by ID_TITULO_PAGAR_MODALIDADE) from QUIRA_FIN.TITULO_PAGAR_MODALIDADE";
    const QString antes = valor(modalidades);
    const QStringList tituloAntes = titulo1();
    QString titulo;
    int bancos = 0;
    const QString falha = host::openBankRegister(session, [&](QWidget *cadastro) {
        titulo = cadastro->windowTitle();
        bancos = cadastro->findChild<QAbstractItemView *>("DBGrid1")->model()->rowCount();
        QTest::mouseClick(cadastro->findChild<QToolButton *>("B_Sair"), Qt::LeftButton);
    });
    EXPECT_EQ(falha, QString());
    EXPECT_EQ(titulo, "Banco");
    EXPECT_EQ(QString::number(bancos), valor("select count(*) from QUIRA_FIN.BANCO"));
    EXPECT_EQ(valor(modalidades), antes);
    EXPECT_EQ(titulo1(), tituloAntes);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "every screen of the way closed";
}

TEST_F(BankRegister, WithoutAStoredModalityRowThereIsNoWayToTheRegister)
{
    session.database().Execute("delete from QUIRA_FIN.TITULO_PAGAR_MODALIDADE");
    bool aberto = false;
    const QString falha = host::openBankRegister(session, [&](QWidget *) { aberto = true; });
    EXPECT_FALSE(aberto);
    EXPECT_EQ(falha, QStringLiteral("O cadastro de bancos abre pela modalidade de pagamento de um título, e nenhum"
                                    " título tem modalidade gravada."));
}

} // namespace

// The field rules of the detail, each run by leaving its field as a user does: charges
// and discounts that exclude each other, the discount date, the title number's
// cleaning, the companies, species and suppliers the user may use, and what altering
// from the list locks.

#include "tests/payables/detalhe_fixture.h"

#include "src/payables/numero_titulo.h"
#include "tests/platform/vcl/screen_fixture.h"

#include "platform/db/field.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/dispatch.h"

namespace titulo_pagar_detalhe_campos_test {

using namespace quira::payables;
using quira::test::hoje;

namespace {

// Works the detail form the way a user would: values are put into the record's fields or typed
// into the editors, the control is left with Tab, and the outcome is read back from the fields,
// the focus and the boxes kept by answerer. The checks run in a callback passed to novo or abre,
// while the form is showing. Exceptions raised in event handlers do not reach the test body; the
// handler installed by the constructor collects them in erros, so a test that expects or excludes
// them has to look there.
class Campos : public quira::test::DetalheFixture {
protected:
    Campos()
    {
        vcl::setApplicationExceptionHandler([this](QObject *, const std::exception &e) { erros << vcl::errorMessage(e); });
    }
    // The handler holds a pointer to this fixture. Left installed, a later exception would be
    // written to an erros that no longer exists.
    ~Campos() override { vcl::setApplicationExceptionHandler(nullptr); }

    // Leaves `w` as the user does: into it, then Tab.
    static void sai(QWidget *w)
    {
        // The exit rules need a real loss of focus, so the focus must have arrived before Tab is
        // sent. Tab goes to whichever widget holds the focus by then, which need not be w itself
        // if it hands the focus on.
        w->setFocus();
        settle();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settle();
    }
    // Writes the dataset field without typing in its control, so a value can be prepared before
    // the control of the case is left. A null QVariant clears the field.
    void poe(const char *nome, const QVariant &v)
    {
        v.isNull() ? campo(nome)->Clear() : campo(nome)->SetValue(v);
    }
    QStringList erros;
};

// A null valor clears the field when it is part of antes, and demands a null field when it is part
// of depois.
struct Valor {
    const char *campo;
    QVariant valor;
};

// deixado is the object name of the control to leave. The values of antes are written in their
// order, and of the results just the fields named in depois are checked.
struct Regra {
    const char *deixado;
    std::vector<Valor> antes, depois;
};

TEST_F(Campos, LeavingAFieldDerivesItsAmountsAndTheOnesItExcludes)
{
    const QVariant nulo;
    const QDate vencimento = hoje().addDays(10);
    // The rows run one after another on the same open title, so a value left by one row is still
    // there in the next unless its antes overwrites it. The amounts are percentages of VALOR: a
    // fine of 2 on 1000 gives MULTA 20, and a daily rate of 0.2 on 1000 gives MORA_DIARIA 2.
    const Regra regras[] = {
        {"dbMultaPerc", {{"VALOR", 1000}, {"JUROS_MULTA", 2}}, {{"MULTA", 20.0}}},
        // an interest amount after a daily interest clears the daily interest and its rate
        {"DBEdit12", {{"MORA_DIARIA", 1.5}, {"JUROS_MORA", 0.15}, {"VALOR_JUROS", 10}},
         {{"MORA_DIARIA", 0.0}, {"JUROS_MORA", 0.0}, {"VALOR_JUROS", 10.0}}},
        // the daily rate afterwards recomputes the daily amount and clears the interest
        {"dbMoraPerc", {{"VALOR", 1000}, {"JUROS_MORA", 0.2}, {"VALOR_JUROS", 10}},
         {{"MORA_DIARIA", 2.0}, {"VALOR_JUROS", 0.0}}},
        // a fixed discount zeroes the daily discount
        {"AdrockDBCalcEdit4", {{"DESCONTO", 50}, {"DESCONTO_DIARIO", 2}}, {{"DESCONTO", 50.0}, {"DESCONTO_DIARIO", 0.0}}},
        // a daily discount zeroes the fixed discount and clears its date
        {"DBEdit16", {{"DESCONTO", 50}, {"DATA_DESCONTO", hoje().addDays(3)}, {"DESCONTO_DIARIO", 3}},
         {{"DESCONTO", 0.0}, {"DATA_DESCONTO", nulo}, {"DESCONTO_DIARIO", 3.0}}},
        // no fixed discount: its date goes
        {"AdrockDBCalcEdit4", {{"DESCONTO", 0}, {"DATA_DESCONTO", hoje().addDays(3)}}, {{"DATA_DESCONTO", nulo}}},
        // an empty due date is copied from the original one
        {"DBDateEdit2", {{"DATA_VENCIMENTO_ORIGINAL", vencimento}, {"DATA_VENCIMENTO", nulo}},
         {{"DATA_VENCIMENTO", vencimento}}},
    };
    novo([&](Detalhe &) {
        for (const Regra &r : regras) {
            // From a field without rules, so that only the field of the case is left.
            d.DBEdit11->setFocus();
            // The previous row's Tab left the focus on some other control. Its exit has to finish
            // here, before the new values are written, or its rule could run on them.
            settle();
            for (const Valor &v : r.antes)
                poe(v.campo, v.valor);
            sai(d.findChild<QWidget *>(r.deixado));
            for (const Valor &v : r.depois) {
                const QVariant got = campo(v.campo)->Value();
                // The type of the expected value picks the comparison: null, then date, and
                // anything else as a floating-point amount.
                if (v.valor.isNull())
                    EXPECT_TRUE(got.isNull()) << r.deixado << ": " << v.campo;
                else if (v.valor.typeId() == QMetaType::QDate)
                    EXPECT_EQ(campo(v.campo)->AsDate(), v.valor.toDate()) << r.deixado << ": " << v.campo;
                else
                    EXPECT_DOUBLE_EQ(campo(v.campo)->AsFloat(), v.valor.toDouble()) << r.deixado << ": " << v.campo;
            }
        }
        // A rule that throws would otherwise go unnoticed, since its exception ends in the handler
        // and not in this callback.
        EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    });
}

// The same check must answer from three different controls. The limit is inclusive: with the due
// date at five days from today, six days is refused and five is kept.
TEST_F(Campos, ADiscountDateAfterTheDueDateIsRefusedAndCleared)
{
    const QString texto = "ATENÇÃO: A Data Limite para o Desconto não pode ser maior que a Data de Vencimento do Título!";
    novo([&](Detalhe &) {
        poe("DATA_VENCIMENTO", hoje().addDays(5));
        for (const char *deixado : {"DBDateEdit4", "DBEdit8", "DBDateEdit3"}) {
            d.DBEdit11->setFocus();
            settle();
            // Cleared after the focus has moved, so that just the boxes caused by leaving the
            // control of this turn are compared.
            answerer.clear();
            // A discount must be present on each turn, because without one the date is cleared by
            // another rule and a null date would prove nothing here.
            poe("DESCONTO", 10);
            poe("DATA_DESCONTO", hoje().addDays(6));
            sai(d.findChild<QWidget *>(deixado));
            EXPECT_EQ(textos(), QStringList{texto}) << deixado;
            EXPECT_TRUE(campo("DATA_DESCONTO")->IsNull()) << deixado;
        }
        answerer.clear();
        poe("DATA_DESCONTO", hoje().addDays(5));
        sai(d.DBDateEdit3);
        EXPECT_TRUE(answerer.boxes().empty());
        EXPECT_EQ(campo("DATA_DESCONTO")->AsDate(), hoje().addDays(5));
    });
}

TEST_F(Campos, TheTitleNumberLosesAccentsAndSymbolsButKeepsCedillaAndTilde)
{
    // Symbols are replaced one for one, so the eight in the first pair become eight dots and the
    // length stays. A tilde on its own becomes a dot, ã and õ lose theirs, and ñ keeps it.
    const std::pair<const char *, const char *> tabela[] = {
        {"$@^`~ª´º", "........"}, {"ÀÁÂÃÄ", "AAAAA"}, {"ÈÉÊË", "EEEE"},   {"ÌÍÎÏ", "IIII"},
        {"ÒÓÔÕÖ", "OOOOO"},       {"ÙÚÛÜ", "UUUU"},   {"àáâãä", "aaaaa"}, {"èéêë", "eeee"},
        {"ìíîï", "iiii"},         {"òóôõö", "ooooo"}, {"ùúûü", "uuuu"},   {"ÇçÑñ-/#&*", "ÇçÑñ-/#&*"},
    };
    // The function is checked alone first, then through the editor below, which shows that leaving
    // the field applies it.
    for (const auto &[digitado, gravado] : tabela)
        EXPECT_EQ(LimpaNumeroTitulo(QString::fromUtf8(digitado)), QString::fromUtf8(gravado)) << digitado;

    novo([&](Detalhe &) {
        d.DBEdit1->setFocus();
        settle();
        d.DBEdit1->clear();
        quira::test::digita(d.DBEdit1, QString::fromUtf8("NF Nº 1.234/ção"));
        QTest::keyClick(d.DBEdit1, Qt::Key_Tab);
        settle();
        // In the typed text º becomes a dot and ção becomes çao. Field and editor are both
        // compared, since the cleaned number has to reach the record and the screen.
        EXPECT_EQ(campo("NUMERO_TITULO")->AsString(), QString::fromUtf8("NF N. 1.234/çao"));
        EXPECT_EQ(d.DBEdit1->text(), QString::fromUtf8("NF N. 1.234/çao"));
    });
}

TEST_F(Campos, ACompanyTheUserMayNotSeeIsAnErrorAndKeepsTheFocus)
{
    // The company exists in the table, so the refusal cannot come from a missing row.
    exec("INSERT INTO QUIRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (3, 'Empresa Tres')");
    novo([&](Detalhe &) {
        for (auto *edit : {d.DBEdit20, d.DBEdit13}) {
            erros.clear();
            edit->setFocus();
            settle();
            edit->selectAll();
            QTest::keyClicks(edit, "3");
            QTest::keyClick(edit, Qt::Key_Tab);
            settle();
            // This refusal arrives as an exception through the application handler, not as a box
            // from answerer.
            EXPECT_EQ(erros, QStringList{"Empresa não permitida!"}) << edit->objectName().toStdString();
            EXPECT_EQ(QApplication::focusWidget(), edit);
            // A permitted company has to be entered before the next editor's turn, because the
            // refused one holds the focus where it is.
            edit->selectAll();
            QTest::keyClicks(edit, "2");
            QTest::keyClick(edit, Qt::Key_Tab);
            settle();
        }
        EXPECT_EQ(campo("RAZAO_SOCIAL_EMPRESA")->AsString(), "Empresa Dois");
        EXPECT_EQ(campo("RAZAO_SOCIAL_LOCAL")->AsString(), "Empresa Dois");
    });
}

TEST_F(Campos, ASpeciesNotGrantedToTheUserIsCleared)
{
    // The species is registered but not granted, which separates this refusal from that of an
    // unknown code.
    exec("INSERT INTO QUIRA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (3, 'NP', 'Nota Promissória')");
    novo([&](Detalhe &) {
        campo("CODIGO_ESPECIE")->SetAsString("NP");
        sai(d.DBEdit15);
        EXPECT_EQ(textos(), QStringList{"Espécie de título não permitida para o usuário! Por favor, verifique!"});
        EXPECT_TRUE(campo("CODIGO_ESPECIE")->IsNull());
        EXPECT_TRUE(campo("DESCRICAO_ESPECIE_TITULO")->IsNull());
        EXPECT_EQ(QApplication::focusWidget(), d.DBEdit15);
        // A granted code typed after the refusal must still bring its description, so the refusal
        // leaves the field usable.
        campo("CODIGO_ESPECIE")->SetAsString("TIT");
        sai(d.DBEdit15);
        EXPECT_EQ(campo("DESCRICAO_ESPECIE_TITULO")->AsString(), "Título");
    });
}

TEST_F(Campos, TheSupplierIsLookedUpAndAnInactiveOrBlockedOneRefused)
{
    // Supplier 12 has SITUACAO 'A' and is not blocked; it counts as inactive through ATIVA 0 of
    // its entity 7. Supplier 13 has no entity and is refused for BLOQUEADO alone.
    exec("INSERT INTO QUIRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (7, 'Sete', 0)");
    exec("INSERT INTO QUIRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, TIPO_PESSOA, RAZAO_SOCIAL, CGC, SITUACAO, ID_ENTIDADE, BLOQUEADO)"
         " VALUES (12, 'J', 'INATIVA LTDA', '1', 'A', 7, 0), (13, 'F', 'BLOQUEADO DA SILVA', '2', 'A', NULL, 1)");
    novo([&](Detalhe &) {
        // The name is filled in even for a refused supplier. The unknown code 99 gives an empty
        // name and no box.
        const struct {
            int codigo;
            QString razao, mensagem, titulo;
        } casos[] = {
            {11, "XYZ SERVICOS SA", {}, {}},
            {12, "INATIVA LTDA",
             "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", {}},
            {13, "BLOQUEADO DA SILVA", "Não é possível realizar esta operação com um fornecedor bloqueado",
             "Fornecedor bloqueado"},
            {99, "", {}, {}},
        };
        for (const auto &c : casos) {
            answerer.clear();
            campo("CODIGO_FORNECEDOR")->SetAsInteger(c.codigo);
            sai(d.DBEdit2);
            EXPECT_EQ(campo("RAZAO_SOCIAL_FORNECEDOR")->AsString(), c.razao) << c.codigo;
            EXPECT_EQ(textos(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem}) << c.codigo;
            if (!c.titulo.isEmpty()) {
                EXPECT_EQ(answerer.last().caption, c.titulo);
            }
            // The focus stays exactly when a message was shown; for 11 and 99 it moves on.
            EXPECT_EQ(QApplication::focusWidget() == d.DBEdit2, !c.mensagem.isEmpty()) << c.codigo;
        }
    });
}

TEST_F(Campos, TheUsersPayingCompanyFillsAndLocksTheLocalOfANewInvoiceTitle)
{
    for (bool comLinha : {false, true}) {
        // Both turns share one database, so the parameter row is removed before each and written
        // again just for the second.
        exec("DELETE FROM QUIRA_FIN.PARAMETRO_LOCAL_COBRANCA");
        if (comLinha)
            exec("INSERT INTO QUIRA_FIN.PARAMETRO_LOCAL_COBRANCA (ID_PARAMETRO_LOCAL_COBRANCA, CODIGO_EMPRESA, USUARIO,"
                 " CODIGO_EMPRESA_LOCAL) VALUES (1, 2, 'quira', 1)");
        novo([&](Detalhe &) {
            campo("ORIGEM")->SetAsString("M");
            campo("CODIGO_EMPRESA")->SetAsInteger(2);
            campo("CODIGO_EMPRESA_LOCAL")->SetAsInteger(2);
            // Both companies are 2 before the exit. With the parameter row for company 2 the local
            // becomes 1 and its editor and button are locked; without it the 2 stays editable.
            sai(d.DBEdit20);
            EXPECT_EQ(campo("CODIGO_EMPRESA_LOCAL")->AsInteger(), comLinha ? 1 : 2);
            EXPECT_EQ(d.DBEdit13->isEnabled(), !comLinha);
            EXPECT_EQ(d.B_Local->isEnabled(), !comLinha);
        });
    }
}

TEST_F(Campos, AlteringFromTheListLocksWhatIdentifiesTheTitleAndReplicationTheCompany)
{
    adiciona({5, +3});
    abre(5, [&](Detalhe &) {
        // The detail edits the list's own query, so the state is read there. A failed ASSERT
        // leaves just this callback.
        ASSERT_EQ(lista.Q_TituloPagar.State(), db::dsEdit);
        for (QWidget *w : std::initializer_list<QWidget *>{d.DBEdit20, d.b_Empresa, d.DBEdit15, d.B_Especie, d.DBEdit1,
                                                           d.DBEdit2, d.b_Fornecedor, d.DBDateEdit2, d.DBDateEdit3, d.DBEdit4,
                                                           d.b_indice, d.DBEdit7, d.DBEdit11, d.RG_Origem,
                                                           d.AdrockDBCalcEdit4, d.DBDateEdit4})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_TRUE(d.dbMultaPerc->isEnabled());
        EXPECT_TRUE(d.DBEdit16->isEnabled());
    });
    exec("UPDATE QUIRA.CONFIG_QUIRA SET UTILIZA_REPLICACAO_DADOS = 1");
    abre(5, [&](Detalhe &) {
        EXPECT_FALSE(d.DBEdit20->isEnabled());
        // The editor is already disabled without replication, as the first opening shows, so the
        // read-only link is the stronger check here.
        EXPECT_TRUE(d.DBEdit20->linkReadOnly());
        EXPECT_FALSE(d.b_Empresa->isEnabled());
    });
}

} // namespace

} // namespace titulo_pagar_detalhe_campos_test

/*
 * Checks that C++ routines registered with the embedded engine can be called from SQL, and that
 * the built-in packages give the amounts, states and flags expected of them. The tests go through
 * a DbFixture, whose optional list of statements prepares the rows, and read results back with
 * plain SELECTs. Registration does not belong to any one fixture, so each test that registers uses
 * package names of its own. Tests that depend on SYSDATE hold a FixedClock for as long as they
 * run, which keeps the expected amounts the same on any day.
 */
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/oracle/routines.h"
#include "platform/rtl/clock.h"
#include "tests/support/db_fixture.h"
#include "tests/support/test_server.h"

#include <gtest/gtest.h>

TEST(Routines, AddedRoutinesAreCallableFromSelectsAndBlocks)
{
    if (quira::test::testsRunOnServer())
        GTEST_SKIP() << "rotinas registradas no programa são do motor embutido; no servidor são funções do esquema";
    ora::RegisterFunction(QStringLiteral("QUIRA_FIN.PKG_TESTE.DOBRO"), [](ora::CallContext &, const QVariantList &a) {
        return QVariant(a.value(0).toDouble() * 2);
    });
    // A procedure receives its arguments by non-const reference, so writing to a[2] is how it
    // hands back an output value.
    ora::RegisterProcedure(QStringLiteral("QUIRA_FIN.PKG_TESTE.GUARDA"), [](ora::CallContext &c, QVariantList &a) {
        c.Exec(QStringLiteral("INSERT INTO QUIRA.CLAUSULA_IN (CHAVE, CARACTER) VALUES (:1, :2)"), {a.value(0), a.value(1)});
        a[2] = QStringLiteral("ok");
    });
    quira::test::DbFixture db;
    EXPECT_EQ(db.value(QStringLiteral("SELECT QUIRA_FIN.PKG_TESTE.DOBRO(21) FROM DUAL")).toInt(), 42);
    // Without the schema the name is still found, since QUIRA_FIN is the one schema that has this
    // package function.
    EXPECT_EQ(db.value(QStringLiteral("SELECT PKG_TESTE.DOBRO(2) FROM DUAL")).toInt(), 4);

    db::TQuery q(QStringLiteral("Data_Base"));
    // The named parameters reach the procedure by their place in the call: chave is a[0], texto is
    // a[1] and saida is a[2].
    q.SQL.SetText(QStringLiteral("BEGIN QUIRA_FIN.PKG_TESTE.GUARDA(:chave, :texto, :saida); END;"));
    q.ParamByName(QStringLiteral("chave"))->SetAsInteger(9);
    // Text with a quote and a second statement in it. It must be bound as a value through both the
    // block and the inner INSERT; pasted into the SQL it would end the string early.
    q.ParamByName(QStringLiteral("texto"))->SetAsString(QStringLiteral("x'); DROP TABLE QUIRA.CLAUSULA_IN; --"));
    q.ParamByName(QStringLiteral("saida"))->SetAsString(QString());
    q.ExecSQL();
    EXPECT_EQ(q.ParamByName(QStringLiteral("saida"))->AsString(), QStringLiteral("ok"));
    // The text comes back character for character, which also shows that the table is still there.
    EXPECT_EQ(db.value(QStringLiteral("SELECT CARACTER FROM QUIRA.CLAUSULA_IN WHERE CHAVE = 9")).toString(),
              QStringLiteral("x'); DROP TABLE QUIRA.CLAUSULA_IN; --"));
}

// A statement names a package function without its schema: the one known schema that has
// it gives it, one registered later included; two schemas that both have it leave the
// statement to name one.
TEST(Routines, AFunctionCalledWithoutItsSchemaIsTheOneKnownSchemasOwn)
{
    if (quira::test::testsRunOnServer())
        GTEST_SKIP() << "rotinas registradas no programa são do motor embutido; no servidor são funções do esquema";
    // The two versions of UM add different amounts, so the result tells which one ran: UM(1) is 2
    // from QUIRA_FIN and 11 from QUIRA.
    ora::RegisterFunction(QStringLiteral("QUIRA_FIN.PKG_TESTE_ESQUEMA.UM"),
                          [](ora::CallContext &, const QVariantList &a) { return QVariant(a.value(0).toInt() + 1); });
    quira::test::DbFixture db;
    EXPECT_EQ(db.value(QStringLiteral("SELECT PKG_TESTE_ESQUEMA.UM(1) FROM DUAL")).toInt(), 2);
    // Registered while the connection is already open and has resolved a name of this package, so
    // a lookup made earlier must not hide the newcomer.
    ora::RegisterFunction(QStringLiteral("QUIRA_FIN.PKG_TESTE_ESQUEMA.DOIS"),
                          [](ora::CallContext &, const QVariantList &a) { return QVariant(a.value(0).toInt() + 2); });
    EXPECT_EQ(db.value(QStringLiteral("SELECT PKG_TESTE_ESQUEMA.DOIS(1) FROM DUAL")).toInt(), 3);
    ora::RegisterFunction(QStringLiteral("QUIRA.PKG_TESTE_ESQUEMA.UM"),
                          [](ora::CallContext &, const QVariantList &a) { return QVariant(a.value(0).toInt() + 10); });
    // UM now exists in both QUIRA and QUIRA_FIN, so the short name that worked above is refused
    // instead of picking one of them.
    EXPECT_ANY_THROW(db.value(QStringLiteral("SELECT PKG_TESTE_ESQUEMA.UM(1) FROM DUAL")));
    // The full names still reach their own functions after the clash.
    EXPECT_EQ(db.value(QStringLiteral("SELECT QUIRA.PKG_TESTE_ESQUEMA.UM(1) FROM DUAL")).toInt(), 11);
    EXPECT_EQ(db.value(QStringLiteral("SELECT QUIRA_FIN.PKG_TESTE_ESQUEMA.UM(1) FROM DUAL")).toInt(), 2);
}

TEST(Routines, RightsFlagsReadAsOneDenies)
{
    quira::test::DbFixture db;
    // The getters are called without parentheses and in mixed case, so the engine must take them
    // as function calls and not as columns.
    const QString sql = QStringLiteral("SELECT NVL(quira.pkg_quira.get_NO_INSERT,0) NO_INSERT, NVL(quira.pkg_quira.get_NO_UPDATE,0)"
                                       " NO_UPDATE, NVL(quira.pkg_quira.get_NO_DELETE,0) NO_DELETE from DUAL");
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(sql);
    q.Open();
    EXPECT_EQ(q.FieldByName(QStringLiteral("NO_INSERT"))->AsInteger(), 0);
    q.Close();
    // Sets the flag in the session that belongs to this connection. The same query, opened again,
    // must read the new value and so must not reuse its first result.
    ora::SessionOf(db.database()).setNoUpdate(1);
    q.Open();
    EXPECT_EQ(q.FieldByName(QStringLiteral("NO_UPDATE"))->AsInteger(), 1);
    // Setting one flag leaves the others alone.
    EXPECT_EQ(q.FieldByName(QStringLiteral("NO_DELETE"))->AsInteger(), 0);
}

TEST(Routines, CompanyIsPerSession)
{
    quira::test::DbFixture a;
    // A second connection under another name, open at the same time as the first, so that a value
    // shared between sessions would show up.
    quira::test::DbFixture b(quira::test::DbFixtureOptions{false, QStringLiteral("Outra"), {}});
    a.exec(QStringLiteral("BEGIN QUIRA.SET_NLS_PARAMETERS; END;"));
    a.exec(QStringLiteral("BEGIN QUIRA.PKG_QUIRA.SET_EMPRESA(3); END;"));
    EXPECT_EQ(a.value(QStringLiteral("SELECT QUIRA.PKG_QUIRA.GET_EMPRESA FROM DUAL")).toInt(), 3);
    // The company set on the first connection is not seen here: a session that never set one reads
    // null, not 0 or 3.
    EXPECT_TRUE(b.value(QStringLiteral("SELECT QUIRA.PKG_QUIRA.GET_EMPRESA FROM DUAL")).isNull());
}

// Prepares three payable titles and the quotations of index 2, with the clock held at 15 December
// 2026. The clock is declared before the database so that it is already fixed while the rows are
// inserted, and it outlives the database at the end.
class TitleAmounts : public ::testing::Test {
protected:
    rtl::FixedClock clock{QDateTime(QDate(2026, 12, 15), QTime(9, 0))};
    // Index 1 is the national currency and has no quotation rows. Index 2 is worth 5.0 from 10/12
    // and 5.5 from 14/12, so a date between them shows which quotation is chosen.
    quira::test::DbFixture db{QStringList{
        "INSERT INTO QUIRA.CONFIG_QUIRA (MOEDA_NACIONAL, MOEDA_ESTRANGEIRA1) VALUES (1, 2)",
        "INSERT INTO QUIRA_FIN.COTACAO_INDICE VALUES (2, TO_DATE('10/12/2026','DD/MM/YYYY'), 5.0)",
        "INSERT INTO QUIRA_FIN.COTACAO_INDICE VALUES (2, TO_DATE('14/12/2026','DD/MM/YYYY'), 5.5)",
        // open title, due 10/12, 100.00 + 5.00 expenses - 2.00 discount, 30.00 paid, fine 2.00, 0.10 a day
        "INSERT INTO QUIRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, VALOR, DESPESAS, ABATIMENTO, DESCONTO, VALOR_PAGO, MULTA, MORA_DIARIA, DATA_VENCIMENTO, DATA_BAIXA, CODIGO_INDICE) VALUES (1, 100, 5, 0, 2, 30, 2, 0.1, TO_DATE('10/12/2026','DD/MM/YYYY'), NULL, 1)",
        // settled on 12/12
        "INSERT INTO QUIRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, VALOR, DESPESAS, ABATIMENTO, DESCONTO, VALOR_PAGO, MULTA, MORA_DIARIA, DATA_VENCIMENTO, DATA_BAIXA, CODIGO_INDICE) VALUES (2, 50, 0, 0, 0, 50, 0, 0, TO_DATE('20/12/2026','DD/MM/YYYY'),"
        " TO_DATE('12/12/2026','DD/MM/YYYY'), 1)",
        // dollar title, 10.00 paid
        "INSERT INTO QUIRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, VALOR, DESPESAS, ABATIMENTO, DESCONTO, VALOR_PAGO, MULTA, MORA_DIARIA, DATA_VENCIMENTO, DATA_BAIXA, CODIGO_INDICE) VALUES (3, 100, 0, 0, 0, 10, 0, 0, TO_DATE('31/12/2026','DD/MM/YYYY'), NULL, 2)",
    }};
    // A null result becomes 0.0 here, so checks that expect null must go through db.value instead.
    double value(const char *sql) { return db.value(QString::fromLatin1(sql)).toDouble(); }
};

TEST_F(TitleAmounts, OpenUpdatedSettledAndPaid)
{
    // 100 + 5 - 2 - 30 = 73. The fine and the daily interest are not part of the open amount, with
    // or without a date.
    EXPECT_DOUBLE_EQ(value("SELECT QUIRA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(1) FROM DUAL"), 73.0);
    EXPECT_DOUBLE_EQ(value("SELECT QUIRA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(1, SYSDATE) FROM DUAL"), 73.0);
    // five days late: 73 + 2 + 5 * 0.1
    EXPECT_DOUBLE_EQ(value("SELECT QUIRA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(1, SYSDATE) FROM DUAL"), 75.5);
    // Asked for the due date itself, the title is not late yet, so neither the fine nor a day of
    // interest is added.
    EXPECT_DOUBLE_EQ(value("SELECT QUIRA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(1, TO_DATE('10/12/2026','DD/MM/YYYY')) FROM DUAL"), 73.0);
    EXPECT_DOUBLE_EQ(value("SELECT QUIRA_FIN.PKG_TITULO_PAGAR.VALOR_PAGO(1) FROM DUAL"), 30.0);
    // settled before the date asked: nothing open; before the settlement it was
    EXPECT_DOUBLE_EQ(value("SELECT QUIRA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(2, SYSDATE) FROM DUAL"), 0.0);
    // Title 2 has 50 paid against a value of 50, so 0 is expected even for the day before its
    // DATA_BAIXA.
    EXPECT_DOUBLE_EQ(value("SELECT QUIRA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(2, TO_DATE('11/12/2026','DD/MM/YYYY')) FROM DUAL"), 0.0);
    // settled amount of the dollar title in dollars and in reais
    EXPECT_DOUBLE_EQ(value("SELECT QUIRA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO(3, SYSDATE, 2) FROM DUAL"), 10.0);
    // The 10.00 paid is converted at 5.5, the latest quotation on 15/12: 10 * 5.5 = 55.
    EXPECT_DOUBLE_EQ(value("SELECT QUIRA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO(3, SYSDATE, 1) FROM DUAL"), 55.0);
    // A title that does not exist gives null, which a caller can tell apart from a title with
    // nothing paid.
    EXPECT_TRUE(db.value(QStringLiteral("SELECT QUIRA_FIN.PKG_TITULO_PAGAR.VALOR_PAGO(99) FROM DUAL")).isNull());
}

TEST_F(TitleAmounts, IndexValueAtADate)
{
    EXPECT_DOUBLE_EQ(value("SELECT QUIRA_FIN.VALOR_INDICE(2, SYSDATE) FROM DUAL"), 5.5);
    // The 13th has no quotation of its own, so the one of 10/12 still holds; that of 14/12 is
    // later than the date asked. The call also leaves the schema out.
    EXPECT_DOUBLE_EQ(value("SELECT VALOR_INDICE(2, TO_DATE('13/12/2026','DD/MM/YYYY')) FROM DUAL"), 5.0);
    // The national currency is worth 1 in itself, although COTACAO_INDICE has no row for it.
    EXPECT_DOUBLE_EQ(value("SELECT QUIRA_FIN.VALOR_INDICE(1, SYSDATE) FROM DUAL"), 1.0);
    // no quotation yet: no value rather than a made-up rate
    EXPECT_TRUE(db.value(QStringLiteral("SELECT QUIRA_FIN.VALOR_INDICE(2, TO_DATE('01/01/2020','DD/MM/YYYY')) FROM DUAL")).isNull());
}

// Receivables, suppliers and the purchase orders of an invoice, as the title detail reads them.
TEST(Routines, ReceivableOpenSupplierStateAndDeliveredOrders)
{
    rtl::FixedClock clock{QDateTime(QDate(2026, 12, 15), QTime(9, 0))};
    // Title 1 is partly paid, title 2 has a settlement date and nothing paid, and title 3 has more
    // paid than its value. Supplier 3 is active but blocked, and the orders of invoice 7 are
    // inserted with 31 before 4 so that the order of the result is not that of insertion.
    quira::test::DbFixture db{QStringList{
        "INSERT INTO QUIRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, VALOR, DESCONTO, ABATIMENTO, VALOR_PAGO, DATA_BAIXA)"
        " VALUES (1, 500, 10, 5, 185, NULL), (2, 500, 0, 0, 0, TO_DATE('14/12/2026','DD/MM/YYYY')),"
        " (3, 100, 0, 0, 150, NULL)",
        "INSERT INTO QUIRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, SITUACAO, BLOQUEADO) VALUES (1, 'A', 0), (2, 'I', 0), (3, 'A', 1)",
        "INSERT INTO QUIRA_MAT.ORDEM_COMPRA_ENTREGUE (SEQUENCIAL_NOTA_ENTRADA, ID_ORDEM_COMPRA) VALUES (7, 31), (7, 4)",
    }};
    // Worked values: 500 - 10 - 5 - 185 = 300 for title 1; title 2 is 0 after its settlement on
    // 14/12 and 500 the day before; title 3 would be -50 and is held at 0. For supplier 3 the
    // block wins over SITUACAO 'A'. The orders are sorted as numbers, as text sorting would put 31
    // before 4. Unknown keys give null.
    const struct {
        const char *sql;
        QVariant expected;
    } cases[] = {
        {"SELECT QUIRA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(1, SYSDATE) FROM DUAL", 300.0},
        {"SELECT QUIRA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(2, SYSDATE) FROM DUAL", 0.0},
        {"SELECT QUIRA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(2, TO_DATE('13/12/2026','DD/MM/YYYY')) FROM DUAL", 500.0},
        {"SELECT QUIRA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(3) FROM DUAL", 0.0},
        {"SELECT QUIRA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(9, SYSDATE) FROM DUAL", QVariant()},
        {"SELECT QUIRA_MAT.SITUACAO_FORNECEDOR(1) FROM DUAL", QStringLiteral("A")},
        {"SELECT QUIRA_MAT.SITUACAO_FORNECEDOR(2) FROM DUAL", QStringLiteral("I")},
        {"SELECT QUIRA_MAT.SITUACAO_FORNECEDOR(3) FROM DUAL", QStringLiteral("B")},
        {"SELECT QUIRA_MAT.SITUACAO_FORNECEDOR(9) FROM DUAL", QVariant()},
        {"SELECT QUIRA_MAT.PKG_ORDEM_COMPRA_ENTREGUE.CONCATENA_ORDEM_COMPRA(7) FROM DUAL", QStringLiteral("4, 31")},
        {"SELECT QUIRA_MAT.PKG_ORDEM_COMPRA_ENTREGUE.CONCATENA_ORDEM_COMPRA(8) FROM DUAL", QVariant()},
    };
    for (const auto &c : cases) {
        const QVariant got = db.value(QString::fromLatin1(c.sql));
        // The null case comes first because a default QVariant has neither of the types tested
        // below. Doubles are compared as numbers, the rest as text.
        if (c.expected.isNull())
            EXPECT_TRUE(got.isNull()) << c.sql;
        else if (c.expected.typeId() == QMetaType::Double)
            EXPECT_DOUBLE_EQ(got.toDouble(), c.expected.toDouble()) << c.sql;
        else
            EXPECT_EQ(got.toString(), c.expected.toString()) << c.sql;
    }
}

/*
 * Checks the tools that rework SQL text, the form of identifiers and the choice of a computer
 * name. A named block stands between paired comment marks; HabilitaBlocosTexto turns it into one
 * long comment or back, and the two directions must undo each other exactly. The computer name
 * falls back to the local one when the client's does not qualify.
 */
#include "src/common/computer_name.h"
#include "src/common/sql_text.h"

#include <gtest/gtest.h>

using namespace quira::common;

namespace {

TEST(SqlText, ReplacementIsNotRescanned)
{
    // What was put in is passed over, so replacing a by aa ends: two letters give four.
    EXPECT_EQ(SubstituiTexto("aa", "a", "aa"), "aaaa");
    EXPECT_EQ(SubstituiTexto("abcabc", "bc", "X"), "aXaX");
    EXPECT_EQ(SubstituiTexto("Abc", "a", "x"), "Abc");
    EXPECT_EQ(SubstituiTexto("abc", "", "x"), "abc");
    // Each line is searched by itself, so text that runs from one line into the next is not found.
    EXPECT_EQ(SubstituiTextoLinhas({"WHERE A", "= 1"}, "A = 1", "B"),
              QStringList({"WHERE A", "= 1"}));
    EXPECT_EQ(SubstituiTextoLinhas({"A = :X", ":X"}, ":X", ":Y"), QStringList({"A = :Y", ":Y"}));
}

const QString EnabledU =
    "SELECT TP.* FROM QUIRA_FIN.TITULO_PAGAR TP WHERE 1 = 1\n"
    "/*CRITERIO-U(I)*/ AND TP.USUARIO_CRIACAO = :USUARIO /*CRITERIO-U(F)*/\n"
    "/*CRITERIO-U2(I)*/ AND EXISTS (SELECT 1 FROM QUIRA_FIN.ESPECIE_TITULO_USUARIO E "
    "WHERE E.USUARIO = :USUARIO) /*CRITERIO-U2(F)*/";

TEST(SqlBlocks, DisablingAndEnablingTheUserBlockRoundTrips)
{
    const QString disabled = HabilitaBlocosTexto(EnabledU, {"CRITERIO-U"}, false);
    // Without the inner comment marks the condition itself lies inside the comment. Its colon is
    // doubled, and enabling must halve it again for the round trip. CRITERIO-U2 stays as it is,
    // although its name begins with the disabled one.
    EXPECT_EQ(disabled,
              "SELECT TP.* FROM QUIRA_FIN.TITULO_PAGAR TP WHERE 1 = 1\n"
              "/*CRITERIO-U(R) AND TP.USUARIO_CRIACAO = ::USUARIO CRITERIO-U(R)*/\n"
              "/*CRITERIO-U2(I)*/ AND EXISTS (SELECT 1 FROM QUIRA_FIN.ESPECIE_TITULO_USUARIO E "
              "WHERE E.USUARIO = :USUARIO) /*CRITERIO-U2(F)*/");
    EXPECT_EQ(HabilitaBlocosTexto(disabled, {"CRITERIO-U"}, true), EnabledU);
    // Already in the wanted form: unchanged.
    EXPECT_EQ(HabilitaBlocosTexto(EnabledU, {"CRITERIO-U"}, true), EnabledU);
    EXPECT_EQ(HabilitaBlocosTexto(disabled, {"CRITERIO-U"}, false), disabled);
}

TEST(SqlBlocks, EveryBlockOfANameIsSwitchedAndOthersAreLeft)
{
    const QString sql = "A /*CRITERIO-E(I)*/ x = :E /*CRITERIO-E(F)*/ B "
                        "/*CRITERIO-E(I)*/ y = :E /*CRITERIO-E(F)*/ C /*CRITERIO-A(I)*/ z /*CRITERIO-A(F)*/";
    EXPECT_EQ(HabilitaBlocosTexto(sql, {"CRITERIO-E"}, false),
              "A /*CRITERIO-E(R) x = ::E CRITERIO-E(R)*/ B "
              "/*CRITERIO-E(R) y = ::E CRITERIO-E(R)*/ C /*CRITERIO-A(I)*/ z /*CRITERIO-A(F)*/");
    EXPECT_EQ(HabilitaBlocosTexto(sql, {"CRITERIO-X"}, false), sql);
    EXPECT_EQ(HabilitaBlocosTexto(sql, {"CRITERIO-A", "CRITERIO-E"}, false),
              "A /*CRITERIO-E(R) x = ::E CRITERIO-E(R)*/ B "
              "/*CRITERIO-E(R) y = ::E CRITERIO-E(R)*/ C /*CRITERIO-A(R) z CRITERIO-A(R)*/");
}

TEST(SqlBlocks, ABlockNamedAsTheEndOfAnotherKeepsItsOwnEnd)
{
    const QString sql = "/*CRITERIO-U(R) a = ::A CRITERIO-U(R)*/ /*U(R) b = ::B U(R)*/";
    EXPECT_EQ(HabilitaBlocosTexto(sql, {"U"}, true),
              "/*CRITERIO-U(R) a = ::A CRITERIO-U(R)*/ /*U(I)*/ b = :B /*U(F)*/");
}

TEST(SqlNames, PlainIdentifiersAndSequenceNames)
{
    for (const char *ok : {"VALIDAR_CNPJ_CPF", "validar_cnpj_cpf", "_X1"})
        EXPECT_TRUE(isPlainIdentifier(ok)) << ok;
    for (const char *bad : {"", "1X", "A B", "A;DROP", "A--", "QUIRA.CONFIG", "A)"})
        EXPECT_FALSE(isPlainIdentifier(bad)) << bad;
    for (const char *ok : {"SEQ_TITULO", "QUIRA_FIN.SEQ_TITULO"})
        EXPECT_TRUE(isSequenceName(ok)) << ok;
    // A single dot may part a schema from the name, and both sides must hold something.
    for (const char *bad : {"A.B.C", "QUIRA_FIN.", ".SEQ", "SEQ FROM DUAL; --", "SEQ.NEXTVAL X"})
        EXPECT_FALSE(isSequenceName(bad)) << bad;
}

TEST(ComputerName, TerminalClientOrLocalName)
{
    struct Case {
        const char *client;
        const char *expected;
    };
    // Blanks are dropped for judging the name but kept in the answer: " abc " fails as abc does,
    // while " posto1 " passes with its blanks. The literal with \xc3\xbf is split because the c
    // and a of cao would be read as further hexadecimal digits.
    const Case cases[] = {
        {"estacao07", "ESTACAO07"},
        {"", "SERVIDOR"},
        {"   ", "SERVIDOR"},
        {"Console", "SERVIDOR"},
        {"MS Sans Serif", "SERVIDOR"},
        {"abc", "SERVIDOR"},
        {" abc ", "SERVIDOR"},
        {"est?cao", "SERVIDOR"},
        {"est\xc3\xbf" "cao", "SERVIDOR"},
        {" posto1 ", " POSTO1 "},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NomeComputador(QString::fromUtf8(c.client), "servidor"), c.expected) << c.client;
}

} // namespace

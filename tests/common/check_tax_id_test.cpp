/*
 * Checks the CPF and CNPJ verdicts both as plain functions on a text and through objects that
 * store a number. Digits may come with their usual marks; other marks and wrong lengths are
 * refused, and a text without digits passes. The objects' verdict follows the stored number,
 * whatever is set from outside.
 */
#include "src/common/check_cgc.h"
#include "src/common/check_cpf.h"

#include <gtest/gtest.h>

using quira::common::TCheckCGC;
using quira::common::TCheckCPF;

namespace {

// Check digits by the Receita Federal's published rules.
TEST(CheckCPF, Verdicts)
{
    struct Case {
        const char *text;
        bool valid;
    };
    // For 111444777 the weights 10 to 2 sum 162, remainder 8 by 11, digit 3; the weights 11 to 2
    // then sum 204, remainder 6, digit 5. Eleven equal digits pass here, while ChavePixCanonica
    // refuses them.
    const Case cases[] = {
        {"11144477735", true},
        {"111.444.777-35", true},
        {"111 444 777 35", true},
        {"111.444.777-35a", false},
        {"111.444.777/35", false},
        {"11144477736", false},
        {"11144477725", false},
        {"52998224725", true},
        {"1114447773", false},
        {"111444777350", false},
        {"11111111111", true},  // both sums are 45: the check digits are all there is
        {"", true},
        {" . . -", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TCheckCPF::IsValid(c.text), c.valid) << c.text;
}

TEST(CheckCGC, Verdicts)
{
    struct Case {
        const char *text;
        bool valid;
    };
    const Case cases[] = {
        {"11222333000181", true},
        {"11.222.333/0001-81", true},
        {"11.222.333/0001-82", false},
        {"11.222.333/0001-91", false},
        {"1122233300018", false},
        {"112223330001810", false},
        {"11.222.333/0001-81x", false},
        {"11,222,333/0001-81", false},
        {"", true},
        {" ./-", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TCheckCGC::IsValid(c.text), c.valid) << c.text;
}

TEST(CheckCPF, ComponentKeepsTheVerdictOfTheStoredNumber)
{
    TCheckCPF check;
    // With no number stored the object counts as valid, like the empty text.
    EXPECT_TRUE(check.Valid());
    check.setCPF("111.444.777-36");
    EXPECT_FALSE(check.Valid());
    check.setValid(true);
    EXPECT_FALSE(check.Valid());
    check.setCPF("111.444.777-35");
    EXPECT_TRUE(check.Valid());
    EXPECT_EQ(check.CPF(), "111.444.777-35");

    TCheckCGC cgc;
    cgc.setCGC("11.222.333/0001-80");
    EXPECT_FALSE(cgc.Valid());
    cgc.setValid(true);
    EXPECT_FALSE(cgc.Valid());
    cgc.setCGC("11222333000181");
    EXPECT_TRUE(cgc.Valid());
}

} // namespace

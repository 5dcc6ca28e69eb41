// The host's CPF and CNPJ checkers, and the dialog's checker components that read them.

#include "host/payment/tax_id_checks.h"
#include "include/quirafin/pagamento_banco.h"

#include <gtest/gtest.h>

TEST(HostTaxIdChecks, CpfDigitsAreCheckedWhateverThePunctuation)
{
    // Weights 10 down to 2 over 529982247 sum to 295, remainder 9 by 11, so the first check digit
    // is 11 - 9 = 2; the second is 5.
    EXPECT_TRUE(host::cpfValido(QStringLiteral("529.982.247-25")));
    EXPECT_TRUE(host::cpfValido(QStringLiteral("52998224725")));
    EXPECT_TRUE(host::cpfValido(QStringLiteral(" 529 982 247 25 ")));
    EXPECT_FALSE(host::cpfValido(QStringLiteral("529.982.247-24")));
    // Only the last digit is wrong: 123456789 gives 09.
    EXPECT_FALSE(host::cpfValido(QStringLiteral("123.456.789-00")));
    EXPECT_FALSE(host::cpfValido(QStringLiteral("5299822472")));
    // The digits are right, but a slash is CNPJ punctuation and fails a CPF.
    EXPECT_FALSE(host::cpfValido(QStringLiteral("529.982.247/25")));
    EXPECT_FALSE(host::cpfValido(QStringLiteral("529.982.247-2X")));
    // A CNPJ is not a CPF, however right its digits.
    EXPECT_FALSE(host::cpfValido(QStringLiteral("11.444.777/0001-61")));
}

TEST(HostTaxIdChecks, CnpjDigitsAreCheckedWhateverThePunctuation)
{
    EXPECT_TRUE(host::cnpjValido(QStringLiteral("11.444.777/0001-61")));
    EXPECT_TRUE(host::cnpjValido(QStringLiteral("11222333000181")));
    EXPECT_FALSE(host::cnpjValido(QStringLiteral("11.444.777/0001-62")));
    EXPECT_FALSE(host::cnpjValido(QStringLiteral("11.444.777/0001-6")));
    // Fourteen correct digits do not excuse a stray letter.
    EXPECT_FALSE(host::cnpjValido(QStringLiteral("11.444.777/0001-61a")));
    EXPECT_FALSE(host::cnpjValido(QStringLiteral("529.982.247-25")));
}

// True here does not mean a number was given, so a caller that requires one must test for blank
// itself.
TEST(HostTaxIdChecks, ANumberWithoutDigitsIsLeftToTheCaller)
{
    EXPECT_TRUE(host::cpfValido(QString()));
    EXPECT_TRUE(host::cpfValido(QStringLiteral(" .-")));
    EXPECT_TRUE(host::cnpjValido(QStringLiteral("./-")));
}

TEST(DialogTaxIdCheckers, TheVerdictIsTheHostComponentsAndFollowsTheNumber)
{
    TCheckCPF cpf;
    cpf.IsValid = &host::cpfValido;
    cpf.setCPF(QStringLiteral("529.982.247-25"));
    EXPECT_TRUE(cpf.Valid());
    EXPECT_EQ(cpf.CPF(), QStringLiteral("529.982.247-25"));
    // The same component takes a second number, so a verdict kept from the first would fail here.
    cpf.setCPF(QStringLiteral("123.456.789-00"));
    EXPECT_FALSE(cpf.Valid());

    TCheckCGC cgc;
    cgc.IsValid = &host::cnpjValido;
    cgc.setCGC(QStringLiteral("11.444.777/0001-61"));
    EXPECT_TRUE(cgc.Valid());
}

TEST(DialogTaxIdCheckers, ACheckerTheHostGaveNoVerdictAcceptsNothing)
{
    TCheckCGC cgc;
    cgc.setCGC(QStringLiteral("11.444.777/0001-61"));
    EXPECT_FALSE(cgc.Valid());
    // With IsValid unassigned even an empty number is refused, though cnpjValido accepts one
    // without digits.
    cgc.setCGC(QString());
    EXPECT_FALSE(cgc.Valid());
}

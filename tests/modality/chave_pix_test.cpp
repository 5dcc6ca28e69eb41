// Pix keys as the user types and leaves them: the keys each kind takes, the verdict on
// leaving and before a save with the key kept in its kind's one form, the longest key of
// each kind.

#include "src/modality/chave_pix.h"

#include <gtest/gtest.h>

namespace {

using namespace quira::modality;

// The memo as the user meets it: each key goes through the filter, then in.
QString digita(TipoChavePix tipo, const QString &teclas)
{
    QString texto;
    for (QChar tecla : teclas) {
        if (!AceitaTeclaChavePix(tipo, tecla))
            continue;
        if (tecla == kBackspace)
            texto.chop(1);
        else
            texto += tecla;
    }
    return texto;
}

struct DigitacaoCase {
    const char *name;
    TipoChavePix tipo;
    QString teclas;
    QString memo;
};

class DigitacaoChave : public ::testing::TestWithParam<DigitacaoCase> {};

TEST_P(DigitacaoChave, WhatTheMemoHolds)
{
    EXPECT_EQ(digita(GetParam().tipo, GetParam().teclas), GetParam().memo);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DigitacaoChave,
    ::testing::Values(
        // A telephone is taken as people write one; the box puts in no country code of its own.
        DigitacaoCase{"TelephoneAsPrinted", TipoChavePix::Telefone, "+55 (11) 98765-4321", "+55 (11) 98765-4321"},
        DigitacaoCase{"TelephoneDigitsOnly", TipoChavePix::Telefone, "119", "119"},
        DigitacaoCase{"TelephoneDropsLetter", TipoChavePix::Telefone, "1a19", "119"},
        DigitacaoCase{"TelephoneBackspace", TipoChavePix::Telefone, "11\b", "1"},
        DigitacaoCase{"CpfDropsDot", TipoChavePix::CpfCnpj, "529.982", "529982"},
        DigitacaoCase{"CpfBackspace", TipoChavePix::CpfCnpj, "52\b9", "59"},
        DigitacaoCase{"EmailTakesAnything", TipoChavePix::Email, "a.b@c", "a.b@c"},
        DigitacaoCase{"RandomTakesAnything", TipoChavePix::Aleatoria, "1a-2", "1a-2"}),
    [](const auto &info) { return std::string(info.param.name); });

const QString kEmail = QStringLiteral("O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar.");
const QString kTamanho = QStringLiteral("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar.");
const QString kDigito = QStringLiteral("Tipo Chave CPF/CNPJ inválida: dígito verificador não confere!\r\nFavor verificar.");
const QString kTelefone = QStringLiteral(
    "Tipo Chave Telefone precisa conter +55, o DDD e o número do celular (14 caracteres)!\r\nFavor verificar.");
const QString kAleatoria =
    QStringLiteral("Tipo Chave Aleatória precisa conter 36 caracteres no formato 8-4-4-4-12!\r\nFavor verificar.");

struct SaidaCase {
    const char *name;
    TipoChavePix tipo;
    QString chave;
    QString recusa;
    QString guardada;  // when it passed
};

class SaidaChave : public ::testing::TestWithParam<SaidaCase> {};

TEST_P(SaidaChave, Verdict)
{
    const SaidaChavePix r = VerificaChavePix(GetParam().tipo, GetParam().chave);
    EXPECT_EQ(r.recusa, GetParam().recusa);
    if (GetParam().recusa.isEmpty()) {
        EXPECT_EQ(r.chave, GetParam().guardada);
        EXPECT_EQ(ChavePixComoGuardada(GetParam().tipo, GetParam().chave), GetParam().guardada);
    } else {
        // A refused key is left as it was typed, to be mended.
        EXPECT_EQ(ChavePixComoGuardada(GetParam().tipo, GetParam().chave), GetParam().chave);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaidaChave,
    ::testing::Values(SaidaCase{"Cpf", TipoChavePix::CpfCnpj, "52998224725", {}, "52998224725"},
                      SaidaCase{"Cnpj", TipoChavePix::CpfCnpj, "11222333000181", {}, "11222333000181"},
                      SaidaCase{"TwelveDigits", TipoChavePix::CpfCnpj, "529982247250", kTamanho},
                      // One digit off is another person's key.
                      SaidaCase{"CpfWrongDigit", TipoChavePix::CpfCnpj, "52998224724", kDigito},
                      SaidaCase{"CnpjWrongDigit", TipoChavePix::CpfCnpj, "11222333000182", kDigito},
                      SaidaCase{"RepeatedCnpj", TipoChavePix::CpfCnpj, "11111111111111", kDigito},
                      // A key pasted with its dots is kept without them.
                      SaidaCase{"CpfWithDots", TipoChavePix::CpfCnpj, "529.982.247-25", {}, "52998224725"},
                      SaidaCase{"BlankCpf", TipoChavePix::CpfCnpj, "   ", {}, "   "},
                      SaidaCase{"EmailWithoutAt", TipoChavePix::Email, "fulano.example.com", kEmail},
                      SaidaCase{"EmailWithoutDomain", TipoChavePix::Email, "fulano@example", kEmail},
                      SaidaCase{"EmailWithABlank", TipoChavePix::Email, "fulano silva@example.com", kEmail},
                      // A mailbox may tell its letters apart: the key is kept as written.
                      SaidaCase{"EmailKeepsItsCase", TipoChavePix::Email, "Fulano@Example.com", {}, "Fulano@Example.com"},
                      SaidaCase{"BlankEmail", TipoChavePix::Email, "", {}, ""},
                      SaidaCase{"RandomUpperCased", TipoChavePix::Aleatoria, "123e4567-e89b-42d3-a456-426614174000", {},
                                "123E4567-E89B-42D3-A456-426614174000"},
                      SaidaCase{"RandomCut", TipoChavePix::Aleatoria, "123e4567-e89b", kAleatoria},
                      SaidaCase{"TelephoneGetsCountryCodeOnce", TipoChavePix::Telefone, "+55 (11) 98765-4321", {},
                                "+5511987654321"},
                      SaidaCase{"TelephoneWithoutCountryCode", TipoChavePix::Telefone, "11987654321", {},
                                "+5511987654321"},
                      SaidaCase{"TelephoneCut", TipoChavePix::Telefone, "+55119", kTelefone},
                      SaidaCase{"BankDetailsHaveNoKey", TipoChavePix::DadosBancarios, "qualquer", {}, "qualquer"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ChavePix, LongestKeyOfEachKind)
{
    EXPECT_EQ(TamanhoMaximoChavePix(TipoChavePix::Telefone), 20);
    EXPECT_EQ(TamanhoMaximoChavePix(TipoChavePix::Email), 77);
    EXPECT_EQ(TamanhoMaximoChavePix(TipoChavePix::CpfCnpj), 14);
    EXPECT_EQ(TamanhoMaximoChavePix(TipoChavePix::Aleatoria), 40);
    EXPECT_EQ(TamanhoMaximoChavePix(TipoChavePix::DadosBancarios), 40);
    EXPECT_EQ(TamanhoMaximoChavePix(TipoChavePixDoItem(-1)), 40);
}

TEST(ChavePix, KindsByRadioItem)
{
    EXPECT_EQ(TipoChavePixDoItem(1), TipoChavePix::Email);
    EXPECT_EQ(TipoChavePixDoItem(4), TipoChavePix::DadosBancarios);
    EXPECT_EQ(TipoChavePixDoItem(5), TipoChavePix::Nenhum);
}

} // namespace

#pragma once
// A small database for the cheque screen: two companies (São Paulo and Curitiba, the
// second spelling the amount after the figures), a third without finance parameters; the
// Itaú form (one cheque a page, 6 lines an inch), the Bradesco one (two side by side, 8
// lines an inch), a form of three side by side, and a bank registered without its form;
// an agency and an account of each, the Itaú and Bradesco accounts their banks' defaults;
// Itaú cheques printed up to number 41. Cheques are added one statement each; the screen
// is made after them, since its opening gathers the cheques not printed yet.

#include "src/printing/cheques/impressao_cheque_orvalen.h"
#include "tests/printing/printing_fixture.h"
#include "tests/support/db_fixture.h"

#include "platform/textprinter/recording_output.h"
#include "platform/vcl/answerer.h"

#include <QDate>
#include <memory>
#include <optional>
#include <gtest/gtest.h>

namespace quira::printing::test {

struct Movimento {
    qint64 chave;
    int conta = 1;
    QString nominal = QStringLiteral("Fornecedor");
    double valor = 100;
    QDate data = QDate(2024, 3, 5);
    int empresa = 1;
    QString documento = QStringLiteral("-");
    int recibo = 0;
};

// A title a cheque pays, with its payment. The fixture's suppliers are 1 "Fornecedor Alfa
// Ltda" and 2 "Fornecedor Beta S.A."; its customer 1 "Cliente Gama"; its kinds 1 "DUP"
// and 2 "REC"; its commitment 1.
struct Titulo {
    qint64 chave;
    qint64 movimento;
    QString numero;
    double valor = 10;
    int fornecedor = 1;  // 0: none
    int especie = 1;
    QString numeroBanco = QStringLiteral(".");
    int empresa = 1;
    int banco = 341;     // 0: none
    QString origem = QStringLiteral("M");
    int cliente = 0;
    double acrescimo = 0;
    double desconto = 0;
    QDate vencimento = QDate(2024, 3, 1);
    double acrescimo2 = 0;
    double desconto2 = 0;
};

// The fixture's accounts: key, bank, agency code and account number.
struct Conta {
    int chave;
    int banco;
    const char *agencia;
    qint64 numero;
};
inline constexpr Conta kItau{1, 341, "0350", 12345};
inline constexpr Conta kBradesco{2, 237, "1234", 67890};
inline constexpr Conta kTresPorFolha{3, 1, "0001", 11111};
inline constexpr Conta kSemLeiaute{4, 999, "9999", 44444};

class ChequeFixture : public ::testing::Test {
protected:
    ChequeFixture();
    ~ChequeFixture() override;

    void cheque(const Movimento &m);
    void titulo(const Titulo &t);
    // A cheque of the Itaú account (key `chave`) paying `quantos` titles of 10.00 each,
    // numbered "NF<chave><i>"; the cheque's amount is their sum.
    void chequeComTitulos(qint64 chave, const QString &nominal, int quantos);
    // The screen, opened on the cheques added so far, its printer recording.
    TF_Impressao_Cheque_Orvalen &tela();
    // Bank, agency and account chosen as their boxes are left, and the list run.
    void escolhe(const Conta &conta);
    // Inicial and Final.
    void numeracao(qint64 inicial, qint64 final);
    // The Cheque action's questions: print as given (and the word of what was printed
    // read), backs, copies and list No.
    void respondeCheque(bool imprime);

    QString documento(qint64 movimento);
    QString nominal(qint64 movimento);
    QVariant valor(const QString &sql) { return db.value(sql); }
    // The listed rows' payees, in the list's order.
    QStringList listados();
    QStringList textosDaPagina(int pagina) const;

    quira::test::DbFixture db;
    vcl::Answerer answerer;
    std::optional<SetupAnswers> setup;
    std::shared_ptr<textprinter::RecordingOutput> recording = std::make_shared<textprinter::RecordingOutput>();
    std::unique_ptr<TF_Impressao_Cheque_Orvalen> m_tela;
};

// The demo database with the screen open on it as company 1, its printer recording.
struct TelaDemo {
    TelaDemo();
    quira::test::DbFixture db;
    SetupAnswers setup;
    vcl::Answerer answerer;
    std::shared_ptr<textprinter::RecordingOutput> recording = std::make_shared<textprinter::RecordingOutput>();
    TF_Impressao_Cheque_Orvalen tela;
    // The bank chosen (its default agency and account follow) and up to `cheques` of the
    // account's listed cheques printed from the number proposed.
    const textprinter::RecordedDocument &imprime(int banco, int cheques);
};

} // namespace quira::printing::test

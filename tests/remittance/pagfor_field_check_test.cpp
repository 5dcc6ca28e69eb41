// The PAG-FOR 500 field checker bites on every rule it holds, on a small file made field
// by field from Bradesco's published layout: the file passes whole, and each tampered
// copy gives the fault line naming the record, the positions, the value and the rule.

#include "tests/remittance/pagfor_field_check.h"
#include "tests/support/test_paths.h"

#include <QFile>
#include <gtest/gtest.h>

namespace pagfor_field_check_test {

using namespace quira::remittance::testing;

namespace {

// campos_pagfor.rem, made on 14/12/2026: a credit at Bradesco (line 2), a cheque order
// (3), a DOC (4), a title of another bank (5), a tracked Bradesco title (6), a TED with a
// surcharge (7) and a real-time credit with a discount (8); its trailer (9), then 1A.
QByteArray sound()
{
    // The fixture is read from disk on each call, so every test and every edit starts from an
    // unaltered copy.
    QFile f(quira::test::fixturePath(u"remittance/campos_pagfor.rem"));
    // A fixture that cannot be opened comes back as empty bytes with no error here; the first
    // test's check of the file's ending is what tells that apart from a fault of the checker.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One overwrite in the file. Line and position count from 1, as the fault lines do, so {3, 495,
// "000004"} puts those six digits in 495-500 of the third record and can be read against the
// expected "linha 3 ... 495-500".
struct Edit {
    int line;
    int from;
    // Counted in bytes, one to a position: the two accented letters are given as the single bytes
    // C7 and C3, since in UTF-8 they would take four positions and shift the text after them.
    QByteArray text;
};

// Overwrites as many bytes as each edit's text holds, so a record keeps its length as long as the
// text ends inside it. Each edit's line must exist in the file, as the index is not checked.
// Tampering that changes a length cannot be made this way and is done by hand in the test below.
QByteArray edited(const std::vector<Edit> &edits)
{
    // Splitting at LF alone leaves each record's CR at the end of its piece, after position 500,
    // and the byte 1A as a last piece of its own.
    QList<QByteArray> lines = sound().split('\n');
    for (const Edit &e : edits)
        lines[e.line - 1].replace(e.from - 1, e.text.size(), e.text);
    // The join puts an LF between pieces and none after the last, so the ending stays CR LF 1A and
    // nothing but the edited positions differs.
    return lines.join('\n');
}

QByteArray blanks(int n) { return QByteArray(n, ' '); }

} // namespace

// The ground for the tampered cases: only because the untouched file has no fault can a fault
// found later be put down to the edit.
TEST(PagforFieldCheck, TheFileAsTheLayoutReadsItPasses)
{
    // Asserted first, so that a missing fixture stops the test here and is not taken for a
    // checker's finding.
    ASSERT_TRUE(sound().endsWith("\r\n\x1a"));
    const QStringList faults = pagforFieldFaults(sound());
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

TEST(PagforFieldCheck, EachRuleBitesOnATamperedFile)
{
    QByteArray withoutEnd = sound();
    // Takes off the 1A only; the last record still ends in CR LF.
    withoutEnd.chop(1);
    QByteArray bareLf = sound();
    // Only the first CR LF changes, so the fault expected is the header's, which still has its 500
    // positions.
    bareLf.replace(bareLf.indexOf("\r\n"), 2, "\n");
    QByteArray shortRecord = sound();
    // Removes the byte just before the first CR, the header's position 500: 499 positions remain
    // and the CR LF stays whole, which keeps this case apart from the one before.
    shortRecord.remove(shortRecord.indexOf("\r\n") - 1, 1);
    struct Case {
        const char *name;
        QByteArray file;
        // The whole fault line, in UTF-8, compared word for word: a change to the checker's
        // wording or to a position must be made here too.
        const char *fault;
    };
    // Where rules lean on each other, a case edits several fields so that the one under test is
    // broken alone. The payment before the file moves due date, payment date and discount deadline
    // together to 20261213, leaving them equal to each other but earlier than 14/12/2026. The
    // third-party title gets 9890 as both document and payment value, so the surcharge still works
    // out at 0, while the bar code rebuilt with 0000009890 no longer agrees with the 8 in position
    // 399. The trailer counts the header and itself, hence 9 and not 8.
    const Case cases[] = {
        {"no end-of-file byte", withoutEnd, "arquivo: o último registro termina com CR LF seguido do byte 1A (micro a micro)"},
        {"a record without CR", bareLf, "linha 1, header: sem CR LF no fim"},
        {"a record of 499 positions", shortRecord, "linha 1, header: 499 posições, o registro tem 500"},
        {"a detail of another kind", edited({{4, 1, "2"}}), "linha 4, transação, 1-1 [2]: registro de transação (1) entre o header e o trailer"},
        {"records numbered out of turn", edited({{3, 495, "000004"}}), "linha 3, transação, 495-500 [000004]: número seqüencial do registro: 3"},
        {"blanks in a number", edited({{2, 88, blanks(8)}}), "linha 2, transação, 88-92 [     ]: numérico"},
        {"a name in lower case", edited({{2, 18, "Fornecedora"}}),
         "linha 2, transação, 18-47 [Fornecedora ACAO LTDA         ]: texto em maiúsculas ASCII, sem acentos"},
        {"accented bytes", edited({{4, 18, "FORNECEDORA A\xc7\xc3O"}}),
         "linha 4, transação, 18-47 [FORNECEDORA AÇÃO LTDA         ]: texto em maiúsculas ASCII, sem acentos"},
        {"a reserved field used", edited({{2, 451, "X"}}), "linha 2, transação, 451-472 [X                     ]: brancos"},
        {"a day that does not exist", edited({{2, 174, "20261131"}}), "linha 2, transação, 174-181 [20261131]: data AAAAMMDD ou zeros"},
        {"no due date", edited({{8, 166, "00000000"}}), "linha 8, transação, 166-173 [00000000]: data de vencimento obrigatória"},
        {"a cheque order without its payee's address", edited({{3, 48, blanks(40)}}),
         "linha 3, transação, 48-87 [                                        ]: endereço do fornecedor obrigatório no cheque OP"},
        {"a cheque order without its postal code", edited({{3, 88, "00000000"}}),
         "linha 3, transação, 88-95 [00000000]: CEP do fornecedor obrigatório no cheque OP"},
        {"a credit paid before its due date", edited({{2, 166, "20261223"}}),
         "linha 2, transação, 266-273 [20261215]: data para efetivação do pagamento igual ao vencimento (166-173) nas "
         "modalidades 1, 2 e 3"},
        {"a DOC due before its payment", edited({{4, 166, "20261214"}}),
         "linha 4, transação, 166-173 [20261214]: vencimento anterior à data do pagamento (266-273)"},
        {"a credit without its payment date", edited({{2, 266, "00000000"}}),
         "linha 2, transação, 266-273 [00000000]: data para efetivação do pagamento igual ao vencimento (166-173) nas "
         "modalidades 1, 2 e 3"},
        {"a discount deadline after the due date", edited({{8, 182, "20261217"}}),
         "linha 8, transação, 182-189 [20261217]: data limite para desconto posterior ao vencimento (166-173)"},
        {"a payment before the file", edited({{8, 166, "20261213"}, {8, 266, "20261213"}, {8, 182, "20261213"}}),
         "linha 8, transação, 266-273 [20261213]: pagamento anterior à data do arquivo (14/12/2026)"},
        {"a discount without its deadline", edited({{8, 182, "00000000"}}),
         "linha 8, transação, 182-189 [00000000]: data limite para desconto obrigatória com valor de desconto (220-234)"},
        {"a surcharge the payment does not hold", edited({{7, 235, "000000000000000"}}),
         "linha 7, transação, 235-249 [000000000000000]: valor do acréscimo = pagamento (205-219) − documento (195-204): 250"},
        {"a discount and a surcharge at once", edited({{8, 235, "000000000000100"}}),
         "linha 8, transação, 235-249 [000000000000100]: valor do acréscimo = pagamento (205-219) − documento (195-204): 0"},
        {"a third-party title of another value than its bar code", edited({{5, 195, "0000009890"}, {5, 205, "000000000009890"}}),
         "linha 5, transação, 399-399 [8]: dígito verificador do código de barras (posição 5, módulo 11) de "
         "34198100100000098901090012345678901234567890"},
        {"a third-party title of another bank with an account", edited({{5, 105, "0000000012345"}}),
         "linha 5, transação, 105-117 [0000000012345]: zeros no título de outro banco (modalidade 31)"},
        {"a credit at Bradesco to another bank", edited({{2, 96, "341"}}),
         "linha 2, transação, 96-98 [341]: banco do fornecedor fixo 237 nesta modalidade"},
        {"a DOC without its account", edited({{4, 105, "0000000000000"}}),
         "linha 4, transação, 105-117 [0000000000000]: conta corrente obrigatória nesta modalidade"},
        {"a DOC of no kind", edited({{4, 374, "X"}}), "linha 4, transação, 374-374 [X]: tipo do DOC/TED (C ou D)"},
        {"a tracked title included", edited({{6, 289, "0"}}), "linha 6, transação, 289-289 [0]: tipo de movimento 5 nesta modalidade"},
        {"an invoice of type 01 without its number", edited({{2, 252, "0000000000"}}),
         "linha 2, transação, 252-261 [0000000000]: número da nota fiscal/fatura obrigatório nos tipos de documento 01 e 03"},
        {"a payment number used twice", edited({{4, 120, "D450102"}}),
         "linha 4, transação, 120-135 [D450102         ]: número do pagamento repetido no arquivo"},
        {"a CNPJ whose check digits fail", edited({{2, 16, "62"}}),
         "linha 2, transação, 3-17 [011444777000162]: tipo 2: CNPJ com seus dígitos verificadores"},
        {"a credit without its account kind", edited({{2, 479, "0"}}),
         "linha 2, transação, 479-479 [0]: tipo de conta do fornecedor obrigatório (1 a 5)"},
        {"the trailer's records", edited({{9, 2, "000008"}}), "linha 9, trailer, 2-7 [000008]: quantidade de registros do arquivo: 9"},
        {"the trailer's total", edited({{9, 8, "00000000000446901"}}),
         "linha 9, trailer, 8-24 [00000000000446901]: soma dos valores de pagamento (205-219): 446900"},
    };
    for (const Case &c : cases) {
        const QStringList faults = pagforFieldFaults(c.file);
        // Looks for the expected line among all the faults, since one edit may break more than one
        // rule; extra faults do not fail the case. An expectation that fails lets the remaining
        // cases run, and the name and the faults found are printed to tell which it was.
        EXPECT_TRUE(faults.contains(QString::fromUtf8(c.fault))) << c.name << ":\n" << faults.join('\n').toStdString();
    }
}

// Outside the credits, cheque orders and DOCs a title past due is paid late with its
// charges, which the bank answers with GM: a TED and a tracked title due before their
// payment date are sound.
TEST(PagforFieldCheck, ATitlePastDueIsPaidLateOutsideModalities1To3)
{
    const QStringList faults = pagforFieldFaults(edited({{7, 166, "20261215"}, {6, 166, "20261214"}}));
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

} // namespace pagfor_field_check_test

/*
 * Pins down how a bank code leads to a plug-in, and what a caller sees when the plug-in or one of
 * its operations is absent. A code set on a title's bank, or passed straight to a Despachar
 * function, selects the registered class whose operation gives the result. Failures come back as
 * message texts, which the tests compare word for word, while FormatarBoleto leaves its arguments
 * alone instead. The registry instance is shared by the tests of a process, and one of them adds
 * bank 990 to it, so checks on the whole list must allow for extra entries.
 */
#include "src/collection/banco_registry.h"
#include "src/collection/cobranca.h"
#include "src/collection/exception.h"
#include "src/collection/titulo.h"

#include "mensagem_falha.h"
#include "sample_titles.h"

#include <gtest/gtest.h>

using namespace quira::collection;

TEST(Registry, HoldsTheThirtyFourBanksInTheirOrder)
{
    QStringList expected;
    for (const QString &code : samples::bankCodes())
        expected << "TcbBanco" + code;
    QStringList names = TcbBancoRegistry::instance().ClassNames();
    names = names.mid(0, 34);  // tests may register extra plug-ins after them
    EXPECT_EQ(names, expected);
    // Beyond the order, each bank has to be found by class name and publish the six operations,
    // even where the operation only answers false or raises.
    for (const QString &code : samples::bankCodes()) {
        const TcbBancoPlugin *p = TcbBancoRegistry::instance().FindClass("TcbBanco" + code);
        ASSERT_NE(p, nullptr) << code.toStdString();
        for (const char *op : {"GetNomeBanco", "CalcularDigitoNossoNumero", "GetCampoLivreCodigoBarra",
                               "FormatarBoleto", "GerarRemessa", "LerRetorno"})
            EXPECT_TRUE(p->Publica(op)) << code.toStdString() << " " << op;
    }
    // FindClass wants the full class name of a registered bank: 229 and 000 have no class, and
    // "Banco341" lacks the prefix although bank 341 exists.
    EXPECT_EQ(TcbBancoRegistry::instance().FindClass("TcbBanco229"), nullptr);
    EXPECT_EQ(TcbBancoRegistry::instance().FindClass("TcbBanco000"), nullptr);
    EXPECT_EQ(TcbBancoRegistry::instance().FindClass("Banco341"), nullptr);
}

TEST(Registry, BankNames)
{
    struct Case { const char *code; const char *name; };
    // The comparison is exact, so letter case, final dots and the leading space in the name of 212
    // are part of what is expected.
    const Case cases[] = {
        {"707", "DAYCOVAL"}, {"237", "BRADESCO S.A."}, {"001", "Banco do Brasil SA"},
        {"004", "BANCO DO NORDESTE"}, {"275", "Banco Real S.A."}, {"356", "Banco Real ABN AMRO"},
        {"033", "Santander"}, {"341", "Banco Itaú S.A."}, {"453", "BANCO RURAL"}, {"422", "Banco Safra"},
        {"399", "HSBC"}, {"479", "Bank Boston"}, {"409", "UNIBANCO"}, {"347", "SUDAMERIS"},
        {"653", "Banco Indusval S. A. - Voiter"}, {"745", "CITIBANK"}, {"748", "SICREDI"}, {"756", "SICOOB"},
        {"104", "Caixa Econ. Federal"}, {"246", "ABC do Brasil"}, {"212", " Banco Original S/A"},
        {"643", "Banco Pine S/A"}, {"224", "BANCO FIBRA"}, {"021", "BANESTES"},
        {"604", "BANCO INDUSTRIAL DO BRASIL"}, {"329", "QI SCD"}, {"457", "UY3"}, {"094", "Banco FINAXIS"},
        {"274", "Banco BMP"}, {"594", "ASA SCD."}, {"133", "CRESOL"}, {"336", "C6 BANK"},
        {"208", "BTG Pactual"}, {"637", "Banco Sofisa S.A."},
    };
    // Stops a row from being dropped or added unnoticed; a new bank needs a row here, a code in
    // samples::bankCodes and new counts in both tests.
    ASSERT_EQ(std::size(cases), 34u);
    for (const auto &c : cases) {
        TcbBanco banco;
        banco.setCodigo(c.code);
        EXPECT_EQ(banco.Nome(), QString::fromUtf8(c.name)) << c.code;
    }
}

TEST(Registry, KeyIsTheRightmostThreeDigits)
{
    // Short codes are padded with zeros on the left, longer ones keep their last three digits, and
    // outer spaces are dropped. Empty input therefore becomes "000", which is a key like the
    // others and not an error at this point.
    EXPECT_EQ(ChaveBanco("41"), "041");
    EXPECT_EQ(ChaveBanco("0341"), "341");
    EXPECT_EQ(ChaveBanco(" 341 "), "341");
    EXPECT_EQ(ChaveBanco(""), "000");
    // The dispatcher has to normalise the code itself: "0341" reaches the class of 341 without the
    // caller calling ChaveBanco first.
    EXPECT_EQ(DespacharGetNomeBanco("0341"), QString::fromUtf8("Banco Itaú S.A."));
}

TEST(Registry, MissingPluginMessagesNameTheKey)
{
    // No class is registered for 999, so the lookup itself fails; the wording then depends on the
    // operation asked for, with one text for boletos, one for the name and one for files.
    TcbTitulo t;
    samples::fill(t, "999");
    EXPECT_EQ(MensagemDeFalha([&] { t.CodigoBarra(); }),
              QString::fromUtf8("Os boletos para o banco 999 não estão disponíveis"));
    EXPECT_EQ(MensagemDeFalha([&] { t.DigitoNossoNumero(); }),
              QString::fromUtf8("Os boletos para o banco 999 não estão disponíveis"));
    EXPECT_EQ(MensagemDeFalha([&] { t.Cedente->ContaBancaria->Banco.Nome(); }),
              QString::fromUtf8("O banco 999 não está disponível"));
    // A bank whose code was never set reports key 000, in line with ChaveBanco("").
    TcbBanco vazio;
    EXPECT_EQ(MensagemDeFalha([&] { vazio.Nome(); }), QString::fromUtf8("O banco 000 não está disponível"));
    // Bank 229 has no plug-in of its own.
    samples::fill(t, "229");
    EXPECT_EQ(MensagemDeFalha([&] { t.CodigoBarra(); }),
              QString::fromUtf8("Os boletos para o banco 229 não estão disponíveis"));

    TcbCobranca c;
    QStringList lines;
    EXPECT_EQ(MensagemDeFalha([&] { DespacharGerarRemessa("999", c, lines); }),
              QString::fromUtf8("Processamento de arquivos remessa / retorno para o banco 999 não está disponível"));
    // A return file's key is taken as read.
    EXPECT_EQ(MensagemDeFalha([&] { DespacharLerRetorno(" 41", c, lines); }),
              QString::fromUtf8("Processamento de arquivos remessa / retorno para o banco  41 não está disponível"));

    // The boleto texts stay as the layout passed them.
    samples::fill(t, "999");
    // Five different values, so that a cleared, changed or swapped argument would show in the
    // comparison.
    QString a = "ag", n = "nn", ca = "ca", e = "es", u = "us";
    DespacharFormatarBoleto(t, a, n, ca, e, u);
    EXPECT_EQ(QStringList({a, n, ca, e, u}), QStringList({"ag", "nn", "ca", "es", "us"}));
}

namespace {
QString nomeDeTeste() { return QStringLiteral("Banco de Teste"); }
void formatarDeTeste(const TcbTitulo &, QString &a, QString &, QString &, QString &, QString &) { a = "mudou"; }
} // namespace

TEST(Registry, MissingOperationMessagesNameTheKey)
{
    // Only the code is filled in, so the lookup for 990 succeeds and each message speaks of the
    // one operation that is absent rather than of the bank.
    TcbBancoPlugin partial;
    partial.Codigo = "990";
    TcbBancoRegistry::instance().Registrar(partial);
    TcbTitulo t;
    samples::fill(t, "990");
    TcbCobranca c;
    QStringList lines;
    EXPECT_EQ(MensagemDeFalha([&] { t.Cedente->ContaBancaria->Banco.Nome(); }),
              QString::fromUtf8("O nome do banco 990 não está disponível"));
    EXPECT_EQ(MensagemDeFalha([&] { t.CalcularDigitoNossoNumero(); }),
              QString::fromUtf8("O cálculo do dígito do nosso número para o banco 990 não está disponível"));
    EXPECT_EQ(MensagemDeFalha([&] { t.CodigoBarra(); }),
              QString::fromUtf8("A geração de código de barras para títulos do banco 990 não está disponível"));
    EXPECT_EQ(MensagemDeFalha([&] { DespacharGerarRemessa("990", c, lines); }),
              QString::fromUtf8("A geração de arquivo remessa para o banco 990 não está disponível"));
    EXPECT_EQ(MensagemDeFalha([&] { DespacharLerRetorno("990", c, lines); }),
              QString::fromUtf8("O processamento de arquivo retorno do banco 990 não está disponível"));
    // An absent FormatarBoleto raises nothing and leaves the text as it was, unlike the other
    // operations tried above.
    QString a = "ag", n, ca, e, u;
    DespacharFormatarBoleto(t, a, n, ca, e, u);
    EXPECT_EQ(a, "ag");

    partial.GetNomeBanco = nomeDeTeste;
    partial.FormatarBoleto = formatarDeTeste;
    TcbBancoRegistry::instance().Registrar(partial);  // replaces the class in place
    // The title was filled before the second registration and is not filled again, so the name
    // must be looked up at each call; a plug-in remembered from the earlier call would still fail
    // here.
    EXPECT_EQ(t.Cedente->ContaBancaria->Banco.Nome(), "Banco de Teste");
    DespacharFormatarBoleto(t, a, n, ca, e, u);
    EXPECT_EQ(a, "mudou");
}

TEST(Registry, FileOperationsOfBanksWithoutCollectionFiles)
{
    // These 12 codes and the 19 below, together with 341, 653 and 104 of the next test, make up
    // the 34 banks with no code in two groups. A bank that gains file support has to leave its
    // list.
    const QStringList answerFalse = QStringLiteral("707 237 748 756 224 329 457 094 274 133 336 208").split(u' ');
    const QStringList raise = QStringLiteral("001 004 275 356 033 453 422 399 479 409 347 745 246 212 643 021 604 594 637")
                                  .split(u' ');
    TcbCobranca c;
    // Marker values: after all the calls below, the checks at the end show that neither a false
    // answer nor an exception touched the file name, the lines or the titles.
    c.NomeArquivo = "intacto";
    QStringList lines{"linha"};
    for (const QString &code : answerFalse) {
        EXPECT_FALSE(DespacharGerarRemessa(code, c, lines)) << code.toStdString();
        EXPECT_FALSE(DespacharLerRetorno(code, c, lines)) << code.toStdString();
    }
    for (const QString &code : raise) {
        const QString nome = DespacharGetNomeBanco(code);
        EXPECT_EQ(MensagemDeFalha([&] { DespacharGerarRemessa(code, c, lines); }),
                  QString::fromUtf8("Geração de arquivo remessa não está disponível para o banco %1 - %2").arg(code, nome));
        const char *retorno = (code == "347" || code == "604")
            ? "Processamento de arquivo remessa não está disponível para o banco %1 - %2"
            : "Processamento de arquivo retorno não está disponível para o banco %1 - %2";
        EXPECT_EQ(MensagemDeFalha([&] { DespacharLerRetorno(code, c, lines); }),
                  QString::fromUtf8(retorno).arg(code, nome));
    }
    // Bank 246 is already in the list above, but there the expected name comes from the registry;
    // here the whole text is spelled out, so a wrong name cannot match itself.
    EXPECT_EQ(MensagemDeFalha([&] { DespacharGerarRemessa("246", c, lines); }),
              QString::fromUtf8("Geração de arquivo remessa não está disponível para o banco 246 - ABC do Brasil"));
    EXPECT_EQ(lines, QStringList{"linha"});
    EXPECT_EQ(c.NomeArquivo, "intacto");
    EXPECT_EQ(c.Titulos.Count(), 0);
}

// The banks with collection files write them through a direct dispatch, before the
// collection component ever touched a file.
TEST(Registry, BanksWithCollectionFilesWriteThemFromTheStart)
{
    struct Case { const char *code; qsizetype width; };
    for (const Case &k : {Case{"341", 400}, Case{"653", 400}, Case{"104", 240}}) {
        TcbCobranca c;
        // The record width decides the layout, so a bank added to this table needs the width that
        // its layout writes.
        c.LayoutArquivo = k.width == 240 ? TLayoutArquivo::laCNAB240 : TLayoutArquivo::laCNAB400;
        TcbTitulo t;
        samples::fill(t, k.code);
        if (k.width == 240)
            t.Cedente->CodigoCedente = QStringLiteral("123456");  // CAIXA's assignor code has six digits
        c.Titulos.Add(t);
        QStringList lines;
        // The exception is caught so that its text is reported beside the bank code, instead of
        // ending the test without saying which bank raised it.
        QString failure;
        try {
            EXPECT_TRUE(DespacharGerarRemessa(k.code, c, lines)) << k.code;
        } catch (const Exception &e) {
            failure = e.message();
        }
        EXPECT_TRUE(failure.isEmpty()) << k.code << ": " << failure.toStdString();
        // Has to be an ASSERT, since first() below must not be called on an empty list.
        ASSERT_GE(lines.size(), 3) << k.code;
        EXPECT_EQ(lines.first().size(), k.width) << k.code;
        // The file header: its record kind and the bank's code where each layout puts them.
        const QString &header = lines.first();
        // Offsets count from zero. In the 240 layout the kind is column 8 and the bank code
        // columns 1 to 3; in the 400 layout they are column 1 and columns 77 to 79.
        EXPECT_EQ(k.width == 240 ? header.mid(7, 1) : header.left(1), "0") << k.code;
        EXPECT_EQ(k.width == 240 ? header.left(3) : header.mid(76, 3), k.code) << k.code;
    }
}

// The amount in words over a cheque's two lines, against the form's rules: the first
// line holds up to 55 characters of words (layout A) or what the amount in figures leaves
// of 52 (layout B), the second the rest; the words end with asterisks up to their line's
// end and ")" (a position is left blank after the words), and words that cannot end inside
// the two lines are not closed. Then the other texts a cheque carries.

#include "src/printing/cheques/textos_cheque.h"

#include "src/common/extenso.h"
#include "src/printing/print_formats.h"
#include "platform/textprinter/text_document.h"

#include <gtest/gtest.h>

namespace textos_cheque_test {

using namespace quira::printing::cheques;

namespace {

QString w(int n) { return QString(n, u'A'); }
QString st(int n) { return QString(n, u'*'); }

quira::common::TExtenso &extenso()
{
    static quira::common::TExtenso e;
    e.setCurrency({"real", "reais", "centavo", "centavos"});
    return e;
}

rtl::Currency reais(const char *valor) { return *rtl::Currency::parse(QString::fromLatin1(valor)); }

TEST(ExtensoCheque, LinesForWordsOfEachLength)
{
    const QString fv8 = "1.234,56";
    const QString b8 = "(1.234,56)(";
    const struct {
        LeiauteExtenso leiaute;
        QString valor;  // its length is V
        int tamanho;    // of the words
        QString linha1, linha2;
        bool fechado;
    } casos[] = {
        // Layout A: the words alone.
        {LeiauteExtenso::A, {}, 0, "(" + st(53) + ")", "(" + st(54) + ")", true},
        {LeiauteExtenso::A, {}, 30, "(" + w(30) + st(23) + ")", "(" + st(54) + ")", true},
        {LeiauteExtenso::A, {}, 52, "(" + w(52) + st(1) + ")", "(" + st(54) + ")", true},
        {LeiauteExtenso::A, {}, 53, "(" + w(53) + ")", "(" + st(54) + ")", true},
        {LeiauteExtenso::A, {}, 54, "(" + w(54), st(53) + ")", true},
        {LeiauteExtenso::A, {}, 55, "(" + w(55), st(53) + ")", true},
        {LeiauteExtenso::A, {}, 80, "(" + w(55), w(25) + st(28) + ")", true},
        {LeiauteExtenso::A, {}, 107, "(" + w(55), w(52) + st(1) + ")", true},
        {LeiauteExtenso::A, {}, 108, "(" + w(55), w(53) + ")", true},
        {LeiauteExtenso::A, {}, 109, "(" + w(55), w(54), false},
        {LeiauteExtenso::A, {}, 115, "(" + w(55), w(55), false},  // positions beyond 110 never print
        // Layout B: the amount in figures first (V = 8), the words in what it leaves.
        {LeiauteExtenso::B, fv8, 30, b8 + w(30) + st(12) + ")", "(" + st(57) + ")", true},
        {LeiauteExtenso::B, fv8, 41, b8 + w(41) + st(1) + ")", "(" + st(57) + ")", true},
        {LeiauteExtenso::B, fv8, 42, b8 + w(42) + ")", "(" + st(57) + ")", true},
        {LeiauteExtenso::B, fv8, 43, b8 + w(43), st(53) + ")", true},
        {LeiauteExtenso::B, fv8, 44, b8 + w(44), st(53) + ")", true},
        {LeiauteExtenso::B, fv8, 45, b8 + w(44), w(1) + st(52) + ")", true},
        {LeiauteExtenso::B, fv8, 96, b8 + w(44), w(52) + st(1) + ")", true},
        // Past 104 - V the second line runs longer than its asterisks' end, still closed.
        {LeiauteExtenso::B, fv8, 100, b8 + w(44), w(56) + ")", true},
        {LeiauteExtenso::B, fv8, 108, b8 + w(44), w(64) + ")", true},
        {LeiauteExtenso::B, fv8, 109, b8 + w(44), w(65), false},
        {LeiauteExtenso::B, "3,00", 10, "(3,00)(" + w(10) + st(36) + ")", "(" + st(57) + ")", true},
        {LeiauteExtenso::B, "1.454.454,77", 115, "(1.454.454,77)(" + w(40), w(70), false},
    };
    for (const auto &c : casos) {
        const LinhasExtenso linhas = ExtensoCheque(w(c.tamanho), c.leiaute, c.valor);
        const std::string nome = (c.leiaute == LeiauteExtenso::A ? "A " : "B ") + c.valor.toStdString() + " "
                                 + std::to_string(c.tamanho);
        EXPECT_EQ(linhas.linha1, c.linha1) << nome;
        EXPECT_EQ(linhas.linha2, c.linha2) << nome;
        EXPECT_EQ(linhas.fechado, c.fechado) << nome;
    }
}

TEST(ExtensoCheque, TheAmountsOwnWords)
{
    const QString mil = PalavrasCheque(extenso(), reais("1234.56"));
    EXPECT_EQ(mil, "UM MIL, DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS");
    const LinhasExtenso a = ExtensoCheque(mil, LeiauteExtenso::A, "1.234,56");
    EXPECT_EQ(a.linha1, "(UM MIL, DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E ");
    EXPECT_EQ(a.linha2, "SEIS CENTAVOS" + st(40) + ")");
    const LinhasExtenso b = ExtensoCheque(mil, LeiauteExtenso::B, "1.234,56");
    EXPECT_EQ(b.linha1, "(1.234,56)(UM MIL, DUZENTOS E TRINTA E QUATRO REAIS E C");
    EXPECT_EQ(b.linha2, "INQUENTA E SEIS CENTAVOS" + st(29) + ")");
    const LinhasExtenso quinze = ExtensoCheque(PalavrasCheque(extenso(), reais("15000.00")), LeiauteExtenso::A, "15.000,00");
    EXPECT_EQ(quinze.linha1, "(QUINZE MIL REAIS" + st(37) + ")");
    EXPECT_EQ(quinze.linha2, "(" + st(54) + ")");

    // Every letter a capital, accented ones too; the printer folds the accents to capitals.
    const struct {
        const char *valor;
        const char *palavras;
        const char *impressas;
    } acentuadas[] = {
        {"3.00", "TRÊS REAIS", "TRES REAIS"},
        {"1000000.00", "UM MILHÃO DE REAIS", "UM MILHAO DE REAIS"},
        {"2000000.03", "DOIS MILHÕES DE REAIS E TRÊS CENTAVOS", "DOIS MILHOES DE REAIS E TRES CENTAVOS"},
        {"1000000000.00", "UM BILHÃO DE REAIS", "UM BILHAO DE REAIS"},
    };
    for (const auto &a : acentuadas) {
        const QString palavras = PalavrasCheque(extenso(), reais(a.valor));
        EXPECT_EQ(palavras, QString::fromUtf8(a.palavras)) << a.valor;
        EXPECT_EQ(textprinter::transliterate(palavras), QLatin1String(a.impressas)) << a.valor;
    }

    // Words no cheque can carry whole.
    const QString longas = PalavrasCheque(extenso(), reais("1454454.77"));
    EXPECT_EQ(longas.size(), 115);
    EXPECT_FALSE(ExtensoCheque(longas, LeiauteExtenso::A, "1.454.454,77").fechado);
    EXPECT_FALSE(ExtensoCheque(longas, LeiauteExtenso::B, "1.454.454,77").fechado);
}

TEST(TextosCheque, CapitalsOfEveryLetterKeepTheTextsLength)
{
    const struct {
        const char *texto;
        const char *maiusculas;
    } casos[] = {
        {"Quira Demonstração Ltda", "QUIRA DEMONSTRAÇÃO LTDA"},
        {"São Paulo", "SÃO PAULO"},
        {"três, seis e noventa", "TRÊS, SEIS E NOVENTA"},
        {"Agropecuária Ñandú à vista", "AGROPECUÁRIA ÑANDÚ À VISTA"},
        // No capital of its own: kept, one character for one, so a form's columns hold.
        {"Straße nº 1", "STRAßE Nº 1"},
    };
    for (const auto &c : casos) {
        const QString m = quira::printing::maiusculas(QString::fromUtf8(c.texto));
        EXPECT_EQ(m, QString::fromUtf8(c.maiusculas)) << c.texto;
        EXPECT_EQ(m.size(), QString::fromUtf8(c.texto).size()) << c.texto;
    }
}

TEST(TextosCheque, PayeeAmountPlaceAndDate)
{
    EXPECT_EQ(NominalCheque(QString(40, u'N')), QString(40, u'N') + st(15));
    EXPECT_EQ(NominalCheque(QString()), st(55));
    EXPECT_EQ(NominalCheque(QString(60, u'N')), QString(60, u'N'));
    EXPECT_EQ(ValorCheque(reais("1234.56")), "(1.234,56)");
    EXPECT_EQ(ValorCheque(reais("0.5")), "(0,50)");
    EXPECT_EQ(LocalDataCheque("São Paulo", QDate(2024, 3, 5), 34), QStringLiteral("São Paulo, 05    Março"));
    EXPECT_EQ(LocalDataCheque("Curitiba", QDate(2024, 12, 31), 34), "Curitiba, 31    Dezembro");
    EXPECT_EQ(AnoCheque(QDate(2024, 3, 5)), "2024");
}

TEST(TextosCheque, ALongCityGivesWayToTheDateAndMonth)
{
    const struct {
        const char *cidade;
        QDate data;
        int largura;
        const char *localData;
    } casos[] = {
        // 34 columns: the Itaú form's place and date at 36, its year at 70.
        {"Sao Jose dos Pinhais", {2026, 12, 14}, 34, "S. J. dos Pinhais, 14    Dezembro"},
        {"Sao Jose dos Pinhais", {2026, 2, 14}, 34, "S. J. dos Pinhais, 14    Fevereiro"},
        {"Sao Jose dos Pinhais", {2026, 10, 14}, 34, "S. Jose dos Pinhais, 14    Outubro"},
        {"Sao Jose dos Pinhais", {2026, 10, 14}, 35, "Sao Jose dos Pinhais, 14    Outubro"},
        {"Sao Jose dos Pinhais", {2026, 8, 14}, 34, "Sao Jose dos Pinhais, 14    Agosto"},
        {"Santa Rita do Passa Quatro", {2026, 9, 1}, 34, "S. R. do P. Quatro, 01    Setembro"},
        {"Santa Rita do Passa Quatro", {2026, 2, 1}, 30, "S. R. do P. Q, 01    Fevereiro"},
        {"Rio de Janeiro", {2026, 2, 28}, 30, "R. de Janeiro, 28    Fevereiro"},
        {"Florianópolis", {2026, 2, 28}, 25, "Florianó, 28    Fevereiro"},
        // No room for the city: the date and month still whole.
        {"Curitiba", {2026, 2, 28}, 10, ", 28    Fevereiro"},
    };
    for (const auto &c : casos) {
        const QString texto = LocalDataCheque(QString::fromUtf8(c.cidade), c.data, c.largura);
        EXPECT_EQ(texto, QString::fromUtf8(c.localData)) << c.cidade << " " << c.largura;
        if (c.largura >= 17) {
            EXPECT_LE(texto.size(), c.largura) << c.cidade;
        }
    }
}

} // namespace

} // namespace textos_cheque_test

/*
 * Checks what a prepared boleto form holds by reading captions, pictures, fonts and positions off
 * its elements, without printing a page. Tests mostly go through Preparado, which fills a sample
 * title for a bank, lets the test change it, picks the layout from the changed title and runs the
 * preparer on it. The result is then looked up by element name, where the ending tells the copies
 * of one field apart, such as 3 for the ficha de compensação. A parameterised table covers the
 * bank header, and the tests after it cover the field rules, the choice of layout and the forms
 * that differ from the general one.
 */
#include "src/collection/banco_registry.h"
#include "src/collection/exception.h"
#include "src/collection/layouts/bank_header.h"
#include "src/collection/layouts/boleto_form.h"
#include "src/collection/layouts/preparar_boleto.h"

#include "../sample_titles.h"

#include <gtest/gtest.h>

using namespace quira::collection;
using namespace quira::collection::layouts;

namespace {

// Handed to the preparer in place of the clock, so the outcome does not depend on the day the
// tests run. The processing date is expected to print as this same day, 12/02/2025.
const QDate kHoje(2025, 2, 12);

// Expected names come from the bank registry and not from literals, so a name changed there
// changes the expectation along with the form.
QString nomeBanco(const QString &codigo) { return DespacharGetNomeBanco(codigo); }

// A label the form lacks is recorded as a failure and read as empty text, so the test goes on
// without dereferencing null. A test that expects an empty caption therefore still fails when the
// label itself is gone.
QString caption(const TBoleto &f, const QString &name)
{
    const report::Label *l = f.label(name);
    EXPECT_NE(l, nullptr) << name.toStdString();
    return l ? l->caption : QString();
}

// Keeps the title beside the form made from it, so a test can compare the two afterwards, as the
// Banestes test does with the bar code.
struct Preparado {
    TcbTitulo t;
    std::unique_ptr<TBoleto> f;
    explicit Preparado(const QString &banco, const std::function<void(TcbTitulo &)> &ajuste = {})
    {
        samples::fill(t, banco);
        // Runs after the sample data, so what the test sets wins. The default is an empty
        // function, which would throw if called, hence the check.
        if (ajuste)
            ajuste(t);
        // The layout has to be chosen after the adjustment, because it depends on fields the
        // adjustment may change: bank 399 with CobrancaRegistrada 0 gets TipoBoleto::SemRegistro,
        // and with 1 the general form.
        f = std::make_unique<TBoleto>(LayoutDoTitulo(t));
        Preparar(t, *f, kHoje);
    }
};

// One row of the header table: the bank and its correspondent go in, and the other fields are what
// the form must show. Rows are written positionally, so a field added or moved here has to be
// added or moved in each row.
struct Cabecalho {
    const char *banco;
    const char *correspondente;
    const char *logo;        // image of the ficha de compensação that shows; "" none
    bool nomeMostra;         // the name label keeps the bank's name
    double fonteNome;        // 0: design font
    const char *codigo;
    const char *local;       // "*": the long title ending with the bank's name
};

// Adds nothing to the fixture; it only fixes the parameter type, so that each row of the table
// becomes a test of its own.
class HeaderTable : public ::testing::TestWithParam<Cabecalho> {};

TEST_P(HeaderTable, FichaDeCompensacaoHeader)
{
    const Cabecalho c = GetParam();
    // The correspondent is assigned even when the row leaves it empty, so the outcome does not
    // hang on what the sample title carries there.
    Preparado p(QLatin1String(c.banco), [&](TcbTitulo &t) {
        t.Cedente->ContaBancaria->BancoCorrespondente = QLatin1String(c.correspondente);
    });
    const TBoleto &f = *p.f;
    const QString nome = nomeBanco(QLatin1String(c.banco));
    int n = 0;
    const LogoBanco *logos = logosBancos(n);
    // Goes through the whole logo table and not just the expected logo, so a second picture left
    // showing fails too. For the 341 row, imgNomeBancoItau3 must hold a picture and the others
    // must be null; a row with an empty logo demands that all are null. The lookup relies on
    // nomes[3] naming an image that exists on the form.
    for (int i = 0; i < n; ++i) {
        const QString img = QLatin1String(logos[i].nomes[3]);
        EXPECT_EQ(!f.image(img)->picture.isNull(), img == QLatin1String(c.logo)) << img.toStdString();
    }
    const report::Label *nomeLabel = f.label(QStringLiteral("txtNomeBanco3"));
    // Bank 594 prints a short name of its own instead of the registry's. For the others the row
    // decides between the registry name and an empty caption. A logo does not settle it: rows 356
    // and 399 expect a picture and the name together.
    if (QLatin1String(c.banco) == u"594")
        EXPECT_EQ(nomeLabel->caption, QStringLiteral("ASA"));
    else
        EXPECT_EQ(nomeLabel->caption, c.nomeMostra ? nome : QString());
    // A size of 0 in the row skips the check, so such a row says nothing about the font and does
    // not promise the design size.
    if (c.fonteNome > 0) {
        EXPECT_EQ(nomeLabel->font().pointSizeF(), c.fonteNome);
    }
    EXPECT_EQ(caption(f, QStringLiteral("txtCodigoBanco3")), QLatin1String(c.codigo));
    // The star stands for the long title with the registry name inside, so bank 594 shows its
    // short name in the header and the registry name here. The other texts hold accents and are
    // decoded as UTF-8; read as Latin-1, as the plain codes are, they would come out garbled.
    const QString local = QLatin1String(c.local) == u"*"
        ? QStringLiteral("Local de Pagamento (Pagável preferencialmente em qualquer Agência ") + nome + u')'
        : QString::fromUtf8(c.local);
    EXPECT_EQ(caption(f, QStringLiteral("lblLocalPagamento3")), local);
    EXPECT_EQ(caption(f, QStringLiteral("lblLocalPagamento")), local);
}

// The three 237 rows differ only in the correspondent: 707 and 229 shorten the payment place to
// its bare heading, and no correspondent gives the long title. The 748 row shows why the code is
// text, as its check digit is the letter X.
INSTANTIATE_TEST_SUITE_P(
    Bancos, HeaderTable,
    ::testing::Values(
        Cabecalho{"341", "", "imgNomeBancoItau3", false, 0, "341-7",
                  "Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)"},
        Cabecalho{"001", "", "", true, 10, "001-9", "Local de Pagamento"},
        // The logo covers the name, and still the payment place names the bank.
        Cabecalho{"033", "", "imgNomeBancoSantander3", false, 0, "033-7", "*"},
        Cabecalho{"356", "", "imgNomeBancoReal3", true, 0, "356-5", "*"},
        Cabecalho{"399", "", "imgNomeBanco03", true, 0, "399-9",
                  "Local de Pagamento (Pagar preferencialmente em agência do HSBC)"},
        Cabecalho{"594", "", "", true, 19, "594-0", "*"},
        Cabecalho{"004", "", "", true, 8, "004-3", "*"},
        Cabecalho{"237", "707", "", true, 10, "237-2", "Local de Pagamento"},
        Cabecalho{"237", "229", "", true, 10, "237-2", "Local de Pagamento"},
        Cabecalho{"237", "", "", true, 10, "237-2", "*"},
        Cabecalho{"748", "", "imgNomeBancoSicredi3", false, 0, "748-X", "*"},
        Cabecalho{"329", "", "imgNomeBancoQI3", false, 0, "329-8", "Local de Pagamento"},
        Cabecalho{"409", "", "", true, 10, "409-0", "Local de Pagamento:   Até o vencimento pagável em qualquer Banco."},
        Cabecalho{"208", "", "imgNomeBancoBTG3", false, 0, "208-1", "*"}));

// The delivery receipt and the registration sheet are turned on because they are disabled by
// default and their labels would then stay empty.
TEST(BankHeader, Asa19PointsAtItsTopInEveryBand)
{
    Preparado p(QStringLiteral("594"), [](TcbTitulo &t) {
        t.ImprimeComprovanteEntrega = TImprimeComprovanteEntrega::aSim;
        t.ImprimeFichaRegistro = TImprimeFichaRegistro::tSim;
    });
    // The name has the same 19 point font in each band but not the same top, so the offsets are
    // listed band by band and cannot be replaced by one constant.
    const std::pair<const char *, double> tops[] = {
        {"txtNomeBancoEntrega", 5}, {"txtNomeBanco", 4}, {"txtNomeBanco2", 1}, {"txtNomeBanco3", 5}};
    for (const auto &[name, top] : tops) {
        const report::Label *l = p.f->label(QLatin1String(name));
        EXPECT_EQ(l->caption, QStringLiteral("ASA"));
        EXPECT_EQ(l->top, top) << name;
        EXPECT_EQ(l->font().pointSizeF(), 19);
    }
}

// The delivery band is on here, so the empty name in it is the rule for this bank and not the
// effect of a band left unfilled. The last check makes sure that another bank's picture is not
// filled along the way.
TEST(BankHeader, DaycovalHasNoDeliveryLogo)
{
    Preparado p(QStringLiteral("707"), [](TcbTitulo &t) { t.ImprimeComprovanteEntrega = TImprimeComprovanteEntrega::aSim; });
    EXPECT_TRUE(caption(*p.f, QStringLiteral("txtNomeBancoEntrega")).isEmpty());
    EXPECT_FALSE(p.f->image(QStringLiteral("imgNomeBancoDaycoval1"))->picture.isNull());
    EXPECT_FALSE(p.f->image(QStringLiteral("imgNomeBancoDaycoval3"))->picture.isNull());
    EXPECT_TRUE(p.f->image(QStringLiteral("imgNomeBancoItau3"))->picture.isNull());
}

// Zero counts as missing however many digits it is written with. The message must quote the text
// as it was given, so "000" appears as 000 and an empty number leaves empty parentheses.
TEST(Preparer, NossoNumeroZeroOrEmptyFails)
{
    for (const char *nn : {"0", "000", ""}) {
        TcbTitulo t;
        samples::fill(t, QStringLiteral("341"));
        t.NossoNumero = QLatin1String(nn);
        TBoleto f;
        // Caught by hand because the message is compared as well as the type. The failure line is
        // reached only when the preparer accepts the number.
        try {
            PrepararBoleto(t, f, kHoje);
            ADD_FAILURE() << nn;
        } catch (const Exception &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Nosso Número em branco ou Inválido (") + QLatin1String(nn) + QStringLiteral(")!"));
        }
    }
}

// With no adjustment, the delivery receipt and the registration sheet are disabled and their
// labels, ending in Entrega and 2, stay empty, while the other copies are filled.
TEST(Preparer, DefaultsFillReceiptAndFichaOnly)
{
    Preparado p(QStringLiteral("341"));
    const TBoleto &f = *p.f;
    EXPECT_FALSE(f.QRBandComprovanteEntrega->enabled);
    EXPECT_FALSE(f.QRFichaRegistro->enabled);
    EXPECT_TRUE(caption(f, QStringLiteral("txtNomeCedente2")).isEmpty());
    EXPECT_TRUE(caption(f, QStringLiteral("txtNomeCedenteEntrega")).isEmpty());
    // Names print in capitals, accented letters included, whereas the title of the form, checked
    // at the end, keeps the payer's name as it was typed.
    EXPECT_EQ(caption(f, QStringLiteral("txtNomeCedente3")), QStringLiteral("INDÚSTRIA EXEMPLO LTDA"));
    EXPECT_EQ(caption(f, QStringLiteral("txtSacadoNome")), QStringLiteral("JOÃO DA SILVA"));
    EXPECT_EQ(caption(f, QStringLiteral("txtValorDocumento3")), QStringLiteral("1.234,56"));
    EXPECT_EQ(caption(f, QStringLiteral("txtDataVencimento3")), QStringLiteral("05/03/2025"));
    EXPECT_EQ(caption(f, QStringLiteral("txtDataProcessamento3")), QStringLiteral("12/02/2025"));
    // Only the first five characters are compared, the agency and its slash, so the part after the
    // slash is not fixed by this test.
    EXPECT_EQ(caption(f, QStringLiteral("txtAgenciaCodigoCedente3")).left(5), QStringLiteral("1234/"));
    // The expected text for these amounts is blank and not "0,00".
    for (const char *n : {"txtValorDescontoAbatimento3", "txtValorCobrado3", "txtValorMoraMultaB3", "txtValorMoraMulta3"})
        EXPECT_TRUE(caption(f, QLatin1String(n)).isEmpty()) << n;
    // The ficha de compensação stands at the foot of the page.
    EXPECT_EQ(f.QRSubDetail1->height + f.QRBandEspaco->height, TBoleto::TopoFichaCompensacao);
    // The leading blank and the double blank before the bank's name are part of the expected text.
    EXPECT_EQ(f.title, QStringLiteral(" Cobrança - NF123  ") + nomeBanco(QStringLiteral("341")) +
                           QStringLiteral(" - Sacado: João da Silva"));
}

// A payer of type tiOutro gets the number as typed, with neither prefix nor mask. The adjustments
// do not set the guarantor's type, yet a number of 11 digits comes out as CPF and one of 14 as
// CNPJ.
TEST(Preparer, RegistrationTexts)
{
    Preparado outro(QStringLiteral("341"), [](TcbTitulo &t) {
        t.Sacado.TipoInscricao = TTipoInscricao::tiOutro;
        t.Sacado.NumeroCPFCGC = QStringLiteral("X-99");
        t.SacadoAvalista->Nome = QStringLiteral("Garantidor");
        t.SacadoAvalista->NumeroCPFCGC = QStringLiteral("12345678909");
    });
    EXPECT_EQ(caption(*outro.f, QStringLiteral("txtSacadoCPFCGC3")), QStringLiteral("X-99"));
    // A guarantor with a CPF gets the CPF mask.
    EXPECT_EQ(caption(*outro.f, QStringLiteral("txtSacadoAvalistaCPFCGC3")), QStringLiteral("CPF: 123.456.789-09"));
    EXPECT_EQ(caption(*outro.f, QStringLiteral("txtSacadoAvalistaNome")), QStringLiteral("GARANTIDOR"));
    Preparado juridica(QStringLiteral("341"), [](TcbTitulo &t) {
        t.Sacado.TipoInscricao = TTipoInscricao::tiPessoaJuridica;
        t.Sacado.NumeroCPFCGC = QStringLiteral("12345678000195");
        t.SacadoAvalista->Nome = QStringLiteral("Garantidora");
        t.SacadoAvalista->NumeroCPFCGC = QStringLiteral("11222333000181");
        t.Sacado.Endereco->Rua = QStringLiteral("Rua São Bento");
        t.Sacado.Endereco->Numero = QStringLiteral("12");
        t.Sacado.Endereco->Complemento = QStringLiteral("ap. 3");
        t.Sacado.Endereco->setCEP(QStringLiteral("01011000"));
        t.Sacado.Endereco->Bairro = QStringLiteral("Sé");
        t.Sacado.Endereco->Cidade = QStringLiteral("São Paulo");
        t.Sacado.Endereco->setEstado(QStringLiteral("SP"));
    });
    EXPECT_EQ(caption(*juridica.f, QStringLiteral("txtSacadoCPFCGC")), QStringLiteral("CNPJ: 12.345.678/0001-95"));
    EXPECT_EQ(caption(*juridica.f, QStringLiteral("txtSacadoAvalistaCPFCGC")), QStringLiteral("CNPJ: 11.222.333/0001-81"));
    // The spacing is part of the layout: three blanks before the complement, and four between
    // postal code, district, city and state. The address prints in capitals, and 01011000 becomes
    // 01011-000.
    EXPECT_EQ(caption(*juridica.f, QStringLiteral("txtSacadoRuaNumeroComplemento3")), QStringLiteral("RUA SÃO BENTO, 12   AP. 3"));
    EXPECT_EQ(caption(*juridica.f, QStringLiteral("txtSacadoCEPBairroCidadeEstado3")),
              QStringLiteral("01011-000    SÉ    SÃO PAULO    SP"));
    // With no guarantor even the heading goes blank, so the form does not show a caption with
    // nothing beside it.
    Preparado semAvalista(QStringLiteral("341"));
    EXPECT_TRUE(caption(*semAvalista.f, QStringLiteral("lblSacadoAvalista3")).isEmpty());
}

TEST(Preparer, BankRulesOfTheFields)
{
    // Both amounts are set to 1,00, so the blanks expected below come from the rule for this bank
    // without registration and not from amounts of zero. The choice of layout is not affected,
    // since 341 keeps the general form either way.
    Preparado itau(QStringLiteral("341"), [](TcbTitulo &t) {
        t.CobrancaRegistrada = 0;
        t.ValorCobrado = rtl::Currency::fromCents(100);
        t.DescontoAbatimento = rtl::Currency::fromCents(100);
    });
    for (const char *n : {"txtCarteira", "txtValorDescontoAbatimento", "txtValorCobrado", "lblOutrasDeducoes",
                          "lblOutrosAcrescimos"})
        for (const char *s : {"", "3"})
            EXPECT_TRUE(caption(*itau.f, QLatin1String(n) + QLatin1String(s)).isEmpty()) << n << s;
    // This is the general form, used by bank 399 when the charge is registered. On its form
    // without registration the document kind stays blank, as a later test checks.
    Preparado hsbc(QStringLiteral("399"));
    EXPECT_EQ(caption(*hsbc.f, QStringLiteral("txtEspecieDocumento3")), QStringLiteral("PD"));
    EXPECT_EQ(caption(*hsbc.f, QStringLiteral("txtEspecieMoeda3")), QStringLiteral("REAL"));
    Preparado valores(QStringLiteral("001"), [](TcbTitulo &t) {
        t.ValorCobrado = rtl::Currency::fromCents(99900);
        // One cent below zero: the field must stay blank for a negative amount too, and not print
        // a minus sign.
        t.ValorOutrosCreditos = rtl::Currency::fromCents(-1);
        t.Cedente->EnderecoCedente = QStringLiteral("Rua A, 1");
    });
    EXPECT_EQ(caption(*valores.f, QStringLiteral("txtValorCobrado3")), QStringLiteral("999,00"));
    EXPECT_TRUE(caption(*valores.f, QStringLiteral("txtValorMoraMultaB3")).isEmpty());
    EXPECT_EQ(valores.f->label(QStringLiteral("txtLocalPagamento3"))->font().pointSizeF(), 7);
    // An issuer address moves the name up and to the right, from top 72 and left 8 to top 63 and
    // left 48, and shows the address label. The title without an address, below, checks the other
    // position, so the two sets of coordinates have to be changed together.
    const report::Label *nome = valores.f->label(QStringLiteral("txtNomeCedente3"));
    EXPECT_EQ(nome->top, 63);
    EXPECT_EQ(nome->left, 48);
    EXPECT_TRUE(valores.f->label(QStringLiteral("txtEnderecoCedente3"))->visible);
    Preparado semEndereco(QStringLiteral("001"));
    EXPECT_EQ(semEndereco.f->label(QStringLiteral("txtNomeCedente3"))->top, 72);
    EXPECT_EQ(semEndereco.f->label(QStringLiteral("txtNomeCedente3"))->left, 8);
    EXPECT_FALSE(semEndereco.f->label(QStringLiteral("txtEnderecoCedente3"))->visible);
}

// Only the exact text "1" turns the typed line on; "S" and an empty text count as off. When on,
// the receipt repeats the line of the ficha and its heading changes from lblReciboSacado to
// lblReciboPagador. When off, the line must be empty as well as hidden.
TEST(Preparer, TypedLineOnTheReceiptOnlyForOne)
{
    for (const char *v : {"1", "0", "S", ""}) {
        // The adjustment runs inside the constructor, so capturing the loop variable by reference
        // is enough; it would not be if Preparado kept the function for later.
        Preparado p(QStringLiteral("237"), [&](TcbTitulo &t) { t.Cedente->LinhaDigitavelRecibPagador = QLatin1String(v); });
        const bool um = QLatin1String(v) == u"1";
        const report::Label *linha = p.f->label(QStringLiteral("txtLinhaDigitavel"));
        EXPECT_EQ(linha->visible, um) << v;
        EXPECT_EQ(linha->caption, um ? caption(*p.f, QStringLiteral("txtLinhaDigitavel3")) : QString()) << v;
        EXPECT_EQ(p.f->label(QStringLiteral("lblReciboSacado"))->visible, !um);
        EXPECT_EQ(caption(*p.f, QStringLiteral("lblReciboPagador")), um ? QStringLiteral("Recibo Pagador") : QString());
    }
}

// Asking for the code is not enough: with Gerar at 1 but no Pix text, the image stays hidden and
// the instructions keep their full width of 502. With a text, both copies shrink to 368, which
// frees 134 units, and the font drops to 6.
TEST(Preparer, PixCodeNarrowsTheInstructions)
{
    Preparado vazio(QStringLiteral("341"), [](TcbTitulo &t) { t.EmissaoQrCode->Gerar = 1; });
    EXPECT_FALSE(vazio.f->image(QStringLiteral("ImgQRCode3"))->visible);
    EXPECT_EQ(vazio.f->memo(QStringLiteral("txtInstrucoes3"))->width, 502);
    Preparado pix(QStringLiteral("341"), [](TcbTitulo &t) {
        t.EmissaoQrCode->Gerar = 1;
        t.QRCodePix.QrCode = QStringLiteral("00020101021226");
    });
    for (const char *s : {"", "3"}) {
        EXPECT_TRUE(pix.f->image(QStringLiteral("ImgQRCode") + QLatin1String(s))->visible);
        EXPECT_FALSE(pix.f->image(QStringLiteral("ImgQRCode") + QLatin1String(s))->picture.isNull());
        EXPECT_EQ(pix.f->memo(QStringLiteral("txtInstrucoes") + QLatin1String(s))->width, 368);
        EXPECT_EQ(pix.f->memo(QStringLiteral("txtInstrucoes") + QLatin1String(s))->font().pointSizeF(), 6);
    }
}

// Registration matters for bank 399 only: it moves from the form without registration to the
// general one. Bank 104 gets its own form either way, and 341 stays on the general form even when
// unregistered.
TEST(Layouts, ChoiceByBankAndRegistration)
{
    struct Caso { const char *banco; int registrada; TipoBoleto tipo; };
    for (const Caso &c : {Caso{"399", 0, TipoBoleto::SemRegistro}, Caso{"399", 1, TipoBoleto::Geral},
                          Caso{"104", 0, TipoBoleto::B104}, Caso{"104", 1, TipoBoleto::B104},
                          Caso{"021", 1, TipoBoleto::B021}, Caso{"341", 0, TipoBoleto::Geral}}) {
        TcbTitulo t;
        samples::fill(t, QLatin1String(c.banco));
        t.CobrancaRegistrada = c.registrada;
        EXPECT_EQ(LayoutDoTitulo(t), c.tipo) << c.banco;
    }
}

// Only the presence of the handler is checked, through its conversion to bool; it is not called
// here.
TEST(Layouts, BarCodeHandlerOnEveryFormButTheUnregisteredOne)
{
    EXPECT_TRUE(bool(TBoleto(TipoBoleto::Geral).bandDetalhe->beforePrint));
    EXPECT_TRUE(bool(TBoleto(TipoBoleto::B021).bandDetalhe->beforePrint));
    EXPECT_TRUE(bool(TBoleto(TipoBoleto::B104).bandDetalhe->beforePrint));
    EXPECT_FALSE(bool(TBoleto(TipoBoleto::SemRegistro).bandDetalhe->beforePrint));
    // No title was given to this form, so there is nothing to draw, and preparing it must hide the
    // bar code image.
    TBoleto vazio;
    vazio.prepare();
    EXPECT_FALSE(vazio.image(QStringLiteral("imgCodigoBarras3"))->visible);
}

// This form has neither the label for the bank's name nor the Pix image, and the lookups answer
// null for them. Code shared between forms has to expect that before it uses an element.
TEST(Layouts, Banestes)
{
    Preparado p(QStringLiteral("021"), [](TcbTitulo &t) {
        t.ImprimeFichaRegistro = TImprimeFichaRegistro::tSim;
        t.Cedente->ContaBancaria->BancoCorrespondente = QStringLiteral("707");
        // Deliberately a key that does not belong to this title: the labels must show the one
        // taken from the bar code, whatever this field holds.
        t.ChaveASBACE = QStringLiteral("chave de outro título");
    });
    EXPECT_EQ(p.f->tipo(), TipoBoleto::B021);
    EXPECT_EQ(p.f->label(QStringLiteral("txtNomeBanco3")), nullptr);
    EXPECT_EQ(p.f->image(QStringLiteral("ImgQRCode3")), nullptr);
    // The correspondent's name is appended to the issuer on copy 2 only; the ficha keeps the
    // issuer alone.
    EXPECT_EQ(caption(*p.f, QStringLiteral("txtNomeCedente2")), QStringLiteral("INDÚSTRIA EXEMPLO LTDA / BANCO DAYCOVAL S.A"));
    EXPECT_EQ(caption(*p.f, QStringLiteral("txtNomeCedente3")), QStringLiteral("INDÚSTRIA EXEMPLO LTDA"));
    // The key is what follows the first 19 digits of the bar code. A code of 44 digits leaves 25,
    // which the size check confirms before the captions are compared.
    const QString chave = p.t.CodigoBarra().Codigo.mid(19);
    EXPECT_EQ(chave.size(), 25);
    for (const char *n : {"txtChaveASBACE1", "txtChaveASBACE2", "txtChaveASBACE3"})
        EXPECT_EQ(caption(*p.f, QLatin1String(n)), QStringLiteral("CHAVE ASBACE: ") + chave) << n;
    EXPECT_EQ(caption(*p.f, QStringLiteral("txtCodigoBanco3")), QStringLiteral("021-3"));
    EXPECT_EQ(caption(*p.f, QStringLiteral("lblLocalPagamento3")),
              QStringLiteral("Local de Pagamento (Pagável preferencialmente em qualquer agência até o vencimento)"));
    EXPECT_FALSE(p.f->image(QStringLiteral("imgNomeBancoBanestes3"))->picture.isNull());
}

// This form has its own logo images, one for each copy and with no bank in their names, so all of
// them are checked and not only that of the ficha.
TEST(Layouts, Caixa)
{
    Preparado p(QStringLiteral("104"), [](TcbTitulo &t) { t.ImprimeFichaRegistro = TImprimeFichaRegistro::tSim; });
    for (const char *n : {"txtCodigoBanco", "txtCodigoBanco2", "txtCodigoBanco3"})
        EXPECT_EQ(caption(*p.f, QLatin1String(n)), QStringLiteral("104-0"));
    for (const char *n : {"imgNomeBanco", "imgNomeBanco2", "imgNomeBanco3"})
        EXPECT_FALSE(p.f->image(QLatin1String(n))->picture.isNull()) << n;
    // The form repeats the typed line in a further label, which must match that of the ficha. Its
    // 54 characters are 47 digits, 3 dots and the 4 blanks between the five fields.
    EXPECT_EQ(caption(*p.f, QStringLiteral("txtLinhaDigitavel4")), caption(*p.f, QStringLiteral("txtLinhaDigitavel3")));
    EXPECT_EQ(caption(*p.f, QStringLiteral("txtLinhaDigitavel3")).size(), 54);
    EXPECT_EQ(p.f->findElement(QStringLiteral("txtCIP3")), nullptr);
    EXPECT_EQ(caption(*p.f, QStringLiteral("lblInstrucoes3")), QStringLiteral("Instruções (Texto de Responsabilidade do Beneficiário)"));
    EXPECT_EQ(caption(*p.f, QStringLiteral("lblLocalPagamento2")), QStringLiteral("Local de Pagamento"));
    EXPECT_EQ(p.f->memo(QStringLiteral("QRMemo1"))->lines.size(), 3);
}

// Covers the form that bank 399 gets when CobrancaRegistrada is 0. Its rules differ from the
// general form: document kind and write-off code are blank, and the issuer's name carries the
// registration number after six blanks, without the mask used for payers.
TEST(Layouts, HsbcWithoutRegistration)
{
    Preparado p(QStringLiteral("399"), [](TcbTitulo &t) {
        t.CobrancaRegistrada = 0;
        t.Cedente->ContaBancaria->ImprimirDigitoBoleto = 1;
        t.Cedente->NumeroCPFCGC = QStringLiteral("12345678000195");
        t.Cedente->Endereco->Rua = QStringLiteral("Av. Brasil");
        t.Cedente->Endereco->Numero = QStringLiteral("500");
        t.Cedente->Endereco->Complemento = QStringLiteral("sala 2");
        t.Cedente->Endereco->Bairro = QStringLiteral("Centro");
        t.Cedente->Endereco->setCEP(QStringLiteral("20040002"));
        t.Cedente->Endereco->Cidade = QStringLiteral("Rio de Janeiro");
        t.Cedente->Endereco->setEstado(QStringLiteral("RJ"));
    });
    EXPECT_EQ(p.f->tipo(), TipoBoleto::SemRegistro);
    // Eight bare digits are expected even with ImprimirDigitoBoleto at 1, with no dash after them.
    EXPECT_EQ(caption(*p.f, QStringLiteral("txtNossoNumero3")), QStringLiteral("12345678"));
    EXPECT_TRUE(caption(*p.f, QStringLiteral("txtCodigoBaixa3")).isEmpty());
    EXPECT_TRUE(caption(*p.f, QStringLiteral("txtEspecieDocumento3")).isEmpty());
    EXPECT_EQ(caption(*p.f, QStringLiteral("txtEspecieMoeda3")), QStringLiteral("REAL"));
    EXPECT_EQ(caption(*p.f, QStringLiteral("txtParcela3")), QStringLiteral("1"));
    EXPECT_EQ(caption(*p.f, QStringLiteral("txtNomeCedente")), QStringLiteral("INDÚSTRIA EXEMPLO LTDA      CNPJ: 12345678000195"));
    EXPECT_EQ(caption(*p.f, QStringLiteral("txtCodigoBanco3")), QStringLiteral("399-9"));
    // The beneficiary's address prints street and postal lines from their own fields.
    EXPECT_EQ(caption(*p.f, QStringLiteral("txtCedenteRuaNumeroComplementoBairro")), QStringLiteral("Av. Brasil, 500 sala 2 - Centro"));
    EXPECT_EQ(caption(*p.f, QStringLiteral("txtCedenteCEPEstado")), QStringLiteral("20040-002 - Rio de Janeiro - RJ"));
    EXPECT_FALSE(p.f->image(QStringLiteral("imgNomeBanco03"))->picture.isNull());
    EXPECT_TRUE(p.f->image(QStringLiteral("imgNomeBancoReal3"))->picture.isNull());
    // Here the title starts without the leading blank that the general form has. Only its
    // beginning is compared.
    EXPECT_TRUE(p.f->title.startsWith(QStringLiteral("Cobrança - NF123 - ")));
}

// Places are filled from the right, and a missing digit leaves a blank, not a zero: seven digits
// in the eight places of 00000-000 give " 1234-567". An empty text stays empty, so no lone dash is
// printed.
TEST(Masks, DigitsIntoPlaces)
{
    EXPECT_EQ(AplicarMascara(QStringLiteral("1234567"), QStringLiteral("00000-000")), QStringLiteral(" 1234-567"));
    EXPECT_EQ(AplicarMascara(QStringLiteral("01310100"), QStringLiteral("00000-000")), QStringLiteral("01310-100"));
    EXPECT_TRUE(AplicarMascara(QString(), QStringLiteral("00000-000")).isEmpty());
}

} // namespace

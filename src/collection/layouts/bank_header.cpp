/*
 * Fills the heading of one band of a boleto form: the bank's name or logo, its code box and the
 * place of payment. PreencherCabecalho finds the labels of the band by name and then acts by the
 * type of form. The general form picks its logo and payment text by bank and takes its code box
 * from CaixaCodigoBanco, while the other types use the computed code and mostly fixed texts. The
 * name has to be set before the logo step, which may clear or replace it. The band indexes arrays
 * of four, so it must be from 0 to 3.
 */
#include "src/collection/layouts/bank_header.h"

#include "src/collection/check_digits.h"

namespace quira::collection::layouts {

namespace {

// Gives the ending of the band's control names: txtNomeBancoEntrega for 0, txtNomeBanco for 1,
// txtNomeBanco2 for 2.
QString sufixo(int banda)
{
    switch (banda) {
    case 0: return QStringLiteral("Entrega");
    case 1: return QString();
    default: return QString::number(banda);
    }
}

// Banks whose code box is not their code's modulus-11 digit.
struct CodigoFixo { const char *banco; const char *correspondente; const char *caixa; };
// The first matching row wins, and a null correspondent matches any. Bank 237 with a correspondent
// not listed here falls through to the computed digit.
const CodigoFixo kCodigosFixos[] = {
    // A Bradesco boleto issued for a correspondent is still Bradesco's: 237-2 either way.
    {"237", "229", "237-2"}, {"237", "707", "237-2"}, {"094", nullptr, "094-1"},
    {"748", nullptr, "748-X"}, {"329", nullptr, "329-8"}, {"208", nullptr, "208-1"},
};

// Blanks the band's logos and then restores the bank's own, so a form used before for another bank
// keeps no old logo. Images the form lacks are skipped.
void logosGeral(TBoleto &f, const QString &banco, int banda, report::Label *nome)
{
    int n = 0;
    const LogoBanco *logos = logosBancos(n);
    report::Image *proprio = nullptr;
    for (int i = 0; i < n; ++i) {
        const QString imagem = QLatin1String(logos[i].nomes[banda]);
        if (report::Image *img = imagem.isEmpty() ? nullptr : f.image(imagem)) {
            img->picture = QImage();
            if (banco == QLatin1String(logos[i].banco))
                proprio = img;
        }
    }
    // Restored from the design after the loop, so that the blanking cannot wipe it again.
    if (proprio)
        proprio->picture = f.designPicture(proprio->name());
    if (banco == u"399" || banco == u"356")
        return;  // the name stays in front of its logo
    if (proprio) {
        proprio->bringToFront();
        nome->caption.clear();
        return;
    }
    if (banco == u"594") {
        const double tops[] = {5, 4, 1, 5};
        nome->caption = QStringLiteral("ASA");
        nome->setFontSize(19);
        nome->top = tops[banda];
        nome->bringToFront();
    } else if (banco == u"004") {
        nome->setFontSize(8);
    } else if (banda == 0 && (banco == u"707" || banco == u"224")) {
        nome->caption.clear();
    } else {
        nome->setFontSize(10);
    }
}

// The special cases come first; the rest get a sentence with the bank's name. Bank 237 gets the
// bare label only with correspondent 229 or 707.
QString localPagamentoGeral(const QString &banco, const QString &correspondente, const QString &nomeBanco)
{
    if (banco == u"341")
        return QStringLiteral("Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)");
    if (banco == u"399")
        return QStringLiteral("Local de Pagamento (Pagar preferencialmente em agência do HSBC)");
    if (banco == u"409")
        return QStringLiteral("Local de Pagamento:   Até o vencimento pagável em qualquer Banco.");
    if (banco == u"001" || banco == u"329" || (banco == u"237" && (correspondente == u"229" || correspondente == u"707")))
        return QStringLiteral("Local de Pagamento");
    // The bank's own name, also when its logo covers the name label.
    return QStringLiteral("Local de Pagamento (Pagável preferencialmente em qualquer Agência ") + nomeBanco
           + QStringLiteral(")");
}

} // namespace

// The fixed boxes are tried before the digit is computed, so 237 with 229 gives 237-2 without
// calling Modulo11.
QString CaixaCodigoBanco(const QString &banco, const QString &correspondente)
{
    for (const CodigoFixo &c : kCodigosFixos)
        if (banco == QLatin1String(c.banco) && (!c.correspondente || correspondente == QLatin1String(c.correspondente)))
            return QLatin1String(c.caixa);
    return banco + u'-' + Modulo11(banco, 9, false);
}

void PreencherCabecalho(TBoleto &f, const QString &banco, const QString &nomeBanco, const QString &correspondente,
                        int banda)
{
    const QString s = sufixo(banda);
    report::Label *nome = f.label(QStringLiteral("txtNomeBanco") + s);
    report::Label *codigo = f.label(QStringLiteral("txtCodigoBanco") + s);
    report::Label *local = f.label(QStringLiteral("lblLocalPagamento") + s);
    const QString simples = banco + u'-' + Modulo11(banco, 9, false);
    switch (f.tipo()) {
    case TipoBoleto::Geral:
        nome->caption = nomeBanco;
        logosGeral(f, banco, banda, nome);
        local->caption = localPagamentoGeral(banco, correspondente, nomeBanco);
        codigo->caption = CaixaCodigoBanco(banco, correspondente);
        break;
    case TipoBoleto::B021:
        // The name and the place of payment of this form are left as they are.
        codigo->caption = simples;
        break;
    case TipoBoleto::B104:
        nome->caption = nomeBanco;
        nome->caption.clear();  // the bank's logo says it
        local->caption = QStringLiteral("Local de Pagamento");
        codigo->caption = simples;
        break;
    case TipoBoleto::SemRegistro: {
        nome->caption = nomeBanco;
        const QString real[] = {QStringLiteral("imgNomeBancoEntregaReal"), QStringLiteral("imgNomeBancoReal"),
                                QStringLiteral("imgNomeBancoReal2"), QStringLiteral("imgNomeBancoReal3")};
        // The image is used without a check, so this type of form must have all four.
        f.image(real[banda])->picture = QImage();
        local->caption = QStringLiteral("Local de Pagamento (Pagar preferencialmente em agência do HSBC)");
        codigo->caption = simples;
        break;
    }
    }
}

} // namespace quira::collection::layouts

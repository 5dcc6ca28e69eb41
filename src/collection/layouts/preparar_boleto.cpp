/*
 * Fills one boleto form from one title. The public preparers, most of them after checking the
 * form's layout, lead to preparar, which checks the title, works out the shared texts once in a
 * Textos and lets a Preenchedor write them into the bands. A suffix picks the band: empty for the
 * first copy, "2" for the optional registration slip and "3" for the ficha de compensação; control
 * names are built by appending it. The order matters: the title is checked first, the bank's
 * formatting comes before the instruction lines, the bar code before the bands, and the spacer
 * height last.
 */
#include "src/collection/layouts/preparar_boleto.h"

#include "src/collection/banco_registry.h"
#include "src/collection/exception.h"
#include "src/collection/layouts/bank_header.h"
#include "src/collection/layouts/instrucoes.h"
#include "src/collection/qr_code.h"
#include "src/collection/titulo_completo.h"
#include "src/collection/valor_centavos.h"
#include "platform/report/display_format.h"
#include "platform/rtl/clock.h"

namespace quira::collection::layouts {

namespace {

// In these masks each "0" is a place for one digit and every other character is printed as it
// stands; see AplicarMascara.
const QString kCpf = QStringLiteral("000.000.000-00");
const QString kCnpj = QStringLiteral("00.000.000/0000-00");
const QString kCep = QStringLiteral("00000-000");

// The bars are the same on every row of the bar code's picture: the form stretches one
// row of them over the bar code's box, which draws the same pixels, and a PDF keeps
// (and compresses) that row rather than all fifty.
QImage faixaDeBarras(const QImage &barras)
{
    // A null picture is handed back unchanged; otherwise the copy keeps the full width and a
    // height of one row.
    return barras.isNull() ? barras : barras.copy(0, 0, barras.width(), 1);
}

QString data(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
QString valor(rtl::Currency v) { return report::formatNumber(ValorAoCentavo(v), QStringLiteral("#,##0.00")); }
// Zero and negative amounts give an empty text, so the box on the form stays blank instead of
// showing 0.00.
QString valorPositivo(rtl::Currency v) { return v > rtl::Currency() ? valor(v) : QString(); }

// What the preparer works out once and prints in several bands.
struct Textos {
    // Taken from the form, not from the title, so the texts follow the layout that is really being
    // filled.
    TipoBoleto tipo;
    QString banco;          // three digits
    QString nomeBanco;
    // especie and usoBanco start empty and are handed to DespacharFormatarBoleto, the one place in
    // preparar where they can get a value.
    QString agenciaCodigo, nossoNumero, carteira, especie, usoBanco, cip;
    QStringList instrucoes;
    QString linhaDigitavel;
    QImage barras;
    // Already formatted as dd/MM/yyyy.
    QString hoje;
};

// Holds references to the title, the form and the texts, so all three must outlive it. The methods
// are const because they change no member of their own, yet they do write to the form through the
// reference.
class Preenchedor {
public:
    Preenchedor(TcbTitulo &t, TBoleto &f, Textos &x) : t(t), f(f), x(x) {}

    // A label that the layout lacks is skipped without an error. This lets the same code fill
    // layouts with different sets of fields, but a mistyped name also goes unnoticed.
    void texto(const QString &name, const QString &value) const
    {
        if (report::Label *l = f.label(name))
            l->caption = value;
    }
    void fonte(const QString &name, double points) const
    {
        if (report::Label *l = f.label(name))
            l->setFontSize(points);
    }
    // Leaves the label empty, invisible and behind the others; whoever needs it again must set the
    // caption and visibility back, as reciboPagador does.
    void esconder(const QString &name) const
    {
        if (report::Label *l = f.label(name)) {
            l->caption.clear();
            l->visible = false;
            l->sendToBack();
        }
    }

    QString nomeCedente(const QString &s) const;
    void cedente(const QString &s) const;
    void qrCode(const QString &s) const;
    void campos(const QString &s) const;
    void entrega() const;
    void reciboPagador() const;

    TcbTitulo &t;
    TBoleto &f;
    Textos &x;
};

QString registroPagador(const TcbPessoa &p)
{
    // A person gets the CPF mask and a company the CNPJ mask. For tiOutro the switch is left and
    // the number is printed as stored, with neither prefix nor mask.
    switch (p.TipoInscricao) {
    case TTipoInscricao::tiPessoaFisica: return QStringLiteral("CPF: ") + AplicarMascara(p.NumeroCPFCGC, kCpf);
    case TTipoInscricao::tiPessoaJuridica: return QStringLiteral("CNPJ: ") + AplicarMascara(p.NumeroCPFCGC, kCnpj);
    case TTipoInscricao::tiOutro: break;
    }
    return p.NumeroCPFCGC;
}

// A guarantor's number carries no kind of its own: eleven digits or fewer is a CPF.
QString registroAvalista(const QString &numero)
{
    // Only digits are counted, so punctuation in the stored number does not affect the choice:
    // "123.456.789-09" counts as 11 and becomes a CPF, while a 14-digit number becomes a CNPJ.
    QString digitos;
    for (QChar c : numero)
        if (c.isDigit())
            digitos += c;
    if (!digitos.isEmpty() && digitos.size() <= 11)
        return QStringLiteral("CPF: ") + AplicarMascara(digitos, kCpf);
    return QStringLiteral("CNPJ: ") + AplicarMascara(numero, kCnpj);
}

// The first matching rule decides, so the order of the tests counts: the bank 021 layout prints
// the bare name except in band "2", then correspondent 707 adds its bank name, and only after that
// may the CNPJ be added.
QString Preenchedor::nomeCedente(const QString &s) const
{
    const QString nome = t.Cedente->Nome.toUpper();
    const QString correspondente = t.Cedente->ContaBancaria->BancoCorrespondente;
    if (x.tipo == TipoBoleto::B021 && s != u"2")
        return nome;
    if (correspondente == u"707")
        return nome + QStringLiteral(" / BANCO DAYCOVAL S.A");
    // The CNPJ follows the name on the unregistered layout or with correspondent 637. It is added
    // as stored, without a mask, and left out when empty.
    const bool comCnpj = x.tipo == TipoBoleto::SemRegistro || correspondente == u"637";
    if (comCnpj && !t.Cedente->NumeroCPFCGC.isEmpty())
        return nome + QStringLiteral("      CNPJ: ") + t.Cedente->NumeroCPFCGC;
    return nome;
}

// Places the name, its heading and the address in one band. With an address, the first band has
// the name at top 61, left 48; without one, the name moves to top 71, left 8.
void Preenchedor::cedente(const QString &s) const
{
    struct Posicao { double nomeTop, nomeLeft, enderecoTop, tituloTop; };
    // Turns the suffix into a row of the tables below: empty gives 0, "2" gives 1 and "3" gives 2.
    // The tables have three rows, so a new band suffix needs a new row in both.
    const int i = s.isEmpty() ? 0 : s.toInt() - 1;
    const Posicao comEndereco[] = {{61, 48, 74, 63}, {59, 48, 72, 61}, {63, 48, 76, 65}};
    const Posicao semEndereco[] = {{71, 8, 74, 61}, {68, 8, 72, 59}, {72, 8, 76, 61}};
    // The name and heading labels must exist in every band this is called for; only the address
    // label is optional.
    report::Label *nome = f.label(QStringLiteral("txtNomeCedente") + s);
    report::Label *endereco = f.label(QStringLiteral("txtEnderecoCedente") + s);
    report::Label *titulo = f.label(QStringLiteral("lblNomeCedente") + s);
    nome->caption = nomeCedente(s);
    // An address is printed when the layout has a label for it and the title's Cedente has one,
    // except in band "3" of the bank 021 layout.
    const bool mostra = endereco && !t.Cedente->EnderecoCedente.isEmpty()
                        && !(x.tipo == TipoBoleto::B021 && s == u"3");
    const Posicao &p = mostra ? comEndereco[i] : semEndereco[i];
    nome->top = p.nomeTop;
    nome->left = p.nomeLeft;
    titulo->top = p.tituloTop;
    if (!endereco)
        return;
    endereco->top = p.enderecoTop;
    // This branch sets the caption but not the visibility, which the other branch turns off. A
    // form used for a second title must therefore have its design restored first.
    if (mostra) {
        endereco->caption = t.Cedente->EnderecoCedente;
    } else {
        endereco->caption.clear();
        endereco->visible = false;
        endereco->sendToBack();
    }
}

// Draws the Pix code of one band and sizes the instruction memo beside it. A layout without the
// picture returns early and keeps the memo as designed.
void Preenchedor::qrCode(const QString &s) const
{
    report::Image *img = f.image(QStringLiteral("ImgQRCode") + s);
    report::Memo *memo = f.memo(QStringLiteral("txtInstrucoes") + s);
    if (!img)
        return;
    // Both conditions are needed: the title asks for the code and there is a payload to draw.
    const bool mostra = t.EmissaoQrCode->Gerar == 1 && !t.QRCodePix.QrCode.isEmpty();
    if (mostra) {
        // The BR Code is plain text: a byte-order mark in front of it would reach the
        // payer's bank app as part of the payload and spoil its checksum.
        DesenharQRCode(t.QRCodePix.QrCode, img->picture, TCodificacaoQr::Utf8);
    }
    img->visible = mostra;
    // With the code shown, the memo shrinks from 502 to 368 and its font from 7 to 6, so the same
    // instruction lines have a narrower space. Both cases are set, so neither depends on an
    // earlier value.
    memo->width = mostra ? 368 : 502;
    memo->setFontSize(mostra ? 6 : 7);
}

// Writes the fields of one band. Bank-specific exceptions mostly apply to the general layout
// alone, hence the repeated test of geral together with the bank code.
void Preenchedor::campos(const QString &s) const
{
    const bool geral = x.tipo == TipoBoleto::Geral;
    const bool semRegistro = x.tipo == TipoBoleto::SemRegistro;
    const QString &b = x.banco;

    // Bank 409 on the general layout keeps the payment place in the case it was stored in;
    // elsewhere it is printed in capitals.
    const QString local = geral && b == u"409" ? t.LocalPagamento : t.LocalPagamento.toUpper();
    texto(QStringLiteral("txtLocalPagamento") + s, local);
    // The font is set for the general and bank 021 layouts; the other layouts keep the size of
    // their design.
    if (geral)
        fonte(QStringLiteral("txtLocalPagamento") + s, b == u"001" ? 7 : 8);
    else if (x.tipo == TipoBoleto::B021)
        fonte(QStringLiteral("txtLocalPagamento") + s, 8);
    texto(QStringLiteral("txtDataVencimento") + s, data(t.DataVencimento));
    cedente(s);
    texto(QStringLiteral("txtAgenciaCodigoCedente") + s, x.agenciaCodigo);
    texto(QStringLiteral("txtDataDocumento") + s, data(t.DataDocumento));
    texto(QStringLiteral("txtNumeroDocumento") + s, t.NumeroDocumento);
    // The unregistered layout is tested first and stays blank; next comes the fixed "PD" of bank
    // 399, and otherwise the kind left in the texts by the bank's formatting.
    texto(QStringLiteral("txtEspecieDocumento") + s,
          semRegistro ? QString() : geral && b == u"399" ? QStringLiteral("PD") : x.especie);
    texto(QStringLiteral("txtAceite") + s,
          semRegistro ? QString() : t.AceiteDocumento == TAceiteDocumento::adSim ? QStringLiteral("S") : QStringLiteral("N"));
    texto(QStringLiteral("txtDataProcessamento") + s, semRegistro ? QString() : x.hoje);
    texto(QStringLiteral("txtNossoNumero") + s, x.nossoNumero);
    texto(QStringLiteral("txtUsoBanco") + s, x.usoBanco);
    // These label names differ in case from band to band, so the whole name is chosen instead of
    // appending the suffix.
    texto(s.isEmpty() ? QStringLiteral("txtCIP") : s == u"2" ? QStringLiteral("txtCip2") : QStringLiteral("txtCIP3"), x.cip);
    // Only the printed text changes for bank 033: x.carteira stays "101".
    texto(QStringLiteral("txtCarteira") + s,
          geral && b == u"033" && x.carteira == u"101" ? QStringLiteral("RCR") : x.carteira);
    texto(QStringLiteral("txtEspecieMoeda") + s,
          semRegistro || (geral && b == u"399") ? QStringLiteral("REAL") : QStringLiteral("R$"));
    texto(QStringLiteral("txtQuantidadeMoeda") + s, QString());
    texto(QStringLiteral("txtValorMoeda") + s, QString());
    texto(QStringLiteral("txtValorDocumento") + s, valor(t.ValorDocumento));

    const bool sacador = t.Cedente->ContaBancaria->BoletoResponsabilidade == u"S";
    QString instrucoes = sacador
        ? QStringLiteral("Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do Sacador/Avalista.)")
        : QStringLiteral("Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do beneficiário.)");
    // Replaces the general wording on the bank 104 layout. In band "2" the Sacador/Avalista text
    // ends with a full stop inside the parenthesis, unlike the other bands.
    if (x.tipo == TipoBoleto::B104)
        instrucoes = sacador ? (s == u"2" ? QStringLiteral("Instruções (Texto de Responsabilidade do Sacador/Avalista.)")
                                          : QStringLiteral("Instruções (Texto de Responsabilidade do Sacador/Avalista)"))
                             : QStringLiteral("Instruções (Texto de Responsabilidade do Beneficiário)");
    texto(QStringLiteral("lblInstrucoes") + s, instrucoes);
    // Unlike the labels, the memo is used without a check, so each band filled here must have one.
    f.memo(QStringLiteral("txtInstrucoes") + s)->lines = x.instrucoes;

    texto(QStringLiteral("txtValorDescontoAbatimento") + s, valorPositivo(t.DescontoAbatimento));
    texto(QStringLiteral("txtValorDescontoAbatimentoB") + s, QString());
    texto(QStringLiteral("txtValorMoraMulta") + s, QString());
    texto(QStringLiteral("txtValorMoraMultaB") + s, valorPositivo(t.ValorOutrosCreditos));
    texto(QStringLiteral("txtValorCobrado") + s, valorPositivo(t.ValorCobrado));

    const TcbEndereco &e = t.Sacado.Endereco;
    texto(QStringLiteral("txtSacadoNome") + s, t.Sacado.Nome.toUpper());
    texto(QStringLiteral("txtSacadoRuaNumeroComplemento") + s,
          (e.Rua + QStringLiteral(", ") + e.Numero + QStringLiteral("   ") + e.Complemento).toUpper());
    // A stored CEP of "01310100" is printed as "01310-100"; an empty one leaves just the spaces
    // before the district.
    texto(QStringLiteral("txtSacadoCEPBairroCidadeEstado") + s,
          (AplicarMascara(e.CEP(), kCep) + QStringLiteral("    ") + e.Bairro + QStringLiteral("    ") + e.Cidade
           + QStringLiteral("    ") + e.Estado())
              .toUpper());
    texto(QStringLiteral("txtSacadoCPFCGC") + s, registroPagador(t.Sacado));
    // Left blank on the unregistered layout and for unregistered titles of bank 399 on the general
    // one.
    texto(QStringLiteral("txtCodigoBaixa") + s,
          semRegistro || (geral && b == u"399" && t.CobrancaRegistrada == 0) ? QString() : x.nossoNumero);
    // SacadoAvalista itself must be set; an empty name is what marks a title without a guarantor.
    // In that case the heading is cleared too, so that it does not stand over empty fields.
    if (!t.SacadoAvalista->Nome.isEmpty()) {
        texto(QStringLiteral("txtSacadoAvalistaNome") + s, t.SacadoAvalista->Nome.toUpper());
        texto(QStringLiteral("txtSacadoAvalistaCPFCGC") + s, registroAvalista(t.SacadoAvalista->NumeroCPFCGC));
    } else {
        texto(QStringLiteral("lblSacadoAvalista") + s, QString());
        texto(QStringLiteral("txtSacadoAvalistaNome") + s, QString());
        texto(QStringLiteral("txtSacadoAvalistaCPFCGC") + s, QString());
    }

    // Must stay after the fields above: it blanks some that were just written, such as the
    // carteira and the amounts, and would be overwritten if it ran earlier.
    if (geral && b == u"341" && t.CobrancaRegistrada == 0) {
        for (const char *n : {"txtCarteira", "txtValorDescontoAbatimento", "txtValorCobrado", "txtValorMoraMultaB",
                              "lblOutrasDeducoes", "lblOutrosAcrescimos"})
            texto(QLatin1String(n) + s, QString());
    }
    // In this layout the first band's label ends in "1", where the other fields of that band have
    // no suffix.
    if (x.tipo == TipoBoleto::B021)
        texto(QStringLiteral("txtChaveASBACE") + (s.isEmpty() ? QStringLiteral("1") : s),
              QStringLiteral("CHAVE ASBACE: ") + t.ChaveASBACE);
    if (semRegistro)
        texto(QStringLiteral("txtParcela") + s, t.Parcela);
}

// Fills the delivery receipt, whose labels end in "Entrega" and of which there is one set, so no
// band suffix is needed. The name is built here and not by nomeCedente, because this band adds the
// correspondent 707 text but no CNPJ.
void Preenchedor::entrega() const
{
    const bool semRegistro = x.tipo == TipoBoleto::SemRegistro;
    const bool geral = x.tipo == TipoBoleto::Geral;
    QString nome = t.Cedente->Nome.toUpper();
    if (t.Cedente->ContaBancaria->BancoCorrespondente == u"707" && x.tipo != TipoBoleto::B021)
        nome += QStringLiteral(" / BANCO DAYCOVAL S.A");
    texto(QStringLiteral("txtNomeCedenteEntrega"), nome);
    texto(QStringLiteral("txtAgenciaCodigoCedenteEntrega"), x.agenciaCodigo);
    texto(QStringLiteral("txtSacadoNomeEntrega"), t.Sacado.Nome.toUpper());
    texto(QStringLiteral("txtNossoNumeroEntrega"), x.nossoNumero);
    texto(QStringLiteral("txtDataVencimentoEntrega"), data(t.DataVencimento));
    texto(QStringLiteral("txtNumeroDocumentoEntrega"), t.NumeroDocumento);
    texto(QStringLiteral("txtEspecieMoedaEntrega"),
          semRegistro || (geral && x.banco == u"399") ? QStringLiteral("REAL") : QStringLiteral("R$"));
    texto(QStringLiteral("txtValorDocumentoEntrega"), valor(t.ValorDocumento));
    texto(QStringLiteral("txtLocalPagamentoEntrega"),
          geral && x.banco == u"409" ? t.LocalPagamento : t.LocalPagamento.toUpper());
    texto(QStringLiteral("txtDataProcessamentoEntrega"), x.hoje);
}

// Switches the heading of the payer's copy between two labels and shows or hides the typed line
// with it.
void Preenchedor::reciboPagador() const
{
    report::Label *linha = f.label(QStringLiteral("txtLinhaDigitavel"));
    report::Label *reciboSacado = f.label(QStringLiteral("lblReciboSacado"));
    report::Label *reciboPagador = f.label(QStringLiteral("lblReciboPagador"));
    // Layouts without either of these two labels are left as designed. A layout that has both must
    // also have lblReciboSacado, which is used below without a check.
    if (!linha || !reciboPagador)
        return;
    // For "1" the typed line and "Recibo Pagador" are shown and the older label is hidden; any
    // other value does the reverse.
    if (t.Cedente->LinhaDigitavelRecibPagador == u"1") {
        linha->caption = x.linhaDigitavel;
        linha->visible = true;
        linha->bringToFront();
        reciboSacado->visible = false;
        reciboSacado->sendToBack();
        reciboPagador->visible = true;
        reciboPagador->caption = QStringLiteral("Recibo Pagador");
    } else {
        esconder(QStringLiteral("txtLinhaDigitavel"));
        reciboSacado->visible = true;
        reciboSacado->bringToFront();
        reciboPagador->visible = false;
        reciboPagador->caption.clear();
    }
}

// The nosso número must be a number other than zero.
void conferirNossoNumero(const QString &nossoNumero)
{
    // The conversion serves just to test for a number and for zero, so digits lost to the
    // precision of a double do not matter; the printed text comes from the original string.
    bool ok = false;
    const double numero = nossoNumero.trimmed().toDouble(&ok);
    // Two messages are possible: "12A" fails here as not numeric, while blank text or "000" passes
    // on to the next test and fails there.
    if (!nossoNumero.trimmed().isEmpty() && !ok)
        throw EConvertError(QStringLiteral("'%1' não é um valor numérico válido").arg(nossoNumero));
    if (nossoNumero.trimmed().isEmpty() || numero == 0)
        throw Exception(QStringLiteral("Nosso Número em branco ou Inválido (") + nossoNumero + QStringLiteral(")!"));
}

// Common path of all the preparers. The form's type and the title must agree, because the type
// selects the fields and the bank code selects the exceptions within them.
void preparar(TcbTitulo &t, TBoleto &f, QDate hoje)
{
    Textos x;
    x.tipo = f.tipo();
    x.banco = t.Cedente->ContaBancaria->Banco.Codigo();
    // A null or invalid date falls back to the workstation's date.
    x.hoje = data(hoje.isValid() ? hoje : rtl::Clock::workstationNow().date());
    const bool semRegistro = x.tipo == TipoBoleto::SemRegistro;

    // Bank 399 on the general layout and the unregistered layout print the Cedente's code alone;
    // the others put the agency in front, as in "1234/56789".
    x.agenciaCodigo = (x.tipo == TipoBoleto::Geral && x.banco == u"399") || semRegistro
        ? t.Cedente->CodigoCedente
        : t.Cedente->ContaBancaria->CodigoAgencia + u'/' + t.Cedente->CodigoCedente;
    // Both checks run before anything is written to the form and before the check digit is
    // calculated from the number.
    conferirNossoNumero(t.NossoNumero);
    ExigirTituloCompleto(t);
    // With the option on, number "123" and digit "4" would print as "123-4"; the unregistered
    // layout leaves the digit out even then.
    x.nossoNumero = t.Cedente->ContaBancaria->ImprimirDigitoBoleto == 1 && !semRegistro
        ? t.NossoNumero + u'-' + t.CalcularDigitoNossoNumero()
        : t.NossoNumero;
    x.carteira = t.Carteira;
    x.cip = t.Cedente->ContaBancaria->CIP;
    DespacharFormatarBoleto(t, x.agenciaCodigo, x.nossoNumero, x.carteira, x.especie, x.usoBanco);
    x.instrucoes = LinhasInstrucao(t, x.tipo);

    x.nomeBanco = t.Cedente->ContaBancaria->Banco.Nome();
    f.title = semRegistro
        ? QStringLiteral("Cobrança - ") + t.NumeroDocumento + QStringLiteral(" - ") + x.nomeBanco
              + QStringLiteral(" - Sacado: ") + t.Sacado.Nome
        : QStringLiteral(" Cobrança - ") + t.NumeroDocumento + QStringLiteral("  ") + x.nomeBanco
              + QStringLiteral(" - Sacado: ") + t.Sacado.Nome;

    // The bar code comes first: it sets the ASBACE key that bank 021 prints in every band.
    const TcbCobCodBar codigo = t.CodigoBarra();
    x.linhaDigitavel = codigo.LinhaDigitavel();
    x.barras = codigo.Imagem();

    Preenchedor p(t, f, x);
    const bool entrega = t.ImprimeComprovanteEntrega == TImprimeComprovanteEntrega::aSim;
    const bool registro = t.ImprimeFichaRegistro == TImprimeFichaRegistro::tSim;
    // A disabled band is not filled either, so its labels keep their design texts.
    f.QRBandComprovanteEntrega->enabled = entrega;
    if (entrega) {
        PreencherCabecalho(f, x.banco, x.nomeBanco, t.Cedente->ContaBancaria->BancoCorrespondente, 0);
        p.entrega();
    }
    // The first copy and the ficha below are filled for every title; only the delivery receipt and
    // the registration slip are optional.
    PreencherCabecalho(f, x.banco, x.nomeBanco, t.Cedente->ContaBancaria->BancoCorrespondente, 1);
    p.qrCode(QString());
    p.campos(QString());
    p.reciboPagador();
    // Empty parts are left out together with their separators, giving for example "Rua A, 10 sala
    // 2 - Centro" or, without a number and district, "Rua A sala 2".
    if (semRegistro) {
        const TcbEndereco &e = t.Cedente->Endereco;
        QStringList rua{e.Rua};
        if (!e.Numero.isEmpty())
            rua << e.Numero;
        QString ruaTexto = rua.join(QStringLiteral(", "));
        if (!e.Complemento.isEmpty())
            ruaTexto += u' ' + e.Complemento;
        if (!e.Bairro.isEmpty())
            ruaTexto += QStringLiteral(" - ") + e.Bairro;
        p.texto(QStringLiteral("txtCedenteRuaNumeroComplementoBairro"), ruaTexto);
        QStringList cep;
        if (!e.CEP().isEmpty())
            cep << AplicarMascara(e.CEP(), kCep);
        if (!e.Cidade.isEmpty())
            cep << e.Cidade;
        if (!e.Estado().isEmpty())
            cep << e.Estado();
        // Joining the parts that exist avoids a stray " - " when the CEP, city or state is empty.
        p.texto(QStringLiteral("txtCedenteCEPEstado"), cep.join(QStringLiteral(" - ")));
    }
    f.QRFichaRegistro->enabled = registro;
    if (registro) {
        PreencherCabecalho(f, x.banco, x.nomeBanco, t.Cedente->ContaBancaria->BancoCorrespondente, 2);
        p.qrCode(QStringLiteral("2"));
        p.campos(QStringLiteral("2"));
    }
    PreencherCabecalho(f, x.banco, x.nomeBanco, t.Cedente->ContaBancaria->BancoCorrespondente, 3);
    p.qrCode(QStringLiteral("3"));
    p.campos(QStringLiteral("3"));
    // The typed line goes into two labels, this one and txtLinhaDigitavel4 below.
    p.texto(QStringLiteral("txtLinhaDigitavel3"), x.linhaDigitavel);
    f.image(QStringLiteral("imgCodigoBarras3"))->picture = faixaDeBarras(x.barras);
    p.texto(QStringLiteral("txtLinhaDigitavel4"), x.linhaDigitavel);

    // The ficha de compensação stands at the foot of the page, where it is torn off.
    const double acima = (entrega ? f.QRBandComprovanteEntrega->height : 0) + f.QRSubDetail1->height
                         + (registro ? f.QRFichaRegistro->height : 0);
    // The spacer takes up what the enabled bands above leave free: were the target 700 and their
    // heights 500, it would be 200. When they already reach past the target the result is held at
    // zero, and the ficha then starts lower.
    f.QRBandEspaco->height = std::max(0.0, TBoleto::TopoFichaCompensacao - acima);
}

// Stops a preparer from filling a form of another layout, where missing labels would be skipped in
// silence.
void exigirTipo(const TBoleto &form, TipoBoleto tipo)
{
    if (form.tipo() != tipo)
        throw Exception(QStringLiteral("Layout de boleto incompatível com o preenchimento pedido."));
}

} // namespace

QString AplicarMascara(const QString &digitos, const QString &mascara)
{
    // Punctuation already in the stored text is dropped, so a number that was stored masked can be
    // masked again.
    QString limpo;
    for (QChar c : digitos)
        if (c.isDigit())
            limpo += c;
    // Without any digit the result is empty, not the bare punctuation of the mask.
    if (limpo.isEmpty())
        return QString();
    // Extra digits are cut from the left. With the eight places of "00000-000", "1234567" is
    // padded to " 1234567" and comes out as " 1234-567".
    const qsizetype lugares = mascara.count(u'0');
    // Fewer digits than places: the missing ones are blanks on the left.
    limpo = limpo.right(lugares).rightJustified(lugares, u' ');
    QString out;
    qsizetype i = 0;
    // The text now has exactly as many characters as the mask has places, so the index cannot run
    // past its end.
    for (QChar m : mascara)
        out += m == u'0' ? limpo.at(i++) : m;
    return out;
}

TipoBoleto LayoutDoTitulo(const TcbTitulo &t)
{
    const QString banco = t.Cedente->ContaBancaria->Banco.Codigo();
    // Only unregistered titles of bank 399 get their own layout; registered ones fall through to
    // the general layout, which has its own exceptions for that bank.
    if (banco == u"399" && t.CobrancaRegistrada == 0)
        return TipoBoleto::SemRegistro;
    if (banco == u"104")
        return TipoBoleto::B104;
    if (banco == u"021")
        return TipoBoleto::B021;
    return TipoBoleto::Geral;
}

// The four named preparers differ only in the layout they demand; a mismatch throws before the
// form is touched.
void PrepararBoleto(TcbTitulo &t, TBoleto &f, QDate hoje) { exigirTipo(f, TipoBoleto::Geral); preparar(t, f, hoje); }
void PrepararBoleto021(TcbTitulo &t, TBoleto &f, QDate hoje) { exigirTipo(f, TipoBoleto::B021); preparar(t, f, hoje); }
void PrepararBoleto104(TcbTitulo &t, TBoleto &f, QDate hoje) { exigirTipo(f, TipoBoleto::B104); preparar(t, f, hoje); }
void PrepararBoletoSemRegistro(TcbTitulo &t, TBoleto &f, QDate hoje)
{
    exigirTipo(f, TipoBoleto::SemRegistro);
    preparar(t, f, hoje);
}

// Has no layout check and follows the type the form already has, so the caller should build the
// form with the result of LayoutDoTitulo for the same title.
void Preparar(TcbTitulo &t, TBoleto &f, QDate hoje) { preparar(t, f, hoje); }

} // namespace quira::collection::layouts

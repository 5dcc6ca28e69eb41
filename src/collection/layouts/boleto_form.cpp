/*
 * Builds the fixed design of a boleto form: logos, captions, ruled cells and the named labels that
 * are filled later. The constructor creates the bands first, because the montar functions place
 * components into bands that must already exist with their heights. montarEntrega lays out the
 * delivery receipt; montarBanda lays out the three larger bands from one template, told apart by a
 * suffix that is empty, 2 or 3. The suffix becomes part of the component names, and lookups go by
 * name, so changing a name or suffix here breaks whoever asks for it. m_tipo selects the cells,
 * captions and logos of each form.
 */
#include "src/collection/layouts/boleto_form.h"

namespace quira::collection::layouts {

namespace {

constexpr double kDireita = 590;   // left edge of the right-hand column of values
constexpr double kFim = 765;       // right edge of the grid
// 175 pixels. The right-hand column and the left-hand rows share kDireita as their border, so
// moving it shifts both sides together.
constexpr double kLarguraDireita = kFim - kDireita;
constexpr double kTitulo = 6;      // points: field titles
constexpr double kCampo = 8;       // points: field values

// Suffix of the CIP value label: the payer's receipt has none, the ficha de registro has 2, and
// whatever else is passed counts as the ficha de compensação and gets 3.
QString sufixoCip(const QString &s)
{
    return s.isEmpty() ? QString() : s == u"2" ? QStringLiteral("2") : QStringLiteral("3");
}

} // namespace

// Lays out the whole form at once; afterwards only contents and visibility need to change. The
// bands are added in printing order from the top of the page down, and the empty, 2 and 3 suffixes
// passed to montarBanda must stay paired with these bands, since they also choose the logo set and
// the band's role.
TBoleto::TBoleto(TipoBoleto tipo)
    : m_tipo(tipo)
{
    name = QStringLiteral("Boleto");
    page.paper = report::Paper::A4;
    page.unit = report::Unit::ScreenPixels;
    page.leftMargin = page.rightMargin = page.topMargin = page.bottomMargin = 0;
    printIfEmpty = true;
    QFont arial(QStringLiteral("Arial"));
    // campo sets no size of its own, so this form font is what gives the values their 8 points;
    // titulo overrides it with 6.
    arial.setPointSizeF(kCampo);
    setFont(arial);

    const bool b104 = tipo == TipoBoleto::B104;
    const bool semRegistro = tipo == TipoBoleto::SemRegistro;
    QRBandComprovanteEntrega = addBand(report::BandType::Title, QStringLiteral("QRBandComprovanteEntrega"), 187);
    // The receipt's height follows its lowest content. On the 104 form the memo at 342 is 36 high
    // and ends at 378, and corte draws at 390 - 6 = 384, just below it. A smaller height would run
    // the cut line through the memo.
    QRSubDetail1 = addBand(report::BandType::SubDetail, QStringLiteral("QRSubDetail1"),
                           b104 ? 390 : semRegistro ? 388 : 367);
    QRFichaRegistro = addBand(report::BandType::SubDetail, QStringLiteral("QRFichaRegistro"), 339);
    // Starts with no height, so until someone sets one the ficha de compensação follows directly
    // after the band above.
    QRBandEspaco = addBand(report::BandType::SubDetail, QStringLiteral("QRBandEspaco"), 0);
    // Placed at TopoFichaCompensacao (720), a height of 378 ends at 1098 and one of 380 at 1100,
    // both inside the 1123 pixels of an A4 page. A taller band has only that margin to grow into.
    bandDetalhe = addBand(report::BandType::Summary, QStringLiteral("bandDetalhe"), b104 ? 380 : 378);

    montarEntrega();
    montarBanda(QRSubDetail1, QString());
    montarBanda(QRFichaRegistro, QStringLiteral("2"));
    montarBanda(bandDetalhe, QStringLiteral("3"));
    // The lambda holds this, so the form must stay at the same address for as long as its band can
    // print.
    if (tipo != TipoBoleto::SemRegistro)
        bandDetalhe->beforePrint = [this](report::Band &band, bool &print) { bandDetalheBeforePrint(band, print); };
}

// Leaves the print flag alone, so the band itself prints either way; only the image is switched.
// Visibility is worked out again on every call, so a form that is refilled without a bar code
// hides the image left visible by the previous boleto.
void TBoleto::bandDetalheBeforePrint(report::Band &, bool &)
{
    // The bar code goes on paper with the band whenever the preparer placed one.
    if (report::Image *barras = image(QStringLiteral("imgCodigoBarras3")))
        barras->visible = !barras->picture.isNull();
}

// Adds a small caption 9 pixels high and returns it, so that callers can chain a change such as
// shrinkToFit or an alignment. The 9 pixels matter to the rows, which place their value about 10
// pixels below the title.
report::Label *TBoleto::titulo(report::Band *band, const QString &name, const QString &caption,
                               double left, double top, double width)
{
    auto *l = band->add<report::Label>(name, left, top, width, 9);
    l->caption = caption;
    l->setFontSize(kTitulo);
    return l;
}

// Adds an empty value label 12 pixels high, to be found later by its name. Stacked values
// therefore need tops at least 12 apart, as in the payer's address lines.
report::Label *TBoleto::campo(report::Band *band, const QString &name, double left, double top,
                              double width, Qt::Alignment align)
{
    auto *l = band->add<report::Label>(name, left, top, width, 12);
    l->alignment = align;
    return l;
}

// The last argument is a length, not a right edge: a rule from 5 to the grid's end is passed as
// kFim - 5. The shape gets an empty name because it is never looked up here.
void TBoleto::linha(report::Band *band, double left, double top, double width)
{
    auto *s = band->add<report::Shape>(QString(), left, top, width, 1);
    s->kind = report::Shape::Kind::HorizontalLine;
}

void TBoleto::coluna(report::Band *band, double left, double top, double height)
{
    auto *s = band->add<report::Shape>(QString(), left, top, 1, height);
    s->kind = report::Shape::Kind::VerticalLine;
}

void TBoleto::corte(report::Band *band)
{
    auto *s = band->add<report::Shape>(QString(), 5, band->height - 6, kFim - 5, 1);
    s->kind = report::Shape::Kind::HorizontalLine;
    s->penStyle = Qt::DotLine;
}

// Puts one image per eligible bank at the same spot, on top of each other, and leaves their
// visibility untouched; choosing the one to show is left to the caller. indiceBanda must be 0 to
// 3, as it indexes the four names of each bank. nomes and bancos run in parallel, so an entry must
// go into both or neither.
void TBoleto::montarLogos(report::Band *band, int indiceBanda)
{
    QStringList nomes;
    QStringList bancos;
    switch (m_tipo) {
    case TipoBoleto::B021:
        nomes << QStringList{QStringLiteral("imgNomeBancoEntregaBanestes"), QStringLiteral("imgNomeBancoBanestes1"),
                             QStringLiteral("imgNomeBancoBanestes2"), QStringLiteral("imgNomeBancoBanestes3")}
                     .at(indiceBanda);
        bancos << QStringLiteral("021");
        break;
    case TipoBoleto::B104:
        nomes << QStringList{QStringLiteral("imgNomeBancoEntrega"), QStringLiteral("imgNomeBanco"),
                             QStringLiteral("imgNomeBanco2"), QStringLiteral("imgNomeBanco3")}
                     .at(indiceBanda);
        bancos << QStringLiteral("104");
        break;
    case TipoBoleto::Geral:
    case TipoBoleto::SemRegistro: {
        int n = 0;
        const LogoBanco *logos = logosBancos(n);
        for (int i = 0; i < n; ++i) {
            const QString banco = QLatin1String(logos[i].banco);
            // The unregistered form carries just these two banks, so looking up another bank's
            // image on it gives null.
            if (m_tipo == TipoBoleto::SemRegistro && banco != u"399" && banco != u"356")
                continue;
            const QString nome = QLatin1String(logos[i].nomes[indiceBanda]);
            // An empty name means that the bank has no image in this band. Banks 707 and 224 have
            // none in the delivery receipt, so the general form gets 19 images there and 21 in
            // each of the other bands.
            if (!nome.isEmpty()) {
                nomes << nome;
                bancos << banco;
            }
        }
        break;
    }
    }
    for (qsizetype i = 0; i < nomes.size(); ++i) {
        auto *img = band->add<report::Image>(nomes[i], 8, 3, 150, 30);
        img->stretch = true;
        img->picture = desenharLogo(bancos[i]);
        // Keeps the design picture apart from the component, so designPicture can still return the
        // logo after the image's own picture has been replaced. QImage shares its pixels, so this
        // second reference costs almost nothing.
        m_design.insert(nomes[i], img->picture);
    }
}

// Draws the top line shared by the four printed bands: bank name, logos and code box. The label
// texts stay empty here.
void TBoleto::montarCabecalho(report::Band *band, const QString &s)
{
    const bool entrega = s == u"Entrega";
    // Turns the suffix into the logo index: Entrega gives 0, the empty suffix 1, and "2" and "3"
    // their own number. A suffix that is not a number would give 0 and silently pick the delivery
    // receipt's names.
    const int indice = entrega ? 0 : s.isEmpty() ? 1 : s.toInt();
    // The name label stands where the logos are; a logo that shows is put in front of it.
    if (m_tipo != TipoBoleto::B021) {
        auto *nome = band->add<report::Label>(QStringLiteral("txtNomeBanco") + s, 8, 8, 150, 20);
        nome->setFontSize(10);
        nome->setBold(true);
        nome->alignment = Qt::AlignHCenter;
        nome->background = Qt::white;
        nome->shrinkToFit = true;  // "Banco Real ABN AMRO" stays left of the code box
    }
    montarLogos(band, indice);
    auto *codigo = band->add<report::Label>(QStringLiteral("txtCodigoBanco") + s, 160, 7, 84, 26);
    codigo->setFontSize(entrega ? 16 : 18);
    codigo->setBold(true);
    codigo->alignment = Qt::AlignHCenter;
    // The two strokes run from 2 to 34 and meet the rule drawn at 34, closing the code box between
    // 160 and 244. The code label is 84 wide to fill exactly that space.
    coluna(band, 160, 2, 32);
    coluna(band, 244, 2, 32);
    linha(band, 5, 34, kFim - 5);
}

// Lays out the receipt in two halves split by the stroke at 463: data cells at the left, reasons
// for non-delivery at the right. It has its own cell table because its rows are narrower than
// those of montarBanda.
void TBoleto::montarEntrega()
{
    report::Band *b = QRBandComprovanteEntrega;
    const QString s = QStringLiteral("Entrega");
    montarCabecalho(b, s);
    auto *cab = campo(b, QStringLiteral("lblComprovanteEntrega"), 560, 14, 205, Qt::AlignRight);
    cab->caption = QStringLiteral("Comprovante de Entrega");
    cab->setBold(true);
    const bool semRegistro = m_tipo == TipoBoleto::SemRegistro;
    const QString cedente = semRegistro ? QStringLiteral("Cedente") : QStringLiteral("Beneficiário");
    struct Celula { const char *titulo; const char *campo; double left, top, width; };
    // Rows are 24 pixels apart (35, 59, 83, 107). In each, the title sits at the top, the value 10
    // below and the rule 23 below, so the first row is ruled at 58, one pixel before the next
    // begins. The right-hand cells end at 460, short of the stroke at 463.
    const Celula celulas[] = {
        {"", "txtNomeCedenteEntrega", 8, 35, 330},
        {"Agência/Código Beneficiário", "txtAgenciaCodigoCedenteEntrega", 340, 35, 120},
        {semRegistro ? "Sacado" : "Pagador", "txtSacadoNomeEntrega", 8, 59, 330},
        {"Nosso Número", "txtNossoNumeroEntrega", 340, 59, 120},
        {"Vencimento", "txtDataVencimentoEntrega", 8, 83, 100},
        {"N. do Documento", "txtNumeroDocumentoEntrega", 110, 83, 118},
        {"Espécie Moeda", "txtEspecieMoedaEntrega", 230, 83, 108},
        {"Valor do Documento", "txtValorDocumentoEntrega", 340, 83, 120},
        {"", "txtLocalPagamentoEntrega", 8, 107, 330},
        {"Data Processamento", "txtDataProcessamentoEntrega", 340, 107, 120},
    };
    for (const Celula &c : celulas) {
        const QString nomeCampo = QLatin1String(c.campo);
        // The titles hold accented letters and need decoding as UTF-8; component names are plain
        // ASCII, for which Latin-1 is enough.
        QString tituloCampo = QString::fromUtf8(c.titulo);
        if (nomeCampo == u"txtNomeCedenteEntrega")
            tituloCampo = cedente;
        // The cells of the delivery receipt are narrow: a long title (the payment place with
        // the bank's name) or value (a long nosso número) prints smaller within its cell.
        if (nomeCampo == u"txtLocalPagamentoEntrega") {
            // Only the 021 form has a fixed caption here; on the others it starts empty, which is
            // why the label must be able to shrink for whatever text is set later.
            auto *local = titulo(b, QStringLiteral("lblLocalPagamentoEntrega"),
                                 m_tipo == TipoBoleto::B021 ? QStringLiteral("Local de Pagamento") : QString(),
                                 c.left, c.top, 330);
            local->shrinkToFit = true;
            local->smallestFitPoints = 4;  // the longest bank names in the caption
        } else {
            // The title's name comes from the value's by swapping the prefix: txtVencimento-style
            // names lose three letters and gain lbl, so txtNossoNumeroEntrega is paired with
            // lblNossoNumeroEntrega. A name in the table must therefore start with a three-letter
            // prefix.
            titulo(b, QStringLiteral("lbl") + nomeCampo.mid(3), tituloCampo, c.left, c.top, c.width);
        }
        campo(b, nomeCampo, c.left, c.top + 10, c.width)->shrinkToFit = true;
        // Cells of one row repeat the same full-width rule at the same place, so the order of the
        // table does not matter.
        linha(b, 5, c.top + 23, 458);
    }
    titulo(b, QStringLiteral("lblRecebiBloqueto"), QStringLiteral("Recebi(emos) o bloqueto"), 8, 131, 330);
    titulo(b, QStringLiteral("lblDataRecebimento"), QStringLiteral("Data"), 8, 150, 100);
    titulo(b, QStringLiteral("lblAssinatura"), QStringLiteral("Assinatura"), 110, 150, 118);
    titulo(b, QStringLiteral("lblDataEntrega"), QStringLiteral("Data"), 230, 150, 108);
    titulo(b, QStringLiteral("lblEntregador"), QStringLiteral("Entregador"), 340, 150, 120);
    titulo(b, QStringLiteral("lblMotivos"), QStringLiteral("Motivos de não entrega(para uso da empresa entregadora)"),
           468, 36, 297);
    const char *motivos[] = {"(  ) Mudou-se", "(  ) Recusado", "(  ) Desconhecido", "(  ) Ausente",
                             "(  ) Não Procurado", "(  ) Endereço insuficiente", "(  ) Não existe n. indicado",
                             "(  ) Falecido", "(  ) Outros(anotar no verso)"};
    // Fills three columns from top to bottom. Reason 5 (counting from 0) lands in column 1, row 2,
    // at left 567 and top 84. The last column starts at 666 and ends at 763, inside the grid's
    // 765. The bound of 9 must match the number of texts in motivos.
    for (int i = 0; i < 9; ++i)
        titulo(b, QStringLiteral("lblMotivo%1").arg(i + 1), QString::fromUtf8(motivos[i]),
               468 + (i / 3) * 99, 52 + (i % 3) * 16, 97)->shrinkToFit = true;
    coluna(b, 463, 34, 140);
    corte(b);
}

// Stacks the due date, amounts and charges at the right of a band. The tops are fixed numbers
// chosen to meet the rules that montarBanda draws at the left, so a row moved on one side has to
// be moved on the other.
void TBoleto::montarDireita(report::Band *band, const QString &s)
{
    const bool b104 = m_tipo == TipoBoleto::B104;
    const bool semRegistro = m_tipo == TipoBoleto::SemRegistro;
    const double x = kDireita + 3, w = kLarguraDireita - 4;
    // Adds one row: title, right-aligned value and the rule under it. The suffix is appended here
    // to the value's name only; the title's name must arrive complete, because some titles are
    // named differently from band to band.
    auto par = [&](const QString &tituloNome, const QString &caption, const QString &campoNome, double top) {
        titulo(band, tituloNome, caption, x, top + 1, w);
        campo(band, campoNome + s, x, top + 10, w, Qt::AlignRight)->setBold(campoNome == u"txtValorDocumento");
        linha(band, kDireita, top + 24, kLarguraDireita);
    };
    if (semRegistro) {
        // The instalment shares the due date's row: it takes 593 to 643 at the left while the due
        // date is aligned to the right edge.
        titulo(band, QStringLiteral("lblParcela") + s, QStringLiteral("Parcela"), x, 35, 50);
        campo(band, QStringLiteral("txtParcela") + s, x, 45, 50);
    }
    par(QStringLiteral("lblDataVencimento") + s, QStringLiteral("Vencimento"), QStringLiteral("txtDataVencimento"), 34);
    // Finds the title that par has just added, so this must come after that call and use the same
    // name; otherwise the lookup returns null and is dereferenced.
    if (semRegistro)
        label(QStringLiteral("lblDataVencimento") + s)->alignment = Qt::AlignRight;  // the instalment is at its left
    par(QStringLiteral("lblAgenciaCodigoCedente") + s,
        semRegistro ? QStringLiteral("Agência/Código Cedente")
        : s.isEmpty() ? QStringLiteral("Agência/Código Beneficiario") : QStringLiteral("Agência/Código Beneficiário"),
        QStringLiteral("txtAgenciaCodigoCedente"), 58);
    // The nosso número row is taller to match the two-line beneficiary row at the left.
    par(QStringLiteral("lblNossoNumero") + s, QStringLiteral("Nosso Número"), QStringLiteral("txtNossoNumero"), 88);
    par(QStringLiteral("lblValorDocumento") + s, QStringLiteral("(=) Valor do Documento"),
        QStringLiteral("txtValorDocumento"), 112);
    par(QStringLiteral("lblDescontoAbatimento") + s, b104 ? QStringLiteral("(-) Desconto") : QStringLiteral("(-) Desconto/Abatimento"),
        QStringLiteral("txtValorDescontoAbatimento"), 136);
    const QString outras = b104 ? QStringLiteral("(-) Outras Deduções/Abatimentos") : QStringLiteral("(-) Outras Deduções");
    // The unregistered form uses names with Fixo for this title and for the one of the other
    // additions, so a lookup by the usual name finds nothing there.
    par(semRegistro ? QStringLiteral("lblOutrasDeducoesFixo") + s : QStringLiteral("lblOutrasDeducoes") + s, outras,
        QStringLiteral("txtValorDescontoAbatimentoB"), 160);
    const QString mora = b104 ? QStringLiteral("(+) Mora/Multa/Juros") : QStringLiteral("(+) Mora/Multa");
    // The title is called lblValorMoraMulta on the payer's receipt but lblMoraMulta2 and
    // lblMoraMulta3 on the other two bands.
    par(s.isEmpty() ? QStringLiteral("lblValorMoraMulta") : QStringLiteral("lblMoraMulta") + s, mora,
        QStringLiteral("txtValorMoraMulta"), 184);
    par(semRegistro ? QStringLiteral("lblOutrosAcrescimosFixo") + s : QStringLiteral("lblOutrosAcrescimos") + s,
        QStringLiteral("(+) Outros Acréscimos"), QStringLiteral("txtValorMoraMultaB"), 208);
    par(QStringLiteral("lblValorCobrado") + s, QStringLiteral("(=) Valor Cobrado"), QStringLiteral("txtValorCobrado"), 232);
    // 34 + 222 = 256, which is also where the last row's rule falls (232 + 24) and where
    // montarBanda closes the grid above the payer.
    coluna(band, kDireita, 34, 222);
}

// Lays out the payer block, 50 pixels high from `top`. Name, street and city lines sit 12 pixels
// apart, exactly the height of a value label, so there is no room for another line between them.
void TBoleto::montarPagador(report::Band *band, const QString &s, double top)
{
    const bool semRegistro = m_tipo == TipoBoleto::SemRegistro;
    titulo(band, QStringLiteral("lblSacadoNome") + s, semRegistro ? QStringLiteral("Sacado") : QStringLiteral("Pagador"),
           8, top + 2, 40);
    campo(band, QStringLiteral("txtSacadoNome") + s, 50, top + 1, 425)->setBold(true);
    titulo(band, QStringLiteral("lblSacadoCPFCGC") + s,
           semRegistro ? QStringLiteral("CPF/CNPJ do Sacado") : QStringLiteral("CPF/CNPJ do Pagador"), 480, top + 2, 90);
    campo(band, QStringLiteral("txtSacadoCPFCGC") + s, 575, top + 1, 190);
    campo(band, QStringLiteral("txtSacadoRuaNumeroComplemento") + s, 50, top + 13, 540);
    campo(band, QStringLiteral("txtSacadoCEPBairroCidadeEstado") + s, 50, top + 25, 540);
    // The ficha de registro has no guarantor line, so those labels are null when asked for with
    // suffix 2.
    if (s != u"2") {
        // The guarantor's title, name and CNPJ side by side, all left of "Código de Baixa".
        titulo(band, QStringLiteral("lblSacadoAvalista") + s, QStringLiteral("Sacador / Avalista "), 8, top + 39, 60)
            ->shrinkToFit = true;
        campo(band, QStringLiteral("txtSacadoAvalistaNome") + s, 70, top + 37, 330)->shrinkToFit = true;
        campo(band, QStringLiteral("txtSacadoAvalistaCPFCGC") + s, 405, top + 37, 185)->shrinkToFit = true;
    }
    // The value starts where its title ends and prints smaller when a long nosso número
    // (bank 104's) would run back over the title.
    titulo(band, QStringLiteral("lblCodigoBaixa") + s, QStringLiteral("Código de Baixa"), 593, top + 39, 66);
    campo(band, QStringLiteral("txtCodigoBaixa") + s, 660, top + 37, kFim - 660, Qt::AlignRight)->shrinkToFit = true;
    linha(band, 5, top + 50, kFim - 5);
}

// Lays out one of the three large bands from top to bottom, with rules at 34, 58, 88, 112, 136,
// 256 and 306. The suffix both completes the names and sets the role: empty is the payer's
// receipt, 3 the ficha de compensação, and anything else is treated as the ficha de registro.
void TBoleto::montarBanda(report::Band *band, const QString &s)
{
    const bool b021 = m_tipo == TipoBoleto::B021, b104 = m_tipo == TipoBoleto::B104;
    const bool semRegistro = m_tipo == TipoBoleto::SemRegistro;
    const bool ficha = s == u"3", recibo = s.isEmpty();
    montarCabecalho(band, s);

    // Right of the code box: the typed line, or the band's own title.
    if (ficha) {
        auto *l = campo(band, QStringLiteral("txtLinhaDigitavel3"), 248, 12, kFim - 248, Qt::AlignRight);
        l->setFontSize(11);
        l->setBold(true);
    } else if (recibo) {
        if (!b104 && !semRegistro) {
            auto *l = campo(band, QStringLiteral("txtLinhaDigitavel"), 248, 18, kFim - 248, Qt::AlignRight);
            l->setFontSize(10);
            l->setBold(true);
            titulo(band, QStringLiteral("lblReciboPagador"), QString(), 600, 4, 165)->alignment = Qt::AlignRight;
        }
        if (b104) {
            // On the 104 form the receipt's typed line has a name of its own, ending in 4. It
            // stands at 18, so the receipt title below moves up to 4 and drops to 6 points, ending
            // at 16.
            auto *l = campo(band, QStringLiteral("txtLinhaDigitavel4"), 248, 18, kFim - 248, Qt::AlignRight);
            l->setFontSize(10);
            l->setBold(true);
        }
        auto *r = campo(band, QStringLiteral("lblReciboSacado"), 560, b104 ? 4 : 14, 205, Qt::AlignRight);
        r->caption = semRegistro ? QStringLiteral("Recibo do Sacado") : QStringLiteral("Recibo do Pagador");
        r->setBold(true);
        if (b104)
            r->setFontSize(kTitulo);
        if (semRegistro) {
            auto *cnr = campo(band, QStringLiteral("lblCNR"), 250, 14, 300, Qt::AlignHCenter);
            cnr->caption = QStringLiteral("CNR - COBRANÇA NÃO REGISTRADA");
            cnr->setBold(true);
        }
    } else {
        auto *f = campo(band, QStringLiteral("lblFichaCaixa"), 560, 14, 205, Qt::AlignRight);
        f->caption = QStringLiteral("Ficha de Registro");
        f->setBold(true);
    }

    // Payment place.
    QString localTitulo;
    if (b021)
        localTitulo = QStringLiteral("Local de Pagamento (Pagável preferencialmente em qualquer agência até o vencimento)");
    else if (b104)
        localTitulo = QStringLiteral("Local de Pagamento");
    // Only the 021 and 104 forms come with a caption; on the general and unregistered forms it is
    // empty until it is set from outside.
    titulo(band, QStringLiteral("lblLocalPagamento") + s, localTitulo, 8, 35, 575);
    campo(band, QStringLiteral("txtLocalPagamento") + s, 8, 45, 575);
    linha(band, 5, 58, kDireita - 5);

    // Beneficiary: the preparer places name and address. The title stands beside the name
    // when the address shows (the name then starts at 48), so it is no wider than that.
    titulo(band, QStringLiteral("lblNomeCedente") + s, semRegistro ? QStringLiteral("Cedente") : QStringLiteral("Beneficiário"),
           8, 61, 40)->shrinkToFit = true;
    campo(band, QStringLiteral("txtNomeCedente") + s, 48, 61, 540);
    // The unregistered form has no address label, so code that fills the address must expect null
    // there.
    if (!semRegistro)
        campo(band, QStringLiteral("txtEnderecoCedente") + s, 48, 74, 540)->setFontSize(7);
    linha(band, 5, 88, kDireita - 5);

    // Document row.
    struct Celula { const char *titulo; const char *campo; double left, width; };
    const Celula doc[] = {
        {semRegistro ? "Data de Emissão" : "Data do Documento", "txtDataDocumento", 8, 108},
        {"Número do Documento", "txtNumeroDocumento", 120, 130},
        {"Espécie Doc.", "txtEspecieDocumento", 252, 70},
        {"Aceite", "txtAceite", 324, 40},
        {"Data do Processamento", "txtDataProcessamento", 366, 220},
    };
    // The suffix goes last in both names: txtAceite in band 2 becomes txtAceite2 with lblAceite2.
    // Each stroke stands 3 pixels left of its cell, so Aceite at 324 is divided off at 321, and
    // the first stroke at 5 is the grid's left edge.
    for (const Celula &c : doc) {
        const QString n = QLatin1String(c.campo);
        titulo(band, QStringLiteral("lbl") + n.mid(3) + s, QString::fromUtf8(c.titulo), c.left, 89, c.width);
        campo(band, n + s, c.left, 99, c.width);
        coluna(band, c.left - 3, 88, 24);  // the bank's row below has columns of its own
    }
    linha(band, 5, 112, kDireita - 5);

    // Bank's row.
    const bool comCip = !b104 && !semRegistro;
    const Celula banco[] = {
        {semRegistro ? "Para Uso do Banco" : "Uso do Banco", "txtUsoBanco", 8, 90},
        {"CIP", "CIP", 100, 60},
        {"Carteira", "txtCarteira", 162, 70},
        {b104 ? "Espécie Moeda" : "Espécie", "txtEspecieMoeda", 234, 60},
        {b104 ? "Quantidade Moeda " : "Quantidade", "txtQuantidadeMoeda", 296, 140},
        {b104 ? "xValor" : "Valor", "txtValorMoeda", 438, 150},
    };
    for (const Celula &c : banco) {
        const QString n = QLatin1String(c.campo);
        // CIP is a marker in the table, not a component name. Its labels don't follow the usual
        // pattern: QRLabel1 with txtCIP, QRLabel2 with txtCip2, and QRLabel3 with txtCIP3.
        if (n == u"CIP") {
            // Skipping also leaves out the stroke at 97, so the bank-use cell widens to the next
            // stroke at 159 instead of leaving an empty box.
            if (!comCip)
                continue;
            const QString suf = sufixoCip(s);
            titulo(band, QStringLiteral("QRLabel") + (s.isEmpty() ? QStringLiteral("1") : s), QStringLiteral("CIP"),
                   c.left, 113, c.width);
            campo(band, (s == u"2" ? QStringLiteral("txtCip") : QStringLiteral("txtCIP")) + suf, c.left, 123, c.width);
        } else {
            titulo(band, QStringLiteral("lbl") + n.mid(3) + s, QString::fromUtf8(c.titulo), c.left, 113, c.width);
            campo(band, n + s, c.left, 123, c.width);
        }
        coluna(band, c.left - 3, 112, 24);
    }
    linha(band, 5, 136, kDireita - 5);

    // Instructions, with the Pix code inside their area.
    report::Label *tituloInstrucoes = titulo(band, QStringLiteral("lblInstrucoes") + s, QString(), 8, 137, 575);
    auto *memo = band->add<report::Memo>(QStringLiteral("txtInstrucoes") + s, 8, 148, 502, 92);
    memo->setFontSize(7);
    if (!b021 && !b104 && !semRegistro) {
        // The code covers 381 to 504 across, over the right part of the memo, and starts hidden;
        // whoever sets a picture must also make it visible. Smoothing is off so that scaling keeps
        // the edges of its squares hard enough to scan.
        auto *qr = band->add<report::Image>(QStringLiteral("ImgQRCode") + s, 381, 140, 123, 97);
        qr->stretch = true;
        qr->keepAspect = true;
        qr->smooth = false;
        qr->center = true;
        qr->visible = false;
        // The QR code reaches into the title line; the title stays readable over it.
        tituloInstrucoes->bringToFront();
    }
    if (b021) {
        // Fits between the memo's end at 240 and the rule at 256. On the payer's receipt the name
        // ends in 1, not in the usual empty suffix.
        auto *chave = campo(band, QStringLiteral("txtChaveASBACE") + (s.isEmpty() ? QStringLiteral("1") : s), 8, 241, 502);
        chave->caption = QStringLiteral("CHAVE ASBACE");
        chave->setBold(true);
        chave->setFontSize(6);
    }
    montarDireita(band, s);
    linha(band, 5, 256, kFim - 5);

    // Starts on the rule just drawn and ends with its own at 306, which is why the authentication
    // titles below begin at 308.
    montarPagador(band, s, 256);

    if (ficha) {
        // Stretched to 415 by 49 pixels whatever the size of the picture, and left unsmoothed so
        // that the bars don't blur into the gaps.
        auto *barras = band->add<report::Image>(QStringLiteral("imgCodigoBarras3"), 8, 316, 415, 49);
        barras->stretch = true;
        barras->smooth = false;
        titulo(band, QStringLiteral("lblAutenticacao3"), QStringLiteral("Autenticação mecânica - Ficha de Compensação"),
               500, 308, 265)->alignment = Qt::AlignRight;
    } else {
        titulo(band, QStringLiteral("lblAutenticacao") + s, QStringLiteral("Autenticação mecânica"), 600, 308, 165)
            ->alignment = Qt::AlignRight;
        if (recibo) {
            titulo(band, QStringLiteral("lblCheque1"), QStringLiteral("O pagamento deste boleto com cheque"), 8, 310, 300);
            titulo(band, QStringLiteral("lblCheque2"), QStringLiteral("somente quitará o débito após a compensação"), 8, 319, 300);
            titulo(band, QStringLiteral("lblCheque3"), QStringLiteral("do cheque."), 8, 328, 300);
            if (semRegistro) {
                campo(band, QStringLiteral("txtCedenteRuaNumeroComplementoBairro"), 250, 310, 340);
                campo(band, QStringLiteral("txtCedenteCEPEstado"), 250, 322, 340);
            }
            if (b104) {
                auto *m = band->add<report::Memo>(QStringLiteral("QRMemo1"), 8, 342, 757, 36);
                m->setFontSize(6);
                m->lines = QStringList{
                    QStringLiteral("SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios)"),
                    QStringLiteral("Para pessoas com deficiência auditiva ou de fala: 0800 726 2492"),
                    QStringLiteral("Ouvidoria: 0800 725 7474 - caixa.gov.br"),
                };
            }
        }
        // Only the bands with something printed below them to be torn off get a cut line; the
        // ficha de compensação closes the page.
        corte(band);
    }
}

} // namespace quira::collection::layouts

// The page set-up of Banrisul, Safra, Sofisa and SICOOB: the sub-page of the modality's
// group, shown and prepared. The decision runs it before the bank's clean-up, so on a new
// row the clean-up has the last word.

#include "src/modality/titulo_pagar_detalhe_modalidade.h"

#include "src/framework/modo_edicao.h"
#include "src/modality/decisao_modalidade_montagem.h"
#include "src/modality/membros_modalidade.h"
#include "src/modality/modalidade_interno.h"
#include "src/modality/paginas_consulta.h"

#include "platform/vcl/controls.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/page_control.h"

#include <QLabel>
#include <QLineEdit>

namespace quira::modality {

namespace {

using decisao::cadaItem;
using decisao::contem;
using P = PaginaConsulta;

// Brings the page of one of four banks in line with the row's modality code. preparaPaginaConsulta
// takes a PaginaConsulta row, finds the code's group, shows that sub-page and hides the others,
// then runs the step for the group: credit by bank, boleto, bills, tax or Pix. The MostraTab
// methods only choose the row. Controls are found by name at run time, so the names in the table
// must match those given when the pages are built. Direct writes to the payment row wait for
// insert or edit mode, while enabled states and captions are set in either case.
const char *const kComCodigoPagamento = "16 17";
const char *const kTributosSofisa = "16 17 18 19 20 21 22 23 24 25 26 27";

// Entries are positional and must follow the member order of PaginaConsulta. Row order matters
// too, as the MostraTab methods take rows by index. Safra's empty braces leave its tax control
// names null, which fits its empty tax group. The same code can sit in different groups: 45 is a
// credit for Banrisul and a Pix for Sofisa. Set-up and clean-up lists are separate, so a new code
// has to be weighed for each: Sofisa's 04 is in the set-up's credit list only.
const PaginaConsulta kPaginas[] = {
    {41, P::Banrisul, "pgcBanrisulTipoDocumentos", "PnlBanrisulFavorecido", "tabBanrisulContaCorrente",
     "tabBanrisulTT", "tabBanrisulContasTributosComCodigoBarras", "tabBanrisulTributo", nullptr,
     "01 03 05 10 41 43 45", "20 30 31", "11", "16 17 18", "", "rgpBanrisulCamaraCompensacao",
     "edtBanrisulBancoFornecedor",
     "edtBanrisulBancoFornecedor edtBanrisulAgenciaFornecedor edtBanrisulDigitoAgenciaFornecedor "
     "edtBanrisulContaCorrenteFornecedor edtBanrisulDigitoContaCorrenteFornecedor",
     "btnBanrisulBancoFornecedor", "",
     {"lblBanrisulTributoNumeroReferencia", "edtBanrisulTributoNumeroReferencia", "lblBanrisulTributoCodPagamento",
      "edtBanrisulTributoCodPagamento", "btnBanrisulTributoCodPagamento", "ettBanrisulTributoCodPagamento",
      "LblExercicioBanrisul", "edtExercicioBanrisul"},
     "01 03 10 41 43 45", "01 10 03 41 43 45", "03 41 43 10", "20 30 31", "16 17 18", "", true},
    {422, P::Safra, "pgcSafraTipoDocumentos", "PnlSafraFavorecido", "tabSafraContaCorrente", "tabSafraTitulo",
     nullptr, nullptr, nullptr, "CC DOC TED CHQ", "CAB COB", "", "", "", "rgpSafraCamaraCompensacao",
     "edtSafraBancoFornecedor",
     "edtSafraBancoFornecedor edtSafraAgenciaFornecedor edtSafraDigitoAgenciaFornecedor "
     "edtSafraContaCorrenteFornecedor edtSafraDigitoContaCorrenteFornecedor",
     "btnSafraBancoFornecedor", "", {}, "CC DOC TED CHQ", "", "", "CAB COB", "", "", false},
    {637, P::Camara, "pgcSofisaTipoDocumentos", "pnlSofisaFavorecido", "tabSofisaContaCorrente", "tabSofisaTT",
     "tabSofisaContasTributosComCodigoBarras", "tabSofisaTributo", "tabSofisaPIX", "01 03 04 05 41 43 44 50 70",
     "30 31", "11", kTributosSofisa, "45 47", "rgpSofisaCamaraCompensacao", "edtSofisaBancoFornecedor", "", "",
     "03 41 43 44",
     {"lblSofisaTributoNumeroReferencia", "edtSofisaTributoNumeroReferencia", "lblSofisaTributoCodPagamento",
      "edtSofisaTributoCodPagamento", "btnSofisaTributoCodPagamento", "ettSofisaTributoCodPagamento",
      "LblExercicioSofisa", "edtExercicioSofisa"},
     "01 03 05 41 43 44 50 70", "01 03 05 41 43 44", "03 41 43 44", "30 31", kTributosSofisa, "45 47", false},
    {756, P::Camara, "PgCSicoob", "PnlFavorecidoCPF_CNPJSicoob", "TbSCreditoCCSicoob", "TbSDupBancariaSicoob",
     "TbSContasTributosComCodigoBarrasSicoob", "TbSTributoSicoob", nullptr, "01 03 05 41 43", "30 31", "11",
     "16 17 18", "", "cxDBRadioGroup28", "DBEdit156", "", "", "03 41 43",
     {"Label310", "DBEdit189", "Label320", "Edt_CodigoPagamentoSicoob", "SpBCodigoPagamentoSicoob", "DBText25",
      "LblExercicioSicoob", "DBEditExercicioSicoob"},
     "01 03 05 41 43", "01 03 05 41 43", "03 41 43", "30 31", "16 17 18", "", false},
};

QString nome(const char *n) { return QString::fromLatin1(n); }

// The item of a radio, when the radio has no choice yet (the row is being written).
void escolheSeVazio(vcl::TRadioGroup *r, int item)
{
    // An index below 0 means nothing is chosen. The null check lets callers pass a lookup result
    // straight in.
    if (r && r->itemIndex() < 0)
        r->setItemIndex(item);
}

} // namespace

// The pointer leads into a constant table that lasts as long as the program, so callers must not
// free it; bank 748, for example, yields nullptr.
const PaginaConsulta *PaginaConsultaDoBanco(int banco)
{
    for (const PaginaConsulta &p : kPaginas)
        if (p.banco == banco)
            return &p;
    return nullptr;
}

// The index must match the position in kPaginas: 0 Banrisul, 1 Safra, 2 Sofisa, 3 SICOOB.
void TF_Titulo_Pagar_Detalhe_Modalidade::MostraTabModalidadeBanrisul() { preparaPaginaConsulta(kPaginas[0]); }
void TF_Titulo_Pagar_Detalhe_Modalidade::MostraTabModalidadeSafra() { preparaPaginaConsulta(kPaginas[1]); }
void TF_Titulo_Pagar_Detalhe_Modalidade::MostraTabModalidadeSofisa() { preparaPaginaConsulta(kPaginas[2]); }
void TF_Titulo_Pagar_Detalhe_Modalidade::MostraTabModalidadeSicoob() { preparaPaginaConsulta(kPaginas[3]); }

// The order is fixed: choose the sub-page, clear leftovers on a new row, then run the group's
// step, which may fill the cleared fields again. For a new Banrisul row with code 41,
// CODIGO_COMPENSACAO is emptied first and then set to "018" by preparaCreditoBanrisul.
void TF_Titulo_Pagar_Detalhe_Modalidade::preparaPaginaConsulta(const PaginaConsulta &p)
{
    // Without the sub-page control nothing is touched, neither screen nor row.
    auto *pc = controle<vcl::TPageControl>(nome(p.subPaginas));
    if (!pc)
        return;
    const QString codigo = Modalidade();
    // The sub-page of the code's group; a code in no group leaves the whole control hidden.
    // Only what changes is switched, so a focus on its way into the page is not thrown out.
    const std::pair<const char *, const char *> grupos[] = {{p.credito, p.abaCredito},
                                                            {p.boleto, p.abaBoleto},
                                                            {p.contas, p.abaContas},
                                                            {p.tributo, p.abaTributo},
                                                            {p.pix, p.abaPix}};
    vcl::TTabSheet *escolhida = nullptr;
    // The first group that holds the code and whose tab is found wins; the later ones are skipped.
    for (const auto &[codigos, aba] : grupos)
        if (!escolhida && aba && contem(codigos, codigo))
            escolhida = controle<vcl::TTabSheet>(nome(aba));
    for (const auto &[codigos, aba] : grupos)
        if (auto *t = aba ? controle<vcl::TTabSheet>(nome(aba)) : nullptr; t && t != escolhida)
            t->setTabVisible(false);
    if (escolhida) {
        escolhida->setTabVisible(true);
        pc->setActivePage(escolhida);
    }
    pc->setVisible(escolhida != nullptr);
    // Taxes have no favoured party.
    if (QWidget *f = controle(nome(p.favorecido)))
        f->setVisible(!contem(p.tributo, codigo));
    // A Pix kind belongs to a Pix row only; a new Pix row keeps the kind chosen, which
    // the clean-up reads to keep the account of "Dados Bancários".
    if (p.passoCredito != P::Camara && inserindo()) {
        // Sofisa and SICOOB are left out here because preparaCreditoCamara deals with the chamber
        // itself.
        poeCampo("CODIGO_COMPENSACAO", QVariant());
        if (codigo != QLatin1String("45"))
            poeCampo("TIPO_CHAVE", QVariant());
    }

    if (contem(p.credito, codigo)) {
        switch (p.passoCredito) {
        case P::Banrisul: preparaCreditoBanrisul(p); break;
        case P::Safra: preparaCreditoSafra(p); break;
        case P::Camara: preparaCreditoCamara(p); break;
        }
    } else if (contem(p.boleto, codigo)) {
        // This call comes before the bank edit is read, and the bank check runs only when that
        // edit holds text.
        CarregaCamposBoleto();
        const PaginaBoleto *b = PaginaBoletoDoBanco(p.banco, false);
        if (auto *e = b ? controle<QLineEdit>(nome(b->bancoForn)) : nullptr; e && !e->text().trimmed().isEmpty())
            SaidaBancoFornecedor(nome(b->bancoForn));
        if (p.passoCredito == P::Safra) {
            if (auto *t = controle<vcl::TTabSheet>(nome(p.abaBoleto)))
                t->setCaption(QStringLiteral("Liquidação de cobrança"));
            // Item 5 is "Outros" ("OUT") and item 0 of the next radio is "Inclusão" ("01"), as
            // listed on the Safra page.
            if (emEdicao())
                escolheSeVazio(controle<vcl::TRadioGroup>(QStringLiteral("rgSafraTipoDocumentoTT")), 5);
            if (emEdicao())
                escolheSeVazio(controle<vcl::TRadioGroup>(QStringLiteral("rgSafraCodigoOcorrenciaTT")), 0);
        }
    } else if (contem(p.contas, codigo)) {
        // The bills tab follows its own layout radio, the one the user sees there.
        const PaginaContasTributos *c = PaginaContasDoBanco(p.banco);
        // Only index 0 gives layout "B"; another choice, no choice or a missing radio gives "L".
        auto *leiaute = c ? controle<vcl::TRadioGroup>(nome(c->leiaute)) : nullptr;
        AplicaLayoutContasTributos(leiaute && leiaute->itemIndex() == 0 ? QStringLiteral("B") : QStringLiteral("L"));
    } else if (contem(p.tributo, codigo)) {
        preparaTributoConsulta(p);
    } else if (contem(p.pix, codigo)) {
        // Sofisa is the only row with Pix codes, so that step can name its controls directly.
        preparaPixSofisa(p);
    }
}

// The supplier's account on the credit tab is typed by the user, its bank checked when set.
void TF_Titulo_Pagar_Detalhe_Modalidade::liberaContaConsulta(const PaginaConsulta &p)
{
    cadaItem(p.contaEdits, [&](QLatin1StringView n) { framework::ModoEdicaoControle(controle(n), true); });
    if (QWidget *b = controle(nome(p.botaoBanco)))
        b->setEnabled(true);
    if (interno::inteiro(campo(QStringLiteral("CODIGO_BANCO_FORNECEDOR"))) > 0)
        SaidaBancoFornecedor(nome(p.bancoConta));
}

// Sets the controls for a Banrisul credit, including Pix, which is a credit code here. The chamber
// is locked and, in edit mode, written for 03 and 05 ("700"), 41 and 43 ("018") and 45 ("009");
// for 01 and 10 it stays open to the user and is not written directly here.
void TF_Titulo_Pagar_Detalhe_Modalidade::preparaCreditoBanrisul(const PaginaConsulta &p)
{
    const QString codigo = Modalidade();
    // Each control is switched once, to where the code leaves it.
    const bool pix = codigo == QLatin1String("45");
    if (QWidget *camara = controle(nome(p.camara)))
        camara->setEnabled(!contem("03 05 41 43 45", codigo));
    for (const char *n : {"pnlBanrisulPix", "ckb_Banrisul_tipo_chave_pix", "ckb_Banrisul_tipo_conta_pix"})
        if (QWidget *w = controle(nome(n)))
            w->setEnabled(pix);
    if (QWidget *memo = controle(QStringLiteral("edt_Banrisul_chave_pix"))) {
        framework::ModoEdicaoControle(memo, pix);
        if (pix)
            memo->setEnabled(true);
    }
    liberaContaConsulta(p);
    if (contem("03 05 41 43", codigo) && emEdicao())
        poeCampo("CODIGO_COMPENSACAO", contem("03 05", codigo) ? QStringLiteral("700") : QStringLiteral("018"));
    if (pix && emEdicao())
        poeCampo("CODIGO_COMPENSACAO", QStringLiteral("009"));
    ckb_Banrisul_tipo_chave_pixClick(controle(QStringLiteral("ckb_Banrisul_tipo_chave_pix")));
}

// Derives the chamber from the modality: DOC selects item 0, TED item 1 and CC item 2, and the
// radio is then disabled since the code has already decided it. A cheque takes no chamber, so the
// panel is hidden and the radio left alone.
void TF_Titulo_Pagar_Detalhe_Modalidade::preparaCreditoSafra(const PaginaConsulta &p)
{
    const QString codigo = Modalidade();
    const bool cheque = codigo == QLatin1String("CHQ");
    if (QWidget *painel = controle(QStringLiteral("pnlSafraCamaraCompensacao")))
        painel->setVisible(!cheque);
    auto *aba = controle<vcl::TTabSheet>(nome(p.abaCredito));
    if (cheque) {
        if (aba)
            aba->setCaption(QStringLiteral("Cheque Administrativo"));
    } else {
        if (aba)
            aba->setCaption(QStringLiteral("DOC / TED / Crédito em Conta"));
        if (auto *camara = controle<vcl::TRadioGroup>(nome(p.camara))) {
            if (emEdicao())
                camara->setItemIndex(codigo == QLatin1String("DOC") ? 0 : codigo == QLatin1String("TED") ? 1 : 2);
            camara->setEnabled(false);
        }
    }
    // Placed ahead of the edit check, so the account controls are prepared even when the row is
    // not being edited.
    liberaContaConsulta(p);
    // A choice the row already holds is the user's: only an empty one takes the default.
    if (!emEdicao())
        return;
    escolheSeVazio(controle<vcl::TRadioGroup>(QStringLiteral("rgSafraTipoDocumento")), 5);
    escolheSeVazio(controle<vcl::TRadioGroup>(QStringLiteral("rgSafraCodigoOcorrencia")), 0);
}

// Splits credits in two. For a fixed code the radio is disabled, and a stored row in edit gets
// "700" for 03 or "018" for 41, 43 and, at Sofisa, 44. For another, such as 01, the radio is
// enabled and the field emptied, on stored rows in edit as on new ones.
void TF_Titulo_Pagar_Detalhe_Modalidade::preparaCreditoCamara(const PaginaConsulta &p)
{
    const QString codigo = Modalidade();
    const bool fixa = contem(p.docTedPreparacao, codigo);
    if (QWidget *camara = controle(nome(p.camara)))
        camara->setEnabled(!fixa);
    if (interno::inteiro(campo(QStringLiteral("CODIGO_BANCO_FORNECEDOR"))) > 0)
        SaidaBancoFornecedor(nome(p.bancoConta));
    if (fixa) {
        // A new row gets its chamber from the clean-up that follows.
        if (emEdicao() && !inserindo())
            poeCampo("CODIGO_COMPENSACAO", codigo == QLatin1String("03") ? QStringLiteral("700") : QStringLiteral("018"));
    } else if (emEdicao()) {
        poeCampo("CODIGO_COMPENSACAO", QVariant());
    }
}

// Adapts the tax tab to the code. Names 0 to 5 belong to the reference number and payment code and
// show for 16 and 17 only; 6 and 7 are the exercise label and edit.
void TF_Titulo_Pagar_Detalhe_Modalidade::preparaTributoConsulta(const PaginaConsulta &p)
{
    const QString codigo = Modalidade();
    const auto *c = p.tributoControles;
    // GPS needs its payment code as DARF does.
    const bool codigoPagamento = contem(kComCodigoPagamento, codigo);
    for (int i = 0; i < 6; ++i)
        if (QWidget *w = controle(nome(c[i])))
            w->setVisible(codigoPagamento);
    // Codes 16 and 18 take a full date of 8 digits; the others, such as 17, take month and year in
    // 6.
    const bool data = contem("16 18", codigo);
    if (auto *rotulo = controle<QLabel>(nome(c[6])))
        rotulo->setText(data ? QStringLiteral("Exercício (DDMMAAAA)") : QStringLiteral("Exercício (MMAAAA)"));
    if (auto *exercicio = controle<QLineEdit>(nome(c[7])))
        exercicio->setMaxLength(data ? 8 : 6);
}

// Key and QR code exclude each other: 45 enables the key kind and key, 47 the QR edit. Only the
// enabled state changes, not the visibility.
void TF_Titulo_Pagar_Detalhe_Modalidade::preparaPixSofisa(const PaginaConsulta &)
{
    const QString codigo = Modalidade();
    for (const char *n : {"ckb_Sofisa_tipo_chave_pix", "edt_Sofisa_chave_pix"})
        if (QWidget *w = controle(nome(n)))
            w->setEnabled(codigo == QLatin1String("45"));
    if (QWidget *qr = controle(QStringLiteral("edt_sofisa_pix_qrcode")))
        qr->setEnabled(codigo == QLatin1String("47"));
    // A purpose the user chose stays; only a row without one of the group's takes the first.
    auto *finalidade = controle<vcl::TDBRadioGroup>(QStringLiteral("ckb_sofisa_tipo_do_pagamento"));
    if (finalidade && emEdicao()) {
        const QString atual = campo(QStringLiteral("FINALIDADE_DOC")) ? campo(QStringLiteral("FINALIDADE_DOC"))->AsString()
                                                                       : QString();
        // A stored "03" stays because it is one of the group's values; "20" is not, so item 0,
        // "01", replaces it.
        if (atual.trimmed().isEmpty() || !finalidade->Values.contains(atual))
            finalidade->setItemIndex(0);
    }
}

} // namespace quira::modality

// Showing the payment-modality screen for a row: the bank page, the reset of the entry
// edits, the supplier's account from its register, the Pix rows' account, the payee's
// locks, and the choice of the bank page.

#include "src/modality/titulo_pagar_detalhe_modalidade.h"

#include "src/modality/listas_lancamento.h"
#include "src/modality/membros_modalidade.h"
#include "src/modality/modalidade_interno.h"

#include "platform/db/convert.h"
#include "platform/db/field.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/page_control.h"
#include "src/common/rotinas_globais.h"

#include <QLineEdit>
#include <QPalette>

namespace quira::modality {

namespace {

// The bar-code edits and layout radios a showing starts afresh.
const char *const kEditsCodigoBarras[] = {"ed_Codigo_Barra", "edtCodBarHSBC", "edtCodBarBB",
                                          "edtCodBarReal",   "edtCodBarUnb",  "edtCodBarCtb",
                                          "edtCodBarItau",   "edtCodBarSantander", "edtCodBarBradesco"};
const char *const kRadiosLeiaute[] = {"rg_Linha_Barra",       "rgTipoLayoutHSBC",      "rgTipoLayoutBB",
                                      "rgTipoLayoutReal",     "rgTipoLayoutUnb",       "rgTipoLayoutCtb",
                                      "rgTipoLayoutItau",     "rgTipoLayoutSantander", "rgTipoLayoutBradesco",
                                      "RdGTipoLayoutSicoob",  "RdGTipoLayoutTributosSicoob",
                                      "rgTipoLayoutSantanderCtaTriComCodigoBarra",
                                      "rgTipoLayoutBradescoCtaTriComCodigoBarra"};

// The supplier's register columns that a new row takes where its own are empty.
struct ContaDoCadastro {
    // campo names the row's field and coluna the register's column that fills it.
    const char *campo;
    const char *coluna;
};
const ContaDoCadastro kContaDoCadastro[] = {
    {"CODIGO_BANCO_FORNECEDOR", "codigo_banco"},
    {"CONTA_CORRENTE_FORNECEDOR", "conta_corrente_fornecedor"},
    {"DIGITO_CONTA_FORNECEDOR", "digito_conta_corrente"},
    {"CODIGO_AGENCIA_FORNECEDOR", "codigo_agencia"},
    {"DIGITO_AGENCIA_FORNECEDOR", "digito_agencia"},
};

// These are the five fields that the register can fill, plus BANCO_CREDITO, which kContaDoCadastro
// does not have. A field added there probably belongs here too, or a Pix row would keep it.
const char *const kContaFornecedor[] = {"CODIGO_BANCO_FORNECEDOR",   "BANCO_CREDITO",
                                        "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
                                        "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"};

// What a payee title locks: the supplier-bank searches and the favoured party's edits.
const char *const kBuscasTravadas[] = {"SpeedButton29", "SpeedButton2",  "SpeedButton8",       "psqBancoBB1",
                                       "psqBancoReal1", "psqBancoUnb1",  "psqBancoCtb1",       "psqBancoItau1",
                                       "psqBancoSantander1", "psqBancoBradesco"};
// The lock goes by field and not by control name, so it reaches each edit bound to one of these
// fields, whichever bank's page it is on.
const QStringList kCamposTravados{QStringLiteral("CODIGO_BANCO_FORNECEDOR"),   QStringLiteral("CODIGO_AGENCIA_FORNECEDOR"),
                                  QStringLiteral("DIGITO_AGENCIA_FORNECEDOR"), QStringLiteral("DIGITO_CONTA_FORNECEDOR"),
                                  QStringLiteral("RAZAO_SOCIAL_FAVORECIDO"),   QStringLiteral("CONTA_CORRENTE_FORNECEDOR"),
                                  QStringLiteral("CNPJ_CPF_FAVORECIDO")};

const QString kDadosBancarios = QStringLiteral("05");
// Where an edit greyed for a payee keeps the colours it had.
const char *const kCorOriginal = "quira_corOriginal";

bool campoDe(const vcl::FieldLink *link, const QStringList &campos)
{
    return campos.contains(link->DataField(), Qt::CaseInsensitive);
}

} // namespace

// Prepares the screen for a row, and the order carries much of the meaning: old locks off, layout
// read, bank page chosen, entry edits reset, modality decided, account filled or cleared, new
// locks on, and last the snapshot that recordChanged compares with. MostraTabBanco already decides
// the modality once; the later call decides again on the controls as reset in between.
void TF_Titulo_Pagar_Detalhe_Modalidade::FormShow(QObject *sender)
{
    // A payee title's locks belong to it alone: the next title starts editable.
    liberaTravasFavorecido();
    FirstTabField = DBEdit2;
    DS_Titulo_Modalidade.SetDataSet(MainTable);
    m_modalidadeMostrada = Modalidade();
    m_boletoNaModalidade = false;
    B_Novo->setEnabled(true);
    // The layout must be known before MostraTabBanco, which picks the page by bank and layout. A
    // row not in edit keeps the leiaute_pagfor that the screen already has.
    if (MainTable && MainTable->State() == db::dsEdit)
        if (db::TField *f = campo(QStringLiteral("LEIAUTE_PAGFOR")))
            leiaute_pagfor = f->AsString();
    // Hidden before the decision runs, so the payer of an earlier row does not stay in view unless
    // this row's state shows it again.
    if (auto *pagador = controle(QStringLiteral("pnlPagadorItau")))
        pagador->hide();
    MostraTabBanco();
    TF_DetailGrid2::FormShow(sender);
    Q_Grid.Close();
    const QString modalidade = Modalidade();
    // Runs the exit of a filled DBEdit19 as if the user had just left it. Rows of modality 45 and
    // 47 are left out.
    if (modalidade != QLatin1String("45") && modalidade != QLatin1String("47"))
        if (auto *e = controle<vcl::TDBEdit>(QStringLiteral("DBEdit19")); e && !e->text().isEmpty())
            DBEdit19Exit(e);
    // The reset has to precede mostraCodigoGuardado: in the opposite order it would wipe whatever
    // that call puts in these edits.
    limpaEditsCodigoBarras();
    mostraCodigoGuardado();
    PreparaPaginasLancamento();
    // Hidden before MostraTabModalidade, which may show the tab again; done after it, this would
    // undo the decision.
    if (auto *pix = controle<vcl::TTabSheet>(QStringLiteral("TabPix")))
        pix->setTabVisible(false);
    AplicaFormaLancamentoBB();
    MostraTabModalidade();
    // Filling comes before the Pix clearing. A new row of modality 45 may take the supplier's
    // account here and lose it in the next call; with the two swapped, it would keep an account it
    // should not carry.
    if (inserindo())
        preencheContaDoCadastro();
    limpaContaDoPix();
    const QVariant favorecido = valorTitulo(QStringLiteral("CODIGO_FAVORECIDO"));
    // A null or zero code enables the button and leaves the edits free. A code such as 37 disables
    // it and, a few lines below, sets the locks.
    B_AtualizaCadForn->setEnabled(favorecido.isNull() || favorecido.toDouble() == 0);
    AbreLeitorCodBar();
    if (favorecido.toDouble() > 0)
        travaFavorecido();
    protegeEditsDeLinhaVista();
    protegeCaixasFgtsDeLinhaVista();
    mostraNomesDaLinha();
    db::TField *bancoFornecedor = campo(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
    NovoCodBanco = bancoFornecedor ? bancoFornecedor->AsFloat() : 0;
    // The snapshot is taken at the very end, so what the showing itself wrote to the row counts as
    // its starting point and not as a change by the user. It stays empty unless the row is in
    // edit.
    m_linhaMostrada.clear();
    if (MainTable && MainTable->State() == db::dsEdit)
        for (const auto &f : MainTable->Fields)
            if (!f->IsBlob())
                m_linhaMostrada.insert(f->FieldName(), db::convert::toText(f->Value(), f->DataType()));
}

// Compares the present text of each field with the snapshot from FormShow. A value changed from
// 100 to 150 and back to 100 is therefore no change. Without a snapshot, or outside edit, the base
// class answers.
bool TF_Titulo_Pagar_Detalhe_Modalidade::recordChanged() const
{
    if (m_linhaMostrada.isEmpty() || !MainTable || MainTable->State() != db::dsEdit)
        return TF_DetailGrid2::recordChanged();
    for (const auto &f : MainTable->Fields) {
        // Blobs are not in the snapshot, so they are asked for their own modified flag instead.
        if (f->IsBlob() ? f->BlobModified()
                        : m_linhaMostrada.value(f->FieldName()) != db::convert::toText(f->Value(), f->DataType()))
            return true;
    }
    return false;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::limpaEditsCodigoBarras()
{
    for (const char *nome : kEditsCodigoBarras)
        if (auto *e = controle<vcl::TEdit>(QString::fromLatin1(nome)))
            e->clear();
    // The other boleto pages' edits too: a code typed for an earlier row is not this one's.
    for (const PaginaBoleto &p : PaginasBoleto())
        if (auto *e = controle<QLineEdit>(QString::fromLatin1(p.codBar)))
            e->clear();
    for (const char *nome : kRadiosLeiaute)
        if (auto *r = controle<vcl::TRadioGroup>(QString::fromLatin1(nome)))
            r->setItemIndex(0);
}

// Only fields that are still empty are looked up, so values already in the row are kept. Each
// field has its own query and its own try block: a failure on the account number does not stop the
// branch from being filled.
void TF_Titulo_Pagar_Detalhe_Modalidade::preencheContaDoCadastro()
{
    const QVariant fornecedor = valorTitulo(QStringLiteral("Codigo_Fornecedor"));
    for (const ContaDoCadastro &c : kContaDoCadastro) {
        db::TField *f = campo(QString::fromLatin1(c.campo));
        if (!f || !interno::vazio(f))
            continue;
        // A supplier the register cannot answer for leaves the field as it was.
        try {
            f->SetValue(common::BuscaValor(QStringLiteral("QUIRA_MAT.FORNECEDOR"), QString::fromLatin1(c.coluna),
                                           QStringLiteral("codigo_fornecedor"), {}, fornecedor));
        } catch (const std::exception &) {
        }
    }
}

// Modality 45 clears the supplier's account and the QR code, on new and edited rows alike.
// Modality 47 clears the account, the key type and the key, but only on a row in edit; a new row
// of 47 is left untouched.
void TF_Titulo_Pagar_Detalhe_Modalidade::limpaContaDoPix()
{
    // A row only looked at is never written; and a Banrisul transfer to "Dados
    // Bancários" is paid into the very account the clearing would take away.
    if (!emEdicao())
        return;
    const QString modalidade = Modalidade();
    const bool chave = modalidade == QLatin1String("45");
    const bool qrCode = modalidade == QLatin1String("47") && MainTable->State() == db::dsEdit;
    if (!chave && !qrCode)
        return;
    db::TField *tipoChave = campo(QStringLiteral("TIPO_CHAVE"));
    // The key type is read before the clearing below, which for modality 47 empties that same
    // field. With bank 41 and type "05" the account survives, while the other Pix fields are still
    // cleared.
    const bool pagaNaConta = bancoModalidade() == 41 && tipoChave && tipoChave->AsString() == kDadosBancarios;
    if (!pagaNaConta)
        for (const char *nome : kContaFornecedor)
            if (db::TField *f = campo(QString::fromLatin1(nome)))
                f->Clear();
    const QStringList limpar = chave ? QStringList{QStringLiteral("PIX_QRCODE")}
                                     : QStringList{QStringLiteral("TIPO_CHAVE"), QStringLiteral("CHAVE_PIX")};
    for (const QString &nome : limpar)
        if (db::TField *f = campo(nome))
            f->Clear();
}

// Locks the searches and edits of a title that has a favoured party and notes in m_travados each
// control it locked itself. One that was already disabled or read-only is not noted, so
// liberaTravasFavorecido will not open something that was closed for another reason.
void TF_Titulo_Pagar_Detalhe_Modalidade::travaFavorecido()
{
    for (const char *nome : kBuscasTravadas)
        if (QWidget *b = controle(QString::fromLatin1(nome)); b && b->isEnabled()) {
            b->setEnabled(false);
            m_travados.emplace_back(b);
        }
    const QColor botao = palette().color(QPalette::Button);
    for (vcl::TDBEdit *e : findChildren<vcl::TDBEdit *>()) {
        if (campoDe(e, kCamposTravados) && !e->linkReadOnly()) {
            e->setLinkReadOnly(true);
            m_travados.emplace_back(e);
        }
        // Greys each read-only edit, including those that were read-only before the lock. The
        // saved palette marks the edit as done: without that test a second run would store the
        // grey as the original, and the true colours would be lost.
        if (e->isReadOnly() && !e->property(kCorOriginal).isValid()) {
            QPalette p = e->palette();
            e->setProperty(kCorOriginal, QVariant::fromValue(p));
            p.setColor(QPalette::Base, botao);
            e->setPalette(p);
        }
    }
    for (vcl::TDBRadioGroup *r : findChildren<vcl::TDBRadioGroup *>())
        if (r->DataField().compare(QLatin1String("TIPO_PESSOA_FAVORECIDO"), Qt::CaseInsensitive) == 0
            && !r->linkReadOnly()) {
            r->setLinkReadOnly(true);
            m_travados.emplace_back(r);
        }
}

// Undoes travaFavorecido from its own notes, and does nothing when there are none. FormShow calls
// it first, before the next title can add locks.
void TF_Titulo_Pagar_Detalhe_Modalidade::liberaTravasFavorecido()
{
    for (const QPointer<QWidget> &w : m_travados) {
        // The notes are QPointers, which turn null when a widget is destroyed, so a control
        // deleted since the lock is skipped.
        if (!w)
            continue;
        // The kind of control tells how it was locked: data-bound ones had their link made
        // read-only, while the search buttons were disabled.
        if (auto *link = dynamic_cast<vcl::FieldLink *>(w.data()))
            link->setLinkReadOnly(false);
        else
            w->setEnabled(true);
    }
    m_travados.clear();
    for (vcl::TDBEdit *e : findChildren<vcl::TDBEdit *>())
        if (const QVariant cor = e->property(kCorOriginal); cor.isValid()) {
            e->setPalette(cor.value<QPalette>());
            // Setting an invalid QVariant removes the dynamic property, so the next lock sees the
            // edit as not yet greyed and saves its colours afresh.
            e->setProperty(kCorOriginal, QVariant());
        }
}

namespace {

// The fixed lists whose entries' wording differs from the one a new row starts with.
struct ListaFixaDaPagina {
    const char *lista;
    // A function and not the list itself, so that the list is asked for only when a row needs it
    // and not while this table is being initialised.
    const std::vector<construcao::Lancamento> &(*lancamentos)();
};
// The names must equal the lista values of PaginasBanco(). A page whose list is missing here keeps
// the row's description as it is.
const ListaFixaDaPagina kListasFixasDasPaginas[] = {
    {"dbFormaLancamento", LancamentosBrasil},
    {"dbFormaLancamentoSantander", LancamentosSantander},
    {"DBCBFormaLancamentoBradesco", LancamentosBradescoCnab240},
    {"dbFormaLancamentoItau", LancamentosItau},
    {"dbFormaLancamentoReal", LancamentosReal},
    {"dbFormaLancamentoUnb", LancamentosUnibanco},
    {"dbFormaLancamentoCtb", LancamentosCitibank},
};

} // namespace

// A new row starts with the code "01" and the words of another bank's list: where the
// page's own list words that code otherwise, the row takes the page's words, so that the
// list shows the modality that the code and the sub-page stand for, and the row is saved so.
void TF_Titulo_Pagar_Detalhe_Modalidade::alinhaFormaLancamentoAoCodigo(const char *lista)
{
    db::TField *descricao = campo(QStringLiteral("DESCRICAO_MODALIDADE"));
    auto *combo = controle<vcl::TDBComboBox>(QString::fromLatin1(lista));
    // Words that the combo already offers are left alone, and so is any row that is not being
    // inserted: a stored description is not reworded merely by being shown.
    if (!inserindo() || !descricao || !combo || combo->findText(descricao->AsString()) >= 0)
        return;
    const QString codigo = Modalidade();
    for (const ListaFixaDaPagina &l : kListasFixasDasPaginas) {
        if (qstrcmp(l.lista, lista) != 0)
            continue;
        // For a new row with code "01", the entry whose codigo is "01" gives its descricao to the
        // row. If no entry has the code, the loops run out and the description stays.
        for (const construcao::Lancamento &entrada : l.lancamentos())
            if (codigo == QLatin1String(entrada.codigo)) {
                descricao->SetAsString(QString::fromUtf8(entrada.descricao));
                return;
            }
    }
}

// Brings the row's bank page to the front and hides the others. With the table closed the bank
// counts as 0 and no page is chosen, so all bank tabs are hidden, yet the modality is still
// decided at the end.
void TF_Titulo_Pagar_Detalhe_Modalidade::MostraTabBanco()
{
    const bool aberta = MainTable && MainTable->Active();
    const int banco = aberta ? bancoModalidade() : 0;
    vcl::TTabSheet *pagina = aberta ? PaginaDoBanco(banco, leiaute_pagfor) : nullptr;
    // The row's own page is left out of the hiding, so it is not taken away and brought back when
    // the bank stays the same.
    for (const PaginaBanco &p : PaginasBanco())
        if (auto *aba = controle<vcl::TTabSheet>(QString::fromLatin1(p.aba)); aba && aba != pagina)
            aba->setTabVisible(false);
    if (pagina) {
        pagina->setTabVisible(true);
        PageControl1->setActivePage(pagina);
        // The wording is aligned before MostraTabModalidade below, whose decision reads the row's
        // fields and so gets the corrected description.
        for (const PaginaBanco &p : PaginasBanco())
            if (pagina->objectName() == QLatin1String(p.aba))
                alinhaFormaLancamentoAoCodigo(p.lista);
    }
    // Cleared whatever the bank, so that a value from the previous row does not outlive a change
    // of bank. Only the five banks listed next go on to AbreConsultasBanco.
    V_ModalidadePagamento.clear();
    if (banco == 41 || banco == 422 || banco == 637 || banco == 748 || banco == 756)
        AbreConsultasBanco();
    MostraTabModalidade();
}

} // namespace quira::modality

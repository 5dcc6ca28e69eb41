// Bar codes and typed lines on the bank pages: the boleto edits, whose code the bank's
// layout cuts into the row, with the layout grid under them; and the bills-and-taxes
// pages, whose utility code and its four typed-line blocks fill each other. The checks
// and the cutting are the engine's (codigo_barras, leiaute_codbar); this file ties them
// to the controls.

#include "src/modality/titulo_pagar_detalhe_modalidade.h"

#include "src/modality/boleto_coerente.h"
#include "src/modality/codigo_barras.h"
#include "src/modality/membros_modalidade.h"
#include "src/modality/modalidade_interno.h"
#include "src/modality/tipo_codbar_padrao.h"

#include "platform/rtl/abort.h"
#include "platform/vcl/control_events.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/dispatch.h"

#include <QApplication>
#include <QScopedValueRollback>

namespace quira::modality {

namespace {

// The order matters: index 0 to 3 pairs each column with the typed-line block of the same position
// in aplicaCodigoContas.
const char *const kColunasBloco[4] = {"LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO2", "LINHA_DIGITAVEL_BLOCO3",
                                      "LINHA_DIGITAVEL_BLOCO4"};

QString texto(const char *s) { return QString::fromUtf8(s); }

} // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::ligaCodigoBarras()
{
    // The handlers keep the address of the page entry, not a copy. The page lists must therefore
    // outlive the form and must not be rebuilt or moved after this method has run.
    for (const PaginaBoleto &p : PaginasBoleto()) {
        const PaginaBoleto *pp = &p;
        QWidget *codigo = controle(texto(p.codBar));
        vcl::events(codigo).OnExit = [this, pp](QObject *) { saidaCodigoBoleto(*pp); };
        vcl::events(controle(texto(p.limpa))).OnClick = [this, pp](QObject *) { limpaCodigoBoleto(*pp); };
        // This handler hangs on a plain Qt signal, and Qt does not support exceptions leaving a
        // slot. The click goes through vcl::guarded because the work behind it can raise.
        if (auto *radio = controle<vcl::TRadioGroup>(texto(p.leiaute)))
            connect(radio, &vcl::TRadioGroup::itemIndexChanged, this,
                    [this, pp, radio] { vcl::guarded(radio, [this, pp] { cliqueLeiauteBoleto(*pp); }); });
        vcl::events(controle(texto(p.valorCampo))).OnExit = [this](QObject *) { SetaValorCampoBoleto(false); };
    }
    for (const PaginaContasTributos &p : PaginasContasTributos()) {
        const PaginaContasTributos *pp = &p;
        vcl::events(controle(texto(p.codBar))).OnExit = [this, pp](QObject *) { saidaCodigoContas(*pp); };
        // The four blocks share one handler, which also receives the block being left: that block
        // is the one checked and, as a rule, the one that gets the focus back.
        for (const char *bloco : p.blocos) {
            QWidget *b = controle(texto(bloco));
            vcl::events(b).OnExit = [this, pp, b](QObject *) { saidaBlocoContas(*pp, b); };
        }
        vcl::events(controle(texto(p.limpaCodBar))).OnClick = [this, pp](QObject *) { limpaCodigoContas(*pp); };
        vcl::events(controle(texto(p.limpaLinha))).OnClick = [this, pp](QObject *) { limpaLinhaContas(*pp); };
        if (auto *radio = controle<vcl::TRadioGroup>(texto(p.leiaute)))
            connect(radio, &vcl::TRadioGroup::itemIndexChanged, this, [this, radio](int item) {
                // Item 0 opens the bar-code edit and another item opens the typed line. The page
                // adjusted is the one of the current paying bank, looked up when the click
                // arrives.
                vcl::guarded(radio, [this, item] { AplicaLayoutContasTributos(item == 0 ? "B" : "L"); });
            });
    }
    // The grid's row goes back into the modality row before and after every move.
    Q_Grid.BeforeScroll = [this](db::TDataSet &) {
        // Loading the grid and writing it back can move its cursor. The flag keeps those moves
        // from storing half-loaded rows or from calling this handler again from within itself.
        if (!m_carregandoGrade)
            SetaValorCampoBoleto(false);
    };
    Q_Grid.AfterScroll = Q_Grid.BeforeScroll;
}

// Enter in a boleto bar-code edit cuts its code, before the screen's Enter moves on.
void TF_Titulo_Pagar_Detalhe_Modalidade::FormKeyPress(QObject *sender, QChar &key)
{
    // Enter counts only when the focus is in the code edit of the current bank's page. If the code
    // is refused, Abort leaves before the inherited handler, so the cursor does not move on from a
    // bad code.
    if (key == vcl::kKeyEnter)
        if (const PaginaBoleto *p = paginaBoletoAtual(); p && QApplication::focusWidget() == controle(texto(p->codBar)))
            enterCodigoBoleto(*p);
    TF_DetailGrid2::FormKeyPress(sender, key);
}

// --- the page of the paying bank

const PaginaBoleto *TF_Titulo_Pagar_Detalhe_Modalidade::paginaBoletoAtual() const
{
    // The bank alone is not enough: one bank can have a separate page for the CNAB 240 layout.
    // leiaute_pagfor comes from the paying bank's exit rule, so that rule must have run before
    // this answer counts. Null means the bank has no boleto page.
    return PaginaBoletoDoBanco(bancoModalidade(), leiaute_pagfor == QLatin1String("CNAB 240"));
}

const PaginaContasTributos *TF_Titulo_Pagar_Detalhe_Modalidade::paginaContasAtual() const
{
    return PaginaContasDoBanco(bancoModalidade());
}

TipoLeiaute TF_Titulo_Pagar_Detalhe_Modalidade::tipoLeiaute(const QString &radio) const
{
    auto *r = controle<vcl::TRadioGroup>(radio);
    // Item 1 is the typed line. A missing group, or one with nothing chosen, is read as bar code.
    return r && r->itemIndex() == 1 ? TipoLeiaute::LinhaDigitavel : TipoLeiaute::CodigoBarra;
}

// --- the layout of a boleto

void TF_Titulo_Pagar_Detalhe_Modalidade::SetarCodBarraBoleto()
{
    // The order is fixed: the bank named by the code, then that bank's default type, then the cut,
    // so that the cut finds the row's bank and type already settled. Nothing happens without a
    // page, its code edit, its layout group or a row in edit.
    const PaginaBoleto *p = paginaBoletoAtual();
    auto *edit = p ? controle<QLineEdit>(texto(p->codBar)) : nullptr;
    if (!edit || !controle(texto(p->leiaute)) || !emEdicao())
        return;
    const QString codigo = codigoDoEdit(*p);
    const TipoLeiaute leiaute = tipoLeiaute(texto(p->leiaute));
    // An empty code or a lone "!" names no bank, so the supplier bank and type stay. It is still
    // handed to EntraCodigoBoleto, whose result decides what follows.
    if (!codigo.isEmpty() && codigo != QLatin1String("!")) {
        bancoDoCodigo(codigo, leiaute);
        tipoPadraoSemSaidaDoBanco();
    }
    const QDate emissao = valorTitulo(QStringLiteral("DATA_EMISSAO")).toDate();
    const bool somenteBoleto = ModalidadeDeBoleto(p->modalidades, Modalidade());
    AplicacaoLeiaute r;
    try {
        r = EntraCodigoBoleto(*MainTable, codigo, leiaute, emissao, somenteBoleto,
                              valorTitulo(QStringLiteral("DATA_VENCIMENTO")).toDate());
        // A slip's code is kept on every page, whatever its layout cut of it: the
        // remittance pays it by the code. A utility code keeps its own code and line.
        if (r.cortado())
            guardaCodigoBoleto(codigo);
    } catch (...) {
        // A cut that raises may have changed part of the row. The grid is reloaded to show what
        // the row now holds, and the same exception then goes on to the caller.
        CarregaCamposBoleto();
        throw;
    }
    // Done before the refusal below, because Abort would skip it and leave the grid showing values
    // the row no longer has.
    if (r.recarregaGrade())
        CarregaCamposBoleto();
    // A refused code is not recorded in m_ultimoCorte, so leaving the edit again tries it once
    // more.
    if (r.situacao == AplicacaoLeiaute::Invalido || r.situacao == AplicacaoLeiaute::Curto) {
        vcl::MessageDlg(r.recusa, vcl::MsgType::Error, vcl::mbOK);
        interno::foca(edit);
        rtl::Abort();
    }
    // Neither a slip that was cut nor a utility code: the pair is left alone, so the same code
    // stays open to a later attempt.
    if (!r.cortado() && r.situacao != AplicacaoLeiaute::Arrecadacao)
        return;
    // The type is part of the pair because the same digits are cut differently under another type.
    // A code cut under type 3 counts as done; once the type becomes 5, the pair differs and
    // cortaCodigoPendente cuts it again.
    if (db::TField *tipo = campo(QStringLiteral("ID_TIPO_CODBAR")))
        m_ultimoCorte = {codigo, tipo->AsString()};
    // Shown last, once the row and the pair are settled: this notice informs and does not stop the
    // entry.
    if (!r.aviso.isEmpty())
        vcl::MessageDlg(r.aviso, vcl::MsgType::Information, vcl::mbOK);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::guardaCodigoBoleto(const QString &codigo)
{
    // One typed code yields both stored forms. A form that comes back empty is written as null,
    // which also removes what an earlier code left in that column. Both columns must exist in the
    // dataset, as they are used without a null test.
    const CodigosBoleto guardados = CodigosArmazenados(codigo);
    campo(QStringLiteral("LINHA_DIGITAVEL_BOLETO"))->SetValue(guardados.linhaDigitavel.isEmpty()
                                                                  ? QVariant()
                                                                  : QVariant(guardados.linhaDigitavel));
    campo(QStringLiteral("CODIGO_BARRA_BOLETO"))->SetValue(guardados.codigoBarra.isEmpty()
                                                               ? QVariant()
                                                               : QVariant(guardados.codigoBarra));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::tipoPadraoSemSaidaDoBanco()
{
    db::TField *banco = campo(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
    db::TField *tipo = campo(QStringLiteral("ID_TIPO_CODBAR"));
    // Fills a gap only: a type already chosen is kept, and without a supplier bank there is
    // nothing to look up.
    if (!banco || !tipo || interno::vazio(banco) || !interno::vazio(tipo))
        return;
    const double padrao = BuscaTipoCodBarPadrao(banco->AsFloat());
    // Zero or less means the bank has no default type, and the row's type stays empty.
    if (padrao <= 0)
        return;
    tipo->SetAsFloat(padrao);
    // Kept in step with the supplier bank whenever the type is set by code, here and in
    // bancoDoCodigo.
    NovoCodBanco = banco->AsFloat();
    mostraNomesDaLinha();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::bancoDoCodigo(const QString &codigo, TipoLeiaute tipo)
{
    db::TField *banco = campo(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
    db::TField *tipoCodBar = campo(QStringLiteral("ID_TIPO_CODBAR"));
    // The layout is needed to find the bank in the code. Zero or less means none could be read,
    // and the row keeps its own bank.
    const int doCodigo = BancoDoCodigoBoleto(codigo, tipo);
    if (!banco || !tipoCodBar || doCodigo <= 0 || !emEdicao())
        return;
    const bool vazio = interno::vazio(banco);
    // When the code agrees with the row, the method leaves before touching the type, so a type the
    // clerk chose for this bank survives. The field is numeric, hence the cast: 237.0 and 237 are
    // the same bank.
    if (!vazio && qlonglong(banco->AsFloat()) == doCodigo)
        return;
    // An empty bank is filled without a word; a different one is replaced with a notice. The
    // notice is built before the field changes because it quotes the bank being replaced.
    if (!vazio) {
        vcl::MessageDlg(AvisoBancoDoCodigo(doCodigo, banco->Value()), vcl::MsgType::Information, vcl::mbOK);
        // What the other bank's layout cut of an earlier code goes with it.
        LimpaCorteBoleto(*MainTable);
    }
    banco->SetAsInteger(doCodigo);
    const double padrao = BuscaTipoCodBarPadrao(doCodigo);
    // The old type belonged to the old bank, so it is cleared when the new one has no default.
    // Keeping it would cut the code by another bank's layout.
    if (padrao > 0)
        tipoCodBar->SetAsFloat(padrao);
    else
        tipoCodBar->Clear();
    NovoCodBanco = doCodigo;
    mostraNomesDaLinha();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::enterCodigoBoleto(const PaginaBoleto &p)
{
    const QString codigo = codigoDoEdit(p);
    if (codigo.isEmpty() || codigo == QLatin1String("!"))
        return;
    // The page is looked up again there by the paying bank; p serves here only to see whether
    // there is a code to cut.
    SetarCodBarraBoleto();
}

QString TF_Titulo_Pagar_Detalhe_Modalidade::codigoDoEdit(const PaginaBoleto &p) const
{
    // The slip prints the code in groups; the scanner sends its digits. Both are the
    // same code, and the Citibank page's trimming is part of this.
    auto *edit = controle<QLineEdit>(texto(p.codBar));
    // A missing edit gives an empty string, which the callers treat as no code.
    return edit ? CodigoDigitado(edit->text()) : QString();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::cortaCodigoPendente(const PaginaBoleto &p)
{
    // Pages are compared by address, so p must be the entry of the page list itself and not a
    // copy. A page other than the paying bank's current one is ignored.
    if (paginaBoletoAtual() != &p || !emEdicao())
        return;
    const QString codigo = codigoDoEdit(p);
    db::TField *tipo = campo(QStringLiteral("ID_TIPO_CODBAR"));
    db::TField *banco = campo(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
    // A bank without a type of its own cuts the code by the general layout.
    if (codigo.isEmpty() || codigo == QLatin1String("!") || !tipo || !banco || interno::vazio(banco))
        return;
    // Leaving the type again must not undo what the clerk corrected in the grid.
    if (m_ultimoCorte == qMakePair(codigo, tipo->AsString()))
        return;
    SetarCodBarraBoleto();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::mostraCodigoGuardado()
{
    // Forgotten before any early return, so that the pair of the row shown earlier cannot make a
    // code of this row look already cut.
    m_ultimoCorte = {};
    const PaginaBoleto *p = paginaBoletoAtual();
    db::TField *codigo = campo(QStringLiteral("CODIGO_BARRA_BOLETO"));
    auto *edit = p ? controle<QLineEdit>(texto(p->codBar)) : nullptr;
    if (!edit || !codigo || codigo->AsString().isEmpty() || inserindo())
        return;
    // The stored code is put into the edit by hand. A new row is left out above, so its edit is
    // not filled here even if the field already has a value.
    edit->setText(codigo->AsString());
    // The stored code counts as already cut under the stored type. Without this, merely leaving
    // the edit would cut it again and overwrite parts corrected in the grid.
    if (db::TField *tipo = campo(QStringLiteral("ID_TIPO_CODBAR")))
        m_ultimoCorte = {codigo->AsString(), tipo->AsString()};
}

void TF_Titulo_Pagar_Detalhe_Modalidade::saidaCodigoBoleto(const PaginaBoleto &p)
{
    auto *edit = controle<QLineEdit>(texto(p.codBar));
    if (!edit)
        return;
    // The steps run from refusal to writing: the supplier bank is demanded, the code is checked,
    // the bar code is stored on the pages that ask for it, and the cut comes last. An Abort in an
    // early step keeps the later ones from running.
    const QString codigo = codigoDoEdit(p);
    if (p.verificaBanco) {
        auto *banco = controle<QLineEdit>(texto(p.bancoForn));
        // An empty code passes without a bank, so the clerk can leave the edit and go to fill in
        // the bank first.
        if (banco && banco->text().trimmed().isEmpty() && !codigo.isEmpty()) {
            vcl::MessageBox(InformeBancoDoBoleto(), vcl::kCaptionAdvertencia, vcl::MsgType::Warning, vcl::mbOK);
            interno::foca(banco);
            rtl::Abort();
        }
    }
    const TipoLeiaute tipo = tipoLeiaute(texto(p.leiaute));
    const bool daPagina = ModalidadeNaLista(p.modalidades, Modalidade());
    if (!codigo.isEmpty() && VerificaCodigoBoleto(EventoCodigoBoleto::Saida, tipo, daPagina)) {
        // An empty text means the code was accepted; otherwise it is the message to show.
        const QString recusa = RecusaCodigoBoleto(codigo, tipo);
        if (!recusa.isEmpty()) {
            vcl::MessageDlg(recusa, vcl::MsgType::Error, vcl::mbOK);
            rtl::Abort();
        }
        // The column takes the bar-code form even when the typed line was entered, hence the
        // conversion by layout.
        if (p.armazena == PaginaBoleto::ArmazenaNaSaida && emEdicao())
            campo(QStringLiteral("CODIGO_BARRA_BOLETO"))->SetAsString(CodigoBarrasDoCodigo(codigo, tipo));
    }
    // A code left by Tab is cut as one ended by Enter: the typed line every time, a bar
    // code once its bank is known, unless it is the one cut last, whose parts the grid
    // may have corrected since.
    if (tipo == TipoLeiaute::LinhaDigitavel)
        enterCodigoBoleto(p);
    else
        cortaCodigoPendente(p);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::limpaCodigoBoleto(const PaginaBoleto &p)
{
    // The edit is emptied even when the row is only looked at; the fields change only in edit.
    if (auto *edit = controle<QLineEdit>(texto(p.codBar))) {
        edit->clear();
        edit->setFocus();
    }
    if (!emEdicao())
        return;
    // The code cleared takes what it cut with it, and the grid the fields it showed: a
    // slip no longer there must not hold its amount against the title nor its bank
    // against another.
    LimpaCorteBoleto(*MainTable);
    for (const char *coluna : {"CODIGO_BARRA_BOLETO", "LINHA_DIGITAVEL_BOLETO"})
        poeCampo(coluna, QVariant());
    // Without this, typing the same code again after clearing it would look like the code cut
    // last, and a bar code would not be cut.
    m_ultimoCorte = {};
    Q_Grid.Close();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::cliqueLeiauteBoleto(const PaginaBoleto &p)
{
    auto *radio = controle<vcl::TRadioGroup>(texto(p.leiaute));
    // The label beside the edit repeats the caption of the chosen item. With nothing chosen, index
    // -1 has no button to read, so the label stays as it is.
    if (auto *rotulo = controle<QLabel>(texto(p.rotuloLeiaute)); rotulo && radio && radio->itemIndex() >= 0)
        rotulo->setText(radio->button(radio->itemIndex())->text());
    // On this page of bank 237 a change of layout goes through the supplier bank's exit rule
    // instead of reloading the grid here, and only if the row has a supplier bank.
    if (p.banco == 237 && !p.cnab240) {
        if (db::TField *f = campo(QStringLiteral("CODIGO_BANCO_FORNECEDOR")); f && !f->IsNull())
            edBancoExit(controle(texto(p.bancoForn)));
        return;
    }
    CarregaCamposBoleto();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::CarregaCamposBoleto()
{
    const PaginaBoleto *p = paginaBoletoAtual();
    if (!p || !controle(texto(p->leiaute)) || !MainTable || !MainTable->Active())
        return;
    // The earlier value of the flag comes back on every way out, exceptions included. A flag left
    // on would silently stop grid moves from being stored.
    QScopedValueRollback guarda(m_carregandoGrade, true);
    // The qualified name reaches the namespace's function; the bare name would find this method
    // first.
    modality::CarregaCamposBoleto(Q_Grid, *MainTable, tipoLeiaute(texto(p->leiaute)));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SetaValorCampoBoleto(bool todosCampos)
{
    QScopedValueRollback guarda(m_carregandoGrade, true);
    modality::SetaValorCampoBoleto(MainTable, Q_Grid, todosCampos);
}

// --- bills and taxes by bar code

void TF_Titulo_Pagar_Detalhe_Modalidade::AplicaLayoutContasTributos(const QString &Tipo)
{
    // A paying bank without a bills-and-taxes page leaves the controls as they are.
    if (const PaginaContasTributos *p = paginaContasAtual())
        ajustaContasTributos(*p, Tipo);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ajustaContasTributos(const PaginaContasTributos &p, const QString &Tipo)
{
    // A row only looked at takes no code from any of these edits.
    const bool vista = !emEdicao();
    // Only one way in is open at a time, because the code and the four blocks fill each other. "B"
    // opens the code edit and locks the blocks; another value does the reverse.
    const bool porCodigo = Tipo == QLatin1String("B");
    if (auto *c = controle<vcl::TDBEdit>(texto(p.codBar)))
        c->setLinkReadOnly(vista || !porCodigo);
    for (const char *bloco : p.blocos)
        if (auto *b = controle<vcl::TDBEdit>(texto(bloco)))
            b->setLinkReadOnly(vista || porCodigo);
    db::TField *codigo = campo(QStringLiteral("CODIGO_BARRA_BOLETO"));
    // A due date carried by the code is not for typing, so its edit is locked. With no code, or
    // one without a date, it stays open while the row is in edit.
    const bool temVencimento =
        codigo && CodBarTemVencimento(codigo->AsString(), valorTitulo(QStringLiteral("DATA_EMISSAO")).toDate());
    if (auto *d = controle<vcl::TDBDateEdit>(texto(p.vencimento)))
        d->setLinkReadOnly(vista || temVencimento);
    // The amount stays closed in both layouts, even in edit: it is filled from the code by
    // aplicaCodigoContas.
    if (auto *v = controle<vcl::TDBEdit>(texto(p.valor)))
        v->setLinkReadOnly(true);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::saidaCodigoContas(const PaginaContasTributos &p)
{
    auto *edit = controle<QLineEdit>(texto(p.codBar));
    if (edit)
        aplicaCodigoContas(p, edit->text());
}

void TF_Titulo_Pagar_Detalhe_Modalidade::aplicaCodigoContas(const PaginaContasTributos &p, const QString &codigo)
{
    // An empty code is not an error, and it leaves the fields filled by an earlier code untouched.
    if (codigo.isEmpty())
        return;
    const CodBarArrecadacao r = DecompoeCodBarArrecadacao(codigo, valorTitulo(QStringLiteral("DATA_EMISSAO")).toDate());
    // The refusal comes before the first field is written here, so a bad code does not leave its
    // blocks or amount in the row.
    if (!r.recusa.isEmpty()) {
        vcl::MessageDlg(r.recusa, vcl::MsgType::Error, vcl::mbOK);
        rtl::Abort();
    }
    const TCodBarFEBRABAN &c = r.codigo;
    // A code in a row only looked at is still checked, but nothing is written.
    if (emEdicao()) {
        // A code without a date keeps the due date already in the row, which the clerk may have
        // typed.
        if (c.DataVencimento.isValid())
            campo(QStringLiteral("DATA_VENCIMENTO_BOLETO"))->SetAsDate(c.DataVencimento);
        const QString blocos[4] = {c.linhaDigitavelBloco1, c.linhaDigitavelBloco2, c.linhaDigitavelBloco3,
                                   c.linhaDigitavelBloco4};
        for (int i = 0; i < 4; ++i)
            if (db::TField *f = campo(texto(kColunasBloco[i])))
                f->SetAsString(blocos[i]);
        campo(QStringLiteral("LINHA_DIGITAVEL_BOLETO"))->SetAsString(LinhaDigitavelArrecadacao(c));
        // An empty optional means the code gives no amount in reais, and the row's amounts stay.
        // Otherwise VALOR takes it, and VALOR_DOCUMENTO too on the pages that ask for it.
        if (const std::optional<rtl::Currency> valor = ValorEmReais(c)) {
            campo(QStringLiteral("VALOR"))->SetAsCurrency(*valor);
            if (p.gravaValorDocumento)
                campo(QStringLiteral("VALOR_DOCUMENTO"))->SetAsCurrency(*valor);
        }
    }
    // The lock is set again here because the code has just changed: a date from the new code
    // closes the edit, and a code without one opens it for typing if the row is in edit.
    if (auto *d = controle<vcl::TDBDateEdit>(texto(p.vencimento)))
        d->setLinkReadOnly(!emEdicao() || c.DataVencimento.isValid());
}

void TF_Titulo_Pagar_Detalhe_Modalidade::saidaBlocoContas(const PaginaContasTributos &p, QWidget *bloco)
{
    auto *edit = qobject_cast<QLineEdit *>(bloco);
    // The blocks count only while the typed line is the chosen layout, and a block left empty is
    // not checked, so the cursor can pass through it.
    if (!edit || tipoLeiaute(texto(p.leiaute)) != TipoLeiaute::LinhaDigitavel || edit->text().isEmpty())
        return;
    QString blocos[4];
    for (int i = 0; i < 4; ++i)
        if (auto *b = controle<QLineEdit>(texto(p.blocos[i])))
            blocos[i] = b->text();
    // The block being left is checked together with the first one, so the texts are gathered
    // before the check. A block without a control counts as empty.
    const RecusaBloco recusa = VerificaBlocoLinhaDigitavel(edit->text(), blocos[0]);
    if (recusa) {
        vcl::MessageDlg(recusa.texto, recusa.aviso() ? vcl::MsgType::Warning : vcl::MsgType::Error, vcl::mbOK);
        // The focus normally returns to the block just left. On pages with focoNoInicio, an
        // incomplete first block sends it to the bar-code edit, and a wrong digit sends it to the
        // first block.
        QWidget *foco = bloco;
        if (p.focoNoInicio && recusa.tipo == RecusaBloco::Bloco1Incompleto)
            foco = controle(texto(p.codBar));
        else if (p.focoNoInicio && recusa.tipo == RecusaBloco::Digito)
            foco = controle(texto(p.blocos[0]));
        interno::foca(foco);
        // A refusal shown as a mere warning stops the exit as well.
        rtl::Abort();
    }
    // Comes back empty while the blocks do not yet make a code, as when only the first two are
    // typed. The exit then ends quietly and the clerk goes on to the next block.
    const QString codigo = CodigoBarrasDosBlocos(blocos[0], blocos[1], blocos[2], blocos[3]);
    if (codigo.isEmpty())
        return;
    if (emEdicao())
        campo(QStringLiteral("CODIGO_BARRA_BOLETO"))->SetAsString(codigo);
    // From here the typed line follows the same path as a scanned code, so due date, blocks, full
    // line and amount are filled by one set of rules.
    aplicaCodigoContas(p, codigo);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::limpaCodigoContas(const PaginaContasTributos &p)
{
    if (auto *edit = controle<QLineEdit>(texto(p.codBar))) {
        edit->clear();
        edit->setFocus();
    }
    // Only the code goes. The typed line has its own button, and the due date and amount already
    // taken from the code stay in the row.
    if (emEdicao())
        campo(QStringLiteral("CODIGO_BARRA_BOLETO"))->Clear();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::limpaLinhaContas(const PaginaContasTributos &p)
{
    // The controls are emptied even in a row only looked at; the columns below are cleared only in
    // edit.
    for (const char *bloco : p.blocos)
        if (auto *b = controle<QLineEdit>(texto(bloco)))
            b->clear();
    if (!emEdicao())
        return;
    campo(QStringLiteral("LINHA_DIGITAVEL_BOLETO"))->Clear();
    // The full line and its four blocks are separate columns and must go together, or the row
    // would keep pieces of a line it no longer has.
    for (const char *coluna : kColunasBloco)
        if (db::TField *f = campo(texto(coluna)))
            f->Clear();
}

// --- a row only looked at

void TF_Titulo_Pagar_Detalhe_Modalidade::protegeEditsDeLinhaVista()
{
    const bool vista = !emEdicao();
    for (const PaginaBoleto &p : PaginasBoleto()) {
        // The code edit is locked as a plain edit, while the grid's value edit is locked through
        // its data link. The choice depends on the row's state at this moment, so it has to be
        // made again when that state changes.
        if (auto *e = controle<QLineEdit>(texto(p.codBar)))
            e->setReadOnly(vista);
        if (auto *v = controle<vcl::TDBEdit>(texto(p.valorCampo)))
            v->setLinkReadOnly(vista);
    }
    // Each page of the list is adjusted, not just the current bank's, so a change of paying bank
    // does not bring up a page with old locks. The layout comes from each page's own radio group,
    // and with nothing chosen it is taken as bar code.
    for (const PaginaContasTributos &p : PaginasContasTributos())
        ajustaContasTributos(p, tipoLeiaute(texto(p.leiaute)) == TipoLeiaute::CodigoBarra ? QStringLiteral("B")
                                                                                          : QStringLiteral("L"));
}

} // namespace quira::modality

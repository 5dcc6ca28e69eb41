// What the pages show for the row's modality: the screen hands the row, its title and the
// controls' present state to the decision, then puts the decided state on its controls,
// runs the page routines the decision asks for and only then makes its writes, since the
// favoured-party defaults follow the banks' own routines.

#include "src/modality/titulo_pagar_detalhe_modalidade.h"

#include "src/modality/decisao_modalidade.h"

#include "platform/vcl/controls.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/dispatch.h"
#include "platform/vcl/page_control.h"

#include <QGroupBox>
#include <QLabel>

namespace quira::modality {

namespace {

// Only insert and edit are told apart. A missing dataset and all other states count as Consulta,
// the state in which nothing is to be written.
EstadoLinha estadoDaLinha(const db::TDataSet *ds)
{
    if (!ds)
        return EstadoLinha::Consulta;
    switch (ds->State()) {
    case db::dsInsert:
        return EstadoLinha::Insercao;
    case db::dsEdit:
        return EstadoLinha::Edicao;
    default:
        return EstadoLinha::Consulta;
    }
}

// A missing or closed dataset and an unknown column all give an empty string, so callers need no
// checks but cannot tell these cases from an empty field. valorDe does the same with an invalid
// QVariant.
QString textoDe(const db::TDataSet *ds, const char *nome)
{
    const db::TField *f = ds && ds->Active() ? ds->FindField(QString::fromLatin1(nome)) : nullptr;
    return f ? f->AsString() : QString();
}

QVariant valorDe(const db::TDataSet *ds, const char *nome)
{
    const db::TField *f = ds && ds->Active() ? ds->FindField(QString::fromLatin1(nome)) : nullptr;
    return f ? f->Value() : QVariant();
}

TituloAtual tituloDe(const db::TDataSet *t)
{
    TituloAtual titulo;
    // An invalid or null value converts to 0, so a title without a favoured party reaches the
    // decision with code 0.
    titulo.CODIGO_FAVORECIDO = valorDe(t, "CODIGO_FAVORECIDO").toDouble();
    titulo.RAZAO_SOCIAL_FORNECEDOR = textoDe(t, "RAZAO_SOCIAL_FORNECEDOR");
    titulo.TIPO_PESSOA_FORNECEDOR = textoDe(t, "TIPO_PESSOA_FORNECEDOR");
    titulo.CGC_FORNECEDOR = textoDe(t, "CGC_FORNECEDOR");
    titulo.CGC_FAVORECIDO = textoDe(t, "CGC_FAVORECIDO");
    titulo.RAZAO_FAVORECIDO = textoDe(t, "RAZAO_FAVORECIDO");
    titulo.TIPO_PESSOA_FAVORECIDO_CCE = textoDe(t, "TIPO_PESSOA_FAVORECIDO_CCE");
    titulo.CODIGO_BANCO_FAVORECIDO_CCE = valorDe(t, "CODIGO_BANCO_FAVORECIDO_CCE");
    titulo.AGENCIA_FAVORECIDO_CCE = valorDe(t, "AGENCIA_FAVORECIDO_CCE");
    titulo.DIGITO_AGENCIA_CCE = textoDe(t, "DIGITO_AGENCIA_CCE");
    titulo.CONTA_FAVORECIDO_CCE = valorDe(t, "CONTA_FAVORECIDO_CCE");
    titulo.DIGITO_CONTA_FAVORECIDO_CCE = textoDe(t, "DIGITO_CONTA_FAVORECIDO_CCE");
    return titulo;
}

// The control's own Visible flag: a tab's is whether its tab shows.
bool visivelProprio(const QWidget *w)
{
    // For other controls isHidden() is used and not the negated isVisible(), which would also be
    // false for a control that is merely on a page not in front.
    if (auto *aba = qobject_cast<const vcl::TTabSheet *>(w))
        return aba->TabVisible();
    return !w->isHidden();
}

void poeLegenda(QWidget *w, const QString &texto)
{
    if (auto *aba = qobject_cast<vcl::TTabSheet *>(w))
        aba->setCaption(texto);
    else if (auto *rotulo = qobject_cast<QLabel *>(w))
        rotulo->setText(texto);
    else if (auto *grupo = qobject_cast<QGroupBox *>(w))
        grupo->setTitle(texto);
}

} // namespace

// Takes a snapshot and changes nothing on the screen. Column names are stored in upper case, so
// whoever reads the row from it must ask in upper case.
EntradaDecisao TF_Titulo_Pagar_Detalhe_Modalidade::entradaDecisao() const
{
    EntradaDecisao e;
    e.estado = estadoDaLinha(MainTable);
    if (MainTable && MainTable->Active())
        for (const auto &f : MainTable->Fields)
            e.linha.insert(f->FieldName().toUpper(), f->Value());
    e.titulo = tituloDe(TituloAtual);
    e.leiaute_pagfor = leiaute_pagfor;
    if (auto *forma = controle<QComboBox>(QStringLiteral("dbFormaLancamentoSantander")))
        e.textoFormaLancamentoSantander = forma->currentText();
    // Each entry of m_controles is dereferenced here, so the map must hold live widgets only.
    for (auto it = m_controles.cbegin(); it != m_controles.cend(); ++it)
        e.visiveisAgora.insert(it.key(), visivelProprio(it.value()));
    return e;
}

// Decides in up to two passes. DecideModalidade works from the snapshot alone; when it needs the
// paying company it says so, the query is run here, and the decision is taken again with the
// answer added.
void TF_Titulo_Pagar_Detalhe_Modalidade::MostraTabModalidade()
{
    EntradaDecisao entrada = entradaDecisao();
    EstadoPagina estado = DecideModalidade(entrada);
    if (estado.consultaEmpresaLocal && !entrada.empresaLocal) {
        // The Itaú payer comes from the paying company; a failing query is reported and
        // the payer is left for the user.
        vcl::guarded(this, [&] {
            // Closing first matters for the test below: if the query then fails, the dataset stays
            // inactive, and the company of an earlier title cannot be read as this one's.
            Q_EmpresaLocal.Close();
            Q_EmpresaLocal.ParamByName(QStringLiteral("codigo_empresa"))
                ->SetValue(valorDe(TituloAtual, "CODIGO_EMPRESA_LOCAL"));
            Q_EmpresaLocal.Open();
        });
        if (Q_EmpresaLocal.Active() && !Q_EmpresaLocal.Eof()) {
            entrada.empresaLocal = EmpresaLocal{textoDe(&Q_EmpresaLocal, "CGC"), textoDe(&Q_EmpresaLocal, "RAZAO_SOCIAL"),
                                                textoDe(&Q_EmpresaLocal, "TIPO_PESSOA")};
            // The second decision replaces the first as a whole, and nothing of the first has been
            // applied yet. With no row found, the first one stands.
            estado = DecideModalidade(entrada);
        }
    }
    aplicaEstadoPagina(estado);
    esqueceBoletoDeOutraModalidade();
}

// Applies the state in a fixed order: tabs, active pages, visibility, enabling, captions, radio
// items, routines, writes. Names that match no control or field are passed over, so one decision
// can serve pages that lack some of them.
void TF_Titulo_Pagar_Detalhe_Modalidade::aplicaEstadoPagina(const EstadoPagina &estado)
{
    for (const SubPagina &s : estado.subPaginas) {
        auto *aba = controle<vcl::TTabSheet>(s.nome);
        if (!aba)
            continue;
        if (s.visibilidade != Visibilidade::Mantem)
            aba->setTabVisible(s.visibilidade == Visibilidade::Mostra);
        // A null caption means leave it as it is, while an empty but non-null one blanks it. The
        // decision has to keep the two apart.
        if (!s.legenda.isNull())
            aba->setCaption(s.legenda);
    }
    // Pages are selected after the loop above, so that a tab this same decision has just made
    // visible can become the active one.
    for (const Selecao &s : estado.selecoes)
        if (auto *pc = controle<vcl::TPageControl>(s.controle))
            if (auto *aba = controle<vcl::TTabSheet>(s.pagina))
                pc->setActivePage(aba);
    for (auto it = estado.visiveis.cbegin(); it != estado.visiveis.cend(); ++it)
        if (QWidget *w = controle(it.key()))
            w->setVisible(it.value());
    for (auto it = estado.habilitados.cbegin(); it != estado.habilitados.cend(); ++it)
        if (QWidget *w = controle(it.key()))
            w->setEnabled(it.value());
    for (auto it = estado.legendas.cbegin(); it != estado.legendas.cend(); ++it)
        if (QWidget *w = controle(it.key()))
            poeLegenda(w, it.value());
    // An index past the end is skipped: in a group of three items, indices 0 to 2 are set and 3 is
    // ignored.
    for (const OpcaoGrupo &o : estado.opcoes)
        if (auto *g = controle<vcl::TDBRadioGroup>(o.grupo); g && o.indice < g->count())
            g->setItemEnabled(o.indice, o.habilitada);
    for (const char *grupo : {"rgTipoServicoItau", "rgTipoServicoDupItau", "rgTipoServicoBradesco",
                              "rgTipoServicoDupBradesco"})
        if (QWidget *g = controle(QString::fromLatin1(grupo)))
            g->update();

    // The routines run for a viewed row as well; the test below holds back only the writes of this
    // method, not those a routine makes itself.
    for (const Chamada &c : estado.chamadas)
        executa(c);
    // A row only looked at keeps every field as it is stored.
    if (!emEdicao())
        return;
    // Coming last, these values win over whatever a routine left in the same field, and among
    // themselves the later entry wins.
    for (const Escrita &e : estado.escritas)
        if (db::TField *f = campo(e.campo))
            f->SetValue(e.valor);
}

// Maps a routine asked for by the decision to its method. Routines without arguments go in the
// table; the two that need one are handled apart. A value found in neither place is passed over
// silently, so a new Rotina needs its entry here.
void TF_Titulo_Pagar_Detalhe_Modalidade::executa(const Chamada &c)
{
    using Tela = TF_Titulo_Pagar_Detalhe_Modalidade;
    static const std::pair<Rotina, void (Tela::*)()> rotinas[] = {
        {Rotina::CarregaCamposBoleto, &Tela::CarregaCamposBoleto},
        {Rotina::MostraTabModalidadeBanrisul, &Tela::MostraTabModalidadeBanrisul},
        {Rotina::LimpaCamposModalidadeBanrisul, &Tela::LimpaCamposModalidadeBanrisul},
        {Rotina::MostraTabModalidadeSafra, &Tela::MostraTabModalidadeSafra},
        {Rotina::LimpaCamposModalidadeSafra, &Tela::LimpaCamposModalidadeSafra},
        {Rotina::MostraTabModalidadeSofisa, &Tela::MostraTabModalidadeSofisa},
        {Rotina::LimpaCamposModalidadeSofisa, &Tela::LimpaCamposModalidadeSofisa},
        {Rotina::MostraTabModalidadeSicoob, &Tela::MostraTabModalidadeSicoob},
        {Rotina::LimpaCamposModalidadeSicoob, &Tela::LimpaCamposModalidadeSicoob},
        {Rotina::ConfiguraPaginaSicredi, &Tela::ConfiguraPaginaSicredi},
        {Rotina::LimpaModalidadeSicredi, &Tela::LimpaModalidadeSicredi},
    };
    if (c.rotina == Rotina::AplicaLayoutContasTributos) {
        AplicaLayoutContasTributos(c.argumento);
        return;
    }
    if (c.rotina == Rotina::dbeFilialCitiBankExit) {
        // Called as if the user had left the edit, so that the branch name appears as soon as the
        // page is shown.
        dbeFilialCitiBankExit(controle(QStringLiteral("dbeFilialCitiBank")));
        return;
    }
    // The loop does not stop at a match, so a routine entered twice in the table would run twice.
    for (const auto &[rotina, metodo] : rotinas)
        if (rotina == c.rotina)
            (this->*metodo)();
}

} // namespace quira::modality

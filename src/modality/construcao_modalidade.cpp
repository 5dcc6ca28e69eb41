/*
 * Creates the data-bound controls of the payment pages and arranges them in rows. Small factories
 * make one control each, name it and bind it to a column; Bloco places controls in rows; the
 * larger functions combine the two, taking object names from small structures. Nothing is kept
 * here between calls: values live in the data sources of Fontes, mostly the modality row, and the
 * layout grid has a source of its own. Controls are mostly created without a parent and receive
 * one when placed in a container's layout, so whatever a factory returns still has to be placed.
 */
#include "src/modality/construcao_modalidade.h"

#include "platform/db/data_source.h"
#include "platform/serial/com_led.h"
#include "platform/serial/com_port.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/page_control.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyle>
#include <algorithm>
#include <QVBoxLayout>

namespace quira::modality::construcao {

namespace {

const QString kTipoLeiaute = QStringLiteral(" Tipo Lay-Out ");
// The order matters: index 0 is preselected on the pages, and boleto() takes the first text as the
// opening caption of the code edit.
const QStringList kItensLeiaute{QStringLiteral("Código de Barra"), QStringLiteral("Linha Digitável")};
const QString kLeitorDesativado = QStringLiteral("Leitor CodBar desativado");

// QString::fromUtf8 turns a null pointer into a null string, which is why callers may pass nullptr
// for a control that needs no object name.
QString nome(const char *n) { return QString::fromUtf8(n); }

// Radio items beyond a handful go into columns, so a group stays as short as its page.
void emColunas(vcl::TRadioGroup *g)
{
    // Reads the buttons already in the group, so it has to run after setItems.
    const int n = g->count();
    if (n <= 4)
        return;
    // Rounds up, so the first column takes the odd item: 9 items give 5 rows, 8 give 4.
    const int linhas = (n + 1) / 2;
    auto *grade = new QGridLayout;
    // Fills downwards, then across: with 9 items, item 4 lands in row 4 of column 0, item 5 in row
    // 0 of column 1 and item 8 in row 3 of column 1.
    for (int i = 0; i < n; ++i)
        grade->addWidget(g->button(i), i % linhas, i / linhas);
    // The cast is unchecked, so the group's own layout must be a box layout.
    static_cast<QBoxLayout *>(g->layout())->addLayout(grade);
}

} // namespace

const Opcoes kTiposConta = {{QStringLiteral("Conta Corrente"), QStringLiteral("1")},
                            {QStringLiteral("Poupança"), QStringLiteral("2")}};
const Opcoes kTiposPessoa = {{QStringLiteral("Física"), QStringLiteral("F")},
                             {QStringLiteral("Jurídica"), QStringLiteral("J")}};
// The codes are text with a leading zero, and pix() may append a fifth one to its own copy.
const Opcoes kTiposChavePix = {{QStringLiteral("Telefone"), QStringLiteral("01")},
                               {QStringLiteral("E-mail"), QStringLiteral("02")},
                               {QStringLiteral("CPF/CNPJ"), QStringLiteral("03")},
                               {QStringLiteral("Chave Aleatória"), QStringLiteral("04")}};
// Not interchangeable with kTiposConta: savings is "2" there and "03" here.
const Opcoes kTiposContaPix = {{QStringLiteral("Conta Corrente"), QStringLiteral("01")},
                               {QStringLiteral("Conta Pagamento"), QStringLiteral("02")},
                               {QStringLiteral("Conta Poupança"), QStringLiteral("03")}};

Opcoes opcoes(const QStringList &textos, const QStringList &valores)
{
    Opcoes o;
    // The texts set the length. A text with no matching value gets an empty one, as value(i)
    // returns a default string out of range, and surplus values are ignored.
    for (int i = 0; i < textos.size(); ++i)
        o.emplace_back(textos.at(i), valores.value(i));
    return o;
}

// --- Bloco

Bloco::Bloco(QWidget *container) : m_container(container)
{
    // A container made by painel() already has a column, which is reused with its zero margins; a
    // bare one gets a new column with margins of 6. A container must have no layout or a box
    // layout, because Qt does not install a second layout on a widget.
    m_coluna = qobject_cast<QBoxLayout *>(container->layout());
    if (!m_coluna) {
        m_coluna = new QVBoxLayout(container);
        m_coluna->setContentsMargins(6, 6, 6, 6);
        m_coluna->setSpacing(4);
    }
}

Bloco &Bloco::linha()
{
    // The trailing stretch pushes the row's controls to the left. With no row open nothing
    // happens, so repeated calls leave no empty rows.
    if (m_linha)
        m_linha->addStretch(1);
    // Only forgets the row; the layout itself belongs to the column.
    m_linha = nullptr;
    return *this;
}

QHBoxLayout *Bloco::atual()
{
    // Rows are created on the first control that needs one, and take their place in the column at
    // that moment.
    if (!m_linha) {
        m_linha = new QHBoxLayout;
        m_linha->setSpacing(6);
        m_coluna->addLayout(m_linha);
    }
    return m_linha;
}

void Bloco::poe(QWidget *controle, const QString &rotulo, int largura, vcl::TLabel *nomeado)
{
    // A width of 0 leaves the size to the layout.
    if (largura > 0)
        controle->setFixedWidth(largura);
    // Without a caption the control sits at the bottom of the row, level with the edits whose
    // captions stand above them.
    if (rotulo.isEmpty() && !nomeado) {
        atual()->addWidget(controle, 0, Qt::AlignBottom);
        return;
    }
    auto *par = new QVBoxLayout;
    par->setSpacing(1);
    // The named label wins over the plain text; only it has an object name by which it can be
    // found later.
    par->addWidget(nomeado ? nomeado : new QLabel(rotulo));
    par->addWidget(controle);
    // A control of fixed width takes no spare room, while a free one shares it with the stretch
    // that linha() adds. In cabecalho() the list may therefore grow while the code stays at 60 and
    // the value at 120.
    atual()->addLayout(par, largura > 0 ? 0 : 1);
}

// Adds to the column without closing the current row. cheio() calls linha() before and after;
// without that, later controls would still join the row above this one.
void Bloco::poeCheio(QWidget *controle) { m_coluna->addWidget(controle); }

// The gap goes into the column, not the row. A row still open stays open above it, so call linha()
// before adding controls meant to come below.
void Bloco::espaco() { m_coluna->addStretch(1); }


// --- named controls

vcl::TPanel *painel(const char *n, QWidget *pai)
{
    auto *p = new vcl::TPanel(nome(n), pai);
    // The layout is installed at once so that a Bloco built on the panel adds to it instead of
    // creating its own.
    auto *l = new QVBoxLayout(p);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(4);
    return p;
}

vcl::TLabel *rotulo(const char *n, const QString &t) { return new vcl::TLabel(nome(n), t); }

vcl::TSpeedButton *botao(const char *n, const QString &t, const QString &dica)
{
    auto *b = new vcl::TSpeedButton(nome(n), t, dica);
    b->setMinimumWidth(0);
    return b;
}

vcl::TDBEdit *edit(const char *n, db::TDataSource *ds, const char *coluna, bool maiusculas)
{
    auto *e = new vcl::TDBEdit(nome(n));
    e->bind(ds, nome(coluna));
    // Without the flag the control's own letter case setting is left alone.
    if (maiusculas)
        e->setCharCase(vcl::TEditCharCase::ecUpperCase);
    return e;
}

vcl::TDBText *texto(const char *n, db::TDataSource *ds, const char *coluna)
{
    auto *t = new vcl::TDBText(nome(n));
    t->bind(ds, nome(coluna));
    t->setMinimumWidth(160);
    return t;
}

vcl::TDBRadioGroup *radio(const char *n, const QString &titulo, db::TDataSource *ds, const char *coluna,
                          const Opcoes &o)
{
    auto *g = new vcl::TDBRadioGroup(nome(n), titulo);
    QStringList textos, valores;
    for (const auto &[t, v] : o) {
        textos << t;
        valores << v;
    }
    // Items, codes and columns are all in place before the group is bound. Textos and valores come
    // from the same pairs, so position i of one always matches position i of the other.
    g->setItems(textos);
    g->Values = valores;
    emColunas(g);
    g->bind(ds, nome(coluna));
    return g;
}

vcl::TRadioGroup *radioLivre(const char *n, const QString &titulo, const QStringList &itens)
{
    auto *g = new vcl::TRadioGroup(nome(n), titulo);
    g->setItems(itens);
    emColunas(g);
    return g;
}

vcl::TDBComboBox *lista(const char *n, db::TDataSource *ds, const char *coluna, const QStringList &itens)
{
    auto *c = new vcl::TDBComboBox(nome(n));
    c->addItems(itens);
    c->bind(ds, nome(coluna));
    c->setMinimumWidth(320);
    return c;
}

// Sets only the column that receives the choice. The rows to choose from need a setListSource call
// by the caller, as listasDoBanco() does.
vcl::TDBLookupComboBox *consulta(const char *n, db::TDataSource *ds, const char *coluna)
{
    auto *c = new vcl::TDBLookupComboBox(nome(n));
    c->bind(ds, nome(coluna));
    c->setMinimumWidth(320);
    return c;
}

vcl::TDBDateEdit *data(const char *n, db::TDataSource *ds, const char *coluna)
{
    auto *d = new vcl::TDBDateEdit(nome(n));
    d->bind(ds, nome(coluna));
    return d;
}

vcl::TDBMemo *memo(const char *n, db::TDataSource *ds, const char *coluna)
{
    auto *m = new vcl::TDBMemo(nome(n));
    m->bind(ds, nome(coluna));
    m->setFixedHeight(48);
    return m;
}

vcl::TDBCheckBox *marca(const char *n, const QString &t, db::TDataSource *ds, const char *coluna)
{
    auto *c = new vcl::TDBCheckBox(nome(n), t);
    c->bind(ds, nome(coluna));
    return c;
}

vcl::TEdit *editLivre(const char *n, int tamanho)
{
    auto *e = new vcl::TEdit(nome(n));
    e->setMaxLength(tamanho);
    return e;
}

vcl::TPageControl *subPaginas(const char *n, QWidget *pai)
{
    auto *pc = new vcl::TPageControl(nome(n));
    // The page control is placed only if the parent already has a layout, so build the parent's
    // Bloco first or use a painel(). Otherwise it comes back without a parent and the caller must
    // place it.
    if (pai && pai->layout())
        pai->layout()->addWidget(pc);
    return pc;
}

vcl::TTabSheet *aba(vcl::TPageControl *pc, const char *n, const QString &titulo)
{
    return new vcl::TTabSheet(nome(n), titulo, pc);
}

// --- the parts the banks repeat

QStringList descricoes(const std::vector<Lancamento> &lista)
{
    // Keeps the order of the list, so position i among the texts is entry i, and its code can be
    // found by index.
    QStringList out;
    for (const Lancamento &l : lista)
        out << QString::fromUtf8(l.descricao);
    return out;
}

void cabecalho(Bloco &b, const Fontes &f, const Cabecalho &c, const QString &rotuloLista)
{
    auto *p = b.cheio(painel(c.painel));
    Bloco linha(p);
    // The caller builds the list or the lookup and this only places it; with neither, the row
    // starts at the code.
    if (c.lista)
        linha.add(c.lista, rotuloLista);
    if (c.consulta)
        linha.add(c.consulta, rotuloLista);
    // The fixed width of 60 replaces the minimum of 160 that texto() sets, as setFixedWidth
    // changes both limits.
    linha.add(texto(nullptr, f.linha, "MODALIDADE_PAGAMENTO"), QStringLiteral("Código"), 60);
    linha.add(edit(c.valor, f.linha, "VALOR"), QStringLiteral("Valor"), 120);
    linha.linha();
}

void favorecido(Bloco &b, const Fontes &f, const Favorecido &d)
{
    auto *nomes = b.cheio(painel(d.painel));
    Bloco n(nomes);
    n.add(edit(d.nome, f.linha, "RAZAO_SOCIAL_FAVORECIDO", true), QStringLiteral("Favorecido"));
    // The data panel is filled before it is placed, since the flag below decides only where it
    // goes: in the row of the name, or as a full-width panel of its own under it.
    auto *dados = painel(d.painelDados);
    Bloco dd(dados);
    dd.add(radio(d.pessoa, QStringLiteral("Tipo Pessoa"), f.linha, "TIPO_PESSOA_FAVORECIDO", kTiposPessoa));
    dd.add(edit(d.documento, f.linha, "CNPJ_CPF_FAVORECIDO"), QStringLiteral("CNPJ/CPF"), 160);
    dd.linha();
    if (d.dadosDentro) {
        n.add(dados);
        n.linha();
    } else {
        // Closes the row inside the name panel, which is a different Bloco from `b`.
        n.linha();
        b.cheio(dados);
    }
}

void conta(Bloco &b, const Fontes &f, const Conta &c)
{
    // Joins whatever row is open in `b`; close it first if the bank is to start a new one.
    b.add(edit(c.banco, f.linha, "CODIGO_BANCO_FORNECEDOR"), QStringLiteral("Banco"), 60);
    b.add(botao(c.psqBanco, QStringLiteral("..."), QStringLiteral("Pesquisa Banco")));
    b.add(texto(c.nomeBanco, f.linha, "BANCO_CREDITO"));
    b.linha();
    // An empty label name gives a plain caption, any other a named label that code can find and
    // change. The test reads the first character, so "no name" must be written as "" and not as
    // nullptr.
    const auto campo = [&](const char *n, const char *coluna, const char *nomeRotulo, const QString &t, int w) {
        if (*nomeRotulo)
            b.add(edit(n, f.linha, coluna), rotulo(nomeRotulo, t), w);
        else
            b.add(edit(n, f.linha, coluna), t, w);
    };
    campo(c.agencia, "CODIGO_AGENCIA_FORNECEDOR", c.rotuloAgencia, QStringLiteral("Agência"), 80);
    campo(c.digitoAgencia, "DIGITO_AGENCIA_FORNECEDOR", c.rotuloDigitoAgencia, QStringLiteral("Dígito"), 40);
    campo(c.conta, "CONTA_CORRENTE_FORNECEDOR", c.rotuloConta, QStringLiteral("Conta Corrente"), 120);
    campo(c.digitoConta, "DIGITO_CONTA_FORNECEDOR", c.rotuloDigitoConta, QStringLiteral("Dígito"), 40);
    b.linha();
}

void boleto(vcl::TTabSheet *aba, const Fontes &f, const PaginaBoleto &p)
{
    Bloco b(aba);
    b.add(edit(p.bancoForn, f.linha, "CODIGO_BANCO_FORNECEDOR"), QStringLiteral("Banco do Título"), 60);
    b.add(botao(p.psqBanco, QStringLiteral("..."), QStringLiteral("Pesquisa Banco")));
    b.add(botao(p.cadBanco, QStringLiteral("+"), QStringLiteral("Cadastrar Bancos")));
    // Starts blank and is bound to no column, unlike the bank name in conta(), so its text has to
    // be set by code.
    b.add(rotulo(p.rotuloBanco, {}));
    b.linha();
    b.add(edit(p.tipo, f.linha, "ID_TIPO_CODBAR"), QStringLiteral("Tipo Cód. Barra"), 60);
    b.add(botao(p.psqTipo, QStringLiteral("..."), QStringLiteral("Pesquisa Tipo de Código de Barras")));
    b.add(rotulo(p.rotuloTipo, {}));
    b.linha();
    // The choice is not bound to the row. add() returns the control it placed, which lets the
    // selection be set in the same statement and agree with the caption given to the code edit
    // below.
    b.add(radioLivre(p.leiaute, kTipoLeiaute, kItensLeiaute))->setItemIndex(0);
    // Room for a typed line with the dots, spaces and hyphens of the printed slip (54
    // characters for a boleto, 55 for a utility bill), which the checks drop.
    auto *codigo = editLivre(p.codBar, 64);
    codigo->setMinimumWidth(420);
    b.add(codigo, rotulo(p.rotuloLeiaute, kItensLeiaute.first()));
    b.add(botao(p.limpa, QStringLiteral("Limpar"), QStringLiteral("Limpa o código de barras")));
    auto *lampada = new serial::TComLed;
    lampada->setObjectName(nome(p.lampada));
    b.add(lampada);
    b.add(rotulo(p.rotuloLampada, kLeitorDesativado));
    b.linha();
    // The grid has no member name of its own, so its object name derives from that of its value
    // edit: "grd_" plus that name.
    auto *grade = new vcl::TDBGrid(QStringLiteral("grd_") + nome(p.valorCampo));
    // The value column takes a whole 44-digit code; the grid is as wide as its columns,
    // so neither is cut.
    constexpr int kLarguraCampo = 220, kLarguraValor = 340;
    // NOME_CAMPO has width 0 and so takes no part in the width sum below.
    grade->setColumns({{QStringLiteral("DESCRICAO_CAMPO"), QStringLiteral("Campo"), kLarguraCampo, Qt::AlignLeft, true, true},
                       {QStringLiteral("VALOR_CAMPO"), QStringLiteral("Valor"), kLarguraValor, Qt::AlignLeft, true, true},
                       {QStringLiteral("NOME_CAMPO"), QStringLiteral("Coluna"), 0, Qt::AlignLeft, false, true}});
    grade->setReadOnly(true);
    grade->setDataSource(f.grade);
    grade->verticalHeader()->setDefaultSectionSize(22);
    // Five rows of 22 pixels plus 28 more, 138 in all; it relies on the section size set just
    // above.
    grade->setFixedHeight(5 * 22 + 28);
    // The row numbers' column is empty until a code is cut: room for two digits, so that
    // the numbers coming do not push the value column past the view.
    const int numeros = std::max(grade->verticalHeader()->sizeHint().width(),
                                 grade->verticalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("99")) + 8);
    // The two columns need 560 pixels; the row numbers, both frame edges and a vertical scroll bar
    // come on top, so a bar that appears later does not cover the values.
    grade->setMinimumWidth(kLarguraCampo + kLarguraValor + numeros + 2 * grade->frameWidth()
                           + grade->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grade));
    // Room beyond that minimum goes to the last visible column.
    grade->horizontalHeader()->setStretchLastSection(true);
    b.add(grade);
    // The grid is read-only, so a value is changed here: both use the same source, and the edit
    // works on its current row.
    b.add(edit(p.valorCampo, f.grade, "VALOR_CAMPO"), QStringLiteral("Valor do Campo"), 220);
    b.linha();
}

void contasTributos(vcl::TTabSheet *aba, const Fontes &f, const PaginaContasTributos &p)
{
    Bloco b(aba);
    b.add(radioLivre(p.leiaute, kTipoLeiaute, kItensLeiaute))->setItemIndex(0);
    // Unlike the free edit of boleto(), this one is bound, so the code goes straight into the
    // modality row. It holds at most 44 characters, leaving no room for separators.
    auto *codigo = edit(p.codBar, f.linha, "CODIGO_BARRA_BOLETO");
    codigo->setMaxLength(44);
    codigo->setMinimumWidth(360);
    b.add(codigo, QStringLiteral("Código de Barras"));
    b.add(botao(p.limpaCodBar, QStringLiteral("Limpar"), QStringLiteral("Limpa o código de barras")));
    // An empty name means a page without the reader lamp and its label. The first character is
    // read, so the name must not be null.
    if (*p.lampada) {
        auto *lampada = new serial::TComLed;
        lampada->setObjectName(nome(p.lampada));
        b.add(lampada);
        b.add(rotulo(p.rotuloLampada, kLeitorDesativado));
    }
    b.linha();
    // The order must follow p.blocos: i = 2 binds the third edit to LINHA_DIGITAVEL_BLOCO3 under
    // the caption "Bloco 3". Four blocks of 12 characters hold 48 in total.
    static const char *const kColunasBloco[4] = {"LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO2",
                                                 "LINHA_DIGITAVEL_BLOCO3", "LINHA_DIGITAVEL_BLOCO4"};
    for (int i = 0; i < 4; ++i) {
        auto *bloco = edit(p.blocos[i], f.linha, kColunasBloco[i]);
        bloco->setMaxLength(12);
        b.add(bloco, QStringLiteral("Bloco %1").arg(i + 1), 110);
    }
    b.add(botao(p.limpaLinha, QStringLiteral("Limpar"), QStringLiteral("Limpa a linha digitável")));
    b.linha();
    b.add(data(p.vencimento, f.linha, "DATA_VENCIMENTO_BOLETO"), QStringLiteral("Vencimento"), 120);
    b.add(data(nullptr, f.linha, "DATA_PAGAMENTO_BOLETO"), QStringLiteral("Pagamento"), 120);
    b.add(edit(p.valor, f.linha, "VALOR"), QStringLiteral("Valor"), 120);
    b.linha();
}

void tributo(Bloco &b, const Fontes &f, const Tributo &t)
{
    const QString s = nome(t.sufixo);
    // Appends the suffix: with "X", "pnlFGTS" becomes "pnlFGTSX". The bytes are returned by value,
    // so constData() may be used only within the same statement or on a stored QByteArray.
    const auto n = [&](const char *base) { return (nome(base) + s).toUtf8(); };
    // Wraps one captioned edit in a panel of its own, so that caption and edit can be handled
    // together through the panel's name. The edits stay unnamed. A label, when given, takes
    // precedence over `titulo`.
    const auto caixa = [&](const QByteArray &nomePainel, const char *coluna, const QString &titulo,
                           vcl::TLabel *r = nullptr, int largura = 140) {
        auto *p = painel(nomePainel.constData());
        Bloco pb(p);
        if (r)
            pb.add(edit(nullptr, f.linha, coluna), r, largura);
        else
            pb.add(edit(nullptr, f.linha, coluna), titulo, largura);
        pb.linha();
        b.add(p);
        return p;
    };
    // Panel and label follow the same flag, so both carry the suffix or neither does; every other
    // panel here always has it.
    const QByteArray painelExercicio = t.exercicioSemSufixo ? QByteArray("pnlDataExercicio") : n("pnlDataExercicio");
    const QByteArray rotuloExercicio = t.exercicioSemSufixo ? QByteArray("lblExercicio") : n("lblExercicio");
    caixa(painelExercicio, "EXERCICIO", {}, rotulo(rotuloExercicio.constData(), QStringLiteral("Exercício")));
    caixa(n("pnlParcelaTributo"), "NUMERO_PARCELA_NOTIFICACAO", QStringLiteral("Parcela / Notificação"));
    caixa(n("pnlReceitaTributo"), "VALOR_RECEITA_BRUTA_ACUMULADA", QStringLiteral("Receita Bruta Acumulada"));
    caixa(n("pnlValorOutrasEntidades"), "VALOR_OUTRAS_ENTIDADES", QStringLiteral("Valor Outras Entidades"));
    caixa(n("pnlAtualizacaoMonetaria"), "VALOR_ATUALIZACAO_MONETARIA", QStringLiteral("Atualização Monetária"));
    b.linha();
    caixa(n("pnlIeTributo"), "INSCRICAO_ESTADUAL",
          QStringLiteral("Inscrição Estadual / Cód. Município / N° Declaração"), nullptr, 260);
    // Left out, the service type simply moves up beside the registration number, as both share
    // this row.
    if (t.dividaAtiva)
        caixa(n("pnlDividaAtivaTributo"), "CODIGO_DIVIDA_ATIVA", QStringLiteral("Código Dívida Ativa / N° Etiqueta"),
              nullptr, 200);
    caixa(n("pnlTipoServicoTributo"), "FINALIDADE_DOC", QStringLiteral("Tipo do Serviço"), nullptr, 80);
    b.linha();
    // These two panels have a row to themselves, closed inside the condition so that pages without
    // them get no gap.
    if (t.honorarioCodigoReferencia) {
        caixa(n("pnlHonorario"), "VALOR_HONORARIO", QStringLiteral("Valor Honorário"));
        caixa(n("pnlNumReferencia"), "NUMERO_REFERENCIA_TRIBUTO", QStringLiteral("Número de Referência"));
        b.linha();
    }
    // The three FGTS edits share a single panel, so they are shown or hidden as one.
    auto *fgts = painel(n("pnlFGTS").constData());
    Bloco fb(fgts);
    fb.add(edit(nullptr, f.linha, "ID_FGTS"), QStringLiteral("Identificador FGTS"), 160);
    fb.add(edit(nullptr, f.linha, "NUMERO_LACRE_CONECT_SOCIAL"), QStringLiteral("Lacre Conectividade Social"), 120);
    fb.add(edit(nullptr, f.linha, "DIGITO_LACRE_CONECT_SOCIAL"), QStringLiteral("Dígito"), 40);
    fb.linha();
    b.cheio(fgts);
}

void contribuinte(Bloco &b, const Fontes &f, bool cnpjComoDois, const char *receita)
{
    // The flag swaps only the first two codes: true stores CNPJ as "2" and CPF as "1". From there
    // the codes are not the position plus one throughout, as "5" is skipped: "CEI" is "4" but "NB"
    // is "6". Eight items make two columns of four.
    b.add(radio(nullptr, QStringLiteral("Tipo de Identificação do Contribuinte"), f.linha, "TIPO_CONTRIBUINTE",
                opcoes({QStringLiteral("CNPJ"), QStringLiteral("CPF"), QStringLiteral("NIT/PIS/PASEP"),
                        QStringLiteral("CEI"), QStringLiteral("NB"), QStringLiteral("Nº do Título"),
                        QStringLiteral("DEBCAD"), QStringLiteral("REFERÊNCIA")},
                       {cnpjComoDois ? "2" : "1", cnpjComoDois ? "1" : "2", "3", "4", "6", "7", "8", "9"})));
    b.linha();
    b.add(edit(nullptr, f.linha, "ID_CONTRIBUINTE", true), QStringLiteral("Identificação do Contribuinte"), 180);
    b.add(edit(nullptr, f.linha, "NOME_CONTRIBUINTE", true), QStringLiteral("Nome do Contribuinte"));
    b.add(edit(receita, f.linha, "CODIGO_RECEITA_TRIBUTO"), QStringLiteral("Código da Receita"), 100);
}

void ipva(Bloco &b, const Fontes &f, const char *sufixo, bool novoRenavam)
{
    const QString s = nome(sufixo);
    b.add(edit(nullptr, f.linha, "RENAVAM"), QStringLiteral("Renavam"), 120);
    if (novoRenavam)
        b.add(edit(nullptr, f.linha, "NOVO_RENAVAM"), QStringLiteral("Novo Renavam"), 120);
    b.add(edit(nullptr, f.linha, "PLACA", true), QStringLiteral("Placa"), 90);
    b.add(edit(nullptr, f.linha, "UNIDADE_FEDERATIVA", true), QStringLiteral("UF"), 40);
    b.add(edit(nullptr, f.linha, "CODIGO_MUNICIPIO"), QStringLiteral("Município"), 80);
    b.add(edit(nullptr, f.linha, "EXERCICIO"), QStringLiteral("Exercício"), 80);
    b.linha();
    // The temporary bytes last until the end of the statement, which is enough because painel()
    // makes its own string from them.
    auto *parcela = painel(("pnlParcelaIpva" + s).toUtf8().constData());
    Bloco pb(parcela);
    // The stored code is the position in the list, not the instalment number: "Parcela Nº 1" is
    // "3" and "Parcela Nº 6" is "8". tributo() binds the same column to a free edit, so its
    // meaning depends on the kind of tax. Nine items make columns of five and four, the second
    // starting at "Parcela Nº 3".
    pb.add(radio(nullptr, QStringLiteral("Parcela"), f.linha, "NUMERO_PARCELA_NOTIFICACAO",
                 opcoes({QStringLiteral("Pagamento de DPVAT"), QStringLiteral("Parcela Única com Desconto"),
                         QStringLiteral("Parcela Única sem Desconto"), QStringLiteral("Parcela Nº 1"),
                         QStringLiteral("Parcela Nº 2"), QStringLiteral("Parcela Nº 3"), QStringLiteral("Parcela Nº 4"),
                         QStringLiteral("Parcela Nº 5"), QStringLiteral("Parcela Nº 6")},
                        {"0", "1", "2", "3", "4", "5", "6", "7", "8"})));
    pb.linha();
    b.cheio(parcela);
}

void listasDoBanco(Bloco &b, const Fontes &f, const ListasDoBanco &n)
{
    // Two sources meet here: the chosen key is stored in `coluna` of the modality row, while keys
    // and descriptions come from `fonte`. Within this function the name hides the free function
    // lista().
    const auto lista = [&](const char *objeto, const char *coluna, db::TDataSource *fonte, const char *chave,
                           const char *descricao, const QString &titulo) {
        auto *c = consulta(objeto, f.linha, coluna);
        // Replaces the 320 set by consulta(), so that the three lookups take less room in their
        // shared row.
        c->setMinimumWidth(220);
        // The data set is read from the source now, while the page is built, so the source must
        // already have it.
        c->setListSource(fonte->DataSet(), nome(chave), nome(descricao));
        b.add(c, titulo);
    };
    lista(n.finalidadeDoc, "FINALIDADE_DOC", f.finalidadesDoc, "finalidade_doc", "descricao_finalidade_doc",
          QStringLiteral("Tipo do Serviço"));
    lista(n.complemento, "COMP_TIPO_SERVICO", f.complementos, "comp_tipo_servico", "descricao_comp_tipo_servico",
          QStringLiteral("Complemento do Tipo de Serviço"));
    lista(n.finalidadeTed, "FINALIDADE_TED", f.finalidadesTed, "finalidade_ted", "descricao_finalidade_ted",
          QStringLiteral("Finalidade TED"));
    b.linha();
}

void tributoDoBanco(Bloco &b, const Fontes &f, const TributoDoBanco &t)
{
    b.add(edit(t.exercicio, f.linha, "EXERCICIO"), rotulo(t.rotuloExercicio, QStringLiteral("Exercício (MMAAAA)")), 90);
    b.add(edit(nullptr, f.linha, "VALOR_RECEITA_BRUTA_ACUMULADA"), QStringLiteral("Receita Bruta Acumulada"), 140);
    b.add(edit(nullptr, f.linha, "VALOR_OUTRAS_ENTIDADES"), QStringLiteral("Valor Outras Entidades"), 140);
    b.add(edit(nullptr, f.linha, "VALOR_ATUALIZACAO_MONETARIA"), QStringLiteral("Atualização Monetária"), 140);
    b.linha();
    // The captions made by rotulo() are named and can be found by code; the plain amounts above
    // keep fixed ones.
    b.add(edit(t.referencia, f.linha, "NUMERO_REFERENCIA_TRIBUTO"),
          rotulo(t.rotuloReferencia, QStringLiteral("Número de Referência")), 160);
    b.add(edit(t.codigo, f.linha, "CODIGO_PARAMETRO_PAG_INSS"), rotulo(t.rotuloCodigo, QStringLiteral("Código Pagamento")),
          80);
    b.add(botao(t.psqCodigo, QStringLiteral("..."), QStringLiteral("Pesquisa Código de Pagamento")));
    // Shows the description from the modality row itself; no lookup is made here.
    b.add(texto(t.descricaoCodigo, f.linha, "DESCRICAO_PARAMETRO_PAG_INSS"));
    b.linha();
}

void pix(Bloco &b, const Fontes &f, const Pix &p, const Opcoes &finalidades)
{
    // A copy, so the extra choice does not leak into the shared list. With it there are five
    // items, which emColunas() splits into columns of three and two.
    Opcoes tipos = kTiposChavePix;
    if (p.dadosBancarios)
        tipos.emplace_back(QStringLiteral("Dados Bancários"), QStringLiteral("05"));
    b.add(radio(p.tipoChave, QStringLiteral("Tipo Chave"), f.linha, "TIPO_CHAVE", tipos));
    b.add(memo(p.chave, f.linha, "CHAVE_PIX"), QStringLiteral("Chave Pix"));
    b.linha();
    // A null name means the page lacks that control; account type and purpose share a row when
    // both exist.
    if (p.tipoConta)
        b.add(radio(p.tipoConta, QStringLiteral("Tipo Conta"), f.linha, "TIPO_CONTA", kTiposContaPix));
    // `finalidades` is empty by default, so a page that names this group must also pass its
    // choices. The result goes to FINALIDADE_DOC, the column listasDoBanco() uses too.
    if (p.finalidade)
        b.add(radio(p.finalidade, QStringLiteral("Tipo do Pagamento"), f.linha, "FINALIDADE_DOC", finalidades));
    // Does nothing when both groups were left out.
    b.linha();
    if (p.qrCode) {
        b.add(memo(p.qrCode, f.linha, "PIX_QRCODE"), QStringLiteral("Pix QR-CODE"));
        b.linha();
    }
}

vcl::TDBRadioGroup *formaPagamento(const char *nome, const Fontes &f)
{
    // The parameter hides the helper nome(), but radio() does the conversion itself. The group is
    // returned unplaced, for the page to add to its own Bloco.
    return radio(nome, QStringLiteral("Forma de Pagamento"), f.linha, "INDICATIVO_FORMA_PAGAMENTO",
                 opcoes({QStringLiteral("Débito em Conta Corrente"), QStringLiteral("Débito Empréstimo/Financiamento"),
                         QStringLiteral("Débito Cartão de Crédito")},
                        {"01", "02", "03"}));
}

} // namespace quira::modality::construcao

// The payment-modality screen: its lookups, fixed lists, toolbar, top panel and the
// fourteen bank pages, and the hooks the bank and modality rules fill.

#include "src/modality/titulo_pagar_detalhe_modalidade.h"

#include "src/modality/construcao_modalidade.h"
#include "src/modality/listas_modalidade.h"
#include "src/modality/membros_modalidade.h"
#include "src/modality/modalidade_interno.h"

#include "platform/vcl/control_events.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/page_control.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace quira::modality {

// The constructor leaves this pointer alone; the destructor resets it when it still points at the
// screen being destroyed.
TF_Titulo_Pagar_Detalhe_Modalidade *F_Titulo_Pagar_Detalhe_Modalidade = nullptr;

namespace {

const QString kTitulo = QStringLiteral("Modalidade de Pagamento");
const QString kAtualizaFornecedor = QStringLiteral("&Atualizar Fornecedor");
const QString kDicaAtualizaFornecedor = QStringLiteral("Atualizar dados de conta corrente no cadastro do fornecedor");
const QString kLeitor = QStringLiteral("&Leitor");
const QString kDicaLeitor = QStringLiteral("Possibilita configurar o Dispositivo Óptico (Leitor CodBar)");
const QString kBanco = QStringLiteral("Banco");
const QString kPesquisaBanco = QStringLiteral("Pesquisa Banco");
const QString kCadastraBancos = QStringLiteral("Cadastrar Bancos");
const QString kObservacao = QStringLiteral("Observação Pagamento Eletrônico");

// This query and the next three share the parameter name codigo_banco, which is what lets
// AbreConsultasBanco bind them all in one loop.
const char *const kSqlModalidadePagFor =
    "SELECT modalidade_pagamento, descricao_modalidade, codigo_banco, tipo, eviar_observacao"
    " FROM QUIRA_FIN.V_DESCRICAO_MODALIDADE_PAGTO WHERE codigo_banco = :codigo_banco ORDER BY descricao_modalidade";
const char *const kSqlFinalidadeDocPagto =
    "SELECT finalidade_doc, descricao_finalidade_doc, codigo_banco FROM QUIRA_FIN.V_FINALIDADE_DOC_PAGTO"
    " WHERE codigo_banco = :codigo_banco";
const char *const kSqlCompTipoServicoPagto =
    "SELECT comp_tipo_servico, descricao_comp_tipo_servico, codigo_banco FROM QUIRA_FIN.V_COMP_TIPO_SERVICO_PAGTO"
    " WHERE codigo_banco = :codigo_banco";
const char *const kSqlFinalidadeTedPagto =
    "SELECT finalidade_ted, descricao_finalidade_ted, codigo_banco FROM QUIRA_FIN.V_FINALIDADE_TED_PAGTO"
    " WHERE codigo_banco = :codigo_banco";
// CNPJ comes back under the alias CGC, so that is the field name to ask the result for.
const char *const kSqlEmpresaLocal =
    "SELECT CNPJ CGC, RAZAO_SOCIAL, TIPO_PESSOA FROM QUIRA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :codigo_empresa";
// The shape of one row of the layout grid; the grid itself is held in memory.
const char *const kSqlBoleto =
    "SELECT :DESCRICAO_CAMPO DESCRICAO_CAMPO, :VALOR_CAMPO VALOR_CAMPO, :NOME_CAMPO NOME_CAMPO FROM DUAL";

// Nothing is opened here: the bank lookups stay closed until AbreConsultasBanco binds a bank to
// them.
void preparaConsulta(db::TQuery &q, const char *nome, const char *sql)
{
    q.Name = QString::fromLatin1(nome);
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL.SetText(QString::fromUtf8(sql));
}

} // namespace

// The order of the steps matters. Queries and data sources are tied together first, montaTopo
// creates the page control before the bank builders run, and indexaControles needs the controls to
// exist. controle() finds nothing before that index is filled, so a step that looks a control up
// by name has to come after it.
TF_Titulo_Pagar_Detalhe_Modalidade::TF_Titulo_Pagar_Detalhe_Modalidade(db::TDataSet *tituloAtual, QWidget *parent)
    : TF_DetailGrid2(parent), TituloAtual(tituloAtual)
{
    setWindowTitle(kTitulo);
    resize(1020, 740);
    preparaConsulta(Q_ModalidadePagFor, "Q_ModalidadePagFor", kSqlModalidadePagFor);
    preparaConsulta(Q_FinalidadeDocPagto, "Q_FinalidadeDocPagto", kSqlFinalidadeDocPagto);
    preparaConsulta(Q_CompTipoServicoPagto, "Q_CompTipoServicoPagto", kSqlCompTipoServicoPagto);
    preparaConsulta(Q_FinalidadeTedPagto, "Q_FinalidadeTedPagto", kSqlFinalidadeTedPagto);
    // Takes a company code instead of a bank, so AbreConsultasBanco leaves it out of its loop.
    preparaConsulta(Q_EmpresaLocal, "Q_EmpresaLocal", kSqlEmpresaLocal);
    DS_ModalidadePagFor.SetDataSet(&Q_ModalidadePagFor);
    DS_FinalidadeDocPagto.SetDataSet(&Q_FinalidadeDocPagto);
    DS_CompTipoServicoPagto.SetDataSet(&Q_CompTipoServicoPagto);
    DS_FinalidadeTedPagto.SetDataSet(&Q_FinalidadeTedPagto);
    Q_Grid.Name = QStringLiteral("Q_Grid");
    DS_Grid.SetDataSet(&Q_Grid);
    DS_TituloAtual.SetDataSet(TituloAtual);

    B_AtualizaCadForn = new vcl::TSpeedButton(QStringLiteral("B_AtualizaCadForn"), kAtualizaFornecedor,
                                              kDicaAtualizaFornecedor, ToolBar1);
    B_Leitor = new vcl::TSpeedButton(QStringLiteral("B_Leitor"), kLeitor, kDicaLeitor, ToolBar1);
    // TelaLeitorCodBar is a private base, so this conversion compiles inside the class but not in
    // ordinary outside code.
    TelaLeitorCodBar &tela = *this;
    m_leitor.reset(new LeitorCodBar(tela, this));

    montaTopo();
    montaBradesco();
    montaBradescoCnab240();
    montaHsbc();
    montaBrasil();
    montaReal();
    montaUnibanco();
    montaCitibank();
    montaItau();
    montaSantander();
    montaSicoob();
    montaSofisa();
    montaBanrisul();
    montaSafra();
    montaSicredi();
    indexaControles();

    vcl::events(DBEdit2).OnExit = [this](QObject *s) { DBEdit2Exit(s); };
    vcl::events(DBEdit2).OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { DBEdit2KeyDown(s, k, m); };
    vcl::events(SpeedButton6).OnClick = [this](QObject *s) { SpeedButton6Click(s); };
    vcl::events(SpeedButton7).OnClick = [this](QObject *) { AbreCadastroBanco(); };
    vcl::events(B_AtualizaCadForn).OnClick = [this](QObject *s) { B_AtualizaCadFornClick(s); };
    vcl::events(B_Leitor).OnClick = [this](QObject *s) { B_LeitorClick(s); };
    ligaBancoFornecedor();
    ligaCodigosTributo();
    ligaPadroesCampos();
    ligaCodigoBarras();
    ligaLeitor();
    ligaListasLancamento();
    ligaListasPosicao();
    // The Pix keys and the Banrisul chamber.
    ligaChavesPix();
    FormCreate();
}

TF_Titulo_Pagar_Detalhe_Modalidade::~TF_Titulo_Pagar_Detalhe_Modalidade()
{
    // Has to come first: a focus change raised while the controls are being deleted would
    // otherwise reach a half-destroyed screen.
    m_ligacoesDeFora.drop();
    // The test keeps the destruction of one screen from clearing a pointer that already refers to
    // another.
    if (F_Titulo_Pagar_Detalhe_Modalidade == this)
        F_Titulo_Pagar_Detalhe_Modalidade = nullptr;
    // The controls go before the data sources they are bound to.
    delete Client;
    // The base class destructor runs after this body and must not find a dangling pointer here.
    Client = nullptr;
    Q_Grid.Close();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::FormCreate()
{
    SQL_TipoDocUnb = SqlTipoDocUnb();
    SQL_FilialCitiBank = SqlFilialCitiBank();
    SQL_Boleto = QString::fromUtf8(kSqlBoleto);
}

// The values are matched by position, so their order has to follow construcao::Fontes; swapping
// two would compile and bind controls to the wrong data.
construcao::Fontes TF_Titulo_Pagar_Detalhe_Modalidade::fontes()
{
    return {&DS_Titulo_Modalidade, &DS_Grid, &DS_ModalidadePagFor, &DS_FinalidadeDocPagto, &DS_CompTipoServicoPagto,
            &DS_FinalidadeTedPagto};
}

void TF_Titulo_Pagar_Detalhe_Modalidade::montaTopo()
{
    using namespace construcao;
    auto *layout = new QVBoxLayout(Client);
    layout->setContentsMargins(4, 4, 4, 4);
    auto *topo = painel("Panel1", Client);
    Bloco b(topo);
    DBEdit2 = edit("DBEdit2", &DS_Titulo_Modalidade, "CODIGO_BANCO_MODALIDADE");
    b.add(DBEdit2, kBanco, 70);
    SpeedButton6 = b.add(botao("SpeedButton6", QStringLiteral("..."), kPesquisaBanco));
    SpeedButton7 = b.add(botao("SpeedButton7", QStringLiteral("+"), kCadastraBancos));
    DBText2 = b.add(texto("DBText2", &DS_Titulo_Modalidade, "BANCO_MODALIDADE"));
    b.linha();
    PageControl1 = subPaginas("PageControl1", Client);
    // Qt applies a stretch factor just to a widget already in the layout, so this has to follow
    // subPaginas. It gives the spare height to the bank pages.
    layout->setStretchFactor(PageControl1, 1);
    auto *observacao = painel("pnlObservacao", Client);
    Bloco ob(observacao);
    auto *memo = construcao::memo("edmObservacaoPagFor", &DS_TituloAtual, "OBSERVACAO_PAGFOR");
    // The note belongs to the title's row, not to the payment instruction edited here, so it is
    // shown without being editable.
    memo->setReadOnly(true);
    ob.add(memo, kObservacao);
    ob.linha();
}

// Takes a snapshot of the named widgets: one created later is not found by controle(). Names need
// to be unique, because a second insert under the same name replaces the first.
void TF_Titulo_Pagar_Detalhe_Modalidade::indexaControles()
{
    for (QWidget *w : findChildren<QWidget *>())
        if (!w->objectName().isEmpty())
            m_controles.insert(w->objectName(), w);
}

// --- the row and its title

db::TField *TF_Titulo_Pagar_Detalhe_Modalidade::campo(const QString &nome) const
{
    // Gives null without a table or with a closed one, so callers test the result before using it.
    return MainTable && MainTable->Active() ? MainTable->FindField(nome) : nullptr;
}

db::TField *TF_Titulo_Pagar_Detalhe_Modalidade::campoTitulo(const QString &nome) const
{
    return TituloAtual && TituloAtual->Active() ? TituloAtual->FindField(nome) : nullptr;
}

QVariant TF_Titulo_Pagar_Detalhe_Modalidade::valorTitulo(const QString &nome) const
{
    // A missing title, a closed data set and an unknown field all end as the same invalid
    // QVariant.
    db::TField *f = campoTitulo(nome);
    return f ? f->Value() : QVariant();
}

bool TF_Titulo_Pagar_Detalhe_Modalidade::emEdicao() const
{
    // A new row counts as being edited too; inserindo() tells it from a stored one.
    return MainTable && (MainTable->State() == db::dsEdit || MainTable->State() == db::dsInsert);
}

bool TF_Titulo_Pagar_Detalhe_Modalidade::inserindo() const
{
    return MainTable && MainTable->State() == db::dsInsert;
}

int TF_Titulo_Pagar_Detalhe_Modalidade::bancoModalidade() const
{
    // campo() may hand on a null pointer, so interno::inteiro has to accept one.
    return interno::inteiro(campo(QStringLiteral("CODIGO_BANCO_MODALIDADE")));
}

// --- lookups of the paying bank

void TF_Titulo_Pagar_Detalhe_Modalidade::AbreConsultasBanco()
{
    // Without the field an invalid QVariant is bound, so the number of the previous bank does not
    // linger in the parameters.
    const QVariant banco = campo(QStringLiteral("CODIGO_BANCO_MODALIDADE"))
        ? campo(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->Value()
        : QVariant();
    // Closing first matters: a result left open would still hold the rows of the former bank.
    for (db::TQuery *q : {&Q_ModalidadePagFor, &Q_FinalidadeDocPagto, &Q_CompTipoServicoPagto, &Q_FinalidadeTedPagto}) {
        q->Close();
        q->ParamByName(QStringLiteral("codigo_banco"))->SetValue(banco);
        q->Open();
    }
    // Runs after the loop because a list may draw on any of the four queries.
    for (vcl::TDBLookupComboBox *lista : findChildren<vcl::TDBLookupComboBox *>())
        lista->reloadList();
}

// --- the shown page

vcl::TTabSheet *TF_Titulo_Pagar_Detalhe_Modalidade::PaginaDoBanco(int banco, const QString &leiaute) const
{
    // The comparison is exact: "CNAB 240" gives 1, while "CNAB240", "CNAB 400" or an empty text
    // gives 0.
    const int cnab240 = leiaute == QLatin1String("CNAB 240") ? 1 : 0;
    // A negative leiaute in the table fits both layouts. The first fitting row wins, so a bank
    // with rows for 0 and 1 gets the second for "CNAB 240", but a negative row placed ahead of
    // them would hide both.
    for (const PaginaBanco &p : PaginasBanco())
        if (p.banco == banco && (p.leiaute < 0 || p.leiaute == cnab240))
            return controle<vcl::TTabSheet>(QString::fromLatin1(p.aba));
    return nullptr;
}

namespace {

// Goes the opposite way to PaginaDoBanco: from the active sheet's component name back to its table
// row.
const PaginaBanco *paginaMostrada(const vcl::TPageControl *pc)
{
    const vcl::TTabSheet *ativa = pc->ActivePage();
    // A sheet can be the active one while its tab is hidden; that counts as no page shown.
    if (!ativa || !ativa->TabVisible())
        return nullptr;
    // The result points into this table, so PaginasBanco() has to return a reference to a
    // container that outlives the call.
    for (const PaginaBanco &p : PaginasBanco())
        if (ativa->objectName() == QLatin1String(p.aba))
            return &p;
    return nullptr;
}

} // namespace

QWidget *TF_Titulo_Pagar_Detalhe_Modalidade::EditValorDaPagina() const
{
    const PaginaBanco *p = paginaMostrada(PageControl1);
    // Null has a second cause besides no shown page: the name in the table row is not among the
    // indexed controls.
    return p ? controle(QString::fromLatin1(p->valor)) : nullptr;
}

QWidget *TF_Titulo_Pagar_Detalhe_Modalidade::ListaModalidadeDaPagina() const
{
    // The page is worked out anew on each call, so the answer follows the active tab and should
    // not be kept across a change of bank.
    const PaginaBanco *p = paginaMostrada(PageControl1);
    return p ? controle(QString::fromLatin1(p->lista)) : nullptr;
}

} // namespace quira::modality

#include "src/payables/titulo_pagar_detalhe.h"

#include "src/common/rotinas_globais.h"
#include "src/framework/modo_edicao.h"

#include "platform/db/field.h"
#include "platform/rtl/abort.h"
#include "platform/vcl/control_events.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/field_link.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace quira::payables {

namespace {

const char *const kSqlTotal =
    "SELECT T.VALOR VALOR_ADIANTAMENTO, 0 T_COMPENSADO, 0 T_RESARCIDO, T.VALOR SALDO"
    "  FROM QUIRA_FIN.TITULO_PAGAR T"
    " WHERE T.SEQUENCIAL_TITULO_PAGAR = :Chave";

const char *const kSqlCustoTituloPagar =
    "SELECT C.ID_CUSTO_TITULO_PAGAR, C.SEQUENCIAL_TITULO_PAGAR, C.CODIGO_EMPENHO, C.CODIGO_OBJETO_CUSTO,\n"
    "       C.VALOR, C.ORIGEM, C.OBSERVACAO, C.ID_HISTORICO,\n"
    "       CASE WHEN C.CODIGO_OBJETO_CUSTO IS NULL THEN NULL\n"
    "            ELSE '(' || TRIM(O.CODIGO_OBJETO_CUSTO) || ') ' || TRIM(O.DESCRICAO) END DESCRICAO_OBJETO_CUSTO,\n"
    "       '(' || TRIM(E.CODIGO_EMPENHO) || ') ' || TRIM(E.DESCRICAO) DESCRICAO_EMPENHO,\n"
    "       H.CODIGO_HISTORICO, H.DESCRICAO DESCRICAO_HISTORICO\n"
    "  FROM QUIRA_FIN.CUSTO_TITULO_PAGAR C\n"
    "  JOIN QUIRA_GER.EMPENHO E ON E.CODIGO_EMPENHO = C.CODIGO_EMPENHO\n"
    "  LEFT JOIN QUIRA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = C.CODIGO_OBJETO_CUSTO\n"
    "  LEFT JOIN QUIRA_FIS.HISTORICO H ON H.ID_HISTORICO = C.ID_HISTORICO\n"
    " WHERE C.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\n"
    " ORDER BY O.CODIGO_OBJETO_CUSTO";

const char *const kInsertCusto =
    "INSERT INTO QUIRA_FIN.CUSTO_TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, VALOR,"
    " ID_CUSTO_TITULO_PAGAR, OBSERVACAO, ID_HISTORICO) VALUES (:SEQUENCIAL_TITULO_PAGAR, :CODIGO_OBJETO_CUSTO,"
    " :CODIGO_EMPENHO, NVL(:VALOR, 0), :ID_CUSTO_TITULO_PAGAR, :OBSERVACAO, :ID_HISTORICO)";
const char *const kModifyCusto =
    "UPDATE QUIRA_FIN.CUSTO_TITULO_PAGAR SET SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR,"
    " CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO = :CODIGO_EMPENHO, VALOR = NVL(:VALOR, 0),"
    " OBSERVACAO = :OBSERVACAO, ID_HISTORICO = :ID_HISTORICO"
    " WHERE ID_CUSTO_TITULO_PAGAR = :ID_CUSTO_TITULO_PAGAR";
const char *const kDeleteCusto =
    "DELETE FROM QUIRA_FIN.CUSTO_TITULO_PAGAR WHERE ID_CUSTO_TITULO_PAGAR = :OLD_ID_CUSTO_TITULO_PAGAR";

// The origin items in their order; "Acadêmico" only where the installation uses it.
struct Origem {
    const char *caption;
    const char *letra;
    bool academico;
};
const Origem kOrigens[] = {
    {"Notas de Entradas", "M", false}, {"Contratos", "T", false},      {"Adiantamento", "A", false},
    {"Outras Despesas", "D", false},   {"Previsões", "P", false},      {"Acadêmico", "C", true},
    {"Conversão", "O", false},         {"Folha Pagamento", "L", false},
};

template <class W>
W *bound(W *control, db::TDataSource *fonte, const char *campo, bool somenteLeitura = false)
{
    control->bind(fonte, QLatin1String(campo));
    if (somenteLeitura)
        control->setLinkReadOnly(true);
    return control;
}

vcl::TDBEdit *edit(const char *name, db::TDataSource *fonte, const char *campo, bool somenteLeitura = false)
{
    return bound(new vcl::TDBEdit(QLatin1String(name)), fonte, campo, somenteLeitura);
}

vcl::TSpeedButton *busca(const char *name)
{
    return new vcl::TSpeedButton(QLatin1String(name), QStringLiteral("..."));
}

vcl::TLabel *rotulo(const char *caption, const char *name = "")
{
    return new vcl::TLabel(QLatin1String(name), QString::fromUtf8(caption));
}

// One labelled row of a grid: caption, then the controls side by side.
void linha(QGridLayout *grid, const char *caption, std::initializer_list<QWidget *> controls, int column = 0)
{
    const int row = grid->rowCount();
    grid->addWidget(rotulo(caption), row, column);
    auto *box = new QHBoxLayout;
    box->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : controls)
        box->addWidget(w);
    grid->addLayout(box, row, column + 1);
}

bool editando(const db::TDataSet *ds)
{
    return ds && (ds->State() == db::dsEdit || ds->State() == db::dsInsert);
}

} // namespace

TF_Titulo_Pagar_Detalhe::TF_Titulo_Pagar_Detalhe(db::TDataSource *fonte, QWidget *parent)
    : TF_DetailGrid2(parent), m_fonte(fonte)
{
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe"));
    setWindowTitle(QStringLiteral("Título Pagar Detalhe"));
    Q_Total.Name = QStringLiteral("Q_Total");
    Q_Total.SetDatabaseName(QStringLiteral("Data_Base"));
    Q_Total.SQL.SetText(QLatin1String(kSqlTotal));
    Q_Custo_Titulo_Pagar.Name = QStringLiteral("Q_Custo_Titulo_Pagar");
    Q_Custo_Titulo_Pagar.SetDatabaseName(QStringLiteral("Data_Base"));
    Q_Custo_Titulo_Pagar.SQL.SetText(QLatin1String(kSqlCustoTituloPagar));
    Q_Custo_Titulo_Pagar.SetCachedUpdates(true);
    m_updCusto.Name = QStringLiteral("Upd_Custo_Titulo_Pagar");
    m_updCusto.InsertSQL.SetText(QLatin1String(kInsertCusto));
    m_updCusto.ModifySQL.SetText(QLatin1String(kModifyCusto));
    m_updCusto.DeleteSQL.SetText(QLatin1String(kDeleteCusto));
    Q_Custo_Titulo_Pagar.UpdateObject = &m_updCusto;
    DS_Custo_Titulo_Pagar.SetDataSet(&Q_Custo_Titulo_Pagar);

    b_parcela = new vcl::TSpeedButton(QStringLiteral("b_parcela"), QStringLiteral("G&erar Parcelas"),
                                      QStringLiteral("Gera as parcelas do Título"), ToolBar1);
    auto *layout = new QVBoxLayout(Client);
    montaCabecalho(fonte);
    layout->addWidget(Panel1);
    PageControl1 = new QTabWidget;
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1, 1);
    montaDocumento(fonte);
    auto tab = [this](const char *name, const char *caption) {
        auto *page = new QWidget;
        page->setObjectName(QLatin1String(name));
        PageControl1->addTab(page, QString::fromUtf8(caption));
        return page;
    };
    TabSheet2 = tab("TabSheet2", "Distribuição Financeira");
    tbFavorecido = tab("tbFavorecido", "Favorecido");
    TabSheet4 = tab("TabSheet4", "Modalidade Pagamento");
    TabSheet3 = tab("TabSheet3", "Histórico Pagamento");
    TabSheet5 = tab("TabSheet5", "Ocorrências");
    tabAnexos = tab("tabAnexos", "Anexos");
    TabSheet6 = tab("TabSheet6", "Nota Entrada");
    TabSheet7 = tab("TabSheet7", "Histórico Cancelamento PagFor");
    tbs_Conversao = tab("tbs_Conversao", "Conversão");
    tabTitulosAdiantamento = tab("tabTitulosAdiantamento", "Títulos de Adiantamento");
    tbHistoricoCancelamentoBaixa = tab("tbHistoricoCancelamentoBaixa", "Hist. Cancelamento Baixa");
    tbsHistoricoAprovacao = tab("tbsHistoricoAprovacao", "Histórico Aprovação");
    for (QWidget *hidden : {TabSheet7, tbs_Conversao, tabTitulosAdiantamento, tbsHistoricoAprovacao})
        PageControl1->setTabVisible(PageControl1->indexOf(hidden), false);

    montaOrigens();
    FirstTabField = RG_Origem;
    vcl::events(DBEdit2).OnExit = [this](QObject *s) { DBEdit2Exit(s); };
    resize(860, 600);
}

TF_Titulo_Pagar_Detalhe::~TF_Titulo_Pagar_Detalhe()
{
    // The controls go before the list's data source does; the screen's own queries
    // are closed here, before their members go.
    for (QWidget *w : findChildren<QWidget *>())
        if (auto *link = dynamic_cast<vcl::FieldLink *>(w))
            link->setDataSource(nullptr);
    Q_Custo_Titulo_Pagar.Close();
    Q_Total.Close();
    MainTable = nullptr;
}

void TF_Titulo_Pagar_Detalhe::montaCabecalho(db::TDataSource *fonte)
{
    Panel1 = new vcl::TPanel(QStringLiteral("Panel1"));
    auto *grid = new QGridLayout(Panel1);
    DBText1 = edit("DBText1", fonte, "SEQUENCIAL_TITULO_PAGAR", true);
    DBEdit13 = edit("DBEdit13", fonte, "CODIGO_EMPRESA_LOCAL");
    B_Local = busca("B_Local");
    RazaoSocialLocal = edit("RazaoSocialLocal", fonte, "RAZAO_SOCIAL_LOCAL", true);
    DBEdit20 = edit("DBEdit20", fonte, "CODIGO_EMPRESA");
    b_Empresa = busca("b_Empresa");
    RazaoSocialEmpresa = edit("RazaoSocialEmpresa", fonte, "RAZAO_SOCIAL_EMPRESA", true);
    DBEdit15 = edit("DBEdit15", fonte, "CODIGO_ESPECIE");
    B_Especie = busca("B_Especie");
    DescricaoEspecie = edit("DescricaoEspecie", fonte, "DESCRICAO_ESPECIE_TITULO", true);
    DBEdit1 = edit("DBEdit1", fonte, "NUMERO_TITULO");
    DBEdit2 = edit("DBEdit2", fonte, "CODIGO_FORNECEDOR");
    b_Fornecedor = busca("b_Fornecedor");
    RazaoSocialFornecedor = edit("RazaoSocialFornecedor", fonte, "RAZAO_SOCIAL_FORNECEDOR", true);
    CgcFornecedor = edit("CgcFornecedor", fonte, "CGC_FORNECEDOR", true);
    Label40 = rotulo("Contrato", "Label40");
    DBEdit18 = edit("DBEdit18", fonte, "ID_CONTRATO");
    B_Contrato = busca("B_Contrato");
    lblDocumento = rotulo("Documento", "lblDocumento");
    dbdtDocumento = edit("dbdtDocumento", fonte, "DOCUMENTO");
    b_Matricula = busca("b_Matricula");
    Label32 = rotulo("Nota Entrada", "Label32");
    LabelOrdemVenda = rotulo("", "LabelOrdemVenda");
    linha(grid, "Chave", {DBText1, Label32, LabelOrdemVenda});
    linha(grid, "Empresa", {DBEdit20, b_Empresa, RazaoSocialEmpresa});
    linha(grid, "Local", {DBEdit13, B_Local, RazaoSocialLocal});
    linha(grid, "Espécie", {DBEdit15, B_Especie, DescricaoEspecie});
    linha(grid, "Número", {DBEdit1});
    linha(grid, "Fornecedor", {DBEdit2, b_Fornecedor, RazaoSocialFornecedor, rotulo("CNPJ"), CgcFornecedor});
    const int row = grid->rowCount();
    auto *escondidos = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{Label40, DBEdit18, B_Contrato, lblDocumento, dbdtDocumento,
                                                       b_Matricula})
        escondidos->addWidget(w);
    grid->addLayout(escondidos, row, 1);
    for (QWidget *w : std::initializer_list<QWidget *>{Label40, DBEdit18, B_Contrato, lblDocumento, dbdtDocumento,
                                                       b_Matricula})
        w->setVisible(false);
    RG_Origem = new vcl::TDBRadioGroup(QStringLiteral("RG_Origem"), QStringLiteral("Origem"));
    RG_Origem->bind(fonte, QStringLiteral("ORIGEM"));
    grid->addWidget(RG_Origem, 0, 2, grid->rowCount(), 1);
}

void TF_Titulo_Pagar_Detalhe::montaDocumento(db::TDataSource *fonte)
{
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    PageControl1->addTab(TabSheet1, QStringLiteral("Documento"));
    auto *grid = new QGridLayout(TabSheet1);
    auto date = [fonte](const char *name, const char *campo) {
        auto *d = bound(new vcl::TDBDateEdit(QLatin1String(name)), fonte, campo);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        return d;
    };
    Label6 = rotulo("Emissão", "Label6");
    DBDateEdit1 = date("DBDateEdit1", "DATA_EMISSAO");
    DBDateEdit1->setEnabled(false);
    DBDateEdit2 = date("DBDateEdit2", "DATA_VENCIMENTO_ORIGINAL");
    DBDateEdit3 = date("DBDateEdit3", "DATA_VENCIMENTO");
    DBDateEdit4 = date("DBDateEdit4", "DATA_DESCONTO");
    DBEdit4 = edit("DBEdit4", fonte, "CODIGO_INDICE");
    b_indice = busca("b_indice");
    DescricaoIndice = edit("DescricaoIndice", fonte, "DESCRICAO_INDICE", true);
    DBEdit7 = edit("DBEdit7", fonte, "VALOR");
    dbMultaPerc = edit("dbMultaPerc", fonte, "JUROS_MULTA");
    DBEdit8 = edit("DBEdit8", fonte, "MULTA");
    dbMoraPerc = edit("dbMoraPerc", fonte, "JUROS_MORA");
    DBEdit9 = edit("DBEdit9", fonte, "MORA_DIARIA");
    DBEdit12 = edit("DBEdit12", fonte, "VALOR_JUROS");
    dbEdtTaxaBoleto = edit("dbEdtTaxaBoleto", fonte, "TAXA_BOLETO");
    AdrockDBCalcEdit4 = bound(new vcl::TDBCalcEdit(QStringLiteral("AdrockDBCalcEdit4")), fonte, "DESCONTO");
    DBComboBox1 = bound(new vcl::TDBComboBox(QStringLiteral("DBComboBox1")), fonte, "DESC_TIPO_DESCONTO");
    DBComboBox1->addItems({QStringLiteral("%"), QStringLiteral("$")});
    DBEdit16 = edit("DBEdit16", fonte, "DESCONTO_DIARIO");
    DBEdit10 = edit("DBEdit10", fonte, "CODIGO_BANCO");
    b_Banco = busca("b_Banco");
    NomeBanco = edit("NomeBanco", fonte, "NOME_BANCO", true);
    DBEdit11 = edit("DBEdit11", fonte, "NUMERO_TITULO_BANCO");
    DBEdit14 = edit("DBEdit14", fonte, "DESPESAS");
    Abatimento = edit("Abatimento", fonte, "ABATIMENTO", true);
    ValorAtualizado = edit("ValorAtualizado", fonte, "VALOR_ATUALIZADO", true);
    CotacaoDia = edit("CotacaoDia", fonte, "COTACAO_DIA", true);
    pnlFechamentoCambio = new vcl::TPanel(QStringLiteral("pnlFechamentoCambio"));
    auto *cambio = new QHBoxLayout(pnlFechamentoCambio);
    cambio->setContentsMargins(0, 0, 0, 0);
    DataFechamentoCambio = edit("DataFechamentoCambio", fonte, "DATA_FECHAMENTO_CAMBIO");
    ValorFechamentoCambio = edit("ValorFechamentoCambio", fonte, "VALOR_FECHAMENTO_CAMBIO");
    cambio->addWidget(DataFechamentoCambio);
    cambio->addWidget(ValorFechamentoCambio);

    const int top = grid->rowCount();
    grid->addWidget(Label6, top, 0);
    grid->addWidget(DBDateEdit1, top, 1);
    linha(grid, "Vencimento Original", {DBDateEdit2});
    linha(grid, "Vencimento", {DBDateEdit3});
    linha(grid, "Moeda", {DBEdit4, b_indice, DescricaoIndice});
    linha(grid, "Valor", {DBEdit7});
    linha(grid, "Multa", {dbMultaPerc, rotulo("%"), DBEdit8});
    linha(grid, "Mora Diária", {dbMoraPerc, rotulo("%"), DBEdit9});
    linha(grid, "Valor Juros", {DBEdit12});
    linha(grid, "Taxa de Boleto", {dbEdtTaxaBoleto});
    linha(grid, "Desconto", {AdrockDBCalcEdit4, DBComboBox1, rotulo("Até"), DBDateEdit4});
    linha(grid, "Desconto Diário", {DBEdit16, rotulo("Até Vencimento")});
    linha(grid, "Banco Portador", {DBEdit10, b_Banco, NomeBanco});
    linha(grid, "Nº Título Banco", {DBEdit11});
    linha(grid, "Despesas", {DBEdit14});
    linha(grid, "Abatimento", {Abatimento});
    linha(grid, "Valor Atualizado", {ValorAtualizado});
    linha(grid, "Cotação Dia", {CotacaoDia});
    linha(grid, "Fechamento Câmbio", {pnlFechamentoCambio});

    auto *usuarios = new QGroupBox(QStringLiteral("Usuários"));
    auto *u = new QGridLayout(usuarios);
    const std::pair<const char *, std::pair<const char *, const char *>> pares[] = {
        {"Criação", {"USUARIO_CRIACAO", "DATA_CRIACAO"}},
        {"Visto", {"USUARIO_VISTO", "DATA_VISTO"}},
        {"Aprovação", {"USUARIO_APROVACAO", "DATA_APROVACAO"}},
        {"Redirecionamento", {"USUARIO_REDIRECIONAMENTO", "DATA_HORA_REDIRECIONAMENTO"}}};
    for (const auto &[caption, campos] : pares)
        linha(u, caption, {edit("", fonte, campos.first, true), edit("", fonte, campos.second, true)});
    grid->addWidget(usuarios, top, 2, 8, 1);

    pgcObservacao = new QTabWidget;
    pgcObservacao->setObjectName(QStringLiteral("pgcObservacao"));
    edmObservacao = bound(new vcl::TDBMemo(QStringLiteral("edmObservacao")), fonte, "OBSERVACAO");
    edmObservacaoPagEletronico =
        bound(new vcl::TDBMemo(QStringLiteral("edmObservacaoPagEletronico")), fonte, "OBSERVACAO_PAGFOR");
    pgcObservacao->addTab(edmObservacao, QStringLiteral("Observação"));
    pgcObservacao->addTab(edmObservacaoPagEletronico, QStringLiteral("Observação Pagamento Eletrônico"));
    grid->addWidget(pgcObservacao, top + 8, 2, grid->rowCount() - top - 8, 1);
}

void TF_Titulo_Pagar_Detalhe::montaOrigens()
{
    const bool academico = common::ValorConfiguracao(QStringLiteral("utiliza_academico")).toInt() == 1;
    QStringList captions;
    RG_Origem->Values.clear();
    for (const Origem &o : kOrigens) {
        if (o.academico && !academico)
            continue;
        captions << QString::fromUtf8(o.caption);
        RG_Origem->Values << QLatin1String(o.letra);
    }
    RG_Origem->setItems(captions);
    setOrigemHabilitada(QStringLiteral("A"), false);
}

int TF_Titulo_Pagar_Detalhe::posicaoOrigem(const QString &letra) const
{
    return int(RG_Origem->Values.indexOf(letra));
}

void TF_Titulo_Pagar_Detalhe::setOrigemHabilitada(const QString &letra, bool on)
{
    const int i = posicaoOrigem(letra);
    if (i >= 0)
        RG_Origem->setItemEnabled(i, on);
}

void TF_Titulo_Pagar_Detalhe::GeraCustoTituloPagar() {}

void TF_Titulo_Pagar_Detalhe::desabilita_origem_avulso() {}

void TF_Titulo_Pagar_Detalhe::reabreDadosDoTitulo()
{
    const QVariant chave = MainTable && MainTable->Active()
                               ? MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value()
                               : QVariant();
    Q_Total.Close();
    Q_Total.ParamByName(QStringLiteral("Chave"))->SetValue(chave);
    Q_Total.Open();
    Q_Custo_Titulo_Pagar.Close();
    Q_Custo_Titulo_Pagar.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->SetValue(chave);
    Q_Custo_Titulo_Pagar.Open();
}

void TF_Titulo_Pagar_Detalhe::ajustaDataEmissao()
{
    bool habilita = false;
    if (MainTable && MainTable->State() == db::dsInsert) {
        const QString origem = MainTable->FieldByName(QStringLiteral("ORIGEM"))->AsString();
        const QVariant janela = common::BuscaValor(QStringLiteral("QUIRA_FIS.PARAMETRO_CONTABIL"),
                                                   QStringLiteral("VALOR_N"), QStringLiteral("NOME"), {},
                                                   QStringLiteral("p$dias_emissao_titulo_avulso"));
        habilita = origem.startsWith(u'D') && janela.toInt() > 0;
    }
    DBDateEdit1->setEnabled(habilita);
}

void TF_Titulo_Pagar_Detalhe::FormShow(QObject *sender)
{
    pgcObservacao->setCurrentIndex(0);
    reabreDadosDoTitulo();
    // A locked showing lets nothing of the title be changed.
    framework::HabilitaControles(Panel1, AtivaOuDesativa);
    framework::HabilitaControles(TabSheet1, AtivaOuDesativa);
    b_parcela->setEnabled(AtivaOuDesativa);
    B_Novo->setEnabled(AtivaOuDesativa && !NO_Insert);
    B_Grava->setEnabled(AtivaOuDesativa);
    setOrigemHabilitada(QStringLiteral("A"), false);
    if (AtivaOuDesativa)
        ajustaDataEmissao();
    else
        DBDateEdit1->setEnabled(false);
    PageControl1->setCurrentWidget(TabSheet1);
    if (editando(MainTable) && MainTable->FieldByName(QStringLiteral("ORIGEM"))->IsNull())
        MainTable->FieldByName(QStringLiteral("ORIGEM"))->SetAsString(QStringLiteral("M"));
    FirstTabField = RG_Origem->isEnabled() ? static_cast<QWidget *>(RG_Origem) : DBEdit15;
    TF_DetailGrid2::FormShow(sender);
}

void TF_Titulo_Pagar_Detalhe::FormClose(QObject *sender, vcl::CloseAction &action)
{
    TF_DetailGrid2::FormClose(sender, action);
    if (action == vcl::CloseAction::None)
        return;
    framework::HabilitaControles(Panel1, true);
    framework::HabilitaControles(TabSheet1, true);
    if (editando(MainTable))
        MainTable->Cancel();
}

// The supplier typed in the header: its name and tax id, or an empty name when there
// is no active supplier of that code.
void TF_Titulo_Pagar_Detalhe::DBEdit2Exit(QObject *)
{
    if (!editando(MainTable) || DBEdit2->text().trimmed().isEmpty())
        return;
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QStringLiteral("SELECT RAZAO_SOCIAL, CGC, TIPO_PESSOA, ID_ENTIDADE FROM QUIRA_MAT.FORNECEDOR"
                                 " WHERE CODIGO_FORNECEDOR = :codigo AND SITUACAO = 'A'"));
    q.ParamByName(QStringLiteral("codigo"))->SetAsFloat(MainTable->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsFloat());
    q.Open();
    if (q.IsEmpty()) {
        MainTable->FieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"))->Clear();
        return;
    }
    MainTable->FieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"))->SetValue(q.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->Value());
    MainTable->FieldByName(QStringLiteral("CGC_FORNECEDOR"))->SetValue(q.FieldByName(QStringLiteral("CGC"))->Value());
    MainTable->FieldByName(QStringLiteral("TIPO_PESSOA_FORNECEDOR"))->SetValue(q.FieldByName(QStringLiteral("TIPO_PESSOA"))->Value());
    const db::TField *entidade = q.FieldByName(QStringLiteral("ID_ENTIDADE"));
    if (!entidade->IsNull() && common::EntidadeAtiva(entidade->AsFloat()) == 0) {
        vcl::MessageDlg(QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro "
                                       "de Entidades! "),
                        vcl::MsgType::Error, vcl::mbOK);
        throw rtl::EAbort();
    }
}

} // namespace quira::payables

// The life of the title detail screen: its creation, every showing (the title's data
// sets, captions, tabs and control states), the new-title and instalment buttons, the
// tab changes, and the closing with its save question and checks.

#include "src/payables/titulo_pagar_detalhe.h"

#include "src/common/rotinas_globais.h"
#include "src/payables/gerar_parcelas_contas_pagar.h"
#include "src/payables/historico_pagamento.h"
#include "src/payables/titulo_pagar.h"
#include "src/payables/titulo_pagar_busca.h"
#include "src/payables/titulo_pagar_detalhe_custo.h"
#include "src/payables/titulo_pagar_detalhe_ocorrencia.h"
#include "src/payables/titulo_pagar_detalhe_anexos.h"
#include "src/payables/titulo_pagar_detalhe_sql.h"
#include "src/payables/titulo_pagar_detalhe_util.h"
#include "src/modality/titulo_pagar_detalhe_modalidade.h"

#include "platform/db/field.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/dispatch.h"
#include "platform/vcl/field_link.h"
#include "platform/vcl/screen_room.h"

#include <QGroupBox>
#include <QVBoxLayout>

namespace quira::payables {

namespace {

// Gives a query its name, the Data_Base connection and its text, and leaves it closed. Parameters
// get their values just before each opening, so the text can be set long before a title is known.
void prepara(db::TQuery &q, const char *nome, const QString &sql)
{
    q.Name = QLatin1String(nome);
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL.SetText(sql);
}

// Decodes the literal as UTF-8, so accented letters in the SQL come through whole; a Latin-1
// reading would turn each into two characters.
void prepara(db::TQuery &q, const char *nome, const char *sql) { prepara(q, nome, QString::fromUtf8(sql)); }

// The left joins keep a cost row that has no cost object or no history, while the inner join to
// EMPENHO needs a match. The CASE gives NULL for a missing cost object instead of an empty "() ".
// Code 12 with the description Obras shows as "(12) Obras".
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

// An empty amount is stored as 0 by NVL. The description columns of the select come from the
// joined tables, so they have no place in this statement or in the update.
const char *const kInsertCusto =
    "INSERT INTO QUIRA_FIN.CUSTO_TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, VALOR,"
    " ID_CUSTO_TITULO_PAGAR, OBSERVACAO, ID_HISTORICO) VALUES (:SEQUENCIAL_TITULO_PAGAR, :CODIGO_OBJETO_CUSTO,"
    " :CODIGO_EMPENHO, NVL(:VALOR, 0), :ID_CUSTO_TITULO_PAGAR, :OBSERVACAO, :ID_HISTORICO)";
// The row is matched on the id it holds now, so an edit must leave ID_CUSTO_TITULO_PAGAR as it was
// read; with another id the statement would find no such row.
const char *const kModifyCusto =
    "UPDATE QUIRA_FIN.CUSTO_TITULO_PAGAR SET SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR,"
    " CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO = :CODIGO_EMPENHO, VALOR = NVL(:VALOR, 0),"
    " OBSERVACAO = :OBSERVACAO, ID_HISTORICO = :ID_HISTORICO"
    " WHERE ID_CUSTO_TITULO_PAGAR = :ID_CUSTO_TITULO_PAGAR";
// The OLD_ prefix asks the update object for the value as it was read from the table.
const char *const kDeleteCusto =
    "DELETE FROM QUIRA_FIN.CUSTO_TITULO_PAGAR WHERE ID_CUSTO_TITULO_PAGAR = :OLD_ID_CUSTO_TITULO_PAGAR";

// The origin items in their order; "Acadêmico" only where the installation uses it.
struct Origem {
    const char *caption;
    // Goes into RG_Origem's Values at the same position as the caption; the code finds an item by
    // this letter, not by its index.
    const char *letra;
    bool academico;
};
// An item's index depends on the installation: "O" is item 6 when the academic item is present and
// item 5 when it is left out. Look positions up with posicaoOrigem instead of writing them as
// numbers.
const Origem kOrigens[] = {
    {"Notas de Entradas", "M", false}, {"Contratos", "T", false},      {"Adiantamento", "A", false},
    {"Outras Despesas", "D", false},   {"Previsões", "P", false},      {"Acadêmico", "C", true},
    {"Conversão", "O", false},         {"Folha Pagamento", "L", false},
};

// The amounts that show as the title's value does.
const char *const kComFormatoDoValor[] = {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO", "VALOR_PAGO",
                                          "VALOR_LIQUIDO", "DESCONTO", "DESCONTO_DIARIO"};

} // namespace

// Builds the screen once, with no title read yet: FormShow loads one at each showing. The order
// matters, because each builder uses what the earlier ones made.
TF_Titulo_Pagar_Detalhe::TF_Titulo_Pagar_Detalhe(db::TDataSource *fonte, QWidget *parent)
    : TF_DetailGrid2(parent), m_fonte(fonte), m_legendas(std::make_unique<LegendasResumo>())
{
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe"));
    setWindowTitle(QStringLiteral("Título Pagar Detalhe"));
    // Comes first so that the data sources already have their data sets, and the queries their
    // handlers, when the builders bind controls to them.
    ligaConsultas();
    montaBarra();
    auto *layout = new QVBoxLayout(Client);
    montaCabecalho(fonte);
    layout->addWidget(Panel1);
    // Must exist before the tab builders run, since novaAba adds its pages to it; the order of the
    // builder calls below is the order of the tabs.
    PageControl1 = new QTabWidget;
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1, 1);
    montaDocumento(fonte);
    montaAbaCusto();
    montaAbaFavorecido();
    montaAbaModalidade();
    montaAbaHistorico(fonte);
    montaAbaOcorrencias();
    montaAbaAnexos();
    montaAbasConsulta();
    ligaCampos();
    // Connected after the tabs are built, because adding the first page to an empty QTabWidget
    // already emits currentChanged. The visibility test drops changes made while the screen is
    // hidden.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (isVisible())
            vcl::guarded(PageControl1, [this] { PageControl1Change(); });
    });
    // Its header and tabs need more height than a small screen has: there they scroll.
    vcl::scrollWhenCut(Client);
    resize(900, 640);
    // Runs last because it fills and disables items of RG_Origem, which must have been built by
    // then.
    FormCreate();
}

// Takes the screen apart in order: connections from outside, companion screens, the modality
// screen, the links of the controls, then the queries. The data sources are members and die before
// the QWidget base deletes the child controls, so a control still linked would be left holding a
// dead source.
TF_Titulo_Pagar_Detalhe::~TF_Titulo_Pagar_Detalhe()
{
    m_ligacoesDeFora.drop();
    FormDestroy();
    m_modalidade.reset();
    // The controls go after the screen's own data sources and before the list's: they
    // let go of every one here.
    for (QWidget *w : findChildren<QWidget *>()) {
        // Bound controls are reached through their FieldLink side, grids through their own class;
        // a widget that is neither has nothing to let go.
        if (auto *link = dynamic_cast<vcl::FieldLink *>(w))
            link->setDataSource(nullptr);
        else if (auto *grid = qobject_cast<vcl::TDBGrid *>(w))
            grid->setDataSource(nullptr);
    }
    // Closed while the whole screen still exists, since the handlers set in ligaConsultas capture
    // this and use its members.
    for (db::TQuery *q : {&Q_Total, &Q_Baixa, &Q_ConfigQuira, &Q_Resumo, &Q_Cotacao, &Q_Custo_Titulo_Pagar,
                          &Q_HistoricoCancelamentoPagFor, &Q_Parametros, &Q_HistoricoAprovacao, &Q_NotaEntrada,
                          &Q_TipoBaixa, &Q_ConversaoOrigem, &Q_ConversaoDestino, &Q_TitulosAdiantamento,
                          &Q_HistoricoCancelamento, &Q_ValorAtualizado, &Q_Conversao, &Q_Titulo_Modalidade,
                          &Q_Total_Modalidade, &Q_Aux})
        q->Close();
    // The query belongs to the list, so the pointer is dropped without closing or deleting
    // anything.
    MainTable = nullptr;
}

// Sets texts, data sources and handlers without opening a query, so it needs neither a title nor
// MainTable.
void TF_Titulo_Pagar_Detalhe::ligaConsultas()
{
    prepara(Q_Total, "Q_Total", sql::Total);
    prepara(Q_Baixa, "Q_Baixa", sql::Baixa);
    prepara(Q_ConfigQuira, "Q_ConfigQuira", sql::ConfigQuira);
    prepara(Q_Resumo, "Q_Resumo", sql::Resumo);
    prepara(Q_Cotacao, "Q_Cotacao", sql::Cotacao);
    prepara(Q_Custo_Titulo_Pagar, "Q_Custo_Titulo_Pagar", kSqlCustoTituloPagar);
    prepara(Q_HistoricoCancelamentoPagFor, "Q_HistoricoCancelamentoPagFor", sql::HistoricoCancelamentoPagFor);
    prepara(Q_Parametros, "Q_Parametros", sql::Parametros);
    prepara(Q_HistoricoAprovacao, "Q_HistoricoAprovacao", sql::HistoricoAprovacao);
    prepara(Q_NotaEntrada, "Q_NotaEntrada", sql::NotaEntrada);
    prepara(Q_TipoBaixa, "Q_TipoBaixa", sql::TipoBaixa);
    prepara(Q_ConversaoOrigem, "Q_ConversaoOrigem", sql::ConversaoOrigem);
    prepara(Q_ConversaoDestino, "Q_ConversaoDestino", sql::ConversaoDestino);
    prepara(Q_TitulosAdiantamento, "Q_TitulosAdiantamento", sql::TitulosAdiantamento);
    prepara(Q_HistoricoCancelamento, "Q_HistoricoCancelamento", sql::HistoricoCancelamento);
    prepara(Q_ValorAtualizado, "Q_ValorAtualizado", sql::ValorAtualizado);
    prepara(Q_Conversao, "Q_Conversao", sql::Conversao);

    // Changes to the cost rows wait in the cache until they are applied. The select joins several
    // tables, so the update object supplies the statements that write to CUSTO_TITULO_PAGAR alone.
    Q_Custo_Titulo_Pagar.SetCachedUpdates(true);
    m_updCusto.Name = QStringLiteral("Upd_Custo_Titulo_Pagar");
    m_updCusto.InsertSQL.SetText(QLatin1String(kInsertCusto));
    m_updCusto.ModifySQL.SetText(QLatin1String(kModifyCusto));
    m_updCusto.DeleteSQL.SetText(QLatin1String(kDeleteCusto));
    Q_Custo_Titulo_Pagar.UpdateObject = &m_updCusto;

    // These queries feed controls. The ones prepared above but missing here, such as Q_Parametros
    // and Q_Cotacao, are read from code and have no data source.
    const std::pair<db::TDataSource *, db::TQuery *> fontes[] = {
        {&DS_Total, &Q_Total},
        {&DS_Baixa, &Q_Baixa},
        {&DS_Resumo, &Q_Resumo},
        {&DS_Custo_Titulo_Pagar, &Q_Custo_Titulo_Pagar},
        {&DS_HistoricoCancelamentoPagFor, &Q_HistoricoCancelamentoPagFor},
        {&DS_HistoricoAprovacao, &Q_HistoricoAprovacao},
        {&DS_NotaEntrada, &Q_NotaEntrada},
        {&DS_TipoBaixa, &Q_TipoBaixa},
        {&DS_ConversaoOrigem, &Q_ConversaoOrigem},
        {&DS_ConversaoDestino, &Q_ConversaoDestino},
        {&DS_TitulosAdiantamento, &Q_TitulosAdiantamento},
        {&DS_HistoricoCancelamento, &Q_HistoricoCancelamento},
    };
    for (const auto &[fonte, consulta] : fontes)
        fonte->SetDataSet(consulta);

    Q_Total.AfterOpen = [this](db::TDataSet &d) { Q_TotalAfterOpen(d); };
    // The approval history shares the handler of Q_Total, so a change in Q_TotalAfterOpen touches
    // both and must work with the fields of either.
    Q_HistoricoAprovacao.AfterOpen = [this](db::TDataSet &d) { Q_TotalAfterOpen(d); };
    Q_Baixa.AfterOpen = [this](db::TDataSet &d) { Q_BaixaAfterOpen(d); };
    Q_Resumo.AfterOpen = [this](db::TDataSet &d) { Q_ResumoAfterOpen(d); };
    Q_Cotacao.BeforeOpen = [this](db::TDataSet &d) { Q_CotacaoBeforeOpen(d); };
    Q_Cotacao.AfterOpen = [this](db::TDataSet &d) { Q_CotacaoAfterOpen(d); };
    Q_NotaEntrada.BeforeOpen = [this](db::TDataSet &d) { Q_NotaEntradaBeforeOpen(d); };
    Q_NotaEntrada.AfterOpen = [this](db::TDataSet &d) { Q_NotaEntradaAfterOpen(d); };
    Q_NotaEntrada.AfterScroll = [this](db::TDataSet &d) { Q_NotaEntradaAfterScroll(d); };
    Q_TipoBaixa.AfterOpen = [this](db::TDataSet &d) { Q_TipoBaixaAfterOpen(d); };
    Q_ConversaoOrigem.AfterOpen = [this](db::TDataSet &d) { Q_ConversaoOrigemAfterOpen(d); };
    Q_ConversaoDestino.AfterOpen = [this](db::TDataSet &d) { Q_ConversaoDestinoAfterOpen(d); };
    Q_TitulosAdiantamento.AfterOpen = [this](db::TDataSet &d) { Q_TitulosAdiantamentoAfterOpen(d); };
    Q_HistoricoCancelamento.AfterOpen = [this](db::TDataSet &d) { Q_HistoricoCancelamentoAfterOpen(d); };
    // Q_Parametros, Q_Cotacao and Q_NotaEntrada have a BeforeOpen handler; they are the ones
    // abreDadosDaAba reopens with a plain Close and Open instead of reabrePorChave.
    Q_Parametros.BeforeOpen = [this](db::TDataSet &d) { Q_ParametrosBeforeOpen(d); };
}

// The page goes to the end of the tab row and belongs to PageControl1 from then on, so the caller
// keeps a plain pointer and must not delete it.
QWidget *TF_Titulo_Pagar_Detalhe::novaAba(const char *name, const char *caption)
{
    auto *page = new QWidget;
    page->setObjectName(QLatin1String(name));
    PageControl1->addTab(page, QString::fromUtf8(caption));
    return page;
}

void TF_Titulo_Pagar_Detalhe::setAbaVisivel(QWidget *aba, bool visivel)
{
    // A hidden tab keeps its page and its index, so it can be shown again for the next title
    // without being rebuilt.
    PageControl1->setTabVisible(PageControl1->indexOf(aba), visivel);
}

void TF_Titulo_Pagar_Detalhe::montaOrigens()
{
    // A setting that is absent or not a number converts to 0, which leaves the academic item out.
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
    // The buttons are connected after setItems has put the items in place. QRadioButton emits
    // clicked for a user's click but not for setChecked, so selecting an item from code does not
    // run RG_OrigemClick.
    for (int i = 0; i < RG_Origem->count(); ++i)
        connect(RG_Origem->button(i), &QRadioButton::clicked, this,
                [this] { vcl::guarded(RG_Origem, [this] { RG_OrigemClick(); }); });
}

int TF_Titulo_Pagar_Detalhe::posicaoOrigem(const QString &letra) const
{
    return int(RG_Origem->Values.indexOf(letra));
}

void TF_Titulo_Pagar_Detalhe::setOrigemHabilitada(const QString &letra, bool on)
{
    const int i = posicaoOrigem(letra);
    // A letter the group lacks is passed over, as "C" is where the academic item was left out, so
    // callers need not check the installation first.
    if (i >= 0)
        RG_Origem->setItemEnabled(i, on);
}

TF_Titulo_Pagar *TF_Titulo_Pagar_Detalhe::lista() const
{
    // The direct parent must be the list itself; inside another container widget this would give
    // null, which callers have to test for.
    return qobject_cast<TF_Titulo_Pagar *>(parent());
}

QVariant TF_Titulo_Pagar_Detalhe::chave() const
{
    // A data set being inserted into counts as empty until its first row is posted, so the insert
    // state is tested apart: the new title's key can then be read. In the other cases without a
    // row the result is an invalid QVariant.
    if (!MainTable || !MainTable->Active() || (MainTable->IsEmpty() && MainTable->State() != db::dsInsert))
        return {};
    return MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value();
}

db::TField *TF_Titulo_Pagar_Detalhe::campo(const char *nome) const
{
    // MainTable must already be set; unlike chave and editando, this does not test it.
    return MainTable->FieldByName(QLatin1String(nome));
}

bool TF_Titulo_Pagar_Detalhe::editando() const
{
    return MainTable && (MainTable->State() == db::dsEdit || MainTable->State() == db::dsInsert);
}

// Leaves an edit or insert in progress as it is, so values already typed are kept. Call it with
// MainTable set.
void TF_Titulo_Pagar_Detalhe::editaSeNecessario()
{
    if (!editando())
        MainTable->Edit();
}

// The key is read at the moment of the call, so MainTable must already stand on the wanted title.
// With a Null key an equality test such as the one in the cost query matches no row, and the query
// opens empty.
void TF_Titulo_Pagar_Detalhe::reabrePorChave(db::TQuery &query, const char *parametro)
{
    query.Close();
    query.ParamByName(QLatin1String(parametro))->SetValue(chave());
    query.Open();
}

void TF_Titulo_Pagar_Detalhe::FormCreate()
{
    // The companions (cost row, modality row, instalments, occurrence, attachment) are
    // created here by the screens that bring them.
    ligaCusto();
    ligaOcorrencias();
    ligaAnexos();
    montaOrigens();
    setOrigemHabilitada(QStringLiteral("A"), false);
    // A first value only; FormShow chooses again at each showing, once it can test which controls
    // are enabled.
    FirstTabField = RG_Origem;
}

// Each pointer is cleared after its delete, so later tests see null and a second call does
// nothing.
void TF_Titulo_Pagar_Detalhe::FormDestroy()
{
    delete F_Titulo_Pagar_Detalhe_Custo;
    F_Titulo_Pagar_Detalhe_Custo = nullptr;
    delete F_GerarParcelasContasPagar;
    F_GerarParcelasContasPagar = nullptr;
    delete F_Titulo_Pagar_Detalhe_Ocorrencia;
    F_Titulo_Pagar_Detalhe_Ocorrencia = nullptr;
    delete F_Titulo_Pagar_Detalhe_Anexos;
    F_Titulo_Pagar_Detalhe_Anexos = nullptr;
}

// Loads the list's current title into a screen that is used again and again, so each step also has
// to undo what the last title left. Leftovers are cleared first, then the base shows the form, the
// tabs' queries are opened, and the control states are set in two parts around the conversion and
// advance queries.
void TF_Titulo_Pagar_Detalhe::FormShow(QObject *sender)
{
    // Without a table set from outside and without a list there is no title to show, and the rest
    // of the showing is skipped.
    if (!MainTable) {
        TF_Titulo_Pagar *l = lista();
        if (!l)
            return;
        MainTable = &l->Q_TituloPagar;
    }
    // FormClose reads this to decide whether the list must be searched again, so a value left from
    // an earlier showing has to go.
    gerou_parcela = 0;
    descartaDesvinculoNotas();
    pgcObservacao->setCurrentIndex(0);
    reabrePorChave(Q_Total, "Chave");

    // Settled from the stored origin. A Null origin reads as empty text, so a title that gets "M"
    // further down is treated as no advance here too.
    const bool adiantamento = campo("ORIGEM")->AsString() == QLatin1String("A");
    p_Total->setVisible(adiantamento);
    gbTipoBaixa->setVisible(adiantamento);
    // An advance shares the tab with the settlement-type box, so the invoice box is held to 132
    // pixels; for other titles QWIDGETSIZE_MAX lifts the limit again.
    gbNotaEntrada->setMaximumHeight(adiantamento ? 132 : QWIDGETSIZE_MAX);
    PageControl1->setTabText(PageControl1->indexOf(TabSheet6),
                             adiantamento ? QStringLiteral("Compensação") : QStringLiteral("Nota Entrada"));

    // Keeps the unfiltered text, because TotalPagoSemModalidade leaves Q_Baixa on a filtered one;
    // reabreHistorico goes back to this copy. The query must hold its full text at this point.
    sql_baixa = Q_Baixa.SQL.Text();
    if (common::ValorConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString() == QLatin1String("METODO_C"))
        Label6->setText(QStringLiteral("Movimento"));
    // The first enabled control wins: with RG_Origem and DBEdit13 disabled and DBEdit20 enabled,
    // it is DBEdit20. DBEdit15 is the last resort and is taken without a test.
    FirstTabField = RG_Origem->isEnabled()   ? static_cast<QWidget *>(RG_Origem)
                    : DBEdit13->isEnabled()  ? static_cast<QWidget *>(DBEdit13)
                    : DBEdit20->isEnabled()  ? static_cast<QWidget *>(DBEdit20)
                                             : static_cast<QWidget *>(DBEdit15);
    TF_DetailGrid2::FormShow(sender);
    plano_contas_unificado = common::ValorConfiguracao(QStringLiteral("plano_contas_unificado")).toInt();
    // Set again after the base's showing, so the steps below work on the list's query even when
    // MainTable came in pointing elsewhere.
    if (TF_Titulo_Pagar *l = lista())
        MainTable = &l->Q_TituloPagar;
    PageControl1->setCurrentWidget(TabSheet1);
    for (const char *nome : kComFormatoDoValor)
        campo(nome)->DisplayFormat = campo("VALOR")->DisplayFormat;

    calculaLegendasResumo();
    atualizaCotacaoDia(false);
    reabreHistorico();
    // Has to follow reabreHistorico, since it asks whether that query found any payment to print.
    b_imprimir->setEnabled(!Q_Baixa.IsEmpty());
    abreDadosDaAba();

    // Written only in edit or insert state, where a field accepts a value; a title that is merely
    // being viewed keeps its Null origin.
    if (editando() && campo("ORIGEM")->IsNull())
        campo("ORIGEM")->SetAsString(QStringLiteral("M"));
    // The list may hold an older copy of the title: the notice follows the table.
    if (ValorDaConsulta("SELECT PEDIDO_CHEQUE FROM QUIRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :chave", {chave()})
            .toInt() == 1)
        vcl::MessageDlg(QStringLiteral("ATENÇÃO: Já foi efetuado um pedido de cheque para este título !"),
                        vcl::MsgType::Information, vcl::mbOK);
    estadosPrimeiraParte();
    abreConversao();
    abreTitulosAdiantamento();
    // Kept after the two openings above, so the second part of the states finds the conversion and
    // advance queries already on this title.
    estadosSegundaParte();
    reabrePorChave(Q_HistoricoCancelamento, "sequencial_titulo");
    MostraPainelOrdemVenda();
}

void TF_Titulo_Pagar_Detalhe::reabreHistorico()
{
    // Hands over the text saved by FormShow, not the query's present one, which may carry a
    // filter.
    AbreBaixa(Q_Baixa, sql_baixa, chave());
}

// The tabs' data sets, in the order the showing opens them; the cost, modality,
// occurrence and attachment queries take their places as their screens arrive.
void TF_Titulo_Pagar_Detalhe::abreDadosDaAba()
{
    AbreResumo(Q_ConfigQuira, Q_Resumo, chave());
    Q_Cotacao.Close();
    Q_Cotacao.Open();
    reabrePorChave(Q_Custo_Titulo_Pagar, "SEQUENCIAL_TITULO_PAGAR");
    mostraAbaCusto();
    abreModalidades();
    reabrePorChave(Q_HistoricoCancelamentoPagFor, "sequencial_titulo_pagar");
    // The tab appears just for titles that have such cancellations; the test needs the query
    // opened on the line before.
    setAbaVisivel(TabSheet7, !Q_HistoricoCancelamentoPagFor.IsEmpty());
    Q_Parametros.Close();
    Q_Parametros.Open();
    reabrePorChave(Q_HistoricoAprovacao, "sequencial_titulo_pagar");
    // Q_Parametros must be open by now. With a required quantity of 1 the approval tab stays
    // hidden; with 2 it shows, even if the title has no approvals yet.
    setAbaVisivel(tbsHistoricoAprovacao,
                  Q_Parametros.FieldByName(QStringLiteral("QTDE_APROVACAO_FINANCEIRA"))->AsInteger() > 1);
    Q_NotaEntrada.Close();
    Q_NotaEntrada.Open();
    reabrePorChave(Q_TipoBaixa, "CHAVE");
    reabrePorChave(Q_HistoricoOcorrencia, "sequencial_titulo_pagar");
    reabrePorChave(Q_TituloPagarAnexos, "SEQUENCIAL_TITULO_PAGAR");
}

void TF_Titulo_Pagar_Detalhe::abreConversao()
{
    // One conversion number serves both queries. A title without one gives Null, which is replaced
    // by 0, and the tab then depends on whether the destination query finds a row.
    const QVariant conversao = ValorDaConsulta(sql::ConversaoDoTitulo, {chave()});
    for (db::TQuery *q : {&Q_ConversaoOrigem, &Q_ConversaoDestino}) {
        q->Close();
        q->ParamByName(QStringLiteral("SEQUENCIAL_CONVERSAO"))->SetValue(conversao.isNull() ? QVariant(0) : conversao);
        q->Open();
    }
    setAbaVisivel(tbs_Conversao, !Q_ConversaoDestino.IsEmpty());
}

void TF_Titulo_Pagar_Detalhe::abreTitulosAdiantamento()
{
    reabrePorChave(Q_TitulosAdiantamento, "SEQUENCIAL_TITULO_PAGAR");
    setAbaVisivel(tabTitulosAdiantamento, !Q_TitulosAdiantamento.IsEmpty());
}

// Refreshes what the chosen tab needs at the moment it is opened. desabilita_origem_avulso runs
// for every tab, between the data steps and the currency and payee steps.
void TF_Titulo_Pagar_Detalhe::PageControl1Change()
{
    QWidget *aba = PageControl1->currentWidget();
    if (aba == TabSheet4)
        reabrePorChave(Q_Titulo_Modalidade, "SEQUENCIAL_TITULO_PAGAR");
    if (aba == TabSheet2)
        GeraCustoTituloPagar();
    if (aba == tabAnexos)
        tabAnexosShow();
    desabilita_origem_avulso();
    if (aba == TabSheet3) {
        atualizaPaineisMoeda();
        // With nothing left open there is no amount for today's rate to convert, so it is zeroed,
        // but only while the title is being edited, as a field cannot be written otherwise.
        if (editando() && campo("VALOR_ABERTO")->AsFloat() == 0)
            campo("COTACAO_HOJE")->SetAsFloat(0);
    }
    if (aba == tbFavorecido)
        MostraTipoFavorecido(campo("TIPO_PESSOA_FAVORECIDO_CCE")->AsString());
}

void TF_Titulo_Pagar_Detalhe::B_NovoClick(QObject *sender)
{
    // The present title's cost rows are generated and checked before leaving it; a refusal keeps
    // that title on the screen and starts no new one.
    GeraCustoTituloPagar();
    if (!Verifica_Rateio())
        return;
    editaSeNecessario();
    TF_DetailGrid2::B_NovoClick(sender);
    b_parcela->setEnabled(true);
    if (B_Novo->isEnabled() && RG_Origem->isEnabled() && RG_Origem->isVisible())
        RG_Origem->setFocus();
    // The former title may have left this field disabled, read-only or tinted, so all three are
    // reset for the new one.
    DBEdit20->setEnabled(true);
    DBEdit20->setLinkReadOnly(false);
    QPalette branco = DBEdit20->palette();
    branco.setColor(QPalette::Base, Qt::white);
    DBEdit20->setPalette(branco);
    for (QWidget *w : std::initializer_list<QWidget *>{b_Empresa, AdrockDBCalcEdit4, DBDateEdit4, edmObservacao,
                                                       edmObservacaoPagEletronico})
        w->setEnabled(true);
}

void TF_Titulo_Pagar_Detalhe::b_parcelaClick(QObject *)
{
    if (DBEdit7->text().isEmpty()) {
        vcl::MessageDlg(QStringLiteral("Valor deve ser digitado !"), vcl::MsgType::Error, vcl::mbOK);
        DBEdit4->setFocus();
        return;
    }
    GeraCustoTituloPagar();
    // Saves first when the showing may change the title, no settlement date is set and an edit is
    // open; a settled title goes to the instalment dialog without being saved here.
    if (AtivaOuDesativa && campo("DATA_BAIXA")->IsNull() && editando())
        Grava();
    const double novo = geraParcelas();
    const double mostrar = novo != 0 ? novo : chave().toDouble();
    MainTable->Close();
    // Goes back to the list's main text, when it has one, before the parameters are set, so that
    // conditions added by an earlier search do not hide the title to be shown.
    if (TF_Titulo_Pagar *l = lista(); l && !l->GetSQLPrincipal().isEmpty())
        MainTable->SQL.SetText(l->GetSQLPrincipal());
    DefineParametrosBusca(*MainTable, 0, common::UsuarioBanco(), mostrar, true, true, true);
    MainTable->Open();
    MainTable->Edit();
    reabrePorChave(Q_Custo_Titulo_Pagar, "SEQUENCIAL_TITULO_PAGAR");
    PageControl1->setCurrentWidget(TabSheet1);
    if (DBDateEdit2->isEnabled() && DBDateEdit2->isVisible())
        DBDateEdit2->setFocus();
    // Tells FormClose that new titles may exist and the list has to search again.
    gerou_parcela = 1;
}

void TF_Titulo_Pagar_Detalhe::FormClose(QObject *sender, vcl::CloseAction &action)
{
    // Taken before the base closes, since its save question may store, cancel or move away from
    // the record; the checks below need the title that was on screen.
    const QVariant mostrada = chave();
    TF_DetailGrid2::FormClose(sender, action);
    // The base kept the form open, so the checks and the clean-up wait for the next attempt to
    // close.
    if (action == vcl::CloseAction::None)
        return;
    // A new title discarded by No was never stored: there is nothing of it to check.
    const bool gravado = !mostrada.isNull()
                         && ValorDaConsulta("SELECT COUNT(*) FROM QUIRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :chave",
                                    {mostrada})
                                    .toInt()
                                > 0;
    if (AtivaOuDesativa && gravado) {
        // The checks can still turn the closing back by setting None. They return before the
        // clean-up, so the controls and any pending invoice unlinking stay as they are while the
        // screen remains open.
        if (!Verifica_Rateio()) {
            action = vcl::CloseAction::None;
            return;
        }
        // This searches the list again and may move its current row, which is why the check after
        // it is given the saved key instead of calling chave.
        if (gerou_parcela == 1)
            atualizaListaAposParcelas();
        if (prazoMinimoRecusa(mostrada)) {
            action = vcl::CloseAction::None;
            return;
        }
    }
    restauraControles();
    descartaDesvinculoNotas();
    // Ends an edit that is still open, so the list does not get its query back in edit state.
    if (editando())
        MainTable->Cancel();
}

// Puts the list's filters back to neutral values before searching, so that no old condition hides
// the new instalments.
void TF_Titulo_Pagar_Detalhe::atualizaListaAposParcelas()
{
    TF_Titulo_Pagar *l = lista();
    if (!l)
        return;
    l->Q_TituloPagar.Close();
    l->Q_TituloPagar.ParamByName(QStringLiteral("chave"))->SetAsFloat(0);
    // If the combo has no entry with the data 0, findData gives -1 and the selection is cleared.
    l->Combo_Empresa->setCurrentIndex(l->Combo_Empresa->findData(0));
    l->CheckBox1->setChecked(true);
    l->CheckBox2->setChecked(false);
    l->CheckBox3->setChecked(false);
    l->ComboBox1->setCurrentIndex(0);
    l->ComboBox2->setCurrentIndex(0);
    l->Word_Search->clear();
    // Runs the list's own search at once, with the filters set above; QAbstractButton's click does
    // nothing on a disabled button.
    l->B_Pesquisa->click();
    MainTable = &l->Q_TituloPagar;
}

// True means the closing must be refused, after the message was shown. The first field of the
// query is the minimum term and the second the title's days; a missing row counts as 0 for both
// and lets the title pass.
bool TF_Titulo_Pagar_Detalhe::prazoMinimoRecusa(const QVariant &chaveMostrada)
{
    db::TQuery prazo(QStringLiteral("Data_Base"));
    prazo.SQL.SetText(QString::fromUtf8(sql::PrazoMinimo));
    prazo.ParamByName(QStringLiteral("chave"))->SetValue(chaveMostrada);
    prazo.Open();
    int minimo = prazo.IsEmpty() ? 0 : prazo.Fields[0]->AsInteger();
    const double dias = prazo.IsEmpty() ? 0 : prazo.Fields[1]->AsFloat();
    if (MainTable->UpdatesPending() || common::RegistroAlterado(MainTable)) {
        const int porEmpenho = ValorDaConsulta(sql::PrazoMinimoEmpenho, {chaveMostrada}).toInt();
        // With changes pending, the minimum by EMPENHO replaces the general one; a negative result
        // keeps the general one. With 5 in general, 10 by EMPENHO and 7 days, the title would pass
        // the first but falls short of the second.
        if (porEmpenho >= 0)
            minimo = porEmpenho;
    }
    // A minimum of 0 or less turns the rule off, and a term equal to the minimum is accepted: with
    // a minimum of 5, 5 days pass and 3 go on to the exceptions below.
    if (minimo <= 0 || dias >= minimo)
        return false;
    Q_Conversao.Close();
    Q_Conversao.ParamByName(QStringLiteral("sequencial_titulo_pagar"))->SetValue(chaveMostrada);
    Q_Conversao.Open();
    // Two exceptions let a short term through: a title for which Q_Conversao finds a row, and a
    // record still marked as modified.
    if (!Q_Conversao.IsEmpty() || MainTable->Modified())
        return false;
    vcl::MessageDlg(QStringLiteral("O prazo de vencimento deve ser maior que %1 dias!").arg(minimo),
                    vcl::MsgType::Information, vcl::mbOK);
    // The tab is brought forward before the focus is set, because a control on a hidden page
    // cannot take it.
    PageControl1->setCurrentWidget(TabSheet1);
    if (DBDateEdit2->isEnabled())
        DBDateEdit2->setFocus();
    return true;
}

} // namespace quira::payables

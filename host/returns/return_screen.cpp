#include "host/returns/return_screen.h"

#include "platform/db/data_source.h"
#include "platform/vcl/db_grid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace host {

namespace {

// The host's definition of Q_Retorno: name, type, text width and grid width.
struct GridColumn {
    const char *name;
    db::TFieldType type;
    int size;
    int width;
};
constexpr GridColumn kColumns[] = {
    {"ID", db::ftFloat, 0, 40},
    {"SITUACAO", db::ftString, 26, 90},
    {"CGC", db::ftString, 26, 120},
    {"FORNECEDOR", db::ftString, 26, 200},
    {"BANCO", db::ftFloat, 0, 50},
    {"AGENCIA", db::ftString, 26, 60},
    {"DIGITO_AGENCIA", db::ftString, 26, 30},
    {"CONTA_CORRENTE", db::ftFloat, 0, 90},
    {"DIGITO_CONTA_CORRENTE", db::ftString, 26, 30},
    {"CAMPO_TOTAL", db::ftString, 51, 240},
    {"NUMERO_PAGAMENTO", db::ftString, 26, 110},
    {"VALOR_DOCUMENTO", db::ftFloat, 0, 90},
    {"VALOR_PAGAMENTO", db::ftFloat, 0, 90},
    {"TIPO_DOCUMENTO", db::ftFloat, 0, 40},
    {"FORMA_PAGAMENTO", db::ftFloat, 0, 40},
    {"DATA_VENCIMENTO", db::ftDate, 0, 80},
    {"DATA_PAGAMENTO", db::ftDate, 0, 80},
    {"IR1", db::ftString, 26, 30},
    {"IR2", db::ftString, 26, 30},
    {"IR3", db::ftString, 26, 30},
    {"IR4", db::ftString, 26, 30},
    {"IR5", db::ftString, 26, 30},
    {"NUMERO_TITULO", db::ftString, 26, 80},
    {"TIPO", db::ftString, 1, 30},
    {"CODIGO_BANCO", db::ftFloat, 0, 50},
    {"ID_TITULO_PAGAR_MODALIDADE", db::ftFloat, 0, 80},
    {"PROCESSAR", db::ftFloat, 0, 40},
    {"AGENDAMENTO", db::ftFloat, 0, 40},
};

const char *const kLocalizaPagamentoSql =
    "select SEQUENCIAL_ITEM_PAGAMENTO from QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO "
    "where ID_TITULO_PAGAR_MODALIDADE = :id_titulo_pagar_modalidade";

} // namespace

QStringList ReturnScreen::columnNames()
{
    QStringList names;
    for (const auto &c : kColumns)
        names << c.name;
    return names;
}

ReturnScreen::ReturnScreen(QWidget *parent) : QDialog(parent)
{
    setObjectName("F_Processar_Retorno");
    setWindowTitle("Processar Retorno");
    for (const auto &c : kColumns)
        m_grid.AddFieldDef(c.name, c.type, c.size);
    m_grid.Open();
    m_localiza.SQL.SetText(kLocalizaPagamentoSql);

    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel("Arquivo", this));
    m_edit = new QLineEdit(this);
    m_edit->setObjectName("Edit2");
    top->addWidget(m_edit, 1);
    m_process = new QToolButton(this);
    m_process->setObjectName("b_processa");
    m_process->setText("&Processa Retorno");
    m_process->setEnabled(false);
    top->addWidget(m_process);
    layout->addLayout(top);
    m_label = new QLabel(this);
    m_label->setObjectName("Label8");
    layout->addWidget(m_label);

    m_source = std::make_unique<db::TDataSource>(&m_grid);
    m_view = new vcl::TDBGrid("DBGrid1", this);
    std::vector<vcl::TColumn> columns;
    for (const auto &c : kColumns)
        columns.push_back(vcl::TColumn{c.name, c.name, c.width});
    m_view->setColumns(columns);
    m_view->setDataSource(m_source.get());
    layout->addWidget(m_view, 1);

    m_form = {this, m_edit, &m_grid, m_label, 0, m_process, &m_localiza};
}

ReturnScreen::~ReturnScreen() = default;

} // namespace host

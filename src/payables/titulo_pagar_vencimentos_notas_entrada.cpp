/*
 * Shows the due dates of one incoming invoice in a grid. The caller sets
 * pb_Sequencial_Nota_Entrada before the form is shown; FormShow then reopens the query, whose
 * BeforeOpen handler binds that number and whose AfterOpen handler formats the amounts. Rows reach
 * the grid through the data source.
 */
#include "src/payables/titulo_pagar_vencimentos_notas_entrada.h"

#include "src/payables/titulo_pagar_detalhe_layout.h"
#include "src/payables/titulo_pagar_detalhe_sql.h"

#include "platform/db/field.h"

#include <QVBoxLayout>

namespace quira::payables {

TF_Titulo_Pagar_Vencimentos_Notas_Entrada::TF_Titulo_Pagar_Vencimentos_Notas_Entrada(QWidget *parent)
    : TF_Single_Form(parent)
{
    setObjectName(QStringLiteral("F_Titulo_Pagar_Vencimentos_Notas_Entrada"));
    setWindowTitle(QStringLiteral("Vencimentos da Nota de Entrada"));
    Q_VencimentosNotaEntrada.Name = QStringLiteral("Q_VencimentosNotaEntrada");
    Q_VencimentosNotaEntrada.SetDatabaseName(QStringLiteral("Data_Base"));
    Q_VencimentosNotaEntrada.SQL.SetText(QString::fromUtf8(sql::VencimentosNotaEntrada));
    // Both handlers are in place before the first Open, so no opening runs without its parameter.
    Q_VencimentosNotaEntrada.BeforeOpen = [this](db::TDataSet &d) { Q_VencimentosNotaEntradaBeforeOpen(d); };
    Q_VencimentosNotaEntrada.AfterOpen = [this](db::TDataSet &d) { Q_VencimentosNotaEntradaAfterOpen(d); };
    DS_VencimentosNotaEntrada.SetDataSet(&Q_VencimentosNotaEntrada);
    auto *layout = new QVBoxLayout(Client);
    DBGrid1 = layout::grade("DBGrid1", &DS_VencimentosNotaEntrada,
                            {{"ORIGEM", "Origem", 120},
                             {"SEQUENCIAL_TITULO_PAGAR", "Chave", 60},
                             {"CODIGO_ESPECIE", "Espécie", 60},
                             {"NUMERO_TITULO", "Número Título", 110},
                             {"DATA_EMISSAO", "Emissão", 80},
                             {"DATA_VENCIMENTO", "Vencimento", 80},
                             {"VALOR", "Valor", 90, true},
                             {"VALOR_ABERTO", "Aberto", 90, true},
                             {"VALOR_PAGO", "Liquidado", 90, true}});
    layout->addWidget(DBGrid1);
    OnShow = [this](QObject *s) { FormShow(s); };
    resize(860, 320);
}

TF_Titulo_Pagar_Vencimentos_Notas_Entrada::~TF_Titulo_Pagar_Vencimentos_Notas_Entrada()
{
    // The grid is a child widget, destroyed by the base class after the members are gone, so it
    // must let go of DS_VencimentosNotaEntrada while that still exists.
    DBGrid1->setDataSource(nullptr);
    Q_VencimentosNotaEntrada.Close();
}

void TF_Titulo_Pagar_Vencimentos_Notas_Entrada::FormShow(QObject *)
{
    // Closed first, so that showing the form again reads the invoice now in
    // pb_Sequencial_Nota_Entrada.
    Q_VencimentosNotaEntrada.Close();
    Q_VencimentosNotaEntrada.Open();
}

void TF_Titulo_Pagar_Vencimentos_Notas_Entrada::Q_VencimentosNotaEntradaBeforeOpen(db::TDataSet &)
{
    // A caller that leaves the number unset binds 0, its default.
    Q_VencimentosNotaEntrada.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsInteger(pb_Sequencial_Nota_Entrada);
}

void TF_Titulo_Pagar_Vencimentos_Notas_Entrada::Q_VencimentosNotaEntradaAfterOpen(db::TDataSet &dataSet)
{
    // These are the query's column names; one renamed in the SQL must be renamed here too.
    for (const char *nome : {"VALOR", "VALOR_ABERTO", "VALOR_PAGO"})
        dataSet.FieldByName(QLatin1String(nome))->DisplayFormat = QStringLiteral(",0.00");
}

} // namespace quira::payables

// The rules of the title number, the contract and enrolment, the origin group's focus,
// the value with its exchange values, the discount type, due date and boleto fee, the
// sale order, the compensation panel, and the saves.

#include "src/payables/titulo_pagar_detalhe.h"
#include "src/payables/numero_titulo.h"
#include "src/payables/titulo_pagar_detalhe_sql.h"
#include "src/payables/titulo_pagar_detalhe_util.h"

#include "src/common/rotinas_globais.h"
#include "src/framework/pesquisa_global2.h"

#include "platform/db/field.h"
#include "platform/rtl/abort.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/dialogs.h"

#include <QScopeGuard>
#include <QTimer>

namespace quira::payables {

namespace {

// Applies the title's rules as the user leaves its controls, then saves it. Most exit handlers act
// while the title is being edited; they tidy or derive fields, and a check that must stop the user
// shows a message and aborts. Search buttons open the shared dialog through pesquisa5, write the
// chosen key and, where a check or a caption depends on it, run the matching exit handler
// themselves. Both save paths, Grava and Gravar, fit the pending invoice unlinking between the
// title's own writes and the end of the save, and clear the pending mark once the save has
// succeeded.
bool emEdicao(const db::TDataSet &ds) { return ds.State() == db::dsEdit || ds.State() == db::dsInsert; }

// The search dialog over `sql`, with the values its text binds given before it opens.
QVariant pesquisa5(const char *sql, int resultado, int campoPadrao, const common::Parametros &vinculos,
                   const QString &ordem = {})
{
    // The dialog is one shared instance, so the previous search is closed and its text replaced
    // first. The parameters come from that text and can be bound only after SetText, yet before
    // Open runs the query.
    framework::TF_PesquisaGlobal5 &p = *framework::F_PesquisaGlobal5;
    const QString texto = QString::fromUtf8(sql);
    p.Query.Close();
    p.Query.SQL.SetText(texto);
    for (const auto &[nome, valor] : vinculos)
        p.Query.ParamByName(nome)->SetValue(valor);
    return p.Open(texto, resultado, campoPadrao, 1, framework::pgWordSearch, ordem);
}

} // namespace

void TF_Titulo_Pagar_Detalhe::DBEdit1Exit(QObject *)
{
    if (!editando())
        return;
    const QString limpo = LimpaNumeroTitulo(DBEdit1->text());
    // The field is written only when the cleaned number differs from it, so passing through the
    // box does not mark an unchanged title as modified.
    if (campo("NUMERO_TITULO")->AsString() != limpo)
        campo("NUMERO_TITULO")->SetAsString(limpo);
}

void TF_Titulo_Pagar_Detalhe::B_ContratoClick(QObject *)
{
    DBEdit18->setFocus();
    const QVariant contrato = pesquisa5(sql::PesquisaContrato, 2, 1,
                                        {{QStringLiteral("codigo_fornecedor"), campo("CODIGO_FORNECEDOR")->Value()}},
                                        QStringLiteral("Contrato"));
    // Null means nothing was chosen: the title is neither put into edit nor changed.
    if (contrato.isNull())
        return;
    editaSeNecessario();
    campo("ID_CONTRATO")->SetValue(contrato);
    // Writing the field does not leave the box, so the exit check is run by hand to hold a picked
    // contract to the same supplier rule as a typed one.
    DBEdit18Exit(DBEdit18);
}

void TF_Titulo_Pagar_Detalhe::DBEdit18Exit(QObject *)
{
    // The contract is checked for origin "T" alone, and a blank box passes, so a title may go
    // without one.
    if (!editando() || RG_Origem->value() != QLatin1String("T") || DBEdit18->text().trimmed().isEmpty())
        return;
    // A contract is accepted when its type is FO, DP or CG and its supplier is the title's or is
    // not set. An unknown contract counts 0 and is refused with the same message.
    const int contratos = ValorDaConsulta(
                              "SELECT COUNT(*) FROM QUIRA_FIN.CONTRATO C"
                              "  JOIN QUIRA_FIN.TIPO_CONTRATO TC ON TC.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO"
                              " WHERE C.ID_CONTRATO = :contrato AND TC.TIPO IN ('FO', 'DP', 'CG')"
                              "   AND (C.CODIGO_FORNECEDOR = :fornecedor OR C.CODIGO_FORNECEDOR IS NULL)",
                              {campo("ID_CONTRATO")->Value(), campo("CODIGO_FORNECEDOR")->Value()})
                              .toInt();
    if (contratos > 0)
        return;
    vcl::MessageDlg(QStringLiteral("Este contrato não pertence a este fornecedor !"), vcl::MsgType::Warning, vcl::mbOK);
    rtl::Abort();
}

void TF_Titulo_Pagar_Detalhe::b_MatriculaClick(QObject *)
{
    dbdtDocumento->setFocus();
    const QVariant matricula = pesquisa5(sql::PesquisaMatricula, 1, 1,
                                         {{QStringLiteral("codigo_empresa"), campo("CODIGO_EMPRESA")->Value()}});
    if (matricula.isNull())
        return;
    editaSeNecessario();
    // Going through a 64-bit integer gives DOCUMENTO plain digits, with no decimals or exponent,
    // even if the driver returns the key as a floating-point number.
    campo("DOCUMENTO")->SetAsString(QString::number(matricula.toLongLong()));
}

void TF_Titulo_Pagar_Detalhe::RG_OrigemEnter() { oldOrigem = RG_Origem->itemIndex(); }

void TF_Titulo_Pagar_Detalhe::RG_OrigemExit()
{
    if (RG_Origem->value() == QLatin1String("T") && campo("CONTRATO_CAMBIO")->AsInteger() == 0 && DBEdit18->isVisible()
        && DBEdit18->isEnabled()) {
        // The focus change that caused this exit is still under way, so the jump to the contract
        // box waits for the next turn of the event loop. DBEdit18 is the timer's context, which
        // drops the call if the box is destroyed first.
        QTimer::singleShot(0, DBEdit18, [this] { DBEdit18->setFocus(); });
    }
}

// Runs the exit handlers of both percentage boxes as if the user had just left them, so that what
// they derive follows the new title value.
void TF_Titulo_Pagar_Detalhe::recalculaPercentuais()
{
    dbMultaPercExit(dbMultaPerc);
    dbMoraPercExit(dbMoraPerc);
}

void TF_Titulo_Pagar_Detalhe::DBEdit7Exit(QObject *)
{
    if (!editando())
        return;
    GeraCustoTituloPagar();
    recalculaPercentuais();
    // The amounts below are set for a title being inserted; an existing one gets just the costs
    // and percentages above.
    if (MainTable->State() != db::dsInsert)
        return;
    // Reopening triggers Q_CotacaoBeforeOpen, which binds the title's present fields. VALOR_CAMBIO
    // is thus an input here and is overwritten with the query's answer at the end.
    Q_Cotacao.Close();
    Q_Cotacao.Open();
    const rtl::Currency taxa = rtl::Currency::fromDouble(CotacaoIndiceHoje(campo("CODIGO_INDICE")->AsFloat()));
    const rtl::Currency valor = campo("VALOR")->AsCurrency();
    // When MOEDA_NACIONAL is not configured, every index is treated as foreign.
    const QVariant nacional = common::ValorConfiguracao(QStringLiteral("MOEDA_NACIONAL"));
    // The national currency is the configured one, as everywhere else in the module.
    const bool estrangeira = nacional.isNull() || campo("CODIGO_INDICE")->AsFloat() != nacional.toDouble();
    // For a value of 100 in a foreign currency at a rate of 5, VALOR_TOTAL and VALOR_ABERTO stay
    // 100 while VALOR_TITULO and VALOR_ATUALIZADO become 500. In the national currency at a rate
    // of 1, all four are 100.
    campo("VALOR_TOTAL")->SetAsCurrency(estrangeira ? valor : valor * taxa);
    campo("VALOR_TITULO")->SetAsCurrency(estrangeira ? valor * taxa : valor);
    campo("VALOR_ATUALIZADO")->SetAsCurrency(valor * taxa);
    campo("VALOR_ABERTO")->SetAsCurrency(valor);
    campo("VALOR_CAMBIO")->SetValue(Q_Cotacao.FieldByName(QStringLiteral("VALOR_CAMBIO"))->Value());
    campo("COTACAO_HOJE")->SetValue(Q_Cotacao.FieldByName(QStringLiteral("COTACAO_HOJE"))->Value());
}

// Binding at this point means that a plain Close and Open picks up the current fields. Note that
// HOJE carries the title's issue date, not today's date.
void TF_Titulo_Pagar_Detalhe::Q_CotacaoBeforeOpen(db::TDataSet &)
{
    Q_Cotacao.ParamByName(QStringLiteral("ORIGEM"))->SetAsString(RG_Origem->value());
    Q_Cotacao.ParamByName(QStringLiteral("VALOR"))->SetValue(campo("VALOR_CAMBIO")->Value());
    Q_Cotacao.ParamByName(QStringLiteral("HOJE"))->SetValue(campo("DATA_EMISSAO")->Value());
    Q_Cotacao.ParamByName(QStringLiteral("CODIGO_INDICE"))->SetValue(campo("CODIGO_INDICE")->Value());
}

void TF_Titulo_Pagar_Detalhe::Q_CotacaoAfterOpen(db::TDataSet &dataSet)
{
    for (const char *nome : {"VALOR_CAMBIO", "COTACAO_HOJE"})
        dataSet.FieldByName(QLatin1String(nome))->DisplayFormat = QStringLiteral(",0.00");
}

void TF_Titulo_Pagar_Detalhe::DBComboBox1Exit(QObject *)
{
    if (!editando())
        return;
    // The discount and the daily discount exclude each other: a discount opens its limit date and
    // zeroes the daily one. Without a discount, the limit date is cleared and locked and the focus
    // goes on to DBEdit16. The net value is computed last, from the settled fields.
    if (!campo("DESCONTO")->AsCurrency().isZero()) {
        DBDateEdit4->setEnabled(true);
        QTimer::singleShot(0, DBDateEdit4, [this] { DBDateEdit4->setFocus(); });
        if (!campo("DESCONTO_DIARIO")->AsCurrency().isZero())
            campo("DESCONTO_DIARIO")->SetAsFloat(0);
    } else {
        campo("DATA_DESCONTO")->Clear();
        DBDateEdit4->setEnabled(false);
        QTimer::singleShot(0, DBEdit16, [this] { DBEdit16->setFocus(); });
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBDateEdit3Exit(QObject *)
{
    if (!editando())
        return;
    if (campo("DATA_VENCIMENTO")->IsNull()) {
        vcl::MessageDlg(QStringLiteral("Atenção! Informe a data de vencimento! "), vcl::MsgType::Information, vcl::mbOK);
        rtl::Abort();
    }
    // With the due date on the 10th, a discount limit on the 15th is reported and cleared, while
    // one on the 10th stands. Unlike a missing due date, this does not abort: the handler ends
    // normally with the limit emptied.
    if (!DBDateEdit4->isEmpty() && campo("DATA_VENCIMENTO")->AsDate() < DBDateEdit4->date()) {
        vcl::MessageDlg(QStringLiteral("ATENÇÃO: A Data Limite para o Desconto não pode ser maior que a Data de "
                                       "Vencimento do Título!"),
                        vcl::MsgType::Information, vcl::mbOK);
        campo("DATA_DESCONTO")->Clear();
        if (DBDateEdit4->isEnabled() && DBDateEdit4->isVisible())
            QTimer::singleShot(0, DBDateEdit4, [this] { DBDateEdit4->setFocus(); });
    }
}

void TF_Titulo_Pagar_Detalhe::dbEdtTaxaBoletoExit(QObject *)
{
    if (editando() && !campo("TAXA_BOLETO")->AsCurrency().isZero())
        Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::edtOrdemExpExit(QObject *)
{
    const QString texto = edtOrdemExp->text().trimmed();
    bool numero = false;
    const qlonglong ordem = texto.toLongLong(&numero);
    // Text that is not a whole number, an empty box included, clears the caption without querying
    // the database.
    lblOrdemVenda->setText(numero ? common::BuscaValor(QStringLiteral("QUIRA_VEN.ORDEM_VENDA"),
                                                       QStringLiteral("DESCRICAO"), QStringLiteral("ID_ORDEM_VENDA"),
                                                       {}, ordem)
                                        .toString()
                                  : QString());
}

void TF_Titulo_Pagar_Detalhe::btnOrdemVendaClick(QObject *)
{
    edtOrdemExp->setFocus();
    const QVariant ordem = pesquisa5(sql::PesquisaOrdemVenda, 2, 1, {});
    if (ordem.isNull())
        return;
    editaSeNecessario();
    campo("ID_ORDEM_VENDA")->SetValue(ordem);
    edtOrdemExpExit(edtOrdemExp);
}

void TF_Titulo_Pagar_Detalhe::MostraPainelOrdemVenda()
{
    pnlOrdemVenda->setVisible(ValorDaConsulta(sql::CompensacaoReceber, {chave()}).toInt() > 0);
}

// The checks come before the inherited click, so an abort stops the save before anything is
// written.
void TF_Titulo_Pagar_Detalhe::B_GravaClick(QObject *sender)
{
    // What is typed in the box being left belongs to the checks.
    ExecutaOnExit();
    if (campo("NUMERO_TITULO")->AsString().trimmed().isEmpty()) {
        vcl::MessageDlg(QStringLiteral("Numero do Titulo Precisa Ser Preenchido !"), vcl::MsgType::Error, vcl::mbOK);
        rtl::Abort();
    }
    if (campo("CODIGO_ESPECIE")->AsString().trimmed().isEmpty()) {
        vcl::MessageDlg(QStringLiteral("Espécie de Título não permitida para o usuário! Por favor, verifique!"),
                        vcl::MsgType::Error, vcl::mbOK);
        rtl::Abort();
    }
    editaSeNecessario();
    TF_DetailGrid2::B_GravaClick(sender);
}

// --- saves

void TF_Titulo_Pagar_Detalhe::desvinculaNotas()
{
    // The member holds the key of the title to unlink, not a count; 0 means nothing is pending.
    // The two statements run on the shared connection with no commit of their own, leaving that to
    // the save that calls them.
    if (m_notasADesvincular == 0)
        return;
    for (const char *sql : {"UPDATE QUIRA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = NULL"
                            " WHERE SEQUENCIAL_TITULO_PAGAR = :chave",
                            "DELETE FROM QUIRA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_TITULO_PAGAR = :chave"}) {
        db::TQuery q(QStringLiteral("Data_Base"));
        q.SQL.SetText(QLatin1String(sql));
        q.ParamByName(QStringLiteral("chave"))->SetAsFloat(m_notasADesvincular);
        q.ExecSQL();
    }
}

void TF_Titulo_Pagar_Detalhe::descartaDesvinculoNotas() { m_notasADesvincular = 0; }

void TF_Titulo_Pagar_Detalhe::Grava()
{
    const bool desvincula = desvinculaNotasPendente();
    // The current hook is copied because the replacement must still call it, and must do so first.
    // It is called without a test, so OnCommit has to be set before Grava runs. A commit that
    // belongs to a deletion skips the unlinking.
    const std::function<void(bool)> antes = OnCommit;
    OnCommit = [this, antes](bool exclusao) {
        antes(exclusao);
        if (!exclusao)
            desvinculaNotas();
    };
    // Restores the hook even when the save throws. Otherwise the next Grava would wrap the wrapper
    // and run the unlinking twice.
    const auto restaura = qScopeGuard([this, antes] { OnCommit = antes; });
    TF_DetailGrid2::Grava();
    // Reached only if the save did not throw, so a failed save keeps the pending mark for the next
    // attempt.
    if (desvincula) {
        descartaDesvinculoNotas();
        Q_NotaEntrada.Close();
        Q_NotaEntrada.Open();
    }
}

void TF_Titulo_Pagar_Detalhe::Gravar(db::TDataSet &dataSet)
{
    // The unlinking belongs to the title, so saving another data set through this method leaves it
    // pending.
    const bool desvincula = &dataSet == MainTable && desvinculaNotasPendente();
    try {
        if (emEdicao(dataSet))
            dataSet.Post();
        // The title's cached changes go out before the unlinking, so its row cannot write the old
        // invoice link back over the null. CommitUpdates comes last: if either step fails, the
        // cached changes are not yet discarded.
        dataSet.ApplyUpdates();
        if (desvincula)
            desvinculaNotas();
        dataSet.CommitUpdates();
        dataSet.Edit();
    } catch (...) {
        // After a failure the data set is put back into edit, as it is after a success, so the
        // user can correct and retry; the error still reaches the caller.
        if (!emEdicao(dataSet))
            dataSet.Edit();
        throw;
    }
    if (desvincula) {
        descartaDesvinculoNotas();
        Q_NotaEntrada.Close();
        Q_NotaEntrada.Open();
    }
}

} // namespace quira::payables

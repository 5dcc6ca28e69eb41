// The list's actions: add, modify, delete, select all, and the Cheque action that prints
// the run selection, numbers it and takes it off the list.

#include "src/printing/cheques/impressao_cheque_adiciona_orvalen.h"
#include "src/printing/cheques/impressao_cheque_modifica_orvalen.h"
#include "src/printing/cheques/impressao_cheque_orvalen.h"

#include "platform/db/field.h"
#include "platform/rtl/abort.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/num_edit.h"

#include <memory>

namespace quira::printing {

namespace {

const QString kSqlSelecao = QStringLiteral(
    "select DOCUMENTO, NOMINAL, DATA, VALOR, SEQUENCIAL_MOVIMENTO_BANCARIO from WORK_CHEQUE"
    " where IMPRIME = 1 and SEQUENCIAL_CONTA_CORRENTE = :seq_conta"
    " order by DOCUMENTO, NOMINAL, SEQUENCIAL_MOVIMENTO_BANCARIO");
const QString kSqlNumera = QStringLiteral(
    "update WORK_CHEQUE set DOCUMENTO = :documento where SEQUENCIAL_MOVIMENTO_BANCARIO = :movimento");
const QString kSqlRetira =
    QStringLiteral("update WORK_CHEQUE set IMPRIME = 0 where SEQUENCIAL_MOVIMENTO_BANCARIO = :movimento");

bool pergunta(const QString &texto)
{
    return vcl::MessageDlg(texto, vcl::MsgType::Confirmation, vcl::mbYesNo) == vcl::mrYes;
}

[[noreturn]] void recusa(const QString &texto, QWidget *foco)
{
    vcl::MessageDlg(texto, vcl::MsgType::Error, vcl::mbOK);
    foco->setFocus();
    rtl::Abort();
}

} // namespace

std::vector<ChequeSelecionado> TF_Impressao_Cheque_Orvalen::SelecaoCheques() const
{
    // The whole order first, then the first N of it: the rows at the top of the list.
    const qint64 n = Final() - Inicial() + 1;
    std::vector<ChequeSelecionado> selecao;
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(kSqlSelecao);
    q.ParamByName(QStringLiteral("seq_conta"))->SetAsInteger(seq_conta);
    q.Open();
    for (q.First(); !q.Eof() && qint64(selecao.size()) < n; q.Next())
        selecao.push_back({q.FieldByName(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO"))->AsLargeInt(),
                           q.FieldByName(QStringLiteral("DOCUMENTO"))->AsString(),
                           q.FieldByName(QStringLiteral("NOMINAL"))->AsString(),
                           q.FieldByName(QStringLiteral("DATA"))->IsNull() ? QDate()
                                                                          : q.FieldByName(QStringLiteral("DATA"))->AsDate(),
                           q.FieldByName(QStringLiteral("VALOR"))->AsCurrency()});
    return selecao;
}

void TF_Impressao_Cheque_Orvalen::b_adicionaClick(QObject *)
{
    DBGrid1->setFocus();
    if (!TB_Work_Cheque.Active())
        abreLista();
    {
        const std::unique_ptr<TF_Impressao_Cheque_Adiciona_Orvalen> dialogo(new TF_Impressao_Cheque_Adiciona_Orvalen(this));
        dialogo->ShowModal();
    }
    ReabreLista();
}

void TF_Impressao_Cheque_Orvalen::b_modificaClick(QObject *)
{
    DBGrid1->setFocus();
    if (TB_Work_Cheque.Active() && !TB_Work_Cheque.IsEmpty())
        F_Impressao_Cheque_Modifica_Orvalen->AlteraRegistro(&TB_Work_Cheque);
    atualizaTotal();
}

void TF_Impressao_Cheque_Orvalen::DBGrid1DblClick(QObject *sender)
{
    if (b_modifica->isEnabled())
        b_modificaClick(sender);
}

void TF_Impressao_Cheque_Orvalen::b_excluiClick(QObject *)
{
    DBGrid1->setFocus();
    if (!pergunta(QStringLiteral("Deseja excluir o registro ?")))
        return;
    // The current row only, whatever else is selected; its movement stays as it is.
    if (TB_Work_Cheque.Active() && !TB_Work_Cheque.IsEmpty())
        TB_Work_Cheque.Delete();
    aplicaRegraR();
    atualizaTotal();
}

void TF_Impressao_Cheque_Orvalen::B_selecionarClick(QObject *) { DBGrid1->selectAllRows(); }

void TF_Impressao_Cheque_Orvalen::DBGrid1TitleClick(const vcl::TColumn &) {}

void TF_Impressao_Cheque_Orvalen::B_PrintClick(QObject *)
{
    const qint64 I = Inicial();
    const qint64 F = Final();
    if (I == 0 || F == 0)
        recusa(QStringLiteral("Número inicial e/ou final não pode ser ZERO !"), NumEdit_Inicial);
    // A box takes a minus typed into it; no cheque has a number below 1.
    if (I < 0 || F < 0)
        recusa(QStringLiteral("Número inicial e/ou final não pode ser negativo !"), NumEdit_Inicial);
    if (I > F)
        recusa(QStringLiteral("Número inicial não pode ser maior que o final !"), NumEdit_Inicial);
    if (pergunta(QStringLiteral("Deseja imprimir o(s) cheque(s) ?")))
        Imprime_Cheque();
    // Numbered and taken off the list whatever the answer: a cheque printed elsewhere
    // keeps the number it was given here.
    numeraSelecao();
    const auto temLinhas = [this] { return TB_Work_Cheque.Active() && !TB_Work_Cheque.IsEmpty(); };
    if (pergunta(QStringLiteral("Deseja imprimir o(s) verso(s) do(s) cheque(s) ?")) && temLinhas())
        Impressao_Verso();
    if (pergunta(QStringLiteral("Deseja imprimir a(s) cópia(s) de cheque(s) ?")) && temLinhas())
        ImprimeCopias();
    if (pergunta(QStringLiteral("Deseja imprimir a relação de cheques emitidos ?")))
        ImprimeRelacao();
    retiraNumerados();
    ReabreLista();
}

void TF_Impressao_Cheque_Orvalen::numeraSelecao()
{
    clausula_in_movimento.clear();
    NumeroCheque = Inicial();
    db::TQuery numera(QStringLiteral("Data_Base"));
    numera.SQL.SetText(kSqlNumera);
    for (const ChequeSelecionado &cheque : SelecaoCheques()) {
        numera.ParamByName(QStringLiteral("documento"))->SetAsString(QString::number(NumeroCheque));
        numera.ParamByName(QStringLiteral("movimento"))->SetAsLargeInt(cheque.movimento);
        numera.ExecSQL();
        ++NumeroCheque;
        clausula_in_movimento.append(cheque.movimento);
    }
}

void TF_Impressao_Cheque_Orvalen::retiraNumerados()
{
    db::TQuery retira(QStringLiteral("Data_Base"));
    retira.SQL.SetText(kSqlRetira);
    for (const qint64 movimento : clausula_in_movimento) {
        retira.ParamByName(QStringLiteral("movimento"))->SetAsLargeInt(movimento);
        retira.ExecSQL();
    }
}

} // namespace quira::printing

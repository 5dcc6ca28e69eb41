// The list's actions: add, modify, delete, select all, and the Cheque action that prints
// the run selection, numbers it and takes it off the list.

#include "src/printing/cheques/impressao_cheque_adiciona_orvalen.h"
#include "src/printing/cheques/impressao_cheque_modifica_orvalen.h"
#include "src/printing/cheques/impressao_cheque_orvalen.h"

#include "platform/db/field.h"
#include "platform/rtl/abort.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/dispatch.h"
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

// "a, b e c".
QString emLista(const QStringList &itens)
{
    if (itens.size() < 2)
        return itens.join(QString());
    return itens.mid(0, itens.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" e ") + itens.last();
}

[[noreturn]] void recusa(const QString &texto, QWidget *foco)
{
    vcl::MessageDlg(texto, vcl::MsgType::Error, vcl::mbOK);
    foco->setFocus();
    rtl::Abort();
}

} // namespace

// The Cheque action's steps after the numbering: its question, whether it needs listed
// rows, what it prints (false when it did not reach the printer), and how the user is told
// to redo it.
const TF_Impressao_Cheque_Orvalen::EtapaCheque TF_Impressao_Cheque_Orvalen::kEtapas[3] = {
    {"Deseja imprimir o(s) verso(s) do(s) cheque(s) ?", true, &TF_Impressao_Cheque_Orvalen::ImprimeVersos,
     "os versos", "Verso"},
    {"Deseja imprimir a(s) cópia(s) de cheque(s) ?", true, &TF_Impressao_Cheque_Orvalen::ImprimeCopias,
     "as cópias", "Cópia"},
    {"Deseja imprimir a relação de cheques emitidos ?", false, &TF_Impressao_Cheque_Orvalen::ImprimeRelacaoEtapa,
     "a relação de cheques emitidos", "Relação"},
};

bool TF_Impressao_Cheque_Orvalen::ImprimeVersos()
{
    Impressao_Verso();
    return true;
}

bool TF_Impressao_Cheque_Orvalen::ImprimeRelacaoEtapa()
{
    ImprimeRelacao();
    return true;
}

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
    // Cancelar (Esc) leaves the list as it was: nothing printed, nothing numbered.
    const int imprime = vcl::MessageDlg(QStringLiteral("Deseja imprimir o(s) cheque(s) ?"), vcl::MsgType::Confirmation,
                                        vcl::mbYesNoCancel);
    if (imprime == vcl::mrCancel)
        return;
    if (imprime == vcl::mrYes)
        Imprime_Cheque();
    // Numbered and taken off the list whatever the answer: a cheque printed elsewhere
    // keeps the number it was given here.
    numeraSelecao();
    // From here on the cheques are printed and numbered: a later step that is cancelled or
    // fails is reported and the others go on, and the cheques leave the list all the same,
    // so that a second Cheque action never prints and numbers them again.
    const auto temLinhas = [this] { return TB_Work_Cheque.Active() && !TB_Work_Cheque.IsEmpty(); };
    QList<const EtapaCheque *> pendentes;
    for (const EtapaCheque &etapa : kEtapas) {
        const bool feita = vcl::guarded(this, [&] {
            if (!pergunta(QString::fromUtf8(etapa.pergunta)) || (etapa.precisaLinhas && !temLinhas()))
                return;
            if (!(this->*etapa.imprime)())
                rtl::Abort();
        });
        if (!feita)
            pendentes.append(&etapa);
    }
    retiraNumerados();
    ReabreLista();
    if (!pendentes.isEmpty())
        avisaPendentes(pendentes);
}

void TF_Impressao_Cheque_Orvalen::avisaPendentes(const QList<const EtapaCheque *> &pendentes)
{
    QStringList oQue, botoes;
    for (const EtapaCheque *etapa : pendentes) {
        oQue << QString::fromUtf8(etapa->nome);
        botoes << QString::fromUtf8(etapa->botao);
    }
    const qint64 primeiro = Inicial(), ultimo = NumeroCheque - 1;
    const QString cheques =
        clausula_in_movimento.size() == 1
            ? QStringLiteral("O cheque %1 foi numerado e saiu da lista").arg(primeiro)
            : QStringLiteral("Os cheques de %1 a %2 foram numerados e saíram da lista").arg(primeiro).arg(ultimo);
    vcl::MessageDlg(QStringLiteral("%1, mas não se concluiu: %2.\n"
                                   "Para refazer, adicione-os de novo (Adiciona, Impressos) e use %3.")
                        .arg(cheques, emLista(oQue), emLista(botoes)),
                    vcl::MsgType::Warning, vcl::mbOK);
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

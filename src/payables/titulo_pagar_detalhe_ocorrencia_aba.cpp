// The detail screen's side of the occurrences: the list of the title's occurrences,
// adding and deleting them with their rules, the long observation, and the title read
// again afterwards, since the database may have changed it.

#include "src/payables/titulo_pagar_detalhe.h"

#include "src/common/rotinas_globais.h"
#include "src/payables/titulo_pagar.h"
#include "src/payables/titulo_pagar_detalhe_ocorrencia.h"
#include "src/payables/titulo_pagar_detalhe_util.h"
#include "src/payables/titulo_pagar_ocorrencia.h"

#include "platform/db/field.h"
#include "platform/rtl/abort.h"
#include "platform/rtl/clock.h"
#include "platform/vcl/control_events.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/dispatch.h"
#include "platform/vcl/popup_menu.h"

#include <QScopeGuard>

namespace quira::payables {

namespace {

// Hooks the title's occurrence list to its query, its add and delete buttons and its grid. The
// list is a cached query whose insert and delete statements come from Upd_HistoricoOcorrencia; its
// dataset events fill in a new row and stop a post or a delete by aborting. Both buttons save an
// open title under edit, hand the list to F_Titulo_Pagar_Detalhe_Ocorrencia and then call
// RecarregaTitulo, which puts the database's current values into MainTable. The order matters,
// because RecarregaTitulo cancels an edit in progress and would drop what had not been saved.
const char *const kSqlHistoricoOcorrencia =
    "SELECT H.ID_HISTORICO_OCORRENCIA, H.ID_OCORRENCIA_PAGAR, H.SEQUENCIAL_TITULO_PAGAR, H.DATA, H.USUARIO,\n"
    "       H.COMPLEMENTO, H.OBSERVACAO, H.DATA_CRIACAO, H.SEQUENCIAL_NOTA_ENTRADA, H.ORIGEM,\n"
    "       O.DESCRICAO DESCRICAO_OCORRENCIA, O.CAMPO_MODIFICACAO, O.ATUALIZA_TITULO,\n"
    "       SUBSTR(H.OBSERVACAO, 1, 250) OBSERVACAO_MOSTRAR, L.ID_OCORRENCIA_LOGISTICA\n"
    "  FROM QUIRA_FIN.HISTORICO_OCORRENCIA H\n"
    "  LEFT JOIN QUIRA_FIN.OCORRENCIA_PAGAR O ON O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR\n"
    "  LEFT JOIN QUIRA_FIN.OCORRENCIA_LOGISTICA L ON L.ID_HISTORICO_OCORRENCIA = H.ID_HISTORICO_OCORRENCIA\n"
    " WHERE H.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar\n"
    " ORDER BY H.DATA_CRIACAO, H.SEQUENCIAL_TITULO_PAGAR";

// Writes columns of HISTORICO_OCORRENCIA alone. The description, the logistics id and the other
// joined columns of the list belong to other tables and have no place here.
const char *const kInsertOcorrencia =
    "INSERT INTO QUIRA_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, ID_OCORRENCIA_PAGAR, SEQUENCIAL_TITULO_PAGAR,"
    " DATA, USUARIO, COMPLEMENTO, OBSERVACAO, DATA_CRIACAO) VALUES (:ID_HISTORICO_OCORRENCIA, :ID_OCORRENCIA_PAGAR,"
    " :SEQUENCIAL_TITULO_PAGAR, :DATA, :USUARIO, :COMPLEMENTO, :OBSERVACAO, :DATA_CRIACAO)";
const char *const kDeleteOcorrencia =
    "DELETE FROM QUIRA_FIN.HISTORICO_OCORRENCIA WHERE ID_HISTORICO_OCORRENCIA = :OLD_ID_HISTORICO_OCORRENCIA";

// T.* lets RecarregaTitulo match fields by name without a list to maintain. The left join keeps
// the title even when it has no matching ESPECIE_TITULO row, and TRUNC(SYSDATE) values it as of
// today with no time of day.
const char *const kSqlTitulo =
    "SELECT T.*, E.CODIGO_ESPECIE,\n"
    "       QUIRA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_PAGAR, TRUNC(SYSDATE)) VALOR_LIQUIDO,\n"
    "       QUIRA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_PAGAR, TRUNC(SYSDATE)) VALOR_ATUALIZADO\n"
    "  FROM QUIRA_FIN.TITULO_PAGAR T\n"
    "  LEFT JOIN QUIRA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
    " WHERE T.SEQUENCIAL_TITULO_PAGAR = :chave";


} // namespace

void TF_Titulo_Pagar_Detalhe::ligaOcorrencias()
{
    Q_HistoricoOcorrencia.Name = QStringLiteral("Q_HistoricoOcorrencia");
    Q_HistoricoOcorrencia.SetDatabaseName(QStringLiteral("Data_Base"));
    Q_HistoricoOcorrencia.SQL.SetText(QString::fromUtf8(kSqlHistoricoOcorrencia));
    // The list joins three tables, so its changes are held in the cache and written by the
    // explicit statements of the update object set below.
    Q_HistoricoOcorrencia.SetCachedUpdates(true);
    Upd_HistoricoOcorrencia.Name = QStringLiteral("Upd_HistoricoOcorrencia");
    Upd_HistoricoOcorrencia.InsertSQL.SetText(QString::fromUtf8(kInsertOcorrencia));
    Upd_HistoricoOcorrencia.DeleteSQL.SetText(QString::fromUtf8(kDeleteOcorrencia));
    Q_HistoricoOcorrencia.UpdateObject = &Upd_HistoricoOcorrencia;
    DS_HistoricoOcorrencia.SetDataSet(&Q_HistoricoOcorrencia);
    Q_HistoricoOcorrencia.AfterInsert = [this](db::TDataSet &d) { Q_HistoricoOcorrenciaAfterInsert(d); };
    Q_HistoricoOcorrencia.BeforePost = [this](db::TDataSet &d) { Q_HistoricoOcorrenciaBeforePost(d); };
    Q_HistoricoOcorrencia.AfterPost = [this](db::TDataSet &d) { Q_HistoricoOcorrenciaAfterPost(d); };
    Q_HistoricoOcorrencia.BeforeDelete = [this](db::TDataSet &d) { Q_HistoricoOcorrenciaBeforeDelete(d); };

    // Q_HistoricoOcorrenciaBeforePost uses this form for its refusals without testing the pointer,
    // so it has to exist before a row can be posted.
    F_Titulo_Pagar_Detalhe_Ocorrencia = new TF_Titulo_Pagar_Detalhe_Ocorrencia(this);
    vcl::events(b_add_ocorrencia).OnClick = [this](QObject *s) { b_add_ocorrenciaClick(s); };
    vcl::events(b_del_ocorrencia).OnClick = [this](QObject *s) { b_del_ocorrenciaClick(s); };
    const std::tuple<const char *, const char *, QKeySequence, vcl::TSpeedButton *> itens[] = {
        {"Adiciona2", "Adiciona", QKeySequence(Qt::Key_Insert), b_add_ocorrencia},
        {"Exclui2", "Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete), b_del_ocorrencia}};
    for (const auto &[nome, caption, tecla, botao] : itens) {
        QAction *item = vcl::addPopupItem(DBGrid4, QLatin1String(nome), QLatin1String(caption), tecla);
        // The menu item clicks the button instead of calling the handler, so a disabled button
        // also disables the shortcut. The copy botao = botao is needed because C++17 does not let
        // a lambda capture a structured binding directly.
        vcl::events(item).OnClick = [botao = botao](QObject *) {
            if (botao->isEnabled())
                botao->click();
        };
    }
    connect(DBGrid4, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) {
        vcl::guarded(DBGrid4, [this, i] { DBGrid4CellClick(i.column()); });
    });
}

// Gives a new row its key from the sequence, the current title and the database user, so that the
// entry screen is left with the kind, the complement and the note.
void TF_Titulo_Pagar_Detalhe::Q_HistoricoOcorrenciaAfterInsert(db::TDataSet &ds)
{
    ds.FieldByName(QStringLiteral("ID_HISTORICO_OCORRENCIA"))
        ->SetAsFloat(common::ProximoSequencial(QStringLiteral("QUIRA_FIN.SQ_HISTORICO_OCORRENCIA")));
    ds.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->SetValue(chave());
    ds.FieldByName(QStringLiteral("USUARIO"))->SetAsString(common::UsuarioBanco());
    // One reading of the server clock serves both columns: at 14:30, DATA gets 00:00 of that day
    // and DATA_CRIACAO keeps 14:30. The full time is needed because the list is sorted by it and
    // BeforeDelete uses it to tell which occurrence came later.
    const QDateTime agora = rtl::Clock::serverNow();
    ds.FieldByName(QStringLiteral("DATA"))->SetAsDateTime(QDateTime(agora.date(), QTime()));
    ds.FieldByName(QStringLiteral("DATA_CRIACAO"))->SetAsDateTime(agora);
}

void TF_Titulo_Pagar_Detalhe::Q_HistoricoOcorrenciaBeforePost(db::TDataSet &ds)
{
    const QVariant tipo = ds.FieldByName(QStringLiteral("ID_OCORRENCIA_PAGAR"))->Value();
    const QVariant permissao = ValorDaConsulta(
        "SELECT QUIRA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(ID_OCORRENCIA_PAGAR) FROM QUIRA_FIN.OCORRENCIA_PAGAR"
        " WHERE ID_OCORRENCIA_PAGAR = :id",
        {tipo});
    // Refuses on an explicit 0. A null answer, as when no row matches the kind, lets the post go
    // on to the complement check. recusaSemPermissao aborts, so the code after it is not reached
    // once it refuses.
    if (!permissao.isNull() && permissao.toInt() == 0)
        F_Titulo_Pagar_Detalhe_Ocorrencia->recusaSemPermissao(
            ValorDaConsulta("SELECT DESCRICAO FROM QUIRA_FIN.OCORRENCIA_PAGAR WHERE ID_OCORRENCIA_PAGAR = :id", {tipo})
                .toString());
    // The text is not trimmed, so a single space counts as filled in. The abort comes last, after
    // the focus is back on the kind, and leaves the row unposted for the user to complete.
    if (ds.FieldByName(QStringLiteral("COMPLEMENTO"))->AsString().isEmpty()) {
        vcl::MessageDlg(QStringLiteral("Por Favor informe o Complemento!"), vcl::MsgType::Warning, vcl::mbOK);
        F_Titulo_Pagar_Detalhe_Ocorrencia->DBEdit1->setFocus();
        rtl::Abort();
    }
}

void TF_Titulo_Pagar_Detalhe::Q_HistoricoOcorrenciaAfterPost(db::TDataSet &)
{
    // lista() may be null, in which case there is no log text to refresh.
    if (TF_Titulo_Pagar *l = lista())
        l->Log_Quira = l->DescricaoAlteracao();
}

void TF_Titulo_Pagar_Detalhe::Q_HistoricoOcorrenciaBeforeDelete(db::TDataSet &ds)
{
    // Three signs must hold together for a row to count as generated by the fixed-day due date
    // rule: a linked entry invoice, origin "A" and a note that begins with "(CVF)", in capitals.
    // If one is missing, the row goes on to the checks below.
    if (!ds.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->IsNull()
        && ds.FieldByName(QStringLiteral("ORIGEM"))->AsString() == QLatin1String("A")
        && ds.FieldByName(QStringLiteral("OBSERVACAO"))->AsString().startsWith(QLatin1String("(CVF)")))
        RecusaComMensagem(QStringLiteral("Operação não Permitida. A Ocorrência foi gerada automaticamente conforme Regra de "
                                         "Vencimento em dias Fixo. Por favor verifique."),
                          vcl::MsgType::Error);
    if (ds.FieldByName(QStringLiteral("ATUALIZA_TITULO"))->AsInteger() != 1)
        return;
    // Only the latest of the title-updating occurrences may go.
    const int posteriores = ValorDaConsulta(
        "SELECT COUNT(*) FROM QUIRA_FIN.HISTORICO_OCORRENCIA H JOIN QUIRA_FIN.OCORRENCIA_PAGAR O"
        " ON O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR WHERE H.SEQUENCIAL_TITULO_PAGAR = :t AND O.ATUALIZA_TITULO = 1"
        " AND H.DATA_CRIACAO > (SELECT X.DATA_CRIACAO FROM QUIRA_FIN.HISTORICO_OCORRENCIA X"
        " WHERE X.ID_HISTORICO_OCORRENCIA = :id)",
        {chave(), ds.FieldByName(QStringLiteral("ID_HISTORICO_OCORRENCIA"))->Value()}).toInt();
    // With title-updating occurrences created at 9:00, 10:00 and 11:00, deleting the 10:00 one
    // counts 1 and is refused, while the 11:00 one counts 0 and may go. The comparison is strict,
    // so two rows with the same creation time do not block each other.
    if (posteriores > 0)
        RecusaComMensagem(QStringLiteral("Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do "
                                         "titulo devem ser excluídas de acordo com a ordem de criação das mesmas, a última criada "
                                         "deverá ser a primeira a ser excluída."),
                          vcl::MsgType::Error);
}

void TF_Titulo_Pagar_Detalhe::b_add_ocorrenciaClick(QObject *)
{
    // A title being inserted is saved whatever its DATA_BAIXA, since the occurrence refers to it
    // by key; one under edit is saved while DATA_BAIXA is null. An abort inside Grava ends the
    // click before the entry screen opens.
    if ((campo("DATA_BAIXA")->IsNull() && MainTable->State() == db::dsEdit) || MainTable->State() == db::dsInsert) {
        Grava();
        editaSeNecessario();
    }
    F_Titulo_Pagar_Detalhe_Ocorrencia->NovoRegistro(&Q_HistoricoOcorrencia);
    RecarregaTitulo();
    editaSeNecessario();
    // Reopening the list replaces the cached rows with the stored ones and brings in the joined
    // columns, such as the logistics id, that the insert does not write.
    reabrePorChave(Q_HistoricoOcorrencia, "sequencial_titulo_pagar");
}

void TF_Titulo_Pagar_Detalhe::b_del_ocorrenciaClick(QObject *)
{
    if (Q_HistoricoOcorrencia.IsEmpty())
        return;
    const QString usuario = common::UsuarioBanco();
    // A null answer converts to 0, so a user without a FUNCIONARIO row is refused just like one
    // whose flag is 0.
    if (ValorDaConsulta("SELECT PERMITE_EXCLUIR_OCORRENCIA FROM QUIRA_RH.FUNCIONARIO WHERE USERNAME = :u",
                        {usuario.trimmed()})
            .toInt()
        == 0)
        RecusaComMensagem(QStringLiteral("Usuário não possui permissão para excluir a Ocorrência !"), vcl::MsgType::Information);
    // Here null refuses as well, unlike in Q_HistoricoOcorrenciaBeforePost, where a null
    // permission lets the post through.
    if (ValorDaConsulta("SELECT QUIRA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(:id) FROM QUIRA.DUAL",
                        {Q_HistoricoOcorrencia.FieldByName(QStringLiteral("ID_OCORRENCIA_PAGAR"))->Value()})
            .toInt()
        == 0)
        RecusaComMensagem(QStringLiteral("Operação não permitida! Usuário: \"%1\", não tem permissão na Ocorrência à pagar.  Por "
                                         "favor, verifique!")
                              .arg(usuario),
                          vcl::MsgType::Error);
    if (campo("DATA_BAIXA")->IsNull() && MainTable->State() == db::dsEdit) {
        Grava();
        editaSeNecessario();
    }
    const int logistica = Q_HistoricoOcorrencia.FieldByName(QStringLiteral("ID_OCORRENCIA_LOGISTICA"))->AsInteger();
    // The id comes from a left join, and a value above 0 means that a logistics occurrence owns
    // the row. By this point an open title under edit has already been saved, and this refusal
    // does not undo that.
    if (logistica > 0)
        RecusaComMensagem(QStringLiteral("Operação não permitida! A Ocorrência pertence a Ocorrência de Logística (%1). Por favor, "
                                         "efetue a exclusão pela tela de Ocorrência de Logística.")
                              .arg(logistica),
                          vcl::MsgType::Information);
    // Deleting the row triggers Q_HistoricoOcorrenciaBeforeDelete, so the automatic-rule and
    // latest-first checks come after those above and can still abort.
    F_Titulo_Pagar_Detalhe_Ocorrencia->ExcluiRegistro(&Q_HistoricoOcorrencia);
    RecarregaTitulo();
    editaSeNecessario();
}

// Receives just the column: the row shown is the query's current record, not one looked up from
// the click.
void TF_Titulo_Pagar_Detalhe::DBGrid4CellClick(int coluna)
{
    // The observation opens from its own column, wherever the grid has it.
    if (coluna != DBGrid4->columnOf(QStringLiteral("OBSERVACAO_MOSTRAR")) || Q_HistoricoOcorrencia.IsEmpty())
        return;
    const QString texto = Q_HistoricoOcorrencia.FieldByName(QStringLiteral("OBSERVACAO_MOSTRAR"))->AsString();
    if (texto.isEmpty())
        return;
    TF_Titulo_Pagar_Ocorrencia janela(this);
    janela.mObservacao->setPlainText(texto);
    janela.ShowModal();
    // Edit is called from browse state alone, so a row already being edited or inserted keeps its
    // state and its pending values.
    if (Q_HistoricoOcorrencia.State() == db::dsBrowse)
        Q_HistoricoOcorrencia.Edit();
}

void TF_Titulo_Pagar_Detalhe::RecarregaTitulo()
{
    // The guard runs on the early return, on an exception and at the normal end. In the last case
    // it runs after ReplaceRecordValues, so ORIGEM is read from the reloaded record when deciding
    // on the invoice tab.
    const auto sempre = qScopeGuard([this] {
        reabrePorChave(Q_Custo_Titulo_Pagar, "SEQUENCIAL_TITULO_PAGAR");
        for (QWidget *w : std::initializer_list<QWidget *>{RG_Origem, DBEdit20, b_Empresa, DBEdit15, B_Especie, DBEdit1,
                                                           DBDateEdit2, DBDateEdit3, DBEdit4, b_indice, DBEdit7, DBEdit2,
                                                           b_Fornecedor})
            w->setEnabled(false);
        const QString origem = campo("ORIGEM")->AsString();
        const bool comNota = origem == QLatin1String("M") || origem == QLatin1String("T") || origem == QLatin1String("A");
        Label32->setVisible(comNota);
        setAbaVisivel(TabSheet6, comNota);
    });
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QString::fromUtf8(kSqlTitulo));
    q.ParamByName(QStringLiteral("chave"))->SetValue(chave());
    q.Open();
    // With no row found, MainTable keeps its values and its edit state; the guard still refreshes
    // the costs and the controls.
    if (q.IsEmpty())
        return;
    // What the table holds becomes the record's unchanged state: nothing is written back.
    if (editando())
        MainTable->Cancel();
    QVariantList valores;
    // Values are collected in MainTable's own field order, which is how ReplaceRecordValues
    // receives them. A field the query lacks keeps its present value, and because Cancel ran
    // first, that is the stored value and not something half typed.
    for (const auto &f : MainTable->Fields) {
        db::TField *lido = q.FindField(f->FieldName());
        valores << (lido ? lido->Value() : f->Value());
    }
    MainTable->ReplaceRecordValues(valores);
}

} // namespace quira::payables

// The detail screen's side of the attachments: the title's files on the tab "Anexos",
// adding, changing and deleting one, the size check of a chosen file and the opening of
// a stored one.

#include "src/payables/titulo_pagar_detalhe.h"

#include "src/common/rotinas_globais.h"
#include "src/payables/duplo_clique_grade.h"
#include "src/payables/titulo_pagar_detalhe_anexos.h"
#include "src/payables/titulo_pagar_detalhe_util.h"

#include "platform/db/field.h"
#include "platform/rtl/abort.h"
#include "platform/vcl/control_events.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/dispatch.h"
#include "platform/vcl/popup_menu.h"

#include <QFile>

namespace quira::payables {

namespace {

// The content of the files is left out of the list: LeAnexo fetches it for one row, by its key,
// when the file name is clicked.
const char *const kSqlAnexos =
    "SELECT ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, DESCRICAO, NOME_ARQUIVO\n"
    "  FROM QUIRA_FIN.TITULO_PAGAR_ANEXOS WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\n"
    " ORDER BY ID_TITULO_PAGAR_ANEXOS";
const char *const kInsertAnexo =
    "INSERT INTO QUIRA_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, DESCRICAO, NOME_ARQUIVO)"
    " VALUES (:ID_TITULO_PAGAR_ANEXOS, :SEQUENCIAL_TITULO_PAGAR, :DESCRICAO, :NOME_ARQUIVO)";
// A parameter with the OLD_ prefix takes the value the row had before the change, so the row is
// still found although the key itself is among the columns set.
const char *const kModifyAnexo =
    "UPDATE QUIRA_FIN.TITULO_PAGAR_ANEXOS SET ID_TITULO_PAGAR_ANEXOS = :ID_TITULO_PAGAR_ANEXOS,"
    " SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR, DESCRICAO = :DESCRICAO, NOME_ARQUIVO = :NOME_ARQUIVO"
    " WHERE ID_TITULO_PAGAR_ANEXOS = :OLD_ID_TITULO_PAGAR_ANEXOS";
const char *const kDeleteAnexo =
    "DELETE FROM QUIRA_FIN.TITULO_PAGAR_ANEXOS WHERE ID_TITULO_PAGAR_ANEXOS = :OLD_ID_TITULO_PAGAR_ANEXOS";

// 26214400 bytes. A file of exactly this size passes; one byte more is refused in
// Q_TituloPagarAnexosBeforePost.
constexpr qint64 kLimite = 25 * 1048576;

} // namespace

// Needs the tab's buttons and grids to exist already, since it hangs handlers on their pointers.
// Buttons, menu items and grid clicks end in the same handful of methods, so a rule put in one of
// those holds whichever way the user comes.
void TF_Titulo_Pagar_Detalhe::ligaAnexos()
{
    Q_TituloPagarAnexos.Name = QStringLiteral("Q_TituloPagarAnexos");
    Q_TituloPagarAnexos.SetDatabaseName(QStringLiteral("data_base"));
    Q_TituloPagarAnexos.SQL.SetText(QString::fromUtf8(kSqlAnexos));
    // With cached updates a posted row waits in memory; the three statements of the update object
    // run when the cache is applied, not at the post.
    Q_TituloPagarAnexos.SetCachedUpdates(true);
    UPD_TituloPagarAnexos.Name = QStringLiteral("UPD_TituloPagarAnexos");
    UPD_TituloPagarAnexos.InsertSQL.SetText(QString::fromUtf8(kInsertAnexo));
    UPD_TituloPagarAnexos.ModifySQL.SetText(QString::fromUtf8(kModifyAnexo));
    UPD_TituloPagarAnexos.DeleteSQL.SetText(QString::fromUtf8(kDeleteAnexo));
    Q_TituloPagarAnexos.UpdateObject = &UPD_TituloPagarAnexos;
    DS_TituloPagarAnexos.SetDataSet(&Q_TituloPagarAnexos);
    Q_TituloPagarAnexos.AfterInsert = [this](db::TDataSet &d) { Q_TituloPagarAnexosAfterInsert(d); };
    Q_TituloPagarAnexos.BeforePost = [this](db::TDataSet &d) { Q_TituloPagarAnexosBeforePost(d); };
    // Runs after each opening of the list, so a reload that brings the first row or loses the last
    // one also corrects the two buttons.
    Q_TituloPagarAnexos.AfterOpen = [this](db::TDataSet &d) {
        for (QWidget *b : std::initializer_list<QWidget *>{B_ModificaAnexos, B_ExcluiAnexos})
            b->setEnabled(!d.IsEmpty());
    };

    F_Titulo_Pagar_Detalhe_Anexos = new TF_Titulo_Pagar_Detalhe_Anexos(this);
    vcl::events(B_AdicionaAnexos).OnClick = [this](QObject *s) { B_AdicionaAnexosClick(s); };
    vcl::events(B_ModificaAnexos).OnClick = [this](QObject *s) { B_ModificaAnexosClick(s); };
    vcl::events(B_ExcluiAnexos).OnClick = [this](QObject *s) { B_ExcluiAnexosClick(s); };
    AdicionaAnexo1 = vcl::addPopupItem(cxGridAnexos, QStringLiteral("AdicionaAnexo1"), QStringLiteral("&Adiciona"),
                                       QKeySequence(Qt::Key_Insert));
    ModificaAnexo1 = vcl::addPopupItem(cxGridAnexos, QStringLiteral("ModificaAnexo1"), QStringLiteral("&Modifica"),
                                       QKeySequence(Qt::ALT | Qt::Key_Return));
    ExcluiAnexo1 = vcl::addPopupItem(cxGridAnexos, QStringLiteral("ExcluiAnexo1"), QStringLiteral("&Exclui"),
                                     QKeySequence(Qt::CTRL | Qt::Key_Delete));
    // The button is copied into the handler because the array is gone once this method returns,
    // while the menu items live on.
    const std::pair<QAction *, vcl::TSpeedButton *> itens[] = {
        {AdicionaAnexo1, B_AdicionaAnexos}, {ModificaAnexo1, B_ModificaAnexos}, {ExcluiAnexo1, B_ExcluiAnexos}};
    for (const auto &[item, botao] : itens)
        vcl::events(item).OnClick = [botao = botao](QObject *) {
            // The item follows its button at the moment of the click: with no rows the delete
            // button is disabled, and Ctrl+Delete does nothing even if the item itself still looks
            // enabled.
            if (botao->isEnabled())
                botao->click();
        };
    // The file name is a link: a click on it opens the file.
    connect(cxGridAnexos, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) {
        // The column is looked up by its field name at the click, so the link does not depend on
        // the position of the column in the grid.
        if (i.column() == cxGridAnexos->columnOf(QStringLiteral("NOME_ARQUIVO")))
            vcl::guarded(cxGridAnexos, [this] { cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(); });
    });
    // A double click on the link is already its opening; elsewhere it changes the file.
    new DuploCliqueGrade(cxGridAnexos, [this](int coluna) {
        if (coluna != cxGridAnexos->columnOf(QStringLiteral("NOME_ARQUIVO")))
            cxGridAnexosDBTVDblClick(cxGridAnexos);
    });
    for (vcl::TDBGrid *grade : {dbgNotaEntrada, dbgTipoBaixa})
        new DuploCliqueGrade(grade, [this, grade](int) { cxGridAnexosDBTVDblClick(grade); });
}

void TF_Titulo_Pagar_Detalhe::tabAnexosShow()
{
    // A list that is not open counts as empty; Active is tested first so that IsEmpty is asked of
    // an open query. Adding stays possible without rows, as that is how the first file gets in.
    const bool comAnexos = Q_TituloPagarAnexos.Active() && !Q_TituloPagarAnexos.IsEmpty();
    B_AdicionaAnexos->setEnabled(true);
    AdicionaAnexo1->setEnabled(true);
    for (QObject *o : std::initializer_list<QObject *>{B_ModificaAnexos, B_ExcluiAnexos})
        qobject_cast<QWidget *>(o)->setEnabled(comAnexos);
    ModificaAnexo1->setEnabled(comAnexos);
    ExcluiAnexo1->setEnabled(comAnexos);
}

// Gives the new row its own key and the key of the title. The second comes from chave(), so the
// title must have its key by now; B_AdicionaAnexosClick saves a title still being inserted for
// this reason.
void TF_Titulo_Pagar_Detalhe::Q_TituloPagarAnexosAfterInsert(db::TDataSet &ds)
{
    ds.FieldByName(QStringLiteral("ID_TITULO_PAGAR_ANEXOS"))
        ->SetAsFloat(common::ProximoSequencial(QStringLiteral("QUIRA_FIN.SQ_TITULO_PAGAR_ANEXOS")));
    ds.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->SetValue(chave());
}

// Last check before the row is posted, and the place where the chosen file turns into bytes. The
// texts are tested first, so a row without a description is refused before the disk is touched.
void TF_Titulo_Pagar_Detalhe::Q_TituloPagarAnexosBeforePost(db::TDataSet &ds)
{
    if (ds.FieldByName(QStringLiteral("NOME_ARQUIVO"))->AsString().isEmpty())
        RecusaComMensagem(QStringLiteral("OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique."));
    if (ds.FieldByName(QStringLiteral("DESCRICAO"))->AsString().isEmpty())
        RecusaComMensagem(QStringLiteral("OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do Arquivo. "
                                         "Por favor verifique."));
    TF_Titulo_Pagar_Detalhe_Anexos &dialogo = *F_Titulo_Pagar_Detalhe_Anexos;
    // Nothing was chosen in this showing, as when just the description is being changed: the post
    // goes on and there is no file to read.
    if (dialogo.arquivoAnexado.isEmpty())
        return;
    // The file is read once: the limit holds for the bytes that will be stored.
    QFile arquivo(dialogo.arquivoAnexado);
    const bool aberto = arquivo.open(QIODevice::ReadOnly);
    // Asking for one byte above the limit is enough to tell that a file is too big without loading
    // it whole: a 30 MB file yields 26214401 bytes, which is more than 26214400, and is refused.
    dialogo.bytesAnexados = aberto ? arquivo.read(kLimite + 1) : QByteArray();
    if (!aberto || dialogo.bytesAnexados.size() > kLimite) {
        // Emptied before leaving, so that a refused file does not leave its first bytes in the
        // dialog.
        dialogo.bytesAnexados.clear();
        vcl::MessageDlg(QStringLiteral("Arquivo ultrapassa o tamanho de 25MB permitido!"), vcl::MsgType::Warning,
                        vcl::mbOK);
        // Raises the silent exception, which stops the post without a second message; the row is
        // not posted.
        rtl::Abort();
    }
}

void TF_Titulo_Pagar_Detalhe::B_AdicionaAnexosClick(QObject *)
{
    if (!B_AdicionaAnexos->isEnabled())
        return;
    if (editando()) {
        // A title being inserted is saved before it receives a file, because the attachment row
        // points to the title by key. It is then put back into editing for the user to go on.
        if (MainTable->State() == db::dsInsert) {
            Grava();
            editaSeNecessario();
        }
        F_Titulo_Pagar_Detalhe_Anexos->NovoRegistro(&Q_TituloPagarAnexos);
    }
    editaSeNecessario();
    // Reloads the title's rows, which also brings AfterOpen and its setting of the buttons.
    reabrePorChave(Q_TituloPagarAnexos, "SEQUENCIAL_TITULO_PAGAR");
}

void TF_Titulo_Pagar_Detalhe::B_ModificaAnexosClick(QObject *)
{
    // The double click on the grid arrives here without passing through the button, so the enabled
    // state has to be tested again.
    if (!B_ModificaAnexos->isEnabled())
        return;
    try {
        if (editando())
            Grava();
        editaSeNecessario();
        F_Titulo_Pagar_Detalhe_Anexos->AlteraRegistro(&Q_TituloPagarAnexos);
    } catch (const rtl::EAbort &) {
        // A silent abort has nothing left to show, so it goes straight up. This handler must stand
        // before the general one, which would otherwise catch it and save the title.
        throw;
    } catch (...) {
        // The title's own changes are kept before the error is shown.
        if (editando())
            Gravar(*MainTable);
        // The title goes back into editing after the save, and the bare throw then passes on the
        // original exception with its type.
        editaSeNecessario();
        throw;
    }
}

void TF_Titulo_Pagar_Detalhe::B_ExcluiAnexosClick(QObject *)
{
    if (!B_ExcluiAnexos->isEnabled())
        return;
    F_Titulo_Pagar_Detalhe_Anexos->ExcluiRegistro(&Q_TituloPagarAnexos, true, 0);
    reabrePorChave(Q_TituloPagarAnexos, "SEQUENCIAL_TITULO_PAGAR");
}

void TF_Titulo_Pagar_Detalhe::cxGridAnexosDBTVDblClick(QObject *sender) { B_ModificaAnexosClick(sender); }

void TF_Titulo_Pagar_Detalhe::cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick()
{
    // Without a row there is no key to read a file by.
    if (Q_TituloPagarAnexos.IsEmpty())
        return;
    QString nome;
    const QByteArray bytes =
        LeAnexo(QStringLiteral("QUIRA_FIN.TITULO_PAGAR_ANEXOS"), QStringLiteral("ID_TITULO_PAGAR_ANEXOS"),
                Q_TituloPagarAnexos.FieldByName(QStringLiteral("ID_TITULO_PAGAR_ANEXOS"))->Value(), nome);
    // The order is fixed by the data: LeAnexo fills both the bytes and `nome`, GravaCopiaLocal
    // needs the two and gives back the path, and the opener works on that path.
    AbreArquivo(GravaCopiaLocal(nome, bytes));
}

} // namespace quira::payables

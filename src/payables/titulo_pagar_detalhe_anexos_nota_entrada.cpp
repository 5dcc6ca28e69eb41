/*
 * Lists the attachments related to one incoming invoice in a grid and opens the one whose name is
 * clicked. AbreAnexos runs one union query for the invoice key, and its answer tells the caller
 * whether there is something to show. The rows come from two tables, so each carries a letter,
 * TIPO, and a key, ID_ANEXO, that together say where its content is stored. The click handler
 * turns that pair into a table and a key column, reads the bytes with LeAnexo, and hands the saved
 * copy to the opener. The query's title conditions are joined by OR, so a title that meets two of
 * them does not repeat its files.
 */
#include "src/payables/titulo_pagar_detalhe_anexos_nota_entrada.h"

#include "src/payables/titulo_pagar_detalhe_anexos.h"
#include "src/payables/titulo_pagar_detalhe_layout.h"

#include "platform/db/field.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/dispatch.h"

#include <QVBoxLayout>

namespace quira::payables {

namespace {

// The invoice's own files, then those of the titles that pay it: its titles when it has
// no instalment list and they came from no settlement, the titles of its instalment
// list, and the titles paid through a settlement of it.
const char *const kSqlAnexosNota =
    "SELECT 'N' TIPO, 'Nota Entrada' ORIGEM, A.DESCRICAO, A.NOME_ARQUIVO, A.ID_NOTA_ENTRADA_ANEXOS,\n"
    "       A.SEQUENCIAL_NOTA_ENTRADA, A.ID_NOTA_ENTRADA_ANEXOS ID_ANEXO\n"
    "  FROM QUIRA_MAT.NOTA_ENTRADA_ANEXOS A\n"
    " WHERE A.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
    "UNION ALL\n"
    "SELECT 'T' TIPO, 'Título' || ' - ' || T.NUMERO_TITULO ORIGEM, A.DESCRICAO, A.NOME_ARQUIVO,\n"
    "       NULL ID_NOTA_ENTRADA_ANEXOS, NULL SEQUENCIAL_NOTA_ENTRADA, A.ID_TITULO_PAGAR_ANEXOS ID_ANEXO\n"
    "  FROM QUIRA_FIN.TITULO_PAGAR_ANEXOS A\n"
    "  JOIN QUIRA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = A.SEQUENCIAL_TITULO_PAGAR\n"
    " WHERE (T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
    "        AND NOT EXISTS (SELECT 1 FROM QUIRA_MAT.VENCIMENTOS_NOTA V\n"
    "                         WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)\n"
    "        AND NOT EXISTS (SELECT 1 FROM QUIRA_PEC.ACERTO_FORMA_PAGAMENTO F\n"
    "                         WHERE F.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR))\n"
    "    OR T.SEQUENCIAL_TITULO_PAGAR IN (SELECT V.SEQUENCIAL_TITULO_PAGAR FROM QUIRA_MAT.VENCIMENTOS_NOTA V\n"
    "                                      WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)\n"
    "    OR T.SEQUENCIAL_TITULO_PAGAR IN (SELECT F.SEQUENCIAL_TITULO_PAGAR\n"
    "                                       FROM QUIRA_PEC.ACERTO_FORMA_PAGAMENTO F\n"
    "                                       JOIN QUIRA_PEC.ACERTO AC ON AC.ID_ACERTO = F.ID_ACERTO\n"
    "                                       JOIN QUIRA_PEC.ACERTO_NOTA_FISCAL AN ON AN.ID_ACERTO = AC.ID_ACERTO\n"
    "                                      WHERE AN.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)";

} // namespace

// Builds the grid and ties it to the query but does not open it: there are no rows until
// AbreAnexos supplies the invoice.
TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(QWidget *parent)
    : TF_Single_Form(parent)
{
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada"));
    setWindowTitle(QStringLiteral("Titulo Pagar Detalhe Anexos Nota Entrada"));
    Q_NotaEntradaAnexos.Name = QStringLiteral("Q_NotaEntradaAnexos");
    Q_NotaEntradaAnexos.SetDatabaseName(QStringLiteral("Data_Base"));
    Q_NotaEntradaAnexos.SQL.SetText(QString::fromUtf8(kSqlAnexosNota));
    DS_NotaEntradaAnexos.SetDataSet(&Q_NotaEntradaAnexos);
    auto *layout = new QVBoxLayout(Client);
    // TIPO and ID_ANEXO have no column here, yet the click handler reads them from the current
    // row, so they must stay in the query.
    cxGridAnexos = layout::grade("cxGridAnexos", &DS_NotaEntradaAnexos,
                                 {{"ORIGEM", "Origem", 140}, {"DESCRICAO", "Descrição", 260}, {"NOME_ARQUIVO", "Arquivo", 200}});
    layout->addWidget(cxGridAnexos);
    // The file name is a link: a click on it opens the file.
    connect(cxGridAnexos, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) {
        if (i.column() == cxGridAnexos->columnOf(QStringLiteral("NOME_ARQUIVO")))
            vcl::guarded(cxGridAnexos, [this] { NOME_ARQUIVOPropertiesStartClick(); });
    });
    resize(640, 300);
}

TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::~TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada()
{
    // The grid is a child widget and is destroyed by the base class, after the query and data
    // source members are gone. It is detached here so that it does not hold a dead source
    // meanwhile.
    cxGridAnexos->setDataSource(nullptr);
    Q_NotaEntradaAnexos.Close();
}

// Can be called again for another invoice, since it closes the previous list first. A null key
// matches no row, as each branch compares with it by equality, and the answer is then false.
bool TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::AbreAnexos(const QVariant &sequencialNotaEntrada)
{
    Q_NotaEntradaAnexos.Close();
    Q_NotaEntradaAnexos.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(sequencialNotaEntrada);
    Q_NotaEntradaAnexos.Open();
    return !Q_NotaEntradaAnexos.IsEmpty();
}

void TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::NOME_ARQUIVOPropertiesStartClick()
{
    if (!Q_NotaEntradaAnexos.Active() || Q_NotaEntradaAnexos.IsEmpty())
        return;
    // The letter decides both the table and its key column, and the two must change together. A
    // row with TIPO 'T' and ID_ANEXO 57 is read from QUIRA_FIN.TITULO_PAGAR_ANEXOS where
    // ID_TITULO_PAGAR_ANEXOS is 57; the same 57 with 'N' is a different file, in the invoice's
    // table.
    const bool daNota = Q_NotaEntradaAnexos.FieldByName(QStringLiteral("TIPO"))->AsString() == QLatin1String("N");
    QString nome;
    const QByteArray bytes = LeAnexo(
        daNota ? QStringLiteral("QUIRA_MAT.NOTA_ENTRADA_ANEXOS") : QStringLiteral("QUIRA_FIN.TITULO_PAGAR_ANEXOS"),
        daNota ? QStringLiteral("ID_NOTA_ENTRADA_ANEXOS") : QStringLiteral("ID_TITULO_PAGAR_ANEXOS"),
        Q_NotaEntradaAnexos.FieldByName(QStringLiteral("ID_ANEXO"))->Value(), nome);
    // The stored name goes through the same cleaning as the title's files: it can never
    // reach outside the copies' folder.
    AbreArquivo(GravaCopiaLocal(nome, bytes));
}

} // namespace quira::payables

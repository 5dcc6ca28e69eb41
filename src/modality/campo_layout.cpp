/*
 * Decides which columns of the payment-modality row a bar-code layout may fill, using the database
 * dictionary. One key list serves both the check of a single name and the search that offers
 * names, so the two agree on what is refused.
 */
#include "src/modality/campo_layout.h"

#include "platform/db/query.h"

namespace quira::modality {

namespace {

// Oracle keeps unquoted names in upper case and the comparison is exact, so a name in lower case
// is not found.
const char *const kSqlCampoExiste =
    "SELECT COUNT(1) FROM ALL_TAB_COLUMNS"
    " WHERE OWNER = 'QUIRA_FIN' AND TABLE_NAME = 'TITULO_PAGAR_MODALIDADE' AND COLUMN_NAME = :nome_campo";

const char *const kSqlCamposLayout =
    "SELECT COLUMN_NAME \"Nome do Campo\" FROM ALL_TAB_COLUMNS"
    " WHERE OWNER = 'QUIRA_FIN' AND TABLE_NAME = 'TITULO_PAGAR_MODALIDADE'"
    " AND COLUMN_NAME NOT IN (%1)"
    " ORDER BY COLUMN_NAME";

// Numbers the parameters from 1: index 0 gives "chave1".
QString parametroChave(int i) { return QStringLiteral("chave%1").arg(i + 1); }

} // namespace

const QStringList &CamposChaveModalidade()
{
    static const QStringList chaves{
        QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), QStringLiteral("SEQUENCIAL_TITULO_PAGAR"),
        QStringLiteral("CODIGO_BANCO_MODALIDADE"),    QStringLiteral("MODALIDADE_PAGAMENTO"),
        QStringLiteral("ID_TIPO_CODBAR"),
    };
    return chaves;
}

bool CampoLayoutPermitido(const QString &nome)
{
    // Empty names and keys are refused without touching the database.
    if (nome.isEmpty() || CamposChaveModalidade().contains(nome))
        return false;
    try {
        db::TQuery q(QStringLiteral("Data_Base"));
        q.SQL.SetText(QString::fromLatin1(kSqlCampoExiste));
        q.ParamByName(QStringLiteral("nome_campo"))->SetAsString(nome);
        q.Open();
        return q.Fields[0]->AsInteger() > 0;
    } catch (const std::exception &) {
        return false;
    }
}

void PreparaPesquisaCamposLayout(db::TQuery &query)
{
    QStringList nomes;
    for (int i = 0; i < CamposChaveModalidade().size(); ++i)
        nomes << u':' + parametroChave(i);
    query.Close();
    // The five keys turn %1 into ":chave1, :chave2, :chave3, :chave4, :chave5". The text must be
    // set before the values, because the parameters come from it.
    query.SQL.SetText(QString::fromLatin1(kSqlCamposLayout).arg(nomes.join(QStringLiteral(", "))));
    for (int i = 0; i < CamposChaveModalidade().size(); ++i)
        query.ParamByName(parametroChave(i))->SetAsString(CamposChaveModalidade().at(i));
}

} // namespace quira::modality

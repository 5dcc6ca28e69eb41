/*
 * Runs short Oracle queries and hands back plain values, and also edits the SQL or inspects the
 * record of datasets that callers own. The lookups share one path: prepareLookup checks the names,
 * builds the statement and binds the values, then the calling routine opens the query and copies
 * the first row out. Table, column and sequence names are checked before they are spliced into a
 * statement. Exceptions reach the caller, except that LogotipoEmpresa turns them into a null image
 * and ProximoSequencial into its own message.
 */
#include "src/common/rotinas_globais.h"

#include "platform/db/convert.h"
#include "platform/db/errors.h"
#include "platform/db/param.h"
#include "platform/db/query.h"

#include <QRegularExpression>

namespace quira::common {

namespace {

const QString DataBase = QStringLiteral("Data_Base");

// "SCHEMA.TABLE" with an optional alias.
bool isTableName(const QString &text)
{
    // One table per lookup: "QUIRA_FIS.EMPRESA E" matches, "A, B" does not.
    static const QRegularExpression table(QStringLiteral(
        "^\\s*[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?(\\s+[A-Za-z_][A-Za-z0-9_]*)?\\s*$"));
    return table.match(text).hasMatch();
}

// A column, optionally qualified, or a simple expression over columns and numbers
// (COUNT(1), NVL(MAX(E.VALOR),0)): no quotes, statement ends or comments.
bool isColumnExpression(const QString &text)
{
    // The pattern admits "-", "/" and "*" for arithmetic, so the comment marks made of them are
    // excluded separately. A text of blanks matches the pattern too and fails on the last test. A
    // lone "*" is accepted.
    static const QRegularExpression expression(QStringLiteral("^[A-Za-z0-9_.,()*+\\-/ ]+$"));
    return expression.match(text).hasMatch() && !text.contains(QStringLiteral("--"))
           && !text.contains(QStringLiteral("/*")) && !text.trimmed().isEmpty();
}

// Stricter than isColumnExpression, as the key is compared with the bound value: "E.CODIGO"
// matches, "NVL(X,0)" does not.
bool isColumnName(const QString &text)
{
    static const QRegularExpression column(
        QStringLiteral("^\\s*[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?\\s*$"));
    return column.match(text).hasMatch();
}

void prepareLookup(db::TQuery &query, const QString &Tabela, const QString &Campo,
                   const QString &CampoChave, const QString &Condicao, const QVariant &Valor,
                   const Parametros &parametros)
{
    // Identifiers cannot be bound in SQL and have to be spliced into the text, so they are checked
    // before the query is touched.
    if (!isTableName(Tabela) || !isColumnExpression(Campo) || !isColumnName(CampoChave))
        throw db::EDatabaseError(
            QStringLiteral("Consulta recusada: tabela, campo ou chave com nome inválido (%1, %2, %3).")
                .arg(Tabela, Campo, CampoChave));
    query.SetDatabaseName(DataBase);
    query.SQL.Add("SELECT " + Campo + " FROM " + Tabela + " WHERE " + CampoChave + " = :1");
    // The parentheses keep an OR inside the condition from widening the key test: with "A = 1 OR B
    // = 2" the row must still match the key.
    if (!Condicao.isEmpty())
        query.SQL.Add("AND (" + Condicao + ")");
    // Relies on :1 being the first parameter of the text. The names written before it cannot
    // contain a colon, and the condition comes after it, so its own parameters follow.
    query.Params.Items(0)->SetValue(Valor);
    for (const auto &[name, value] : parametros)
        query.ParamByName(name)->SetValue(value);
}


} // namespace

QVariant BuscaValor(const QString &Tabela, const QString &Campo, const QString &CampoChave,
                    const QString &Condicao, const QVariant &Valor, const Parametros &parametros)
{
    db::TQuery query;
    prepareLookup(query, Tabela, Campo, CampoChave, Condicao, Valor, parametros);
    query.Open();
    // An invalid QVariant stands for "no row". When several rows match, the first one fetched is
    // used, and no ORDER BY fixes which that is.
    if (query.IsEmpty())
        return QVariant();
    return query.Fields[0]->Value();
}

std::unique_ptr<db::TParams> BuscaRegistro(const QString &Tabela, const QString &Campo,
                                           const QString &CampoChave, const QString &Condicao,
                                           const QVariant &Valor, const Parametros &parametros)
{
    db::TQuery query;
    prepareLookup(query, Tabela, Campo, CampoChave, Condicao, Valor, parametros);
    query.Open();
    if (query.IsEmpty())
        return nullptr;
    auto result = std::make_unique<db::TParams>();
    // The row is copied into parameters because the query is local and ends with this function;
    // the caller owns the copy.
    for (const auto &field : query.Fields) {
        db::TParam *param = result->CreateParam(field->FieldName(), field->DataType());
        // Null and empty text look the same in the result, so a caller that must tell them apart
        // cannot use this copy.
        param->SetValue(field->IsNull() ? QString() : field->AsString());
    }
    return result;
}

QVariant ValorConfiguracao(const QString &Coluna)
{
    // The column name becomes part of the statement, so it is checked before a query is created.
    if (!isPlainIdentifier(Coluna))
        throw db::EDatabaseError(
            QStringLiteral("Nome de coluna de configuração inválido: \"%1\".").arg(Coluna));
    db::TQuery query(DataBase);
    query.SQL.SetText("SELECT " + Coluna + " FROM QUIRA.CONFIG_QUIRA");
    query.Open();
    if (query.IsEmpty())
        return QVariant();
    return query.Fields[0]->Value();
}

int EmpresaAtual()
{
    db::TQuery query(DataBase);
    query.SQL.SetText(QStringLiteral("select QUIRA.PKG_QUIRA.Get_Empresa EMPRESA from dual"));
    query.Open();
    return query.FieldByName(QStringLiteral("EMPRESA"))->AsInteger();
}

QString NomeEmpresa(double Codigo)
{
    // Zero and negative codes are answered here without a query.
    if (Codigo <= 0)
        return QStringLiteral("<Todas>");
    db::TQuery query(DataBase);
    query.SQL.SetText(QStringLiteral(
        "select RAZAO_SOCIAL NOME from QUIRA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"));
    query.ParamByName(QStringLiteral("empresa"))->SetAsFloat(Codigo);
    query.Open();
    return query.FieldByName(QStringLiteral("NOME"))->AsString().toUpper();
}

QImage LogotipoEmpresa()
{
    try {
        db::TQuery query(DataBase);
        query.SQL.Add(QStringLiteral("SELECT LOGOTIPO FROM QUIRA_FIS.EMPRESA"));
        query.SQL.Add(QStringLiteral(" WHERE CODIGO_EMPRESA = QUIRA.PKG_QUIRA.GET_EMPRESA"));
        query.Open();
        if (query.IsEmpty() || query.Fields[0]->IsNull())
            return QImage();
        // Bytes in a format Qt cannot decode also give a null image, so one isNull() test by the
        // caller covers a missing row, a null column and a bad picture.
        return QImage::fromData(query.Fields[0]->AsBytes());
    } catch (const std::exception &) {
        return QImage();  // a report without a logo still prints
    }
}

QString UsuarioBanco()
{
    db::TQuery query(DataBase);
    query.SQL.SetText(QStringLiteral("SELECT USER FROM DUAL"));
    query.Open();
    return query.FieldByName(QStringLiteral("USER"))->AsString();
}

// Oracle's UID is the numeric id of the session's database user, the same user that UsuarioBanco
// names.
int CodigoUsuario()
{
    db::TQuery query(DataBase);
    query.SQL.SetText(QStringLiteral("SELECT UID CODIGO_USER FROM DUAL"));
    query.Open();
    return query.FieldByName(QStringLiteral("CODIGO_USER"))->AsInteger();
}

double ProximoSequencial(const QString &Sequencia)
{
    const QString name = Sequencia.trimmed();
    // Built ahead because a refused name and a failed query throw the same error.
    const db::EDatabaseError missing("Sequence " + name + QStringLiteral(" não existe!"));
    if (!isSequenceName(name))
        throw missing;
    try {
        db::TQuery query(DataBase);
        query.SQL.SetText("SELECT " + name + ".NEXTVAL SEQUENCIAL FROM DUAL");
        // Each successful NEXTVAL uses up a number, and a rollback does not give it back, so call
        // this when the number is really needed.
        query.Open();
        return query.FieldByName(QStringLiteral("SEQUENCIAL"))->AsFloat();
    } catch (const std::exception &) {
        // The cause is dropped: a missing grant or a lost connection is reported with this message
        // as well.
        throw missing;
    }
}

// SYSDATE is the database server's clock, to the second, so workstations with wrong clocks still
// agree.
QDateTime DataHoraServidor()
{
    db::TQuery query(DataBase);
    query.SQL.SetText(QStringLiteral("SELECT SYSDATE Data FROM DUAL"));
    query.Open();
    return query.FieldByName(QStringLiteral("Data"))->AsDateTime();
}

// Removes every row stored under the key. Call it before filling a key again, because
// InsereClausulaIn just adds rows and leaves earlier ones in place.
void LimpaClausulaIn(int Chave)
{
    db::TQuery query(DataBase);
    query.SQL.SetText(QStringLiteral("DELETE QUIRA.CLAUSULA_IN WHERE CHAVE = :Chave"));
    query.ParamByName(QStringLiteral("Chave"))->SetAsInteger(Chave);
    query.ExecSQL();
}

// The value keeps its type on its way in: a date or a number written as text in the
// workstation's format would be read back by the session's format, which need not match.
void InsereClausulaIn(int Chave, const QVariant &Dado)
{
    QString column;
    // A null value is treated as an unknown type and ends in the default branch, whatever its
    // declared type. Kinds not listed, such as LongLong or Bool, are refused there too, before a
    // query exists.
    switch (Dado.isNull() ? QMetaType::UnknownType : Dado.typeId()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Float:
    case QMetaType::Double:
    case QMetaType::UChar:
        column = QStringLiteral("NUMERO");
        break;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        column = QStringLiteral("DATA");
        break;
    case QMetaType::QString:
    case QMetaType::QByteArray:
        column = QStringLiteral("CARACTER");
        break;
    default:
        throw db::EDatabaseError(QStringLiteral("Tipo de dado inválido!"));
    }
    db::TQuery query(DataBase);
    // The column is one of the three literals chosen above, so no caller text enters the
    // statement.
    query.SQL.SetText("INSERT INTO QUIRA.CLAUSULA_IN ( CHAVE , " + column
                                 + " ) VALUES ( :CHAVE , :DADOS )");
    query.ParamByName(QStringLiteral("CHAVE"))->SetAsInteger(Chave);
    db::TParam *dados = query.ParamByName(QStringLiteral("DADOS"));
    // The order matters: QDate and QDateTime both chose DATA, so QDate is picked out by type first
    // and the DATA branch is left with QDateTime.
    if (column == QLatin1String("NUMERO"))
        dados->SetAsFloat(Dado.toDouble());
    else if (Dado.typeId() == QMetaType::QDate)
        dados->SetAsDate(Dado.toDate());
    else if (column == QLatin1String("DATA"))
        dados->SetAsDateTime(Dado.toDateTime());
    else if (Dado.typeId() == QMetaType::QByteArray)
        dados->SetAsString(QString::fromLatin1(Dado.toByteArray()));
    else
        dados->SetAsString(Dado.toString());
    query.ExecSQL();
}

void SubstituiNaSQL(db::TQuery &query, const QString &De, const QString &Para)
{
    // The replacement works on the list of lines, and its result takes the place of the whole SQL.
    query.SQL.Assign(SubstituiTextoLinhas(query.SQL.Lines(), De, Para));
}

void HabilitaBlocosSQL(db::TQuery &query, const QStringList &Blocos, bool Habilita)
{
    const QString before = query.SQL.Text();
    const QString after = HabilitaBlocosTexto(before, Blocos, Habilita);
    // An unchanged text is not assigned again, so the query is left as it was.
    if (after != before)
        query.SQL.SetText(after);
}

db::TQuery *AbreQuery(std::unique_ptr<db::TQuery> &query, const QString &Sql)
{
    auto created = std::make_unique<db::TQuery>(QStringLiteral("data_base"));
    created->SQL.SetText(Sql);
    created->Open();
    // Moved in after Open succeeds: if opening throws, the caller keeps its earlier query. On
    // success the earlier one is destroyed, and pointers from previous calls become invalid.
    query = std::move(created);
    return query.get();
}

bool RegistroAlterado(const db::TDataSet *dataSet)
{
    // Without a current record nothing can have changed. An empty dataset still counts while
    // inserting, since its new record is not among the rows yet.
    if (!dataSet || !dataSet->Active() || (dataSet->IsEmpty() && dataSet->State() != db::dsInsert))
        return false;
    for (const auto &field : dataSet->Fields) {
        // Blobs answer through their own modified flag in every state and skip the comparison
        // below.
        if (field->IsBlob()) {
            if (field->BlobModified())
                return true;
            continue;
        }
        // Both values pass through the same conversion to text for the field's type, so a
        // difference in how the variants hold them does not count by itself. While inserting there
        // is no old record, and one non-null field is enough. In other states a modified blob
        // alone gives true.
        if (dataSet->State() == db::dsEdit) {
            if (db::convert::toText(field->Value(), field->DataType())
                != db::convert::toText(field->OldValue(), field->DataType()))
                return true;
        } else if (dataSet->State() == db::dsInsert && !field->IsNull()) {
            return true;
        }
    }
    return false;
}

int EntidadeAtiva(double IdEntidade)
{
    db::TQuery query(DataBase);
    query.SQL.Add(QStringLiteral(" select ativa "));
    query.SQL.Add(QStringLiteral("   from quira_ven.entidade "));
    query.SQL.Add(QStringLiteral("  where id_entidade = :id_entidade "));
    query.ParamByName(QStringLiteral("id_entidade"))->SetAsFloat(IdEntidade);
    query.Open();
    // An id without a row gives 0, and the field is not read.
    return query.IsEmpty() ? 0 : query.FieldByName(QStringLiteral("ativa"))->AsInteger();
}

int VerificaLiberacaoVencimento(double CodigoEmpresa, double CodigoFornecedor,
                                const QString &NumeroTitulo, const QString &UsuarioLiberado,
                                const QDateTime &DataVencimento)
{
    // The decision belongs to the package function; this routine binds its five arguments by name
    // and passes the integer back unchanged.
    db::TQuery query(DataBase);
    query.SQL.Add(QStringLiteral(
        "select quira_fin.pkg_titulo_pagar.LiberacaoVencimentoPagar(:codigo_empresa, "
        ":codigo_fornecedor, :numero_titulo, :usuario_liberado, :data_vencimento) liberacao"));
    query.SQL.Add(QStringLiteral("from quira.dual"));
    query.ParamByName(QStringLiteral("codigo_empresa"))->SetAsFloat(CodigoEmpresa);
    query.ParamByName(QStringLiteral("codigo_fornecedor"))->SetAsFloat(CodigoFornecedor);
    query.ParamByName(QStringLiteral("numero_titulo"))->SetAsString(NumeroTitulo);
    query.ParamByName(QStringLiteral("usuario_liberado"))->SetAsString(UsuarioLiberado);
    query.ParamByName(QStringLiteral("data_vencimento"))->SetAsDateTime(DataVencimento);
    query.Open();
    return query.FieldByName(QStringLiteral("liberacao"))->AsInteger();
}

bool TemPermissao(const QString &, const QString &)
{
    return true;
}

} // namespace quira::common

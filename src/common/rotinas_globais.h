#pragma once
// Database routines that many screens share: one-value and one-row lookups,
// configuration values, the current company and user, sequence values, the server
// clock, the IN-list scratch table, text surgery on a query's SQL and the test whether
// the current record changed. Each routine opens its own short-lived query on the
// shared connection "Data_Base".

#include "src/common/computer_name.h"
#include "src/common/sql_text.h"

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace db {
class TDataSet;
class TParams;
class TQuery;
}

namespace quira::common {

// Extra bind parameters named by a condition: {"codigo_banco", 341}.
using Parametros = QList<QPair<QString, QVariant>>;

// SELECT Campo FROM Tabela WHERE CampoChave = :1 [AND (Condicao)]. Tabela (optionally
// with an alias), Campo (a column or a simple expression such as COUNT(1)) and
// CampoChave are written by the calling code; names that do not look like that are
// refused. Valor and every parameter of Condicao are bound, never spliced.
QVariant BuscaValor(const QString &Tabela, const QString &Campo, const QString &CampoChave,
                    const QString &Condicao, const QVariant &Valor,
                    const Parametros &parametros = {});
// Every column of the first row as a parameter named after it (value as text, empty
// for null); nothing when there is no row.
std::unique_ptr<db::TParams> BuscaRegistro(const QString &Tabela, const QString &Campo,
                                           const QString &CampoChave, const QString &Condicao,
                                           const QVariant &Valor,
                                           const Parametros &parametros = {});
// The column of the first row of QUIRA.CONFIG_QUIRA; Null without a row. Only a plain
// column name is accepted.
QVariant ValorConfiguracao(const QString &Coluna);

int EmpresaAtual();
// "<Todas>" for 0 or less; the legal name in capitals, empty when there is no company.
QString NomeEmpresa(double Codigo);
// The current company's logo; a null image when there is none or it cannot be read.
QImage LogotipoEmpresa();
QString UsuarioBanco();
int CodigoUsuario();
// Any failure, a refused name included: "Sequence <name> não existe!".
double ProximoSequencial(const QString &Sequencia);
QDateTime DataHoraServidor();

void LimpaClausulaIn(int Chave);
// Numbers go to NUMERO, dates to DATA, texts to CARACTER, each bound with its type.
// Any other kind: "Tipo de dado inválido!" and nothing is inserted.
void InsereClausulaIn(int Chave, const QVariant &Dado);

void SubstituiNaSQL(db::TQuery &query, const QString &De, const QString &Para);
void HabilitaBlocosSQL(db::TQuery &query, const QStringList &Blocos, bool Habilita);
// A new, open query on "Data_Base" with `Sql` (written by the calling code); also
// stored in `query`, which owns it.
db::TQuery *AbreQuery(std::unique_ptr<db::TQuery> &query, const QString &Sql);
bool RegistroAlterado(const db::TDataSet *dataSet);

int EntidadeAtiva(double IdEntidade);
int VerificaLiberacaoVencimento(double CodigoEmpresa, double CodigoFornecedor,
                                const QString &NumeroTitulo, const QString &UsuarioLiberado,
                                const QDateTime &DataVencimento);
// The rights hook of print dialogs: every action is allowed.
bool TemPermissao(const QString &Acao, const QString &NomeFormulario);

} // namespace quira::common

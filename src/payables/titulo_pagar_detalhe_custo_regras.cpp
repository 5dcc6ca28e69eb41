/*
 * Checks a cost row against a table of COUNT queries and supplies the search SQL that offers
 * matching values. VerificaLinhaCusto walks kVerificacoes in order, skips the entries that do not
 * fit the row's chart, phase or circumstances, and turns the first zero count into a refusal. The
 * searches return SQL text with named parameters, and CodigoOferecido wraps such a text to test
 * one typed code. Both paths fill their parameters through liga, so the names in the SQL and the
 * names bound there must agree.
 */
#include "src/payables/titulo_pagar_detalhe_custo_regras.h"

#include "platform/db/field.h"
#include "platform/db/query.h"

namespace quira::payables {

namespace {

// Macros rather than constants, because the compiler joins adjacent string literals but cannot
// join a literal to a pointer. A user without an employee row gets an empty set here and so fails
// the checks built on it.
#define OBJETOS_DO_USUARIO                                                                                      \
    "SELECT OFU.CODIGO_OBJETO_CUSTO FROM QUIRA_GER.OBJETO_CUSTO_FUNCIONARIO OFU"                                \
    " JOIN QUIRA_RH.FUNCIONARIO FU ON FU.ID_FUNCIONARIO = OFU.ID_FUNCIONARIO WHERE FU.USERNAME = :usuario"
// The account may belong to the title's company or to a company that has it as a branch in FILIAL,
// so several accounts can come back and the queries use IN. PesquisaEmpenho repeats this company
// rule and has to change with it.
#define CONTAS_DO_ITEM                                                                                          \
    "SELECT CC.CODIGO_CONTA_CONTABIL FROM QUIRA_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = :empenho"                \
    " AND (CC.CODIGO_EMPRESA = :empresa OR CC.CODIGO_EMPRESA IN"                                               \
    " (SELECT FI.CODIGO_EMPRESA FROM QUIRA_FIS.FILIAL FI WHERE FI.CODIGO_EMPRESA_FILIAL = :empresa))"
// Refers to the alias E, so the query around it must give QUIRA_GER.EMPENHO that name.
#define ITEM_DE_DESPESA                                                                                         \
    "E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND EXISTS (SELECT 1 FROM QUIRA_GER.GRUPO_EMPENHO G"         \
    " WHERE G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO AND G.TIPO IN ('D', 'I'))"

const char *const kObjetoDoUsuarioNoEmpenho =
    "SELECT COUNT(*) FROM QUIRA_GER.EMPENHO_CONTA EC WHERE EC.CODIGO_EMPENHO = :empenho"
    " AND EC.CODIGO_EMPRESA = :empresa AND EC.CODIGO_OBJETO_CUSTO = :objeto"
    " AND EC.CODIGO_OBJETO_CUSTO IN (" OBJETOS_DO_USUARIO ")";
// Unified counterpart of the query above: the link comes from the account instead of
// EMPENHO_CONTA, and the object must also be active.
const char *const kObjetoDoUsuarioNaConta =
    "SELECT COUNT(*) FROM QUIRA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X"
    " JOIN QUIRA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = X.CODIGO_OBJETO_CUSTO"
    " WHERE X.CODIGO_CONTA_CONTABIL IN (" CONTAS_DO_ITEM ") AND O.ATIVO = 1"
    " AND O.CODIGO_OBJETO_CUSTO = :objeto AND O.CODIGO_OBJETO_CUSTO IN (" OBJETOS_DO_USUARIO ")";

// Bits that narrow when an entry runs; combined bits must all hold, and Sempre, being 0, asks for
// nothing. ForaDoMetodoC | ComObjeto is 3: the row must be outside METODO_C and carry a cost
// object. A new value must be the next power of two.
enum Quando { Sempre = 0, ForaDoMetodoC = 1, ComObjeto = 2, VariosObjetos = 4, ContaComObjetos = 8, ComEmpenho = 16 };

enum Plano { Separado, Unificado, Ambos };

struct Verificacao {
    Plano plano;
    bool depoisDoPrazo;
    int quando;
    // Must yield a count in its first column; zero refuses the row.
    const char *sql;
    const char *texto;
    vcl::MsgType tipo;
};

// Order decides which text is returned, since the first zero count ends the walk. Some queries
// appear twice under looser conditions: outside METODO_C the user's object has already passed by
// the second entry, so the second text matters for METODO_C rows.
const Verificacao kVerificacoes[] = {
    {Separado, false, ForaDoMetodoC,
     "SELECT COUNT(*) FROM QUIRA_GER.EMPENHO_CONTA EC WHERE EC.CODIGO_EMPENHO = :empenho"
     " AND EC.CODIGO_EMPRESA = :empresa AND EC.CODIGO_OBJETO_CUSTO IN (" OBJETOS_DO_USUARIO ")",
     "Empenho Inexistente ou não permitido para o usuário!", vcl::MsgType::Warning},
    {Separado, false, ForaDoMetodoC | ComObjeto, kObjetoDoUsuarioNoEmpenho,
     "Objeto Custo Inexistente ou não permitido para o usuário!", vcl::MsgType::Warning},
    {Separado, false, Sempre,
     "SELECT COUNT(*) FROM QUIRA_GER.EMPENHO_CONTA EC JOIN QUIRA_GER.EMPENHO E ON E.CODIGO_EMPENHO = EC.CODIGO_EMPENHO"
     " WHERE EC.CODIGO_EMPENHO = :empenho AND EC.CODIGO_EMPRESA = :empresa AND EC.CODIGO_OBJETO_CUSTO = :objeto"
     " AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1",
     "Empenho não cadastrado ou não permitido para o objeto de custo!", vcl::MsgType::Warning},
    {Separado, false, ComObjeto, kObjetoDoUsuarioNoEmpenho, "Objeto Custo não cadastrado ou não permitido para o usuário!",
     vcl::MsgType::Warning},

    {Unificado, false, ForaDoMetodoC | VariosObjetos,
     "SELECT COUNT(*) FROM QUIRA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X"
     " JOIN QUIRA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = X.CODIGO_OBJETO_CUSTO"
     " WHERE X.CODIGO_CONTA_CONTABIL IN (" CONTAS_DO_ITEM ") AND O.ATIVO = 1"
     " AND O.CODIGO_OBJETO_CUSTO IN (" OBJETOS_DO_USUARIO ")",
     "Conta Contábil Inexistente ou não permitida para o usuário!", vcl::MsgType::Warning},
    {Unificado, false, ForaDoMetodoC | ComObjeto | VariosObjetos, kObjetoDoUsuarioNaConta,
     "Objeto Custo não permitido para o usuário ou Objeto de Custo não configurado para a conta, verifique no Plano de "
     "Contas Unificado, aba Objeto Custo!",
     vcl::MsgType::Warning},
    {Unificado, false, VariosObjetos,
     "SELECT COUNT(*) FROM QUIRA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X WHERE X.CODIGO_CONTA_CONTABIL IN (" CONTAS_DO_ITEM
     ") AND X.CODIGO_OBJETO_CUSTO = :objeto",
     "Conta Contábil não cadastrada ou não permitida para o objeto de custo!", vcl::MsgType::Warning},
    {Unificado, false, ComObjeto | VariosObjetos, kObjetoDoUsuarioNaConta,
     "Objeto Custo não cadastrado ou não permitido para o usuário!", vcl::MsgType::Warning},

    {Ambos, false, Sempre,
     "SELECT COUNT(*) FROM QUIRA_GER.EMPENHO E JOIN QUIRA_GER.GRUPO_EMPENHO G"
     " ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO WHERE E.CODIGO_EMPENHO = :empenho AND G.TIPO IN ('D', 'I')",
     "O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !", vcl::MsgType::Error},

    {Unificado, true, ContaComObjetos,
     "SELECT COUNT(*) FROM QUIRA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X"
     " JOIN QUIRA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = X.CODIGO_OBJETO_CUSTO"
     " WHERE X.CODIGO_CONTA_CONTABIL = :conta AND X.CODIGO_OBJETO_CUSTO = :objeto AND O.ATIVO = 1",
     "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ", vcl::MsgType::Error},
    {Unificado, true, ComEmpenho,
     "SELECT COUNT(*) FROM QUIRA_GER.EMPENHO E WHERE E.CODIGO_EMPENHO = :empenho AND " ITEM_DE_DESPESA
     " AND EXISTS (SELECT 1 FROM QUIRA_FIS.CONTA_CONTABIL C2 WHERE C2.CODIGO_CONTA_CONTABIL IN (" CONTAS_DO_ITEM ")"
     " AND QUIRA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C2.CODIGO_CONTA_CONTABIL) = 0)",
     "Conta Contábil inválida ou não visível no Módulo Financeiro! É necessário configurá-la no cadastro de Plano de "
     "Contas! ",
     vcl::MsgType::Error},
};

// Null, empty and blank values become 0, so a missing code is bound as a number that SQL can
// compare. The text "12" comes back unchanged.
QVariant ouZero(const QVariant &v) { return v.isNull() || v.toString().trimmed().isEmpty() ? QVariant(0) : v; }

// Offers the full set of values and skips the names the SQL lacks, so one function serves checks
// and searches. The SQL text must be set before the call.
void liga(db::TQuery &q, const LinhaCusto &l)
{
    const std::pair<const char *, QVariant> valores[] = {
        {"empresa", ouZero(l.empresa)}, {"empenho", ouZero(l.empenho)}, {"objeto", ouZero(l.objeto)},
        {"conta", ouZero(l.conta)},     {"usuario", l.usuario},         {"varios", l.objetosDaConta > 1 ? 1 : 0},
    };
    for (const auto &[nome, valor] : valores)
        if (db::TParam *p = q.Params.FindParam(QLatin1String(nome)))
            p->SetValue(valor);
}

// A set bit excludes the row when its condition fails. With objetosDaConta = 1, the VariosObjetos
// entries are skipped (1 <= 1) while the ContaComObjetos entry still runs (1 < 1 is false).
bool aplica(const Verificacao &v, const LinhaCusto &l)
{
    // A cost object of 0 counts as none, like a Null or blank one.
    const bool temObjeto = !ouZero(l.objeto).isNull() && ouZero(l.objeto).toDouble() != 0;
    return !((v.quando & ForaDoMetodoC) && l.metodoC) && !((v.quando & ComObjeto) && !temObjeto)
           && !((v.quando & VariosObjetos) && l.objetosDaConta <= 1)
           && !((v.quando & ContaComObjetos) && l.objetosDaConta < 1)
           && !((v.quando & ComEmpenho) && ouZero(l.empenho).toDouble() == 0);
}

} // namespace

std::optional<RecusaCusto> VerificaLinhaCusto(const LinhaCusto &linha, bool depoisDoPrazo)
{
    for (const Verificacao &v : kVerificacoes) {
        // A Separado entry is skipped when linha.unificado is true, an Unificado one when it is
        // false; Ambos bypasses that comparison.
        if ((v.plano != Ambos && (v.plano == Unificado) != linha.unificado) || v.depoisDoPrazo != depoisDoPrazo || !aplica(v, linha))
            continue;
        db::TQuery q(QStringLiteral("Data_Base"));
        q.SQL.SetText(QString::fromUtf8(v.sql));
        liga(q, linha);
        q.Open();
        // COUNT without GROUP BY returns one row even when nothing matches, so there is a value to
        // read.
        if (q.Fields[0]->AsInteger() == 0)
            return RecusaCusto{QString::fromUtf8(v.texto), v.tipo};
    }
    return std::nullopt;
}

// In the unified search :varios = 0 switches off the account link. liga binds 0 for up to one
// linked object, the same threshold as VariosObjetos; with three linked objects it binds 1 and the
// list shrinks to those of :conta.
QString PesquisaObjetoCusto(bool unificado)
{
    if (unificado)
        return QStringLiteral(
            "SELECT O.DESCRICAO \"Descrição\", O.CODIGO_OBJETO_CUSTO \"Código\" FROM QUIRA_GER.OBJETO_CUSTO O"
            " WHERE O.ATIVO = 1 AND O.CODIGO_OBJETO_CUSTO IN (" OBJETOS_DO_USUARIO ")"
            " AND (:varios = 0 OR O.CODIGO_OBJETO_CUSTO IN (SELECT X.CODIGO_OBJETO_CUSTO"
            " FROM QUIRA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X WHERE X.CODIGO_CONTA_CONTABIL = :conta))");
    return QStringLiteral(
        "SELECT O.DESCRICAO \"Descrição\", O.CODIGO_OBJETO_CUSTO \"Código\" FROM QUIRA_GER.OBJETO_CUSTO O"
        " WHERE O.ATIVO = 1 AND O.CODIGO_OBJETO_CUSTO IN (" OBJETOS_DO_USUARIO ")"
        " AND O.CODIGO_OBJETO_CUSTO IN (SELECT EC.CODIGO_OBJETO_CUSTO FROM QUIRA_GER.EMPENHO_CONTA EC"
        " WHERE EC.CODIGO_EMPENHO = :empenho AND EC.CODIGO_EMPRESA = :empresa)");
}

// The code column's title depends on the flag, "Conta Contábil" or "Código Empenho", and
// CodigoOferecido needs the matching one. The user's objects limit the second list, not the
// unified one.
QString PesquisaEmpenho(bool unificado)
{
    if (unificado)
        return QStringLiteral(
            "SELECT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Conta Contábil\" FROM QUIRA_GER.EMPENHO E"
            " WHERE " ITEM_DE_DESPESA " AND EXISTS (SELECT 1 FROM QUIRA_FIS.CONTA_CONTABIL CC"
            " WHERE CC.CONTA = E.CODIGO_EMPENHO AND QUIRA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0"
            " AND (CC.CODIGO_EMPRESA = :empresa OR CC.CODIGO_EMPRESA IN"
            " (SELECT FI.CODIGO_EMPRESA FROM QUIRA_FIS.FILIAL FI WHERE FI.CODIGO_EMPRESA_FILIAL = :empresa)))");
    return QStringLiteral(
        "SELECT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código Empenho\" FROM QUIRA_GER.EMPENHO E"
        " WHERE " ITEM_DE_DESPESA " AND EXISTS (SELECT 1 FROM QUIRA_GER.EMPENHO_CONTA EC"
        " WHERE EC.CODIGO_EMPENHO = E.CODIGO_EMPENHO AND EC.CODIGO_EMPRESA = :empresa"
        " AND EC.CODIGO_OBJETO_CUSTO IN (" OBJETOS_DO_USUARIO "))");
}

const char *const PesquisaHistorico =
    "SELECT H.CODIGO_HISTORICO \"Código\", H.DESCRICAO \"Descrição\" FROM QUIRA_FIS.HISTORICO H ORDER BY H.DESCRICAO";

// The search becomes an inline view whose code column is picked by its quoted title, so coluna
// must repeat the alias exactly, accents, case and spaces included.
bool CodigoOferecido(const QString &pesquisa, const char *coluna, const LinhaCusto &linha, const QVariant &codigo)
{
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QStringLiteral("SELECT COUNT(*) FROM (%1) P WHERE P.\"%2\" = :codigo_digitado")
                      .arg(pesquisa, QString::fromUtf8(coluna)));
    liga(q, linha);
    // liga does not bind this name. A blank code is looked up as 0.
    q.ParamByName(QStringLiteral("codigo_digitado"))->SetValue(ouZero(codigo));
    q.Open();
    return q.Fields[0]->AsInteger() > 0;
}

} // namespace quira::payables

/*
 * Turns the search settings into SQL by switching named blocks of the title query on or off and
 * binding the parameters they use. DefineParametrosBusca stores the box states as parameters, and
 * PreparaConsultaTitulos, run just before the open, reads them back to choose the blocks. A search
 * field is known by its position, 0 to 13, which ties together CamposPesquisa, kParametros and
 * tipoDoCampo; a new field has to take the same place in all of them.
 */
#include "src/payables/titulo_pagar_busca.h"

#include "src/common/rotinas_globais.h"
#include "src/payables/titulo_pagar_sql.h"

#include "platform/db/convert.h"
#include "platform/db/query.h"

#include <QRegularExpression>

#include <functional>

namespace quira::payables {

namespace {

// Also the list of operators OperadorSql lets into the SQL text as they are.
const QStringList kComparacoes = {QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="),
                                  QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")};
// textoPesquisado compares these same words to place the wildcards, so a change of spelling has to
// be made in both places.
const QStringList kParecidos = {QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado")};

// The parameter each search field binds, by position.
const char *const kParametros[] = {"NUMERO_TITULO",      "CHAVE",         "CODIGO_ESPECIE", "NUMERO_TITULO_BANCO",
                                   "FAVORECIDO",         "NOME_FANTASIA", "DATA_EMISSAO",   "DATA_VENCIMENTO",
                                   "DATA_BAIXA",         "VALOR",         "CODIGO_FORNECEDOR", "NUMERO_ORDEM_VENDA",
                                   "NUMERO_REFERENCIA_FRIGORIFICO", "NUMERO_REFERENCIA_CLIENTE"};

enum class Tipo { Texto, Numero, Data };

// By position, 1 (the key) and 9 (the value) are numbers and 6 to 8 are dates. The rest are text,
// the supplier code at 10 included.
Tipo tipoDoCampo(int campo)
{
    if (campo == 1 || campo == 9)
        return Tipo::Numero;
    if (campo >= 6 && campo <= 8)
        return Tipo::Data;
    return Tipo::Texto;
}

// The state blocks each combination of the boxes switches on ("Abertos", "Liquidados",
// "Vencidos"). Settled with overdue lists the settled titles and the open overdue ones,
// whenever they were settled.
QStringList blocosDeEstado(bool aberto, bool liquidado, bool vencido)
{
    struct Linha {
        bool a, l, v;
        const char *blocos;
    };
    // Holds the eight combinations of the three boxes. "Abertos" with "Liquidados" gives F, for
    // example; all three or none give no state block, so nothing is filtered by state.
    static const Linha kTabela[] = {
        {true, false, false, "A B"}, {true, true, false, "F"},  {true, false, true, "A"},  {false, true, false, "D"},
        {false, true, true, "G"},    {false, false, true, "A C"}, {true, true, true, ""},  {false, false, false, ""},
    };
    for (const Linha &l : kTabela)
        if (l.a == aberto && l.l == liquidado && l.v == vencido) {
            QStringList names;
            // "A B" becomes CRITERIO-A and CRITERIO-B; skipping empty parts makes an empty entry
            // give an empty list and not a nameless block.
            for (const QString &b : QString::fromLatin1(l.blocos).split(u' ', Qt::SkipEmptyParts))
                names << QStringLiteral("CRITERIO-") + b;
            return names;
        }
    return {};
}

bool sim(const db::TQuery &query, const char *name)
{
    const db::TParam *p = query.Params.FindParam(QLatin1String(name));
    return p && p->AsString() == QLatin1String("S");
}

// A missing or null parameter counts as 0, which PreparaConsultaTitulos takes as no filter.
double numero(const db::TQuery &query, const char *name)
{
    const db::TParam *p = query.Params.FindParam(QLatin1String(name));
    return p && !p->IsNull() ? p->AsFloat() : 0.0;
}

// A parameter the query does not have is skipped, so the same calls serve queries with different
// parameters.
void setParam(db::TQuery &query, const char *name, const std::function<void(db::TParam &)> &set)
{
    if (db::TParam *p = query.Params.FindParam(QLatin1String(name)))
        set(*p);
}

// Users whose employee row lets them see every title; anyone else sees only the titles
// created under their own database user.
bool veTodosOsTitulos(const QString &usuario)
{
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QStringLiteral("SELECT VISUALIZAR_TITULO_PAGAR FROM QUIRA_RH.FUNCIONARIO WHERE USERNAME = :usuario"));
    q.ParamByName(QStringLiteral("usuario"))->SetAsString(usuario);
    q.Open();
    // A user without an employee row, or with a null there, is treated as restricted.
    return !q.IsEmpty() && !q.Fields[0]->IsNull() && q.Fields[0]->AsInteger() != 0;
}

// In each line of the field's block the comparison between the column and the
// parameter takes the chosen operator, whatever operator an earlier search left there.
void trocaOperador(db::TQuery &query, int campo, const QString &operador)
{
    // The blanks around the operator are required but stay outside the group, so the replacement
    // below touches the operator alone.
    static const QRegularExpression comparacao(QStringLiteral(" (LIKE|>=|<=|<>|=|<|>) "));
    // The parenthesis ends the block's name, so a longer name that begins the same way does not
    // match.
    const QString marca = BlocoDoCampo(campo) + QLatin1Char('(');
    QStringList lines = query.SQL.Text().split(u'\n');
    bool changed = false;
    for (QString &line : lines) {
        if (!line.contains(marca))
            continue;
        const QRegularExpressionMatch m = comparacao.match(line);
        if (!m.hasMatch())
            continue;
        line.replace(m.capturedStart(1), m.capturedLength(1), OperadorSql(operador));
        changed = true;
    }
    if (changed)
        query.SQL.SetText(lines.join(u'\n'));
}

// Trims first, then changes case, then adds wildcards: " abc " in capitals gives "%ABC%" for
// "Contendo", "ABC%" for "Iniciado", "%ABC" for "Finalizado" and "ABC" for a comparison.
QString textoPesquisado(const PesquisaTitulo &p)
{
    QString texto = p.texto.trimmed();
    if (p.caixa == Caixa::Maiusculas)
        texto = texto.toUpper();
    else if (p.caixa == Caixa::Minusculas)
        texto = texto.toLower();
    if (p.operador == QLatin1String("Contendo"))
        return QLatin1Char('%') + texto + QLatin1Char('%');
    if (p.operador == QLatin1String("Iniciado"))
        return texto + QLatin1Char('%');
    if (p.operador == QLatin1String("Finalizado"))
        return QLatin1Char('%') + texto;
    return texto;
}

// The caller has checked that `campo` is in range. Number and date fields are offered comparisons
// alone, so no wildcard gets into the text converted here.
void bindPesquisa(db::TQuery &query, const PesquisaTitulo &p)
{
    db::TParam *param = query.ParamByName(QLatin1String(kParametros[p.campo]));
    const QString texto = textoPesquisado(p);
    switch (tipoDoCampo(p.campo)) {
    case Tipo::Numero:
        param->SetAsFloat(db::convert::textToFloat(texto));
        break;
    case Tipo::Data:
        param->SetAsDateTime(db::convert::textToDateTime(texto));
        break;
    case Tipo::Texto:
        param->SetAsString(texto);
        break;
    }
}

} // namespace

const QStringList &CamposPesquisa()
{
    static const QStringList campos = {
        QStringLiteral("Numero_Titulo"),        QStringLiteral("Sequencial_Titulo_Pagar"),
        QStringLiteral("Codigo_Especie"),       QStringLiteral("Numero_Titulo_Banco"),
        QStringLiteral("Favorecido"),           QStringLiteral("Nome_Fantasia_Fornecedor"),
        QStringLiteral("Data_Emissao"),         QStringLiteral("Data_Vencimento"),
        QStringLiteral("Data_Baixa"),           QStringLiteral("Valor"),
        QStringLiteral("Código Fornecedor"),    QStringLiteral("No. Ordem Venda"),
        QStringLiteral("No. Referência Frigorifico"), QStringLiteral("No. Referência Cliente")};
    return campos;
}

// For text fields "Contendo" comes first, which makes it the default when the screen selects index
// 0.
QStringList OperadoresDoCampo(int campo)
{
    if (tipoDoCampo(campo) != Tipo::Texto)
        return kComparacoes;
    return kParecidos + kComparacoes;
}

QString OperadorSql(const QString &operador)
{
    if (kParecidos.contains(operador))
        return QStringLiteral("LIKE");
    // Only the fixed operators reach the text, never what was typed.
    return kComparacoes.contains(operador) ? operador : QStringLiteral("=");
}

void DefineParametrosBusca(db::TQuery &query, int empresa, const QString &usuario, double chave, bool abertos,
                           bool liquidados, bool vencidos)
{
    // sim tests for exactly this "S", so both have to keep the same letter.
    auto sn = [](bool on) { return on ? QStringLiteral("S") : QStringLiteral("N"); };
    setParam(query, "EMPRESA", [&](db::TParam &p) { p.SetAsInteger(empresa); });
    setParam(query, "USUARIO", [&](db::TParam &p) { p.SetAsString(usuario); });
    setParam(query, "CHAVE", [&](db::TParam &p) { p.SetAsFloat(chave); });
    setParam(query, "ABERTO", [&](db::TParam &p) { p.SetAsString(sn(abertos)); });
    setParam(query, "LIQUIDADO", [&](db::TParam &p) { p.SetAsString(sn(liquidados)); });
    setParam(query, "VENCIDO", [&](db::TParam &p) { p.SetAsString(sn(vencidos)); });
}

void PreparaConsultaTitulos(db::TQuery &query, const PesquisaTitulo &pesquisa)
{
    // Everything is switched off first, because the text may still carry the blocks of an earlier
    // open.
    common::HabilitaBlocosSQL(query, BlocosTituloPagar(), false);
    const QDate hoje = common::DataHoraServidor().date();
    const QString usuario = common::UsuarioBanco().trimmed();
    setParam(query, "HOJE", [&](db::TParam &p) { p.SetAsDate(hoje); });
    // Replaces the value DefineParametrosBusca set, so the parameter holds the same trimmed name
    // veTodosOsTitulos is asked about.
    setParam(query, "USUARIO", [&](db::TParam &p) { p.SetAsString(usuario); });

    QStringList on;
    if (!veTodosOsTitulos(usuario))
        on << QStringLiteral("CRITERIO-U");
    on << QStringLiteral("CRITERIO-U2");
    if (numero(query, "EMPRESA") != 0)
        on << QStringLiteral("CRITERIO-E");
    if (numero(query, "RETORNO_PAGFOR") == 1)
        on << QStringLiteral("CRITERIO-R");
    // A key other than 0 takes the place of the state blocks, so that title is found whether open
    // or settled; the user, company and return filters still apply.
    if (numero(query, "CHAVE") != 0)
        on << BlocoDoCampo(1);
    else
        on << blocosDeEstado(sim(query, "ABERTO"), sim(query, "LIQUIDADO"), sim(query, "VENCIDO"));
    common::HabilitaBlocosSQL(query, on, true);

    // Runs after the state blocks are chosen. A search by key (field 1) thus binds CHAVE too late
    // to replace them, and both filters apply together.
    if (!pesquisa.texto.isEmpty() && pesquisa.campo >= 0 && pesquisa.campo < CamposPesquisa().size()) {
        common::HabilitaBlocosSQL(query, {BlocoDoCampo(pesquisa.campo)}, true);
        trocaOperador(query, pesquisa.campo, pesquisa.operador);
        bindPesquisa(query, pesquisa);
    }
    // The search values no search gave are empty, as the query was designed with them.
    for (const auto &p : query.Params)
        if (!p->Bound())
            p->SetValue(QVariant());
}

} // namespace quira::payables

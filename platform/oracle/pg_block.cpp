#include "platform/oracle/pg_block.h"

#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/field_type.h"
#include "platform/db/param.h"
#include "platform/db/pg_connection.h"
#include "platform/db/query.h"
#include "platform/oracle/oracle.h"
#include "platform/oracle/routine_registry.h"

#include <QLocale>
#include <memory>
#include <optional>

namespace ora {

// Apart from the embedded engine's block runner, whose helpers share some of these names.
namespace pgblock {
namespace {

[[noreturn]] void refuse(const QString &why, const QString &sql)
{
    throw db::EDatabaseError(QStringLiteral("%1\n\nComando SQL:\n%2").arg(why, sql.trimmed()));
}

struct Step {
    enum Kind { Call, Assign, Sql } kind = Sql;
    QString target;  // the assigned parameter, without its colon
    QString text;    // the statement the server runs (a CALL, a SELECT of the expression, the statement)
    // A call's: the server's name of the procedure, and the parameter each argument is
    // when it is a parameter alone (empty otherwise), which an OUT argument writes back to.
    QString procedure;
    QStringList bareArguments;
    // The modes of the procedure's arguments as the server declares them ("i", "o", "b"
    // for IN OUT), read on its first call.
    mutable std::optional<QString> modes;
};

std::vector<std::vector<Token>> splitTopLevel(const std::vector<Token> &tokens)
{
    std::vector<std::vector<Token>> parts(1);
    int depth = 0;
    for (const Token &t : tokens) {
        if (t.is("("))
            ++depth;
        else if (t.is(")"))
            --depth;
        if (depth == 0 && t.is(";")) {
            parts.emplace_back();
            continue;
        }
        parts.back().push_back(t);
    }
    return parts;
}

Step parseStep(const std::vector<Token> &stmt, const QString &sql)
{
    std::vector<Token> sig;
    for (const Token &t : stmt)
        if (t.significant())
            sig.push_back(t);
    Step step;
    if (sig.size() >= 2 && sig[0].kind == TokenKind::Param && sig[1].is(":=")) {
        step.kind = Step::Assign;
        step.target = sig[0].text.mid(1);
        const QString whole = Join(stmt).trimmed();
        step.text = QStringLiteral("SELECT ") + whole.mid(whole.indexOf(QLatin1String(":=")) + 2).trimmed()
                    + QStringLiteral(" FROM DUAL");
        return step;
    }
    QStringList chain;
    size_t i = 0;
    if (!sig.empty() && sig[0].isName()) {
        int last = 0;
        chain = DottedName(sig, 0, last);
        i = size_t(last) + 1;
    }
    const bool isSqlWord = BeginsStatement(sig);
    const detail::RoutineEntry *routine = chain.isEmpty() || isSqlWord ? nullptr : detail::FindProcedure(chain);
    if (isSqlWord) {
        step.text = Join(stmt).trimmed();
        return step;
    }
    if (!routine) {
        if (chain.size() >= 2 || (i == sig.size() && !chain.isEmpty()))
            refuse(QStringLiteral("PLS-00201: o identificador '%1' deve ser declarado").arg(chain.join(QLatin1Char('.')).toUpper()), sql);
        step.text = Join(stmt).trimmed();
        return step;
    }
    step.kind = Step::Call;
    // The arguments as they stand, after the routine's name.
    QString arguments;
    std::vector<Token> argument;
    const auto endArgument = [&] {
        std::vector<Token> sigArgument;
        for (const Token &t : argument)
            if (t.significant())
                sigArgument.push_back(t);
        step.bareArguments << (sigArgument.size() == 1 && sigArgument[0].kind == TokenKind::Param ? sigArgument[0].text.mid(1)
                                                                                                 : QString());
        argument.clear();
    };
    int depth = 0;
    bool inside = false;
    for (const Token &t : stmt) {
        if (t.is("(") && depth++ == 0) {
            inside = true;
            continue;
        }
        if (t.is(")") && --depth == 0) {
            inside = false;
            endArgument();
            continue;
        }
        if (!inside)
            continue;
        arguments += t.text;
        if (depth == 1 && t.is(","))
            endArgument();
        else
            argument.push_back(t);
    }
    if (step.bareArguments.size() == 1 && arguments.trimmed().isEmpty())
        step.bareArguments.clear();
    step.procedure = ServerRoutineName(routine->name);
    step.text = QStringLiteral("CALL %1(%2)").arg(step.procedure, arguments.trimmed());
    return step;
}

std::vector<Step> parseBlock(const std::vector<Token> &tokens, const QString &sql)
{
    const auto [from, to] = BlockBody(tokens, sql);
    const std::vector<Token> body(tokens.begin() + from, tokens.begin() + to);
    std::vector<Step> steps;
    for (const std::vector<Token> &stmt : splitTopLevel(body)) {
        bool empty = true;
        bool onlyNull = true;
        for (const Token &t : stmt)
            if (t.significant()) {
                onlyNull = onlyNull && empty && t.is("NULL");
                empty = false;
            }
        if (empty || onlyNull)
            continue;
        steps.push_back(parseStep(stmt, sql));
    }
    return steps;
}

// The modes of a procedure's arguments, one letter each; empty when every one is IN.
QString argumentModes(db::TDatabase &database, const Step &step)
{
    if (!step.modes) {
        const QString schema = step.procedure.section(QLatin1Char('.'), 0, 0);
        const QString name = step.procedure.section(QLatin1Char('.'), 1);
        const db::EngineRows rows = database.Server()->Run(
            QStringLiteral("SELECT COALESCE(array_to_string(p.proargmodes, ''), '') FROM pg_proc p"
                           " JOIN pg_namespace n ON n.oid = p.pronamespace"
                           " WHERE n.nspname = $1 AND p.proname = $2 AND p.prokind = 'p'"
                           " AND COALESCE(array_length(p.proargmodes, 1), p.pronargs) = $3"),
            {schema, name, qint64(step.bareArguments.size())});
        step.modes = rows.rows.empty() ? QString() : rows.rows.front().front().toString();
    }
    return *step.modes;
}

// Runs a call; what the procedure gives back in its OUT and IN OUT arguments goes to the
// parameters those arguments are, as the embedded engine's block does.
void runCall(db::TDatabase &database, const Step &step, db::TQuery &q, db::TParams &params)
{
    const QString modes = argumentModes(database, step);
    if (!modes.contains(QLatin1Char('o')) && !modes.contains(QLatin1Char('b'))) {
        q.ExecSQL();
        return;
    }
    q.Open();
    int column = 0;
    for (qsizetype k = 0; k < modes.size() && k < step.bareArguments.size(); ++k) {
        if (modes[k] != QLatin1Char('o') && modes[k] != QLatin1Char('b'))
            continue;
        const db::TField *field = column < q.Fields.Count() ? q.Fields[column] : nullptr;
        ++column;
        if (field && !step.bareArguments[k].isEmpty())
            params.ParamByName(step.bareArguments[k])->SetValue(field->IsNull() ? QVariant() : field->Value());
    }
    q.Close();
}

void runSteps(db::TDatabase &database, const std::vector<Step> &steps, db::TParams &params)
{
    for (const Step &step : steps) {
        db::TQuery q;
        q.SetDatabase(&database);
        q.SQL.SetText(step.text);
        for (const auto &p : q.Params) {
            p->Assign(*params.ParamByName(p->Name()));
            // A procedure takes a real only as its declared NUMERIC, which the server finds
            // for an untyped value alone; the shortest text keeps the real's own digits.
            // A date stays the date its parameter's type says it is.
            if (step.kind == Step::Call && p->Value().typeId() == QMetaType::Double
                && db::CategoryOf(p->DataType()) != db::TFieldCategory::DateTime)
                p->SetAsString(QString::number(p->Value().toDouble(), 'g', QLocale::FloatingPointShortest));
        }
        if (step.kind == Step::Assign) {
            q.Open();
            params.ParamByName(step.target)->SetValue(q.Fields[0]->IsNull() ? QVariant() : q.Fields[0]->Value());
        } else if (step.kind == Step::Call) {
            runCall(database, step, q, params);
        } else {
            q.ExecSQL();
        }
    }
}

} // namespace
} // namespace pgblock

QString ServerRoutineName(const QString &routine)
{
    const QStringList parts = routine.toLower().split(QLatin1Char('.'));
    if (parts.size() >= 2 && KnownSchemas().contains(parts.front().toUpper()))
        return parts.front() + QLatin1Char('.') + parts.mid(1).join(QStringLiteral("__"));
    return QStringLiteral("quira_ora.") + parts.join(QStringLiteral("__"));
}

db::Translation TranslateBlockForServer(const std::vector<Token> &tokens, const QString &sql)
{
    auto steps = std::make_shared<std::vector<pgblock::Step>>(pgblock::parseBlock(tokens, sql));
    db::Translation tr;
    tr.shownText = sql.trimmed();
    tr.call = [steps](db::TDatabase &database, db::TParams &params) { pgblock::runSteps(database, *steps, params); };
    return tr;
}

} // namespace ora

#include "platform/oracle/schema_loader.h"

#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/oracle/oracle.h"
#include "platform/oracle/sql_lexer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace ora {

namespace {

bool startsBlock(const std::vector<Token> &sig)
{
    if (sig.empty())
        return false;
    if (sig[0].is("BEGIN") || sig[0].is("DECLARE"))
        return true;
    if (!sig[0].is("CREATE"))
        return false;
    size_t i = 1;
    if (i + 1 < sig.size() && sig[i].is("OR") && sig[i + 1].is("REPLACE"))
        i += 2;
    return i < sig.size()
           && (sig[i].is("TRIGGER") || sig[i].is("PROCEDURE") || sig[i].is("FUNCTION") || sig[i].is("PACKAGE"));
}

} // namespace

QStringList SplitStatements(const QString &script)
{
    const std::vector<Token> tokens = Tokenize(script);
    QStringList out;
    QString current;
    std::vector<Token> sig;
    int depth = 0;
    bool sawEnd = false;
    auto flush = [&] {
        if (!sig.empty())
            out.append(current.trimmed());
        current.clear();
        sig.clear();
        depth = 0;
        sawEnd = false;
    };
    for (size_t k = 0; k < tokens.size(); ++k) {
        const Token &t = tokens[k];
        if (t.significant()) {
            const bool block = startsBlock(sig) || (sig.empty() && (t.is("BEGIN") || t.is("DECLARE")));
            if (t.is(";") && (!block || (depth <= 0 && (sawEnd || !startsBlock(sig))))) {
                if (block)
                    current += t.text;
                flush();
                continue;
            }
            if (t.is("/") && block && depth <= 0 && sawEnd) {
                flush();
                continue;
            }
            if (t.is("BEGIN") || t.is("CASE")) {
                ++depth;
            } else if (t.is("END")) {
                size_t n = k + 1;
                while (n < tokens.size() && !tokens[n].significant())
                    ++n;
                const bool closesOther = n < tokens.size() && (tokens[n].is("IF") || tokens[n].is("LOOP"));
                if (!closesOther) {
                    --depth;
                    if (depth <= 0)
                        sawEnd = true;
                }
            }
            sig.push_back(t);
        }
        current += t.text;
    }
    flush();
    return out;
}

std::vector<SchemaScript> ReadSchemaScripts(const QString &schemaDir, bool withDemo)
{
    std::vector<SchemaScript> scripts;
    auto readDir = [&](const QString &dir, const QString &prefix) {
        const QDir d(dir);
        for (const QString &name : d.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
            QFile file(d.filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                throw db::EDatabaseError(QStringLiteral("Não foi possível ler o script %1").arg(file.fileName()));
            scripts.push_back({prefix + name, QString::fromUtf8(file.readAll())});
        }
    };
    if (!QDir(schemaDir).exists())
        throw db::EDatabaseError(QStringLiteral("Pasta de scripts não encontrada: %1").arg(schemaDir));
    readDir(schemaDir, QString());
    if (withDemo)
        readDir(schemaDir + QStringLiteral("/demo"), QStringLiteral("demo/"));
    return scripts;
}

namespace {

struct Order {
    bool demo;
    bool numbered;
    qint64 number;
    QString name;
};

Order orderOf(const QString &name)
{
    Order o;
    o.demo = name.startsWith(QLatin1String("demo/"));
    const QString base = o.demo ? name.mid(5) : name;
    int i = 0;
    while (i < base.size() && base[i].isDigit())
        ++i;
    o.numbered = i > 0;
    o.number = o.numbered ? base.left(i).toLongLong() : 0;
    o.name = base;
    return o;
}

bool before(const SchemaScript &a, const SchemaScript &b)
{
    const Order x = orderOf(a.name);
    const Order y = orderOf(b.name);
    if (x.demo != y.demo)
        return !x.demo;
    if (x.numbered != y.numbered)
        return x.numbered;
    if (x.number != y.number)
        return x.number < y.number;
    return x.name < y.name;
}

} // namespace

void LoadSchema(db::TDatabase &database, const std::vector<SchemaScript> &scriptsIn)
{
    std::vector<SchemaScript> scripts = scriptsIn;
    std::stable_sort(scripts.begin(), scripts.end(), before);
    const bool own = !database.InTransaction();
    if (own)
        database.StartTransaction();
    try {
        for (const SchemaScript &script : scripts) {
            QStringList statements;
            try {
                statements = SplitStatements(script.text);
            } catch (const db::EDatabaseError &e) {
                throw db::EDatabaseError(QStringLiteral("Script %1: %2").arg(script.name, e.Message()));
            }
            for (const QString &statement : statements) {
                try {
                    database.Execute(statement);
                } catch (const db::EDatabaseError &e) {
                    throw db::EDatabaseError(QStringLiteral("Script %1: %2").arg(script.name, e.Message()), e.EngineCode());
                }
            }
        }
        if (own)
            database.Commit();
    } catch (...) {
        if (own && database.InTransaction())
            database.Rollback();
        throw;
    }
}

void LoadSchemaDir(db::TDatabase &database, const QString &schemaDir, bool withDemo)
{
    LoadSchema(database, ReadSchemaScripts(schemaDir, withDemo));
}

void OpenOrCreate(db::TDatabase &database, const QString &file, const std::vector<SchemaScript> &scripts)
{
    Install();
    const QFileInfo info(file);
    if (!info.exists() || info.size() == 0) {
        const QString temporary = file + QStringLiteral(".tmp-") + QString::number(QCoreApplication::applicationPid());
        QFile::remove(temporary);
        try {
            db::TDatabase builder;
            builder.Params.SetValues(QStringLiteral("PATH"), temporary);
            builder.Open();
            LoadSchema(builder, scripts);
            builder.Close();
        } catch (...) {
            QFile::remove(temporary);
            throw;
        }
        QFile::remove(file);
        if (!QFile::rename(temporary, file)) {
            QFile::remove(temporary);
            throw db::EDatabaseError(QStringLiteral("Não foi possível criar o banco de dados %1").arg(file));
        }
    }
    database.Params.SetValues(QStringLiteral("PATH"), file);
    database.Open();
}

void OpenOrCreate(db::TDatabase &database, const QString &file, const QString &schemaDir, bool withDemo)
{
    if (QFileInfo(file).exists() && QFileInfo(file).size() > 0)
        OpenOrCreate(database, file, std::vector<SchemaScript>{});
    else
        OpenOrCreate(database, file, ReadSchemaScripts(schemaDir, withDemo));
}

void OpenInMemory(db::TDatabase &database, const std::vector<SchemaScript> &scripts)
{
    Install();
    database.Params.SetValues(QStringLiteral("PATH"), QStringLiteral(":memory:"));
    database.Open();
    LoadSchema(database, scripts);
}

} // namespace ora

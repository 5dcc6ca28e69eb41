#include "tests/printing/printing_fixture.h"

#include "platform/db/pg_connection.h"

namespace quira::printing::test {

// The host's engine, whichever it is: a file's handle or a server's connection.
DemoDatabase::DemoDatabase() { module.AdoptEngine(host.database().EngineHandle()); }

// Lets go of the borrowed engine while host, its owner, is still alive; the members are destroyed
// only after this body.
DemoDatabase::~DemoDatabase() { module.DetachEngine(); }

// A trigger in each engine's own terms: neither dialect's translation raises an error
// from a trigger of the module's.
void refuseUpdates(quira::test::DbFixture &db, const QString &table, const QString &condition, const QString &message)
{
    // Server() gives null when the fixture runs on a file, and the SQLite trigger below is used
    // instead.
    if (db::PgConnection *server = db.database().Server()) {
        // Condition and message enter the SQL as they stand, so a single quote inside the message
        // has to come already doubled.
        server->Run(QStringLiteral("CREATE OR REPLACE FUNCTION quira_ora.falha_escrita() RETURNS trigger LANGUAGE plpgsql AS"
                                   " $$ BEGIN IF %1 THEN RAISE EXCEPTION '%2'; END IF; RETURN NEW; END $$")
                        .arg(condition, message));
        // The trigger and function names are fixed, so one refusal stands at a time: call
        // allowUpdates before refusing updates on another table.
        server->Run(QStringLiteral("CREATE TRIGGER falha_escrita BEFORE UPDATE ON %1 FOR EACH ROW EXECUTE FUNCTION quira_ora.falha_escrita()")
                        .arg(table));
        return;
    }
    db.exec(QStringLiteral("create trigger FALHA_ESCRITA before update on %1 when %2 begin select raise(abort, '%3'); end")
                .arg(table, condition, message));
}

void allowUpdates(quira::test::DbFixture &db, const QString &table)
{
    // PostgreSQL names triggers within a table and needs it in the drop; SQLite names them within
    // the whole database. The PostgreSQL function stays behind, and the next refuseUpdates
    // replaces it.
    if (db::PgConnection *server = db.database().Server())
        server->Run(QStringLiteral("DROP TRIGGER falha_escrita ON %1").arg(table));
    else
        db.exec(QStringLiteral("drop trigger FALHA_ESCRITA"));
}

} // namespace quira::printing::test

#include <ostream>

namespace quira::printing::test {

SetupAnswers::SetupAnswers(std::deque<bool> answers) : m_answers(std::move(answers))
{
    // The runner holds this object's address, so the object must stay where it is until its
    // destructor removes the runner.
    textprinter::setSetupRunner([this](textprinter::SetupChoice &, QWidget *) {
        ++asked;
        if (m_answers.empty())
            return true;
        // Answers are used up in order: with {false, true} the first dialog is refused, and the
        // second and all later ones are confirmed.
        const bool answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    });
}

SetupAnswers::~SetupAnswers() { textprinter::setSetupRunner(nullptr); }

RecordingPrinter::RecordingPrinter()
{
    RDprint.Name = QStringLiteral("RDprint");
    RDprint.PortaComunicacao = QStringLiteral("LPT1");
    RDprint.Acentuacao = textprinter::TAcentuacao::Transliterate;
    RDprint.TamanhoQteLinhas = 24;
    RDprint.TamanhoQteColunas = 82;
    RDprint.TamanhoQteLPP = textprinter::TLinhasPorPolegada::Seis;
    RDprint.FonteTamanhoPadrao = textprinter::TFonteTamanho::S12cpp;
}

std::vector<Item> itemsOf(const textprinter::TextPage &page)
{
    std::vector<Item> items;
    for (const auto &placed : page.items)
        items.push_back({placed.line, placed.column, placed.text, placed.styles});
    return items;
}

void PrintTo(const Item &item, std::ostream *os)
{
    *os << "{" << item.line << ", " << item.column << ", \"" << item.text.toStdString() << "\", " << item.styles << "}";
}

} // namespace quira::printing::test

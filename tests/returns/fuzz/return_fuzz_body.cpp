/*
 * Runs one input through ten return readers and checks what each leaves in its grid. The input
 * goes to a single temporary file; before each reader the one agency row is set to the bank that
 * reader expects, and the reader then fills a grid of its own. Known refusals are swallowed, but
 * the rows left behind are still checked, and a broken row throws out to the caller. Application,
 * database and file path are built on the first call and shared by later ones, so preparation has
 * to come before anything touches the path.
 */
#include "tests/returns/fuzz/return_fuzz_body.h"

#include "src/returns/host_return_screen.h"
#include "src/returns/processar_retorno.h"
#include "tests/support/db_fixture.h"
#include "tests/support/return_grid_host.h"

#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/mem_table.h"
#include "platform/db/query.h"
#include "platform/rtl/abort.h"
#include "platform/rtl/text_file.h"
#include "platform/vcl/answerer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <algorithm>
#include <memory>
#include <stdexcept>

namespace returns_fuzz {

namespace {

using Reader = void (*)(ProcessarRetornoHostForm &);
// Each reader with the bank its items are sent to; 0: the bank the file header names.
struct FuzzedReader {
    Reader read;
    int bank;
};
// The order is part of the contract: row counts are returned by position, so moving an entry
// changes which reader a caller's index means.
constexpr FuzzedReader kReaders[] = {
    {quira::returns::ProcessarRetornoBrasil, 1}, {quira::returns::ProcessarRetornoHSBC, 399},
    {quira::returns::ProcessarRetornoItau, 341}, {quira::returns::ProcessarRetornoREAL, 356},
    {quira::returns::ProcessarRetornoSantander, 33}, {quira::returns::ProcessarRetornoBradescoCNAB240, 237},
    {quira::returns::ProcessarRetornoCNAB240, 0}, {quira::returns::ProcessarRetornoBradesco, 237},
    {quira::returns::ProcessarRetornoUnibanco, 409}, {quira::returns::ProcessarRetornoSafra, 422},
};

// The bank of a file's header, 0 when its first three characters are not digits.
int fuzzedHeaderBank(const QByteArray &content)
{
    // The size test matters because left(3) gives fewer bytes for a short input: "34" yields 0,
    // while "341" followed by anything yields 341.
    const QByteArray code = content.left(3);
    bool ok = code.size() == 3 && std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; });
    return ok ? code.toInt() : 0;
}

// Items 1 to 40 (titles 1001 on, modality rows 1 to 40, tracking codes "RASTRO1" on),
// transfers 1 to 5, and item 41 already confirmed, of a batch written to a file for the
// bank of the reader that runs.
const char *const kSentBatch =
    "insert into QUIRA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO) values (1, 341);"
    "insert into QUIRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_AGENCIA) values (1, 1);"
    "insert into QUIRA_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, SEQUENCIAL_CONTA_CORRENTE, NOME_ARQUIVO) "
    "values (1, 1, 'PG1612A1.REM')";
const char *const kItems =
    "with recursive n(i) as (select 1 union all select i + 1 from n where i < 40) "
    "insert into QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO "
    "(SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE) "
    "select i, 1, 1000 + i, i from n";

struct World {
    // QApplication keeps referring to argc and argv, so they are stored here, where they live as
    // long as it does.
    int argc = 1;
    char name[16] = "fuzz_retorno";
    char *argv[2] = {name, nullptr};
    std::unique_ptr<QApplication> app;
    std::unique_ptr<vcl::Answerer> answerer;
    std::unique_ptr<quira::test::DbFixture> db;
    QString path;
};

// Left to the end of the process: Qt and the database must not be torn down by static
// destructors in whatever order they run.
World &world()
{
    static World *w = new World;
    return *w;
}

// Throws std::logic_error, which readWith does not catch, so an unsound row ends the whole run
// instead of passing for a refusal.
void requireRowSound(db::TDataSet &grid)
{
    const QString situacao = grid.FieldByName("SITUACAO")->AsString();
    const bool paidDate = !grid.FieldByName("DATA_PAGAMENTO")->IsNull();
    static const QStringList kVerdicts = {"",          "OK",         "REJEITADO",     "BLOQUEADO",
                                          "DEVOLVIDO", "A CONFERIR", "JÁ CONFIRMADO", "RESPONDIDO DE NOVO"};
    if (!kVerdicts.contains(situacao))
        throw std::logic_error("SITUACAO fora das situações dos leitores");
    // Two truths are compared, so both mismatches throw: "REJEITADO" with a date (false against
    // true) and "OK" without one (true against false).
    if ((situacao == "OK") != paidDate)
        throw std::logic_error("data de pagamento sem OK, ou OK sem data de pagamento");
    if (grid.FieldByName("AGENDAMENTO")->AsInteger() == 1 && (situacao == "OK" || paidDate))
        throw std::logic_error("item agendado dado como pago");
    if (grid.FieldByName("FORNECEDOR")->AsString().size() > 26
        || grid.FieldByName("CAMPO_TOTAL")->AsString().size() > 51
        || grid.FieldByName("TIPO")->AsString().size() > 1)
        throw std::logic_error("texto maior que a coluna da grade");
}

int readWith(Reader reader)
{
    // A new screen for each reader keeps one reader's rows out of the next one's check and count.
    quira::test::ReturnGridHost screen(world().path, 5);
    screen.localiza.SQL.SetText("select SEQUENCIAL_ITEM_PAGAMENTO from QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO "
                                "where ID_TITULO_PAGAR_MODALIDADE = :id_titulo_pagar_modalidade");
    db::TMemTable &grid = screen.grid;
    try {
        reader(screen.host);
    } catch (const rtl::EAbort &) {
    } catch (const db::EConvertError &) {
    } catch (const rtl::TextFileError &) {
    }
    // Reached after a caught refusal too, so rows added before a reader gave up must be just as
    // sound.
    for (grid.First(); !grid.Eof(); grid.Next())
        requireRowSound(grid);
    return grid.RecordCount();
}

} // namespace

void prepare()
{
    World &w = world();
    if (w.db)
        return;
    // Qt picks its platform plugin when the application is constructed, so this has to come first;
    // a value already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A host program may already have its application, and Qt allows only one.
    if (!qApp)
        w.app = std::make_unique<QApplication>(w.argc, w.argv);
    w.answerer = std::make_unique<vcl::Answerer>();
    w.db = std::make_unique<quira::test::DbFixture>();
    w.db->exec(kSentBatch);
    w.db->exec(kItems);
    w.db->exec("update QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO set RETORNO = 'O' where SEQUENCIAL_ITEM_PAGAMENTO = 40");
    w.db->exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < 5) "
               "insert into QUIRA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA (SEQUENCIAL_ITEM_TRANSFERENCIA, SEQUENCIAL_PAGAMENTO, "
               "ID_ITEM_PAGAMENTO_TRANSF) select i, 1, i from n");
    // These keys meet those of the items: "RASTRO7" belongs to modality 7, which item 7 carries,
    // and both point to title 1007.
    w.db->exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < 40) "
               "insert into QUIRA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR, "
               "CODIGO_RASTREAMENTO) select i, 1000 + i, 'RASTRO' || i from n");
    // The process id keeps runs in parallel from overwriting each other's input.
    w.path = QDir::temp().filePath(QStringLiteral("quira_fuzz_retorno_%1.ret").arg(QCoreApplication::applicationPid()));
}

std::vector<int> readWithEveryReader(const QByteArray &content)
{
    prepare();
    // The input lives only while it is read: nothing is left in the temporary folder.
    const auto remove = qScopeGuard([] { QFile::remove(world().path); });
    {
        // The inner block closes the file, flushing its buffer, before any reader opens it.
        QFile file(world().path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            throw std::runtime_error("não foi possível gravar a entrada");
    }
    std::vector<int> rows;
    for (const FuzzedReader &reader : kReaders) {
        // The setting outlasts each reader, so it is written anew every time; for entry 0, an
        // input starting with "341" sets 341.
        world().db->exec(QStringLiteral("update QUIRA_FIN.AGENCIA set CODIGO_BANCO = %1")
                             .arg(reader.bank ? reader.bank : fuzzedHeaderBank(content)));
        rows.push_back(readWith(reader.read));
    }
    world().answerer->clear();
    return rows;
}

} // namespace returns_fuzz

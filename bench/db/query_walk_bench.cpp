// Opening and walking a 100,000-row, 20-column query through the data-set layer, against
// stepping the same statement with the engine's own calls. Each walk shows its time as a
// multiple of the raw walk measured in the same run ("x_raw"); reading every field as a
// value, as a grid reads it, should cost no more than 1.5 times the raw walk.
//
// Reading a field into one long-lived variable (`last = field->Value()`) is kept as its
// own walk, but it mostly measures Qt's inline move-assignment of a QVariant (a move, a
// swap and two out-of-line destructions, about 20 ns for an integer against about 2.5 ns
// for a fresh value), not the data-set layer: a grid takes each value fresh and hands it on.
// The per-kind reads show what one field read costs, kind by kind, on rows already fetched.

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/oracle/oracle.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

constexpr int kRows = 100000;

const char *const kSelect =
    "SELECT C1, C2, C3, C4, C5, C6, C7, C8, C9, C10, C11, C12, C13, C14, C15, C16, C17, C18, C19, C20 FROM QUIRA.BENCH";

db::TDatabase &database()
{
    static db::TDatabase *db = [] {
        ora::Install();
        auto *d = new db::TDatabase(QStringLiteral("Bench"));
        d->Open();
        d->Execute(QStringLiteral(
            "CREATE TABLE QUIRA.BENCH (C1 INTEGER, C2 INTEGER, C3 INTEGER, C4 INTEGER, C5 INTEGER, C6 INTEGER, C7 INTEGER,"
            " C8 NUMBER(15,2), C9 NUMBER(15,2), C10 NUMBER(15,2), C11 NUMBER(15,2), C12 NUMBER(15,2), C13 DATE, C14 DATE,"
            " C15 VARCHAR2(20), C16 VARCHAR2(40), C17 VARCHAR2(10), C18 VARCHAR2(60), C19 VARCHAR2(14), C20 VARCHAR2(1))"));
        d->Execute(QStringLiteral(
            "WITH RECURSIVE S(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM S WHERE I < 100000)"
            " INSERT INTO QUIRA.BENCH SELECT I, I * 2, I % 7, I % 100, I + 5, I * 3, I % 13, I * 1.25, I / 3.0, 10.5, I * 0.01,"
            " 99.99, 46000 + I % 365, 46000.5, 'TITULO ' || I, 'FORNECEDOR DE TESTE NUMERO ' || I, 'DOC' || I,"
            " 'HISTORICO DO LANCAMENTO ' || I, '11222333000181', 'A' FROM S"));
        return d;
    }();
    return *db;
}

// One walk of the statement with the engine's calls: each column's kind, then its value.
int rawWalk()
{
    sqlite3 *h = database().Handle();
    sqlite3_stmt *stmt = nullptr;
    static const QByteArray sql = database().Translate(QString::fromLatin1(kSelect)).sql.toUtf8();
    sqlite3_prepare_v2(h, sql.constData(), -1, &stmt, nullptr);
    qint64 ints = 0;
    double reals = 0;
    qint64 chars = 0;
    int rows = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < 20; ++c) {
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER: ints += sqlite3_column_int64(stmt, c); break;
            case SQLITE_FLOAT: reals += sqlite3_column_double(stmt, c); break;
            case SQLITE_TEXT:
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
                chars += sqlite3_column_bytes(stmt, c);
                break;
            default: break;
            }
        }
        ++rows;
    }
    sqlite3_finalize(stmt);
    benchmark::DoNotOptimize(ints);
    benchmark::DoNotOptimize(reals);
    benchmark::DoNotOptimize(chars);
    return rows;
}

double secondsOf(const std::chrono::steady_clock::time_point &start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void RawStep(benchmark::State &state)
{
    database();
    for (auto _ : state)
        if (rawWalk() != kRows)
            state.SkipWithError("row count");
    state.SetItemsProcessed(state.iterations() * kRows);
}

// Times each pass of `walk` and shows the best one against the best raw walk. Each pass
// comes right after a raw walk of its own (left out of the benchmark's time), so the two
// bests are taken in the same minutes: the machine is shared and its speed changes from
// one minute to the next.
template <class Walk>
void timedWalk(benchmark::State &state, Walk walk)
{
    database();
    double best = 1e9;
    double raw = 1e9;
    for (auto _ : state) {
        state.PauseTiming();
        const auto rawStart = std::chrono::steady_clock::now();
        rawWalk();
        raw = std::min(raw, secondsOf(rawStart));
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        if (walk() != kRows)
            state.SkipWithError("row count");
        best = std::min(best, secondsOf(start));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    state.counters["x_raw"] = best / raw;
}

// Open and walk: every row is fetched into the data set's buffer, as raw stepping reads
// every column.
// Opens the benchmark's select and hands every row to `eachRow`; answers the rows.
template <typename EachRow>
int walkRows(EachRow &&eachRow)
{
    db::TQuery q(QStringLiteral("Bench"));
    q.SQL.SetText(QString::fromLatin1(kSelect));
    q.Open();
    int rows = 0;
    for (; !q.Eof(); q.Next(), ++rows)
        eachRow(q);
    return rows;
}

void QueryWalk(benchmark::State &state)
{
    timedWalk(state, [] { return walkRows([](db::TQuery &) {}); });
}

// The same walk, also reading every field as a QVariant the way a grid does: each value
// is made fresh and handed on.
void QueryWalkReadingFields(benchmark::State &state)
{
    timedWalk(state, [] {
        return walkRows([](db::TQuery &q) {
            for (int c = 0; c < q.FieldCount(); ++c) {
                QVariant value = q.Fields[c]->Value();
                benchmark::DoNotOptimize(value);
            }
        });
    });
}

// The same reads, each assigned into one variable kept across the walk: the cost of Qt's
// move-assignment of a QVariant comes on top of the layer's (see the top of this file).
void QueryWalkAssigningFields(benchmark::State &state)
{
    timedWalk(state, [] {
        QVariant last;
        const int rows = walkRows([&](db::TQuery &q) {
            for (int c = 0; c < q.FieldCount(); ++c)
                last = q.Fields[c]->Value();
        });
        benchmark::DoNotOptimize(last);
        return rows;
    });
}

// The same walk reading every field as its own type, as the module's code reads them:
// integers, amounts, dates and texts.
void QueryWalkReadingTypedFields(benchmark::State &state)
{
    timedWalk(state, [] {
        std::vector<db::TField *> ints, reals, dates, texts;
        bool sorted = false;
        qint64 sum = 0;
        double total = 0;
        QString text;
        const int rows = walkRows([&](db::TQuery &q) {
            if (!sorted) {
                for (int c = 0; c < q.FieldCount(); ++c) {
                    db::TField *f = q.Fields[c];
                    switch (f->DataType()) {
                    case db::ftInteger: ints.push_back(f); break;
                    case db::ftFloat: reals.push_back(f); break;
                    case db::ftDateTime: dates.push_back(f); break;
                    default: texts.push_back(f); break;
                    }
                }
                sorted = true;
            }
            for (db::TField *f : ints)
                sum += f->AsLargeInt();
            for (db::TField *f : reals)
                total += f->AsFloat();
            for (db::TField *f : dates)
                sum += f->AsDateTime().date().day();
            for (db::TField *f : texts)
                text = f->AsString();
        });
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(total);
        benchmark::DoNotOptimize(text);
        return rows;
    });
}

// The per-kind reads go over the first rows of the select, opened once with every row
// fetched, pass after pass: those rows stay in the processor's cache, so a read's figure
// is the work of the read and not the memory's delay in bringing a row in. The cold
// reads go once over all the rows instead, fetched long before and no longer in the
// cache, as a remittance reads the rows of its batch.
constexpr int kWarmRows = 2000;

struct Fetched {
    db::TQuery *query;
    int passes;
};

Fetched fetchedQuery(bool cold)
{
    const auto open = [](const QString &where) {
        database();
        auto *query = new db::TQuery(QStringLiteral("Bench"));
        query->SQL.SetText(QString::fromLatin1(kSelect) + where);
        query->Open();
        query->Last();
        return query;
    };
    static db::TQuery *warm = open(QStringLiteral(" WHERE C1 <= %1").arg(kWarmRows));
    static db::TQuery *all = open(QString());
    return cold ? Fetched{all, 1} : Fetched{warm, kRows / kWarmRows};
}

// The fields of one kind: 0 integers, 1 amounts, 2 dates, 3 texts.
std::vector<db::TField *> fieldsOfKind(db::TQuery &q, int kind)
{
    static const db::TFieldType kinds[] = {db::ftInteger, db::ftFloat, db::ftDateTime, db::ftString};
    std::vector<db::TField *> fields;
    for (int c = 0; c < q.FieldCount(); ++c)
        if (q.Fields[c]->DataType() == kinds[kind])
            fields.push_back(q.Fields[c]);
    return fields;
}

// The passes over the fetched rows, handing each row to `eachRow`; answers the rows seen.
template <typename EachRow>
int passRows(const Fetched &rows, EachRow &&eachRow)
{
    db::TQuery &q = *rows.query;
    int seen = 0;
    for (int pass = 0; pass < rows.passes; ++pass)
        for (q.First(); !q.Eof(); q.Next(), ++seen)
            eachRow();
    return seen;
}

// What passes that read nothing cost: the best of a few, taken off the reading passes.
double movingSeconds(bool cold)
{
    static const auto best = [](bool c) {
        double b = 1e9;
        for (int i = 0; i < 5; ++i) {
            const auto start = std::chrono::steady_clock::now();
            passRows(fetchedQuery(c), [] {});
            b = std::min(b, secondsOf(start));
        }
        return b;
    };
    static const double inCache = best(false);
    static const double outOfCache = best(true);
    return cold ? outOfCache : inCache;
}

// Reads the fields of one kind (state.range(0)) on every row of the passes, each as a fresh
// value (range(1) == 0) or assigned into one variable (range(1) == 1), on rows in the
// cache (range(2) == 0) or not (1); shows the nanoseconds one read costs ("ns_campo", the
// best pass less the pass that only moves).
void FieldReadsByKind(benchmark::State &state)
{
    const bool cold = state.range(2) != 0;
    const Fetched rows = fetchedQuery(cold);
    const std::vector<db::TField *> fields = fieldsOfKind(*rows.query, int(state.range(0)));
    const bool assigning = state.range(1) != 0;
    const double moving = movingSeconds(cold);
    double best = 1e9;
    QVariant last;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const int seen = assigning ? passRows(rows, [&] {
            for (db::TField *f : fields)
                last = f->Value();
        })
                                   : passRows(rows, [&] {
            for (db::TField *f : fields) {
                QVariant value = f->Value();
                benchmark::DoNotOptimize(value);
            }
        });
        if (seen != kRows)
            state.SkipWithError("row count");
        best = std::min(best, secondsOf(start));
    }
    benchmark::DoNotOptimize(last);
    const double reads = double(kRows) * double(fields.size());
    state.SetItemsProcessed(state.iterations() * qint64(reads));
    state.counters["ns_campo"] = (best - moving) * 1e9 / reads;
}

} // namespace

// The walks run a second and a half each: their ratio is the best of more pairs than the
// default half second gives, on a machine whose speed changes from minute to minute.
BENCHMARK(RawStep)->Unit(benchmark::kMillisecond);
BENCHMARK(QueryWalk)->Unit(benchmark::kMillisecond)->MinTime(1.5);
BENCHMARK(QueryWalkReadingFields)->Unit(benchmark::kMillisecond)->MinTime(1.5);
BENCHMARK(QueryWalkAssigningFields)->Unit(benchmark::kMillisecond)->MinTime(1.5);
BENCHMARK(QueryWalkReadingTypedFields)->Unit(benchmark::kMillisecond)->MinTime(1.5);
// Integers, amounts, dates, texts; each fresh, then assigned; on rows in the cache.
BENCHMARK(FieldReadsByKind)
    ->ArgNames({"tipo", "atribuido", "frio"})
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}, {0}})
    ->Unit(benchmark::kMillisecond);
// The same fresh reads on rows no longer in the cache.
BENCHMARK(FieldReadsByKind)
    ->ArgNames({"tipo", "atribuido", "frio"})
    ->ArgsProduct({{0, 1, 2, 3}, {0}, {1}})
    ->Unit(benchmark::kMillisecond);

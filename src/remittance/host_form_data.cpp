#include "src/remittance/host_form_data.h"

#include "src/common/rotinas_globais.h"
#include "src/remittance/fields.h"

#include "platform/db/database.h"
#include "platform/db/engine_errors.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/sql_params.h"
#include "platform/db/transaction.h"
#include "platform/rtl/ascii.h"
#include "platform/rtl/clock.h"
#include "platform/vcl/dialogs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStringDecoder>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace quira::remittance {

namespace {

// The items of one lot: the base text ends in its WHERE on alias V.
const QString kLotCondition = QStringLiteral(
    "\n and V.FINALIDADE_DOC = :finalidade_doc and V.MODALIDADE_PAGAMENTO = :modalidade_pagamento");

const QString kSqlSettled = QStringLiteral(
    "select SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR from QUIRA_FIN.TITULO_PAGAR"
    " where SEQUENCIAL_TITULO_PAGAR = :sequencial and DATA_BAIXA is not null");
// Keys a statement of the settled-title search binds; the last group repeats its last
// key so that every group runs the same text.
constexpr int kSettledGroup = 100;
QString settledGroupSql()
{
    return QStringLiteral("select SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR from QUIRA_FIN.TITULO_PAGAR"
                          " where DATA_BAIXA is not null and SEQUENCIAL_TITULO_PAGAR in (%1)")
        .arg(db::sqlparams::NumberedList(QStringLiteral("k"), kSettledGroup));
}
const QString kSqlPersonKind =
    QStringLiteral("select TIPO_PESSOA from QUIRA_MAT.FORNECEDOR where CODIGO_FORNECEDOR = :codigo");
const QString kSqlUser = QStringLiteral("select USER as USUARIO from DUAL");
// A run writes, counts and empties only the rows of its batch and its user.
const QString kSqlClearLog = QStringLiteral(
    "delete from QUIRA_FIN.LOG_REMESSA_PAGFOR where SEQUENCIAL_PAGAMENTO = :pagamento and USUARIO = :usuario");
const QString kSqlAddLog = QStringLiteral(
    "insert into QUIRA_FIN.LOG_REMESSA_PAGFOR (SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, OBSERVACAO,"
    " SEQUENCIAL_PAGAMENTO, USUARIO) values (:sequencial, :codigo, :mensagem, :pagamento, :usuario)");
const QString kSqlCountLog = QStringLiteral(
    "select count(*) as QTDE from QUIRA_FIN.LOG_REMESSA_PAGFOR"
    " where SEQUENCIAL_PAGAMENTO = :pagamento and USUARIO = :usuario");
const QString kSqlSequence = QStringLiteral(
    "update QUIRA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO"
    " set SEQUENCIAL_PAGA_ELETRONICO = coalesce(SEQUENCIAL_PAGA_ELETRONICO, 0) + 1"
    " where SEQUENCIAL_CONTA_CORRENTE = :conta");
const QString kSqlFileName = QStringLiteral(
    "update QUIRA_FIN.PAGAMENTO_ELETRONICO set NOME_ARQUIVO = :nome where SEQUENCIAL_PAGAMENTO = :pagamento");
const QString kSqlSent = QStringLiteral(
    "update QUIRA_FIN.PAGAMENTO_ELETRONICO set SITUACAO = 'E' where SEQUENCIAL_PAGAMENTO = :pagamento");

// The claims of the batches being sent.
const QString kSqlClaimKeys =
    QStringLiteral("select SEQUENCIAL_PAGAMENTO from QUIRA_FIN.ENVIO_REMESSA order by SEQUENCIAL_PAGAMENTO");
const QString kSqlClaimRow = QStringLiteral(
    "select SEQUENCIAL_PAGAMENTO, SITUACAO, CAMINHO_ARQUIVO, ARQUIVO_TEMPORARIO, ESTACAO, INICIO, MARCA_RESERVA"
    " from QUIRA_FIN.ENVIO_REMESSA where SEQUENCIAL_PAGAMENTO = :pagamento");
const QString kSqlBatchState = QStringLiteral(
    "select SITUACAO, NOME_ARQUIVO from QUIRA_FIN.PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = :pagamento");
const QString kSqlTakeClaim = QStringLiteral(
    "insert into QUIRA_FIN.ENVIO_REMESSA (SEQUENCIAL_PAGAMENTO, SITUACAO, USUARIO, ESTACAO, INICIO, MARCA_RESERVA)"
    " values (:pagamento, 'G', :usuario, :estacao, :inicio, :marca)");
// A name is free while no other run's claim holds its file and no other batch was sent
// today in a file of that name, wherever its station wrote it: the server's record tells,
// not this station's folder, from which the bank's transfer program may have taken it.
const QString kSqlReserveFile = QStringLiteral(
    "update QUIRA_FIN.ENVIO_REMESSA set CAMINHO_ARQUIVO = :caminho, ARQUIVO_TEMPORARIO = :temporario"
    " where SEQUENCIAL_PAGAMENTO = :pagamento and not exists (select 1 from QUIRA_FIN.ENVIO_REMESSA O"
    " where O.CAMINHO_ARQUIVO = :caminho and O.SEQUENCIAL_PAGAMENTO <> :pagamento)"
    " and not exists (select 1 from QUIRA_FIN.ENVIO_REMESSA_HISTORICO H"
    " where H.NOME_ARQUIVO = :nome and H.SEQUENCIAL_PAGAMENTO <> :pagamento and H.DATA >= :dia and H.DATA < :amanha)");
// Another run's claim holds the file: checked again once a write of the name was refused.
const QString kSqlFileHeld = QStringLiteral(
    "select count(*) as QTDE from QUIRA_FIN.ENVIO_REMESSA"
    " where CAMINHO_ARQUIVO = :caminho and SEQUENCIAL_PAGAMENTO <> :pagamento");
const QString kSqlDropClaim =
    QStringLiteral("delete from QUIRA_FIN.ENVIO_REMESSA where SEQUENCIAL_PAGAMENTO = :pagamento");
// The files a batch was sent in, the last first; a batch sent before the history was
// kept has none, and the file its row names stands for it.
const QString kSqlLastSend = QStringLiteral(
    "select ENVIO, NOME_ARQUIVO, CAMINHO_ARQUIVO, ESTACAO, DATA from QUIRA_FIN.ENVIO_REMESSA_HISTORICO"
    " where SEQUENCIAL_PAGAMENTO = :pagamento order by ENVIO desc");
const QString kSqlAnswered = QStringLiteral(
    "select count(*) as QTDE from QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO"
    " where SEQUENCIAL_PAGAMENTO = :pagamento and RETORNO is not null");
const QString kSqlAddSend = QStringLiteral(
    "insert into QUIRA_FIN.ENVIO_REMESSA_HISTORICO (SEQUENCIAL_PAGAMENTO, ENVIO, NOME_ARQUIVO, CAMINHO_ARQUIVO,"
    " USUARIO, ESTACAO, DATA) select :pagamento, coalesce(max(ENVIO), 0) + 1, :nome, :caminho, :usuario, :estacao,"
    " :data from QUIRA_FIN.ENVIO_REMESSA_HISTORICO where SEQUENCIAL_PAGAMENTO = :pagamento");
const QString kSqlClaimRecorded =
    QStringLiteral("update QUIRA_FIN.ENVIO_REMESSA set SITUACAO = 'R' where SEQUENCIAL_PAGAMENTO = :pagamento");

void bind(db::TQuery &q, const QString &name, const QVariant &value)
{
    q.ParamByName(name)->SetValue(value);
}

void execBound(db::TQuery &q, std::initializer_list<std::pair<QString, QVariant>> values)
{
    for (const auto &[name, value] : values)
        bind(q, name, value);
    q.ExecSQL();
}

} // namespace

std::unique_ptr<db::TQuery> HostFormData::statement(const QString &sql) const
{
    auto q = std::make_unique<db::TQuery>(m_databaseName);
    q->SQL.SetText(sql);
    return q;
}

void HostFormData::bindLogKey(db::TQuery &q)
{
    const LogKey key = logKey();
    bind(q, QStringLiteral("pagamento"), key.sequencialPagamento);
    bind(q, QStringLiteral("usuario"), key.usuario);
}

LogKey HostFormData::logKey()
{
    if (m_user.isEmpty()) {
        auto q = statement(kSqlUser);
        q->Open();
        m_user = QueryRow(q.get()).text(QStringLiteral("USUARIO"));
    }
    return {m_payment.integer(QStringLiteral("SEQUENCIAL_PAGAMENTO")), m_user};
}

const db::TField *QueryRow::learn(const QString &column) const
{
    if (!m_byStorage)
        m_byStorage = std::make_unique<std::array<Known, kKnownSlots>>();
    auto it = m_fields.find(column);
    if (it == m_fields.end())
        it = m_fields.insert(column, m_query->FindField(column));
    if (!column.isEmpty()) {
        const std::span<Known, kWays> set = setOf(column.constData());
        std::move_backward(set.begin(), set.end() - 1, set.end());
        set[0] = {column.constData(), column.size(), *it, column};
    }
    return *it;
}

const db::TField *QueryRow::current(const QString &column) const
{
    if (!m_query || !m_query->Active() || (m_query->Eof() && m_query->Bof()))
        return nullptr;
    return field(column);
}

QVariant QueryRow::value(const QString &column) const
{
    const db::TField *f = current(column);
    return f ? f->Value() : QVariant();
}

// Inline in each read: it is the whole of most reads.
[[gnu::always_inline]] inline bool QueryRow::fetched(const QString &column, Fetched &read) const
{
    // The record is asked for once a read, rather than by the field and again for its
    // bookmark: a record as fetched is a record of an open query.
    db::TFetchedRecord record;
    if (!m_query || (m_query->Eof() && m_query->Bof()) || !m_query->CurrentFetched(record)) {
        const db::TField *f = current(column);
        if (!f) {
            read.value.kind = db::TFetchedValue::Null;
            read.type = db::ftUnknown;
            return true;
        }
        // Not as fetched: the field's value is what to read.
        return false;
    }
    const db::TField *f = field(column);
    if (!f) {
        read.value.kind = db::TFetchedValue::Null;
        read.type = db::ftUnknown;
        return true;
    }
    read.type = f->DataType();
    read.index = f->Index();
    read.record = record.id;
    record.value(read.index, read.value);
    return true;
}

[[gnu::always_inline]] inline RowMemo::Answers *QueryRow::answers(const Fetched &read) const
{
    return m_memo.at(read.record, read.index, m_query->FieldCount(), read.value);
}

// What a field gives without converting text: a float field's number as a double
// (an integer value made one), an integer field's as a whole number (a float value
// rounded), a text field's text, a date field's day serial.
namespace {
using Kind = db::TFetchedValue::Kind;
bool plainText(db::TFieldType type, Kind kind)
{
    return kind == Kind::Text && (type == db::ftString || type == db::ftMemo);
}
bool isNumber(Kind kind) { return kind == Kind::Integer || kind == Kind::Float; }
bool floatField(db::TFieldType type, Kind kind) { return type == db::ftFloat && isNumber(kind); }
bool integerField(db::TFieldType type, Kind kind) { return type == db::ftInteger && isNumber(kind); }
double asFloat(const db::TFetchedValue &v) { return v.kind == Kind::Float ? v.real : double(v.integer); }
qint64 asInteger(const db::TFetchedValue &v)
{
    return v.kind == Kind::Integer ? v.integer : qint64(std::llround(v.real));
}
bool serialDate(db::TFieldType type, Kind kind) { return type == db::ftDateTime && isNumber(kind); }
// Widens plain ASCII into `to`; false at the first byte beyond it.
bool widenAscii(const char *from, int length, char16_t *to)
{
    return rtl::widenAscii(reinterpret_cast<const unsigned char *>(from), length, to) == length;
}
// A fetched text: nearly every one is plain ASCII, widened without the UTF-8 decoder,
// into `spare`'s storage where no other text shares it and it has the room.
QString fetchedText(const db::TFetchedValue &v, QString *spare = nullptr)
{
    if (v.length == 0)
        return QString::fromUtf8(v.bytes, v.length);  // null or empty, as the decoder tells them
    if (spare && spare->isDetached() && spare->capacity() >= v.length) {
        spare->resize(v.length);
        if (widenAscii(v.bytes, v.length, reinterpret_cast<char16_t *>(spare->data())))
            return std::move(*spare);
    } else {
        QString text(v.length, Qt::Uninitialized);
        if (widenAscii(v.bytes, v.length, reinterpret_cast<char16_t *>(text.data())))
            return text;
    }
    return QString::fromUtf8(v.bytes, v.length);
}
// A whole number as QString::number gives it, in `spare`'s storage where it can be.
QString numberIn(qint64 n, QString *spare)
{
    if (!spare || !spare->isDetached())
        return QString::number(n);
    spare->resize(0);
    appendNumber(*spare, n);
    return std::move(*spare);
}
} // namespace

template <class T, class Read, class General>
T QueryRow::read(const QString &column, T null, Read fromValue, General general,
                 std::optional<T> RowMemo::Answers::*kept) const
{
    Fetched f;
    if (!fetched(column, f))
        return general();
    if (f.value.kind == Kind::Null)
        return null;
    RowMemo::Answers *memo = kept ? answers(f) : nullptr;
    if (memo && memo->*kept)
        return *(memo->*kept);
    std::optional<T> value = fromValue(f.value, f.type, memo);
    if (!value)
        value = general();
    if (memo)
        memo->*kept = *value;
    return std::move(*value);
}

bool QueryRow::isNull(const QString &column) const
{
    return read(column, true, [](const db::TFetchedValue &v, db::TFieldType type, auto *) -> std::optional<bool> {
        if (plainText(type, v.kind))
            return v.length == 0;
        if (floatField(type, v.kind) || integerField(type, v.kind))
            return false;
        return std::nullopt;
    }, [&] { return Row::isNull(column); });
}

QString QueryRow::text(const QString &column) const
{
    return read(column, QString(),
                [](const db::TFetchedValue &v, db::TFieldType type, RowMemo::Answers *memo) -> std::optional<QString> {
                    QString *spare = memo ? &memo->spare : nullptr;
                    if (plainText(type, v.kind))
                        return fetchedText(v, spare);
                    if (integerField(type, v.kind))
                        return numberIn(asInteger(v), spare);
                    if (floatField(type, v.kind))
                        return wholeNumber(asFloat(v)) ? numberIn(qint64(asFloat(v)), spare)
                                                       : numberText(asFloat(v));
                    return std::nullopt;
                },
                [&] { return Row::text(column); }, &RowMemo::Answers::text);
}

void QueryRow::textInto(const QString &column, QString &out) const
{
    // The buffer keeps room for the longer texts of a record, so that it is not grown
    // again for the next one.
    constexpr qsizetype kRoom = 256;
    if (out.capacity() < kRoom)
        out.reserve(kRoom);
    const auto copy = [&out](const QString &text) {
        out.resize(0);
        out.append(text);
    };
    Fetched f;
    if (!fetched(column, f))
        return copy(text(column));
    const db::TFetchedValue &v = f.value;
    // A number is written as text() gives it, without a text of its own.
    if (integerField(f.type, v.kind)) {
        out.resize(0);
        return appendNumber(out, asInteger(v));
    }
    if (floatField(f.type, v.kind)) {
        const double d = asFloat(v);
        if (!wholeNumber(d))
            return copy(numberText(d));
        out.resize(0);
        return appendNumber(out, qint64(d));
    }
    if (!(v.kind == Kind::Null || plainText(f.type, v.kind)))
        return copy(text(column));
    // Plain ASCII is widened again rather than copied from what the memo kept: the
    // widening costs no more than the copy, and less than looking it up.
    out.resize(v.length);
    if (widenAscii(v.bytes, v.length, reinterpret_cast<char16_t *>(out.data())))
        return;
    // Other text is decoded into the buffer as QString::fromUtf8 decodes it (a mark of
    // byte order at the start dropped), without a text of its own.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    out.resize(decoder.requiredSpace(v.length));
    const QChar *end = decoder.appendToBuffer(out.data(), QByteArrayView(v.bytes, v.length));
    out.resize(end - out.constData());
}

bool QueryRow::plainTextWithin(const QString &column, int width) const
{
    Fetched f;
    if (!fetched(column, f))
        return false;
    const db::TFetchedValue &v = f.value;
    if (v.kind == Kind::Null)
        return true;
    if (!plainText(f.type, v.kind) || v.length > width)
        return false;
    return std::all_of(v.bytes, v.bytes + v.length, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

rtl::Currency QueryRow::money(const QString &column) const
{
    return read(column, rtl::Currency(),
                [](const db::TFetchedValue &v, db::TFieldType type, auto *) -> std::optional<rtl::Currency> {
                    if (floatField(type, v.kind))
                        return rtl::Currency::fromDouble(asFloat(v));
                    if (integerField(type, v.kind))
                        return rtl::Currency::fromUnits(asInteger(v));
                    return std::nullopt;
                },
                [&] { return Row::money(column); });
}

qint64 QueryRow::integer(const QString &column) const
{
    return read(column, qint64(0), [](const db::TFetchedValue &v, db::TFieldType type, auto *) -> std::optional<qint64> {
        if (floatField(type, v.kind))
            return qint64(std::llround(asFloat(v)));
        if (integerField(type, v.kind))
            return asInteger(v);
        return std::nullopt;
    }, [&] { return Row::integer(column); });
}

QDate QueryRow::date(const QString &column) const
{
    return read(column, QDate(), [](const db::TFetchedValue &v, db::TFieldType type, auto *) -> std::optional<QDate> {
        // A day serial, whole or with the time of day, as the field's value reads it.
        if (serialDate(type, v.kind))
            return db::SerialToDateTime(asFloat(v)).date();
        if (plainText(type, v.kind))
            return dateOfText(fetchedText(v));
        return std::nullopt;
    }, [&] { return Row::date(column); }, &RowMemo::Answers::date);
}

HostFormData::HostFormData(PagamentoBancoHostForm &form, QString databaseName)
    : m_form(form), m_databaseName(std::move(databaseName)), m_payment(form.Q_Pagamento),
      m_parameter(form.Q_Parametro), m_items(form.Q_Arquivo)
{
}

const Row *HostFormData::parameter() const
{
    const db::TQuery *q = m_form.Q_Parametro;
    return q && q->Active() && !q->IsEmpty() ? &m_parameter : nullptr;
}

void HostFormData::openArquivo(const QString &sql, const Lot *lot)
{
    db::TQuery &q = *m_form.Q_Arquivo;
    q.Close();
    q.SQL.SetText(sql);
    bind(q, QStringLiteral("sequencial_pagamento"), m_payment.value(QStringLiteral("SEQUENCIAL_PAGAMENTO")));
    bind(q, QStringLiteral("data_pagamento"), m_payment.date(QStringLiteral("DATA_PAGAMENTO")));
    if (lot) {
        bind(q, QStringLiteral("finalidade_doc"), lot->finalidade);
        bind(q, QStringLiteral("modalidade_pagamento"), lot->modalidade);
    }
    q.Open();
    m_items.reset(&q);
}

Cursor &HostFormData::openItems()
{
    openArquivo(m_form.SQLArquivo, nullptr);
    findSettledTitles();
    m_destinationsRead = false;
    db::TQuery &q = *m_form.Q_Arquivo;
    m_batchSql = m_lots.group(q, m_items.current()) ? q.SQL.Text() : QString();
    return m_items;
}

void HostFormData::findSettledTitles()
{
    m_titlesLookedUp.clear();
    m_settledTitles.clear();
    std::vector<qint64> keys;
    for (m_items.first(); !m_items.eof(); m_items.next()) {
        const Row &item = m_items.current();
        if (item.text(QStringLiteral("TIPO")) != QLatin1String("D"))
            continue;
        const qint64 key = item.integer(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"));
        if (m_titlesLookedUp.insert(key).second)
            keys.push_back(key);
    }
    m_items.first();
    if (keys.empty())
        return;
    db::TQuery q(m_databaseName);
    q.SQL.SetText(settledGroupSql());
    for (size_t from = 0; from < keys.size(); from += kSettledGroup) {
        q.Close();
        // The keys are the statement's only parameters, in their order.
        for (int i = 0; i < kSettledGroup; ++i)
            q.Params[i]->SetValue(keys[std::min(from + size_t(i), keys.size() - 1)]);
        q.Open();
        const QueryRow row(&q);
        for (q.First(); !q.Eof(); q.Next()) {
            const SettledTitle title{row.integer(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")),
                                     row.integer(QStringLiteral("CODIGO_FORNECEDOR"))};
            m_settledTitles.emplace(title.sequencial, title);
        }
    }
}

QString HostFormData::lotItemsSql(const QString &itemsSql)
{
    return itemsSql + kLotCondition;
}

Cursor &HostFormData::openLotItems(const Lot &lot)
{
    db::TQuery &q = *m_form.Q_Arquivo;
    if (m_lots.ready() && q.Active() && q.SQL.Text() == m_batchSql && q.RecordCount() == m_lots.rows())
        return m_lots.open(q, m_items.current(), lot);
    m_lots.clear();
    openArquivo(lotItemsSql(m_form.SQLArquivo), &lot);
    return m_items;
}

std::vector<Lot> HostFormData::openLots()
{
    db::TQuery &q = *m_form.Q_Lote;
    q.Close();
    bind(q, QStringLiteral("sequencial_pagamento"), m_payment.value(QStringLiteral("SEQUENCIAL_PAGAMENTO")));
    q.Open();
    std::vector<Lot> lots;
    const QueryRow row(&q);
    for (q.First(); !q.Eof(); q.Next())
        lots.push_back({row.text(QStringLiteral("FINALIDADE_DOC")), row.text(QStringLiteral("MODALIDADE_PAGAMENTO")),
                        int(row.integer(QStringLiteral("NUMERO_LOTE"))),
                        int(row.integer(QStringLiteral("QTDE_LOTES")))});
    return lots;
}

QString HostFormData::remessaCounter(const QDate &paymentDate)
{
    db::TQuery &q = *m_form.Q_Remessa;
    q.Close();
    bind(q, QStringLiteral("data"), QDateTime(paymentDate, QTime(0, 0)));
    q.Open();
    return QueryRow(&q).text(QStringLiteral("REMESSA"));
}

db::TQuery &HostFormData::reused(std::unique_ptr<db::TQuery> &slot, const QString &sql)
{
    if (!slot)
        slot = statement(sql);
    slot->Close();
    return *slot;
}

std::optional<SettledTitle> HostFormData::settledTitle(qint64 sequencialTitulo)
{
    if (m_titlesLookedUp.count(sequencialTitulo)) {
        const auto found = m_settledTitles.find(sequencialTitulo);
        if (found == m_settledTitles.end())
            return std::nullopt;
        return found->second;
    }
    db::TQuery &q = reused(m_settled, kSqlSettled);
    bind(q, QStringLiteral("sequencial"), sequencialTitulo);
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    const QueryRow row(&q);
    return SettledTitle{row.integer(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")),
                        row.integer(QStringLiteral("CODIGO_FORNECEDOR"))};
}

QString HostFormData::supplierPersonKind(qint64 codigoFornecedor)
{
    // A supplier's kind does not change during one run.
    const auto known = m_personKinds.find(codigoFornecedor);
    if (known != m_personKinds.end())
        return known->second;
    db::TQuery &q = reused(m_personKind, kSqlPersonKind);
    bind(q, QStringLiteral("codigo"), codigoFornecedor);
    q.Open();
    const QString kind = QueryRow(&q).text(QStringLiteral("TIPO_PESSOA"));
    m_personKinds.emplace(codigoFornecedor, kind);
    return kind;
}

bool HostFormData::validateTaxIds()
{
    const QVariant v = common::ValorConfiguracao(QStringLiteral("validar_cnpj_cpf"));
    return !v.isNull() && v.toLongLong() == 1;
}

void HostFormData::clearLog()
{
    auto q = statement(kSqlClearLog);
    bindLogKey(*q);
    q->ExecSQL();
}

void HostFormData::RegistraLogRemessaPagfor(double sequencial, double codigo, const QString &mensagem)
{
    // A plain insert: it joins whatever the host holds open and commits nothing of it.
    auto q = statement(kSqlAddLog);
    bind(*q, QStringLiteral("sequencial"), sequencial);
    bind(*q, QStringLiteral("codigo"), codigo);
    bind(*q, QStringLiteral("mensagem"), mensagem);
    bindLogKey(*q);
    q->ExecSQL();
}

int HostFormData::logCount()
{
    auto q = statement(kSqlCountLog);
    bindLogKey(*q);
    q->Open();
    return int(QueryRow(q.get()).integer(QStringLiteral("QTDE")));
}

template <class Work>
auto HostFormData::inTransaction(Work work)
{
    // Inside a transaction the host holds, the statements join it.
    return db::inTransaction(db::TQuery(m_databaseName).Database(), std::move(work));
}

ClaimLocks &HostFormData::locks()
{
    if (!m_locks)
        m_locks = std::make_unique<ClaimLocks>(db::TQuery(m_databaseName).Database());
    return *m_locks;
}

std::optional<BatchClaimRow> HostFormData::claimRow(qint64 sequencialPagamento)
{
    auto q = statement(kSqlClaimRow);
    bind(*q, QStringLiteral("pagamento"), sequencialPagamento);
    q->Open();
    if (q->IsEmpty())
        return std::nullopt;
    const QueryRow row(q.get());
    BatchClaimRow claim;
    claim.sequencialPagamento = row.integer(QStringLiteral("SEQUENCIAL_PAGAMENTO"));
    claim.recorded = row.text(QStringLiteral("SITUACAO")) == QLatin1String("R");
    claim.caminho = row.text(QStringLiteral("CAMINHO_ARQUIVO"));
    claim.temporario = row.text(QStringLiteral("ARQUIVO_TEMPORARIO"));
    claim.estacao = row.text(QStringLiteral("ESTACAO"));
    claim.inicio = row.value(QStringLiteral("INICIO")).toDateTime();
    claim.marca = row.text(QStringLiteral("MARCA_RESERVA"));
    return claim;
}

bool HostFormData::sendAgainChosen() const { return m_form.EnviarNovamente; }

BatchSend HostFormData::lastSend(qint64 sequencialPagamento, const QString &nomeArquivo)
{
    BatchSend send;
    send.nomeArquivo = nomeArquivo;
    auto q = statement(kSqlLastSend);
    bind(*q, QStringLiteral("pagamento"), sequencialPagamento);
    q->Open();
    if (q->IsEmpty())
        return send;
    const QueryRow row(q.get());
    send.envio = int(row.integer(QStringLiteral("ENVIO")));
    send.nomeArquivo = row.text(QStringLiteral("NOME_ARQUIVO"));
    send.caminho = row.text(QStringLiteral("CAMINHO_ARQUIVO"));
    send.estacao = row.text(QStringLiteral("ESTACAO"));
    send.data = row.value(QStringLiteral("DATA")).toDateTime();
    return send;
}

bool HostFormData::answeredByTheBank(qint64 sequencialPagamento)
{
    auto q = statement(kSqlAnswered);
    bind(*q, QStringLiteral("pagamento"), sequencialPagamento);
    q->Open();
    return QueryRow(q.get()).integer(QStringLiteral("QTDE")) > 0;
}

bool HostFormData::readSent(qint64 sequencialPagamento, ClaimAnswer &answer)
{
    auto state = statement(kSqlBatchState);
    bind(*state, QStringLiteral("pagamento"), sequencialPagamento);
    state->Open();
    const QueryRow batch(state.get());
    if (state->IsEmpty() || batch.text(QStringLiteral("SITUACAO")) != QLatin1String("E"))
        return false;
    answer.lastSend = lastSend(sequencialPagamento, batch.text(QStringLiteral("NOME_ARQUIVO")));
    answer.answered = answeredByTheBank(sequencialPagamento);
    return true;
}

// The run holding the lock shows its claim once it committed it, and the send it recorded
// once it let go of the claim; for a moment on either side of those commits neither shows.
// That moment is waited for, as long as another station's lock is.
std::optional<ClaimAnswer> HostFormData::heldByAnother(qint64 sequencialPagamento)
{
    QElapsedTimer waited;
    waited.start();
    ClaimAnswer answer;
    answer.kind = ClaimAnswer::Sending;
    answer.holder.sequencialPagamento = sequencialPagamento;
    do {
        if (const auto holder = claimRow(sequencialPagamento)) {
            answer.holder = *holder;
            return answer;
        }
        if (readSent(sequencialPagamento, answer)) {
            answer.kind = ClaimAnswer::Sent;
            return answer;
        }
        if (locks().take(sequencialPagamento))
            return std::nullopt;
        QThread::msleep(10);  // each look is three statements on the server
    } while (waited.elapsed() < db::kBusyTimeoutMs);
    return answer;
}

// The lock comes first: whoever holds it is the only one to change the batch's claim, and
// the claim read under it is the one to go by.
ClaimAnswer HostFormData::claimBatch(qint64 sequencialPagamento, std::optional<int> resendOf)
{
    ClaimAnswer answer;
    if (!locks().take(sequencialPagamento)) {
        if (auto other = heldByAnother(sequencialPagamento))
            return *other;
    }
    try {
        inTransaction([&] {
            if (const auto left = claimRow(sequencialPagamento)) {
                // Its lock free on a copy of the database proves nothing of its run.
                answer.kind = locks().holderGone(left->marca) ? ClaimAnswer::Abandoned : ClaimAnswer::Sending;
                answer.holder = *left;
                return true;
            }
            if (readSent(sequencialPagamento, answer)) {
                // Sent again only after the file the clerk was told of, and while the bank
                // has paid nothing of it.
                if (!resendOf || *resendOf != answer.lastSend.envio || answer.answered) {
                    answer.kind = ClaimAnswer::Sent;
                    return true;
                }
            }
            auto take = statement(kSqlTakeClaim);
            bind(*take, QStringLiteral("pagamento"), sequencialPagamento);
            bind(*take, QStringLiteral("usuario"), logKey().usuario);
            bind(*take, QStringLiteral("estacao"), db::ClaimLocks::thisStation());
            bind(*take, QStringLiteral("inicio"), rtl::Clock::workstationNow());
            bind(*take, QStringLiteral("marca"), locks().holderMark());
            take->ExecSQL();
            answer.kind = ClaimAnswer::Taken;
            return true;
        });
    } catch (...) {
        locks().release(sequencialPagamento);
        throw;
    }
    if (answer.kind == ClaimAnswer::Sent || answer.kind == ClaimAnswer::Sending)
        locks().release(sequencialPagamento);
    return answer;
}

std::vector<BatchClaimRow> HostFormData::abandonedClaims()
{
    std::vector<qint64> keys;
    {
        auto q = statement(kSqlClaimKeys);
        q->Open();
        const QueryRow row(q.get());
        for (q->First(); !q->Eof(); q->Next())
            keys.push_back(row.integer(QStringLiteral("SEQUENCIAL_PAGAMENTO")));
    }
    std::vector<BatchClaimRow> abandoned;
    for (const qint64 key : keys) {
        if (locks().holds(key) || !locks().take(key))
            continue;
        // Read again under the lock: its run may have ended well since the keys were read.
        const auto claim = claimRow(key);
        if (claim && locks().holderGone(claim->marca))
            abandoned.push_back(*claim);
        else
            locks().release(key);
    }
    return abandoned;
}

// On a server two runs may both find the name free and write it at once: the unique
// index lets one through and refuses the other, to which the name is then another's.
bool HostFormData::reserveFile(qint64 sequencialPagamento, const QString &caminho, const QString &temporario)
{
    const bool joined = db::TQuery(m_databaseName).Database().InTransaction();
    try {
        return inTransaction([&] {
            auto q = statement(kSqlReserveFile);
            bind(*q, QStringLiteral("caminho"), caminho);
            bind(*q, QStringLiteral("temporario"), temporario);
            bind(*q, QStringLiteral("pagamento"), sequencialPagamento);
            bind(*q, QStringLiteral("nome"), QFileInfo(caminho).completeBaseName().toUpper());
            const QDate today = rtl::Clock::workstationNow().date();
            bind(*q, QStringLiteral("dia"), QDateTime(today, QTime(0, 0)));
            bind(*q, QStringLiteral("amanha"), QDateTime(today.addDays(1), QTime(0, 0)));
            q->ExecSQL();
            return q->RowsAffected() == 1;
        });
    } catch (const db::EDatabaseError &) {
        if (joined)
            throw;  // the caller's transaction failed with it, and is the caller's to end
        auto held = statement(kSqlFileHeld);
        bind(*held, QStringLiteral("caminho"), caminho);
        bind(*held, QStringLiteral("pagamento"), sequencialPagamento);
        held->Open();
        if (QueryRow(held.get()).integer(QStringLiteral("QTDE")) == 0)
            throw;
        return false;
    }
}

void HostFormData::dropClaim(qint64 sequencialPagamento)
{
    try {
        auto q = statement(kSqlDropClaim);
        bind(*q, QStringLiteral("pagamento"), sequencialPagamento);
        q->ExecSQL();
    } catch (...) {
        locks().release(sequencialPagamento);
        throw;
    }
    locks().release(sequencialPagamento);
}

void HostFormData::leaveClaim(qint64 sequencialPagamento) { locks().release(sequencialPagamento); }

void HostFormData::writeSent(const SentBatch &batch)
{
    auto sequence = statement(kSqlSequence);
    execBound(*sequence, {{QStringLiteral("conta"), batch.sequencialContaCorrente}});
    auto name = statement(kSqlFileName);
    execBound(*name, {{QStringLiteral("nome"), batch.nomeArquivo}, {QStringLiteral("pagamento"), batch.sequencialPagamento}});
    auto sent = statement(kSqlSent);
    execBound(*sent, {{QStringLiteral("pagamento"), batch.sequencialPagamento}});
    auto history = statement(kSqlAddSend);
    execBound(*history, {{QStringLiteral("pagamento"), batch.sequencialPagamento},
                         {QStringLiteral("nome"), batch.nomeArquivo},
                         {QStringLiteral("caminho"), batch.caminho},
                         {QStringLiteral("usuario"), logKey().usuario},
                         {QStringLiteral("estacao"), db::ClaimLocks::thisStation()},
                         {QStringLiteral("data"), rtl::Clock::workstationNow()}});
    auto recorded = statement(kSqlClaimRecorded);
    execBound(*recorded, {{QStringLiteral("pagamento"), batch.sequencialPagamento}});
}

// A connection lost among the statements took the transaction with it; one lost at the
// commit may have lost only the server's answer.
void HostFormData::recordSent(const SentBatch &batch)
{
    try {
        inTransaction([&] {
            writeSent(batch);
            return true;
        });
    } catch (const db::ECommitUnconfirmed &) {
        throw RecordingUnconfirmed();
    }
}

HostSenha::HostSenha(PagamentoBancoSenhaHostForm &dialog) : m_dialog(dialog)
{
    ValorTotalArquivo = dialog.ValorTotalArquivo;
    ValorTotalPagamento = dialog.ValorTotalPagamento;
    QtdeRegistrosLote = dialog.QtdeRegistrosLote;
    QtdeRegistrosArquivo = dialog.QtdeRegistrosArquivo;
}

HostSenha::~HostSenha()
{
    m_dialog.ValorTotalArquivo = ValorTotalArquivo;
    m_dialog.ValorTotalPagamento = ValorTotalPagamento;
    m_dialog.QtdeRegistrosLote = QtdeRegistrosLote;
    m_dialog.QtdeRegistrosArquivo = QtdeRegistrosArquivo;
}

bool HostSenha::cpfValid(const QString &cpf)
{
    m_dialog.CheckCPF1.setCPF(cpf);
    return m_dialog.CheckCPF1.Valid();
}

bool HostSenha::cgcValid(const QString &cgc)
{
    m_dialog.CheckCGC1.setCGC(cgc);
    return m_dialog.CheckCGC1.Valid();
}

std::optional<QString> HostSenha::runOpenDialog(const QString &path)
{
    m_dialog.OpenDialog1.FileName = path;
    if (!m_dialog.OpenDialog1.Execute || !m_dialog.OpenDialog1.Execute(m_dialog.OpenDialog1))
        return std::nullopt;
    return m_dialog.OpenDialog1.FileName;
}

void VclMessages::information(const QString &text)
{
    vcl::MessageDlg(text, vcl::MsgType::Information, vcl::mbOK);
}

void VclMessages::error(const QString &text)
{
    vcl::MessageDlg(text, vcl::MsgType::Error, vcl::mbOK);
}

void VclMessages::warning(const QString &text)
{
    vcl::MessageDlg(text, vcl::MsgType::Warning, vcl::mbOK);
}

bool VclMessages::confirm(const QString &text)
{
    // What is asked cannot be taken back once a file reaches the bank: Enter answers No.
    return vcl::MessageBox(text, vcl::defaultCaption(vcl::MsgType::Confirmation), vcl::MsgType::Confirmation,
                           vcl::mbYesNo, vcl::mbNo)
        == vcl::mrYes;
}

void VclMessages::plain(const QString &text)
{
    // What the screens still had to draw comes first, so the box does not stand over a
    // half-painted window.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    vcl::ShowMessage(text);
}

} // namespace quira::remittance

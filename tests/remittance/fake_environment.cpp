/*
 * Answers a remittance run from values held in memory: the item rows give the totals, the lots and
 * the cursors, while maps of claims and sent files play the part of the database. A batch goes
 * from claimBatch through reserveFile to recordSent, and its claim stays until dropClaim erases
 * it. openItems and openLotItems refill one shared cursor, so opening either ends a walk begun
 * with the other. Flags, hooks and answer queues set by a test decide which step fails and what
 * the dialog returns.
 */
#include "tests/remittance/fake_environment.h"

#include "src/common/check_cgc.h"
#include "src/common/check_cpf.h"
#include "src/remittance/fields.h"

#include <QDir>
#include <algorithm>
#include <stdexcept>

namespace quira::remittance::testing {

// Given values replace the defaults column by column. The reference stays good while more items
// are added, since a deque does not move its elements when it grows at the end. Changing
// VALOR_BRUTO through it leaves the totals as they were until the next addItem.
MapRow &FakeData::addItem(const QVariantMap &values)
{
    QVariantMap all = itemDefaults();
    for (auto it = values.begin(); it != values.end(); ++it)
        all.insert(it.key(), it.value());
    items.emplace_back(all);
    refreshTotals();
    return items.back();
}

void FakeData::refreshTotals()
{
    // Every row carries the same two totals, so the sum must be complete before the second loop
    // writes it: items of 100 and 50 both end with a total of 150 and a count of 2.
    rtl::Currency total;
    for (const MapRow &row : items)
        total += row.money(QStringLiteral("VALOR_BRUTO"));
    for (MapRow &row : items) {
        row.values().insert(QStringLiteral("VALOR_TOTAL"), total.toString(4));
        row.values().insert(QStringLiteral("QTD_PAGAMENTOS"), qlonglong(items.size()));
    }
}

Cursor &FakeData::openItems()
{
    // The cursor keeps pointers into `items`, not copies, so removing items while it is being read
    // would leave them dangling.
    m_cursor.rows.clear();
    for (const MapRow &row : items)
        m_cursor.rows.push_back(&row);
    m_cursor.first();
    return m_cursor;
}

Cursor &FakeData::openLotItems(const Lot &lot)
{
    // Lots are numbered from 1, so the default 0 of lotItemsFail and lotItemsGone matches none of
    // them.
    if (lot.numero == lotItemsFail)
        throw std::runtime_error("ORA-03113: end-of-file on communication channel");
    m_cursor.rows.clear();
    // For the lot in lotItemsGone the cursor comes back empty, though openLots still lists the lot
    // because its rows stay in `items`.
    for (const MapRow &row : items)
        if (lot.numero != lotItemsGone && row.text(QStringLiteral("FINALIDADE_DOC")) == lot.finalidade
            && row.text(QStringLiteral("MODALIDADE_PAGAMENTO")) == lot.modalidade)
            m_cursor.rows.push_back(&row);
    m_cursor.first();
    return m_cursor;
}

// Gives one lot for each distinct pair of FINALIDADE_DOC and MODALIDADE_PAGAMENTO, numbered in the
// order the pairs first appear: items 20/01, 20/30, 20/01 give lots 1 and 2.
std::vector<Lot> FakeData::openLots()
{
    if (lotQueryFails)
        throw std::runtime_error("ORA-00942: table or view does not exist");
    std::vector<Lot> lots;
    for (const MapRow &row : items) {
        const QString f = row.text(QStringLiteral("FINALIDADE_DOC"));
        const QString m = row.text(QStringLiteral("MODALIDADE_PAGAMENTO"));
        if (f.isEmpty())
            continue;
        bool seen = false;
        for (const Lot &l : lots)
            seen = seen || (l.finalidade == f && l.modalidade == m);
        if (!seen)
            lots.push_back({f, m, int(lots.size()) + 1, 0});
    }
    // Copied by value, so the test's own list keeps its numbers. These lots are numbered after
    // those of the items and are not checked for duplicates.
    for (Lot l : extraLots) {
        l.numero = int(lots.size()) + 1;
        lots.push_back(l);
    }
    // The count goes into each lot in a last pass, as it is not known until the extra lots are in.
    for (Lot &l : lots)
        l.qtdeLotes = int(lots.size());
    return lots;
}

LogKey FakeData::logKey()
{
    return {paymentRow.integer(QStringLiteral("SEQUENCIAL_PAGAMENTO")), QStringLiteral("QUIRA")};
}

void FakeData::clearLog()
{
    // Rows of other batches must outlive the clearing, so only those with this payment's number
    // go; logCount filters the same way.
    const qint64 own = logKey().sequencialPagamento;
    log.erase(std::remove_if(log.begin(), log.end(), [own](const LogRow &r) { return r.batch == own; }), log.end());
}

int FakeData::logCount()
{
    const qint64 own = logKey().sequencialPagamento;
    return int(std::count_if(log.begin(), log.end(), [own](const LogRow &r) { return r.batch == own; }));
}

// The order of the tests matters: a live run elsewhere wins over a claim left behind, and a claim
// left behind wins over the record of a file sent. Only the last case, Taken, writes a new claim.
ClaimAnswer FakeData::claimBatch(qint64 p, std::optional<int> resendOf)
{
    ClaimAnswer answer;
    if (otherRuns.count(p)) {
        answer.kind = ClaimAnswer::Sending;
        answer.holder = claims[p];
        return answer;
    }
    // A claim this run already holds also ends here, as the map does not tell whose it is.
    if (const auto left = claims.find(p); left != claims.end()) {
        m_held.insert(p);
        answer.kind = ClaimAnswer::Abandoned;
        answer.holder = left->second;
        return answer;
    }
    if (const auto done = sentFiles.find(p); done != sentFiles.end()) {
        // A batch known only by its file name gets an answer with just that name, the other fields
        // of lastSend keeping their defaults.
        const auto files = history.find(p);
        if (files != history.end() && !files->second.empty())
            answer.lastSend = files->second.back();
        else
            answer.lastSend.nomeArquivo = done->second;
        answer.answered = answered.count(p) != 0;
        // A resend goes on only if it names the latest send and the bank has answered nothing.
        // With sends 1 and 2 in the history, resendOf 2 passes and resendOf 1 gets Sent.
        if (!resendOf || *resendOf != answer.lastSend.envio || answer.answered) {
            answer.kind = ClaimAnswer::Sent;
            return answer;
        }
        // The hook is emptied before it runs, so the second claimBatch cannot run it again. That
        // call judges the state afresh: if the hook put send 3 in the history and left no claim,
        // resendOf 2 no longer matches and the answer is Sent.
        if (beforeResend) {
            const auto once = std::move(beforeResend);
            beforeResend = nullptr;
            once();
            return claimBatch(p, resendOf);
        }
    }
    BatchClaimRow &claim = claims[p];
    claim.sequencialPagamento = p;
    claim.estacao = QStringLiteral("esta estação");
    m_held.insert(p);
    answer.kind = ClaimAnswer::Taken;
    return answer;
}

std::vector<BatchClaimRow> FakeData::abandonedClaims()
{
    std::vector<BatchClaimRow> left;
    // Takes hold of each claim it returns, so a second call does not return it again unless
    // leaveClaim let it go in between.
    for (const auto &[p, claim] : claims)
        if (!otherRuns.count(p) && !m_held.count(p)) {
            m_held.insert(p);
            left.push_back(claim);
        }
    return left;
}

bool FakeData::reserveFile(qint64 p, const QString &caminho, const QString &temporario)
{
    // Two batches may not claim one path, but a batch may reserve again and replace its own. A
    // refusal changes nothing.
    for (const auto &[other, claim] : claims)
        if (other != p && claim.caminho == caminho)
            return false;
    claims[p].caminho = caminho;
    claims[p].temporario = temporario;
    return true;
}

void FakeData::recordSent(const SentBatch &batch)
{
    // The hook runs ahead of the failures, so it takes effect even when the recording then throws.
    if (beforeRecording)
        beforeRecording();
    if (!recordFailure.isEmpty())
        throw std::runtime_error(recordFailure.toStdString());
    // An unset optional does not equal false, so this throws only when the test asked for a commit
    // that was not made, with nothing recorded yet.
    if (recordingUnconfirmed == false)
        throw RecordingUnconfirmed();
    sent.push_back(batch);
    sentFiles[batch.sequencialPagamento] = batch.nomeArquivo;
    std::vector<BatchSend> &files = history[batch.sequencialPagamento];
    // Sends are numbered from 1 by the size of the list before the insertion, which is the number
    // claimBatch compares with resendOf. The fixed time keeps results the same from run to run.
    files.push_back({int(files.size()) + 1, batch.nomeArquivo, batch.caminho, QStringLiteral("esta estação"),
                     QDateTime(QDate(2026, 12, 14), QTime(10, 30))});
    // The claim is marked, not erased: until dropClaim, claimBatch would still answer Abandoned
    // for this batch.
    claims[batch.sequencialPagamento].recorded = true;
    // False has already thrown above, so a value here means true: the caller gets the same
    // exception, but the send is in the records.
    if (recordingUnconfirmed)
        throw RecordingUnconfirmed();
}

std::optional<SettledTitle> FakeData::settledTitle(qint64 s)
{
    auto it = settled.find(s);
    if (it == settled.end())
        return std::nullopt;
    return it->second;
}

QString FakeData::supplierPersonKind(qint64 code)
{
    auto it = personKinds.find(code);
    return it == personKinds.end() ? QStringLiteral("J") : it->second;
}

bool checkCpf(const QString &text) { return common::TCheckCPF::IsValid(text); }
bool checkCgc(const QString &text) { return common::TCheckCGC::IsValid(text); }

std::optional<QString> FakeSenha::runOpenDialog(const QString &path)
{
    dialogPaths << path;
    // An empty queue and a queued nullopt both mean no file chosen. The nullopt is used up, so the
    // next call gets the answer after it.
    if (dialogAnswers.empty() || !dialogAnswers.front()) {
        if (!dialogAnswers.empty())
            dialogAnswers.pop_front();
        return std::nullopt;
    }
    const QString answer = *dialogAnswers.front();
    dialogAnswers.pop_front();
    return answer;
}

void FakeReport::preview(const LogReportLabels &labels, const LogKey &key)
{
    // Noted before the failure, so a test can see what a failed preview was asked to show.
    previews.push_back(labels);
    keys.push_back(key);
    if (fails)
        throw std::runtime_error("impressora indisponível");
}

QVariantMap itemDefaults()
{
    // The amounts are zero and the lot pair is 20/01, so items added without overrides share one
    // lot and add nothing to the total.
    return {
        {"TIPO", "D"},
        {"SEQUENCIAL_TITULO_PAGAR", 0},
        {"CODIGO_FORNECEDOR", 500},
        {"NUMERO_TITULO", "NF-1001"},
        {"SEQUENCIAL_ITEM_PAGAMENTO", 9001},
        {"FINALIDADE_DOC", "20"},
        {"MODALIDADE_PAGAMENTO", "01"},
        {"DESCRICAO_MODALIDADE", "Crédito em conta"},
        {"DATA_PAGAMENTO_SEM_FORMATO", QDate(2026, 12, 15)},
        {"DATA_VENCIMENTO_SEM_FORMATO", QDate(2026, 12, 15)},
        {"DATA_VENCIMENTO_ORIGINAL", QDate(2026, 12, 15)},
        {"TIPO_DESCONTO", "V"},
        {"DESCONTO", "0"},
        {"DESCONTO_DIARIO", "0"},
        {"DESPESAS", "0"},
        {"ABATIMENTO", "0"},
        {"MULTA", "0"},
        {"MORA_DIARIA", "0"},
        {"VALOR_MORA", "0"},
        {"DIAS_ATRASO", 0},
        {"TIPO_PESSOA", "J"},
        {"RAZAO_SOCIAL_FORNECEDOR", "Fornecedora Ação Ltda"},
        {"CGC_FORNECEDOR", "11.444.777/0001-61"},
        {"ENDERECO_FORNECEDOR", "Av. São João 1500"},
        {"BAIRRO_FORNECEDOR", "Centro"},
        {"CIDADE_FORNECEDOR", "Ribeirão Preto"},
        {"CEP_FORNECEDOR", "14010-100"},
        {"UF_FORNECEDOR", "SP"},
        {"EMAIL_FORNECEDOR", "financeiro@acao.com.br"},
        {"FONE_FORNECEDOR", "(16) 3333-4444"},
        {"CODIGO_BANCO_FORNECEDOR", "237"},
        {"CODIGO_AGENCIA_FORNECEDOR", "1234"},
        {"DIGITO_AGENCIA_FORNECEDOR", "5"},
        {"CONTA_CORRENTE", "98765"},
        {"DIGITO_CONTA_CORRENTE", "1X"},
        {"RAZAO_SOCIAL_FAVORECIDO", "Fornecedora Ação Ltda"},
        {"TIPO_PESSOA_FAVORECIDO", "J"},
        {"CNPJ_FAVORECIDO", "11.444.777/0001-61"},
        {"VALOR_BRUTO", "0"},
        {"VALOR_DOCUMENTO", "0"},
    };
}

FakeBatch::FakeBatch(int bank)
{
    // The number 77 is also what logKey gives, and so the batch by which log rows are written,
    // counted and cleared.
    data.paymentRow = MapRow({
        {"SEQUENCIAL_PAGAMENTO", 77},
        {"DATA_PAGAMENTO", QDate(2026, 12, 15)},
        {"NUMERO_PAGAMENTO", 12},
        {"SEQUENCIAL_CONTA_CORRENTE", 5},
        {"RAZAO_SOCIAL_EMPRESA", "Quira Indústria Ltda"},
        {"CODIGO_BANCO", bank},
        {"LEIAUTE_PAGFOR", "CNAB 240"},
        {"REMESSA_PIX", 0},
    });
    // Setting the row makes parameter() return it; a test that resets the optional gets a null
    // pointer instead. `dir` is built before this body runs, so its path can be used here.
    data.parameterRow = MapRow({
        {"CODIGO_BANCO", bank},
        {"BANCO", "Banco da Conta"},
        {"TIPO_INSCRICAO_EMPRESA", "02"},
        {"DIGITO_AGENCIA", "1"},
        {"CODIGO_CONVENIO_PAGAMENTO", "123456"},
        {"VERSAO_LEIAUTE_ARQUIVO_PAGFOR", "081"},
        {"VERSAO_LEIAUTE_LOTE_PAGFOR", "042"},
        {"DENSIDADE_GRAVACAO_PAGFOR", "01600"},
        {"CNPJ_EMPRESA", "11.222.333/0001-81"},
        {"CODIGO_AGENCIA", "0350"},
        {"NUMERO_CONTA", "12345"},
        {"DIGITO_CONTA", "7"},
        {"RAZAO_SOCIAL_EMPRESA", "Quira Indústria Ltda"},
        {"ENDERECO", "Rua das Flores 100"},
        {"CIDADE", "São Paulo"},
        {"CEP", "01310"},
        {"COMPLEMENTO_CEP", "100"},
        {"UF", "SP"},
        {"DIRETORIO_ARQUIVO_REMESSA", dir.path() + QDir::separator()},
    });
}

MapRow &FakeBatch::title(const QString &modality, const QString &amount, qint64 key)
{
    // One key sets all three identifiers: key 7 gives title 7, item 9007 and NF-7. Key 1 gives
    // item 9001, the number itemDefaults also uses.
    return data.addItem({{"MODALIDADE_PAGAMENTO", modality},
                         {"VALOR_BRUTO", amount},
                         {"SEQUENCIAL_TITULO_PAGAR", key},
                         {"SEQUENCIAL_ITEM_PAGAMENTO", 9000 + key},
                         {"NUMERO_TITULO", QStringLiteral("NF-%1").arg(key)}});
}

} // namespace quira::remittance::testing

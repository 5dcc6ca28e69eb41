#include "src/printing/print_claim.h"

#include "src/printing/aviso_impressao.h"
#include "src/printing/title_marks.h"

#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/pg_connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/rtl/abort.h"
#include "platform/vcl/dialogs.h"

#include <QThread>

#include <algorithm>
#include <memory>

namespace quira::printing {

namespace {

const QString kTabela = QStringLiteral("QUIRA_FIN.IMPRESSAO_FORMULARIO");
const QString kSqlImpressao = QStringLiteral("select QUIRA_FIN.SQ_IMPRESSAO_FORMULARIO.NEXTVAL as CHAVE from DUAL");

// Each kind of form holds its keys in a stretch of the database's claim locks of its own,
// its rows told apart by TIPO.
const struct {
    Formulario formulario;
    db::ClaimKind kind;
    const char *tipo;
} kFormularios[] = {
    {Formulario::Cheques, {2, "os cheques da conta"}, "C"},
    {Formulario::Boletos, {3, "o boleto do título"}, "B"},
    {Formulario::Duplicatas, {4, "a duplicata do título"}, "D"},
};

const auto &doFormulario(Formulario f)
{
    for (const auto &k : kFormularios)
        if (k.formulario == f)
            return k;
    return kFormularios[0];
}

db::TDatabase &baseDoModulo() { return db::TQuery(QStringLiteral("Data_Base")).Database(); }

QString desde(const db::ClaimRow &row) { return row.inicio.toString(QStringLiteral("dd/MM/yyyy HH:mm")); }

using Linhas = std::vector<const db::ClaimRow *>;

Linhas naSituacao(const Linhas &run, const char *situacao)
{
    Linhas quais;
    for (const db::ClaimRow *row : run)
        if (row->situacao == QLatin1String(situacao))
            quais.push_back(row);
    return quais;
}

// What the clerk is to check of `rows`, and where it went: duplicatas handed over one by
// one are named each; the other forms go together, as the run named them.
QString confira(Formulario formulario, const Linhas &rows)
{
    QString texto = rows.front()->value("CONFIRA").toString();
    if (formulario == Formulario::Duplicatas) {
        QStringList itens;
        for (const db::ClaimRow *row : rows)
            if (const QString item = row->value("ITEM").toString(); !item.isEmpty())
                itens << item;
        if (!itens.isEmpty())
            texto = ImpressaoDuplicatas({}, itens).confira;
    }
    for (const db::ClaimRow *row : rows)
        if (const QString onde = row->value("DESTINO").toString(); !onde.isEmpty())
            return texto + QLatin1Char(' ') + onde;
    return texto;
}

QString interrompida(Formulario formulario, const Linhas &run)
{
    const db::ClaimRow &row = *run.front();
    const QString inicio = QStringLiteral("A impressão de %1 iniciada em %2 pela estação %3 foi interrompida")
                               .arg(row.value("DESCRICAO").toString(), desde(row), row.estacao);
    const Linhas registradas = naSituacao(run, "R"), entregando = naSituacao(run, "E");
    if (registradas.empty() && entregando.empty())
        return inicio + QStringLiteral(" antes de ser registrada: nada foi entregue à impressora.");
    QStringList confiras;
    if (!registradas.empty())
        confiras << QStringLiteral("confira ") + confira(formulario, registradas);
    if (!entregando.empty())
        confiras << QStringLiteral("confira %1 (impressão não registrada)").arg(confira(formulario, entregando));
    return inicio + QStringLiteral(": ") + confiras.join(QStringLiteral("; ")) + QLatin1Char('.');
}

QString emCurso(const db::ClaimRow &holder, const Impressao &propria)
{
    if (holder.estacao.isEmpty())
        return QStringLiteral("A impressão de %1 já está sendo feita por outra estação. Impressão cancelada !")
            .arg(propria.descricao);
    return QStringLiteral("A impressão de %1 já está sendo feita pela estação %2 desde %3. Impressão cancelada !")
        .arg(holder.value("DESCRICAO").toString(), holder.estacao, desde(holder));
}

db::ClaimTable *novaTabela(Formulario formulario)
{
    const auto &f = doFormulario(formulario);
    return new db::ClaimTable(baseDoModulo(), f.kind, kTabela, QStringLiteral("CHAVE"),
                              {{QStringLiteral("TIPO"), QString::fromLatin1(f.tipo)}});
}

// What the runs cut off left, told once a run and let go. True when a run told may have
// handed over a form of `proprias`.
bool tell(Formulario formulario, db::ClaimTable &table, const std::vector<db::ClaimRow> &rows,
          const std::vector<qint64> &proprias = {})
{
    std::map<qint64, Linhas> runs;
    for (const db::ClaimRow &row : rows)
        runs[row.value("IMPRESSAO").toLongLong()].push_back(&row);
    bool entregues = false;
    for (const auto &[impressao, run] : runs) {
        std::vector<qint64> keys;
        bool entregou = false;
        for (const db::ClaimRow *row : run) {
            keys.push_back(row->key);
            const bool saiu = row->situacao != QLatin1String("G");
            entregou = entregou || saiu;
            entregues = entregues || (saiu && std::find(proprias.begin(), proprias.end(), row->key) != proprias.end());
        }
        table.drop(keys);
        vcl::MessageDlg(interrompida(formulario, run), entregou ? vcl::MsgType::Warning : vcl::MsgType::Information,
                        vcl::mbOK);
    }
    return entregues;
}

qint64 proximaImpressao()
{
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(kSqlImpressao);
    q.Open();
    return q.FieldByName(QStringLiteral("CHAVE"))->AsLargeInt();
}

// A title the host's data set gives twice is claimed once.
Impressao semRepetidas(Impressao impressao)
{
    std::sort(impressao.chaves.begin(), impressao.chaves.end());
    impressao.chaves.erase(std::unique(impressao.chaves.begin(), impressao.chaves.end()), impressao.chaves.end());
    return impressao;
}

} // namespace

Impressao ImpressaoDuplicatas(std::vector<qint64> chaves, const QStringList &numeros)
{
    const bool uma = numeros.size() == 1;
    Impressao impressao{Formulario::Duplicatas, std::move(chaves),
                        QStringLiteral("%1 %2 (%3 %4)")
                            .arg(numeros.size())
                            .arg(uma ? QStringLiteral("duplicata") : QStringLiteral("duplicatas"),
                                 uma ? QStringLiteral("título") : QStringLiteral("títulos"), lista(numeros)),
                        (uma ? QStringLiteral("a duplicata do título ") : QStringLiteral("as duplicatas dos títulos "))
                            + lista(numeros)};
    if (impressao.chaves.size() == std::size_t(numeros.size()))
        for (std::size_t i = 0; i < impressao.chaves.size(); ++i)
            impressao.itens.emplace(impressao.chaves[i], numeros[qsizetype(i)]);
    return impressao;
}

void PrintClaim::tellAbandoned(Formulario formulario)
{
    const std::unique_ptr<db::ClaimTable> table(novaTabela(formulario));
    tell(formulario, *table, table->abandoned());
}

// The holder of a key whose lock another run has just taken writes its row right after:
// read again for a moment, so that the clerk is told who prints, from where and since when.
db::ClaimRow PrintClaim::holderOf(db::ClaimRow held)
{
    for (int attempt = 0; attempt < 50 && held.estacao.isEmpty(); ++attempt) {
        QThread::msleep(10);
        try {
            if (const auto row = m_table.row(held.key))
                held = *row;
        } catch (const db::EDatabaseError &) {
            break;
        }
    }
    return held;
}

PrintClaim::PrintClaim(const Impressao &impressao)
    : m_impressao(semRepetidas(impressao)), m_table(baseDoModulo(), doFormulario(impressao.formulario).kind, kTabela,
                                      QStringLiteral("CHAVE"),
                                      {{QStringLiteral("TIPO"), QString::fromLatin1(doFormulario(impressao.formulario).tipo)}})
{
    const Formulario formulario = m_impressao.formulario;
    bool entregues = tell(formulario, m_table, m_table.abandoned(), m_impressao.chaves);
    const auto naoReservada = [this](const db::EDatabaseError &erro) {
        // A connection lost at the claim's commit cannot say whether its rows were written:
        // only that nothing was printed, which holds whatever the server kept.
        const db::PgConnection *server = baseDoModulo().Server();
        const QString motivo = server && !server->Reachable()
                                   ? QStringLiteral("a conexão com o servidor de banco de dados caiu.")
                                   : erro.Message();
        vcl::MessageDlg(QStringLiteral("Não foi possível reservar a impressão de %1: %2\rNada foi impresso.")
                            .arg(m_impressao.descricao, motivo),
                        vcl::MsgType::Error, vcl::mbOK);
        rtl::Abort();
    };
    QVariantMap valores{{QStringLiteral("DESCRICAO"), m_impressao.descricao},
                        {QStringLiteral("CONFIRA"), m_impressao.confira}};
    try {
        valores.insert(QStringLiteral("IMPRESSAO"), proximaImpressao());
    } catch (const db::EDatabaseError &erro) {
        naoReservada(erro);
    }
    // A run cut off since the look above is told, and the forms asked for again, once.
    for (int attempt = 0; attempt < 2 && !m_held; ++attempt) {
        db::ClaimTable::Answer answer;
        try {
            answer = m_table.take(m_impressao.chaves, valores);
        } catch (const db::EDatabaseError &erro) {
            naoReservada(erro);
        }
        switch (answer.outcome) {
        case db::ClaimTable::Outcome::Taken:
            m_held = true;
            break;
        case db::ClaimTable::Outcome::Abandoned:
            entregues = tell(formulario, m_table, {answer.row}, m_impressao.chaves) || entregues;
            continue;
        case db::ClaimTable::Outcome::Held:
            vcl::MessageDlg(emCurso(holderOf(answer.row), m_impressao), vcl::MsgType::Error, vcl::mbOK);
            rtl::Abort();
        }
    }
    if (!m_held) {
        vcl::MessageDlg(emCurso({}, m_impressao), vcl::MsgType::Error, vcl::mbOK);
        rtl::Abort();
    }
    for (const qint64 k : m_impressao.chaves)
        m_estado[k] = 'G';
    // Boletos and duplicatas the run told may stand at the printer: printed again before
    // the clerk has looked, a title would have two.
    if (entregues && formulario != Formulario::Cheques) {
        m_held = false;
        try {
            m_table.drop(m_impressao.chaves);
        } catch (...) {
            m_table.leave(m_impressao.chaves);
        }
        vcl::MessageDlg(QStringLiteral("Nada foi impresso: confira primeiro o que a impressão interrompida entregou "
                                       "e peça de novo a impressão de %1.")
                            .arg(m_impressao.descricao),
                        vcl::MsgType::Error, vcl::mbOK);
        rtl::Abort();
    }
}

PrintClaim::~PrintClaim()
{
    if (!m_held)
        return;
    // Handed over and the clerk not told: left for the next run to tell.
    std::vector<qint64> contar, nunca;
    for (const auto &[k, estado] : m_estado)
        (estado == 'G' ? nunca : contar).push_back(k);
    m_table.leave(contar);
    // A run that printed nothing leaves nothing behind, even when the database kept it
    // waiting on another program's lock and gave up: it waits its turn again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        try {
            m_table.drop(nunca);
            return;
        } catch (...) {
        }
    }
    // The rows stay behind: the next run finds them abandoned, says nothing reached the
    // printer and lets them go.
}

const std::vector<qint64> &PrintClaim::orAll(const std::vector<qint64> &chaves) const
{
    return chaves.empty() ? m_impressao.chaves : chaves;
}

void PrintClaim::setState(const std::vector<qint64> &chaves, const QVariantMap &values, char estado)
{
    m_table.set(chaves, values);
    for (const qint64 k : chaves)
        m_estado[k] = estado;
}

void PrintClaim::handingOver(const QString &destino, const std::vector<qint64> &chaves)
{
    const std::vector<qint64> quais = orAll(chaves);
    // Committed as the marks are: a connection lost at the commit says it was not confirmed.
    MarkTransaction transacao;
    for (const qint64 k : quais) {
        QVariantMap values{{QStringLiteral("SITUACAO"), QStringLiteral("E")}, {QStringLiteral("DESTINO"), destino}};
        if (const auto item = m_impressao.itens.find(k); item != m_impressao.itens.end())
            values.insert(QStringLiteral("ITEM"), item->second);
        setState({k}, values, 'E');
    }
    transacao.keep();
}

void PrintClaim::handedBack(const std::vector<qint64> &chaves)
{
    const std::vector<qint64> quais = orAll(chaves);
    db::inTransaction(baseDoModulo(),
                      [&] { setState(quais, {{QStringLiteral("SITUACAO"), QStringLiteral("G")}}, 'G'); });
}

void PrintClaim::recorded(const std::vector<qint64> &chaves)
{
    setState(orAll(chaves), {{QStringLiteral("SITUACAO"), QStringLiteral("R")}}, 'R');
}

void PrintClaim::notRecorded(const std::vector<qint64> &chaves)
{
    const std::vector<qint64> quais = orAll(chaves);
    if (!chaves.empty())
        m_table.set(quais, {{QStringLiteral("SITUACAO"), QStringLiteral("G")}});
    for (const qint64 k : quais)
        m_estado[k] = 'G';
}

void PrintClaim::delivered(const std::vector<qint64> &chaves)
{
    const std::vector<qint64> entregues = orAll(chaves);
    std::erase_if(m_impressao.chaves,
                  [&](qint64 k) { return std::find(entregues.begin(), entregues.end(), k) != entregues.end(); });
    for (const qint64 k : entregues)
        m_estado.erase(k);
    m_held = !m_impressao.chaves.empty();
    try {
        m_table.drop(entregues);
    } catch (...) {
        // The forms are printed and marked: a row left behind only has the next run ask the
        // clerk to check them.
        m_table.leave(entregues);
    }
}

void PrintClaim::told() { delivered(m_impressao.chaves); }

} // namespace quira::printing

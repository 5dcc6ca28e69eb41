#include "src/printing/print_claim.h"

#include "src/printing/aviso_impressao.h"

#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/rtl/abort.h"
#include "platform/vcl/dialogs.h"

#include <algorithm>
#include <map>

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

QString interrompida(const db::ClaimRow &row)
{
    const QString inicio = QStringLiteral("A impressão de %1 iniciada em %2 pela estação %3 foi interrompida")
                               .arg(row.value("DESCRICAO").toString(), desde(row), row.estacao);
    if (row.situacao == QLatin1String("R"))
        return inicio + QStringLiteral(": confira %1.").arg(row.value("CONFIRA").toString());
    return inicio + QStringLiteral(" antes de ser registrada: nada foi entregue à impressora.");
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

// What the runs cut off left, told once a run and let go.
void tell(db::ClaimTable &table, const std::vector<db::ClaimRow> &rows)
{
    std::map<qint64, std::vector<const db::ClaimRow *>> runs;
    for (const db::ClaimRow &row : rows)
        runs[row.value("IMPRESSAO").toLongLong()].push_back(&row);
    for (const auto &[impressao, run] : runs) {
        std::vector<qint64> keys;
        for (const db::ClaimRow *row : run)
            keys.push_back(row->key);
        table.drop(keys);
        // Some of a run's forms recorded printed are enough for the clerk to check them all.
        const db::ClaimRow *said = run.front();
        for (const db::ClaimRow *row : run)
            if (row->situacao == QLatin1String("R"))
                said = row;
        vcl::MessageDlg(interrompida(*said),
                        said->situacao == QLatin1String("R") ? vcl::MsgType::Warning : vcl::MsgType::Information,
                        vcl::mbOK);
    }
}

qint64 proximaImpressao()
{
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(kSqlImpressao);
    q.Open();
    return q.FieldByName(QStringLiteral("CHAVE"))->AsLargeInt();
}

} // namespace

Impressao ImpressaoDuplicatas(std::vector<qint64> chaves, const QStringList &numeros)
{
    const bool uma = numeros.size() == 1;
    return {Formulario::Duplicatas, std::move(chaves),
            QStringLiteral("%1 %2 (%3 %4)")
                .arg(numeros.size())
                .arg(uma ? QStringLiteral("duplicata") : QStringLiteral("duplicatas"),
                     uma ? QStringLiteral("título") : QStringLiteral("títulos"), lista(numeros)),
            (uma ? QStringLiteral("a duplicata do título ") : QStringLiteral("as duplicatas dos títulos "))
                + lista(numeros)};
}

void PrintClaim::tellAbandoned(Formulario formulario)
{
    const std::unique_ptr<db::ClaimTable> table(novaTabela(formulario));
    tell(*table, table->abandoned());
}

namespace {
// A title the host's data set gives twice is claimed once.
Impressao semRepetidas(Impressao impressao)
{
    std::sort(impressao.chaves.begin(), impressao.chaves.end());
    impressao.chaves.erase(std::unique(impressao.chaves.begin(), impressao.chaves.end()), impressao.chaves.end());
    return impressao;
}
} // namespace

PrintClaim::PrintClaim(const Impressao &impressao)
    : m_impressao(semRepetidas(impressao)), m_table(baseDoModulo(), doFormulario(impressao.formulario).kind, kTabela,
                                      QStringLiteral("CHAVE"),
                                      {{QStringLiteral("TIPO"), QString::fromLatin1(doFormulario(impressao.formulario).tipo)}})
{
    tell(m_table, m_table.abandoned());
    const auto naoReservada = [this](const db::EDatabaseError &erro) {
        vcl::MessageDlg(QStringLiteral("Não foi possível reservar a impressão de %1: %2\rNada foi impresso.")
                            .arg(m_impressao.descricao, erro.Message()),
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
    for (int attempt = 0; attempt < 2; ++attempt) {
        db::ClaimTable::Answer answer;
        try {
            answer = m_table.take(m_impressao.chaves, valores);
        } catch (const db::EDatabaseError &erro) {
            naoReservada(erro);
        }
        switch (answer.outcome) {
        case db::ClaimTable::Outcome::Taken:
            m_held = true;
            return;
        case db::ClaimTable::Outcome::Abandoned:
            tell(m_table, {answer.row});
            continue;
        case db::ClaimTable::Outcome::Held:
            vcl::MessageDlg(emCurso(answer.row, m_impressao), vcl::MsgType::Error, vcl::mbOK);
            rtl::Abort();
        }
    }
    vcl::MessageDlg(emCurso({}, m_impressao), vcl::MsgType::Error, vcl::mbOK);
    rtl::Abort();
}

PrintClaim::~PrintClaim()
{
    if (!m_held)
        return;
    // Recorded and not known delivered: left for the next run to tell.
    m_table.leave({m_recorded.begin(), m_recorded.end()});
    std::vector<qint64> nunca;
    for (const qint64 k : m_impressao.chaves)
        if (!m_recorded.count(k))
            nunca.push_back(k);
    try {
        m_table.drop(nunca);
    } catch (...) {
        // The rows stay behind: the next run finds them abandoned, says nothing reached the
        // printer and lets them go.
    }
}

void PrintClaim::recorded(const std::vector<qint64> &chaves)
{
    const std::vector<qint64> &quais = chaves.empty() ? m_impressao.chaves : chaves;
    m_table.set(quais, {{QStringLiteral("SITUACAO"), QStringLiteral("R")}});
    m_recorded.insert(quais.begin(), quais.end());
}

void PrintClaim::notRecorded(const std::vector<qint64> &chaves)
{
    const std::vector<qint64> &quais = chaves.empty() ? m_impressao.chaves : chaves;
    if (!chaves.empty())
        m_table.set(quais, {{QStringLiteral("SITUACAO"), QStringLiteral("G")}});
    for (const qint64 k : quais)
        m_recorded.erase(k);
}

void PrintClaim::delivered(const std::vector<qint64> &chaves)
{
    const std::vector<qint64> entregues = chaves.empty() ? m_impressao.chaves : chaves;
    std::erase_if(m_impressao.chaves,
                  [&](qint64 k) { return std::find(entregues.begin(), entregues.end(), k) != entregues.end(); });
    for (const qint64 k : entregues)
        m_recorded.erase(k);
    m_held = !m_impressao.chaves.empty();
    try {
        m_table.drop(entregues);
    } catch (...) {
        // The forms are printed and marked: a row left behind only has the next run ask the
        // clerk to check them.
        m_table.leave(entregues);
    }
}

} // namespace quira::printing

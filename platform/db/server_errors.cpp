/*
 * Turns a database server's failure into the error the user reads, in two steps that do not call
 * each other. FaultOfState sorts a SQLSTATE into a ServerFault by the table, and ServerError words
 * that fault with the server, user, detail and statement of its context. The table leads to
 * neither PasswordMissing nor LostBefore, so a caller that wants those texts has to choose the
 * fault itself. Nothing here keeps state, and the error is returned rather than thrown.
 */
#include "platform/db/server_errors.h"

#include "platform/db/engine_errors.h"

#include <QByteArray>

namespace db {

namespace {

// A row matches by prefix, so a five-character state stands for itself alone and a two-character
// one for every state of its class.
struct StateFault {
    const char *state;  // a whole SQLSTATE, or its two-character class
    ServerFault fault;
};

// The first entry that matches wins: whole states before their classes.
const StateFault kStateFaults[] = {
    {"55P03", ServerFault::Busy},       // lock_not_available (lock_timeout)
    {"40P01", ServerFault::Busy},       // deadlock_detected
    {"40001", ServerFault::Busy},       // serialization_failure
    {"57014", ServerFault::Busy},       // query_canceled (statement_timeout)
    {"57P01", ServerFault::Lost},       // admin_shutdown, the backend terminated
    {"57P02", ServerFault::Lost},       // crash_shutdown
    {"57P03", ServerFault::Unreachable},// cannot_connect_now (starting, stopping)
    {"28P01", ServerFault::PasswordRefused},
    {"42501", ServerFault::Privilege},  // insufficient_privilege
    {"53100", ServerFault::DiskFull},
    {"08", ServerFault::Lost},
    {"28", ServerFault::Refused},
};

// The text of a connection that dropped while work was under way; what it says of the data depends
// on the caller having set inTransaction correctly.
QString lostText(const ServerFaultContext &c)
{
    // Outside a transaction a statement commits by itself, so the server may have carried it out
    // before its answer was lost; that is why this text asks for a check before repeating it.
    const QString what = c.inTransaction
        ? QStringLiteral("a transação em curso foi desfeita pelo servidor e nada dela foi gravado.")
        : QStringLiteral("o servidor não confirmou o comando em curso; confira se ele foi feito antes de repeti-lo.");
    return QStringLiteral("A conexão com o servidor de banco de dados %1 caiu: %2 Confira a rede e o servidor e "
                          "abra o programa de novo.").arg(c.server, what);
}

} // namespace

// For example "28P01" stops at its own row and gives PasswordRefused, while "28000" passes that
// row and gives Refused through "28". If the class rows came first, "28P01" would end as Refused
// too.
ServerFault FaultOfState(const QByteArray &sqlState)
{
    for (const StateFault &f : kStateFaults)
        if (sqlState.startsWith(f.state))
            return f.fault;
    // An empty state or one that no row covers, such as "23505", counts as a fault of the
    // statement itself.
    return ServerFault::Statement;
}

// The detail is shown only for Unreachable, Refused, Privilege and Statement, and the SQL only for
// the last two; the other texts stand without them.
EDatabaseError ServerError(ServerFault fault, const ServerFaultContext &c)
{
    const QString detail = c.detail.trimmed();
    switch (fault) {
    case ServerFault::Unreachable:
        // Both values go in one arg() call, which fills the places in a single pass. With chained
        // calls, a "%2" inside an inserted text would be taken for a place to fill.
        return EDatabaseError(QStringLiteral("Não foi possível alcançar o servidor de banco de dados %1: confira se ele "
                                             "está no ar, o nome e a porta do servidor e a rede desta estação.\n\n%2")
                                  .arg(c.server, detail));
    case ServerFault::PasswordRefused:
        return EDatabaseError(QStringLiteral("O servidor de banco de dados %1 recusou a senha do usuário %2: confira a "
                                             "senha no arquivo de configurações da instalação (seção [database], "
                                             "serverPassword) ou no arquivo de senhas do PostgreSQL (~/.pgpass).")
                                  .arg(c.server, c.user));
    case ServerFault::PasswordMissing:
        return EDatabaseError(QStringLiteral("O servidor de banco de dados %1 pede a senha do usuário %2 e nenhuma foi "
                                             "dada: ponha-a no arquivo de configurações da instalação (seção "
                                             "[database], serverPassword, arquivo com permissão 0600) ou no arquivo de "
                                             "senhas do PostgreSQL (~/.pgpass).")
                                  .arg(c.server, c.user));
    case ServerFault::Refused:
        return EDatabaseError(QStringLiteral("O servidor de banco de dados %1 recusou a conexão do usuário %2: peça ao "
                                             "administrador do banco que confira o usuário, o banco e as regras de "
                                             "acesso do servidor.\n\n%3")
                                  .arg(c.server, c.user, detail));
    case ServerFault::Lost: return EDatabaseError(lostText(c));
    // Nothing was sent in this case, so the text can say outright that nothing was recorded, which
    // Lost cannot do outside a transaction.
    case ServerFault::LostBefore:
        return EDatabaseError(QStringLiteral("A conexão com o servidor de banco de dados %1 caiu antes deste comando, e "
                                             "nada dele foi gravado: confira a rede e o servidor e abra o programa de novo.")
                                  .arg(c.server));
    case ServerFault::Busy:
        // The wait is given in whole seconds, any remainder cut off: 2500 ms would read as 2.
        return EDatabaseError(QStringLiteral("Os dados estão ocupados por outro usuário ou estação no servidor de banco "
                                             "de dados %1: depois de esperar %2 segundos, a operação não pôde ser feita "
                                             "e nada dela foi gravado. Tente novamente em alguns instantes.")
                                  .arg(c.server).arg(kBusyTimeoutMs / 1000));
    case ServerFault::Privilege:
        return EDatabaseError(QStringLiteral("O usuário %1 não tem permissão para esta operação no servidor de banco de "
                                             "dados %2: nada foi gravado. Peça ao administrador do banco a permissão.\n\n%3"
                                             "\n\nComando SQL:\n%4")
                                  .arg(c.user, c.server, detail, c.statement.trimmed()));
    case ServerFault::DiskFull:
        return EDatabaseError(QStringLiteral("Não há espaço livre no disco do servidor de banco de dados %1: as "
                                             "alterações não foram gravadas.").arg(c.server));
    case ServerFault::Statement: break;
    }
    // Statement arrives here through its break, and so would a value outside the enumeration, so
    // the function returns an error in every case.
    return EDatabaseError(QStringLiteral("O servidor de banco de dados %1 recusou o comando e nada dele foi gravado; "
                                         "avise o suporte com o texto abaixo.\n\n%2\n\nComando SQL:\n%3")
                              .arg(c.server, detail, c.statement.trimmed()));
}

} // namespace db

#pragma once
// A print run's claim on its forms, as a remittance's run claims its batch: the cheques of
// an account, or the boletos or duplicatas of titles, are the run's alone from before their
// forms are composed to after the clerk is told they were printed, whatever the programs
// and stations. A run that finds them held is refused by name. A run cut off leaves its
// claim behind, which the next run of these forms, or of any of their kind, finds and
// tells as far as the run got: composing (nothing reached the printer), handing the forms
// over to a place (they may stand there, not recorded printed), or recorded printed (whole
// where they went, the clerk not yet told).

#include "platform/db/claim_table.h"

#include <QString>
#include <QStringList>
#include <map>
#include <vector>

namespace quira::printing {

enum class Formulario { Cheques, Boletos, Duplicatas };

// What a run prints, in the clerk's words.
struct Impressao {
    Formulario formulario;
    std::vector<qint64> chaves;  // the account (cheques) or the receivables (boletos, duplicatas)
    QString descricao;           // "3 cheques (42 a 44) da conta 12345"
    QString confira;             // "os cheques 42 a 44"
    // Each key's own form, where the run hands its forms over one by one (a duplicata's title).
    std::map<qint64, QString> itens = {};
};

// The duplicatas of the receivables `chaves`, numbered `numeros`, as a run claims them.
Impressao ImpressaoDuplicatas(std::vector<qint64> chaves, const QStringList &numeros);

class PrintClaim {
public:
    // Tells what the runs of these forms cut off left, then takes the claim; forms another
    // run holds are refused by name (error box, silent abort), and so are boletos and
    // duplicatas a run cut off may have handed over: the clerk checks them first.
    explicit PrintClaim(const Impressao &impressao);
    // Lets go: a claim whose forms were handed over and the clerk not told stays for the
    // next run to tell; the rest goes.
    ~PrintClaim();
    PrintClaim(const PrintClaim &) = delete;
    PrintClaim &operator=(const PrintClaim &) = delete;

    // The forms of `chaves` (all when empty) go to `destino` now, not yet recorded printed:
    // said in the caller's transaction when one is open, else committed at once (raising
    // MarksUnconfirmed when the connection is lost at that commit).
    void handingOver(const QString &destino, const std::vector<qint64> &chaves = {});
    // The hand-over failed with nothing left where it went: as before handingOver().
    void handedBack(const std::vector<qint64> &chaves = {});
    // In the transaction that marks the forms printed: the claim says so too (of the keys
    // `chaves` only, when a run hands its forms over one by one).
    void recorded(const std::vector<qint64> &chaves = {});
    // The marks were taken back in the transaction: the claim is as before recorded() (of
    // the keys `chaves` only, when given).
    void notRecorded(const std::vector<qint64> &chaves = {});
    // The printer has the forms: the claim goes (on the keys `chaves` only, when given).
    void delivered(const std::vector<qint64> &chaves = {});
    // The clerk was told what was printed: the whole claim goes.
    void told();

    // Tells what the runs of `formulario` cut off left (a box each) and lets it go.
    static void tellAbandoned(Formulario formulario);

private:
    db::ClaimRow holderOf(db::ClaimRow held);
    void setState(const std::vector<qint64> &chaves, const QVariantMap &values, char estado);
    const std::vector<qint64> &orAll(const std::vector<qint64> &chaves) const;

    Impressao m_impressao;
    db::ClaimTable m_table;
    bool m_held = false;
    // What each key held has come to: 'G' composed, 'E' being handed over, 'R' recorded.
    std::map<qint64, char> m_estado;
};

} // namespace quira::printing

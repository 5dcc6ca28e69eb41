#pragma once
// A print run's claim on its forms, as a remittance's run claims its batch: the cheques of
// an account, or the boletos or duplicatas of titles, are the run's alone from before their
// forms are composed to after the printer has them, whatever the programs and stations. A
// run that finds them held is refused by name. The forms are recorded printed, claim and
// marks in one transaction, before they are handed to the printer; a run cut off leaves
// its claim behind, which the next run of the same forms finds and tells: cut off before
// the recording, nothing reached the printer; after it, the clerk is to check the forms.

#include "platform/db/claim_table.h"

#include <QString>
#include <QStringList>
#include <set>
#include <vector>

namespace quira::printing {

enum class Formulario { Cheques, Boletos, Duplicatas };

// What a run prints, in the clerk's words.
struct Impressao {
    Formulario formulario;
    std::vector<qint64> chaves;  // the account (cheques) or the receivables (boletos, duplicatas)
    QString descricao;           // "3 cheques (42 a 44) da conta 12345"
    QString confira;             // "os cheques 42 a 44"
};

// The duplicatas of the receivables `chaves`, numbered `numeros`, as a run claims them.
Impressao ImpressaoDuplicatas(std::vector<qint64> chaves, const QStringList &numeros);

class PrintClaim {
public:
    // Tells what the runs of these forms cut off left, then takes the claim; forms another
    // run holds are refused by name (error box, silent abort).
    explicit PrintClaim(const Impressao &impressao);
    // Lets go: a claim recorded and not delivered stays for the next run to tell.
    ~PrintClaim();
    PrintClaim(const PrintClaim &) = delete;
    PrintClaim &operator=(const PrintClaim &) = delete;

    // In the transaction that marks the forms printed: the claim says so too (of the keys
    // `chaves` only, when a run hands its forms over one by one).
    void recorded(const std::vector<qint64> &chaves = {});
    // The marks were taken back in the transaction: the claim is as before recorded() (of
    // the keys `chaves` only, when given).
    void notRecorded(const std::vector<qint64> &chaves = {});
    // The printer has the forms: the claim goes (on the keys `chaves` only, when given).
    void delivered(const std::vector<qint64> &chaves = {});

    // Tells what the runs of `formulario` cut off left (a box each) and lets it go.
    static void tellAbandoned(Formulario formulario);

private:
    Impressao m_impressao;
    db::ClaimTable m_table;
    bool m_held = false;
    std::set<qint64> m_recorded;  // the keys recorded printed and not yet delivered
};

} // namespace quira::printing

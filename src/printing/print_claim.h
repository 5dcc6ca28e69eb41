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

class PrintClaim {
public:
    // Tells what the runs of these forms cut off left, then takes the claim; forms another
    // run holds are refused by name (error box, silent abort).
    explicit PrintClaim(const Impressao &impressao);
    // Lets go: a claim recorded and not delivered stays for the next run to tell.
    ~PrintClaim();
    PrintClaim(const PrintClaim &) = delete;
    PrintClaim &operator=(const PrintClaim &) = delete;

    // In the transaction that marks the forms printed: the claim says so too.
    void recorded();
    // The marks were taken back in the transaction: the claim is as before recorded().
    void notRecorded() { m_recorded = false; }
    // The printer has the forms: the claim goes.
    void delivered();

    // Tells what the runs of `formulario` cut off left (a box each) and lets it go.
    static void tellAbandoned(Formulario formulario);

private:

    Impressao m_impressao;
    db::ClaimTable m_table;
    bool m_held = false;
    bool m_recorded = false;
};

} // namespace quira::printing

#pragma once
// The four pages whose modalities come from the bank's own lookups (Banrisul, Safra,
// Sofisa, SICOOB): what they share is one routine, what they differ in is a row of this
// table: the code groups of the page set-up and of the clean-up, and the controls each
// step touches.

namespace quira::modality {

struct PaginaConsulta {
    int banco;
    // The credit step that differs by bank; Sofisa and SICOOB share the chamber's.
    enum PassoCredito { Banrisul, Safra, Camara } passoCredito;
    const char *subPaginas;  // the page control of the bank's sub-pages
    const char *favorecido;  // shown by the set-up, hidden again for taxes
    const char *abaCredito, *abaBoleto, *abaContas, *abaTributo, *abaPix;  // nullptr: the bank has none

    // --- page set-up: the codes of each group (blank-separated, whole codes)
    const char *credito, *boleto, *contas, *tributo, *pix;
    const char *camara;      // clearing-chamber radio of the credit tab
    const char *bancoConta;  // the credit tab's supplier-bank edit, whose check the set-up runs
    // The credit tab's account edits (bank, branch, digit, account, digit) and bank search.
    const char *contaEdits, *botaoBanco;
    // Sofisa and SICOOB: the codes whose chamber is fixed by the set-up on a stored row.
    const char *docTedPreparacao;
    // Tax tab: reference-number label and edit, payment-code label, edit, search button
    // and description, then the exercise label and edit.
    const char *tributoControles[8];

    // --- clean-up of a new row
    const char *limpezaCredito;
    const char *anteriores;     // a previous code here keeps the bar-code type and its labels
    const char *docTedLimpeza;  // the codes whose chamber is fixed ("700" for 03, "018" else)
    const char *limpezaBoleto, *limpezaTributo, *limpezaPix;
    bool padroesSoVazios;  // Banrisul writes the credit defaults only into empty fields
};

// The row of the paying bank (nullptr for the other banks).
const PaginaConsulta *PaginaConsultaDoBanco(int banco);

} // namespace quira::modality

#pragma once
// A bank's cheque form as its bank row gives it: lines per inch, one cheque's width, how
// many side by side, the page's lines, and where each item of the first cheque of a page
// goes (a cheque further right is shifted by whole widths).

#include <optional>

namespace db {
class TDataSet;
}

namespace quira::printing::cheques {

struct Posicao {
    int linha = 0;
    int coluna = 0;
};

struct LeiauteCheque {
    bool oitavos = false;  // 8 lines per inch; otherwise 6
    int largura = 0;
    int quantidade = 0;
    int linhas = 0;
    Posicao valor, extenso1, extenso2, nominal, data, ano;
};

// The form of the bank row current in `banco`; nothing when the row has no width, no
// cheques a page or no lines (a bank registered without its form).
std::optional<LeiauteCheque> LeiauteDoBanco(const db::TDataSet &banco);

} // namespace quira::printing::cheques

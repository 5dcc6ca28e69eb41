#pragma once
// A bank's cheque form as its bank row gives it: lines per inch, one cheque's width, how
// many side by side, the page's lines, and where each item of the first cheque of a page
// goes (a cheque further right is shifted by whole widths).

#include <functional>
#include <optional>

namespace db {
class TDataSet;
}

namespace textprinter {
class TTextPrinter;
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

// The printer's page for the form: its lines per inch, as many columns as its cheques
// side by side take, and its lines.
void DefinePagina(textprinter::TTextPrinter &RDprint, const LeiauteCheque &leiaute);

// What a run records of its forms before the printer has them: `registra` writes it, and
// `desfaz`, when the printer then fails, takes it back.
struct Registro {
    std::function<void()> registra;
    std::function<void()> desfaz;
};

// The printer opened on the form's page and its set-up asked; `paginas` prints, `registro`
// is written, and only then does the report go to the printer. A cancelled set-up ends
// the action (silent abort) with nothing printed; when `paginas` or the recording fails,
// the report is discarded; when the printer fails, the recording is taken back.
void ImprimeNoFormulario(textprinter::TTextPrinter &RDprint, const LeiauteCheque &leiaute,
                         const std::function<void()> &paginas, const Registro &registro = {});

} // namespace quira::printing::cheques

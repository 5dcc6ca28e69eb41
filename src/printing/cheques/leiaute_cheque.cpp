/*
 * Reads a bank row into a cheque form and runs a print job on it. `LeiauteDoBanco` gives nothing
 * for a row without usable sizes, so `DefinePagina` gets positive ones from it.
 * `ImprimeNoFormulario` then holds the run to one order: open, set-up, pages, recording, close.
 */
#include "src/printing/cheques/leiaute_cheque.h"

#include "platform/rtl/abort.h"
#include "platform/textprinter/text_printer.h"

#include "platform/db/dataset.h"

namespace quira::printing::cheques {

namespace {

// Pairs two columns with the member they fill, so a new printed item takes a `Posicao` member and
// a row here.
const struct {
    const char *linha;
    const char *coluna;
    Posicao LeiauteCheque::*posicao;
} kPosicoes[] = {
    {"LINHA_VALOR", "COLUNA_VALOR", &LeiauteCheque::valor},
    {"LINHA_EXTENSO1", "COLUNA_EXTENSO1", &LeiauteCheque::extenso1},
    {"LINHA_EXTENSO2", "COLUNA_EXTENSO2", &LeiauteCheque::extenso2},
    {"LINHA_NOMINAL", "COLUNA_NOMINAL", &LeiauteCheque::nominal},
    {"LINHA_DATA", "COLUNA_DATA", &LeiauteCheque::data},
    {"LINHA_ANO", "COLUNA_ANO", &LeiauteCheque::ano},
};

int inteiro(const db::TDataSet &banco, const char *coluna) { return banco.FieldByName(QLatin1String(coluna))->AsInteger(); }

} // namespace

std::optional<LeiauteCheque> LeiauteDoBanco(const db::TDataSet &banco)
{
    if (!banco.Active() || banco.IsEmpty())
        return std::nullopt;
    LeiauteCheque leiaute;
    leiaute.oitavos = inteiro(banco, "IMPRESSAO_OITAVOS") == 1;
    leiaute.largura = inteiro(banco, "LARGURA");
    leiaute.quantidade = inteiro(banco, "QUANTIDADE_CHEQUES");
    leiaute.linhas = inteiro(banco, "QUANTIDADE_LINHAS");
    if (leiaute.largura <= 0 || leiaute.quantidade <= 0 || leiaute.linhas <= 0)
        return std::nullopt;
    for (const auto &p : kPosicoes)
        leiaute.*p.posicao = {inteiro(banco, p.linha), inteiro(banco, p.coluna)};
    return leiaute;
}

void DefinePagina(textprinter::TTextPrinter &RDprint, const LeiauteCheque &l)
{
    RDprint.TamanhoQteLPP = l.oitavos ? textprinter::TLinhasPorPolegada::Oito : textprinter::TLinhasPorPolegada::Seis;
    // Two cheques of 80 columns side by side make a page of 160.
    RDprint.TamanhoQteColunas = l.largura * l.quantidade;
    RDprint.TamanhoQteLinhas = l.linhas;
}

void ImprimeNoFormulario(textprinter::TTextPrinter &RDprint, const LeiauteCheque &leiaute,
                         const std::function<void()> &paginas, const Registro &registro)
{
    DefinePagina(RDprint, leiaute);
    RDprint.Abrir();
    try {
        // The abort is raised inside the `try`, so a cancelled set-up also passes through
        // `Descartar` on its way out.
        if (!RDprint.Setup())
            rtl::Abort();
        paginas();
        if (registro.registra)
            registro.registra();
    } catch (...) {
        RDprint.Descartar();
        throw;
    }
    // A separate `try`: by now the recording is written and has to be undone, which the first
    // handler does not do.
    try {
        RDprint.Fechar();
    } catch (...) {
        // The printer's failure is what the clerk is told; a recording that cannot be taken
        // back stays for the next run to tell, as a run cut off there leaves it.
        if (registro.desfaz) {
            // This inner handler ends first, so the bare `throw` below rethrows the failure of
            // `Fechar`, not that of `desfaz`.
            try {
                registro.desfaz();
            } catch (...) {
            }
        }
        throw;
    }
}

} // namespace quira::printing::cheques

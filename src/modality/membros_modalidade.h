#pragma once
// Which controls of the payment-modality screen play which part on each bank page, and
// how each page's rules differ: the boleto sub-pages, the bills-and-taxes sub-pages, the
// supplier-bank edits of the credit sub-pages and the INSS payment-code edits. The page
// builders create these controls under these names; the handlers find them here.

#include <QString>
#include <QStringList>
#include <vector>

namespace quira::modality {

// When F3 in an edit clicks its search button.
enum class RegraF3 {
    Sempre,                  // always
    EditHabilitado,          // while the edit is enabled
    BotaoHabilitado,         // while the button is enabled
    BotaoHabilitadoVisivel,  // while the button is enabled and visible
    BotaoVisivel,            // while the button is visible
};

struct PaginaBoleto {
    int banco;
    bool cnab240;  // 237 only: the CNAB 240 page rather than the PAGFOR one
    const char *aba;
    const char *codBar, *leiaute, *rotuloLeiaute;
    const char *tipo, *psqTipo, *rotuloTipo;
    const char *bancoForn, *rotuloBanco, *psqBanco, *cadBanco;
    const char *valorCampo;
    const char *limpa;
    const char *lampada, *rotuloLampada;
    // The modalities whose codes the exit checks.
    QStringList modalidades;
    enum Armazena { NaoArmazena, ArmazenaNoEnter, ArmazenaNaSaida } armazena;
    bool verificaBanco;   // the exit first wants the supplier bank
    RegraF3 f3Banco;
    bool avisaBancoNaoEncontrado;  // Bradesco CNAB 240
    // The older pages ignore a failing name or type lookup and keep the label as it was.
    bool toleraErros;
    bool sicredi;  // its own focus and type rules
};
const std::vector<PaginaBoleto> &PaginasBoleto();
const PaginaBoleto *PaginaBoletoDoBanco(int banco, bool cnab240);

// Bradesco's is on its CNAB 240 page, whatever the paying bank's layout.
struct PaginaContasTributos {
    int banco;
    const char *aba;
    const char *leiaute;
    const char *codBar;
    const char *blocos[4];
    const char *vencimento;
    const char *valor;
    const char *limpaCodBar, *limpaLinha;
    const char *lampada, *rotuloLampada;  // empty where the page has no lamp
    bool gravaValorDocumento;             // Santander
    // Banrisul and Sofisa send a refused block's focus to the bar-code edit or block 1.
    bool focoNoInicio;
};
const std::vector<PaginaContasTributos> &PaginasContasTributos();
const PaginaContasTributos *PaginaContasDoBanco(int banco);

struct BancoCredito {
    int banco;
    bool cnab240;
    const char *edit;
    enum Saida { Estrita, Tolerante, Sempre, Hsbc, Nenhuma } saida;
    const char *psqBanco;
    RegraF3 f3;
    bool mantemNomeSemCodigo;      // Banco do Brasil keeps the name of an emptied code
    bool limpaCompensacaoBanco1;   // Banco do Brasil: bank 1 empties the clearing code
    bool avisaBancoNaoEncontrado;  // Bradesco CNAB 240
    bool mostraPanel14;            // the DDA sub-page
    const char *erroNaoEncontrado; // the strict pages' refusal
    const char *saidaDaPesquisa;   // the edit whose exit the search runs (DOC tab: DBEdit19)
};
const std::vector<BancoCredito> &BancosCredito();

// The HSBC page's edit follows the register pages' rule too: an unregistered code is
// told and keeps no key of an earlier one.
struct CodigoPagamentoInss {
    const char *edit, *psq, *descricao;
    bool errosPropagam;  // Sicredi reports the lookup's database errors
    RegraF3 f3;
};
const std::vector<CodigoPagamentoInss> &CodigosPagamentoInss();

// The bank page of each paying bank, with its modality list and its value edit.
struct PaginaBanco {
    int banco;
    int leiaute;  // 237: 1 the CNAB 240 page, 0 any other layout; -1 other banks
    const char *aba;
    const char *lista;
    const char *valor;
};
const std::vector<PaginaBanco> &PaginasBanco();

// Modality code lists of the pages ("30, 31" style), as codes.
bool ModalidadeNaLista(const QStringList &lista, const QString &modalidade);

} // namespace quira::modality

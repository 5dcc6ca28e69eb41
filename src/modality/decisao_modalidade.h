#pragma once
// What the payment-modality screen shows for the paying bank and the modality of the
// current row: which sub-pages are shown, hidden and selected, which panels, controls and
// purpose options, which captions, which defaults go into the row and which page routines
// run. It is worked out without widgets so that the screen applies it to its controls by
// object name, and so that every bank and code can be checked on its own.

#include <QHash>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace quira::modality {

// The state of the modality row in its data set.
enum class EstadoLinha { Consulta, Edicao, Insercao };

// Column values of the modality row by column name (upper case, as the table spells
// them). A column the map lacks counts as null.
using ValoresLinha = QHash<QString, QVariant>;

// The columns of the current payable title that the defaults copy into the row.
struct TituloAtual {
    double CODIGO_FAVORECIDO = 0; // a payee other than the supplier when not 0
    QString RAZAO_SOCIAL_FORNECEDOR;
    QString TIPO_PESSOA_FORNECEDOR;
    QString CGC_FORNECEDOR;
    QString CGC_FAVORECIDO;
    QString RAZAO_FAVORECIDO;
    QString TIPO_PESSOA_FAVORECIDO_CCE;
    QVariant CODIGO_BANCO_FAVORECIDO_CCE;
    QVariant AGENCIA_FAVORECIDO_CCE;
    QString DIGITO_AGENCIA_CCE;
    QVariant CONTA_FAVORECIDO_CCE;
    QString DIGITO_CONTA_FAVORECIDO_CCE;
};

// The row of Q_EmpresaLocal for the title's CODIGO_EMPRESA_LOCAL.
struct EmpresaLocal {
    QString CGC;
    QString RAZAO_SOCIAL;
    QString TIPO_PESSOA;
};

struct EntradaDecisao {
    EstadoLinha estado = EstadoLinha::Consulta;
    // Read: CODIGO_BANCO_MODALIDADE, MODALIDADE_PAGAMENTO, PAGAMENTO_FGTS,
    // CODIGO_BANCO_FORNECEDOR, DESCRICAO_MODALIDADE, FINALIDADE_DOC,
    // RAZAO_SOCIAL_FAVORECIDO, TIPO_PESSOA_FAVORECIDO, CNPJ_CPF_FAVORECIDO,
    // RAZAO_SOCIAL_SACADOR, CNPJ_CPF_SACADOR, RAZAO_SOCIAL_PAGADOR.
    ValoresLinha linha;
    TituloAtual titulo;
    // LEIAUTE_PAGFOR of the paying bank, as the screen holds it.
    QString leiaute_pagfor;
    // The text dbFormaLancamentoSantander shows (Santander captions fall back on
    // DESCRICAO_MODALIDADE when it is empty).
    QString textoFormaLancamentoSantander;
    // The company of the title when Q_EmpresaLocal found it; see consultaEmpresaLocal.
    std::optional<EmpresaLocal> empresaLocal;
    // The Visible flag each control has now, by object name: the control's own flag,
    // whether or not its page is showing. A control the map lacks counts as visible, as
    // every control is when the screen is built.
    QHash<QString, bool> visiveisAgora;
};

enum class Visibilidade { Mantem, Mostra, Esconde };

// One tab of a sub-page control: Mantem leaves its tab as it is; a null caption leaves
// the caption.
struct SubPagina {
    QString controle;
    QString nome;
    Visibilidade visibilidade = Visibilidade::Mantem;
    QString legenda;
    bool operator==(const SubPagina &) const = default;
};

// A page that becomes the active page of its page control.
struct Selecao {
    QString controle;
    QString pagina;
    bool operator==(const Selecao &) const = default;
};

// One option of a radio group, by its position (0-based); the value is the option's
// stored value when the group's table gives it, else empty.
struct OpcaoGrupo {
    QString grupo;
    int indice = 0;
    QString valor;
    bool habilitada = false;
    bool operator==(const OpcaoGrupo &) const = default;
};

enum class QuandoEscreve { EdicaoOuInsercao, SoInsercao };

// A value for a column of the modality row. Only writes that hold for the row's state
// are listed; the mark tells which rule they follow.
struct Escrita {
    QString campo;
    QVariant valor;
    QuandoEscreve quando = QuandoEscreve::EdicaoOuInsercao;
    bool operator==(const Escrita &) const = default;
};

// Routines of the screen the decision runs.
enum class Rotina {
    CarregaCamposBoleto,
    AplicaLayoutContasTributos, // argument: the layout letter
    dbeFilialCitiBankExit,
    MostraTabModalidadeBanrisul,
    LimpaCamposModalidadeBanrisul,
    MostraTabModalidadeSafra,
    LimpaCamposModalidadeSafra,
    MostraTabModalidadeSofisa,
    LimpaCamposModalidadeSofisa,
    MostraTabModalidadeSicoob,
    LimpaCamposModalidadeSicoob,
    ConfiguraPaginaSicredi,
    LimpaModalidadeSicredi,
};

struct Chamada {
    Rotina rotina;
    QString argumento;
    bool operator==(const Chamada &) const = default;
};

// The bank rule that decided (Nenhuma for HSBC and for banks without a page rule).
enum class RegraBanco {
    Nenhuma,
    BancoDoBrasil,
    Santander,
    Itau,
    Real,
    Unibanco,
    BradescoPagfor,
    BradescoCnab240,
    Banrisul,
    Safra,
    Sofisa,
    Citibank,
    Sicoob,
    Sicredi,
};

struct EstadoPagina {
    RegraBanco regra = RegraBanco::Nenhuma;
    // The Bradesco CNAB 240 Pix tab, then every sub-page of the bank's page control.
    std::vector<SubPagina> subPaginas;
    // Active pages to set, in order (the bank page before its sub-page).
    std::vector<Selecao> selecoes;
    // Visible and Enabled flags and label captions of panels and controls; a control not
    // listed is left as it is.
    QHash<QString, bool> visiveis;
    QHash<QString, bool> habilitados;
    QHash<QString, QString> legendas;
    std::vector<OpcaoGrupo> opcoes;
    // Routines to run, in order; the writes come after them, in order, since the
    // favoured-party defaults follow the banks' own page routines.
    std::vector<Chamada> chamadas;
    std::vector<Escrita> escritas;
    // The Itaú favoured panel is visible, so the Itaú payer and drawer defaults run: the
    // screen reopens Q_EmpresaLocal and, when the input carried no company, decides again
    // with the company it found.
    bool consultaEmpresaLocal = false;

    bool operator==(const EstadoPagina &) const = default;
};

EstadoPagina DecideModalidade(const EntradaDecisao &entrada);

} // namespace quira::modality

#pragma once
// The page state being put together by the bank rules: each rule says what it shows,
// hides, enables and writes, and later rules read back what the earlier ones decided.

#include "src/modality/decisao_modalidade.h"

#include <QAnyStringView>
#include <QLatin1StringView>

namespace quira::modality::decisao {

// Codes or object names separated by blanks, as the tables write them.
using Lista = const char *;

// True when `texto` is one of the list's entries, whole (an empty text never is).
bool contem(Lista lista, QAnyStringView texto);

// Calls `f` with each entry of the list, in order.
template <class F>
void cadaItem(Lista lista, F f)
{
    const char *p = lista;
    while (*p) {
        while (*p == ' ')
            ++p;
        const char *inicio = p;
        while (*p && *p != ' ')
            ++p;
        if (p > inicio)
            f(QLatin1StringView(inicio, p - inicio));
    }
}

class Montagem {
public:
    Montagem(const EntradaDecisao &entrada, EstadoPagina &estado);

    const EntradaDecisao &entrada() const { return m_entrada; }
    const QString &codigo() const { return m_codigo; }
    bool codigoEm(Lista codigos) const { return contem(codigos, m_codigo); }
    bool fgts() const;
    bool escreveCampos() const { return m_entrada.estado != EstadoLinha::Consulta; }
    bool inserindo() const { return m_entrada.estado == EstadoLinha::Insercao; }

    // The tabs of a page control, in the order of the page table, left as they are until
    // a rule decides them.
    void subPaginas(Lista controle, Lista nomes);
    void subPagina(QAnyStringView nome, Visibilidade visibilidade);
    void legendaSubPagina(QAnyStringView nome, const QString &legenda);
    void seleciona(Lista controle, QAnyStringView pagina);

    void visivel(QAnyStringView controle, bool valor);
    void habilitado(QAnyStringView controle, bool valor);
    void legenda(QAnyStringView controle, const QString &texto);
    void opcao(Lista grupo, int indice, Lista valor, bool habilitada);
    void chama(Rotina rotina, const QString &argumento = {});
    void consultaEmpresaLocal(bool valor) { m_estado.consultaEmpresaLocal = valor; }

    // A write that holds only in the states its mark allows; the working copy of the row
    // follows it, so later rules read the value written.
    void escreve(const QString &campo, const QVariant &valor, QuandoEscreve quando);
    QVariant valor(const QString &campo) const { return m_linha.value(campo); }
    QString texto(const QString &campo) const { return m_linha.value(campo).toString(); }

    // Visible flag after what the rules decided so far: a decided sub-page or control,
    // else the flag the screen has now.
    bool visivelAgora(QAnyStringView controle) const;

    // The observation flag, false at the start of each run.
    bool observacao = false;

private:
    SubPagina *achaSubPagina(QAnyStringView nome);

    const EntradaDecisao &m_entrada;
    EstadoPagina &m_estado;
    QString m_codigo;
    ValoresLinha m_linha;
};

// Null as the data set has it: no value, or a null text.
bool nulo(const QVariant &valor);
// Null or an empty text.
bool vazio(const QVariant &valor);

// The bank rules: sub-pages, panels and closing rules of each paying bank.
void regraBancoDoBrasil(Montagem &m);
void regraSantander(Montagem &m);
void regraItau(Montagem &m);
void regraReal(Montagem &m);
void regraUnibanco(Montagem &m);
void regraBradescoPagfor(Montagem &m);
// The PAGFOR DDA panel, by the supplier bank the row ends the run with.
void painelDdaPagfor(Montagem &m);
void regraBradescoCnab240(Montagem &m);
void regraCitibank(Montagem &m);
// Banrisul, Safra, Sofisa, Sicoob and Sicredi run their own page set-up and clean-up.
void regraPreparacaoPropria(Montagem &m, RegraBanco regra);

// The panels of the tax sub-page for a tax code of the bank.
enum class BancoTributo { BancoDoBrasil, Santander, Real, Unibanco, Itau, BradescoCnab240 };
void aplicaTabelaTributos(Montagem &m, BancoTributo banco);
// Hides every panel of the bank's tax sub-page (bills paid with bar code).
void escondePaineisTributo(Montagem &m, BancoTributo banco);

// Purpose options of the Itaú and Bradesco CNAB 240 service-type groups.
void aplicaOpcoesFinalidadeItau(Montagem &m);
void aplicaOpcoesFinalidadeBradesco(Montagem &m);
// Whether a purpose value is one the bank's Pix purpose group offers.
bool finalidadePixItau(const QString &valor);
bool finalidadePixBradesco(const QString &valor);

// The favoured-party defaults, the same for every bank.
void aplicaDefaultsFavorecido(Montagem &m);

} // namespace quira::modality::decisao

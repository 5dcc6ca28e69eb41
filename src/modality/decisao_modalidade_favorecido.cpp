// The favoured-party defaults that follow every bank rule: the favoured party of a new
// row comes from the title (its supplier or its payee), the Itaú payer and drawer from the
// paying company, and a favoured party whose panel the bank hides is emptied.

#include "src/modality/decisao_modalidade_montagem.h"

namespace quira::modality::decisao {

namespace {

// Fills the name, person type and document of the favoured party in steps, each reading through
// Montagem what the earlier ones wrote. Supplier data goes first into empty fields, then the Itaú
// payer and drawer copy what stands there, then a payee on the title overwrites the favoured party
// and its bank account. Clearing by hidden panel comes last, so it also removes what the title has
// just supplied. The favoured party is written on insertion alone, while payer and drawer are also
// written on edition. Visibility is read as the bank rules left it, so those rules must have run
// before.
const QString RAZAO_SOCIAL_FAVORECIDO = QStringLiteral("RAZAO_SOCIAL_FAVORECIDO");
const QString TIPO_PESSOA_FAVORECIDO = QStringLiteral("TIPO_PESSOA_FAVORECIDO");
const QString CNPJ_CPF_FAVORECIDO = QStringLiteral("CNPJ_CPF_FAVORECIDO");

// A null bank code converts to 0, which matches no page test and no row of the panel table.
int bancoPagador(const Montagem &m)
{
    return int(m.valor(QStringLiteral("CODIGO_BANCO_MODALIDADE")).toDouble());
}

bool bradescoCnab240(const Montagem &m)
{
    return m.entrada().leiaute_pagfor == QLatin1StringView("CNAB 240");
}

// The HSBC and Bradesco bank pages show whenever their bank pays.
bool paginaHsbc(const Montagem &m)
{
    return bancoPagador(m) == 399;
}

// For bank 237 exactly one of this and paginaCnab240 holds: any layout text other than "CNAB 240",
// even an empty one, counts as PAGFOR.
bool paginaPagfor(const Montagem &m)
{
    return bancoPagador(m) == 237 && !bradescoCnab240(m);
}

bool paginaCnab240(const Montagem &m)
{
    return bancoPagador(m) == 237 && bradescoCnab240(m);
}

bool algumVisivel(const Montagem &m, Lista paineis)
{
    bool visivel = false;
    cadaItem(paineis, [&](QLatin1StringView nome) { visivel = visivel || m.visivelAgora(nome); });
    return visivel;
}

// The panel of the paying bank whose hiding empties the favoured name (first) and the
// favoured document (second); a page that shows with its bank never hides.
struct PaineisQueContam {
    int banco;
    int cnab240; // -1 any layout, 0 not "CNAB 240", 1 "CNAB 240"
    // A null panel name means the field is never cleared for that bank.
    const char *nome;
    const char *documento;
};

const PaineisQueContam paineisQueContam[] = {
    {341, -1, "pnlFavorecidoItau", "pnlDadosFavorecidoItau"},
    {237, 0, nullptr, nullptr},
    {237, 1, "pnlDadosFavorecidoBradesco", "pnlDadosFavorecidoBradesco"},
    {1, -1, "pnlFavorecidoBB", "pnlDadosFavorecidoBB"},
    {33, -1, "pnlFavorecidoSantander", "pnlDadosFavorecidoSantander"},
    {41, -1, "PnlBanrisulFavorecido", "PnlBanrisulFavorecido"},
    {422, -1, "PnlSafraFavorecido", "PnlSafraFavorecido"},
    {356, -1, "pnlFavorecidoReal", "pnlDadosFavorecidoReal"},
    {409, -1, "pnlFavorecidoUnb", "pnlDadosFavorecidoUnb"},
    {745, -1, "pnlFavorecidoCtb", "pnlDadosFavorecidoCtb"},
    {399, -1, nullptr, nullptr},
    {637, -1, "pnlSofisaFavorecido", "pnlSofisaFavorecido"},
    {756, -1, "PnlFavorecidoCPF_CNPJSicoob", "PnlFavorecidoCPF_CNPJSicoob"},
};

// The first row matching bank and layout wins: 237 with "CNAB 240" gives cnab240 = 1, skips the
// row marked 0 and returns the one marked 1. A bank without a row gives nullptr, and the caller
// then clears nothing.
const PaineisQueContam *paineisDoBanco(const Montagem &m)
{
    const int banco = bancoPagador(m);
    const int cnab240 = bradescoCnab240(m) ? 1 : 0;
    for (const PaineisQueContam &p : paineisQueContam)
        if (p.banco == banco && (p.cnab240 < 0 || p.cnab240 == cnab240))
            return &p;
    return nullptr;
}

bool escondido(const Montagem &m, const char *painel)
{
    return painel && !m.visivelAgora(QLatin1StringView(painel));
}

void escreveNaInsercao(Montagem &m, const QString &campo, const QVariant &valor)
{
    m.escreve(campo, valor, QuandoEscreve::SoInsercao);
}

// The drawer's name is copied from the favoured name as it stands now, before favorecidoDoTitulo
// can replace it.
void pagadorESacadorItau(Montagem &m)
{
    const auto edicao = QuandoEscreve::EdicaoOuInsercao;
    if (vazio(m.valor(QStringLiteral("RAZAO_SOCIAL_SACADOR"))))
        m.escreve(QStringLiteral("RAZAO_SOCIAL_SACADOR"), m.valor(RAZAO_SOCIAL_FAVORECIDO), edicao);
    const std::optional<EmpresaLocal> &empresa = m.entrada().empresaLocal;
    // The payer's name decides for all three fields, so a payer already named is not mixed with
    // the company's type or document. Without a company record the payer stays as it is.
    if (empresa && vazio(m.valor(QStringLiteral("RAZAO_SOCIAL_PAGADOR")))) {
        m.escreve(QStringLiteral("RAZAO_SOCIAL_PAGADOR"), empresa->RAZAO_SOCIAL, edicao);
        m.escreve(QStringLiteral("TIPO_PESSOA_PAGADOR"), empresa->TIPO_PESSOA, edicao);
        m.escreve(QStringLiteral("CNPJ_CPF_PAGADOR"), empresa->CGC, edicao);
    }
}

// The payee's own person type: a payee account of a person paid for a company supplier
// must not reach the bank as a company.
QString tipoPessoaDoFavorecido(const TituloAtual &titulo)
{
    return titulo.TIPO_PESSOA_FAVORECIDO_CCE.isEmpty() ? titulo.TIPO_PESSOA_FORNECEDOR
                                                       : titulo.TIPO_PESSOA_FAVORECIDO_CCE;
}

// Unlike the supplier defaults, these writes don't test for an empty field: they replace what is
// there, even with an empty title value.
void favorecidoDoTitulo(Montagem &m)
{
    const TituloAtual &t = m.entrada().titulo;
    escreveNaInsercao(m, TIPO_PESSOA_FAVORECIDO, tipoPessoaDoFavorecido(t));
    escreveNaInsercao(m, CNPJ_CPF_FAVORECIDO, t.CGC_FAVORECIDO);
    escreveNaInsercao(m, QStringLiteral("CODIGO_BANCO_FORNECEDOR"), t.CODIGO_BANCO_FAVORECIDO_CCE);
    escreveNaInsercao(m, QStringLiteral("CODIGO_AGENCIA_FORNECEDOR"), t.AGENCIA_FAVORECIDO_CCE);
    escreveNaInsercao(m, QStringLiteral("CONTA_CORRENTE_FORNECEDOR"), t.CONTA_FAVORECIDO_CCE);
    escreveNaInsercao(m, QStringLiteral("DIGITO_AGENCIA_FORNECEDOR"), t.DIGITO_AGENCIA_CCE);
    escreveNaInsercao(m, QStringLiteral("DIGITO_CONTA_FORNECEDOR"), t.DIGITO_CONTA_FAVORECIDO_CCE);
    escreveNaInsercao(m, RAZAO_SOCIAL_FAVORECIDO, t.RAZAO_FAVORECIDO);
}

} // namespace

void aplicaDefaultsFavorecido(Montagem &m)
{
    const TituloAtual &titulo = m.entrada().titulo;
    const bool paginaBradesco = paginaPagfor(m) || paginaCnab240(m);

    // The supplier's name only fills a gap, and only where the paying bank's page or one of these
    // panels shows it.
    if (vazio(m.valor(RAZAO_SOCIAL_FAVORECIDO))
        && (paginaHsbc(m) || paginaBradesco
            || algumVisivel(m, "pnlFavorecidoBradesco pnlFavorecidoBB pnlFavorecidoReal pnlFavorecidoSantander "
                               "pnlFavorecidoUnb pnlFavorecidoCtb PnlFavorecidoSicoob")))
        escreveNaInsercao(m, RAZAO_SOCIAL_FAVORECIDO, titulo.RAZAO_SOCIAL_FORNECEDOR);

    // Read once, since the same answer decides the company lookup, the payer and, further down,
    // the drawer's document.
    const bool favorecidoItau = m.visivelAgora(u"pnlFavorecidoItau");
    m.consultaEmpresaLocal(favorecidoItau);
    if (favorecidoItau)
        pagadorESacadorItau(m);

    // Bradesco CNAB 240 is not accepted by its page here, as it is for the name; it gets the
    // document only if a listed panel, such as pnlFavorecidoBradesco, is visible.
    if (vazio(m.valor(CNPJ_CPF_FAVORECIDO))
        && (paginaHsbc(m) || paginaPagfor(m)
            || algumVisivel(m, "pnlDadosFavorecidoBB pnlDadosFavorecidoReal pnlDadosFavorecidoUnb "
                               "pnlDadosFavorecidoCtb pnlFavorecidoSantander pnlFavorecidoBradesco "
                               "PnlFavorecidoSicoob"))) {
        // Type and document go together under the document's test, so that a supplier's document
        // never sits beside another party's person type.
        escreveNaInsercao(m, TIPO_PESSOA_FAVORECIDO, titulo.TIPO_PESSOA_FORNECEDOR);
        escreveNaInsercao(m, CNPJ_CPF_FAVORECIDO, titulo.CGC_FORNECEDOR);
    }

    // Must follow the supplier fill above, so that a document just written there reaches the
    // drawer too.
    if (favorecidoItau && vazio(m.valor(QStringLiteral("CNPJ_CPF_SACADOR")))) {
        const auto edicao = QuandoEscreve::EdicaoOuInsercao;
        m.escreve(QStringLiteral("TIPO_PESSOA_SACADOR"), m.valor(TIPO_PESSOA_FAVORECIDO), edicao);
        m.escreve(QStringLiteral("CNPJ_CPF_SACADOR"), m.valor(CNPJ_CPF_FAVORECIDO), edicao);
    }

    // Code 0 means the title has no separate payee, and the supplier's data stays.
    if (titulo.CODIGO_FAVORECIDO != 0)
        favorecidoDoTitulo(m);

    const PaineisQueContam *paineis = paineisDoBanco(m);
    if (!paineis)
        return;
    // A null stays null; only a value that is present becomes an empty text.
    if (!nulo(m.valor(RAZAO_SOCIAL_FAVORECIDO)) && escondido(m, paineis->nome))
        escreveNaInsercao(m, RAZAO_SOCIAL_FAVORECIDO, QStringLiteral(""));
    // Name and document are judged apart: with 341, a visible pnlFavorecidoItau and a hidden
    // pnlDadosFavorecidoItau keep the name but empty type and document.
    if (!nulo(m.valor(CNPJ_CPF_FAVORECIDO)) && escondido(m, paineis->documento)) {
        escreveNaInsercao(m, TIPO_PESSOA_FAVORECIDO, QStringLiteral(""));
        escreveNaInsercao(m, CNPJ_CPF_FAVORECIDO, QStringLiteral(""));
    }
}

} // namespace quira::modality::decisao

// The run of the decision: the steps every bank shares, the choice of the bank rule and
// the state the rules write into.

#include "src/modality/decisao_modalidade.h"

#include "src/modality/decisao_modalidade_montagem.h"

namespace quira::modality {

namespace decisao {

bool contem(Lista lista, QAnyStringView texto)
{
    bool achou = false;
    cadaItem(lista, [&](QLatin1StringView item) { achou = achou || QAnyStringView::equal(item, texto); });
    return achou;
}

bool nulo(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return true;
    return valor.typeId() == QMetaType::QString && valor.toString().isNull();
}

bool vazio(const QVariant &valor)
{
    return nulo(valor) || valor.toString().isEmpty();
}

Montagem::Montagem(const EntradaDecisao &entrada, EstadoPagina &estado)
    : m_entrada(entrada), m_estado(estado), m_linha(entrada.linha)
{
    m_codigo = m_linha.value(QStringLiteral("MODALIDADE_PAGAMENTO")).toString();
}

bool Montagem::fgts() const
{
    return m_linha.value(QStringLiteral("PAGAMENTO_FGTS")).toInt() == 1;
}

void Montagem::subPaginas(Lista controle, Lista nomes)
{
    cadaItem(nomes, [&](QLatin1StringView nome) {
        if (!achaSubPagina(nome))
            m_estado.subPaginas.push_back({QString::fromLatin1(controle), nome.toString(), Visibilidade::Mantem, {}});
    });
}

SubPagina *Montagem::achaSubPagina(QAnyStringView nome)
{
    for (SubPagina &s : m_estado.subPaginas)
        if (QAnyStringView::equal(s.nome, nome))
            return &s;
    return nullptr;
}

void Montagem::subPagina(QAnyStringView nome, Visibilidade visibilidade)
{
    if (SubPagina *s = achaSubPagina(nome))
        s->visibilidade = visibilidade;
}

void Montagem::legendaSubPagina(QAnyStringView nome, const QString &legenda)
{
    if (SubPagina *s = achaSubPagina(nome))
        s->legenda = legenda.isNull() ? QStringLiteral("") : legenda;
}

void Montagem::seleciona(Lista controle, QAnyStringView pagina)
{
    m_estado.selecoes.push_back({QString::fromLatin1(controle), pagina.toString()});
}

void Montagem::visivel(QAnyStringView controle, bool valor)
{
    m_estado.visiveis.insert(controle.toString(), valor);
}

void Montagem::habilitado(QAnyStringView controle, bool valor)
{
    m_estado.habilitados.insert(controle.toString(), valor);
}

void Montagem::legenda(QAnyStringView controle, const QString &texto)
{
    m_estado.legendas.insert(controle.toString(), texto);
}

void Montagem::opcao(Lista grupo, int indice, Lista valor, bool habilitada)
{
    for (OpcaoGrupo &o : m_estado.opcoes)
        if (o.indice == indice && QAnyStringView::equal(o.grupo, QLatin1StringView(grupo))) {
            o.habilitada = habilitada;
            return;
        }
    m_estado.opcoes.push_back({QString::fromLatin1(grupo), indice, QString::fromLatin1(valor), habilitada});
}

void Montagem::chama(Rotina rotina, const QString &argumento)
{
    m_estado.chamadas.push_back({rotina, argumento});
}

void Montagem::escreve(const QString &campo, const QVariant &valor, QuandoEscreve quando)
{
    if (!escreveCampos() || (quando == QuandoEscreve::SoInsercao && !inserindo()))
        return;
    m_estado.escritas.push_back({campo, valor, quando});
    m_linha.insert(campo, valor);
}

bool Montagem::visivelAgora(QAnyStringView controle) const
{
    for (const SubPagina &s : m_estado.subPaginas)
        if (QAnyStringView::equal(s.nome, controle) && s.visibilidade != Visibilidade::Mantem)
            return s.visibilidade == Visibilidade::Mostra;
    const QString nome = controle.toString();
    const auto decidido = m_estado.visiveis.constFind(nome);
    if (decidido != m_estado.visiveis.constEnd())
        return *decidido;
    return m_entrada.visiveisAgora.value(nome, true);
}

namespace {

enum class Leiaute { Qualquer, OutroQueCnab240, Cnab240 };

struct RegraDoBanco {
    int banco;
    Leiaute leiaute;
    RegraBanco regra;
    void (*aplica)(Montagem &);
};

// Tried in this order; the first bank that matches decides. HSBC and any other bank have
// no rule and change no sub-page.
const RegraDoBanco regrasDosBancos[] = {
    {1, Leiaute::Qualquer, RegraBanco::BancoDoBrasil, regraBancoDoBrasil},
    {33, Leiaute::Qualquer, RegraBanco::Santander, regraSantander},
    {341, Leiaute::Qualquer, RegraBanco::Itau, regraItau},
    {356, Leiaute::Qualquer, RegraBanco::Real, regraReal},
    {409, Leiaute::Qualquer, RegraBanco::Unibanco, regraUnibanco},
    {237, Leiaute::OutroQueCnab240, RegraBanco::BradescoPagfor, regraBradescoPagfor},
    {237, Leiaute::Cnab240, RegraBanco::BradescoCnab240, regraBradescoCnab240},
    {41, Leiaute::Qualquer, RegraBanco::Banrisul, [](Montagem &m) { regraPreparacaoPropria(m, RegraBanco::Banrisul); }},
    {422, Leiaute::Qualquer, RegraBanco::Safra, [](Montagem &m) { regraPreparacaoPropria(m, RegraBanco::Safra); }},
    {637, Leiaute::Qualquer, RegraBanco::Sofisa, [](Montagem &m) { regraPreparacaoPropria(m, RegraBanco::Sofisa); }},
    {745, Leiaute::Qualquer, RegraBanco::Citibank, regraCitibank},
    {756, Leiaute::Qualquer, RegraBanco::Sicoob, [](Montagem &m) { regraPreparacaoPropria(m, RegraBanco::Sicoob); }},
    {748, Leiaute::Qualquer, RegraBanco::Sicredi, [](Montagem &m) { regraPreparacaoPropria(m, RegraBanco::Sicredi); }},
};

const RegraDoBanco *regraDoBanco(const EntradaDecisao &entrada)
{
    const double banco = entrada.linha.value(QStringLiteral("CODIGO_BANCO_MODALIDADE")).toDouble();
    const bool cnab240 = entrada.leiaute_pagfor == QLatin1StringView("CNAB 240");
    for (const RegraDoBanco &r : regrasDosBancos) {
        if (banco != r.banco)
            continue;
        if ((r.leiaute == Leiaute::Cnab240 && !cnab240) || (r.leiaute == Leiaute::OutroQueCnab240 && cnab240))
            continue;
        return &r;
    }
    return nullptr;
}

} // namespace

} // namespace decisao

EstadoPagina DecideModalidade(const EntradaDecisao &entrada)
{
    using namespace decisao;
    EstadoPagina estado;
    Montagem m(entrada, estado);

    m.subPaginas("pgFormaLancBradesco", "TabPix");
    m.subPagina(u"TabPix", Visibilidade::Esconde);
    m.visivel(u"pnlObservacao", false);

    if (const RegraDoBanco *regra = regraDoBanco(entrada)) {
        estado.regra = regra->regra;
        regra->aplica(m);
    }
    aplicaDefaultsFavorecido(m);
    // A new row of a payee title gets the payee's bank only in the defaults; the DDA panel
    // waits for it, or the first run would hide the panel the next one shows.
    if (estado.regra == RegraBanco::BradescoPagfor)
        painelDdaPagfor(m);
    return estado;
}

} // namespace quira::modality

// The tax tab's panels and exercise caption per bank and tax code, and the purpose
// options of the Itaú and Bradesco CNAB 240 service-type groups per code.

#include "src/modality/decisao_modalidade_montagem.h"

#include <span>

namespace quira::modality::decisao {

namespace {

// Columns of the tax table: exercise, instalment, gross revenue, other entities, state
// registration, active debt, service type, fee, GPS payment code, reference number.
constexpr int colunas = 10;

struct PaineisTributo {
    BancoTributo banco;
    const char *paineis[colunas]; // nullptr where the bank has no such panel
    const char *rotuloExercicio;
    // The GPS's monetary update, shown for a GPS (17) alone: the banks' other taxes have
    // no field for it.
    const char *atualizacao;
};

const PaineisTributo paineisTributo[] = {
    {BancoTributo::BancoDoBrasil,
     {"pnlDataExercicioBB", "pnlParcelaTributoBB", "pnlReceitaTributoBB", "pnlValorOutrasEntidadesBB",
      "pnlIeTributoBB", "pnlDividaAtivaTributoBB", "pnlTipoServicoTributoBB", nullptr, nullptr, nullptr},
     "lblExercicioBB", "pnlAtualizacaoMonetariaBB"},
    {BancoTributo::Santander,
     {"pnlDataExercicioSantander", "pnlParcelaTributoSantander", "pnlReceitaTributoSantander",
      "pnlValorOutrasEntidadesSantander", "pnlIeTributoSantander", "pnlDividaAtivaTributoSantander",
      "pnlTipoServicoTributoSantander", nullptr, nullptr, nullptr},
     "lblExercicioSantander", "pnlAtualizacaoMonetariaSantander"},
    {BancoTributo::Real,
     {"pnlDataExercicio", "pnlParcelaTributoReal", "pnlReceitaTributoReal", "pnlValorOutrasEntidadesReal",
      "pnlIeTributoReal", "pnlDividaAtivaTributoReal", "pnlTipoServicoTributoReal", nullptr, nullptr, nullptr},
     "lblExercicio", "pnlAtualizacaoMonetariaReal"},
    {BancoTributo::Unibanco,
     {"pnlDataExercicioUnb", "pnlParcelaTributoUnb", "pnlReceitaTributoUnb", "pnlValorOutrasEntidadesUnb",
      "pnlIeTributoUnb", "pnlDividaAtivaTributoUnb", "pnlTipoServicoTributoUnb", nullptr, nullptr, nullptr},
     "lblExercicioUnb", "pnlAtualizacaoMonetariaUnb"},
    {BancoTributo::Itau,
     {"pnlDataExercicioItau", "pnlParcelaTributoItau", "pnlReceitaTributoItau", "pnlValorOutrasEntidadesItau",
      "pnlIeTributoItau", "pnlDividaAtivaTributoItau", "pnlTipoServicoTributoItau", "pnlHonorarioItau",
      "pnlCodigoPagamento", "pnlNumReferenciaItau"},
     "lblExercicioItau", "pnlAtualizacaoMonetariaItau"},
    {BancoTributo::BradescoCnab240,
     {"pnlDataExercicioBradesco", "pnlParcelaTributoBradesco", "pnlReceitaTributoBradesco",
      "pnlValorOutrasEntidadesBradesco", "pnlIeTributoBradesco", "pnlDividaAtivaTributoBradesco",
      "pnlTipoServicoTributoBradesco", "pnlHonorarioBradesco", "pnlCodigoPagamentoBradesco",
      "pnlNumReferenciaBradesco"},
     "lblExercicioBradesco", "pnlAtualizacaoMonetariaBradesco"},
};

// A row of the tax table: one character per column, "1" visible, "0" hidden, "-" left
// as it is; no caption leaves the exercise label's.
struct LinhaTributo {
    unsigned bancos; // bits of BancoTributo
    Lista codigos;
    const char *celulas;
    const char *rotulo;
};

using B = BancoTributo;

constexpr unsigned bit(BancoTributo b)
{
    return 1u << unsigned(b);
}

// Itaú's GPS row shows the payment-code panel: its writer sends that code in the GPS
// segment. Bradesco CNAB 240's GPS row keeps it hidden (its writer sends the revenue code).
const LinhaTributo linhasTributo[] = {
    {bit(B::BancoDoBrasil), "16", "1001000---", "Exercício (DDMMAAAA)"},
    {bit(B::BancoDoBrasil), "17", "1001000---", "Exercício (MMAAAA)"},
    {bit(B::BancoDoBrasil), "18", "1011000---", "Exercício (MMAAAA)"},
    {bit(B::BancoDoBrasil), "21", "1000100---", "Exercício (MMAAAA) / N° Parcela"},
    {bit(B::BancoDoBrasil), "22 23 24", "1101110---", "Exercício (MMAAAA)"},
    {bit(B::Santander) | bit(B::Real), "16", "1001001---", "Exercício (\"DDMMAAAA\")"},
    {bit(B::Santander) | bit(B::Real), "17", "1001001---", "Exercício (\"MMAAAA\")"},
    {bit(B::Santander) | bit(B::Real), "18", "1011001---", "Exercício (\"DDMMAAAA\")"},
    {bit(B::Real), "19", "0000001---", nullptr},
    {bit(B::Santander) | bit(B::Real), "22 23 24", "1100111---", "Exercício (\"MMAAAA\")"},
    {bit(B::Unibanco), "05", "1011001---", "Exercício (AAAAMMDD)"},
    {bit(B::Unibanco), "06", "1001001---", "Exercício (AAAAMMDD)"},
    {bit(B::Unibanco), "07", "1001001---", "Exercício (AAAAMM)"},
    {bit(B::Itau) | bit(B::BradescoCnab240), "16", "1001001011", "Exercício (DDMMAAAA)"},
    {bit(B::Itau), "17", "1001001010", "Exercício (MMAAAA)"},
    {bit(B::BradescoCnab240), "17", "1001001000", "Exercício (MMAAAA)"},
    {bit(B::Itau) | bit(B::BradescoCnab240), "18", "1011001000", "Exercício (DDMMAAAA)"},
    {bit(B::Itau) | bit(B::BradescoCnab240), "22", "1100111100", "Exercício (MMAAAA)"},
};

const PaineisTributo &paineisDoBanco(BancoTributo banco)
{
    for (const PaineisTributo &p : paineisTributo)
        if (p.banco == banco)
            return p;
    return paineisTributo[0];
}

bool doBanco(const LinhaTributo &linha, BancoTributo banco)
{
    return (linha.bancos & bit(banco)) != 0;
}

// The bank's own reference number controls and, on Unibanco, the GPS document type.
void detalhesTributo(Montagem &m, BancoTributo banco)
{
    if (banco == B::Santander || banco == B::Real) {
        if (m.codigoEm("16 17")) {
            const bool habilita = m.codigoEm("16");
            if (banco == B::Santander) {
                m.habilitado(u"lblReferenciaTributoSantander", habilita);
                m.habilitado(u"dbeReferenciaTributoSantander", habilita);
            } else {
                m.habilitado(u"lblReferenciaTributo", habilita);
                m.habilitado(u"dbeReferenciaTributo", habilita);
            }
        }
    } else if (banco == B::Unibanco) {
        const bool habilita = !m.codigoEm("05");
        m.habilitado(u"lblReferenciaTributoUnb", habilita);
        m.habilitado(u"dbeReferenciaTributoUnb", habilita);
        m.visivel(u"pnlTipoDocumentoTribUnb", m.codigoEm("07"));
    }
}

// One option of a purpose group: its position, its value and the codes that enable it.
struct OpcaoFinalidade {
    int indice;
    const char *valor;
    Lista codigos;
};

// The ninth option first had a narrow set (01 02 03 05 10 41) and then the broad one, which
// is what users have always had; the options after the ninth are not touched.
const OpcaoFinalidade servicoItau[] = {
    {0, "10", "01 02 03 05 10 41"},
    {1, "15", "01 02 03 10 41"},
    {2, "20", "01 02 03 05 06 07 10 13 30 31 41 43"},
    {3, "22", "16 17 18 19 21 22 25 27 28 29"},
    {4, "30", "01 02 03 10 41 60"},
    {5, "40", "01 02 03 05 10 41"},
    {6, "50", "01 02 03 10 41"},
    {7, "60", "01 02 03 10 41"},
    {8, "80", "01 02 03 05 06 07 10 13 30 31 41 43"},
};

const OpcaoFinalidade servicoDupItau[] = {
    {0, "20", "13 30 31"},
    {1, "98", "13 30 31"},
    {2, "22", "19 28"},
};

const OpcaoFinalidade servicoBradesco[] = {
    {0, "01", "01 02 03 05 10 41"},
    {1, "02", "01 02 03 10 41"},
    {2, "03", "01 02 03 05 10 30 31 41 43"},
    {3, "04", "16 17 18 19 21 22 25 27"},
    {4, "05", "01 02 03 10 41 04"},
    {5, "06", "01 02 03 05 10 41"},
    {6, "07", "01 02 03 10 41"},
    {7, "08", "01 02 03 10 41"},
    {8, "09", "01 02 03 05 06 10 30 31 41 43"},
};

const OpcaoFinalidade servicoDupBradesco[] = {
    {0, "20", "30 31"},
    {1, "98", "13 30 31"},
    {2, "22", "19 28"},
};

void aplicaOpcoes(Montagem &m, const char *grupo, std::span<const OpcaoFinalidade> opcoes)
{
    for (const OpcaoFinalidade &o : opcoes)
        m.opcao(grupo, o.indice, o.valor, m.codigoEm(o.codigos));
}

// The Pix purpose groups carry the options of the bank's service-type group (Itaú's third
// is "Fornecedores" 20, Bradesco's first " Crédito em Conta" 01).
bool valorDe(std::span<const OpcaoFinalidade> opcoes, const QString &valor)
{
    for (const OpcaoFinalidade &o : opcoes)
        if (valor == QLatin1StringView(o.valor))
            return true;
    return false;
}

} // namespace

void aplicaTabelaTributos(Montagem &m, BancoTributo banco)
{
    const PaineisTributo &paineis = paineisDoBanco(banco);
    for (const LinhaTributo &linha : linhasTributo) {
        if (!doBanco(linha, banco) || !m.codigoEm(linha.codigos))
            continue;
        for (int c = 0; c < colunas; ++c)
            if (linha.celulas[c] != '-' && paineis.paineis[c])
                m.visivel(QLatin1StringView(paineis.paineis[c]), linha.celulas[c] == '1');
        if (linha.rotulo)
            m.legenda(QLatin1StringView(paineis.rotuloExercicio), QString::fromUtf8(linha.rotulo));
        m.visivel(QLatin1StringView(paineis.atualizacao), m.codigoEm("17"));
        detalhesTributo(m, banco);
        return;
    }
}

void escondePaineisTributo(Montagem &m, BancoTributo banco)
{
    for (const char *painel : paineisDoBanco(banco).paineis)
        if (painel)
            m.visivel(QLatin1StringView(painel), false);
    m.visivel(QLatin1StringView(paineisDoBanco(banco).atualizacao), false);
}

void aplicaOpcoesFinalidadeItau(Montagem &m)
{
    aplicaOpcoes(m, "rgTipoServicoItau", servicoItau);
    aplicaOpcoes(m, "rgTipoServicoDupItau", servicoDupItau);
}

void aplicaOpcoesFinalidadeBradesco(Montagem &m)
{
    aplicaOpcoes(m, "rgTipoServicoBradesco", servicoBradesco);
    aplicaOpcoes(m, "rgTipoServicoDupBradesco", servicoDupBradesco);
}

bool finalidadePixItau(const QString &valor)
{
    return valorDe(servicoItau, valor);
}

bool finalidadePixBradesco(const QString &valor)
{
    return valorDe(servicoBradesco, valor);
}

} // namespace quira::modality::decisao

/*
 * Checks a return against its own trailers and finds answers that stand in it twice. The Conferir
 * functions read a trailer field through numeroDoTrailer, compare it with what the caller counted
 * or added up, and record a difference in the collection's lists instead of throwing, so reading
 * can go on. RespostasRepetidas is a hash table over the file's lines: Anterior looks an answer up
 * and stores it when new, so answers must be offered in file order for the earlier line to be the
 * one reported.
 */
#include "src/collection/files/conferencia_retorno.h"

#include "src/collection/cobranca.h"
#include "src/collection/files/registro.h"
#include "src/collection/files/registro_nao_lido.h"
#include "src/collection/files/relatorio_cobranca.h"
#include "platform/records/field_text.h"

#include <QLocale>

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>

namespace quira::collection::files {

namespace {

// The amounts of a finding read as the report's, "1.234,56", whatever the locale.
QString valorEmReais(rtl::Currency valor)
{
    static const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    return FormatarValor(valor, brasil);
}

// The number of the field, or nothing: blanks and zeros state none (CAIXA leaves the
// figures of its batch trailers that "só serão utilizados para informação" at zero),
// anything else but digits is named.
std::optional<qint64> numeroDoTrailer(TcbCobranca &c, const rtl::TextLine &trailer, qsizetype indice, int de,
                                      int ate, const QString &nome)
{
    const records::FieldText campo = records::slice(trailer, de, ate);
    const QStringView texto = campo.view();
    const QStringView aparado = texto.trimmed();
    // Blanks and zeros leave before the conversion: Numero gives nothing for blanks, which would
    // be named as a bad number, and a zero would be held against the real count.
    if (aparado.isEmpty() || std::all_of(aparado.begin(), aparado.end(), [](QChar ch) { return ch == u'0'; }))
        return std::nullopt;
    // Eighteen digits fit a qint64, while nineteen might overflow it. A longer field is therefore
    // reported as not a number too.
    const std::optional<qint64> numero = Numero(texto, 18);
    if (!numero)
        NomearDivergencia(c, indice,
                          QStringLiteral("%1 (posições %2 a %3) não é um número: \"%4\"")
                              .arg(nome).arg(de).arg(ate).arg(texto));
    return numero;
}

void nomearDiferenca(TcbCobranca &c, qsizetype indice, int de, int ate, const QString &nome, const QString &diz,
                     const QString &traz)
{
    NomearDivergencia(c, indice,
                      QStringLiteral("%1 (posições %2 a %3) é %4, mas o arquivo traz %5")
                          .arg(nome).arg(de).arg(ate).arg(diz, traz));
}

// A hash of the answer's text, eight bytes a step: a file of a million answers hashes
// each once, and equal hashes are checked character by character anyway.
std::uint32_t hashDe(const std::vector<char16_t> &texto)
{
    // The length goes into the seed, so texts of different sizes start from different values.
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ texto.size();
    std::size_t i = 0;
    // Four char16_t make one 64-bit word, copied with memcpy because the buffer need not be
    // aligned for it. A text of 401 characters takes 100 such steps and leaves one character for
    // the loop below.
    for (; i + 4 <= texto.size(); i += 4) {
        std::uint64_t palavra;
        std::memcpy(&palavra, texto.data() + i, sizeof palavra);
        h = (std::rotl(h, 23) ^ palavra) * 0xFF51AFD7ED558CCDull;
    }
    for (; i < texto.size(); ++i)
        h = (std::rotl(h, 23) ^ texto[i]) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 29;
    return std::uint32_t(h >> 32);
}

} // namespace

void NomearDivergencia(TcbCobranca &ACobranca, qsizetype indice, const QString &motivo)
{
    ACobranca.Divergencias.append(QStringLiteral("Linha %1: %2").arg(indice + 1).arg(motivo));
}

void NomearFaltaDoTrailer(TcbCobranca &ACobranca, qsizetype indice, const QString &qual)
{
    NomearDivergencia(ACobranca, indice, QStringLiteral("falta %1: o arquivo pode ter sido cortado").arg(qual));
    ACobranca.FaltamRegistros = true;
}

void NomearRepetida(TcbCobranca &ACobranca, qsizetype indice, qsizetype anterior, const QString &nossoNumero)
{
    NomearNaoLido(ACobranca, indice,
                  QStringLiteral("a mesma resposta da linha %1 ao título de nosso número %2: não foi lida de novo")
                      .arg(anterior + 1)
                      .arg(nossoNumero));
}

void ConferirQuantidade(TcbCobranca &ACobranca, const rtl::TextLine &trailer, qsizetype indice, int de, int ate,
                        const QString &nome, qint64 contados, bool deRegistros)
{
    const std::optional<qint64> diz = numeroDoTrailer(ACobranca, trailer, indice, de, ate, nome);
    // A count below what the file gives is still named as a difference, but does not mark records
    // as missing.
    if (!diz || *diz == contados)
        return;
    nomearDiferenca(ACobranca, indice, de, ate, nome, QString::number(*diz), QString::number(contados));
    // More records counted than the file holds: records were lost on the way.
    if (deRegistros && *diz > contados)
        ACobranca.FaltamRegistros = true;
}

void ConferirTotal(TcbCobranca &ACobranca, const rtl::TextLine &trailer, qsizetype indice, int de, int ate,
                   const QString &nome, rtl::Currency somados)
{
    const std::optional<qint64> diz = numeroDoTrailer(ACobranca, trailer, indice, de, ate, nome);
    if (!diz)
        return;
    // The field holds cents: 123456 becomes 1.234,56 before it is compared.
    const rtl::Currency valor = rtl::Currency::fromCents(*diz);
    if (valor != somados)
        nomearDiferenca(ACobranca, indice, de, ate, nome, valorEmReais(valor), valorEmReais(somados));
}

// The lines are held by reference and read again on later lookups, so they must outlive this
// object and stay unchanged.
RespostasRepetidas::RespostasRepetidas(const rtl::TextLines &linhas, std::initializer_list<Faixa> numeracao,
                                       qsizetype previstas)
    : m_linhas(linhas), m_numeracao(numeracao)
{
    // Room for the answers foreseen at most three quarters full.
    std::size_t vagas = 16;
    // The size stays a power of two because the lookups use size - 1 as a bit mask. For 100
    // answers, 128 slots fail the test (384 < 400), so 256 are taken.
    while (vagas * 3 < std::size_t(previstas) * 4)
        vagas *= 2;
    m_vagas.resize(vagas);
}

// Rebuilds an answer's comparison text into a reused buffer, with the numbering positions blanked.
// Those positions count from 1, hence the p - 1, and a range is cut at the end of a shorter line.
// The caller must make sure that the records exist.
void RespostasRepetidas::montar(qsizetype indice, int registros, std::vector<char16_t> &texto) const
{
    texto.clear();
    for (int r = 0; r < registros; ++r) {
        const rtl::TextLine linha = m_linhas.at(indice + r);
        const std::size_t inicio = texto.size();
        texto.resize(inicio + std::size_t(linha.size()));
        linha.copy(0, linha.size(), texto.data() + inicio);
        for (const Faixa &f : m_numeracao)
            for (int p = f.de; p <= f.ate && p <= linha.size(); ++p)
                texto[inicio + std::size_t(p - 1)] = u' ';
        // The records apart, so that one record's end cannot pass for the next one's start.
        texto.push_back(u'\n');
    }
}

void RespostasRepetidas::crescer()
{
    std::vector<Vaga> antigas(m_vagas.size() * 2);
    // After the swap antigas holds the old slots and m_vagas the empty, doubled table.
    antigas.swap(m_vagas);
    const std::size_t mascara = m_vagas.size() - 1;
    for (const Vaga &v : antigas) {
        if (v.resposta == 0)
            continue;
        // The stored hash is enough to place an entry again, without rebuilding its text. Entries
        // are already distinct, so the first free slot will do.
        std::size_t i = v.hash & mascara;
        while (m_vagas[i].resposta != 0)
            i = (i + 1) & mascara;
        m_vagas[i] = v;
    }
}

// Probes from the hash's slot onwards until a free one turns up, which the growth rule below
// guarantees. Slots keep only the hash and the place of an answer, so a candidate's text is
// rebuilt from the lines before it is compared.
qsizetype RespostasRepetidas::Anterior(qsizetype indice, int registros)
{
    montar(indice, registros, m_esta);
    const std::uint32_t hash = hashDe(m_esta);
    const std::size_t mascara = m_vagas.size() - 1;
    std::size_t i = hash & mascara;
    for (; m_vagas[i].resposta != 0; i = (i + 1) & mascara) {
        const Vaga &v = m_vagas[i];
        if (v.hash != hash)
            continue;
        const std::uint32_t codigo = v.resposta - 1;
        const qsizetype linha = qsizetype(codigo >> 1);
        montar(linha, int(codigo & 1) + 1, m_outra);
        if (m_outra == m_esta)
            return linha;
    }
    m_vagas[i] = Vaga{hash, 1 + (std::uint32_t(indice) << 1 | std::uint32_t(registros - 1))};
    // With 16 slots the twelfth answer still fits (48 > 48 fails) and the thirteenth doubles the
    // table.
    if (++m_ocupadas * 4 > qsizetype(m_vagas.size()) * 3)
        crescer();
    return -1;
}

} // namespace quira::collection::files

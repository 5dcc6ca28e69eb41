#pragma once
// What a return says of itself, held against what its records give. A bank closes its
// file with trailers that count its records and add up its titles; a file cut short
// lacks them, a damaged one has records they do not count, and a doubled line answers
// for one title twice. Each finding names its line, so that a clerk knows the file is
// not the bank's whole answer before acting on it.

#include "platform/rtl/currency.h"
#include "platform/rtl/text_lines.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace quira::collection {
class TcbCobranca;
}

namespace quira::collection::files {

// Adds "Linha N: motivo" to ACobranca.Divergencias; `indice` counts from 0.
void NomearDivergencia(TcbCobranca &ACobranca, qsizetype indice, const QString &motivo);

// Names the trailer `qual` ("o trailer do arquivo ...") that the file lacks where line
// `indice` stands (or would stand, past the file's end): a file cut short ends so, and
// is one with records missing.
void NomearFaltaDoTrailer(TcbCobranca &ACobranca, qsizetype indice, const QString &qual);

// Names in ACobranca.RegistrosNaoLidos the answer of line `indice` that repeats the one
// of line `anterior` for the title `nossoNumero`: the title is in the list once.
void NomearRepetida(TcbCobranca &ACobranca, qsizetype indice, qsizetype anterior, const QString &nossoNumero);

// The number a trailer states at positions `de` to `ate` of its line `indice`, held
// against `contados`, what the file gives; `nome` says what the field counts ("a
// quantidade de registros do lote 0001"). A field of blanks or zeros states nothing and
// is not held against anything; one that is not a number is named as such. A count of
// records (`deRegistros`) above what the file gives tells of records missing
// (ACobranca.FaltamRegistros); a count of titles at odds with records all there does not.
void ConferirQuantidade(TcbCobranca &ACobranca, const rtl::TextLine &trailer, qsizetype indice, int de, int ate,
                        const QString &nome, qint64 contados, bool deRegistros = true);
// The same for a total in cents, held against the amounts the records add up to.
void ConferirTotal(TcbCobranca &ACobranca, const rtl::TextLine &trailer, qsizetype indice, int de, int ate,
                   const QString &nome, rtl::Currency somados);

// The line (from 0) of the title whose answer was already read from the file: a line
// or a pair of segments that repeats an earlier one, the positions of the file's own
// numbering of its records aside (a copied line keeps its text, not its number).
class RespostasRepetidas {
public:
    struct Faixa {
        int de;
        int ate;
    };
    // `previstas` is about how many answers the file holds (the table grows past it).
    RespostasRepetidas(const rtl::TextLines &linhas, std::initializer_list<Faixa> numeracao, qsizetype previstas);

    // For the answer of `registros` (1 or 2) whole records from line `indice`: the line
    // where the same answer stood before, or -1, and then it is kept for those after it.
    qsizetype Anterior(qsizetype indice, int registros);

private:
    struct Vaga {
        std::uint32_t hash = 0;
        std::uint32_t resposta = 0;  // 0: free; else 1 + (line << 1 | records - 1)
    };
    void montar(qsizetype indice, int registros, std::vector<char16_t> &texto) const;
    void crescer();

    const rtl::TextLines &m_linhas;
    std::vector<Faixa> m_numeracao;
    std::vector<Vaga> m_vagas;
    qsizetype m_ocupadas = 0;
    std::vector<char16_t> m_esta;
    std::vector<char16_t> m_outra;
};

} // namespace quira::collection::files

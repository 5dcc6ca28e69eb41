#pragma once
// Records as the banks publish them: a table of fields per record kind, transcribed in
// leiaute_*.cpp from the banks' layouts. A record the engine writes is checked against
// its table, and the "bank" of the round trips lays its return records out from the
// tables of the return file, so neither side leans on the engine's own positions.

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace leiaute {

// One field: positions from 1, both inclusive, as the layout prints them.
struct Campo {
    int de;
    int ate;
    char picture;              // '9' numeric: digits only; 'X' alphanumeric
    const char *nome;          // to fill or read the field by
    const char *fixo = nullptr;  // the content the layout fixes (zero-filled or blank-filled to the width)
    QStringList codigos = {};  // the codes the layout's table allows, when it has one
};

struct Registro {
    const char *nome;
    int tamanho;
    std::vector<Campo> campos;
};

// Every field of `registro` as the layout wants it: numeric fields digits only, fixed
// contents as published, codes out of the layout's table. The table itself must cover
// the whole record without a gap or an overlap, so a transcription slip shows up too.
void Conferir(const QString &registro, const Registro &leiaute);

using Valores = std::map<QString, QString>;

// A record laid out from the table: each value in its field (numeric right-aligned and
// zero-filled, alphanumeric left-aligned and blank-filled), fixed contents as published,
// every other field zeros or blanks by its picture. A name the table does not have, or
// a value longer than its field, fails the test.
QString Montar(const Registro &leiaute, const Valores &valores);

// The text of the named field of `registro`.
QString Ler(const QString &registro, const Registro &leiaute, const QString &nome);

// The named fields of `registro`, to lay into another record.
Valores Copiar(const QString &registro, const Registro &leiaute, const QStringList &nomes);

} // namespace leiaute

#pragma once
// What the fuzzing of return files runs on each input, shared by the libFuzzer target
// (clang) and the brief deterministic run of the test suite.

#include <QByteArray>
#include <QString>

namespace fuzz {

// Plug-ins of banks 341, 653 and 104 with their names (and 104 its nosso-número digit)
// when the registry has none of its own.
void PrepararBancos();

// Writes `conteudo` as the file `caminho` and reads it back as a collection return.
// A refusal with a message is a good answer; any other exception escapes, and so does
// a title whose values could not have come from a record.
void LerRetorno(const QString &caminho, const QByteArray &conteudo);

} // namespace fuzz

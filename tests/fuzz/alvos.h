#pragma once
// What the fuzzing of the readers of outside text runs on each input, shared by the
// libFuzzer targets (clang, *_fuzz.cpp) and their brief run in the test suite
// (alvos_test.cpp). A refusal with a message is a good answer; a crash, a hang, a read
// past the input, any other exception, or a result the reader may not give (a code taken
// for sound that makes no bar code) is a fault, and the body throws std::logic_error.

#include <QByteArray>
#include <QString>
#include <string_view>

namespace fuzz_alvos {

// A code as a clerk types or pastes it into a bar-code edit: whole, and split into the
// four block edits of a utility code's typed line.
void lerCodigoDigitado(const QByteArray &entrada);

// A BR Code text, read in place (`texto` is the input itself, so a read past its end is
// seen) and as the text a screen holds.
void lerBRCode(std::string_view texto);

// The JSON of titles the boleto and collection verbs take, read as the verbs read it,
// from the file `caminho` the input is written to.
void lerTitulosJson(const QString &caminho, const QByteArray &entrada);

// The JSON of a Pix charge the pix-brcode verb takes, read as the verb reads it; a BR
// Code it gives is read back whole.
void lerCobrancaPix(const QByteArray &entrada);

} // namespace fuzz_alvos

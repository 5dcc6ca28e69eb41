#pragma once
// What fuzzing the return readers runs on each input, shared by the libFuzzer target
// (clang) and the brief deterministic run of the test suite: the input is written as a
// return file and read by each of the ten readers into a host grid over a database of
// payment items.

#include <QByteArray>
#include <vector>

namespace returns_fuzz {

// The application, the answering of message boxes and the database with the items the
// seeds refer to; once a process.
void prepare();

// Reads `content` with every reader. A refusal with a message (the silent abort after a
// warning, a conversion error, an unreadable file) is a good answer; any other exception
// escapes, and so does a grid row that breaks what a reader may leave. Answers the rows
// each reader left, in the order Brasil, HSBC, Itaú, Real, Santander, Bradesco CNAB 240,
// CNAB 240, Bradesco PAGFOR, Unibanco, Safra.
std::vector<int> readWithEveryReader(const QByteArray &content);

} // namespace returns_fuzz

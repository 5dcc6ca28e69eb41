#pragma once
// Outputs held against a reference recorded in tests/collection/referencias/, one line
// per output. With QUIRA_REGRAVAR_REFERENCIA=1 in the environment the reference is
// written anew from the outputs instead (review the difference of the file before
// committing it).

#include <QStringList>

namespace referencia {

// Fails the test on every differing line (the first twenty) and on a different count.
void Conferir(const QStringList &atual, const char *arquivo);

} // namespace referencia

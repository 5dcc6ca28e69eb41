#pragma once
// Titles filled the way a caller fills them, for the bank tests.

#include "src/collection/titulo.h"

#include <QStringList>

#include <functional>

namespace samples {

// The 34 bank codes in their registration order.
QStringList bankCodes();

// A registered title of `bank` with digit-only account, assignor and contract data,
// due 05/03/2025, amount 1234.56; what the tests vary is set back to a new title's values.
void fill(quira::collection::TcbTitulo &t, const QString &bank);

// A change to a title, named for the failure messages.
struct Variacao {
    const char *nome;
    std::function<void(quira::collection::TcbTitulo &)> aplicar;
};

} // namespace samples

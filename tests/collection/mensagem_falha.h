#pragma once
// The message with which the collection engine refuses `acao`, or "(sem falha)" when it
// does not refuse: tests compare it with the text the user must see.

#include "src/collection/exception.h"

#include <functional>

inline QString MensagemDeFalha(const std::function<void()> &acao)
{
    try {
        acao();
    } catch (const quira::collection::Exception &e) {
        return e.message();
    }
    return QStringLiteral("(sem falha)");
}

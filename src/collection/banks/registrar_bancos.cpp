/*
 * Fills a bank registry from a fixed table of factory functions. The table is walked from top to
 * bottom, so the order of its entries, which is not numeric, is the order of the Registrar calls.
 */
#include "src/collection/banks/bancos.h"

namespace quira::collection {

// The registration order is part of the contract: reports and lists of banks follow it.
void PreencherRegistroBancos(TcbBancoRegistry &registry)
{
    using Factory = TcbBancoPlugin (*)();
    static constexpr Factory kBancos[] = {
        TcbBanco707,
        TcbBanco237,
        TcbBanco001,
        TcbBanco004,
        TcbBanco275,
        TcbBanco356,
        TcbBanco033,
        TcbBanco341,
        TcbBanco453,
        TcbBanco422,
        TcbBanco399,
        TcbBanco479,
        TcbBanco409,
        TcbBanco347,
        TcbBanco653,
        TcbBanco745,
        TcbBanco748,
        TcbBanco756,
        TcbBanco104,
        TcbBanco246,
        TcbBanco212,
        TcbBanco643,
        TcbBanco224,
        TcbBanco021,
        TcbBanco604,
        TcbBanco329,
        TcbBanco457,
        TcbBanco094,
        TcbBanco274,
        TcbBanco594,
        TcbBanco133,
        TcbBanco336,
        TcbBanco208,
        TcbBanco637,
    };
    // Each factory runs once per call of this function and its plug-in goes straight to Registrar:
    // TcbBanco707 first, TcbBanco637 last.
    for (Factory factory : kBancos)
        registry.Registrar(factory());
}

} // namespace quira::collection

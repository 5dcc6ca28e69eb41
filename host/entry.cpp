/*
 * Keeps the one list of menu entries the program shares, and the menus' captions.
 */
#include "host/entry.h"

namespace host {

std::vector<HostEntry> &entryRegistry()
{
    // Built on the first call, so registrars running during static initialization find it ready.
    static std::vector<HostEntry> entries;
    return entries;
}

QString menuCaption(Menu menu)
{
    switch (menu) {
    case Menu::Financeiro: return QStringLiteral("&Financeiro");
    case Menu::Pagamentos: return QStringLiteral("&Pagamentos");
    case Menu::Retornos: return QStringLiteral("&Retornos");
    case Menu::Impressao: return QStringLiteral("&Impressão");
    case Menu::Cobranca: return QStringLiteral("&Cobrança");
    }
    return {};
}

} // namespace host

#pragma once
// Menu entries of the host's main window: one per export of the library, grouped in the
// ERP's menus. An entry is enabled only when the loaded library exports its name. Each
// subsystem's host folder (host/verbs/<name>/) registers its entries next to its verbs:
//
//   QUIRA_HOST_ENTRY("ex_titulo_pagar", host::Menu::Financeiro, "Títulos a pagar", openTitulos);
//
// with `void openTitulos(host::HostSession &session, void *entryPoint)`: the function
// builds the host objects the entry receives and calls `entryPoint` cast to its type
// from include/quirafin/exports.h. A screen of the ERP's own, which calls no export, names
// itself in place of the export and says so (`own`): it is always enabled, and its function
// gets no entry point.

#include <QString>
#include <functional>
#include <vector>

namespace host {

class HostSession;

// The main window's menus, in the order they stand on its menu bar.
enum class Menu { Financeiro, Pagamentos, Retornos, Impressao, Cobranca };

// "&Financeiro", "&Pagamentos"...: the menu's caption with its accelerator.
QString menuCaption(Menu menu);

struct HostEntry {
    const char *exportName;
    Menu menu;
    QString caption;
    std::function<void(HostSession &, void *entryPoint)> run;
    bool own = false;
};

std::vector<HostEntry> &entryRegistry();

struct EntryRegistrar {
    explicit EntryRegistrar(HostEntry entry) { entryRegistry().push_back(std::move(entry)); }
};

} // namespace host

#define QUIRA_HOST_ENTRY_CAT2(a, b) a##b
#define QUIRA_HOST_ENTRY_CAT(a, b) QUIRA_HOST_ENTRY_CAT2(a, b)
#define QUIRA_HOST_ENTRY(exportName, menu, caption, fn)                                  \
    static const ::host::EntryRegistrar QUIRA_HOST_ENTRY_CAT(quiraHostEntry_, __LINE__)( \
        ::host::HostEntry{exportName, menu, caption, fn})

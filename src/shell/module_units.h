#pragma once
// The units of the library and what each does at its fixed moments of the library's
// life. A subsystem that needs one of these moments defines a function returning its
// `ModuleUnit` and names it in its CMakeLists.txt:
//
//   set_property(GLOBAL APPEND PROPERTY QUIRA_MODULE_UNITS quira::framework::moduleUnit)
//
// A part that only needs the start and must not know the shell (the collection engine,
// which reaches nothing of the module) names a plain `void()` function instead, with the
// unit's name before it; it runs at initialization:
//
//   set_property(GLOBAL APPEND PROPERTY QUIRA_MODULE_UNITS collection.bancos=quira::collection::RegistrarBancos)
//
// The library's build lists every named unit in one generated table (in the order the
// folders are added), so nothing depends on static initialisers. This header has no
// code and no link dependency of its own.
//
// Moments, in the library's order:
//   initialization    when the library is loaded, before the main block (registration
//                     tables, constant tables);
//   createSingletons  in the main block, before the data module, with the module's
//                     application object as owner (the search dialogs, then F_Erro);
//   onDBSync          in DBSync, step 2 (F_Erro installs its Translate as the
//                     application's exception handler);
//   freeSingletons    in LibExit, before the data module is freed;
//   finalization      when the library is unloaded, in reverse order.
// Any of them may be empty.

class QObject;

namespace quira::shell {

class Application;

struct ModuleUnit {
    const char *name = "";
    void (*initialization)() = nullptr;
    void (*createSingletons)(Application &owner) = nullptr;
    void (*onDBSync)(Application &app) = nullptr;
    void (*freeSingletons)() = nullptr;
    void (*finalization)() = nullptr;
};

} // namespace quira::shell

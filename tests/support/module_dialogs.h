#pragma once
// The module's shared dialogs (searches, exception dialog, filter) for a program that
// runs a screen of the module from the module's own libraries (the gallery), as the
// library's start-up would create them; gone with the object.

#include <memory>

namespace quira::framework {
class TF_Erro;
class TF_PesquisaGlobal;
class TF_PesquisaGlobal2;
class TF_PesquisaGlobal5;
} // namespace quira::framework

namespace quira::test {

class ModuleDialogs {
public:
    ModuleDialogs();
    ~ModuleDialogs();
    ModuleDialogs(const ModuleDialogs &) = delete;
    ModuleDialogs &operator=(const ModuleDialogs &) = delete;

private:
    std::unique_ptr<quira::framework::TF_PesquisaGlobal> m_pesquisa;
    std::unique_ptr<quira::framework::TF_PesquisaGlobal2> m_pesquisa2;
    std::unique_ptr<quira::framework::TF_PesquisaGlobal5> m_pesquisa5;
    std::unique_ptr<quira::framework::TF_Erro> m_erro;
};

} // namespace quira::test

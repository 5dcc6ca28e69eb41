#pragma once
// The fixed modality lists of the bank pages that do not read theirs from the database:
// each entry's description, as the list shows it and the row stores it, and the code its
// position stands for. Each list lives at the top of its page's builder.

#include "src/modality/construcao_modalidade.h"

#include <vector>

namespace quira::modality {

const std::vector<construcao::Lancamento> &LancamentosBradescoPagfor();
const std::vector<construcao::Lancamento> &LancamentosBradescoCnab240();
const std::vector<construcao::Lancamento> &LancamentosHsbc();
const std::vector<construcao::Lancamento> &LancamentosBrasil();
const std::vector<construcao::Lancamento> &LancamentosReal();
const std::vector<construcao::Lancamento> &LancamentosUnibanco();
const std::vector<construcao::Lancamento> &LancamentosCitibank();
const std::vector<construcao::Lancamento> &LancamentosItau();
const std::vector<construcao::Lancamento> &LancamentosSantander();

} // namespace quira::modality

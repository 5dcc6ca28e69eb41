/*
 * Each class only hands its validator, the CPF or the CGC one, to the shared focus check.
 */
#include "src/framework/tax_id_edit.h"

#include "src/common/check_cgc.h"
#include "src/common/check_cpf.h"

namespace quira::framework {

CheckCPFEdit::CheckCPFEdit(QObject *parent) : vcl::FocusCheck(&common::TCheckCPF::IsValid, parent) {}

CheckCGCEdit::CheckCGCEdit(QObject *parent) : vcl::FocusCheck(&common::TCheckCGC::IsValid, parent) {}

} // namespace quira::framework

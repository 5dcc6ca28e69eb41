#pragma once
// The amount in words a duplicata printer spells with: the invoice screen's Extenso1
// when the host hands one, else the module's own, in reais and centavos as the ERP's
// screen sets its component. A host then needs nothing of the module to fill the record.

struct NotaFaturadaHostForm;

namespace quira::common {
class TExtenso;
}

namespace quira::printing {

common::TExtenso &extensoDaNota(NotaFaturadaHostForm &Form);

} // namespace quira::printing

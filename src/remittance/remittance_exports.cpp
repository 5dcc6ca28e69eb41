// The remittance entries of the export table: each hands the host's two objects to its
// writer. No exception leaves an entry: the silent abort ends quietly, anything else
// goes to the module's exception dialog.

#include "include/quirafin/exports.h"
#include "include/quirafin/pagamento_banco.h"
#include "src/remittance/cnab240/bradesco_writer.h"
#include "src/remittance/cnab240/brasil_writer.h"
#include "src/remittance/cnab240/generic_writer.h"
#include "src/remittance/cnab240/hsbc_writer.h"
#include "src/remittance/cnab240/itau_writer.h"
#include "src/remittance/cnab240/real_writer.h"
#include "src/remittance/cnab240/santander_writer.h"
#include "src/remittance/host_form_data.h"
#include "src/remittance/layouts/citibank_writer.h"
#include "src/remittance/layouts/pagfor_writer.h"
#include "src/remittance/layouts/safra_writer.h"
#include "src/remittance/layouts/unibanco_writer.h"
#include "src/remittance/log_report.h"
#include "src/shell/export_guard.h"

namespace {

using namespace quira::remittance;

// Gathers what a writer needs from the host's objects and runs it once. The writer comes as a
// function pointer, so the entries differ only in the one they name and share the same checks and
// guard.
void runEntry(PagamentoBancoHostForm **form, PagamentoBancoSenhaHostForm *dialog,
              RunResult (*writer)(RunEnvironment &))
{
    // The checks and the building of the environment stand inside the guard too, so that an
    // exception from any of them is handled like one from the writer.
    quira::shell::guardExport([&] {
        // The form comes through a pointer to the host's pointer, so both levels are tested, the
        // outer one first; the dialog comes directly and needs one test.
        if (!form || !*form || !dialog)
            throw std::invalid_argument("Objetos do envio de pagamento não informados.");
        // These four locals are declared before the environment that is built from them, so they
        // outlive it, also when the writer throws.
        HostFormData data(**form);
        HostSenha senha(*dialog);
        VclMessages messages;
        // Reads the form's Owner, which is possible only after the null test above.
        BandLogReport report((*form)->Owner);
        RunEnvironment env{data, senha, messages, report};
        // The writer's RunResult is dropped here: the entries return void, so the host gets no
        // result from the call itself.
        writer(env);
    });
}

} // namespace

void ex_gera_pagamento_eletronico_itau(PagamentoBancoHostForm **form, PagamentoBancoSenhaHostForm *dialog)
{
    runEntry(form, dialog, cnab240::GeraPagamentoEletronicoItau);
}

void ex_gera_pagamento_eletronico_cnab240(PagamentoBancoHostForm **form, PagamentoBancoSenhaHostForm *dialog)
{
    runEntry(form, dialog, cnab240::GeraPagamentoEletronicoCNAB240);
}

// Runs the cnab240 writer for Bradesco; the two Bradesco entries further down run writers from
// layouts instead, so a change to one does not reach the others by way of this file.
void ex_gera_pagamento_eletronico_bradescocnab240(PagamentoBancoHostForm **form, PagamentoBancoSenhaHostForm *dialog)
{
    runEntry(form, dialog, cnab240::GeraPagamentoEletronicoBradescoCNAB240);
}

void ex_gera_pagamento_eletronico_brasil(PagamentoBancoHostForm **form, PagamentoBancoSenhaHostForm *dialog)
{
    runEntry(form, dialog, cnab240::GeraPagamentoEletronicoBrasil);
}

// Santander, Real and HSBC.

void ex_gera_pagamento_eletronico_santander(PagamentoBancoHostForm **form, PagamentoBancoSenhaHostForm *dialog)
{
    runEntry(form, dialog, cnab240::GeraPagamentoEletronicoSantander);
}

void ex_gera_pagamento_eletronico_real(PagamentoBancoHostForm **form, PagamentoBancoSenhaHostForm *dialog)
{
    runEntry(form, dialog, cnab240::GeraPagamentoEletronicoReal);
}

void ex_gera_pagamento_eletronico_hsbc(PagamentoBancoHostForm **form, PagamentoBancoSenhaHostForm *dialog)
{
    runEntry(form, dialog, cnab240::GeraPagamentoEletronicoHSBC);
}

// The banks' own layouts.

void ex_gera_pagamento_eletronico_bradesco(PagamentoBancoHostForm **form, PagamentoBancoSenhaHostForm *dialog)
{
    runEntry(form, dialog, layouts::GeraPagamentoEletronicoBradesco);
}

// Takes the same arguments as the entry above but runs a writer of its own; the host picks between
// the two by the entry it calls.
void ex_gera_pagamento_eletronico_bradesco_v2(PagamentoBancoHostForm **form, PagamentoBancoSenhaHostForm *dialog)
{
    runEntry(form, dialog, layouts::GeraPagamentoEletronicoBradescoV2);
}

void ex_gera_pagamento_eletronico_unibanco(PagamentoBancoHostForm **form, PagamentoBancoSenhaHostForm *dialog)
{
    runEntry(form, dialog, layouts::GeraPagamentoEletronicoUnibanco);
}

void ex_gera_pagamento_eletronico_safra(PagamentoBancoHostForm **form, PagamentoBancoSenhaHostForm *dialog)
{
    runEntry(form, dialog, layouts::GeraPagamentoEletronicoSafra);
}

// Another entry needs only a writer that takes a RunEnvironment & and returns a RunResult, handed
// to runEntry in the same way; calling a writer directly would bypass the null test and the guard.
void ex_gera_pagamento_eletronico_citibank(PagamentoBancoHostForm **form, PagamentoBancoSenhaHostForm *dialog)
{
    runEntry(form, dialog, layouts::GeraPagamentoEletronicoCitiBank);
}

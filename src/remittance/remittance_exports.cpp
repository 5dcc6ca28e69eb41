// The remittance entries of the export table: each hands the host's two objects to its
// writer. No exception leaves an entry: the silent abort ends quietly, anything else
// goes to the module's exception dialog.

#include "include/quirafin/exports.h"
#include "include/quirafin/pagamento_banco.h"
#include "src/remittance/cnab240/itau_writer.h"
#include "src/remittance/host_form_data.h"
#include "src/remittance/log_report.h"
#include "src/shell/export_guard.h"

void ex_gera_pagamento_eletronico_itau(PagamentoBancoHostForm **form, PagamentoBancoSenhaHostForm *dialog)
{
    quira::shell::guardExport([&] {
        if (!form || !*form || !dialog)
            throw std::invalid_argument("Objetos do envio de pagamento não informados.");
        using namespace quira::remittance;
        HostFormData data(**form);
        HostSenha senha(*dialog);
        VclMessages messages;
        BandLogReport report((*form)->Owner);
        RunEnvironment env{data, senha, messages, report};
        cnab240::GeraPagamentoEletronicoItau(env);
    });
}

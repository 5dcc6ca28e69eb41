#pragma once
// The library's export table: what the host ERP calls, by these exact names, with C
// linkage. An argument "by reference" is the address of the host's own variable that
// holds the object. Every entry returns nothing and lets no exception out: a refusal
// has already been told to the user; any other error went to the module's exception
// dialog.
//
// An entry exists in libquirafin.so once the subsystem behind it is built; the host
// looks each one up by name (dlsym) and offers only those it finds.

#include <cstddef>

#if defined(QUIRAFIN_BUILDING_LIBRARY)
#define QUIRAFIN_EXPORT extern "C" __attribute__((visibility("default")))
#else
#define QUIRAFIN_EXPORT extern "C"
#endif

// Host objects handed to the entries. Each is defined by the header of the subsystem
// that reads it (include/quirafin/<record>.h); the export table needs only their names.
struct PagamentoBancoHostForm;       // payment-sending screen
struct PagamentoBancoSenhaHostForm;  // its confirmation dialog
struct ProcessarRetornoHostForm;     // return-file screen
struct NotaFaturadaHostForm;         // invoice screen
struct ImpressaoBoletoDataSet;       // boleto data set    } together: ImpressaoBoletoHostArgs
struct ImpressaoBoletoPrinter;       // text-mode printer  }

// Life of the module. `handle` is the engine handle of the host's open connection: an
// sqlite3 * for a database file, or the host's server connection (a db::PgConnection *
// with its lowest bit set, platform/db/engine_handle.h); the first and third arguments
// are reserved.
QUIRAFIN_EXPORT void DBSync(void *reserved1, void *handle, void *reserved2);
QUIRAFIN_EXPORT void LibExit(void);

QUIRAFIN_EXPORT void ex_titulo_pagar(void *reserved, bool reserved2);
QUIRAFIN_EXPORT void ex_impressao_cheque_orvalen(void *reserved, bool Modal);

#define QUIRAFIN_REMITTANCE_ENTRY(name) \
    QUIRAFIN_EXPORT void name(PagamentoBancoHostForm **form, PagamentoBancoSenhaHostForm *dialog)
QUIRAFIN_REMITTANCE_ENTRY(ex_gera_pagamento_eletronico_bradesco);
QUIRAFIN_REMITTANCE_ENTRY(ex_gera_pagamento_eletronico_bradesco_v2);
QUIRAFIN_REMITTANCE_ENTRY(ex_gera_pagamento_eletronico_safra);
QUIRAFIN_REMITTANCE_ENTRY(ex_gera_pagamento_eletronico_bradescocnab240);
QUIRAFIN_REMITTANCE_ENTRY(ex_gera_pagamento_eletronico_cnab240);
QUIRAFIN_REMITTANCE_ENTRY(ex_gera_pagamento_eletronico_brasil);
QUIRAFIN_REMITTANCE_ENTRY(ex_gera_pagamento_eletronico_citibank);
QUIRAFIN_REMITTANCE_ENTRY(ex_gera_pagamento_eletronico_hsbc);
QUIRAFIN_REMITTANCE_ENTRY(ex_gera_pagamento_eletronico_itau);
QUIRAFIN_REMITTANCE_ENTRY(ex_gera_pagamento_eletronico_real);
QUIRAFIN_REMITTANCE_ENTRY(ex_gera_pagamento_eletronico_unibanco);
QUIRAFIN_REMITTANCE_ENTRY(ex_gera_pagamento_eletronico_santander);
#undef QUIRAFIN_REMITTANCE_ENTRY

#define QUIRAFIN_RETURN_ENTRY(name) QUIRAFIN_EXPORT void name(ProcessarRetornoHostForm **form)
QUIRAFIN_RETURN_ENTRY(ex_processar_retorno_bradesco);
QUIRAFIN_RETURN_ENTRY(ex_processar_retorno_bradescocnab240);
QUIRAFIN_RETURN_ENTRY(ex_processar_retorno_cnab240);
QUIRAFIN_RETURN_ENTRY(ex_processar_retorno_brasil);
QUIRAFIN_RETURN_ENTRY(ex_processar_retorno_hsbc);
QUIRAFIN_RETURN_ENTRY(ex_processar_retorno_itau);
QUIRAFIN_RETURN_ENTRY(ex_processar_retorno_real);
QUIRAFIN_RETURN_ENTRY(ex_processar_retorno_unibanco);
QUIRAFIN_RETURN_ENTRY(ex_processar_retorno_santander);
QUIRAFIN_RETURN_ENTRY(ex_processar_retorno_safra);
#undef QUIRAFIN_RETURN_ENTRY

#define QUIRAFIN_BOLETO_ENTRY(name) \
    QUIRAFIN_EXPORT void name(ImpressaoBoletoDataSet **dataSet, ImpressaoBoletoPrinter **printer)
QUIRAFIN_BOLETO_ENTRY(ex_imprime_boletos_nota_saida_banco_do_brasil);
QUIRAFIN_BOLETO_ENTRY(ex_imprime_boletos_nota_saida_bradesco);
QUIRAFIN_BOLETO_ENTRY(ex_imprime_boletos_nota_saida_credinosp);
QUIRAFIN_BOLETO_ENTRY(ex_imprime_boletos_nota_saida_real);
QUIRAFIN_BOLETO_ENTRY(ex_impressao_boleto_sorvani);
#undef QUIRAFIN_BOLETO_ENTRY

QUIRAFIN_EXPORT void ex_impressao_duplicata_quenhardel(NotaFaturadaHostForm **form);
QUIRAFIN_EXPORT void ex_impressao_duplicata_teldravo(NotaFaturadaHostForm **form);

namespace quirafin {

// The table with the original ordinals, for the host and the tests. Ordinals 1 to 3
// belonged to the original's run-time system and carry nothing.
struct ExportEntry {
    int ordinal;
    const char *name;
};

inline constexpr ExportEntry ExportTable[] = {
    {35, "DBSync"},
    {36, "LibExit"},
    {4, "ex_titulo_pagar"},
    {20, "ex_impressao_cheque_orvalen"},
    {34, "ex_gera_pagamento_eletronico_bradesco"},
    {33, "ex_gera_pagamento_eletronico_bradesco_v2"},
    {23, "ex_gera_pagamento_eletronico_safra"},
    {32, "ex_gera_pagamento_eletronico_bradescocnab240"},
    {31, "ex_gera_pagamento_eletronico_cnab240"},
    {30, "ex_gera_pagamento_eletronico_brasil"},
    {29, "ex_gera_pagamento_eletronico_citibank"},
    {28, "ex_gera_pagamento_eletronico_hsbc"},
    {27, "ex_gera_pagamento_eletronico_itau"},
    {26, "ex_gera_pagamento_eletronico_real"},
    {25, "ex_gera_pagamento_eletronico_unibanco"},
    {24, "ex_gera_pagamento_eletronico_santander"},
    {13, "ex_processar_retorno_bradesco"},
    {12, "ex_processar_retorno_bradescocnab240"},
    {11, "ex_processar_retorno_cnab240"},
    {10, "ex_processar_retorno_brasil"},
    {9, "ex_processar_retorno_hsbc"},
    {8, "ex_processar_retorno_itau"},
    {7, "ex_processar_retorno_real"},
    {6, "ex_processar_retorno_unibanco"},
    {5, "ex_processar_retorno_santander"},
    {22, "ex_processar_retorno_safra"},
    {17, "ex_imprime_boletos_nota_saida_banco_do_brasil"},
    {16, "ex_imprime_boletos_nota_saida_bradesco"},
    {15, "ex_imprime_boletos_nota_saida_credinosp"},
    {14, "ex_imprime_boletos_nota_saida_real"},
    {21, "ex_impressao_boleto_sorvani"},
    {19, "ex_impressao_duplicata_quenhardel"},
    {18, "ex_impressao_duplicata_teldravo"},
};

using DBSyncFn = void (*)(void *, void *, void *);
using LibExitFn = void (*)();

} // namespace quirafin

// The boleto and duplicata entries of the export table: each hands the host's objects to
// its printer. No exception leaves an entry: anything raised goes to the module's
// exception dialog.

#include "include/quirafin/exports.h"
#include "include/quirafin/impressao_boleto.h"
#include "include/quirafin/nota_faturada.h"
#include "src/printing/duplicata_quenhardel.h"
#include "src/printing/duplicata_teldravo.h"
#include "src/printing/impressao_boleto.h"
#include "src/shell/export_guard.h"

#include <stdexcept>

namespace printing = quira::printing;

namespace {

// Shared body of the boleto entries. The host passes the addresses of its own pointers, so each
// level is checked before it is followed, from the outside in; the order of the tests matters.
// Capturing by reference is sound because guardExport runs the body before it returns.
template <class Printer>
void printBoletos(ImpressaoBoletoDataSet **dataSet, ImpressaoBoletoPrinter **printer, Printer procedure)
{
    quira::shell::guardExport([&] {
        if (!dataSet || !*dataSet || !(*dataSet)->Q_Impressao_Boleto || !printer || !*printer || !(*printer)->RDprint)
            throw std::invalid_argument("Dados ou impressora dos boletos não informados.");
        // The printer procedure receives references, so it can count on both objects being
        // present.
        procedure(*(*dataSet)->Q_Impressao_Boleto, *(*printer)->RDprint);
    });
}

// Same pattern for the duplicatas, with a single host object: the form itself is passed on, and
// its contents are not checked here.
template <class Printer>
void printDuplicatas(NotaFaturadaHostForm **form, Printer procedure)
{
    quira::shell::guardExport([&] {
        if (!form || !*form)
            throw std::invalid_argument("Tela de notas faturadas não informada.");
        procedure(**form);
    });
}

} // namespace

// Defines one exported function with the host's signature. The procedure is looked up in
// quira::printing, so the second argument is given without its namespace.
#define QUIRA_BOLETO_EXPORT(exportName, procedure)                                           \
    void exportName(ImpressaoBoletoDataSet **dataSet, ImpressaoBoletoPrinter **printer)      \
    {                                                                                         \
        printBoletos(dataSet, printer, printing::procedure);                                  \
    }

// The first argument is the symbol the host calls and must match its declaration in exports.h.
QUIRA_BOLETO_EXPORT(ex_impressao_boleto_sorvani, ImpressaoBoletoSorvani)
QUIRA_BOLETO_EXPORT(ex_imprime_boletos_nota_saida_banco_do_brasil, ImprimeBoletosNotaSaidaBancoDoBrasil)
QUIRA_BOLETO_EXPORT(ex_imprime_boletos_nota_saida_bradesco, ImprimeBoletosNotaSaidaBradesco)
QUIRA_BOLETO_EXPORT(ex_imprime_boletos_nota_saida_credinosp, ImprimeBoletosNotaSaidaCredinosp)
QUIRA_BOLETO_EXPORT(ex_imprime_boletos_nota_saida_real, ImprimeBoletosNotaSaidaReal)

void ex_impressao_duplicata_quenhardel(NotaFaturadaHostForm **form)
{
    printDuplicatas(form, printing::ImpressaoDuplicataQuenhardel);
}

void ex_impressao_duplicata_teldravo(NotaFaturadaHostForm **form)
{
    printDuplicatas(form, printing::ImpressaoDuplicataTeldravo);
}

#pragma once
// The boleto printers: one form (page) per row of the host's boleto data set, the rows
// numbered with consecutive bank numbers from the first one the user typed, each number
// given once in the series of the form's bank and the title's company. Once the set-up
// dialog was confirmed the numbers are taken and the marks tried, and the claim says the
// forms are being handed over; the titles are marked printed only once the printer (or
// the folder) has the forms whole. A cancelled set-up prints and marks nothing, a failed
// hand-over gives the numbers back, and marks that cannot be written after the forms went
// are said to be missing. No report is left open on any error. Once the forms are marked
// the clerk is told how many, their numbers and titles, and where they went.

namespace db {
class TDataSet;
}
namespace textprinter {
class TTextPrinter;
}

namespace quira::printing {

struct BoletoForm;

void ImprimeBoletos(const BoletoForm &form, db::TDataSet &Dados, textprinter::TTextPrinter &RDprint);

void ImpressaoBoletoSorvani(db::TDataSet &Dados, textprinter::TTextPrinter &RDprint);
void ImprimeBoletosNotaSaidaBancoDoBrasil(db::TDataSet &Dados, textprinter::TTextPrinter &RDprint);
void ImprimeBoletosNotaSaidaBradesco(db::TDataSet &Dados, textprinter::TTextPrinter &RDprint);
void ImprimeBoletosNotaSaidaCredinosp(db::TDataSet &Dados, textprinter::TTextPrinter &RDprint);
void ImprimeBoletosNotaSaidaReal(db::TDataSet &Dados, textprinter::TTextPrinter &RDprint);

} // namespace quira::printing

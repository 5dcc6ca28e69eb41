#pragma once
// The boleto printers: one form (page) per row of the host's boleto data set, the rows
// numbered with consecutive bank numbers from the first one the user typed. The titles
// are marked printed with their numbers only once the set-up dialog was confirmed, in
// one transaction written before the pages go to the printer and committed once the
// printer has them; a cancelled set-up prints and marks nothing, and a failed hand-over
// or a database error takes every mark back. No report is left open on any error. Once
// the printer has the forms the clerk is told how many, their numbers and titles, and
// where they went.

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

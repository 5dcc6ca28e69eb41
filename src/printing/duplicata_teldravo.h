#pragma once
// The Teldravo duplicatas: one report on the host's RDPrintDup per title the host put in
// QUIRA.CLAUSULA_IN key 2, each with its own set-up dialog. A title is marked printed
// once the set-up was confirmed and the printer has its page; a cancelled set-up or a
// failed hand-over leaves it unmarked ("G"). A title that cannot be printed whole (no
// CPF/CNPJ, an amount in words too long for the form) ends the call with its reason; the
// titles before it stay printed and marked, and no report is left open. At the end the
// clerk is told which titles went to the printer and where.

#include <QString>

struct NotaFaturadaHostForm;

namespace quira::printing {

// 99.999.999/9999-99 from the digits of Texto read as a number (zeros to the left);
// Texto takes the result too. Without any digit: EConvertError.
QString MascaraCNPJ(QString &Texto);
// 999.999.999-99, likewise.
QString MascaraCPF(QString &Texto);

void ImpressaoDuplicataTeldravo(NotaFaturadaHostForm &Form);

} // namespace quira::printing

// The toolbar's Verso, Cópia, Relação and Recibo and the Cheque action's later questions:
// the backs, copies, issued-cheque list and receipts they lead to print nothing yet.

#include "src/printing/cheques/impressao_cheque_orvalen.h"

namespace quira::printing {

void TF_Impressao_Cheque_Orvalen::b_versoClick(QObject *) { ImprimeVersos(); }
void TF_Impressao_Cheque_Orvalen::SpeedButton1Click(QObject *) { ImprimeCopias(); }
void TF_Impressao_Cheque_Orvalen::b_relacaoClick(QObject *) { ImprimeRelacao(); }
void TF_Impressao_Cheque_Orvalen::SpeedButton2Click(QObject *) { ImprimeRecibos(); }

void TF_Impressao_Cheque_Orvalen::ImprimeVersos() {}
void TF_Impressao_Cheque_Orvalen::ImprimeCopias() {}
void TF_Impressao_Cheque_Orvalen::ImprimeRelacao() {}
void TF_Impressao_Cheque_Orvalen::ImprimeRecibos() {}

} // namespace quira::printing

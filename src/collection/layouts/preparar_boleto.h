#pragma once
// Fills a fresh boleto form from a title: the bank's header, every field of the bands the
// title asks for, the instruction lines, the typed line, the bar code and the Pix code.

#include "src/collection/layouts/boleto_form.h"
#include "src/collection/titulo.h"

#include <QDate>

namespace quira::collection::layouts {

// Fails with the nosso-número message, the plug-in registry's messages or the bar
// code's; the form is then partly filled and the caller discards it. `hoje` is the
// processing date printed on the boleto (the workstation's date when null).
void PrepararBoleto(TcbTitulo &titulo, TBoleto &form, QDate hoje = QDate());
void PrepararBoleto021(TcbTitulo &titulo, TBoleto &form, QDate hoje = QDate());
void PrepararBoleto104(TcbTitulo &titulo, TBoleto &form, QDate hoje = QDate());
void PrepararBoletoSemRegistro(TcbTitulo &titulo, TBoleto &form, QDate hoje = QDate());

// The form a title prints on, and its preparer, by the title's bank and registration.
TipoBoleto LayoutDoTitulo(const TcbTitulo &titulo);
void Preparar(TcbTitulo &titulo, TBoleto &form, QDate hoje = QDate());

// Stored digits through a mask such as "000.000.000-00": every "0" takes the next digit.
QString AplicarMascara(const QString &digitos, const QString &mascara);

} // namespace quira::collection::layouts

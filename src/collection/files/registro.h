#pragma once
// The collection files over the record kit: a record is written with the files'
// character rule (Formatar's: upper case, accents folded), an exact field too long for
// its place is refused with the message the user sees, and a field read back that does
// not convert names its line and positions. Below, the conversions of amounts and dates
// the collection layouts write and read.

#include "src/collection/exception.h"
#include "src/collection/field_format.h"
#include "platform/records/reading.h"
#include "platform/records/record.h"
#include "platform/rtl/currency.h"
#include "platform/rtl/text_lines.h"

#include <QDate>
#include <QString>
#include <QStringView>

#include <optional>

namespace quira::collection::files {

// Amounts, counts, dates and the numbers that name an account are refused rather than
// cut: cut, they would be another value.
inline constexpr records::Overflow Exato = records::Overflow::Refuse;

namespace detalhe {
[[noreturn]] void FalharValor(const records::Refused &recusa);
// Called while a field's failure is handled: an EConvertError is thrown again naming
// the line, the part of the record read and the positions.
void NomearLinha(int numeroLinha, const char *parte, int de, int ate);
} // namespace detalhe

// The record for `contexto`; an exact field whose value does not fit fails with
// "O valor ... não cabe nas posições ... a ... do registro".
template <class Contexto>
QString Montar(const records::Record<Contexto> &registro, const Contexto &contexto)
{
    try {
        return registro.write(contexto);
    } catch (const records::Refused &recusa) {
        detalhe::FalharValor(recusa);
    }
}

// `numeroLinha` counts from 1. A field that does not convert fails with EConvertError
// naming the line, the reading's part of the record and the positions, and what the
// field holds in words.
template <class Alvo>
void Ler(const records::Reading<Alvo> &leitura, const rtl::TextLine &linha, int numeroLinha, Alvo &alvo)
{
    leitura.read(linha, alvo, [numeroLinha, &leitura](int de, int ate) {
        detalhe::NomearLinha(numeroLinha, leitura.name(), de, ate);
    });
}

// Writing: amounts in whole cents (by the boleto's one rule, valor_centavos.h), dates ddmmyy
// or ddmmyyyy. An unset (null) date is written as zeros.
QString Centavos(rtl::Currency valor);
QString DataDDMMAA(const QDate &data);
QString DataDDMMAAAA(const QDate &data);

// Reading; each fails with EConvertError on a text that is not what it should be.
// Blanks around the digits are ignored.
int LerInteiro(QStringView texto);
// The digits of a number field (blanks around them aside) as a number, or nothing for a
// field that holds no number or more than `maximo` digits.
std::optional<qint64> Numero(QStringView texto, qsizetype maximo);
rtl::Currency LerValor(QStringView texto);  // digits in cents
// An amount a bank may leave blank: none for blanks.
std::optional<rtl::Currency> LerValorInformado(QStringView texto);
// ddmmyy: 70..99 are the 1900s, 00..69 the 2000s. All zeros or all blanks: no date.
QDate LerDataDDMMAA(QStringView texto);
QDate LerDataDDMMAAAA(QStringView texto);

} // namespace quira::collection::files

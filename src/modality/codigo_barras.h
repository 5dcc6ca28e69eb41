#pragma once
// The codes the payment-modality screen's bar-code edits take: a boleto's 44-digit bar
// code or 47-digit typed line, and the banking federation's utility-and-tax bar code
// with the four blocks of its typed line, value and due date. A refusal comes back as
// the text the screen shows before it ends the action silently; nothing here shows a box.

#include "platform/rtl/currency.h"

#include <QDate>
#include <QString>
#include <optional>

namespace quira::modality {

// The kind of code an edit takes: the item of its layout radio and the layout rows' TIPO.
enum class TipoLeiaute { CodigoBarra = 0, LinhaDigitavel = 1 };

// The 44-digit bar code of a 47-digit typed line: bank, currency, general check digit,
// due-date factor and amount, then the free field without the field check digits. A
// shorter text gives a shorter result.
QString LinhaDigitavelParaCodigoBarras(const QString &Linha);

// The code as a person types it from the slip, which groups its digits with dots,
// spaces and hyphens ("34191.10121 34567.880058 ..."): those dropped, the rest as it
// stands, so every check and cut counts digits.
QString CodigoDigitado(const QString &texto);
// Whether the text is the 48-digit typed line of a utility or tax bar code (it starts
// with 8), as its four blocks of 11 digits and a check digit are printed.
bool LinhaArrecadacao(const QString &texto);

// --- boleto edits -------------------------------------------------------------------

enum class EventoCodigoBoleto { Saida, Enter };
// Whether the edit's text must pass RecusaCodigoBoleto now. Enter and leaving in
// typed-line mode hand the text to the layout cutting, so they check it whatever the
// modality; leaving in bar-code mode checks only on the modalities the page lists.
bool VerificaCodigoBoleto(EventoCodigoBoleto evento, TipoLeiaute tipo, bool modalidadeDaPagina);

// Empty when the text is a sound code of that kind, else the error to show. A bar code
// is exactly 44 digits (a utility code, starting with 8, checked by its own general
// digit); a typed line exactly 47 digits whose field digits and rebuilt bar code agree,
// or a utility code's 48 whose block digits and general digit agree.
QString RecusaCodigoBoleto(const QString &texto, TipoLeiaute tipo);
// The 44-digit bar code a sound code of that kind stands for: a bar code as it is, a
// typed line rebuilt (a utility line without its block digits).
QString CodigoBarrasDoCodigo(const QString &texto, TipoLeiaute tipo);

// What a boleto page writes of a slip's code once it passed and was cut
// (EntraCodigoBoleto): a bar code into CODIGO_BARRA_BOLETO; a typed line (47 digits,
// or a utility code's 48) into LINHA_DIGITAVEL_BOLETO and its bar code into
// CODIGO_BARRA_BOLETO; any other length leaves both empty.
struct CodigosBoleto {
    QString codigoBarra;
    QString linhaDigitavel;
};
CodigosBoleto CodigosArmazenados(const QString &texto);

// --- utility and tax bar codes ------------------------------------------------------

struct TCodBarFEBRABAN {
    QString codigoBarra;
    // Characters 1-11, 12-22, 23-33 and 34-44, each with its own check digit.
    QString linhaDigitavelBloco1, linhaDigitavelBloco2, linhaDigitavelBloco3, linhaDigitavelBloco4;
    // Null when the code carries no usable due date.
    QDate DataVencimento;
    rtl::Currency Valor;
};

struct CodBarArrecadacao {
    TCodBarFEBRABAN codigo;  // empty when refused
    QString recusa;          // the error to show; empty when the code passed
};

// Splits a utility or tax bar code. A date before the title's issue date is no due
// date (a null issue date bounds nothing).
CodBarArrecadacao DecompoeCodBarArrecadacao(const QString &Codigo, const QDate &DataEmissao);
bool CodBarTemVencimento(const QString &Codigo, const QDate &DataEmissao);
// The four blocks as the 48-digit typed line.
QString LinhaDigitavelArrecadacao(const TCodBarFEBRABAN &codigo);
// The amount the bill asks for: only value identifiers 6 and 8 carry reais (7 and 9 a
// quantity of another unit), and a zero amount is no amount.
std::optional<rtl::Currency> ValorEmReais(const TCodBarFEBRABAN &codigo);

// --- typed-line blocks of a utility code --------------------------------------------

struct RecusaBloco {
    enum Tipo { Nenhuma, Tamanho, Bloco1Incompleto, Digito };
    Tipo tipo = Nenhuma;
    QString texto;
    // The two length refusals are warnings, the check digit an error.
    bool aviso() const { return tipo == Tamanho || tipo == Bloco1Incompleto; }
    explicit operator bool() const { return tipo != Nenhuma; }
};
// The check of a block left by the user (not empty), against block 1 as it stands.
RecusaBloco VerificaBlocoLinhaDigitavel(const QString &bloco, const QString &bloco1);
// The bar code the four blocks make once they hold 48 characters; empty before.
QString CodigoBarrasDosBlocos(const QString &bloco1, const QString &bloco2, const QString &bloco3,
                              const QString &bloco4);

} // namespace quira::modality

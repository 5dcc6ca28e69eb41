#pragma once
// A boleto bar code: the 44 digits, the typed line derived from them and the
// Interleaved 2 of 5 picture.

#include <QImage>
#include <QString>

namespace quira::collection {

class TcbCobCodBar {
public:
    QString Codigo;

    // Five groups of 5.5, 5.6, 5.6, 1 and 14 digits, 54 characters. Fails with the
    // conversion error when a checked position is not a digit.
    QString LinhaDigitavel() const;
    // Narrow ("0") and wide ("1") elements with start and stop, or "Erro" when the code
    // holds a non-digit.
    QString GetBarras() const;
    // 50 pixels high, one column per narrow element and three per wide one, bars black
    // and spaces white; "Erro" written in a picture without width for a bad code.
    QImage Imagem() const;
};

} // namespace quira::collection

#pragma once
// Text routines for fixed-width bank files and printed documents, and the check digits
// of bank-slip bar codes, typed lines, agencies and accounts. Pure functions: nothing
// here touches the database.

#include <QDateTime>
#include <QString>
#include <cstdint>

namespace quira::common {

// --- text ------------------------------------------------------------------------
QString SomenteNumeros(const QString &texto);
QString PreencheEspacos(const QString &texto, int tamanho);
QString PreencheZeros(const QString &texto, int tamanho);
QString TiraBrancos(const QString &texto);
QString TiraBrancosEsquerda(const QString &texto);
QString TiraBrancosDireita(const QString &texto);
QString RepeteCaractere(QChar caractere, int quantidade);
QString Espacos(int quantidade);
// Empty outside 1..12.
QString NomeMes(int mes);
QString TiraAcentos(const QString &texto);
QString CNPJNumerico(const QString &texto);
QString CEPNumerico(const QString &texto);
// The digits of `text` as a whole number zero-filled to `width` (a longer one whole),
// written where the text stands: CEPNumerico (8) and CNPJNumerico (14) without a fresh text.
void digitsAsNumberInPlace(QString &text, int width);
// Left zero fill to `width` where the text stands; a longer text stays whole.
void zeroFillInPlace(QString &text, qsizetype width);
QString TrocaCaractere(const QString &texto, QChar de, QChar para);

struct DataHoraDecodificada {
    uint16_t ano = 0, mes = 0, dia = 0, hora = 0, minuto = 0, segundo = 0, milissegundo = 0;
    bool operator==(const DataHoraDecodificada &) const = default;
};
DataHoraDecodificada DecodificaDataHora(const QDateTime &dataHora);

// --- check digits ----------------------------------------------------------------
// A character that is not a digit raises EConvertError. A text shorter than 5 or
// longer than 44 characters is not a bar code: false.
bool ValidaCodigoBarras(QStringView codigo);
inline bool ValidaCodigoBarras(const QString &codigo) { return ValidaCodigoBarras(QStringView(codigo)); }
// A character that is not a digit raises EConvertError. Shorter than 32 characters
// (the third field's digit does not fit) or longer than 47: false.
bool ValidaLinhaDigitavel(QStringView linha);
inline bool ValidaLinhaDigitavel(const QString &linha) { return ValidaLinhaDigitavel(QStringView(linha)); }
// General check digit (position 5) of a 44-digit bar code: 1 to 9.
int DigitoCodigoBarras(const QString &codigo);
// Agency or account digit. A non-digit, or a number longer than 7 characters,
// raises EConvertError.
QString DigitoConta(const QString &numero);
// Modulus 10 or 11 check digit; 0 for any other modulus.
int DigitoModulo(const QString &texto, int modulo);

} // namespace quira::common

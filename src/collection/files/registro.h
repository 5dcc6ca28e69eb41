#pragma once
// The record toolkit of the collection files. A record kind is a table of fields in
// position order; writing lays every field through Formatar and refuses a table that
// leaves a gap or overlaps, so every record comes out exactly its length. Reading takes
// fields by position from a line of any length and names the line and positions when a
// field does not convert.

#include "src/collection/exception.h"
#include "platform/rtl/currency.h"
#include "platform/rtl/text_lines.h"

#include <QDate>
#include <QString>
#include <QStringView>

#include <span>

namespace quira::collection::files {

enum class Alinhamento { Esquerda, Direita };

// One field of a record to write, positions counted from 1, both inclusive.
template <class Contexto>
struct Campo {
    int de = 0;
    int ate = 0;
    Alinhamento alinhamento = Alinhamento::Esquerda;
    char preenchimento = ' ';
    QString (*valor)(const Contexto &) = nullptr;  // none: only the fixed text or the fill
    const char *fixo = nullptr;
    bool exato = false;  // a value longer than the field is refused, not cut

    // A constant text, left-aligned and blank-filled.
    static constexpr Campo Fixo(int de, int ate, const char *texto)
    { return {de, ate, Alinhamento::Esquerda, ' ', nullptr, texto, true}; }
    static constexpr Campo Brancos(int de, int ate)
    { return {de, ate, Alinhamento::Esquerda, ' ', nullptr, nullptr, false}; }
    static constexpr Campo Zeros(int de, int ate)
    { return {de, ate, Alinhamento::Direita, '0', nullptr, nullptr, false}; }
    // Left-aligned, cut to its first characters, blank-filled.
    static constexpr Campo Texto(int de, int ate, QString (*v)(const Contexto &))
    { return {de, ate, Alinhamento::Esquerda, ' ', v, nullptr, false}; }
    // Right-aligned, cut to its last characters, zero-filled.
    static constexpr Campo Numero(int de, int ate, QString (*v)(const Contexto &))
    { return {de, ate, Alinhamento::Direita, '0', v, nullptr, false}; }
    // Right-aligned, cut to its last characters, blank-filled.
    static constexpr Campo TextoDireita(int de, int ate, QString (*v)(const Contexto &))
    { return {de, ate, Alinhamento::Direita, ' ', v, nullptr, false}; }
    // Amounts, counts, dates and the numbers that name an account: right-aligned,
    // zero-filled, and refused rather than cut (zeros in front do not count).
    static constexpr Campo Exato(int de, int ate, QString (*v)(const Contexto &))
    { return {de, ate, Alinhamento::Direita, '0', v, nullptr, true}; }
};

namespace detalhe {
// Lays one field onto the record; fails when `de` does not follow the record so far,
// or, for an exact field, when the value is longer than the field.
void Acrescentar(QString &registro, int de, int ate, Alinhamento alinhamento,
                 char preenchimento, const QString &valor, bool exato);
void ConferirTamanho(const QString &registro, int tamanho);
} // namespace detalhe

template <class Contexto>
QString Montar(std::span<const Campo<Contexto>> campos, int tamanho, const Contexto &contexto)
{
    QString registro;
    registro.reserve(tamanho);
    for (const Campo<Contexto> &c : campos) {
        const QString valor = c.valor ? c.valor(contexto)
                              : c.fixo ? QString::fromLatin1(c.fixo) : QString();
        detalhe::Acrescentar(registro, c.de, c.ate, c.alinhamento, c.preenchimento, valor, c.exato);
    }
    detalhe::ConferirTamanho(registro, tamanho);
    return registro;
}

// One field of a record read back: `aplicar` converts the text at de..ate into the
// target; it may fail with EConvertError.
template <class Alvo>
struct CampoLido {
    int de = 0;
    int ate = 0;
    void (*aplicar)(Alvo &, QStringView) = nullptr;
};

// The text at de..ate of a line; what lies beyond the line's end is simply absent.
QStringView Trecho(const QString &linha, int de, int ate);

// The same of a line of a file read in place: a view into a text line, or the field's
// own characters decoded from the line's bytes (only those of the field).
class TextoDoCampo {
public:
    QStringView view() const
    {
        if (m_tamanho >= 0)
            return QStringView(m_proprio, m_tamanho);
        return m_longo.isNull() ? m_vista : QStringView(m_longo);
    }
    operator QStringView() const { return view(); }
    QString toString() const { return view().toString(); }
    friend bool operator==(const TextoDoCampo &a, QStringView b) { return a.view() == b; }

private:
    friend TextoDoCampo Trecho(const rtl::TextLine &linha, int de, int ate);
    static constexpr qsizetype kProprio = 64;
    QStringView m_vista;
    QString m_longo;           // a field wider than the room at hand
    qsizetype m_tamanho = -1;  // characters decoded into m_proprio (-1: none)
    char16_t m_proprio[kProprio];
};

TextoDoCampo Trecho(const rtl::TextLine &linha, int de, int ate);

namespace detalhe {
[[noreturn]] void FalharNaLinha(const EConvertError &e, int numeroLinha, int de, int ate);
}

// `numeroLinha` counts from 1. A field that does not convert fails with EConvertError
// naming the line and the positions.
template <class Alvo>
void Ler(std::span<const CampoLido<Alvo>> campos, const rtl::TextLine &linha, int numeroLinha, Alvo &alvo)
{
    for (const CampoLido<Alvo> &c : campos) {
        const TextoDoCampo texto = Trecho(linha, c.de, c.ate);
        try {
            c.aplicar(alvo, texto.view());
        } catch (const EConvertError &e) {
            detalhe::FalharNaLinha(e, numeroLinha, c.de, c.ate);
        }
    }
}

template <class Alvo>
void Ler(std::span<const CampoLido<Alvo>> campos, const QString &linha, int numeroLinha, Alvo &alvo)
{
    Ler(campos, rtl::TextLine(QStringView(linha)), numeroLinha, alvo);
}

// Writing: amounts in whole cents (half-even, as the run-time's Round), dates ddmmyy
// or ddmmyyyy. An unset (null) date is written as zeros.
QString Centavos(rtl::Currency valor);
QString DataDDMMAA(const QDate &data);
QString DataDDMMAAAA(const QDate &data);

// Reading; each fails with EConvertError on a text that is not what it should be.
// Blanks around the digits are ignored.
int LerInteiro(QStringView texto);
rtl::Currency LerValor(QStringView texto);  // digits in cents
// ddmmyy: 70..99 are the 1900s, 00..69 the 2000s. All zeros or all blanks: no date.
QDate LerDataDDMMAA(QStringView texto);
QDate LerDataDDMMAAAA(QStringView texto);

} // namespace quira::collection::files

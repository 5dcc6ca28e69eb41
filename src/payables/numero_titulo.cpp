/*
 * Replaces characters of a title number one for one through a small table, so the result keeps the
 * length of the input.
 */
#include "src/payables/numero_titulo.h"

namespace quira::payables {

namespace {

struct Troca {
    const char16_t *caracteres;
    char16_t vira;
};

const Troca kTrocas[] = {
    {u"$@^`~ª´º", u'.'},
    {u"ÀÁÂÃÄ", u'A'}, {u"ÈÉÊË", u'E'}, {u"ÌÍÎÏ", u'I'}, {u"ÒÓÔÕÖ", u'O'}, {u"ÙÚÛÜ", u'U'},
    {u"àáâãä", u'a'}, {u"èéêë", u'e'}, {u"ìíîï", u'i'}, {u"òóôõö", u'o'}, {u"ùúûü", u'u'},
};

QChar trocado(QChar c)
{
    for (const Troca &t : kTrocas)
        if (QStringView(t.caracteres).contains(c))
            return QChar(t.vira);
    return c;
}

} // namespace

// Changes a copy, character by character: "NÃO 1º" comes out as "NAO 1.".
QString LimpaNumeroTitulo(const QString &numero)
{
    QString limpo = numero;
    for (QChar &c : limpo)
        c = trocado(c);
    return limpo;
}

} // namespace quira::payables

/*
 * Holds fixed-width records to a field table, or lays them out from one. Conferir and Montar first
 * run conferirTabela, so a slip in the table shows up beside any slip in the record; Conferir then
 * cuts the record at the table's positions, while Montar pads the values and joins them in table
 * order. Ler and Copiar find fields by name, and the map Copiar returns can go straight into
 * Montar with another table. Most mismatches are non-fatal test failures, so a caller carries on
 * after them.
 */
#include "tests/collection/files/leiaute.h"

#include <gtest/gtest.h>

namespace leiaute {

namespace {

int largura(const Campo &c) { return c.ate - c.de + 1; }

QString ajustado(const Campo &c, const QString &valor)
{
    // Padding only: a value longer than the field comes back whole, so Montar still has to cut it.
    return c.picture == '9' ? valor.rightJustified(largura(c), u'0') : valor.leftJustified(largura(c), u' ');
}

// A value copied from a field of another width: without the zeros or blanks that only
// filled it.
QString essencial(const Campo &c, QString valor)
{
    // Stops at the field's width: "0012" for three positions becomes "012", but "1234" stays too
    // long and fails in Montar.
    if (c.picture == '9') {
        while (valor.size() > largura(c) && valor.startsWith(u'0'))
            valor.remove(0, 1);
    } else {
        while (valor.size() > largura(c) && valor.endsWith(u' '))
            valor.chop(1);
    }
    return valor;
}

bool soDigitos(const QString &t)
{
    for (QChar ch : t)
        if (ch < u'0' || ch > u'9')
            return false;
    return !t.isEmpty();
}

const Campo *achar(const Registro &leiaute, const QString &nome)
{
    for (const Campo &c : leiaute.campos)
        if (QLatin1String(c.nome) == nome)
            return &c;
    return nullptr;
}

void conferirTabela(const Registro &leiaute)
{
    int proxima = 1;
    for (const Campo &c : leiaute.campos) {
        EXPECT_EQ(c.de, proxima) << leiaute.nome << ": lacuna ou sobreposição antes de " << c.nome;
        EXPECT_TRUE(c.picture == '9' || c.picture == 'X') << leiaute.nome << ": " << c.nome;
        proxima = c.ate + 1;
    }
    EXPECT_EQ(proxima, leiaute.tamanho + 1) << leiaute.nome << ": a tabela não chega ao fim do registro";
}

} // namespace

void Conferir(const QString &registro, const Registro &leiaute)
{
    SCOPED_TRACE(leiaute.nome);
    conferirTabela(leiaute);
    // Ends only this function, before fields are cut from a record of the wrong length; the
    // calling test goes on.
    ASSERT_EQ(registro.size(), leiaute.tamanho);
    for (const Campo &c : leiaute.campos) {
        const QString texto = registro.mid(c.de - 1, largura(c));
        const auto onde = [&] {
            return QStringLiteral("%1 (%2-%3): \"%4\"").arg(QLatin1String(c.nome)).arg(c.de).arg(c.ate).arg(texto).toStdString();
        };
        if (c.picture == '9') {
            EXPECT_TRUE(soDigitos(texto)) << onde() << " não é numérico";
        }
        // A null fixo leaves the content unchecked. Others are padded first, so "COBRANCA" is
        // compared with seven blanks after it in a 15-wide field.
        if (c.fixo) {
            EXPECT_EQ(texto, ajustado(c, QString::fromLatin1(c.fixo))) << onde();
        }
        if (!c.codigos.isEmpty()) {
            bool achou = false;
            for (const QString &codigo : c.codigos)
                achou = achou || texto == ajustado(c, codigo);
            EXPECT_TRUE(achou) << onde() << " não está na tabela de códigos";
        }
    }
}

QString Montar(const Registro &leiaute, const Valores &valores)
{
    conferirTabela(leiaute);
    // The loop over the fields would silently pass over a misspelt name.
    for (const auto &[nome, valor] : valores)
        EXPECT_TRUE(achar(leiaute, nome)) << leiaute.nome << " não tem o campo " << nome.toStdString();
    QString registro;
    for (const Campo &c : leiaute.campos) {
        const auto v = valores.find(QLatin1String(c.nome));
        const QString valor = essencial(c, v != valores.end() ? v->second : c.fixo ? QString::fromLatin1(c.fixo) : QString());
        EXPECT_LE(valor.size(), largura(c)) << leiaute.nome << ", " << c.nome << ": " << valor.toStdString();
        // After a value that is too long, the cut keeps the later fields in their positions.
        registro += ajustado(c, valor).left(largura(c));
    }
    return registro;
}

QString Ler(const QString &registro, const Registro &leiaute, const QString &nome)
{
    const Campo *c = achar(leiaute, nome);
    EXPECT_TRUE(c) << leiaute.nome << " não tem o campo " << nome.toStdString();
    return c ? registro.mid(c->de - 1, largura(*c)) : QString();
}

Valores Copiar(const QString &registro, const Registro &leiaute, const QStringList &nomes)
{
    Valores v;
    for (const QString &nome : nomes)
        v[nome] = Ler(registro, leiaute, nome);
    return v;
}

} // namespace leiaute

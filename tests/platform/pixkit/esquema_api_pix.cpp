/*
 * Checks JSON values against named schemas kept in a fixture file and returns the violations found
 * as text, each led by the path of the offending value. Validation starts from a schema name,
 * resolves references, settles alternatives and type, then goes on by the kind of value; objects
 * and lists call back into the same step for their members. Violations pile up in one list passed
 * down by reference, so a single run can report several. Exceptions are kept for trouble with the
 * fixture or the schemas themselves, such as an unknown name.
 */
#include "tests/platform/pixkit/esquema_api_pix.h"

#include "tests/support/test_paths.h"

#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace pixtest {

namespace {

// Read and parsed on the first call and shared afterwards. If loading throws, the static stays
// uninitialised and the next call tries again.
const QJsonObject &esquemas()
{
    static const QJsonObject all = [] {
        QFile file(quira::test::fixturePath(u"pix/esquemas_api_pix.json"));
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("esquemas_api_pix.json não encontrado");
        const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
        if (!doc.isObject())
            throw std::runtime_error("esquemas_api_pix.json não é um objeto JSON");
        return doc.object();
    }();
    return all;
}

// Follows references until a schema has none, so a chain of them must not loop back. The target
// replaces the schema whole, and keywords written beside a $ref are dropped.
QJsonObject resolver(QJsonObject schema)
{
    while (schema.contains(QStringLiteral("$ref"))) {
        const QString ref = schema.value(QStringLiteral("$ref")).toString();
        // Takes everything after the first slash as one top-level key: "#/Cob" looks up "Cob". A
        // missing key gives an undefined value, which fails the object test below.
        const QJsonValue target = esquemas().value(ref.section('/', 1));
        if (!ref.startsWith(QStringLiteral("#/")) || !target.isObject())
            throw std::runtime_error(("referência desconhecida: " + ref).toStdString());
        schema = target.toObject();
    }
    return schema;
}

// At the root the name stands alone; deeper, "valor" and "original" give "valor.original".
QString caminho(const QString &base, const QString &name)
{
    return base.isEmpty() ? name : base + '.' + name;
}

QString mostrar(const QJsonValue &value)
{
    if (value.isString())
        return '"' + value.toString() + '"';
    // A QJsonDocument holds only an object or an array, so the value is wrapped in an array and
    // the brackets are taken off again: [12.5] becomes 12.5.
    return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

// Goes by value, not spelling: 2.0 is an integer, 2.5 is not.
bool inteiro(const QJsonValue &value)
{
    return value.isDouble() && std::floor(value.toDouble()) == value.toDouble();
}

bool doTipo(const QString &type, const QJsonValue &value)
{
    if (type == QLatin1String("object"))
        return value.isObject();
    if (type == QLatin1String("array"))
        return value.isArray();
    if (type == QLatin1String("string"))
        return value.isString();
    if (type == QLatin1String("integer"))
        return inteiro(value);
    if (type == QLatin1String("boolean"))
        return value.isBool();
    // A type not listed here stops the run instead of letting the value pass unchecked.
    throw std::runtime_error(("tipo desconhecido no esquema: " + type).toStdString());
}

// Declared ahead because alternatives, objects and lists recurse into it.
void validar(const QJsonObject &esquema, const QJsonValue &value, const QString &path, QStringList &out);

// Exactly one alternative must accept the value. Each is tried with a list of its own, so the
// complaints of a rejected one reach the caller only when none fits.
void validarAlternativas(const QJsonArray &alternativas, const QJsonValue &value, const QString &path, QStringList &out)
{
    int aceitas = 0;
    QStringList razoes;
    for (const QJsonValue &alternativa : alternativas) {
        QStringList problemas;
        validar(alternativa.toObject(), value, path, problemas);
        if (problemas.isEmpty())
            ++aceitas;
        else
            razoes << problemas.join(QStringLiteral(", "));
    }
    if (aceitas == 0)
        out << path + ": nenhuma alternativa aceita [" + razoes.join(QStringLiteral(" | ")) + "]";
    else if (aceitas > 1)
        out << path + ": mais de uma alternativa aceita";
}

void validarTexto(const QJsonObject &esquema, const QString &text, const QString &path, QStringList &out)
{
    if (esquema.contains(QStringLiteral("pattern"))) {
        const QString pattern = esquema.value(QStringLiteral("pattern")).toString();
        // The match may fall anywhere in the text; a pattern binds the whole of it only through
        // its own anchors.
        if (!QRegularExpression(pattern).match(text).hasMatch())
            out << path + ": \"" + text + "\" fora do padrão " + pattern;
    }
    // Counted in code points, so a character outside the basic plane counts once though QString
    // stores it as two units.
    const qsizetype length = text.toUcs4().size();
    if (esquema.contains(QStringLiteral("maxLength")) && length > esquema.value(QStringLiteral("maxLength")).toInt())
        out << path + QStringLiteral(": %1 caracteres, acima de maxLength").arg(length);
    // The expression fixes the layout, and QDate refuses days that do not exist, such as
    // 2023-02-30.
    if (esquema.value(QStringLiteral("format")).toString() == QLatin1String("date") &&
        (!QRegularExpression(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$")).match(text).hasMatch() ||
         !QDate::fromString(text, Qt::ISODate).isValid()))
        out << path + ": \"" + text + "\" não é uma data";
}

void validarNumero(const QJsonObject &esquema, double number, const QString &path, QStringList &out)
{
    // Both bounds are inclusive: a number equal to minimum or maximum passes.
    if (esquema.contains(QStringLiteral("minimum")) && number < esquema.value(QStringLiteral("minimum")).toDouble())
        out << path + QStringLiteral(": %1 abaixo de minimum").arg(number);
    if (esquema.contains(QStringLiteral("maximum")) && number > esquema.value(QStringLiteral("maximum")).toDouble())
        out << path + QStringLiteral(": %1 acima de maximum").arg(number);
    if (esquema.value(QStringLiteral("format")).toString() == QLatin1String("int32") &&
        (number < std::numeric_limits<qint32>::min() || number > std::numeric_limits<qint32>::max()))
        out << path + QStringLiteral(": %1 não cabe em int32").arg(number);
}

void validarObjeto(const QJsonObject &esquema, const QJsonObject &object, const QString &path, QStringList &out)
{
    const QJsonObject properties = esquema.value(QStringLiteral("properties")).toObject();
    // Presence is enough here; a required property holding null is left to its own type check.
    for (const QJsonValue &name : esquema.value(QStringLiteral("required")).toArray())
        if (!object.contains(name.toString()))
            out << caminho(path, name.toString()) + ": obrigatório e ausente";
    // Only a literal false closes the object. When the keyword is absent, undeclared properties
    // pass without a check.
    const bool fechado = esquema.value(QStringLiteral("additionalProperties")) == QJsonValue(false);
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (properties.contains(it.key()))
            validar(properties.value(it.key()).toObject(), it.value(), caminho(path, it.key()), out);
        else if (fechado)
            out << caminho(path, it.key()) + ": propriedade que a API não declara";
    }
}

void validarLista(const QJsonObject &esquema, const QJsonArray &list, const QString &path, QStringList &out)
{
    if (esquema.contains(QStringLiteral("maxItems")) && list.size() > esquema.value(QStringLiteral("maxItems")).toInt())
        out << path + QStringLiteral(": %1 itens, acima de maxItems").arg(list.size());
    // Without items this is an empty schema, which accepts any element.
    const QJsonObject items = esquema.value(QStringLiteral("items")).toObject();
    for (qsizetype i = 0; i < list.size(); ++i)
        validar(items, list.at(i), path + QStringLiteral("[%1]").arg(i), out);
}

void validar(const QJsonObject &original, const QJsonValue &value, const QString &path, QStringList &out)
{
    const QJsonObject esquema = resolver(original);
    // A schema with oneOf is judged by its alternatives alone.
    if (esquema.contains(QStringLiteral("oneOf"))) {
        validarAlternativas(esquema.value(QStringLiteral("oneOf")).toArray(), value, path, out);
        return;
    }
    const QString type = esquema.value(QStringLiteral("type")).toString();
    if (!type.isEmpty() && !doTipo(type, value)) {
        out << path + ": " + mostrar(value) + " não é " + type;
        // Stops here so that a value of the wrong type gives one message, not a string of others
        // that follow from it.
        return;
    }
    // Comparison respects the JSON type: the text "1" does not match the number 1.
    if (esquema.contains(QStringLiteral("enum")) && !esquema.value(QStringLiteral("enum")).toArray().contains(value))
        out << path + ": " + mostrar(value) + " fora da lista enum";
    // Chosen by the value, not the declared type, so limits also apply where the schema names no
    // type.
    if (value.isString())
        validarTexto(esquema, value.toString(), path, out);
    else if (value.isDouble())
        validarNumero(esquema, value.toDouble(), path, out);
    else if (value.isObject())
        validarObjeto(esquema, value.toObject(), path, out);
    else if (value.isArray())
        validarLista(esquema, value.toArray(), path, out);
}

} // namespace

// An empty list means the value conforms. The path starts empty, so a complaint about the root
// begins with a colon.
QStringList violacoesDoEsquema(const QString &esquema, const QJsonValue &value)
{
    const QJsonValue schema = esquemas().value(esquema);
    if (!schema.isObject())
        throw std::runtime_error(("esquema desconhecido: " + esquema).toStdString());
    QStringList out;
    validar(schema.toObject(), value, QString(), out);
    return out;
}

QStringList violacoesDoEsquema(const QString &esquema, const QByteArray &json)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    // Text that does not parse is reported as a violation, not thrown, so callers see it in the
    // same list.
    if (error.error != QJsonParseError::NoError || doc.isNull())
        return {QStringLiteral(": não é JSON (%1)").arg(error.errorString())};
    return violacoesDoEsquema(esquema, doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array()));
}

} // namespace pixtest

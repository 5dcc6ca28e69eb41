#pragma once
// Test support: request bodies held against the Pix API's schemas transcribed in
// tests/fixtures/pix/esquemas_api_pix.json, with a validator of the few JSON Schema
// keywords those schemas use.

#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <QStringList>

namespace pixtest {

// One line per rule `value` breaks, each starting with the JSON path ("valor.original");
// empty when it conforms to the schema named `esquema`.
QStringList violacoesDoEsquema(const QString &esquema, const QJsonValue &value);
// The same for a JSON text; text that is not JSON is one violation.
QStringList violacoesDoEsquema(const QString &esquema, const QByteArray &json);

} // namespace pixtest

#pragma once
// One entry of the field map that an outside boleto registration service follows: which
// column of the host's boleto data set feeds which JSON field, and as what JSON type.

#include <QString>

namespace quira::collection {

enum class TJSONTipoCampo { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

class TDeDadosParaJSON {
public:
    TDeDadosParaJSON() = default;
    TDeDadosParaJSON(const QString &ANomeColunaDataSet, const QString &ANomeColunaAPI,
                     TJSONTipoCampo ATipoDoCampoJSON)
        : NomeColunaDataSet(ANomeColunaDataSet), NomeColunaAPI(ANomeColunaAPI),
          TipoDoCampoJSON(ATipoDoCampoJSON) {}

    QString NomeColunaDataSet;  // empty when no column supplies the value
    QString NomeColunaAPI;
    TJSONTipoCampo TipoDoCampoJSON = TJSONTipoCampo::tpString;
};

} // namespace quira::collection

#pragma once
// One collection file: the titles of a remittance to write or of a return that was read.

#include "src/collection/component.h"
#include "src/collection/enums.h"
#include "src/collection/titulo_list.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace quira::collection {

class TcbCobranca : public TComponent {
public:
    explicit TcbCobranca(TComponent *AOwner = nullptr) : TComponent(AOwner) {}

    QString NomeArquivo;
    int NumeroArquivo = 0;
    QDateTime DataArquivo;  // a null value is "unset"
    TLayoutArquivo LayoutArquivo = TLayoutArquivo::laCNAB400;
    TTipoMovimento TipoMovimento = TTipoMovimento::tmRetorno;
    TcbTituloList Titulos;

    // The file operations and the report live with the collection files
    // (src/collection/files/), which define these members.
    bool GerarRemessa();
    bool LerRetorno();
    QStringList GerarRelatorio() const;
    QStringList Relatorio() const { return GerarRelatorio(); }
};

} // namespace quira::collection

#pragma once
// The data fields the payables reports lay out: a column of a data source at its place on
// the band, amounts right-aligned in the money format.

#include "platform/report/band.h"
#include "platform/report/text_elements.h"

namespace quira::payables {

inline constexpr const char *kFormatoValor = "#,0.00;-#,0.00";

inline report::DataField *campoRelatorio(report::Band *band, const QString &name, report::DataSource *fonte,
                                         const char *nome, double left, double top, double width, double height,
                                         bool valor)
{
    auto *f = band->add<report::DataField>(name, left, top, width, height);
    f->dataSource = fonte;
    f->fieldName = QLatin1String(nome);
    if (valor) {
        f->displayFormat = QLatin1String(kFormatoValor);
        f->alignment = Qt::AlignRight;
    }
    return f;
}

} // namespace quira::payables

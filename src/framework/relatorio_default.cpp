/*
 * Completes the shared layout with two rules and suppresses the report when there is no data.
 */
#include "src/framework/relatorio_default.h"

namespace quira::framework {

TF_Relatorio_Default::TF_Relatorio_Default()
{
    Relatorio.name = QStringLiteral("TF_Relatorio_Default");
    Relatorio.printIfEmpty = false;
    // Occupies 48 to 52 of the 56-pixel band, below the logo, which ends at 45.
    QRShape1 = QRBand2->add<report::Shape>(QStringLiteral("QRShape1"), 0, 48, Relatorio.bandWidth(), 4);
    QRShape1->kind = report::Shape::Kind::HorizontalLine;
    QRShape2 = QRBand4->add<report::Shape>(QStringLiteral("QRShape2"), 0, 0, Relatorio.bandWidth(), 4);
    QRShape2->kind = report::Shape::Kind::HorizontalLine;
}

} // namespace quira::framework

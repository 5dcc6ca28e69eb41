/*
 * Completes the shared layout with two rules, a title and a second chance to load the logo.
 */
#include "src/framework/relatorio_default5.h"

namespace quira::framework {

TF_Relatorio_Default5::TF_Relatorio_Default5()
{
    Relatorio.name = QStringLiteral("TF_Relatorio_Default5");
    Relatorio.title = QStringLiteral("Visualização");
    Relatorio.printIfEmpty = true;
    QRShape2 = QRBand2->add<report::Shape>(QStringLiteral("QRShape2"), 0, 48, Relatorio.bandWidth(), 4);
    QRShape2->kind = report::Shape::Kind::HorizontalLine;
    ShapeRodape = QRBand4->add<report::Shape>(QStringLiteral("ShapeRodape"), 0, 0, Relatorio.bandWidth(), 4);
    ShapeRodape->kind = report::Shape::Kind::HorizontalLine;
    // Costs no second read on later pages, since CarregaLogotipo returns at once after its first
    // attempt.
    QRBand2->beforePrint = [this](report::Band &, bool &) { CarregaLogotipo(); };
}

} // namespace quira::framework

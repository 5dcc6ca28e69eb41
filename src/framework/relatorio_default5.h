#pragma once
// The look-alike base report of the newer screens: the same header and footer, but it
// prints also when its data set is empty, is titled "Visualização", and loads the logo
// both when the report starts and when its header prints.

#include "src/framework/relatorio_default_base.h"

namespace quira::framework {

class TF_Relatorio_Default5 : public RelatorioDefaultBase {
public:
    TF_Relatorio_Default5();

    report::Shape *QRShape2;     // under the header
    report::Shape *ShapeRodape;  // over the footer
};

} // namespace quira::framework

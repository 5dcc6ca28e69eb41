#pragma once
// Base report of the module's band reports: company logo and title over a line at the
// top of each page, the product line, issue date and page number under a line at the
// foot. Prints nothing when its data set is empty. Reports of other areas derive from it.

#include "src/framework/relatorio_default_base.h"

namespace quira::framework {

class TF_Relatorio_Default : public RelatorioDefaultBase {
public:
    TF_Relatorio_Default();

    report::Shape *QRShape1;   // under the header
    report::Shape *QRShape2;   // over the footer
};

} // namespace quira::framework

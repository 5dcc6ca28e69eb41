#pragma once
// The codes the modality tests type, as the papers print them: Annex A of Itaú's SISPAG
// manual (a boleto) and a utility bill.

#include <QString>

namespace quira::modality::test {

// The boleto: its line as the slip prints it, as typed without separators, and its bar code.
inline const QString kBoletoLinhaImpressa = QStringLiteral("34191.10121 34567.880058 71234.570001 6 16670000012345");
inline const QString kBoletoLinha = QStringLiteral("34191101213456788005871234570001616670000012345");
inline const QString kBoletoCodigo = QStringLiteral("34196166700000123451101234567880057123457000");

// The utility bill: its four blocks as printed, as typed without separators, and its bar code.
inline const QString kContaLinhaImpressa = QStringLiteral("84610000000-5 36270006000-1 20001020000-0 00457986595-9");
inline const QString kContaLinha = QStringLiteral("846100000005362700060001200010200000004579865959");
inline const QString kContaCodigo = QStringLiteral("84610000000362700060002000102000000457986595");

} // namespace quira::modality::test

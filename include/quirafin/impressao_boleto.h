#pragma once
// What a boleto entry receives from the host's invoice print dialog
// (TF_Nota_Faturada_Detalhe_Impressao): its boleto data set, one row per title to print,
// and its text-mode printer component, configured by the host and not yet open. The
// host owns both; an ex_imprime_boletos_* / ex_impressao_boleto_sorvani entry takes the
// address of each record.

namespace db {
class TDataSet;
}
namespace textprinter {
class TTextPrinter;
}

struct ImpressaoBoletoDataSet {
    db::TDataSet *Q_Impressao_Boleto = nullptr;
};

struct ImpressaoBoletoPrinter {
    textprinter::TTextPrinter *RDprint = nullptr;
};

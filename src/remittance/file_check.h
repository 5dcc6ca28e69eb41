#pragma once
// VerificaArquivoRemessa: re-reads a written remittance file and tests, by the paying
// bank and its layout, every record's length, the headers, the trailer, the record
// counts and the value total. Each fault is one message; the file is never changed.

#include "src/remittance/host_contexts.h"

#include <QString>

namespace quira::remittance {

struct FileCheckInput {
    QString path;
    int codigoBanco = 0;          // CODIGO_BANCO of Q_Pagamento
    QString leiaute;              // LEIAUTE_PAGFOR of Q_Pagamento
    rtl::Currency valorTotalArquivo;
    rtl::Currency valorTotalPagamento;
    double qtdeRegistrosLote = 0;
    double qtdeRegistrosArquivo = 0;
    double qtdeDetalhes = 0;
    // The batch's items and the items the writer put into the file: a file that leaves
    // an item out is never reported as sent.
    int itensLote = 0;
    int itensEscritos = 0;
};

namespace check_messages {
QString lengthFault(int line);
extern const QString H1, H2, H3, T1, F, C1, C2, V;
QString trailerFault(int n);  // T2
} // namespace check_messages

// True when the file passed; every fault went to `messages`.
bool VerificaArquivoRemessa(const FileCheckInput &input, Messages &messages);

} // namespace quira::remittance

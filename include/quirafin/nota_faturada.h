#pragma once
// What the duplicata entries use of the host's invoice screen (TF_Nota_Faturada). The
// host fills the record with its own objects and hands its address to
// ex_impressao_duplicata_quenhardel or ex_impressao_duplicata_teldravo; the printers
// touch nothing else of the screen. Before the call the host puts the selected invoices
// in QUIRA.CLAUSULA_IN key 0 and their titles in key 2.

#include <QString>

namespace db {
class TQuery;
}
namespace textprinter {
class TTextPrinter;
}
namespace quira::common {
class TExtenso;
}

struct NotaFaturadaHostForm {
    db::TQuery *Q_Nota_Fiscal = nullptr;         // the romaneio's invoices, on the current one
    quira::common::TExtenso *Extenso1 = nullptr;  // "real", "reais"...; none: the module's own
    db::TQuery *Q_Impressao_Duplicata = nullptr;  // its text is replaced, then it is read
    db::TQuery *Q_VerificaMarchant = nullptr;     // QUANTIDADE for :SEQUENCIAL_ROMANEIO
    db::TQuery *Q_Duplicata_Marchant = nullptr;   // only its text: one duplicata per invoice
    textprinter::TTextPrinter *RDPrintDup = nullptr;  // 36 lines of 80 columns, 6 lpi, 10 cpi
    db::TQuery *Q_Titulo_Observacao = nullptr;   // reused with the printer's own text
    QString ExtensoDuplicata;                    // the current duplicata's amount in words
    QString ExtensoLinha1, ExtensoLinha2, ExtensoLinha3;
    QString SQLDuplicata;          // base text of the duplicata query, ending inside its WHERE
    QString ArquivoDuplicata;      // the text file written (full path), after the call
    QString CondicoesEspeciais;    // the special-conditions line
    bool CondicoesEspeciaisInformadas = false;  // asked already on this screen
};

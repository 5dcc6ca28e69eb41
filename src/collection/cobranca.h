#pragma once
// One collection file: the titles of a remittance to write or of a return that was read.

#include "src/collection/component.h"
#include "src/collection/enums.h"
#include "src/collection/titulo_list.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>

class QIODevice;

namespace quira::collection {

// The bank's answer to a remittance before it registers its titles (FEBRABAN's
// remittance/return code 3, 4 or 5 in the file header); pcNenhuma for a return.
enum class TPreCritica : int { pcNenhuma, pcRemessaProcessada, pcRemessaProcessadaParcial, pcRemessaRejeitada };

class TcbCobranca : public TComponent {
public:
    explicit TcbCobranca(TComponent *AOwner = nullptr) : TComponent(AOwner) {}

    QString NomeArquivo;
    int NumeroArquivo = 0;
    QDateTime DataArquivo;  // a null value is "unset"
    TLayoutArquivo LayoutArquivo = TLayoutArquivo::laCNAB400;
    TTipoMovimento TipoMovimento = TTipoMovimento::tmRetorno;
    TcbTituloList Titulos;
    // What the last LerRetorno left out or read only in part, one text a record naming
    // its line ("Linha 7: ..."), in the file's order: a record named here is in no title
    // of the list, or in one only in part.
    QStringList RegistrosNaoLidos;
    // What the last LerRetorno found the file to lack or its own counts to deny, one text
    // a finding naming its line: a trailer missing (a file cut short), a trailer's count
    // of records or titles, or its total, that is not what the records read give, a
    // record out of the file's numbering. A file with any is not the bank's whole answer.
    QStringList Divergencias;
    // Whether any of Divergencias tells of records missing (a trailer lacking, a count
    // above the records read), rather than of figures at odds with records all there.
    bool FaltamRegistros = false;
    // When the last return was the bank's pre-check of a remittance, its verdict on the
    // remittance as a whole; the titles read are then the refusals, each with its reason.
    TPreCritica PreCritica = TPreCritica::pcNenhuma;
    // The bank key of the last return's first line, as LerRetorno took it (empty when
    // the file had fewer than three lines).
    QString BancoRetorno;

    // The file operations and the report live with the collection files
    // (src/collection/files/), which define these members.
    bool GerarRemessa();
    bool LerRetorno();
    QStringList GerarRelatorio() const;
    QStringList Relatorio() const { return GerarRelatorio(); }
    // The same report handed to `linha` one line at a time (the view lasts for the call),
    // for a caller that writes it out rather than keeping a million titles' lines at once.
    // A large report's titles are laid out by several threads, in their order still.
    void GerarRelatorio(const std::function<void(QStringView linha)> &linha) const;
    // The same report written to `saida` as UTF-8 text, each line ended by a line feed.
    void GerarRelatorio(QIODevice &saida) const;
};

// Why `titulos` titles cannot go in one remittance file of `layout`: a CNAB 400 file
// numbers its records in six digits (395-400), a header and a trailer about one record a
// title, so it holds 999,997 titles; a CNAB 240 file numbers the records of its one lot
// in five (9-13), two segments a title, so 49,999. Empty when they can.
QString TitulosAlemDaRemessa(TLayoutArquivo layout, qsizetype titulos);

} // namespace quira::collection

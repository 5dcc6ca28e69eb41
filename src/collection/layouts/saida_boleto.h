#pragma once
// A title's boleto shown, printed, saved as PDF or turned into a picture. Each call builds
// the form its bank prints on (a book of many titles one form a layout, filled again for
// each title), fills it and discards it before returning.

#include "src/collection/titulo.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QPrinter;

namespace quira::collection::layouts {

// Shows the boleto in the report preview; returns when the preview is closed.
void Visualizar(TcbTitulo &titulo);
// Prints on `printer`, or on the system's default printer when none is given.
void Imprimir(TcbTitulo &titulo, QPrinter *printer = nullptr);

// Writes the boleto as a PDF file in the temporary folder and returns its full path.
// `Operacao` "I..." then prints it, "V..." previews it; `OrigemGeracao` other than "A"
// prints on the first printer whose name holds "PDF". `MensagemInstrucao` receives the
// instruction lines as printed. The file stays in the temporary folder, also after the
// process ends; only LimparPDFsGerados() deletes it.
QString GerarPDF(TcbTitulo &titulo, const QString &Operacao, const QString &OrigemGeracao,
                 QStringList &MensagemInstrucao);
// Many boletos one after another in one PDF file in the temporary folder, named after the
// first title; returns its full path. Nothing is written when a title fails.
QString GerarPDF(const std::vector<TcbTitulo *> &titulos);

// The file name GerarPDF gives a title: "Tit" + nosso número + document number + the
// digits of the date and time, keeping only letters, digits, "-" and "_" of the title's
// texts so that the file always lands in the temporary folder.
QString NomeArquivoPDF(const TcbTitulo &titulo);

// Page 1 of the form the title prints on, one bit per pixel, 794 x 1123.
QImage ImagemBoleto(TcbTitulo &titulo);
// The ficha de compensação cut from ImagemBoleto: as wide and 719 pixels less high.
QImage ImagemFichaCompensacao(TcbTitulo &titulo);

// Deletes every PDF file this process wrote in the temporary folder, for a caller that
// has copied or sent them on (nothing else deletes them).
void LimparPDFsGerados();
QStringList PDFsGerados();

// Replace the preview and the printer (tests answer them without a screen); an empty
// function restores the real one.
void DefinirVisualizador(std::function<void(int pageCount, const QString &title)> visualizador);
void DefinirImpressora(std::function<void(int pageCount, const QString &printerName)> impressora);

} // namespace quira::collection::layouts

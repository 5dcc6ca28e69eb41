#pragma once
// The text-mode printer component for pre-printed forms (RDprint on the screens): a
// report of pages of texts placed at lines and columns, counted from 1 in the default
// pitch; a condensed text starts at its column's physical place and runs narrower.
//
//   textprinter::TTextPrinter RDprint;
//   RDprint.TamanhoQteLinhas = 24; RDprint.TamanhoQteColunas = 82;
//   RDprint.FonteTamanhoPadrao = textprinter::TFonteTamanho::S12cpp;
//   RDprint.Abrir();
//   RDprint.ImpF(2, 67, "10/01/2027", textprinter::negrito | textprinter::comp12);
//   if (RDprint.Setup()) ...;
//   RDprint.Fechar();   // hands the report to the back end (the port, by default)
//
// Abrir on an open report is an error; a text beyond the page's lines or columns is kept
// and reported as an overflow; Fechar after a cancelled Setup prints nothing; Descartar
// closes an open report unprinted. Properties are read when the report is opened.

#include "platform/textprinter/output.h"
#include "platform/textprinter/text_document.h"

#include <QString>
#include <memory>
#include <optional>
#include <stdexcept>

class QWidget;

namespace textprinter {

class ETextPrinterError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TOpcoesPreview {
    bool Preview = false;  // the report is not previewed: the form shows what it prints
};

class TTextPrinter {
public:
    TTextPrinter();
    explicit TTextPrinter(std::shared_ptr<TextPrinterOutput> output);
    virtual ~TTextPrinter();
    TTextPrinter(const TTextPrinter &) = delete;
    TTextPrinter &operator=(const TTextPrinter &) = delete;

    QString Name;  // component name ("RDprint")
    int TamanhoQteLinhas = 66;
    int TamanhoQteColunas = 80;
    TLinhasPorPolegada TamanhoQteLPP = TLinhasPorPolegada::Seis;
    TFonteTamanho FonteTamanhoPadrao = TFonteTamanho::S10cpp;
    TModeloImpressora Impressora = TModeloImpressora::EscP;
    QString PortaComunicacao = QStringLiteral("LPT1");
    // Kept from the host's configuration; the port's target decides where pages go.
    bool UsaGerenciadorImpr = false;
    TAcentuacao Acentuacao = TAcentuacao::Normal;
    TOpcoesPreview OpcoesPreview;
    int Copias = 1;
    // A line printer cannot turn its page; kept from the host's configuration.
    TOrientacao Orientacao = TOrientacao::Retrato;
    int MargemEsquerda = 0;  // columns of the default pitch
    int MargemSuperior = 0;  // lines
    // Where the port's output goes when the set-up dialog chose another target; empty:
    // the port's own.
    QString Destino;
    // Owner of the set-up dialog.
    QWidget *Parent = nullptr;

    void Abrir();
    // Shows the set-up dialog; true when confirmed (its target and copies then hold).
    // Virtual so a printer is set up by the code of whoever made it.
    virtual bool Setup();
    void Imp(int linha, int coluna, const QString &texto);
    void ImpF(int linha, int coluna, const QString &texto, TEstilos estilos);
    void Novapagina();
    // Closes the report and hands it to the back end; after a cancelled Setup nothing is
    // printed. The printer is closed even when the hand-over fails (the error then raises).
    void Fechar();
    // Closes an open report unprinted; nothing happens when none is open.
    void Descartar();

    bool Aberto() const { return bool(m_document); }
    // The open report (nullptr when none).
    const TextDocument *Documento() const { return m_document.get(); }
    int PaginaAtual() const;

    // Where the next report goes (or the last one went), in the clerk's words; see
    // TextPrinterOutput::destination.
    QString whereDelivered() const { return m_output->destination(settings()); }

    void setOutput(std::shared_ptr<TextPrinterOutput> output) { m_output = std::move(output); }
    TextPrinterOutput &output() const { return *m_output; }

private:
    PrinterSettings settings() const;
    TextDocument &open(const char *operation);

    std::shared_ptr<TextPrinterOutput> m_output;
    std::unique_ptr<TextDocument> m_document;
    // The answer of a Setup made while no report was open, for the next one.
    std::optional<bool> m_pendingSetup;
};

} // namespace textprinter

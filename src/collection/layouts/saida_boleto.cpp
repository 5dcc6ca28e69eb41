#include "src/collection/layouts/saida_boleto.h"

#include "src/collection/exception.h"
#include "src/collection/layouts/boleto_form.h"
#include "src/collection/layouts/preparar_boleto.h"
#include "platform/report/pdf_book.h"
#include "platform/report/preview_window.h"
#include "platform/report/printing.h"
#include "platform/report/report_error.h"
#include "platform/rtl/clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <map>

namespace quira::collection::layouts {

namespace {

std::function<void(int, const QString &)> &visualizador()
{
    static std::function<void(int, const QString &)> f;
    return f;
}

std::function<void(int, const QString &)> &impressora()
{
    static std::function<void(int, const QString &)> f;
    return f;
}

// The files this process made in the temporary folder. They stay when the process ends
// or the library is unloaded: a caller keeps the path it was given (to attach the file
// to an e-mail, to send it on) and the file must still be there. Only a caller that
// asks (LimparPDFsGerados) has them deleted.
struct Gerados {
    QStringList caminhos;
};

Gerados &gerados()
{
    static Gerados g;
    return g;
}

QString pastaTemporaria()
{
    return QDir(QDir::tempPath()).absolutePath();
}

QString seguro(const QString &texto)
{
    QString out;
    for (QChar c : texto)
        if ((c.isLetterOrNumber() && c.unicode() < 128) || c == u'-' || c == u'_')
            out += c;
    return out;
}

// The name in the temporary folder, taken there at once: a boleto written in the same
// second for the same title (another call, another workstation session) gets "-1", "-2"...
// instead of overwriting the file someone else is still using.
QString reservarNaPastaTemporaria(const QString &nome)
{
    const QString pasta = pastaTemporaria();
    const QString base = nome.chopped(4);
    for (int n = 0; n < 1000; ++n) {
        const QString candidato = n == 0 ? nome : base + u'-' + QString::number(n) + QStringLiteral(".pdf");
        const QString caminho = QDir(pasta).absoluteFilePath(candidato);
        if (QFileInfo(caminho).absolutePath() != pasta)
            throw Exception(QStringLiteral("Nome de arquivo PDF inválido: ") + nome);
        QFile arquivo(caminho);
        if (arquivo.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return caminho;
        if (!arquivo.exists())
            throw Exception(QStringLiteral("Não foi possível criar o arquivo PDF ") + caminho + QStringLiteral(": ")
                            + arquivo.errorString());
    }
    throw Exception(QStringLiteral("Não foi possível criar o arquivo PDF ") + nome);
}

std::unique_ptr<TBoleto> formularioPreenchido(TcbTitulo &titulo)
{
    auto form = std::make_unique<TBoleto>(LayoutDoTitulo(titulo));
    Preparar(titulo, *form);
    return form;
}

// The forms of a book of boletos, one a layout, each built once and filled again from
// its design for every title: a thousand boletos of three banks build three forms.
class FormulariosDoLivro {
public:
    TBoleto &preenchido(TcbTitulo &titulo)
    {
        const TipoBoleto tipo = LayoutDoTitulo(titulo);
        std::unique_ptr<TBoleto> &form = m_porTipo[tipo];
        if (form) {
            form->restoreDesign();
        } else {
            form = std::make_unique<TBoleto>(tipo);
            form->keepDesign();
        }
        Preparar(titulo, *form);
        return *form;
    }

private:
    std::map<TipoBoleto, std::unique_ptr<TBoleto>> m_porTipo;
};

void imprimir(const report::PreparedReport &prepared, QPrinter *printer)
{
    if (impressora()) {
        impressora()(prepared.pageCount(), printer ? printer->printerName() : QString());
        return;
    }
    if (printer) {
        report::print(prepared, *printer);
        return;
    }
    QPrinter padrao;
    report::print(prepared, padrao);
}

void visualizar(const report::PreparedReport &prepared)
{
    if (visualizador())
        visualizador()(prepared.pageCount(), prepared.title);
    else
        report::PreviewWindow::preview(prepared);
}

// The first printer whose name holds "PDF", if the system has one.
void selecionarImpressoraPDF(QPrinter &printer)
{
    for (const QString &nome : QPrinterInfo::availablePrinterNames()) {
        if (nome.toUpper().contains(QStringLiteral("PDF"))) {
            if (printer.printerName() != nome)
                printer.setPrinterName(nome);
            return;
        }
    }
}

// Writes the book to `caminho`; a file left half-written by a failure is removed.
void escreverPDF(const QString &caminho, const std::function<void(report::PdfBook &)> &conteudo)
{
    try {
        report::PdfBook book(caminho);
        conteudo(book);
        book.close();
    } catch (...) {
        QFile::remove(caminho);
        throw;
    }
    gerados().caminhos << caminho;
}

// The picture comes from the form the bank's boleto is printed on, so that what a caller
// shows or sends is the boleto the payer would get on paper.
QImage paginaDoBoleto(TcbTitulo &titulo)
{
    auto form = formularioPreenchido(titulo);
    const report::PreparedReport prepared = form->prepare();
    return prepared.pageImage(0, 96).convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
}

} // namespace

QString NomeArquivoPDF(const TcbTitulo &titulo)
{
    const QDateTime agora = rtl::Clock::workstationNow();
    const QString texto = agora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    QString digitos;
    for (QChar c : texto)
        if (c.isDigit())
            digitos += c;
    return QStringLiteral("Tit") + seguro(titulo.NossoNumero) + seguro(titulo.NumeroDocumento) + digitos
           + QStringLiteral(".pdf");
}

void Visualizar(TcbTitulo &titulo)
{
    auto form = formularioPreenchido(titulo);
    visualizar(form->prepare());
}

void Imprimir(TcbTitulo &titulo, QPrinter *printer)
{
    auto form = formularioPreenchido(titulo);
    imprimir(form->prepare(), printer);
}

QString GerarPDF(TcbTitulo &titulo, const QString &Operacao, const QString &OrigemGeracao,
                 QStringList &MensagemInstrucao)
{
    const QString nome = NomeArquivoPDF(titulo);
    auto form = formularioPreenchido(titulo);
    MensagemInstrucao = form->memo(QStringLiteral("txtInstrucoes"))->lines;
    QPrinter printer;
    if (OrigemGeracao != u"A")
        selecionarImpressoraPDF(printer);
    const report::PreparedReport prepared = form->prepare();
    const QString caminho = reservarNaPastaTemporaria(nome);
    escreverPDF(caminho, [&](report::PdfBook &book) { book.add(prepared); });
    if (Operacao.startsWith(u'I'))
        imprimir(prepared, &printer);
    else if (Operacao.startsWith(u'V'))
        visualizar(prepared);
    return caminho;
}

QString GerarPDF(const std::vector<TcbTitulo *> &titulos)
{
    if (titulos.empty())
        throw Exception(QStringLiteral("Nenhum título para gerar o PDF."));
    const QString caminho = reservarNaPastaTemporaria(NomeArquivoPDF(*titulos.front()));
    escreverPDF(caminho, [&](report::PdfBook &book) {
        FormulariosDoLivro formularios;
        for (TcbTitulo *t : titulos)
            book.add(formularios.preenchido(*t).prepare());
    });
    return caminho;
}

QImage ImagemBoleto(TcbTitulo &titulo)
{
    return paginaDoBoleto(titulo);
}

QImage ImagemFichaCompensacao(TcbTitulo &titulo)
{
    const QImage boleto = paginaDoBoleto(titulo);
    const int w = boleto.width(), h = boleto.height();
    QImage ficha(w, h - 719, QImage::Format_RGB32);
    ficha.fill(Qt::white);
    QPainter p(&ficha);
    p.drawImage(QRect(0, 0, w, h - 719), boleto, QRect(QPoint(35, 720), QPoint(762, h - 1)));
    p.end();
    return ficha;
}

void LimparPDFsGerados()
{
    for (const QString &c : std::as_const(gerados().caminhos))
        QFile::remove(c);
    gerados().caminhos.clear();
}

QStringList PDFsGerados()
{
    return gerados().caminhos;
}

void DefinirVisualizador(std::function<void(int, const QString &)> f) { visualizador() = std::move(f); }
void DefinirImpressora(std::function<void(int, const QString &)> f) { impressora() = std::move(f); }

} // namespace quira::collection::layouts

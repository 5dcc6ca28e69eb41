// quira-host boleto FILE.json [--pdf OUT.pdf]: runs the collection engine on the titles
// of a JSON file (one object per title, an array of them, or {"titulos": [...]}; "-" the
// standard input) and prints, per title, the bar code, the typed line and the nosso
// número with its digit. With --pdf the boletos of every title also go, one page each,
// into one PDF file at OUT.pdf.

#include "host/collection/boleto_pdf.h"
#include "host/verb.h"
#include "host/verb_args.h"
#include "host/verb_input.h"
#include "host/verbs/collection/titulo_json.h"
#include "src/collection/exception.h"
#include "src/collection/titulo.h"
#include "src/collection/titulo_completo.h"

#include <QTextStream>
#include <memory>
#include <vector>

namespace {

using namespace quira::collection;

const QString kUso = QStringLiteral("uso: quira-host boleto ARQUIVO.json [--pdf SAIDA.pdf] (ARQUIVO - para a entrada padrão)");

// Titles are worked one by one, and a bad one is reported and counted without stopping the rest.
// The PDF is all or nothing: with one bad title among three, the other two are still printed, but
// no PDF is made and the status is a failure.
int runBoleto(const host::HostOptions &, const QStringList &argumentos)
{
    const host::VerbArgs line(argumentos, kUso, {{"--pdf", true}});
    if (line.positional().size() != 1)
        line.refuse();
    const QString pdf = line.value("--pdf");
    host::refuseStandardOutput(pdf, kUso);
    // Checked before the titles are read, so an unusable path ends the run before any result is
    // printed. It asks for the option and not for its text, because further down an empty path
    // means that no PDF was requested.
    if (line.has("--pdf"))
        if (const QString motivo = host::whyNotWritable(pdf); !motivo.isEmpty())
            return host::failed(QStringLiteral("PDF não gravado: ") + motivo);
    QString erro;
    const std::optional<host::boleto::ArquivoTitulos> arquivo = host::boleto::lerTitulos(line.positional().first(), erro);
    if (!arquivo)
        return host::failed(erro);

    QTextStream out(stdout);
    QTextStream err(stderr);
    const QJsonArray &titulos = arquivo->titulos;
    // Owns the good titles until the PDF is saved; growing the vector moves the pointers, not the
    // titles they point to.
    std::vector<std::unique_ptr<TcbTitulo>> bons;
    int falhas = 0;
    for (int i = 0; i < titulos.size(); ++i) {
        // The place in the input counted from 1, so bad titles keep their number and the later
        // ones are not renumbered.
        const int numero = i + 1;
        if (!titulos.at(i).isObject()) {
            err << "Título " << numero << ": não é um objeto JSON\n";
            ++falhas;
            continue;
        }
        auto titulo = std::make_unique<TcbTitulo>();
        const QString problema = host::boleto::preencherTitulo(titulos.at(i).toObject(), *titulo);
        if (!problema.isEmpty()) {
            err << "Título " << numero << ": " << problema << "\n";
            ++falhas;
            continue;
        }
        try {
            ExigirTituloCompleto(*titulo, numero);
            // The code, typed line and digit are all worked out before the first write, so a title
            // that fails in them leaves no partial block on the output.
            const TcbCobCodBar codigo = titulo->CodigoBarra();
            const QString linha = codigo.LinhaDigitavel();
            const QString digito = titulo->DigitoNossoNumero();
            const QString banco = titulo->Cedente->ContaBancaria->Banco.Codigo();
            out << "Título " << numero << " - banco " << banco << " "
                << titulo->Cedente->ContaBancaria->Banco.Nome().trimmed() << "\n"
                << "  Nosso número:     " << titulo->NossoNumero << "-" << digito << "\n"
                << "  Código de barras: " << codigo.Codigo << "\n"
                << "  Linha digitável:  " << linha << "\n";
            // Last in the block, since titulo is empty once moved.
            bons.push_back(std::move(titulo));
        } catch (const Exception &e) {
            err << "Título " << numero << ": " << e.message() << "\n";
            ++falhas;
        }
    }
    // Sends the results out before the PDF is attempted, so they do not wait on its outcome.
    out.flush();
    if (falhas > 0) {
        if (!pdf.isEmpty())
            err << "PDF não gravado: há títulos com erro.\n";
        return host::kVerbFailed;
    }
    if (pdf.isEmpty())
        return host::kVerbDone;
    // Borrowed pointers in the order of the input. With no failures, bons holds every title, so no
    // page is missing.
    std::vector<TcbTitulo *> paginas;
    for (const auto &t : bons)
        paginas.push_back(t.get());
    // Saving can fail in two ways: a returned message, passed on as it is, or an exception, whose
    // text gets the prefix here.
    try {
        if (const QString problema = host::collection::saveBoletosPdf(paginas, pdf); !problema.isEmpty())
            return host::failed(problema);
    } catch (const std::exception &e) {
        return host::failed(QStringLiteral("PDF não gravado: ") + QString::fromUtf8(e.what()));
    }
    out << "PDF: " << pdf << " (" << paginas.size() << (paginas.size() == 1 ? " boleto)\n" : " boletos)\n");
    return host::kVerbDone;
}

} // namespace

QUIRA_HOST_VERB("boleto", "boleto ARQUIVO.json [--pdf SAIDA.pdf]",
                "código de barras, linha digitável e nosso número dos títulos; --pdf grava os boletos",
                runBoleto);

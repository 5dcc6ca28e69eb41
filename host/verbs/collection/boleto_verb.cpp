// quira-host boleto FILE.json: runs the collection engine on the titles of a JSON file
// (one object per title, an array of them, or {"titulos": [...]}) and prints, per title,
// the bar code, the typed line and the nosso número with its digit.

#include "host/verb.h"
#include "host/verbs/boleto/titulo_json.h"
#include "src/collection/exception.h"
#include "src/collection/titulo.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTextStream>

namespace {

using namespace quira::collection;

QJsonArray titulosDoArquivo(const QJsonDocument &doc)
{
    if (doc.isArray())
        return doc.array();
    const QJsonObject root = doc.object();
    if (root.contains("titulos"))
        return root.value("titulos").toArray();
    return QJsonArray{root};
}

int runBoleto(const host::HostOptions &, const QStringList &args)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (args.size() != 1) {
        err << "uso: quira-host boleto ARQUIVO.json\n";
        return 2;
    }
    QFile file(args.first());
    if (!file.open(QIODevice::ReadOnly)) {
        err << "Não foi possível abrir o arquivo " << args.first() << ": " << file.errorString() << "\n";
        return 2;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (doc.isNull()) {
        err << "O arquivo " << args.first() << " não é um JSON válido: " << parseError.errorString()
            << " (posição " << parseError.offset << ")\n";
        return 2;
    }
    const QJsonArray titulos = titulosDoArquivo(doc);
    int falhas = 0;
    for (int i = 0; i < titulos.size(); ++i) {
        const int numero = i + 1;
        if (!titulos.at(i).isObject()) {
            err << "Título " << numero << ": não é um objeto JSON\n";
            ++falhas;
            continue;
        }
        TcbTitulo titulo;
        const QString erro = host::boleto::preencherTitulo(titulos.at(i).toObject(), titulo);
        if (!erro.isEmpty()) {
            err << "Título " << numero << ": " << erro << "\n";
            ++falhas;
            continue;
        }
        try {
            const TcbCobCodBar codigo = titulo.CodigoBarra();
            const QString linha = codigo.LinhaDigitavel();
            const QString digito = titulo.DigitoNossoNumero();
            const QString banco = titulo.Cedente.ContaBancaria.Banco.Codigo();
            out << "Título " << numero << " - banco " << banco << " "
                << titulo.Cedente.ContaBancaria.Banco.Nome().trimmed() << "\n"
                << "  Nosso número:     " << titulo.NossoNumero << "-" << digito << "\n"
                << "  Código de barras: " << codigo.Codigo << "\n"
                << "  Linha digitável:  " << linha << "\n";
        } catch (const Exception &e) {
            err << "Título " << numero << ": " << e.message() << "\n";
            ++falhas;
        }
    }
    out.flush();
    return falhas == 0 ? 0 : 1;
}

} // namespace

QUIRA_HOST_VERB("boleto", "boleto ARQUIVO.json",
                "código de barras, linha digitável e nosso número dos títulos do arquivo", runBoleto);

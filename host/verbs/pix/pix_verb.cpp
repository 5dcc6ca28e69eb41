// quira-host pix-brcode COBRANCA.json: the BR Code text of a Pix charge, so the texts can
// be checked from outside (another reader, a bank's app). "-" reads the charge from the
// standard input; the charge's JSON is that of cobranca_pix.h.

#include "host/verb.h"
#include "host/verb_args.h"
#include "host/verb_input.h"
#include "host/verbs/pix/cobranca_pix.h"

#include <QTextStream>

namespace {

// A charge's JSON is a few hundred bytes: a megabyte is far more than any.
const rtl::InputBound kCobrancaJson{1 << 20, 0, QStringLiteral("uma cobrança Pix em JSON tem poucos kilobytes")};

const QString kUso = QStringLiteral("uso: quira-host pix-brcode COBRANCA.json (ou - para a entrada padrão)");

int pixBrcode(const host::HostOptions &, const QStringList &args)
{
    const host::VerbArgs line(args, kUso, {});
    if (line.positional().size() != 1)
        line.refuse();
    QString erro;
    const std::optional<QByteArray> conteudo = host::readVerbInput(line.positional().first(), kCobrancaJson, erro);
    if (!conteudo)
        return host::failed(erro);
    const std::optional<QString> texto = host::pix::brCodeDaCobranca(*conteudo, erro);
    if (!texto)
        return host::failed(erro);
    QTextStream(stdout) << *texto << "\n";
    return 0;
}

} // namespace

QUIRA_HOST_VERB("pix-brcode", "pix-brcode COBRANCA.json", "mostra o BR Code (Pix) de uma cobrança em JSON",
                pixBrcode);

#include "host/verb_access.h"

#include <QFile>
#include <QFileInfo>

#include <stdexcept>
#include <unistd.h>

namespace host {

namespace {

// They record what they sent or printed (a batch, cheques, boletos, duplicatas), store what
// a screen shows (a title's part no modality covers), or are the screens that store rows.
// The others read: the module's searches, the session (its hand-over kept on the
// connection there), a return read into the grid, a bar code typed into a screen left
// unsaved, receipts printed from the payments stored; some never open the database. A
// return read is processed, its answers recorded and its titles settled, when told so.
const char *const kWritingVerbs[] = {"remessa", "cheques", "boletos", "duplicatas", "historico", "modalidade", "banco"};
const char kProcessingReturn[] = "retorno";
const char kProcessOption[] = "--processa";

bool writable(const QString &path) { return ::access(QFile::encodeName(path).constData(), W_OK) == 0; }

} // namespace

bool verbWrites(const QString &verb, const QStringList &args)
{
    if (verb == QLatin1String(kProcessingReturn))
        return args.contains(QLatin1String(kProcessOption));
    for (const char *name : kWritingVerbs)
        if (verb == QLatin1String(name))
            return true;
    return false;
}

void requireWritableFor(const QString &verb, const QStringList &args, const QString &path)
{
    const QFileInfo file(path);
    if (!verbWrites(verb, args) || !file.exists())
        return;
    const QFileInfo reached(file.canonicalFilePath());
    if (writable(reached.filePath()) && writable(reached.absolutePath()))
        return;
    throw std::runtime_error(QStringLiteral("O banco de dados %1 só permite leitura, e %2 grava nele: nada foi feito.")
                                 .arg(path, verb)
                                 .toStdString());
}

} // namespace host

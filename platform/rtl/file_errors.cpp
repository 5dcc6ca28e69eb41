#include "platform/rtl/file_errors.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>

namespace rtl {

namespace {

struct FileErrorCause {
    int error;
    const char *text;  // %1: the folder
};
// The failures a clerk can mend, said as the clerk would say them.
const FileErrorCause kFileErrorCauses[] = {
    {ENOSPC, "não há espaço livre no disco da pasta %1"},
    {EDQUOT, "acabou a cota de espaço em disco do usuário na pasta %1"},
    {EFBIG, "o arquivo passou do tamanho máximo que o sistema permite na pasta %1"},
    {EROFS, "a pasta %1 está num disco que só permite leitura"},
    {EACCES, "o usuário não tem permissão para gravar na pasta %1"},
    {EPERM, "o usuário não tem permissão para gravar na pasta %1"},
    {EEXIST, "outro arquivo com o mesmo nome foi criado na pasta %1"},
    {EIO, "o disco da pasta %1 falhou ao gravar"},
    {ENAMETOOLONG, "o caminho da pasta %1 é longo demais"},
};

// "No such file" of a folder that stands is the folder's own refusal (a system folder
// such as /proc, a name that is a broken link), and a folder that is a file is no folder.
QString missingCause(const QString &folder)
{
    struct stat found {};
    if (::stat(QFile::encodeName(folder).constData(), &found) != 0)
        return QStringLiteral("a pasta %1 não existe").arg(folder);
    if (!S_ISDIR(found.st_mode))
        return QStringLiteral("%1 não é uma pasta").arg(folder);
    return QStringLiteral("a pasta %1 não aceita a criação do arquivo (o sistema diz que o caminho não existe: "
                          "uma pasta do sistema, ou um atalho quebrado)")
        .arg(folder);
}

} // namespace

QString fileErrorCause(int error, const QString &folder)
{
    if (error == ENOENT || error == ENOTDIR)
        return missingCause(folder);
    for (const FileErrorCause &c : kFileErrorCauses)
        if (c.error == error)
            return QString::fromUtf8(c.text).arg(folder);
    return QStringLiteral("o sistema recusou a gravação na pasta %1 (erro número %2)").arg(folder).arg(error);
}

QString folderOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

} // namespace rtl

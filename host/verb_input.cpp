#include "host/verb_input.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>

namespace host {

namespace {

bool isStandardInput(const QString &argument) { return argument == QLatin1String("-"); }

} // namespace

std::optional<QByteArray> readVerbInput(const QString &argument, QString &error)
{
    QFile file;
    const bool opened = isStandardInput(argument) ? file.open(stdin, QIODevice::ReadOnly)
                                                  : (file.setFileName(argument), file.open(QIODevice::ReadOnly));
    if (!opened) {
        error = QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(argument, file.errorString());
        return std::nullopt;
    }
    QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(argument, file.errorString());
        return std::nullopt;
    }
    return content;
}

VerbInputFile::VerbInputFile(const QString &argument)
{
    if (!isStandardInput(argument)) {
        m_path = argument;
        return;
    }
    QString error;
    const std::optional<QByteArray> content = readVerbInput(argument, error);
    m_copy = std::make_unique<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("quira_entrada_XXXXXX")));
    if (!content || !m_copy->open() || m_copy->write(*content) != content->size() || !m_copy->flush()) {
        m_error = content ? QStringLiteral("Não foi possível guardar a entrada padrão: %1").arg(m_copy->errorString())
                          : error;
        m_copy.reset();
        return;
    }
    m_path = m_copy->fileName();
}

VerbInputFile::~VerbInputFile() = default;

QString whyNotWritable(const QString &path)
{
    const QFileInfo file(path);
    if (path.isEmpty() || file.isDir())
        return QStringLiteral("%1 não é um nome de arquivo.").arg(path);
    const QFileInfo folder(file.absolutePath());
    if (!folder.isDir())
        return QStringLiteral("A pasta %1 não existe.").arg(QDir::toNativeSeparators(file.absolutePath()));
    return QString();
}

} // namespace host

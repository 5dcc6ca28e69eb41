#pragma once
// A file a test hands a program: written whole, its path returned; and what a program
// left in a file.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace quira::test {

inline QString writtenFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(content);
    return f.fileName();
}

// The file's bytes; none when it cannot be read.
inline QByteArray contentOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace quira::test

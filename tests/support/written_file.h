#pragma once
// A file a test hands a program: written whole, its path returned.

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

} // namespace quira::test

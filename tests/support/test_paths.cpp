/*
 * Joins relative paths to the source, fixtures and build folders, which are fixed when this unit
 * is compiled.
 */
#include "tests/support/test_paths.h"

#include <QFile>

namespace quira::test {

namespace {

QString below(QString folder, QStringView relative)
{
    // With "schema", "/src" becomes "/src/schema"; an empty path adds no slash.
    if (!relative.isEmpty()) {
        folder += u'/';
        folder += relative;
    }
    return folder;
}

} // namespace

QString sourcePath(QStringView relative) { return below(QStringLiteral(QUIRA_SOURCE_DIR), relative); }

QString fixturePath(QStringView relative) { return below(QStringLiteral(QUIRA_FIXTURES_DIR), relative); }

QString binaryPath(QStringView relative) { return below(QStringLiteral(QUIRA_BINARY_DIR), relative); }

QByteArray binaryPathEncoded(QStringView relative) { return QFile::encodeName(binaryPath(relative)); }

} // namespace quira::test

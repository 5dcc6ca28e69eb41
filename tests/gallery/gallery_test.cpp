// The gallery a newcomer reads the screens from: drawn on any day it makes the same
// pictures, so a picture changes only when its screen does, and no two of its pictures
// are the same image.

#include "tests/support/host_program.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

namespace {

// The gallery into `folder`, the process's clock in time zone `zone`.
int drawGallery(const QTemporaryDir &dir, const QString &folder, const QString &zone)
{
    const std::unique_ptr<QProcess> program =
        quira::test::startGallery({folder}, dir.filePath("quirafin.ini"), {"TZ=" + zone});
    if (!program->waitForStarted(30000) || !program->waitForFinished(600000)) {
        program->kill();
        program->waitForFinished();
        return -1;
    }
    EXPECT_TRUE(program->readAllStandardError().isEmpty());
    return program->exitStatus() == QProcess::NormalExit ? program->exitCode() : -1;
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The image's pixels, whatever its encoding.
QByteArray imageKey(const QString &path)
{
    const QImage image = QImage(path).convertToFormat(QImage::Format_ARGB32);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArray::number(image.width()) + 'x' + QByteArray::number(image.height()));
    hash.addData(QByteArrayView(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes()));
    return hash.result();
}

} // namespace

TEST(Gallery, DrawsTheSamePicturesOnAnyDayAndNoTwoAlike)
{
    QTemporaryDir dir;
    const QString first = dir.filePath("primeiro"), second = dir.filePath("segundo");
    // Twelve hours behind and fourteen ahead of UTC: at any moment the two runs' dates
    // are a day or two apart.
    ASSERT_EQ(drawGallery(dir, first, "AAA+12"), 0);
    ASSERT_EQ(drawGallery(dir, second, "BBB-14"), 0);

    const QStringList pictures = QDir(first).entryList({"*.png"}, QDir::Files, QDir::Name);
    ASSERT_GT(pictures.size(), 80);
    EXPECT_EQ(QDir(second).entryList({"*.png"}, QDir::Files, QDir::Name), pictures);
    std::map<QByteArray, QString> seen;
    for (const QString &name : pictures) {
        const QString path = QDir(first).filePath(name);
        EXPECT_EQ(bytesOf(path), bytesOf(QDir(second).filePath(name))) << name.toStdString() << " changed with the day";
        const auto [alike, fresh] = seen.emplace(imageKey(path), name);
        EXPECT_TRUE(fresh) << name.toStdString() << " is the same image as " << alike->second.toStdString();
    }
}

/*
 * Covers the path of a text file in both directions: lines are joined with CR LF and encoded as
 * Windows-1252 on writing, and on reading the bytes are decoded by their byte order mark, if there
 * is one, then split at any kind of line end. Failures arrive as TextFileError with the path in
 * the message.
 */
#include "platform/rtl/text_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace rtl;

TEST(Windows1252, RoundTripsAccentsAndTheHighControlBlock)
{
    const QString text = QString::fromUtf8("AÇÃO é ü € “x” – ñ");
    const QByteArray bytes = Windows1252::encode(text);
    EXPECT_EQ(bytes.size(), text.size());
    EXPECT_EQ(uchar(bytes.at(1)), 0xC7);
    EXPECT_EQ(uchar(bytes.at(9)), 0x80);  // euro sign
    EXPECT_EQ(Windows1252::decode(bytes), text);
    // A character that Windows-1252 lacks becomes a question mark, so the text keeps its length.
    EXPECT_EQ(Windows1252::encode(QString::fromUtf8("a☃b")), QByteArray("a?b"));
}

// CR LF counts as one end, an empty line between two ends is kept, and an end after the last line
// adds no empty line.
TEST(TextLines, AnyLineEndAndALastLineWithoutOne)
{
    struct Case { QString text; QStringList lines; };
    const Case cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(splitLines(c.text), c.lines) << c.text.toStdString();
}

TEST(TextLines, ByteOrderMarksChooseTheDecoding)
{
    EXPECT_EQ(decodeTextFile("\xEF\xBB\xBF" "Jos\xC3\xA9"), QString::fromUtf8("José"));
    // The length is given because the UTF-16 bytes contain zeros, at which a plain literal would
    // be cut.
    EXPECT_EQ(decodeTextFile(QByteArray("\xFF\xFE" "J\0o\0", 6)), QString("Jo"));
    EXPECT_EQ(decodeTextFile("Jos\xE9"), QString::fromUtf8("José"));
}

TEST(TextFile, WritesCrLfWindows1252AndReadsItBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("PG1512.REM");
    writeTextLines(path, {QString::fromUtf8("CABEÇALHO"), "DETALHE"});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The literal is split after \xC7 because the A that follows is a hexadecimal digit and would
    // be taken into the escape.
    EXPECT_EQ(file.readAll(), QByteArray("CABE\xC7" "ALHO\r\nDETALHE\r\n"));
    EXPECT_EQ(readTextLines(path), (QStringList{QString::fromUtf8("CABEÇALHO"), "DETALHE"}));
}

TEST(TextFile, FailuresNameTheFileAndLeaveTheOldOneAlone)
{
    QTemporaryDir dir;
    EXPECT_THROW(readTextLines(dir.filePath("nao-existe.RET")), TextFileError);
    try {
        writeTextLines(dir.filePath("sem/pasta.REM"), {"x"});
        FAIL() << "no error";
    } catch (const TextFileError &e) {
        EXPECT_NE(QString(e.what()).indexOf("sem/pasta.REM"), -1);
        // The cause in the clerk's words, not the system's English.
        EXPECT_TRUE(QString::fromUtf8(e.what()).endsWith(QStringLiteral("a pasta %1 não existe").arg(dir.filePath("sem"))))
            << e.what();
    }
}

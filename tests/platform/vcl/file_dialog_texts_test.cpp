// The file dialog in Portuguese: Qt's translation loaded, a folder and a file listed,
// their kind and date read from the list as the clerk sees them.

#include "platform/vcl/file_dialog_texts.h"

#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

// Finds the row by the text of its first column and returns what another column of that row
// displays. A name that is not there gives a text that no case expects, so the comparison fails
// and says why.
QString textoDaLinha(const QAbstractItemModel &model, const QModelIndex &pasta, const QString &nome, int coluna)
{
    for (int r = 0; r < model.rowCount(pasta); ++r)
        if (model.index(r, 0, pasta).data().toString() == nome)
            return model.index(r, coluna, pasta).data().toString();
    return QStringLiteral("<não listado>");
}

TEST(FileDialogTexts, TheKindAndTheDateOfAnEntryAreInPortuguese)
{
    QTranslator qt;
    ASSERT_TRUE(qt.load(QLocale(QStringLiteral("pt_BR")), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    QCoreApplication::installTranslator(&qt);
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Remessas")));
    QFile arquivo(dir.filePath(QStringLiteral("retorno.ret")));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    const QDateTime quando(QDate(2026, 12, 17), QTime(9, 30));
    // setFileTime needs an open file. A fixed time gives the date column a known text, whatever
    // the day of the run.
    ASSERT_TRUE(arquivo.open(QIODevice::ReadWrite) && arquivo.setFileTime(quando, QFileDevice::FileModificationTime));
    arquivo.close();

    QFileDialog dialog;
    vcl::localizeFileDialog(dialog);
    dialog.setDirectory(dir.path());
    QAbstractItemModel *lista = dialog.proxyModel();
    ASSERT_NE(lista, nullptr);
    auto *files = qobject_cast<QFileSystemModel *>(dynamic_cast<QAbstractProxyModel *>(lista)->sourceModel());
    ASSERT_NE(files, nullptr);
    // The list shown is a proxy over the file system model. An index belongs to the model that
    // made it, so the folder's index has to be mapped before lista can use it.
    const QModelIndex pasta = dynamic_cast<QAbstractProxyModel *>(lista)->mapFromSource(files->index(dir.path()));
    // QFileSystemModel reads a folder in the background, so the rows come in later: wait up to 5 s
    // for both entries, the folder and the file.
    ASSERT_TRUE(QTest::qWaitFor([&] { return lista->rowCount(pasta) == 2; }, 5000));
    struct Caso {
        const char *nome;
        int coluna;
        QString esperado;
    };
    // A file's kind carries its extension, so retorno.ret reads "Arquivo ret", while the folder
    // reads "Pasta". The date is written day first, with a four-digit year.
    const Caso casos[] = {
        {"Remessas", vcl::FileDialogTextsModel::kKindColumn, QStringLiteral("Pasta")},
        {"retorno.ret", vcl::FileDialogTextsModel::kKindColumn, QStringLiteral("Arquivo ret")},
        {"retorno.ret", vcl::FileDialogTextsModel::kDateColumn, QStringLiteral("17/12/2026 09:30")},
    };
    for (const Caso &k : casos)
        EXPECT_EQ(textoDaLinha(*lista, pasta, QString::fromLatin1(k.nome), k.coluna), k.esperado) << k.nome;
    QCoreApplication::removeTranslator(&qt);
}

} // namespace

#pragma once
// For tests that choose a file through Qt's own file dialog: the next dialog shown is
// answered with a path (or cancelled when the path is empty).

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace quira::test {

// Puts `path` whole in the dialog's name box and presses Enter; `title` gets the
// dialog's title and `suggested`, when given, the name it offered. Typed key by key, the
// name box's completer could change the text under a loaded machine's timing, and the
// dialog would then ask about a file that is not there: a dialog still open on a later
// poll has any such question closed and is given the path.
inline void answerFileDialog(const QString &path, QString &title, QString *suggested = nullptr)
{
    auto *poll = new QTimer;
    poll->setInterval(20);
    auto answered = std::make_shared<QPointer<QFileDialog>>();
    auto seen = std::make_shared<bool>(false);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, path, &title, suggested, answered, seen] {
        if (*seen) {
            if (!*answered || !(*answered)->isVisible()) {
                poll->stop();
                poll->deleteLater();
                return;
            }
            for (QMessageBox *box : (*answered)->findChildren<QMessageBox *>())
                if (box->isVisible())
                    box->reject();
            (*answered)->selectFile(path);
            static_cast<QDialog *>(answered->data())->accept();
            return;
        }
        QFileDialog *dialog = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<QFileDialog *>(w); d && d->isVisible())
                dialog = d;
        if (!dialog)
            return;
        *answered = dialog;
        *seen = true;
        title = dialog->windowTitle();
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        if (suggested)
            *suggested = name->text();
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        name->setFocus();
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    });
    poll->start();
}

} // namespace quira::test

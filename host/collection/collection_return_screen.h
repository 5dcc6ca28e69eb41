#pragma once
// "Retorno de Cobrança": a collection return file the bank sent, read by the plug-in of
// the bank its first line names, shown as the engine's report of its titles (what the
// bank did with each, the amounts it credited) with the records it left out beneath.
// Reading it changes nothing in the receivables: the clerk checks the report first.

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace host {

class CollectionReturnScreen : public QDialog {
public:
    explicit CollectionReturnScreen(QWidget *parent = nullptr);

    // Reads `path` into the screen, as Enter in the file's box does.
    void readFile(const QString &path);

private:
    void chooseFile();
    void clear();

    QLineEdit *m_file;
    QLabel *m_summary;
    QPlainTextEdit *m_report;
    QListWidget *m_unread;
};

} // namespace host

/*
 * Reads one bank return file at a time and shows it as a plain-text report in a modal dialog. The
 * path comes from Enter in the file box or from the file chooser, and both routes meet in
 * readFile, which empties the screen, parses the file, renders the report and only then fills the
 * widgets. The parsed return lives no longer than that call, so what remains between files is the
 * widgets' contents. The entry function at the end runs the dialog over the session's window.
 */
#include "host/collection/collection_return_screen.h"

#include "host/collection/collection_files.h"
#include "host/entry.h"
#include "host/file_choice.h"
#include "host/host_session.h"
#include "host/verb_input.h"

#include "platform/vcl/dialogs.h"
#include "src/collection/banco_registry.h"

#include <QDir>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace host {

namespace {

// The banks name their return files .RET, some .TXT; Linux tells the cases apart.
const QStringList kReturnFilters = {QStringLiteral("Arquivos de retorno (*.ret *.RET *.txt *.TXT)"),
                                    QStringLiteral("Todos os arquivos (*)")};

// The report's amounts as a Brazilian workstation writes them, for the report alone: the
// rest of the program keeps the locale it started with.
QStringList reportOf(const quira::collection::TcbCobranca &cobranca)
{
    // A default-constructed QLocale takes the current default, so this keeps the setting in force
    // before useBrazilianNumbers changes it.
    const QLocale before;
    collection::useBrazilianNumbers();
    QStringList lines;
    try {
        lines = cobranca.GerarRelatorio();
    } catch (...) {
        // The default locale belongs to the whole process, so it is put back on the failing path
        // too; the exception then goes on to readFile, which shows its text.
        QLocale::setDefault(before);
        throw;
    }
    QLocale::setDefault(before);
    return lines;
}

// With key 001 and a name N the result is "001 - N"; an empty name, or a std::exception from the
// lookup, leaves "001" alone.
QString bankOf(const QString &key)
{
    try {
        if (const QString name = quira::collection::DespacharGetNomeBanco(key); !name.isEmpty())
            return key + QStringLiteral(" - ") + name;
    } catch (const std::exception &) {
        // the key alone names the bank
    }
    return key;
}

} // namespace

CollectionReturnScreen::CollectionReturnScreen(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Retorno_Cobranca"));
    setWindowTitle(QStringLiteral("Retorno de Cobrança"));
    auto *layout = new QVBoxLayout(this);

    auto *top = new QHBoxLayout;
    auto *caption = new QLabel(QStringLiteral("&Arquivo"), this);
    m_file = new QLineEdit(this);
    m_file->setObjectName(QStringLiteral("E_Arquivo"));
    m_file->setPlaceholderText(QStringLiteral("Caminho do arquivo retorno de cobrança: Enter lê o arquivo"));
    caption->setBuddy(m_file);
    // Tool buttons never become a QDialog's default button, so Enter in the file box reads the
    // file and does not also press one of them.
    auto *choose = new QToolButton(this);
    choose->setObjectName(QStringLiteral("B_Arquivo"));
    choose->setText(QStringLiteral("..."));
    choose->setToolTip(QStringLiteral("Escolher o arquivo retorno de cobrança"));
    auto *exit = new QToolButton(this);
    exit->setObjectName(QStringLiteral("B_Sair"));
    exit->setText(QStringLiteral("&Sair"));
    exit->setToolTip(QStringLiteral("Fechar a janela"));
    top->addWidget(caption);
    top->addWidget(m_file, 1);
    top->addWidget(choose);
    top->addWidget(exit);
    layout->addLayout(top);

    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("L_Resumo"));
    m_summary->setWordWrap(true);
    layout->addWidget(m_summary);

    // The report lines up its columns with spaces.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    m_report = new QPlainTextEdit(this);
    m_report->setObjectName(QStringLiteral("M_Relatorio"));
    m_report->setReadOnly(true);
    m_report->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_report->setFont(fixed);
    layout->addWidget(m_report, 1);

    // Hidden until a reading has findings to list; the report, with its stretch of 1, takes the
    // free height meanwhile.
    m_unread = new QListWidget(this);
    m_unread->setObjectName(QStringLiteral("G_NaoLidos"));
    m_unread->setFont(fixed);
    m_unread->setMaximumHeight(120);
    m_unread->hide();
    layout->addWidget(m_unread);

    connect(m_file, &QLineEdit::returnPressed, this, [this] { readFile(m_file->text().trimmed()); });
    connect(choose, &QToolButton::clicked, this, [this] { chooseFile(); });
    connect(exit, &QToolButton::clicked, this, &QDialog::accept);
    resize(960, 560);
}

void CollectionReturnScreen::clear()
{
    m_summary->clear();
    m_report->clear();
    m_unread->clear();
    m_unread->hide();
}

void CollectionReturnScreen::readFile(const QString &path)
{
    // Emptied before anything can fail, so the early returns below leave a blank screen and not
    // the previous file's report beside the new path.
    clear();
    if (path.isEmpty())
        return;
    // A path from the chooser is not in the box yet; one typed there already matches once trimmed,
    // and its text is left untouched.
    if (m_file->text().trimmed() != path)
        m_file->setText(path);
    const QString named = QDir::toNativeSeparators(path);
    const VerbInputFile file(path, collection::kCollectionFileBound);
    collection::ReturnRead read = collection::readReturn(file, named);
    // A null cobranca marks a failed reading, and read.error then holds the text for the clerk.
    if (!read.cobranca) {
        vcl::MessageDlg(read.error, vcl::MsgType::Error, vcl::mbOK);
        return;
    }
    const quira::collection::TcbCobranca &cobranca = *read.cobranca;
    QStringList lines;
    try {
        // Rendered before any widget is filled, so a report that fails halfway shows nothing of
        // itself.
        lines = reportOf(cobranca);
    } catch (const std::exception &e) {
        vcl::MessageDlg(QString::fromUtf8(e.what()), vcl::MsgType::Error, vcl::mbOK);
        return;
    }
    m_report->setPlainText(lines.join(u'\n'));
    QString summary = QStringLiteral("Banco %1: %2 título(s) no retorno.")
                          .arg(bankOf(cobranca.BancoRetorno))
                          .arg(cobranca.Titulos.Count());
    // Summaries "a" and "b" add " Atenção: a. b." to the line, and the list beneath takes the
    // unread records first, then the divergences.
    if (const collection::ReturnFindings found = collection::returnFindings(cobranca, named); !found.whole()) {
        summary += QStringLiteral(" Atenção: ") + found.summaries().join(QStringLiteral(". ")) + u'.';
        m_unread->addItems(found.unread + found.divergences);
        m_unread->show();
    }
    m_summary->setText(summary);
}

void CollectionReturnScreen::chooseFile()
{
    // The host:: is needed: inside the class the bare name finds the member chooseFile, which
    // takes no arguments. An empty answer leaves the screen as it was.
    const QString chosen = host::chooseFile(this, FileChoice::Open, QStringLiteral("Arquivo retorno de cobrança"),
                                            m_file->text().trimmed(), kReturnFilters);
    if (!chosen.isEmpty())
        readFile(chosen);
}

namespace {

void openCollectionReturn(HostSession &session, void *)
{
    CollectionReturnScreen screen(session.window());
    screen.exec();
}

} // namespace

} // namespace host

// The entry's first argument is the same string as the object name the constructor sets; keep the
// two alike.
QUIRA_HOST_SCREEN_ENTRY("F_Retorno_Cobranca", host::Menu::Cobranca, "Retorno de cobrança", host::openCollectionReturn);

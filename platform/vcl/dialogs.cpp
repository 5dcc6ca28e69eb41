/*
 * Opens message and input boxes through one replaceable service, and answers them without a window
 * where nobody could. The free functions near the end pack their arguments into a request for
 * dialogService(), which hands back the installed service or the built-in Qt one. For a message,
 * the Qt service counts a problem, looks whether anybody can answer, then runs a modal box or
 * picks an answer by rule. The problem count, the queued input answers and the on-screen mark are
 * properties of qApp, so their setters do nothing until the application object exists.
 */
#include "platform/vcl/dialogs.h"
#include "platform/vcl/shown_lines.h"
#include "platform/vcl/unanswered_box.h"

#include "platform/rtl/unattended.h"

#include <QGuiApplication>
#include <QTextStream>

#include <QApplication>
#include <QGridLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace vcl {

namespace {

struct ButtonRole {
    Button button;
    QString text;
    int result;
};

// message() walks this table from top to bottom and adds a button for each flag set: mbYesNo gives
// "Sim" with result 6 and "Não" with result 7.
const ButtonRole kButtons[] = {
    {mbYes, QStringLiteral("&Sim"), mrYes},         {mbNo, QStringLiteral("&Não"), mrNo},
    {mbOK, QStringLiteral("OK"), mrOk},             {mbCancel, QStringLiteral("Cancelar"), mrCancel},
    {mbAbort, QStringLiteral("&Abortar"), mrAbort}, {mbRetry, QStringLiteral("&Repetir"), mrRetry},
    {mbIgnore, QStringLiteral("&Ignorar"), mrIgnore},
};

QMessageBox::Icon iconOf(MsgType type)
{
    switch (type) {
    case MsgType::Warning: return QMessageBox::Warning;
    case MsgType::Error: return QMessageBox::Critical;
    case MsgType::Information: return QMessageBox::Information;
    case MsgType::Confirmation: return QMessageBox::Question;
    case MsgType::Custom: break;
    }
    return QMessageBox::NoIcon;
}

// On the offscreen platform nobody can see or answer a box, and waiting for a click
// would hang the caller for ever: the text goes to the standard error and the box takes
// its safe answer (OK, else No, else Cancel).
const char *const kAnsweredOnScreenProperty = "quiraBoxesAnsweredOnScreen";

bool nobodyCanAnswer()
{
    return QGuiApplication::platformName() == QLatin1String("offscreen")
           && !(qApp && qApp->property(kAnsweredOnScreenProperty).toBool());
}

// OK is tested first, so mbOKCancel yields mrOk and mbYesNo yields mrNo. A set with neither OK nor
// No yields mrCancel, even when it has no Cancel button.
int safeAnswer(const MessageRequest &request)
{
    QTextStream(stderr) << request.caption << (request.caption.isEmpty() ? "" : ": ")
                        << shownLines(request.text) << "\n";
    if (request.buttons & mbOK)
        return mrOk;
    if (request.buttons & mbNo)
        return mrNo;
    return mrCancel;
}

const char *const kUnattendedInputProperty = "quiraUnattendedInput";

std::optional<QString> takeUnattendedInput()
{
    if (!qApp)
        return std::nullopt;
    QStringList answers = qApp->property(kUnattendedInputProperty).toStringList();
    if (answers.isEmpty())
        return std::nullopt;
    const QString answer = answers.takeFirst();
    // The list read above is a copy, so the shortened one has to be written back or the next box
    // would get the same answer again.
    qApp->setProperty(kUnattendedInputProperty, answers);
    return answer;
}

// The window manager cuts a caption wider than its window ("Condiç…eciais"): a box is
// made wide enough for its caption in a title bar's bold font beside the bar's icon and
// buttons.
int widthForCaption(const QString &caption)
{
    QFont title = QApplication::font();
    title.setBold(true);
    constexpr int kTitleBarButtonsAndIcon = 4 * 32;
    // A caption 200 pixels wide asks for 200 + 128 = 328 pixels.
    return QFontMetrics(title).horizontalAdvance(caption) + kTitleBarButtonsAndIcon;
}

class QtDialogService : public DialogService {
public:
    bool unattended() const override { return isUnattended(); }

    int message(const MessageRequest &request) override
    {
        // Counted before the test below, so an error nobody could see still shows in
        // problemsReported().
        noteProblemReported(request);
        if (nobodyCanAnswer())
            return safeAnswer(request);
        QMessageBox box(iconOf(request.type), request.caption, shownLines(request.text), QMessageBox::NoButton,
                        QApplication::activeWindow());
        int escapeResult = mrCancel;
        for (const auto &b : kButtons) {
            if (!(request.buttons & b.button))
                continue;
            // The buttons share one role, so the role cannot tell which was pressed; each carries
            // its modal result as a property, read back after exec().
            QPushButton *pb = box.addButton(b.text, QMessageBox::AcceptRole);
            pb->setProperty("modalResult", b.result);
            // The table lists No before Cancel, so with both present the later call wins and Esc
            // gives mrCancel; with mbYesNo it gives mrNo.
            if (b.button == mbCancel || b.button == mbNo)
                box.setEscapeButton(pb);
            // A defaultButton of 0 matches no entry, which leaves the choice to Qt.
            if (b.button == request.defaultButton)
                box.setDefaultButton(pb);
        }
        // A message box sizes itself by its text: a spacer across its grid holds it wide.
        if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
            grid->addItem(new QSpacerItem(widthForCaption(request.caption), 0, QSizePolicy::Minimum),
                          grid->rowCount(), 0, 1, grid->columnCount());
        // Declared after the box it points to, so it is destroyed first. It needs a name: a
        // temporary would be gone before exec() starts.
        const UnansweredBoxWatch watch(&box, request.caption, request.text);
        box.exec();
        // Null when the box ended without a button, for instance when code closed it; the result
        // is then mrCancel.
        if (auto *clicked = box.clickedButton())
            return clicked->property("modalResult").toInt();
        return escapeResult;
    }

    std::optional<QString> input(const InputRequest &request) override
    {
        // Asked before nobodyCanAnswer(), so the queued answers also serve a run on the offscreen
        // platform, which would otherwise cancel.
        if (isUnattended())
            return takeUnattendedInput();
        if (nobodyCanAnswer())
            return std::nullopt;
        QInputDialog dialog(QApplication::activeWindow());
        dialog.setWindowTitle(request.caption);
        dialog.setLabelText(request.prompt);
        dialog.setTextValue(request.value);
        // The dialog's layout holds it to its contents' size: the edit is what widens it.
        if (auto *edit = dialog.findChild<QLineEdit *>())
            edit->setMinimumWidth(widthForCaption(request.caption));
        const UnansweredBoxWatch watch(&dialog, request.caption, request.prompt);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.textValue();
    }
};

// Not owned: nothing here deletes it, so whoever installs a service keeps it alive until it is
// replaced or nullptr is set.
DialogService *g_service = nullptr;

const char *const kProblemsProperty = "quiraProblemsReported";
int g_beeps = 0;

} // namespace

DialogService &dialogService()
{
    static QtDialogService qtService;
    return g_service ? *g_service : qtService;
}

void setDialogService(DialogService *service) { g_service = service; }

void setUnattended(bool unattended) { rtl::setUnattended(unattended); }

bool isUnattended() { return rtl::isUnattended(); }

int problemsReported() { return qApp ? qApp->property(kProblemsProperty).toInt() : 0; }

void noteProblemReported(const MessageRequest &request)
{
    if (qApp && (request.type == MsgType::Error || request.type == MsgType::Warning))
        qApp->setProperty(kProblemsProperty, problemsReported() + 1);
}

void setBoxesAnsweredOnScreen(bool answered)
{
    if (qApp)
        qApp->setProperty(kAnsweredOnScreenProperty, answered);
}

void setUnattendedInput(const QStringList &answers)
{
    if (qApp)
        qApp->setProperty(kUnattendedInputProperty, answers);
}

QString defaultCaption(MsgType type)
{
    switch (type) {
    case MsgType::Warning: return QStringLiteral("Aviso");
    case MsgType::Error: return QStringLiteral("Erro");
    case MsgType::Information: return QStringLiteral("Informação");
    case MsgType::Confirmation: return QStringLiteral("Confirmação");
    case MsgType::Custom: break;
    }
    // Custom ends up here, as it has no caption of its own.
    return QApplication::applicationName();
}

int MessageDlg(const QString &text, MsgType type, Buttons buttons)
{
    return dialogService().message({defaultCaption(type), text, type, buttons});
}

int MessageBox(const QString &text, const QString &caption, MsgType type, Buttons buttons)
{
    return dialogService().message({caption, text, type, buttons});
}

int MessageBox(const QString &text, const QString &caption, MsgType type, Buttons buttons, Button defaultButton)
{
    return dialogService().message({caption, text, type, buttons, defaultButton});
}

void ShowMessage(const QString &text)
{
    // Custom gives a box without an icon that does not count as a problem; with OK as the sole
    // button, the result tells nothing and is dropped.
    dialogService().message({QApplication::applicationName(), text, MsgType::Custom, mbOK});
}

QString InputBox(const QString &caption, const QString &prompt, const QString &value)
{
    // A cancel looks the same as accepting the unchanged text; callers that must tell them apart
    // use InputQuery.
    return dialogService().input({caption, prompt, value}).value_or(value);
}

bool InputQuery(const QString &caption, const QString &prompt, QString &value)
{
    auto answer = dialogService().input({caption, prompt, value});
    if (!answer)
        return false;
    // Reached after an accepted answer, so a cancel leaves the caller's text untouched.
    value = *answer;
    return true;
}

void Beep()
{
    ++g_beeps;
    QApplication::beep();
}

int beepCount() { return g_beeps; }

} // namespace vcl

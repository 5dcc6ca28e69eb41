#pragma once
// Message and input boxes. Every box of the module goes through one service so that
// tests can replace the screen with an answerer (see answerer.h) and assert the exact
// texts the user would have read.

#include <QString>
#include <QStringList>
#include <optional>

namespace vcl {

// Button set of a box; values combine as flags.
enum Button : unsigned {
    mbYes = 1u << 0,
    mbNo = 1u << 1,
    mbOK = 1u << 2,
    mbCancel = 1u << 3,
    mbAbort = 1u << 4,
    mbRetry = 1u << 5,
    mbIgnore = 1u << 6,
};
using Buttons = unsigned;
constexpr Buttons mbYesNo = mbYes | mbNo;
constexpr Buttons mbYesNoCancel = mbYes | mbNo | mbCancel;
constexpr Buttons mbOKCancel = mbOK | mbCancel;

// Modal results, with the platform's numbers: callers compare with 6 for Yes.
enum ModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
};

enum class MsgType { Warning, Error, Information, Confirmation, Custom };

// The captions the screens put on their own boxes.
inline const QString kCaptionAdvertencia = QStringLiteral(".:: Advertência ::.");
inline const QString kCaptionConfirmacao = QStringLiteral(".:: Confirmação ::.");
inline const QString kCaptionInformacao = QStringLiteral(".:: Informação ::.");
inline const QString kCaptionOpcaoNaoDisponivel = QStringLiteral(".:: Opção Não Disponível ::.");

struct MessageRequest {
    QString caption;
    QString text;
    MsgType type = MsgType::Information;
    Buttons buttons = mbOK;
    Buttons defaultButton = 0;  // the one Enter presses; 0: the first of the box
};

struct InputRequest {
    QString caption;
    QString prompt;
    QString value;  // the text the box starts with
};

class DialogService {
public:
    virtual ~DialogService() = default;
    virtual int message(const MessageRequest &request) = 0;
    // nullopt when the user cancels.
    virtual std::optional<QString> input(const InputRequest &request) = 0;
    // True where nobody is there to close a screen (a script running an entry without
    // the window): screens that only tell something then hand their text to message().
    virtual bool unattended() const { return false; }
};

// The service in use: the Qt one unless a test installed another. Passing nullptr puts
// the Qt one back.
DialogService &dialogService();
void setDialogService(DialogService *service);

// Marks the whole process as run by a script with nobody at the screen. The mark lives on
// the application object, so a library loaded into the process sees the host's mark.
void setUnattended(bool unattended);
bool isUnattended();
// A test that drives the screens by real clicks answers the boxes on screen too, on the
// offscreen platform as well (kept on the application object, so a library loaded into
// the process sees it); otherwise a box nobody can see takes its safe answer.
void setBoxesAnsweredOnScreen(bool answered);

// What the input boxes of an unattended run answer, in order (kept on the application
// object like the mark); an input box finding none answers as if cancelled.
void setUnattendedInput(const QStringList &answers);

// The error and warning boxes shown so far in the whole process (counted on the
// application object too, so the host sees those of a library it loaded): a script's
// exit status tells from it whether an entry reported a problem. The Qt service counts
// its own; another service that shows such boxes counts them with noteProblemReported.
int problemsReported();
void noteProblemReported(const MessageRequest &request);

// Caption chosen from the kind of box, as the platform's own dialogs do.
QString defaultCaption(MsgType type);

int MessageDlg(const QString &text, MsgType type, Buttons buttons);
int MessageBox(const QString &text, const QString &caption, MsgType type, Buttons buttons);
// A box whose Enter presses `defaultButton` (mbNo where going on cannot be undone).
int MessageBox(const QString &text, const QString &caption, MsgType type, Buttons buttons, Button defaultButton);
void ShowMessage(const QString &text);

// Returns the typed text, or the starting text when the user cancels.
QString InputBox(const QString &caption, const QString &prompt, const QString &value);
// True when the user accepted; value then holds the typed text.
bool InputQuery(const QString &caption, const QString &prompt, QString &value);

// Sounds the default beep (refused key, refused exit).
void Beep();
int beepCount();  // beeps since start, for tests

} // namespace vcl

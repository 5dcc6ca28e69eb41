#pragma once
// Binds a check to an edit box: the box refuses to lose the focus while the check
// rejects its text. The box's own exit handler is kept and runs only for a good text;
// unbinding (or binding another box) gives it back. A destroyed box is forgotten.

#include "platform/vcl/event.h"

#include <QLineEdit>
#include <QPointer>
#include <functional>

namespace vcl {

class FocusCheck : public QObject {
    Q_OBJECT
public:
    explicit FocusCheck(std::function<bool(const QString &)> isValid, QObject *parent = nullptr);
    ~FocusCheck() override;

    // Called, with the box as sender, when the box is left with a rejected text; a beep
    // when unset.
    NotifyEvent OnError;

    QLineEdit *FocusControl() const { return m_edit; }
    void setFocusControl(QLineEdit *edit);

private:
    void verificaAoSair(QObject *sender);
    std::function<bool(const QString &)> m_isValid;
    QPointer<QLineEdit> m_edit;
    NotifyEvent::Handler m_savedExit;
};

} // namespace vcl

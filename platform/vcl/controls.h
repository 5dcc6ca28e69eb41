#pragma once
// The plain controls the screens are built from. Each is its own class so that screens
// can walk controls by exact class, as their rules do (a masked edit is not an edit).
// Their events live in events(control); their captions are the Qt texts.

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariant>

#include "platform/vcl/date_typing.h"

namespace vcl {

// Gives a new control its component name and places it in the parent's layout, if any.
void placeControl(QWidget *control, const QString &name, QWidget *parent);

class TPanel : public QFrame {
    Q_OBJECT
public:
    explicit TPanel(const QString &name = {}, QWidget *parent = nullptr);
};

// The row of tool buttons at the top of a screen.
class TToolBar : public QFrame {
    Q_OBJECT
public:
    explicit TToolBar(const QString &name = {}, QWidget *parent = nullptr);
};

class TBevel : public QFrame {
    Q_OBJECT
public:
    explicit TBevel(const QString &name = {}, QWidget *parent = nullptr);
};

// A flat tool button; it takes no focus, so the edit being typed in keeps it.
class TSpeedButton : public QToolButton {
    Q_OBJECT
public:
    explicit TSpeedButton(const QString &name = {}, const QString &caption = {},
                          const QString &hint = {}, QWidget *parent = nullptr);
};

class TButton : public QPushButton {
    Q_OBJECT
public:
    explicit TButton(const QString &name = {}, const QString &caption = {}, QWidget *parent = nullptr);
};

class TLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLabel(const QString &name = {}, const QString &caption = {}, QWidget *parent = nullptr);
};

class TEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdit(const QString &name = {}, QWidget *parent = nullptr);
};

class TMaskEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TMaskEdit(const QString &name = {}, QWidget *parent = nullptr);
};

class TMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TMemo(const QString &name = {}, QWidget *parent = nullptr);
};

class TCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit TCheckBox(const QString &name = {}, const QString &caption = {}, QWidget *parent = nullptr);
};

class TRadioButton : public QRadioButton {
    Q_OBJECT
public:
    explicit TRadioButton(const QString &name = {}, const QString &caption = {}, QWidget *parent = nullptr);
};

// A framed group of radio buttons; ItemIndex -1 when none is chosen.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TRadioGroup(const QString &name = {}, const QString &caption = {}, QWidget *parent = nullptr);
    void setItems(const QStringList &items);
    int count() const { return int(m_buttons.size()); }
    int itemIndex() const;
    void setItemIndex(int index);
    QRadioButton *button(int index) const { return m_buttons.at(std::size_t(index)); }
signals:
    void itemIndexChanged(int index);

private:
    std::vector<QRadioButton *> m_buttons;
};

class TComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TComboBox(const QString &name = {}, QWidget *parent = nullptr);
};

// Date edit of the component pack: empty until a date is chosen; Delete over the whole
// text, or setEmpty(), empties it again.
class TDateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit TDateEdit(const QString &name = {}, QWidget *parent = nullptr);
    bool isEmpty() const { return m_empty || date() == minimumDate(); }
    void setEmpty();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    bool m_empty = true;
    bool m_emptying = false;
    bool m_firstKey = false;  // no key typed since the box took the focus
    // The date the box held before the clerk typed over it, which a refused day gives back.
    QDate m_entered;
    TypedDate m_typed;
};

} // namespace vcl

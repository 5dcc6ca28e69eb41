#include "platform/vcl/controls.h"

#include "platform/vcl/date_typing.h"

#include "platform/db/errors.h"
#include "platform/vcl/control_events.h"

#include <QKeyEvent>

#include <QBoxLayout>
#include <QLayout>

namespace vcl {

void placeControl(QWidget *control, const QString &name, QWidget *parent)
{
    if (!name.isEmpty())
        control->setObjectName(name);
    if (parent && parent->layout())
        parent->layout()->addWidget(control);
}

TPanel::TPanel(const QString &name, QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
    placeControl(this, name, parent);
}

TToolBar::TToolBar(const QString &name, QWidget *parent) : QFrame(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    row->addStretch(1);
    placeControl(this, name, parent);
}

TBevel::TBevel(const QString &name, QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::HLine);
    setFrameShadow(QFrame::Sunken);
    placeControl(this, name, parent);
}

TSpeedButton::TSpeedButton(const QString &name, const QString &caption, const QString &hint,
                           QWidget *parent)
    : QToolButton(parent)
{
    setText(caption);
    setToolTip(hint);
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setAutoRaise(true);
    setMinimumWidth(64);
    if (!name.isEmpty())
        setObjectName(name);
    // Tool buttons line up before the stretch that closes the row.
    if (auto *row = parent ? qobject_cast<QBoxLayout *>(parent->layout()) : nullptr)
        row->insertWidget(row->count() > 0 ? row->count() - 1 : 0, this);
}

TButton::TButton(const QString &name, const QString &caption, QWidget *parent) : QPushButton(caption, parent)
{
    setAutoDefault(false);
    placeControl(this, name, parent);
}

TLabel::TLabel(const QString &name, const QString &caption, QWidget *parent) : QLabel(caption, parent)
{
    placeControl(this, name, parent);
}

TEdit::TEdit(const QString &name, QWidget *parent) : QLineEdit(parent) { placeControl(this, name, parent); }

TMaskEdit::TMaskEdit(const QString &name, QWidget *parent) : QLineEdit(parent)
{
    placeControl(this, name, parent);
}

TMemo::TMemo(const QString &name, QWidget *parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    placeControl(this, name, parent);
}

TCheckBox::TCheckBox(const QString &name, const QString &caption, QWidget *parent)
    : QCheckBox(caption, parent)
{
    placeControl(this, name, parent);
}

TRadioButton::TRadioButton(const QString &name, const QString &caption, QWidget *parent)
    : QRadioButton(caption, parent)
{
    placeControl(this, name, parent);
}

TRadioGroup::TRadioGroup(const QString &name, const QString &caption, QWidget *parent)
    : QGroupBox(caption, parent)
{
    new QVBoxLayout(this);
    placeControl(this, name, parent);
}

void TRadioGroup::setItems(const QStringList &items)
{
    for (auto *b : m_buttons)
        delete b;
    m_buttons.clear();
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new QRadioButton(items.at(i), this);
        b->setAutoExclusive(true);
        layout()->addWidget(b);
        connect(b, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                emit itemIndexChanged(i);
        });
        m_buttons.push_back(b);
    }
}

int TRadioGroup::itemIndex() const
{
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i]->isChecked())
            return int(i);
    return -1;
}

void TRadioGroup::setItemIndex(int index)
{
    if (index >= 0 && index < count()) {
        m_buttons[std::size_t(index)]->setChecked(true);
        return;
    }
    for (auto *b : m_buttons) {
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
    emit itemIndexChanged(-1);
}

TComboBox::TComboBox(const QString &name, QWidget *parent) : QComboBox(parent)
{
    placeControl(this, name, parent);
}

TDateEdit::TDateEdit(const QString &name, QWidget *parent) : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setCalendarPopup(true);
    // The day before any real date stands for "no date" and shows blank.
    setSpecialValueText(QStringLiteral(" "));
    setMinimumDate(QDate(1899, 12, 30));
    setEmpty();
    placeControl(this, name, parent);
    connect(this, &QDateEdit::dateChanged, this, [this] {
        if (!m_emptying)
            m_empty = false;
    });
    // A day the month does not have is refused when the box is left, and the box shows
    // its date again.
    events(this).beforeExit = [this] {
        const auto typed = m_typed.typed(*this);
        m_typed.clear();
        if (!typed || isEmpty())
            return;
        if (typed->date.isValid()) {
            // The box made the 29th of February the 28th while the year was still typed.
            if (typed->date != date())
                setDate(typed->date);
            return;
        }
        if (m_entered.isValid())
            setDate(m_entered);
        else
            setEmpty();
        throw db::EConvertError(dateRefusal(typed->text));
    };
}

void TDateEdit::focusInEvent(QFocusEvent *event)
{
    m_typed.clear();
    m_firstKey = true;
    QDateEdit::focusInEvent(event);
}

void TDateEdit::setEmpty()
{
    m_emptying = true;
    setDate(minimumDate());
    m_emptying = false;
    m_empty = true;
}

void TDateEdit::keyPressEvent(QKeyEvent *event)
{
    if (!m_typed.started())
        m_entered = isEmpty() ? QDate() : date();
    if (event->key() == Qt::Key_Delete && lineEdit()->selectedText() == lineEdit()->text()) {
        setEmpty();
        return;
    }
    const bool digit = !event->text().isEmpty() && event->text().at(0).isDigit();
    // The blank text has no day, month and year to type into: a date to type over first.
    if (isEmpty() && digit) {
        setDate(QDate::currentDate());
        setSelectedSection(sectionAt(0));
    }
    // The first digit typed in a box just entered starts a new date from its day, wherever
    // the click left the caret or which part it selected: at the year it would be lost.
    if (m_firstKey && digit && lineEdit()->selectedText() != lineEdit()->text())
        lineEdit()->selectAll();
    m_firstKey = false;
    m_typed.key(*this, *event);
    if (typeOverDate(*this, *event))
        return;
    QDateEdit::keyPressEvent(event);
}

} // namespace vcl

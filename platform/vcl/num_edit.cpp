/*
 * Keeps one number in the text of a line edit; that text is its only store. Value() parses it
 * afresh on each call and setValue() writes it back with the fixed count of decimals, so digits
 * beyond that count are gone for good. Typing goes through keyPressEvent(), which edits the text
 * itself or passes the key on to the line edit. Without the focus, painting formats the parsed
 * number anew, and on the way out the beforeExit hook runs the range check.
 */
#include "platform/vcl/num_edit.h"

#include "platform/rtl/abort.h"
#include "platform/vcl/control_events.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/format_settings.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>

namespace vcl {

namespace {

bool acceptedKey(QChar ch)
{
    // Both "," and "." pass, as keyPressEvent() has by then turned either into the decimal
    // separator in use.
    const char16_t c = ch.unicode();
    return c == 3 || c == 8 || c == 22 || c == 24 || c == u',' || c == u'-' || c == u'.'
        || (c >= u'0' && c <= u'9');
}

} // namespace

TNumEdit::TNumEdit(const QString &name, QWidget *parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValue(0);
    placeControl(this, name, parent);
    events(this).beforeExit = [this] { rangeCheck(); };
}

TNumEdit::~TNumEdit()
{
    // The line edit underneath still loses the focus after this part of the box is gone.
    if (ControlEvents *ev = findEvents(this))
        ev->beforeExit = nullptr;
}

double TNumEdit::parse(const QString &text)
{
    const QChar d = formatSettings().decimalSeparator;
    // The leading 0 makes an empty text read as 0 and ",5" as 0.5. With "," as separator,
    // "-1.234,5" collects "01234.5" and gives -1234.5: the dot is skipped like any other
    // character.
    QString collected = QStringLiteral("0");
    bool haveSeparator = false;
    for (QChar c : text) {
        if (c.isDigit() && c.unicode() < 128)
            collected += c;
        else if (c == d && !haveSeparator) {
            collected += u'.';
            haveSeparator = true;
        }
    }
    double v = collected.toDouble();
    // A "-" counts only as the very first character, and a text with nothing collected, such as a
    // lone "-", stays a plain 0.
    if (collected != QStringLiteral("0") && text.startsWith(u'-'))
        v = -v;
    return v;
}

double TNumEdit::Value() const { return parse(text()); }

void TNumEdit::setValue(double value)
{
    setText(formatFixed(value, m_decimals, false));
    selectAllIfFocused();
    update();
}

void TNumEdit::setDecimals(int decimals)
{
    // Going from 2 decimals to 0 rewrites the text, so a later return to 2 cannot bring the old
    // decimals back.
    const double v = Value();
    m_decimals = std::clamp(decimals, 0, 255);
    setValue(v);
}

void TNumEdit::setShowSeparator(bool on)
{
    if (on != m_showSeparator) {
        m_showSeparator = on;
        update();
    }
}

void TNumEdit::setAlignmentStyle(Qt::Alignment alignment)
{
    setAlignment(alignment | Qt::AlignVCenter);
    selectAllIfFocused();
}

QString TNumEdit::displayText() const { return formatFixed(Value(), m_decimals, m_showSeparator); }

void TNumEdit::selectAllIfFocused()
{
    // setText() clears the selection; selecting again lets the next digit replace the whole
    // number.
    if (hasFocus())
        selectAll();
}

bool TNumEdit::allSelected() const { return hasSelectedText() && selectedText() == text(); }

void TNumEdit::rangeCheck()
{
    // Setting one limit is enough to turn the check on, with the other still at 0: MinValue = 10
    // alone lets no value pass. Both ends belong to the range.
    if (MaxValue == 0 && MinValue == 0)
        return;
    const double v = Value();
    if (MinValue <= v && v <= MaxValue)
        return;
    if (OnOutOfRange)
        OnOutOfRange(this);
    else
        Beep();
    // Done before Abort() ends the exit, so that typing replaces the refused number.
    selectAll();
    rtl::Abort();  // the focus stays in the box and its exit event does not fire
}

void TNumEdit::focusInEvent(QFocusEvent *event)
{
    // Tidies what an earlier edit left: with two decimals, "12,5" becomes "12,50".
    setText(formatFixed(Value(), m_decimals, false));
    QLineEdit::focusInEvent(event);
    selectAll();
}

void TNumEdit::mousePressEvent(QMouseEvent *event)
{
    const bool hadFocus = hasFocus();
    QLineEdit::mousePressEvent(event);
    if (!hadFocus)
        QTimer::singleShot(0, this, [this] { selectAll(); });
}

void TNumEdit::keyPressEvent(QKeyEvent *event)
{
    QChar ch = keyChar(*event);
    if (ch.isNull()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QChar d = formatSettings().decimalSeparator;
    if (ch == u',' || ch == u'.')
        ch = d;
    // With the caret before the sign of a negative number only "-" is taken, since a digit there
    // would land in front of the sign.
    const bool refused = !acceptedKey(ch)
        || (Value() < 0 && cursorPosition() == 0 && !hasSelectedText() && ch != u'-')
        || (ch == d && m_decimals == 0);
    if (refused) {
        Beep();
        return;
    }
    QString t = text();
    // A minus flips the sign wherever the caret stands, and the caret keeps its place among the
    // digits: "12,50" with the caret at 2 becomes "-12,50" with it at 3. Zero stays as it is. With
    // everything selected, the "-" starts a new number instead.
    if (ch == u'-') {
        if (allSelected()) {
            insert(QStringLiteral("-"));
            return;
        }
        const double v = Value();
        const int pos = cursorPosition();
        const int oldLength = t.size();
        if (v > 0)
            t.prepend(u'-');
        else if (v < 0)
            t.remove(0, 1);
        setText(t);
        setCursorPosition(std::max(0, pos + int(t.size()) - oldLength));
        return;
    }
    if (ch == d) {
        // A second separator is never inserted; the caret steps past the one already there.
        if (t.contains(d) && !allSelected()) {
            setCursorPosition(int(t.indexOf(d)) + 1);
            return;
        }
        const int pos = cursorPosition();
        // Splitting a number must not leave too many decimals: with two allowed, a separator typed
        // at 2 in "12345" first cuts it to "1234", which then becomes "12,34".
        if (!allSelected() && t.size() - pos > m_decimals) {
            setText(t.left(pos + m_decimals));
            setCursorPosition(pos);
        }
    }
    t = text();
    const qsizetype sep = t.indexOf(d);
    // Once the decimals are full, a digit typed among them pushes out the last one: 9 typed right
    // after the separator of "12,34" gives "12,93". At the end of the text it is refused with a
    // beep.
    if (sep >= 0 && cursorPosition() > sep && t.size() - sep - 1 >= m_decimals && !hasSelectedText()) {
        const int pos = cursorPosition();
        if (pos != t.size()) {
            setText(t.left(t.size() - 1));
            setCursorPosition(pos);
        } else if (ch.unicode() != kKeyBackspace) {
            Beep();
            return;
        }
    }
    if (ch.unicode() < 32)
        QLineEdit::keyPressEvent(event);  // backspace and the clipboard keys
    else if (!replaceLoneZero(ch))
        insert(QString(ch));
}

// A digit typed beside the zero a box shows for nothing takes that zero's place: where the
// caret stood before it, "341" typed into "0" would read 3410.
bool TNumEdit::replaceLoneZero(QChar digit)
{
    if (!digit.isDigit() || hasSelectedText())
        return false;
    QString t = text();
    const qsizetype start = t.startsWith(u'-') ? 1 : 0;
    qsizetype end = t.indexOf(formatSettings().decimalSeparator);
    if (end < 0)
        end = t.size();
    const int pos = cursorPosition();
    // Only the whole part is compared, so "0,00" with the caret at 0 or 1 turns into "3,00" when 3
    // is typed; a caret among the decimals is left to the normal insert.
    if (QStringView(t).mid(start, end - start) != u"0" || pos < start || pos > end)
        return false;
    t[start] = digit;
    setText(t);
    setCursorPosition(int(start) + 1);
    return true;
}

void TNumEdit::paintEvent(QPaintEvent *event)
{
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter p(this);
    QStyleOptionFrame frame;
    initStyleOption(&frame);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &p, this);
    const QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &frame, this).adjusted(2, 0, -2, 0);
    p.setPen(isEnabled() ? palette().color(QPalette::Text) : palette().color(QPalette::Disabled, QPalette::Text));
    p.setClipRect(area);
    p.drawText(area, int(alignment()), displayText());
}

} // namespace vcl

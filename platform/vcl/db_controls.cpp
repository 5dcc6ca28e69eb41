/*
 * Ties text, choice, date and number controls to one dataset field each. refresh() shows the
 * field's value, user changes are reported through markModified() or takeChoice(), and store()
 * writes the control's value back to the field. Many Qt change signals also fire when the program
 * sets a value, so those controls raise m_loading while they load, to tell a load from a user's
 * change. The store() methods use Field() directly and so need a linked field, while refresh()
 * also copes with none. The date and number boxes refuse a text they can't convert by throwing
 * EConvertError from store().
 */
#include "platform/vcl/db_controls.h"

#include "platform/vcl/date_typing.h"

#include "platform/db/data_source.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/field_text.h"
#include "platform/vcl/typed_number.h"
#include "platform/db/errors.h"
#include "platform/vcl/format_settings.h"
#include "platform/report/display_format.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

namespace vcl {

namespace {

QString fieldText(db::TField *f) { return f ? f->AsString() : QString(); }

} // namespace

// --- TDBEdit

TDBEdit::TDBEdit(const QString &name, QWidget *parent) : TypedFieldControl(parent)
{
    placeControl(this, name, parent);
    // textEdited fires for the user's edits but not for setText(), so neither refresh() nor the
    // case change below marks the control modified.
    connect(this, &QLineEdit::textEdited, this, [this] {
        applyCharCase();
        markModified();
    });
}

void TDBEdit::applyCharCase()
{
    if (m_charCase == TEditCharCase::ecNormal)
        return;
    const QString t = m_charCase == TEditCharCase::ecUpperCase ? text().toUpper() : text().toLower();
    if (t == text())
        return;
    // setText() sends the caret to the end. With upper case, a "b" typed between "A" and "C" gives
    // "AbC" with the caret at 2; it becomes "ABC" and the caret must go back to 2.
    const int cursor = cursorPosition();
    setText(t);
    setCursorPosition(cursor);
}

// The text depends on the focus, so one field value can have two texts. Qt has already moved the
// focus when the focus handlers run, so each of them gets the text for the new state.
QString TDBEdit::shownText() const
{
    const db::TField *f = Field();
    return f ? editText(*f, hasFocus()) : QString();
}

// An amount is typed in plainly and shown formatted once the box is left; what the
// clerk typed and the box refused stays as typed.
void TDBEdit::focusInEvent(QFocusEvent *event)
{
    if (const QString t = shownText(); !modified() && t != text()) {
        // A box whose whole text the screen chose stays wholly chosen, to be typed over.
        const bool whole = !text().isEmpty() && selectedText() == text();
        // setText() drops the selection, which is why it was noted beforehand.
        setText(t);
        if (whole)
            selectAll();
    }
    TypedFieldControl::focusInEvent(event);
}

void TDBEdit::focusOutEvent(QFocusEvent *event)
{
    // The base handler runs first, so modified() below tells whether an edit is still pending
    // after it.
    TypedFieldControl::focusOutEvent(event);
    if (const QString t = shownText(); !modified() && t != text())
        setText(t);
}

void TDBEdit::refresh()
{
    // Setting an equal text would still move the caret and drop the selection, hence the
    // comparison.
    const QString t = shownText();
    if (text() != t)
        setText(t);
    // Changing the length rewrites the text and loses the selection: only when it differs.
    // A masked field is bounded by its mask, which says so, rather than cut short: a line
    // pasted into a bank code must not become its first three digits.
    db::TField *f = Field();
    if (!f || f->Size() <= 0)
        return;
    // 32767 is the default limit of QLineEdit. It is restored only where the limit equals the
    // field's size, so a different limit set on the box stays.
    if (f->EditMask.isEmpty() && maxLength() != f->Size())
        setMaxLength(f->Size());
    else if (!f->EditMask.isEmpty() && maxLength() == f->Size())
        setMaxLength(32767);
}

// The field is written first and then read back through shownText(), so the box takes over the
// field's form of the value. Fields that are stored as typed keep their text untouched.
void TDBEdit::store()
{
    db::TField *f = Field();
    f->SetAsString(storedText(*f, text()));
    // What was typed shows as the field shows it ("1234,5" as "1.234,50").
    if (const QString t = shownText(); !storedAsTyped(*f) && t != text())
        setText(t);
}

void TDBEdit::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    // Only single printable characters are tested: Backspace, the arrows and Ctrl shortcuts go
    // straight to the box.
    if (db::TField *f = Field(); f && typed.size() == 1 && typed.at(0).isPrint() && !takesCharacter(*f, typed.at(0))
        && !(event->modifiers() & Qt::ControlModifier)) {
        Beep();
        return;
    }
    TypedFieldControl::keyPressEvent(event);
}

// --- TDBMemo

TDBMemo::TDBMemo(const QString &name, QWidget *parent) : TypedFieldControl(parent)
{
    setTabChangesFocus(true);
    placeControl(this, name, parent);
    // Unlike textEdited of a line edit, textChanged also fires for setPlainText(), so loading has
    // to be told apart by the flag.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_loading)
            markModified();
    });
}

void TDBMemo::refresh()
{
    const QString t = fieldText(Field());
    // setPlainText() resets the caret and the undo history, so an equal text is left alone.
    if (toPlainText() != t) {
        m_loading = true;
        setPlainText(t);
        m_loading = false;
    }
}

void TDBMemo::store() { Field()->SetAsString(toPlainText()); }

// --- TDBText

TDBText::TDBText(const QString &name, QWidget *parent) : QLabel(parent), FieldLink(this)
{
    // A label guesses the format by default; a field value holding markup must show as it is
    // written.
    setTextFormat(Qt::PlainText);
    placeControl(this, name, parent);
}

void TDBText::refresh()
{
    db::TField *f = Field();
    if (f && !f->EditMask.isEmpty())
        setText(editText(*f, false));
    else
        setText(f ? report::displayText(f->Value(), f->DisplayFormat) : QString());
}

// --- TDBCheckBox

TDBCheckBox::TDBCheckBox(const QString &name, const QString &caption, QWidget *parent)
    : ChosenFieldControl(caption, parent)
{
    placeControl(this, name, parent);
    connect(this, &QCheckBox::toggled, this, [this] { takeChoice(); });
}

void TDBCheckBox::refresh()
{
    m_loading = true;
    // Only a text equal to ValueChecked ticks the box; any other text, or no field, leaves it
    // clear.
    setChecked(Field() && Field()->AsString() == ValueChecked);
    m_loading = false;
}

void TDBCheckBox::store() { Field()->SetAsString(isChecked() ? ValueChecked : ValueUnchecked); }

// --- TDBRadioGroup

TDBRadioGroup::TDBRadioGroup(const QString &name, const QString &caption, QWidget *parent)
    : ChosenFieldControl(name, caption, parent)
{
    connect(this, &TRadioGroup::itemIndexChanged, this, [this] { takeChoice(); });
}

void TDBRadioGroup::setItemEnabled(int index, bool on) { button(index)->setEnabled(on); }

QString TDBRadioGroup::value() const
{
    const int i = itemIndex();
    if (i < 0)
        return {};
    // Values runs parallel to the buttons and may be shorter: with two values and three buttons,
    // the third button stands for its own caption.
    return i < Values.size() ? Values.at(i) : button(i)->text();
}

void TDBRadioGroup::refresh()
{
    m_loading = true;
    const QString v = fieldText(Field());
    int found = -1;
    // The first matching item wins. Without a field or a match, found stays -1 and setItemIndex()
    // unchecks all the buttons.
    for (int i = 0; i < count() && found < 0 && Field(); ++i) {
        const QString item = i < Values.size() ? Values.at(i) : button(i)->text();
        if (item == v)
            found = i;
    }
    setItemIndex(found);
    m_loading = false;
}

void TDBRadioGroup::store()
{
    // No chosen item clears the field rather than storing a text.
    if (itemIndex() < 0)
        Field()->Clear();
    else
        Field()->SetAsString(value());
}

// --- combo boxes

namespace {

// Tells the keys that would change the chosen item: the moving keys and printable characters,
// which a combo box uses to search its items. Tab, Enter and Esc pass freely.
bool comboKeyChanges(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End: return true;
    default: return !event->text().isEmpty() && event->text().at(0).isPrint();
    }
}

} // namespace

DBComboControl::DBComboControl(const QString &name, QWidget *parent) : QComboBox(parent), FieldLink(this)
{
    placeControl(this, name, parent);
    // activated fires only for the user's choice, not for setCurrentIndex(), so loading doesn't
    // reach takeChoice() this way.
    connect(this, &QComboBox::activated, this, [this] { takeChoice(); });
}

void DBComboControl::showPopup()
{
    if (!m_readOnly)
        QComboBox::showPopup();
}

void DBComboControl::keyPressEvent(QKeyEvent *event)
{
    // A read-only box drops the key without calling prepareChange(); otherwise a refusal there
    // drops it before the item changes.
    if (comboKeyChanges(event) && (m_readOnly || !prepareChange()))
        return;
    QComboBox::keyPressEvent(event);
}

void DBComboControl::wheelEvent(QWheelEvent *event)
{
    if (m_readOnly)
        return;
    QComboBox::wheelEvent(event);
}

TDBLookupComboBox::TDBLookupComboBox(const QString &name, QWidget *parent) : DBComboControl(name, parent) {}

void TDBLookupComboBox::setListSource(db::TDataSet *list, const QString &keyField, const QString &listField)
{
    m_list = list;
    m_keyField = keyField;
    m_listField = listField;
    reloadList();
}

// Copies the list into the box, the list field as text and the key as item data. Later changes in
// the list dataset show only after another call. An inactive list leaves the box empty.
void TDBLookupComboBox::reloadList()
{
    m_loading = true;
    clear();
    if (m_list && m_list->Active()) {
        // The walk moves the dataset's current record, so the position is remembered here and
        // restored after the loop.
        const db::TBookmark here = m_list->GetBookmark();
        for (m_list->First(); !m_list->Eof(); m_list->Next())
            addItem(m_list->FieldByName(m_listField)->AsString(), m_list->FieldByName(m_keyField)->Value());
        if (here.IsValid() && m_list->BookmarkValid(here))
            m_list->GotoBookmark(here);
    }
    m_loading = false;
    // clear() lost the chosen item; the field's value chooses it again among the new items.
    refresh();
}

QVariant TDBLookupComboBox::keyValue() const { return currentIndex() < 0 ? QVariant() : currentData(); }

void TDBLookupComboBox::refresh()
{
    m_loading = true;
    int found = -1;
    if (db::TField *f = Field(); f && !f->IsNull())
        for (int i = 0; i < count() && found < 0; ++i)
            if (itemData(i).toString() == f->AsString())
                found = i;
    setCurrentIndex(found);
    m_loading = false;
}

void TDBLookupComboBox::store()
{
    if (currentIndex() < 0)
        Field()->Clear();
    else
        Field()->SetValue(currentData());
}

TDBComboBox::TDBComboBox(const QString &name, QWidget *parent) : DBComboControl(name, parent) {}

void TDBComboBox::refresh()
{
    m_loading = true;
    // findText() matches the whole text and its case. A value missing from the items gives -1: the
    // box shows no choice and the field keeps its value.
    setCurrentIndex(findText(fieldText(Field())));
    m_loading = false;
}

void TDBComboBox::store() { Field()->SetAsString(currentText()); }

// --- TDBDateEdit

TDBDateEdit::TDBDateEdit(const QString &name, QWidget *parent) : TypedFieldControl(parent)
{
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setCalendarPopup(true);
    // The minimum date stands for "no date": the box shows this blank instead of 30/12/1899.
    setSpecialValueText(QStringLiteral(" "));
    setMinimumDate(QDate(1899, 12, 30));
    placeControl(this, name, parent);
    connect(this, &QDateEdit::dateChanged, this, [this] {
        if (m_loading)
            return;
        m_empty = false;
        markModified();
    });
}

void TDBDateEdit::keyPressEvent(QKeyEvent *event)
{
    if (!prepareTyping(*event))
        return;
    if (m_empty && !event->text().isEmpty() && event->text().at(0).isDigit()) {
        // An empty box shows no sections to type into: the first digit starts a date of
        // today's month and year, its day being typed.
        m_loading = true;
        // Today's date is only a base to type into, so its dateChanged must not count as the
        // user's change.
        setDate(QDate::currentDate());
        m_loading = false;
        m_empty = false;
        setCurrentSection(QDateTimeEdit::DaySection);
        setSelectedSection(QDateTimeEdit::DaySection);
    }
    // Must come before typeOverDate(): both look for the whole date being selected, and
    // typeOverDate() narrows that selection to the first section.
    m_typed.key(*this, *event);
    if (typeOverDate(*this, *event))
        return;
    if (event->key() == Qt::Key_Delete && lineEdit()->selectedText() == lineEdit()->text()) {
        // Clearing the whole box empties the date.
        m_loading = true;
        setDate(minimumDate());
        m_loading = false;
        // store() looks at m_empty, so typed digits still held in m_typed can't bring the date
        // back.
        m_empty = true;
        markModified();
        return;
    }
    // A day the month does not have leaves the date as it was while it shows: the text
    // typed is the change to check when the box is left.
    const QString before = lineEdit()->text();
    QDateEdit::keyPressEvent(event);
    if (lineEdit()->text() != before && !m_loading) {
        m_empty = false;
        markModified();
    }
}

// A date box normally lets Tab step through its sections; going straight to QWidget makes Tab
// leave the box at once.
bool TDBDateEdit::focusNextPrevChild(bool next) { return QWidget::focusNextPrevChild(next); }

void TDBDateEdit::focusInEvent(QFocusEvent *event)
{
    m_typed.clear();
    QDateEdit::focusInEvent(event);
}

void TDBDateEdit::refresh()
{
    // Digits typed over an earlier value must not be applied to the date loaded now.
    m_typed.clear();
    m_loading = true;
    db::TField *f = Field();
    m_empty = !f || f->IsNull();
    setDate(m_empty ? minimumDate() : f->AsDate());
    m_loading = false;
}

void TDBDateEdit::store()
{
    const auto typed = m_typed.typed(*this);
    // Forgotten before any refusal, so the same digits are not refused again at the next store.
    // Typing 31 and 02 in a box showing 2026 gives "31/02/2026", which has no valid date and
    // throws below.
    m_typed.clear();
    if (typed && !m_empty && !typed->date.isValid()) {
        // The field keeps its date, and the box shows it again.
        reload();
        throw db::EConvertError(dateRefusal(typed->text));
    }
    // The box made the 29th of February the 28th while the year was still typed.
    if (typed && !m_empty && typed->date != date()) {
        m_loading = true;
        // For 29, 02 and 2024 typed over a date of 2026, the box holds 28/02/2024 while the typed
        // date is 29/02/2024, so the typed one is set before storing.
        setDate(typed->date);
        m_loading = false;
    }
    if (m_empty)
        Field()->Clear();
    else
        Field()->SetAsDate(date());
}

// --- TDBSpinEdit

TDBSpinEdit::TDBSpinEdit(const QString &name, QWidget *parent) : TypedFieldControl(parent)
{
    // setValue() keeps to this range, so a field value beyond it shows as the nearer limit.
    setRange(0, 9999);
    placeControl(this, name, parent);
    connect(this, &QSpinBox::textChanged, this, [this] {
        if (!m_loading)
            markModified();
    });
}

void TDBSpinEdit::stepBy(int steps)
{
    if (!prepareChange())
        return;
    QSpinBox::stepBy(steps);
    // A step calls UpdateRecord() at once, while typed text is only marked as modified.
    UpdateRecord();
}

void TDBSpinEdit::refresh()
{
    m_loading = true;
    db::TField *f = Field();
    setValue(f ? f->AsInteger() : 0);
    m_loading = false;
}

void TDBSpinEdit::store()
{
    // The text typed last may not have been read into the value yet.
    interpretText();
    Field()->SetAsInteger(value());
}

// --- TDBCalcEdit

TDBCalcEdit::TDBCalcEdit(const QString &name, QWidget *parent) : TypedFieldControl(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    placeControl(this, name, parent);
    connect(this, &QLineEdit::textEdited, this, [this] { markModified(); });
}

void TDBCalcEdit::refresh()
{
    db::TField *f = Field();
    // A null field shows blank, distinct from a stored zero; store() turns a blank text back into
    // a cleared field.
    const QString t = (!f || f->IsNull()) ? QString() : formatFixed(f->AsFloat(), Decimals, false);
    if (text() != t)
        setText(t);
}

void TDBCalcEdit::store()
{
    const QString t = text().trimmed();
    if (t.isEmpty()) {
        Field()->Clear();
        return;
    }
    // The text is converted before the field is touched, so a refused one leaves the field's value
    // as it was.
    const auto plain = plainNumber(t);
    if (!plain)
        throw db::EConvertError(QStringLiteral("'%1' não é um valor numérico válido").arg(t));
    Field()->SetAsFloat(plain->toDouble());
}

} // namespace vcl

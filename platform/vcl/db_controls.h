#pragma once
// Data-aware controls: each shows one field of the current record of a data source and
// writes what the user types back into it. Binding: setDataSource(source) and
// setDataField("NAME"). Each is its own class so the screens' rules can tell them apart.

#include "platform/vcl/controls.h"
#include "platform/vcl/date_typing.h"
#include "platform/vcl/field_link.h"

#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

#include <utility>

namespace vcl {

// An editor bound to a field by typing: a key that changes the text first puts the
// data set into edit state, and is dropped when the field cannot be edited.
template <class Editor>
class TypedFieldControl : public Editor, public FieldLink {
public:
    explicit TypedFieldControl(QWidget *parent) : Editor(parent), FieldLink(this) {}

protected:
    void setEditorReadOnly(bool on) override { this->setReadOnly(on); }
    void keyPressEvent(QKeyEvent *event) override
    {
        if (prepareTyping(*event))
            Editor::keyPressEvent(event);
    }
};

// A control bound to a field by clicks: each click is a whole change (takeChoice);
// read-only, it lets no click through.
template <class Chooser>
class ChosenFieldControl : public Chooser, public FieldLink {
public:
    // The chooser's own arguments (caption and parent, or name, caption and parent).
    template <class... Args>
        requires(sizeof...(Args) >= 2)
    ChosenFieldControl(Args &&...args) : Chooser(std::forward<Args>(args)...), FieldLink(this)
    {
    }

protected:
    void setEditorReadOnly(bool on) override { this->setAttribute(Qt::WA_TransparentForMouseEvents, on); }
};

// What an edit box makes of typed letters: as typed, capitals or small letters.
enum class TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

// Edit box bound to a field; the text reaches the field when the box is left. A field
// with an edit mask is shown in it, takes only keys that have a place in it and refuses
// text that does not fit; an amount is shown in its field's display format (plainly
// while the box has the focus) and read with its thousands separators as typed.
class TDBEdit : public TypedFieldControl<QLineEdit> {
    Q_OBJECT
public:
    explicit TDBEdit(const QString &name = {}, QWidget *parent = nullptr);
    TEditCharCase CharCase() const { return m_charCase; }
    void setCharCase(TEditCharCase charCase) { m_charCase = charCase; }

protected:
    void refresh() override;
    void store() override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void applyCharCase();
    QString shownText() const;
    TEditCharCase m_charCase = TEditCharCase::ecNormal;
};

class TDBMemo : public TypedFieldControl<QPlainTextEdit> {
    Q_OBJECT
public:
    explicit TDBMemo(const QString &name = {}, QWidget *parent = nullptr);

protected:
    void refresh() override;
    void store() override;
};

// Read-only display of a field, as the platform's data-aware label: the field's text
// through its display format. Nothing the user does reaches the field.
class TDBText : public QLabel, public FieldLink {
    Q_OBJECT
public:
    explicit TDBText(const QString &name = {}, QWidget *parent = nullptr);

protected:
    void refresh() override;
    void store() override {}
    void setEditorReadOnly(bool) override {}
};

// Check box with the values written for checked and unchecked ("1" and "0" by default).
class TDBCheckBox : public ChosenFieldControl<QCheckBox> {
    Q_OBJECT
public:
    explicit TDBCheckBox(const QString &name = {}, const QString &caption = {}, QWidget *parent = nullptr);
    QString ValueChecked = QStringLiteral("1");
    QString ValueUnchecked = QStringLiteral("0");

protected:
    void refresh() override;
    void store() override;
};

// Radio group whose items stand for the values in Values (the item text when empty);
// single items can be disabled.
class TDBRadioGroup : public ChosenFieldControl<TRadioGroup> {
    Q_OBJECT
public:
    explicit TDBRadioGroup(const QString &name = {}, const QString &caption = {}, QWidget *parent = nullptr);
    QStringList Values;
    void setItemEnabled(int index, bool on);
    QString value() const;

protected:
    void refresh() override;
    void store() override;
};

// What the two bound drop-downs share: a choice from the list is a whole change, and
// read-only they neither open nor turn with keys or the wheel.
class DBComboControl : public QComboBox, public FieldLink {
public:
    explicit DBComboControl(const QString &name, QWidget *parent);
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool on) { m_readOnly = on; }

protected:
    void setEditorReadOnly(bool on) override { m_readOnly = on; }
    void showPopup() override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    bool m_readOnly = false;
};

// Drop-down list showing ListField of a lookup data source and writing its KeyField.
class TDBLookupComboBox : public DBComboControl {
    Q_OBJECT
public:
    explicit TDBLookupComboBox(const QString &name = {}, QWidget *parent = nullptr);
    void setListSource(db::TDataSet *list, const QString &keyField, const QString &listField);
    void reloadList();
    QVariant keyValue() const;

protected:
    void refresh() override;
    void store() override;

private:
    db::TDataSet *m_list = nullptr;
    QString m_keyField, m_listField;
};

// Drop-down of fixed texts written into the field as they stand.
class TDBComboBox : public DBComboControl {
    Q_OBJECT
public:
    explicit TDBComboBox(const QString &name = {}, QWidget *parent = nullptr);

protected:
    void refresh() override;
    void store() override;
};

// Date edit bound to a date field; an empty field shows an empty box.
class TDBDateEdit : public TypedFieldControl<QDateEdit> {
    Q_OBJECT
public:
    explicit TDBDateEdit(const QString &name = {}, QWidget *parent = nullptr);
    bool isEmpty() const { return m_empty; }

protected:
    void refresh() override;
    void store() override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    // Tab leaves the box, as in every other field; "/" and the arrows move between the
    // day, month and year.
    bool focusNextPrevChild(bool next) override;

private:
    bool m_empty = true;
    TypedDate m_typed;
};

// Spin edit bound to a whole-number field. What is typed reaches the field when the box
// is left; the arrows change the field at once, like a choice.
class TDBSpinEdit : public TypedFieldControl<QSpinBox> {
    Q_OBJECT
public:
    explicit TDBSpinEdit(const QString &name = {}, QWidget *parent = nullptr);
    void stepBy(int steps) override;

protected:
    void refresh() override;
    void store() override;
};

// Numeric edit bound to a number field (the component pack's calculator edit).
class TDBCalcEdit : public TypedFieldControl<QLineEdit> {
    Q_OBJECT
public:
    explicit TDBCalcEdit(const QString &name = {}, QWidget *parent = nullptr);
    int Decimals = 2;

protected:
    void refresh() override;
    void store() override;
};

} // namespace vcl

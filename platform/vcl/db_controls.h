#pragma once
// Data-aware controls: each shows one field of the current record of a data source and
// writes what the user types back into it. Binding: setDataSource(source) and
// setDataField("NAME"). Each is its own class so the screens' rules can tell them apart.

#include "platform/vcl/controls.h"
#include "platform/vcl/field_link.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace vcl {

// Edit box bound to a field; the text reaches the field when the box is left.
class TDBEdit : public QLineEdit, public FieldLink {
    Q_OBJECT
public:
    explicit TDBEdit(const QString &name = {}, QWidget *parent = nullptr);

protected:
    void refresh() override;
    void store() override;
    void setEditorReadOnly(bool on) override { setReadOnly(on); }
    void keyPressEvent(QKeyEvent *event) override;
};

class TDBMemo : public QPlainTextEdit, public FieldLink {
    Q_OBJECT
public:
    explicit TDBMemo(const QString &name = {}, QWidget *parent = nullptr);

protected:
    void refresh() override;
    void store() override;
    void setEditorReadOnly(bool on) override { setReadOnly(on); }
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_loading = false;
};

// Check box with the values written for checked and unchecked ("1" and "0" by default).
class TDBCheckBox : public QCheckBox, public FieldLink {
    Q_OBJECT
public:
    explicit TDBCheckBox(const QString &name = {}, const QString &caption = {}, QWidget *parent = nullptr);
    QString ValueChecked = QStringLiteral("1");
    QString ValueUnchecked = QStringLiteral("0");

protected:
    void refresh() override;
    void store() override;
    void setEditorReadOnly(bool on) override { setAttribute(Qt::WA_TransparentForMouseEvents, on); }

private:
    bool m_loading = false;
};

// Radio group whose items stand for the values in Values (the item text when empty);
// single items can be disabled.
class TDBRadioGroup : public TRadioGroup, public FieldLink {
    Q_OBJECT
public:
    explicit TDBRadioGroup(const QString &name = {}, const QString &caption = {}, QWidget *parent = nullptr);
    QStringList Values;
    void setItemEnabled(int index, bool on);
    QString value() const;

protected:
    void refresh() override;
    void store() override;
    void setEditorReadOnly(bool on) override { setAttribute(Qt::WA_TransparentForMouseEvents, on); }

private:
    bool m_loading = false;
};

// Drop-down list showing ListField of a lookup data source and writing its KeyField.
class TDBLookupComboBox : public QComboBox, public FieldLink {
    Q_OBJECT
public:
    explicit TDBLookupComboBox(const QString &name = {}, QWidget *parent = nullptr);
    void setListSource(db::TDataSet *list, const QString &keyField, const QString &listField);
    void reloadList();
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool on) { m_readOnly = on; }
    QVariant keyValue() const;

protected:
    void refresh() override;
    void store() override;
    void setEditorReadOnly(bool on) override { m_readOnly = on; }
    void showPopup() override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    db::TDataSet *m_list = nullptr;
    QString m_keyField, m_listField;
    bool m_readOnly = false;
    bool m_loading = false;
};

// Drop-down of fixed texts written into the field as they stand.
class TDBComboBox : public QComboBox, public FieldLink {
    Q_OBJECT
public:
    explicit TDBComboBox(const QString &name = {}, QWidget *parent = nullptr);
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool on) { m_readOnly = on; }

protected:
    void refresh() override;
    void store() override;
    void setEditorReadOnly(bool on) override { m_readOnly = on; }
    void showPopup() override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    bool m_readOnly = false;
    bool m_loading = false;
};

// Date edit bound to a date field; an empty field shows an empty box.
class TDBDateEdit : public QDateEdit, public FieldLink {
    Q_OBJECT
public:
    explicit TDBDateEdit(const QString &name = {}, QWidget *parent = nullptr);
    bool isEmpty() const { return m_empty; }

protected:
    void refresh() override;
    void store() override;
    void setEditorReadOnly(bool on) override { setReadOnly(on); }
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_empty = true;
    bool m_loading = false;
};

// Numeric edit bound to a number field (the component pack's calculator edit).
class TDBCalcEdit : public QLineEdit, public FieldLink {
    Q_OBJECT
public:
    explicit TDBCalcEdit(const QString &name = {}, QWidget *parent = nullptr);
    int Decimals = 2;

protected:
    void refresh() override;
    void store() override;
    void setEditorReadOnly(bool on) override { setReadOnly(on); }
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace vcl

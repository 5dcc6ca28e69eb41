#pragma once
// The tie between a data-aware control and one field of a data source: the control
// shows the field of the current record and follows scrolling and state changes; what
// the user types reaches the field when the control is left or before a post.

#include "platform/db/lifetime.h"

#include <QString>
#include <QWidget>

class QKeyEvent;

namespace db {
class TDataSet;
class TDataSource;
class TField;
} // namespace db

namespace vcl {

class FieldLink {
public:
    explicit FieldLink(QWidget *self);
    virtual ~FieldLink();
    FieldLink(const FieldLink &) = delete;
    FieldLink &operator=(const FieldLink &) = delete;

    // The bound data source while it lives.
    db::TDataSource *DataSource() const { return m_source.get(); }
    void setDataSource(db::TDataSource *source);
    const QString &DataField() const { return m_fieldName; }
    void setDataField(const QString &name);
    void bind(db::TDataSource *source, const QString &field);

    // The bound field on the open data set; nullptr otherwise.
    db::TField *Field() const;
    // Control-level read-only, on top of the field's and the data set's.
    bool linkReadOnly() const { return m_readOnly; }
    void setLinkReadOnly(bool on);
    bool canEdit() const;
    bool modified() const { return m_modified; }
    // Writes the pending text into the field (also what a post asks for).
    void UpdateRecord();

    // The data-aware control of root (or below) bound to a field name, any letter case.
    static FieldLink *findByField(QWidget *root, const QString &fieldName);
    QWidget *control() const { return m_self; }

protected:
    // Field to control.
    virtual void refresh() = 0;
    // Control to field.
    virtual void store() = 0;
    virtual void setEditorReadOnly(bool on) = 0;

    // Call before a key that changes the text: puts the data set into edit state.
    // False (after a beep) when the field cannot be edited; the key must then be dropped.
    bool prepareTyping(const QKeyEvent &event);
    bool prepareChange();
    void markModified() { m_modified = true; }
    void clearModified() { m_modified = false; }
    void reload();
    // A change made by one click or choice (a check box, a radio item, a list entry): the
    // data set goes into edit state and the field follows at once; refused, the control
    // shows the field again. Ignored while the control is being loaded from the field.
    void takeChoice();

    // Set while refresh() puts the field into the control, so that the control's own
    // change signals are not taken for the user's.
    bool m_loading = false;

private:
    void subscribe();
    void unsubscribe();
    void applyReadOnly();

    QWidget *m_self;
    db::WeakRef<db::TDataSource> m_source;
    int m_subscription = 0;
    QString m_fieldName;
    bool m_readOnly = false;
    bool m_modified = false;
    bool m_storing = false;
    bool m_preparing = false;
};

} // namespace vcl

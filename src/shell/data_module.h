#pragma once
// The module's one shared data module: the connection "Data_Base" through which every
// query runs, its after-connect statements, the language dispatcher of the module's
// captions and the optional translation of the screen components.

#include "platform/lang/component_localizer.h"
#include "platform/lang/lang_dispatcher.h"

#include <QObject>
#include <QString>
#include <memory>

namespace db {
class TDatabase;
}

namespace quira::shell {

class TDataModule_Library : public QObject {
public:
    TDataModule_Library();
    // Releases an adopted handle without closing the host's connection.
    ~TDataModule_Library() override;

    db::TDatabase &Database1() { return *m_database; }
    lang::LangDispatcher &siLangDispatcher_Main() { return *m_languages; }
    lang::ComponentLocalizer &cxLocalizer() { return m_localizer; }

    // Loads the optional component-translation file next to the host program.
    void DataModuleCreate();
    // Runs when Database1 connects by itself, never when it adopts a handle.
    void Database1AfterConnect(db::TDatabase &connection);
    // Makes `empresa` the database session's current company.
    void SetEmpresa(double empresa);
    // Reads the host's hand-over rows ("*BDE*NAME", value) into NAME=value lines and
    // deletes them.
    void LeParametrosBDE(QString &parametros);

    // The folder searched for "traducaodevexpress.ini" (the host program's folder).
    static QString componentTranslationFolder();
    // Tests point it elsewhere; empty goes back to the program's folder.
    static void setComponentTranslationFolder(const QString &folder);

private:
    std::unique_ptr<db::TDatabase> m_database;
    lang::LangDispatcher *m_languages;
    lang::ComponentLocalizer m_localizer;
};

} // namespace quira::shell

#pragma once
// The language dispatcher: switches the module's captions among its languages by
// installing one Qt translator at a time. Language numbers start at 1; the first
// language is the one the texts are written in and needs no translator. Qt's own texts
// (the file chooser, the print dialog, the standard buttons) follow the active language
// from the translations Qt ships, where it ships one.

#include <QObject>
#include <QString>
#include <QTranslator>
#include <memory>
#include <vector>

namespace lang {

struct LanguageInfo {
    int number;          // 1, 2, 3...
    QString name;        // "Portuguese"
    QString code;        // suffix of the translation file: "pt", "es", "en"; also the
                         // language of Qt's own texts ("pt" is Brazil's)
};

class LangDispatcher : public QObject {
public:
    // Translation files are looked up as `<directory>/<baseName>_<code>.qm` (a Qt
    // resource path is fine).
    LangDispatcher(std::vector<LanguageInfo> languages, QString directory, QString baseName,
                   QObject *owner = nullptr);
    ~LangDispatcher() override;

    int NumOfLanguages() const { return int(m_languages.size()); }
    const std::vector<LanguageInfo> &languages() const { return m_languages; }
    int ActiveLanguage() const { return m_active; }
    // The active language's name ("Portuguese").
    QString Language() const;
    // A number outside 1..NumOfLanguages selects the first language. A translation
    // file that is missing leaves the texts untranslated and returns false.
    bool setActiveLanguage(int number);

    // Where Qt's own translations are read from: Qt's translations folder unless a
    // caller (a test) names another.
    static void setPlatformTranslationsFolder(const QString &folder);

private:
    void removeTranslator();
    void installPlatformTranslator(const QString &code);

    std::vector<LanguageInfo> m_languages;
    QString m_directory;
    QString m_baseName;
    int m_active = 1;
    std::unique_ptr<QTranslator> m_translator;
    std::unique_ptr<QTranslator> m_platform;
};

} // namespace lang

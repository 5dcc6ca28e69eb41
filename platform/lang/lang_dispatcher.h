#pragma once
// The language dispatcher: switches the module's captions among its languages by
// installing one Qt translator at a time. Language numbers start at 1; the first
// language is the one the texts are written in and needs no translator.

#include <QObject>
#include <QString>
#include <QTranslator>
#include <memory>
#include <vector>

namespace lang {

struct LanguageInfo {
    int number;          // 1, 2, 3...
    QString name;        // "Portuguese"
    QString code;        // suffix of the translation file: "pt", "es", "en"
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

private:
    void removeTranslator();

    std::vector<LanguageInfo> m_languages;
    QString m_directory;
    QString m_baseName;
    int m_active = 1;
    std::unique_ptr<QTranslator> m_translator;
};

} // namespace lang

#include "platform/lang/lang_dispatcher.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace lang {

namespace {

QString &platformFolder()
{
    static QString folder;
    return folder;
}

} // namespace

void LangDispatcher::setPlatformTranslationsFolder(const QString &folder) { platformFolder() = folder; }

LangDispatcher::LangDispatcher(std::vector<LanguageInfo> languages, QString directory,
                               QString baseName, QObject *owner)
    : QObject(owner), m_languages(std::move(languages)), m_directory(std::move(directory)),
      m_baseName(std::move(baseName))
{
}

// The translator must leave the application before its object goes: the application
// would otherwise keep a dangling translator (and its code may be unloaded with us).
LangDispatcher::~LangDispatcher()
{
    removeTranslator();
}

QString LangDispatcher::Language() const
{
    for (const auto &language : m_languages)
        if (language.number == m_active)
            return language.name;
    return QString();
}

void LangDispatcher::removeTranslator()
{
    for (std::unique_ptr<QTranslator> *t : {&m_translator, &m_platform})
        if (*t) {
            QCoreApplication::removeTranslator(t->get());
            t->reset();
        }
}

void LangDispatcher::installPlatformTranslator(const QString &code)
{
    const QString folder =
        platformFolder().isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : platformFolder();
    auto translator = std::make_unique<QTranslator>();
    // Qt's texts are English as written; a language Qt has no file for keeps them so.
    if (!translator->load(QLocale(code), QStringLiteral("qtbase"), QStringLiteral("_"), folder))
        return;
    QCoreApplication::installTranslator(translator.get());
    m_platform = std::move(translator);
}

bool LangDispatcher::setActiveLanguage(int number)
{
    if (number < 1 || number > NumOfLanguages())
        number = 1;
    removeTranslator();
    m_active = number;
    if (!m_languages.empty())
        installPlatformTranslator(m_languages[number - 1].code);
    if (number == 1)
        return true;
    const QString code = m_languages[number - 1].code;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(m_baseName + u'_' + code, m_directory))
        return false;
    QCoreApplication::installTranslator(translator.get());
    m_translator = std::move(translator);
    return true;
}

} // namespace lang

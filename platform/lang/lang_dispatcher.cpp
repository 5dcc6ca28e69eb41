#include "platform/lang/lang_dispatcher.h"

#include <QCoreApplication>

namespace lang {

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
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
    }
}

bool LangDispatcher::setActiveLanguage(int number)
{
    if (number < 1 || number > NumOfLanguages())
        number = 1;
    removeTranslator();
    m_active = number;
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

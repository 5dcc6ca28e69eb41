/*
 * Reads translations from a text file divided into sections and looks texts up in the selected
 * one, returning the caller's own text on a miss. loadFromFile() replaces the sections, and text()
 * consults them only while the object is active. A process-wide pointer, not owning, names the
 * localizer activated last.
 */
#include "platform/lang/component_localizer.h"

#include <QFile>
#include <QStringDecoder>
#include <stdexcept>

namespace lang {

namespace {
const ComponentLocalizer *g_current = nullptr;
}

void ComponentLocalizer::loadFromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("Não foi possível ler o arquivo de tradução %1: %2")
                .arg(path, file.errorString())
                .toStdString());
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())  // files written on Windows are often in the ANSI code page
        text = QString::fromLatin1(bytes);
    // Cleared only after the file was read, so a failed open keeps the earlier translations.
    m_sections.clear();
    for (QString line : text.split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            m_sections.push_back({line.mid(1, line.size() - 2).trimmed(), {}});
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // Entries before the first section or with an empty id are dropped. "Ok= Sim" stores "
        // Sim" under "Ok", and a repeated id replaces the earlier text.
        if (eq > 0 && !m_sections.empty())
            m_sections.back().texts.insert(line.left(eq).trimmed(), line.mid(eq + 1));
    }
}

QStringList ComponentLocalizer::languages() const
{
    QStringList names;
    for (const auto &section : m_sections)
        names << section.name;
    return names;
}

// Deactivating an object that is not current leaves the current one in place.
void ComponentLocalizer::setActive(bool active)
{
    m_active = active;
    if (active)
        g_current = this;
    else if (g_current == this)
        g_current = nullptr;
}

QString ComponentLocalizer::text(const QString &id, const QString &builtIn) const
{
    // The index is stored unchecked, so its range is tested here.
    if (!m_active || m_index < 0 || m_index >= int(m_sections.size()))
        return builtIn;
    return m_sections[m_index].texts.value(id, builtIn);
}

const ComponentLocalizer *ComponentLocalizer::current()
{
    return g_current;
}

} // namespace lang

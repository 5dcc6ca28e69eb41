#pragma once
// Translation of the screen components' own texts (grid captions, dialog buttons) from
// an INI file: one section per language, in file order, each a list of
// `TextId=translated text`. Inactive until a file is loaded and activated; then the
// components ask `text()` for every built-in text they show.

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace lang {

class ComponentLocalizer {
public:
    ComponentLocalizer() = default;
    ~ComponentLocalizer() { setActive(false); }
    ComponentLocalizer(const ComponentLocalizer &) = delete;
    ComponentLocalizer &operator=(const ComponentLocalizer &) = delete;

    // Reads the file; throws std::runtime_error when it exists but cannot be read.
    void loadFromFile(const QString &path);
    QStringList languages() const;
    // -1 selects no language.
    void setLanguageIndex(int index) { m_index = index; }
    int languageIndex() const { return m_index; }
    void setActive(bool active);
    bool active() const { return m_active; }

    // The translation of `id` in the selected language, or `builtIn`.
    QString text(const QString &id, const QString &builtIn) const;

    // The localizer the components consult (none: built-in texts).
    static const ComponentLocalizer *current();

private:
    struct Section {
        QString name;
        QHash<QString, QString> texts;
    };
    std::vector<Section> m_sections;
    int m_index = -1;
    bool m_active = false;
};

} // namespace lang

/*
 * Covers switching the program's language and the texts of visual components. The dispatcher tests
 * change the active language and then look texts up again through QCoreApplication::translate(),
 * so they check what the application would show and not just the stored number. The localizer
 * tests read an INI file with one section per language and check when its texts replace the
 * built-in ones.
 */
#include "platform/lang/component_localizer.h"
#include "platform/lang/lang_dispatcher.h"
#include "tests/support/test_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Looks the text up anew at each call. Without a matching translation Qt returns the source text,
// so "Título" is both the Portuguese caption and the untranslated one.
QString caption()
{
    return QCoreApplication::translate("teste", "Título");
}

lang::LangDispatcher makeDispatcher(const QString &directory = quira::test::binaryPath(u"tests/platform/lang"))
{
    return lang::LangDispatcher({{1, "Portuguese", "pt"}, {2, "Spanish", "es"}, {3, "English", "en"}},
                                directory, "lang_test");
}

// QCoreApplication keeps references to argc and argv, so these members are declared before app:
// they are built first and destroyed after it.
class LangDispatcherTest : public ::testing::Test {
protected:
    int argc = 1;
    char name[8] = "test";
    char *argv[1] = {name};
    QCoreApplication app{argc, argv};
};

TEST_F(LangDispatcherTest, SwitchesCaptionsAmongTheThreeLanguages)
{
    auto dispatcher = makeDispatcher();
    EXPECT_EQ(dispatcher.ActiveLanguage(), 1);
    EXPECT_EQ(dispatcher.Language(), "Portuguese");
    EXPECT_EQ(caption(), QString::fromUtf8("Título"));

    EXPECT_TRUE(dispatcher.setActiveLanguage(3));
    EXPECT_EQ(dispatcher.Language(), "English");
    EXPECT_EQ(caption(), "Title");

    EXPECT_TRUE(dispatcher.setActiveLanguage(2));
    EXPECT_EQ(caption(), QString::fromUtf8("Título ES"));

    EXPECT_TRUE(dispatcher.setActiveLanguage(1));
    EXPECT_EQ(caption(), QString::fromUtf8("Título"));
}

TEST_F(LangDispatcherTest, UnknownNumberSelectsTheFirstLanguage)
{
    auto dispatcher = makeDispatcher();
    dispatcher.setActiveLanguage(3);
    // English is set once before the loop, so 0 shows the change from 3 to 1, while 4 and -1 show
    // that 1 is kept.
    for (int number : {0, 4, -1}) {
        dispatcher.setActiveLanguage(number);
        EXPECT_EQ(dispatcher.ActiveLanguage(), 1) << number;
        EXPECT_EQ(caption(), QString::fromUtf8("Título"));
    }
}

TEST_F(LangDispatcherTest, MissingTranslationLeavesTextsUntranslated)
{
    auto dispatcher = makeDispatcher("/nonexistent");
    // The false result reports that no translation was loaded; the number is still taken, as the
    // next line checks.
    EXPECT_FALSE(dispatcher.setActiveLanguage(3));
    EXPECT_EQ(dispatcher.ActiveLanguage(), 3);
    EXPECT_EQ(caption(), QString::fromUtf8("Título"));
}

TEST_F(LangDispatcherTest, DestroyedDispatcherTakesItsTranslatorAway)
{
    {
        auto dispatcher = makeDispatcher();
        dispatcher.setActiveLanguage(3);
        EXPECT_EQ(caption(), "Title");
    }
    EXPECT_EQ(caption(), QString::fromUtf8("Título"));
}

TEST(ComponentLocalizer, LanguagesInFileOrderAndTexts)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("traducaodevexpress.ini");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("; translated component texts\r\n"
               "[Portuguese]\r\nGridGroupByBox=Arraste aqui\r\n"
               "[Portugu\xc3\xaas (Brasil)]\r\nGridGroupByBox=Arraste um t\xc3\xadtulo aqui\r\n"
               "[English]\r\nGridGroupByBox=Drag a column header here\r\n");
    // Closing flushes the buffered text, so the localizer finds the whole file when it reads it.
    file.close();

    lang::ComponentLocalizer localizer;
    localizer.loadFromFile(path);
    EXPECT_EQ(localizer.languages(),
              QStringList({"Portuguese", QString::fromUtf8("Português (Brasil)"), "English"}));
    // Loading alone changes nothing: until setActive(true), text() returns the fallback passed in
    // and current() stays null.
    EXPECT_EQ(localizer.text("GridGroupByBox", "Group by"), "Group by");  // not active yet
    EXPECT_EQ(lang::ComponentLocalizer::current(), nullptr);

    // The index counts from zero in file order, so 1 is the section "Português (Brasil)".
    localizer.setLanguageIndex(1);
    localizer.setActive(true);
    EXPECT_EQ(lang::ComponentLocalizer::current(), &localizer);
    EXPECT_EQ(localizer.text("GridGroupByBox", "Group by"), QString::fromUtf8("Arraste um título aqui"));
    // A key the section does not have gives back the caller's text.
    EXPECT_EQ(localizer.text("Other", "built-in"), "built-in");
}

TEST(ComponentLocalizer, UnreadableFileIsAnError)
{
    QTemporaryDir dir;
    lang::ComponentLocalizer localizer;
    // The path is a folder: it exists but cannot be read as a file.
    EXPECT_THROW(localizer.loadFromFile(dir.path()), std::runtime_error);
    EXPECT_TRUE(localizer.languages().isEmpty());
}

} // namespace

// The file chooser's and the standard buttons' texts come from Qt's own translations:
// they follow the session's language too.
TEST_F(LangDispatcherTest, QtsOwnTextsFollowTheActiveLanguage)
{
    auto dispatcher = makeDispatcher();
    // Rows 1 and 2 share "Cancelar", so "Look in:" tells them apart. The last row returns to 1
    // after English, to show that the earlier texts come back.
    const struct {
        int language;
        const char *lookIn, *cancel;
    } cases[] = {{1, "Procurar em:", "Cancelar"}, {2, "Ver en:", "Cancelar"}, {3, "Look in:", "Cancel"},
                 {1, "Procurar em:", "Cancelar"}};
    for (const auto &c : cases) {
        dispatcher.setActiveLanguage(c.language);
        EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QString::fromUtf8(c.lookIn)) << c.language;
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8(c.cancel)) << c.language;
    }
}

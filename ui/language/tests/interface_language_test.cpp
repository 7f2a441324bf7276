/*
 * Checks the choice of language on fixed lists, independent of the machine's locale, and then the
 * built-in English file and the Russian case that installs nothing. The second test needs a
 * running QCoreApplication, since it dereferences the instance.
 */
#include "ui/language/interface_language.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTranslator>

namespace shtormal::ui {
namespace {

TEST(InterfaceLanguage, TheFirstRussianOrEnglishEntryDecidesAndEverythingElseIsRussian) {
    using enum InterfaceLanguage;
    struct Case {
        QStringList uiLanguages;
        InterfaceLanguage expected;
    };
    const Case cases[] = {
        {{"ru-RU", "ru-Cyrl-RU", "ru"}, Russian},
        {{"en-US", "en-Latn-US", "en"}, English},
        {{"en-GB"}, English},
        {{"C"}, Russian},
        {{"POSIX"}, Russian},
        {{}, Russian},
        {{"de-DE", "de"}, Russian},        // no German translation
        {{"de", "en", "en-US"}, English},  // English after a language without one
        {{"de", "ru", "en"}, Russian},
        {{"en", "ru"}, English},
        {{"ru", "en"}, Russian},
        {{"C", "en"}, Russian},
        {{"uk-UA", "uk"}, Russian},
    };
    for (const Case& c : cases) {
        // Puts the list into a failure's output, as the rows share one EXPECT line.
        SCOPED_TRACE(c.uiLanguages.join(',').toStdString());
        EXPECT_EQ(chooseInterfaceLanguage(c.uiLanguages), c.expected);
    }
}

TEST(InterfaceLanguage, EnglishTranslationIsBuiltIntoTheProgramAndRussianNeedsNone) {
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/translations/shtormal_en.qm")));
    EXPECT_EQ(english.language(), "en");
    EXPECT_EQ(english.translate("shtormal::ui::window_layout", "Начало"), "Start");

    // The translator loaded above is asked directly and never installed, so the application still
    // gives the source text here.
    ASSERT_TRUE(installInterfaceLanguage(*QCoreApplication::instance(), InterfaceLanguage::Russian));
    EXPECT_EQ(QCoreApplication::translate("shtormal::ui::window_layout", "Начало"), "Начало");
}

}  // namespace
}  // namespace shtormal::ui

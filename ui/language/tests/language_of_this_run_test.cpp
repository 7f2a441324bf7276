#include <gtest/gtest.h>

#include <QCoreApplication>

#include "ui/language/interface_language.h"

namespace shtormal::ui {
namespace {

// Run by ctest with $LANGUAGE set (and SHTORMAL_EXPECTED_LANGUAGE saying
// what it should give).
TEST(InterfaceLanguageOfThisRun, FollowsTheLANGUAGEVariable) {
    const QString expected = qEnvironmentVariable("SHTORMAL_EXPECTED_LANGUAGE");
    if (expected.isEmpty()) GTEST_SKIP() << "run by ctest with LANGUAGE and SHTORMAL_EXPECTED_LANGUAGE set";
    EXPECT_EQ(interfaceLanguageOfThisRun(), expected == "en" ? InterfaceLanguage::English : InterfaceLanguage::Russian);
    ASSERT_TRUE(installInterfaceLanguage(*QCoreApplication::instance(), interfaceLanguageOfThisRun()));
    EXPECT_EQ(QCoreApplication::translate("shtormal::ui::window_layout", "Начало"),
              expected == "en" ? "Start" : "Начало");
}

}  // namespace
}  // namespace shtormal::ui

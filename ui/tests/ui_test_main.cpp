#include <gtest/gtest.h>

#include <QApplication>

#include "ui/dialogs/screen_scale.h"

// The window layer's tests run on Qt's offscreen platform, also when a test
// program is started by hand, and meet a screen's scale as the game does.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    shtormal::ui::useHighDpiPolicy();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

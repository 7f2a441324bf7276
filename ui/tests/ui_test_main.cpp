#include <gtest/gtest.h>

#include <QApplication>

// The window layer's tests run on Qt's offscreen platform, also when a test
// program is started by hand.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

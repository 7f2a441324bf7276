#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <iostream>
#include <map>

#include "ui/window/board_widget.h"
#include "ui/window/tests/window_fixture.h"

// The game as a Wayland client of a real compositor: under_weston.sh runs
// this program under a headless weston, whose debugging interface tells
// where it shows each window.
namespace shtormal::testing {
namespace {

// The compositor's windows by title, each with its place on the screen
// (the window's frame included).
std::map<QString, QRect> windowsOnScreen() {
    QProcess debug;
    debug.start(QStringLiteral("weston-debug"), {QStringLiteral("scene-graph")});
    if (!debug.waitForFinished(5000)) return {};
    const QString text = QString::fromUtf8(debug.readAllStandardOutput());
    static const QRegularExpression view(QStringLiteral(
        R"(top-level window '([^']*)'[^\n]*\n\s*position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\))"));
    std::map<QString, QRect> places;
    for (auto it = view.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        places[m.captured(1)] = QRect(QPoint(m.captured(2).toInt(), m.captured(3).toInt()),
                                      QPoint(m.captured(4).toInt() - 1, m.captured(5).toInt() - 1));
    }
    return places;
}

// The compositor's one screen.
QRect screenOfCompositor() {
    QProcess debug;
    debug.start(QStringLiteral("weston-debug"), {QStringLiteral("scene-graph")});
    if (!debug.waitForFinished(5000)) return {};
    static const QRegularExpression output(
        QStringLiteral(R"(Output 0 [^\n]*\n\s*position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\))"));
    const QRegularExpressionMatch m = output.match(QString::fromUtf8(debug.readAllStandardOutput()));
    if (!m.hasMatch()) return {};
    return QRect(QPoint(m.captured(1).toInt(), m.captured(2).toInt()),
                 QPoint(m.captured(3).toInt() - 1, m.captured(4).toInt() - 1));
}

// Waits until the compositor shows a window of this title.
QRect placeOnScreen(const QString& title) {
    for (int attempt = 0; attempt < 200; ++attempt) {
        const auto places = windowsOnScreen();
        if (const auto it = places.find(title); it != places.end()) return it->second;
        QTest::qWait(25);
    }
    return {};
}

using WaylandTest = GameWindowTest;

TEST_F(WaylandTest, TheWelcomeDialogOpensAsTheWindowsOwnAndAShotIsPlayed) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("wayland"));
    show();
    const QRect window = placeOnScreen(dlg->windowTitle());
    ASSERT_FALSE(window.isEmpty()) << "the compositor does not show the game window";

    QRect welcome;
    QWindow* welcomeParent = nullptr;
    bool welcomeSeen = false;
    auto* poll = new QTimer(dlg.get());
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || !dialog->windowHandle() || !dialog->windowHandle()->isExposed()) return;
        poll->stop();
        welcomeSeen = true;
        welcomeParent = dialog->windowHandle()->transientParent();
        welcome = placeOnScreen(dialog->windowTitle());
        if (auto* combo = dialog->findChild<QComboBox*>()) combo->setEditText(QStringLiteral("Иван"));
        dialog->accept();
    });
    poll->start();
    QTest::mouseClick(dlg->startButton(), Qt::LeftButton);

    ASSERT_TRUE(welcomeSeen);
    EXPECT_EQ(welcomeParent, dlg->windowHandle()) << "the welcome dialog has the window as its parent";
    ASSERT_FALSE(welcome.isEmpty()) << "the compositor does not show the welcome dialog";
    // Where a window goes is the compositor's choice under Wayland (weston
    // places a dialog as it places any window); the game's part is the
    // parent, which compositors that centre dialogs go by, and a dialog
    // whole on the screen, title bar included.
    const QRect screen = screenOfCompositor();
    ASSERT_FALSE(screen.isEmpty());
    EXPECT_TRUE(screen.contains(welcome)) << "the dialog at " << welcome.x() << ", " << welcome.y() << ", "
                                          << welcome.width() << " x " << welcome.height();
    std::cout << "window at " << window.x() << ", " << window.y() << ", " << window.width() << " x " << window.height()
              << "; welcome dialog at " << welcome.x() << ", " << welcome.y() << ", " << welcome.width() << " x "
              << welcome.height() << std::endl;

    // The first shot: a mark on the computer's grid.
    ASSERT_TRUE(dlg->game().Started());
    clickCell(4, 4);
    EXPECT_NE(shotAt(Side::Computer, 44), Shot::None);
}

// Qt's own frame, which weston leaves to its clients, always shows a
// maximise button; pressed, it asks for the maximised state as this does.
// The window has one size, so it stays where and as it was, and is not
// left marked maximised either.
TEST_F(WaylandTest, TheFramesMaximiseButtonLeavesTheWindowAsItWas) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("wayland"));
    show();
    const QRect before = placeOnScreen(dlg->windowTitle());
    ASSERT_FALSE(before.isEmpty()) << "the compositor does not show the game window";
    const QSize size = dlg->size();
    dlg->windowHandle()->setWindowStates(dlg->windowHandle()->windowStates() ^ Qt::WindowMaximized);
    QTest::qWait(500);
    EXPECT_TRUE(QTest::qWaitFor([&] { return dlg->windowHandle()->windowStates() == Qt::WindowNoState; }, 3000))
        << "states " << int(dlg->windowHandle()->windowStates());
    EXPECT_EQ(dlg->size(), size);
    EXPECT_EQ(placeOnScreen(dlg->windowTitle()), before);
}

}  // namespace
}  // namespace shtormal::testing

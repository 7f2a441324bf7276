#include <QFontInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QWindow>

#include "ui/dialogs/dialog_units.h"
#include "ui/tests/qt_printers.h"
#include "ui/tests/screenshots.h"
#include "ui/window/board_widget.h"
#include "ui/window/tests/window_fixture.h"

namespace shtormal::testing {
namespace {

class WindowLayoutTest : public GameWindowTest {
protected:
    // The line under the menu: the one plain frame among the controls.
    QFrame* frameLine() const {
        for (QFrame* frame : dlg->board()->findChildren<QFrame*>(Qt::FindDirectChildrenOnly))
            if (frame->metaObject() == &QFrame::staticMetaObject) return frame;
        return nullptr;
    }
};

// The window's layout was drawn in dialog units of its 8-point font, whose
// base units are 6 x 13 pixels: the client area is 402 x 239 units, the menu
// bar stands above it.
TEST_F(WindowLayoutTest, ClientSizeAndControlsStandWhereTheirDialogUnitsPutThem) {
    show();
    const ui::DialogUnits du(dlg->font());
    ASSERT_EQ(du.baseX(), 6);
    ASSERT_EQ(du.baseY(), 13);
    EXPECT_EQ(dlg->board()->size(), QSize(603, 388));
    EXPECT_EQ(dlg->board()->pos(), QPoint(0, dlg->menu()->height()));
    EXPECT_EQ(dlg->size(), QSize(603, 388 + dlg->menu()->height()));
    EXPECT_EQ(dlg->minimumSize(), dlg->maximumSize()) << "the window cannot be resized";

    const struct {
        const char* name;
        QWidget* control;
        QRect pixels;
    } controls[] = {
        {"Start", dlg->startButton(), du.rect(349, 73, 46, 29)},
        {"Exit", dlg->exitButton(), du.rect(349, 134, 46, 29)},
        {"title line", dlg->titleLine(), du.rect(42, 11, 254, 15)},
        {"message line", dlg->messageLine(), du.rect(19, 33, 299, 20)},
        // A sunken line is two pixels high.
        {"frame line", frameLine(), du.rect(0, 0, 401, 1).adjusted(0, 0, 0, 1)},
    };
    for (const auto& c : controls) {
        ASSERT_NE(c.control, nullptr) << c.name;
        EXPECT_EQ(c.control->parentWidget(), dlg->board()) << c.name;
        EXPECT_EQ(c.control->geometry(), c.pixels) << c.name;
    }
    // The same places in pixels, worked out by hand for base units 6 x 13.
    EXPECT_EQ(dlg->startButton()->geometry(), QRect(524, 119, 69, 47));
    EXPECT_EQ(dlg->messageLine()->geometry(), QRect(29, 54, 449, 33));
    EXPECT_EQ(dlg->startButton()->text(), "Начало");
    EXPECT_EQ(dlg->exitButton()->text(), "Выход");
}

// The window has one size: a request to maximise it or make it full screen
// (the maximise button of Qt's own frame, under weston) leaves it as it was.
TEST_F(WindowLayoutTest, AMaximisedOrFullScreenWindowComesBackAsItWas) {
    show();
    const QRect place = dlg->geometry();
    for (Qt::WindowState state : {Qt::WindowMaximized, Qt::WindowFullScreen}) {
        SCOPED_TRACE(state == Qt::WindowMaximized ? "maximised" : "full screen");
        dlg->setWindowState(state);
        EXPECT_TRUE(QTest::qWaitFor([&] { return dlg->windowState() == Qt::WindowNoState; }, 2000))
            << "state " << int(dlg->windowState());
        EXPECT_EQ(dlg->geometry(), place);
    }
}

// The title line of a narrow window (under 750 pixels) is Arial-metric red
// text in a 16-pixel character cell.
TEST_F(WindowLayoutTest, TitleLineIsRedArialMetricTextInA16PixelCell) {
    show();
    pressStart("Иван");
    QLabel* title = dlg->titleLine();
    ASSERT_TRUE(title->isVisible());
    const QFontInfo resolved(title->font());
    EXPECT_EQ(resolved.family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(resolved.pixelSize(), 14);
    EXPECT_EQ(QFontMetrics(title->font()).height(), 16);
    EXPECT_FALSE(resolved.bold());
    EXPECT_EQ(title->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    // What is drawn is red, and as much of it as 14-pixel text gives.
    const int red = countPixels(*title, qRgb(255, 0, 0), 60);
    EXPECT_GT(red, 250);
    EXPECT_LT(red, 600);
    saveScreenshot(*dlg, QStringLiteral("game_window_started"));
}

TEST_F(WindowLayoutTest, MenuPopupsWriteInTheBarsFont) {
    const QFontInfo bar(dlg->menu()->font());
    EXPECT_EQ(bar.family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(bar.pixelSize(), 11);
    for (QAction* entry : dlg->menu()->actions()) {
        QMenu* popup = entry->menu();
        ASSERT_NE(popup, nullptr);
        const QFontInfo shown(popup->font());
        EXPECT_EQ(shown.family(), bar.family()) << entry->text().toStdString();
        EXPECT_EQ(shown.pixelSize(), bar.pixelSize()) << entry->text().toStdString();
    }
}

}  // namespace
}  // namespace shtormal::testing

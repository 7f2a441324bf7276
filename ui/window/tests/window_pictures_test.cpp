#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <vector>

#include "ui/dialogs/message_boxes.h"
#include "ui/tests/screenshots.h"
#include "ui/tests/typing.h"
#include "ui/window/board_widget.h"
#include "ui/window/tests/window_fixture.h"

// A whole game played on screen, with a picture of the window and of every
// dialog at each step; each step must change what is on screen.  With
// SHTORMAL_SCREENSHOT_DIR set the pictures are kept, so that two builds can
// be compared byte for byte.
namespace shtormal::testing {
namespace {

// The computer's fleet that the fixture's clock deals at the first Start.
const int COMPUTER_SHIPS[] = {11, 1, 21, 31, 15, 14, 13, 83, 73, 63, 68, 67, 61, 51, 45, 35, 49, 90, 85, 89};
constexpr int WATER = 0;

class WindowPicturesTest : public GameWindowTest {
protected:
    ~WindowPicturesTest() override { dlg.reset(); }

    // The window's picture, saved as NAME; it differs from the last one.
    void picture(QWidget& widget, const char* name) {
        QCoreApplication::processEvents();
        const QImage now = widget.grab().toImage();
        for (const QImage& before : taken_) EXPECT_NE(now, before) << name << " shows nothing new";
        taken_.push_back(now);
        saveScreenshot(widget, QString::fromLatin1(name));
    }

    ui::QtMessageBoxes screenBoxes;

private:
    std::vector<QImage> taken_;
};

TEST_F(WindowPicturesTest, EveryStepOfAWonGameShowsOnScreen) {
    reopen(&screenBoxes);
    showAfterFirstFrame();
    picture(*dlg, "window_at_start");

    whenModal([this](QDialog* welcome) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(welcome));
        picture(*welcome, "welcome_dialog");
        typeText(welcome->focusWidget(), "Ally");
        welcome->accept();
    });
    QTest::mouseClick(dlg->startButton(), Qt::LeftButton);
    picture(*dlg, "window_after_start");

    clickCell(WATER / 10, WATER % 10);
    picture(*dlg, "window_after_a_miss");
    clickCell(COMPUTER_SHIPS[0] / 10, COMPUTER_SHIPS[0] % 10);
    picture(*dlg, "window_after_a_hit");

    // The clicks gave the board the focus; the keys go on from there.
    ASSERT_EQ(QApplication::focusWidget(), dlg->board());
    aimAt(COMPUTER_SHIPS[1] / 10, COMPUTER_SHIPS[1] % 10);
    picture(*dlg, "window_keyboard_cursor");
    pressKey(Qt::Key_Return);
    picture(*dlg, "window_after_a_key_shot");

    const std::size_t count = std::size(COMPUTER_SHIPS);
    for (std::size_t i = 2; i < count; ++i) {
        if (i + 1 == count) {
            whenModal([this](QDialog* record) {
                picture(*record, "new_record_dialog");
                whenModal([this](QDialog* box) {
                    picture(*box, "continue_question");
                    for (QPushButton* button : box->findChildren<QPushButton*>())
                        if (button->text() == QStringLiteral("Нет")) button->click();
                });
                record->accept();
            });
        }
        fireByKey(COMPUTER_SHIPS[i] / 10, COMPUTER_SHIPS[i] % 10);
        if (i == 9) picture(*dlg, "window_half_way");
    }
    picture(*dlg, "window_after_the_game");

    whenModal([this](QDialog* records) {
        picture(*records, "records_dialog");
        records->accept();
    });
    dlg->recordsAction()->trigger();
    whenModal([this](QDialog* about) {
        picture(*about, "about_dialog");
        about->accept();
    });
    dlg->aboutAction()->trigger();
}

}  // namespace
}  // namespace shtormal::testing

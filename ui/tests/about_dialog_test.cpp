#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/dialog_units.h"
#include "ui/tests/qt_printers.h"
#include "ui/tests/screenshots.h"

namespace shtormal::ui {
namespace {

// A label is reached through a pointer to its accessor, so one loop can check several labels of
// the same dialog.
struct LineCase {
    QLabel* (AboutDialog::*label)() const;
    const char* text;
    int y;
};

TEST(AboutDialog, HasItsLayoutInDialogUnits) {
    AboutDialog dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Сведения о программе"));
    const DialogUnits du(dlg.font());
    EXPECT_EQ(du.baseX(), 6);
    EXPECT_EQ(du.baseY(), 13);
    EXPECT_EQ(dlg.size(), du.size(209, 95));
    EXPECT_EQ(dlg.minimumSize(), dlg.maximumSize());
    EXPECT_EQ(dlg.okButton()->text(), "OK");
    EXPECT_EQ(dlg.okButton()->geometry(), du.rect(90, 72, 50, 16));
    EXPECT_TRUE(dlg.okButton()->isDefault());
    const LineCase lines[] = {{&AboutDialog::title, "Штормаль ", 11}, {&AboutDialog::version, "Версия 1.0", 26}};
    for (const LineCase& line : lines) {
        QLabel* label = (dlg.*line.label)();
        EXPECT_EQ(label->text(), QString::fromUtf8(line.text));
        EXPECT_EQ(label->geometry(), du.rect(87, line.y, 73, 12));
    }
    // The two lines of ours fit their places on one line: what the game is,
    // and the maintainer as MAINTAINERS names them, on a line that runs on
    // to the box's right margin.
    EXPECT_EQ(dlg.description()->text(), "Морской бой");
    EXPECT_EQ(dlg.description()->geometry(), du.rect(87, 41, 73, 12));
    EXPECT_EQ(dlg.copyright()->text(), QStringLiteral("© ") + QString::fromUtf8(MAINTAINER_NAME));
    EXPECT_EQ(dlg.copyright()->geometry(), du.rect(87, 56, 111, 12));
    for (QLabel* label : {dlg.description(), dlg.copyright()})
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width()) << label->text().toStdString();
}

TEST(AboutDialog, ShowsTheShipPictureAtItsOwnSize) {
    AboutDialog dlg;
    const DialogUnits du(dlg.font());
    // Only the position is in dialog units, (21, 22) becoming (32, 36) pixels; the size is in
    // plain pixels, so the picture is not scaled with the font.
    EXPECT_EQ(dlg.picture()->geometry(), QRect(QPoint(du.x(21), du.y(22)), QSize(64, 64)));
    ASSERT_FALSE(dlg.picture()->pixmap().isNull());
    // The picture is drawn, not only placed: a dark silhouette on grey.
    EXPECT_GT(testing::countPixels(*dlg.picture(), qRgb(0, 0, 0), 80), 200);
}

// Runs a fresh box modally, as the menu command does, and closes it with
// the given key or a click on OK; gives what the title looked like.
struct AboutRun {
    // Neither Accepted (1) nor Rejected (0), so a run that never finished cannot pass for either.
    int result = -1;
    QFont titleFont;
    int titleInk = 0;
    bool okHadFocus = false;
};

AboutRun runAboutBox(int closeKey, const QString& screenshot) {
    AboutRun run;
    AboutDialog dlg;
    // Queued before exec(), which blocks until the box closes; the timer then fires inside the
    // box's own loop. The captured references stay valid because exec() returns before the locals
    // go.
    QTimer::singleShot(0, [&] {
        run.titleFont = dlg.title()->font();
        run.titleInk = testing::countPixels(*dlg.title(), qRgb(0, 0, 0), 100);
        // Focus counts only in an active window, so the wait comes first; if it fails, the flag
        // stays false.
        run.okHadFocus = QTest::qWaitForWindowActive(&dlg) && dlg.okButton()->hasFocus();
        if (!screenshot.isEmpty()) testing::saveScreenshot(dlg, screenshot);
        if (closeKey)
            QTest::keyClick(&dlg, static_cast<Qt::Key>(closeKey));
        else
            QTest::mouseClick(dlg.okButton(), Qt::LeftButton);
    });
    run.result = dlg.exec();
    return run;
}

TEST(AboutDialog, ShowsTheSameExtraBoldTitleEveryTime) {
    // The three ways to close: a click on OK, Esc, which rejects, and Enter, which presses the
    // default button. Only the first run saves a screenshot.
    const AboutRun first = runAboutBox(0, QStringLiteral("about"));
    const AboutRun second = runAboutBox(Qt::Key_Escape, QString());
    const AboutRun third = runAboutBox(Qt::Key_Return, QString());
    EXPECT_EQ(first.result, QDialog::Accepted);
    EXPECT_EQ(second.result, QDialog::Rejected);
    EXPECT_EQ(third.result, QDialog::Accepted);
    for (const AboutRun& run : {first, second, third}) {
        EXPECT_EQ(run.titleFont.weight(), 800);
        EXPECT_EQ(QFontInfo(run.titleFont).family(), QStringLiteral("Liberation Sans"));
        EXPECT_NEAR(QFontMetrics(run.titleFont).height(), 20, 1);
        EXPECT_TRUE(run.okHadFocus);
    }
    EXPECT_EQ(first.titleFont, second.titleFont);
    // Extra bold text in a 20-pixel cell inks far more than the dialog font.
    EXPECT_GT(first.titleInk, 250);
    // Equal ink shows that the title is drawn alike in a later box, not merely that the same font
    // was asked for.
    EXPECT_EQ(first.titleInk, second.titleInk);
}

}  // namespace
}  // namespace shtormal::ui

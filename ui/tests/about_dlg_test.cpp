#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "dialogs/about_dlg.h"
#include "dialogs/dialog_templates.h"
#include "qt_printers.h"
#include "screenshots.h"

namespace shtormal {
namespace {

TEST(CAboutDlg, HasTheTemplatesLayout) {
    CAboutDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Сведения о программе"));
    const win::DialogUnits du(dlg.font());
    EXPECT_EQ(dlg.size(), du.Size(209, 95));
    EXPECT_EQ(dlg.minimumSize(), dlg.maximumSize());
    auto* ok = dlg.Controls().Get<QPushButton>(win::IDOK);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->geometry(), du.Rect(90, 72, 50, 16));
    EXPECT_TRUE(ok->isDefault());
    const struct {
        int id;
        const char* text;
        int y;
    } lines[] = {{IDC_ABOUT_TITLE, "Штормаль ", 11}, {IDC_ABOUT_VERSION, "Версия 1.0", 26}};
    for (const auto& line : lines) {
        auto* label = dlg.Controls().Get<QLabel>(line.id);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QString::fromUtf8(line.text));
        EXPECT_EQ(label->geometry(), du.Rect(87, line.y, 73, 12));
    }
    // The two lines of ours fit their controls on one line.
    for (QLabel* label :
         {dlg.Controls().Get<QLabel>(IDC_ABOUT_LINE2), qobject_cast<QLabel*>(dlg.Controls().Unnumbered().at(0))}) {
        ASSERT_NE(label, nullptr);
        EXPECT_FALSE(label->text().isEmpty());
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width());
    }
}

TEST(CAboutDlg, ShowsTheShipPictureAtItsOwnSize) {
    CAboutDlg dlg;
    auto* shown = qobject_cast<QLabel*>(dlg.Controls().Unnumbered().at(1));
    ASSERT_NE(shown, nullptr);
    const win::DialogUnits du(dlg.font());
    EXPECT_EQ(shown->geometry(), QRect(QPoint(du.X(21), du.Y(22)), QSize(64, 64)));
    ASSERT_FALSE(shown->pixmap().isNull());
    // The picture is drawn, not only placed: a dark silhouette on grey.
    EXPECT_GT(testing::CountPixels(*shown, qRgb(0, 0, 0), 80), 200);
}

// Runs a fresh box modally, as the menu command does, and closes it with
// the given key or a click on OK; gives what the title looked like.
struct AboutRun {
    int result = 0;
    QFont titleFont;
    int titleInk = 0;
};

AboutRun RunAboutBox(int closeKey, const QString& screenshot) {
    AboutRun run;
    CAboutDlg dlg;
    QTimer::singleShot(0, [&] {
        run.titleFont = dlg.aboutTitle->font();
        run.titleInk = testing::CountPixels(*dlg.aboutTitle, qRgb(0, 0, 0), 100);
        if (!screenshot.isEmpty()) testing::SaveScreenshot(dlg, screenshot);
        if (closeKey)
            QTest::keyClick(&dlg, static_cast<Qt::Key>(closeKey));
        else
            QTest::mouseClick(dlg.Controls().Get<QPushButton>(win::IDOK), Qt::LeftButton);
    });
    run.result = dlg.DoModal();
    return run;
}

TEST(CAboutDlg, ShowsTheSameBoldTitleEveryTime) {
    const AboutRun first = RunAboutBox(0, QStringLiteral("about"));
    const AboutRun second = RunAboutBox(Qt::Key_Escape, QString());
    EXPECT_EQ(first.result, win::IDOK);
    EXPECT_EQ(second.result, win::IDCANCEL);
    for (const AboutRun& run : {first, second}) {
        EXPECT_EQ(run.titleFont.weight(), 800);
        EXPECT_EQ(QFontInfo(run.titleFont).family(), QStringLiteral("Liberation Sans"));
        EXPECT_NEAR(QFontMetrics(run.titleFont).height(), 20, 1);
    }
    EXPECT_EQ(first.titleFont, second.titleFont);
    // Extra bold text in a 20-pixel cell inks far more than the dialog font.
    EXPECT_GT(first.titleInk, 250);
    EXPECT_EQ(first.titleInk, second.titleInk);
}

}  // namespace
}  // namespace shtormal

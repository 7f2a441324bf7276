#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>

#include "ui/dialogs/dialog_units.h"

namespace shtormal::ui {
namespace {

struct ConversionCase {
    int baseX, baseY;
    QRect units;
    QRect pixels;
};

// Each coordinate is rounded on its own, half away from zero.
TEST(DialogUnits, ConvertsAQuarterAndAnEighthOfTheBaseUnits) {
    const ConversionCase cases[] = {
        {6, 13, {87, 11, 73, 12}, {131, 18, 110, 20}},  // 130.5 and 17.875 round up, 109.5 too
        {6, 13, {209, 95, 1, 3}, {314, 154, 2, 5}},     // 313.5, 154.375, 1.5, 4.875
        {6, 13, {0, 8, 4, 0}, {0, 13, 6, 0}},          {7, 16, {-3, -1, 2, 7}, {-5, -2, 4, 14}},  // -5.25, -2, 3.5, 14
        {6, 13, {-1, -4, 0, 0}, {-2, -7, 0, 0}},  // -1.5 and -6.5 round away from zero
    };
    for (const ConversionCase& c : cases) {
        const DialogUnits du(c.baseX, c.baseY);
        EXPECT_EQ(du.rect(c.units.x(), c.units.y(), c.units.width(), c.units.height()), c.pixels) << c.units.x();
    }
}

TEST(DialogUnits, BaseUnitsComeFromTheFontsOwnMetrics) {
    QFont narrow = dialogFont(8);
    QFont wide = narrow;
    wide.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    const DialogUnits n(narrow), w(wide);
    // 52 letters three pixels wider each make the average three pixels wider.
    EXPECT_EQ(w.baseX(), n.baseX() + 3);
    EXPECT_EQ(w.baseY(), n.baseY());
    EXPECT_NEAR(n.baseY(), QFontMetrics(narrow).height(), 1);
}

// The stand-in face keeps the proportions the layouts were drawn with: base
// units 6 x 13 at 8 points, the standard dialog size.
TEST(DialogFont, StandInHasTheOriginalBaseUnits) {
    const QFont f8 = dialogFont(8);
    const QFont f10 = dialogFont(10);
    EXPECT_EQ(QFontInfo(f8).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(QFontInfo(f8).pixelSize(), 11);
    EXPECT_EQ(QFontInfo(f10).pixelSize(), 13);
    const DialogUnits du8(f8);
    EXPECT_EQ(du8.baseX(), 6);
    EXPECT_EQ(du8.baseY(), 13);
}

TEST(FontWithCellHeight, GivesTheCellAskedForInTheArialMetricFace) {
    for (int cell : {16, 17, 20}) {
        const QFont font = fontWithCellHeight(cell, 800);
        EXPECT_NEAR(QFontMetrics(font).height(), cell, 1) << cell;
        EXPECT_EQ(font.weight(), 800);
        EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
    }
}

}  // namespace
}  // namespace shtormal::ui

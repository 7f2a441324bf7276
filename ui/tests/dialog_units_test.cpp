#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>

#include "platform/dialog_units.h"

namespace shtormal::win {
namespace {

struct MulDivCase {
    int a, b, c, expected;
};

TEST(MulDiv, RoundsHalfAwayFromZero) {
    const MulDivCase cases[] = {
        {0, 6, 4, 0},     {1, 6, 4, 2},    {3, 6, 4, 5},     {209, 6, 4, 314},
        {95, 13, 8, 154}, {12, 13, 8, 20}, {11, 13, 8, 18},  {-3, 6, 4, -5},
        {3, -6, 4, -5},   {8, 96, 72, 11}, {10, 96, 72, 13}, {2000000, 2000, 3, 1333333333},
    };
    for (const MulDivCase& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << " * " << c.b << " / " << c.c;
}

TEST(DialogUnits, ConvertsAQuarterAndAnEighthOfTheBaseUnits) {
    const DialogUnits du(6, 13);
    EXPECT_EQ(du.Rect(87, 11, 73, 12), QRect(131, 18, 110, 20));
    EXPECT_EQ(du.Size(209, 95), QSize(314, 154));
    EXPECT_EQ(du.X(4), 6);
    EXPECT_EQ(du.Y(8), 13);
}

TEST(DialogUnits, BaseUnitsComeFromTheFontsOwnMetrics) {
    QFont narrow = DialogFont(QStringLiteral("MS Sans Serif"), 8);
    QFont wide = narrow;
    wide.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    const DialogUnits n(narrow), w(wide);
    // 52 letters three pixels wider each make the average three pixels wider.
    EXPECT_EQ(w.BaseX(), n.BaseX() + 3);
    EXPECT_EQ(w.BaseY(), n.BaseY());
    EXPECT_NEAR(n.BaseY(), QFontMetrics(narrow).height(), 1);
}

// The stand-in for the bitmap "MS Sans Serif" keeps the proportions the
// templates were drawn with: base units 6 x 13 at 8 points, the standard
// dialog size.
TEST(DialogFont, StandInHasTheOriginalBaseUnits) {
    const QFont f8 = DialogFont(QStringLiteral("MS Sans Serif"), 8);
    const QFont f10 = DialogFont(QStringLiteral("MS Sans Serif"), 10);
    EXPECT_EQ(QFontInfo(f8).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(f8.pixelSize(), 11);
    EXPECT_EQ(f10.pixelSize(), 13);
    const DialogUnits du8(f8);
    EXPECT_EQ(du8.BaseX(), 6);
    EXPECT_EQ(du8.BaseY(), 13);
}

TEST(FontWithCellHeight, GivesTheCellAskedForInArial) {
    for (int cell : {16, 17, 20}) {
        const QFont font = FontWithCellHeight(QStringLiteral("Arial"), cell, 800);
        EXPECT_NEAR(QFontMetrics(font).height(), cell, 1) << cell;
        EXPECT_EQ(font.weight(), 800);
        EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
    }
}

}  // namespace
}  // namespace shtormal::win

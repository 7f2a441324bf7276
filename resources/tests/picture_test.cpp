// The pictures and icons as the window loads them from the embedded data:
// their sizes, their palettes of at most 256 colours, and enough of their
// content to tell a finished picture from a blank or a stand-in.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QSet>

#include "resources/tests/test_files.h"

namespace {

// A path that cannot be read gives empty bytes, which leave the image null, so a test has to check
// isNull before it looks at pixels.
QImage Load(const char* alias) {
    QImage image;
    image.loadFromData(ReadAll(QString::fromUtf8(alias)));
    return image;
}

// Gathers the colours the pixels show, alpha included. For an indexed image pixel() goes through
// the palette, so entries that no pixel uses are not counted here, though colorCount() does count
// them.
QSet<QRgb> Colours(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
    return colours;
}

// Stops at the first pixel that is even slightly transparent. An image without pixels counts as
// opaque, so the load must have been checked before.
bool Opaque(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 255) return false;
    return true;
}

// A false flag only switches its check off: it does not demand a full-colour format or a
// transparent pixel.
struct PictureCase {
    const char* alias;
    int width;
    int height;
    bool indexed;  // a palette of at most 256 colours
    bool opaque;
};

// Makes GoogleTest print a failing case by its path instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const PictureCase& c) { return os << c.alias; }

// Qt takes an "@2x" file as the double-density variant of the plain name, so its size has to stay
// exactly twice as large: 500 x 363 becomes 1000 x 726.
const PictureCase PICTURES[] = {
    {":/pictures/splash.png", 500, 363, true, true},          {":/pictures/about-ship.png", 64, 64, true, true},
    {":/pictures/splash@2x.png", 1000, 726, false, true},     {":/pictures/about-ship@2x.png", 128, 128, false, true},
    {":/icons/shtormal-32-indexed.png", 32, 32, true, false}, {":/icons/shtormal-16.png", 16, 16, false, false},
    {":/icons/shtormal-22.png", 22, 22, false, false},        {":/icons/shtormal-32.png", 32, 32, false, false},
    {":/icons/shtormal-48.png", 48, 48, false, false},        {":/icons/shtormal-64.png", 64, 64, false, false},
    {":/icons/shtormal-128.png", 128, 128, false, false},     {":/icons/shtormal-256.png", 256, 256, false, false},
};

class Picture : public ::testing::TestWithParam<PictureCase> {};

TEST_P(Picture, HasItsSizeAndPalette) {
    const PictureCase& c = GetParam();
    const QImage image = Load(c.alias);
    ASSERT_FALSE(image.isNull()) << "cannot load " << c.alias;
    EXPECT_EQ(image.width(), c.width);
    EXPECT_EQ(image.height(), c.height);
    const qsizetype colours = Colours(image).size();
    // a drawing, not a flat fill or a test pattern
    EXPECT_GE(colours, 16);
    // The format is checked as well as the count, because an image without a palette has a
    // colorCount() of 0 and would pass the limit of 256.
    if (c.indexed) {
        EXPECT_EQ(image.format(), QImage::Format_Indexed8);
        EXPECT_LE(image.colorCount(), 256);
        EXPECT_LE(colours, 256);
    }
    if (c.opaque) {
        EXPECT_TRUE(Opaque(image));
    }
}

INSTANTIATE_TEST_SUITE_P(Embedded, Picture, ::testing::ValuesIn(PICTURES),
                         [](const auto& info) { return NameFromPath(info.param.alias); });

bool Red(QRgb c) { return qRed(c) >= 150 && qGreen(c) <= 90 && qBlue(c) <= 90; }
bool Dark(QRgb c) { return qGray(c) < 70; }
// Grey means that the channels lie close together, at any brightness: (120, 130, 140) has a spread
// of 20 and passes, (100, 100, 130) has 30 and does not.
bool Grey(QRgb c) {
    const int hi = std::max({qRed(c), qGreen(c), qBlue(c)});
    const int lo = std::min({qRed(c), qGreen(c), qBlue(c)});
    return hi - lo <= 24;
}

int Count(const QImage& image, bool (*test)(QRgb)) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += test(image.pixel(x, y)) ? 1 : 0;
    return n;
}

// The about box picture: a dark ship with a small red flag, on grey.
TEST(AboutPicture, IsADarkShipWithASmallRedFlagOnGrey) {
    const QImage image = Load(":/pictures/about-ship.png");
    ASSERT_FALSE(image.isNull());
    // One pass covers all four edges, with i as the column for the top and bottom and as the row
    // for the sides. It relies on the picture being 64 x 64.
    for (int i = 0; i < 64; ++i) {
        EXPECT_TRUE(Grey(image.pixel(i, 0)) && Grey(image.pixel(i, 63)) && Grey(image.pixel(0, i)) &&
                    Grey(image.pixel(63, i)))
            << "edge not grey at " << i;
    }
    // Of the 4096 pixels, 6 to 102 may be red (4096 / 40 rounded down) and at least 409 must be
    // dark.
    const int red = Count(image, Red);
    EXPECT_GE(red, 6) << "no red flag";
    EXPECT_LE(red, 64 * 64 / 40) << "the flag is meant to be small";
    EXPECT_GE(Count(image, Dark), 64 * 64 / 10) << "no dark silhouette";
}

// The title painting: sky above, sea below, and the guns' fire.
TEST(TitlePainting, HasSkySeaAndMuzzleFlashes) {
    const QImage image = Load(":/pictures/splash.png");
    ASSERT_FALSE(image.isNull());
    // Averages each channel over a whole row, so that a single detail in it does not decide the
    // colour.
    auto rowAverage = [&](int y) {
        long r = 0, g = 0, b = 0;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            r += qRed(c);
            g += qGreen(c);
            b += qBlue(c);
        }
        const int n = image.width();
        return QColor(int(r / n), int(g / n), int(b / n));
    };
    const QColor sky = rowAverage(2);
    const QColor sea = rowAverage(image.height() - 3);
    EXPECT_GT(sky.blue(), sky.red()) << "the sky is not blue";
    EXPECT_GT(sea.blue(), sea.red()) << "the sea is not blue";
    EXPECT_LT(sea.lightness(), 100) << "the near sea is meant to be deep";
    // Counts yellow to orange pixels: (255, 180, 60) passes, while white fails on its high blue.
    const int flashes = Count(image, [](QRgb c) { return qRed(c) > 230 && qGreen(c) > 120 && qBlue(c) < 120; });
    EXPECT_GE(flashes, 40) << "no muzzle flashes";
}

}  // namespace

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "records/records_view.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/records_boxes.h"
#include "ui/dialogs/records_dialog.h"
#include "ui/window/board_painter.h"
#include "ui/window/board_widget.h"
#include "ui/window/tests/window_fixture.h"

// The window on a screen of the scale QT_SCALE_FACTOR gives; the tests are
// registered once for each scale the game must be sharp at (1, 1.25, 1.5
// and 2), and every picture is taken in device pixels.
namespace shtormal::testing {
namespace {

qreal scaleOfThisRun() {
    bool ok = false;
    const qreal factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok ? factor : 1.0;
}

// The lengths of the runs of the outline colour along one line of device
// pixels, from `from` in steps of `step`, `count` pixels long.
std::vector<int> outlineRuns(const QImage& image, QPoint from, QPoint step, int count) {
    std::vector<int> runs;
    int length = 0;
    for (int i = 0; i <= count; ++i) {
        const QPoint at = from + step * i;
        const bool outline =
            i < count && image.rect().contains(at) && QColor(image.pixel(at)) == ui::board::CELL_OUTLINE;
        if (outline) {
            ++length;
        } else if (length > 0) {
            runs.push_back(length);
            length = 0;
        }
    }
    return runs;
}

// A line of pixels that all belong to a frame: darker than the window's
// background and than the white of the text area.
bool isFrameLine(const QImage& image, QPoint from, QPoint step, int count) {
    for (int i = 0; i < count; ++i) {
        const QPoint at = from + step * i;
        if (!image.rect().contains(at) || qGray(image.pixel(at)) > 0xd8) return false;
    }
    return true;
}

// How far apart two pictures of one size are: the mean difference of their
// channels.
double meanDifference(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row);
            const QRgb q = y.pixel(column, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * x.width() * x.height());
}

// The board's picture as it would be if the board drew this file into
// the logical place at the scale.
QImage drawnFrom(const QString& file, QSize boardSize, const QRect& place, qreal scale) {
    QPixmap drawn(QSize(qRound(boardSize.width() * scale), qRound(boardSize.height() * scale)));
    drawn.setDevicePixelRatio(scale);
    drawn.fill(Qt::black);
    QPainter p(&drawn);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawPixmap(place, QPixmap(file));
    p.end();
    return drawn.toImage();
}

class ScreenScaleTest : public GameWindowTest {
protected:
    const qreal scale = scaleOfThisRun();

    QImage boardPicture() { return dlg->board()->grab().toImage(); }
    // A logical rectangle of the board in device pixels.
    QRect inDevicePixels(const QRect& r) const {
        return {qRound(r.x() * scale), qRound(r.y() * scale), qRound(r.width() * scale), qRound(r.height() * scale)};
    }
};

TEST_F(ScreenScaleTest, TheWindowIsDrawnForTheScreensScale) {
    show();
    EXPECT_DOUBLE_EQ(dlg->devicePixelRatioF(), scale);
    const QImage picture = boardPicture();
    EXPECT_DOUBLE_EQ(picture.devicePixelRatio(), scale);
    EXPECT_NEAR(picture.width(), dlg->board()->width() * scale, 1.0);
}

TEST_F(ScreenScaleTest, EveryLineOfBothGridsHasOneWidth) {
    show();
    pressStart();
    // Only the grids' own lines: no ship outline in the way.
    dlg->board()->drawEmptyGrids();
    const QImage picture = boardPicture();
    const ui::GridLayout& g = dlg->gridLayout();
    const int s = g.cellSize;
    int frameWidth = 0;
    for (int gridLeft : {g.playerGridLeft, g.computerGridLeft}) {
        const QRect grid = inDevicePixels(QRect(gridLeft, g.gridTop, 10 * s, 10 * s)).adjusted(-3, -3, 3, 3);
        for (int i = 0; i < 10; ++i) {
            SCOPED_TRACE(::testing::Message() << "grid at " << gridLeft << ", row and column " << i);
            const int across = qRound((g.gridTop + i * s + s / 2) * scale);
            const int down = qRound((gridLeft + i * s + s / 2) * scale);
            for (const std::vector<int>& runs : {outlineRuns(picture, {grid.left(), across}, {1, 0}, grid.width()),
                                                 outlineRuns(picture, {down, grid.top()}, {0, 1}, grid.height())}) {
                // The frame on either side, and between two cells their two
                // outlines side by side.
                ASSERT_EQ(runs.size(), 11u);
                if (frameWidth == 0) frameWidth = runs.front();
                EXPECT_EQ(runs.front(), frameWidth);
                EXPECT_EQ(runs.back(), frameWidth);
                for (size_t k = 1; k + 1 < runs.size(); ++k) EXPECT_EQ(runs[k], 2 * frameWidth) << "line " << k;
            }
        }
    }
    EXPECT_GE(frameWidth, 1);
}

// The runs of colour along a line of device pixels, as (colour, length).
std::vector<std::pair<QRgb, int>> colourRuns(const QImage& image, QPoint from, QPoint step, int count) {
    std::vector<std::pair<QRgb, int>> runs;
    for (int i = 0; i < count; ++i) {
        const QPoint at = from + step * i;
        if (!image.rect().contains(at)) break;
        const QRgb colour = image.pixel(at) | 0xff000000u;
        if (!runs.empty() && runs.back().first == colour)
            ++runs.back().second;
        else
            runs.emplace_back(colour, 1);
    }
    return runs;
}

// Each ship's square lies right inside its cell's outline, on all four
// sides and as wide everywhere, with no white between the two.
TEST_F(ScreenScaleTest, ShipSquaresMeetTheirCellsOutlines) {
    show();
    pressStart();
    const QImage picture = boardPicture();
    const ui::GridLayout& g = dlg->gridLayout();
    const QRgb ship = ui::board::SHIP_OUTLINE.rgb();
    const QRgb outline = ui::board::CELL_OUTLINE.rgb();
    int width = 0;
    for (int cell : FleetCells(game(), Side::Player, true)) {
        const QRect area = inDevicePixels(ui::board::cellArea(g, Side::Player, cell));
        const QPoint centre = area.center();
        const struct {
            const char* side;
            QPoint step;
            int length;
        } sides[] = {{"left", {-1, 0}, area.width()},
                     {"right", {1, 0}, area.width()},
                     {"top", {0, -1}, area.height()},
                     {"bottom", {0, 1}, area.height()}};
        for (const auto& side : sides) {
            SCOPED_TRACE(::testing::Message() << "cell " << cell << ", " << side.side);
            const auto runs = colourRuns(picture, centre, side.step, side.length);
            // White inside, the ship's square, then the cell's outline.
            ASSERT_GE(runs.size(), 3u);
            EXPECT_EQ(runs[0].first, ui::board::CELL_FILL.rgb());
            EXPECT_EQ(runs[1].first, ship);
            EXPECT_EQ(runs[2].first, outline) << "no gap between the square and the outline";
            if (width == 0) width = runs[1].second;
            EXPECT_EQ(runs[1].second, width);
        }
    }
    EXPECT_EQ(width, std::max(1, qRound(2 * scale))) << "two logical pixels";
}

// The sides of a framed control, in device pixels of the picture, along
// whose middle no whole line of the frame lies within a device pixel or two
// of the edge.
std::vector<std::string> brokenSides(const QImage& picture, const QRect& framed) {
    const auto sideIsWhole = [&](QPoint corner, QPoint inwards, QPoint along, int length) {
        for (int depth = -1; depth <= 2; ++depth)
            if (isFrameLine(picture, corner + inwards * depth + along * (length / 10), along, length * 8 / 10))
                return true;
        return false;
    };
    std::vector<std::string> broken;
    if (!sideIsWhole(framed.topLeft(), {1, 0}, {0, 1}, framed.height())) broken.push_back("left");
    if (!sideIsWhole(framed.topRight(), {-1, 0}, {0, 1}, framed.height())) broken.push_back("right");
    if (!sideIsWhole(framed.topLeft(), {0, 1}, {1, 0}, framed.width())) broken.push_back("top");
    if (!sideIsWhole(framed.bottomLeft(), {0, -1}, {1, 0}, framed.width())) broken.push_back("bottom");
    return broken;
}

TEST_F(ScreenScaleTest, TheMessageLinesFrameIsWholeOnAllFourSides) {
    show();
    pressStart();
    EXPECT_EQ(brokenSides(boardPicture(), inDevicePixels(dlg->messageLine()->geometry())), std::vector<std::string>{});
}

// The records view's list, the table of a fresh folder in it.
TEST_F(ScreenScaleTest, TheRecordsListsFrameIsWholeOnAllFourSides) {
    ui::RecordsDialog& records = dlg->recordsDialog();
    RecordsView view;
    view.recordsFolder = folder.path().toStdString();
    ui::RecordsBoxes recordsBoxes(boxes);
    view.Load(recordsBoxes);
    ASSERT_TRUE(view.AnyRowShown());
    records.showView(view);
    records.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&records));
    const QImage picture = records.grab().toImage();
    EXPECT_EQ(brokenSides(picture, inDevicePixels(records.recordsList()->geometry())), std::vector<std::string>{});
}

TEST_F(ScreenScaleTest, ThePictureIsDrawnFromTheFileMadeForTheScale) {
    show();
    ASSERT_TRUE(dlg->board()->hasSplash());
    const int w = dlg->board()->width();
    const QRect place(1, 0, w - (w < 750 ? 88 : 115), dlg->board()->height());
    // Below the line under the menu, which lies over the picture.
    const QRect area = inDevicePixels(place.adjusted(0, 4, 0, 0));
    const QImage shown = boardPicture().copy(area);
    const auto differenceFrom = [&](const char* file) {
        return meanDifference(shown,
                              drawnFrom(QString::fromLatin1(file), dlg->board()->size(), place, scale).copy(area));
    };
    const double fromSmall = differenceFrom(":/pictures/splash.png");
    // At 1x the picture of 500 x 363 itself, stretched as it always was.
    if (scale == 1.0) {
        EXPECT_EQ(fromSmall, 0.0);
        return;
    }
    const double fromLarge = differenceFrom(":/pictures/splash@2x.png");
    EXPECT_LT(fromLarge * 2, fromSmall) << "the picture at twice the size, not the small one enlarged";
}

TEST_F(ScreenScaleTest, TheAboutBoxShipHasOnePixelPerDevicePixel) {
    ui::AboutDialog about(dlg.get());
    about.show();
    const QPixmap ship = about.picture()->pixmap();
    ASSERT_FALSE(ship.isNull());
    EXPECT_EQ(about.picture()->size(), QSize(64, 64));
    EXPECT_DOUBLE_EQ(ship.devicePixelRatio(), scale);
    ASSERT_EQ(ship.size(), QSize(qRound(64 * scale), qRound(64 * scale)));
    if (scale == 1.0) return;
    // Above 1x the ship is made from the picture drawn at twice the size.
    const QImage shown = ship.toImage();
    const auto differenceFrom = [&](const char* file) {
        return meanDifference(
            shown,
            QImage(QString::fromLatin1(file)).scaled(ship.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    };
    EXPECT_LT(differenceFrom(":/pictures/about-ship@2x.png") * 2, differenceFrom(":/pictures/about-ship.png"))
        << "the picture at twice the size, not the small one enlarged";
}

TEST_F(ScreenScaleTest, EveryWindowHasTheIconInEverySizeOfTheIconTheme) {
    showAfterFirstFrame();
    ui::AboutDialog about(dlg.get());
    for (const QWidget* window : {static_cast<QWidget*>(dlg.get()), static_cast<QWidget*>(&about)}) {
        const QList<QSize> sizes = window->windowIcon().availableSizes();
        for (int side : {16, 22, 32, 48, 64, 128, 256})
            EXPECT_TRUE(sizes.contains(QSize(side, side)))
                << side << " x " << side << " in " << window->metaObject()->className();
    }
}

}  // namespace
}  // namespace shtormal::testing

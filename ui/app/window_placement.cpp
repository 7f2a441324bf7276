#include "ui/app/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <limits>

namespace shtormal {

namespace {

// The strip along the window's top edge, and how much of it must be on a
// screen for the window to be reached with the mouse.
constexpr int TOP_STRIP_HEIGHT = 24;
constexpr int REACHABLE_WIDTH = 48;
constexpr int REACHABLE_HEIGHT = 8;

int axisDistance(int from, int to, int areaFrom, int areaTo) {
    if (to < areaFrom) return areaFrom - to;
    if (from > areaTo) return from - areaTo;
    return 0;
}

int clampInto(int start, int length, int areaStart, int areaLength) {
    // A window larger than the area keeps its start on the area's start.
    return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

}  // namespace

QPoint placeOnScreens(QPoint position, QSize size, const QList<QRect>& screenAreas) {
    if (screenAreas.isEmpty()) return position;
    const QRect strip(position, QSize(size.width(), TOP_STRIP_HEIGHT));
    for (const QRect& area : screenAreas) {
        const QRect shown = strip.intersected(area);
        if (shown.width() >= std::min(REACHABLE_WIDTH, size.width()) && shown.height() >= REACHABLE_HEIGHT)
            return position;
    }
    const QRect window(position, size);
    const QRect* nearest = &screenAreas.first();
    long long best = std::numeric_limits<long long>::max();
    for (const QRect& area : screenAreas) {
        const long long dx = axisDistance(window.left(), window.right(), area.left(), area.right());
        const long long dy = axisDistance(window.top(), window.bottom(), area.top(), area.bottom());
        if (dx * dx + dy * dy < best) {
            best = dx * dx + dy * dy;
            nearest = &area;
        }
    }
    return {clampInto(position.x(), size.width(), nearest->x(), nearest->width()),
            clampInto(position.y(), size.height(), nearest->y(), nearest->height())};
}

QList<QRect> screenAreasOfThisRun() {
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens()) areas.append(screen->availableGeometry());
    return areas;
}

}  // namespace shtormal

#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace shtormal {

// Where a window of this size is put back at the start of a run: where it
// stood, when enough of its top edge (where a title bar is grabbed) lies on
// one of the screens' areas; otherwise moved the least way into the area of
// the screen nearest to it.
QPoint placeOnScreens(QPoint position, QSize size, const QList<QRect>& screenAreas);

// The available areas of the screens of this run.
QList<QRect> screenAreasOfThisRun();

}  // namespace shtormal

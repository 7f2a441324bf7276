/*
 * Gives the Qt resource path of each built-in picture, icon and sound as a fixed string;
 * iconOfSize alone builds its path, 48 giving ":/icons/shtormal-48.png", without checking that
 * such an icon is embedded.
 */
#include "resources/resource_paths.h"

namespace shtormal::resources {

QString splashPicture() { return QStringLiteral(":/pictures/splash.png"); }
QString aboutShipPicture() { return QStringLiteral(":/pictures/about-ship.png"); }
QString windowIcon() { return QStringLiteral(":/icons/shtormal-32-indexed.png"); }
QString iconOfSize(int size) { return QStringLiteral(":/icons/shtormal-%1.png").arg(size); }
QString startupSound() { return QStringLiteral(":/sounds/startup.wav"); }
QString shipLostSound() { return QStringLiteral(":/sounds/ship-lost.wav"); }
QString defaultSound() { return QStringLiteral(":/sounds/default.wav"); }

}  // namespace shtormal::resources

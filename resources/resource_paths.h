#pragma once

#include <QString>

// Where the program finds the pictures, icons and sounds built into it:
// each under ":/pictures", ":/icons" or ":/sounds" at its file's name in the
// folder of the same name here.  A program that links shtormal_resources has
// them from its start.
namespace shtormal::resources {

// The title painting of the window, and the about box's ship.
QString splashPicture();
QString aboutShipPicture();
// The window's and the program's icon: the 32 x 32 picture in 256 colours.
QString windowIcon();
// The full-colour icon of this size, for the desktop.
QString iconOfSize(int size);
// The start-up sound, the sound of a lost ship, and the stand-in for a
// sound file that cannot be played.
QString startupSound();
QString shipLostSound();
QString defaultSound();

}  // namespace shtormal::resources

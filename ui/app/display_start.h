#pragma once

#include <QString>

namespace shtormal::ui {

// The program's own words for a window system that cannot start, made
// before the application object exists (while the translations can still be
// read).  %1 names the platforms tried.
struct NoDisplayTexts {
    QString noDisplay;      // the platform's plugin is there but reaches no display
    QString noDisplayMany;  // the same, for several platforms tried in turn
    QString noPlugin;       // the named platform has no plugin
};
NoDisplayTexts noDisplayTexts();

// Guards the construction of the application object.  Without a display Qt
// ends the program inside that constructor with a paragraph of its own and an
// abort; while a guard lives, Qt's messages are held back, and if no platform
// can start, the program says in one line which platform it tried and ends
// with status 1.  What the window-system libraries write to the standard
// error meanwhile is held back too.  Once the application object stands,
// finish() hands the held messages on to the log as they came.
class DisplayStartGuard {
public:
    explicit DisplayStartGuard(NoDisplayTexts texts);
    ~DisplayStartGuard();
    DisplayStartGuard(const DisplayStartGuard&) = delete;
    DisplayStartGuard& operator=(const DisplayStartGuard&) = delete;

    void finish();
};

// The one line for the platforms named in Qt's messages: «xcb», «wayland».
QString noDisplayLine(const NoDisplayTexts& texts, const QStringList& heldMessages);

// The exit status of a run that found no display.
constexpr int NO_DISPLAY_STATUS = 1;

}  // namespace shtormal::ui

#pragma once

#include <QLoggingCategory>

// The game's log: what goes wrong without the player being told.  Every
// category is "shtormal" or one of its parts, so QT_LOGGING_RULES can turn
// them on and off together ("shtormal*.debug=true") or one by one.
Q_DECLARE_LOGGING_CATEGORY(lcGame)    // "shtormal": the program as a whole
Q_DECLARE_LOGGING_CATEGORY(lcFiles)   // "shtormal.files": folders, names list, records table
Q_DECLARE_LOGGING_CATEGORY(lcSound)   // "shtormal.sound": the audio module and the sound files
Q_DECLARE_LOGGING_CATEGORY(lcWindow)  // "shtormal.window": the window, its board and dialogs

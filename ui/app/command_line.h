#pragma once

#include <QString>
#include <QStringList>

namespace shtormal::ui {

// What a run of the program is asked to do by its command line.
enum class CommandAction {
    Play,
    CheckFolders,
    ShowHelp,
    ShowVersion,
    Refuse,  // an option the program does not know, or a stray argument
};

struct Command {
    CommandAction action = CommandAction::Play;
    // For ShowHelp and ShowVersion the text for the standard output; for
    // Refuse the one-line complaint for the standard error.
    QString text;
};

// Reads the program's arguments (the first one is the program itself).  Qt's
// own window-system options (-platform, -display, -style, ...) are left for
// the application object.  Needs no display and no application object;
// the texts are translated when a translator is installed.
Command readCommandLine(const QStringList& arguments);

// "shtormal 1.0": the name and the version the build was made with.
QString versionText();

// The exit status of a run refused for its command line.
constexpr int COMMAND_LINE_ERROR_STATUS = 2;

}  // namespace shtormal::ui

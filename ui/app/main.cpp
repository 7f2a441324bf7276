#include <QCoreApplication>
#include <QTextStream>

#include "ui/app/command_line.h"
#include "ui/app/display_start.h"
#include "ui/app/folder_check.h"
#include "ui/app/game_application.h"
#include "ui/dialogs/screen_scale.h"
#include "ui/language/interface_language.h"

int main(int argc, char** argv) {
    using namespace shtormal::ui;
    useHighDpiPolicy();
    NoDisplayTexts noDisplay;
    {
        // Nothing of this needs a display: the command line and the folder
        // check are answered before the window system is asked for.
        QCoreApplication core(argc, argv);
        // The help, the refusals and the no-display message speak the
        // player's language; a translation that does not load leaves them
        // Russian, and the game's start writes that to the log.
        installInterfaceLanguage(core, interfaceLanguageOfThisRun());
        const Command command = readCommandLine(QCoreApplication::arguments());
        QTextStream out(stdout);
        switch (command.action) {
            case CommandAction::ShowHelp:
            case CommandAction::ShowVersion: out << command.text; return 0;
            case CommandAction::Refuse: QTextStream(stderr) << command.text; return COMMAND_LINE_ERROR_STATUS;
            case CommandAction::CheckFolders:
                return shtormal::checkFolders(shtormal::chooseGameFolders(shtormal::startPlacesOfThisRun()), out);
            case CommandAction::Play: break;
        }
        noDisplay = noDisplayTexts();
    }
    DisplayStartGuard guard(noDisplay);
    GameApplication app(argc, argv);
    guard.finish();
    return app.run(shtormal::chooseGameFolders(shtormal::startPlacesOfThisRun()));
}

#include <QTextStream>

#include "folder_check.h"
#include "game_application.h"

int main(int argc, char** argv) {
    shtormal::ui::GameApplication app(argc, argv);
    const shtormal::GameFolders folders = shtormal::chooseGameFolders(shtormal::startPlacesOfThisRun());
    if (app.arguments().contains("--check-folders")) {
        QTextStream out(stdout);
        return shtormal::checkFolders(folders, out);
    }
    return app.run(folders);
}

#include "ui/app/game_application.h"

#include "config/shtormal_config.h"
#include "engine/crt_random.h"
#include "resources/resource_paths.h"
#include "ui/app/game_settings.h"
#include "ui/app/logging.h"
#include "ui/app/window_folders.h"
#include "ui/app/window_settings.h"
#include "ui/dialogs/message_boxes.h"
#include "ui/language/interface_language.h"
#include "ui/language/shown_path.h"
#include "ui/sound/deferred_audio_output.h"
#include "ui/window/game_window.h"

namespace shtormal::ui {

GameApplication::GameApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setWindowIcon(QIcon(resources::windowIcon()));
    // The desktop matches the window to the game's desktop entry and icons.
    setDesktopFileName(QString::fromUtf8(config::APP_ID));
    // Each box and dialog of the program is closed by the program's own
    // steps, not by the last window going.
    setQuitOnLastWindowClosed(false);
    if (!installInterfaceLanguage(*this, interfaceLanguageOfThisRun()))
        qCWarning(lcGame, "The English translation cannot be loaded: the game speaks Russian.");
}

int GameApplication::run(const GameFolders& folders) {
    // A data folder that cannot be made leaves the files unsaved, as any
    // folder the game cannot write to does.
    if (!makeUserDataFolder(folders))
        qCWarning(lcFiles) << "The data folder" << shownPath(*folders.userDataFolder)
                           << "cannot be made: the names and records are not saved";
    if (!folders.keepsFiles())
        qCWarning(lcFiles,
                  "Neither XDG_DATA_HOME nor HOME is an absolute path: there is no data folder, "
                  "and this run keeps no names and no records");
    QtMessageBoxes boxes;
    // The sound system is brought up once the window shows: the start-up
    // sound waits for its first frame.
    DeferredAudioOutput audio(folders.audioModule);
    SystemClock clock;
    GameSettings settings(settingsFileOfThisRun(folders.layout));
    GameWindow window(boxes, audio, clock, settings.sound());
    handFoldersTo(window, folders);
    WindowSettings keep(settings, window);
    QObject::connect(&window, &GameWindow::firstFrameShown, [&audio, &window] {
        if (const std::optional<PlayOutcome> startup = audio.release()) window.controller().waitingCueStarted(*startup);
    });
    // The run ends when the window does.
    QObject::connect(&window, &QDialog::finished, this, &QCoreApplication::quit);
    window.show();
    exec();
    return 0;
}

}  // namespace shtormal::ui

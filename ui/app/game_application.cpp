#include "game_application.h"

#include <QFile>

#include "dialogs/message_boxes.h"
#include "engine/crt_random.h"
#include "records/name_list.h"
#include "shtormal_resources.h"
#include "sound/deferred_audio_output.h"
#include "window/game_window.h"

namespace shtormal::ui {

GameApplication::GameApplication(int& argc, char** argv) : QApplication(argc, argv) {
    InitResources();
    setWindowIcon(QIcon(":/icons/shtormal-32-indexed.png"));
    // The desktop matches the window to the game's desktop entry and icons.
    setDesktopFileName(SHTORMAL_APP_ID);
    // Each box and dialog of the program is closed by the program's own
    // steps, not by the last window going.
    setQuitOnLastWindowClosed(false);
}

int GameApplication::run(const GameFolders& folders) {
    // A data folder that cannot be made leaves the files unsaved, as any
    // folder the game cannot write to does.
    MakeUserDataFolder(folders);
    QtMessageBoxes boxes;
    // The sound system is brought up once the window shows: the start-up
    // sound waits for its first frame.
    DeferredAudioOutput audio(folders.audioModule);
    SystemClock clock;
    GameWindow window(boxes, audio, clock);
    window.setNamesFile(NamesFilePath(QFile::encodeName(folders.namesFolder).toStdString()));
    if (!folders.recordsFolder.isEmpty())
        window.setRecordsFolder(QFile::encodeName(folders.recordsFolder).toStdString());
    window.setSoundFolders(folders.soundFolders);
    QObject::connect(&window, &GameWindow::firstFrameShown, [&audio] { audio.release(); });
    window.exec();
    return 0;
}

}  // namespace shtormal::ui

#include "game_app.h"

#include <QFile>

#include "engine/crt_random.h"
#include "platform/qt_message_boxes.h"
#include "shtormal_resources.h"
#include "sound/deferred_audio_output.h"
#include "window/game_dlg.h"

namespace shtormal {

CGameApp::CGameApp(int& argc, char** argv) : QApplication(argc, argv) {
    InitResources();
    setWindowIcon(QIcon(":/icons/128.png"));
    // The desktop matches the window to the game's desktop entry and icons.
    setDesktopFileName(SHTORMAL_APP_ID);
    // Each box and dialog of the program is closed by the program's own
    // steps, not by the last window going.
    setQuitOnLastWindowClosed(false);
}

int CGameApp::InitInstance(const GameFolders& folders) {
    // A data folder that cannot be made leaves the files unsaved, as any
    // folder the game cannot write to does.
    MakeUserDataFolder(folders);
    win::QtMessageBoxes boxes;
    // The sound system is brought up once the window shows: the start-up
    // sound waits for its first frame.
    DeferredAudioOutput audio(folders.audioModule);
    SystemClock clock;
    CGameDlg dlg(boxes, audio, clock);
    dlg.namesFile = NamesFilePath(QFile::encodeName(folders.namesFolder).toStdString());
    if (!folders.recordsFolder.isEmpty()) dlg.recordsFolder = QFile::encodeName(folders.recordsFolder).toStdString();
    dlg.soundFolders = folders.soundFolders;
    QObject::connect(&dlg, &CGameDlg::firstFrameShown, [&audio] { audio.Release(); });
    dlg.exec();
    return 0;
}

}  // namespace shtormal

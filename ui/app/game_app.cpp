#include "game_app.h"

#include "engine/crt_random.h"
#include "platform/qt_message_boxes.h"
#include "shtormal_resources.h"
#include "sound/deferred_audio_output.h"
#include "window/game_dlg.h"

namespace shtormal {

CGameApp::CGameApp(int& argc, char** argv) : QApplication(argc, argv) {
    InitResources();
    setWindowIcon(QIcon(":/icons/shtormal-32-indexed.png"));
    // Each box and dialog of the program is closed by the program's own
    // steps, not by the last window going.
    setQuitOnLastWindowClosed(false);
}

int CGameApp::InitInstance() {
    win::QtMessageBoxes boxes;
    // The sound system is brought up once the window shows: the start-up
    // sound waits for its first frame.
    DeferredAudioOutput audio(DeferredAudioOutput::DefaultModulePath());
    SystemClock clock;
    CGameDlg dlg(boxes, audio, clock);
    QObject::connect(&dlg, &CGameDlg::firstFrameShown, [&audio] { audio.Release(); });
    dlg.exec();
    return 0;
}

}  // namespace shtormal

#include "game_app.h"

#include "engine/crt_random.h"
#include "platform/qt_message_boxes.h"
#include "shtormal_resources.h"
#include "sound/qt_audio_output.h"
#include "window/game_dlg.h"

namespace shtormal {

CGameApp::CGameApp(int& argc, char** argv) : QApplication(argc, argv) {
    InitResources();
    setWindowIcon(QIcon(":/icons/128.png"));
    // Each box and dialog of the program is closed by the program's own
    // steps, not by the last window going.
    setQuitOnLastWindowClosed(false);
}

int CGameApp::InitInstance() {
    win::QtMessageBoxes boxes;
    QtAudioOutput audio;
    SystemClock clock;
    CGameDlg dlg(boxes, audio, clock);
    dlg.exec();
    return 0;
}

}  // namespace shtormal

#include "game_application.h"

#include "dialogs/message_boxes.h"
#include "engine/crt_random.h"
#include "shtormal_resources.h"
#include "sound/deferred_audio_output.h"
#include "window/game_window.h"

namespace shtormal::ui {

GameApplication::GameApplication(int& argc, char** argv) : QApplication(argc, argv) {
    InitResources();
    setWindowIcon(QIcon(":/icons/shtormal-32-indexed.png"));
    // Each box and dialog of the program is closed by the program's own
    // steps, not by the last window going.
    setQuitOnLastWindowClosed(false);
}

int GameApplication::run() {
    QtMessageBoxes boxes;
    // The sound system is brought up once the window shows: the start-up
    // sound waits for its first frame.
    DeferredAudioOutput audio(DeferredAudioOutput::defaultModulePath());
    SystemClock clock;
    GameWindow window(boxes, audio, clock);
    QObject::connect(&window, &GameWindow::firstFrameShown, [&audio] { audio.release(); });
    window.exec();
    return 0;
}

}  // namespace shtormal::ui

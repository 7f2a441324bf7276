#include "game_app.h"

#include <QEvent>
#include <QTimer>

#include "engine/crt_random.h"
#include "platform/qt_message_boxes.h"
#include "shtormal_resources.h"
#include "sound/qt_audio_output.h"
#include "window/board_widget.h"
#include "window/game_dlg.h"

namespace shtormal {
namespace {

// Lets the held sounds go once the window's first frame has been painted
// and handed to the display.
class FirstFrameWatch : public QObject {
public:
    FirstFrameWatch(QWidget* painted, QtAudioOutput& audio) : painted_(painted), audio_(audio) {
        painted_->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == painted_ && event->type() == QEvent::Paint) {
            painted_->removeEventFilter(this);
            // The frame goes to the display when the painting returns.
            QTimer::singleShot(0, &audio_, [audio = &audio_] { audio->Release(); });
        }
        return false;
    }

private:
    QWidget* painted_;
    QtAudioOutput& audio_;
};

}  // namespace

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
    audio.Hold();
    SystemClock clock;
    CGameDlg dlg(boxes, audio, clock);
    FirstFrameWatch firstFrame(dlg.Board(), audio);
    dlg.exec();
    return 0;
}

}  // namespace shtormal

#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <QTemporaryDir>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/crt_random.h"
#include "recording_message_boxes.h"
#include "sound/audio_output.h"
#include "window/game_dlg.h"

namespace shtormal::testing {

// Sounds that are only noted, by name: "167" for a resource, the file name
// for a sound file of the current folder, "default" for the stand-in.
class RecordingAudio : public AudioOutput {
public:
    std::vector<QString> played;
    bool outputWorks = true;

    void PlayAsync(const QByteArray& waveFile) override { played.push_back("async " + Identify(waveFile)); }
    bool PlaySync(const QByteArray& waveFile) override {
        played.push_back("sync " + Identify(waveFile));
        return outputWorks;
    }

private:
    static QString Identify(const QByteArray& waveFile);
};

class FixedClock : public Clock {
public:
    std::int64_t now = 1700000000;
    std::int64_t Now() override { return now; }
};

// Runs act on the next modal dialog as soon as it is up.
void WhenModal(std::function<void(QDialog*)> act);

class WindowManagerStandIn : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The game window in a folder of its own that holds the four sound files;
// Names.ini lives there too.
class GameWindowTest : public ::testing::Test {
protected:
    GameWindowTest();
    ~GameWindowTest() override;

    WindowManagerStandIn windowManager;
    QTemporaryDir folder;
    std::filesystem::path previousFolder;
    RecordingMessageBoxes boxes;
    RecordingAudio audio;
    FixedClock clock;
    std::unique_ptr<CGameDlg> dlg;

    GameState& State() { return dlg->state; }
    // A new window in place of the old one, as at the next run; the sounds
    // and boxes noted so far are forgotten.  Its message boxes are those
    // given, or else the recorded ones.
    void Reopen(win::MessageBoxes* messageBoxes = nullptr);
    void Show();
    // Shows the window and waits until the steps after its first frame
    // have run.
    void ShowAfterFirstFrame();
    // A key pressed as on a keyboard: it goes to the widget with the focus.
    void PressKey(Qt::Key key);
    // With the focus on the board: the arrow keys bring the cursor to the
    // cell, Enter fires.
    void AimAt(int column, int row);
    void FireByKey(int column, int row);
    // Presses Start; at the first press of the run the welcome dialog gets
    // this name (an empty name cancels it).
    void PressStart(const QString& name = "Иван");
    void ClickCell(int column, int row);
    QRgb PixelAt(QPoint clientPoint);

private:
    void OpenWindow(win::MessageBoxes& messageBoxes);
};

}  // namespace shtormal::testing

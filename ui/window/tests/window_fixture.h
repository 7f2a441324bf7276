#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/crt_random.h"
#include "engine/testing/game_facts.h"
#include "ui/sound/audio_output.h"
#include "ui/tests/platform_input.h"
#include "ui/tests/recording_message_boxes.h"
#include "ui/window/game_window.h"

namespace shtormal::testing {

using ui::CellRect;
using ui::GridLayout;

// Sounds that are only noted, by name: "startup" for a resource, the file name
// for a sound file of the current folder, "default" for the stand-in.  Each
// gets the outcome set here.  Given a length, a sound file holds the caller
// as the game's output does, in an event loop that shuts the player's input
// out, for that long.
class RecordingAudio : public AudioOutput {
public:
    std::vector<QString> played;
    PlayOutcome outcome = PlayOutcome::Played;
    QByteArray lastHeard;  // the last sound file's bytes, as played
    int heldMilliseconds = 0;
    // What the player does once a held sound has started.
    std::function<void()> whilePlaying;

    PlayOutcome playAsync(const QByteArray& waveFile) override {
        played.push_back("async " + identify(waveFile));
        return outcome;
    }
    PlayOutcome playSync(const QByteArray& waveFile) override;

private:
    static QString identify(const QByteArray& waveFile);
};

class FixedClock : public Clock {
public:
    std::int64_t now = 1700000000;
    std::int64_t Now() override { return now; }
};

// Runs act on the next modal dialog as soon as it is up and active.
void whenModal(std::function<void(QDialog*)> act);

// Accepts every modal dialog that comes up and is active while it lives,
// and notes each one's caption, trimmed.
class DialogsAccepted {
public:
    DialogsAccepted();
    std::vector<QString> captions;

private:
    QTimer poll_;
};

// Hands the activation back to the window under a modal dialog that
// closes, as a window manager does; the offscreen platform does not.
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
    std::unique_ptr<ui::GameWindow> dlg;

    // The game being shown, read through its owner; tests never change it.
    // What it shows is asked of it; what it hides, through the game facts.
    const Game& game() const { return dlg->game(); }
    // The mark of a shot a cell of a grid shows.
    Shot shotAt(Side grid, int cell) const { return game().Shows(grid, cell).shot; }
    // The first cell of a grid's fleet that holds a ship (ship true) or water.
    int firstCell(Side grid, bool ship) const { return FleetCells(game(), grid, ship).front(); }
    // A new window in place of the old one, as at the next run; the sounds
    // and boxes noted so far are forgotten.  Its message boxes are those
    // given, or else the recorded ones.
    void reopen(ui::MessageBoxes* messageBoxes = nullptr);
    void show();
    // Shows the window and waits until the steps after its first frame
    // have run.
    void showAfterFirstFrame();
    // A key pressed as on a keyboard: it goes to the widget with the focus.
    void pressKey(Qt::Key key);
    // With the focus on the board: the arrow keys bring the cursor to the
    // cell, Enter fires.
    void aimAt(int column, int row);
    void fireByKey(int column, int row);
    // Presses Start; at the first press of the run the welcome dialog gets
    // this name (an empty name cancels it).
    void pressStart(const QString& name = "Иван");
    void clickCell(int column, int row);
    // Clicks the computer's water, cell by cell, until the computer has won
    // the game.
    void loseTheGame();
    // A left click on the board at this point, and the game's answer to it.
    void clickBoardAt(QPoint clientPoint);
    // A click (two for a double click) on a cell of the computer's grid as
    // the window system hands it over (platform_input.h).
    void queueClickOnCell(int column, int row, int clicks = 1);
    QRgb pixelAt(QPoint clientPoint);

private:
    void openWindow(ui::MessageBoxes& messageBoxes);
};

}  // namespace shtormal::testing

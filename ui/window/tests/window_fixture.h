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
#include "window/game_window.h"

namespace shtormal::testing {

using ui::CellRect;
using ui::GridLayout;

// Sounds that are only noted, by name: "startup" for a resource, the file name
// for a sound file of the current folder, "default" for the stand-in.
class RecordingAudio : public AudioOutput {
public:
    std::vector<QString> played;
    bool outputWorks = true;

    void playAsync(const QByteArray& waveFile) override { played.push_back("async " + identify(waveFile)); }
    bool playSync(const QByteArray& waveFile) override {
        played.push_back("sync " + identify(waveFile));
        return outputWorks;
    }

private:
    static QString identify(const QByteArray& waveFile);
};

class FixedClock : public Clock {
public:
    std::int64_t now = 1700000000;
    std::int64_t Now() override { return now; }
};

// Runs act on the next modal dialog as soon as it is up.
void whenModal(std::function<void(QDialog*)> act);

// The game window in a folder of its own that holds the four sound files;
// Names.ini lives there too.
class GameWindowTest : public ::testing::Test {
protected:
    GameWindowTest();
    ~GameWindowTest() override;

    QTemporaryDir folder;
    std::filesystem::path previousFolder;
    RecordingMessageBoxes boxes;
    RecordingAudio audio;
    FixedClock clock;
    std::unique_ptr<ui::GameWindow> dlg;

    GameState& gameState() { return dlg->state; }
    void show();
    // Presses Start; at the first press of the run the welcome dialog gets
    // this name (an empty name cancels it).
    void pressStart(const QString& name = "Иван");
    void clickCell(int column, int row);
    QRgb pixelAt(QPoint clientPoint);
};

}  // namespace shtormal::testing

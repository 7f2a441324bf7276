#pragma once

#include <QObject>
#include <QPoint>
#include <QStringList>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/game.h"
#include "ui/sound/cue_sounds.h"
#include "ui/window/player_welcome.h"

namespace shtormal {

class AudioOutput;

namespace ui {

class GameWindow;
class MessageBoxes;
class NewRecordDialog;

// The game on the window's side: it owns the game, its random source and
// what the game asks of the program beyond the window's controls (the
// first Start's welcome, the cues' sounds, the new record at a won game),
// and is the view the game shows itself through.  The player's actions
// reach the game from the event loop, never from inside an input event.
class GameController : public QObject, public GameView {
    Q_OBJECT

public:
    GameController(GameWindow& window, MessageBoxes& boxes, AudioOutput& audio, Clock& clock, Sound sound);
    ~GameController() override;

    const Game& game() const { return game_; }
    CueSounds& sounds() { return sounds_; }
    PlayerWelcome& welcome() { return welcome_; }
    // The folder that holds "Rec.qrx" (the current one unless set); none
    // for a run that keeps no file, whose wins go into no table.
    const std::optional<std::filesystem::path>& recordsFolder() const { return recordsFolder_; }
    void setRecordsFolder(std::optional<std::filesystem::path> folder) { recordsFolder_ = std::move(folder); }
    // Built at its first use, at the first record of the run.
    NewRecordDialog& newRecordDialog();

    // The window has opened.
    void windowOpened() { game_.WindowOpened(); }
    // The cue that waited for the sound output (the start-up sound) has
    // been started, with this outcome.
    void waitingCueStarted(PlayOutcome outcome);

    // What the game shows, asks and plays through the window.
    void ShowEmptyGrids() override;
    void CellChanged(Side grid, int cell, CellShows shows) override;
    void ShowMessage(const std::string& text) override;
    void EnableStart(bool enable) override;
    void UpdateWindow() override;
    bool AskToContinue() override;
    void PlaySound(Cue cue) override;
    void GameWon(int result) override;
    void RunWelcome() override;
    void ShowBoard() override;

public slots:
    void pressStart() { game_.PressStart(); }
    void newGame() { game_.NewGame(); }
    // A left click on the board at this point of its client area.
    void clickBoard(QPoint at);
    // A shot at a cell of the computer's grid, by the keyboard or the mouse.
    void shootAt(int cell);

private:
    // The window tells the player once that the run has no sound.
    void tellWhenSoundFoundMissing(bool missingBefore);

    GameWindow& window_;
    MessageBoxes& boxes_;
    CrtRandom random_;
    Game game_;
    CueSounds sounds_;
    PlayerWelcome welcome_;
    std::optional<std::filesystem::path> recordsFolder_{std::filesystem::path(".")};
    std::unique_ptr<NewRecordDialog> newRecordDialog_;
    // The message last shown, as the game gave it (none yet) and as it reads.
    std::optional<std::string> message_;
    QString shownMessage_;
};

}  // namespace ui
}  // namespace shtormal

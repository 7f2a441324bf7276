#pragma once

#include <string>

// How the game reaches the player: the two grids, the message line, the
// Start button, the end-of-game question, the sounds and the records table.
// The game window shows it with Qt; the trace tool prints it line by line.
// Texts are UTF-8.
namespace shtormal {

enum class Side { Player, Computer };

// A shot's mark on a cell.
enum class Shot { None, Hit, Miss };

// What a cell of a grid shows the player: a ship's outline (the player's own
// ships only) and the mark of a shot at it.
struct CellShows {
    bool ship = false;
    Shot shot = Shot::None;
    friend bool operator==(const CellShows&, const CellShows&) = default;
};

// The sounds of the game.  Startup and ShipLost are built into the program;
// the four ends of a game and of a run play from sound files, which the
// window looks for in the game's folders.
enum class Cue { Startup, ShipLost, Victory, Defeat, RunWon, RunNotWon };

// The sound file of a cue that plays from a file, or nullptr for a built-in
// sound.
const char* CueFileName(Cue cue);

class GameView {
public:
    virtual ~GameView() = default;

    // Both grids empty, laid out anew for the window's size.
    virtual void ShowEmptyGrids() = 0;
    // A cell now shows this; told once the game has stored the change.
    virtual void CellChanged(Side grid, int cell, CellShows shows) = 0;

    // The message line, shown if it was hidden, with this text.
    virtual void ShowMessage(const std::string& text) = 0;
    virtual void EnableStart(bool enable) = 0;
    // Everything changed so far goes on screen now.
    virtual void UpdateWindow() = 0;
    // The end-of-game question: true to play on.
    virtual bool AskToContinue() = 0;
    virtual void PlaySound(Cue cue) = 0;

    // The player has won with this result: the records table may take it.
    virtual void GameWon(int result) = 0;

    // The first Start of a run: the welcome dialog, the title font and the
    // name list before the game is started, and the board shown after.
    virtual void RunWelcome() = 0;
    virtual void ShowBoard() = 0;
};

}  // namespace shtormal

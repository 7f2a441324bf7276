/*
 * Closes a game once either side has sunk ten ships: it announces the result, updates the score,
 * resets the state and asks whether to go on. ResetGame keeps the wins, so the score runs on
 * across games.
 */
#include "engine/game_end.h"

#include "engine/start.h"
#include "engine/texts.h"

namespace shtormal {

// The last digit picks the word form, except for 11 to 14: 21 takes MOVES_ONE and 22 MOVES_FEW,
// but 12 and 112 take MOVES_MANY.
std::string VictoryText(int n) {
    const char* moves = texts::MOVES_MANY;
    const int lastDigit = n % 10;
    const bool teen = n % 100 >= 11 && n % 100 <= 14;
    if (lastDigit == 1 && !teen)
        moves = texts::MOVES_ONE;
    else if (lastDigit >= 2 && lastDigit <= 4 && !teen)
        moves = texts::MOVES_FEW;
    return texts::VICTORY_PREFIX + std::to_string(n) + moves;
}

void CheckGameEnd(Engine& e) {
    GameState& s = e.state;
    GameView& v = e.view;
    if (s.playerSunk >= 10) {
        // Read before ResetGame zeroes missCount; 25 misses give a result of 35.
        const int m = s.missCount;
        v.ShowMessage(VictoryText(m + 10));
        s.gameOver = true;
        s.gameResult = m + 10;
        v.PlaySound(Cue::Victory);
        ++s.playerWins;
        v.GameWon(s.gameResult);
    }
    if (s.computerSunk >= 10) {
        ++s.computerWins;
        v.ShowMessage(texts::DEFEAT);
        s.gameOver = true;
        v.PlaySound(Cue::Defeat);
    }
    if (s.playerSunk < 10 && s.computerSunk < 10) return;

    v.EnableStart(true);
    ResetGame(s);
    if (v.AskToContinue()) {
        OnStart(e);
    } else {
        v.UpdateWindow();
        // An equal score counts as not won.
        v.PlaySound(s.playerWins > s.computerWins ? Cue::RunWon : Cue::RunNotWon);
        s.gameOver = true;
    }
    v.ShowMessage(texts::SCORE_PREFIX + std::to_string(s.playerWins) + texts::SCORE_SEPARATOR +
                  std::to_string(s.computerWins) + " ");
}

void OnNewGame(Engine& e) {
    e.view.EnableStart(true);
    ResetGame(e.state);
    OnStart(e);
}

}  // namespace shtormal

#include "game_end.h"

#include "cell_list.h"
#include "texts.h"

namespace shtormal {

std::string VictoryText(int n) {
    const char* moves = texts::kMovesMany;
    const int lastDigit = n % 10;
    const bool teen = n % 100 >= 11 && n % 100 <= 14;
    if (lastDigit == 1 && !teen)
        moves = texts::kMovesOne;
    else if (lastDigit >= 2 && lastDigit <= 4 && !teen)
        moves = texts::kMovesFew;
    return texts::kVictoryPrefix + std::to_string(n) + moves;
}

void CheckGameEnd(Engine& e) {
    GameState& s = e.state;
    WindowOps& w = e.window;
    if (s.playerSunk >= 10) {
        const int m = s.missCount;
        w.SetMessageText(VictoryText(m + 10));
        w.UpdateData();
        s.gameOver = 1;
        s.gameResult = m + 10;
        w.PlayFileSound(texts::kVictorySound);
        ++s.playerWins;
        w.CheckNewRecord();
    }
    if (s.computerSunk >= 10) {
        ++s.computerWins;
        w.SetMessageText(texts::kDefeat);
        w.UpdateData();
        s.gameOver = 1;
        w.PlayFileSound(texts::kDefeatSound);
    }
    if (s.playerSunk < 10 && s.computerSunk < 10) return;

    w.EnableStartButton(true);
    ResetGame(s);
    if (w.MessageBox(texts::kContinueQuestion, texts::kContinueCaption, MB_YESNO | MB_ICONHAND) == IDYES) {
        w.OnStart();
    } else {
        w.UpdateWindow();
        w.PlayFileSound(s.playerWins > s.computerWins ? texts::kRunWonSound : texts::kRunNotWonSound);
        s.gameOver = 1;
    }
    w.SetMessageText(texts::kScorePrefix + std::to_string(s.playerWins) + texts::kScoreSeparator +
                     std::to_string(s.computerWins) + " ");
    w.UpdateData();
}

void ResetGame(GameState& s) {
    s.playerSunk = s.computerSunk = 0;
    s.hits2a = s.hits2b = s.hits2c = s.hits3a = s.hits3b = s.hits4 = 0;
    s.surroundingsCount = s.missCount = s.placementPass = s.computerShotCount = 0;
    s.nextTarget = -1;
    s.huntMode = HUNT_NONE;
    s.anchor = s.computerTarget = 0;
    s.playerShotCount = 0;
    Fill(s.computerShots, -1);
    Fill(s.playerShots, -1);
    Fill(s.surroundings, -1);
    Fill(s.neighbourRing, -1);
    Fill(s.neighbourCross, -1);
    Fill(s.forbiddenCells, -1);
    Fill(s.computerFleetCells, -1);
    Fill(s.shipCells, -1);
    for (auto* list : {s.targetHits, s.hitCells4, s.hitCells3b, s.hitCells3a, s.hitCells2c, s.hitCells2b, s.hitCells2a})
        for (int i = 0; i < 5; ++i) list[i] = -1;
}

void OnNewGame(Engine& e) {
    e.window.EnableStartButton(true);
    ResetGame(e.state);
    e.window.OnStart();
}

}  // namespace shtormal

#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <ostream>
#include <string>

#include "engine/crt_random.h"
#include "engine/game_view.h"

// A view without a screen: everything the game shows, asks and plays is
// printed as one line, in call order.  The trace tool prints its traces with
// it; the engine's tests and benchmark read what the game did from it.
namespace shtormal::testing {

// Prints "seed S" whenever the generator is seeded.
class TracedRandom final : public RandomSource {
public:
    explicit TracedRandom(std::ostream& out) : out_(out) {}
    void Seed(std::uint32_t seed) override;
    int Next() override { return crt_.Next(); }

private:
    std::ostream& out_;
    CrtRandom crt_;
};

class RecordingView : public GameView {
public:
    explicit RecordingView(std::ostream& out) : out_(out) {}

    // Answers to the end-of-game question, used in order; "no" once used up.
    std::deque<bool> answers;
    // What a won game does beyond its line; nothing by default.
    std::function<void(int result)> onGameWon;

    bool StartEnabled() const { return startEnabled_; }
    const std::string& MessageText() const { return messageText_; }
    std::ostream& Out() { return out_; }

    void ShowEmptyGrids() override;
    void CellChanged(Side grid, int cell, CellShows shows) override;
    void ShowMessage(const std::string& text) override;
    void EnableStart(bool enable) override;
    void UpdateWindow() override;
    bool AskToContinue() override;
    void PlaySound(Cue cue) override;
    void GameWon(int result) override;
    void RunWelcome() override {}
    void ShowBoard() override {}

private:
    std::ostream& out_;
    std::string messageText_;
    bool startEnabled_ = true;
};

}  // namespace shtormal::testing

#pragma once

#include <deque>
#include <functional>
#include <ostream>
#include <string>

#include "engine/engine.h"

// A window without a screen: everything the game shows, asks and plays is
// printed as one line, in call order.  The trace tool, the tests and the
// benchmark drive the engine through it.
namespace shtormal::trace {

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

class TraceWindow : public GameView {
public:
    TraceWindow(std::ostream& out, std::int64_t seed);

    GameState state{};
    TracedRandom random;
    SteppingClock clock;
    Engine engine{state, *this, random, clock};

    // Answers to the end-of-game question, used in order; "no" once used up.
    std::deque<bool> answers;
    // The records qualification of a won game; by default only traced.
    std::function<void(int result)> checkNewRecord;

    bool StartEnabled() const { return startEnabled_; }
    const std::string& MessageText() const { return messageText_; }
    std::ostream& Out() { return out_; }

    // The window opens.
    void Open();
    // A press of Start, refused while the button is disabled.
    void PressStart();
    // A click in cell (column, row) of the computer's grid, or elsewhere.
    void ClickCell(int column, int row);
    void ClickOutside();
    void NewGame();
    // The state dump that ends a trace.
    void DumpState();

    void ShowEmptyGrids() override;
    void CellChanged(Side grid, int cell, CellMark mark) override;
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

}  // namespace shtormal::trace

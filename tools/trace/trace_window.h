#pragma once

#include <deque>
#include <functional>
#include <ostream>
#include <string>

#include "engine/engine.h"

// A window without a screen: every window operation the engine calls is
// printed as one line, in call order.  The trace tool and the tests drive
// the engine through it.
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

// Every reading of the clock is one second after the previous one.
class SteppingClock final : public Clock {
public:
    explicit SteppingClock(std::int64_t first) : next_(first) {}
    std::int64_t Now() override { return next_++; }

private:
    std::int64_t next_;
};

class TraceWindow : public WindowOps {
public:
    TraceWindow(std::ostream& out, std::int64_t seed);

    GameState state{};
    TracedRandom random;
    SteppingClock clock;
    Engine engine{state, *this, random, clock};

    // Answers to the end-of-game question, used in order; "no" once used up.
    std::deque<bool> answers;
    // The records qualification; by default only traced.
    std::function<void()> checkNewRecord;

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

    const GridLayout& Layout() const override { return layout_; }
    void DrawEmptyGrids() override;
    void DrawShipCell(int gridLeft, int gridTop, int cell) override;
    void DrawHitMark(int gridLeft, int gridTop, int cell) override;
    void DrawMissMark(int gridLeft, int gridTop, int cell) override;
    void SetMessageText(const std::string& text) override { messageText_ = text; }
    void UpdateData() override;
    void ShowMessageLine() override {}
    void EnableStartButton(bool enable) override;
    int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override;
    void UpdateWindow() override;
    void PlayWaveResource(int id) override;
    void PlayFileSound(const std::string& name) override;
    void CheckNewRecord() override;
    void OnStart() override;
    void RunWelcome() override {}
    void ShowBoard() override {}

private:
    const char* GridName(int gridLeft) const;

    std::ostream& out_;
    GridLayout layout_;
    std::string messageText_;
    bool startEnabled_ = true;
};

}  // namespace shtormal::trace

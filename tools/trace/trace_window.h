#pragma once

#include <cstdint>
#include <ostream>

#include "engine/game.h"
#include "engine/testing/recording_view.h"

// The trace tool's window: a game shown through the recording view, on the
// traced generator and a clock that steps a second at each reading.
namespace shtormal::trace {

class TraceWindow {
public:
    TraceWindow(std::ostream& out, std::int64_t seed);

    testing::RecordingView view;

    // The window opens.
    void Open() { game_.WindowOpened(); }
    // A press of Start, refused while the button is disabled.
    void PressStart();
    // A click in cell (column, row) of the computer's grid, or elsewhere.
    void ClickCell(int column, int row) { game_.ShootAt(column * 10 + row); }
    void ClickOutside() { game_.ClickOutside(); }
    void NewGame() { game_.NewGame(); }
    // The player's own fleet, put while the placement is offered; refused
    // after the first shot or the last game with "placement-closed".
    void PlaceFleet(const Fleet& fleet);
    void ChooseLevel(Level level) { game_.ChooseLevel(level); }
    // The state dump that ends a trace.
    void DumpState();

    const Game& game() const { return game_; }

private:
    std::ostream& out_;
    testing::TracedRandom random_;
    SteppingClock clock_;
    Game game_;
};

}  // namespace shtormal::trace

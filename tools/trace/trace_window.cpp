/*
 * Drives a game from trace commands and prints what comes of them as text lines. Presses, clicks
 * and fleets go to the game, which answers through the recording view. The view, the generator and
 * the dump write to one stream, so their lines stand in the order of the events. DumpState only
 * reads the game's state.
 */
#include "tools/trace/trace_window.h"

namespace shtormal::trace {

// The game takes the view, the generator and the clock, so it must stay the last member declared:
// members are built in declaration order.
TraceWindow::TraceWindow(std::ostream& out, std::int64_t seed)
    : view(out), out_(out), random_(out), clock_(seed), game_(view, random_, clock_) {}

void TraceWindow::PressStart() {
    // The view's button state decides here; a refused press never reaches the game.
    if (!view.StartEnabled()) {
        out_ << "start-disabled\n";
        return;
    }
    game_.PressStart();
}

void TraceWindow::PlaceFleet(const Fleet& fleet) {
    // The game itself judges the fleet; only NotOffered is reported here.
    if (game_.PutFleet(fleet).outcome == Placement::Outcome::NotOffered) out_ << "placement-closed\n";
}

void TraceWindow::DumpState() {
    const GameState& s = game_.State();
    out_ << "state playerSunk=" << s.playerSunk << " computerSunk=" << s.computerSunk << " missCount=" << s.missCount
         << " gameResult=" << s.gameResult << " gameOver=" << static_cast<int>(s.gameOver)
         << " started=" << static_cast<int>(s.started) << " playerWins=" << s.playerWins
         << " computerWins=" << s.computerWins << " playerShotCount=" << s.playerShotCount
         << " computerShotCount=" << s.computerShotCount << " huntMode=" << static_cast<int>(s.huntMode)
         << " nextTarget=" << s.nextTarget << " anchor=" << s.anchor << " computerTarget=" << s.computerTarget
         << " placementPass=" << s.placementPass << " hits2a=" << s.hits2a << " hits2b=" << s.hits2b
         << " hits2c=" << s.hits2c << " hits3a=" << s.hits3a << " hits3b=" << s.hits3b << " hits4=" << s.hits4 << '\n';
    const auto fleet = [&](const char* name, const Grid& g) {
        out_ << name << ' ';
        for (int c = 0; c < CELL_COUNT; ++c) out_ << FleetAt(g, c);
        out_ << '\n';
    };
    const auto marks = [&](const char* name, const Grid& g) {
        out_ << name << ' ';
        for (int i = 0; i < CELL_COUNT; ++i) {
            // Cell 37 is column 3, row 7, as ClickCell numbers it.
            const int m = g[i / 10][i % 10];
            out_ << (m == MARK_HIT ? 'x' : m == MARK_MISS ? 'o' : '.');
        }
        out_ << '\n';
    };
    fleet("playerFleet", s.playerFleet);
    fleet("computerFleet", s.computerFleet);
    out_ << "computerFleetCells";
    for (int c : s.computerFleetCells) out_ << ' ' << c;
    out_ << '\n';
    marks("playerMarks", s.playerMarks);
    marks("computerMarks", s.computerMarks);
}

}  // namespace shtormal::trace

#include "trace_window.h"

#include "engine/game_end.h"
#include "engine/player_shot.h"
#include "engine/start.h"

namespace shtormal::trace {
void TracedRandom::Seed(std::uint32_t seed) {
    out_ << "seed " << seed << '\n';
    crt_.Seed(seed);
}

TraceWindow::TraceWindow(std::ostream& out, std::int64_t seed) : random(out), clock(seed), out_(out) {}

void TraceWindow::Open() { OnInitGame(engine); }

void TraceWindow::PressStart() {
    if (!startEnabled_) {
        out_ << "start-disabled\n";
        return;
    }
    OnStart(engine);
}

void TraceWindow::ClickCell(int column, int row) { OnLButtonDown(engine, column * 10 + row); }

void TraceWindow::ClickOutside() { OnLButtonDown(engine, std::nullopt); }

void TraceWindow::NewGame() { OnNewGame(engine); }

void TraceWindow::DumpState() {
    const GameState& s = state;
    out_ << "state playerSunk=" << s.playerSunk << " computerSunk=" << s.computerSunk << " missCount=" << s.missCount
         << " gameResult=" << s.gameResult << " gameOver=" << s.gameOver << " started=" << s.started
         << " playerWins=" << s.playerWins << " computerWins=" << s.computerWins
         << " playerShotCount=" << s.playerShotCount << " computerShotCount=" << s.computerShotCount
         << " huntMode=" << s.huntMode << " nextTarget=" << s.nextTarget << " anchor=" << s.anchor
         << " computerTarget=" << s.computerTarget << " placementPass=" << s.placementPass << " hits2a=" << s.hits2a
         << " hits2b=" << s.hits2b << " hits2c=" << s.hits2c << " hits3a=" << s.hits3a << " hits3b=" << s.hits3b
         << " hits4=" << s.hits4 << '\n';
    const auto fleet = [&](const char* name, const Grid& g) {
        out_ << name << ' ';
        for (int c = 0; c < CELL_COUNT; ++c) out_ << FleetAt(g, c);
        out_ << '\n';
    };
    const auto marks = [&](const char* name, const Grid& g) {
        out_ << name << ' ';
        for (int i = 0; i < CELL_COUNT; ++i) {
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

void TraceWindow::ShowEmptyGrids() { out_ << "grids\n"; }

void TraceWindow::CellChanged(Side grid, int cell, CellMark mark) {
    const char* side = grid == Side::Player ? "player" : "computer";
    switch (mark) {
        case CellMark::Ship: out_ << "ship " << cell << '\n'; break;
        case CellMark::Hit: out_ << "hit " << side << ' ' << cell << '\n'; break;
        case CellMark::Miss: out_ << "miss " << side << ' ' << cell << '\n'; break;
    }
}

void TraceWindow::ShowMessage(const std::string& text) {
    messageText_ = text;
    out_ << "message " << messageText_ << '\n';
}

void TraceWindow::EnableStart(bool enable) {
    startEnabled_ = enable;
    out_ << "start-button " << (enable ? "on" : "off") << '\n';
}

bool TraceWindow::AskToContinue() {
    const bool yes = !answers.empty() && answers.front();
    if (!answers.empty()) answers.pop_front();
    out_ << "question\nanswer " << (yes ? "yes" : "no") << '\n';
    return yes;
}

void TraceWindow::UpdateWindow() { out_ << "update-window\n"; }

void TraceWindow::PlaySound(Cue cue) {
    // The built-in sounds keep the numbers they have always been traced by.
    switch (cue) {
        case Cue::Startup: out_ << "wave 167\n"; return;
        case Cue::ShipLost: out_ << "wave 157\n"; return;
        default: out_ << "sound " << CueFileName(cue) << '\n'; return;
    }
}

void TraceWindow::GameWon(int result) {
    out_ << "records " << result << '\n';
    if (checkNewRecord) checkNewRecord(result);
}

}  // namespace shtormal::trace

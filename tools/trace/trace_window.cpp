#include "trace_window.h"

#include "engine/game_end.h"
#include "engine/player_shot.h"
#include "engine/start.h"

namespace shtormal::trace {
namespace {

// The client area of the game window with its default font, in pixels.
constexpr int kClientWidth = 603;
constexpr int kClientHeight = 388;

}  // namespace

void TracedRandom::Seed(std::uint32_t seed) {
    out_ << "seed " << seed << '\n';
    crt_.Seed(seed);
}

TraceWindow::TraceWindow(std::ostream& out, std::int64_t seed)
    : random(out), clock(seed), out_(out), layout_(LayoutGrids(kClientWidth, kClientHeight)) {}

void TraceWindow::Open() { OnInitGame(engine); }

void TraceWindow::PressStart() {
    if (!startEnabled_) {
        out_ << "start-disabled\n";
        return;
    }
    OnStart();
}

void TraceWindow::ClickCell(int column, int row) {
    const CellRect& r = layout_.computerCellRects[row * 10 + column];
    OnLButtonDown(engine, r.left, r.top);
}

void TraceWindow::ClickOutside() { OnLButtonDown(engine, 0, 0); }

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

const char* TraceWindow::GridName(int gridLeft) const {
    return gridLeft == layout_.playerGridLeft ? "player" : "computer";
}

void TraceWindow::DrawEmptyGrids() { out_ << "grids\n"; }

void TraceWindow::DrawShipCell(int, int, int cell) { out_ << "ship " << cell << '\n'; }

void TraceWindow::DrawHitMark(int gridLeft, int, int cell) {
    out_ << "hit " << GridName(gridLeft) << ' ' << cell << '\n';
}

void TraceWindow::DrawMissMark(int gridLeft, int, int cell) {
    out_ << "miss " << GridName(gridLeft) << ' ' << cell << '\n';
}

void TraceWindow::UpdateData() { out_ << "message " << messageText_ << '\n'; }

void TraceWindow::EnableStartButton(bool enable) {
    startEnabled_ = enable;
    out_ << "start-button " << (enable ? "on" : "off") << '\n';
}

int TraceWindow::MessageBox(const std::string&, const std::string&, unsigned) {
    const bool yes = !answers.empty() && answers.front();
    if (!answers.empty()) answers.pop_front();
    out_ << "question\nanswer " << (yes ? "yes" : "no") << '\n';
    return yes ? IDYES : IDNO;
}

void TraceWindow::UpdateWindow() { out_ << "update-window\n"; }

void TraceWindow::PlayWaveResource(int id) { out_ << "wave " << id << '\n'; }

void TraceWindow::PlayFileSound(const std::string& name) { out_ << "sound " << name << '\n'; }

void TraceWindow::CheckNewRecord() {
    out_ << "records " << state.gameResult << '\n';
    if (checkNewRecord) checkNewRecord();
}

void TraceWindow::OnStart() { shtormal::OnStart(engine); }

}  // namespace shtormal::trace

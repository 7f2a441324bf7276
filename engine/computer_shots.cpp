/*
 * Stores the computer's shots in playerMarks, for display, and in computerShots, for the aiming
 * code. The two record functions write the mark before ShownAt reads the state, then append the
 * shot. FinishShip builds on both: it records the last hit, then a miss on each surrounding cell.
 */
#include "engine/computer_shots.h"

#include "engine/cell_list.h"
#include "engine/neighbours.h"
#include "engine/shown_cell.h"

namespace shtormal {

bool InComputerShots(const GameState& s, int c) { return InList(s.computerShots, s.computerShotCount, c); }

void AppendComputerShot(GameState& s, int c) {
    if (s.computerShotCount >= SHOT_LIST_SIZE) {
        if (InComputerShots(s, c)) return;
        std::int32_t kept = 0;
        for (std::int32_t i = 0; i < s.computerShotCount && i < SHOT_LIST_SIZE; ++i) {
            const int x = s.computerShots[i];
            // Compacting in place works because kept never passes i, so only entries already read
            // are overwritten.
            if (!InList(s.computerShots, kept, x)) s.computerShots[kept++] = x;
        }
        for (std::int32_t i = kept; i < SHOT_LIST_SIZE; ++i) s.computerShots[i] = -1;
        s.computerShotCount = kept;
    }
    Append(s.computerShots, s.computerShotCount, c);
}

void RecordComputerHit(Engine& e, int c) {
    if (!IsCell(c)) return;
    MarkAt(e.state.playerMarks, c) = MARK_HIT;
    e.view.CellChanged(Side::Player, c, ShownAt(e.state, Side::Player, c));
    AppendComputerShot(e.state, c);
}

void RecordComputerMiss(Engine& e, int c) {
    if (!IsCell(c)) return;
    MarkAt(e.state.playerMarks, c) = MARK_MISS;
    e.view.CellChanged(Side::Player, c, ShownAt(e.state, Side::Player, c));
    AppendComputerShot(e.state, c);
}

void FinishShip(Engine& e, int n) {
    GameState& s = e.state;
    const int c = s.computerTarget;
    RecordComputerHit(e, c);
    // A dealt fleet has a second three-cell ship, which must start without a hunt mode; it has
    // only one four-cell ship.
    if (IsCell(c) && FleetAt(s.playerFleet, c) == 3) s.huntMode = HuntMode::None;
    e.view.PlaySound(Cue::ShipLost);
    ++s.computerSunk;
    s.targetHits[n - 1] = c;
    // With -1 here the next shot is drawn at random.
    s.nextTarget = -1;
    // A hand-made fleet can leave gaps in the hit list; only real cells are
    // surrounded.
    int ship[4];
    int cells = 0;
    for (int i = 0; i < n && i < 4; ++i)
        if (IsCell(s.targetHits[i])) ship[cells++] = s.targetHits[i];
    if (cells == 0) return;
    for (int x : ShipSurroundings(ship, cells)) RecordComputerMiss(e, x);
}

}  // namespace shtormal

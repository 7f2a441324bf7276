#include "engine/computer_turn.h"

#include "engine/computer_shots.h"
#include "engine/level_turn.h"
#include "engine/line_hunt.h"
#include "engine/neighbours.h"

namespace shtormal {
namespace {

// Which cells are in computerShots, for the random draw's rejection loop.
struct ShotCells {
    bool shot[CELL_COUNT] = {};
    int unshot = CELL_COUNT;

    explicit ShotCells(const GameState& s) {
        for (std::int32_t i = 0; i < s.computerShotCount; ++i) {
            const int c = s.computerShots[i];
            if (IsCell(c) && !shot[c]) {
                shot[c] = true;
                --unshot;
            }
        }
    }
};

void SinkOneCellShip(Engine& e) {
    GameState& s = e.state;
    const int c = s.computerTarget;
    RecordComputerHit(e, c);
    e.view.PlaySound(Cue::ShipLost);
    ++s.computerSunk;
    for (int x : RingNeighbours(c)) RecordComputerMiss(e, x);
}

// The first hit on a ship of two to four cells, and the random pick of one
// of its cross neighbours not fired at yet.  False when every neighbour has
// been fired at, which only a hand-made fleet can bring about.
bool FirstHit(Engine& e) {
    GameState& s = e.state;
    const int c = s.computerTarget;
    RecordComputerHit(e, c);
    s.targetHits[0] = c;
    s.anchor = c;
    const CrossList cross = CrossNeighbours(c);
    bool anyFree = false;
    for (int x : cross) anyFree = anyFree || !InComputerShots(s, x);
    if (!anyFree) return false;
    do {
        s.computerTarget = cross[static_cast<std::size_t>(e.random.Next() % 4)];
    } while (InComputerShots(s, s.computerTarget));
    return true;
}

HuntResult PickMiss(Engine& e) {
    GameState& s = e.state;
    RecordComputerMiss(e, s.computerTarget);
    s.nextTarget = s.anchor;
    return HuntResult::Missed;
}

HuntResult AttackShip(Engine& e, int size) {
    GameState& s = e.state;
    if (size == 3 && s.huntMode == HuntMode::ThreeCellTwoHits) return LineHuntResume(e, 3);
    if (size == 4 && (s.huntMode == HuntMode::FourCellTwoHits || s.huntMode == HuntMode::FourCellThreeHits))
        return LineHuntResume(e, 4);
    if (!FirstHit(e)) {
        s.nextTarget = s.anchor;
        return HuntResult::Missed;
    }
    if (FleetAt(s.playerFleet, s.computerTarget) != size) return PickMiss(e);
    if (size == 2) {
        FinishShip(e, 2);
        return HuntResult::Sunk;
    }
    return LineHuntSecondHit(e, size);
}

}  // namespace

void ComputerTurn(Engine& e) {
    // The easy and the strong computer choose their cells their own way.
    if (e.level != Level::Normal) {
        LevelTurn(e);
        return;
    }
    GameState& s = e.state;
    for (;;) {
        const ShotCells shots(s);
        if (shots.unshot == 0) return;
        do {
            s.computerTarget = e.random.Next() % 100;
        } while (shots.shot[s.computerTarget]);
        if (s.nextTarget != -1) {
            if (IsCell(s.nextTarget))
                s.computerTarget = s.nextTarget;
            else
                s.nextTarget = -1;  // never aim off the board
        }
        const int size = FleetAt(s.playerFleet, s.computerTarget);
        if (size == 0) {
            RecordComputerMiss(e, s.computerTarget);
            return;
        }
        if (size == 1) {
            SinkOneCellShip(e);
        } else if (size >= 2 && size <= 4) {
            if (AttackShip(e, size) == HuntResult::Missed) return;
        } else {
            return;  // not a ship size: nothing sensible to fire at
        }
        if (s.computerSunk >= 10) return;
    }
}

}  // namespace shtormal

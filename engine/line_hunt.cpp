#include "engine/line_hunt.h"

#include "engine/neighbours.h"

namespace shtormal {
namespace {

int Direction(const GameState& s) { return s.targetHits[1] - s.targetHits[0]; }

// h + d counts as on the line when it is one of h's cross neighbours, that
// is when the next cell beyond h lies in the same column or row.
bool NextOnLine(int h, int d) {
    for (int x : CrossNeighbours(h))
        if (x == h + d) return true;
    return false;
}

// The shot at computerTarget found water: the ship goes on at the other
// side of the anchor.
HuntResult LineMiss(Engine& e, int d) {
    GameState& s = e.state;
    s.nextTarget = CellAlong(s.anchor, -d, 1);
    RecordComputerMiss(e, s.computerTarget);
    return HuntResult::Missed;
}

// A target computed from a hand-made fleet that lies off the board is never
// fired at: the turn ends there.
HuntResult OffBoard(GameState& s) {
    s.nextTarget = -1;
    return HuntResult::Missed;
}

HuntResult FourCellLineStep(Engine& e);

HuntResult FourCellThirdHit(Engine& e) {
    GameState& s = e.state;
    RecordComputerHit(e, s.computerTarget);
    s.targetHits[2] = s.computerTarget;
    s.huntMode = HuntMode::FourCellThreeHits;
    return FourCellLineStep(e);
}

HuntResult FourCellLineStep(Engine& e) {
    GameState& s = e.state;
    const int h = s.computerTarget;
    const int d = Direction(s);
    if (NextOnLine(h, d)) {
        s.computerTarget = h + d;
        if (s.huntMode == HuntMode::FourCellThreeHits) {
            const bool thirdOnAnchorSide =
                d > 0 ? s.targetHits[2] < s.targetHits[1] : s.targetHits[2] > s.targetHits[1];
            if (thirdOnAnchorSide) s.computerTarget = CellAlong(s.anchor, -d, 2);
        }
    } else {
        s.computerTarget = CellAlong(s.anchor, -d, s.huntMode == HuntMode::FourCellTwoHits ? 1 : 2);
    }
    if (!IsCell(s.computerTarget)) return OffBoard(s);
    if (FleetAt(s.playerFleet, s.computerTarget) == 4) {
        if (s.huntMode == HuntMode::FourCellTwoHits) return FourCellThirdHit(e);
        FinishShip(e, 4);
        return HuntResult::Sunk;
    }
    return LineMiss(e, d);
}

}  // namespace

HuntResult LineHuntSecondHit(Engine& e, int size) {
    GameState& s = e.state;
    if (size == 3) {
        RecordComputerHit(e, s.computerTarget);
        s.huntMode = HuntMode::ThreeCellTwoHits;
        s.targetHits[1] = s.computerTarget;
        const int d = Direction(s);
        if (NextOnLine(s.computerTarget, d))
            s.computerTarget += d;
        else
            s.computerTarget = CellAlong(s.anchor, -d, 1);
        if (!IsCell(s.computerTarget)) return OffBoard(s);
        if (FleetAt(s.playerFleet, s.computerTarget) == 3) {
            FinishShip(e, 3);
            return HuntResult::Sunk;
        }
        return LineMiss(e, d);
    }
    s.huntMode = HuntMode::FourCellTwoHits;
    RecordComputerHit(e, s.computerTarget);
    s.targetHits[1] = s.computerTarget;
    return FourCellLineStep(e);
}

HuntResult LineHuntResume(Engine& e, int size) {
    if (size == 3 || e.state.huntMode == HuntMode::FourCellThreeHits) {
        FinishShip(e, size);
        return HuntResult::Sunk;
    }
    return FourCellThirdHit(e);
}

}  // namespace shtormal

/*
 * Carries out the player's shots. A click goes through OnLButtonDown to PlayerShot, which looks up
 * the ship's length at the cell and enters the shot in playerShots. A new miss hands over to
 * ComputerTurn, while a hit leaves the turn with the player. Hits on ships of two to four cells
 * gather in records in the game state until the ship is complete, when the cells round it are
 * marked as misses. CheckGameEnd comes last, so it sees the shots of both sides.
 */
#include "engine/player_shot.h"

#include "engine/cell_list.h"
#include "engine/computer_turn.h"
#include "engine/game_end.h"
#include "engine/neighbours.h"
#include "engine/shown_cell.h"
#include "engine/texts.h"

namespace shtormal {
namespace {

// Points into the GameState, so hits written through it are kept from one shot to the next.
struct HitRecord {
    std::int32_t* cells;  // 5 entries
    std::int32_t* count;
};

// The mark goes into the computer's grid, then on screen.
void MarkOnComputerGrid(Engine& e, int c, std::int32_t mark) {
    MarkAt(e.state.computerMarks, c) = mark;
    // ShownAt reads the mark back from the state, so this must follow the assignment.
    e.view.CellChanged(Side::Computer, c, ShownAt(e.state, Side::Computer, c));
}

// Adds to playerShots but not to missCount: a later click on such a cell is a repeat that costs no
// miss and gives the computer no turn.
void MarkMissOnComputerGrid(Engine& e, int x) {
    GameState& s = e.state;
    Append(s.playerShots, s.playerShotCount, x);
    MarkOnComputerGrid(e, x, MARK_MISS);
}

// The player has sunk the ship whose cells stand in cells[0..n-1].
void SinkComputerShip(Engine& e, const std::int32_t* cells, int n) {
    for (int x : ShipSurroundings(cells, n)) MarkMissOnComputerGrid(e, x);
    ++e.state.playerSunk;
}

int SlotInComputerFleet(const GameState& s, int c) {
    for (int k = 0; k < FLEET_CELLS; ++k)
        if (s.computerFleetCells[k] == c) return k;
    return -1;
}

// The record of the two- or three-cell ship in slot k, or none for a slot
// that holds no such ship.
HitRecord RecordOfSlot(GameState& s, int k) {
    // Ships of equal length are told apart by slot: a hit in slot 8 joins those in slots 7 and 9
    // in hitCells3b.
    switch (k) {
        case 4:
        case 5:
        case 6: return {s.hitCells3a, &s.hits3a};
        case 7:
        case 8:
        case 9: return {s.hitCells3b, &s.hits3b};
        case 10:
        case 11: return {s.hitCells2a, &s.hits2a};
        case 12:
        case 13: return {s.hitCells2b, &s.hits2b};
        case 14:
        case 15: return {s.hitCells2c, &s.hits2c};
        default: return {nullptr, nullptr};
    }
}

void RecordHit(Engine& e, const HitRecord& record, int c) {
    // Written at the old count, so the first hit lands in cells[0]; the range check keeps the
    // write inside the 5 entries.
    if (*record.count >= 0 && *record.count < 5) record.cells[*record.count] = c;
    MarkOnComputerGrid(e, c, MARK_HIT);
    ++*record.count;
    Append(e.state.playerShots, e.state.playerShotCount, c);
}

// After a hit on a ship of n = 2 or 3 cells: a record that has reached n hits
// is that ship, sunk; every record at n or more starts again from 0.
void SinkIfComplete(Engine& e, std::initializer_list<HitRecord> records, int n) {
    for (const HitRecord& r : records) {
        if (*r.count == n) {
            SinkComputerShip(e, r.cells, n);
            break;
        }
    }
    // Without the return to 0, hits2a would stay at 2 and the first hit on another two-cell ship
    // would count the sunk one again.
    for (const HitRecord& r : records)
        if (*r.count >= n) *r.count = 0;
}

}  // namespace

int ComputerShipSize(const GameState& s, int column, int row) { return s.computerFleet[column][row]; }

void OnLButtonDown(Engine& e, std::optional<int> cell) {
    GameState& s = e.state;
    if (!s.started) return;
    if (cell && IsCell(*cell) && !s.gameOver) {
        e.view.EnableStart(false);
        e.view.ShowMessage(texts::GOOD_LUCK);
        // Cell code 45 is column 4, row 5.
        PlayerShot(e, *cell / 10, *cell % 10);
    }
    CheckGameEnd(e);
}

void PlayerShot(Engine& e, int column, int row) {
    GameState& s = e.state;
    if (column < 0 || column > 9 || row < 0 || row > 9) return;
    const int c = column * 10 + row;
    // The marks are indexed row first, the fleet column first.
    std::int32_t& mark = s.computerMarks[row][column];
    const int size = ComputerShipSize(s, column, row);

    if (size == 0) {
        mark = MARK_MISS;
        // A repeated shot stops here, before the miss count and the computer's turn.
        if (InList(s.playerShots, s.playerShotCount, c)) return;
        Append(s.playerShots, s.playerShotCount, c);
        ++s.missCount;
        MarkOnComputerGrid(e, c, MARK_MISS);
        ComputerTurn(e);
        return;
    }

    mark = MARK_HIT;
    if (InList(s.playerShots, s.playerShotCount, c)) return;

    switch (size) {
        case 1:
            MarkOnComputerGrid(e, c, MARK_HIT);
            Append(s.playerShots, s.playerShotCount, c);
            ++s.playerSunk;
            for (int x : RingNeighbours(c)) MarkMissOnComputerGrid(e, x);
            break;
        case 2:
        case 3: {
            const HitRecord record = RecordOfSlot(s, SlotInComputerFleet(s, c));
            if (record.cells == nullptr) return;
            RecordHit(e, record, c);
            if (size == 2)
                SinkIfComplete(e, {{s.hitCells2a, &s.hits2a}, {s.hitCells2b, &s.hits2b}, {s.hitCells2c, &s.hits2c}}, 2);
            else
                SinkIfComplete(e, {{s.hitCells3a, &s.hits3a}, {s.hitCells3b, &s.hits3b}}, 3);
            break;
        }
        case 4:
            if (s.hits4 >= 0 && s.hits4 < 5) s.hitCells4[s.hits4] = c;
            Append(s.playerShots, s.playerShotCount, c);
            MarkOnComputerGrid(e, c, MARK_HIT);
            ++s.hits4;
            // Tested right after the increment, so the ship sinks once, on its fourth hit.
            if (s.hits4 == 4) SinkComputerShip(e, s.hitCells4, 4);
            break;
        default: break;
    }
}

}  // namespace shtormal

/*
 * Derives what a cell shows from its mark and, on the player's grid alone, its fleet entry; a cell
 * off the board keeps the default CellShows.
 */
#include "engine/shown_cell.h"

namespace shtormal {

CellShows ShownAt(const GameState& s, Side grid, int cell) {
    CellShows shows;
    if (!IsCell(cell)) return shows;
    const int mark = MarkAt(grid == Side::Player ? s.playerMarks : s.computerMarks, cell);
    if (mark == MARK_HIT) shows.shot = Shot::Hit;
    if (mark == MARK_MISS) shows.shot = Shot::Miss;
    if (grid == Side::Player) {
        const int entry = FleetAt(s.playerFleet, cell);
        shows.ship = entry >= 1 && entry <= 4;  // a ship's length
    }
    return shows;
}

}  // namespace shtormal

#pragma once

#include <QString>
#include <array>
#include <vector>

#include "engine/game_view.h"
#include "ui/window/board_painter.h"

// What the shots of a turn did, read from what the grids show, in the words
// a player says aloud: the cell's coordinate and «мимо», «ранен» or «убит».
namespace shtormal::ui {

// Ships never touch, not even at a corner: the hits that touch are one
// ship, and it is sunk once every cell around it shows a shot.
bool sunkAt(const board::ShownCells& cells, Side grid, int cell);

// Columns А to К, rows 1 to 10: «Б5».
QString columnLetter(int column);
QString cellCoordinate(int cell);

enum class ShotResult { Miss, Wounded, Sunk };

struct ShotReport {
    Side grid;
    int cell;
    ShotResult result;
    friend bool operator==(const ShotReport&, const ShotReport&) = default;
};

// Collects the cells that change during a turn and tells, once the turn is
// through, which of them were shots and what each did.  A miss drawn around
// a ship that was sunk in the same turn is no shot: it is kept as filled in.
class ShotReports {
public:
    // A cell now shows this (already stored in the cells read by take()).
    void cellChanged(Side grid, int cell, CellShows shows);
    // The shots since the last call, in the order they were fired.
    std::vector<ShotReport> take(const board::ShownCells& cells);
    // The cells of the ship whose hit is at cell.
    static std::vector<int> shipOf(const board::ShownCells& cells, Side grid, int cell);
    // The cell's miss was drawn around a sunk ship, not shot.
    bool filledIn(Side grid, int cell) const { return filled_[index(grid, cell)]; }

private:
    static int index(Side grid, int cell) { return (grid == Side::Player ? 0 : 100) + cell; }

    struct Change {
        Side grid;
        int cell;
        Shot shot;
    };
    std::vector<Change> pending_;
    std::array<bool, 200> filled_{};
};

}  // namespace shtormal::ui

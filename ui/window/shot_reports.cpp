/*
 * Sorts the cell changes of one turn into shots and squares merely filled in around a sunk ship.
 * cellChanged() queues each shown shot in order; take() replays the queue against the cells as
 * they stand at the end of the turn, asking sunkAt() and shipOf() what each hit did, then empties
 * it. Cells are numbered down the columns, column * 10 + row, so 14 is column 1, row 4, or «Б5».
 */
#include "ui/window/shot_reports.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <cstdlib>

namespace shtormal::ui {
namespace {

bool onGrid(int column, int row) { return column >= 0 && column < 10 && row >= 0 && row < 10; }

}  // namespace

// Every hit reached from the cell through the eight neighbours.
std::vector<int> ShotReports::shipOf(const board::ShownCells& cells, Side grid, int cell) {
    // The list is the result and the work queue at once: cells found are appended and visited in
    // turn. It is walked by index because push_back may move the elements.
    std::vector<int> ship{cell};
    for (std::size_t i = 0; i < ship.size(); ++i) {
        const int column = ship[i] / 10, row = ship[i] % 10;
        for (int dc = -1; dc <= 1; ++dc)
            for (int dr = -1; dr <= 1; ++dr) {
                // Below row 9 the sum runs into the next column, 9 + 1 = 10 being the top of
                // column 1, so onGrid() has to refuse the pair before c is used.
                const int c = (column + dc) * 10 + row + dr;
                if (!onGrid(column + dc, row + dr) || cells.at(grid, c).shot != Shot::Hit) continue;
                if (std::find(ship.begin(), ship.end(), c) == ship.end()) ship.push_back(c);
            }
    }
    return ship;
}

namespace {

bool touches(const std::vector<int>& ship, int cell) {
    for (int c : ship)
        if (std::abs(c / 10 - cell / 10) <= 1 && std::abs(c % 10 - cell % 10) <= 1) return true;
    return false;
}

}  // namespace

bool sunkAt(const board::ShownCells& cells, Side grid, int cell) {
    if (cell < 0 || cell >= 100 || cells.at(grid, cell).shot != Shot::Hit) return false;
    for (int c : ShotReports::shipOf(cells, grid, cell)) {
        const int column = c / 10, row = c % 10;
        for (int dc = -1; dc <= 1; ++dc)
            for (int dr = -1; dr <= 1; ++dr)
                if (onGrid(column + dc, row + dr) && cells.at(grid, (column + dc) * 10 + row + dr).shot == Shot::None)
                    return false;
    }
    return true;
}

QString columnLetter(int column) {
    const QStringList columns =
        QCoreApplication::translate("BoardAccessible", "А Б В Г Д Е Ж З И К", "the grid's column letters")
            .split(QLatin1Char(' '));
    return column >= 0 && column < columns.size() ? columns[column] : QString::number(column + 1);
}

QString cellCoordinate(int cell) { return columnLetter(cell / 10) + QString::number(cell % 10 + 1); }

void ShotReports::cellChanged(Side grid, int cell, CellShows shows) {
    // Past the range, cell 100 of the player's grid would share its mark with cell 0 of the
    // computer's.
    if (cell < 0 || cell >= 100) return;
    filled_[index(grid, cell)] = false;
    if (shows.shot != Shot::None) pending_.push_back({grid, cell, shows.shot});
}

std::vector<ShotReport> ShotReports::take(const board::ShownCells& cells) {
    std::vector<ShotReport> reports;
    // The ships sunk by the hits seen so far in this turn.
    std::vector<std::pair<Side, std::vector<int>>> sunk;
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        const Change& change = pending_[i];
        // The queue keeps what was shown then, the cells what is shown now; an entry that no
        // longer matches is dropped.
        if (cells.at(change.grid, change.cell).shot != change.shot) continue;  // changed again since
        if (change.shot == Shot::Miss) {
            bool filled = false;
            for (const auto& [grid, ship] : sunk)
                filled = filled || (grid == change.grid && touches(ship, change.cell));
            if (filled) {
                filled_[index(change.grid, change.cell)] = true;
                continue;
            }
            reports.push_back({change.grid, change.cell, ShotResult::Miss});
            continue;
        }
        ShotResult result = ShotResult::Wounded;
        if (sunkAt(cells, change.grid, change.cell)) {
            // Only the last hit of the turn on a ship sinks it.
            const std::vector<int> ship = shipOf(cells, change.grid, change.cell);
            bool hitAgain = false;
            // Cells already show the end of the turn, so every hit on a sunk ship looks like the
            // sinking one. With 23 and then 24 queued for one ship, 23 finds 24 behind it and
            // stays wounded, and 24 is sunk.
            for (std::size_t j = i + 1; j < pending_.size(); ++j)
                hitAgain = hitAgain || (pending_[j].grid == change.grid && pending_[j].shot == Shot::Hit &&
                                        std::find(ship.begin(), ship.end(), pending_[j].cell) != ship.end());
            if (!hitAgain) {
                result = ShotResult::Sunk;
                sunk.emplace_back(change.grid, ship);
            }
        }
        reports.push_back({change.grid, change.cell, result});
    }
    // The marks in filled_ stay for filledIn() until their cell changes again.
    pending_.clear();
    return reports;
}

}  // namespace shtormal::ui

#include "engine/ship_odds.h"

#include <vector>

#include "engine/fleet_rules.h"
#include "engine/neighbours.h"

namespace shtormal {
namespace {

// The ships of each length in a fleet.
constexpr std::array<int, 5> FLEET_COUNT = {0, 4, 3, 2, 1};

// The hits joined to the hit at c through their eight neighbours: one ship,
// since ships never touch.
std::vector<int> HitsJoinedTo(int c, const std::array<bool, CELL_COUNT>& hit) {
    std::vector<int> ship{c};
    std::array<bool, CELL_COUNT> seen{};
    seen[static_cast<std::size_t>(c)] = true;
    for (std::size_t i = 0; i < ship.size(); ++i) {
        for (int x : RingNeighbours(ship[i])) {
            const auto at = static_cast<std::size_t>(x);
            if (!hit[at] || seen[at]) continue;
            seen[at] = true;
            ship.push_back(x);
        }
    }
    return ship;
}

bool Contains(const int* cells, int n, int x) {
    for (int i = 0; i < n; ++i)
        if (cells[i] == x) return true;
    return false;
}

}  // namespace

Sightings SightingsOf(const GameState& s) {
    Sightings seen;
    std::array<bool, CELL_COUNT> hit{};
    for (int c = 0; c < CELL_COUNT; ++c) {
        const auto at = static_cast<std::size_t>(c);
        const int mark = MarkAt(s.playerMarks, c);
        seen.tried[at] = mark != 0;
        seen.water[at] = mark == MARK_MISS;
        hit[at] = mark == MARK_HIT;
    }
    std::array<int, 5> sunkCount{};
    std::array<bool, CELL_COUNT> done{};
    for (int c = 0; c < CELL_COUNT; ++c) {
        const auto at = static_cast<std::size_t>(c);
        if (!hit[at] || done[at]) continue;
        const std::vector<int> ship = HitsJoinedTo(c, hit);
        bool surrounded = true;
        for (int x : ship) {
            done[static_cast<std::size_t>(x)] = true;
            for (int y : RingNeighbours(x))
                surrounded =
                    surrounded && (hit[static_cast<std::size_t>(y)] || seen.water[static_cast<std::size_t>(y)]);
        }
        for (int x : ship) (surrounded ? seen.sunk : seen.wounded)[static_cast<std::size_t>(x)] = true;
        if (surrounded && ship.size() <= 4) ++sunkCount[ship.size()];
    }
    for (std::size_t length = 1; length <= 4; ++length)
        seen.afloat[length] = FLEET_COUNT[length] > sunkCount[length] ? FLEET_COUNT[length] - sunkCount[length] : 0;
    return seen;
}

CellCounts PlacementCounts(const Sightings& seen) {
    CellCounts counts{};
    std::vector<int> target;
    for (int c = 0; c < CELL_COUNT && target.empty(); ++c)
        if (seen.wounded[static_cast<std::size_t>(c)]) target = HitsJoinedTo(c, seen.wounded);

    for (int length = 1; length <= 4; ++length) {
        const int ships = seen.afloat[static_cast<std::size_t>(length)];
        if (ships == 0 || static_cast<int>(target.size()) > length) continue;
        for (Heading heading : {Heading::Down, Heading::Across}) {
            if (length == 1 && heading == Heading::Across) continue;  // the same cells as Down
            for (int column = 0; column < GRID_SIZE; ++column) {
                for (int row = 0; row < GRID_SIZE; ++row) {
                    const ShipPosition place{column, row, heading, length};
                    if (!place.OnBoard()) continue;
                    int cells[4];
                    bool agrees = true;
                    for (int k = 0; k < length; ++k) {
                        cells[k] = place.CellOf(k);
                        const auto at = static_cast<std::size_t>(cells[k]);
                        agrees = agrees && !seen.water[at] && !seen.sunk[at];
                    }
                    for (int k = 0; k < length && agrees; ++k) {
                        for (int y : RingNeighbours(cells[k])) {
                            const auto at = static_cast<std::size_t>(y);
                            if ((seen.wounded[at] || seen.sunk[at]) && !Contains(cells, length, y)) agrees = false;
                        }
                    }
                    for (int x : target) agrees = agrees && Contains(cells, length, x);
                    if (!agrees) continue;
                    for (int k = 0; k < length; ++k)
                        if (!seen.tried[static_cast<std::size_t>(cells[k])])
                            counts[static_cast<std::size_t>(cells[k])] += ships;
                }
            }
        }
    }
    return counts;
}

int RandomUntriedCell(const Sightings& seen, RandomSource& random) {
    int untried[CELL_COUNT];
    int n = 0;
    for (int c = 0; c < CELL_COUNT; ++c)
        if (!seen.tried[static_cast<std::size_t>(c)]) untried[n++] = c;
    if (n == 0) return -1;
    return untried[random.Next() % n];
}

int LikeliestCell(const Sightings& seen, RandomSource& random) {
    const CellCounts counts = PlacementCounts(seen);
    int best = 0;
    for (int count : counts) best = count > best ? count : best;
    if (best == 0) return RandomUntriedCell(seen, random);
    int likeliest[CELL_COUNT];
    int n = 0;
    for (int c = 0; c < CELL_COUNT; ++c)
        if (counts[static_cast<std::size_t>(c)] == best) likeliest[n++] = c;
    return likeliest[random.Next() % n];
}

}  // namespace shtormal

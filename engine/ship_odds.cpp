#include "engine/ship_odds.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/fleet_rules.h"
#include "engine/neighbours.h"

namespace shtormal {
namespace {

// The ships of each length in a fleet.
constexpr std::array<int, 5> FLEET_COUNT = {0, 4, 3, 2, 1};

using CellFlags = std::array<bool, CELL_COUNT>;

bool At(const CellFlags& flags, int c) { return flags[static_cast<std::size_t>(c)]; }

// The hits joined to the hit at c through their eight neighbours: one ship,
// since ships never touch.
std::vector<int> HitsJoinedTo(int c, const CellFlags& hit) {
    std::vector<int> ship{c};
    CellFlags seen{};
    seen[static_cast<std::size_t>(c)] = true;
    for (std::size_t i = 0; i < ship.size(); ++i) {
        for (int x : RingNeighbours(ship[i])) {
            if (!At(hit, x) || At(seen, x)) continue;
            seen[static_cast<std::size_t>(x)] = true;
            ship.push_back(x);
        }
    }
    return ship;
}

// One place a ship of some length may lie: its cells, and the cells no
// other ship may then take (its own and those around it).
struct Place {
    int length = 0;
    std::array<int, 4> cells{};
    std::array<int, 18> area{};  // a four-cell ship's and the 14 cells around it at most
    int areaSize = 0;
    bool Covers(int c) const { return std::find(cells.begin(), cells.begin() + length, c) != cells.begin() + length; }
    void AddToArea(int c) {
        if (std::find(area.begin(), area.begin() + areaSize, c) == area.begin() + areaSize)
            area[static_cast<std::size_t>(areaSize++)] = c;
    }
};

// Every place of a ship of this length that agrees with the sightings: none
// of its cells water or a sunk ship's, and no hit next to it that it leaves
// out.
std::vector<Place> AgreeingPlaces(const Sightings& seen, int length) {
    std::vector<Place> places;
    for (Heading heading : {Heading::Down, Heading::Across}) {
        if (length == 1 && heading == Heading::Across) continue;  // the same cells as Down
        for (int column = 0; column < GRID_SIZE; ++column) {
            for (int row = 0; row < GRID_SIZE; ++row) {
                const ShipPosition position{column, row, heading, length};
                if (!position.OnBoard()) continue;
                Place place;
                place.length = length;
                bool agrees = true;
                for (int k = 0; k < length; ++k) {
                    const int c = position.CellOf(k);
                    place.cells[static_cast<std::size_t>(k)] = c;
                    agrees = agrees && !At(seen.water, c) && !At(seen.sunk, c);
                }
                for (int k = 0; k < length && agrees; ++k) {
                    const int c = place.cells[static_cast<std::size_t>(k)];
                    place.AddToArea(c);
                    for (int x : RingNeighbours(c)) {
                        if (place.Covers(x)) continue;
                        if (At(seen.wounded, x) || At(seen.sunk, x)) agrees = false;
                        place.AddToArea(x);
                    }
                }
                if (agrees) places.push_back(place);
            }
        }
    }
    return places;
}

// Whether all the ships still afloat can lie together, apart from each
// other as the rules want, agreeing with the sightings, taking in every
// hit of a wounded ship and one of them the given cell.  A search that
// runs past its budget (no position of a real game has been seen to) takes
// the cell as one where a ship can be.
class FleetFit {
public:
    FleetFit(const Sightings& seen, const std::array<std::vector<Place>, 5>& places)
        : seen_(seen), places_(places), left_(seen.afloat) {}

    bool Holds(int cell) {
        budget_ = 20000;
        return Search(cell);
    }

private:
    bool Fits(const Place& p) const {
        for (int k = 0; k < p.length; ++k)
            if (taken_[static_cast<std::size_t>(p.cells[static_cast<std::size_t>(k)])] != 0) return false;
        return true;
    }
    void Put(const Place& p, int by) {
        for (int i = 0; i < p.areaSize; ++i)
            taken_[static_cast<std::size_t>(p.area[static_cast<std::size_t>(i)])] += by;
        left_[static_cast<std::size_t>(p.length)] -= by;
    }
    bool Covered(int c) const {
        for (const Place* p : placed_)
            if (p->Covers(c)) return true;
        return false;
    }

    // Puts a ship that covers cell c, then searches on.
    bool Cover(int c, int cell) {
        for (int length = 4; length >= 1; --length) {
            if (left_[static_cast<std::size_t>(length)] == 0) continue;
            for (const Place& p : places_[static_cast<std::size_t>(length)]) {
                if (!p.Covers(c) || !Fits(p)) continue;
                if (--budget_ < 0) return true;
                Put(p, 1);
                placed_.push_back(&p);
                const bool found = Search(cell);
                placed_.pop_back();
                Put(p, -1);
                if (found) return true;
            }
        }
        return false;
    }

    bool Search(int cell) {
        // The cell first, then each wounded ship's hits, then the ships
        // left, longest first, each length's ships in the order of their
        // places (which ship of a length lies where does not matter).
        if (cell >= 0 && !Covered(cell)) return Cover(cell, cell);
        for (int c = 0; c < CELL_COUNT; ++c)
            if (At(seen_.wounded, c) && !Covered(c)) return Cover(c, cell);
        int length = 4;
        while (length >= 1 && left_[static_cast<std::size_t>(length)] == 0) --length;
        if (length == 0) return true;
        const std::vector<Place>& places = places_[static_cast<std::size_t>(length)];
        int& last = lastFree_[static_cast<std::size_t>(length)];
        const int before = last;
        for (int i = last + 1; i < static_cast<int>(places.size()); ++i) {
            const Place& p = places[static_cast<std::size_t>(i)];
            if (!Fits(p)) continue;
            if (--budget_ < 0) return true;
            Put(p, 1);
            placed_.push_back(&p);
            last = i;
            const bool found = Search(cell);
            last = before;
            placed_.pop_back();
            Put(p, -1);
            if (found) return true;
        }
        return false;
    }

    const Sightings& seen_;
    const std::array<std::vector<Place>, 5>& places_;
    std::array<int, 5> left_;
    std::array<int, CELL_COUNT> taken_{};
    std::vector<const Place*> placed_;
    // By length: the place of the last ship put by the last step, so that
    // the ships of a length are put in the order of their places only.
    std::array<int, 5> lastFree_{-1, -1, -1, -1, -1};
    int budget_ = 0;
};

std::array<std::vector<Place>, 5> AllAgreeingPlaces(const Sightings& seen) {
    std::array<std::vector<Place>, 5> places;
    for (int length = 1; length <= 4; ++length)
        if (seen.afloat[static_cast<std::size_t>(length)] > 0)
            places[static_cast<std::size_t>(length)] = AgreeingPlaces(seen, length);
    return places;
}

CellCounts CountOver(const Sightings& seen, const std::array<std::vector<Place>, 5>& places) {
    CellCounts counts{};
    std::vector<int> target;
    for (int c = 0; c < CELL_COUNT && target.empty(); ++c)
        if (At(seen.wounded, c)) target = HitsJoinedTo(c, seen.wounded);
    for (int length = 1; length <= 4; ++length) {
        const int ships = seen.afloat[static_cast<std::size_t>(length)];
        for (const Place& p : places[static_cast<std::size_t>(length)]) {
            if (!std::all_of(target.begin(), target.end(), [&p](int x) { return p.Covers(x); })) continue;
            for (int k = 0; k < length; ++k) {
                const int c = p.cells[static_cast<std::size_t>(k)];
                if (!At(seen.tried, c)) counts[static_cast<std::size_t>(c)] += ships;
            }
        }
    }
    return counts;
}

}  // namespace

Sightings SightingsOf(const GameState& s) {
    Sightings seen;
    CellFlags hit{};
    for (int c = 0; c < CELL_COUNT; ++c) {
        const auto at = static_cast<std::size_t>(c);
        const int mark = MarkAt(s.playerMarks, c);
        seen.tried[at] = mark != 0;
        seen.water[at] = mark == MARK_MISS;
        hit[at] = mark == MARK_HIT;
    }
    std::array<int, 5> sunkCount{};
    CellFlags done{};
    for (int c = 0; c < CELL_COUNT; ++c) {
        if (!At(hit, c) || At(done, c)) continue;
        const std::vector<int> ship = HitsJoinedTo(c, hit);
        bool surrounded = true;
        for (int x : ship) {
            done[static_cast<std::size_t>(x)] = true;
            for (int y : RingNeighbours(x)) surrounded = surrounded && (At(hit, y) || At(seen.water, y));
        }
        for (int x : ship) (surrounded ? seen.sunk : seen.wounded)[static_cast<std::size_t>(x)] = true;
        if (surrounded && ship.size() <= 4) ++sunkCount[ship.size()];
    }
    for (std::size_t length = 1; length <= 4; ++length)
        seen.afloat[length] = FLEET_COUNT[length] > sunkCount[length] ? FLEET_COUNT[length] - sunkCount[length] : 0;
    return seen;
}

CellCounts PlacementCounts(const Sightings& seen) { return CountOver(seen, AllAgreeingPlaces(seen)); }

bool FleetCanLieOver(const Sightings& seen, int cell) {
    const std::array<std::vector<Place>, 5> places = AllAgreeingPlaces(seen);
    return FleetFit(seen, places).Holds(cell);
}

int RandomUntriedCell(const Sightings& seen, RandomSource& random) {
    int untried[CELL_COUNT];
    int n = 0;
    for (int c = 0; c < CELL_COUNT; ++c)
        if (!At(seen.tried, c)) untried[n++] = c;
    if (n == 0) return -1;
    return untried[random.Next() % n];
}

int LikeliestCell(const Sightings& seen, RandomSource& random) {
    const std::array<std::vector<Place>, 5> places = AllAgreeingPlaces(seen);
    const CellCounts counts = CountOver(seen, places);
    FleetFit fit(seen, places);
    // From the highest count down, the first count with cells where the
    // whole fleet afloat can lie.
    std::vector<int> levels(counts.begin(), counts.end());
    std::sort(levels.begin(), levels.end(), std::greater<>());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    for (int level : levels) {
        if (level == 0) break;
        int likeliest[CELL_COUNT];
        int n = 0;
        for (int c = 0; c < CELL_COUNT; ++c)
            if (counts[static_cast<std::size_t>(c)] == level && fit.Holds(c)) likeliest[n++] = c;
        if (n > 0) return likeliest[random.Next() % n];
    }
    return RandomUntriedCell(seen, random);
}

}  // namespace shtormal

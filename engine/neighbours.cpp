/*
 * Works out board geometry on cell codes. Each function splits a code into column and row and
 * checks both separately, because plain arithmetic would wrap: 39 + 1 is 40, the top of the next
 * column.
 */
#include "engine/neighbours.h"

#include <algorithm>

namespace shtormal {
namespace {

struct Direction {
    int dColumn, dRow;
};

// Above, below, left, right, then the four diagonals.
constexpr Direction DIRECTIONS[8] = {
    {0, -1}, {0, 1}, {-1, 0}, {1, 0}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1},
};

template <std::size_t N>
std::array<int, N> Neighbours(int c) {
    std::array<int, N> out{};
    const int column = c / 10;
    const int row = c % 10;
    std::size_t count = 0;
    // N = 4 reads only the first four directions, so the cross must stay ahead of the diagonals.
    for (std::size_t i = 0; i < N; ++i) {
        const int nc = column + DIRECTIONS[i].dColumn;
        const int nr = row + DIRECTIONS[i].dRow;
        if (nc < 0 || nc > 9 || nr < 0 || nr > 9) continue;
        out[count++] = nc * 10 + nr;
    }
    // Every cell has at least two cross neighbours, so out[0] is real. Cell 0 gives the cross {1,
    // 10, 1, 1}.
    for (std::size_t i = count; i < N; ++i) out[i] = out[0];
    return out;
}

}  // namespace

RingList RingNeighbours(int c) { return Neighbours<8>(c); }

CrossList CrossNeighbours(int c) { return Neighbours<4>(c); }

std::vector<int> ShipSurroundings(const int* shipCells, int n) {
    std::vector<int> surroundings;
    const auto onShip = [&](int x) { return std::find(shipCells, shipCells + n, x) != shipCells + n; };
    const auto listed = [&](int x) {
        return std::find(surroundings.begin(), surroundings.end(), x) != surroundings.end();
    };
    // Ship cells 0 and 1 give 10, 11, 2, 12; listed drops both the padding copies and the overlap
    // between rings.
    for (int i = 0; i < n; ++i)
        for (int x : RingNeighbours(shipCells[i]))
            if (!onShip(x) && !listed(x)) surroundings.push_back(x);
    return surroundings;
}

int CellAlong(int from, int d, int k) {
    if (!IsCell(from)) return -1;
    int column = from / 10;
    int row = from % 10;
    if (d == 1 || d == -1) {
        row += d * k;
    } else if (d == 10 || d == -10) {
        column += (d / 10) * k;
    } else {
        // Two hits that are not adjacent give such a d.
        return -1;
    }
    if (column < 0 || column > 9 || row < 0 || row > 9) return -1;
    return column * 10 + row;
}

}  // namespace shtormal

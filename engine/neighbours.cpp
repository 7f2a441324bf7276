#include "neighbours.h"

#include "cell_list.h"

namespace shtormal {
namespace {

struct Direction {
    int dColumn, dRow;
};

// Above, below, left, right, then the four diagonals.
constexpr Direction DIRECTIONS[8] = {
    {0, -1}, {0, 1}, {-1, 0}, {1, 0}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1},
};

template <int N>
void FillNeighbours(std::int32_t (&out)[N], int c) {
    const int column = c / 10;
    const int row = c % 10;
    int count = 0;
    for (int i = 0; i < N; ++i) {
        const int nc = column + DIRECTIONS[i].dColumn;
        const int nr = row + DIRECTIONS[i].dRow;
        if (nc < 0 || nc > 9 || nr < 0 || nr > 9) continue;
        out[count++] = nc * 10 + nr;
    }
    for (int i = count; i < N; ++i) out[i] = out[0];
}

}  // namespace

void RingNeighbours(GameState& s, int c) { FillNeighbours(s.neighbourRing, c); }

void CrossNeighbours(GameState& s, int c) { FillNeighbours(s.neighbourCross, c); }

int ShipSurroundings(GameState& s, int n) {
    s.surroundingsCount = 0;
    for (int i = 0; i < n; ++i) {
        RingNeighbours(s, s.shipCells[i]);
        for (int x : s.neighbourRing) {
            if (InList(s.shipCells, n, x)) continue;
            if (InList(s.surroundings, s.surroundingsCount, x)) continue;
            Append(s.surroundings, s.surroundingsCount, x);
        }
    }
    return s.surroundingsCount;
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
        return -1;
    }
    if (column < 0 || column > 9 || row < 0 || row > 9) return -1;
    return column * 10 + row;
}

}  // namespace shtormal

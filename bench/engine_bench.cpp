#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/game_end.h"
#include "engine/placement.h"
#include "engine/player_shot.h"
#include "engine/start.h"

namespace shtormal {
namespace {

// A window that draws nothing and always declines to go on.
class NullWindow final : public WindowOps {
public:
    const GridLayout& Layout() const override { return layout_; }
    void DrawEmptyGrids() override {}
    void DrawShipCell(int, int, int) override {}
    void DrawHitMark(int, int, int) override {}
    void DrawMissMark(int, int, int) override {}
    void SetMessageText(const std::string&) override {}
    void UpdateData() override {}
    void ShowMessageLine() override {}
    void EnableStartButton(bool) override {}
    int MessageBox(const std::string&, const std::string&, unsigned) override { return IDNO; }
    void UpdateWindow() override {}
    void PlayWaveResource(int) override {}
    void PlayFileSound(const std::string&) override {}
    void CheckNewRecord() override {}
    void OnStart() override {}
    void RunWelcome() override {}
    void ShowBoard() override {}

private:
    GridLayout layout_ = LayoutGrids(603, 388);
};

class CountingClock final : public Clock {
public:
    std::int64_t Now() override { return next_++; }

private:
    std::int64_t next_ = 1700000000;
};

struct Bench {
    GameState state{};
    NullWindow window;
    CrtRandom random;
    CountingClock clock;
    Engine engine{state, window, random, clock};
    Bench() { SetStartupValues(state); }
};

void BM_PlaceFleets(benchmark::State& st) {
    Bench b;
    for (auto _ : st) {
        StartPlacement(b.engine);
        PlaceFleets(b.engine);
        benchmark::DoNotOptimize(b.state.computerFleetCells);
    }
}
BENCHMARK(BM_PlaceFleets);

// One whole game: a deal, then the player fires at the computer's grid in a
// fixed shuffled order until one side has won, and declines to go on.
void BM_WholeGame(benchmark::State& st) {
    Bench b;
    std::vector<int> order(100);
    for (int i = 0; i < 100; ++i) order[i] = i;
    std::shuffle(order.begin(), order.end(), std::mt19937(12345));
    b.state.started = 1;
    for (auto _ : st) {
        ResetGame(b.state);
        StartPlacement(b.engine);
        PlaceFleets(b.engine);
        for (int c : order) {
            const CellRect& r = b.window.Layout().computerCellRects[(c % 10) * 10 + c / 10];
            OnLButtonDown(b.engine, r.left, r.top);
            if (b.state.gameOver) break;
        }
        benchmark::DoNotOptimize(b.state.playerWins);
    }
}
BENCHMARK(BM_WholeGame);

}  // namespace
}  // namespace shtormal

BENCHMARK_MAIN();

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <vector>

#include "engine/placement.h"
#include "engine/player_shot.h"
#include "trace_window.h"

namespace shtormal {
namespace {

// The trace window with its lines thrown away: a stream without a buffer
// drops every write at once, so the figures are the engine's own.
struct Bench {
    std::ostream discard{nullptr};
    trace::TraceWindow window{discard, 1700000000};
    GameState& state = window.state;
    Engine& engine = window.engine;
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
            OnLButtonDown(b.engine, c);
            if (b.state.gameOver) break;
        }
        benchmark::DoNotOptimize(b.state.playerWins);
    }
}
BENCHMARK(BM_WholeGame);

}  // namespace
}  // namespace shtormal

BENCHMARK_MAIN();

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <vector>

#include "engine/placement.h"
#include "engine/player_shot.h"
#include "engine/testing/recording_view.h"

namespace shtormal {
namespace {

// The recording view with its lines thrown away: a stream without a buffer
// drops every write at once, so the figures are the engine's own.
struct Bench {
    std::ostream discard{nullptr};
    testing::RecordingView view{discard};
    testing::TracedRandom random{discard};
    SteppingClock clock{1700000000};
    GameState state{};
    Engine engine{state, view, random, clock};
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
    b.state.started = true;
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

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "engine/computer_turn.h"
#include "engine/fleet_rules.h"
#include "engine/neighbours.h"
#include "engine/placement.h"
#include "engine/ship_odds.h"

// The three levels of play against fleets the game deals: how many shots
// each needs to sink a whole fleet, how long its turns take, and how often
// the strong computer beats the normal one.  Each level fires alone at the
// player's fleet, turn after turn, until all ten ships are sunk.
//
//   level_bench [--games N]    (N games of each level, 10000 by default)
namespace shtormal {
namespace {

int g_games = 10000;

// Counts the cells the computer's shots change on the player's grid; the
// deal's outlines are left out.
class CountingView final : public GameView {
public:
    int playerCells = 0;

    void ShowEmptyGrids() override {}
    void CellChanged(Side grid, int, CellShows shows) override {
        if (grid == Side::Player && shows.shot != Shot::None) ++playerCells;
    }
    void ShowMessage(const std::string&) override {}
    void EnableStart(bool) override {}
    void UpdateWindow() override {}
    bool AskToContinue() override { return false; }
    void PlaySound(Cue) override {}
    void GameWon(int) override {}
    void RunWelcome() override {}
    void ShowBoard() override {}
};

// The clock at the press of Start that deals one game.
class FixedClock final : public Clock {
public:
    std::int64_t seconds = 0;
    std::int64_t Now() override { return seconds; }
};

// The marks a sinking puts around the fleet's ships: a one-cell ship's
// ring of eight with its repeats, the surroundings of a larger one.
int MarksAroundFleet(const Grid& grid) {
    const std::optional<Fleet> fleet = FleetOfGrid(grid);
    if (!fleet) std::abort();
    int marks = 0;
    for (const ShipPosition& ship : *fleet) {
        if (ship.length == 1) {
            marks += 8;
            continue;
        }
        int cells[4];
        for (int k = 0; k < ship.length; ++k) cells[k] = ship.CellOf(k);
        marks += static_cast<int>(ShipSurroundings(cells, ship.length).size());
    }
    return marks;
}

struct GameFigures {
    int shots = 0;               // every shot fired, a second one at a cell included
    int turns = 0;               // the turn in which the last ship sank
    std::vector<double> turnUs;  // how long each turn took, in microseconds
};

// One game: the deal of this clock reading, then the computer at this level
// alone, turn after turn, until the fleet is sunk.
GameFigures PlayAlone(Level level, std::uint32_t seed) {
    GameState state{};
    CountingView view;
    CrtRandom random;
    FixedClock clock;
    clock.seconds = seed;
    Engine engine{state, view, random, clock, level, level};
    SetStartupValues(state);
    state.started = true;
    StartPlacement(engine);
    PlaceFleets(engine);
    GameFigures figures;
    while (state.computerSunk < 10 && figures.turns < 1000) {
        const auto start = std::chrono::steady_clock::now();
        ComputerTurn(engine);
        const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
        figures.turnUs.push_back(took.count());
        ++figures.turns;
    }
    if (state.computerSunk < 10) std::abort();
    figures.shots = view.playerCells - MarksAroundFleet(state.playerFleet);
    return figures;
}

// The clock readings of the games: spread over all 32 bits, the same in
// every run and for every level, so that each level meets the same fleets.
std::vector<std::uint32_t> Seeds() {
    std::mt19937 gen(20240531);
    std::vector<std::uint32_t> seeds(static_cast<std::size_t>(g_games));
    for (auto& seed : seeds) seed = static_cast<std::uint32_t>(gen());
    return seeds;
}

void BM_ShotsToSinkAFleet(benchmark::State& st) {
    const Level level = LEVELS[static_cast<std::size_t>(st.range(0))];
    st.SetLabel(LevelName(level));
    const std::vector<std::uint32_t> seeds = Seeds();
    std::vector<double> shots, turnUs;
    double turns = 0;
    for (auto _ : st) {
        shots.clear();
        turnUs.clear();
        turns = 0;
        for (std::uint32_t seed : seeds) {
            const GameFigures game = PlayAlone(level, seed);
            shots.push_back(game.shots);
            turns += game.turns;
            turnUs.insert(turnUs.end(), game.turnUs.begin(), game.turnUs.end());
        }
    }
    double mean = 0;
    for (double s : shots) mean += s;
    mean /= static_cast<double>(shots.size());
    double variance = 0;
    for (double s : shots) variance += (s - mean) * (s - mean);
    variance /= static_cast<double>(shots.size() - 1);
    double turnMean = 0;
    for (double t : turnUs) turnMean += t;
    turnMean /= static_cast<double>(turnUs.size());
    // A single turn's time can be the scheduler's; the 99.9th percentile is
    // the turn's own.
    std::sort(turnUs.begin(), turnUs.end());
    st.counters["games"] = static_cast<double>(shots.size());
    st.counters["shots_mean"] = mean;
    st.counters["shots_sd"] = std::sqrt(variance);
    st.counters["shots_min"] = *std::min_element(shots.begin(), shots.end());
    st.counters["shots_max"] = *std::max_element(shots.begin(), shots.end());
    st.counters["turns_mean"] = turns / static_cast<double>(shots.size());
    st.counters["turn_us_mean"] = turnMean;
    st.counters["turn_us_p999"] = turnUs[turnUs.size() * 999 / 1000];
    st.counters["turn_us_max"] = turnUs.back();
}
BENCHMARK(BM_ShotsToSinkAFleet)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

// Head to head, as a game between the two would go if both faced the same
// fleet: each fires turn after turn, the one who shoots first alternating
// from game to game; the first to sink the fleet wins, so the one who needs
// fewer turns wins and at equal turns the one who shot first.  Beside it,
// which of the two needed fewer shots.
void BM_StrongAgainstNormal(benchmark::State& st) {
    const std::vector<std::uint32_t> seeds = Seeds();
    int strongWins = 0, fewerShots = 0, equalShots = 0;
    for (auto _ : st) {
        strongWins = fewerShots = equalShots = 0;
        for (std::size_t i = 0; i < seeds.size(); ++i) {
            const GameFigures strong = PlayAlone(Level::Strong, seeds[i]);
            const GameFigures normal = PlayAlone(Level::Normal, seeds[i]);
            const bool strongFirst = i % 2 == 0;
            if (strong.turns < normal.turns || (strong.turns == normal.turns && strongFirst)) ++strongWins;
            if (strong.shots < normal.shots) ++fewerShots;
            if (strong.shots == normal.shots) ++equalShots;
        }
    }
    const double games = static_cast<double>(seeds.size());
    st.counters["games"] = games;
    st.counters["strong_wins"] = strongWins / games;
    st.counters["strong_fewer_shots"] = fewerShots / games;
    st.counters["equal_shots"] = equalShots / games;
}
BENCHMARK(BM_StrongAgainstNormal)->Iterations(1)->Unit(benchmark::kMillisecond);

// One choice of the strong computer, over the positions of real games: the
// position at the start of each of its turns in the first games of the run.
void BM_StrongShot(benchmark::State& st) {
    std::vector<Sightings> positions;
    for (std::uint32_t seed : Seeds()) {
        if (positions.size() > 5000) break;
        GameState state{};
        CountingView view;
        CrtRandom random;
        FixedClock clock;
        clock.seconds = seed;
        Engine engine{state, view, random, clock, Level::Strong, Level::Strong};
        SetStartupValues(state);
        state.started = true;
        StartPlacement(engine);
        PlaceFleets(engine);
        while (state.computerSunk < 10) {
            positions.push_back(SightingsOf(state));
            ComputerTurn(engine);
        }
    }
    CrtRandom random;
    std::vector<double> us;
    std::size_t i = 0;
    for (auto _ : st) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(LikeliestCell(positions[i], random));
        const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
        us.push_back(took.count());
        i = (i + 1) % positions.size();
    }
    std::sort(us.begin(), us.end());
    st.counters["positions"] = static_cast<double>(positions.size());
    st.counters["shot_us_p999"] = us[us.size() * 999 / 1000];
}
BENCHMARK(BM_StrongShot)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace shtormal

int main(int argc, char** argv) {
    // --games N, taken out before Google Benchmark reads the rest.
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--games") == 0 && i + 1 < argc) {
            shtormal::g_games = std::max(2, std::atoi(argv[++i]));
            continue;
        }
        args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

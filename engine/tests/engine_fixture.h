#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_end.h"
#include "engine/player_shot.h"
#include "engine/start.h"
#include "engine/testing/recording_view.h"

namespace shtormal::testing {

// The engine's operations on a recording view, with the game state open to
// the test, which may set up any position in it.
class TestWindow : public RecordingView {
public:
    TestWindow(std::ostream& out, std::int64_t seed) : RecordingView(out), random(out), clock(seed) {}

    GameState state{};
    TracedRandom random;
    SteppingClock clock;
    Engine engine{state, *this, random, clock};

    void Open() { OnInitGame(engine); }
    // A press of Start, refused while the button is disabled.
    void PressStart() {
        if (!StartEnabled()) {
            Out() << "start-disabled\n";
            return;
        }
        OnStart(engine);
    }
    void ClickCell(int column, int row) { OnLButtonDown(engine, column * 10 + row); }
    void ClickOutside() { OnLButtonDown(engine, std::nullopt); }
    void NewGame() { OnNewGame(engine); }
};

// Hands out the values a test scripts, so that each draw of the engine can
// be chosen; running dry is a test failure.
class ScriptedRandom final : public RandomSource {
public:
    std::deque<int> values;
    int draws = 0;

    void Seed(std::uint32_t) override {}
    int Next() override {
        ++draws;
        if (values.empty()) {
            ADD_FAILURE() << "the engine drew more random numbers than the test scripted";
            return 0;
        }
        const int v = values.front();
        values.pop_front();
        return v;
    }
};

// A started game on hand-made fleets, with what the game shows recorded.
class EngineFixture : public ::testing::Test {
protected:
    std::ostringstream out;
    TestWindow window{out, 0};
    GameState& s = window.state;
    ScriptedRandom random;
    Engine engine{window.state, window, random, window.clock};

    void SetUp() override {
        SetStartupValues(s);
        s.started = true;
    }

    static void PlaceShip(Grid& fleet, std::initializer_list<int> cells) {
        for (int c : cells) FleetAt(fleet, c) = static_cast<int>(cells.size());
    }

    // A ship of the computer's fleet in its slots of computerFleetCells.
    void ComputerShip(int firstSlot, std::initializer_list<int> cells) {
        PlaceShip(s.computerFleet, cells);
        int k = firstSlot;
        for (int c : cells) s.computerFleetCells[k++] = c;
    }

    void Script(std::initializer_list<int> values) { random.values.insert(random.values.end(), values); }

    // The recorded lines since the last call.
    std::vector<std::string> TakeLines() {
        std::vector<std::string> lines;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        out.str("");
        return lines;
    }

    // Only the lines that start with prefix, e.g. "hit player".
    std::vector<std::string> TakeLines(const std::string& prefix) {
        std::vector<std::string> picked;
        for (auto& line : TakeLines())
            if (line.rfind(prefix, 0) == 0) picked.push_back(line);
        return picked;
    }

    std::vector<int> ShotList() const { return {s.computerShots, s.computerShots + s.computerShotCount}; }
};

}  // namespace shtormal::testing

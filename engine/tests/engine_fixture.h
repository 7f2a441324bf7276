#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "trace_window.h"

namespace shtormal::testing {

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
    trace::TraceWindow window{out, 0};
    GameState& s = window.state;
    ScriptedRandom random;
    Engine engine{window.state, window, random, window.clock};

    void SetUp() override {
        SetStartupValues(s);
        s.started = 1;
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

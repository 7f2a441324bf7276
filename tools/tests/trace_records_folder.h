#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tools/tests/run_process.h"

// A fresh folder for the trace tool's records table, removed after the
// test, and the golden won game to play against it.
namespace shtormal::testing {

class TraceRecordsFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "shtormal-trace-records-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string Golden(const std::string& name) const { return ReadFile(std::string(GOLDEN_DIR) + "/" + name); }
    // The golden won game's arguments, with the table in folder and the
    // player's name.
    std::vector<std::string> VictoryArgs(const std::filesystem::path& folder, const std::string& name) const {
        std::vector<std::string> args = SplitWords(Golden("victory.args"));
        for (const std::string& a : {std::string("--records-dir"), folder.string(), std::string("--name"), name})
            args.push_back(a);
        return args;
    }
    // The golden won game against the table in dir.
    ProcessResult Victory(const std::string& name, const ProcessOptions& options = {}) const {
        return RunProcess(TRACE_TOOL, VictoryArgs(dir, name), Golden("victory.in"), options);
    }
    std::filesystem::path Table() const { return dir / "Rec.qrx"; }
    std::string RecordsFile() const { return ReadFile(Table().string()); }

    std::filesystem::path dir;
};

}  // namespace shtormal::testing

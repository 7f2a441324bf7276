#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/tests/run_process.h"

// The game started where its folders' names are no UTF-8, or without a home:
// it keeps its files where the system's own bytes say, and without a home
// keeps none rather than write under "/".
namespace shtormal {
namespace {

namespace fs = std::filesystem;
using testing::ProcessResult;
using testing::RunProcess;

// The U+FFFD a byte that is no UTF-8 shows as in the report.
const std::string SHOWN_ODD_BYTE = "\xEF\xBF\xBD";

class OddEnvironment : public ::testing::Test {
protected:
    fs::path root;

    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "shtormal-odd-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        fs::create_directories(root / "cwd");
    }
    void TearDown() override { fs::remove_all(root); }

    // A copy of the game in a folder of its own: installed, unless sounds
    // go beside it.
    fs::path copyGameTo(const fs::path& folder) {
        fs::create_directories(folder);
        fs::copy_file(GAME_FILE, folder / "shtormal");
        return folder / "shtormal";
    }
    // "shtormal --check-folders" with only these variables in its
    // environment, as the system hands them over, byte for byte.
    ProcessResult check(const fs::path& game, const std::vector<std::string>& environment,
                        const fs::path& workingDirectory) {
        std::vector<std::string> args{"-i", "PATH=/usr/bin:/bin"};
        args.insert(args.end(), environment.begin(), environment.end());
        args.push_back(game.string());
        args.push_back("--check-folders");
        testing::ProcessOptions options;
        options.workingDirectory = workingDirectory.string();
        return RunProcess("/usr/bin/env", args, "", options);
    }
};

TEST_F(OddEnvironment, ADataFolderWhoseNameIsNoUtf8IsMadeUnderItsOwnName) {
    const fs::path game = copyGameTo(root / "prefix/bin");
    const std::string data = (root / "x\xFF").string();
    const ProcessResult r = check(game, {"HOME=" + (root / "home").string(), "XDG_DATA_HOME=" + data}, root / "cwd");
    EXPECT_NE(r.out.find("\ndata-folder " + root.string() + "/x" + SHOWN_ODD_BYTE + "/shtormal\n"), std::string::npos)
        << r.out;
    EXPECT_EQ(fs::file_size(fs::path(data) / "shtormal/Rec.qrx"), 216u) << "the table is made in the folder named";
    EXPECT_FALSE(fs::exists(root / ("x" + SHOWN_ODD_BYTE))) << "nothing goes to the folder its name shows as";
}

TEST_F(OddEnvironment, WithoutAHomeNoFileIsKept) {
    const fs::path game = copyGameTo(root / "prefix/bin");
    for (const std::vector<std::string>& environment :
         {std::vector<std::string>{}, {"HOME="}, {"HOME=relative/home", "XDG_DATA_HOME=relative/data"}}) {
        SCOPED_TRACE(environment.empty() ? "neither" : environment[0]);
        const ProcessResult r = check(game, environment, root / "cwd");
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.out.rfind("layout installed\ndata-folder none: no file is kept\nsound ", 0), 0u) << r.out;
        EXPECT_TRUE(fs::is_empty(root / "cwd"));
    }
}

TEST_F(OddEnvironment, APortableFolderNamedInCodePage1251StaysPortable) {
    // "Игра"
    const fs::path folder = root / "\xC8\xE3\xF0\xE0";
    const fs::path game = copyGameTo(folder);
    for (const char* name : {"Aplodism.wav", "Sha.wav", "POBEDA.wav", "NICHYA.wav"})
        fs::copy_file(fs::path(GAME_SOUNDS_DIR) / name, folder / name);
    const ProcessResult r = check(game, {"HOME=" + (root / "home").string()}, folder);
    const std::string shown = root.string() + "/" + SHOWN_ODD_BYTE + SHOWN_ODD_BYTE + SHOWN_ODD_BYTE + SHOWN_ODD_BYTE;
    EXPECT_EQ(r.out.rfind("layout portable\nnames " + shown +
                              "/Names.ini\nrecords Rec.qrx\nsound Aplodism.wav "
                              "Aplodism.wav\n",
                          0),
              0u)
        << r.out;
    EXPECT_EQ(fs::file_size(folder / "Rec.qrx"), 216u);
    EXPECT_FALSE(fs::exists(root / "home")) << "no data folder is made";
}

}  // namespace
}  // namespace shtormal

/*
 * Tests reading a sound file when something odd stands under its name, and at the exact size
 * limit. The parameterized test makes one kind of entry in a fresh folder and reads it in a child
 * process, whose exit status tells whether the result was right. The plain test covers files that
 * must be read.
 */
#include "ui/sound/sound_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "records/tests/child_process.h"

namespace shtormal {
namespace {

// One kind of entry: make() puts it at the given path, and tooLarge is the flag the read must then
// report.
struct SpecialFile {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
    bool tooLarge;
};

// GoogleTest finds this by its name and prints the case's label instead of its raw bytes.
void PrintTo(const SpecialFile& c, std::ostream* os) { *os << c.what; }

class SoundFileOfAnyKind : public ::testing::TestWithParam<SpecialFile> {};

// Whatever stands under a sound's name, reading it neither hangs nor
// crashes nor reads without end, and gives nothing to play.
TEST_P(SoundFileOfAnyKind, GivesNothingToPlayAndReturns) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::filesystem::path file = std::filesystem::path(dir.path().toStdString()) / "Aplodism.wav";
    GetParam().make(file);
    const bool tooLarge = GetParam().tooLarge;
    // A read that blocks or crashes does so in the child, so it shows up here as a wrong status.
    // The lambda's 0 stands for no bytes and the expected tooLarge.
    const int status = test::RunInChild(
        [&] {
            const SoundFile sound = readSoundFile(file);
            return sound.bytes.isEmpty() && sound.tooLarge == tooLarge ? 0 : 1;
        },
        std::chrono::seconds(5));
    EXPECT_EQ(status, 0);
}

// Opening a FIFO for reading normally blocks until a writer comes, and /dev/zero never reaches an
// end, so these two would catch a plain open and read. The missing file checks that an ordinary
// failure does not set tooLarge.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SoundFileOfAnyKind,
    ::testing::Values(SpecialFile{"Fifo", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, false},
                      SpecialFile{"LinkToDevZero",
                                  [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); }, false},
                      SpecialFile{"Folder", [](const auto& p) { std::filesystem::create_directory(p); }, false},
                      SpecialFile{"Missing", [](const auto&) {}, false},
                      SpecialFile{"HugeFile",
                                  [](const auto& p) {
                                      { std::ofstream(p) << "RIFF"; }
                                      // Grows the four-byte file to one byte over the limit
                                      // without writing the bytes between.
                                      ASSERT_EQ(::truncate(p.c_str(), SOUND_FILE_LIMIT + 1), 0);
                                  },
                                  true}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(SoundFile, AFileUpToTheLimitIsRead) {
    QTemporaryDir dir;
    const std::string path = (dir.path() + "/Sha.wav").toStdString();
    { std::ofstream(path) << "RIFF....WAVE"; }
    EXPECT_EQ(readSoundFile(path).bytes, QByteArray("RIFF....WAVE"));
    // The limit itself is allowed: the file grows to exactly 32 MB, one byte less than the refused
    // HugeFile case.
    ASSERT_EQ(::truncate(path.c_str(), SOUND_FILE_LIMIT), 0);
    const SoundFile atLimit = readSoundFile(path);
    EXPECT_EQ(atLimit.bytes.size(), SOUND_FILE_LIMIT);
    EXPECT_FALSE(atLimit.tooLarge);
    EXPECT_TRUE(soundFileTooLargeMessage("Sha.wav").contains("Sha.wav"));
}

}  // namespace
}  // namespace shtormal

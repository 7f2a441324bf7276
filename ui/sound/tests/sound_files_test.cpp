/*
 * Tests the order in which folders are searched, on real files in a temporary folder. A table
 * gives each name, the folders to search and the path that must come back, including names found
 * nowhere.
 */
#include "ui/sound/sound_files.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

namespace shtormal {
namespace {

namespace fs = std::filesystem;

TEST(FindSoundFile, TakesTheFirstFolderThatHoldsTheFile) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // The second folder's name is in code page 1251 bytes, no UTF-8.
    const fs::path first = fs::path(root.path().toStdString()) / "first";
    const fs::path second = fs::path(root.path().toStdString()) / "\xC2\xF2\xEE\xF0\xE0\xFF";
    fs::create_directories(first);
    fs::create_directories(second);
    for (const fs::path& path : {first / "both.wav", second / "both.wav", second / "second.wav"})
        std::ofstream(path).put('x');
    // A folder with a sound's name must count as found.
    fs::create_directories(first / "folder.wav");
    struct Case {
        const char* name;
        std::vector<fs::path> folders;
        fs::path expected;
    };
    for (const Case& c : {
             // both.wav lies in both folders, so the first wins, and second.wav is reached only
             // after the first folder fails. nowhere.wav gives the last folder's path. An empty
             // folder path or an empty list leaves the bare name.
             Case{"both.wav", {first, second}, first / "both.wav"},
             Case{"second.wav", {first, second}, second / "second.wav"},
             Case{"nowhere.wav", {first, second}, second / "nowhere.wav"},
             Case{"folder.wav", {first}, first / "folder.wav"},
             Case{"nowhere.wav", {fs::path()}, "nowhere.wav"},
             Case{"nowhere.wav", {}, "nowhere.wav"},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(findSoundFile(c.folders, c.name), c.expected);
    }
}

}  // namespace
}  // namespace shtormal

/*
 * Gives each test its own temporary folder, which SetUp creates and names in dir before the body
 * runs and TearDown deletes afterwards, with static helpers that write and read whole files byte
 * for byte and list a folder.
 */
#pragma once

#ifndef _WIN32
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace shtormal::test {

// A fresh folder for each test, removed with everything in it.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
#ifdef _WIN32
        std::random_device random;
        dir = std::filesystem::temp_directory_path() / ("shtormal-files-" + std::to_string(random()));
        // False when the name already exists, so a clash of random numbers fails the test instead
        // of sharing a folder.
        ASSERT_TRUE(std::filesystem::create_directory(dir));
#else
        std::string pattern = (std::filesystem::temp_directory_path() / "shtormal-files-XXXXXX").string();
        // Fills in the X's inside pattern itself, so dir can be set only afterwards; if this
        // fails, dir stays empty and TearDown finds nothing to remove.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
#endif
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
#ifndef _WIN32
        // Folders deeper than the path limit need a tool that walks them.
        if (std::filesystem::exists(dir, ec)) std::system(("rm -rf '" + dir.string() + "'").c_str());
#endif
    }
    static std::string Read(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        // A file that cannot be opened reads as an empty string.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void Write(const std::filesystem::path& p, const std::string& bytes) {
        // The temporary stream closes at the end of this statement, so the bytes can be read back
        // on return.
        std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
    }
    static std::vector<std::string> Entries(const std::filesystem::path& folder) {
        std::vector<std::string> names;
        // As UTF-8 bytes on every platform.
        for (const auto& e : std::filesystem::directory_iterator(folder)) {
            const std::u8string name = e.path().filename().u8string();
            names.emplace_back(name.begin(), name.end());
        }
        // The iterator's order is unspecified; sorting by bytes puts "B" before "a".
        std::sort(names.begin(), names.end());
        return names;
    }
    std::filesystem::path dir;
};

}  // namespace shtormal::test

#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// What the fuzz targets share: a scratch folder on a memory file system
// where there is one (the targets write real files, and syncing a disk for
// every input would make the campaigns crawl), and a way to cut an input
// into parts.
namespace shtormal::fuzz {

// A fresh folder for this process, removed when it ends.
const std::filesystem::path& ScratchFolder();
// Empties the scratch folder.
void ClearScratchFolder();

std::string ReadFileBytes(const std::filesystem::path& file);
void WriteFileBytes(const std::filesystem::path& file, std::string_view bytes);
std::vector<std::string> FolderNames(const std::filesystem::path& folder);

// The player's own files beside one of the game's files, named like what
// the game leaves: copies with dot names, and under the game's own
// temporary names a hard link to one and a symbolic link to the other.
// The game must never touch them.
void PutLookAlikes(const std::filesystem::path& folder, const std::string& fileName);
// Fails the run unless every look-alike is as it was put.
void CheckLookAlikes(const std::filesystem::path& folder, const std::string& fileName);
// The folder's names without the look-alikes.
std::vector<std::string> NamesBesideLookAlikes(const std::filesystem::path& folder, const std::string& fileName);

// The input cut at every occurrence of the separator.
std::vector<std::string> SplitInput(std::string_view data, std::string_view separator);

// Stops the run as a crash, with a reason on standard error.
[[noreturn]] void Fail(const char* what);

}  // namespace shtormal::fuzz

// libFuzzer's entry point; the corpus driver calls it too.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
